#include "kln3/nodes/pattern_node_data.h"

#include "kln3/base/globals.h"
#include "kln3/base/user_settings.h"
#include "kln3/geometry/geometry.h"
#include "kln3/analysis/at_status.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/analysis/strip.h"
#include "kln3/analysis/type_class.h"
#include "kln3/base/flag.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/pattern_d_node.h"
#include "kln3/nodes/pattern_inc_node.h"
#include "kln3/place/current_accuracy.h"

#include <cmath>

namespace {

// The kind that component c of g behaves as.
int what_alias(KLN3_g_node* g, KLN3_g_comp c)
{
    const int a = g->g_comp_what_alias(c);
    KLN3_geometry* geo = g->geometry();
    if (!geo)
        return static_cast<int>(g->type());
    return static_cast<int>(geo->alias_type(static_cast<KLN3_alias_type>(a)));
}

// The value of pattern t that carries geometry a onto geometry b, from
// their positions: the spacing along a linear pattern's direction, the turn
// about a circular pattern's axis. False when the positions cannot show it.
bool value_between(KLN3_g_node* a, KLN3_g_node* b, KLN3_g_node* t, double* value)
{
    KLN3_geometry* ga = a ? a->geometry() : nullptr;
    KLN3_geometry* gb = b ? b->geometry() : nullptr;
    KLN3_geometry* gt = t ? t->geometry() : nullptr;
    if (!ga || !gb || !gt)
        return false;
    const KLN3_vec_3d pa = ga->value();
    const KLN3_vec_3d pb = gb->value();
    if (t->type() == KLN3_GT_LINEAR_PATTERN) {
        const KLN3_dir_3d d = gt->pattern_direction();
        const KLN3_vec_3d ab = pb - pa;
        *value = d.x() * ab.x() + d.y() * ab.y() + d.z() * ab.z();
        return true;
    }
    if (t->type() != KLN3_GT_CIRCULAR_PATTERN) {
        *value = 0.0;
        return true;
    }
    KLN3_g3_globals& g = t->kln3_globals();
    const KLN3_vec_3d base = gt->pattern_base_point();
    const KLN3_dir_3d axis = gt->pattern_direction();
    const KLN3_vec_3d av(axis.x(), axis.y(), axis.z());
    auto radial = [&](const KLN3_vec_3d& p) {
        const KLN3_vec_3d bp = p - base;
        const double along = av.x() * bp.x() + av.y() * bp.y() + av.z() * bp.z();
        const KLN3_vec_3d foot(base.x() + av.x() * along, base.y() + av.y() * along, base.z() + av.z() * along);
        return foot - p;
    };
    const KLN3_vec_3d ra = radial(pa);
    const KLN3_vec_3d rb = radial(pb);
    const double resolution = g.resolutions()->linear_resolution;
    KLN3_dir_3d da, db;
    if (normal(ra, &da) < resolution || normal(rb, &db) < resolution)
        return false;
    KLN3_rotation_3d r;
    r.set_rotation(g, da, db, &axis);
    KLN3_dir_3d n = axis;
    double s = 0.0;
    double c = 1.0;
    KLN3_rotation_3d::axis_status status{};
    if (!r.rotation_components(g, &n, &s, &c, false, &status)) {
        // No clear turn: none, or half a turn.
        n = axis;
        s = 0.0;
        c = ra.x() * rb.x() + ra.y() * rb.y() + ra.z() * rb.z() < 0.0 ? -1.0 : 1.0;
    }
    const double theta = std::atan2(s, c);
    *value = -theta * (axis.x() * n.x() + axis.y() * n.y() + axis.z() * n.z());
    return true;
}

} // namespace

KLN3_pattern_node_data::KLN3_pattern_node_data(KLN3_g_node* owner) : KLN3_g_node_data(owner) {}

KLN3_pattern_node_data::KLN3_pattern_node_data(KLN3_g_node* owner, const KLN3_pattern_node_data* other)
    : KLN3_g_node_data(owner)
{
    set_pattern_ref_node(other ? other->pattern_ref_node() : nullptr);
}

KLN3_pattern_node_data::~KLN3_pattern_node_data()
{
    // Every array that uses this pattern goes with it.
    if (array_list_) {
        while (KLN3_node* n = array_list_->head())
            static_cast<KLN3_pattern_inc_node_wrapper*>(n)->erase();
        delete array_list_;
    }
}

KLN3_pattern_inc_node_wrapper_list* KLN3_pattern_node_data::array_pattern_list()
{
    if (!array_list_)
        array_list_ = new KLN3_pattern_inc_node_wrapper_list(gnode());
    return array_list_;
}

bool KLN3_pattern_node_data::linear() const
{
    return gnode() && gnode()->type() == KLN3_GT_LINEAR_PATTERN;
}

bool KLN3_pattern_node_data::circular() const
{
    return gnode() && gnode()->type() == KLN3_GT_CIRCULAR_PATTERN;
}

void KLN3_pattern_node_data::initialise_data(KLN3_g_node* g) const
{
    if (g)
        g->set_g_node_data(new KLN3_pattern_node_data(g, this));
}

void KLN3_pattern_node_data::set_pattern_ref_node(KLN3_g_node* r)
{
    KLN3_geometry* geo = geometry_data();
    if (geo)
        geo->set_gref(r != nullptr);
    ref_node_ = r;
}

KLN3_transform_3d KLN3_pattern_node_data::pattern_positioning_transform(const double_multipliers& m)
{
    KLN3_transform_3d t;
    KLN3_geometry* geo = geometry_data();
    if (!geo || m.size() == 0 || (!linear() && !circular()))
        return t;
    const double value = geo->pattern_value() * m[0];
    if (linear()) {
        KLN3_dir_3d d = geo->pattern_direction();
        t.set_translation(KLN3_vec_3d(d.x() * value, d.y() * value, d.z() * value));
        return t;
    }
    // A turn about the axis line: rotate about the origin, then shift so
    // that the axis base point stays where it is.
    const KLN3_vec_3d b = geo->pattern_base_point();
    const KLN3_dir_3d a = geo->pattern_direction();
    t.set_rotation(gnode()->kln3_globals().resolutions(), b, a, -std::sin(value), std::cos(value));
    return t;
}

KLN3_transform_3d KLN3_pattern_node_data::pattern_positioning_transform(const int_multipliers& m)
{
    double_multipliers d(m.size());
    for (int i = 0; i < m.size(); ++i)
        d[i] = static_cast<double>(m[i]);
    return pattern_positioning_transform(d);
}

bool KLN3_pattern_node_data::set_positioning_transform(const int_multipliers& m, const KLN3_transform_3d& t)
{
    KLN3_geometry* geo = geometry_data();
    if (!geo || m.size() == 0 || m[0] == 0)
        return false;
    KLN3_g3_globals& g = gnode()->kln3_globals();
    const KLN3_resolutions* r = g.resolutions();
    if (t.am_i_identity(g, false, KLN3_current_accuracy())) {
        geo->set_pattern_value(0.0);
        return true;
    }
    KLN3_vec_3d q(0.0, 0.0, 0.0);
    KLN3_dir_3d u;
    double raw = 0.0;
    bool rotates = false;
    KLN3_vec_3d shift;
    if (!t.rotation().am_i_identity_rotation(g, false, KLN3_current_accuracy())) {
        double theta = 0.0;
        if (!t.decompose_transform(g, &q, &u, &theta, &shift))
            return false;
        if (shift.length() > r->linear_resolution)
            return false;
        raw = -theta;
        rotates = true;
    } else {
        const KLN3_vec_3d tr = t.translation();
        const double len = normal(tr, &u);
        if (len <= r->linear_resolution)
            return false;
        raw = len;
    }
    const double value = raw / static_cast<double>(m[0]);
    KLN3_vec_3d source;
    if (linear() && !rotates)
        source = q;
    else if (circular() && rotates)
        source = geo->pattern_base_point();
    else
        return false;
    KLN3_transform_3d move;
    KLN3_find_transform(g, &move, source, geo->pattern_direction(), q, u, nullptr);
    geo->concatenate_transform(&move, KLN3_TRANSFORM_REASON_NONE);
    geo->set_pattern_value(value);
    return true;
}

bool KLN3_pattern_node_data::matches_type() const
{
    return linear() || circular();
}

bool KLN3_pattern_node_data::multipliers_match(int a, int b) const
{
    KLN3_geometry* geo = geometry_data();
    if (geo && geo->pattern_periodic()) {
        const int period = geo->pattern_period();
        return period > 0 && (a - b) % period == 0;
    }
    return a == b;
}

bool KLN3_pattern_node_data::guess_measured_pattern_value(double* value) const
{
    double v = 0.0;
    bool found = false;
    KLN3_g_node* p = gnode();
    // The arms of the pattern's stars, first to give a value.
    for (KLN3_node_iter it(p ? p->h_list() : nullptr); !found && it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        if (!h->active_state() || !d || d->type() != KLN3_pattern_d_node::centre_type)
            continue;
        KLN3_star_node* s = d->star_node();
        if (s)
            found = value_between(s->gact_node(), s->goth_node(), s->third_node(), &v);
    }
    // Then the patterned dimensions that name the pattern as third node.
    for (KLN3_node_iter it(p ? static_cast<KLN3_node_list*>(p->h3_list()) : nullptr); !found && it.cur(); it.next()) {
        auto* h = static_cast<KLN3_hx_node*>(it.cur());
        auto* d = dynamic_cast<KLN3_patterned_d_node*>(h->dimension_node());
        if (!d || !d->active() || !d->active()->other())
            continue;
        found = value_between(d->active()->geometry_node(), d->active()->other()->geometry_node(),
                              d->pattern_node(), &v);
    }
    if (value)
        *value = found ? v : 0.0;
    return found;
}

void KLN3_pattern_node_data::set_starting_pattern_value()
{
    KLN3_geometry* geo = geometry_data();
    if (!geo || geo->initial_frustum_value())
        return;
    geo->initialise_pattern_value(0.0);
    double v = 0.0;
    const bool found = guess_measured_pattern_value(&v);
    geo->initialise_pattern_value(v);
    if (!found)
        geo->set_initial_value_invalid();
}

int KLN3_pattern_node_data::complete_resolve_components() const
{
    return circular() ? 19 : 17;
}

bool KLN3_pattern_node_data::unresolved_array_pattern() const
{
    if (!array_list_)
        return false;
    for (KLN3_node_iter it(array_list_); it.cur(); it.next()) {
        KLN3_array_pattern_g_node* a = static_cast<KLN3_pattern_inc_node_wrapper*>(it.cur())->array_pattern_node();
        if (a && !a->resolved())
            return true;
    }
    return false;
}

bool KLN3_pattern_node_data::affected_by_pattern(KLN3_g_node* g, KLN3_g_comp c)
{
    KLN3_g_node* p = gnode();
    if (!linear() && !circular())
        return c == KLN3_GC_DIRECTION;
    if (c == KLN3_GC_DIRECTION)
        return circular() && (p->perpendicular(g, true, true) || p->angled(g));
    switch (what_alias(g, c)) {
    case KLN3_GT_POINT: case KLN3_GT_SPHERE:
        return linear() || !p->connected_concentric(g, true);
    case KLN3_GT_LINE: case KLN3_GT_CYLINDER:
        return p->perpendicular(g, true, true) || p->angled(g);
    case KLN3_GT_CIRCLE: case KLN3_GT_TORUS: case KLN3_GT_CONE:
        return linear() || p->perpendicular(g, true, true) || p->angled(g);
    case KLN3_GT_PLANE:
        if (linear())
            return p->parallel(g) || p->angled(g);
        return p->perpendicular(g, true, true) || p->angled(g);
    default:
        return false;
    }
}

bool KLN3_pattern_node_data::unaffected_by_pattern(KLN3_g_node* g, KLN3_g_comp c, bool flag)
{
    KLN3_g_node* p = gnode();
    if (c == KLN3_GC_DIRECTION)
        return linear() || (circular() && p->same_direction_class(g));
    switch (what_alias(g, c)) {
    case KLN3_GT_POINT: case KLN3_GT_SPHERE:
        return circular() && p->connected_concentric(g, flag);
    case KLN3_GT_LINE: case KLN3_GT_CYLINDER:
        return linear() ? p->same_direction_class(g) : circular() && p->same_line_class(g);
    case KLN3_GT_CIRCLE: case KLN3_GT_TORUS: case KLN3_GT_CONE:
        return circular() && p->same_line_class(g);
    case KLN3_GT_PLANE:
        if (linear())
            return p->perpendicular(g, true, flag);
        return circular() && p->same_direction_class(g);
    default:
        return false;
    }
}

bool KLN3_pattern_node_data::self_laddering(KLN3_g_node* g, KLN3_g_comp c, int* out, bool flag)
{
    if (out)
        *out = 1;
    return unaffected_by_pattern(g, c, flag);
}

bool KLN3_pattern_node_data::self_laddering_equivalent(KLN3_g_node* g, KLN3_g_node* g2, KLN3_g_comp c)
{
    KLN3_g_node* p = gnode();
    if (c == KLN3_GC_DIRECTION)
        return p->same_direction_class(g2);
    if (what_alias(g, c) == KLN3_GT_PLANE || linear())
        return p->same_direction_class(g2);
    if (circular())
        return p->same_line_class(g2);
    return false;
}

void KLN3_pattern_node_data::impose_incidence_with_axis(KLN3_star_node* s, KLN3_g_comp c)
{
    (void)c;
    KLN3_g_node* p = gnode();
    KLN3_g_node* a = s ? s->gact_node() : nullptr;
    if (!p || !a)
        return;
    KLN3_i_partition* part = p->partition();
    KLN3_node_list* list = part ? part->dimension_list() : nullptr;
    KLN3_d_node* arm = s->first_bond();
    auto report = [arm](KLN3_d_node* d) {
        if (d && arm)
            d->will_imply_status_of(arm, false);
    };
    switch (static_cast<int>(a->type())) {
    case KLN3_GT_LINE: case KLN3_GT_CIRCLE: case KLN3_GT_ELLIPSE: case KLN3_GT_CYLINDER: case KLN3_GT_TORUS:
    case KLN3_GT_CONE: case KLN3_GT_SPIN_SURFACE: case KLN3_GT_CIRCULAR_PATTERN:
        report(a->add_constraint(p, 100, list, true, 0, 1, 1));
        break;
    default:
        break;
    }
    if (a->has_a_plane(false))
        report(a->add_constraint(p, 6, list, true, 0, 2, 1));
    for (KLN3_d_node* bond : {s->first_bond(), s->second_bond(), s->third_bond()})
        if (bond)
            bond->make_redundant();
}

void KLN3_pattern_node_data::remove_occ_perps(KLN3_g_node* g,
                                              Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>* visited,
                                              KLN3_flagged<KLN3_g_node*>* flag,
                                              Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>* duplicates,
                                              KLN3_d_node** first)
{
    KLN3_g_node* p = gnode();
    if (!p || !g || !flag || !first || flag->contains(g) || !p->perpendicular(g, true, true))
        return;
    if (visited)
        visited->push(g);
    flag->add(g);
    KLN3_h_node_stack perps;
    g->correct_store_bonds(KLN3_GC_DIRECTION, &perps, nullptr, 5);
    // Oldest first: the order the bonds were found in.
    for (int i = static_cast<int>(perps.size()) - 1; i >= 0; --i) {
        KLN3_h_node* h = perps[static_cast<std::uint64_t>(i)];
        KLN3_g_node* far = h && h->other() ? h->other()->geometry_node() : nullptr;
        KLN3_d_node* d = h ? h->dimension_node() : nullptr;
        if (!far || !d || !far->parallel(p))
            continue;
        if (!*first) {
            *first = d;
        } else if (*first != d) {
            d->will_imply_status_of(*first, false);
            if (duplicates)
                duplicates->push(d);
        }
    }
    // On to the next instances of the pattern.
    for (KLN3_node_iter it(g->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        if (!h->active_state() || !d || d->type() != KLN3_pattern_d_node::end_type)
            continue;
        KLN3_star_node* s = d->star_node();
        if (s && s->third_node() == p)
            remove_occ_perps(s->partner(g), visited, flag, duplicates, first);
    }
}

namespace {

// Moves the half-bond h onto the geometry node target, at the head of its
// list (h is active).
void move_end(KLN3_h_node* h, KLN3_g_node* target)
{
    if (!h || !target || h->geometry_node() == target || !target->h_list())
        return;
    h->move_to_list(target->h_list(), target->h_list()->head());
    h->set_gnode(target);
}

} // namespace

bool KLN3_pattern_node_data::impose_unaffected(KLN3_g_node* g, KLN3_g_comp c,
                                               Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>* made)
{
    KLN3_g_node* p = gnode();
    if (!p || !g)
        return false;
    KLN3_i_partition* part = p->partition();
    KLN3_strip strip(p->kln3_globals(), part, nullptr, nullptr);
    const bool parallels_only = part && part->evaluate_state_bit_3();
    const bool same_centres_only = part && part->evaluate_state_bit_5();
    int alignment = 0;
    if (part && part->stripped())
        alignment = p->geometric_parallel_aligned(g) == 2 ? 1 : 2;
    auto keep = [made](KLN3_d_node* d) {
        if (d && made)
            made->push(d);
    };
    // Joins the directions of the pattern and g.
    auto direction_step = [&]() {
        KLN3_type_class* pc = p->direction_class();
        KLN3_type_class* gc = g->direction_class();
        if (!pc || !gc || !pc->can_be_merged(gc))
            return false;
        if (parallels_only)
            strip.add_parallel(p, g, 0, false, nullptr, nullptr);
        else
            keep(p->add_equivalence(g, KLN3_GC_DIRECTION, alignment));
        return true;
    };
    // Joins the axis lines of the pattern and g.
    auto line_step = [&](bool through_strip) {
        KLN3_type_class* pc = p->line_class();
        KLN3_type_class* gc = g->line_class();
        if (!pc || !gc || !pc->can_be_merged(gc))
            return false;
        if (through_strip && same_centres_only)
            strip.add_same_centre(p, g, nullptr);
        else
            keep(p->add_equivalence(g, 65, alignment));
        return true;
    };
    const bool lin = linear();
    const bool circ = circular();
    if (!lin && !circ)
        return false;
    if (c == KLN3_GC_DIRECTION)
        return lin || p->same_direction_class(g) || direction_step();
    const int kind = what_alias(g, c);
    switch (kind) {
    case KLN3_GT_POINT: case KLN3_GT_SPHERE:
        if (lin)
            return false;
        keep(p->add_constraint(g, 6, part ? part->dimension_list() : nullptr, true, 0, 1, 1));
        return true;
    case KLN3_GT_LINE: case KLN3_GT_CYLINDER:
        if (lin)
            return p->same_direction_class(g) || direction_step();
        return p->same_line_class(g) || line_step(true);
    case KLN3_GT_PLANE:
        if (circ)
            return p->same_direction_class(g) || direction_step();
        if (!p->perpendicular(g, true, true)) {
            KLN3_d_node* d = p->make_perpendicular(g, false);
            keep(d);
            if (d && parallels_only && d->active() && d->active()->other()) {
                KLN3_h_node* at_p = d->active()->geometry_node() == p ? d->active() : d->active()->other();
                KLN3_h_node* at_g = at_p->other();
                move_end(at_p, p->parallel_with_bonds());
                move_end(at_g, g->parallel_with_bonds());
            }
        }
        return true;
    case KLN3_GT_ELLIPSE:
        return false;
    default:
        if (kind > 8 || lin)
            return false;
        return p->same_line_class(g) || line_step(false);
    }
}
