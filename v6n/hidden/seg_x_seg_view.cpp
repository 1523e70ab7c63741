#include "v6n/hidden/seg_x_seg_view.h"

#include <cmath>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"

VZ_seg_x_seg_view::VZ_seg_x_seg_view(const VZ_resolution* res)
    : res_(res),
      view_(nullptr),
      first_edge_(nullptr),
      first_flag_(false),
      second_edge_(nullptr),
      has_plane_(false)
{
}

void VZ_seg_x_seg_view::clear_first_segment_data()
{
    first_edge_ = nullptr;
    first_flag_ = false;
}

void VZ_seg_x_seg_view::clear_second_segment_data()
{
    second_edge_ = nullptr;
    has_plane_ = false;
}

void VZ_seg_x_seg_view::set_first_edge_segment(V6N_edge* edge, const VZ_cvec* start, const VZ_cvec* end, bool flag)
{
    first_edge_ = edge;
    first_start_ = start ? start->pvec() : edge->start_pvec();
    first_end_ = end ? end->pvec() : edge->end_pvec();
    first_flag_ = flag;
}

void VZ_seg_x_seg_view::set_second_edge_segment(V6N_edge* edge, const VZ_pla3* plane)
{
    second_edge_ = edge;
    edge->start_and_end_pvec(&second_start_, &second_end_);
    has_plane_ = plane != nullptr;
    if (plane)
        second_plane_ = *plane;
}

void VZ_seg_x_seg_view::add(const VZ_vec3& on_second, const VZ_vec3& on_first)
{
    on_second_.emplace_back(second_edge_->curve(), on_second);
    on_first_.emplace_back(first_edge_->curve(), on_first);
}

// Two lines: where their images cross, or whether they coincide in the
// picture. The view direction is e; the images are the projections onto
// the plane across it.
int VZ_seg_x_seg_view::lines(const VZ_ray3& a, const VZ_ray3& b)
{
    const VZ_res_calculation calc(res_);
    const VZ_vec3& e = view_->view_vector();
    auto flat = [&](const VZ_vec3& v) { return v - e * v.dot(e); };
    const VZ_vec3 da = flat(a.direction());
    const VZ_vec3 db = flat(b.direction());
    const double resabs = res_->resabs();
    // A segment seen end-on is a point in the picture.
    if (da.length() < res_->resnor() || db.length() < res_->resnor())
        return none;
    const VZ_vec3 w = flat(b.point() - a.point());
    const double det = (da * db).dot(e);
    if (std::fabs(det) < res_->resnor() * da.length() * db.length()) {
        // Parallel images: they overlap when they lie on one line.
        const VZ_vec3 ua = da / da.length();
        if ((w - ua * w.dot(ua)).length() >= resabs)
            return none;
        auto on_image = [&](const VZ_vec3& p, const VZ_vec3& s, const VZ_vec3& t) {
            const VZ_vec3 d = flat(t - s);
            const double l2 = d.sq();
            const double k = l2 > 0.0 ? flat(p - s).dot(d) / l2 : 0.0;
            return k > -resabs && k < 1.0 + resabs;
        };
        for (const VZ_vec3& p : {first_start_, first_end_})
            if (on_image(p, second_start_, second_end_)) {
                end_on_first_.push_back(p);
                end_on_second_.push_back(calc.projected_vec(a, p));
            }
        for (const VZ_vec3& p : {second_start_, second_end_})
            if (on_image(p, first_start_, first_end_)) {
                end_on_second_.push_back(p);
                end_on_first_.push_back(calc.projected_vec(b, p));
            }
        return overlap;
    }
    // a.point + s a.dir and b.point + t b.dir on one line of sight.
    const double s = (w * db).dot(e) / det;
    const double t = (w * da).dot(e) / det;
    const VZ_vec3 p = a.point() + a.direction() * s;
    const VZ_vec3 q = b.point() + b.direction() * t;
    if (calc.vec_in_seg(a, second_start_, second_end_, p) && calc.vec_in_seg(b, first_start_, first_end_, q))
        add(p, q);
    return crossings;
}

int VZ_seg_x_seg_view::compute()
{
    on_second_.clear();
    on_first_.clear();
    end_on_second_.clear();
    end_on_first_.clear();
    if (!view_ || view_->perspective() || !first_edge_ || !second_edge_ || !first_edge_->curve() ||
        !second_edge_->curve())
        return none;
    VZ_curve* a = second_edge_->curve();
    VZ_curve* b = first_edge_->curve();
    const VZ_geometry_type ka = a->identify();
    const VZ_geometry_type kb = b->identify();
    const VZ_res_calculation calc(res_);
    const VZ_vec3& e = view_->view_vector();
    int result = none;
    if (ka == VZ_GEOMETRY_LINE && kb == VZ_GEOMETRY_LINE) {
        result = lines(static_cast<VZ_line*>(a)->ray(), static_cast<VZ_line*>(b)->ray());
    } else if ((ka == VZ_GEOMETRY_LINE && kb == VZ_GEOMETRY_CIRCLE) ||
               (ka == VZ_GEOMETRY_CIRCLE && kb == VZ_GEOMETRY_LINE)) {
        const bool circle_second = ka == VZ_GEOMETRY_CIRCLE;
        const VZ_cir3 c = static_cast<VZ_circle*>(circle_second ? a : b)->cir();
        const VZ_ray3 l = static_cast<VZ_line*>(circle_second ? b : a)->ray();
        VZ_vec3 on_circle[4], on_line[4];
        bool edge_on = false;
        VZ_crossing_type types[4];
        const int n = calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, c, l, false, e);
        if (n < 0 && n != -999)
            return overlap;
        result = crossings;
        for (int i = 0; i < n && i < 4; ++i) {
            const VZ_vec3& p = circle_second ? on_circle[i] : on_line[i];
            const VZ_vec3& q = circle_second ? on_line[i] : on_circle[i];
            const bool in_second = circle_second ? calc.vec_in_seg(c, second_start_, second_end_, p)
                                                 : calc.vec_in_seg(l, second_start_, second_end_, p);
            const bool in_first = circle_second ? calc.vec_in_seg(l, first_start_, first_end_, q)
                                                : calc.vec_in_seg(c, first_start_, first_end_, q);
            if (in_second && in_first)
                add(p, q);
        }
    } else if (ka == VZ_GEOMETRY_CIRCLE && kb == VZ_GEOMETRY_CIRCLE) {
        const VZ_cir3 ca = static_cast<VZ_circle*>(a)->cir();
        const VZ_cir3 cb = static_cast<VZ_circle*>(b)->cir();
        VZ_vec3 pa[4], pb[4];
        bool edge_a = false, edge_b = false;
        VZ_crossing_type ta[4], tb[4];
        const int n = calc.intersect_circle_in_view(pa, pb, &edge_a, ta, &edge_b, tb, ca, cb, false, e);
        if (n == -1 || n == -2)
            return overlap;
        result = crossings;
        for (int i = 0; i < n && i < 4; ++i)
            if (calc.vec_in_seg(ca, second_start_, second_end_, pa[i]) &&
                calc.vec_in_seg(cb, first_start_, first_end_, pb[i]))
                add(pa[i], pb[i]);
    }
    if (result == overlap && !on_second_.empty())
        return overlap_with_crossings;
    return result;
}
