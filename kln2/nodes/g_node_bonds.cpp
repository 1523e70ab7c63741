// The bonds of a geometry node seen from the node: creating a constraint to
// another node while keeping the class numbers consistent, moving the bonds
// to another node, and the small bond queries of the reduction rules.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/dimension.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/point.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

#include <cmath>

namespace {

// Every node of the list that holds `start` (once round from it) whose
// field equals the value the field of `start` had takes `value`. A value of
// 0 marks a node without class: then only `start` is relabelled, so that
// unclassed nodes are never joined into one class.
template <class Field>
void relabel(KLN2_g_node* start, Field field, int value) {
    const int old = start->*field;
    if (old == 0 || start->list() == nullptr) {
        start->*field = value;
        return;
    }
    KLN2_node* node = start;
    do {
        if (KLN2_g_node* g = node->as_g_node(); g != nullptr && g->*field == old)
            g->*field = value;
        node = node->next();
    } while (node != start);
}

KLN2_d_node_list* system_d_list(const KLN2_g_node* node) {
    KLN2_idimension_system* s = node->system();
    return s != nullptr ? s->d_node_list : nullptr;
}

// The first active entries of a bond list, in order.
template <class F>
void each_active_entry(const KLN2_h_node_list* list, F&& function) {
    if (list == nullptr)
        return;
    KLN2_node* entry = list->head();
    for (int i = 0, n = list->active_count; i < n && entry != nullptr; ++i) {
        KLN2_node* following = entry->next();
        if (function(static_cast<KLN2_h_node*>(entry)))
            return;
        entry = following;
    }
}

bool in_class_of(const KLN2_g_node* node, const KLN2_g_node* other) {
    return node != nullptr && other != nullptr && other->shares_coincidence_class(node);
}

} // namespace

void KLN2_g_node::set_direction_class(int value) {
    // Nodes parallel to this one take the value, nodes perpendicular to it
    // its negation; signs stay consistent across the class.
    const int old = direction_class;
    if (old == 0 || list() == nullptr) {
        direction_class = value;
        return;
    }
    KLN2_node* node = this;
    do {
        if (KLN2_g_node* g = node->as_g_node()) {
            if (g->direction_class == old)
                g->direction_class = value;
            else if (g->direction_class == -old)
                g->direction_class = -value;
        }
        node = node->next();
    } while (node != this);
}

// --- Constraint creation ---------------------------------------------------------------------

KLN2_d_node* KLN2_g_node::add_constraint(int type, KLN2_g_node* other, KLN2_d_node_list* d_list,
                                         KLN2_dimension* dimension, KLN2_d_node** out_partner) {
    if (other == nullptr) {
        delete dimension;
        return nullptr;
    }
    if (type == KLN_IDENTICAL) {
        delete dimension;
        return add_coincident(other, d_list, out_partner);
    }
    KLN2_d_node* d = create_d_node_to(other, type, d_list, nullptr, true, dimension);
    if (d == nullptr)
        return nullptr;
    switch (type) {
    case KLN_CONCENTRIC: relabel(other, &KLN2_g_node::concentric_class, concentric_class); break;
    case KLN_EQUAL_RADIUS: relabel(other, &KLN2_g_node::equal_radius_class, equal_radius_class); break;
    case KLN_PARALLEL: other->set_direction_class(direction_class); break;
    case KLN_PERPENDICULAR: other->set_direction_class(-direction_class); break;
    default: break;
    }
    return d;
}

KLN2_d_node* KLN2_g_node::create_d_node_to(KLN2_g_node* other, int type, KLN2_d_node_list* d_list,
                                           KLN2_g_node* third, bool, KLN2_dimension* dimension) {
    KLN2_node_list* list = d_list != nullptr ? d_list : system_d_list(other);
    KLN2_d_node* d = nullptr;
    switch (type) {
    case KLN_SYMMETRIC: d = new KLN2_symmetric_d_node(dimension, this, other, third, list); break;
    case KLN_MIDPOINT: d = new KLN2_midpoint_d_node(dimension, other, third, this, list); break;
    case KLN_EQUAL_RELATIVE_TRANSFORM:
        // Made by the relative-transform node kinds.
        delete dimension;
        return nullptr;
    default: d = new KLN2_d_node(dimension, this, other, list, type); break;
    }
    d->initialise_status(0);
    return d;
}

KLN2_d_node* KLN2_g_node::add_coincident(KLN2_g_node* other, KLN2_d_node_list* d_list, KLN2_d_node** out_partner) {
    KLN2_node_list* list = d_list != nullptr ? d_list : system_d_list(other);
    auto* d = new KLN2_d_node(nullptr, this, other, list, KLN_COINCIDENT);
    d->initialise_status(0);
    KLN2_d_node* parallel = nullptr;
    d->add_implied_parallel(d_list, false, &parallel);
    if (out_partner != nullptr)
        *out_partner = parallel;
    switch (geometry_type()) {
    case 0: relabel(this, &KLN2_g_node::concentric_class, other->concentric_class); break;
    case 1: set_direction_class(other->direction_class); break;
    case 2:
        relabel(this, &KLN2_g_node::concentric_class, other->concentric_class);
        relabel(this, &KLN2_g_node::equal_radius_class, other->equal_radius_class);
        break;
    case 3:
        set_direction_class(other->direction_class);
        relabel(this, &KLN2_g_node::concentric_class, other->concentric_class);
        break;
    default: break;
    }
    return d;
}

KLN2_g_node* KLN2_g_node::create_concentric_d_node(KLN2_d_node_list* list) {
    KLN2_geometry* g = full_geometry();
    if (g == nullptr)
        return nullptr;
    KLN2_g2_globals* g2 = global_data != nullptr ? global_data->g2_globals : nullptr;
    auto* point = new KLN2_point(g->position(), g2, manager_globals);
    auto* centre = new KLN2_g_node(point, this->list(), 0, global_data, manager_globals, true);
    centre->drag_level = drag_level;
    auto* d = new KLN2_d_node(nullptr, this, centre, list, KLN_CONCENTRIC);
    d->initialise_status(0);
    centre->concentric_class = concentric_class;
    KLN2_idimension_system* s = system();
    centre->coincidence_class = s != nullptr ? ++s->next_group_number : 0;
    return centre;
}

void KLN2_g_node::transfer_bonds_to(KLN2_g_node* other) {
    if (other == nullptr || other == this || bonds == nullptr)
        return;
    while (KLN2_h_node* entry = bonds->first())
        entry->move_to_node_list_of(other);
    if (pattern_record != nullptr) {
        for (int i = 0; i < pattern_record->size(); ++i)
            other->add_pattern_record_entry(pattern_record->entry(i));
        delete pattern_record;
        pattern_record = nullptr;
    }
}

// --- Bond queries -------------------------------------------------------------------------------

bool KLN2_g_node::find_set_bond_to(KLN2_g_node* other, KLN2_d_node** out) {
    KLN2_d_node* found = nullptr;
    if (bonds != nullptr)
        bonds->for_each([&](KLN2_node* entry) {
            auto* h = static_cast<KLN2_h_node*>(entry);
            if (found == nullptr && h->d_node()->is_set_membership() && h->far_node() == other)
                found = h->d_node();
            return 0;
        });
    if (found != nullptr && out != nullptr)
        *out = found;
    return found != nullptr;
}

KLN2_d_node* KLN2_g_node::distance_bond_to_group(KLN2_g_node* other) {
    KLN2_h_node_stack collected;
    collect_bonds_of_type(KLN_DISTANCE, &collected, nullptr);
    for (std::uint64_t i = collected.size(); i-- > 0;)
        if (in_class_of(collected[i]->far_node(), other))
            return collected[i]->d_node();
    return nullptr;
}

namespace {

// The first far node of `bonds` (oldest first) of the given geometry type
// that lies in the coincidence class of a far node of `others`; the two
// entries through the outs.
KLN2_g_node* first_common(const KLN2_h_node_stack& bonds, const KLN2_h_node_stack& others, int type,
                          KLN2_h_node** out_this, KLN2_h_node** out_other) {
    for (std::uint64_t i = bonds.size(); i-- > 0;) {
        KLN2_g_node* candidate = bonds[i]->far_node();
        if (candidate == nullptr || candidate->geometry_type() != type)
            continue;
        for (std::uint64_t k = others.size(); k-- > 0;) {
            if (in_class_of(candidate, others[k]->far_node())) {
                if (out_this != nullptr)
                    *out_this = bonds[i];
                if (out_other != nullptr)
                    *out_other = others[k];
                return candidate;
            }
        }
    }
    return nullptr;
}

} // namespace

KLN2_g_node* KLN2_g_node::common_coincident_point(KLN2_g_node* other) {
    KLN2_h_node_stack mine;
    collect_bonds_of_type(KLN_COINCIDENT, &mine, nullptr);
    return shared_coincident_point(other, &mine);
}

KLN2_g_node* KLN2_g_node::common_coincident_line(KLN2_g_node* other, KLN2_d_node** out_this,
                                                 KLN2_d_node** out_other) {
    KLN2_h_node_stack mine;
    KLN2_h_node_stack theirs;
    collect_bonds_of_type(KLN_COINCIDENT, &mine, nullptr);
    other->collect_bonds_of_type(KLN_COINCIDENT, &theirs, nullptr);
    KLN2_h_node* a = nullptr;
    KLN2_h_node* b = nullptr;
    KLN2_g_node* line = first_common(mine, theirs, 1, &a, &b);
    if (line != nullptr) {
        if (out_this != nullptr)
            *out_this = a->d_node();
        if (out_other != nullptr)
            *out_other = b->d_node();
    }
    return line;
}

KLN2_g_node* KLN2_g_node::shared_coincident_point(KLN2_g_node* other, KLN2_h_node_stack* this_bonds) {
    KLN2_h_node_stack computed;
    if (this_bonds == nullptr) {
        collect_bonds_of_type(KLN_COINCIDENT, &computed, nullptr);
        this_bonds = &computed;
    }
    if (this_bonds->size() == 0)
        return nullptr;
    KLN2_h_node_stack theirs;
    other->collect_bonds_of_type(KLN_COINCIDENT, &theirs, nullptr);
    return first_common(*this_bonds, theirs, 0, nullptr, nullptr);
}

bool KLN2_g_node::is_tangent_to(KLN2_g_node* other, KLN2_h_node** out, KLN2_h_node_stack* this_bonds) {
    KLN2_h_node_stack computed;
    if (this_bonds == nullptr) {
        collect_bonds_of_type(KLN_TANGENT, &computed, nullptr);
        this_bonds = &computed;
    }
    for (std::uint64_t i = this_bonds->size(); i-- > 0;) {
        if (in_class_of((*this_bonds)[i]->far_node(), other)) {
            if (out != nullptr)
                *out = (*this_bonds)[i];
            return true;
        }
    }
    return false;
}

KLN2_g_node* KLN2_g_node::coincident_perpendicular_line(KLN2_g_node* other, KLN2_d_node** out) {
    KLN2_h_node_stack mine;
    collect_bonds_of_type(KLN_COINCIDENT, &mine, nullptr);
    for (std::uint64_t i = mine.size(); i-- > 0;) {
        KLN2_g_node* line = mine[i]->far_node();
        if (line != nullptr && line->geometry_type() == 1 && line->is_perpendicular_class_with(other)) {
            if (out != nullptr)
                *out = mine[i]->d_node();
            return line;
        }
    }
    return nullptr;
}

bool KLN2_g_node::shares_point_with(KLN2_g_node* other, KLN2_d_node** out) {
    KLN2_h_node_stack mine;
    collect_bonds_of_type(KLN_COINCIDENT, &mine, nullptr);
    for (std::uint64_t i = mine.size(); i-- > 0;) {
        if (in_class_of(mine[i]->far_node(), other)) {
            if (out != nullptr)
                *out = mine[i]->d_node();
            return true;
        }
    }
    return false;
}

KLN2_d_node* KLN2_g_node::find_tangent_line_through(KLN2_g_node* node, const QTW_vec2& point, int kind) {
    const KLN2_geometry* reference = node != nullptr ? node->full_geometry() : nullptr;
    if (reference == nullptr)
        return nullptr;
    const int bond_type = geometry_type() == 0 ? KLN_COINCIDENT : KLN_TANGENT;
    const double lin = manager_globals->res_linear;
    const double ang = manager_globals->res_angular;
    KLN2_d_node* found = nullptr;
    each_active_entry(bonds, [&](KLN2_h_node* entry) {
        KLN2_d_node* d = entry->d_node();
        KLN2_g_node* line = entry->far_node();
        const KLN2_geometry* g = line != nullptr ? line->full_geometry() : nullptr;
        if (d->type != bond_type || g == nullptr || line->geometry_type() != 1)
            return false;
        const QTW_vec2 p = g->line_point(true);
        if ((p - point).length() > lin)
            return false;
        const bool passes = kind == KLN_PARALLEL ? g->is_parallel_to(reference, lin, ang)
                                                 : g->is_perpendicular_to(reference, lin, ang);
        if (!passes)
            return false;
        KLN2_h_node_stack parallels;
        line->collect_bonds_of_type(KLN_PARALLEL, &parallels, nullptr);
        for (int i = 0; i < parallels.size(); ++i)
            if (parallels[i]->far_node() == node) {
                found = d;
                return true;
            }
        return false;
    });
    return found;
}

// --- Disabled bonds -----------------------------------------------------------------------------

bool KLN2_g_node::all_bonds_disabled() const {
    bool all = true;
    each_active_entry(bonds, [&all](KLN2_h_node* entry) {
        if (!entry->d_node()->is_disabled()) {
            all = false;
            return true;
        }
        return false;
    });
    return all;
}

bool KLN2_g_node::all_bonds_disabled_and_unreferenced() const {
    return all_bonds_disabled() && !(references != nullptr && references->active_count > 0);
}

// --- Freedom counts -------------------------------------------------------------------------------

int KLN2_g_node::dof_with_bonds() const {
    int n = reference_freedoms();
    each_active_entry(bonds, [&n](KLN2_h_node* entry) {
        const KLN2_d_node* d = entry->d_node();
        if (!d->is_disabled())
            n += d->freedom_contribution(d->flags >> 1);
        return false;
    });
    return n;
}

int KLN2_g_node::dof_with_equal_radius() const {
    bool equal_radius = false;
    each_active_entry(bonds, [&equal_radius](KLN2_h_node* entry) {
        equal_radius = entry->d_node()->type == KLN_EQUAL_RADIUS;
        return equal_radius;
    });
    return reference_freedoms() + (equal_radius ? 1 : 0);
}

int KLN2_g_node::remaining_freedoms(int mode) const {
    int n = freedom_count;
    if (references != nullptr)
        references->for_each_entry([&n, mode](KLN2_node* target) {
            n -= static_cast<KLN2_r_node*>(target)->freedoms_taken(mode);
            return 0;
        });
    return n;
}

int KLN2_g_node::free_freedom_surplus() const {
    return freedom_count < 0 ? 0 : freedom_count - reference_freedoms();
}

int KLN2_g_node::dimension_count(int type) {
    if ((type >= 0 && type <= 2) || type == 10)
        return 2;
    if (type >= 3 && type <= 9)
        return 3;
    if (type == 16 || type == 17)
        return 1;
    return 0;
}
