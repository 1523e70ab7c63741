// Implied constraints among held geometries: geometries that cannot move
// relative to each other (fixed ones, ones a drag holds, members of one
// rigid set) already stand in relations nobody stated. The passes below sort
// the system's geometry nodes into working lists by how they are held, test
// pairs of held geometries and make a disabled dimension node for every
// relation found, so that a host constraint repeating one of them is seen as
// redundant instead of as a new condition.
//
// Moving a node into a list puts it at the head, and emptying one list into
// another reverses the order; the orders of the relations made follow from
// this.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/dimension.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/point.h"
#include "kln2/geometry/relations.h"
#include "kln2/nodes/coincidence_index.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

namespace {

using stack_t = KLN2_g_node_stack;

KLN2_g_node* head_of(const KLN2_node_list* list) {
    return list->head() != nullptr ? list->head()->as_g_node() : nullptr;
}

bool is_set_type(int type) { return type == 7 || type == 8 || type == 9; }
bool is_set_node(const KLN2_g_node* n) { return is_set_type(n->geometry_type()); }
// Held by the current drag: a fix status other than 0 and 7.
bool drag_held(const KLN2_g_node* n) { return n->is_fixed(true); }
// A fix status other than 0.
bool fix_recorded(const KLN2_g_node* n) { return n->is_fixed(false); }
bool fixed(const KLN2_g_node* n) { return n->fixed_state == 0; }
bool frozen(const KLN2_g_node* n) { return n->fixed_state == 1; }
bool bonded(const KLN2_g_node* n) { return n->bonds != nullptr && n->bonds->active_count != 0; }
bool is_line(const KLN2_g_node* n) { return n->geometry_type() == 1; }
bool is_point(const KLN2_g_node* n) { return n->geometry_type() == 0; }
// Lines, circles, ellipses and the second circle kind.
bool is_simple_curve(const KLN2_g_node* n) {
    const int t = n->geometry_type();
    return t == 1 || t == 2 || t == 3 || t == 10;
}
const KLN2_geometry* geo(const KLN2_g_node* n) { return n->full_geometry(); }
int list_size(const KLN2_node_list* list) { return KLN2_count_circular_list(list); }

// The set that holds the head of the list at the start of a test (or none).
KLN2_g_node* holding_set(const KLN2_node_list* list) {
    KLN2_g_node* first = head_of(list);
    return first != nullptr ? first->my_set(false) : nullptr;
}

// The pair rules shared by the direction and centre tests.
bool skip_pair(const KLN2_g_node* x, const KLN2_g_node* y, const KLN2_g_node* set, bool class_rule) {
    if (set != nullptr) {
        if (frozen(x) || frozen(y) || (fixed(x) && fixed(y)))
            return true;
    } else if (x->effective_fixed_state() == 1 || y->effective_fixed_state() == 1) {
        return true;
    }
    return class_rule && set != nullptr && is_line(x) && x->shares_coincidence_class(y);
}

// The resolutions of the manager globals of a node (zero without them).
struct tolerances {
    explicit tolerances(const KLN2_g_node* n)
        : lin(n != nullptr && n->manager_globals != nullptr ? n->manager_globals->res_linear : 0.0),
          ang(n != nullptr && n->manager_globals != nullptr ? n->manager_globals->res_angular : 0.0) {}
    double lin;
    double ang;
};

// Internal-update mode of the manager globals for the length of a pass.
class internal_update_scope {
public:
    explicit internal_update_scope(KLN2_manager_globals* mg) : mg_(mg) {
        if (mg_ != nullptr) {
            was_ = mg_->internal_update();
            mg_->enter_internal_update();
        }
    }
    ~internal_update_scope() {
        if (mg_ != nullptr && !was_)
            mg_->leave_internal_update();
    }
    internal_update_scope(const internal_update_scope&) = delete;
    internal_update_scope& operator=(const internal_update_scope&) = delete;

private:
    KLN2_manager_globals* mg_;
    bool was_ = false;
};


// Takes every member out of a set: those the rule pulls get the negated
// number of their set and go to `pulled`; the others come back into the
// member list afterwards.
template <class Rule>
void pull_members(KLN2_g_node* set, Rule&& rule) {
    KLN2_g_node_list* members = KLN2_member_list_of(set);
    if (members == nullptr)
        return;
    KLN2_g_node_list stay;
    while (!members->empty()) {
        KLN2_g_node* m = head_of(members);
        KLN2_node_list* target = rule(m);
        if (target != nullptr) {
            m->work_value = -set->work_value;
            m->move_to_list(target, nullptr);
        } else {
            m->move_to_list(&stay, nullptr);
        }
    }
    stay.move_all_to(members);
}

// Puts pulled members back: a node with a positive work value goes to
// `other`; a node with value v <= 0 goes into the member list of the first
// set of `sets` (along the ring) whose work value is -v.
void put_members_back(KLN2_node_list* working, KLN2_node_list* sets, KLN2_node_list* other) {
    while (!working->empty()) {
        KLN2_g_node* n = head_of(working);
        if (n->work_value > 0) {
            n->move_to_list(other, nullptr);
            continue;
        }
        KLN2_g_node* owner = nullptr;
        sets->for_each([&](KLN2_node* s) {
            if (owner == nullptr && s->work_value == -n->work_value)
                owner = s->as_g_node();
            return 0;
        });
        KLN2_g_node_list* members = owner != nullptr ? KLN2_member_list_of(owner) : nullptr;
        if (members == nullptr) {
            n->move_to_list(other, nullptr);
            continue;
        }
        n->move_to_list(members, nullptr);
        n->work_value = 0;
    }
}

// The members of a list in ring order, to restore that order after a test.
void save_order(KLN2_node_list* list, stack_t* saved) {
    list->for_each([saved](KLN2_node* n) {
        saved->push(n->as_g_node());
        return 0;
    });
}
void restore_order(KLN2_node_list* list, stack_t* saved) {
    KLN2_g_node* n = nullptr;
    while (saved->pop(&n))
        n->move_to_list(list, nullptr);
}

// Walks the ring of a list calling f on every geometry node.
template <class F>
void for_each_g(KLN2_node_list* list, F&& f) {
    list->for_each([&f](KLN2_node* n) {
        if (KLN2_g_node* g = n->as_g_node())
            f(g);
        return 0;
    });
}

// The nodes of a list in ring order (taken before a walk that moves them).
void ring_of(KLN2_node_list* list, stack_t* out) {
    // Pushed last first, so that entry 0 is the last and popping gives the
    // ring order.
    stack_t reversed;
    for_each_g(list, [&reversed](KLN2_g_node* g) { reversed.push(g); });
    KLN2_g_node* g = nullptr;
    while (reversed.pop(&g))
        out->push(g);
}

} // namespace

// --- Dimension node makers ---------------------------------------------------------------

KLN2_d_node* KLN2_g_node::create_implied_d_node(KLN2_g_node* other, int type, KLN2_d_node_list* d_list) {
    KLN2_d_node* d = create_d_node_to(other, type, d_list, nullptr, true, nullptr);
    if (d != nullptr)
        d->flags |= KLN2_d_node::DISABLED;
    return d;
}

bool KLN2_g_node::create_implied_coincidence(KLN2_g_node* other, KLN2_node_list* list, KLN2_d_node_list* d_list) {
    KLN2_d_node* coincident = create_implied_d_node(other, KLN_COINCIDENT, d_list);
    KLN2_d_node* parallel = is_line(this) ? create_implied_d_node(other, KLN_PARALLEL, d_list) : nullptr;
    int status = -1;
    const auto* g_list = list != nullptr && list->is_g_node_list() ? static_cast<KLN2_g_node_list*>(list) : nullptr;
    if (g_list != nullptr && g_list->is_set_list())
        status = KLN2_s_node::BETWEEN_SET_MEMBERS;
    else if (fixed(this) && fixed(other))
        status = KLN2_s_node::BETWEEN_FIXED;
    if (status >= 0) {
        if (coincident != nullptr)
            coincident->set_status(status, 0);
        if (parallel != nullptr)
            parallel->set_status(status, 0);
    }
    return true;
}

// --- Coincident splines ----------------------------------------------------------------------

namespace {

constexpr double spline_fractions[11] = {0.023894727834, 0.157635897638, 0.212635893498, 0.365890458081,
                                         0.478973834895, 0.534573475534, 0.679089786797, 0.712374545879,
                                         0.820939901999, 0.92389058569,  0.995688717878};

bool joined_through_sets(KLN2_g_node* a, KLN2_g_node* b) {
    KLN2_auto_reset_flag flag(a);
    if (flag.bit() == 0)
        return false;
    a->flag_through_sets(&flag, nullptr, nullptr);
    return flag.is_marked(b);
}

bool same_curve_at(const KLN2_geometry* a, const KLN2_geometry* b, double u, double lin) {
    QTW_vec2 pa(0.0, 0.0);
    QTW_vec2 da(0.0, 0.0);
    QTW_vec2 sa(0.0, 0.0);
    QTW_vec2 pb(0.0, 0.0);
    QTW_vec2 db(0.0, 0.0);
    QTW_vec2 sb(0.0, 0.0);
    a->evaluate_parametric(u, &pa, &da, &sa, nullptr, true);
    b->evaluate_parametric(u, &pb, &db, &sb, nullptr, true);
    return (pa - pb).length() <= lin && (da - db).length() <= lin && (sa - sb).length() <= lin;
}

} // namespace

void KLN2_imply_coincident_splines(KLN2_node_list* system_list, KLN2_d_node_list* d_list,
                                   const KLN2_g_node_stack& splines) {
    const int n = splines.size();
    for (int i = 0; i < n; ++i) {
        KLN2_g_node* first = splines[static_cast<std::uint64_t>(i)];
        for (int j = i + 1; j < n; ++j) {
            KLN2_g_node* second = splines[static_cast<std::uint64_t>(j)];
            const KLN2_geometry* a = first->full_geometry();
            const KLN2_geometry* b = second->full_geometry();
            if (a == nullptr || b == nullptr)
                continue;
            double e1 = 0.0;
            double s1 = 0.0;
            double e2 = 0.0;
            double s2 = 0.0;
            a->parametric_limits(&e1, &s1);
            b->parametric_limits(&e2, &s2);
            if ((a->parametric_period() > 0.0) != (b->parametric_period() > 0.0) ||
                joined_through_sets(first, second))
                continue;
            const double t = a->parameter_resolution();
            double s = s1;
            double e = e1;
            if (e2 - s2 < e1 - s1) {
                if (s2 < s1 - t || e2 > e1 + t)
                    continue;
            } else {
                if (s1 < s2 - t || e1 > e2 + t)
                    continue;
                s = s2;
                e = e2;
            }
            const double lin = a->res_linear();
            bool same = true;
            for (double f : spline_fractions)
                if (!same_curve_at(a, b, e + f * (s - e), lin)) {
                    same = false;
                    break;
                }
            if (same)
                first->create_implied_coincidence(second, system_list, d_list);
        }
    }
}

// --- Incidences at help points ------------------------------------------------------------------

KLN2_d_node* KLN2_g_node::create_help_point_coincidence(KLN2_g_node* other, KLN2_help_point* help_this,
                                                        KLN2_help_point* help_other, int type,
                                                        KLN2_d_node_list* d_list, bool) {
    if (other == nullptr) {
        delete help_this;
        delete help_other;
        return nullptr;
    }
    auto* dimension = new KLN2_help_point_dimension(KLN_COINCIDENT);
    dimension->set_first_help_entity(help_this, full_geometry());
    dimension->set_second_help_entity(help_other, other->full_geometry());
    KLN2_node_list* list = d_list;
    if (list == nullptr) {
        KLN2_idimension_system* s = other->system();
        list = s != nullptr ? s->d_node_list : nullptr;
    }
    auto* d = new KLN2_d_node(dimension, this, other, list, type);
    d->initialise_status(0);
    d->flags |= KLN2_d_node::DISABLED;
    return d;
}

namespace {

// The first of up to five proposed pairs of help entities on a and b whose
// positions lie within the linear resolution; the others are deleted.
bool matching_help_pair(const KLN2_geometry* a, const KLN2_geometry* b, KLN2_help_point** out_a,
                        KLN2_help_point** out_b) {
    KLN2_help_point* on_a[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    KLN2_help_point* on_b[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    const int n = a->initial_help_parameters(b, on_a, on_b, 5, false);
    int found = -1;
    for (int i = 0; i < n && found < 0; ++i) {
        if (on_a[i] == nullptr || on_b[i] == nullptr)
            continue;
        QTW_vec2 pa(0.0, 0.0);
        QTW_vec2 pb(0.0, 0.0);
        on_a[i]->position(pa, a->g2_globals, true);
        on_b[i]->position(pb, a->g2_globals, true);
        if ((pa - pb).length() <= a->res_linear())
            found = i;
    }
    for (int i = 0; i < n; ++i)
        if (i != found) {
            delete on_a[i];
            delete on_b[i];
        }
    if (found < 0)
        return false;
    *out_a = on_a[found];
    *out_b = on_b[found];
    return true;
}

} // namespace

void KLN2_g_node::imply_spline_incidences(KLN2_d_node_list* d_list, const KLN2_coincidence_index& points) {
    KLN2_geometry* spline = full_geometry();
    if (spline == nullptr)
        return;
    const double lin = spline->res_linear();
    // 1. Fixed points on the nodes the spline is tangent to.
    KLN2_h_node_stack tangents;
    collect_bonds_of_type(KLN_TANGENT, &tangents, nullptr);
    for (int i = tangents.size() - 1; i >= 0; --i) {
        KLN2_g_node* n = tangents[static_cast<std::uint64_t>(i)]->far_node();
        if (n == nullptr)
            continue;
        KLN2_h_node_stack on_n;
        n->collect_bonds_of_type(KLN_COINCIDENT, &on_n, nullptr);
        for (int k = on_n.size() - 1; k >= 0; --k) {
            KLN2_g_node* m = on_n[static_cast<std::uint64_t>(k)]->far_node();
            if (m == nullptr || !is_point(m))
                continue;
            KLN2_g_node* anchor = fixed(m) ? m : m->fixed_node_through_sets(nullptr, nullptr);
            if (anchor == nullptr || anchor->full_geometry() == nullptr || is_coincident_with(anchor, nullptr, nullptr))
                continue;
            KLN2_help_point* on_spline = nullptr;
            KLN2_help_point* on_anchor = nullptr;
            if (matching_help_pair(spline, anchor->full_geometry(), &on_spline, &on_anchor))
                create_help_point_coincidence(anchor, on_spline, on_anchor, KLN_COINCIDENT, d_list, false);
        }
    }
    // 2. Indexed points at the spline's ends.
    double upper = 0.0;
    double lower = 0.0;
    if (!spline->parametric_limits(&upper, &lower))
        return;
    KLN2_g2_globals* g2 = spline->g2_globals;
    QTW_vec2 end_position(0.0, 0.0);
    QTW_vec2 start_position(0.0, 0.0);
    spline->evaluate_parametric(upper, &end_position, nullptr, nullptr, nullptr, true);
    spline->evaluate_parametric(lower, &start_position, nullptr, nullptr, nullptr, true);
    for (const QTW_vec2& at : {end_position, start_position}) {
        KLN2_point probe(at, g2, manager_globals);
        KLN2_g_node_stack near;
        points.find(&probe, &near, true);
        for (int i = near.size() - 1; i >= 0; --i) {
            KLN2_g_node* p = near[static_cast<std::uint64_t>(i)];
            KLN2_geometry* pg = p->full_geometry();
            if (pg == nullptr || !is_point(p) || is_coincident_with(p, nullptr, nullptr))
                continue;
            const QTW_vec2 pos = pg->point_position(true);
            double t = 0.0;
            if ((pos - end_position).length() <= lin)
                t = upper;
            else if ((pos - start_position).length() <= lin)
                t = lower;
            else
                continue;
            auto* on_spline = new KLN2_help_parameter(spline, t);
            KLN2_help_point* on_point = pg->create_help_entity(false);
            if (on_point != nullptr)
                on_point->reposition(pos, g2);
            create_help_point_coincidence(p, on_spline, on_point, KLN_COINCIDENT, d_list, false);
        }
    }
}

// --- Pair tests on a working list --------------------------------------------------------

void KLN2_g_node_list::imply_parallel_perpendicular(KLN2_d_node_list* d_list, bool include_isolated) {
    if (list_size(this) < 2)
        return;
    KLN2_g_node* set = holding_set(this);
    const tolerances tol(head_of(this));
    KLN2_g_node_list dropped;
    for_each_g(this, [&](KLN2_g_node* n) {
        if ((!include_isolated && !bonded(n) && !fixed(n)) || !n->is_directed_type(false))
            n->move_to_list(&dropped, nullptr);
    });
    const bool uni_scalable = set != nullptr && set->geometry_type() == 8 && set->full_geometry() != nullptr;
    const QTW_vec2 set_direction =
        uni_scalable ? set->full_geometry()->scale_direction(true, true) : QTW_vec2(1.0, 0.0);
    while (!empty()) {
        KLN2_g_node* x = head_of(this);
        x->move_to_list(&dropped, nullptr);
        KLN2_g_node_list kept;
        while (!empty()) {
            KLN2_g_node* y = head_of(this);
            if (skip_pair(x, y, set, true)) {
                y->move_to_list(&dropped, nullptr);
            } else if (geo(x)->is_parallel_to(geo(y), tol.lin, tol.ang)) {
                x->create_implied_d_node(y, KLN_PARALLEL, d_list);
                y->move_to_list(&dropped, nullptr);
            } else if (geo(x)->is_perpendicular_to(geo(y), tol.lin, tol.ang)) {
                if (uni_scalable && !KLN2_geometry_is_parallel_to_vector(set_direction, geo(x)) &&
                    !KLN2_geometry_is_parallel_to_vector(set_direction, geo(y))) {
                    y->move_to_list(&kept, nullptr);
                } else {
                    x->create_implied_d_node(y, KLN_PERPENDICULAR, d_list);
                    y->move_to_list(&dropped, nullptr);
                }
            } else {
                y->move_to_list(&kept, nullptr);
            }
        }
        kept.move_all_to(this);
    }
    dropped.move_all_to(this);
}

void KLN2_g_node_list::imply_concentric(KLN2_d_node_list* d_list, bool include_isolated) {
    if (list_size(this) < 2)
        return;
    KLN2_g_node* set = holding_set(this);
    KLN2_manager_globals* globals = head_of(this)->manager_globals;
    KLN2_g_node_list rejected;
    KLN2_g_node_list points;
    KLN2_g_node_list others;
    while (!empty()) {
        KLN2_g_node* n = head_of(this);
        if (!n->is_centred_type() || (!include_isolated && !bonded(n) && !fixed(n)))
            n->move_to_list(&rejected, nullptr);
        else if (is_point(n))
            n->move_to_list(&points, points.head() != nullptr ? points.head() : nullptr);
        else
            n->move_to_list(&others, nullptr);
    }
    // Points were appended at the tail (before the head of the ring).
    others.move_all_to(this);
    points.imply_concentric_between(this, &rejected, set, d_list, globals);
    imply_concentric_between(this, &rejected, set, d_list, globals);
    rejected.move_all_to(this);
}

void KLN2_g_node_list::imply_concentric_between(KLN2_g_node_list* others, KLN2_g_node_list* done, KLN2_g_node* set,
                                                KLN2_d_node_list* d_list, KLN2_manager_globals* globals) {
    if (empty())
        return;
    const double lin = globals != nullptr ? globals->res_linear : 0.0;
    const double ang = globals != nullptr ? globals->res_angular : 0.0;
    KLN2_coincidence_index index(this);
    KLN2_auto_reset_flag flag(head());
    while (!empty()) {
        KLN2_g_node* x = head_of(this);
        if (is_point(x)) {
            if (flag.is_marked(x)) {
                // A duplicate of a point already taken.
                x->move_to_list(done, nullptr);
                continue;
            }
            stack_t same;
            index.find(geo(x), &same, false);
            KLN2_g_node* s = nullptr;
            while (same.pop(&s))
                if (!flag.is_marked(s))
                    flag.set_mark(s);
        }
        x->move_to_list(done, nullptr);
        KLN2_g_node_list kept;
        while (!others->empty()) {
            KLN2_g_node* y = head_of(others);
            if (skip_pair(x, y, set, false) || geo(x)->is_identical_to(geo(y), lin, ang, false)) {
                y->move_to_list(done, nullptr);
            } else if (geo(x)->positions_within(geo(y), lin, ang)) {
                x->create_implied_d_node(y, KLN_CONCENTRIC, d_list);
                y->move_to_list(done, nullptr);
            } else {
                y->move_to_list(&kept, nullptr);
            }
        }
        kept.move_all_to(others);
    }
}

void KLN2_g_node_list::imply_equal_radius(KLN2_d_node_list* d_list, bool include_isolated) {
    if (list_size(this) < 2)
        return;
    KLN2_g_node* set = holding_set(this);
    const tolerances tol(head_of(this));
    KLN2_g_node_list dropped;
    for_each_g(this, [&](KLN2_g_node* n) {
        if ((!include_isolated && !bonded(n) && !fixed(n)) || n->geometry_type() != 2)
            n->move_to_list(&dropped, nullptr);
    });
    auto in_member_list = [](const KLN2_g_node* n) {
        const KLN2_node_list* l = n->list();
        return l != nullptr && l->is_g_node_list() && static_cast<const KLN2_g_node_list*>(l)->is_set_list();
    };
    while (!empty()) {
        KLN2_g_node* x = head_of(this);
        x->move_to_list(&dropped, nullptr);
        KLN2_g_node_list kept;
        while (!empty()) {
            KLN2_g_node* y = head_of(this);
            if (!in_member_list(x) && !in_member_list(y)) {
                y->move_to_list(&kept, nullptr);
            } else if (skip_pair(x, y, set, true) || geo(x)->is_identical_to(geo(y), tol.lin, tol.ang, false)) {
                y->move_to_list(&dropped, nullptr);
            } else if (geo(x)->has_equal_radius_to(geo(y), tol.lin)) {
                x->create_implied_d_node(y, KLN_EQUAL_RADIUS, d_list);
                y->move_to_list(&dropped, nullptr);
            } else {
                y->move_to_list(&kept, nullptr);
            }
        }
        kept.move_all_to(this);
    }
    dropped.move_all_to(this);
}

void KLN2_g_node_list::imply_coincident(KLN2_d_node_list* d_list) {
    if (list_size(this) < 2)
        return;
    KLN2_g_node* set = holding_set(this);
    KLN2_coincidence_index index(this);
    KLN2_g_node_list done;
    while (!empty()) {
        KLN2_g_node* x = head_of(this);
        x->move_to_list(&done, nullptr);
        const tolerances tol(x);
        stack_t answers;
        index.find(geo(x), &answers, true);
        // Oldest answer first: the list order.
        for (int i = answers.size() - 1; i >= 0; --i) {
            KLN2_g_node* y = answers[static_cast<std::uint64_t>(i)];
            if (y == x || y->list() == &done)
                continue;
            if (set != nullptr && fixed(x) && fixed(y)) {
                y->move_to_list(&done, nullptr);
                continue;
            }
            const bool confirmed = geo(x)->type == 5 ? KLN2_spline_coincides_with(geo(x), geo(y), tol.lin, tol.ang)
                                                     : geo(x)->is_identical_to(geo(y), tol.lin, tol.ang, false);
            if (!confirmed)
                continue;
            x->create_implied_coincidence(y, this, d_list);
            y->move_to_list(&done, nullptr);
        }
    }
    done.move_all_to(this);
}

namespace {

// For a point on a line: every coincident bond of the point, followed
// through set memberships, to a fixed line outside the line's coincidence
// class must meet the line, when it meets it at all, within the linear
// resolution of the point.
bool consistent_on_line(KLN2_g_node* point, KLN2_g_node* line, double lin) {
    KLN2_h_node_stack bonds;
    point->collect_bonds_of_type_through_sets(KLN_COINCIDENT, &bonds);
    const QTW_vec2 p = geo(point)->point_position(true);
    const QTW_vec2 a = geo(line)->line_point(true);
    const QTW_vec2 da = geo(line)->line_direction(true, true);
    for (int i = bonds.size() - 1; i >= 0; --i) {
        KLN2_g_node* other = bonds[static_cast<std::uint64_t>(i)]->far_node();
        if (other == nullptr || !is_line(other) || !fixed(other) || other->shares_coincidence_class(line) ||
            other == line)
            continue;
        const QTW_vec2 b = geo(other)->line_point(true);
        const QTW_vec2 db = geo(other)->line_direction(true, true);
        const double den = da * db;
        if (den == 0.0)
            continue;
        const QTW_vec2 ab(b.x - a.x, b.y - a.y);
        const double t = (ab * db) / den;
        const QTW_vec2 q(a.x + t * da.x, a.y + t * da.y);
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        if (dx * dx + dy * dy > lin * lin)
            return false;
    }
    return true;
}

bool some_bond_enabled(const stack_t& nodes) {
    for (int i = 0; i < nodes.size(); ++i)
        if (!nodes[static_cast<std::uint64_t>(i)]->all_bonds_disabled())
            return true;
    return false;
}

} // namespace

namespace {

// One of the curve's tangent bonds leads to a node that is not fixed and
// that the point is coincident with.
bool touches_free_node_of(KLN2_g_node* curve, KLN2_g_node* point) {
    KLN2_h_node_stack tangents;
    curve->collect_bonds_of_type(KLN_TANGENT, &tangents, nullptr);
    for (int i = tangents.size() - 1; i >= 0; --i) {
        KLN2_g_node* n = tangents[static_cast<std::uint64_t>(i)]->far_node();
        if (n != nullptr && !fixed(n) && point->is_coincident_with(n, nullptr, nullptr))
            return true;
    }
    return false;
}

} // namespace

void KLN2_g_node::imply_point_at_curve_end(KLN2_g_node* point, KLN2_d_node_list* d_list) {
    KLN2_geometry* curve = full_geometry();
    KLN2_geometry* pg = point != nullptr ? point->full_geometry() : nullptr;
    if (curve == nullptr || pg == nullptr || is_coincident_with(point, nullptr, nullptr))
        return;
    double upper = 0.0;
    double lower = 0.0;
    if (!curve->parametric_limits(&upper, &lower))
        return;
    QTW_vec2 at_upper(0.0, 0.0);
    QTW_vec2 at_lower(0.0, 0.0);
    curve->evaluate_parametric(upper, &at_upper, nullptr, nullptr, nullptr, true);
    curve->evaluate_parametric(lower, &at_lower, nullptr, nullptr, nullptr, true);
    const QTW_vec2 pos = pg->point_position(true);
    const double lin = curve->res_linear();
    double t = 0.0;
    if ((pos - at_upper).length() <= lin)
        t = upper;
    else if ((pos - at_lower).length() <= lin)
        t = lower;
    else
        return;
    auto* on_curve = new KLN2_help_parameter(curve, t);
    KLN2_help_point* on_point = pg->create_help_entity(false);
    if (on_point != nullptr)
        on_point->reposition(pos, curve->g2_globals);
    create_help_point_coincidence(point, on_curve, on_point, KLN_COINCIDENT, d_list, true);
}

void KLN2_g_node_list::imply_points_on_curves(KLN2_d_node_list* d_list, bool gate, KLN2_manager_globals* globals) {
    const double lin = globals != nullptr ? globals->res_linear : 0.0;
    const double ang = globals != nullptr ? globals->res_angular : 0.0;
    stack_t points;
    stack_t curves;
    for_each_g(this, [&](KLN2_g_node* n) {
        if (is_point(n))
            points.push(n);
        else
            curves.push(n);
    });
    if (points.size() == 0 || curves.size() == 0)
        return;
    KLN2_auto_reset_flag f(head());
    for (int i = points.size() - 1; i >= 0; --i) {
        KLN2_g_node* x = points[static_cast<std::uint64_t>(i)];
        if (f.is_marked(x))
            continue;
        stack_t connected;
        x->collect_connected_nodes(&connected, nullptr, false);
        for (int k = 0; k < connected.size(); ++k) {
            KLN2_g_node* c = connected[static_cast<std::uint64_t>(k)];
            if (!f.is_marked(c))
                f.set_mark(c);
        }
        if (!f.is_marked(x))
            f.set_mark(x);
        bool open = !gate || some_bond_enabled(connected);
        KLN2_auto_reset_flag g(head());
        for (int j = curves.size() - 1; j >= 0; --j) {
            KLN2_g_node* y = curves[static_cast<std::uint64_t>(j)];
            if (g.is_marked(y))
                continue;
            const int t = y->geometry_type();
            const bool free_form = t == 4 || t == 5 || t == 6;
            if (t != 1 && t != 2 && t != 3 && t != 10 && !(free_form && touches_free_node_of(y, x)))
                continue;
            if (!open && y->all_bonds_disabled())
                continue;
            if (free_form) {
                // Free-form curves meet the point at help points.
                KLN2_help_point* on_x = nullptr;
                KLN2_help_point* on_y = nullptr;
                if (matching_help_pair(geo(x), geo(y), &on_x, &on_y))
                    x->create_help_point_coincidence(y, on_x, on_y, KLN_COINCIDENT, d_list, false);
                y->flag_through_sets(&g, nullptr, nullptr);
                open = true;
                continue;
            }
            if (!geo(x)->coincides_with(geo(y), nullptr, lin, ang))
                continue;
            if (t == 1 && !consistent_on_line(x, y, lin))
                continue;
            x->create_implied_d_node(y, KLN_COINCIDENT, d_list);
            y->flag_through_sets(&g, nullptr, nullptr);
            open = true;
        }
    }
}

void KLN2_g_node_list::imply_tangencies(KLN2_d_node_list* d_list, KLN2_manager_globals* globals) {
    if (empty())
        return;
    const double lin = globals != nullptr ? globals->res_linear : 0.0;
    KLN2_auto_reset_flag disabled(head());
    for_each_g(this, [&](KLN2_g_node* n) {
        if (is_simple_curve(n) && n->all_bonds_disabled())
            disabled.set_mark(n);
    });
    stack_t ring;
    ring_of(this, &ring);
    const int count = ring.size();
    KLN2_auto_reset_flag f(head());
    // ring[count - 1] is the head.
    for (int i = count - 1; i >= 1; --i) {
        KLN2_g_node* c = ring[static_cast<std::uint64_t>(i)];
        if (f.is_marked(c) || !is_simple_curve(c))
            continue;
        c->flag_through_sets(&f, nullptr, nullptr);
        KLN2_auto_reset_flag g(head());
        for (int j = i - 1; j >= 0; --j) {
            KLN2_g_node* n = ring[static_cast<std::uint64_t>(j)];
            if (c->shares_coincidence_class(n) || g.is_marked(n) || !is_simple_curve(n) ||
                (is_line(c) && is_line(n)) || (disabled.is_marked(c) && disabled.is_marked(n)))
                continue;
            if (KLN2_geometries_within_distance(geo(c), geo(n), lin)) {
                c->create_implied_d_node(n, KLN_TANGENT, d_list);
                n->flag_through_sets(&g, nullptr, nullptr);
            }
        }
    }
}

namespace {

// Splits a member list into the nodes that take part (K, ring order kept)
// and the excluded ones (all bonds disabled, or frozen and not of an
// internal kind), which stay in the member list.
void split_members(KLN2_g_node_list* members, KLN2_g_node_list* kept) {
    KLN2_g_node_list excluded;
    KLN2_g_node_list taken;
    while (!members->empty()) {
        KLN2_g_node* n = head_of(members);
        if (n->all_bonds_disabled() || (frozen(n) && !n->is_internal_kind()))
            n->move_to_list(&excluded, nullptr);
        else
            n->move_to_list(&taken, nullptr);
    }
    // Both were reversed once; reversing again restores the ring order.
    excluded.move_all_to(members);
    taken.move_all_to(kept);
}

bool point_and(const KLN2_g_node* a, const KLN2_g_node* b, bool (*other)(int)) {
    return (is_point(a) && other(b->geometry_type())) || (is_point(b) && other(a->geometry_type()));
}
bool simple_curve_type(int t) { return t == 1 || t == 2 || t == 3 || t == 10; }
bool member_curve_type(int t) { return (t >= 1 && t <= 6) || t == 10; }
bool free_curve_type(int t) { return t == 4 || t == 5 || t == 6; }

} // namespace

void KLN2_g_node_list::imply_member_incidences(KLN2_d_node_list* d_list) {
    if (list_size(this) < 2)
        return;
    KLN2_g_node_list kept;
    split_members(this, &kept);
    const tolerances tol(head_of(&kept) != nullptr ? head_of(&kept) : head_of(this));
    stack_t ring;
    ring_of(&kept, &ring);
    stack_t excluded;
    ring_of(this, &excluded);
    KLN2_auto_reset_flag f(kept.head() != nullptr ? kept.head() : head());
    for (int i = ring.size() - 1; i >= 0; --i) {
        KLN2_g_node* c = ring[static_cast<std::uint64_t>(i)];
        if (f.is_marked(c))
            continue;
        c->flag_through_sets(&f, nullptr, nullptr);
        KLN2_auto_reset_flag g(c);
        for (int e = excluded.size() - 1; e >= 0; --e) {
            KLN2_g_node* x = excluded[static_cast<std::uint64_t>(e)];
            if (g.is_marked(x) || !point_and(c, x, simple_curve_type))
                continue;
            x->flag_through_sets(&g, nullptr, nullptr);
            if (geo(c)->coincides_with(geo(x), nullptr, tol.lin, tol.ang))
                c->create_implied_d_node(x, KLN_COINCIDENT, d_list);
        }
        for (int j = i - 1; j >= 0; --j) {
            KLN2_g_node* n = ring[static_cast<std::uint64_t>(j)];
            if (!point_and(c, n, member_curve_type))
                continue;
            n->flag_through_sets(&g, nullptr, nullptr);
            KLN2_g_node* curve = is_point(c) ? n : c;
            if (free_curve_type(curve->geometry_type())) {
                curve->imply_point_at_curve_end(curve == c ? n : c, d_list);
                continue;
            }
            if (geo(c)->coincides_with(geo(n), nullptr, tol.lin, tol.ang))
                c->create_implied_d_node(n, KLN_COINCIDENT, d_list);
        }
    }
    kept.move_all_to(this);
}

void KLN2_g_node_list::imply_member_tangencies(KLN2_d_node_list* d_list) {
    if (list_size(this) < 2)
        return;
    KLN2_g_node_list kept;
    split_members(this, &kept);
    const double lin = tolerances(head_of(&kept) != nullptr ? head_of(&kept) : head_of(this)).lin;
    stack_t ring;
    ring_of(&kept, &ring);
    stack_t excluded;
    ring_of(this, &excluded);
    for (int i = ring.size() - 1; i >= 0; --i) {
        KLN2_g_node* c = ring[static_cast<std::uint64_t>(i)];
        if (!is_simple_curve(c))
            continue;
        if (!is_line(c)) {
            for (int e = excluded.size() - 1; e >= 0; --e) {
                KLN2_g_node* x = excluded[static_cast<std::uint64_t>(e)];
                if (is_line(x) && KLN2_geometries_within_distance(geo(c), geo(x), lin))
                    c->create_implied_d_node(x, KLN_TANGENT, d_list);
            }
        }
        for (int j = i - 1; j >= 0; --j) {
            KLN2_g_node* n = ring[static_cast<std::uint64_t>(j)];
            if (is_simple_curve(n) && !(is_line(c) && is_line(n)) &&
                KLN2_geometries_within_distance(geo(c), geo(n), lin))
                c->create_implied_d_node(n, KLN_TANGENT, d_list);
        }
    }
    kept.move_all_to(this);
}

// --- The four passes ---------------------------------------------------------------------

namespace {

// The working lists of one pass over a system list: every list the pass
// fills goes back into the system list when the pass ends, and the work
// values of every node (members included) become 0.
struct pass_lists {
    explicit pass_lists(KLN2_ds_g_node_list* system_list)
        : home(system_list), g_fixed("g_fixed", system_list->system()), g_sets("g_sets", system_list->system()),
          g_drag_fixed("g_drag_fixed", system_list->system()),
          g_trans_only_fixed("g_trans_only_fixed", system_list->system()), other("other", system_list->system()) {}
    ~pass_lists() {
        for (KLN2_node_list* l : {static_cast<KLN2_node_list*>(&g_fixed), static_cast<KLN2_node_list*>(&g_sets),
                                  static_cast<KLN2_node_list*>(&g_drag_fixed),
                                  static_cast<KLN2_node_list*>(&g_trans_only_fixed),
                                  static_cast<KLN2_node_list*>(&other)})
            l->move_all_to(home);
        home->reset_member_work_values();
    }
    pass_lists(const pass_lists&) = delete;
    pass_lists& operator=(const pass_lists&) = delete;

    KLN2_ds_g_node_list* home;
    KLN2_ds_g_node_list g_fixed;
    KLN2_ds_g_node_list g_sets;
    KLN2_ds_g_node_list g_drag_fixed;
    KLN2_ds_g_node_list g_trans_only_fixed;
    KLN2_ds_g_node_list other;
};

// Numbers the nodes 1, 2, 3 ... as they are taken from the head and hands
// each to the classifier, which answers its working list.
template <class Classify>
void classify_numbered(KLN2_ds_g_node_list* list, KLN2_node_list* other, Classify&& classify) {
    int number = 0;
    while (!list->empty()) {
        KLN2_g_node* n = head_of(list);
        n->work_value = ++number;
        KLN2_node_list* target = classify(n);
        n->move_to_list(target != nullptr ? target : other, nullptr);
    }
    other->move_all_to(list);
}

template <class F>
void for_each_set_of(KLN2_node_list* sets, F&& f) {
    stack_t ring;
    ring_of(sets, &ring);
    KLN2_g_node* s = nullptr;
    while (ring.pop(&s))
        f(s);
}

} // namespace

void KLN2_ds_g_node_list::imply_fixed_orientations(KLN2_d_node_list* d_list, bool include_isolated,
                                                   bool with_members) {
    if (empty())
        return;
    internal_update_scope update(head_of(this)->manager_globals);
    pass_lists w(this);

    // 1. Classification.
    classify_numbered(this, &w.other, [&](KLN2_g_node* n) -> KLN2_node_list* {
        if (!drag_held(n)) {
            if (is_set_node(n))
                return &w.g_sets;
            return fixed(n) ? &w.g_fixed : nullptr;
        }
        if (is_set_node(n) && fixed(n) && n->fix_record_kind() == 1)
            return &w.g_sets;
        if (n->fixed_status() == 1 && fixed(n) && !is_set_node(n))
            return &w.g_drag_fixed;
        if (fixed(n) && n->is_directed_type(false) && n->fix_record_kind() == 1)
            return &w.g_trans_only_fixed;
        if (with_members && is_set_node(n) && !fixed(n)) {
            if (KLN2_g_node_list* members = KLN2_member_list_of(n)) {
                stack_t saved;
                save_order(members, &saved);
                members->imply_parallel_perpendicular(d_list, include_isolated);
                members->imply_concentric(d_list, include_isolated);
                restore_order(members, &saved);
            }
        }
        return nullptr;
    });

    // 2. Members of held sets join the fixed or the direction-only list.
    for_each_set_of(&w.g_sets, [&](KLN2_g_node* s) {
        pull_members(s, [&](KLN2_g_node* m) -> KLN2_node_list* {
            if ((fixed(m) && !fix_recorded(m)) || (fixed(s) && !fix_recorded(s)))
                return &w.g_fixed;
            if ((fixed(m) && m->fix_record_kind() == 1) || (fixed(s) && s->fix_record_kind() == 1))
                return &w.g_trans_only_fixed;
            return nullptr;
        });
    });

    // 3. One representative per group joined through set memberships.
    KLN2_g_node_list keep;
    KLN2_g_node_list rest;
    {
        KLN2_auto_reset_flag flag(w.g_fixed.head() != nullptr ? w.g_fixed.head() : head());
        while (!w.g_fixed.empty()) {
            KLN2_g_node* n = head_of(&w.g_fixed);
            n->move_to_list(flag.is_marked(n) ? &rest : &keep, nullptr);
            n->flag_through_sets(&flag, nullptr, nullptr);
        }
    }
    keep.move_all_to(&w.g_fixed);

    // 4. The tests.
    w.g_fixed.imply_concentric(d_list, false);
    w.g_trans_only_fixed.move_all_to(&w.g_fixed);
    w.g_fixed.imply_parallel_perpendicular(d_list, false);
    w.g_drag_fixed.imply_parallel_perpendicular(d_list, false);
    w.g_drag_fixed.imply_concentric(d_list, false);
    rest.move_all_to(&w.g_fixed);

    // 5. Members go back into their sets.
    put_members_back(&w.g_fixed, &w.g_sets, &w.other);

    // 6. The members of sets that are not fixed, among themselves.
    if (with_members) {
        for_each_set_of(&w.g_sets, [&](KLN2_g_node* s) {
            if (fixed(s))
                return;
            if (KLN2_g_node_list* members = KLN2_member_list_of(s)) {
                members->imply_parallel_perpendicular(d_list, include_isolated);
                members->imply_concentric(d_list, include_isolated);
            }
        });
    }
}

void KLN2_ds_g_node_list::imply_fixed_coincidences(KLN2_d_node_list* d_list, bool with_members) {
    if (d_list != nullptr)
        d_list->delete_all();
    if (empty())
        return;
    internal_update_scope update(head_of(this)->manager_globals);
    pass_lists w(this);

    classify_numbered(this, &w.other, [&](KLN2_g_node* n) -> KLN2_node_list* {
        if (drag_held(n))
            return n->fixed_status() == 1 && fixed(n) && !is_set_node(n) ? &w.g_drag_fixed : nullptr;
        if (is_set_node(n))
            return &w.g_sets;
        return fixed(n) && !n->is_internal_kind() ? &w.g_fixed : nullptr;
    });
    for_each_set_of(&w.g_sets, [&](KLN2_g_node* s) {
        pull_members(s, [&](KLN2_g_node* m) -> KLN2_node_list* {
            return fixed(m) || (fixed(s) && !fix_recorded(s)) ? &w.g_fixed : nullptr;
        });
    });
    w.g_fixed.imply_coincident(d_list);
    w.g_drag_fixed.imply_coincident(d_list);
    put_members_back(&w.g_fixed, &w.g_sets, &w.other);
    if (with_members) {
        for_each_set_of(&w.g_sets, [&](KLN2_g_node* s) {
            if (!fixed(s))
                if (KLN2_g_node_list* members = KLN2_member_list_of(s))
                    members->imply_coincident(d_list);
        });
    }
}

void KLN2_ds_g_node_list::imply_fixed_incidences(KLN2_d_node_list* d_list, bool gate, bool with_members) {
    if (d_list != nullptr)
        d_list->delete_all();
    if (empty())
        return;
    KLN2_manager_globals* globals = head_of(this)->manager_globals;
    KLN2_ds_g_node_list g_fixed("g_fixed", system());
    KLN2_ds_g_node_list g_drag_fixed("g_drag_fixed", system());
    KLN2_ds_g_node_list other("other", system());
    while (!empty()) {
        KLN2_g_node* n = head_of(this);
        KLN2_node_list* target = &other;
        if (drag_held(n)) {
            if (n->fixed_status() == 1 && fixed(n) && !is_set_node(n))
                target = &g_drag_fixed;
        } else if (fixed(n) && !is_set_node(n)) {
            target = &g_fixed;
        }
        n->move_to_list(target, nullptr);
    }
    other.move_all_to(this);
    for (KLN2_ds_g_node_list* l : {&g_fixed, &g_drag_fixed}) {
        if (list_size(l) >= 2) {
            l->imply_points_on_curves(d_list, gate, globals);
            l->imply_tangencies(d_list, globals);
        }
        l->move_all_to(this);
    }
    if (with_members) {
        stack_t ring;
        ring_of(this, &ring);
        KLN2_g_node* n = nullptr;
        while (ring.pop(&n)) {
            if (!is_set_node(n))
                continue;
            if (KLN2_g_node_list* members = KLN2_member_list_of(n)) {
                members->imply_member_incidences(d_list);
                members->imply_member_tangencies(d_list);
            }
        }
    }
    // Fixed splines, members included, that trace one curve.
    KLN2_g_node_stack splines;
    for_each_g_node([&](KLN2_g_node* node) {
        if (node->geometry_type() == 5 && fixed(node))
            splines.push(node);
    });
    if (splines.size() == 0)
        return;
    KLN2_imply_coincident_splines(this, d_list, splines);
    // Fixed points that some enabled bond holds, one per group of set
    // members.
    KLN2_g_node_stack points;
    {
        KLN2_auto_reset_flag seen(head_of(this));
        for_each_g_node([&](KLN2_g_node* node) {
            if (!is_point(node) || !fixed(node) || seen.is_marked(node) || node->all_bonds_disabled())
                return;
            node->flag_through_sets(&seen, nullptr, nullptr);
            points.push(node);
        });
    }
    if (points.size() == 0)
        return;
    const KLN2_coincidence_index index(points);
    for (int i = 0; i < splines.size(); ++i)
        splines[static_cast<std::uint64_t>(i)]->imply_spline_incidences(d_list, index);
}

void KLN2_ds_g_node_list::imply_fixed_equal_radii(KLN2_d_node_list* d_list) {
    // The equal-radius test only pairs circles of which one sits in a set's
    // member list at the time of the test; here every candidate sits in the
    // working list, so the pass only reorders lists. It is kept as the
    // step it is so that the lists come back as every pass leaves them.
    if (empty())
        return;
    internal_update_scope update(head_of(this)->manager_globals);
    pass_lists w(this);
    KLN2_ds_g_node_list& candidates = w.g_fixed;
    classify_numbered(this, &w.other, [&](KLN2_g_node* n) -> KLN2_node_list* {
        if (is_set_node(n))
            return &w.g_sets;
        return fixed(n) ? &candidates : nullptr;
    });
    for_each_set_of(&w.g_sets, [&](KLN2_g_node* s) {
        pull_members(s, [&](KLN2_g_node*) -> KLN2_node_list* { return &candidates; });
    });
    candidates.imply_equal_radius(d_list, false);
    put_members_back(&candidates, &w.g_sets, &w.other);
}
