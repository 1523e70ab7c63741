// The coincidence index over geometry nodes.

#include "kln2/nodes/coincidence_index.h"

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/relations.h"
#include "kln2/nodes/node.h"

#include <algorithm>
#include <cmath>

namespace {

double length_of(const QTW_vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The key of one end of a curve at parameter t; false when it cannot be
// evaluated.
bool end_key(const KLN2_geometry* g, double t, double* out) {
    QTW_vec2 p(0.0, 0.0);
    if (!g->evaluate_curve(t, &p, nullptr, nullptr, nullptr, true))
        return false;
    *out = length_of(p);
    return true;
}

bool identical(const KLN2_geometry* a, const KLN2_geometry* b) {
    const KLN2_manager_globals* mg = a->manager_globals;
    const double lin = mg != nullptr ? mg->res_linear : 0.0;
    const double ang = mg != nullptr ? mg->res_angular : 0.0;
    if (a->type == 5 && b->type == 5)
        return KLN2_spline_coincides_with(a, b, lin, ang);
    return a->is_identical_to(b, lin, ang, false);
}

} // namespace

double KLN2_coincidence_index::key_of(const KLN2_geometry* g) {
    if (g == nullptr)
        return 0.0;
    if (g->type == 1) {
        const QTW_vec2 p = g->line_point(true);
        const QTW_vec2 d = g->line_direction(true, true);
        return std::fabs(p * d);
    }
    if (g->type == 5) {
        double upper = 0.0;
        double lower = 0.0;
        double k0 = 0.0;
        double k1 = 0.0;
        if (g->parametric_limits(&upper, &lower) && end_key(g, lower, &k0) && end_key(g, upper, &k1))
            return std::min(k0, k1);
    }
    return length_of(g->position());
}

KLN2_coincidence_index::KLN2_coincidence_index(KLN2_node_list* list) {
    if (list != nullptr) {
        list->for_each([this](KLN2_node* node) {
            if (KLN2_g_node* g = node->as_g_node())
                add(g);
            return 0;
        });
    }
    sort();
}

KLN2_coincidence_index::KLN2_coincidence_index(const KLN2_g_node_stack& nodes) {
    for (int i = nodes.size() - 1; i >= 0; --i)
        add(nodes[static_cast<std::uint64_t>(i)]);
    sort();
}

void KLN2_coincidence_index::add(KLN2_g_node* node) {
    if (node == nullptr || node->full_geometry() == nullptr)
        return;
    entries_.push_back(entry{key_of(node->full_geometry()), static_cast<int>(entries_.size()), node});
}

void KLN2_coincidence_index::sort() {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const entry& a, const entry& b) { return a.key < b.key; });
}

int KLN2_coincidence_index::find(const KLN2_geometry* geometry, KLN2_g_node_stack* out, bool in_list_order) const {
    if (geometry == nullptr || out == nullptr)
        return 0;
    const double lin = geometry->manager_globals != nullptr ? geometry->manager_globals->res_linear : 0.0;
    const double key = key_of(geometry);
    auto first = std::lower_bound(entries_.begin(), entries_.end(), key - lin,
                                  [](const entry& e, double k) { return e.key < k; });
    std::vector<const entry*> hits;
    for (auto it = first; it != entries_.end() && it->key <= key + lin; ++it) {
        const KLN2_geometry* g = it->node->full_geometry();
        if (g == geometry || identical(geometry, g))
            hits.push_back(&*it);
    }
    // The asked geometry always answers, also when its key was computed
    // apart from the stored one.
    for (const entry& e : entries_) {
        if (e.node->full_geometry() == geometry &&
            std::find(hits.begin(), hits.end(), &e) == hits.end())
            hits.push_back(&e);
    }
    if (in_list_order)
        std::sort(hits.begin(), hits.end(), [](const entry* a, const entry* b) { return a->order < b->order; });
    for (const entry* e : hits)
        out->push(e->node);
    return static_cast<int>(hits.size());
}
