// The listings, the singularity analysis, the satisfaction of the whole
// model and the constraint balance of the system core: walks over the ring
// of node-graph systems.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/profile/txb_itf.h"
#include "kln2_dimension_system.h"

namespace {

// The capacity left for the next system of a listing: the count less what
// the systems before found, never below zero.
int capacity_left(int count, int found) { return count - found > 0 ? count - found : 0; }

template <class T>
T* shifted(T* array, int found) {
    return array != nullptr ? array + found : nullptr;
}

} // namespace

int KLN2_system_core::list_d_nodes(int count, d_node** nodes, v_node** variables, void** pointers) const {
    int found = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        found += s->list_d_nodes(capacity_left(count, found), shifted(nodes, found), shifted(variables, found),
                                 shifted(pointers, found), 0);
    return found;
}

int KLN2_system_core::list_e_nodes(int count, e_node** nodes, void** pointers) const {
    int found = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        found += s->list_e_nodes(capacity_left(count, found), shifted(nodes, found), shifted(pointers, found));
    return found;
}

int KLN2_system_core::list_g_nodes(int count, g_node** nodes, void** pointers) const {
    int found = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        found += s->list_g_nodes(capacity_left(count, found), shifted(nodes, found), shifted(pointers, found), 0);
    return found;
}

int KLN2_system_core::list_p_nodes(int count, p_node** nodes, void** pointers) const {
    int found = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        found += s->list_p_nodes(capacity_left(count, found), shifted(nodes, found), shifted(pointers, found));
    return found;
}

int KLN2_system_core::list_r_nodes(int count, r_node** nodes, v_node** variables, void** pointers) const {
    int found = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        found += s->list_r_nodes(capacity_left(count, found), shifted(nodes, found), shifted(variables, found),
                                 shifted(pointers, found));
    return found;
}

int KLN2_system_core::list_v_nodes(int count, v_node** nodes, void** pointers) const {
    int found = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        found += s->list_v_nodes(capacity_left(count, found), shifted(nodes, found), shifted(pointers, found));
    return found;
}

KLN_dos_status KLN2_system_core::list_singular_nodes(int kind, int* found, int count, void** nodes,
                                                     void** pointers) const {
    if (found != nullptr)
        *found = 0;
    if (singularity_status_ != KLN_DOS_SUCCEEDED)
        return singularity_status_;
    int total = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        if (kind == 0)
            total += s->list_singular_d_nodes(count, reinterpret_cast<KLN2_d_node**>(nodes), pointers, total);
        else if (kind == 1)
            total += s->list_singular_e_nodes(count, reinterpret_cast<KLN2_e_node**>(nodes), pointers, total);
        else
            total += s->list_singular_r_nodes(count, reinterpret_cast<KLN2_r_node**>(nodes), pointers, total);
    }
    if (found != nullptr)
        *found = total;
    return KLN_DOS_SUCCEEDED;
}

KLN_dos_status KLN2_system_core::degree_of_singularity(int* singular) {
    if (singular != nullptr)
        *singular = 0;
    const double linear = context_->res_linear;
    if (model_satisfied(true, linear, context_->model_size()) != KLN_SS_SATISFIED) {
        singularity_status_ = KLN_DOS_MODEL_NOT_SATISFIED;
        return singularity_status_;
    }
    int total = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        // The singularity pass finds nothing where there is nothing, and
        // cannot run on a system that holds nodes it does not know.
        if (!s->autodim_evaluate(1)) {
            singularity_status_ = KLN_DOS_MODEL_NOT_SATISFIED;
            return singularity_status_;
        }
        total += s->count_total();
    }
    if (singular != nullptr)
        *singular = total;
    singularity_status_ = KLN_DOS_SUCCEEDED;
    return singularity_status_;
}

KLN_satisfied_status KLN2_system_core::model_satisfied(bool, double linear, double size) {
    if (empty())
        return KLN_SS_SATISFIED;
    const double ten_eps = 2.220446049250313e-15;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        const double smallest = s->smallest_resolvable_length();
        if (size == 0.0 || linear < smallest || linear / size < ten_eps || linear > size / 10.0)
            return KLN_SS_INVALID_RESOLUTION;
    }
    // The per-node tests belong to node kinds that this build does not make:
    // a model that holds nodes cannot be shown satisfied.
    return KLN_SS_NOT_SATISFIED;
}

KLN_constraint_balance_result KLN2_system_core::constraint_balance(int* freedoms, int* constraints,
                                                                   int* rigid_motions) {
    const auto zero = [&]() {
        if (freedoms != nullptr)
            *freedoms = 0;
        if (constraints != nullptr)
            *constraints = 0;
        if (rigid_motions != nullptr)
            *rigid_motions = 0;
    };
    if (KLN2_txb_itf* profile = evaluating_profile_library()) {
        if (!profile->add_internal_txb_constraints(1)) {
            zero();
            return KLN_CONSBAL_FAILED_TXB;
        }
    }
    zero();
    discard_evaluation_checkers();
    const bool ask = context_->option_abort_polling();
    if (KLN2_poll_abort(ask, context_, true))
        return KLN_CONSBAL_SUCCEEDED;
    int total_freedoms = 0;
    int total_constraints = 0;
    int free_motions = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        int f = 0;
        int c = 0;
        int m = 0;
        if (!s->balance_counts_for_core(&f, &c, &m))
            break;
        total_freedoms += f;
        total_constraints += c;
        free_motions = m > free_motions ? m : free_motions;
        if (KLN2_poll_abort(ask, context_, false))
            break;
    }
    if (freedoms != nullptr)
        *freedoms = total_freedoms;
    if (constraints != nullptr)
        *constraints = total_constraints;
    if (rigid_motions != nullptr)
        *rigid_motions = free_motions;
    return KLN_CONSBAL_SUCCEEDED;
}
