#include "kln3/nodes/renormalise_d_node.h"

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"

KLN3_h_node* KLN3_make_bond_ends(KLN3_d_node* d, KLN3_g_node* a, KLN3_g_node* b)
{
    auto* first = new KLN3_h_node(d->globals(), a->h_list(), d, a);
    first->set_gnode(a);
    auto* second = new KLN3_h_node(d->globals(), b->h_list(), d, b);
    second->set_gnode(b);
    first->set_other(second);
    second->set_other(first);
    d->set_active(first);
    return first;
}

void KLN3_erase_bond_ends(KLN3_d_node* d)
{
    KLN3_h_node* first = d->active();
    if (!first)
        return;
    KLN3_h_node* second = first->other();
    d->set_active(nullptr);
    first->erase();
    if (second)
        second->erase();
}

KLN3_renormalise_d_node::KLN3_renormalise_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension,
                                                 KLN3_g_node* a, KLN3_g_node* b, KLN3_d_node_list* list)
    : KLN3_d_node(g, list, dimension ? static_cast<int>(dimension->type()) : 0), dimension_(dimension)
{
    set_constraint(true);
    KLN3_make_bond_ends(this, a, b);
}

KLN3_renormalise_d_node::~KLN3_renormalise_d_node()
{
    // A partner that outlives this bond leaves the ring.
    if (KLN3_d_node* p = renormalise_partner()) {
        KLN3_d_node* before = p;
        while (before->renormalise_partner() && before->renormalise_partner() != this)
            before = before->renormalise_partner();
        if (before->renormalise_partner() == this)
            before->set_partner(renormalise_partner() == before ? nullptr : renormalise_partner());
    }
    KLN3_erase_bond_ends(this);
}

KLN3_copy_d_node::KLN3_copy_d_node(KLN3_kln3_globals& g, KLN3_d_node* original, KLN3_g_node* a, KLN3_g_node* b,
                                   KLN3_d_node_list* list)
    : KLN3_d_node(g, list, original->type()), original_(original->original())
{
    // A copy of a copy refers to the first original, and takes its kind.
    set_constraint(original_->constraint());
    copy_attributes(original_);
    KLN3_d_node::set_n_constraints(original_->n_constraints());
    KLN3_make_bond_ends(this, a, b);
}

KLN3_copy_d_node::KLN3_copy_d_node(KLN3_kln3_globals& g, KLN3_g_node* end1, KLN3_g_node* end2, KLN3_d_node* model,
                                   KLN3_d_node_list* list)
    : KLN3_copy_d_node(g, model, end1, end2, list)
{
}

KLN3_copy_d_node::~KLN3_copy_d_node()
{
    KLN3_erase_bond_ends(this);
}

int KLN3_copy_d_node::to_alias_type(KLN3_g_node* end)
{
    // The copy acts on its ends as the original acts on the nodes they
    // stand for.
    KLN3_h_node* mine = active();
    KLN3_h_node* theirs = original_->active();
    if (!mine || !theirs || !theirs->other())
        return original_->to_alias_type(end);
    KLN3_g_node* stands_for = end == mine->gnode() ? theirs->gnode() : theirs->other()->gnode();
    return original_->to_alias_type(stands_for);
}

bool KLN3_copy_d_node::effective_value(double* out, bool flag)
{
    const bool ok = original_->effective_value(out, flag);
    KLN3_dimension_data* data = dimension_data();
    if (renormalised() || !data || (!data->external() && !data->internal()))
        return ok;
    if (!ok)
        return false;
    KLN3_g_node* a = gact();
    KLN3_g_node* b = goth();
    if (!a_distance() || !out || !a || !b)
        return ok;
    return data->effective_distance(out, a->geometry(), b->geometry(), flag);
}
