#ifndef KLN3_ANALYSIS_GEO_DATA_LOAD_H
#define KLN3_ANALYSIS_GEO_DATA_LOAD_H

// How one dimension of the graph becomes one bond of a geometry about to be
// placed: which ends and component types are taken, which values, roots,
// axes, offsets and flags are read from the dimension node, how an angle gets
// a reference axis when its dimension names none, and how a
// transform-defined bond gets its positioning transform.
//
// The node kinds answer, besides the members of the search
// (kln3/analysis/active_search.h) and of the known angle (kln3/analysis/known_angle.h):
//   G  type(), directed(), a_alias_line(), resolve_number(), drag_node(),
//      set(), still_in_set(), creation_number() and list_position() (as a
//      KLN3_node);
//   H  original_geometry_node(), n_pnode_constraints(), and its status as a
//      KLN3_apr_node;
//   D  star_d_node() (with load_into_bond(bond, node, flag) and
//      load_droot(bond, h, support, node)), effective_type(),
//      dimension_data(), value(double[2]), motor() (with axis_node(),
//      d_node(), member(i) and kind()), circle_root(), an_angle(),
//      angle_axis(), from_between_fixed(), between_rigid(), minimum(),
//      rnv_minimum(), n_constraints(), renormalised(),
//      renormalise_partner(), dir_distance(), effective_offset(vector*),
//      dimension_root(support), fixed_value(double*), effective_value(double*,
//      second), to_alias_type(node), a_variable(), valid_planar_angle(),
//      includes_angular(), apply_positioning_transform(h, transform*),
//      rigid_star_node() (with components_code()) and
//      relative_directions_changed(node).

#include <cmath>

#include "common/stl/stack.h"
#include "kln3/analysis/known_angle.h"
#include "kln3/base/angle.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/flag.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/place/bond_data.h"

namespace KLN3_geo_data_loading {

constexpr int distance_type = 0;
constexpr int angle_type = 1;
constexpr int parallel_type = 4;
constexpr int perpendicular_type = 5;
constexpr int patterned_type = 62;
constexpr int offset_distance_type = 102;
constexpr int spline_control_point_type = 115;
constexpr int star_node_type = 27;
constexpr int plane_type = 4;
// The application value of a dimension without a value.
constexpr double no_value = -9999.0;

template <typename D>
int dimension_code(const D* d)
{
    return static_cast<int>(d->type());
}

} // namespace KLN3_geo_data_loading

// The walk behind KLN3_angle_reference_axis: from node, marking each geometry
// once with flag and pushing it on visited, it collects on candidates the
// passive angle-like bonds (other than parallels) whose partners are active,
// and walks on across parallel dimensions other than the one it came by, in
// the order a recursive walk takes them. The walk's path lives on the heap.
template <typename G, typename H>
void KLN3_collect_parallel_angle_bonds(G* node, Orvane::kln3::zq_stl::v1::X1::stack<G*, 128>* visited,
                                       const KLN3_flag& flag,
                                       Orvane::kln3::zq_stl::v1::X1::stack<H*, 128>* candidates)
{
    using KLN3_geo_data_loading::dimension_code;
    using KLN3_geo_data_loading::parallel_type;
    struct frame {
        G* node;
        const void* from;  // the dimension the node was reached through
        H* first;
        H* next;           // null when the node's list is done
    };
    Orvane::kln3::zq_stl::v1::X1::stack<frame, 128> path;

    auto enter = [&](G* w, const void* from) {
        if (w->flag(flag))
            return;
        w->set_flag(flag);
        visited->push(w);
        const auto* bonds = w->h_list();
        const KLN3_apr_simple_list* list = bonds ? bonds->list() : nullptr;
        H* first = list ? static_cast<H*>(list->head()) : nullptr;
        path.push(frame{w, from, first, first});
    };

    enter(node, nullptr);
    while (!path.empty()) {
        frame& top = path.top();
        H* h = top.next;
        if (!h) {
            path.pop(nullptr);
            continue;
        }
        H* following = static_cast<H*>(h->next());
        top.next = following == top.first ? nullptr : following;
        const void* from = top.from;
        auto* e = h->dimension_node();
        H* partner = h->other();
        if (h->passive() && partner && partner->active() && e->an_angle() &&
            dimension_code(e) != parallel_type)
            candidates->push(h);
        if (e != from && dimension_code(e) == parallel_type && partner && partner->geometry_node())
            enter(partner->geometry_node(), e);
    }
}

// A reference axis for an angle at g whose dimension names none: the
// direction of the best angle-like bond hanging off g's network of parallel
// constraints, made perpendicular to g's direction. False when there is none.
template <typename G, typename H = KLN3_h_node>
bool KLN3_angle_reference_axis(G* g, KLN3_dir_3d* out)
{
    using KLN3_geo_data_loading::angle_type;
    using KLN3_geo_data_loading::dimension_code;
    using KLN3_geo_data_loading::perpendicular_type;
    using KLN3_geo_data_loading::star_node_type;
    Orvane::kln3::zq_stl::v1::X1::stack<G*, 128> visited;
    Orvane::kln3::zq_stl::v1::X1::stack<H*, 128> candidates;
    {
        KLN3_auto_flag flag(g->globals());
        KLN3_collect_parallel_angle_bonds<G, H>(g, &visited, flag, &candidates);
        for (G* w : visited)
            w->reset_flag(flag);
    }

    KLN3_g3_globals& globals = g->geometry()->g3_globals();
    const double eps = KLN3_tolerance::linear(globals);
    const KLN3_dir_3d dg = g->geometry()->direction();
    H* best = nullptr;
    G* best_node = nullptr;
    double db = 0.0;
    for (H* c : candidates) {  // the last pushed first
        G* o = c->other()->geometry_node();
        if (!o || static_cast<int>(o->type()) == star_node_type)
            continue;
        const KLN3_dir_3d dc_dir = o->geometry()->direction();
        const double dc = std::fabs(dc_dir.vec_3d() % dg.vec_3d());
        if (dc_dir.parallel(globals, dg))
            continue;
        bool wins;
        if (!best) {
            wins = true;
        } else {
            const int tb = dimension_code(best->dimension_node());
            const int tc = dimension_code(c->dimension_node());
            // An angle gives way to a perpendicular; a perpendicular is not
            // replaced by an angle; otherwise the one nearer a right angle
            // wins, the older geometry on a tie.
            bool compare = true;
            wins = false;
            if (tb == angle_type && tc == perpendicular_type) {
                wins = true;
                compare = false;
            } else if (tb != angle_type && tc == angle_type) {
                compare = false;
            }
            if (compare) {
                if (dc < db - eps)
                    wins = true;
                else if (dc >= db + eps)
                    wins = false;
                else
                    wins = o->creation_number() < best_node->creation_number();
            }
        }
        if (wins) {
            best = c;
            best_node = o;
            db = dc;
        }
    }
    if (!best)
        return false;
    const KLN3_dir_3d d_best = best_node->geometry()->direction();
    if (d_best.perpendicular(globals, dg)) {
        *out = d_best;
    } else {
        // The part of the best direction perpendicular to g's.
        KLN3_dir_3d n;
        common_normal(globals, dg, d_best, &n);
        normal(n * dg, out);
    }
    return true;
}

template <typename D, typename G>
bool KLN3_bond_data::load_values(D* d, G* s, bool computing, const double* extra)
{
    using namespace KLN3_geo_data_loading;
    const double a = extra ? *extra : 0.0;
    double values[2] = {0.0, 0.0};
    m_application_value = (d->value(values) ? values[0] : 0.0) + a;

    if (dimension_code(d) == offset_distance_type) {
        KLN3_vec_3d v(0.0, 0.0, 0.0);
        if (!d->effective_offset(&v))
            return false;
        load_offset(m_ord ? v : -v);
        return true;
    }
    // A distance to the plane of a support that is not a plane: two numbers.
    if (d->to_alias_type(s) == KLN3_ALIAS_PLANE && static_cast<int>(s->type()) != plane_type &&
        d->value(values)) {
        m_value = m_effective_value = values[0] + a;
        m_circum_value = values[1];
        return true;
    }
    double e = 0.0;
    if (d->effective_value(&e, false)) {
        if (d->an_angle()) {
            const double two_pi = 6.283185307179586;
            const double pi = 3.141592653589793;
            e = KLN3_map_into_range(e, 0.0, two_pi);
            // An angle lies in [0, pi] unless a motor or a variable drives a
            // valid planar angle round the whole turn.
            if (!((d->motor() || d->a_variable()) && d->valid_planar_angle()) && e > pi)
                e = two_pi - e;
        }
        m_effective_value = e + a;
        double e2 = 0.0;
        if (d->effective_value(&e2, true))
            m_circum_value = e2 + a;
        if (static_cast<int>(s->type()) != star_node_type)
            m_value = m_effective_value;
        return true;
    }
    return !computing;
}

template <typename H>
void KLN3_bond_data::load_positioning_transform(H* h, H* partner)
{
    if (!defined_by_transform())
        return;
    auto* d = h->dimension_node();
    KLN3_transform_3d t;
    d->apply_positioning_transform(h, &t);
    load_positioning_transform(t);
    auto* n = partner->geometry_node();
    auto* original = partner->original_geometry_node();
    if (n && n->directed() && d->includes_angular() && n->parallel_aligned(original) == 3)
        load_ftype(true);
    if (KLN3_geo_data_loading::dimension_code(d) == KLN3_geo_data_loading::patterned_type &&
        d->rigid_star_node())
        m_components_code = d->rigid_star_node()->components_code();
}

template <typename G, typename D, typename H>
bool KLN3_geo_data::load(const KLN3_perpendicular_table* table, bool table_flag, G* g, G* s, D* d,
                         H* h, bool computing, bool reverse_support, bool star_flag)
{
    using namespace KLN3_geo_data_loading;
    if (m_numb >= m_n || m_numb >= max_bonds)
        return false;
    m_bond_index[m_numb] = m_numb;
    KLN3_bond_data& b = m_bonds[m_numb];
    b.initialise();
    b.set_owner(this);
    H* own_end = h->other();

    // A star support: the star dimension fills the bond itself.
    if (static_cast<int>(s->type()) == star_node_type) {
        auto* star = d->star_d_node();
        star->load_into_bond(&b, own_end->geometry_node(), star_flag);
        star->load_droot(&b, h, s, g);
        ++m_numb;
        return true;
    }

    b.load_ord(h != d->active());
    KLN3_dimension_data* data = d->dimension_data();
    if (static_cast<int>(d->effective_type()) == angle_type) {
        b.load_to(KLN3_ALIAS_CENTRE);
        b.load_to_f(KLN3_ALIAS_CENTRE);
    } else {
        b.load_to(data->alias_type_of(b.ord()));
        b.load_to_f(data->alias_type_of(!b.ord()));
    }
    const KLN3_geometry_type applies_to = g->geometry()->alias_type(b.to());
    const KLN3_geometry_type applies_to_f = s->geometry()->alias_type(b.to_f());
    b.load_dtype(d->type());
    b.load_geometries(g->geometry(), applies_to, s->geometry(), applies_to_f, true);

    b.load_value(0.0);
    b.load_dim_data(data);
    double values[2] = {0.0, 0.0};
    b.load_application_value(d->value(values) ? values[0] : no_value);

    // A motor turns about its axis reference, in the sense of its members'
    // resolve order.
    if (auto* motor = d->motor()) {
        G* first = motor->member(0);
        G* second = motor->member(1);
        if (auto* md = motor->d_node()) {
            first = md->active()->geometry_node();
            second = md->active()->other()->geometry_node();
        }
        const double sense = second->resolve_number() >= first->resolve_number() ? 1.0 : -1.0;
        KLN3_dir_3d axis;
        normal(sense * motor->axis_node()->geometry()->direction(), &axis);
        b.load_daxis(axis);
    }
    b.load_list_position(h->original_geometry_node()->list_position());
    if (reverse_support)
        b.load_ftype(true);
    b.load_minimum(d->minimum() || d->rnv_minimum() || (d->motor() && d->motor()->kind() != 1));
    b.load_circle_root(d->circle_root());

    if (dimension_code(d) == angle_type) {
        if (G* x = d->angle_axis()) {
            b.load_daxis(x->geometry()->direction());
            b.load_planar_angle_axis(x->geometry());
        } else {
            KLN3_dir_3d out;
            if (KLN3_angle_reference_axis<G, H>(g, &out))
                b.load_daxis(out);
        }
    }
    b.load_between_fixed(d->from_between_fixed());
    b.load_accurate(d->between_rigid());
    b.load_dn_internal(g->drag_node() && s->drag_node() == g->drag_node());
    b.load_n_constraints(d->n_constraints() + own_end->n_pnode_constraints() + h->n_pnode_constraints());

    if (auto* partner = d->renormalise_partner(); partner && partner->between_rigid()) {
        G* n = partner->active()->geometry_node();
        b.load_set_split(n->still_in_set() ? n->set() : nullptr);
    }
    if (auto* directed = d->dir_distance()) {
        KLN3_vec_3d offset(0.0, 0.0, 0.0);
        if (directed->effective_offset(&offset)) {
            const int own_class = m_gthis ? m_gthis->centre_class() : 0;
            G* first_end = directed->active()->geometry_node();
            G* second_end = directed->active()->other()->geometry_node();
            if (own_class != first_end->geometry()->centre_class() &&
                own_class == second_end->geometry()->centre_class())
                offset = -offset;
            b.load_offset(offset);
        }
    }
    b.load_droot(d->dimension_root(s));

    // A distance between two axes whose angle is known is measured along
    // the common normal, in the sense from the support's axis to the geometry's.
    KLN3_dir_3d out;
    if (dimension_code(d) == distance_type && !d->renormalised() && g->a_alias_line() &&
        s->a_alias_line() && table && b.pgeo() && b.pgeo_f() &&
        table->known_angle_between<G, D, H>(g, s, &out, table_flag)) {
        KLN3_g3_globals& globals = g3_globals();
        const KLN3_dir_3d* df = b.pgeo_f()->dir();
        const KLN3_dir_3d* dg = b.pgeo()->dir();
        const KLN3_ray_3d* support_axis = b.pgeo_f()->ray();
        const KLN3_vec_3d* own_point = b.pgeo()->vec();
        if (df && dg && support_axis && own_point && dg->parallel(globals, *df)) {
            const KLN3_dir_3d u = support_axis->orthogonal_vec(globals, *own_point);
            if (u.vec_3d() % out.vec_3d() < KLN3_tolerance::linear(globals))
                out = -out;
        }
        b.load_daxis(out);
    }
    double fixed = 0.0;
    if (!computing && d->fixed_value(&fixed))
        b.load_fixed_value(true);
    if (dimension_code(d) == spline_control_point_type && data && data->internal())
        b.load_spline_cp_index(data->internal()->spline_cp_index());

    // The bond counts from here on, even when its values cannot be loaded.
    ++m_numb;
    if (!b.load_values(d, s, computing, nullptr))
        return false;
    b.load_positioning_transform(h, own_end);
    return true;
}

template <typename D>
bool KLN3_geo_data::update_effective_value(int k, D* d)
{
    if (!d || static_cast<int>(d->effective_type()) != KLN3_geo_data_loading::distance_type)
        return true;
    double e = 0.0;
    if (!d->effective_value(&e, false))
        return false;
    m_bonds[k].load_value(e);
    m_bonds[k].load_effective_value(e);
    return true;
}

template <typename H>
void KLN3_geo_data::calculate_signs_for_renormalised_angles(H* h, int i)
{
    if (m_numb == 1)
        return;
    auto* d = h->dimension_node();
    if (d->an_angle() && d->relative_directions_changed(h->geometry_node())) {
        KLN3_bond_data* b = bond(i);
        b->load_effective_value(-b->effective_value());
        b->load_value(b->effective_value());
    }
}

#endif
