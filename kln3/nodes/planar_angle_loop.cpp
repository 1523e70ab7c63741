#include "kln3/nodes/planar_angle_loop.h"

#include "kln3/analysis/tc_stack.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/type_node.h"
#include "kln3/base/angle.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// Geometries with a direction that a planar angle can be measured on.
constexpr unsigned directed_bits = 0x180be15eu;

bool directed(KLN3_g_node* g)
{
    return g && (static_cast<unsigned>(g->type_bp()) & directed_bits) != 0;
}

int alignment_sign(KLN3_g_node* g)
{
    return g && g->geometry() ? g->geometry()->direction_alignment_sign() : 0;
}

double wrapped(double a)
{
    return KLN3_map_into_range(a, -pi, pi);
}

} // namespace

// Steps.

void KLN3_planar_angle::set_sign_against(KLN3_g_node* loop_axis)
{
    KLN3_g_node* a = axis();
    sign_ = !a || !loop_axis || a == loop_axis || alignment_sign(a) == alignment_sign(loop_axis) ? 1 : -1;
}

double KLN3_planar_angle::angle()
{
    KLN3_g_node* g1 = first_geometry();
    KLN3_g_node* g2 = second_geometry();
    if (g1 && g2 && g1->parallel(g2))
        return alignment_sign(g1) == alignment_sign(g2) ? 0.0 : pi;
    return unparallel_angle();
}

double KLN3_planar_angle::measured_angle()
{
    KLN3_g_node* g1 = first_geometry();
    KLN3_g_node* g2 = second_geometry();
    KLN3_g_node* a = axis();
    double value = 0.0;
    if (!g1 || !g2 || !a || !g1->geometry() || !g2->geometry() || !a->geometry())
        return 0.0;
    g1->geometry()->measured_angle(g2->geometry(), &value, a->geometry());
    return value;
}

KLN3_g_node* KLN3_ext_planar_angle::first_geometry()
{
    return h_ ? h_->geometry_node() : nullptr;
}

KLN3_g_node* KLN3_ext_planar_angle::second_geometry()
{
    return h_ && h_->other() ? h_->other()->geometry_node() : nullptr;
}

double KLN3_ext_planar_angle::unparallel_angle()
{
    KLN3_d_node* d = h_ ? h_->dimension_node() : nullptr;
    double value = 0.0;
    if (!d || !d->value(&value))
        return 0.0;
    // The dimension measures from its first end to its second: walked the
    // other way, the step turns back.
    if (d->active() != h_)
        value = -value;
    return value * sign();
}

KLN3_g_node* KLN3_ext_planar_angle::axis()
{
    if (axis_)
        return axis_;
    KLN3_g_node* g1 = first_geometry();
    KLN3_g_node* g2 = second_geometry();
    if (!g1 || !g2 || g1->parallel(g2))
        return nullptr;
    // A geometry still in a rigid set is measured about an axis of its set;
    // the sets do not offer their parallel classes here, so such a step has
    // no axis and the analysis leaves it alone.
    if (g1->still_in_set())
        return nullptr;
    KLN3_type_class* c1 = g1->direction_class();
    KLN3_type_class* c2 = g2->direction_class();
    if (!c1 || !c2)
        return nullptr;
    KLN3_tc_stack<KLN3_type_class*> both;
    c1->mutual_perpendiculars(c2, &both);
    for (KLN3_type_class* c : both) {
        for (KLN3_node_iter it(c->members()); it.cur(); it.next()) {
            KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
            if (!g)
                continue;
            if (g->resolved())
                return nullptr;
            axis_ = g;
            return axis_;
        }
    }
    return nullptr;
}

// The search.

namespace {

// The fixed planar angle between two fixed geometries about the first fixed,
// not dragged member of the axis's direction class: 1 when the angles
// accumulated to them agree with it, 2 when they do not, 0 when the class
// has no such member.
int compare_fixed(KLN3_g_node* axis, KLN3_g_node* f1, double t1, KLN3_g_node* f2, double t2, double resolution)
{
    KLN3_type_class* c = axis ? axis->direction_class() : nullptr;
    if (!c)
        return 0;
    KLN3_g_node* r = nullptr;
    for (KLN3_node_iter it(c->members()); it.cur() && !r; it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (g && g->fixed_not_dragged())
            r = g;
    }
    if (!r)
        return 0;
    KLN3_fixed_planar_angle step(f1, f2);
    step.set_axis(r);
    step.set_sign_against(axis);
    const double g = step.angle();
    return std::fabs(wrapped(t1 - t2 + g)) <= resolution ? 1 : 2;
}

// One search from a start geometry: the path of steps, the geometries met
// with the length of the path when each was left, the dimensions used to
// close loops through visited geometries, and the first fixed geometry met
// with the angle accumulated to it. Nothing survives the context.
class planar_angle_context {
public:
    planar_angle_context(KLN3_g_node* start, KLN3_h_node* first, KLN3_g_node* axis, double resolution)
        : start_(start), resolution_(resolution)
    {
        auto step = std::make_unique<KLN3_ext_planar_angle>(first);
        axis_ = axis ? axis : step->axis();
        if (!axis_)
            return;
        step->set_sign_against(axis_);
        path_.push_back(std::move(step));
    }

    bool empty() const { return path_.empty(); }
    KLN3_g_node* axis() const { return axis_; }
    bool closed() const { return closed_; }
    KLN3_g_node* fixed() const { return fixed_; }
    double fixed_total() const { return fixed_total_; }

    // Walks on from geometry n, reached through half-bond h; false when the
    // walk fails. The walk keeps its own stack of geometries under way.
    bool walk(KLN3_g_node* n, KLN3_h_node* h)
    {
        if (empty())
            return false;
        struct frame {
            KLN3_g_node* n;
            KLN3_h_node* in;
            KLN3_node* cursor;
            bool stepped;
        };
        std::vector<frame> frames;
        switch (arrive(n, h)) {
        case outcome::fail:
            return false;
        case outcome::done:
            return true;
        case outcome::expand:
            frames.push_back({n, h, n->h_list()->head(), false});
            break;
        }
        while (!frames.empty()) {
            frame& f = frames.back();
            if (f.stepped) {
                path_.pop_back();
                f.stepped = false;
            }
            KLN3_h_node* next = nullptr;
            while (f.cursor && !next) {
                auto* hb = static_cast<KLN3_h_node*>(f.cursor);
                f.cursor = f.cursor->next();
                if (f.cursor == f.n->h_list()->head())
                    f.cursor = nullptr;
                if (hb != f.in && eligible(hb))
                    next = hb;
            }
            if (!next) {
                frames.pop_back();
                continue;
            }
            auto step = std::make_unique<KLN3_ext_planar_angle>(next);
            if (!step->axis())
                step->set_axis(axis_);
            step->set_sign_against(axis_);
            path_.push_back(std::move(step));
            f.stepped = true;
            KLN3_h_node* far = next->other();
            KLN3_g_node* m = far->geometry_node();
            switch (arrive(m, far)) {
            case outcome::fail:
                return false;
            case outcome::done:
                break;
            case outcome::expand:
                frames.push_back({m, far, m->h_list()->head(), false});
                break;
            }
        }
        return true;
    }

private:
    enum class outcome { fail, done, expand };

    double total(std::size_t from) const
    {
        double sum = 0.0;
        for (std::size_t i = from; i < path_.size(); ++i)
            sum += path_[i]->angle();
        return wrapped(sum);
    }

    outcome arrive(KLN3_g_node* n, KLN3_h_node* h)
    {
        if (!n)
            return outcome::fail;
        const double accumulated = total(0);
        if (n == start_) {
            if (std::fabs(accumulated) > resolution_)
                return outcome::fail;
            closed_ = true;
            return outcome::done;
        }
        auto seen = left_at_.find(n);
        if (seen != left_at_.end()) {
            KLN3_d_node* d = h ? h->dimension_node() : nullptr;
            if (used_.count(d))
                return outcome::done;
            used_.insert(d);
            return std::fabs(total(seen->second)) <= resolution_ ? outcome::done : outcome::fail;
        }
        left_at_[n] = path_.size();
        if (n->fixed_not_dragged()) {
            if (!fixed_) {
                fixed_ = n;
                fixed_total_ = accumulated;
            } else if (compare_fixed(axis_, fixed_, fixed_total_, n, accumulated, resolution_) == 2) {
                return outcome::fail;
            }
        }
        if (n->not_resolvable_status() != 0 || n->any_not_resolvable())
            return outcome::fail;
        return outcome::expand;
    }

    // An active angle of fixed value between two directed ends, outside any
    // rigid set, neither end unresolvable, and (unless a parallelism) both
    // ends perpendicular to the loop's axis.
    bool eligible(KLN3_h_node* hb)
    {
        if (!hb->active_state() || !hb->other())
            return false;
        KLN3_d_node* d = hb->dimension_node();
        if (!d || d->inside_set(false))
            return false;
        const bool parallelism = d->type() == 4;
        if (!(d->an_angle() || d->effective_type() == 1 || parallelism))
            return false;
        if (!d->fixed_value(nullptr) || d->a_variable() || d->variable_g())
            return false;
        KLN3_g_node* a = hb->geometry_node();
        KLN3_g_node* b = hb->other()->geometry_node();
        if (!directed(a) || !directed(b) || a->status() == 3 || b->status() == 3)
            return false;
        return parallelism || (a->perpendicular(axis_, false, false) && b->perpendicular(axis_, false, false));
    }

    KLN3_g_node* start_;
    KLN3_g_node* axis_ = nullptr;
    double resolution_;
    std::vector<std::unique_ptr<KLN3_planar_angle>> path_;
    std::unordered_map<KLN3_g_node*, std::size_t> left_at_;
    std::unordered_set<KLN3_d_node*> used_;
    KLN3_g_node* fixed_ = nullptr;
    double fixed_total_ = 0.0;
    bool closed_ = false;
};

} // namespace

bool KLN3_d_node::implied_by_planar_angle_loop()
{
    if (type() != 1 && type() != 5)
        return false;
    if (!renormalised() && !rigid())
        return false;
    if (a_variable() || variable_g())
        return false;
    KLN3_h_node* first = active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    if (!second || !first->geometry_node() || !second->geometry_node())
        return false;
    KLN3_g_node* start = first->geometry_node();
    KLN3_g_node* end = second->geometry_node();
    const double resolution = start->kln3_globals().resnor();

    planar_angle_context context(start, first, nullptr, resolution);
    if (!context.walk(end, second))
        return false;
    if (context.closed())
        return true;
    if (!context.fixed())
        return false;
    // The walk met a fixed geometry without closing: the parallels of the
    // start may lead to another fixed geometry to compare it with.
    bool answer = false;
    for (KLN3_node_iter it(start->h_list()); it.cur(); it.next()) {
        auto* hb = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = hb->dimension_node();
        if (!hb->active_state() || !hb->other() || !d || d == this || d->type() != 4 || d->a_variable() ||
            d->variable_g())
            continue;
        if (hb->other()->geometry_node() == end)
            continue;
        planar_angle_context parallel(start, hb, context.axis(), resolution);
        if (!parallel.walk(hb->other()->geometry_node(), hb->other()))
            return false;
        if (parallel.fixed()) {
            const int c = compare_fixed(context.axis(), context.fixed(), context.fixed_total(), parallel.fixed(),
                                        parallel.fixed_total(), resolution);
            if (c == 2)
                return false;
            if (c == 1)
                answer = true;
        }
    }
    return answer;
}
