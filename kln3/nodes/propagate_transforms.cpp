#include "kln3/nodes/propagate_transforms.h"

#include "kln3/base/dir_3d.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int computation_reason = 512;

bool identity(KLN3_g3_globals& g, const KLN3_transform_3d& t, bool strict)
{
    return t.am_i_identity(g, strict, KLN3_current_accuracy());
}

bool translation_free(KLN3_g3_globals& g, const KLN3_transform_3d& t)
{
    return t.am_i_identity_translation(g, true, KLN3_current_accuracy());
}

bool rotation_free(KLN3_g3_globals& g, const KLN3_transform_3d& t)
{
    return t.am_i_translation_only(g, nullptr, true, KLN3_current_accuracy());
}

void concatenate(KLN3_g_node* node, const KLN3_transform_3d& t)
{
    if (KLN3_geometry* g = node->geometry())
        g->concatenate_transform(&t, static_cast<KLN3_transform_reason>(computation_reason));
}

} // namespace

KLN3_propagate_transforms::KLN3_propagate_transforms(KLN3_g_node* node)
    : globals_(&node->kln3_globals()), node_(node), flag_(node->kln3_globals())
{
    KLN3_i_partition* p = node->partition();
    stepping_ = !(p && p->move_and_eval_type());
    const double linear = globals_->resabs();
    const double angular = globals_->resnor();
    angle_step_ = std::max(angle_step_default, 10.0 * angular);
    linear_step_ = std::max(linear / angular / 10000.0, 10.0 * linear);
    if (KLN3_geometry* g = node->geometry())
        if (const KLN3_transform_3d* t = g->transform())
            node_saved_ = *t;
}

KLN3_propagate_transforms::~KLN3_propagate_transforms()
{
    for (KLN3_g_node* s : supports_)
        s->reset_flag(flag_);
    delete[] transforms_;
}

void KLN3_propagate_transforms::setup(KLN3_propagate_transform_mode mode)
{
    KLN3_basic_g_node* original = node_->original();
    if (node_->fixed() || (original && original->fixed()))
        return;
    KLN3_idimension_system* system = node_->kln3_globals().idimension_system();
    const bool rnv = system && system->solving_for_rnv();
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128> positional;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_h_node*, 128> angular;
    for (KLN3_node_iter it(node_->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = h->dimension_node();
        if (!d)
            continue;
        if (mode == KLN3_PROPAGATE_SET_BONDS && !d->inside_set(false))
            continue;
        if (rnv && !d->renormalised())
            continue;
        if (!d->propagate_transforms_along())
            continue;
        switch (d->type()) {
        case 0:
        case 7:
        case 100:
        case 101:
        case 102:
            positional.push(h);
            break;
        case 1:
        case 4:
        case 5:
            angular.push(h);
            break;
        case 2:
        case 6:
            if (!(d->same_centre() && d->system() && !d->inside_set(false) && !d->motor_construct_dnode()))
                positional.push(h);
            break;
        default:
            break;
        }
    }
    const bool all_angular = positional.empty() && !angular.empty();
    const auto& chosen = all_angular ? angular : positional;
    // The stacks read from the top: the bonds are taken in list order.
    for (int i = chosen.size() - 1; i >= 0; --i)
        bonds_.push(chosen[i]);
    delete[] transforms_;
    transforms_ = nullptr;
    n_transforms_ = bonds_.size();
    if (n_transforms_ == 0)
        return;
    transforms_ = new KLN3_transform_3d[n_transforms_];
    for (int i = 0; i < n_transforms_; ++i) {
        KLN3_h_node* h = bonds_[n_transforms_ - 1 - i];
        KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
        KLN3_basic_g_node* far_original = far ? far->original() : nullptr;
        if (far && !far->fixed() && !(far_original && far_original->fixed()))
            transforms_[i] = far->transform_for_propagation_onto(node_, all_angular);
    }
}

void KLN3_propagate_transforms::record_support(KLN3_g_node* support)
{
    if (!support)
        return;
    KLN3_g_node* s = support;
    if (support->active_in_set())
        if (KLN3_set_g_node* set = support->original_set())
            s = set;
    if (s->flag(flag_))
        return;
    s->set_flag(flag_);
    supports_.push(s);
}

int KLN3_propagate_transforms::n_steps()
{
    if (stepping_) {
        for (KLN3_h_node* h : bonds_) {
            KLN3_d_node* d = h->dimension_node();
            KLN3_g_node* far = h->other() ? h->other()->geometry_node() : nullptr;
            const int t = far ? far->type() : -1;
            if (far && d && !d->an_angle() && (t == 9 || t == 10 || (t >= 12 && t <= 15)))
                needs_stepping_ = true;
        }
    }
    if (!stepping_ || !needs_stepping_) {
        stepping_ = false;
        return 1;
    }
    double largest_angle = 0.0;
    double largest_shift = 0.0;
    for (KLN3_g_node* s : supports_) {
        if (s->fixed_type(false) > 2 || !s->geometry() || !s->geometry()->transform())
            continue;
        KLN3_vec_3d point;
        KLN3_dir_3d axis;
        double angle = 0.0;
        KLN3_vec_3d shift(0.0, 0.0, 0.0);
        s->geometry()->transform()->decompose_transform(*globals_, &point, &axis, &angle, &shift);
        largest_angle = std::max(largest_angle, std::fabs(angle));
        largest_shift = std::max(largest_shift, shift.length());
    }
    int n = largest_angle > angle_step_ ? static_cast<int>(std::floor(largest_angle / angle_step_)) + 1 : 1;
    if (largest_shift > linear_step_)
        n = std::max(n, static_cast<int>(std::floor(largest_shift / linear_step_)) + 1);
    n = std::min(n, max_steps);
    // More supports than there are saved places: one step.
    stepping_ = n >= 2 && !supports_.empty() && supports_.size() <= max_supports;
    if (!stepping_)
        return 1;
    n_saved_ = 0;
    for (KLN3_g_node* s : supports_) {
        KLN3_geometry* g = s->geometry();
        const KLN3_transform_3d* t = g ? g->transform() : nullptr;
        saved_[n_saved_++] = t ? *t : KLN3_transform_3d();
        if (g)
            g->set_at_identity();
    }
    return n;
}

KLN3_transform_3d KLN3_propagate_transforms::part_of(const KLN3_transform_3d& t, int b) const
{
    if (b <= 1)
        return t;
    KLN3_vec_3d point;
    KLN3_dir_3d axis;
    double angle = 0.0;
    KLN3_vec_3d shift(0.0, 0.0, 0.0);
    KLN3_transform_3d part;
    if (t.decompose_transform(*globals_, &point, &axis, &angle, &shift)) {
        part.set_rotation(globals_->resolutions(), point, axis, std::sin(angle / b), std::cos(angle / b));
        part.then_translate(shift * (1.0 / b));
        return part;
    }
    if (std::fabs(angle) > globals_->resnor()) {
        part.set_rotation(globals_->resolutions(), KLN3_vec_3d(0.0, 0.0, 0.0), axis, std::sin(angle / b),
                          std::cos(angle / b));
    }
    part.then_translate(shift * (1.0 / b));
    return part;
}

void KLN3_propagate_transforms::apply_step(KLN3_propagate_transform_mode mode, int s, int n)
{
    KLN3_g3_globals& g = *globals_;
    const int b = stepping_ ? n : 1;
    if (stepping_) {
        for (int k = 0; k < supports_.size() && k < n_saved_; ++k) {
            KLN3_g_node* support = supports_[k];
            KLN3_geometry* geometry = support->geometry();
            if (!geometry)
                continue;
            const KLN3_transform_3d& saved = saved_[k];
            if (s == b - 1) {
                if (identity(g, saved, true))
                    continue;
                const KLN3_transform_3d* current = geometry->transform();
                const KLN3_transform_3d move = saved * (current ? current->inverse() : KLN3_transform_3d());
                concatenate(support, move);
            } else {
                concatenate(support, part_of(saved, b));
            }
        }
    }
    if (mode == KLN3_PROPAGATE_SUPPORTS_ONLY || n_transforms_ == 0)
        return;
    KLN3_transform_3d result;
    auto non_identity = [&](int i, KLN3_transform_3d* part) {
        if (identity(g, transforms_[i], false))
            return false;
        *part = part_of(transforms_[i], b);
        return true;
    };
    auto combine = [&](const KLN3_transform_3d& f0, const KLN3_transform_3d& f1) {
        if ((rotation_free(g, f0) && translation_free(g, f1)) || (rotation_free(g, f1) && translation_free(g, f0)))
            return f0 * f1;
        KLN3_transform_3d average;
        average.set_average(g, f0, f1);
        return average;
    };
    bool all_same = true;
    for (int i = 1; i < n_transforms_; ++i)
        if (!transforms_[i].am_i_identical(g, &transforms_[0], true))
            all_same = false;
    if (n_transforms_ == 1 || all_same) {
        result = part_of(transforms_[0], b);
    } else if (n_transforms_ == 2) {
        KLN3_transform_3d f0;
        KLN3_transform_3d f1;
        const bool a0 = non_identity(0, &f0);
        const bool a1 = non_identity(1, &f1);
        if (a0 && a1)
            result = combine(f0, f1);
        else if (a0)
            result = f0;
        else if (a1)
            result = f1;
    } else if (n_transforms_ == 3) {
        KLN3_transform_3d f[3];
        bool a[3];
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            a[i] = non_identity(i, &f[i]);
            count += a[i] ? 1 : 0;
        }
        if (count == 1) {
            for (int i = 0; i < 3; ++i)
                if (a[i])
                    result = f[i];
        } else if (count == 2) {
            const int i = a[0] ? 0 : 1;
            const int j = a[2] ? 2 : 1;
            result = combine(f[i], f[j]);
        } else if (count == 3) {
            result.set_average(g, f[0], f[1]);
        }
    } else {
        result.set_average(g, part_of(transforms_[0], b), part_of(transforms_[1], b));
    }
    if (identity(g, result, false))
        return;
    KLN3_idimension_system* system = node_->kln3_globals().idimension_system();
    if (system && system->solving_for_rnv())
        node_->set_at_identity();
    concatenate(node_, result);
}

void KLN3_propagate_transforms::restore_geometry(KLN3_g_node* node, const KLN3_transform_3d* t)
{
    KLN3_geometry* g = node ? node->geometry() : nullptr;
    if (!g)
        return;
    if (t) {
        g->set_transform(t);
    } else {
        const KLN3_transform_3d identity;
        g->set_transform(&identity);
    }
}

void KLN3_propagate_transforms::restore_supports()
{
    for (int k = 0; k < supports_.size() && k < n_saved_; ++k)
        restore_geometry(supports_[k], &saved_[k]);
}
