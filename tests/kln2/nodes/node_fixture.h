#ifndef KLN2_TESTS_NODES_NODE_FIXTURE_H
#define KLN2_TESTS_NODES_NODE_FIXTURE_H

// A 2D system for the node tests: made through the flat functions for a test
// host, with builders of geometry nodes (host geometries read through the
// callbacks, or solver geometries the node keeps), set nodes with their
// membership bonds, and dimension nodes. Header only.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"
#include "kln2/host/test_host.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/model_counts.h"
#include "kln2/nodes/node_factory.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/set_g_node.h"
#include "kln2_dimension_system.h"

#include <gtest/gtest.h>

#include <vector>

namespace kln2_node_test {

// The internal type used for set-membership bonds in these tests.
constexpr int membership_type = 41;

class NodeTest : public ::testing::Test {
protected:
    NodeTest() {
        handle = KLN_dimension_system3(1e-8, 1000.0, host.application());
        KLN_frustum_functions table = host.table();
        KLN_register_frustum_functions(handle, &table);
        core = *reinterpret_cast<KLN2_system_core**>(handle);
        system = core->main_system();
        mg = core->context();
        counts = system->model_counts;
        g2 = counts->g2_globals;
    }
    ~NodeTest() override { KLN_delete_dimension_system(handle); }

    // Host geometries, made through the factory as the public interface makes
    // them.
    KLN2_g_node* host_point(double x, double y) { return KLN2_make_g_node(system, host.add_point(x, y), KLN_POINT); }
    KLN2_g_node* host_line(double x, double y, double dx, double dy) {
        return KLN2_make_g_node(system, host.add_line(x, y, dx, dy), KLN_LINE);
    }
    KLN2_g_node* host_circle(double x, double y, double r) {
        return KLN2_make_g_node(system, host.add_circle(x, y, r), KLN_CIRCLE);
    }

    // A node keeping a solver geometry, in the given list (default: the
    // system's main list).
    KLN2_g_node* keep(KLN2_geometry* g, KLN2_node_list* list = nullptr) {
        return new KLN2_g_node(g, list != nullptr ? list : system->unknown_list, g->type, counts, mg, true);
    }
    KLN2_g_node* point(double x, double y, KLN2_node_list* list = nullptr) {
        return keep(new KLN2_point(QTW_vec2(x, y), g2, mg), list);
    }
    KLN2_g_node* line(double x, double y, double dx, double dy, KLN2_node_list* list = nullptr) {
        return keep(new KLN2_line(QTW_vec2(x, y), QTW_vec2(dx, dy), g2, mg), list);
    }
    KLN2_g_node* circle(double x, double y, double r, KLN2_node_list* list = nullptr) {
        return keep(new KLN2_circle(QTW_vec2(x, y), r, g2, mg), list);
    }
    // A node of any type over a bare internal geometry object of that type.
    // The kinds 12, 13, 19 and 20 make a bare geometry of their own.
    KLN2_g_node* of_type(int type, KLN2_node_list* list = nullptr) {
        if (type == 12 || type == 13 || type == 19 || type == 20)
            return new KLN2_g_node(nullptr, list != nullptr ? list : system->unknown_list, type, counts, mg, true);
        return keep(new KLN2_geometry(type, g2, mg), list);
    }

    // A set node of the type (7 to 9) in the list.
    KLN2_set_g_node* set(int type, KLN2_node_list* list = nullptr) {
        return new KLN2_set_g_node(new KLN2_geometry(type, g2, mg), list != nullptr ? list : system->unknown_list,
                                   type, counts, mg, true);
    }
    // Moves the node into the set's member list and joins the two by a
    // set-membership bond.
    KLN2_d_node* join(KLN2_g_node* member, KLN2_g_node* set_node) {
        member->move_to_list(set_node->member_list(), nullptr);
        return bond(member, set_node, membership_type, KLN2_d_node::SET_MEMBERSHIP);
    }
    KLN2_d_node* bond(KLN2_g_node* a, KLN2_g_node* b, int type, std::uint32_t flags = 0) {
        return new KLN2_d_node(nullptr, a, b, system->d_node_list, type, flags);
    }

    // The far nodes of collected entries, oldest first.
    static std::vector<KLN2_g_node*> far_nodes(const KLN2_h_node_stack& s) {
        std::vector<KLN2_g_node*> out;
        for (int i = s.size() - 1; i >= 0; --i)
            out.push_back(s[static_cast<std::uint64_t>(i)]->far_node());
        return out;
    }
    static std::vector<KLN2_d_node*> d_nodes(const KLN2_h_node_stack& s) {
        std::vector<KLN2_d_node*> out;
        for (int i = s.size() - 1; i >= 0; --i)
            out.push_back(s[static_cast<std::uint64_t>(i)]->d_node());
        return out;
    }
    // The nodes of a stack, oldest first.
    static std::vector<KLN2_g_node*> nodes_of(const KLN2_g_node_stack& s) {
        std::vector<KLN2_g_node*> out;
        for (int i = s.size() - 1; i >= 0; --i)
            out.push_back(s[static_cast<std::uint64_t>(i)]);
        return out;
    }

    kln2_test::test_host host;
    dimension_system* handle = nullptr;
    KLN2_system_core* core = nullptr;
    KLN2_idimension_system* system = nullptr;
    KLN2_manager_globals* mg = nullptr;
    KLN2_model_counts* counts = nullptr;
    KLN2_g2_globals* g2 = nullptr;
};

} // namespace kln2_node_test

#endif
