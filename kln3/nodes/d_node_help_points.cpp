// The dimension data of a dimension node, the help points kept inside it and
// the roots that the placement code reads through the node.

#include "kln3/base/transform_3d.h"
#include "kln3/nodes/d_node_end_helpers.h"
#include "kln3/geometry/cached_dimension_data.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/effective_type.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/planar_angle_d_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <initializer_list>
#include <limits>

using namespace KLN3_d_node_ends;

namespace {

KLN3_g3_globals& g3_of(KLN3_d_node* d)
{
    return static_cast<KLN3_g3_globals&>(d->globals());
}

// The alias coded in the attribute bits of one end.
KLN3_alias_type alias_of_bits(unsigned bits, bool first)
{
    const unsigned b = first ? (bits & 0x70000u) : ((bits & 0x700000u) >> 4);
    switch (b) {
    case 0x0u:
        return KLN3_ALIAS_CENTRE;
    case 0x10000u:
        return KLN3_ALIAS_PLANE;
    case 0x40000u:
        return KLN3_ALIAS_RIGID;
    default:
        return KLN3_ALIAS_NONE;
    }
}

constexpr int type_tangent = 7;
constexpr int type_distance = 0;
constexpr int type_angle = 1;
constexpr int type_dependence = 15;

} // namespace

// The dimension data goes with the value node.
KLN3_d_node::~KLN3_d_node() = default;

// ---- Making the dimension data ----

void KLN3_d_node::make_dimension_data(KLN3_application_dimension* dim, KLN3_g_node* g1, KLN3_g_node* g2,
                                      ::dimension_type type, KLN3_base_frustum* frustum, KLN3_constrained_component c1,
                                      KLN3_constrained_component c2, bool flag)
{
    KLN3_geometry* a = geometry_of(g1);
    KLN3_geometry* b = geometry_of(g2);
    auto* data = new KLN3_cached_dimension_data(g3_of(this), dim, type, this, frustum, a, b, static_cast<int>(c1),
                                                static_cast<int>(c2), flag);
    set_dimension_data(data);
    data->set_frustum(frustum);
    data->initialise();
    n_constraints_ = -1;
    // The flags may rewrite the type (a coincidence of centres becomes a
    // concentricity, a circle on a torus's spine a coincidence with it).
    ::dimension_type t = static_cast<::dimension_type>(type_);
    attributes_ = static_cast<unsigned>(KLN3_dimension_flags(a, data, b, &t));
    type_ = t;
}

void KLN3_d_node::make_dimension_data(KLN3_application_dimension* dim, ::dimension_type type,
                                      KLN3_base_frustum* frustum)
{
    auto* data = new KLN3_cached_dimension_data(g3_of(this), dim, nullptr, type, frustum);
    set_dimension_data(data);
    data->set_frustum(frustum);
    data->initialise();
    n_constraints_ = -1;
    attributes_ = 0;
}

void KLN3_d_node::make_dimension_data(KLN3_internal_dimension* dim)
{
    auto* data = new KLN3_dimension_data(g3_of(this), dim, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    set_dimension_data(data);
    data->initialise();
    n_constraints_ = -1;
    attributes_ = 0;
}

void KLN3_d_node::make_dimension_data(KLN3_internal_dimension* dim, KLN3_g_node* g1, KLN3_g_node* g2)
{
    KLN3_geometry* a = geometry_of(g1);
    KLN3_geometry* b = geometry_of(g2);
    const int t = dim ? static_cast<int>(dim->type()) : -1;
    KLN3_dimension_data* data = nullptr;
    if (t == 118 || t == 119)
        data = new KLN3_curve_length_dimension_data(g3_of(this), dim, a, b);
    else
        data = new KLN3_dimension_data(g3_of(this), dim, a, b);
    set_dimension_data(data);
    data->initialise();
    n_constraints_ = -1;
    if (a && b) {
        ::dimension_type dt = static_cast<::dimension_type>(type_);
        attributes_ = static_cast<unsigned>(KLN3_dimension_flags(a, data, b, &dt));
        type_ = dt;
    }
}

// ---- Aliases of the ends ----

int KLN3_d_node::to_alias_type(KLN3_g_node* g)
{
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (g && h1 && (g == current_node(h1) || g == original_node(h1)))
        return alias_of_bits(attributes(), true);
    if (g && h2 && (g == current_node(h2) || g == original_node(h2)))
        return alias_of_bits(attributes(), false);
    return KLN3_ALIAS_NONE;
}

KLN3_alias_type KLN3_d_node::to_moved_alias_type(KLN3_g_node* g)
{
    // Points, lines, planes, cylinders and spheres move as their centre.
    if (of_kind(g, {KLN3_GT_POINT, KLN3_GT_LINE, KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE}))
        return KLN3_ALIAS_CENTRE;
    return static_cast<KLN3_alias_type>(to_alias_type(g));
}

KLN3_geometry_type KLN3_d_node::dimensioned_to(bool first)
{
    KLN3_h_node* h = first ? active() : (active() ? active()->other() : nullptr);
    KLN3_g_node* g = current_node(h);
    if (!g || !g->geometry())
        return static_cast<KLN3_geometry_type>(22);
    const KLN3_alias_type a = alias_of_bits(attributes(), first);
    return g->geometry()->alias_type(a);
}

// ---- Help points ----

void KLN3_d_node::initialise_help_points()
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_g_node* g1 = gact();
    KLN3_g_node* g2 = goth();
    if (!data || !g1 || !g2)
        return;
    data->relax_help_parameters(g1->geometry(), g2->geometry(), true, nullptr, nullptr);
    if (ignore())
        data->use_dynamic_undo();
}

void KLN3_d_node::update_help_points()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data || data->n_help_points() == 0)
        return;
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    if (!o1 || !o2)
        return;
    KLN3_g3_globals& glob = g3_of(this);

    // Inside one host rigid set the help points go with the set.
    KLN3_set_g_node* set = o1->original_application_set();
    if (ignorable(false) && set && set == o2->original_application_set()) {
        const KLN3_transform_3d* t = set->geometry() ? set->geometry()->transform() : nullptr;
        for (bool end : {true, false}) {
            KLN3_g_node* g = end ? o1 : o2;
            KLN3_geometry* geometry = g->geometry();
            if (!geometry || !data->help_point_available(end) || !geometry->help_vector())
                continue;
            KLN3_help_point hp(glob, geometry, static_cast<KLN3_alias_type>(to_alias_type(g)));
            data->enquire_help_point(end, &hp);
            // Round kinds keep their help vector as it is.
            const bool round = of_kind(g, {KLN3_GT_CIRCLE, KLN3_GT_TORUS, KLN3_GT_CONE, KLN3_GT_SPIN_SURFACE});
            if (t && !round) {
                const KLN3_vec_3d p = t->rotation() * hp.vector() + t->translation();
                hp.set_value(p);
            }
            data->set_help_point(end, &hp, true);
        }
        return;
    }

    // A solved node corrects the points with its own value.
    bool use_value = false;
    double value_now = 0.0;
    if (status() == 16 && current_output_status() == KLN3_D_SOLVED) {
        if (constraint()) {
            use_value = true;
        } else {
            double x = 0.0;
            use_value = value(&x);
            value_now = use_value ? x : 0.0;
        }
    }

    KLN3_geometry* g1 = o1->geometry();
    KLN3_geometry* g2 = o2->geometry();
    const KLN3_croot root = circle_root();
    KLN3_help_point hp1(glob, g1, data->alias_type_of(true));
    KLN3_help_point hp2(glob, g2, data->alias_type_of(false));
    const bool any = data->help_point_available(true) || data->help_point_available(false);
    if (!any || !KLN3_corrected_dimension_points(g1, g2, data, root, use_value, value_now, &hp1, &hp2)) {
        int nr_info = 0;
        data->best_dimension_points(g1, g2, root, &hp1, &hp2, &nr_info, use_value, value_now);
    }
    data->setup_for_jiggled_dimensions_compute(g1, g2);
    if (data->help_point_available(true))
        data->set_help_point(true, &hp1, true);
    if (data->help_point_available(false))
        data->set_help_point(false, &hp2, true);
    data->tidy_jiggled_dimensions_compute();
}

void KLN3_d_node::set_internal_help_points()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return;
    auto wants = [data](bool end) {
        bool ok = false;
        return data->internal_help_point_allowed(end, &ok) && ok &&
               data->application_dimension_point(end) == KLN3_DIM_TO_INTERNAL_HELP_POINT;
    };
    const bool want1 = wants(true);
    const bool want2 = wants(false);
    if (!want1 && !want2)
        return;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    KLN3_vec_3d p1(nan, nan, nan);
    KLN3_vec_3d p2(nan, nan, nan);
    find_internal_help_point_vecs(want1, want2, p1, p2, nullptr, nullptr);
    if (want1)
        data->update_internal_help_points(true, p1);
    if (want2)
        data->update_internal_help_points(false, p2);
}

bool KLN3_d_node::find_internal_help_point_vecs(bool want1, bool want2, KLN3_vec_3d& p1, KLN3_vec_3d& p2,
                                                KLN3_help_point* hp1, KLN3_help_point* hp2)
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!data || !n1 || !n2)
        return true;
    KLN3_geometry* g1 = n1->geometry();
    KLN3_geometry* g2 = n2->geometry();
    KLN3_g3_globals& glob = g3_of(this);
    if (want2 && !want1 && data->help_point_available(true)) {
        // The second end takes the projection of the first end's point.
        KLN3_help_point hp(glob, g1, static_cast<KLN3_alias_type>(to_alias_type(n1)));
        if (hp1)
            hp.set_value(hp1);
        else
            data->enquire_help_point(true, &hp);
        data->setup_for_jiggled_dimensions_compute(g1, g2);
        p2 = g2->projected_point(hp.vector(), KLN3_ALIAS_NONE);
        p1 = hp.vector();
        data->tidy_jiggled_dimensions_compute();
        return true;
    }
    if (want1 && !want2 && data->help_point_available(false)) {
        KLN3_help_point hp(glob, g2, static_cast<KLN3_alias_type>(to_alias_type(n2)));
        if (hp2)
            hp.set_value(hp2);
        else
            data->enquire_help_point(false, &hp);
        data->setup_for_jiggled_dimensions_compute(g1, g2);
        p1 = g1->projected_point(hp.vector(), KLN3_ALIAS_NONE);
        p2 = hp.vector();
        data->tidy_jiggled_dimensions_compute();
        return true;
    }
    if (want1 || want2)
        g1->near_point(&p1, &p2, g2, data->alias_type_of(true), data->alias_type_of(false));
    return true;
}

void KLN3_d_node::boundary_help_data(KLN3_g_node* g, KLN3_help_point* out)
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!data || !n1 || !n2 || !out)
        return;
    KLN3_g3_globals& glob = g3_of(this);
    KLN3_help_point hp1(glob, n1->geometry(), static_cast<KLN3_alias_type>(to_alias_type(n1)));
    KLN3_help_point hp2(glob, n2->geometry(), static_cast<KLN3_alias_type>(to_alias_type(n2)));
    int nr_info = 0;
    data->best_dimension_points(n1->geometry(), n2->geometry(), circle_root(), &hp1, &hp2, &nr_info, false, 0.0);
    out->set_value(g == n1 ? &hp1 : &hp2);
}

void KLN3_d_node::virtual_help_point(KLN3_g_node* g, KLN3_vec_3d* out)
{
    if (!out)
        return;
    *out = KLN3_vec_3d(0.0, 0.0, 0.0);
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    if (!data || !o1 || !o2 || (g != o1 && g != o2))
        return;
    KLN3_g3_globals& glob = g3_of(this);
    KLN3_help_point hp1(glob, o1->geometry(), static_cast<KLN3_alias_type>(to_alias_type(o1)));
    KLN3_help_point hp2(glob, o2->geometry(), static_cast<KLN3_alias_type>(to_alias_type(o2)));
    data->best_dimension_points(o1->geometry(), o2->geometry(), circle_root(), &hp1, &hp2, nullptr, false, 0.0);
    *out = g == o1 ? hp1.vector() : hp2.vector();
}

bool KLN3_d_node::get_help_parameter(double* p)
{
    if (p)
        *p = 0.0;
    return false;
}

bool KLN3_d_node::get_help_parameters(double* p1, double* p2)
{
    if (p1)
        *p1 = 0.0;
    if (p2)
        *p2 = 0.0;
    return false;
}

bool KLN3_d_node::same_help_points(KLN3_g_node* g, KLN3_d_node* other, bool exact, KLN3_which_params which)
{
    if (!g || !other)
        return false;
    KLN3_dimension_data* mine = dimension_data();
    KLN3_dimension_data* theirs = other->dimension_data();
    if (!mine || !theirs)
        return false;
    KLN3_h_node* a1 = active();
    KLN3_h_node* b1 = other->active();
    if (!a1 || !a1->other() || !b1 || !b1->other())
        return false;
    KLN3_g_node* ao1 = original_node(a1);
    KLN3_g_node* ao2 = original_node(a1->other());
    KLN3_g_node* bo1 = original_node(b1);
    KLN3_g_node* bo2 = original_node(b1->other());
    if ((g != ao1 && g != ao2) || (g != bo1 && g != bo2))
        return false;
    const bool my_end = g == ao1;
    const bool their_end = g == bo1;
    KLN3_g_node* e = my_end ? ao2 : ao1;
    KLN3_g_node* b = their_end ? bo2 : bo1;
    if (!e || !b || !mine->help_point_available(my_end) || !theirs->help_point_available(their_end))
        return false;
    const bool locked_mine = mine->hp_locked(g == current_node(a1));
    const bool locked_theirs = theirs->hp_locked(g == current_node(b1));

    KLN3_g3_globals& glob = g3_of(this);
    KLN3_help_point P(glob, g->geometry(), static_cast<KLN3_alias_type>(to_alias_type(g)));
    KLN3_help_point Q(glob, g->geometry(), static_cast<KLN3_alias_type>(other->to_alias_type(g)));
    KLN3_help_point R(glob, e->geometry(), static_cast<KLN3_alias_type>(to_alias_type(e)));
    KLN3_help_point S(glob, b->geometry(), static_cast<KLN3_alias_type>(other->to_alias_type(b)));
    KLN3_dm_same_help_point(g->geometry(), mine, my_end, &P);
    KLN3_dm_same_help_point(g->geometry(), theirs, their_end, &Q);
    KLN3_dm_same_help_point(e->geometry(), mine, !my_end, &R);
    KLN3_dm_same_help_point(b->geometry(), theirs, !their_end, &S);
    if (locked_mine && locked_theirs)
        return P.equal(&Q, true, static_cast<KLN3_which_params>(0));

    // Turning points on g from each start towards each far end; a failed
    // search keeps its start point.
    auto turning = [&](KLN3_help_point* start, KLN3_g_node* far, KLN3_help_point* far_start, KLN3_help_point* out) {
        KLN3_help_point there(*far_start);
        int nr_info = 0;
        out->set_value(start);
        const bool ok = g->geometry()->turning_point(start, far->geometry(), far_start, out, &there, KLN3_ALIAS_NONE,
                                                     KLN3_ALIAS_NONE, &nr_info);
        if (!ok)
            out->set_value(start);
        return ok;
    };
    KLN3_help_point D(P), E(Q), F(Q), G(P);
    const bool d_ok = turning(&P, e, &R, &D);
    const bool e_ok = turning(&Q, b, &S, &E);
    const bool f_ok = turning(&Q, e, &R, &F);
    const bool g_ok = turning(&P, b, &S, &G);
    const bool first = D.equal(&F, exact, which) || (!d_ok && !f_ok);
    const bool second = E.equal(&G, exact, which) || (!e_ok && !g_ok);
    return first && second;
}

bool KLN3_d_node::identical_dimension(KLN3_dimension_data* data, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_g_node* g3)
{
    (void)g3;
    KLN3_dimension_data* mine = dimension_data();
    KLN3_h_node* h1 = active();
    if (!mine || !h1 || !g1 || !g2)
        return false;
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1->other());
    if (!((g1 == o1 && g2 == o2) || (g1 == o2 && g2 == o1)))
        return false;
    return mine->identical_data(data, g1->geometry(), g2->geometry());
}

bool KLN3_d_node::acts_at_same_point(KLN3_d_node* other)
{
    KLN3_dimension_data* mine = dimension_data();
    KLN3_dimension_data* theirs = other ? other->dimension_data() : nullptr;
    if (!mine || !theirs)
        return false;
    auto first_point = [](KLN3_d_node* d, KLN3_dimension_data* data, KLN3_vec_3d* out) {
        KLN3_g_node* n1 = d->gact();
        KLN3_g_node* n2 = d->goth();
        if (!n1 || !n2)
            return false;
        KLN3_g3_globals& glob = static_cast<KLN3_g3_globals&>(d->globals());
        KLN3_help_point hp1(glob, n1->geometry(), static_cast<KLN3_alias_type>(d->to_alias_type(n1)));
        KLN3_help_point hp2(glob, n2->geometry(), static_cast<KLN3_alias_type>(d->to_alias_type(n2)));
        data->best_dimension_points(n1->geometry(), n2->geometry(), d->circle_root(), &hp1, &hp2, nullptr, false,
                                    0.0);
        *out = hp1.vector();
        return true;
    };
    KLN3_vec_3d p;
    KLN3_vec_3d q;
    if (!first_point(this, mine, &p) || !first_point(other, theirs, &q))
        return false;
    return (p - q).length() < globals().resabs();
}

int KLN3_d_node::help_point_half_space(KLN3_g_node* g, bool flag, double value)
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    if (!data || !o1 || !o2 || (g != o1 && g != o2))
        return 0;
    KLN3_g3_globals& glob = g3_of(this);
    const KLN3_alias_type a1 = data->alias_type_of(true);
    const KLN3_alias_type a2 = data->alias_type_of(false);
    KLN3_help_point hp1(glob, o1->geometry(), a1);
    KLN3_help_point hp2(glob, o2->geometry(), a2);
    data->best_dimension_points(o1->geometry(), o2->geometry(), circle_root(), &hp1, &hp2, nullptr, flag, value);
    const bool first = g == o1;
    KLN3_geometry* geometry = g->geometry();
    const KLN3_alias_type alias = first ? a1 : a2;
    const int kind = static_cast<int>(geometry->alias_type(alias));
    if (!((kind >= 4 && kind <= 8) || (kind >= 12 && kind <= 16)))
        return 0;
    KLN3_help_point* here = first ? &hp1 : &hp2;
    KLN3_help_point* there = first ? &hp2 : &hp1;
    KLN3_vec_3d n;
    const int own = static_cast<int>(geometry->type());
    if ((own == 7 || own == 8 || own == 13) && alias == KLN3_ALIAS_PLANE) {
        n = geometry->direction().vec_3d();
    } else {
        KLN3_dir_3d d;
        if (!geometry->surface_normal(here, &d, KLN3_ALIAS_NONE))
            return 0;
        n = d.vec_3d();
    }
    const double s = n % (there->vector() - here->vector());
    const double res = globals().resabs();
    if (s > res)
        return 1;
    if (s < -res)
        return 2;
    return 0;
}

bool KLN3_d_node::snap_line_help_point(KLN3_help_point* hp1, KLN3_help_point* hp2)
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2 || !hp1 || !hp2)
        return false;
    const bool line_spline = n1->type() == KLN3_GT_LINE && n2->type() == KLN3_GT_SPLINE_CURVE;
    const bool spline_line = n1->type() == KLN3_GT_SPLINE_CURVE && n2->type() == KLN3_GT_LINE;
    if (!line_spline && !spline_line)
        return false;
    KLN3_geometry* line = (line_spline ? n1 : n2)->geometry();
    KLN3_help_point* on_spline = line_spline ? hp2 : hp1;
    KLN3_help_point* on_line = line_spline ? hp1 : hp2;
    const KLN3_vec_3d d = line->line_direction().vec_3d();
    const double off = ((on_spline->vector() - line->line_base_point()) * d).length();
    if (off >= globals().resabs())
        return false;
    on_line->set_value(on_spline->vector());
    return true;
}

// ---- Roots ----

KLN3_croot KLN3_d_node::circle_root()
{
    KLN3_dimension_data* data = dimension_data();
    return data ? data->circle_root() : KLN3_croot();
}

void KLN3_d_node::set_circle_root()
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h1 ? h1->other() : nullptr);
    if (data && o1 && o2)
        data->set_circle_root(o1->geometry(), o2->geometry());
}

void KLN3_d_node::set_roots()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data)
        return;
    KLN3_temp_apply_transforms scope(g3_of(this), KLN3_AT_ENQUIRY, KLN3_AT_NONE);
    auto end_geometry = [](KLN3_h_node* h) -> KLN3_geometry* {
        if (!h)
            return nullptr;
        if (KLN3_g_node* g = h->geometry_node())
            return g->geometry();
        // An end on a parameter node measures on the parameter's geometry.
        KLN3_basic_g_node* b = h->basic_gnode();
        KLN3_p_node* p = b ? b->pnode() : nullptr;
        KLN3_g_node* g = p ? p->geometry_node() : nullptr;
        return g ? g->geometry() : nullptr;
    };
    KLN3_h_node* h1 = active();
    data->init(end_geometry(h1), end_geometry(h1 ? h1->other() : nullptr),
               static_cast<KLN3_alignment>(alignment()), KLN3_SURFACE_ORIENTATION_NOT_SPECIFIED,
               KLN3_HALF_SPACE_NOT_SPECIFIED, KLN3_HALF_SPACE_NOT_SPECIFIED, nullptr);
    set_circle_root();
}

KLN3_droot KLN3_d_node::dimension_root(KLN3_g_node* g)
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!data || !h2)
        return KLN3_droot();
    KLN3_set_tt_class scope(g3_of(this), 0);
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    KLN3_g_node* c1 = current_node(h1);
    KLN3_g_node* c2 = current_node(h2);
    KLN3_droot root = KLN3_droot::make_droot(data, geometry_of(o1), geometry_of(o2), g != c1, type_ == type_tangent);
    if (c1 != o1 || c2 != o2)
        root = root.move(geometry_of(o1), geometry_of(o2), geometry_of(c1), geometry_of(c2), data, nullptr, nullptr);
    return g == c1 ? root.partner() : root;
}

KLN3_droot KLN3_d_node::dimension_plane_root(KLN3_g_node* g)
{
    KLN3_dimension_data* data = dimension_data();
    KLN3_h_node* h1 = active();
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!data || !h2)
        return KLN3_droot();
    KLN3_g_node* o1 = original_node(h1);
    KLN3_g_node* o2 = original_node(h2);
    KLN3_g_node* c1 = current_node(h1);
    KLN3_g_node* c2 = current_node(h2);
    KLN3_droot root =
        KLN3_droot::make_plane_droot(data, geometry_of(o1), geometry_of(o2), g != c1, type_ != type_tangent);
    root = root.move_plane(dimensioned_to(true), dimensioned_to(false), geometry_of(o1), geometry_of(o2),
                           geometry_of(c1), geometry_of(c2));
    return g == c1 ? root.partner() : root;
}

void KLN3_d_node::recalculate_ll_root()
{
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    KLN3_dimension_data* data = dimension_data();
    // Lines, circles, ellipses, cylinders, tori, cones, spin surfaces and
    // circular patterns.
    auto axial = [](KLN3_g_node* g) {
        return of_kind(g, {KLN3_GT_LINE, KLN3_GT_CIRCLE, KLN3_GT_ELLIPSE, KLN3_GT_CYLINDER, KLN3_GT_TORUS, KLN3_GT_CONE,
                           KLN3_GT_SPIN_SURFACE, KLN3_GT_CIRCULAR_PATTERN});
    };
    if (!axial(n1) || !axial(n2))
        return;
    if (effective_type() != type_distance || n1->same_direction_class(n2) || !data)
        return;
    KLN3_i_partition* p = KLN3_partition_of(this);
    data->recalculate_droot(p ? p->perpendicular_table() : nullptr, n1, n2, static_cast<KLN3_alignment>(alignment()),
                            static_cast<KLN3_surface_orientation>(surface_orientation(false)),
                            static_cast<KLN3_half_space>(raw_half_space(n1)),
                            static_cast<KLN3_half_space>(raw_half_space(n2)), true);
}

// ---- Other readers of the dimension data ----

KLN3_g_node* KLN3_d_node::angle_axis()
{
    KLN3_dimension_data* data = dimension_data();
    if (!data || static_cast<int>(data->type()) != type_angle)
        return nullptr;
    return data->angle_axis();
}

bool KLN3_d_node::defines_relative_transform()
{
    KLN3_dimension_data* data = dimension_data();
    return data && data->defines_relative_transform();
}

KLN3_d_node* KLN3_d_node::original_directed_distance()
{
    KLN3_v_node* v = implied_by_single_external();
    KLN3_d_node* d = v ? v->dnode() : nullptr;
    if (!d || !d->dimension_data() || d->type() != type_distance)
        return nullptr;
    return d->dimension_data()->directed_distance() != KLN3_NOT_DIRECTED ? d : nullptr;
}

KLN3_g_node* KLN3_d_node::planar_angle_axis(bool any)
{
    if (!angle_axis() || !planar_angle_star())
        return nullptr;
    KLN3_g_node* axis = planar_angle_star()->third_node();
    if (!axis)
        return nullptr;
    if (any || variable_g() || !axis->resolved())
        return axis;
    if (!resolved())
        return nullptr;
    KLN3_g_node* n1 = gact();
    KLN3_g_node* n2 = goth();
    if (!n1 || !n2)
        return nullptr;
    if (n1->numeric_g() && n2->numeric_g() && axis->numeric_g())
        return axis;
    return axis->resolve_number() >= n1->resolve_number() && axis->resolve_number() >= n2->resolve_number()
               ? axis
               : nullptr;
}

int KLN3_d_node::effective_type()
{
    if (KLN3_dimension_data* data = dimension_data())
        return static_cast<int>(data->effective_type());
    if (spline_constraint() || type_ == type_dependence)
        return type_;
    // Kinds that carry no data (made by the solver for itself) keep their
    // own reading: a perpendicular is an angle.
    return type_ == 5 ? type_angle : type_;
}
