#ifndef KLN3_API_YLT_G_DATA_H
#define KLN3_API_YLT_G_DATA_H

// The data that the assembly-constraint callbacks keep on a geometry node:
// a record of one geometry or of a rigid set. The model-engine objects it
// names are only referenced, never owned.

#include "kln3/include/kln3_export.h"
#include "kln3/base/jiggle_iterator.h"

class KLN3_ylt_g_node_data;
class KLN3_ylt_set_g_node_data;
class V6N_instance_set;
class V6N_primitive;
class YLT_basic_geometry;

class KLN3_API KLN3_ylt_g_data {
public:
    KLN3_ylt_g_data() = default;
    KLN3_ylt_g_data(const KLN3_ylt_g_data&) = default;
    KLN3_ylt_g_data& operator=(const KLN3_ylt_g_data&) = default;

    // Destroys and frees the record.
    virtual void erase() = 0;
    // Erases the record when there is one.
    static void erase(KLN3_ylt_g_data* record)
    {
        if (record)
            record->erase();
    }
    virtual KLN3_ylt_g_node_data* g_node_data() { return nullptr; }
    virtual KLN3_ylt_set_g_node_data* set_g_node_data() { return nullptr; }

    KLN3_ylt_g_data* g_data() { return this; }
    YLT_basic_geometry* basic_geometry() const { return m_basic_geometry; }
    void set_basic_geometry(YLT_basic_geometry* g) { m_basic_geometry = g; }

protected:
    // Records are destroyed through erase().
    ~KLN3_ylt_g_data() = default;

private:
    YLT_basic_geometry* m_basic_geometry = nullptr;
};

// The record of one geometry.
class KLN3_API KLN3_ylt_g_node_data : public KLN3_ylt_g_data {
public:
    KLN3_ylt_g_node_data() = default;
    KLN3_ylt_g_node_data(const KLN3_ylt_g_node_data&) = default;
    KLN3_ylt_g_node_data& operator=(const KLN3_ylt_g_node_data&) = default;
    virtual ~KLN3_ylt_g_node_data() = default;

    void erase() override { delete this; }
    KLN3_ylt_g_node_data* g_node_data() override { return this; }

    V6N_primitive* vz_primitive() const { return m_vz_primitive; }
    void set_vz_primitive(V6N_primitive* p) { m_vz_primitive = p; }
    V6N_instance_set* instance_set() const { return m_instance_set; }
    void set_instance_set(V6N_instance_set* s) { m_instance_set = s; }

private:
    V6N_primitive* m_vz_primitive = nullptr;
    V6N_instance_set* m_instance_set = nullptr;
};

// The record of a rigid set. It owns its jiggle-used cell: copies and
// assignments give the target a cell of its own.
class KLN3_API KLN3_ylt_set_g_node_data : public KLN3_ylt_g_data {
public:
    KLN3_ylt_set_g_node_data() = default;
    KLN3_ylt_set_g_node_data(const KLN3_ylt_set_g_node_data& other);
    KLN3_ylt_set_g_node_data& operator=(const KLN3_ylt_set_g_node_data& other);
    virtual ~KLN3_ylt_set_g_node_data();

    void erase() override { delete this; }
    KLN3_ylt_set_g_node_data* set_g_node_data() override { return this; }

    V6N_instance_set** instance_sets() const { return m_instance_sets; }
    void set_instance_sets(V6N_instance_set** sets) { m_instance_sets = sets; }
    int n_instance_sets() const { return m_n_instance_sets; }
    void set_n_instance_sets(int n) { m_n_instance_sets = n; }
    // The jiggle iterator last used for the set, or null when never set.
    const KLN3_jiggle_iterator* jiggle_iterator_used() const { return m_jiggle_used; }
    // Makes the cell on first use, then copies the factor.
    void set_jiggle_iterator_used(const KLN3_jiggle_iterator& it);
    // Frees the cell.
    void reset();

private:
    V6N_instance_set** m_instance_sets = nullptr;
    int m_n_instance_sets = 0;
    KLN3_jiggle_iterator* m_jiggle_used = nullptr;  // owned
};

#endif
