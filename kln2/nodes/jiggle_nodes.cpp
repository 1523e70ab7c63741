#include "kln2/nodes/jiggle_nodes.h"

#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/set_g_node.h"
#include "kln2_types.h"

#include <algorithm>
#include <cmath>

using kln2_g_node_walk::each_entry;

namespace {

bool is_circle_like(const KLN2_g_node* n) {
    const int t = n->geometry_type();
    return t == 2 || t == 10;
}

QTW_vec2 position_of(const KLN2_g_node* n) {
    const KLN2_geometry* g = n->full_geometry();
    return g != nullptr ? g->position() : QTW_vec2(0.0, 0.0);
}

// Calls f on the far node of every active coincident bond of the node.
template <class F>
void each_coincident(const KLN2_g_node* node, F&& f) {
    each_entry(node->bonds, false, [&](KLN2_h_node* e) {
        KLN2_d_node* d = e->d_node();
        KLN2_g_node* far = e->far_node();
        if (d != nullptr && far != nullptr && d->type == KLN_COINCIDENT)
            f(far);
        return false;
    });
}

// The points coincident with g other than the node and those in its
// positive coincidence class.
template <class F>
void each_neighbour_point(const KLN2_g_node* node, const KLN2_g_node* g, F&& f) {
    each_coincident(g, [&](KLN2_g_node* q) {
        if (q != node && q->geometry_type() == 0 && !node->shares_coincidence_class(q))
            f(q);
    });
}

} // namespace

bool KLN2_jiggle::keep_point_clear(KLN2_g_node* node, KLN2_transform_2d& transform) const {
    if (node == nullptr || node->geometry_type() != 0)
        return false;
    const double lin = node->manager_globals->res_linear;
    const QTW_vec2 p = position_of(node);
    QTW_vec2 t = transform.translation;
    bool shrunk = false;
    each_coincident(node, [&](KLN2_g_node* g) {
        const int type = g->geometry_type();
        if (type >= 4 && type <= 6)
            return;
        each_neighbour_point(node, g, [&](KLN2_g_node* q) {
            const double b = (p - position_of(q)).length();
            if (b <= lin)
                return;
            const double length = t.length();
            const double d = 0.5 * b / length;
            if (d >= 1.0 || d * length < lin)
                return;
            t = d * t;
            transform.set_translation(t);
            shrunk = true;
        });
    });
    return shrunk;
}

bool KLN2_jiggle::limit_point_jiggle(KLN2_g_node* node, const KLN2_transform_2d& transform) {
    if (node == nullptr || node->geometry_type() != 0)
        return false;
    const QTW_vec2 p = position_of(node);
    QTW_vec2 moved = p;
    transform.transform_point(moved);
    const double a = (moved - p).length();
    double b = a;
    each_coincident(node, [&](KLN2_g_node* c) {
        if (!is_circle_like(c))
            return;
        if (const KLN2_geometry* g = c->full_geometry())
            b = std::min(b, 0.1 * g->circle_radius(true));
        each_neighbour_point(node, c, [&](KLN2_g_node* q) { b = std::min(b, 0.5 * (p - position_of(q)).length()); });
    });
    if (b < 0.99 * a) {
        amount = b / a;
        return true;
    }
    return false;
}

void KLN2_jiggle_nodes(const KLN2_g_node_stack& stack, bool keep_points_apart) {
    int counter = 1;
    for (int i = stack.size() - 1; i >= 0; --i) {
        KLN2_g_node* node = stack[static_cast<std::uint64_t>(i)];
        if (node == nullptr)
            break;
        KLN2_jiggle jiggle;
        jiggle.rotate = true;
        jiggle.scale_mode = 0;
        jiggle.translate = true;
        jiggle.manager = node->manager_globals;
        jiggle.g2_globals = node->global_data != nullptr ? node->global_data->g2_globals : nullptr;
        jiggle.amount = 1.0;
        double first = 0.0;
        double second = 0.0;
        KLN2_transform_2d transform =
            jiggle.jiggle_transform_with_amounts(0.1 * counter, &first, &second, nullptr);
        counter = counter == 10 ? 1 : counter + 1;
        if (keep_points_apart)
            jiggle.keep_point_clear(node, transform);
        const double tol = node->manager_globals->precision;
        transform.add_to_offset_1(first, tol);
        transform.add_to_offset_2(second, tol);
        node->apply_transform(transform, false);
    }
}

KLN2_d_node* KLN2_g_node::find_kink_bond(QTW_vec2* out_direction) {
    const double lin = manager_globals->res_linear;
    KLN2_d_node* found = nullptr;
    int kinks = 0;
    QTW_vec2 direction(1.0, 0.0);
    each_entry(bonds, false, [&](KLN2_h_node* e) {
        KLN2_d_node* d = e->d_node();
        KLN2_g_node* curve = e->far_node();
        if (d == nullptr || curve == nullptr || d->type != KLN_COINCIDENT || curve->geometry_type() != 4)
            return false;
        const KLN2_geometry* g = curve->full_geometry();
        if (g == nullptr)
            return false;
        const double t = d->value_for_g_node(curve);
        const int n = g->parametric_n_discons();
        for (int j = 1; j <= n; ++j) {
            double tj = 0.0;
            QTW_vec2 left(0.0, 0.0);
            QTW_vec2 right(0.0, 0.0);
            if (!g->discontinuity_data(j, 0, &tj, nullptr, &left, nullptr, true) || !g->parameters_equivalent(tj, t))
                continue;
            g->discontinuity_data(j, 1, nullptr, nullptr, &right, nullptr, true);
            const QTW_vec2 change = right.normalised() - left.normalised();
            if (change.length() < lin)
                continue;
            direction = change.normalised();
            found = d;
            ++kinks;
            break;
        }
        return kinks > 1;
    });
    if (kinks != 1)
        return nullptr;
    if (out_direction != nullptr)
        *out_direction = direction;
    return found;
}

KLN2_transform_2d KLN2_jiggle_node_transform(KLN2_jiggle& jiggle, KLN2_g_node* node, const QTW_vec2& centre, double x,
                                             double* out_first, double* out_second, double* out_scale) {
    KLN2_transform_2d transform = jiggle.jiggle_transform_with_amounts_about(centre, x, out_first, out_second, out_scale);
    if (node == nullptr)
        return transform;
    if (jiggle.limit_point_jiggle(node, transform))
        transform = jiggle.jiggle_transform_with_amounts_about(centre, x, out_first, out_second, out_scale);
    KLN2_d_node* kink = nullptr;
    QTW_vec2 k(1.0, 0.0);
    const int type = node->geometry_type();
    if (type == 0) {
        kink = node->find_kink_bond(&k);
    } else if (type == 9) {
        if (KLN2_node_list* members = node->member_list()) {
            int found = 0;
            members->for_each([&](KLN2_node* m) {
                KLN2_g_node* g = m->as_g_node();
                if (g == nullptr || g->geometry_type() != 0)
                    return 0;
                QTW_vec2 dir(1.0, 0.0);
                if (KLN2_d_node* b = g->find_kink_bond(&dir)) {
                    kink = b;
                    k = dir;
                    ++found;
                }
                return found > 1 ? 1 : 0;
            });
            if (found > 1)
                return transform;
        }
    }
    if (kink != nullptr) {
        const QTW_vec2 t = transform.translation;
        if (t.normalised() % k < -node->manager_globals->res_linear)
            transform.set_translation(-1.0 * t);
    }
    return transform;
}

KLN2_transform_2d KLN2_jiggle_node_transform_at_origin(KLN2_jiggle& jiggle, KLN2_g_node* node, double x,
                                                       double* out_first, double* out_second, double* out_scale) {
    return KLN2_jiggle_node_transform(jiggle, node, QTW_vec2(0.0, 0.0), x, out_first, out_second, out_scale);
}
