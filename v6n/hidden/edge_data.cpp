#include "v6n/hidden/edge_data.h"

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/model/typed_stacks.h"

VZ_edge_data::~VZ_edge_data()
{
    V6N_core_delete(self_occluded_);
    free_self_intersections();
}

void VZ_edge_data::set_self_occluded(VZ_enter_leave* set)
{
    if (set == self_occluded_)
        return;
    V6N_core_delete(self_occluded_);
    self_occluded_ = set;
}

void VZ_edge_data::free_self_intersections()
{
    V6N_delete_cvec_array(sinx_first_);
    V6N_delete_cvec_array(sinx_second_);
    sinx_first_ = nullptr;
    sinx_second_ = nullptr;
    sinx_count_ = -1;
}

int VZ_edge_data::restore_self_intersections(VZ_cvec_stack* first, VZ_cvec_stack* second) const
{
    for (int i = 0; i < sinx_count_; ++i) {
        VZ_cvec* a = V6N_core_new<VZ_cvec>(sinx_first_[i]);
        VZ_cvec* b = V6N_core_new<VZ_cvec>(sinx_second_[i]);
        if (!a || !b) {
            V6N_core_delete(a);
            V6N_core_delete(b);
            continue;
        }
        first->push(a);
        second->push(b);
    }
    return sinx_count_;
}

void VZ_edge_data::store_self_intersections(VZ_cvec_stack* first, VZ_cvec_stack* second)
{
    free_self_intersections();
    const int n = first->size() < second->size() ? first->size() : second->size();
    if (n > 0) {
        sinx_first_ = V6N_new_cvec_array(n);
        sinx_second_ = V6N_new_cvec_array(n);
        if (!sinx_first_ || !sinx_second_) {
            free_self_intersections();
            return;
        }
        // The stacks examine from the most recently pushed: keep push order.
        for (int i = 0; i < n; ++i) {
            VZ_cvec* a = nullptr;
            VZ_cvec* b = nullptr;
            first->examine(&a, n - 1 - i);
            second->examine(&b, n - 1 - i);
            sinx_first_[i] = *a;
            sinx_second_[i] = *b;
        }
    }
    sinx_count_ = n;
}
