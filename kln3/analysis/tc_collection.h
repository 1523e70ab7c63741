#ifndef KLN3_ANALYSIS_TC_COLLECTION_H
#define KLN3_ANALYSIS_TC_COLLECTION_H

// Type class collections: which classes of a component are related to all
// of a few given classes by dimensions of a kind. A collection is made for a
// component code (or for geometry types), told which dimensions count,
// offered classes one by one, narrowed and read; each step answers the face
// that offers the next step. A store owns the collections it makes.

#include "kln3/include/kln3_export.h"

#include <cstdint>
#include <vector>

class KLN3_d_node;
class KLN3_g_node;
class KLN3_type_class;

// A candidate with the dimension relating it to each class offered (null
// where none); as a result, the class or a geometry node and the dimensions.
struct KLN3_API KLN3_tc_collection_entry {
    void* pointer = nullptr;
    std::vector<KLN3_d_node*> d_nodes;
};

namespace KLN3_tc_algorithm {

class i_primed_for_bond_search;
class i_type_class_collection;

class KLN3_API i_primed_for_dimension_type {
public:
    virtual i_primed_for_bond_search& for_dimension_type(int type) = 0;
    virtual i_primed_for_bond_search& for_any_dimension() = 0;
    virtual ~i_primed_for_dimension_type() {}
};

class KLN3_API i_primed_for_bond_search {
public:
    virtual i_type_class_collection& add_geometry(KLN3_g_node* g, int code, int fallback_code) = 0;
    virtual i_type_class_collection& add_geometry(KLN3_g_node* g, int code) = 0;
    virtual i_type_class_collection& add_class(KLN3_type_class* c) = 0;
    virtual ~i_primed_for_bond_search() {}
};

class KLN3_API i_type_class_collection {
public:
    virtual i_type_class_collection& add_geometry(KLN3_g_node* g, int code, int fallback_code) = 0;
    virtual i_type_class_collection& add_geometry(KLN3_g_node* g, int code) = 0;
    virtual i_type_class_collection& add_class(KLN3_type_class* c) = 0;
    virtual i_primed_for_bond_search& for_dimension_type(int type) = 0;
    virtual i_primed_for_bond_search& for_any_dimension() = 0;
    virtual i_primed_for_bond_search& for_coplanar() = 0;
    virtual i_type_class_collection& keep_fixed() = 0;
    virtual i_type_class_collection& keep_active() = 0;
    virtual void first_entry(KLN3_tc_collection_entry* out) = 0;
    virtual void first_simplest_node(KLN3_tc_collection_entry* out) = 0;
    virtual ~i_type_class_collection() {}
};

} // namespace KLN3_tc_algorithm

class KLN3_API KLN3_type_class_collection : public KLN3_tc_algorithm::i_type_class_collection,
                                            public KLN3_tc_algorithm::i_primed_for_bond_search,
                                            public KLN3_tc_algorithm::i_primed_for_dimension_type {
public:
    KLN3_type_class_collection(int family, int code, const std::vector<int>& geometry_types);

    KLN3_tc_algorithm::i_type_class_collection& add_geometry(KLN3_g_node* g, int code, int fallback_code) override;
    KLN3_tc_algorithm::i_type_class_collection& add_geometry(KLN3_g_node* g, int code) override;
    KLN3_tc_algorithm::i_type_class_collection& add_class(KLN3_type_class* c) override;
    KLN3_tc_algorithm::i_primed_for_bond_search& for_dimension_type(int type) override;
    KLN3_tc_algorithm::i_primed_for_bond_search& for_any_dimension() override;
    KLN3_tc_algorithm::i_primed_for_bond_search& for_coplanar() override;
    KLN3_tc_algorithm::i_type_class_collection& keep_fixed() override;
    KLN3_tc_algorithm::i_type_class_collection& keep_active() override;
    void first_entry(KLN3_tc_collection_entry* out) override;
    void first_simplest_node(KLN3_tc_collection_entry* out) override;
    ~KLN3_type_class_collection() override {}

    std::uint64_t classes_added() const { return m_classes_added; }
    const std::vector<KLN3_tc_collection_entry>& entries() const { return m_entries; }
    const std::vector<bool>& selected() const { return m_selected; }

private:
    void start_entries(KLN3_type_class* c);

    std::uint64_t m_classes_added = 0;
    std::vector<KLN3_tc_collection_entry> m_entries;
    std::vector<bool> m_selected;
    int m_family;
    int m_code;
    std::vector<int> m_geometry_types;
    int m_mode = 0;
    int m_dimension_type = 0;
};

class KLN3_API KLN3_tc_collection_store {
public:
    explicit KLN3_tc_collection_store(int family) : m_family(family) {}
    KLN3_tc_collection_store(const KLN3_tc_collection_store&) = delete;
    KLN3_tc_collection_store& operator=(const KLN3_tc_collection_store&) = delete;
    ~KLN3_tc_collection_store();

    KLN3_tc_algorithm::i_primed_for_dimension_type& new_primed_for_dimension_type(int code);
    KLN3_tc_algorithm::i_primed_for_dimension_type& new_primed_for_geometry_types(const std::vector<int>& types);

    int family() const { return m_family; }

private:
    int m_family;
    std::vector<KLN3_type_class_collection*> m_collections;
};

#endif
