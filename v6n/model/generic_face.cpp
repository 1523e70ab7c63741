#include "v6n/model/generic_face.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/sarc.h"
#include "v6n/model/vertex.h"

V6N_generic_face::V6N_generic_face(V6N_AG* ag, int tag, VZ_freeform_surface* surface, VZ_world* world,
                                   V6N_primitive* master)
    : V6N_face(ag, tag, world, master),
      surface_(surface),
      apices_(nullptr),
      apex_count_(-1),
      range_state_(VZ_ANSWER_UNKNOWN),
      u_low_(0.0),
      u_high_(0.0),
      v_low_(0.0),
      v_high_(0.0)
{
    if (surface_)
        surface_->set_face(this);
    set_hierarchically_analytic(false);
}

V6N_generic_face::~V6N_generic_face()
{
    V6N_core_delete(surface_);
    if (apices_) {
        V6N_vertex* v = nullptr;
        while (apices_->pop(&v))
            V6N_core_delete(v);
        V6N_core_delete(apices_);
    }
}

V6N_primitive_type V6N_generic_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_GENERIC_FACE;
}

bool V6N_generic_face::am_i_a(V6N_primitive_type type) const
{
    return V6N_face::am_i_a(type) || type == V6N_PRIMITIVE_TYPE_GENERIC_FACE;
}

VZ_geometry* V6N_generic_face::geometry() const
{
    return surface_;
}

VZ_surface* V6N_generic_face::surface() const
{
    return surface_;
}

void V6N_generic_face::determine_hierarchical_analytic_status()
{
    set_hierarchically_analytic(false);
}

void V6N_generic_face::lock_uv_box()
{
    if (surface_)
        surface_->lock_surface_for_bispan();
}

void V6N_generic_face::unlock_uv_box()
{
    if (surface_)
        surface_->release_surface_for_bispan();
}

bool V6N_generic_face::cache_face_parameter_range()
{
    double ul = 0.0, uh = 0.0, vl = 0.0, vh = 0.0;
    if (surface_ && surface_->face_parameter_range_from_frustum(&ul, &uh, &vl, &vh)) {
        u_low_ = ul;
        u_high_ = uh;
        v_low_ = vl;
        v_high_ = vh;
        range_state_ = VZ_ANSWER_YES;
        return true;
    }
    range_state_ = VZ_ANSWER_NO;
    return false;
}

bool V6N_generic_face::face_parameter_range(double* ul, double* uh, double* vl, double* vh)
{
    if (range_state_ == VZ_ANSWER_UNKNOWN)
        cache_face_parameter_range();
    if (range_state_ != VZ_ANSWER_YES)
        return false;
    *ul = u_low_;
    *uh = u_high_;
    *vl = v_low_;
    *vh = v_high_;
    return true;
}

bool V6N_generic_face::face_parameter_range_no_cache(double* ul, double* uh, double* vl, double* vh)
{
    return surface_ && surface_->face_parameter_range_from_frustum(ul, uh, vl, vh);
}

VZ_answer V6N_generic_face::has_face_prange(bool ask)
{
    if (ask && range_state_ == VZ_ANSWER_UNKNOWN)
        cache_face_parameter_range();
    return static_cast<VZ_answer>(range_state_);
}

bool V6N_generic_face::in_face_parameter_range(double u, double v, bool* inside)
{
    if (range_state_ == VZ_ANSWER_UNKNOWN)
        cache_face_parameter_range();
    if (range_state_ != VZ_ANSWER_YES)
        return false;
    *inside = true;
    VZ_parameter_property up;
    VZ_parameter_property vp;
    if (!parameter_properties(&up, &vp))
        return false;
    if (up.periodic())
        VZ_pull_into_range(&u, u_low_, up.period);
    if (vp.periodic())
        VZ_pull_into_range(&v, v_low_, vp.period);
    const double rho = get_res()->resnor();
    if (u < u_low_ - rho || u > u_high_ + rho || v < v_low_ - rho || v > v_high_ + rho)
        *inside = false;
    return true;
}

void V6N_generic_face::actually_set_box()
{
    VZ_vec3 direction;
    bool planar = false;
    if (!surface_ || surface_->is_swept(&direction, &planar) || fin_count() > 0) {
        // A swept surface is bounded by its edges. Without the surface's
        // bispan tree the edges bound a face that has any.
        box_edges();
    } else {
        // A face without edges covers the surface's whole parameter range:
        // the box of a grid of its points.
        VZ_parameter_property up;
        VZ_parameter_property vp;
        if (parameter_properties(&up, &vp)) {
            bool set = false;
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 8; ++j) {
                    VZ_svec s(surface_, up.low + (up.high - up.low) * i / 8.0, vp.low + (vp.high - vp.low) * j / 8.0);
                    if (!s.prepare_derivs(0))
                        continue;
                    VZ_vec3 p = s.p();
                    const VZ_transform3* t = my_transform();
                    if (t && !get_world()->untransformed())
                        t->apply_inverse(&p);
                    if (!set)
                        box_.set_box(p);
                    else
                        box_.extend_box(p);
                    set = true;
                }
        } else {
            box_edges();
        }
    }
    if (is_corrupt()) {
        box_.unset_box();
        return;
    }
    VZ_world* w = get_world();
    double tol = 0.0;
    if (w && w->tolerant_algorithm() && find_is_tolerant_from_edges(&tol))
        box_.extend_box(tol);
}

bool V6N_generic_face::check_frustum_box(VZ_box3* host_box)
{
    VZ_box3 own;
    own.unset_box();
    const bool saved_set = is_box_set();
    const VZ_box3 saved = box_;
    actually_set_box();
    own = box_;
    box_ = saved;
    set_box_set(saved_set);
    VZ_res_calculation calc(get_res());
    return calc.compare_core_with_frustum_box(own, *host_box, get_world());
}

bool V6N_generic_face::set_apices(bool flag)
{
    VZ_svec points[2];
    int codes[2] = {0, 0};
    const int n = surface_ ? surface_->apices(points, codes) : 0;
    if (n <= 0) {
        apex_count_ = 0;
        return true;
    }
    for (int i = 0; i < n && i < 2; ++i) {
        if (!points[i].prepare_derivs(0))
            continue;
        bool isolated = true;
        for (int k = 0; k < fin_count() && isolated; ++k) {
            V6N_edge* e = fin_at(k)->edge();
            if (e && (points[i].coincident(e->start_pvec()) || points[i].coincident(e->end_pvec())))
                isolated = false;
        }
        if (!isolated)
            continue;
        bool inside = false;
        if (!point_in_face(&inside, &points[i], flag) || !inside)
            continue;
        VZ_vec3 p = points[i].p();
        const VZ_transform3* t = my_transform();
        if (t && !get_world()->untransformed())
            t->apply_inverse(&p);
        V6N_vertex* v = V6N_core_new<V6N_vertex>(nullptr, 0, p, this, V6N_VERTEX_SITE_NONE, get_world(), nullptr);
        if (!v)
            continue;
        v->set_set_without_transform(owning_set());
        v->set_apex(true);
        if (i == 0)
            v->set_apex0(true);
        if (!apices_)
            apices_ = V6N_core_new<V6N_vertex_stack>();
        if (apices_)
            apices_->push(v);
        else
            V6N_core_delete(v);
    }
    apex_count_ = apices_ ? apices_->size() : 0;
    return true;
}

V6N_vertex_stack* V6N_generic_face::get_isolated_apices(bool flag)
{
    if (apex_count_ == -1) {
        V6N_lock_guard guard(&apex_lock_);
        if (apex_count_ == -1)
            set_apices(flag);
    }
    return apices_;
}

void V6N_generic_face::redefine_geometry()
{
    if (!surface_)
        return;
    surface_->set_data();
    if (!apices_)
        return;
    VZ_svec points[2];
    int codes[2] = {0, 0};
    const int n = surface_->apices(points, codes);
    for (int i = 0; i < apices_->size(); ++i) {
        V6N_vertex* v = nullptr;
        apices_->examine(&v, i);
        const int number = v->is_apex0() ? 0 : 1;
        if (number < n && points[number].prepare_derivs(0))
            v->set_pvec(points[number].p());
    }
}

V6N_face* V6N_generic_face::replicate_face_geometry()
{
    VZ_freeform_surface* copy = surface_ ? surface_->replicate_for(get_ap()) : nullptr;
    if (!copy)
        return nullptr;
    const int tag = get_world() ? get_world()->allocate_tag() : 0;
    V6N_generic_face* face = tag ? V6N_core_new<V6N_generic_face>(get_ap(), tag, copy, get_world(), this) : nullptr;
    if (!face)
        V6N_core_delete(copy);
    return face;
}
