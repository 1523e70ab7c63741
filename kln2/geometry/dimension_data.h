#ifndef KLN2_GEOMETRY_DIMENSION_DATA_H
#define KLN2_GEOMETRY_DIMENSION_DATA_H

// The record that one dimension of the 2D graph carries into the geometric
// computations: its kind and value, its flag word, the sides chosen at its
// two ends, the alignment state of each end geometry, the help points that
// it keeps on its geometries (owned) and the dimension record it was made
// with (owned).

#include "kln2/geometry/dimension.h"

class KLN2_geometry;
class KLN2_help_point;
class KLN2_manager_globals;

class KLN2_dimension_data : public KLN2_dimension_base {
public:
    // Flag bits.
    static constexpr unsigned int FLIPPED = 0x10u;
    static constexpr unsigned int PAIR_FLAG = 0x40u;
    static constexpr unsigned int PAIR_BIT_SOURCE = 0x80u;
    static constexpr unsigned int PAIR_BIT_FROM_SOURCE = 0x100u;
    static constexpr unsigned int CIRCLE_FLIP = 0x2000u;
    // Rules have fixed the end sides; `set_end_side` leaves them.
    static constexpr unsigned int SIDES_LOCKED = 0x1000000u;

    KLN2_dimension_data() : KLN2_dimension_base(0) {}
    // A copy with clones of the help points and of the dimension record.
    KLN2_dimension_data(const KLN2_dimension_data& other);
    KLN2_dimension_data& operator=(const KLN2_dimension_data&) = delete;
    ~KLN2_dimension_data() override;
    KLN2_dimension_base* clone() const override { return new KLN2_dimension_data(*this); }

    // Fills the record afresh: kind, value and owner; no flags, sides, help
    // points or alignment settings.
    void init(int kind, double value, void* owner);
    // Takes the values of another record (help points cloned).
    void init(const KLN2_dimension_data& other);

    // The side of end 0 or 1; 0 for any other end.
    int end_side(int end) const { return (end == 0 || end == 1) ? end_sides_[end] : 0; }
    // Stores a side when `apply` is true and the sides are not locked: end 0
    // writes both ends, end 1 only itself; other ends are ignored.
    void set_end_side(int side, bool apply, int end) {
        if (!apply || (flags_ & SIDES_LOCKED) != 0)
            return;
        if (end == 0) {
            end_sides_[0] = side;
            end_sides_[1] = side;
        } else if (end == 1) {
            end_sides_[1] = side;
        }
    }

    unsigned int flags() const { return flags_; }
    void set_flags(unsigned int flags) { flags_ = flags; }
    bool locked() const { return (flags_ & SIDES_LOCKED) != 0; }

    // Help points kept on the dimension's geometries.
    KLN2_help_point* help_point_on(const KLN2_geometry* g) const;
    bool keeps_help_point_on(const KLN2_geometry* g) const { return help_point_on(g) != nullptr; }
    // The position of the help point kept on the geometry; false (the
    // output untouched) when the data keeps none there.
    bool get_help_position(const KLN2_geometry* g, QTW_vec2* out) const;
    // Keeps (and owns) the help point on the geometry, replacing one kept
    // there before; a null help point forgets it.
    void set_help_point(KLN2_geometry* g, KLN2_help_point* h);

    // 0 or 1 as set for the geometry, 2 when there is no setting for it.
    int alignment_state(const KLN2_geometry* g) const;
    void set_alignment_state(KLN2_geometry* g, int state);

    // The dimension record.
    KLN2_dimension* dimension() const { return dimension_; }
    void set_dimension(KLN2_dimension* d);
    void delete_dimension();
    void ensure_dimension();
    void set_value(double v);
    double value() const { return value_; }
    // The value the dimension acts with.
    double effective_value(const KLN2_manager_globals*) const { return value_; }
    void* owner() const { return owner_; }

private:
    struct end_record {
        KLN2_geometry* geometry = nullptr;
        KLN2_help_point* help_point = nullptr;
        KLN2_geometry* aligned = nullptr;
        int alignment = 2;
    };
    end_record ends_[2];
    KLN2_dimension* dimension_ = nullptr;
    double value_ = 0.0;
    void* owner_ = nullptr;
    int end_sides_[2] = {0, 0};
    unsigned int flags_ = 0;
};

// Places the help point on the geometry from the data when the data keeps
// one there; false otherwise.
bool update_help_point(const KLN2_geometry* g, const KLN2_dimension_data* data, KLN2_help_point* help_point);

#endif
