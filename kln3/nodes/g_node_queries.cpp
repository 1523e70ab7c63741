// One-line queries of the geometry node over its geometry's class numbers,
// aliases and freedoms, and over its assembly data.

#include "kln3/nodes/g_node.h"

#include "kln3/api/rnv_data.h"
#include "kln3/api/ylt_g_data.h"
#include "kln3/geometry/geometry.h"

bool KLN3_g_node::a_hwk_pattern()
{
    return (type() == KLN3_GT_LINEAR_PATTERN || type() == KLN3_GT_CIRCULAR_PATTERN) && pattern_ref_node() != nullptr;
}

KLN3_geometry_type KLN3_g_node::alias_type() const
{
    return geometry_ ? geometry_->alias() : KLN3_GT_UNKNOWN;
}

KLN3_geometry_type KLN3_g_node::alias_type(KLN3_alias_type a) const
{
    return geometry_ ? geometry_->alias_type(a) : KLN3_GT_UNKNOWN;
}

KLN3_geometry_type KLN3_g_node::centre_alias() const
{
    return geometry_ ? geometry_->centre_alias() : KLN3_GT_UNKNOWN;
}

KLN3_geometry_type KLN3_g_node::rigid_alias() const
{
    return geometry_ ? geometry_->rigid_alias() : KLN3_GT_UNKNOWN;
}

int KLN3_g_node::alignment_sign() const
{
    return geometry_ ? geometry_->direction_alignment_sign() : 0;
}

int KLN3_g_node::angular_dof() const
{
    return geometry_ ? geometry_->n_angular_dofs(KLN3_ALIAS_NONE) : 0;
}

int KLN3_g_node::positional_dof() const
{
    return geometry_ ? geometry_->n_positional_dofs(KLN3_ALIAS_NONE) : 0;
}

int KLN3_g_node::internal_freedom_class_number(int dimension_type) const
{
    return geometry_ ? geometry_->internal_freedom_class_number(dimension_type) : 0;
}

void KLN3_g_node::set_internal_freedom_class_number(int dimension_type, int n)
{
    if (geometry_)
        geometry_->set_internal_freedom_class_number(dimension_type, n);
}

void KLN3_g_node::reset_internal_freedom_class(int dimension_type)
{
    set_internal_freedom_class_number(dimension_type, 0);
}

void KLN3_g_node::reset_internal_freedom_classes()
{
    if (!geometry_)
        return;
    geometry_->set_internal_freedom_1_class(0);
    geometry_->set_internal_freedom_2_class(0);
}

void KLN3_g_node::reset_centre_class()
{
    set_centre_class_number(0);
}

int KLN3_g_node::identity_class_number() const
{
    return geometry_ ? geometry_->identity_class() : 0;
}

void KLN3_g_node::set_identity_class_number(int n)
{
    if (geometry_)
        geometry_->set_identity_class(n);
}

void KLN3_g_node::reset_parallel_class()
{
    set_parallel_class_number(0);
}

int KLN3_g_node::direction_alignment_class_number() const
{
    return geometry_ ? geometry_->direction_alignment_class() : 0;
}

int KLN3_g_node::direction_alignment_class_number(KLN3_tt_type t) const
{
    return geometry_ ? geometry_->direction_alignment_class(t) : 0;
}

void KLN3_g_node::set_direction_alignment_class(KLN3_tt_type t, int n)
{
    if (geometry_)
        geometry_->set_direction_alignment_class(t, n);
}

#define KLN3_CLASS_NUMBER_FORWARD(kind)                                                                                \
    int KLN3_g_node::kind##_class_number(KLN3_tt_type t) const { return geometry_ ? geometry_->kind##_class(t) : 0; } \
    void KLN3_g_node::set_##kind##_class_number(KLN3_tt_type t, int n)                                                 \
    {                                                                                                                  \
        if (geometry_)                                                                                                 \
            geometry_->set_##kind##_class(t, n);                                                                       \
    }

KLN3_CLASS_NUMBER_FORWARD(point)
KLN3_CLASS_NUMBER_FORWARD(line)
KLN3_CLASS_NUMBER_FORWARD(circle)
KLN3_CLASS_NUMBER_FORWARD(ellipse)
KLN3_CLASS_NUMBER_FORWARD(plane)
KLN3_CLASS_NUMBER_FORWARD(cylinder)
KLN3_CLASS_NUMBER_FORWARD(sphere)
KLN3_CLASS_NUMBER_FORWARD(torus)
KLN3_CLASS_NUMBER_FORWARD(cone)
KLN3_CLASS_NUMBER_FORWARD(parametric_curve)
KLN3_CLASS_NUMBER_FORWARD(direction)

#undef KLN3_CLASS_NUMBER_FORWARD

void KLN3_g_node::set_relative_transform_class_number(KLN3_tt_type t, int n)
{
    if (geometry_)
        geometry_->set_relative_transform_class(t, n);
}

void KLN3_g_node::set_linear_pattern_class_number(KLN3_tt_type t, int n)
{
    if (geometry_)
        geometry_->set_linear_pattern_class(t, n);
}

void KLN3_g_node::set_circular_pattern_class_number(KLN3_tt_type t, int n)
{
    if (geometry_)
        geometry_->set_circular_pattern_class(t, n);
}

YLT_basic_geometry* KLN3_g_node::ylt_geometry()
{
    return ylt_data()->basic_geometry();
}

void KLN3_g_node::set_ylt_geometry(YLT_basic_geometry* g)
{
    ylt_data()->set_basic_geometry(g);
}

void KLN3_g_node::set_rnv_g_node(RNV_g_node* n)
{
    if (KLN3_rnv_g_node_data* d = rnv_data()->g_node_data())
        d->set_rnv_gnode(n);
}

KLN3_hrnv_node_list* KLN3_g_node::hrnv_list()
{
    KLN3_rnv_g_data* d = rnv_data_ ? rnv_data_->g_data() : nullptr;
    return d ? d->hrnv_node_list() : nullptr;
}
