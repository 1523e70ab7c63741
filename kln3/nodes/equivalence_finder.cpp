#include "kln3/nodes/equivalence_finder.h"

#include "kln3/analysis/identities_table.h"
#include "kln3/base/angle.h"
#include "kln3/geometry/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Geometry kinds of the symmetry finder, and how each is keyed.
bool symmetric_kind(int t)
{
    return (t >= 0 && t <= 2) || (t >= 4 && t <= 8);
}

} // namespace

// Preparing and finding.

void KLN3_equivalence_finder::prepare(const std::vector<KLN3_g_node*>& candidates)
{
    if (prepared_)
        return;
    for (KLN3_g_node* n : candidates) {
        double k = 0.0;
        if (n && accepts(n) && key(n, &k))
            entries_.push_back(entry{n, k, static_cast<int>(entries_.size())});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const entry& a, const entry& b) { return a.key < b.key; });
    prepared_ = true;
}

void KLN3_equivalence_finder::find(KLN3_g_node* node, KLN3_g_node_ptr_stack* out)
{
    double k = 0.0;
    if (entries_.empty() || !node || !key(node, &k))
        return;
    const int n = count();
    // lo: the last entry whose key is at most k.
    int lo = -1;
    if (!(k > entries_.front().key)) {
        lo = -1;
    } else if (!(k < entries_.back().key)) {
        lo = n - 1;
    } else {
        int a = 0;      // key <= k
        int b = n - 1;  // key > k
        while (b - a > 1) {
            const int m = a + (b - a) / 2;
            if (entries_[static_cast<std::size_t>(m)].key <= k)
                a = m;
            else
                b = m;
        }
        lo = a;
    }
    const double tol = tolerance(node);
    found_.clear();
    for (int i = lo; i >= 0 && k - entries_[static_cast<std::size_t>(i)].key <= tol; --i)
        if (equivalent(node, entries_[static_cast<std::size_t>(i)].node))
            found_.push_back(entries_[static_cast<std::size_t>(i)].node);
    for (int i = lo + 1; i < n && entries_[static_cast<std::size_t>(i)].key - k <= tol; ++i)
        if (equivalent(node, entries_[static_cast<std::size_t>(i)].node))
            found_.push_back(entries_[static_cast<std::size_t>(i)].node);
    for (auto it = found_.rbegin(); it != found_.rend(); ++it)
        out->push(*it);
}

// Directions.

KLN3_direction_finder::KLN3_direction_finder(KLN3_g3_globals& g) : globals_(&g)
{
    reference_ = normal(g, KLN3_vec_3d(0.7356365, 1.63535675, -0.98776276));
    second_ = orthogonal(g, reference_);
}

bool KLN3_direction_finder::direction_key(const KLN3_dir_3d& d, double* out)
{
    double angle = 0.0;
    reference_.measured_angle(*globals_, d, &angle, second_);
    *out = KLN3_map_into_range(angle, 0.0, std::numbers::pi);
    return true;
}

bool KLN3_direction_finder::key(KLN3_g_node* node, double* out)
{
    if (!node || !node->directed() || !node->geometry())
        return false;
    return direction_key(node->geometry()->direction(), out);
}

bool KLN3_direction_finder::equivalent(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a || !b || !a->geometry() || !b->geometry())
        return false;
    return a->geometry()->parallel(b->geometry(), globals_->resabs(), globals_->resnor());
}

double KLN3_direction_finder::tolerance(KLN3_g_node*)
{
    return globals_->resnor();
}

// Directions from a base point.

KLN3_pp_dir_finder::KLN3_pp_dir_finder(KLN3_g3_globals& g, KLN3_g_node* base, int n_identity_classes)
    : KLN3_direction_finder(g), base_(base), n_slots_(n_identity_classes > 0 ? n_identity_classes : 0)
{
}

KLN3_pp_dir_finder::~KLN3_pp_dir_finder()
{
    if (cache_) {
        for (int i = 0; i < n_slots_; ++i)
            delete cache_[i];
        delete[] cache_;
    }
}

void KLN3_pp_dir_finder::prepare(const std::vector<KLN3_g_node*>& candidates)
{
    if (prepared_)
        return;
    if (!cache_ && n_slots_ > 0) {
        cache_ = new KLN3_dir_3d*[static_cast<std::size_t>(n_slots_)];
        std::fill(cache_, cache_ + n_slots_, nullptr);
    }
    KLN3_equivalence_finder::prepare(candidates);
}

bool KLN3_pp_dir_finder::direction(KLN3_g_node* node, KLN3_dir_3d* out)
{
    if (!node || !node->a_alias_point() || !node->geometry() || !base_ || !base_->geometry())
        return false;
    KLN3_identity_class* c = node->identity_class();
    const int slot = c ? c->class_number() - 1 : -1;
    const bool cached = cache_ && slot >= 0 && slot < n_slots_;
    if (cached && cache_[slot]) {
        *out = *cache_[slot];
        return true;
    }
    const KLN3_vec_3d v = node->geometry()->value() - base_->geometry()->value();
    if (v.zero_length(*globals_))
        return false;
    *out = normal(*globals_, v);
    if (cached)
        cache_[slot] = new KLN3_dir_3d(*out);
    return true;
}

bool KLN3_pp_dir_finder::key(KLN3_g_node* node, double* out)
{
    KLN3_dir_3d d;
    return direction(node, &d) && direction_key(d, out);
}

bool KLN3_pp_dir_finder::equivalent(KLN3_g_node* a, KLN3_g_node* b)
{
    KLN3_dir_3d da, db;
    if (!direction(a, &da) || !direction(b, &db))
        return false;
    return (da * db).length() < globals_->resnor();
}

// Mirror images.

bool KLN3_symmetry_finder::accepts(KLN3_g_node* node)
{
    return node && symmetric_kind(static_cast<int>(node->type()));
}

bool KLN3_symmetry_finder::key(KLN3_g_node* node, double* out)
{
    if (!node || !node->geometry() || !plane_ || !plane_->geometry())
        return false;
    const KLN3_vec_3d base = plane_->geometry()->value();
    KLN3_geometry* g = node->geometry();
    const KLN3_vec_3d v = base - g->value();
    const KLN3_dir_3d d = g->direction();
    const KLN3_vec_3d axis(d.x(), d.y(), d.z());
    switch (static_cast<int>(node->type())) {
    case 0:
    case 6: *out = v.length(); return true;
    case 4: *out = std::fabs(v % axis); return true;
    case 1:
    case 2:
    case 5:
    case 7:
    case 8: *out = (v * axis).length(); return true;
    default: return false;
    }
}

bool KLN3_symmetry_finder::equivalent(KLN3_g_node* a, KLN3_g_node* b)
{
    if (!a || !b || !a->geometry() || !b->geometry() || !plane_ || !plane_->geometry())
        return false;
    const int t = static_cast<int>(a->type());
    if (t != static_cast<int>(b->type()) || !symmetric_kind(t))
        return false;
    return a->geometry()->symmetric(b->geometry(), plane_->geometry(), KLN3_ALIAS_NONE, true);
}

double KLN3_symmetry_finder::tolerance(KLN3_g_node*)
{
    return plane_ && plane_->geometry() ? plane_->geometry()->g3_globals().resabs() : 0.0;
}
