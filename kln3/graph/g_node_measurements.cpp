// Measurements of the relations around a geometry node after a solve:
// whether a relation differs between the regular and the jiggled solution,
// whether two bonds close a rigid triangle, and whether the geometry may
// flip to its mirror solution.

#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr KLN3_node_status well_defined_17 = 17;
constexpr KLN3_node_status under_defined = 19;
constexpr int dependence = 15;
constexpr int resolving_dependence = 124;
constexpr int parallel_dimension = 4;
constexpr int coincidence = 6;
constexpr int tangency = 7;
constexpr int all_components = 195;

// One geometry's part of a measurement: its transform relative from the
// regular (state 1) to the jiggled (state 2) solution, and the change of its
// first interface offset.
struct relative_move {
    KLN3_transform_3d transform;
    double offset = 0.0;
};

relative_move move_between_solutions(KLN3_geometry* g)
{
    KLN3_transform_3d inverse;
    double offset1 = 0.0;
    {
        KLN3_temp_apply_transforms regular(g->g3_globals(), KLN3_AT_NORMAL);
        if (const KLN3_transform_3d* t = g->transform())
            inverse = t->inverse();
        if (const double* o = g->intf_offset(0))
            offset1 = *o;
    }
    relative_move m;
    KLN3_temp_apply_transforms jiggled(g->g3_globals(), KLN3_AT_JIGGLED);
    const KLN3_transform_3d* t = g->transform();
    m.transform = (t ? *t : KLN3_transform_3d()) * inverse;
    const double* o = g->intf_offset(0);
    m.offset = (o ? *o : 0.0) - offset1;
    return m;
}

KLN3_geometry* copy_at_host_position(KLN3_geometry* g)
{
    KLN3_temp_apply_transforms host(g->g3_globals(), KLN3_AT_NONE);
    return g->make_copy(KLN3_ALIAS_NONE);
}

// The component a bond applies to at its end, with the radius bits cleared
// for a radial geometry whose radius links number its radial freedoms.
int applied_component(KLN3_h_node* h, KLN3_g_node* g, bool clear_radius)
{
    int code = h->applies_to();
    if (clear_radius && g && g->geometry() && g->geometry()->radial()) {
        int links = 0;
        if (KLN3_hr_node_list* list = g->hr_list())
            links = list->count();
        if (links == g->radial_dof())
            code &= ~6;
    }
    return code;
}

bool star_or_dependence(KLN3_d_node* d)
{
    return d->star_d_node() || d->type() == dependence || d->type() == resolving_dependence;
}

} // namespace

bool KLN3_g_node::measured_degrees_of_freedom(int comp_a, KLN3_g_node* other, int comp_b, bool* changed)
{
    if (!jiggled_computed() || !other->jiggled_computed())
        return false;
    *changed = status() == under_defined || other->status() == under_defined;
    if (status() == well_defined_17 && other->status() == well_defined_17)
        return true;
    KLN3_geometry* ga = geometry();
    KLN3_geometry* gb = other->geometry();
    if (!ga || !gb)
        return false;
    // G1, G2: the two geometries as the host placed them; G3, G4: moved on
    // by their changes between the two solutions.
    std::unique_ptr<KLN3_geometry> g1(copy_at_host_position(ga));
    std::unique_ptr<KLN3_geometry> g3(copy_at_host_position(ga));
    std::unique_ptr<KLN3_geometry> g2(copy_at_host_position(gb));
    std::unique_ptr<KLN3_geometry> g4(copy_at_host_position(gb));
    if (!g1 || !g2 || !g3 || !g4)
        return false;
    const relative_move move_a = move_between_solutions(ga);
    const relative_move move_b = move_between_solutions(gb);
    KLN3_temp_apply_transforms regular(ga->g3_globals(), KLN3_AT_NORMAL);
    g1->reset_for_compute();
    g2->reset_for_compute();
    g3->concatenate_transform(&move_a.transform, KLN3_TRANSFORM_REASON_NONE);
    g3->concatenate_offset(move_a.offset, 0);
    g4->concatenate_transform(&move_b.transform, KLN3_TRANSFORM_REASON_NONE);
    g4->concatenate_offset(move_b.offset, 0);
    if ((comp_a & 1) && (comp_b & 1)) {
        double angle12 = 0.0;
        double angle34 = 0.0;
        if (!g1->measured_angle(g2.get(), &angle12) || !g3->measured_angle(g4.get(), &angle34))
            return false;
        *changed = std::fabs(angle12 - angle34) > kln3_globals().resnor();
        if (*changed || comp_a == 1)
            return true;
    }
    if (n_parameters(false) > 0 || other->n_parameters(false) > 0)
        return false;
    const auto alias_a = static_cast<KLN3_alias_type>(g_comp_what_alias(comp_a));
    const auto alias_b = static_cast<KLN3_alias_type>(other->g_comp_what_alias(comp_b));
    KLN3_g3_globals& globals = kln3_globals();
    KLN3_help_point h1(globals, g1.get(), alias_a);
    KLN3_help_point h2(globals, g2.get(), alias_b);
    KLN3_help_point h3(globals, g3.get(), alias_a);
    KLN3_help_point h4(globals, g4.get(), alias_b);
    for (KLN3_help_point* h : {&h1, &h2, &h3, &h4})
        if (h->has_parameter() || h->has_uv_parameters())
            return false;
    if (!g1->turning_point(nullptr, g2.get(), nullptr, &h1, &h2, alias_a, alias_b, nullptr) ||
        !g3->turning_point(nullptr, g4.get(), nullptr, &h3, &h4, alias_a, alias_b, nullptr))
        return false;
    const double before = (h2.vector() - h1.vector()).length();
    const double after = (h4.vector() - h3.vector()).length();
    *changed = std::fabs(before - after) > globals.resabs();
    return true;
}

int KLN3_g_node::rigid_triangle(KLN3_h_node* h1, KLN3_h_node* h2)
{
    KLN3_d_node* d1 = h1->dimension_node();
    KLN3_d_node* d2 = h2->dimension_node();
    if (d1->star_d_node() || d2->star_d_node())
        return -1;
    if (d1->type() == dependence || d1->type() == resolving_dependence || d2->type() == dependence ||
        d2->type() == resolving_dependence)
        return 0;
    bool angular;
    if (d1->purely_angular() && d2->purely_angular())
        angular = true;
    else if (d1->purely_positional() && d2->purely_positional())
        angular = false;
    else
        return -1;
    int c1 = h1->applies_to();
    int c2 = h2->applies_to();
    if (c1 != all_components && c2 != all_components && c1 != c2) {
        c1 = applied_component(h1, this, true);
        c2 = applied_component(h2, this, true);
        if ((c1 & c2) == 0)
            return 0;
    }
    KLN3_g_node* f1 = h1->other() ? h1->other()->geometry_node() : nullptr;
    KLN3_g_node* f2 = h2->other() ? h2->other()->geometry_node() : nullptr;
    if (!f1 || !f2)
        return -1;
    if (f1->fixed() && f2->fixed())
        return 1;
    if (f1->still_in_set() && f1->set() && f1->set() == f2->set() && f2->still_in_set())
        return 1;
    const int e = applied_component(h1->other(), f1, true);
    const int f = applied_component(h2->other(), f2, true);
    // A bond of one far geometry whose far end is equivalent to the other
    // far geometry closes the triangle.
    auto closes = [&](KLN3_g_node* from, int from_code, KLN3_g_node* to, int to_code) {
        KLN3_h_node_stack bonds;
        from->store_bonds(from_code, &bonds);
        for (KLN3_h_node* h : bonds) {
            KLN3_d_node* d = h->dimension_node();
            if (star_or_dependence(d) || (angular && !d->purely_angular()))
                continue;
            KLN3_h_node* far = h->other();
            KLN3_g_node* g = far ? far->geometry_node() : nullptr;
            if (!g)
                continue;
            if ((applied_component(far, g, false) & (to_code & ~(to->geometry() && to->geometry()->radial() ? 4 : 0))) ==
                0)
                continue;
            if (g == to || g->geometrically_equivalent(to_code, to))
                return true;
        }
        return false;
    };
    if (closes(f1, e, f2, f) || closes(f2, f, f1, e))
        return 1;
    bool changed = false;
    if (!f1->measured_degrees_of_freedom(e, f2, f, &changed))
        return -1;
    return changed ? 0 : 1;
}

namespace {

// The kinds whose coincidences and tangencies count one constraint when
// the geometry lies in a plane: lines, circles, ellipses and planar
// parametric and spline curves.
bool planar_kind(const KLN3_g_node* g)
{
    const int t = g->type();
    return t == 1 || t == 2 || t == 3 || (t == 9 && (g->type_bp() & 0x10000)) || (t == 10 && (g->type_bp() & 0x20000));
}

// The kinds a tangency counts one against: line, circle, ellipse, plane,
// cylinder, torus, cone, sweep, sweep-spline and spin surfaces, planar
// parametric and spline curves, linear and circular patterns.
bool tangent_kind(const KLN3_g_node* g)
{
    switch (static_cast<int>(g->type())) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 12: case 13: case 16: case 20: case 21:
        return true;
    case 9:
        return (g->type_bp() & 0x10000) != 0;
    case 10:
        return (g->type_bp() & 0x20000) != 0;
    default:
        return false;
    }
}

} // namespace

bool KLN3_g_node::allowed_chirality_change()
{
    if (chirality_ == 1)
        return false;
    if (chirality_ == 2)
        return true;
    std::vector<KLN3_h_node*> active;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() == 0)
            active.push_back(h);
    }
    int count = 0;
    const bool planar = planar_kind(this);
    for (KLN3_h_node* h : active) {
        KLN3_d_node* d = h->dimension_node();
        KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
        int n = d->n_constraints();
        if (planar && far && geometry() && far->geometry()) {
            if (d->type() == coincidence && geometry()->same_coplanar_class(KLN3_ALIAS_PLANE, far->geometry(), KLN3_ALIAS_PLANE))
                n = 1;
            else if (d->type() == tangency && far->parallel(this) && tangent_kind(far))
                n = 1;
        }
        count += n;
    }
    for (std::size_t i = 0; i < active.size(); ++i) {
        KLN3_d_node* di = active[i]->dimension_node();
        if (di->type() == parallel_dimension)
            continue;
        for (std::size_t j = i + 1; j < active.size(); ++j) {
            KLN3_d_node* dj = active[j]->dimension_node();
            if (dj->type() == parallel_dimension)
                continue;
            const int r = rigid_triangle(active[i], active[j]);
            KLN3_set_g_node* si = di->inside_set(false);
            if (r == 0 || (r == 1 && si && si == dj->inside_set(false))) {
                chirality_ = 1;
                return false;
            }
        }
    }
    // Two constraints suffice when every non-parallel dimension is purely
    // angular (the last one counts only after an earlier non-parallel one).
    bool all_angular = true;
    bool earlier_non_parallel = false;
    for (std::size_t i = 0; i < active.size(); ++i) {
        KLN3_d_node* d = active[i]->dimension_node();
        if (d->type() == parallel_dimension)
            continue;
        const bool last = i + 1 == active.size();
        if (!last || earlier_non_parallel) {
            if (!d->purely_angular())
                all_angular = false;
        }
        earlier_non_parallel = true;
    }
    const int needed = all_angular ? 2 : degrees_of_freedom();
    if (count < needed)
        return false;
    chirality_ = 2;
    return true;
}
