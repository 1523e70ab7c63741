// The curve base's own answers: identity, and the refusals of the
// operations that only a curve kind can answer. The members that do work
// for every kind are with the hidden-line curve code (v6n/hidden/curve.cpp).

#include "v6n/geometry/curves/geometry.h"
#include "v6n/model/edge.h"

VZ_curve::VZ_curve(VZ_world* w) : VZ_geometry(w) {}

VZ_curve::~VZ_curve() = default;

VZ_geometry_type VZ_curve::identify() const
{
    return VZ_GEOMETRY_CURVE;
}

bool VZ_curve::am_i_a(VZ_geometry_type type) const
{
    return VZ_geometry_kind_is_a(VZ_GEOMETRY_CURVE, type);
}

bool VZ_curve::DBG_check()
{
    return VZ_geometry::DBG_check();
}

VZ_transform3* VZ_curve::my_transform() const
{
    return edge_ ? edge_->my_transform() : nullptr;
}

V6N_AG* VZ_curve::get_ap() const
{
    return edge_ ? edge_->get_ap() : nullptr;
}

VZ_box3* VZ_curve::my_box() const
{
    return edge_ ? edge_->my_box() : nullptr;
}

bool VZ_curve::is_analytic()
{
    return false;
}

bool VZ_curve::set_discontinuity_interpolation(bool)
{
    return false;
}

VZ_surface* VZ_curve::surface() const
{
    return nullptr;
}

bool VZ_curve::parameter_property(parameter_property_type*, double*, double*, double*)
{
    return false;
}

bool VZ_curve::periodic(double*)
{
    return false;
}

bool VZ_curve::bounds(VZ_cvec*, VZ_cvec*)
{
    return false;
}

bool VZ_curve::evaluate(double, int, int*, VZ_vec3*, VZ_vec3*, bool)
{
    return false;
}

bool VZ_curve::parameterise_cvec(VZ_cvec*)
{
    return false;
}

bool VZ_curve::parameterise_positioned_cvec(VZ_cvec*)
{
    return false;
}

bool VZ_curve::cvec_from_Rparameter(VZ_cvec*, double, VZ_cvec*, int)
{
    return false;
}

bool VZ_curve::coincident_point(VZ_vec3 const&, VZ_cvec*, VZ_cvec*, VZ_cvec*)
{
    return false;
}

bool VZ_curve::vec_in_seg(VZ_vec3 const&, VZ_vec3 const&, VZ_vec3 const&)
{
    return false;
}

bool VZ_curve::cvec_in_seg(VZ_cvec*, VZ_cvec*, VZ_cvec*)
{
    return false;
}

bool VZ_curve::projected_vec(VZ_vec3 const&, VZ_cvec*, double)
{
    return false;
}

bool VZ_curve::march_default(VZ_cvec*, VZ_cvec*, int*, VZ_cvec**, double*)
{
    return false;
}

bool VZ_curve::march(VZ_cvec*, VZ_cvec*, double, double, int*, VZ_cvec**, double*)
{
    return false;
}

VZ_intersection_count VZ_curve::intersect_curve(VZ_vec3*, int*, VZ_curve*)
{
    return 0;
}

bool VZ_curve::invariant_under_transform(V6N_geometric_transform*)
{
    return false;
}

bool VZ_curve::view_plane(VZ_view*, VZ_pla3*)
{
    return false;
}

bool VZ_curve::tangent_cone_in_view(VZ_cvec*, VZ_cvec*, VZ_view*, VZ_direction_con2*)
{
    return false;
}

bool VZ_curve::self_intersection_possible()
{
    return false;
}

VZ_curve::coi_view_result VZ_curve::coincident_in_view(VZ_vec3 const&, VZ_view*, VZ_pla3*)
{
    return VZ_COI_VIEW_UNDECIDED;
}

bool VZ_curve::is_cusp(VZ_cvec*, VZ_view const*)
{
    return false;
}

int VZ_curve::coincident_segment_in_view(bool*, VZ_vec3*, VZ_vec3*, VZ_curve*, VZ_vec3 const&, VZ_vec3 const&,
                                         VZ_view*, VZ_pla3*)
{
    return 0;
}

int VZ_curve::intersect_fuzzy_segment_in_view(bool*, VZ_vec3*, VZ_vec3*, VZ_curve*, VZ_vec3 const&,
                                              VZ_vec3 const&, VZ_view*, VZ_pla3*, bool)
{
    return 0;
}
