// Diagnosis of two analytic surfaces meeting at a point where it is not
// clear whether they cross: the same surface, touching along a curve
// without crossing, or neither. Each recognised configuration sets one flag
// per surface that the caller combines with the face senses. Here a value
// is within a tolerance when its size is at most the tolerance, unless a
// test says strictly.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

bool at_most(double d, double t)
{
    return std::fabs(d) <= t;
}

VZ_intersection_type answer(VZ_intersection_type type, bool* first, bool* second, bool a, bool b)
{
    *first = a;
    *second = b;
    return type;
}

}  // namespace

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_pla3& a, const VZ_pla3& b) const
{
    if (!((a.normal() * b.normal()).sq() < res_->resnor_squared())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    const double h = (a.point() - b.point()).dot(a.normal());
    if (!(-res_->resabs() < h && h < res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    const bool same_sense = a.normal().dot(b.normal()) > 0.0;
    return answer(VZ_INTERSECTION_COINCIDENT, first, second, same_sense, same_sense);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_pla3& a, const VZ_cyl3& b) const
{
    const VZ_vec3& n = a.normal();
    if (!at_most(n.dot(b.axis().direction()), res_->resnor())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    const double s = (b.axis().point() - a.point()).dot(n);
    if (!at_most(std::fabs(s) - b.radius(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    return answer(VZ_INTERSECTION_TANGENT, first, second, false, s < 0.0);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_pla3& a, const VZ_con3& b) const
{
    const VZ_vec3& n = a.normal();
    const VZ_vec3& axis = b.axis();
    // An angle-like quantity held to the linear resolution.
    if (!at_most(std::fabs(n.dot(axis)) - b.sine(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    // The plane's point lies on the cone.
    const VZ_vec3 w = a.point() - b.point();
    const double z = w.dot(axis);
    const double rho = (w - axis * z).length();
    if (!at_most((rho - b.radius()) * b.cosine() - z * b.sine(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    return answer(VZ_INTERSECTION_TANGENT, first, second, false, w.dot(n) > 0.0);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_pla3& a, const VZ_sph3& b) const
{
    const double s = (b.centre() - a.point()).dot(a.normal());
    if (!at_most(std::fabs(s) - b.radius(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    return answer(VZ_INTERSECTION_TANGENT, first, second, false, s < 0.0);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_pla3& a, const VZ_tor3& b) const
{
    const double s = (b.centre() - a.point()).dot(a.normal());
    if (!at_most(std::fabs(s) - b.minor_radius(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    if (!((b.axis() * a.normal()).length() <= res_->resnor())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    return answer(VZ_INTERSECTION_TANGENT, first, second, false, s < 0.0);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_cyl3& a, const VZ_cyl3& b) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& a1 = a.axis().direction();
    if (!((a1 * b.axis().direction()).length() <= res_->resnor())) {
        return VZ_INTERSECTION_UNDIAGNOSED;  // the axes are not parallel
    }
    const double r1 = a.radius();
    const double r2 = b.radius();
    const double h = ((a.axis().point() - b.axis().point()) * a1).length();
    if (h > r1 + r2 + resabs) {
        return VZ_INTERSECTION_UNDIAGNOSED;  // apart
    }
    if (h > r1 + r2 - resabs) {
        return answer(VZ_INTERSECTION_TANGENT, first, second, false, false);  // touching from outside
    }
    if (!(std::fabs(h - std::fabs(r1 - r2)) < resabs)) {
        return VZ_INTERSECTION_UNDIAGNOSED;  // they cross
    }
    if (-resabs < h && h < resabs) {
        return answer(VZ_INTERSECTION_COINCIDENT, first, second, true, true);
    }
    // One inside the other, touching.
    return answer(VZ_INTERSECTION_TANGENT, first, second, r2 > r1, !(r2 > r1));
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_cyl3&, const VZ_con3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_cyl3& a, const VZ_sph3& b) const
{
    const VZ_vec3& axis = a.axis().direction();
    if (!at_most(((b.centre() - a.axis().point()) * axis).length(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    if (!at_most(a.radius() - b.radius(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    return answer(VZ_INTERSECTION_TANGENT, first, second, false, true);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_cyl3& a, const VZ_tor3& b) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& axis = a.axis().direction();
    if (!((axis * b.axis()).sq() < res_->resnor_squared())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    if (!at_most(((b.centre() - a.axis().point()) * axis).length(), resabs)) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    const double R = b.major_radius();
    const double m = b.minor_radius();
    const double r = a.radius();
    const double outer = R + m - r;
    if (-resabs < outer && outer < resabs) {
        return answer(VZ_INTERSECTION_TANGENT, first, second, false, true);
    }
    const double inner = R - m - r;
    if (-resabs < inner && inner < resabs) {
        return answer(VZ_INTERSECTION_TANGENT, first, second, false, false);
    }
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_con3&, const VZ_con3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_con3& a, const VZ_sph3& b) const
{
    const VZ_vec3 w = b.centre() - a.point();
    if (!at_most((w * a.axis()).length(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    // The sphere is inscribed in the cone.
    const double z = w.dot(a.axis());
    if (!at_most(z * a.sine() + a.cosine() * a.radius() - b.radius(), res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    return answer(VZ_INTERSECTION_TANGENT, first, second, true, false);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_con3&, const VZ_tor3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool* first, bool* second, const VZ_vec3&,
                                                                       const VZ_sph3& a, const VZ_sph3& b) const
{
    if (!((a.centre() - b.centre()).sq() < res_->resabs_squared())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    const double dr = a.radius() - b.radius();
    if (!(-res_->resabs() < dr && dr < res_->resabs())) {
        return VZ_INTERSECTION_UNDIAGNOSED;
    }
    return answer(VZ_INTERSECTION_COINCIDENT, first, second, true, true);
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_sph3&, const VZ_tor3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_tor3&, const VZ_tor3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}
