#ifndef KLN3_NUMERIC_SUBDIAGRAM_H
#define KLN3_NUMERIC_SUBDIAGRAM_H

// A subdiagram: a cluster of graph nodes that is solved numerically
// together. It holds the unknowns, the fixed geometries and the rows of its
// numerical problem, their numeric parameter records and equation rows, and
// the steps that build and solve the problem.
//
// Only the part that the growable subdiagram uses is declared so far, with
// neutral steps: the numerical solvers, row kinds and scaling grow with the
// subdiagram and numerical subsystems. Until then compute() solves nothing
// (outcome 0), rows carry no columns and residuals are zero.

#include "common/matrix/matrix.h"
#include "common/utility/vector.h"
#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

#include <vector>

class KLN3_basic_g_node;
class KLN3_g_node;
class KLN3_i_abort_controller;
class KLN3_i_partition;
class KLN3_matrix_row;
class KLN3_numeric_g;
class KLN3_v_node;

class KLN3_API KLN3_subdiagram : public KLN3_GLOBALS_ACCESSOR {
public:
    // The outcomes of compute that count as solved.
    static constexpr int solved = 3;
    static constexpr int solved_partly = 4;

    KLN3_subdiagram(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_basic_g_node* start,
                    KLN3_node_list* nodes, KLN3_i_abort_controller* abort_controller);
    KLN3_subdiagram(const KLN3_subdiagram&) = delete;
    KLN3_subdiagram& operator=(const KLN3_subdiagram&) = delete;
    virtual ~KLN3_subdiagram();

    KLN3_i_partition* partition() const { return partition_; }
    KLN3_basic_g_node* start_node() const { return start_; }
    KLN3_i_abort_controller* abort_controller() const { return abort_controller_; }

    // Solves the numerical problem; 3 and 4 are the success outcomes.
    virtual int compute(int stage, bool a, bool b, bool flag);
    // Classifies the rigid set of a geometry for the problem (marking it
    // with the second flag when it is to be held fixed).
    virtual void classify_set(KLN3_basic_g_node* node, const KLN3_flag& first, const KLN3_flag& second);
    // Sets the transform types of the geometries of the problem.
    virtual void set_transform_types(const std::vector<KLN3_g_node*>& geometries);
    // Takes the unknowns, the fixed geometries and the rows of the problem.
    virtual void assemble(const std::vector<KLN3_basic_g_node*>& unknowns,
                          const std::vector<KLN3_basic_g_node*>& fixed, const std::vector<KLN3_v_node*>& rows);
    // Makes n numeric parameter records in the numeric node list.
    void new_numeric_gs(int n, std::vector<KLN3_numeric_g*>* out);
    // The equation row of a constraint.
    virtual KLN3_matrix_row* new_row(KLN3_v_node* constraint);
    virtual void set_accuracies_from_box() {}
    virtual void scale() {}
    // Numbers the matrix columns of the records; the number of columns.
    virtual int number_columns();
    virtual int n_equations() const;
    virtual void build_jacobian(Orvane::kln3::matrix::v1::matrix* m);
    virtual void evaluate_residuals(Orvane::kln3::utility::v1::vector<double, 16>* r);
    // Forgets the numeric records' ties to their nodes, and the rows and
    // unknowns of the problem.
    virtual void detach_numeric_data();
    void clear_rows_and_unknowns();

    // The problem as assembled and the records made for it.
    const std::vector<KLN3_basic_g_node*>& unknown_nodes() const { return unknowns_; }
    const std::vector<KLN3_basic_g_node*>& fixed_nodes() const { return fixed_; }
    const std::vector<KLN3_v_node*>& row_constraints() const { return row_constraints_; }
    std::vector<KLN3_matrix_row*>& rows() { return rows_; }
    KLN3_node_list* numeric_node_list() { return &numeric_nodes_; }
    const std::vector<KLN3_numeric_g*>& numeric_records() const { return records_; }

    // Whether the subdiagram handles the node: it is one of its unknowns.
    virtual bool contains_node(const KLN3_basic_g_node* node) const;

    double accuracy() const { return accuracy_; }
    void set_accuracy(double a) { accuracy_ = a; }
    // Minimisation was retried and failed.
    bool minimisation_retry_failed() const { return min_retry_failed_; }
    void set_minimisation_retry_failed(bool f) { min_retry_failed_ = f; }

private:
    KLN3_i_partition* partition_;
    KLN3_basic_g_node* start_;
    KLN3_i_abort_controller* abort_controller_;
    std::vector<KLN3_basic_g_node*> unknowns_;
    std::vector<KLN3_basic_g_node*> fixed_;
    std::vector<KLN3_v_node*> row_constraints_;
    std::vector<KLN3_matrix_row*> rows_;
    KLN3_node_list numeric_nodes_;
    std::vector<KLN3_numeric_g*> records_;
    double accuracy_;
    bool min_retry_failed_ = false;
};

// The incremental subdiagram: a subdiagram that keeps a flagged stack of
// the geometry nodes it covers.
class KLN3_API KLN3_incr_subdiagram : public KLN3_subdiagram {
public:
    KLN3_incr_subdiagram(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_basic_g_node* start,
                         KLN3_node_list* nodes, KLN3_i_abort_controller* abort_controller)
        : KLN3_subdiagram(g, partition, start, nodes, abort_controller), covered_(g)
    {
    }
    ~KLN3_incr_subdiagram() override;
    KLN3_flagged<KLN3_g_node*>& covered() { return covered_; }

private:
    KLN3_flagged<KLN3_g_node*> covered_;
};

// A scope that sets a transform-type class on the subdiagram's geometries
// and puts the previous one back.
class KLN3_API KLN3_subdiagram_tt_guard {
public:
    explicit KLN3_subdiagram_tt_guard(KLN3_subdiagram* sd) : sd_(sd) {}
    KLN3_subdiagram_tt_guard(const KLN3_subdiagram_tt_guard&) = delete;
    KLN3_subdiagram_tt_guard& operator=(const KLN3_subdiagram_tt_guard&) = delete;

private:
    KLN3_subdiagram* sd_;
};

#endif
