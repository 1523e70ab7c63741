#include "kln2/geometry/transform_2d.h"

#include <cmath>

KLN2_scale_trf_base* KLN2_identity_trf_instance() {
    static KLN2_identity_trf identity;
    return &identity;
}

KLN2_transform_2d::KLN2_transform_2d() : scale(KLN2_identity_trf_instance()) {}

KLN2_transform_2d::KLN2_transform_2d(const KLN2_transform_2d& other) : scale(KLN2_identity_trf_instance()) {
    *this = other;
}

KLN2_transform_2d& KLN2_transform_2d::operator=(const KLN2_transform_2d& other) {
    offset_1 = other.offset_1;
    offset_2 = other.offset_2;
    cosang = other.cosang;
    sinang = other.sinang;
    translation = other.translation;
    // Only the shared identity scale part exists so far.
    scale = KLN2_identity_trf_instance();
    return *this;
}

KLN2_transform_2d::~KLN2_transform_2d() {
    if (scale != nullptr && scale->kind != 0)
        delete scale;
}

bool KLN2_transform_2d::is_identity(double angular, double linear) const {
    return angular > std::fabs(sinang) && angular > std::fabs(cosang - 1.0) &&
           linear * linear > translation.x * translation.x + translation.y * translation.y &&
           (scale->kind == 0 || scale->is_identity(angular));
}

int KLN2_transform_2d::to_matrix(double (*matrix)[3], double angular, double linear, double* offset_1_out,
                                 double* offset_2_out, double* factor_out) const {
    if (matrix != nullptr) {
        matrix[0][0] = cosang;
        matrix[0][1] = sinang;
        matrix[0][2] = translation.x;
        matrix[1][0] = -sinang;
        matrix[1][1] = cosang;
        matrix[1][2] = translation.y;
        matrix[2][0] = 0.0;
        matrix[2][1] = 0.0;
        matrix[2][2] = 1.0;
    }
    int flags = is_identity(angular, linear) ? 0 : 1;
    if (offset_1_out != nullptr) {
        *offset_1_out = offset_1;
        if (std::fabs(offset_1) >= 0.2 * linear)
            flags |= 2;
    }
    if (offset_2_out != nullptr) {
        *offset_2_out = offset_2;
        if (std::fabs(offset_2) >= 0.2 * linear)
            flags |= 4;
    }
    if (factor_out != nullptr) {
        *factor_out = scale->kind == 0 ? 1.0 : scale->first_factor();
        if (scale->kind != 0 && !scale->is_identity(angular))
            flags |= 8;
    }
    return flags;
}

bool KLN2_transform_2d::set_from_rigid_matrix(const double (*matrix)[3], double t_a, double t_b,
                                              const double* offset_1_in, const double* offset_2_in) {
    bool rotation = true;
    if (matrix != nullptr) {
        cosang = matrix[0][0];
        sinang = matrix[0][1];
        translation = QTW_vec2(matrix[0][2], matrix[1][2]);
        rotation = std::fabs(matrix[1][1] - cosang) <= t_a && std::fabs(sinang + matrix[1][0]) <= t_a;
        const double length = std::sqrt(cosang * cosang + sinang * sinang);
        if (t_b < std::fabs(length) && t_b < std::fabs(length - 1.0)) {
            cosang /= length;
            sinang /= length;
        }
    }
    if (offset_1_in != nullptr)
        offset_1 = *offset_1_in;
    if (offset_2_in != nullptr)
        offset_2 = *offset_2_in;
    return rotation;
}
