#include "kln2/geometry/vector_utilities.h"

#include "kln2/geometry/geometry.h"

#include <cmath>

bool KLN2_vector_along_geometry(const QTW_vec2& v, const KLN2_geometry* geometry) {
    return (v.normalised() % geometry->direction(true, true)) > geometry->res_angular();
}

bool KLN2_intersect_point_lines(const QTW_vec2& p1, const QTW_vec2& d1, const QTW_vec2& p2, const QTW_vec2& d2,
                                QTW_vec2* out, double angular) {
    const double c = d1 * d2;
    if (std::fabs(c) <= angular)
        return false;
    if (out != nullptr)
        *out = p1 + ((p2 - p1) * (d2 / c)) * d1;
    return true;
}

void KLN2_normalised_into(QTW_vec2& out, const QTW_vec2& v) { out = v.normalised(); }

void KLN2_scaled_vector_minus_projection(QTW_vec2& out, const QTW_vec2 frame[2], double x, const QTW_vec2& d) {
    if (x == 0.0) {
        out = QTW_vec2(0.0, 0.0);
        return;
    }
    const QTW_vec2 v = d / x;
    out = v - (v % frame[0]) * frame[1];
}

int KLN2_known_d_status_bits(int flags) { return flags <= 0 ? 0 : (flags & 0xFFFFF); }
