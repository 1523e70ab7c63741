#ifndef KLN2_GEOMETRY_G2_GLOBALS_H
#define KLN2_GEOMETRY_G2_GLOBALS_H

// The geometry context of one 2D system, reached by every geometry through
// its KLN2_G2_GLOBALS_ACCESSOR base: the transform status that selects which
// transform copy the geometries show, the model box, the size tolerances and
// the option bytes that the evaluation sets.

#include "kln2/util/box2.h"

class KLN2_g2_globals {
public:
    // A new, reset model box; option bytes and status 0.
    KLN2_g2_globals() : box(new QTW_box2) { box->reset(); }
    ~KLN2_g2_globals() { delete box; }
    KLN2_g2_globals(const KLN2_g2_globals&) = delete;
    KLN2_g2_globals& operator=(const KLN2_g2_globals&) = delete;

    void set_transform_status(int status) { transform_status = status; }
    // The zero distance: a length far below the linear resolution.
    double zero_distance() const { return size_tolerance; }

    // Which of the transform copies the geometries show (0 to 9).
    int transform_status = 0;
    // Cleared together with the status by some callers.
    int status_companion = 0;
    // The zero distance: the precision scaled to the model size, set by the
    // evaluation from the extent of the model.
    double size_tolerance = 0.0;
    // A length tolerance of the alignment measurements, set by the evaluation.
    double linear_tolerance = 0.0;
    // The box of the model's geometry (replaced by the transmit driver for
    // a dump); owned.
    QTW_box2* box;
    unsigned char tangency_option = 0;
    // The end-side flag: while it is clear, dimension data keep their end
    // sides as they are.
    unsigned char record_sides = 0;
    unsigned char quick_solve = 0;
    // While set, the re-solving stages run under statuses 5 and 4 instead of
    // 2 and 1, layered on the motion already found.
    unsigned char layered = 0;
};

// The base through which geometries reach their geometry context.
struct KLN2_G2_GLOBALS_ACCESSOR {
    KLN2_g2_globals* g2_globals = nullptr;
};

#endif
