#ifndef KLN3_API_RNV_DATA_H
#define KLN3_API_RNV_DATA_H

// The data that the assembly-motion library keeps on a geometry node: a
// record of one geometry or of a rigid set, asked through its virtual
// operations which of the two it is. The library's own objects and the
// model-engine objects it names are only referenced, never owned; the tie
// list is erased with the record's erase().

#include "kln3/include/kln3_export.h"
#include "kln3/base/globals.h"
#include "kln3/base/jiggle_iterator.h"
#include "kln3/base/s_index_data.h"
#include "kln3/base/transform_3d.h"
#include "kln3/place/rigid_freedoms.h"

class KLN3_hrnv_node_list;
class KLN3_rnv_g_data;
class KLN3_rnv_g_node_data;
class KLN3_rnv_set_g_node_data;
class RNV_basic_geometry;
class RNV_ds_node;
class RNV_g_node;
class RNV_mass_properties;
class V6N_instance_set;
class V6N_primitive;

class KLN3_API KLN3_rnv_data {
public:
    KLN3_rnv_data() = default;
    KLN3_rnv_data(const KLN3_rnv_data&) = default;
    KLN3_rnv_data& operator=(const KLN3_rnv_data&) { return *this; }

    virtual KLN3_rnv_g_data* g_data() { return nullptr; }
    virtual KLN3_rnv_g_node_data* g_node_data() { return nullptr; }
    virtual KLN3_rnv_set_g_node_data* set_g_node_data() { return nullptr; }
    // Destroys and frees the record.
    virtual void erase() { delete this; }
    virtual ~KLN3_rnv_data() = default;

    // Erases the record when there is one.
    static void erase(KLN3_rnv_data* record)
    {
        if (record)
            record->erase();
    }
};

class KLN3_API KLN3_rnv_g_data : public KLN3_rnv_data {
public:
    KLN3_rnv_g_data() = default;
    KLN3_rnv_g_data(const KLN3_rnv_g_data&) = default;
    KLN3_rnv_g_data& operator=(const KLN3_rnv_g_data&) = default;

    KLN3_rnv_g_data* g_data() override { return this; }
    // Erases every tie still on the tie list, destroys and frees the list,
    // then frees the record. Destroying the record leaves the list alone.
    void erase() override;

    KLN3_hrnv_node_list* hrnv_node_list() const { return m_hrnv_node_list; }
    void set_hrnv_node_list(KLN3_hrnv_node_list* list) { m_hrnv_node_list = list; }
    RNV_basic_geometry* basic_geometry() const { return m_basic_geometry; }
    void set_basic_geometry(RNV_basic_geometry* g) { m_basic_geometry = g; }
    bool compute_failed() const { return m_compute_failed; }
    void set_compute_failed(bool b) { m_compute_failed = b; }

private:
    KLN3_hrnv_node_list* m_hrnv_node_list = nullptr;
    RNV_basic_geometry* m_basic_geometry = nullptr;
    bool m_compute_failed = false;
};

// The record of one geometry.
class KLN3_API KLN3_rnv_g_node_data : public KLN3_rnv_g_data {
public:
    KLN3_rnv_g_node_data() = default;
    KLN3_rnv_g_node_data(const KLN3_rnv_g_node_data&) = default;
    KLN3_rnv_g_node_data& operator=(const KLN3_rnv_g_node_data&) = default;

    KLN3_rnv_g_data* g_data() override { return this; }
    KLN3_rnv_g_node_data* g_node_data() override { return this; }
    // Erases the assembly library's node first.
    void erase() override;

    RNV_g_node* rnv_gnode() const { return m_rnv_gnode; }
    void set_rnv_gnode(RNV_g_node* node) { m_rnv_gnode = node; }
    V6N_primitive* vz_primitive() const { return m_vz_primitive; }
    void set_vz_primitive(V6N_primitive* p) { m_vz_primitive = p; }
    V6N_instance_set* instance_set() const { return m_instance_set; }
    void set_instance_set(V6N_instance_set* s) { m_instance_set = s; }
    KLN3_s_index_data s_index() const { return m_s_index; }
    void set_s_index(const KLN3_s_index_data& s) { m_s_index = s; }

private:
    RNV_g_node* m_rnv_gnode = nullptr;
    V6N_primitive* m_vz_primitive = nullptr;
    V6N_instance_set* m_instance_set = nullptr;
    KLN3_s_index_data m_s_index{10.0};
};

// The record of a rigid set.
class KLN3_API KLN3_rnv_set_g_node_data : public KLN3_rnv_g_data {
public:
    // Built on the solver's globals: no freedoms fixed, not fixed, identity
    // transform, both jiggle iterators at factor 1.
    explicit KLN3_rnv_set_g_node_data(KLN3_g3_globals& g) : m_rigid_freedoms(g) {}
    KLN3_rnv_set_g_node_data(const KLN3_rnv_set_g_node_data&) = default;
    // The rigid freedoms and the transform are assigned by their own rules.
    KLN3_rnv_set_g_node_data& operator=(const KLN3_rnv_set_g_node_data&) = default;

    KLN3_rnv_g_data* g_data() override { return this; }
    KLN3_rnv_set_g_node_data* set_g_node_data() override { return this; }

    RNV_ds_node* ds_node() const { return m_ds_node; }
    void set_ds_node(RNV_ds_node* node) { m_ds_node = node; }
    RNV_mass_properties* mass_properties() const { return m_mass_properties; }
    void set_mass_properties(RNV_mass_properties* m) { m_mass_properties = m; }
    V6N_instance_set** instance_sets() const { return m_instance_sets; }
    void set_instance_sets(V6N_instance_set** sets) { m_instance_sets = sets; }
    int n_instance_sets() const { return m_n_instance_sets; }
    void set_n_instance_sets(int n) { m_n_instance_sets = n; }
    const KLN3_rigid_freedoms& rigid_freedoms() const { return m_rigid_freedoms; }
    void set_rigid_freedoms(const KLN3_rigid_freedoms& r) { m_rigid_freedoms = r; }
    const KLN3_transform_3d* transform() const { return &m_transform; }
    void set_transform(const KLN3_transform_3d* t) { m_transform = *t; }
    // Fixed when so set, or when the rigid freedoms fix the whole body.
    bool fixed() const { return m_fixed || m_rigid_freedoms.effective_geometry() == KLN3_GT_SET; }
    // More than two directions of the set are fixed.
    bool angularly_fixed() const { return m_rigid_freedoms.n_directions() > 2; }
    // Exactly two directions are fixed: one axis of the set is held.
    bool has_fixed_direction() const { return m_rigid_freedoms.n_directions() == 2; }
    KLN3_dir_3d fixed_direction() const { return m_rigid_freedoms.dir(); }
    // Whether the position of the set is fixed (at least three positional
    // freedoms removed); the held position is written to pos when given.
    bool fixed_position(KLN3_vec_3d* pos) const
    {
        if (pos)
            *pos = m_rigid_freedoms.pos();
        return m_rigid_freedoms.n_positions() >= 3;
    }
    void set_fixed(bool b) { m_fixed = b; }
    bool use_saved_jiggle() const { return m_use_saved_jiggle; }
    void set_use_saved_jiggle(bool b) { m_use_saved_jiggle = b; }
    const KLN3_jiggle_iterator& jiggle_iterator_used() const { return m_jiggle_iterator_used; }
    void set_jiggle_iterator_used(const KLN3_jiggle_iterator& it) { m_jiggle_iterator_used = it; }
    const KLN3_jiggle_iterator& jiggle_iterator_must_use() const { return m_jiggle_iterator_must_use; }
    void set_jiggle_iterator_must_use(const KLN3_jiggle_iterator& it) { m_jiggle_iterator_must_use = it; }

private:
    RNV_ds_node* m_ds_node = nullptr;
    RNV_mass_properties* m_mass_properties = nullptr;
    V6N_instance_set** m_instance_sets = nullptr;
    int m_n_instance_sets = 0;
    KLN3_rigid_freedoms m_rigid_freedoms;
    bool m_fixed = false;
    KLN3_transform_3d m_transform;
    bool m_use_saved_jiggle = false;
    KLN3_jiggle_iterator m_jiggle_iterator_used;
    KLN3_jiggle_iterator m_jiggle_iterator_must_use;
};

#endif
