#ifndef TESTS_KLN3_GRAPH_GRAPH_FIXTURE_H
#define TESTS_KLN3_GRAPH_GRAPH_FIXTURE_H

// A 3D dimension system's implementation (globals, model graph, graph API)
// with an internal dimension system installed, and the stand-ins that the
// graph tests need:
// - geometry nodes whose geometry the host has placed at a point, with
//   graph views (vertices) that the partitioner can split, and dimension
//   nodes joining them with edges;
// - a solver factory whose solvers do what the solve driver would do to
//   the transforms and the state of a partition, and record every call.

#include "kln3/geometry/uniform_shape_geometry.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/graph.h"
#include "kln3/graph/implementation.h"
#include "kln3/graph/partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/solve/solver_factory.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A geometry the host keeps at a fixed point; solving moves it by its
// undoable transform.
class test_geometry : public uniform_shape_geometry {
public:
    test_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, const KLN3_vec_3d& at)
        : uniform_shape_geometry(g, type, KLN3_geometry_type_bit(type)), at_(at)
    {
    }
    KLN3_vec_3d shape_position() override { return at_; }

    // The host applies each transform it is handed to its own position
    // (the transform is read with the normal copy selected).
    void host_applies_output()
    {
        KLN3_temp_apply_transforms normal(g3_globals(), KLN3_AT_NORMAL);
        if (const KLN3_transform_3d* t = transform())
            t->apply(&host_);
    }
    const KLN3_vec_3d& host_position() const { return host_; }

private:
    KLN3_vec_3d at_;
    KLN3_vec_3d host_ = at_;
};

// A geometry node that counts the statuses it outputs.
class test_node : public KLN3_g_node {
public:
    test_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry_type type, KLN3_geometry* geometry)
        : KLN3_g_node(g, list, type, KLN3_geometry_type_bit(type), geometry)
    {
    }
    void apply_output_status(KLN3_undo_mode mode) override
    {
        ++outputs;
        KLN3_g_node::apply_output_status(mode);
    }
    void* application_pointer() override { return host; }
    int fixed_type(bool) override { return fixed ? 7 : 0; }
    bool created_in_partitioning() override { return copy; }

    int outputs = 0;
    void* host = this;
    bool fixed = false;
    bool copy = false;
};

class test_model;

// The graph view of a test node: moved between partitions, copied when
// fixed (the copy's view leads back to the original).
class node_vertex : public KLN3_i_vertex {
public:
    node_vertex(test_model& model, test_node* node, test_node* original = nullptr)
        : model_(model), node_(node), original_(original)
    {
    }
    bool may_partition() override { return true; }
    bool fixed_for_partitioning() override { return node_->fixed; }
    void move_to_partition(KLN3_i_partition* p) override;
    KLN3_i_vertex* copy_to_partition(KLN3_i_partition* p, const KLN3_vertex_map_ptr& map) override;

    test_node* node() const { return node_; }

private:
    test_model& model_;
    test_node* node_;
    test_node* original_;
};

// The graph view of a dimension between test nodes.
class dimension_edge : public KLN3_i_edge {
public:
    dimension_edge(KLN3_d_node* d, std::vector<test_node*> ends) : d_(d), ends_(std::move(ends)) {}
    bool may_partition() override { return true; }
    void move_to_partition(KLN3_i_partition* p, const KLN3_vertex_map_ptr& map) override
    {
        d_->move_to_list(p->dimension_list(), nullptr);
        for (test_node*& end : ends_)
            if (end->fixed)
                if (KLN3_g_node* copy = map->find(end))
                    end = static_cast<test_node*>(copy);
    }
    KLN3_vertex_iterator_ptr vertices() override
    {
        std::vector<KLN3_i_vertex*> v;
        for (test_node* end : ends_)
            v.push_back(end->vertex());
        return KLN3_vertex_iterator_ptr(new KLN3_vector_iterator<KLN3_i_vertex*>(v));
    }
    const std::vector<test_node*>& ends() const { return ends_; }

private:
    KLN3_d_node* d_;
    std::vector<test_node*> ends_;
};

// A dimension the host made (it has no dimension data here).
class host_dimension : public KLN3_d_node {
public:
    using KLN3_d_node::KLN3_d_node;
    bool system() override { return false; }
};

// Builds nodes with their geometries and graph views, and owns the views
// (the graph owns the nodes, and each node its geometry).
class test_model {
public:
    explicit test_model(KLN3_kln3_globals& g) : globals_(g) {}

    test_node* node(KLN3_i_partition* p, bool fixed = false, KLN3_geometry_type type = KLN3_GT_POINT)
    {
        auto* n = new test_node(globals_, p->unknown_list(), type, new test_geometry(globals_, type, KLN3_vec_3d(0.0, 0.0, 0.0)));
        n->fixed = fixed;
        vertices_.push_back(std::make_unique<node_vertex>(*this, n));
        n->set_vertex(vertices_.back().get());
        return n;
    }
    KLN3_d_node* dimension(KLN3_i_partition* p, std::vector<test_node*> ends)
    {
        auto* d = new host_dimension(globals_, p->dimension_list(), KLN3_dimension_types::distance);
        edges_.push_back(std::make_unique<dimension_edge>(d, std::move(ends)));
        d->set_edge(edges_.back().get());
        return d;
    }
    // A chain of n nodes joined by n - 1 dimensions, each also joined to
    // the given fixed node when there is one.
    std::vector<test_node*> chain(KLN3_i_partition* p, int n, test_node* anchor = nullptr)
    {
        std::vector<test_node*> nodes;
        for (int i = 0; i < n; ++i) {
            nodes.push_back(node(p));
            if (i > 0)
                dimension(p, {nodes[i - 1], nodes[i]});
        }
        if (anchor)
            dimension(p, {anchor, nodes.front()});
        return nodes;
    }
    test_node* copy_of(test_node* original, KLN3_i_partition* p)
    {
        auto* n = new test_node(globals_, p->unknown_list(), original->type(),
                                new test_geometry(globals_, original->type(), geometry_of(original)->point_value()));
        n->fixed = true;
        n->copy = true;
        vertices_.push_back(std::make_unique<node_vertex>(*this, n, original));
        n->set_vertex(vertices_.back().get());
        return n;
    }
    dimension_edge* edge_of(KLN3_d_node* d) { return static_cast<dimension_edge*>(d->edge()); }
    test_geometry* geometry_of(KLN3_g_node* n) { return static_cast<test_geometry*>(n->geometry()); }

private:
    KLN3_kln3_globals& globals_;
    std::vector<std::unique_ptr<node_vertex>> vertices_;
    std::vector<std::unique_ptr<dimension_edge>> edges_;
};

inline void node_vertex::move_to_partition(KLN3_i_partition* p)
{
    if (!node_->created_in_partitioning())
        node_->move_to_list(p->unknown_list(), nullptr);
}

inline KLN3_i_vertex* node_vertex::copy_to_partition(KLN3_i_partition* p, const KLN3_vertex_map_ptr& map)
{
    if (original_) {
        // A copy copied back leads to its original.
        map->add(node_, original_);
        return original_->vertex();
    }
    if (KLN3_g_node* copy = map->find(node_))
        return copy->vertex();
    test_node* copy = model_.copy_of(node_, p);
    map->add(node_, copy);
    return copy->vertex();
}

// A solver standing in for the solve driver. Each evaluation moves every
// geometry of the partition's unknown list by the partition's scripted
// transform (composed onto the last result) and leaves the partition
// computed; undo toggles as the solve driver does.
struct solver_script {
    std::vector<std::string> calls;
    std::map<KLN3_i_partition*, KLN3_transform_3d> moves;
    std::map<KLN3_i_partition*, KLN3_solve_type> re_evaluate_answers;
    std::map<KLN3_i_partition*, KLN3_drag_result> drag_results;
    std::vector<KLN3_i_partition*> order;
    int alive = 0;
};

class scripted_solver : public KLN3_solver {
public:
    scripted_solver(KLN3_kln3_globals& g, KLN3_i_partition* p, solver_script& script)
        : globals_(g), partition_(p), script_(script)
    {
        ++script_.alive;
    }
    ~scripted_solver() override { --script_.alive; }

    void evaluate(KLN3_evaluate_mode mode, int n, KLN3_basic_g_node**) override
    {
        record("evaluate " + std::to_string(n));
        compute(mode);
    }
    KLN3_solve_type re_evaluate(bool, KLN3_evaluate_mode mode, int, KLN3_basic_g_node**) override
    {
        record("re_evaluate");
        compute(mode);
        const auto it = script_.re_evaluate_answers.find(partition_);
        return it == script_.re_evaluate_answers.end() ? KLN3_INCREMENTAL : it->second;
    }
    KLN3_solve_type dynamic_evaluate(int, KLN3_g_node**, double (*const)[4], KLN3_drag_result* r,
                                     KLN3_drag_transformation, KLN3_drag_mode, KLN3_drag_option) override
    {
        return drag("drag_by_transform", r);
    }
    KLN3_solve_type dynamic_evaluate(int, KLN3_g_node**, int, KLN3_g_node**, double (**)[4], double*,
                                     KLN3_drag_result* r, KLN3_drag_transformation*, KLN3_drag_mode,
                                     KLN3_drag_option) override
    {
        return drag("drag_by_transforms", r);
    }
    KLN3_solve_type dynamic_evaluate(int, KLN3_g_node**, KLN3_g_node**, double*, KLN3_p_node**, double*,
                                     KLN3_drag_transformation*, KLN3_drag_option*, KLN3_drag_result* r,
                                     KLN3_drag_mode) override
    {
        return drag("drag_relative", r);
    }
    KLN3_solve_type dynamic_evaluate(KLN3_g_node*, double* const, double* const, KLN3_drag_result* r,
                                     KLN3_drag_mode, KLN3_drag_option) override
    {
        return drag("drag_by_ray", r);
    }
    KLN3_solve_type dynamic_evaluate(int, KLN3_g_node**, double* const, double* const, KLN3_drag_result* r,
                                     KLN3_drag_mode, KLN3_drag_option) override
    {
        return drag("drag_by_rays", r);
    }
    KLN3_solve_type next_re_evaluate_type(int, KLN3_basic_g_node**, KLN3_evaluate_mode) override
    {
        record("next_re_evaluate_type");
        const auto it = script_.re_evaluate_answers.find(partition_);
        return it == script_.re_evaluate_answers.end() ? KLN3_INCREMENTAL : it->second;
    }
    // Undo as the solve driver does it: nothing for a partition that was
    // never evaluated, is raw or half cocked; an undo to the previous
    // state does nothing twice in a row.
    void undo_evaluation(KLN3_undo_mode mode) override
    {
        record("undo_evaluation");
        if (partition_->raw() || !partition_->ever_evaluated() || partition_->half_cocked())
            return;
        KLN3_set_transform_switch(globals_, KLN3_AT_NORMAL);
        if (mode == KLN3_UNDO_TO_INITIAL) {
            partition_->toggle_with_start();
        } else if (!partition_->undone() && !partition_->drag_undone()) {
            partition_->toggle_with_inter();
        }
    }
    KLN3_m_and_e_outcome move_and_evaluate(int, KLN3_g_node**, double (**)[4], double*, KLN3_move_eval_change*,
                                           KLN3_move_eval_mode, KLN3_m_and_e_outcome*) override
    {
        record("move_and_evaluate");
        return KLN3_M_AND_E_SOLVED_EXACTLY;
    }
    KLN3_m_and_e_outcome move_and_evaluate(int, KLN3_g_node**, double (**)[4], double*,
                                           KLN3_move_eval_mode) override
    {
        record("move_and_evaluate");
        return KLN3_M_AND_E_SOLVED;
    }
    void wobble_model(const char* text) override { record(std::string("wobble_model ") + (text ? text : "")); }

private:
    void record(const std::string& call)
    {
        script_.calls.push_back(call);
        script_.order.push_back(partition_);
    }
    KLN3_solve_type drag(const char* call, KLN3_drag_result* r)
    {
        record(call);
        partition_->set_ever_evaluated();
        partition_->set_drag_computed();
        const auto it = script_.drag_results.find(partition_);
        if (r)
            *r = it == script_.drag_results.end() ? KLN3_DRAG_SUCCEEDED : it->second;
        return KLN3_INCREMENTAL;
    }
    // The geometries start from their last result and take the scripted
    // move; the partition is then computed.
    void compute(KLN3_evaluate_mode mode)
    {
        KLN3_set_transform_switch(globals_, KLN3_AT_NORMAL);
        partition_->set_evaluate_mode(mode);
        const auto it = script_.moves.find(partition_);
        for (KLN3_g_node_iter g(partition_->unknown_list()); g.cur(); g.next()) {
            KLN3_geometry* geometry = g.cur()->geometry();
            if (!geometry)
                continue;
            geometry->set_inter_from_current();
            geometry->reset_for_compute();
            geometry->apply_computation_undo();
            if (it != script_.moves.end())
                geometry->concatenate_transform(&it->second, KLN3_TRANSFORM_REASON_PLACED);
        }
        partition_->set_ever_evaluated();
        partition_->set_computed();
    }

    KLN3_kln3_globals& globals_;
    KLN3_i_partition* partition_;
    solver_script& script_;
};

class scripted_solver_factory : public KLN3_i_solver_factory {
public:
    explicit scripted_solver_factory(solver_script& script) : script_(script) {}
    KLN3_solver_ptr make_solver(KLN3_kln3_globals& g, KLN3_i_partition* p) override
    {
        return KLN3_solver_ptr(new scripted_solver(g, p, script_));
    }

private:
    solver_script& script_;
};

// The internal dimension system with the scripted solvers (or, without a
// script, the library's own factory, which makes none).
class scripted_system : public KLN3_idimension_system {
public:
    using KLN3_idimension_system::KLN3_idimension_system;
    KLN3_i_solver_factory* solver_factory() override
    {
        return factory ? factory : KLN3_idimension_system::solver_factory();
    }
    KLN3_i_solver_factory* factory = nullptr;
};

struct graph_fixture {
    graph_fixture() { implementation.shared_settings.system = &system; }
    ~graph_fixture()
    {
        // The graph's nodes go before the system that their partitions ask.
        implementation.delete_graph();
    }

    KLN3_kln3_globals& globals() { return implementation.globals; }
    KLN3_graph& graph() { return *static_cast<KLN3_graph*>(implementation.entire_graph()); }
    KLN3_i_partition* partition(int i)
    {
        int k = 0;
        for (KLN3_const_vector_iterator it = graph().partition_iterator(); it.more(); it.next(), ++k)
            if (k == i)
                return it.current();
        return nullptr;
    }
    void use_script() { system.factory = &factory; }
    void allow_partitioning() { globals().set_option2(30130, 1); }

    KLN3_implementation implementation;
    test_model model{implementation.globals};
    int product = 0;
    scripted_system system{implementation.globals, implementation.entire_graph(), 1e-8, 1000.0, &product};
    solver_script script;
    scripted_solver_factory factory{script};
};

#endif
