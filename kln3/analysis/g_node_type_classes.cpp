// The type-class memberships of geometry, variable and basic nodes: the
// holders, the accessors by component code, the sub-classes of each
// geometry type and the making of a node's classes.

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/dir_type_class.h"
#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/pos_type_class.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/g_component.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

namespace {

// The pair of a holder that serves a component code, for reading; -1 none.
int pair_of(int code)
{
    if (code & 0x100)
        return KLN3_TNP_CONE;
    if ((code & 0xc6) == 0xc6)
        return KLN3_TNP_TORUS;
    if (code & 0x400)
        return KLN3_TNP_SPIN_SURFACE;
    if (code & 0x1000)
        return KLN3_TNP_ELLIPSE;
    switch (code) {
    case 1: return KLN3_TNP_DIRECTION;
    case 17: return KLN3_TNP_LINEAR_PATTERN;
    case 32: return KLN3_TNP_POINT;
    case 34: return KLN3_TNP_SPHERE;
    case 64: case 65: return KLN3_TNP_LINE;
    case 66: case 67: return KLN3_TNP_CYLINDER;
    case 81: return KLN3_TNP_CIRCULAR_PATTERN;
    case 128: case 129: return KLN3_TNP_PLANE;
    case 192: case 193: case 194: case 195: return KLN3_TNP_CIRCLE;
    case 198: case 199: return KLN3_TNP_TORUS;
    case 256: case 320: case 321: case 329: return KLN3_TNP_CONE;
    case 513: return KLN3_TNP_SWEEP_SURFACE;
    case 1024: case 1089: return KLN3_TNP_SPIN_SURFACE;
    case 2048: case 2177: return KLN3_TNP_PARAMETRIC_CURVE;
    case 4096: case 4289: return KLN3_TNP_ELLIPSE;
    case 8192: return KLN3_TNP_PARAMETRIC_SURFACE;
    case 0x4000: case 0xc000: return KLN3_TNP_RELATIVE_TRANSFORM;
    default: return -1;
    }
}

KLN3_type_node* read_pair(const KLN3_type_nodes* h, int pair)
{
    switch (pair) {
    case KLN3_TNP_DIRECTION: return h->direction();
    case KLN3_TNP_VARIABLE: return h->variable();
    case KLN3_TNP_POINT: return h->point();
    case KLN3_TNP_LINE: return h->line();
    case KLN3_TNP_PLANE: return h->plane();
    case KLN3_TNP_CIRCLE: return h->circle();
    case KLN3_TNP_ELLIPSE: return h->ellipse();
    case KLN3_TNP_PARAMETRIC_CURVE: return h->parametric_curve();
    case KLN3_TNP_SPHERE: return h->sphere();
    case KLN3_TNP_CYLINDER: return h->cylinder();
    case KLN3_TNP_CONE: return h->cone();
    case KLN3_TNP_TORUS: return h->torus();
    case KLN3_TNP_SWEEP_SURFACE: return h->sweep_surface();
    case KLN3_TNP_SPIN_SURFACE: return h->spin_surface();
    case KLN3_TNP_PARAMETRIC_SURFACE: return h->parametric_surface();
    case KLN3_TNP_LINEAR_PATTERN: return h->linear_pattern();
    case KLN3_TNP_CIRCULAR_PATTERN: return h->circular_pattern();
    case KLN3_TNP_RELATIVE_TRANSFORM: return h->relative_transform();
    default: return nullptr;
    }
}

void write_pair(KLN3_type_nodes* h, int pair, KLN3_type_node* n)
{
    switch (pair) {
    case KLN3_TNP_DIRECTION: h->set_direction(n); break;
    case KLN3_TNP_VARIABLE: h->set_variable(n); break;
    case KLN3_TNP_POINT: h->set_point(n); break;
    case KLN3_TNP_LINE: h->set_line(n); break;
    case KLN3_TNP_PLANE: h->set_plane(n); break;
    case KLN3_TNP_CIRCLE: h->set_circle(n); break;
    case KLN3_TNP_ELLIPSE: h->set_ellipse(n); break;
    case KLN3_TNP_PARAMETRIC_CURVE: h->set_parametric_curve(n); break;
    case KLN3_TNP_SPHERE: h->set_sphere(n); break;
    case KLN3_TNP_CYLINDER: h->set_cylinder(n); break;
    case KLN3_TNP_CONE: h->set_cone(n); break;
    case KLN3_TNP_TORUS: h->set_torus(n); break;
    case KLN3_TNP_SWEEP_SURFACE: h->set_sweep_surface(n); break;
    case KLN3_TNP_SPIN_SURFACE: h->set_spin_surface(n); break;
    case KLN3_TNP_PARAMETRIC_SURFACE: h->set_parametric_surface(n); break;
    case KLN3_TNP_LINEAR_PATTERN: h->set_linear_pattern(n); break;
    case KLN3_TNP_CIRCULAR_PATTERN: h->set_circular_pattern(n); break;
    case KLN3_TNP_RELATIVE_TRANSFORM: h->set_relative_transform(n); break;
    default: break;
    }
}

// The sub-classes of each geometry type and their equivalence codes.
struct sub_class_row {
    int n;
    int codes[5];
    int n_equiv;
    int equiv[5];
};

sub_class_row sub_classes_of(int type)
{
    switch (type) {
    case 0: return {1, {32}, 1, {32}};
    case 1: return {2, {1, 65}, 2, {1, 64}};
    case 2: return {4, {1, 65, 129, 195}, 3, {1, 64, 128}};
    case 3: return {4, {1, 65, 129, 4289}, 4, {1, 64, 128, 4096}};
    case 4: return {2, {1, 129}, 2, {1, 128}};
    case 5: return {3, {1, 65, 67}, 2, {1, 64}};
    case 6: return {2, {32, 34}, 1, {32}};
    case 7: return {5, {1, 65, 129, 195, 199}, 3, {1, 64, 128}};
    case 8: return {3, {1, 65, 329}, 3, {1, 64, 256}};
    case 9: case 10: return {3, {2048, 1, 129}, 3, {2048, 1, 128}};
    case 12: case 16: return {2, {1, 513}, 2, {1, 512}};
    case 13: return {3, {1, 65, 1089}, 3, {1, 64, 1024}};
    case 14: case 15: return {2, {8192, 1}, 2, {8192, 1}};
    case 19: return {1, {0xc000}, 1, {0xc000}};
    case 20: return {2, {1, 17}, 1, {1}};
    case 21: return {3, {1, 65, 81}, 2, {1, 64}};
    default: return {0, {}, 0, {}};
    }
}

bool keeps_equivalence_numbers(int family)
{
    return (family >= 0 && family <= 3) || family == 5;
}

} // namespace

// Basic nodes.

KLN3_type_node* KLN3_basic_g_node::type_node(int code)
{
    return type_node(code, KLN3_current_tt_type(kln3_globals()));
}

void KLN3_basic_g_node::set_type_node(int code, KLN3_type_node* node)
{
    set_type_node(code, node, KLN3_current_tt_type(kln3_globals()));
}

KLN3_type_class* KLN3_basic_g_node::type_class(int code)
{
    KLN3_type_node* n = type_node(code);
    return n ? n->type_class() : nullptr;
}

// Geometry nodes.

KLN3_type_nodes* KLN3_g_node::verify_type_nodes(int family)
{
    if (!type_nodes(family))
        set_type_nodes(family, KLN3_new_type_nodes(type()));
    return type_nodes(family);
}

KLN3_type_node* KLN3_g_node::type_node(int code, int family)
{
    const KLN3_type_nodes* h = family >= 0 && family < KLN3_N_TT_TYPES ? type_nodes(family) : nullptr;
    const int pair = pair_of(code);
    return h && pair >= 0 ? read_pair(h, pair) : nullptr;
}

void KLN3_g_node::set_type_node(int code, KLN3_type_node* node, int family)
{
    KLN3_type_nodes* h = family >= 0 && family < KLN3_N_TT_TYPES ? type_nodes(family) : nullptr;
    if (!h || code == 66 || (code >= 192 && code < 195))
        return;
    const int pair = pair_of(code);
    if (pair < 0 || (!node && !read_pair(h, pair)))
        return;
    write_pair(h, pair, node);
}

KLN3_type_class* KLN3_g_node::type_class(int code, int family)
{
    KLN3_type_node* n = type_node(code, family);
    return n ? n->type_class() : nullptr;
}

bool KLN3_g_node::has_type_node()
{
    return (type_bp() & 0x180ff3ffu) != 0 || type() == 19;
}

#define KLN3_NAMED_CLASS(NAME, NODE, CODE)                                                                     \
    KLN3_type_class* KLN3_g_node::NAME(int family) { return type_class(CODE, family); }                      \
    KLN3_type_class* KLN3_g_node::NAME() { return type_class(CODE, KLN3_current_tt_type(kln3_globals())); }  \
    KLN3_type_node* KLN3_g_node::NODE(int family) { return type_node(CODE, family); }                         \
    KLN3_type_node* KLN3_g_node::NODE() { return type_node(CODE, KLN3_current_tt_type(kln3_globals())); }
KLN3_NAMED_CLASS(direction_class, direction_class_node, 1)
KLN3_NAMED_CLASS(point_class, point_class_node, 32)
KLN3_NAMED_CLASS(line_class, line_class_node, 65)
KLN3_NAMED_CLASS(plane_class, plane_class_node, 129)
KLN3_NAMED_CLASS(circle_class, circle_class_node, 195)
KLN3_NAMED_CLASS(ellipse_class, ellipse_class_node, 4289)
KLN3_NAMED_CLASS(parametric_curve_class, parametric_curve_class_node, 2048)
KLN3_NAMED_CLASS(sphere_class, sphere_class_node, 34)
KLN3_NAMED_CLASS(cylinder_class, cylinder_class_node, 67)
KLN3_NAMED_CLASS(cone_class, cone_class_node, 329)
KLN3_NAMED_CLASS(torus_class, torus_class_node, 199)
KLN3_NAMED_CLASS(linear_pattern_class, linear_pattern_node, 17)
KLN3_NAMED_CLASS(circular_pattern_class, circular_pattern_node, 81)
KLN3_NAMED_CLASS(relative_transform_class, relative_transform_node, 0xc000)
#undef KLN3_NAMED_CLASS

// Class numbers on the geometry.

void KLN3_g_node::set_equivalence_class_number(int number, int code, int family)
{
    KLN3_geometry* g = geometry();
    if (!g || !keeps_equivalence_numbers(family))
        return;
    const auto t = static_cast<KLN3_tt_type>(family);
    switch (pair_of(code)) {
    case KLN3_TNP_DIRECTION: g->set_direction_class(t, number); break;
    case KLN3_TNP_POINT: g->set_point_class(t, number); break;
    case KLN3_TNP_LINE: g->set_line_class(t, number); break;
    case KLN3_TNP_PLANE: g->set_plane_class(t, number); break;
    case KLN3_TNP_CIRCLE: g->set_circle_class(t, number); break;
    case KLN3_TNP_ELLIPSE: g->set_ellipse_class(t, number); break;
    case KLN3_TNP_PARAMETRIC_CURVE: g->set_parametric_curve_class(t, number); break;
    case KLN3_TNP_SPHERE: g->set_sphere_class(t, number); break;
    case KLN3_TNP_CYLINDER: g->set_cylinder_class(t, number); break;
    case KLN3_TNP_CONE: g->set_cone_class(t, number); break;
    case KLN3_TNP_TORUS: g->set_torus_class(t, number); break;
    case KLN3_TNP_LINEAR_PATTERN: g->set_linear_pattern_class(t, number); break;
    case KLN3_TNP_CIRCULAR_PATTERN: g->set_circular_pattern_class(t, number); break;
    case KLN3_TNP_RELATIVE_TRANSFORM: g->set_relative_transform_class(t, number); break;
    default: break;
    }
}

int KLN3_g_node::equivalence_class_number(int code, int family)
{
    KLN3_geometry* g = geometry();
    if (!g || family < 0 || family >= KLN3_N_TT_TYPES)
        return 0;
    const auto t = static_cast<KLN3_tt_type>(family);
    switch (pair_of(code)) {
    case KLN3_TNP_DIRECTION: return g->direction_class(t);
    case KLN3_TNP_POINT: return g->point_class(t);
    case KLN3_TNP_LINE: return g->line_class(t);
    case KLN3_TNP_PLANE: return g->plane_class(t);
    case KLN3_TNP_CIRCLE: return g->circle_class(t);
    case KLN3_TNP_ELLIPSE: return g->ellipse_class(t);
    case KLN3_TNP_PARAMETRIC_CURVE: return g->parametric_curve_class(t);
    case KLN3_TNP_SPHERE: return g->sphere_class(t);
    case KLN3_TNP_CYLINDER: return g->cylinder_class(t);
    case KLN3_TNP_CONE: return g->cone_class(t);
    case KLN3_TNP_TORUS: return g->torus_class(t);
    case KLN3_TNP_LINEAR_PATTERN: return g->linear_pattern_class(t);
    case KLN3_TNP_CIRCULAR_PATTERN: return g->circular_pattern_class(t);
    case KLN3_TNP_RELATIVE_TRANSFORM: return g->relative_transform_class(t);
    default: return 0;
    }
}

int KLN3_g_node::parallel_class_number()
{
    return geometry() ? geometry()->parallel_class() : 0;
}

void KLN3_g_node::set_parallel_class_number(int n)
{
    if (geometry())
        geometry()->set_parallel_class(n);
}

int KLN3_g_node::centre_class_number()
{
    return geometry() ? geometry()->centre_class() : 0;
}

void KLN3_g_node::set_centre_class_number(int n)
{
    if (geometry())
        geometry()->set_centre_class(n);
}

bool KLN3_g_node::parallel(KLN3_g_node* other)
{
    if (!other || !(type_bp() & 0x180be15eu) || !(other->type_bp() & 0x180be15eu))
        return false;
    if (other == this)
        return true;
    const int n = parallel_class_number();
    return n != 0 && n == other->parallel_class_number();
}

bool KLN3_g_node::same_centre(KLN3_g_node* other)
{
    if (other == this)
        return true;
    if (!other || !(type_bp() & 0x1000e13fu) || !(other->type_bp() & 0x1000e13fu))
        return false;
    const int n = centre_class_number();
    if (n != 0 && n == other->centre_class_number())
        return true;
    KLN3_i_partition* p = partition();
    KLN3_same_centre_class* a = same_centre_class();
    KLN3_same_centre_class* b = other->same_centre_class();
    return p && p->resolved() && a && b && a->common_positioned_ancestor(b);
}

KLN3_identity_class* KLN3_g_node::identity_class() const
{
    return identity_node_ ? identity_node_->identity_class() : nullptr;
}

KLN3_parallel_class* KLN3_g_node::parallel_class() const
{
    return parallel_node_ ? parallel_node_->parallel_class() : nullptr;
}

KLN3_parallel_class* KLN3_g_node::local_parallel_class() const
{
    return local_parallel_node_ ? local_parallel_node_->parallel_class() : nullptr;
}

KLN3_same_centre_class* KLN3_g_node::same_centre_class() const
{
    return same_centre_node_ ? same_centre_node_->same_centre_class() : nullptr;
}

KLN3_same_centre_class* KLN3_g_node::local_same_centre_class() const
{
    return local_same_centre_node_ ? local_same_centre_node_->same_centre_class() : nullptr;
}

// Sub-classes.

int KLN3_g_node::n_sub_classes()
{
    const int t = type();
    if (t == 9 || t == 10)
        return has_a_plane(false) ? 3 : 1;
    if (t == 14 || t == 15)
        return (type_bp() & 0x180be15eu) ? 2 : 1;
    return sub_classes_of(t).n;
}

int KLN3_g_node::sub_class(int i)
{
    const sub_class_row r = sub_classes_of(type());
    return i >= 0 && i < r.n && i < n_sub_classes() ? r.codes[i] : 0;
}

int KLN3_g_node::n_equiv_sub_classes()
{
    const int t = type();
    if (t == 9 || t == 10)
        return has_a_plane(false) ? 3 : 1;
    if (t == 14 || t == 15)
        return (type_bp() & 0x180be15eu) ? 2 : 1;
    return sub_classes_of(t).n_equiv;
}

int KLN3_g_node::equiv_sub_class(int i)
{
    const sub_class_row r = sub_classes_of(type());
    return i >= 0 && i < r.n_equiv && i < n_equiv_sub_classes() ? r.equiv[i] : 0;
}

int KLN3_g_node::which_sub_class(int code)
{
    const int c = sub_class_g_comp(code);
    const int n = n_sub_classes();
    for (int i = 0; i < n; ++i)
        if (sub_class(i) == c)
            return i;
    const int gt = KLN3_g_component(c).geometry_type();
    for (int i = 0; i < n; ++i)
        if (KLN3_g_component(sub_class(i)).geometry_type() == gt)
            return i;
    return -1;
}

int KLN3_g_node::type_class_excitation(int* out, int family)
{
    const int n = n_sub_classes();
    for (int i = 0; i < n; ++i) {
        const int code = sub_class(i);
        int excitation = 1;
        if (dormant()) {
            excitation = 1;
        } else if (fixed_type(false) >= 3) {
            excitation = 2;
        } else if (KLN3_type_class* c = type_class(code, family)) {
            switch (c->fc_state()) {
            case 1: excitation = 5; break;
            case 2: excitation = 4; break;
            case 3: excitation = 2; break;
            case 5: excitation = 6; break;
            default: excitation = 1; break;
            }
        }
        out[2 * i] = code;
        out[2 * i + 1] = excitation;
    }
    return 2 * n;
}

void KLN3_g_node::transform_fixed_type_classes(const KLN3_transform_3d& t)
{
    for (int i = 0; i < n_sub_classes(); ++i)
        if (KLN3_type_class* c = type_class(sub_class(i), KLN3_current_tt_type(kln3_globals())))
            c->transform_fixed_geometry(t);
}

bool KLN3_g_node::same_direction_class(KLN3_g_node* other)
{
    KLN3_type_class* a = direction_class();
    return a && other && a == other->direction_class();
}

// Making classes.

namespace {

KLN3_type_class* make_class_in(KLN3_types_table* t, KLN3_kln3_globals& g, int code)
{
    if (code == 1)
        return new KLN3_dir_type_class(g, t->partition(), t);
    return new KLN3_pos_type_class(g, t->partition(), t);
}

} // namespace

KLN3_type_node* KLN3_g_node::make_new_type_class(int code)
{
    KLN3_i_partition* p = partition();
    const int family = KLN3_current_tt_type(kln3_globals());
    KLN3_types_table* t = p ? KLN3_types_table_of(p, code, family) : nullptr;
    if (!t)
        return nullptr;
    verify_type_nodes(family);
    KLN3_type_class* c = make_class_in(t, kln3_globals(), code);
    auto* n = new KLN3_type_node(c, this);
    c->just_constructed();
    return n;
}

KLN3_type_node* KLN3_g_node::make_new_local_type_class(int code)
{
    KLN3_set_g_node* s = set();
    KLN3_types_table* t = s ? s->equivalence_table(code) : nullptr;
    if (!t)
        return nullptr;
    verify_type_nodes(KLN3_TT_LOCAL);
    KLN3_type_class* c = make_class_in(t, kln3_globals(), code);
    auto* n = new KLN3_type_node(c, this);
    c->just_constructed();
    return n;
}

void KLN3_g_node::create_new_type_classes(int family)
{
    KLN3_set_tt_class scope(kln3_globals(), family);
    KLN3_i_partition* p = partition();
    if (!p || !p->types_tables_updating())
        return;
    for (int i = 0; i < n_sub_classes(); ++i)
        make_new_type_class(sub_class(i));
    if ((type_bp() & 0x180be15eu) &&
        KLN3_direction_alignment_table::map_to_created(kln3_globals(), family) == family) {
        verify_type_nodes(family);
        make_new_direction_alignment_class();
    }
}

void KLN3_g_node::create_new_type_classes()
{
    create_new_type_classes(0);
    create_new_type_classes(1);
    create_new_type_classes(2);
}

void KLN3_g_node::create_classes()
{
    if (type() == 17)
        return;
    const int own = g_comp();
    if (!type_class(own, 0))
        create_new_type_classes(0);
    if (!type_class(own, 1))
        create_new_type_classes(1);
    if (still_in_set() && set() && !type_node(own, KLN3_TT_LOCAL))
        set()->activate_node(this);
    KLN3_i_partition* p = partition();
    if (!p)
        return;
    if (!same_centre_node_ && (type_bp() & 0x1000e13fu)) {
        if (KLN3_same_centres_table* t = p->same_centres_table())
            new KLN3_same_centre_node(new KLN3_same_centre_class(kln3_globals(), t), this);
    }
    if (!identity_node_) {
        if (KLN3_identities_table* t = p->identities_table())
            new KLN3_identity_node(new KLN3_identity_class(kln3_globals(), t), this);
    }
    if ((type_bp() & 0x180be15eu) && !parallel_node_) {
        if (KLN3_directions_table* t = p->directions_table())
            new KLN3_parallel_node(t->create_parallel_class(kln3_globals(), p->perpendicular_table()), this);
    }
    create_implied_classes();
}

KLN3_types_table* KLN3_set_g_node::equivalence_table(int code)
{
    return local_types_tables_ ? local_types_tables_->table_of(code) : nullptr;
}

void KLN3_g_node::merge_type_classes(int code, KLN3_g_node* other)
{
    merge_type_classes(code, other, KLN3_current_tt_type(kln3_globals()));
}

void KLN3_g_node::merge_type_classes(int code, KLN3_g_node* other, int family)
{
    KLN3_type_class* mine = type_class(code, family);
    KLN3_type_class* theirs = other ? other->type_class(code, family) : nullptr;
    if (!mine || !theirs || mine == theirs)
        return;
    if (mine->n_active_members() < theirs->n_active_members())
        theirs->include(mine);
    else if (theirs->n_active_members() < mine->n_active_members())
        mine->include(theirs);
    else
        theirs->include(mine);
}

bool KLN3_g_node::can_be_added_to_rigid_type_classes(int family)
{
    KLN3_i_partition* p = partition();
    if (!p || !type_class(g_comp(), KLN3_current_tt_type(kln3_globals())))
        return false;
    if (family == KLN3_TT_FIXED) {
        KLN3_types_tables* t = p->types_tables(KLN3_TT_FIXED);
        if (!t || t->status() != KLN3_TT_STATUS_ACTIVE)
            return false;
    } else if (family == KLN3_TT_LOCAL) {
        if (!set() || !set()->constrained())
            return false;
    } else {
        return false;
    }
    for (int i = 0; i < n_sub_classes(); ++i) {
        const int code = sub_class(i);
        KLN3_types_table* t = family == KLN3_TT_FIXED ? KLN3_types_table_of(p, code, KLN3_TT_FIXED)
                                                       : set()->equivalence_table(code);
        if (!t)
            continue;
        for (KLN3_node_iter it(t); it.cur(); it.next()) {
            auto* c = static_cast<KLN3_type_class*>(it.cur());
            KLN3_type_node* h = c->head_member();
            KLN3_g_node* first = h ? h->gnode() : nullptr;
            if (!first)
                continue;
            if (c->cmembers()->count() > 10)
                break;
            const bool answer = geometrically_equivalent(code, first);
            int n = 0;
            for (KLN3_node_iter jt(c->cmembers()); jt.cur() && n < c->cmembers()->n_ap_active(); jt.next(), ++n) {
                KLN3_g_node* m = static_cast<KLN3_type_node*>(jt.cur())->gnode();
                if (m && m != first && geometrically_equivalent(code, m) != answer)
                    return false;
            }
            if (answer)
                break;
        }
    }
    return true;
}

void KLN3_g_node::collect_path_to_fixed_member(int code, KLN3_tc_stack<KLN3_v_node*>* out)
{
    if (fixed())
        return;
    KLN3_type_class* c = type_class(code, KLN3_current_tt_type(kln3_globals()));
    KLN3_g_node* f = c ? c->fixed_member(false, true) : nullptr;
    if (f)
        c->collect_path(this, f, out);
}

// Variable nodes.

KLN3_type_node* KLN3_variable_g_node::type_node(int code, int family)
{
    return code == 0x10000 && family >= 0 && family < 3 ? type_nodes_[family] : nullptr;
}

void KLN3_variable_g_node::set_type_node(int code, KLN3_type_node* node, int family)
{
    if (code == 0x10000 && family >= 0 && family < 3)
        type_nodes_[family] = node;
}

KLN3_type_node* KLN3_variable_g_node::make_new_type_class()
{
    KLN3_i_partition* p = partition();
    const int family = KLN3_current_tt_type(kln3_globals());
    KLN3_types_table* t = p ? KLN3_types_table_of(p, 0x10000, family) : nullptr;
    if (!t)
        return nullptr;
    auto* c = new KLN3_variable_type_class(kln3_globals(), p, t, variable_type());
    auto* n = new KLN3_type_node(c, this);
    c->just_constructed();
    return n;
}

void KLN3_variable_g_node::create_new_type_classes(int family)
{
    KLN3_set_tt_class scope(kln3_globals(), family);
    make_new_type_class();
}

void KLN3_variable_g_node::create_new_type_classes()
{
    create_new_type_classes(0);
    create_new_type_classes(1);
    create_new_type_classes(2);
}

KLN3_variable_type_class* KLN3_variable_g_node::variable_type_class()
{
    KLN3_type_class* c = type_class(0x10000);
    return c ? c->variable_type_class() : nullptr;
}

void KLN3_variable_g_node::merge_type_classes(KLN3_variable_g_node* other)
{
    KLN3_type_class* mine = type_class(0x10000);
    KLN3_type_class* theirs = other ? other->type_class(0x10000) : nullptr;
    if (!mine || !theirs || mine == theirs)
        return;
    if (mine->n_active_members() < theirs->n_active_members())
        theirs->include(mine);
    else if (theirs->n_active_members() < mine->n_active_members())
        mine->include(theirs);
    else
        theirs->include(mine);
}
