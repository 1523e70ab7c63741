// Variable nodes, equation nodes, and the unit-equation test between two
// variables.

#include "kln2/nodes/e_node.h"

#include "kln2/geometry/variable.h"
#include "kln2/nodes/model_counts.h"

#include <cmath>

KLN2_variable_g_node::KLN2_variable_g_node(void* application, KLN2_node_list* list, KLN2_model_counts* global_data,
                                           KLN2_manager_globals* manager_globals, double value)
    : KLN2_g_node(application, list, 11, global_data, manager_globals) {
    KLN2_g2_globals* g2 = global_data != nullptr ? global_data->g2_globals : nullptr;
    variable_ = new KLN2_variable(application, g2, manager_globals, application == nullptr);
    if (application == nullptr)
        variable_->set_value(&value);
    adopt_geometry(variable_, nullptr);
}

KLN2_e_node::~KLN2_e_node() {
    KLN2_ap_node* entry = nullptr;
    while (cf_entries.pop(&entry))
        entry->remove_and_delete();
}

void KLN2_e_node::add_term(KLN2_g_node* variable_node, double coefficient) {
    if (variable_node == nullptr)
        return;
    terms_.push_back(term{variable_node, coefficient});
    variable_node->add_computed_from_nodes(this, list());
}

bool KLN2_e_node::coefficient_of(const KLN2_g_node* variable_node, double* out) const {
    for (const term& t : terms_)
        if (t.node == variable_node) {
            if (out != nullptr)
                *out = t.coefficient;
            return true;
        }
    return false;
}

double KLN2_e_node::residual() const {
    double sum = constant;
    for (const term& t : terms_) {
        KLN2_variable_g_node* v = t.node->as_variable_node();
        const double x = v != nullptr && v->variable() != nullptr ? v->variable()->current_value(true) : 0.0;
        sum += t.coefficient * x;
    }
    return sum;
}

namespace {

// Whether the node's computed-from list holds an entry for the value node.
bool computed_from(const KLN2_g_node* node, const KLN2_node* value_node) {
    if (node->cf_nodes == nullptr)
        return false;
    bool found = false;
    node->cf_nodes->for_each([&](KLN2_node* entry) {
        if (static_cast<KLN2_ap_node*>(entry)->target == value_node)
            found = true;
        return 0;
    });
    return found;
}

} // namespace

bool KLN2_g_node::shares_unit_equation_with(KLN2_g_node* variable_node) {
    if (as_variable_node() == nullptr || variable_node == nullptr || variable_node->as_variable_node() == nullptr ||
        cf_nodes == nullptr)
        return false;
    const double tol = manager_globals != nullptr ? manager_globals->precision : 0.0;
    bool found = false;
    cf_nodes->for_each([&](KLN2_node* entry) {
        if (found)
            return 0;
        KLN2_node* target = static_cast<KLN2_ap_node*>(entry)->target;
        KLN2_v_node* v = target != nullptr ? target->as_v_node() : nullptr;
        KLN2_e_node* e = v != nullptr ? v->as_e_node() : nullptr;
        if (e == nullptr || (e->kind != 0 && e->kind != 3) || std::fabs(e->residual()) > tol ||
            !computed_from(variable_node, e))
            return 0;
        double a = 0.0;
        double b = 0.0;
        if (!e->coefficient_of(this, &a) || !e->coefficient_of(variable_node, &b))
            return 0;
        found = std::fabs(std::fabs(a) - 1.0) <= tol && std::fabs(std::fabs(b) - 1.0) <= tol &&
                std::fabs(a + b) <= tol && std::fabs(a * b + 1.0) <= tol;
        return 0;
    });
    return found;
}
