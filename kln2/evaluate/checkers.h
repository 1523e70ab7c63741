#ifndef KLN2_EVALUATE_CHECKERS_H
#define KLN2_EVALUATE_CHECKERS_H

// The records with which the system core recognises a run of identical
// re-evaluations or drags: a checker keeps the arguments of the first call
// of a run and answers whether a later call repeats them; the core counts
// the repetitions in `count` and skips work from the third call on.

#include "kln2_types.h"

class KLN2_g_node;

class KLN2_checker {
public:
    virtual ~KLN2_checker() = default;
    // 0 re-evaluation, 1 dynamic evaluation, 2 changed-marks counter.
    virtual int kind() const = 0;

    // Calls of the run so far, kept by the caller.
    int count = 0;

protected:
    KLN2_checker() = default;
    KLN2_checker(const KLN2_checker&) = delete;
    KLN2_checker& operator=(const KLN2_checker&) = delete;
};

class KLN2_re_evaluate_checker final : public KLN2_checker {
public:
    // `option` is kept by its low byte.
    KLN2_re_evaluate_checker(int node_count, KLN2_g_node* const* nodes, int option, int solving_mode);
    ~KLN2_re_evaluate_checker() override;
    int kind() const override { return 0; }

    // Equal option, mode and count, and the same nodes in the same order.
    bool matches(int node_count, KLN2_g_node* const* nodes, int option, int solving_mode) const;
    int solving_mode() const { return solving_mode_; }

private:
    int node_count_;
    KLN2_g_node** nodes_ = nullptr;
    int option_;
    int solving_mode_;
};

class KLN2_dynamic_evaluate_checker final : public KLN2_checker {
public:
    KLN2_dynamic_evaluate_checker(int node_count, KLN2_g_node* const* nodes, const KLN_dragging_transformation* codes,
                                  int dragging_option, int solving_mode);
    ~KLN2_dynamic_evaluate_checker() override;
    int kind() const override { return 1; }

    // Equal count, option and mode and, position by position, the same node
    // with the same geometry number and the same code.
    bool matches(int node_count, KLN2_g_node* const* nodes, const KLN_dragging_transformation* codes,
                 int dragging_option, int solving_mode) const;

private:
    int node_count_;
    KLN2_g_node** nodes_ = nullptr;
    int* codes_ = nullptr;
    int dragging_option_;
    int solving_mode_;
    int* geometry_numbers_ = nullptr;
};

// Counts the dynamic evaluations of a run of changed marks.
class KLN2_changed_checker final : public KLN2_checker {
public:
    KLN2_changed_checker() = default;
    int kind() const override { return 2; }
};

#endif
