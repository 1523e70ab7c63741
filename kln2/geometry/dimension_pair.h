#ifndef KLN2_GEOMETRY_DIMENSION_PAIR_H
#define KLN2_GEOMETRY_DIMENSION_PAIR_H

// The plain value record that hands one dimension between two geometries to
// the code that places, measures or checks geometry: the geometry placed,
// the geometry it is placed against (or a fixed position in its stead), the
// dimension data, and a handful of values and flags that those users set and
// read. Made on the stack and copied freely; an auxiliary line the record
// made itself is owned and never copied.

#include "kln2/util/vec2.h"

#include <cstdint>

class KLN2_geometry;
class KLN2_dimension_data;
class KLN2_dimension_pair;
class KLN2_help_point;

struct KLN2_small_record {
    const KLN2_dimension_pair* pair = nullptr;
    std::int32_t code = 3;
};

class KLN2_dimension_pair {
public:
    KLN2_dimension_pair() = default;
    KLN2_dimension_pair(KLN2_geometry* first, KLN2_geometry* second);
    KLN2_dimension_pair(KLN2_geometry* first, KLN2_geometry* second, KLN2_dimension_data* data);
    KLN2_dimension_pair(KLN2_geometry* first, KLN2_geometry* second, KLN2_dimension_data* data, bool sense,
                        KLN2_geometry* extra);
    KLN2_dimension_pair(KLN2_geometry* first, KLN2_geometry* second, KLN2_dimension_data* data, bool sense,
                        int end_selector, double value);
    KLN2_dimension_pair(KLN2_geometry* first, KLN2_geometry* second, KLN2_dimension_data* data, bool sense,
                        double value, KLN2_geometry* extra);
    KLN2_dimension_pair(KLN2_geometry* first, KLN2_geometry* second, KLN2_dimension_data* data, bool sense,
                        int index_1, int index_2, double value, KLN2_geometry* extra);
    // Every member but the owned auxiliary line; the relation cache copied.
    KLN2_dimension_pair(const KLN2_dimension_pair& other);
    // Every member but the owned auxiliary line, which stays the record's
    // own; then (unless assigned to itself) exactly the source's cached
    // relations, in order, the storage grown first when it has less room.
    KLN2_dimension_pair& operator=(const KLN2_dimension_pair& source);
    ~KLN2_dimension_pair();

    bool d_node_flag_0x40() const;
    bool is_angular() const;
    // 4 and 5 fold onto 1; 6, 7 and 18 onto 0.
    int base_kind() const;
    int end_condition_code() const;
    KLN2_help_point* help_point_of_first() const;
    KLN2_help_point* help_point_of_second() const;
    bool first_has_help_point() const;
    bool second_has_help_point() const;
    bool help_parameter_of_first(double* value) const;
    bool help_parameter_of_second(double* value) const;
    bool geometry2_is_circular() const;
    int geometry2_kind() const;
    int geometry2_type() const;
    QTW_vec2 second_position() const;
    void set_second_position(const QTW_vec2& p);
    bool geometries_valid(bool flag) const;
    int alignment_state_of_first() const;
    int alignment_state_of_second() const;
    void update_d_node_flag(bool bit, bool force);
    void update_d_node(int state);
    void normal(QTW_vec2& out) const;
    // The cached relation with another pair (the pair itself, or one with
    // the same second geometry).
    bool find_relation(const KLN2_dimension_pair* other, KLN2_small_record* out) const;
    void add_relation(const KLN2_dimension_pair* other, int code);
    int relation_count() const { return relation_count_; }
    // Room for cached relations (the inline entry and the heap storage).
    int relation_room() const { return 1 + relation_capacity_; }
    // The geometries exchanged, the sense negated, the indices exchanged.
    KLN2_dimension_pair reversed() const;
    void refresh_flip();
    // Kinds 44 and 45 become a distance and a coincidence.
    void convert_internal_kind();
    // Settle the side of a single pair in its dimension data; both answer
    // 0. By direction (second geometry of a non-zero class): flipped, side
    // 1, when the first geometry lies behind the second's position along
    // its direction, else unflipped, side 0. By help points (second
    // geometry of class 0): flipped when the help points of both
    // geometries lie on opposite sides of the second geometry's position.
    // The code of a tangent diamond of two lines L1, L2 and two circles X1,
    // X2 from the placements of its four bonds: a (L1 to X1), b (X1 to L2),
    // c (L2 to X2) and d (X2 to L1). 2 when each line leaves both circle
    // centres on one side (both lines are outer tangents, parallel when the
    // radii are equal); 0 (nothing to decide) for every other
    // configuration and for placements that are not of that form.
    static int tangent_diamond_code(const KLN2_dimension_pair& a, const KLN2_dimension_pair& b,
                                    const KLN2_dimension_pair& c, const KLN2_dimension_pair& d);
    int settle_side_by_direction();
    int settle_side_by_help_points();

    // Placement tests of two circles that pass through common points. Each
    // placement is the record a coincident bond implies from its circle's
    // end: first the circle (type 2 or 10), second the point (type 0).
    //
    // One common point: b and d place the points P1 and P2 on circle C,
    // h places P1 and w places P2 on circle X (or a circle standing for X).
    // True when C and X are two distinct circles that touch, internally or
    // externally, within the linear resolution, and P1 and P2 lie within
    // the linear resolution of each other and of both circles: the points
    // can only be the one point where the circles touch.
    static bool circle_pair_test(const KLN2_dimension_pair& b, const KLN2_dimension_pair& d,
                                 const KLN2_dimension_pair& h, const KLN2_dimension_pair& w);
    // Three common points: b, d and f place P1, P2 and P3 on circle C; h, w
    // and l place them on circle X. True when the three points are farther
    // apart than the linear resolution pairwise and P3 lies farther than it
    // from the line through P1 and P2: three distinct points not on one
    // line determine one circle, so C and X are one.
    static bool circle_triple_test(const KLN2_dimension_pair& b, const KLN2_dimension_pair& h,
                                   const KLN2_dimension_pair& d, const KLN2_dimension_pair& w,
                                   const KLN2_dimension_pair& f, const KLN2_dimension_pair& l);

    KLN2_geometry* first = nullptr;
    KLN2_geometry* second = nullptr;
    KLN2_dimension_data* data = nullptr;
    bool sense = true;
    std::int32_t end_selector = 0;
    KLN2_geometry* extra = nullptr;
    double value = 0.0;
    double value_a = 0.0;
    double value_b = 0.0;
    bool flag = true;
    std::int32_t kind = 0;
    QTW_vec2 vector{0.0, 0.0};
    std::int32_t index_1 = 0;
    std::int32_t index_2 = 0;
    bool positive_distance = true;
    bool flag_a = true;
    bool flag_b = true;
    std::int32_t count = 1;
    bool flag_c = false;
    bool flag_d = false;
    std::int32_t code_a = 3;
    std::int32_t code_b = 0;
    QTW_vec2 second_point{0.0, 0.0};
    bool flipped = false;
    KLN2_geometry* owned_line = nullptr;
    bool flag_e = false;
    bool flag_f = false;
    KLN2_geometry* replaced_second = nullptr;
    std::int32_t kind_before = 0;

private:
    void fill(KLN2_geometry* first, KLN2_geometry* second, KLN2_dimension_data* data, bool sense, int end_selector,
              double value, KLN2_geometry* extra, int index_1, int index_2);
    const KLN2_small_record& relation(int i) const { return i == 0 ? inline_relation_ : relations_[i - 1]; }

    KLN2_small_record inline_relation_;
    KLN2_small_record* relations_ = nullptr;
    std::int32_t relation_count_ = 0;
    std::int32_t relation_capacity_ = 0;
};

// Writes into `line` the line equally far from the two geometries for the
// end side: for two points their perpendicular bisector; for two lines the
// line midway between parallel lines, or the bisector of crossing lines
// (side 0 along d1 + d2, else along d1 - d2).
void KLN2_midstar_line_terms(const KLN2_geometry* first, const KLN2_geometry* second, int side,
                             KLN2_geometry* line);

#endif
