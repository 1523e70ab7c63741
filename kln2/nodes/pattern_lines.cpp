// Free lines at circular patterns. Solving fixes where a line runs, not
// where the line's point sits along it, nor, for a line that only follows a
// circular pattern, how far the point is carried round. After a line node
// was placed, these operations move its point so that the line keeps its
// former relation to the pattern's centre: the same signed distance and
// side, and the same offset of its point along the line. The former
// relation is read in transform copy 0, with the system's transform status
// switched to 0 for the reading.

#include "kln2/nodes/g_node.h"

#include "kln2/api/manager_globals.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/cycle_counter.h"
#include "kln2/geometry/g2_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/jiggle.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/relations.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/nodes/d_node.h"
#include "kln2/pattern/pattern_node.h"
#include "kln2_types.h"

#include <cmath>

namespace {

constexpr int kPatternBond = 39;
constexpr int kFirstInternalType = 37;

KLN2_g2_globals* g2_of(const KLN2_g_node* n) { return n->global_data != nullptr ? n->global_data->g2_globals : nullptr; }

// The status the evaluation left, and a scope in which geometries show
// transform copy 0.
struct copy_0_scope {
    explicit copy_0_scope(KLN2_g2_globals* g2)
        : saved(g2 != nullptr ? g2->transform_status : 0), restorer(0, g2 != nullptr ? &g2->transform_status : &dummy,
                                                                     true) {}
    int dummy = 0;
    int saved;
    KLN2_int_restorer restorer;
};

bool saved_in(int status, std::initializer_list<int> values) {
    for (int v : values)
        if (status == v)
            return true;
    return false;
}

// The pattern node of a pattern bond qualifies: a circular pattern whose
// node, or a node tied to it through set memberships, carries the
// system's selection mark.
bool qualifies(KLN2_g_node* pattern) {
    return pattern != nullptr && pattern->geometry_type() == 15 && pattern->marked_connected_node() != nullptr;
}

// In copy 0, the vector from the pattern centre to q; when the evaluation
// runs a re-solve (saved status 2, 5 or 6) the translation of the next
// jiggle is added, so that a line left exactly on its old spot is still
// moved a little.
QTW_vec2 copy_0_offset(KLN2_g_node* line, const QTW_vec2& centre, const QTW_vec2& q, int saved_status) {
    QTW_vec2 v(q.x - centre.x, q.y - centre.y);
    if (saved_in(saved_status, {2, 5, 6})) {
        KLN2_idimension_system* s = line->system();
        if (s != nullptr) {
            KLN2_jiggle jiggle;
            jiggle.rotate = true;
            jiggle.scale_mode = 0;
            jiggle.translate = true;
            jiggle.manager = line->manager_globals;
            jiggle.g2_globals = g2_of(line);
            jiggle.amount = 1.0;
            KLN2_cycle_counter& counter = s->cycle_counter();
            const KLN2_transform_2d t = jiggle.jiggle_transform_with_amounts(counter.fraction(), nullptr, nullptr,
                                                                            nullptr);
            v = QTW_vec2(v.x + t.translation.x, v.y + t.translation.y);
            counter.advance();
        }
    }
    return v;
}

bool patterned_model(const KLN2_g_node* n) { return n->global_data != nullptr && n->global_data->patterned > 0; }

double dot(const QTW_vec2& a, const QTW_vec2& b) { return a % b; }

void move_line(KLN2_g_node* n, const QTW_vec2& v) { n->full_geometry()->translate_by(v, false); }

} // namespace

bool KLN2_g_node::place_free_pattern_line() {
    if (keep_line_point_at_pattern_centre() || keep_line_around_pattern())
        return true;
    if (geometry_type() != 1 || full_geometry() == nullptr || bonds == nullptr)
        return false;
    bool has_open_bond = false;
    bonds->for_each([&](KLN2_node* e) {
        auto* h = static_cast<KLN2_h_node*>(e);
        if (h->is_active() && h->d_node()->type < kFirstInternalType)
            has_open_bond = true;
        return 0;
    });
    if (has_open_bond)
        return false;
    bool moved = false;
    bonds->for_each([&](KLN2_node* e) {
        if (moved)
            return 0;
        auto* h = static_cast<KLN2_h_node*>(e);
        if (h->d_node()->type != kPatternBond)
            return 0;
        KLN2_g_node* end = h->d_node()->pattern_end_node();
        if (end == nullptr || end->bonds == nullptr || end->bonds->active_count != 1)
            return 0;
        KLN2_h_node* only = nullptr;
        end->bonds->for_each([&only](KLN2_node* b) {
            auto* hb = static_cast<KLN2_h_node*>(b);
            if (only == nullptr && hb->is_active())
                only = hb;
            return 0;
        });
        if (only == nullptr || only->partner == nullptr || only->partner->is_active() ||
            only->d_node()->type != KLN_CONCENTRIC)
            return 0;
        KLN2_g_node* point = only->far_node();
        if (point == nullptr || point->geometry_type() != 0 || point->full_geometry() == nullptr)
            return 0;
        KLN2_transform_2d t;
        full_geometry()->partner_transform(point->full_geometry(), t);
        const double tol = manager_globals != nullptr ? manager_globals->res_angular : 0.0;
        if (t.within_rotation_tolerance(tol)) {
            KLN2_geometry_apply_transform(full_geometry(), t);
            moved = true;
        }
        return 0;
    });
    return moved;
}

bool KLN2_g_node::keep_line_point_at_pattern_centre() {
    if (geometry_type() != 1 || full_geometry() == nullptr || is_fixed(false) || !patterned_model(this))
        return false;
    KLN2_geometry* g = full_geometry();
    const double lin = manager_globals != nullptr ? manager_globals->res_linear : 0.0;
    const double ang = manager_globals != nullptr ? manager_globals->res_angular : 0.0;
    KLN2_h_node_stack pattern_bonds;
    collect_active_bonds_of_type(kPatternBond, &pattern_bonds, nullptr);
    for (int i = pattern_bonds.size() - 1; i >= 0; --i) {
        KLN2_g_node* pattern = pattern_bonds[static_cast<std::uint64_t>(i)]->d_node()->pattern_end_node();
        if (!qualifies(pattern))
            continue;
        auto* pn = static_cast<KLN2_pattern_node*>(pattern);
        KLN2_g_node* centre = pn->centre_node();
        if (centre == nullptr || centre->full_geometry() == nullptr ||
            !centre->full_geometry()->coincides_with(g, nullptr, lin, ang))
            continue;
        double x = 0.0;
        {
            copy_0_scope scope(g2_of(this));
            const QTW_vec2 c0 = pattern->full_geometry()->pattern_centre(true);
            const QTW_vec2 p0 = g->line_point(true);
            const QTW_vec2 d0 = g->line_direction(true, true);
            x = dot(copy_0_offset(this, c0, p0, scope.saved), d0);
        }
        const QTW_vec2 c = pattern->full_geometry()->pattern_centre(true);
        const QTW_vec2 p = g->line_point(true);
        const QTW_vec2 d = g->line_direction(true, true);
        const double b = dot(QTW_vec2(p.x - c.x, p.y - c.y), d);
        move_line(this, QTW_vec2((x - b) * d.x, (x - b) * d.y));
        return true;
    }
    return false;
}

bool KLN2_g_node::keep_line_around_pattern() {
    if (geometry_type() != 1 || full_geometry() == nullptr || is_fixed(false) || !patterned_model(this))
        return false;
    KLN2_geometry* g = full_geometry();
    KLN2_h_node_stack pattern_bonds;
    collect_active_bonds_of_type(kPatternBond, &pattern_bonds, nullptr);
    for (int i = pattern_bonds.size() - 1; i >= 0; --i) {
        KLN2_g_node* pattern = pattern_bonds[static_cast<std::uint64_t>(i)]->d_node()->pattern_end_node();
        if (!qualifies(pattern) || pattern->full_geometry() == nullptr)
            continue;
        KLN2_geometry* pg = pattern->full_geometry();
        // 1.
        const bool r = keep_line_distance_from_pattern(pattern);
        // 2. The relation in copy 0.
        double s = 0.0;
        double f = 0.0;
        {
            copy_0_scope scope(g2_of(this));
            const int saved = scope.saved;
            QTW_vec2 c0 = pg->pattern_centre(true);
            if (saved_in(saved, {4, 5, 8}) && (pg->source_flags & 0x1u) != 0) {
                // The status was switched to 0; the pattern's current
                // transform is the one of the saved status.
                const KLN2_transform_2d& t = pg->get_transform_copy(KLN2_status_copy_index(saved));
                c0 = QTW_vec2(c0.x + t.translation.x, c0.y + t.translation.y);
            }
            QTW_vec2 p0 = g->line_point(true);
            QTW_vec2 d0 = g->line_direction(true, true);
            if (saved_in(saved, {4, 5, 8}) && (g->source_flags & 0x1u) != 0) {
                KLN2_line moved(p0, d0, g2_of(this), manager_globals);
                KLN2_geometry_apply_transform(&moved, g->get_transform_copy(KLN2_status_copy_index(saved)));
                p0 = moved.line_point(false);
                d0 = moved.line_direction(false, true);
            }
            bool failed = false;
            QTW_vec2 f0(0.0, 0.0);
            KLN2_line at_copy_0(p0, d0, g2_of(this), manager_globals);
            KLN2_geometry_nearest_point(f0, c0, &at_copy_0, &failed);
            if (failed)
                return r;
            s = dot(QTW_vec2(p0.x - f0.x, p0.y - f0.y), d0);
            const QTW_vec2 u = copy_0_offset(this, c0, p0, saved);
            f = std::sqrt(u.x * u.x + u.y * u.y);
        }
        // 3. The current relation.
        const QTW_vec2 c = pg->pattern_centre(true);
        const QTW_vec2 p = g->line_point(true);
        const QTW_vec2 d = g->line_direction(true, true);
        bool failed = false;
        QTW_vec2 foot(0.0, 0.0);
        KLN2_geometry_nearest_point(foot, c, g, &failed);
        if (failed)
            return r;
        const double l = std::sqrt((foot.x - c.x) * (foot.x - c.x) + (foot.y - c.y) * (foot.y - c.y));
        // 4.
        KLN2_g2_globals* g2 = g2_of(this);
        if (std::fabs(l - f) < (g2 != nullptr ? g2->zero_distance() : 0.0))
            return false;
        // 5.
        double m = std::sqrt((l + f) * (f - l));
        m = s > 0.0 ? std::fabs(m) : -std::fabs(m);
        const QTW_vec2 target = f < l ? foot : QTW_vec2(foot.x + m * d.x, foot.y + m * d.y);
        const double k = dot(QTW_vec2(target.x - p.x, target.y - p.y), d);
        move_line(this, QTW_vec2(k * d.x, k * d.y));
        return true;
    }
    return false;
}

bool KLN2_g_node::keep_line_distance_from_pattern(KLN2_g_node* pattern) {
    if (geometry_type() != 1 || full_geometry() == nullptr || is_fixed(false) || pattern == nullptr ||
        pattern->full_geometry() == nullptr)
        return false;
    bool acceptable = true;
    if (bonds != nullptr) {
        bonds->for_each([&](KLN2_node* e) {
            auto* h = static_cast<KLN2_h_node*>(e);
            if (!h->is_active())
                return 0;
            KLN2_d_node* d = h->d_node();
            if (d->is_directional_kind())
                return 0;
            if (d->type == 43 || d->stored_count() != (d->second_test() ? 1 : 0))
                acceptable = false;
            return 0;
        });
    }
    if (!acceptable)
        return false;
    KLN2_geometry* g = full_geometry();
    KLN2_geometry* pg = pattern->full_geometry();
    double a = 0.0;
    double c = 0.0;
    {
        copy_0_scope scope(g2_of(this));
        const QTW_vec2 c0 = pg->pattern_centre(true);
        const QTW_vec2 d0 = g->line_direction(true, true);
        bool failed = false;
        QTW_vec2 f0(0.0, 0.0);
        KLN2_geometry_nearest_point(f0, c0, g, &failed);
        if (failed)
            return false;
        const QTW_vec2 u = copy_0_offset(this, c0, f0, scope.saved);
        a = u * d0;
        c = std::sqrt(u.x * u.x + u.y * u.y);
    }
    const QTW_vec2 cc = pg->pattern_centre(true);
    const QTW_vec2 d = g->line_direction(true, true);
    bool failed = false;
    QTW_vec2 foot(0.0, 0.0);
    KLN2_geometry_nearest_point(foot, cc, g, &failed);
    if (failed)
        return false;
    const QTW_vec2 w(foot.x - cc.x, foot.y - cc.y);
    const double dist = std::sqrt(w.x * w.x + w.y * w.y);
    const double lin = manager_globals != nullptr ? manager_globals->res_linear : 0.0;
    if (dist < lin)
        return false;
    const double e = w * d;
    const bool signs_differ = (a > 0.0) != (e > 0.0);
    const double k = signs_differ ? -(dist + c) : c - dist;
    move_line(this, QTW_vec2(w.x * k / dist, w.y * k / dist));
    return true;
}
