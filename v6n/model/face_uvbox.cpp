// The parameter box of a face, from the parameter extents of its fins and
// props, and the parameter-space tests of points and boxes against a face.

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/face_uv_tests.h"
#include "v6n/model/sarc.h"

namespace {

double clamp(double x, double low, double high)
{
    return x < low ? low : (x > high ? high : x);
}

}  // namespace

bool V6N_face::parameter_properties(VZ_parameter_property* u, VZ_parameter_property* v) const
{
    VZ_surface* s = surface();
    if (!s)
        return false;
    int flags = 0;
    if (!s->parameter_property(&u->kind, &u->low, &u->high, &u->period, &v->kind, &v->low, &v->high, &v->period,
                               &flags))
        return false;
    if (u->kind == VZ_geometry::VZ_PARAMETER_PERIODIC)
        u->period = u->high - u->low;
    else
        u->period = 0.0;
    if (v->kind == VZ_geometry::VZ_PARAMETER_PERIODIC)
        v->period = v->high - v->low;
    else
        v->period = 0.0;
    u->low_flagged = flags & 1;
    u->high_flagged = flags & 2;
    v->low_flagged = flags & 4;
    v->high_flagged = flags & 8;
    return true;
}

// ----------------------------------------------------------- sarc extents

void VZ_face_param_extent::widen_at_end(double x, const VZ_vec3& d, double* low, double* high)
{
    const VZ_parameter_property& p = *property;
    const double eps = face->get_res()->resabs();
    const double dl = d.length();
    if ((p.high - p.low) * dl <= eps) {
        if (p.periodic()) {
            *low = p.low - p.period;
            *high = p.high + p.period;
        } else {
            *low = p.low;
            *high = p.high;
        }
        return;
    }
    if (p.periodic()) {
        if (!(*low < p.low && *high > p.high))
            VZ_pull_into_range(&x, (*low + *high) / 2.0 - p.period / 2.0, p.period);
        else
            VZ_pull_into_range(&x, p.low, p.period);
    } else {
        x = clamp(x, p.low, p.high);
    }
    if (x - eps / dl < *low)
        *low = x - eps / dl;
    if (x + eps / dl > *high)
        *high = x + eps / dl;
    if (p.periodic()) {
        if (*high < *low + p.period) {
            const double width = *high - *low;
            VZ_pull_into_range(low, p.low, p.period);
            *high = *low + width;
        } else {
            *low = p.low - p.period;
            *high = p.high + p.period;
        }
    } else {
        *low = clamp(*low, p.low, p.high);
        *high = clamp(*high, p.low, p.high);
    }
}

namespace {

bool extent_of_sarc(VZ_face_param_extent* context, V6N_sarc* sarc, bool widen, double* low, double* high, int k)
{
    const double* box = sarc->uvbox();
    if (!box)
        return false;
    *low = box[k];
    *high = box[k + 2];
    if (widen) {
        VZ_svec s;
        VZ_svec e;
        if (sarc->start_and_end_svecs(&s, &e) && s.uv_are_set() && e.uv_are_set() && s.prepare_derivs(1) &&
            e.prepare_derivs(1)) {
            context->widen_at_end(k == 0 ? s.u() : s.v(), k == 0 ? s.pu() : s.pv(), low, high);
            context->widen_at_end(k == 0 ? e.u() : e.v(), k == 0 ? e.pu() : e.pv(), low, high);
        }
    }
    return true;
}

}  // namespace

bool VZ_face_u_extent_of_sarc(VZ_face_param_extent* context, V6N_sarc* sarc, bool widen, double* low, double* high)
{
    return extent_of_sarc(context, sarc, widen, low, high, 0);
}

bool VZ_face_v_extent_of_sarc(VZ_face_param_extent* context, V6N_sarc* sarc, bool widen, double* low, double* high)
{
    return extent_of_sarc(context, sarc, widen, low, high, 1);
}

bool VZ_face_param_extent::largest_gap(double* middle)
{
    const VZ_parameter_property& p = *property;
    const int n = face->fin_count();
    *middle = p.low;
    if (n == 0)
        return false;
    struct item {
        V6N_fin* fin;
        double low;
        double high;
    };
    item* items = static_cast<item*>(V6N_core_allocate_counted_array(n, sizeof(item)));
    if (!items)
        return false;
    for (int i = 0; i < n; ++i) {
        items[i].fin = face->fin_at(i);
        if (!extent(this, items[i].fin, true, &items[i].low, &items[i].high)) {
            V6N_free_pod_array(items);
            return false;
        }
    }
    // Increasing widened low.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && items[j].low < items[j - 1].low; --j) {
            const item x = items[j];
            items[j] = items[j - 1];
            items[j - 1] = x;
        }
    struct gap {
        V6N_fin* first;
        V6N_fin* second;
    };
    gap* gaps = static_cast<gap*>(V6N_core_allocate_counted_array(n + 1, sizeof(gap)));
    if (!gaps) {
        V6N_free_pod_array(items);
        return false;
    }
    int gap_count = 0;
    double running = items[0].high;
    V6N_fin* previous = items[0].fin;
    for (int i = 1; i < n; ++i) {
        if (running < items[i].low) {
            gaps[gap_count++] = gap{previous, items[i].fin};
            running = items[i].high;
            previous = items[i].fin;
        } else if (items[i].high > running) {
            running = items[i].high;
            previous = items[i].fin;
        }
    }
    if (running < items[0].low + p.period)
        gaps[gap_count++] = gap{previous, items[0].fin};
    double best_width = -p.period;
    double best_middle = p.low;
    for (int i = 0; i < gap_count; ++i) {
        double l1 = 0.0;
        double h1 = 0.0;
        double l2 = 0.0;
        double h2 = 0.0;
        if (!extent(this, gaps[i].first, false, &l1, &h1) || !extent(this, gaps[i].second, false, &l2, &h2))
            continue;
        VZ_pull_into_range(&l2, h1, p.period);
        const double width = l2 - h1;
        if (width > best_width) {
            best_width = width;
            best_middle = h1 + width / 2.0;
        }
    }
    V6N_free_pod_array(items);
    V6N_free_pod_array(gaps);
    if (best_width > 0.0) {
        VZ_pull_into_range(&best_middle, p.low, p.high - p.low);
        *middle = best_middle;
        return true;
    }
    *middle = p.low;
    return false;
}

void VZ_face_param_extent::face_extent(double* low, double* high)
{
    const VZ_parameter_property& p = *property;
    if (p.periodic()) {
        *low = p.low - p.period;
        *high = p.high + p.period;
        double a = 0.0;
        if (largest_gap(&a)) {
            *low = a + p.period;
            *high = a - p.period;
            for (int i = 0; i < face->fin_count(); ++i) {
                double l = 0.0;
                double h = 0.0;
                if (!extent(this, face->fin_at(i), false, &l, &h))
                    continue;
                VZ_pull_into_range(&l, a, p.period);
                VZ_pull_into_range(&h, a, p.period);
                if (l < *low)
                    *low = l;
                if (h > *high)
                    *high = h;
            }
            const double length = p.high - p.low;
            VZ_pull_into_range(low, p.low, length);
            VZ_pull_into_range(high, *low, length);
        }
        return;
    }
    *low = p.high;
    *high = p.low;
    auto take = [&](V6N_sarc* sarc) {
        double l = 0.0;
        double h = 0.0;
        if (!extent(this, sarc, false, &l, &h)) {
            *low = p.low;
            *high = p.high;
            return;
        }
        if (l < *low)
            *low = l;
        if (h > *high)
            *high = h;
    };
    for (int i = 0; i < face->fin_count(); ++i)
        take(face->fin_at(i));
    V6N_prop_stack* props = face->get_props();
    for (int i = props->size() - 1; i >= 0; --i) {
        V6N_prop* pr = nullptr;
        props->examine(&pr, i);
        take(pr);
    }
    if (*low > *high) {
        const double x = *low;
        *low = *high;
        *high = x;
    }
}

// ------------------------------------------------------- the face's box

bool V6N_face::uv_point_in_face(const VZ_parameter_property& u, const VZ_parameter_property& v, double pu, double pv)
{
    if (u.periodic())
        VZ_pull_into_range(&pu, u.low, u.high - u.low);
    if (v.periodic())
        VZ_pull_into_range(&pv, v.low, v.high - v.low);
    VZ_svec s(surface(), pu, pv);
    bool inside = false;
    if (!point_in_face(&inside, &s, true))
        return true;
    return inside;
}

void V6N_face::extend_uv_box_to_flagged_ends(const VZ_parameter_property& u, const VZ_parameter_property& v,
                                             double box[4])
{
    const double rho = get_res()->resnor();
    struct end {
        bool flagged;
        int index;    // the box entry facing the end
        bool in_u;
        double at;
    };
    const end ends[4] = {{u.low_flagged, 0, true, u.low},
                         {u.high_flagged, 2, true, u.high},
                         {v.low_flagged, 1, false, v.low},
                         {v.high_flagged, 3, false, v.high}};
    for (const end& e : ends) {
        if (!e.flagged)
            continue;
        double b = e.at;
        double c = box[e.index];
        if (b > c) {
            const double x = b;
            b = c;
            c = x;
        }
        const double d = (b + c) / 2.0;
        const double other_mid = e.in_u ? (box[1] + box[3]) / 2.0 : (box[0] + box[2]) / 2.0;
        if (!(b <= d && d <= c))
            continue;
        const bool reach = c - b < rho ||
                           (e.in_u ? uv_point_in_face(u, v, d, other_mid) : uv_point_in_face(u, v, other_mid, d));
        if (!reach)
            continue;
        box[e.index] = e.at;
        const VZ_parameter_property& other = e.in_u ? v : u;
        if (other.periodic()) {
            const int lo = e.in_u ? 1 : 0;
            box[lo] = other.low - other.period;
            box[lo + 2] = other.high + other.period;
        }
    }
}

bool V6N_face::compute_uv_box(double box[4])
{
    VZ_parameter_property u;
    VZ_parameter_property v;
    if (!parameter_properties(&u, &v))
        return false;
    VZ_face_param_extent ue(this, &u, VZ_face_u_extent_of_sarc);
    VZ_face_param_extent ve(this, &v, VZ_face_v_extent_of_sarc);
    ue.face_extent(&box[0], &box[2]);
    ve.face_extent(&box[1], &box[3]);
    if (u.periodic() && v.periodic() &&
        !(box[0] < u.low && box[2] > u.high && box[1] < v.low && box[3] > v.high)) {
        double pu = box[2] + 0.50013819073901 * (box[0] + u.period - box[2]);
        double pv = box[3] + 0.50013819073901 * (box[1] + v.period - box[3]);
        VZ_pull_into_range(&pu, u.low, u.high - u.low);
        VZ_pull_into_range(&pv, v.low, v.high - v.low);
        VZ_svec s(surface(), pu, pv);
        bool inside = false;
        if (!point_in_face(&inside, &s, true) || inside) {
            box[0] = u.low - u.period;
            box[2] = u.high + u.period;
            box[1] = v.low - v.period;
            box[3] = v.high + v.period;
        }
    }
    extend_uv_box_to_flagged_ends(u, v, box);
    return true;
}

// ------------------------------------------------- parameter-space tests

namespace {

// The tester context of one face.
class VZ_face_uv_tester {
public:
    explicit VZ_face_uv_tester(V6N_face* f) : face(f) {}

    bool read_properties()
    {
        if (!have_properties)
            have_properties = face->parameter_properties(&u, &v);
        return have_properties;
    }

    // The half-line: axis 0 (u) or 1 (v) and sign; false when none fits.
    bool choose_ray(double pu, double pv, const double* b, int* axis, int* sign)
    {
        auto relative = [&](const VZ_parameter_property& p, double x, double lo, double hi, double* c) {
            if (p.periodic() && lo < p.low && hi > p.high)
                return false;
            *c = hi - lo > 0.0 ? (x - p.low) / (hi - lo) : 0.4;
            if (*c + 0.00013138491839 <= 0.5)
                *c -= 1.0;
            if (p.low_flagged && p.high_flagged)
                return false;
            if (p.low_flagged && *c <= 0.0)
                *c = 0.2;
            if (p.high_flagged && *c >= 0.0)
                *c = -0.2;
            return true;
        };
        double c = 0.0;
        double d = 0.0;
        const bool use_u = relative(u, pu, b[0], b[2], &c);
        const bool use_v = relative(v, pv, b[1], b[3], &d);
        if (use_u && (!use_v || std::fabs(c) * 1.01537132840978 >= std::fabs(d))) {
            *axis = 0;
            *sign = c < 0.0 ? -1 : 1;
            return true;
        }
        if (use_v) {
            *axis = 1;
            *sign = d < 0.0 ? -1 : 1;
            return true;
        }
        return false;
    }

    // Brings a parameter into the face's window (periodic) or range.
    double into_window(const VZ_parameter_property& p, double x, double lo, double hi) const
    {
        if (p.periodic()) {
            if (lo < p.low && hi > p.high)
                VZ_pull_into_range(&x, p.low, p.period);
            else
                VZ_pull_into_range(&x, (lo + hi) / 2.0 - p.period / 2.0, p.period);
            return x;
        }
        return clamp(x, p.low, p.high);
    }

    // The crossing of one arc with the half-line from (pu, pv) along axis
    // with sign; count receives 0 or 1; false when undecided.
    bool crossing(V6N_sarc* arc, double pu, double pv, int axis, int sign, int* count)
    {
        *count = 0;
        VZ_svec s;
        VZ_svec e;
        if (!arc->start_and_end_svecs(&s, &e) || !s.uv_are_set() || !e.uv_are_set() || !s.prepare_derivs(1) ||
            !e.prepare_derivs(1))
            return false;
        const double* abox = arc->uvbox();
        if (!abox)
            return false;
        const double* fbox = face_box;
        double su = into_window(u, s.u(), fbox[0], fbox[2]);
        double sv = into_window(v, s.v(), fbox[1], fbox[3]);
        double eu = into_window(u, e.u(), fbox[0], fbox[2]);
        double ev = into_window(v, e.v(), fbox[1], fbox[3]);
        // In the frame of the half-line: `along` its direction, `across`
        // the other parameter.
        const VZ_parameter_property& across_p = axis == 0 ? v : u;
        const double a = sign * (axis == 0 ? pu : pv);
        double b = axis == 0 ? pv : pu;
        const double c = sign * (axis == 0 ? su : sv);
        double d = axis == 0 ? sv : su;
        const double g = sign * (axis == 0 ? eu : ev);
        double h = axis == 0 ? ev : eu;
        const double s_along = (axis == 0 ? s.pu() : s.pv()).length();
        const double s_across = (axis == 0 ? s.pv() : s.pu()).length();
        const double e_along = (axis == 0 ? e.pu() : e.pv()).length();
        const double e_across = (axis == 0 ? e.pv() : e.pu()).length();
        const double r = axis == 0 ? abox[1] : abox[0];
        const double t = axis == 0 ? abox[3] : abox[2];
        const double eps = face->get_res()->resabs();
        double ds = d - b;
        double de = h - b;
        if (across_p.periodic()) {
            VZ_pull_into_range(&ds, -across_p.period / 2.0, across_p.period);
            VZ_pull_into_range(&de, -across_p.period / 2.0, across_p.period);
        }
        if (std::fabs(ds) * s_across <= eps && (c - a) * s_along >= -eps)
            return false;
        if (std::fabs(de) * e_across <= eps && (g - a) * e_along >= -eps)
            return false;
        if (a > c && a > g)
            return true;
        if (across_p.periodic()) {
            if (r < across_p.low && t > across_p.high) {
                const bool constant = axis == 0 ? arc->is_u_constant(nullptr) : arc->is_v_constant(nullptr);
                if (!constant)
                    return false;
                *count = 1;
                return true;
            }
            const double start = t + (across_p.period + r - t) / 2.0;
            VZ_pull_into_range(&d, start, across_p.period);
            VZ_pull_into_range(&h, start, across_p.period);
            VZ_pull_into_range(&b, start, across_p.period);
        }
        if ((b < d && b < h) || (b > d && b > h))
            return true;
        *count = 1;
        return true;
    }

    bool count_crossings(double pu, double pv, int axis, int sign, bool* odd)
    {
        int total = 0;
        for (int i = 0; i < face->fin_count(); ++i) {
            int c = 0;
            if (!crossing(face->fin_at(i), pu, pv, axis, sign, &c))
                return false;
            total += c;
        }
        V6N_vbridge_stack* bridges = face->get_vbs();
        for (int i = bridges->size() - 1; i >= 0; --i) {
            V6N_vbridge* b = nullptr;
            bridges->examine(&b, i);
            int c = 0;
            if (!crossing(b, pu, pv, axis, sign, &c))
                return false;
            total += c;
        }
        *odd = total % 2 == 1;
        return true;
    }

    V6N_face* face;
    bool have_properties = false;
    const double* face_box = nullptr;
    VZ_parameter_property u;
    VZ_parameter_property v;
};

// Whether a test of the face in its parameter plane can be made: the
// properties read, both of kind 0, no props, and the face's parameter box.
bool range_check(VZ_face_uv_tester& tester, double pu, double pv)
{
    if (!tester.read_properties())
        return false;
    if (tester.u.kind != 0 || tester.v.kind != 0)
        return false;
    if (!tester.face->get_props()->empty())
        return false;
    if (pu < tester.u.low || pu > tester.u.high || pv < tester.v.low || pv > tester.v.high)
        return false;
    tester.face_box = tester.face->uvbox();
    return tester.face_box != nullptr;
}

bool boxes_meet(const double* a, double lo_u, double lo_v, double hi_u, double hi_v)
{
    return a[0] <= hi_u && lo_u <= a[2] && a[1] <= hi_v && lo_v <= a[3];
}

}  // namespace

bool VZ_classify_uv_box_in_face(V6N_face* face, const VZ_box2& box, VZ_svec& point, int* region)
{
    if (face->fin_count() == 0) {
        *region = 1;
        return true;
    }
    VZ_face_uv_tester tester(face);
    if (!point.uv_are_set() && !point.prepare_uv(false, 0.0))
        return false;
    const double pu = point.u();
    const double pv = point.v();
    if (!range_check(tester, pu, pv))
        return false;
    for (int i = 0; i < face->fin_count(); ++i) {
        const double* b = face->fin_at(i)->uvbox();
        if (b && boxes_meet(b, box.umin(), box.vmin(), box.umax(), box.vmax()))
            return false;
    }
    V6N_vbridge_stack* bridges = face->get_vbs();
    for (int i = 0; i < bridges->size(); ++i) {
        V6N_vbridge* vb = nullptr;
        bridges->examine(&vb, i);
        const double* b = vb->uvbox();
        if (b && boxes_meet(b, box.umin(), box.vmin(), box.umax(), box.vmax()))
            return false;
    }
    int axis = 0;
    int sign = 1;
    if (!tester.choose_ray(pu, pv, tester.face_box, &axis, &sign))
        return false;
    bool odd = false;
    if (!tester.count_crossings(pu, pv, axis, sign, &odd))
        return false;
    *region = odd ? 1 : 2;
    return true;
}

bool VZ_uv_point_in_face(V6N_face* face, VZ_svec& point, bool* inside)
{
    *inside = false;
    VZ_face_uv_tester tester(face);
    if (!tester.read_properties())
        return false;
    tester.face_box = face->uvbox();
    if (!tester.face_box)
        return false;
    if (!point.uv_are_set() && !point.prepare_uv(false, 0.0))
        return false;
    const double* fb = tester.face_box;
    const double pu = tester.into_window(tester.u, point.u(), fb[0], fb[2]);
    const double pv = tester.into_window(tester.v, point.v(), fb[1], fb[3]);
    if (pu < fb[0] || pu > fb[2] || pv < fb[1] || pv > fb[3])
        return true;
    if (!face->get_props()->empty())
        return false;
    int axis = 0;
    int sign = 1;
    if (!tester.choose_ray(pu, pv, fb, &axis, &sign))
        return false;
    auto in_box = [&](const double* b) {
        if (!b)
            return false;
        const double u = tester.into_window(tester.u, pu, b[0], b[2]);
        const double v = tester.into_window(tester.v, pv, b[1], b[3]);
        return b[0] <= u && u <= b[2] && b[1] <= v && v <= b[3];
    };
    for (int i = 0; i < face->fin_count(); ++i)
        if (in_box(face->fin_at(i)->uvbox()))
            return false;
    V6N_vbridge_stack* bridges = face->get_vbs();
    for (int i = 0; i < bridges->size(); ++i) {
        V6N_vbridge* vb = nullptr;
        bridges->examine(&vb, i);
        if (in_box(vb->uvbox()))
            return false;
    }
    bool odd = false;
    if (!tester.count_crossings(pu, pv, axis, sign, &odd))
        return false;
    *inside = odd;
    return true;
}

bool VZ_bispan_point_in_face(V6N_face* face, VZ_svec& point, bool* inside)
{
    VZ_surface* s = face->surface();
    if (!s || !s->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return false;
    VZ_face_uv_tester tester(face);
    if (!point.uv_are_set() && !point.prepare_uv(false, 0.0))
        return false;
    if (!range_check(tester, point.u(), point.v()))
        return false;
    // The bispan trees of free-form surfaces are not built by the engine
    // yet: without a bispan holding the point the test is not decided.
    (void)inside;
    return false;
}
