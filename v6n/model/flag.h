#ifndef V6N_MODEL_FLAG_H
#define V6N_MODEL_FLAG_H

// Marking bits of graph walks. A walk books one bit of its own from the
// world (V6N_flag), marks the primitives it has seen in their flag sets and
// clears the marks before the flag is released, so walks that nest or
// interleave never see each other's marks.

#include <cstdint>

#include "v6n_export.h"

class VZ_world;

class V6N_API V6N_flag {
public:
    // Books the lowest bit that is free in the world's booking word.
    explicit V6N_flag(VZ_world* world);
    ~V6N_flag() { release(); }
    V6N_flag(const V6N_flag&) = default;
    V6N_flag& operator=(const V6N_flag&) = default;

    std::uint32_t bit() const { return bit_; }
    // Clears the bit in the world's booking word; the flag keeps no bit.
    void release();

private:
    std::uint32_t bit_;
    VZ_world* world_;
};

// Clears the world's booking word, releasing every booking at once.
V6N_API void V6N_check_all_flags_released(VZ_world* world);

class V6N_API V6N_flag_set {
public:
    explicit V6N_flag_set(VZ_world* world) : bits_(0), world_(world) {}

    bool flag(const V6N_flag& f) const { return (bits_ & f.bit()) != 0; }
    bool operator==(const V6N_flag& f) const { return flag(f); }
    bool operator!=(const V6N_flag& f) const { return !flag(f); }
    void set_flag(const V6N_flag& f) { bits_ |= f.bit(); }
    void reset_flag(const V6N_flag& f) { bits_ &= ~f.bit(); }
    void toggle_flag(const V6N_flag& f) { bits_ ^= f.bit(); }
    void reset_all() { bits_ = 0; }
    bool is_reset() const { return bits_ == 0; }
    std::uint32_t bits() const { return bits_; }
    VZ_world* world() const { return world_; }

private:
    std::uint32_t bits_;
    VZ_world* world_;
};

#endif
