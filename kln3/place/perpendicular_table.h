#ifndef KLN3_PLACE_PERPENDICULAR_TABLE_H
#define KLN3_PLACE_PERPENDICULAR_TABLE_H

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"
#include "kln3/place/int_table.h"

class KLN3_d_node;
class KLN3_dir_3d;
class KLN3_h_node;

// What is known between pairs of direction classes (numbered from 1; 0 stands
// for no class): perpendicular, at a fixed angle, at a variable angle, and
// the planar-angle dimension that relates them, if any. The table does not
// own the planar-angle dimensions it records.
class KLN3_API KLN3_perpendicular_table {
public:
    // A table for classes 1 to n.
    explicit KLN3_perpendicular_table(int n);
    ~KLN3_perpendicular_table();
    // The table owns its cells and its planar-angle array: it is never copied.
    KLN3_perpendicular_table(const KLN3_perpendicular_table&) = delete;
    KLN3_perpendicular_table& operator=(const KLN3_perpendicular_table&) = delete;

    int size() const { return m_table->size(); }
    void increment_table() { m_table->grow(); }
    void reserve(int n) { m_table->reserve(n); }

    bool perpendicular(int a, int b) const;
    void set_perpendicular(int a, int b);
    bool angled(int a, int b) const;
    void set_angled(int a, int b);
    bool variable_angled(int a, int b) const;
    void set_variable_angled(int a, int b);
    void* planar_angle(int a, int b) const;
    void* variable_planar_angle(int a, int b) const;
    void set_planar_angle(int a, int b, void* angle);
    void set_variable_planar_angle(int a, int b, void* angle);
    void reset_planar_angle(int a, int b);
    // Forgets every relation of class a.
    void clear_class(int a);
    // The smallest class perpendicular to both a and b, or -1.
    int mutual_perpendicular(int a, int b) const;
    // Gives both classes the union of their perpendicular, angled and
    // planar-angle relations.
    void merge(int a, int b);

    // Whether the model fixes the angle between the directions of two
    // geometry nodes: a valid planar angle relates their parallel classes
    // and a common normal is perpendicular to both sides. Then axis receives
    // the normal's direction, in the sense of the planar angle's axis.
    // Computed-only collects partners already computed, otherwise partners
    // not yet resolved. Defined with the search it runs
    // (kln3/analysis/known_angle.h).
    template <typename G, typename D = KLN3_d_node, typename H = KLN3_h_node>
    bool known_angle_between(G* first, G* second, KLN3_dir_3d* axis, bool computed_only) const;

    bool direction_classes() const { return m_direction_classes; }
    void set_direction_classes(bool on) { m_direction_classes = on; }
    Orvane::kln3::zq_stl::v1::X1::stack<int, 128>* poss_parallel_classes()
    {
        return &m_poss_parallel_classes;
    }

    // Number of planar-angle entries held, the null entry 0 included.
    int planar_angle_count() const { return m_planar_angle_count; }
    int planar_angle_capacity() const { return m_planar_angle_capacity; }

private:
    // Appends an entry; returns its index, or 0 when the array is full.
    int append_planar_angle(void* angle);

    KLN3_int_table* m_table;
    void** m_planar_angles;
    int m_planar_angle_capacity;
    int m_planar_angle_count;
    bool m_direction_classes = false;
    Orvane::kln3::zq_stl::v1::X1::stack<int, 128> m_poss_parallel_classes;
};

#endif
