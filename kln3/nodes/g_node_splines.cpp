// Spline associations of a geometry node: the splines whose control or
// interpolation points the node is, and the spline curves that depend on
// it.

#include "kln3/nodes/relation_support.h"

#include "kln3/analysis/same_centres_table.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/assoc_spline_node.h"
#include "kln3/spline/spline_g_node_data.h"

#include <vector>

namespace {

template <typename Test>
bool any_spline(KLN3_assoc_spline_node_list* list, Test test)
{
    if (!list)
        return false;
    for (KLN3_node_iter it(list); it.cur(); it.next())
        if (KLN3_spline_g_node_data* s = static_cast<KLN3_assoc_spline_node*>(it.cur())->spline_data())
            if (test(s))
                return true;
    return false;
}

} // namespace

void KLN3_g_node::add_associated_spline(KLN3_spline_g_node_data* spline)
{
    if (!spline)
        return;
    if (!assoc_splines_)
        assoc_splines_ = new KLN3_assoc_spline_node_list(this);
    if (any_spline(assoc_splines_, [spline](KLN3_spline_g_node_data* s) { return s == spline; }))
        return;
    auto* a = new KLN3_assoc_spline_node(globals(), spline, assoc_splines_);
    a->move_to_tail();
}

void KLN3_g_node::remove_associated_spline(KLN3_spline_g_node_data* spline)
{
    if (!assoc_splines_)
        return;
    std::vector<KLN3_node*> found;
    for (KLN3_node_iter it(assoc_splines_); it.cur(); it.next())
        if (static_cast<KLN3_assoc_spline_node*>(it.cur())->spline_data() == spline)
            found.push_back(it.cur());
    for (KLN3_node* n : found)
        n->erase();
}

bool KLN3_g_node::a_spline_control_or_interpolation_vector_point() const
{
    return assoc_splines_ && assoc_splines_->head();
}

bool KLN3_g_node::a_spline_control_point()
{
    if (type() != KLN3_GT_POINT)
        return false;
    return any_spline(assoc_splines_, [this](KLN3_spline_g_node_data* s) { return s->is_control_node(this); });
}

bool KLN3_g_node::a_repeated_spline_cp()
{
    if (type() != KLN3_GT_POINT)
        return false;
    // A periodic spline repeats its first order - 1 control points at its
    // end.
    return any_spline(assoc_splines_, [this](KLN3_spline_g_node_data* s) {
        if (!s->periodic())
            return false;
        const int n = s->n_control_points();
        const int first_repeat = n - (s->order() - 1);
        bool before = false, repeated = false;
        for (int i = 0; i < n; ++i) {
            if (s->control_node(i) != this)
                continue;
            (i < first_repeat ? before : repeated) = true;
        }
        return before && repeated;
    });
}

bool KLN3_g_node::an_equivalent_spline_control_point()
{
    if (type() != KLN3_GT_POINT)
        return false;
    if (a_spline_control_point())
        return true;
    KLN3_same_centre_class* c = same_centre_class();
    if (!c)
        return false;
    for (KLN3_node_iter it(c->members()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_same_centre_node*>(it.cur())->gnode();
        if (!g || g->type() != KLN3_GT_POINT)
            break;
        if (g != this && g->a_spline_control_point())
            return true;
    }
    return false;
}

bool KLN3_g_node::an_internal_for_split_gnode()
{
    if (!internal_geometry(true) || !active_in_set())
        return false;
    KLN3_set_g_node* s = set();
    for (KLN3_h_node* h = KLN3_first_bond(this); h; h = KLN3_next_bond(this, h)) {
        KLN3_g_node* far = KLN3_far_node(h);
        if (!far)
            continue;
        KLN3_d_node* d = h->dimension_node();
        if (!s || far->set() != s || !far->still_in_set() || (d && d->renormalised()))
            return false;
    }
    return true;
}

bool KLN3_g_node::is_spline_dependee(KLN3_g_node_stack* dependents)
{
    bool found = false;
    const int n = KLN3_count_active(this);
    int i = 0;
    for (KLN3_h_node* h = KLN3_first_bond(this); h && i < n; h = KLN3_next_bond(this, h), ++i) {
        KLN3_d_node* d = h->dimension_node();
        if (!d || d->type() != 15 || d->dependee() != this)
            continue;
        KLN3_g_node* dependent = d->dependent();
        if (!dependent || dependent->type() != KLN3_GT_SPLINE_CURVE)
            continue;
        found = true;
        if (dependents)
            dependents->push(dependent);
    }
    return found;
}
