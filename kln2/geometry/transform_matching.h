#ifndef KLN2_GEOMETRY_TRANSFORM_MATCHING_H
#define KLN2_GEOMETRY_TRANSFORM_MATCHING_H

// Moves of one geometry relative to another: the transform that carries one
// geometry onto another, making a geometry coincide with another of its
// type, scalings, affine maps and the steps of numerical solving. Moves act
// either on a fresh transform value composed onto the geometry afterwards,
// or directly on the geometry's selected transform copy.

#include "kln2/geometry/transform_2d.h"
#include "kln2/util/vec2.h"

class KLN2_geometry;

// The transform that carries a onto b (with an optional reference pair c,
// d that must come to coincide as well); false when the match is not exact.
bool KLN2_match_transform(KLN2_transform_2d& out, const KLN2_geometry* a, const KLN2_geometry* b,
                          const KLN2_geometry* c, const KLN2_geometry* d, bool keep_sense);

// The matching cases; each composes onto T and answers whether the reference
// (when there is one) comes to coincide.
bool KLN2_match_positions(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2);
bool KLN2_match_line(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2, bool rotate);
bool KLN2_match_position_with_reference_point(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                  const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate);
bool KLN2_match_position_with_reference_line(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                 const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate);
bool KLN2_match_line_with_reference_point(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                 const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate);
bool KLN2_match_line_with_reference_line(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate);
bool KLN2_match_set(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2, bool value);

// Moves a onto b on a's selected copy.
void KLN2_geometry_move_to_coincide(KLN2_geometry* a, const KLN2_geometry* b, bool keep_sense);
// Composes t onto g's selected copy.
void KLN2_geometry_apply_transform(KLN2_geometry* g, const KLN2_transform_2d& t);

// A scaling by `factor` about `centre`: p goes to centre + factor (p - centre).
struct KLN2_scale_data {
    double factor = 1.0;
    QTW_vec2 centre{0.0, 0.0};

    QTW_vec2 image_of(const QTW_vec2& p) const { return centre + factor * (p - centre); }
    // Translates the geometry by the image of its position less its position.
    void move_position(KLN2_geometry* g, bool cache_in_status_4) const;
    // Applies the scaling to a geometry by its type.
    void scale_geometry(KLN2_geometry* g, bool cache_in_status_4) const;
};

// An affine map p -> M p + t.
struct KLN2_affine_data {
    double m[2][2] = {{1.0, 0.0}, {0.0, 1.0}};
    QTW_vec2 shift{0.0, 0.0};

    void image_of(QTW_vec2& out, const QTW_vec2& p) const;
    // Moves a point or a line so that it follows the map.
    void move_geometry(KLN2_geometry* g, bool cache_in_status_4) const;
};

// What one step of numerical solving moves: the geometry, a rotation centre
// that moves with it, two values the solving keeps, and the angular scale
// (a length; an angular step divided by it is an angle).
struct KLN2_freedom_step_context {
    KLN2_geometry* geometry = nullptr;
    QTW_vec2 centre{0.0, 0.0};
    double value_a = 0.0;
    double value_b = 0.0;
    double angular_scale = 1.0;
};

// Applies the n step values of one iteration to the context's geometry.
void KLN2_apply_freedom_steps(KLN2_freedom_step_context& context, const double* steps, int n);

#endif
