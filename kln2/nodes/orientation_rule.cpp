// The oriented direction rule for symmetric and tangent lines.

#include "kln2/nodes/orientation_rule.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/reduce/orientation_state.h"
#include "kln2_types.h"

#include <cmath>

namespace {

constexpr int kNotResolvable = KLN2_s_node::NOT_RESOLVABLE;
// Bits of the alignment flag word of a dimension's data.
constexpr unsigned int kSettled = 0x40u;
constexpr unsigned int kSide = 0x10u;

bool settled(const KLN2_dimension_data* data) { return data != nullptr && (data->flags() & kSettled) != 0; }
bool side_bit(const KLN2_dimension_data* data) { return data != nullptr && (data->flags() & kSide) != 0; }

bool both_not_resolvable(const KLN2_g_node* a, const KLN2_g_node* b) {
    return a->status == kNotResolvable && b->status == kNotResolvable;
}

KLN2_g_node* fixed_carrier(KLN2_g_node* n) { return n != nullptr ? n->fixed_node_through_sets(nullptr, nullptr) : nullptr; }

} // namespace

void KLN2_orientation_rule::mark_not_resolvable(const KLN2_symmetry_relation& r) {
    for (KLN2_g_node* n : {r.first, r.second})
        if (n != nullptr)
            n->set_status(kNotResolvable, 0);
    if (r.owner == nullptr || r.owner->bonds == nullptr)
        return;
    // The owner names its centre node and two further nodes through its
    // bonds.
    int named = 0;
    r.owner->bonds->for_each([&](KLN2_node* e) {
        KLN2_g_node* far = static_cast<KLN2_h_node*>(e)->far_node();
        if (far != nullptr && named < 3) {
            far->set_status(kNotResolvable, 0);
            ++named;
        }
        return 0;
    });
}

bool KLN2_orientation_rule::mirror_through_axis(const KLN2_symmetry_relation& r) {
    KLN2_g_node* a = r.first;
    KLN2_g_node* b = r.second;
    KLN2_g_node* x = r.axis;
    if (a == nullptr || b == nullptr || x == nullptr || fixed_carrier(x) == nullptr || both_not_resolvable(a, b))
        return false;
    if (fixed_carrier(a) == nullptr) {
        if (fixed_carrier(b) == nullptr)
            return false;
        KLN2_g_node* t = a;
        a = b;
        b = t;
    }
    const KLN2_geometry* ga = a->full_geometry();
    const KLN2_geometry* gx = x->full_geometry();
    if (ga == nullptr || gx == nullptr)
        return false;
    const double ang = a->manager_globals != nullptr ? a->manager_globals->res_angular : 0.0;
    QTW_vec2 mirror(0.0, 0.0);
    KLN2_line_mirror_vector(mirror, ga->direction(true, true), gx);
    KLN2_g_node_stack family;
    b->collect_line_family(&family, true, -1, false);
    bool created = false;
    for (int i = family.size() - 1; i >= 0; --i) {
        KLN2_g_node* l = family[static_cast<std::uint64_t>(i)];
        KLN2_g_node* lf = fixed_carrier(l);
        if (lf == nullptr || lf->full_geometry() == nullptr)
            continue;
        const QTW_vec2 d = lf->full_geometry()->direction(true, true);
        if (std::fabs(mirror * d) > ang)
            continue;
        const int sign = (r.side ? 1 : -1) * ((mirror % d) > 0.0 ? 1 : -1);
        bool contradiction = false;
        if (state->imply_oriented_direction(b, lf, true, sign == 1, &contradiction))
            created = true;
        if (contradiction)
            mark_not_resolvable(r);
    }
    return created;
}

bool KLN2_orientation_rule::tangent_pairs(KLN2_d_node_list* list) {
    bool created = false;
    if (list == nullptr)
        return false;
    list->for_each([&](KLN2_node* node) {
        KLN2_d_node* t = node->as_d_node();
        if (t == nullptr || t->type != KLN_TANGENT || !settled(t->data))
            return 0;
        KLN2_g_node* n = t->first_node;
        KLN2_g_node* c = t->second_node;
        if (n == nullptr || c == nullptr)
            return 0;
        if (n->geometry_type() != 1) {
            KLN2_g_node* s = n;
            n = c;
            c = s;
        }
        const int ct = c->geometry_type();
        if (n->geometry_type() != 1 || (ct != 2 && ct != 10))
            return 0;
        KLN2_h_node_stack tangents;
        c->collect_bonds_of_type(KLN_TANGENT, &tangents, nullptr);
        for (int i = tangents.size() - 1; i >= 0; --i) {
            KLN2_h_node* e = tangents[static_cast<std::uint64_t>(i)];
            KLN2_g_node* m = e->far_node();
            KLN2_d_node* d = e->d_node();
            // The tangent itself pairs its line with nothing new.
            if (d == t || m == nullptr || m->geometry_type() != 1 || n->shares_coincidence_class(m) ||
                !n->is_same_line_class_with(m))
                continue;
            if (!settled(d->data) || both_not_resolvable(n, m))
                continue;
            const bool o = side_bit(d->data) != side_bit(t->data);
            bool contradiction = false;
            if (state->imply_oriented_direction(n, m, true, o, &contradiction))
                created = true;
            if (contradiction) {
                n->set_status(kNotResolvable, 0);
                m->set_status(kNotResolvable, 0);
            }
        }
        return 0;
    });
    return created;
}

bool KLN2_orientation_rule::run() {
    if (system == nullptr || state == nullptr)
        return false;
    KLN2_model_counts* counts = system->model_counts;
    bool answer = false;
    // 1. Lines tangent to one circle with settled alignments.
    if (counts != nullptr && counts->settled_tangents >= 2)
        answer = tangent_pairs(system->d_node_list);
    // 2. Symmetries with settled alignment.
    if (counts != nullptr && counts->symmetrics > 0 && system->d_node_list != nullptr) {
        system->d_node_list->for_each([&](KLN2_node* node) {
            KLN2_d_node* d = node->as_d_node();
            KLN2_symmetry_relation r;
            if (d == nullptr || !d->symmetry_relation(&r) || !settled(r.data))
                return 0;
            if (mirror_through_axis(r))
                answer = true;
            KLN2_g_node* a = r.first;
            KLN2_g_node* b = r.second;
            KLN2_g_node* x = r.axis;
            if (a == nullptr || b == nullptr || x == nullptr || !a->is_parallel_class_with(b) ||
                both_not_resolvable(a, b))
                return 0;
            bool o = false;
            if (x->is_parallel_class_with(a))
                o = r.side;
            else if (x->is_perpendicular_class_with(a))
                o = !r.side;
            else
                return 0;
            bool contradiction = false;
            if (state->imply_oriented_direction(a, b, true, o, &contradiction))
                answer = true;
            if (contradiction)
                mark_not_resolvable(r);
            return 0;
        });
    }
    return answer;
}
