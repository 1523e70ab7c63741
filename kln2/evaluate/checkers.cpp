#include "kln2/evaluate/checkers.h"

#include "kln2/nodes/node_factory.h"

#include <cstddef>

namespace {

KLN2_g_node** copy_nodes(int count, KLN2_g_node* const* nodes) {
    if (count <= 0)
        return nullptr;
    KLN2_g_node** copy = new KLN2_g_node*[static_cast<std::size_t>(count)];
    for (int i = 0; i < count; ++i)
        copy[i] = nodes != nullptr ? nodes[i] : nullptr;
    return copy;
}

KLN2_g_node* node_at(KLN2_g_node* const* nodes, int i) { return nodes != nullptr ? nodes[i] : nullptr; }

} // namespace

KLN2_re_evaluate_checker::KLN2_re_evaluate_checker(int node_count, KLN2_g_node* const* nodes, int option,
                                                   int solving_mode)
    : node_count_(node_count), nodes_(copy_nodes(node_count, nodes)), option_(option & 0xff),
      solving_mode_(solving_mode) {}

KLN2_re_evaluate_checker::~KLN2_re_evaluate_checker() {
    delete[] nodes_;
    nodes_ = nullptr;
}

bool KLN2_re_evaluate_checker::matches(int node_count, KLN2_g_node* const* nodes, int option,
                                       int solving_mode) const {
    if ((option & 0xff) != option_ || solving_mode != solving_mode_)
        return false;
    if (node_count <= 0 && node_count_ <= 0)
        return true;
    if (node_count != node_count_)
        return false;
    for (int i = 0; i < node_count; ++i)
        if (node_at(nodes, i) != nodes_[i])
            return false;
    return true;
}

KLN2_dynamic_evaluate_checker::KLN2_dynamic_evaluate_checker(int node_count, KLN2_g_node* const* nodes,
                                                             const KLN_dragging_transformation* codes,
                                                             int dragging_option, int solving_mode)
    : node_count_(node_count), nodes_(copy_nodes(node_count, nodes)), dragging_option_(dragging_option),
      solving_mode_(solving_mode) {
    if (node_count > 0) {
        codes_ = new int[static_cast<std::size_t>(node_count)];
        geometry_numbers_ = new int[static_cast<std::size_t>(node_count)];
        for (int i = 0; i < node_count; ++i) {
            codes_[i] = codes != nullptr ? static_cast<int>(codes[i]) : 0;
            geometry_numbers_[i] = KLN2_geometry_number(nodes_[i]);
        }
    }
}

KLN2_dynamic_evaluate_checker::~KLN2_dynamic_evaluate_checker() {
    delete[] nodes_;
    delete[] codes_;
    delete[] geometry_numbers_;
    nodes_ = nullptr;
    codes_ = nullptr;
    geometry_numbers_ = nullptr;
}

bool KLN2_dynamic_evaluate_checker::matches(int node_count, KLN2_g_node* const* nodes,
                                            const KLN_dragging_transformation* codes, int dragging_option,
                                            int solving_mode) const {
    if (node_count != node_count_ || dragging_option != dragging_option_ || solving_mode != solving_mode_)
        return false;
    for (int i = 0; i < node_count; ++i) {
        KLN2_g_node* node = node_at(nodes, i);
        if (node != nodes_[i] || KLN2_geometry_number(node) != geometry_numbers_[i])
            return false;
        const int code = codes != nullptr ? static_cast<int>(codes[i]) : 0;
        if (code != codes_[i])
            return false;
    }
    return true;
}
