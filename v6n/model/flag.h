#ifndef V6N_MODEL_FLAG_H
#define V6N_MODEL_FLAG_H

// Marking bits of graph walks. A walk over primitives books a bit of its
// own from its world (V6N_flag), marks what it has seen in each primitive's
// V6N_flag_set, clears the marks and returns the bit when it ends, so walks
// that nest or interleave never see each other's marks. The world keeps one
// 32-bit booking word: at most 32 flags of one world are live at a time.
// Flags are booked and released by walks on the calling thread; nothing is
// locked.

#include "v6n_export.h"

class VZ_world;

class V6N_API V6N_flag {
public:
    // Books the lowest free bit of the world's booking word. When all 32
    // bits are booked the flag gets no bit (0): it marks nothing and every
    // test of it answers that the mark is clear.
    explicit V6N_flag(VZ_world* world);
    // A copy reads the same bit; only the flag that booked it releases it.
    V6N_flag(const V6N_flag& other) : bit_(other.bit_), world_(other.world_), owner_(false) {}
    V6N_flag& operator=(const V6N_flag&) = delete;
    ~V6N_flag() { release(); }

    unsigned bit() const { return bit_; }
    VZ_world* world() const { return world_; }
    // The flag's bit is booked in its world.
    bool is_booked() const;
    // Clears the flag's bit in the booking word (when this flag booked it)
    // and forgets the bit.
    void release();

private:
    unsigned bit_;
    VZ_world* world_;
    bool owner_;
};

// Clears the world's booking word: every booking is released at once.
V6N_API void V6N_check_all_flags_released(VZ_world* world);

// The marks on one object, and the world whose flags they are.
class V6N_API V6N_flag_set {
public:
    explicit V6N_flag_set(VZ_world* world = nullptr) : bits_(0), world_(world) {}

    bool flag(const V6N_flag& f) const { return (bits_ & f.bit()) != 0; }
    bool operator==(const V6N_flag& f) const { return flag(f); }
    bool operator!=(const V6N_flag& f) const { return !flag(f); }
    void set_flag(const V6N_flag& f) { bits_ |= f.bit(); }
    void reset_flag(const V6N_flag& f) { bits_ &= ~f.bit(); }
    void toggle_flag(const V6N_flag& f) { bits_ ^= f.bit(); }
    void reset_all() { bits_ = 0; }
    bool is_reset() const { return bits_ == 0; }

    unsigned bits() const { return bits_; }
    VZ_world* world() const { return world_; }
    // Every bit of the set is booked in its world.
    bool is_booked() const;

private:
    unsigned bits_;
    VZ_world* world_;
};

#endif
