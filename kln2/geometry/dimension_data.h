#ifndef KLN2_GEOMETRY_DIMENSION_DATA_H
#define KLN2_GEOMETRY_DIMENSION_DATA_H

// The record that one dimension of the 2D graph carries into the geometric
// computations. So far it holds the sides chosen at its two ends and its flag
// word; value, alignment, help points and the dimension object grow here.
class KLN2_dimension_data {
public:
    // Flag bit: rules have fixed the end sides; `set_end_side` leaves them.
    static constexpr unsigned int SIDES_LOCKED = 0x1000000u;

    KLN2_dimension_data() = default;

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

private:
    int end_sides_[2] = {0, 0};
    unsigned int flags_ = 0;
};

#endif
