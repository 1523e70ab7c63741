// Predicates that the surface code calls but that are not written yet: the
// closed-form extrema of points, lines and planes against planes, spheres,
// cylinders, cones and tori, the tangent-intersection diagnosis, the
// circles against cylinders, cones and tori, and the line against a torus.
// Each body below only gives its neutral answer (nothing found, nothing
// diagnosed) so that the callers link and run; none computes. Whoever
// writes one of them replaces its body here with the real one (or moves it
// to the file of its family and deletes it from here).
//
// The mirrored orders of the extrema are real: they swap the record's sides
// and call the computing order, like the other mirrors.

#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

class swapped_sides {
public:
    explicit swapped_sides(VZ_extrema& record) : record_(record) { record_.swap_sides(); }
    ~swapped_sides() { record_.swap_sides(); }
    swapped_sides(const swapped_sides&) = delete;
    swapped_sides& operator=(const swapped_sides&) = delete;

private:
    VZ_extrema& record_;
};

// Not written yet: lists nothing.
int no_extrema(VZ_extrema& record)
{
    record.may_intersect = true;
    return record.count;
}

}  // namespace

// ---- Computing orders of the extrema: not written yet ----------------------

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3&, const VZ_pla3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3&, const VZ_ray3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3&, const VZ_vec3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3&, const VZ_cyl3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3&, const VZ_sph3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3&, const VZ_con3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3&, const VZ_tor3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3&, const VZ_ray3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3&, const VZ_vec3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3&, const VZ_ray3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3&, const VZ_vec3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3&, const VZ_ray3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3&, const VZ_vec3&, VZ_vec3*) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3&, const VZ_ray3&) const
{
    return no_extrema(record);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3&, const VZ_vec3&) const
{
    return no_extrema(record);
}

// ---- Mirrored orders ---------------------------------------------------------

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_pla3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_pla3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_sph3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_sph3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_con3& k) const
{
    swapped_sides swap(record);
    return extrema(record, k, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_con3& k) const
{
    swapped_sides swap(record);
    return extrema(record, k, x, nullptr);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_tor3& t) const
{
    swapped_sides swap(record);
    return extrema(record, t, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_tor3& t) const
{
    swapped_sides swap(record);
    return extrema(record, t, x);
}

// ---- Tangent-intersection diagnosis: not written yet ------------------------

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_pla3&, const VZ_pla3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_pla3&, const VZ_cyl3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_pla3&, const VZ_con3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_pla3&, const VZ_sph3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_pla3&, const VZ_tor3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_cyl3&, const VZ_cyl3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_cyl3&, const VZ_con3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_cyl3&, const VZ_sph3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_cyl3&, const VZ_tor3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_con3&, const VZ_con3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_con3&, const VZ_sph3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_con3&, const VZ_tor3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
}

VZ_intersection_type VZ_res_calculation::diagnose_tangent_intersection(bool*, bool*, const VZ_vec3&,
                                                                       const VZ_sph3&, const VZ_sph3&) const
{
    return VZ_INTERSECTION_UNDIAGNOSED;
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

// ---- Circles against cones, cylinders and tori: not written yet -------------

VZ_intersection_count VZ_res_calculation::intersect_circle(VZ_vec3*, bool*, const VZ_con3&, const VZ_cir3&) const
{
    return 0;
}

VZ_intersection_count VZ_res_calculation::intersect_circle(VZ_vec3*, bool*, const VZ_cyl3&, const VZ_cir3&) const
{
    return 0;
}

VZ_intersection_count VZ_res_calculation::intersect_circle(VZ_vec3*, bool*, const VZ_tor3&, const VZ_cir3&) const
{
    return 0;
}

// ---- Line against torus: not written yet -------------------------------------

VZ_intersection_count VZ_res_calculation::intersect_ray(VZ_vec3*, VZ_crossing_type*, const VZ_tor3&,
                                                        const VZ_ray3&) const
{
    return 0;
}
