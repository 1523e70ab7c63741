#include "kln2/nodes/snapshot.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/p_node.h"

// --- Caches ------------------------------------------------------------------------------

KLN2_node_info_cache::KLN2_node_info_cache(KLN2_s_node* n, KLN2_snapshot* s, void* d)
    : node(n), snapshot(s), data(d) {
    if (node->info_cache_links == nullptr)
        node->info_cache_links = new KLN2_info_cache_links;
    KLN2_node_info_cache*& link = node->info_cache_links->caches[snapshot->index()];
    if (link == nullptr)
        link = this;
    status = node->status;
    checkpoint_status = node->checkpoint_status;
}

KLN2_node_info_cache::~KLN2_node_info_cache() {
    if (node != nullptr && node->info_cache_links != nullptr) {
        KLN2_node_info_cache*& link = node->info_cache_links->caches[snapshot->index()];
        if (link == this)
            link = nullptr;
    }
}

namespace {

void restore_statuses(KLN2_s_node* node, const KLN2_node_info_cache& cache) {
    node->pre_eval_status = cache.status;
    node->checkpoint_status = cache.checkpoint_status;
}

} // namespace

KLN2_g_node_info_cache::KLN2_g_node_info_cache(KLN2_g_node* n, KLN2_snapshot* s, void* d)
    : KLN2_node_info_cache(n, s, d) {
    copies[0] = n->fixing_code;
    copies[1] = n->checkpoint_fixing_code;
    copies[2] = n->fix_flags;
    copies[3] = n->checkpoint_fix_flags;
}

bool KLN2_g_node_info_cache::restore() {
    if (node == nullptr)
        return false;
    auto* g = static_cast<KLN2_g_node*>(node);
    g->pre_eval_fixing_code = copies[0];
    g->checkpoint_fixing_code = copies[1];
    g->pre_eval_fix_flags = copies[2];
    g->checkpoint_fix_flags = copies[3];
    const int t = g->geometry_type();
    if (t == 2 || t == 10)
        g->refresh_circle_number();
    restore_statuses(node, *this);
    return true;
}

bool KLN2_g_node_info_cache::reapply(int a, int b) {
    if (node == nullptr)
        return false;
    auto* g = static_cast<KLN2_g_node*>(node);
    g->set_fixing_code(copies[0], a, b);
    g->fix_flags = copies[2];
    g->set_status(status, 0);
    return true;
}

void KLN2_g_node_info_cache::refresh() {
    if (node == nullptr)
        return;
    auto* g = static_cast<KLN2_g_node*>(node);
    copies[1] = g->fixing_code;
    copies[3] = g->fix_flags;
}

KLN2_v_node_info_cache::KLN2_v_node_info_cache(KLN2_v_node* n, KLN2_snapshot* s, void* d)
    : KLN2_node_info_cache(n, s, d) {
    copies[0] = n->value_state;
    copies[1] = n->saved_value_state;
}

bool KLN2_v_node_info_cache::restore() {
    if (node == nullptr)
        return false;
    auto* v = static_cast<KLN2_v_node*>(node);
    v->value_state = copies[0];
    v->saved_value_state = copies[1];
    restore_statuses(node, *this);
    return true;
}

bool KLN2_v_node_info_cache::reapply(int, int) {
    if (node == nullptr)
        return false;
    auto* v = static_cast<KLN2_v_node*>(node);
    v->set_value_state(copies[0]);
    v->set_status(status, 0);
    return true;
}

void KLN2_v_node_info_cache::refresh() {
    if (node != nullptr)
        copies[1] = static_cast<KLN2_v_node*>(node)->value_state;
}

KLN2_p_node_info_cache::KLN2_p_node_info_cache(KLN2_p_node* n, KLN2_snapshot* s, void* d)
    : KLN2_node_info_cache(n, s, d) {
    copies[0] = n->parameter_state;
    copies[1] = n->saved_parameter_state;
}

bool KLN2_p_node_info_cache::restore() {
    if (node == nullptr)
        return false;
    auto* p = static_cast<KLN2_p_node*>(node);
    p->parameter_state = copies[0];
    p->saved_parameter_state = copies[1];
    restore_statuses(node, *this);
    return true;
}

bool KLN2_p_node_info_cache::reapply(int, int) {
    if (node == nullptr)
        return false;
    auto* p = static_cast<KLN2_p_node*>(node);
    p->set_parameter_state(copies[0]);
    p->set_status(status, 0);
    return true;
}

void KLN2_p_node_info_cache::refresh() {
    if (node != nullptr)
        copies[1] = static_cast<KLN2_p_node*>(node)->parameter_state;
}

// --- Snapshots --------------------------------------------------------------------------------

bool KLN2_snapshot::add_node(KLN2_s_node* node, void* data) {
    if (node == nullptr)
        return false;
    if (node->info_cache_links != nullptr && node->info_cache_links->caches[index()] != nullptr)
        return false;
    KLN2_node_info_cache* cache = nullptr;
    if (KLN2_g_node* g = node->as_g_node()) {
        cache = new KLN2_g_node_info_cache(g, this, g->manager_globals);
    } else if (KLN2_p_node* p = node->as_p_node()) {
        cache = new KLN2_p_node_info_cache(p, this, data);
    } else if (KLN2_v_node* v = node->as_v_node()) {
        cache = new KLN2_v_node_info_cache(v, this, data);
    } else {
        return false;
    }
    caches_.push(cache);
    return true;
}

bool KLN2_snapshot::refresh_all() {
    for (int i = caches_.size() - 1; i >= 0; --i) {
        KLN2_node_info_cache* cache = caches_[static_cast<std::uint64_t>(i)];
        if (cache->node != nullptr)
            cache->refresh();
    }
    return true;
}

bool KLN2_snapshot::restore_all() {
    bool all = true;
    for (int i = caches_.size() - 1; i >= 0; --i) {
        KLN2_node_info_cache* cache = caches_[static_cast<std::uint64_t>(i)];
        if (cache->node != nullptr)
            all = cache->restore() && all;
    }
    return all;
}

bool KLN2_snapshot::reapply_all(int a, int b) {
    bool all = true;
    for (int i = caches_.size() - 1; i >= 0; --i) {
        KLN2_node_info_cache* cache = caches_[static_cast<std::uint64_t>(i)];
        if (cache->node != nullptr)
            all = cache->reapply(a, b) && all;
    }
    return all;
}

void KLN2_snapshot::delete_items() {
    KLN2_node_info_cache* cache = nullptr;
    while (caches_.pop(&cache))
        delete cache;
}

void KLN2_link_to_active_snapshot(KLN2_g_node* node) {
    KLN2_idimension_system* s = node->system();
    if (s != nullptr && s->active_snapshot != nullptr)
        s->active_snapshot->add_node(node, node->manager_globals);
}
