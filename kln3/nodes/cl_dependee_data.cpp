#include "kln3/nodes/cl_dependee_data.h"

#include "kln3/geometry/dimension_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"

#include <algorithm>

namespace {

constexpr int parametric_curve_type = 9;
constexpr int spline_curve_type = 10;
constexpr int dependence_type = 15;
constexpr int point_type = 0;

// The coincidence of point p with the curve that places p on it: the first
// active coincidence (not a minimum) of p whose other end is truly
// identical to the curve.
KLN3_h_node* placing_coincidence(KLN3_g_node* p, KLN3_g_node* curve)
{
    for (KLN3_node_iter it(p->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() != 0)
            continue;
        KLN3_h_node* far = h->other();
        KLN3_g_node* g = far ? far->geometry_node() : nullptr;
        if (g && h->dimension_node()->coincident() && g->true_identical(curve))
            return h;
    }
    return nullptr;
}

} // namespace

void KLN3_cl_dependee_data_deleter::operator()(KLN3_cl_dependee_data* data) const
{
    delete data;
}

KLN3_h_node* KLN3_cl_dependee_data::dependence(int i) const
{
    return spline_conditions ? nullptr : static_cast<KLN3_h_node*>(dependee(i));
}

KLN3_g_node* KLN3_cl_dependee_data::dependent_point(int i) const
{
    KLN3_h_node* h = dependence(i);
    return h && h->other() ? h->other()->geometry_node() : nullptr;
}

KLN3_cl_dependee_data* KLN3_cl_dependee_data::build(KLN3_g_node* curve)
{
    if (!curve || static_cast<int>(curve->type()) != parametric_curve_type)
        return nullptr;
    auto* data = new KLN3_cl_dependee_data(curve);
    KLN3_h_node_stack dependences;
    curve->store_all_active(dependence_type, &dependences, false);
    // The stack holds the first collected at its bottom.
    for (int i = dependences.size() - 1; i >= 0; --i) {
        KLN3_h_node* h = dependences[static_cast<std::uint64_t>(i)];
        KLN3_g_node* p = h->other() ? h->other()->geometry_node() : nullptr;
        if (!p || static_cast<int>(p->type()) != point_type) {
            data->points_only = false;
            continue;
        }
        KLN3_h_node* on_curve = placing_coincidence(p, curve);
        KLN3_dimension_data* dd = on_curve ? on_curve->dimension_node()->dimension_data() : nullptr;
        if (!dd) {
            data->points_only = false;
            continue;
        }
        auto it = std::make_unique<item>();
        it->dependee = h;
        it->kind = 1;
        it->parameter = dd->help_parameter(curve->geometry());
        data->items.push_back(std::move(it));
    }
    std::stable_sort(data->items.begin(), data->items.end(),
                     [](const std::unique_ptr<item>& a, const std::unique_ptr<item>& b) {
                         return a->parameter < b->parameter;
                     });
    data->count = static_cast<int>(data->items.size());
    data->first_vectors.assign(static_cast<std::size_t>(data->count), KLN3_vec_3d(0, 0, 0));
    data->second_vectors.assign(static_cast<std::size_t>(data->count), KLN3_vec_3d(0, 0, 0));
    return data;
}

KLN3_cl_dependee_data* KLN3_g_node::dependee_data()
{
    // A spline curve's dependees are its interpolation conditions, whose
    // record the spline data does not keep yet: such a curve has no data.
    if (static_cast<int>(type()) == spline_curve_type)
        return nullptr;
    if (!dependee_data_)
        dependee_data_.reset(KLN3_cl_dependee_data::build(this));
    return dependee_data_.get();
}
