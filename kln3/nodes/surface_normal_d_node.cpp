#include "kln3/nodes/surface_normal_d_node.h"

#include "kln3/base/angle.h"
#include "kln3/base/tolerances.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include <cmath>
#include <numbers>

KLN3_surface_normal_d_node::KLN3_surface_normal_d_node(KLN3_kln3_globals& g, void* application,
                                                       KLN3_basic_g_node* g1, KLN3_basic_g_node* g2, int c1, int c2,
                                                       KLN3_node_list* list, KLN3_base_frustum* frustum,
                                                       int alignment)
    : KLN3_d_node(g, application, g1, g2, c1, c2, list, surface_normal_type, frustum), alignment_(alignment)
{
    if (alignment == alignment_align)
        normal_alignment_ = 1;
    else if (alignment == alignment_anti_align)
        normal_alignment_ = -1;
}

KLN3_surface_normal_d_node::KLN3_surface_normal_d_node(KLN3_kln_globals& g, KLN3_node_list* list, int alignment)
    : KLN3_d_node(g, list, surface_normal_type), alignment_(alignment)
{
}

int KLN3_surface_normal_d_node::initial_alignment(int alignment, const KLN3_vec_3d& d, const KLN3_vec_3d& n)
{
    if (alignment == alignment_align)
        return 1;
    if (alignment == alignment_anti_align)
        return -1;
    return d % n > 0.0 ? 1 : -1;
}

void KLN3_surface_normal_d_node::initialise_alignment(const KLN3_vec_3d& d, const KLN3_vec_3d* n)
{
    const KLN3_vec_3d z(0.0, 0.0, 1.0);
    normal_alignment_ = initial_alignment(alignment_, d, n ? *n : z);
}

int KLN3_surface_normal_d_node::end_type(bool first) const
{
    KLN3_h_node* h = active();
    if (h && !first)
        h = h->other();
    KLN3_g_node* g = h ? h->original_geometry_node() : nullptr;
    return g ? static_cast<int>(g->type()) : -1;
}

void KLN3_surface_normal_d_node::set_n_constraints()
{
    const auto sweep_or_spin = [](int t) { return t == 12 || t == 13; };
    set_n_constraints(sweep_or_spin(end_type(true)) || sweep_or_spin(end_type(false)) ? 1 : 2);
}

bool KLN3_surface_normal_d_node::implied_intersect()
{
    return end_type(true) == 13 || end_type(false) == 13;
}

int KLN3_surface_normal_d_node::accuracy(const KLN3_vec_3d& d, const KLN3_vec_3d& n, double distance) const
{
    constexpr double pi = std::numbers::pi;
    const double cross = (d * n).length();
    double angle = std::fabs(KLN3_map_into_range(std::atan2(cross, d % n), -pi, pi));
    double target = 0.0;
    if (alignment_ == alignment_anti_align) {
        target = pi;
    } else if (alignment_ != alignment_align) {
        angle = KLN3_map_into_range(angle, -pi / 2.0, pi / 2.0);
    }
    const double e = std::fabs(target - angle);
    auto* g3 = dynamic_cast<KLN3_g3_globals*>(&globals());
    const double angular = globals().resnor();
    if (e > angular)
        return 2;
    if (distance > globals().resabs())
        return 2;
    const double accuracy = g3 ? KLN3_tolerance::linear_accuracy(*g3) : globals().resabs();
    if (e > angular / 100.0 || distance > accuracy)
        return 1;
    return 0;
}
