#include "kln3/nodes/angle_inequality_rules.h"

#include "kln3/base/angle.h"
#include "kln3/base/flag.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/variable_g_node.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Whether the angle a, moved by whole turns into [lower, lower + 2 pi), lies
// in the range up to upper or a turn away from lower, within res.
bool angle_in_range(double a, double lower, double upper, double res)
{
    const double top = lower + 2.0 * pi;
    const double m = KLN3_map_into_range(a, lower, top);
    return m < upper + res || std::fabs(m - top) < res;
}

// The same test over half turns.
bool direction_in_range(double a, double lower, double upper, double res)
{
    const double m = KLN3_map_into_range(a, lower, lower + pi);
    return m < upper + res || std::fabs(m - lower - pi) < res;
}

bool limits_allow(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper, double upper, double at)
{
    if (!has_lower || !has_upper)
        return true;
    const double res = g.resnor();
    if (upper - lower < -res)
        return false;
    return direction_in_range(at, lower, upper, res);
}

} // namespace

bool KLN3_nearest_admissible_angle(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper,
                                   double upper, int kind, double* value)
{
    const double res = g.resnor();
    if (!value || !has_lower || !has_upper || upper - lower < -res)
        return false;
    double period = 0.0;
    double offset = 0.0;
    switch (kind) {
    case KLN3_ADMISSIBLE_MULTIPLES_OF_PI: period = pi; break;
    case KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI: period = 2.0 * pi; break;
    case KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI:
        period = 2.0 * pi;
        offset = pi;
        break;
    default: return false;
    }
    const double o = std::floor((lower - offset) / period);
    const long long n = static_cast<long long>((upper - lower) / period);
    bool found = false;
    double best = 0.0;
    double best_distance = 0.0;
    for (long long j = 0; j <= n + 1; ++j) {
        const double candidate = (o + static_cast<double>(j)) * period + offset;
        if (candidate < lower - res || candidate > upper + res)
            continue;
        const double distance = std::fabs(candidate - *value);
        if (!found || distance < best_distance) {
            found = true;
            best = candidate;
            best_distance = distance;
        }
    }
    if (found)
        *value = best;
    return found;
}

bool KLN3_angle_limits_allow_parallel(const KLN3_kln_globals& g, bool has_lower, double lower, bool has_upper,
                                      double upper)
{
    return limits_allow(g, has_lower, lower, has_upper, upper, 0.0);
}

bool KLN3_angle_limits_allow_perpendicular(const KLN3_kln_globals& g, bool has_lower, double lower,
                                           bool has_upper, double upper)
{
    return limits_allow(g, has_lower, lower, has_upper, upper, pi / 2.0);
}

bool KLN3_angle_inequality_rules::classify_limits(const KLN3_kln_globals& g, bool has_lower, double lower,
                                                  bool has_upper, double upper, int* code)
{
    if (!has_lower || !has_upper) {
        *code = KLN3_ALLOWED_ANGLES_BOTH;
        return true;
    }
    const double res = g.resnor();
    if (upper - lower < -res)
        return false;
    const bool zero = angle_in_range(0.0, lower, upper, res);
    const bool half_turn = angle_in_range(pi, lower, upper, res);
    if (!zero && !half_turn)
        return false;
    *code = zero && half_turn ? KLN3_ALLOWED_ANGLES_BOTH : zero ? KLN3_ALLOWED_ANGLES_ZERO : KLN3_ALLOWED_ANGLES_PI;
    return true;
}

bool KLN3_angle_inequality_rules::allowed_angles(KLN3_variable_g_node* variable, int* code)
{
    bool has_lower = false;
    bool has_upper = false;
    double lower = 0.0;
    double upper = 0.0;
    if (!variable || !variable->bounds(&has_lower, &lower, &has_upper, &upper))
        return false;
    return classify_limits(kln3_globals(), has_lower, lower, has_upper, upper, code);
}

// --- The passes ---------------------------------------------------------

namespace {

// The direction component of a geometry's equivalence bonds.
constexpr int direction_component = 1;

KLN3_g_node* first_end(KLN3_d_node* d)
{
    return d->active() ? d->active()->geometry_node() : nullptr;
}

KLN3_g_node* second_end(KLN3_d_node* d)
{
    return d->active() && d->active()->other() ? d->active()->other()->geometry_node() : nullptr;
}

} // namespace

std::vector<KLN3_d_node*> KLN3_angle_inequality_rules::collect_candidates()
{
    std::vector<KLN3_d_node*> out;
    KLN3_cached_data* cached = partition_ ? partition_->cached_data() : nullptr;
    if (!cached || cached->number_of_inequalities() == 0 || cached->number_of_d_nodes(1) == 0)
        return out;
    KLN3_ref_v_node_list* list = cached->d_node_ref_list(1);
    KLN3_flagged<KLN3_d_node*> found(kln3_globals());
    KLN3_node* head = list ? list->head() : nullptr;
    for (KLN3_node* n = head; n;) {
        auto* reference = static_cast<KLN3_ref_v_node*>(n);
        if (!reference->active())
            break;
        KLN3_d_node* d = reference->d_node();
        KLN3_g_node* g1 = d ? first_end(d) : nullptr;
        KLN3_g_node* g2 = d ? second_end(d) : nullptr;
        if (d && g1 && g2 && !d->pruned()) {
            KLN3_type_class* c1 = g1->direction_class();
            if (c1 && c1 == g2->direction_class() && d->an_angle() && d->has_only_rigid_inequality())
                found.add(d);
        }
        n = n->next();
        if (n == head)
            n = nullptr;
    }
    // Taken from the top, each mark cleared as it is taken.
    const auto& stacked = found.nodes();
    for (int i = 0; i < found.size(); ++i) {
        KLN3_d_node* d = stacked[static_cast<std::uint64_t>(i)];
        d->reset_flag(found.flag());
        out.push_back(d);
    }
    return out;
}

void KLN3_angle_inequality_rules::mark_not_resolvable(KLN3_d_node* d)
{
    if (!d)
        return;
    d->set_status(3);
    KLN3_g_node* g1 = first_end(d);
    KLN3_g_node* g2 = second_end(d);
    for (KLN3_g_node* g : {g1, g2})
        if (g)
            g->set_status(3);
    if (KLN3_g_node* axis = d->angle_axis())
        axis->set_status(3);
    else if (KLN3_g_node* third = d->third_node())
        third->set_status(3);
    if (g1 && g2) {
        KLN3_d_node_ptr_stack path;
        if (g2->correct_find_path_of_equivalence_bonds(g1, direction_component, &path))
            for (KLN3_d_node* on_path : path)
                if (on_path)
                    on_path->set_status(3);
    }
}

std::vector<KLN3_e_node*> KLN3_angle_inequality_rules::collect_rigid_inequalities(KLN3_variable_g_node* variable)
{
    std::vector<KLN3_e_node*> out;
    if (!variable)
        return out;
    for (KLN3_node_iter it(variable->cf_list()); it.cur(); it.next()) {
        KLN3_e_node* e = static_cast<KLN3_cf_node*>(it.cur())->equation();
        if (e && e->inequality() && e->rigid())
            out.push_back(e);
    }
    return out;
}

void KLN3_angle_inequality_rules::fix_angle_variable(KLN3_d_node* d, KLN3_variable_g_node* variable, double value)
{
    if (!d || !variable)
        return;
    variable->set_value(value);
    variable->set_fixed_status(6);
    variable->just_fixed(true);
    const std::vector<KLN3_e_node*> inequalities = collect_rigid_inequalities(variable);
    for (KLN3_e_node* e : inequalities)
        e->sack();
    d->make_redundant(0, true);
    KLN3_g_node* g1 = first_end(d);
    KLN3_g_node* g2 = second_end(d);
    if (!g1 || !g2)
        return;
    KLN3_d_node_ptr_stack path;
    g1->correct_find_path_of_equivalence_bonds(g2, direction_component, &path);
    if (path.empty())
        return;
    // The first dimension of the path (the first one found).
    KLN3_d_node* first = path.bottom();
    if (!first)
        return;
    first->will_imply_status_of(d, true);
    for (KLN3_e_node* e : inequalities)
        first->will_imply_status_of(e, true);
}

void KLN3_angle_inequality_rules::process_before_alignments()
{
    for (KLN3_d_node* d : collect_candidates()) {
        KLN3_g_node* g1 = first_end(d);
        KLN3_g_node* g2 = second_end(d);
        int code = 0;
        if (!allowed_angles(d->variable_g(), &code)) {
            mark_not_resolvable(d);
            continue;
        }
        int sign = 0;
        if (!g1->same_direction_alignment_class(g2, &sign)) {
            if (code == KLN3_ALLOWED_ANGLES_ZERO)
                g1->merge_parallel(g2, false, true, 1);
            else if (code == KLN3_ALLOWED_ANGLES_PI)
                g1->merge_parallel(g2, false, true, 2);
        } else if ((code == KLN3_ALLOWED_ANGLES_ZERO && sign == -1) || (code == KLN3_ALLOWED_ANGLES_PI && sign == 1)) {
            mark_not_resolvable(d);
        }
    }
}

void KLN3_angle_inequality_rules::process_after_alignments()
{
    for (KLN3_d_node* d : collect_candidates()) {
        KLN3_g_node* g1 = first_end(d);
        KLN3_g_node* g2 = second_end(d);
        int sign = 0;
        if (!g1->same_direction_alignment_class(g2, &sign) || sign == 0)
            continue;
        KLN3_variable_g_node* variable = d->variable_g();
        bool has_lower = false;
        bool has_upper = false;
        double lower = 0.0;
        double upper = 0.0;
        if (!variable || !variable->bounds(&has_lower, &lower, &has_upper, &upper) || !has_lower || !has_upper)
            continue;
        double value = variable->value();
        const int kind = sign == 1 ? KLN3_ADMISSIBLE_MULTIPLES_OF_TWO_PI : KLN3_ADMISSIBLE_PI_PLUS_MULTIPLES_OF_TWO_PI;
        if (KLN3_nearest_admissible_angle(kln3_globals(), has_lower, lower, has_upper, upper, kind, &value))
            fix_angle_variable(d, variable, value);
        else
            mark_not_resolvable(d);
    }
}
