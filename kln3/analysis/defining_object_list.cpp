#include "kln3/analysis/defining_object_list.h"

#include "kln3/nodes/d_node.h"
#include "kln3/nodes/v_node.h"

#include <vector>

namespace {

constexpr double distance_steps[4] = {0.0005, -0.0002791057283675, 0.000187290367, -0.00057829384729};
constexpr double angle_steps[4] = {0.2617993877991494, -0.20830999728827884, 0.17791668141407233,
                                   -0.2413746700098959};

bool exciting(KLN3_v_node* v)
{
    KLN3_d_node* d = v->dnode();
    return d && d->exciting() && !v->pruned() && !v->resolved();
}

} // namespace

void KLN3_defining_object_list::free_table()
{
    delete[] exciting_;
    delete[] consumed_;
    exciting_ = nullptr;
    consumed_ = nullptr;
}

void KLN3_defining_object_list::clear()
{
    while (KLN3_node* n = head())
        n->erase();
    free_table();
    n_exciting_ = -1;
}

void KLN3_defining_object_list::collect_exciting_dimensions(double linear, double angular,
                                                            KLN3_node_list* dimensions, KLN3_node_list* radii,
                                                            KLN3_node_list* equations)
{
    if (resolution_too_coarse(linear, angular))
        return;
    std::vector<KLN3_v_node*> found;
    for (KLN3_node_list* list : {dimensions, radii, equations}) {
        if (!list)
            continue;
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* v = static_cast<KLN3_v_node*>(it.cur());
            if (exciting(v))
                found.push_back(v);
        }
    }
    free_table();
    if (found.empty() || found.size() > 4) {
        n_exciting_ = 0;
        return;
    }
    n_exciting_ = static_cast<int>(found.size());
    exciting_ = new KLN3_v_node*[found.size()];
    consumed_ = new bool[found.size()];
    // Popped from a stack: the last node found gets index 0.
    for (int i = 0; i < n_exciting_; ++i) {
        exciting_[i] = found[found.size() - 1 - static_cast<std::size_t>(i)];
        consumed_[i] = false;
    }
}

int KLN3_defining_object_list::index_of(const KLN3_node* node) const
{
    for (int i = 0; i < n_exciting_; ++i)
        if (exciting_[i] == node)
            return i;
    return -1;
}

void KLN3_defining_object_list::mark_consumed(KLN3_v_node* node)
{
    // A member of an equal-size group leaves its entry to the group's others.
    if (!node || node->equal_size())
        return;
    const int i = index_of(node);
    if (i >= 0)
        consumed_[i] = true;
}

double KLN3_defining_object_list::distance_step_of(int index)
{
    return index >= 0 && index < 4 ? distance_steps[index] : 0.0;
}

double KLN3_defining_object_list::angle_step_of(int index)
{
    return index >= 0 && index < 4 ? angle_steps[index] : 0.0;
}

double KLN3_defining_object_list::distance_step(const KLN3_v_node* node) const
{
    return distance_step_of(index_of(node));
}

double KLN3_defining_object_list::angle_step(const KLN3_v_node* node) const
{
    return angle_step_of(index_of(node));
}

bool KLN3_defining_object_list::resolution_too_coarse(double linear, double angular)
{
    return 100.0 * linear > 0.00057829384729 || 100.0 * angular > 0.08726646259971647;
}
