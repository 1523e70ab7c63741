#include "v6n/geometry/transforms/transform3.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

// The rotation part of a transform as three rows.
struct rotation3 {
    double r[3][3];
};

rotation3 rotation_of(const double m[4][4])
{
    rotation3 out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.r[i][j] = m[i][j];
    return out;
}

double determinant_of(const double r[4][4])
{
    return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
}

// out = a . b on rows 0 to 2 ([R|t] composition); row 3 of out is left alone.
void compose(const double a[4][4], const double b[4][4], double out[4][4])
{
    double tmp[3][4];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            tmp[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
        tmp[i][3] = a[i][0] * b[0][3] + a[i][1] * b[1][3] + a[i][2] * b[2][3] + a[i][3];
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = tmp[i][j];
}

}  // namespace

VZ_transform3::VZ_transform3(const VZ_transform3* p, bool inverse)
{
    if (!p) {
        set_identity();
    } else if (inverse) {
        set_inverse(p);
    } else {
        set_transform(p);
    }
}

VZ_transform3::VZ_transform3(double values[4][4])
{
    set_transform(values);
}

void VZ_transform3::set_identity()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
    logical_identity = true;
    reflection = false;
}

void VZ_transform3::set_row3()
{
    m[3][0] = 0.0;
    m[3][1] = 0.0;
    m[3][2] = 0.0;
    m[3][3] = 1.0;
}

double VZ_transform3::determinant() const
{
    return determinant_of(m);
}

void VZ_transform3::set_transform(double values[4][4])
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = values[i][j];
    logical_identity = false;
    set_reflection_by_determinant();
}

void VZ_transform3::set_transform(const VZ_transform3* p)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = p->m[i][j];
    logical_identity = p->logical_identity;
    set_reflection_by_determinant();
}

void VZ_transform3::set_transform(const VZ_vec3 axes[3], const VZ_vec3& origin)
{
    for (int j = 0; j < 3; ++j) {
        m[0][j] = axes[j].x;
        m[1][j] = axes[j].y;
        m[2][j] = axes[j].z;
    }
    m[0][3] = origin.x;
    m[1][3] = origin.y;
    m[2][3] = origin.z;
    set_row3();
    logical_identity = false;
    set_reflection_by_determinant();
}

void VZ_transform3::set_translation(const VZ_vec3& v)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
    m[0][3] = v.x;
    m[1][3] = v.y;
    m[2][3] = v.z;
    set_row3();
    logical_identity = false;
}

void VZ_transform3::set_translation(const VZ_transform3* p)
{
    m[0][3] = p->m[0][3];
    m[1][3] = p->m[1][3];
    m[2][3] = p->m[2][3];
    logical_identity = false;
}

void VZ_transform3::set_rotation(const VZ_transform3* p)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = p->m[i][j];
    logical_identity = false;
    set_reflection_by_determinant();
}

void VZ_transform3::set_pure_rotation(const VZ_vec3& k, double s, double c)
{
    const double x = k.x;
    const double y = k.y;
    const double z = k.z;
    const double C = 1.0 - c;
    m[0][0] = x * x * C + c;
    m[0][1] = x * y * C + s * z;
    m[0][2] = x * z * C - s * y;
    m[1][0] = x * y * C - s * z;
    m[1][1] = y * y * C + c;
    m[1][2] = y * z * C + s * x;
    m[2][0] = x * z * C + s * y;
    m[2][1] = y * z * C - s * x;
    m[2][2] = z * z * C + c;
    m[0][3] = 0.0;
    m[1][3] = 0.0;
    m[2][3] = 0.0;
    set_row3();
    logical_identity = false;
    reflection = false;
}

void VZ_transform3::set_rotation(const VZ_vec3& centre, const VZ_vec3& k, double s, double c)
{
    set_pure_rotation(k, s, c);
    // t = centre - R centre: the line through centre stays where it is.
    VZ_vec3 image = centre;
    apply(&image);
    m[0][3] = centre.x - image.x;
    m[1][3] = centre.y - image.y;
    m[2][3] = centre.z - image.z;
}

bool VZ_transform3::turn_between(const VZ_vec3& from, const VZ_vec3& to, const VZ_resolution* res,
                                 const VZ_vec3* fallback, VZ_vec3* axis, double* s, double* c)
{
    const VZ_vec3 n = to * from;
    *s = n.length();
    *c = from.dot(to);
    if (*s < res->smallest_delta()) {
        if (*c > 0.0)
            return false;
        *axis = fallback ? *fallback : !from;
        return true;
    }
    *axis = n / *s;
    return true;
}

void VZ_transform3::set_rotation(const VZ_vec3& centre, const VZ_vec3& from, const VZ_vec3& to,
                                 const VZ_resolution* res, VZ_vec3* fallback)
{
    VZ_vec3 axis;
    double s = 0.0;
    double c = 0.0;
    if (!turn_between(from, to, res, fallback, &axis, &s, &c))
        return;
    set_rotation(centre, axis, s, c);
}

void VZ_transform3::set_inverse(const VZ_transform3* p)
{
    const rotation3 a = rotation_of(p->m);
    const double tp[3] = {p->m[0][3], p->m[1][3], p->m[2][3]};
    const double det = determinant_of(p->m);
    const bool identity = p->logical_identity;
    // R^-1 = adjugate / det (the transpose of the cofactor matrix).
    double inv[3][3];
    inv[0][0] = (a.r[1][1] * a.r[2][2] - a.r[1][2] * a.r[2][1]) / det;
    inv[0][1] = (a.r[0][2] * a.r[2][1] - a.r[0][1] * a.r[2][2]) / det;
    inv[0][2] = (a.r[0][1] * a.r[1][2] - a.r[0][2] * a.r[1][1]) / det;
    inv[1][0] = (a.r[1][2] * a.r[2][0] - a.r[1][0] * a.r[2][2]) / det;
    inv[1][1] = (a.r[0][0] * a.r[2][2] - a.r[0][2] * a.r[2][0]) / det;
    inv[1][2] = (a.r[0][2] * a.r[1][0] - a.r[0][0] * a.r[1][2]) / det;
    inv[2][0] = (a.r[1][0] * a.r[2][1] - a.r[1][1] * a.r[2][0]) / det;
    inv[2][1] = (a.r[0][1] * a.r[2][0] - a.r[0][0] * a.r[2][1]) / det;
    inv[2][2] = (a.r[0][0] * a.r[1][1] - a.r[0][1] * a.r[1][0]) / det;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[i][j] = inv[i][j];
        m[i][3] = -(inv[i][0] * tp[0] + inv[i][1] * tp[1] + inv[i][2] * tp[2]);
    }
    set_row3();
    logical_identity = identity;
    set_reflection_by_determinant();
}

void VZ_transform3::scale_affine_matrix(double f)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] *= f;
    logical_identity = false;
}

void VZ_transform3::remove_rotational()
{
    if (logical_identity)
        return;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
    set_row3();
}

void VZ_transform3::then_translate(const VZ_vec3& v)
{
    m[0][3] += v.x;
    m[1][3] += v.y;
    m[2][3] += v.z;
    logical_identity = false;
}

void VZ_transform3::set_average_translation(const VZ_transform3* a, const VZ_transform3* b)
{
    for (int i = 0; i < 3; ++i)
        m[i][3] = (a->m[i][3] + b->m[i][3]) / 2.0;
    logical_identity = false;
}

void VZ_transform3::then_rotate(const VZ_vec3& centre, const VZ_vec3& k, double s, double c,
                                const VZ_resolution* res)
{
    logical_identity = false;
    reflection = false;
    if (std::fabs(s) < res->smallest_delta() && c > 0.0)
        return;
    const double d = std::sqrt(s * s + c * c);
    VZ_transform3 q(uninitialise);
    q.set_rotation(centre, k, s / d, c / d);
    compose(q.m, m, m);
}

void VZ_transform3::then_rotate(const VZ_vec3& centre, const VZ_vec3& from, const VZ_vec3& to,
                                const VZ_resolution* res, VZ_vec3* fallback)
{
    VZ_vec3 axis;
    double s = 0.0;
    double c = 0.0;
    if (!turn_between(from, to, res, fallback, &axis, &s, &c))
        return;
    then_rotate(centre, axis, s, c, res);
}

void VZ_transform3::set_average(const VZ_transform3* a, const VZ_transform3* b, const VZ_resolution* res)
{
    VZ_transform3 ra;
    ra.set_rotation(a);
    VZ_transform3 rb;
    rb.set_rotation(b);
    // The relative turn that carries b's rotation onto a's, M = Ra Rb^-1, so
    // that M Rb = Ra; half of it applied to Rb is the midpoint. (Taking
    // Rb^-1 Ra here would only work for rotations about one axis.)
    VZ_transform3 relative(&rb, true);
    ra.apply(&relative);
    VZ_vec3 translation;
    VZ_vec3 k;
    double s = 0.0;
    double c = 0.0;
    relative.components(&translation, &k, &s, &c, res);
    const double theta = std::atan2(s, c);
    VZ_transform3 half(uninitialise);
    half.set_pure_rotation(k, std::sin(theta / 2.0), std::cos(theta / 2.0));
    half.apply(&rb);
    *this = rb;
    for (int i = 0; i < 3; ++i)
        m[i][3] = (a->m[i][3] + b->m[i][3]) / 2.0;
    logical_identity = false;
}

void VZ_transform3::apply(VZ_vec3* p) const
{
    const double x = p->x;
    const double y = p->y;
    const double z = p->z;
    p->x = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
    p->y = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
    p->z = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
}

void VZ_transform3::apply(VZ_transform3* t) const
{
    compose(m, t->m, t->m);
    t->logical_identity = false;
    t->set_reflection_by_determinant();
}

void VZ_transform3::apply_inverse(VZ_vec3* p) const
{
    const double x = p->x - m[0][3];
    const double y = p->y - m[1][3];
    const double z = p->z - m[2][3];
    p->x = m[0][0] * x + m[1][0] * y + m[2][0] * z;
    p->y = m[0][1] * x + m[1][1] * y + m[2][1] * z;
    p->z = m[0][2] * x + m[1][2] * y + m[2][2] * z;
}

void VZ_transform3::apply_inverse(VZ_transform3* t) const
{
    const VZ_transform3 inverse(this, true);
    inverse.apply(t);
}

void VZ_transform3::apply_inverse_frame_change(VZ_transform3* t, const VZ_resolution* res) const
{
    if (am_i_identity(res))
        return;
    VZ_transform3 result(this, true);
    double right[4][4];
    compose(t->m, m, right);
    compose(result.m, right, result.m);
    result.logical_identity = false;
    result.set_reflection_by_determinant();
    *t = result;
}

void VZ_transform3::apply_rotation(VZ_vec3* v, bool flip) const
{
    const double x = v->x;
    const double y = v->y;
    const double z = v->z;
    v->x = m[0][0] * x + m[0][1] * y + m[0][2] * z;
    v->y = m[1][0] * x + m[1][1] * y + m[1][2] * z;
    v->z = m[2][0] * x + m[2][1] * y + m[2][2] * z;
    if (flip && reflection)
        *v = -*v;
}

void VZ_transform3::apply_inverse_rotation(VZ_vec3* v, bool flip) const
{
    const VZ_transform3 inverse(this, true);
    inverse.apply_rotation(v, flip);
}

void VZ_transform3::output(double values[4][4]) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            values[i][j] = m[i][j];
}

bool VZ_transform3::matrix_is_identity(const VZ_resolution* res) const
{
    const double tt = m[0][3] * m[0][3] + m[1][3] * m[1][3] + m[2][3] * m[2][3];
    if (tt > res->linear_accuracy() * res->linear_accuracy())
        return false;
    // Only the entries above the diagonal are examined: for a rotation they
    // hold the sine terms, and a turn by pi shows in a negative diagonal.
    const double delta = res->smallest_delta();
    if (std::fabs(m[0][1]) > delta || std::fabs(m[0][2]) > delta || std::fabs(m[1][2]) > delta)
        return false;
    return !(m[0][0] < 0.0 || m[1][1] < 0.0 || m[2][2] < 0.0);
}

bool VZ_transform3::am_i_identity(const VZ_resolution* res) const
{
    return logical_identity || matrix_is_identity(res);
}

bool VZ_transform3::same_transform(const VZ_transform3* p, const VZ_resolution* res) const
{
    if (p == this || (logical_identity && p->logical_identity))
        return true;
    VZ_transform3 relative(p, true);
    apply(&relative);
    return relative.matrix_is_identity(res);
}

bool VZ_transform3::sine_about_axis(VZ_vec3* axis, double* sine, const VZ_resolution* res) const
{
    *axis = VZ_vec3(m[1][2] - m[2][1], m[2][0] - m[0][2], m[0][1] - m[1][0]);
    *sine = axis->length() / 2.0;
    if (std::fabs(*sine) <= res->smallest_delta()) {
        *sine = 0.0;
        return false;
    }
    *axis /= 2.0 * *sine;
    return true;
}

void VZ_transform3::components(VZ_vec3* translation, VZ_vec3* axis, double* sine, double* cosine,
                               const VZ_resolution* res) const
{
    *cosine = (m[0][0] + m[1][1] + m[2][2] - 1.0) / 2.0;
    if (!sine_about_axis(axis, sine, res)) {
        if (*cosine > 0.0) {
            *axis = VZ_vec3(0.0, 0.0, 1.0);
        } else {
            // A half turn: R = 2 k k^T - I, so the diagonal gives the size of
            // each component and the off-diagonal entries their signs.
            double k[3];
            for (int i = 0; i < 3; ++i) {
                const double h = (m[i][i] + 1.0) / 2.0;
                k[i] = h > res->smallest_delta() ? std::sqrt(h) : 0.0;
            }
            const double sr = res->sin_resnor();
            if (std::fabs(m[0][2]) > sr && std::fabs(m[1][2]) > sr) {
                if (m[0][2] < -sr)
                    k[0] = -k[0];
                if (m[1][2] < -sr)
                    k[1] = -k[1];
            } else if (m[0][1] < -sr) {
                k[0] = -k[0];
            }
            *axis = VZ_vec3(k[0], k[1], k[2]);
            axis->normalise();
        }
    }
    *translation = VZ_vec3(m[0][3], m[1][3], m[2][3]);
}

bool VZ_transform3::am_i_translation(VZ_vec3* translation, const VZ_resolution* res) const
{
    VZ_vec3 axis;
    double sine = 0.0;
    double cosine = 0.0;
    components(translation, &axis, &sine, &cosine, res);
    return std::fabs(sine) < res->smallest_delta();
}

bool VZ_transform3::is_rigid(double tol) const
{
    if (std::fabs(std::fabs(determinant()) - 1.0) > tol)
        return false;
    const VZ_vec3 c0(m[0][0], m[1][0], m[2][0]);
    const VZ_vec3 c1(m[0][1], m[1][1], m[2][1]);
    const VZ_vec3 c2(m[0][2], m[1][2], m[2][2]);
    return !(std::fabs(c0.dot(c1)) > tol || std::fabs(c0.dot(c2)) > tol || std::fabs(c1.dot(c2)) > tol);
}

bool VZ_transform3::check(double x) const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!(std::fabs(m[i][j]) < x))
                return true;
    return false;
}

bool VZ_transform3::check_for_reflection() const
{
    return determinant() < 0.0;
}
