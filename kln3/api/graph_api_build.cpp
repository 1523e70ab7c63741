// The operations of the graph API that change the model: adding
// geometries, dimensions, radius-like dimensions, equations, variables,
// terms and parameter nodes, erasing, fixing, labels, host pointers and
// biases. A refused change returns null or false, changes nothing and
// tells the host nothing.

#include "kln3/api/base_frustum.h"
#include "kln3/api/dimension_checks.h"
#include "kln3/api/graph_api.h"
#include "kln3/api/rnv_callbacks.h"
#include "kln3/api/ylt_callbacks.h"
#include "kln3/base/idimension_system.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

namespace dc = KLN3_dimension_codes;

namespace {

KLN3_application_dimension* host_dimension(void* dimension)
{
    return static_cast<KLN3_application_dimension*>(dimension);
}

// The dimension types whose nodes are of a kind of their own (equal
// radii, equal derivatives, surface normals, equal pattern values); those
// kinds cannot be made yet, so such a dimension is refused.
bool needs_own_node_kind(int type)
{
    switch (type) {
    case dc::equal_radius:
    case dc::equal_half_angle:
    case dc::equal_pattern_value:
    case dc::equal_direction:
    case dc::equal_curvature:
    case dc::equal_first_derivative:
    case dc::equal_second_derivative:
    case dc::equal_curvature_vector:
    case dc::equal_curvature_direction:
    case dc::surface_normal:
        return true;
    default:
        return false;
    }
}

// Makes a value node dormant: it leaves solving and waits in the dormant
// list of its kind.
void make_dormant(KLN3_v_node* node, KLN3_node_list* dormant_list)
{
    node->set_dormant(true);
    if (dormant_list)
        node->move_to_list(dormant_list, nullptr);
}

} // namespace

bool KLN3_graph_api::host_makes_dormant(KLN3_base_frustum* frustum, int kind, void* application) const
{
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, globals());
    return f && f->make_dormant_during_add(static_cast<KLN3_node_type>(kind), application) != 0;
}

// Geometries.

KLN3_g_node* KLN3_graph_api::add_g(void* geometry, KLN3_base_frustum* frustum)
{
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, globals());
    if (!f || !geometry)
        return nullptr;
    const KLN3_geometry_type type = f->g_identify(static_cast<KLN3_application_geometry*>(geometry));
    if (type == KLN3_GT_OTHER_PUBLIC_KIND || type == KLN3_GT_SPLINE_CURVE || type == KLN3_GT_UNKNOWN)
        return nullptr;
    KLN3_g_node* node = add_application_g_node(type, geometry, f);
    if (node)
        g_just_added(node);
    return node;
}

KLN3_g_node* KLN3_graph_api::add_application_g_node(KLN3_geometry_type type, void* geometry,
                                                    KLN3_base_frustum* frustum)
{
    return graph_->add_application_g_node(type, static_cast<KLN3_application_geometry*>(geometry), frustum);
}

// A new geometry joins the world set in p3 mode. The next evaluation
// starts from scratch: the incremental resolution of a single new node
// into an evaluated partition needs the resolve cases of the node kinds,
// so the system is initialised instead.
void KLN3_graph_api::g_just_added(KLN3_g_node* node)
{
    if (!node->set_gnode() && globals().settings().p3_mode_active())
        move_to_set(node, nullptr);
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    ylt_callbacks().add_g();
}

// Dimensions.

KLN3_d_node* KLN3_graph_api::add_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_base_frustum* frustum)
{
    if (!dimension || !g1 || !g2 || !graph_->contains(g1) || !graph_->contains(g2))
        return nullptr;
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, globals());
    if (!f)
        return nullptr;
    const int type = f->pair_dimension_type(host_dimension(dimension), g1, g2);
    int c1 = -1, c2 = -1, r1 = KLN3_RADIUS, r2 = KLN3_RADIUS;
    if (!KLN3_dimension_valid_between(globals(), dimension, g1, g2, type, &c1, &c2, &r1, &r2, f))
        return nullptr;
    KLN3_idimension_system* s = idim_sys();
    const bool for_ylt = s && s->solving_for_ylt();
    if (for_ylt && f == system_frustum())
        return check_for_ylt_bond(dimension, g1, g2, c1, c2, type, r1, r2, f);
    if (needs_own_node_kind(type))
        return nullptr;

    rnv_callbacks().add_d(g1, g2);
    ylt_callbacks().add_v();
    if (!for_ylt) {
        g1->update_cache(false, false);
        g2->update_cache(false, false);
    }
    auto holder = collapse_partitions();
    if (s)
        s->initialise();
    KLN3_i_partition* p = unique_partition();
    auto* node = new KLN3_d_node(globals(), dimension, g1, g2, c1, c2, p->dimension_list(), type, f);
    if (s)
        s->constraint_added(node, false);
    if (host_makes_dormant(f, KLN3_D_NODE, dimension))
        make_dormant(node, p->dormant_d_list());
    if (s)
        s->constraint_added(node, node->dormant());
    return node;
}

KLN3_d_node* KLN3_graph_api::add_d(void* dimension, KLN3_p_node* p1, KLN3_p_node* p2)
{
    if (!dimension || !p1 || !p2)
        return nullptr;
    KLN3_base_frustum* f = system_frustum();
    if (!f)
        return nullptr;
    const int type = static_cast<int>(f->dimension_type(host_dimension(dimension)));
    if (type != dc::equal_parameter && type != dc::curve_length)
        return nullptr;
    // Equal-parameter and curve-length dimensions are node kinds of their
    // own, which cannot be made yet.
    return nullptr;
}

KLN3_d_node* KLN3_graph_api::add_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_basic_g_node* third,
                                   KLN3_base_frustum* frustum)
{
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, globals());
    if (!f || !dimension)
        return nullptr;
    const int type = static_cast<int>(f->dimension_type(host_dimension(dimension)));
    if (!KLN3_three_ended_dimension_valid(dimension, g1, g2, third, type))
        return nullptr;
    if (type != dc::pattern_reference && type != dc::relative_transform_reference) {
        // Midpoint, symmetric, planar-angle and patterned dimensions are
        // node kinds of their own, which cannot be made yet.
        return nullptr;
    }
    // These two types pass the check but make no node.
    ylt_callbacks().add_v();
    KLN3_idimension_system* s = idim_sys();
    if (!s || !s->solving_for_ylt()) {
        g1->update_cache(false, false);
        g2->update_cache(false, false);
        if (KLN3_g_node* g3 = third->gnode())
            g3->update_cache(false, false);
    }
    auto holder = collapse_partitions();
    if (s)
        s->initialise();
    return nullptr;
}

KLN3_d_node* KLN3_graph_api::add_bounded_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2)
{
    if (!dimension || !g1 || !g2 || !graph_->contains(g1) || !graph_->contains(g2))
        return nullptr;
    KLN3_base_frustum* f = system_frustum();
    if (!f)
        return nullptr;
    const int type = static_cast<int>(f->dimension_type(host_dimension(dimension)));
    if (type != dc::distance && type != dc::angle)
        return nullptr;
    int c1 = -1, c2 = -1, r1 = KLN3_RADIUS, r2 = KLN3_RADIUS;
    if (!KLN3_dimension_valid_between(globals(), dimension, g1, g2, type, &c1, &c2, &r1, &r2, f))
        return nullptr;
    bool has_minimum = false, has_maximum = false;
    double minimum = 0.0, maximum = 0.0;
    f->dimension_bounds(host_dimension(dimension), &has_minimum, &minimum, &has_maximum, &maximum, false);
    if (!has_minimum && !has_maximum)
        return nullptr;
    // Bounded and inequality dimensions are node kinds of their own, which
    // cannot be made yet.
    return nullptr;
}

KLN3_d_node* KLN3_graph_api::add_info_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_base_frustum* frustum)
{
    if (!dimension || !g1 || !g2 || g1 == g2 || !graph_->contains(g1) || !graph_->contains(g2) ||
        !KLN3_dimensionable(g1) || !KLN3_dimensionable(g2))
        return nullptr;
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, globals());
    if (!f)
        return nullptr;
    const int type = static_cast<int>(f->dimension_type(host_dimension(dimension)));
    if (type != dc::coincident)
        return nullptr;
    int c1 = -1, c2 = -1;
    if (!f->dimension_end_component(host_dimension(dimension), type, g1, &c1) ||
        !f->dimension_end_component(host_dimension(dimension), type, g2, &c2))
        return nullptr;
    const KLN3_geometry_type k1 = KLN3_end_kind(g1->type(), c1);
    const KLN3_geometry_type k2 = KLN3_end_kind(g2->type(), c2);
    const auto on_surface = [](KLN3_geometry_type k) {
        return k == KLN3_GT_POINT || k == KLN3_GT_CIRCLE || k == KLN3_GT_PARAMETRIC_CURVE ||
               k == KLN3_GT_SPLINE_CURVE;
    };
    if (!((k1 == KLN3_GT_PARAMETRIC_SURFACE && on_surface(k2)) ||
          (k2 == KLN3_GT_PARAMETRIC_SURFACE && on_surface(k1))))
        return nullptr;
    KLN3_idimension_system* s = idim_sys();
    const bool for_ylt = s && s->solving_for_ylt();
    if (!for_ylt && (!KLN3_dimension_point_valid(globals(), dimension, g1, g2, k1, k2, type, f) ||
                     !KLN3_dimension_point_valid(globals(), dimension, g2, g1, k2, k1, type, f)))
        return nullptr;
    rnv_callbacks().add_d(g1, g2);
    ylt_callbacks().add_v();
    if (!for_ylt) {
        g1->update_cache(false, false);
        g2->update_cache(false, false);
    }
    auto holder = collapse_partitions();
    if (s)
        s->initialise();
    auto* node = new KLN3_d_node(globals(), dimension, g1, g2, c1, c2, unique_partition()->dimension_list(),
                                 dc::coincident, f);
    node->set_info(true);
    if (s)
        s->constraint_added(node, false);
    return node;
}

KLN3_r_node* KLN3_graph_api::add_r(void* dimension, KLN3_basic_g_node* node, KLN3_base_frustum* frustum)
{
    if (!dimension || !node || !graph_->contains(node))
        return nullptr;
    KLN3_base_frustum* f = KLN3_frustum_or_system(frustum, globals());
    if (!f)
        return nullptr;
    KLN3_g_node* g = node->gnode();
    int kind = 0;
    if (g && (g->type() == KLN3_GT_LINEAR_PATTERN || g->type() == KLN3_GT_CIRCULAR_PATTERN) &&
        g->pattern_ref_node())
        kind = KLN3_PATTERN_VALUE;
    else
        kind = static_cast<int>(f->dimension_type(host_dimension(dimension)));
    if (!node->radius_type_valid(kind))
        return nullptr;
    KLN3_idimension_system* s = idim_sys();
    if (g && (!s || !s->solving_for_ylt()))
        g->update_cache(false, false);
    auto holder = collapse_partitions();
    if (s)
        s->initialise();
    ylt_callbacks().add_v();
    KLN3_i_partition* p = unique_partition();
    auto* r = new KLN3_r_node(globals(), dimension, node, p->radius_list(), kind, f);
    if (s)
        s->constraint_added(r, false);
    if (host_makes_dormant(f, KLN3_R_NODE, dimension))
        make_dormant(r, p->dormant_r_list());
    return r;
}

// Equations, variables and terms.

KLN3_e_node* KLN3_graph_api::add_e(void* equation)
{
    KLN3_idimension_system* s = idim_sys();
    if (s)
        s->initialise();
    KLN3_base_frustum* f = system_frustum();
    if (!f || !equation)
        return nullptr;
    const int type = static_cast<int>(f->equation_type(static_cast<KLN3_application_equation*>(equation)));
    if (type != KLN3_LINEAR_EQUATION && type != KLN3_NON_LINEAR_EQUATION && type != KLN3_LINEAR_INEQUALITY)
        return nullptr;
    auto holder = collapse_partitions();
    KLN3_i_partition* p = unique_partition();
    auto* e = new KLN3_e_node(globals(), equation, p->equation_list(), type != KLN3_NON_LINEAR_EQUATION,
                              type == KLN3_LINEAR_INEQUALITY);
    e->set_frustum(f);
    if (s)
        s->constraint_added(e, false);
    ylt_callbacks().add_v();
    if (host_makes_dormant(f, KLN3_E_NODE, equation))
        make_dormant(e, p->dormant_e_list());
    return e;
}

KLN3_e_node* KLN3_graph_api::add_e(void* equation, double constant)
{
    KLN3_idimension_system* s = idim_sys();
    if (s)
        s->initialise();
    KLN3_base_frustum* f = system_frustum();
    if (!f || !equation)
        return nullptr;
    const int type = static_cast<int>(f->equation_type(static_cast<KLN3_application_equation*>(equation)));
    if (type != KLN3_LINEAR_EQUATION && type != KLN3_LINEAR_INEQUALITY)
        return nullptr;
    auto holder = collapse_partitions();
    KLN3_i_partition* p = unique_partition();
    auto* e = new KLN3_e_node(globals(), equation, p->equation_list(), type == KLN3_LINEAR_INEQUALITY, constant);
    e->set_frustum(f);
    if (s)
        s->constraint_added(e, false);
    ylt_callbacks().add_v();
    if (host_makes_dormant(f, KLN3_E_NODE, equation))
        make_dormant(e, p->dormant_e_list());
    return e;
}

KLN3_g_node* KLN3_graph_api::add_pattern_array_g(void* geometry, int count, KLN3_basic_g_node** members,
                                                 KLN3_base_frustum* frustum)
{
    (void)geometry, (void)frustum;
    if (count < 1 || count > 3 || !members)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        KLN3_basic_g_node* m = members[i];
        if (!m || (m->type() != KLN3_GT_LINEAR_PATTERN && m->type() != KLN3_GT_CIRCULAR_PATTERN))
            return nullptr;
    }
    // The array-pattern node, which combines the patterns, cannot be made
    // yet.
    return nullptr;
}

KLN3_variable_g_node* KLN3_graph_api::add_v(void* variable)
{
    return add_v_core(variable, nullptr);
}

KLN3_variable_g_node* KLN3_graph_api::add_v(void* variable, KLN3_v_node* value_node)
{
    if (!value_node || !graph_->contains(value_node))
        return nullptr;
    return add_v_core(variable, value_node);
}

KLN3_variable_g_node* KLN3_graph_api::add_v_core(void* variable, KLN3_v_node* value_node)
{
    KLN3_idimension_system* s = idim_sys();
    KLN3_base_frustum* f = system_frustum();
    KLN3_variable_g_node* v = nullptr;
    if (!value_node) {
        auto holder = collapse_partitions();
        if (s)
            s->initialise();
        v = new KLN3_variable_g_node(globals(), variable, unique_partition()->unknown_list(), nullptr, f);
        if (s)
            s->freedom_added(v);
    } else {
        // The value of the dimension or radius node becomes variable.
        auto* d = dynamic_cast<KLN3_d_node*>(value_node);
        const int kind = d ? KLN3_D_NODE : KLN3_R_NODE;
        v = value_node->variable_g();
        if (!v) {
            auto holder = collapse_partitions();
            if (s)
                s->initialise();
            v = new KLN3_variable_g_node(globals(), variable, unique_partition()->unknown_list(), nullptr, f);
            v->tie_to(value_node);
        }
        if (d)
            d->set_roots();
        if (host_makes_dormant(f, kind, variable)) {
            v->make_dormant();
        }
        if (s) {
            s->freedom_added(v);
            s->constraint_added(value_node, false);
        }
    }
    ylt_callbacks().add_v();
    v->update_cache();
    return v;
}

template <typename Coefficient>
bool KLN3_graph_api::add_coefficient(Coefficient coefficient, KLN3_e_node* equation, KLN3_variable_g_node* variable)
{
    if (!equation || !variable || !graph_->contains(equation) || !graph_->contains(variable))
        return false;
    KLN3_idimension_system* s = idim_sys();
    if (s)
        s->initialise();
    // A term of this variable in the equation already: it is removed.
    for (KLN3_node_iter it(variable->cf_list()); it.cur(); it.next()) {
        auto* term = static_cast<KLN3_cf_node*>(it.cur());
        if (term->equation() == equation) {
            auto holder = collapse_partitions();
            term->erase();
            if (s)
                s->constraint_added(equation, equation->dormant());
            return false;
        }
    }
    KLN3_cf_node* term = variable->add_reference(equation, coefficient);
    if (!term)
        return false;
    auto holder = collapse_partitions();
    equation->add_term(term);
    if (s)
        s->constraint_added(equation, equation->dormant());
    // A term of a dormant equation is dormant with it.
    if (equation->dormant())
        term->set_state(4);
    return true;
}

bool KLN3_graph_api::add_v_to_e(void* coefficient, KLN3_e_node* equation, KLN3_variable_g_node* variable)
{
    return add_coefficient(coefficient, equation, variable);
}

bool KLN3_graph_api::add_v_to_e(double coefficient, KLN3_e_node* equation, KLN3_variable_g_node* variable)
{
    if (equation && !equation->linear_equation())
        return false;
    return add_coefficient(coefficient, equation, variable);
}

KLN3_p_node* KLN3_graph_api::parameter_node(void* parameter, KLN3_g_node* g, KLN3_d_node* d)
{
    if (!g || !d || !graph_->contains(g) || !graph_->contains(d))
        return nullptr;
    KLN3_h_node* h = d->active();
    if (!h)
        return nullptr;
    if (h->basic_gnode() != g) {
        h = h->other();
        if (!h || h->basic_gnode() != g)
            return nullptr;
    }
    // An existing parameter node of this end is found again.
    if (KLN3_i_partition* p = g->partition())
        for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(p->unknown_list()),
                                     static_cast<KLN3_node_list*>(p->dormant_list())})
            for (KLN3_node_iter it(list); it.cur(); it.next())
                if (KLN3_p_node* pn = static_cast<KLN3_basic_g_node*>(it.cur())->pnode())
                    if (pn->geometry_node() == g && pn->h_node() == h)
                        return pn;
    auto* pn = new KLN3_p_node(globals(), unique_partition()->unknown_list(), g, h);
    pn->set_application_pointer(parameter);
    if (KLN3_idimension_system* s = idim_sys()) {
        s->freedom_added(pn);
        s->connect_freedom(pn, d);
    }
    return pn;
}

// Erasing.

void KLN3_graph_api::erase(KLN3_basic_g_node* node)
{
    if (!node || !graph_->contains(node))
        return;
    KLN3_idimension_system* s = idim_sys();
    if (node->fixed())
        collapse_partitions();
    KLN3_g_node* g = node->gnode();
    if (!g) {
        // A variable or parameter node.
        auto holder = collapse_partitions();
        if (s)
            s->initialise();
        node->erase();
        return;
    }
    rnv_callbacks().erase_g(g);
    ylt_callbacks().erase_g(g);
    KLN3_set_g_node* set = g->set_gnode();
    if (set && globals().settings().p3_mode_active()) {
        // Members leave the set before it goes.
        auto holder = collapse_partitions();
        while (KLN3_node* m = set->sinodes()->head()) {
            KLN3_g_node* member = static_cast<KLN3_si_node*>(m)->gnode();
            if (!member || !move_to_set(member, nullptr))
                m->erase();
        }
    }
    const bool attached = g->h_list()->head() != nullptr || g->pruned_list()->head() != nullptr ||
                          (set && (set->sinodes()->head() || set->dormant_sinodes()->head())) ||
                          (g->set() && g->fixed_type(false) > 2);
    auto holder = collapse_partitions();
    if (attached && s)
        s->initialise();
    g->erase();
}

void KLN3_graph_api::erase(KLN3_d_node* node)
{
    if (!node || !graph_->contains(node))
        return;
    auto holder = collapse_partitions();
    ylt_callbacks().erase_v();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    node->erase();
}

void KLN3_graph_api::erase(KLN3_e_node* node)
{
    if (!node || !graph_->contains(node))
        return;
    auto holder = collapse_partitions();
    ylt_callbacks().erase_v();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    node->erase();
}

void KLN3_graph_api::erase(KLN3_r_node* node)
{
    if (!node || !graph_->contains(node))
        return;
    auto holder = collapse_partitions();
    ylt_callbacks().erase_v();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    node->erase();
}

void KLN3_graph_api::erase(KLN3_p_node* node)
{
    if (!node || !graph_->contains(node))
        return;
    auto holder = collapse_partitions();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    node->erase();
}

// Fixing, pointers, labels and biases.

void KLN3_graph_api::fix(KLN3_basic_g_node* node)
{
    if (!node || !graph_->contains(node))
        return;
    rnv_callbacks().fix();
    ylt_callbacks().fix();
    auto holder = collapse_partitions();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    if (node->toggle_fix())
        node->output_instant_status();
}

void KLN3_graph_api::fix(KLN3_p_node* node)
{
    if (!node || !graph_->contains(node))
        return;
    auto holder = collapse_partitions();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    if (node->toggle_fix())
        node->output_instant_status();
}

void KLN3_graph_api::change_app_pointer(KLN3_basic_g_node* node, void* pointer, KLN3_base_frustum* frustum)
{
    if (!node || !graph_->contains(node))
        return;
    node->set_application_pointer(pointer);
    node->set_frustum(KLN3_frustum_or_system(frustum, globals()));
    if (KLN3_g_node* g = node->gnode())
        ylt_callbacks().change_pointer(g);
}

void KLN3_graph_api::set_label(KLN3_basic_g_node* node, const char* label)
{
    if (node && graph_->contains(node))
        node->set_text_label(label);
}

void KLN3_graph_api::set_label(KLN3_d_node* node, const char* label)
{
    if (node && graph_->contains(node))
        node->set_text_label(label);
}

void KLN3_graph_api::set_label(KLN3_e_node* node, const char* label)
{
    if (node && graph_->contains(node))
        node->set_text_label(label);
}

void KLN3_graph_api::set_label(KLN3_r_node* node, const char* label)
{
    if (node && graph_->contains(node))
        node->set_text_label(label);
}

void KLN3_graph_api::set_label(KLN3_p_node* node, const char* label)
{
    if (node && graph_->contains(node))
        node->set_text_label(label);
}

namespace {

bool resolve_bias_type(KLN3_bias bias, KLN3_res_bias_type* type)
{
    if (bias == KLN3_BIAS_TRANSFORM_STRONG)
        *type = KLN3_RES_BIAS_STRONG;
    else if (bias == KLN3_BIAS_TRANSFORM_WEAK)
        *type = KLN3_RES_BIAS_WEAK;
    else
        return false;
    return true;
}

} // namespace

bool KLN3_graph_api::add_bias(KLN3_basic_g_node* node, KLN3_bias bias, double value, KLN3_bias_component component)
{
    KLN3_g_node* g = node && graph_->contains(node) ? node->gnode() : nullptr;
    KLN3_res_bias_type type;
    if (!g || !resolve_bias_type(bias, &type))
        return false;
    // Biases on single components need the component records of the
    // geometry kinds; the whole geometry takes one.
    if (component != KLN3_BIAS_COMPONENT_WHOLE)
        return false;
    if (KLN3_set_g_node* set = g->set_gnode()) {
        if (!set->add_user_bias(type, value))
            return false;
    } else if (!g->add_user_bias(type, value, 0)) {
        return false;
    }
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    return true;
}

bool KLN3_graph_api::add_bias(KLN3_p_node* node, KLN3_bias bias, double value)
{
    if (!node || !graph_->contains(node))
        return false;
    KLN3_res_bias_type type;
    if (resolve_bias_type(bias, &type))
        node->resolve_bias().set_user_bias(type, value);
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    return true;
}

bool KLN3_graph_api::add_bias(KLN3_variable_g_node* node, KLN3_bias bias, double value)
{
    if (!node || !graph_->contains(node))
        return false;
    KLN3_res_bias_type type;
    if (resolve_bias_type(bias, &type))
        node->resolve_bias().set_user_bias(type, value);
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
    return true;
}

void KLN3_graph_api::remove_all_solving_biases(int flag)
{
    graph_->remove_all_solving_biases(flag);
}

void KLN3_graph_api::set_p3_mode(bool on)
{
    auto holder = collapse_partitions();
    if (on)
        graph_->activate_p3_mode();
    else
        graph_->deactivate_p3_mode();
}

void KLN3_graph_api::reset()
{
    auto holder = collapse_partitions();
    if (KLN3_idimension_system* s = idim_sys())
        s->initialise();
}

// While the assembly-constraint library drives the solver, its automatic
// dimension in progress would be compared with the host dimension and
// adopted; that comparison needs the cached dimension data, so such a
// dimension is refused. Otherwise the node is made as add_d makes it.
KLN3_d_node* KLN3_graph_api::check_for_ylt_bond(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, int component1,
                                                int component2, int type, int radius_kind1, int radius_kind2,
                                                KLN3_base_frustum* frustum)
{
    (void)radius_kind1, (void)radius_kind2;
    if (ylt_callbacks().current_autodim())
        return nullptr;
    if (needs_own_node_kind(type))
        return nullptr;
    auto holder = collapse_partitions();
    KLN3_idimension_system* s = idim_sys();
    if (s)
        s->initialise();
    auto* node = new KLN3_d_node(globals(), dimension, g1, g2, component1, component2,
                                 unique_partition()->dimension_list(), type, frustum);
    if (s)
        s->constraint_added(node, false);
    ylt_callbacks().updated_bond_from_kln(node);
    return node;
}
