#include "v6n/motion/clap_data.h"

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/model/instantiation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/vertex.h"

const V6N_RNV_clap_data::Tolerance V6N_RNV_clap_data::Tolerance::not_tolerant{false, 0.0};

bool V6N_RNV_clap_data::am_i_a(V6N_primitive_type type) const
{
    if (site_ != V6N_VERTEX_SITE_NONE)
        return type == V6N_PRIMITIVE_TYPE_VERTEX;
    return support_ && support_->am_i_a(type);
}

// ---------------------------------------------------------------- builder

V6N_RNV_clap_builder V6N_RNV_clap_builder::copy_of(const V6N_RNV_clap_data& end)
{
    V6N_RNV_clap_builder b;
    b.data_ = end;
    return b;
}

V6N_RNV_clap_builder& V6N_RNV_clap_builder::support(V6N_primitive* primitive, V6N_instance_set* set)
{
    data_.support_ = primitive;
    data_.inst_ = set;
    return *this;
}

V6N_RNV_clap_builder& V6N_RNV_clap_builder::edge_support(V6N_edge* edge, V6N_instance_set* set,
                                                         const VZ_cvec& point)
{
    data_.support_ = edge;
    data_.inst_ = set;
    VZ_cvec c(point);
    c.prepare_t();
    double period = 0.0;
    VZ_curve* curve = edge->curve();
    if (edge->closed() && curve && curve->periodic(&period)) {
        data_.site_ = V6N_VERTEX_SITE_NONE;
    } else {
        const double resabs = edge->get_res()->resabs();
        if ((c.pvec() - edge->start_pvec()).length() < resabs)
            data_.site_ = V6N_VERTEX_SITE_START;
        else if ((c.pvec() - edge->end_pvec()).length() < resabs)
            data_.site_ = V6N_VERTEX_SITE_END;
        else
            data_.site_ = V6N_VERTEX_SITE_NONE;
    }
    data_.position_.set_from(c);
    return *this;
}

V6N_RNV_clap_builder& V6N_RNV_clap_builder::dimension(int d)
{
    data_.dimension_ = d;
    return *this;
}

V6N_RNV_clap_builder& V6N_RNV_clap_builder::contact_site(V6N_vertex_site site)
{
    data_.site_ = site;
    return *this;
}

V6N_RNV_clap_builder& V6N_RNV_clap_builder::contact_point(const VZ_vec_and_parameters& position)
{
    data_.position_ = position;
    // On a swept generic face a point with one parameter gets the other
    // from the sweep.
    V6N_primitive* s = data_.support_;
    if (!s || !s->am_i_a(V6N_PRIMITIVE_TYPE_GENERIC_FACE) || position.u() == position.v())
        return *this;
    VZ_surface* surface = static_cast<V6N_face*>(s)->surface();
    if (!surface || !surface->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE))
        return *this;
    V6N_lightweight_instantiation placed(data_.inst_, nullptr);
    double swept_value = 0.0;
    const VZ_vec3 point = position.position();
    const int along = static_cast<VZ_freeform_surface*>(surface)->swept_parameter_value(&swept_value, &point);
    if (along != 1 && along != 2)
        return *this;
    // The parameter the point came with is kept for the other direction.
    const double known = position.u() ? position.get_u() : position.get_v();
    VZ_vec_and_parameters completed(point);
    completed.set_u(along == 1 ? swept_value : known);
    completed.set_v(along == 1 ? known : swept_value);
    data_.position_ = completed;
    return *this;
}

V6N_RNV_clap_data V6N_RNV_clap_builder::build() const
{
    V6N_RNV_clap_data end = data_;
    V6N_primitive* s = end.support_;
    const bool vertex_support = s && s->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX);
    V6N_vertex* vertex = vertex_support ? static_cast<V6N_vertex*>(s) : nullptr;
    V6N_face* apex_face = vertex ? vertex->apex_on_face() : nullptr;
    V6N_vertex_site index = V6N_VERTEX_SITE_NONE;
    V6N_edge* ended = nullptr;
    const bool on_edge = vertex && vertex->vind_and_edge(&index, &ended);

    // The site that the vertex itself reports overrules the given one.
    end.implied_site_ = end.site_;
    if (vertex && !apex_face && on_edge)
        end.implied_site_ = index;
    end.free_point_ = end.implied_site_ == 0;

    end.prim_at_site_ = s;
    if (s && (end.site_ == V6N_VERTEX_SITE_START || end.site_ == V6N_VERTEX_SITE_END) &&
        s->am_i_a(V6N_PRIMITIVE_TYPE_EDGE)) {
        V6N_vertex* at = static_cast<V6N_edge*>(s)->vertex(end.site_);
        if (at)
            end.prim_at_site_ = at;
    }

    if (vertex_support)
        end.face_or_edge_ = apex_face ? static_cast<V6N_primitive*>(apex_face)
                                      : (on_edge ? static_cast<V6N_primitive*>(ended) : nullptr);
    else
        end.face_or_edge_ = s;

    end.tolerance_ = V6N_RNV_clap_data::Tolerance::not_tolerant;
    if (end.face_or_edge_ && end.face_or_edge_->am_i_a(V6N_PRIMITIVE_TYPE_EDGE)) {
        const V6N_edge* e = static_cast<V6N_edge*>(end.face_or_edge_);
        double value = 0.0;
        VZ_vec3 where;
        bool tolerant = false;
        if (end.implied_site_ == V6N_VERTEX_SITE_START)
            tolerant = e->is_start_tolerant(&value, &where);
        else if (end.implied_site_ == V6N_VERTEX_SITE_END)
            tolerant = e->is_end_tolerant(&value, &where);
        else if (end.implied_site_ == V6N_VERTEX_SITE_NONE)
            tolerant = e->is_tolerant(&value, true);
        end.tolerance_ = V6N_RNV_clap_data::Tolerance(tolerant, value);
    }
    return end;
}

// ------------------------------------------------------------------- pairs

V6N_RNV_clap_pair::V6N_RNV_clap_pair()
    : first_(V6N_RNV_clap_builder().build()), second_(V6N_RNV_clap_builder().build())
{
}

V6N_RNV_clap_pair::V6N_RNV_clap_pair(const V6N_RNV_clap_data& first, const V6N_RNV_clap_data& second)
    : first_(first), second_(second)
{
}

void V6N_RNV_clap_pair::set_claps(const V6N_RNV_clap_data& first, const V6N_RNV_clap_data& second)
{
    first_ = first;
    second_ = second;
    claps_set_ = 1;
}

void V6N_RNV_clap_pair::invalidate()
{
    first_ = V6N_RNV_clap_builder().build();
    second_ = V6N_RNV_clap_builder().build();
}

double V6N_RNV_clap_pair::distance() const
{
    return (first_.p() - second_.p()).length();
}

bool V6N_RNV_clap_pair::same_primitive(const V6N_RNV_clap_data& a, const V6N_RNV_clap_data& b)
{
    if (a.inst() != b.inst())
        return false;
    const V6N_primitive* pa = a.prim_at_site();
    const V6N_primitive* pb = b.prim_at_site();
    if (!pa || !pb)
        return !pa && !pb;
    return pa->original_primitive() == pb->original_primitive();
}

bool V6N_RNV_clap_pair::same(const V6N_RNV_clap_pair& other) const
{
    return same_primitive(first_, other.first_) && same_primitive(second_, other.second_);
}

bool V6N_RNV_clap_pair::swapped(const V6N_RNV_clap_pair& other) const
{
    return same_primitive(first_, other.second_) && same_primitive(second_, other.first_);
}

bool V6N_RNV_clap_pair::has_primitive(const V6N_primitive* primitive) const
{
    return primitive && (primitive == first_.prim_at_site() || primitive == second_.prim_at_site());
}

bool V6N_RNV_clap_pair::valid() const
{
    return first_.prim() && first_.inst() && second_.prim() && second_.inst();
}

// ------------------------------------------------------ pair instantiation

V6N_RNV_pair_instantiation::V6N_RNV_pair_instantiation(V6N_RNV_clap_data* first, V6N_RNV_clap_data* second)
    : V6N_JX_pair_instantiation(first->inst(), second->inst(), first->prim(), second->prim(), nullptr, nullptr),
      first_support_(first->prim()),
      second_support_(second->prim()),
      first_(first),
      second_(second)
{
}

V6N_RNV_pair_instantiation::~V6N_RNV_pair_instantiation()
{
    first_->set_instantiated(first_support_);
    second_->set_instantiated(second_support_);
}
