// The convexity of an edge between its two faces: from the normals and
// normal curvatures of the faces at points on the edge, optionally with the
// tangent projected into the view plane.

#include <cmath>

#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

V6N_edge::VZ_convexity V6N_edge::convexity(VZ_vec3 const* point, VZ_vec3* normal_1, VZ_vec3* normal_2,
                                           VZ_vec3* tangent, VZ_view* view)
{
    const VZ_resolution* res = get_res();
    const double silres = res->surface_normal_res();
    double threshold = silres * 1000000.0;
    if (threshold > 0.01)
        threshold = 0.01;
    if (threshold < 0.001)
        threshold = 0.001;
    const double curvature_limit = res->rescurvature();
    const double zero_curvature = res->smallest_delta();

    V6N_fin_stack fins;
    if (get_fins(&fins) != 2)
        return VZ_CONVEXITY_UNKNOWN;
    V6N_fin* a = nullptr;
    V6N_fin* b = nullptr;
    fins.examine(&a, 1);
    fins.examine(&b, 0);
    if (!a->face() || !b->face() || a->face()->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE) ||
        b->face()->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE))
        return VZ_CONVEXITY_UNKNOWN;
    const int sa = a->sense() * a->face()->sense();
    const int sb = b->sense() * b->face()->sense();
    if (sa * sb != -1)
        return VZ_CONVEXITY_UNKNOWN;
    V6N_fin* fin1 = sa == 1 ? a : b;
    V6N_fin* fin2 = sa == 1 ? b : a;
    const double sigma1 = fin1->face()->sense();
    const double sigma2 = fin2->face()->sense();

    VZ_curve* c = curve();
    if (!c)
        return VZ_CONVEXITY_UNKNOWN;
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    VZ_cvec samples[3];
    int n = 0;
    if (point) {
        samples[0].set(c, *point);
        c->parameterise_cvec(&samples[0]);
        n = 1;
    } else {
        for (int i = 1; i <= 3; ++i) {
            if (!c->interior_point(&s, &e, i / 4.0, &samples[i - 1], 1))
                return VZ_CONVEXITY_UNKNOWN;
        }
        n = 3;
    }

    VZ_convexity answer = VZ_CONVEXITY_UNKNOWN;
    for (int i = 0; i < n; ++i) {
        VZ_cvec& m = samples[i];
        VZ_svec s1;
        VZ_svec s2;
        fin1->svec_from_cvec(&m, &s1);
        fin2->svec_from_cvec(&m, &s2);
        VZ_vec3 T = c->tangent(&m);
        if (view) {
            VZ_vec3 V = view->view_vector();
            bool have_v = true;
            if (view->perspective())
                have_v = view->unit_vector_to_eye(&V, m.pvec());
            if (have_v && (V * T).sq() >= res->resnor_squared())
                T = VZ_unit_vector(T - V * T.dot(V));
        }
        bool ok1 = false;
        bool ok2 = false;
        const VZ_vec3 N1 = s1.normal(&ok1) * sigma1;
        const VZ_vec3 N2 = s2.normal(&ok2) * sigma2;
        if (!ok1 || !ok2)
            return VZ_CONVEXITY_UNKNOWN;
        if (tangent)
            *tangent = T;
        if (normal_1)
            *normal_1 = N1;
        if (normal_2)
            *normal_2 = N2;
        const VZ_vec3 h1 = VZ_unit_vector(T * N1);
        const VZ_vec3 h2 = VZ_unit_vector(T * N2);
        bool okk1 = false;
        bool okk2 = false;
        double k1 = sigma1 * s1.normal_curvature(h1, &okk1);
        double k2 = sigma2 * s2.normal_curvature(h2, &okk2);
        if (!okk1 || !okk2)
            return VZ_CONVEXITY_UNKNOWN;
        if (std::fabs(k1) < zero_curvature)
            k1 = 0.0;
        if (std::fabs(k2) < zero_curvature)
            k2 = 0.0;
        const VZ_vec3 C = N1 * N2;
        const double bl = C.length();
        VZ_convexity sample = VZ_CONVEXITY_UNKNOWN;
        if (bl >= threshold) {
            const double g = C.dot(T);
            if (g > res->resnor())
                sample = VZ_CONVEXITY_CONVEX;
            else if (g < -res->resnor())
                sample = VZ_CONVEXITY_CONCAVE;
        } else if (bl <= silres) {
            auto trusted = [curvature_limit](double k) { return k == 0.0 || std::fabs(k) > curvature_limit; };
            if (trusted(k1) && trusted(k2) && !(k1 == 0.0 && k2 == 0.0)) {
                const double nn = N1.dot(N2);
                if (k1 >= 0.0 && k2 >= 0.0)
                    sample = nn > 0.0 ? VZ_CONVEXITY_CONCAVE : VZ_CONVEXITY_CONVEX;
                else if (k1 <= 0.0 && k2 <= 0.0)
                    sample = nn <= 0.0 ? VZ_CONVEXITY_CONCAVE : VZ_CONVEXITY_CONVEX;
                else
                    sample = VZ_CONVEXITY_MIXED;
            }
        }
        if (i > 0 && sample != answer)
            return VZ_CONVEXITY_MIXED;
        answer = sample;
    }
    return answer;
}

V6N_edge::VZ_convexity V6N_edge::get_convexity(VZ_vec3* point)
{
    return convexity(point, nullptr, nullptr, nullptr, nullptr);
}

bool V6N_edge::is_convexity_cached() const
{
    return false;
}

V6N_edge::VZ_convexity V6N_edge::get_cached_convexity()
{
    return convexity(nullptr, nullptr, nullptr, nullptr, nullptr);
}

void V6N_edge::cache_convexity(VZ_convexity) {}

V6N_edge::VZ_convexity V6N_linear_edge::get_convexity(VZ_vec3*)
{
    if (convexity_cached_)
        return cached_convexity_;
    V6N_fin_stack fins;
    if (get_fins(&fins) != 2)
        return VZ_CONVEXITY_UNKNOWN;
    V6N_fin* a = nullptr;
    V6N_fin* b = nullptr;
    fins.examine(&a, 0);
    fins.examine(&b, 1);
    VZ_geometry* ga = a->face() ? a->face()->geometry() : nullptr;
    VZ_geometry* gb = b->face() ? b->face()->geometry() : nullptr;
    if (ga && gb && ga->analytic() && gb->analytic()) {
        VZ_vec3 s;
        VZ_vec3 e;
        start_and_end_pvec(&s, &e);
        const VZ_vec3 middle = (s + e) * 0.5;
        const VZ_convexity c = convexity(&middle, nullptr, nullptr, nullptr, nullptr);
        cache_convexity(c);
        return c;
    }
    return convexity(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool V6N_linear_edge::is_convexity_cached() const
{
    return convexity_cached_;
}

V6N_edge::VZ_convexity V6N_linear_edge::get_cached_convexity()
{
    return cached_convexity_;
}

void V6N_linear_edge::cache_convexity(VZ_convexity c)
{
    cached_convexity_ = c;
    convexity_cached_ = true;
}
