#ifndef KLN3_GRAPH_TIMED_ABORT_CONTROLLER_H
#define KLN3_GRAPH_TIMED_ABORT_CONTROLLER_H

// Abort controllers and phases that record every operation in the system's
// event timer before they pass it to the controller or phase they wrap, so
// that the timing report shows when each abort question was asked and when
// each numerical phase began and ended. A timed object owns what it wraps;
// the event timer belongs to the system.

#include "kln3/graph/abort_controller.h"

class KLN3_event_timer;

class KLN3_API KLN3_timed_idimsys_abort_controller : public KLN3_i_idimsys_abort_controller {
public:
    KLN3_timed_idimsys_abort_controller(KLN3_i_idimsys_abort_controller* wrapped, KLN3_event_timer* timer)
        : wrapped_(wrapped), timer_(timer)
    {
    }
    ~KLN3_timed_idimsys_abort_controller() override { delete wrapped_; }
    KLN3_timed_idimsys_abort_controller(const KLN3_timed_idimsys_abort_controller&) = delete;
    KLN3_timed_idimsys_abort_controller& operator=(const KLN3_timed_idimsys_abort_controller&) = delete;

    bool generic_user_query() override;
    bool aborted() override;
    bool intensive_aborted() override;
    bool overdefined_any_user_query() override;
    bool overdefined_regions_user_query() override;
    void abort() override;
    void reset() override;
    void reset_for_computation() override;
    void reset_for_jiggled_computation() override;
    void set_last_chance_threshold_multiplier(int m) override;
    KLN3_backdoor_user_aborted_call_log get_aborted_call_log() override;

    KLN3_i_idimsys_abort_controller* wrapped() const { return wrapped_; }

private:
    void event(const char* name);

    KLN3_i_idimsys_abort_controller* wrapped_;
    KLN3_event_timer* timer_;
};

class KLN3_API KLN3_timed_subdiagram_abort_controller : public KLN3_i_subdiagram_abort_controller {
public:
    KLN3_timed_subdiagram_abort_controller(KLN3_i_subdiagram_abort_controller* wrapped, KLN3_event_timer* timer)
        : wrapped_(wrapped), timer_(timer)
    {
    }
    ~KLN3_timed_subdiagram_abort_controller() override { delete wrapped_; }
    KLN3_timed_subdiagram_abort_controller(const KLN3_timed_subdiagram_abort_controller&) = delete;
    KLN3_timed_subdiagram_abort_controller& operator=(const KLN3_timed_subdiagram_abort_controller&) = delete;

    bool generic_user_query() override;
    bool aborted() override;
    bool intensive_aborted() override;
    bool numeric_user_query() override;
    bool solve_or_status_calc_user_query() override;
    void try_harder() override;
    KLN3_i_abort_phase* create_abort_phase(const KLN3_abort_phase_request& r) override;
    void abort_intensive() override;
    void reset_for_resolve() override;

    KLN3_i_subdiagram_abort_controller* wrapped() const { return wrapped_; }

private:
    void event(const char* name);

    KLN3_i_subdiagram_abort_controller* wrapped_;
    KLN3_event_timer* timer_;
};

class KLN3_API KLN3_timed_last_chance_abort_controller : public KLN3_i_last_chance_abort_controller {
public:
    KLN3_timed_last_chance_abort_controller(KLN3_i_last_chance_abort_controller* wrapped, KLN3_event_timer* timer)
        : wrapped_(wrapped), timer_(timer)
    {
    }
    ~KLN3_timed_last_chance_abort_controller() override { delete wrapped_; }
    KLN3_timed_last_chance_abort_controller(const KLN3_timed_last_chance_abort_controller&) = delete;
    KLN3_timed_last_chance_abort_controller& operator=(const KLN3_timed_last_chance_abort_controller&) = delete;

    bool generic_user_query() override;
    bool aborted() override;
    bool intensive_aborted() override;
    bool numeric_user_query() override;
    bool solve_or_status_calc_user_query() override;
    void try_harder() override;
    KLN3_i_abort_phase* create_abort_phase(const KLN3_abort_phase_request& r) override;
    void abort_intensive() override;
    void reset_for_resolve() override;
    bool last_chance_aborted() override;
    void update_after_solve() override;

    KLN3_i_last_chance_abort_controller* wrapped() const { return wrapped_; }

private:
    void event(const char* name);

    KLN3_i_last_chance_abort_controller* wrapped_;
    KLN3_event_timer* timer_;
};

// The timed phases: entering records the phase's size (the matrix rows, the
// attempt and size of a last-chance attempt, or whether the solver may be
// stopped), exiting records the exit; both then pass on. Each owns the
// phase it wraps.

class KLN3_API KLN3_timed_matrix_rank_abort_phase : public KLN3_i_matrix_rank_abort_phase {
public:
    KLN3_timed_matrix_rank_abort_phase(KLN3_event_timer* timer, KLN3_i_matrix_rank_abort_phase* wrapped)
        : timer_(timer), wrapped_(wrapped)
    {
    }
    ~KLN3_timed_matrix_rank_abort_phase() override { delete wrapped_; }
    KLN3_timed_matrix_rank_abort_phase(const KLN3_timed_matrix_rank_abort_phase&) = delete;
    KLN3_timed_matrix_rank_abort_phase& operator=(const KLN3_timed_matrix_rank_abort_phase&) = delete;

    void enter() override;
    void exit() override;
    bool active() const override { return wrapped_->active(); }
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return wrapped_->matrix(); }

private:
    KLN3_event_timer* timer_;
    KLN3_i_matrix_rank_abort_phase* wrapped_;
};

class KLN3_API KLN3_timed_expect_matrix_ranks_abort_phase : public KLN3_i_expect_matrix_ranks_abort_phase {
public:
    KLN3_timed_expect_matrix_ranks_abort_phase(KLN3_event_timer* timer, KLN3_i_expect_matrix_ranks_abort_phase* wrapped)
        : timer_(timer), wrapped_(wrapped)
    {
    }
    ~KLN3_timed_expect_matrix_ranks_abort_phase() override { delete wrapped_; }
    KLN3_timed_expect_matrix_ranks_abort_phase(const KLN3_timed_expect_matrix_ranks_abort_phase&) = delete;
    KLN3_timed_expect_matrix_ranks_abort_phase& operator=(const KLN3_timed_expect_matrix_ranks_abort_phase&) = delete;

    void enter() override;
    void exit() override;
    bool active() const override { return wrapped_->active(); }
    void expect_n(int n) override;
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return wrapped_->matrix(); }
    int expected() const override { return wrapped_->expected(); }

private:
    KLN3_event_timer* timer_;
    KLN3_i_expect_matrix_ranks_abort_phase* wrapped_;
};

class KLN3_API KLN3_timed_general_linear_abort_phase : public KLN3_i_general_linear_abort_phase {
public:
    KLN3_timed_general_linear_abort_phase(KLN3_event_timer* timer, KLN3_i_general_linear_abort_phase* wrapped)
        : timer_(timer), wrapped_(wrapped)
    {
    }
    ~KLN3_timed_general_linear_abort_phase() override { delete wrapped_; }
    KLN3_timed_general_linear_abort_phase(const KLN3_timed_general_linear_abort_phase&) = delete;
    KLN3_timed_general_linear_abort_phase& operator=(const KLN3_timed_general_linear_abort_phase&) = delete;

    void enter() override;
    void exit() override;
    bool active() const override { return wrapped_->active(); }
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return wrapped_->matrix(); }

private:
    KLN3_event_timer* timer_;
    KLN3_i_general_linear_abort_phase* wrapped_;
};

class KLN3_API KLN3_timed_degenerate_linear_abort_phase : public KLN3_i_degenerate_linear_abort_phase {
public:
    KLN3_timed_degenerate_linear_abort_phase(KLN3_event_timer* timer, KLN3_i_degenerate_linear_abort_phase* wrapped)
        : timer_(timer), wrapped_(wrapped)
    {
    }
    ~KLN3_timed_degenerate_linear_abort_phase() override { delete wrapped_; }
    KLN3_timed_degenerate_linear_abort_phase(const KLN3_timed_degenerate_linear_abort_phase&) = delete;
    KLN3_timed_degenerate_linear_abort_phase& operator=(const KLN3_timed_degenerate_linear_abort_phase&) = delete;

    void enter() override;
    void exit() override;
    bool active() const override { return wrapped_->active(); }
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return wrapped_->matrix(); }

private:
    KLN3_event_timer* timer_;
    KLN3_i_degenerate_linear_abort_phase* wrapped_;
};

class KLN3_API KLN3_timed_last_chance_abort_phase : public KLN3_i_last_chance_abort_phase {
public:
    KLN3_timed_last_chance_abort_phase(KLN3_event_timer* timer, KLN3_i_last_chance_abort_phase* wrapped)
        : timer_(timer), wrapped_(wrapped)
    {
    }
    ~KLN3_timed_last_chance_abort_phase() override { delete wrapped_; }
    KLN3_timed_last_chance_abort_phase(const KLN3_timed_last_chance_abort_phase&) = delete;
    KLN3_timed_last_chance_abort_phase& operator=(const KLN3_timed_last_chance_abort_phase&) = delete;

    void enter() override;
    void exit() override;
    bool active() const override { return wrapped_->active(); }
    int attempt() const override { return wrapped_->attempt(); }
    int size_minus_reduction() const override { return wrapped_->size_minus_reduction(); }

private:
    KLN3_event_timer* timer_;
    KLN3_i_last_chance_abort_phase* wrapped_;
};

class KLN3_API KLN3_timed_subdiagram_solver_abort_phase : public KLN3_i_subdiagram_solver_abort_phase {
public:
    KLN3_timed_subdiagram_solver_abort_phase(KLN3_event_timer* timer, KLN3_i_subdiagram_solver_abort_phase* wrapped)
        : timer_(timer), wrapped_(wrapped)
    {
    }
    ~KLN3_timed_subdiagram_solver_abort_phase() override { delete wrapped_; }
    KLN3_timed_subdiagram_solver_abort_phase(const KLN3_timed_subdiagram_solver_abort_phase&) = delete;
    KLN3_timed_subdiagram_solver_abort_phase& operator=(const KLN3_timed_subdiagram_solver_abort_phase&) = delete;

    void enter() override;
    void exit() override;
    bool active() const override { return wrapped_->active(); }
    bool abortable() const override { return wrapped_->abortable(); }

private:
    KLN3_event_timer* timer_;
    KLN3_i_subdiagram_solver_abort_phase* wrapped_;
};

// Wraps the phase that a controller made for the request in the timed phase
// of the request's type; a phase of another kind (a null phase, for one) is
// deleted and a new null phase returned, as for a type without a timed kind.
KLN3_API KLN3_i_abort_phase* KLN3_timed_abort_phase(const KLN3_abort_phase_request& r, KLN3_i_abort_phase* phase,
                                                    KLN3_event_timer* timer);

#endif
