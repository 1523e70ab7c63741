#ifndef KLN3_GEOMETRY_G3_UNSHARED_GLOBALS_H
#define KLN3_GEOMETRY_G3_UNSHARED_GLOBALS_H

// The geometry globals shared by every internal system of one dimension
// system: the wild-box size, the linear accuracy below which a distance
// counts as exact, the host's application pointer and callback table, and the
// per-system geometry switches. Every copy of a system's KLN3_g3_globals
// points at the one record, so a change made through one copy is seen by all.

#include "kln3/include/kln3_export.h"

#include <cstdint>

class KLN3_application;
class KLN3_base_frustum;
class KLN3_geometry_box;
struct KLN3_resolutions;

struct KLN3_API KLN3_g3_unshared_globals {
    KLN3_g3_unshared_globals();
    ~KLN3_g3_unshared_globals();
    KLN3_g3_unshared_globals(const KLN3_g3_unshared_globals&) = delete;
    // Copies every field; the wild-box size is copied into this record's own
    // storage, never shared, so each record frees only its own.
    KLN3_g3_unshared_globals& operator=(const KLN3_g3_unshared_globals& other);

    // linear_accuracy = model size x 10 machine epsilons x 0.2, the model size
    // being the linear over the angular resolution (4.44e-13 for size 1000).
    void set_linear_accuracy_from(const KLN3_resolutions* r);

    // The wild-box size from a box of the model: its largest side when the
    // box is valid and that side exceeds twice the model size, else the model
    // size. Expanding keeps the larger of the stored size and that candidate.
    void set_wild_box(const KLN3_resolutions* r, const KLN3_geometry_box& box);
    void expand_wild_box(const KLN3_resolutions* r, const KLN3_geometry_box& box);

    // The stored wild-box size, and ten times it (the run-away distance).
    double near_wild_box_size() const { return *wild_box; }
    double wild_box_size() const { return 10.0 * *wild_box; }

    double* wild_box;                   // owned
    double linear_accuracy = 0.0;
    KLN3_application* application = nullptr;
    double reserved_double = 0.0;
    std::uint64_t reserved_word = 0;
    bool dynamic_undo_enabled = true;
    KLN3_base_frustum* frustum = nullptr;
    std::int32_t reserved_int = 0;
    bool in_rigid_jiggle = false;
    bool extra_pass = false;
    std::uint64_t reserved_word2 = 0;
    bool create_direction_alignment = false;
    bool journal_replay = false;
    bool infinite_cones = false;
    bool rigid_star_mode = false;
    bool correct_parameter_scaling = false;
    bool fix_spline_ends = true;
    bool use_rigid_length = false;
    bool interp_computes = false;
};

#endif
