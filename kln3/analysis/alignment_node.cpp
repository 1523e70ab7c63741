#include "kln3/analysis/alignment_node.h"

#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/surface_normal_d_node.h"

#include <cmath>

namespace {

constexpr int surface_normal = 61;
constexpr int equal_second_derivative = 22;
constexpr int equal_curvature = 20;
constexpr int equal_curvature_vector = 59;
constexpr int equal_curvature_direction = 127;

bool curvature_direction_kind(int t)
{
    return t == equal_curvature_direction || t == equal_curvature_vector;
}

int bond_type_of(KLN3_p_node* p)
{
    KLN3_h_node* h = p ? p->h_node() : nullptr;
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    return d ? d->type() : -1;
}

} // namespace

bool KLN3_p_node_equal_to(KLN3_p_node* a, KLN3_p_node* b)
{
    if (a == b)
        return true;
    if (!a || !b || !a->h_node() || !b->h_node())
        return false;
    return a->h_node() == b->h_node() ||
           (a->geometry_node() == b->geometry_node() && a->h_node()->dimension_node() == b->h_node()->dimension_node());
}

KLN3_alignment_node::KLN3_alignment_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* owner_geometry)
    : KLN3_g_node(g, list, KLN3_GT_UNKNOWN, 0x1000000, nullptr), owner_geometry_(owner_geometry)
{
}

KLN3_alignment_node::KLN3_alignment_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* owner_geometry,
                                         KLN3_geometry_type type, KLN3_geometry* geometry)
    : KLN3_g_node(g, list, type, KLN3_geometry_type_bit(type), geometry), owner_geometry_(owner_geometry)
{
    adopt_internal_geometry();
}

KLN3_alignment_node::~KLN3_alignment_node()
{
    while (KLN3_node* n = hal_list_.head()) {
        auto* h = static_cast<KLN3_hal_node*>(n);
        auto* d = dynamic_cast<KLN3_surface_normal_d_node*>(h->d_node());
        if (d && d->hal_node() == h)
            d->delete_hal_node(h);
        else
            h->erase();
    }
}

KLN3_hal_node::KLN3_hal_node(KLN3_d_node* d, KLN3_alignment_node* a)
    : KLN3_node(a->globals(), a->hal_list(), nullptr), d_node_(d), alignment_node_(a)
{
}

void KLN3_alignment_node::set_value(double value)
{
    first_ = value;
    has_values_ = true;
}

void KLN3_alignment_node::set_values(double first, double second)
{
    first_ = first;
    second_ = second;
    has_values_ = true;
}

int KLN3_alignment_node::recent_type() const
{
    return parameter_nodes_.empty() ? -1 : bond_type_of(parameter_nodes_.top());
}

bool KLN3_alignment_node::directional() const
{
    const int t = recent_type();
    return t == 19 || t == 21 || t == equal_curvature_vector || t == equal_curvature_direction;
}

void KLN3_alignment_node::set_not_resolvable(KLN3_node_status)
{
    if (owner_geometry_)
        owner_geometry_->set_not_resolvable(3);
}

bool KLN3_alignment_node::can_merge_with(KLN3_alignment_node* other)
{
    const int t = recent_type();
    const int u = other->recent_type();
    const KLN3_g3_unshared_globals* shared = kln3_globals().g3_unshared();
    const double tolerance = shared ? shared->linear_accuracy : 0.0;
    bool values_agree;
    if (t == surface_normal && has_values_ && other->has_values_) {
        values_agree = std::fabs(first_ - other->first_) <= tolerance &&
                       std::fabs(second_ - other->second_) <= tolerance;
    } else if (has_values_ && other->has_values_) {
        values_agree = std::fabs(first_ - other->first_) <= tolerance;
    } else {
        values_agree = false;
        for (KLN3_p_node* p : parameter_nodes_)
            for (KLN3_p_node* q : other->parameter_nodes_)
                if (KLN3_p_node_equal_to(p, q))
                    values_agree = true;
    }
    if (!values_agree)
        return false;
    // The kinds of the two alignments.
    if (t == equal_second_derivative || u == equal_second_derivative)
        return t == u;
    if (curvature_direction_kind(t))
        return curvature_direction_kind(u);
    if (curvature_direction_kind(u))
        return false;
    return t != equal_curvature && u != equal_curvature;
}
