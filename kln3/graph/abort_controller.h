#ifndef KLN3_GRAPH_ABORT_CONTROLLER_H
#define KLN3_GRAPH_ABORT_CONTROLLER_H

// The abort controllers of a 3D evaluation. They ask the host, through its
// abort callbacks, whether the solve is to stop, count the host's "stop
// now" answers, keep the abort flags of the solve and measure numerical
// work against effort budgets. The numerical code wraps each expensive step
// in an abort phase made by its controller; entering a phase adds the
// step's estimated effort.
//
// Three roles: one internal-system controller for the whole solve, one
// subdiagram controller per numerical subdiagram solve and one last-chance
// controller per last-chance solve. The abort controller factory makes them.

#include "kln3/base/abort_phase_request.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_application;
class KLN3_base_frustum;
class KLN3_i_current_solver_stage;
class KLN3_i_subdiagram_solver_abortability;
class KLN3_i_ylt_information;

// Phases.

class KLN3_API KLN3_i_abort_phase {
public:
    virtual ~KLN3_i_abort_phase() = default;
    virtual void enter() = 0;
    virtual void exit() = 0;
    // False only for the null phase: callers consult the controller inside
    // a phase only while it is active.
    virtual bool active() const = 0;
};

class KLN3_API KLN3_i_matrix_rank_abort_phase : public KLN3_i_abort_phase {
public:
    virtual Orvane::kln3::matrix::v1::matrix* matrix() const = 0;
};

class KLN3_API KLN3_i_expect_matrix_ranks_abort_phase : public KLN3_i_abort_phase {
public:
    virtual void expect_n(int n) = 0;
    virtual Orvane::kln3::matrix::v1::matrix* matrix() const = 0;
    virtual int expected() const = 0;
};

class KLN3_API KLN3_i_general_linear_abort_phase : public KLN3_i_abort_phase {
public:
    virtual Orvane::kln3::matrix::v1::matrix* matrix() const = 0;
};

class KLN3_API KLN3_i_degenerate_linear_abort_phase : public KLN3_i_abort_phase {
public:
    virtual Orvane::kln3::matrix::v1::matrix* matrix() const = 0;
};

class KLN3_API KLN3_i_last_chance_abort_phase : public KLN3_i_abort_phase {
public:
    virtual int attempt() const = 0;
    virtual int size_minus_reduction() const = 0;
};

class KLN3_API KLN3_i_subdiagram_solver_abort_phase : public KLN3_i_abort_phase {
public:
    virtual bool abortable() const = 0;
};

// The effort a numerical step is expected to cost, in estimated operations
// of dense linear algebra.
class KLN3_API KLN3_i_effort_estimator {
public:
    virtual ~KLN3_i_effort_estimator() = default;
    virtual double estimate() const = 0;
};

// Rows x rows of the matrix whose rank is computed.
class KLN3_API KLN3_matrix_rank_effort_estimator : public KLN3_i_effort_estimator {
public:
    explicit KLN3_matrix_rank_effort_estimator(const Orvane::kln3::matrix::v1::matrix* m) : matrix_(m) {}
    double estimate() const override;

private:
    const Orvane::kln3::matrix::v1::matrix* matrix_;
};

// Rows x rows of the matrix of a degenerate linear solve.
class KLN3_API KLN3_solve_degenerate_linear_effort_estimator : public KLN3_i_effort_estimator {
public:
    explicit KLN3_solve_degenerate_linear_effort_estimator(const Orvane::kln3::matrix::v1::matrix* m) : matrix_(m) {}
    double estimate() const override;

private:
    const Orvane::kln3::matrix::v1::matrix* matrix_;
};

// Rows x rows of the matrix of a general linear solve.
class KLN3_API KLN3_solve_general_linear_effort_estimator : public KLN3_i_effort_estimator {
public:
    explicit KLN3_solve_general_linear_effort_estimator(const Orvane::kln3::matrix::v1::matrix* m) : matrix_(m) {}
    double estimate() const override;

private:
    const Orvane::kln3::matrix::v1::matrix* matrix_;
};

// k x rows x rows for k expected rank computations on the matrix.
class KLN3_API KLN3_n_matrix_ranks_effort_estimator : public KLN3_i_effort_estimator {
public:
    KLN3_n_matrix_ranks_effort_estimator(const Orvane::kln3::matrix::v1::matrix* m, int k) : matrix_(m), k_(k) {}
    double estimate() const override;

private:
    const Orvane::kln3::matrix::v1::matrix* matrix_;
    int k_;
};

// 3 x n x n for a last-chance solve of n unknowns.
class KLN3_API KLN3_last_chance_solving_effort_estimator : public KLN3_i_effort_estimator {
public:
    explicit KLN3_last_chance_solving_effort_estimator(int n) : n_(n) {}
    double estimate() const override { return 3.0 * n_ * n_; }

private:
    int n_;
};

// Controllers.

class KLN3_API KLN3_i_abort_controller {
public:
    virtual ~KLN3_i_abort_controller() = default;
    virtual bool generic_user_query() = 0;
    virtual bool aborted() = 0;
    virtual bool intensive_aborted() = 0;
};

class KLN3_API KLN3_i_idimsys_abort_controller : public KLN3_i_abort_controller {
public:
    virtual bool overdefined_any_user_query() = 0;
    virtual bool overdefined_regions_user_query() = 0;
    virtual void abort() = 0;
    virtual void reset() = 0;
    virtual void reset_for_computation() = 0;
    virtual void reset_for_jiggled_computation() = 0;
    virtual void set_last_chance_threshold_multiplier(int m) = 0;
    virtual KLN3_backdoor_user_aborted_call_log get_aborted_call_log() = 0;
};

class KLN3_API KLN3_i_subdiagram_abort_controller : public KLN3_i_abort_controller {
public:
    virtual bool numeric_user_query() = 0;
    virtual bool solve_or_status_calc_user_query() = 0;
    virtual void try_harder() = 0;
    // A new phase of the requested kind (the caller owns it); a kind the
    // controller does not time gives the null phase.
    virtual KLN3_i_abort_phase* create_abort_phase(const KLN3_abort_phase_request& r) = 0;
    virtual void abort_intensive() = 0;
    virtual void reset_for_resolve() = 0;

    // The requests of the numerical code: each fills a request for one kind
    // of phase and returns the phase made for it.
    KLN3_i_abort_phase* request_matrix_rank_phase(Orvane::kln3::matrix::v1::matrix* m)
    {
        return create_abort_phase(matrix_request(KLN3_ABORT_PHASE_MATRIX_RANK, m));
    }
    KLN3_i_abort_phase* request_expect_matrix_ranks_phase(Orvane::kln3::matrix::v1::matrix* m)
    {
        return create_abort_phase(matrix_request(KLN3_ABORT_PHASE_EXPECT_MATRIX_RANKS, m));
    }
    KLN3_i_abort_phase* request_general_linear_phase(Orvane::kln3::matrix::v1::matrix* m)
    {
        return create_abort_phase(matrix_request(KLN3_ABORT_PHASE_GENERAL_LINEAR, m));
    }
    KLN3_i_abort_phase* request_degenerate_linear_phase(Orvane::kln3::matrix::v1::matrix* m)
    {
        return create_abort_phase(matrix_request(KLN3_ABORT_PHASE_DEGENERATE_LINEAR, m));
    }
    KLN3_i_abort_phase* request_last_chance_phase(int attempt, int size, int reduction)
    {
        KLN3_abort_phase_request r;
        r.type = KLN3_ABORT_PHASE_LAST_CHANCE;
        r.attempt = attempt;
        r.size = size;
        r.reduction = reduction;
        return create_abort_phase(r);
    }
    KLN3_i_abort_phase* request_subdiagram_solver_phase(const KLN3_i_subdiagram_solver_abortability* solver)
    {
        KLN3_abort_phase_request r;
        r.type = KLN3_ABORT_PHASE_SUBDIAGRAM_SOLVER;
        r.solver = solver;
        return create_abort_phase(r);
    }

private:
    static KLN3_abort_phase_request matrix_request(int type, Orvane::kln3::matrix::v1::matrix* m)
    {
        KLN3_abort_phase_request r;
        r.type = type;
        r.matrix = m;
        return r;
    }
};

class KLN3_API KLN3_i_last_chance_abort_controller : public KLN3_i_subdiagram_abort_controller {
public:
    virtual bool last_chance_aborted() = 0;
    virtual void update_after_solve() = 0;
};

// The host's abort callbacks with the count of its "stop now" answers.

class KLN3_API KLN3_i_abort_frustum_call_handler {
public:
    virtual ~KLN3_i_abort_frustum_call_handler() = default;
    virtual bool ask_continue(KLN3_abort_code code) = 0;
    virtual bool ask_stop(KLN3_abort_code code) = 0;
    virtual KLN3_abort_response_backdoor ask_debug(KLN3_abort_code_backdoor code, double* factor) = 0;
    virtual void reset_counts() = 0;
    virtual KLN3_backdoor_user_aborted_call_log counts() const = 0;
};

// Asks the registered host callbacks, read afresh at every question, with
// the application of the call in progress. Without a registered table the
// answer is always to carry on.
class KLN3_API KLN3_abort_frustum_call_handler : public KLN3_i_abort_frustum_call_handler {
public:
    KLN3_abort_frustum_call_handler(KLN3_base_frustum* const* frustum, KLN3_application* const* application)
        : frustum_(frustum), application_(application)
    {
    }

    bool ask_continue(KLN3_abort_code code) override;
    bool ask_stop(KLN3_abort_code code) override;
    KLN3_abort_response_backdoor ask_debug(KLN3_abort_code_backdoor code, double* factor) override;
    void reset_counts() override { counts_ = {}; }
    KLN3_backdoor_user_aborted_call_log counts() const override { return counts_; }

protected:
    KLN3_base_frustum* frustum() const { return frustum_ ? *frustum_ : nullptr; }
    KLN3_application* application() const { return application_ ? *application_ : nullptr; }
    void count(KLN3_abort_code code);

private:
    KLN3_backdoor_user_aborted_call_log counts_{};
    KLN3_base_frustum* const* frustum_;
    KLN3_application* const* application_;
};

// While the classic assembly-constraint manager solves: numerical-size
// questions go to its own abort callbacks, and size questions are answered
// "stop" at once.
class KLN3_API KLN3_ylt_classic_abort_frustum_call_handler : public KLN3_abort_frustum_call_handler {
public:
    KLN3_ylt_classic_abort_frustum_call_handler(KLN3_base_frustum* const* frustum,
                                                KLN3_application* const* application, KLN3_i_ylt_information* system)
        : KLN3_abort_frustum_call_handler(frustum, application), system_(system)
    {
    }

    bool ask_stop(KLN3_abort_code code) override;

private:
    KLN3_i_ylt_information* system_;
};

// The controller of a whole solve.
class KLN3_API KLN3_idimsys_abort_controller : public KLN3_i_idimsys_abort_controller {
public:
    KLN3_idimsys_abort_controller(KLN3_base_frustum* const* frustum, KLN3_application* const* application)
        : handler_(frustum, application)
    {
    }

    bool generic_user_query() override;
    bool aborted() override { return aborted_; }
    bool intensive_aborted() override { return intensive_aborted_; }
    bool overdefined_any_user_query() override;
    bool overdefined_regions_user_query() override;
    void abort() override { aborted_ = true; }
    void reset() override;
    void reset_for_computation() override;
    void reset_for_jiggled_computation() override { accumulated_effort_ = 0.0; }
    void set_last_chance_threshold_multiplier(int m) override { multiplier_ = m; }
    KLN3_backdoor_user_aborted_call_log get_aborted_call_log() override { return call_handler().counts(); }

    // The state that the subdiagram and last-chance controllers share.
    void set_intensive_aborted() { intensive_aborted_ = true; }
    bool last_chance_aborted() const { return last_chance_aborted_; }
    void set_last_chance_aborted() { last_chance_aborted_ = true; }
    int last_chance_threshold_multiplier() const { return multiplier_; }
    double accumulated_effort() const { return accumulated_effort_; }
    void set_accumulated_effort(double e) { accumulated_effort_ = e; }
    bool asks_overdefined_any() const { return ask_overdefined_any_; }

    virtual KLN3_i_abort_frustum_call_handler& call_handler() { return handler_; }

protected:
    // The host is asked only while the solve is not aborted.
    virtual bool may_ask() const { return !aborted_; }

private:
    bool ask_overdefined_any_ = true;
    bool aborted_ = false;
    bool intensive_aborted_ = false;
    bool last_chance_aborted_ = false;
    int multiplier_ = 1;
    double accumulated_effort_ = 0.0;
    KLN3_abort_frustum_call_handler handler_;
};

// The controller of a solve for the classic assembly-constraint manager: it
// never asks the host itself, and uses the manager's callbacks for the
// numerical questions of its subdiagrams.
class KLN3_API KLN3_ylt_classic_idimsys_abort_controller : public KLN3_idimsys_abort_controller {
public:
    KLN3_ylt_classic_idimsys_abort_controller(KLN3_base_frustum* const* frustum, KLN3_application* const* application,
                                              KLN3_i_ylt_information* system)
        : KLN3_idimsys_abort_controller(frustum, application), ylt_handler_(frustum, application, system)
    {
    }

    KLN3_i_abort_frustum_call_handler& call_handler() override { return ylt_handler_; }

protected:
    bool may_ask() const override { return false; }

private:
    KLN3_ylt_classic_abort_frustum_call_handler ylt_handler_;
};

// The controller of one numerical subdiagram solve. It serves either a
// given internal-system controller or the one that the factory's holder
// names at each question.
class KLN3_API KLN3_subdiagram_abort_controller : public KLN3_i_subdiagram_abort_controller {
public:
    static constexpr double initial_budget = 720000.0;
    static constexpr double budget_step = 130000.0;

    explicit KLN3_subdiagram_abort_controller(KLN3_idimsys_abort_controller* const* holder) : holder_(holder) {}
    explicit KLN3_subdiagram_abort_controller(KLN3_idimsys_abort_controller* served) : served_(served) {}

    bool generic_user_query() override;
    bool aborted() override { return idimsys()->aborted(); }
    bool intensive_aborted() override { return idimsys()->intensive_aborted(); }
    bool numeric_user_query() override;
    bool solve_or_status_calc_user_query() override { return false; }
    void try_harder() override { budget_ += budget_step; }
    KLN3_i_abort_phase* create_abort_phase(const KLN3_abort_phase_request& r) override;
    void abort_intensive() override { idimsys()->set_intensive_aborted(); }
    void reset_for_resolve() override { effort_ = 0.0; }

    double effort() const { return effort_; }
    void add_effort(double e) { effort_ += e; }
    void set_effort(double e) { effort_ = e; }
    double budget() const { return budget_; }
    bool expecting_ranks() const { return expecting_ranks_; }
    void set_expecting_ranks(bool on) { expecting_ranks_ = on; }
    KLN3_idimsys_abort_controller* idimsys() const { return served_ ? served_ : *holder_; }

protected:
    virtual bool debug_answers() const { return false; }
    KLN3_i_abort_frustum_call_handler& call_handler() const { return idimsys()->call_handler(); }

private:
    KLN3_idimsys_abort_controller* const* holder_ = nullptr;
    KLN3_idimsys_abort_controller* served_ = nullptr;
    double effort_ = 0.0;
    double budget_ = initial_budget;
    bool expecting_ranks_ = false;
};

// The same while the system solves for the assembly-constraint manager.
class KLN3_API KLN3_ylt_subdiagram_abort_controller : public KLN3_subdiagram_abort_controller {
public:
    using KLN3_subdiagram_abort_controller::KLN3_subdiagram_abort_controller;
};

// The controller of one last-chance solve: it asks the host only when the
// effort has passed its threshold.
class KLN3_API KLN3_last_chance_abort_controller : public KLN3_i_last_chance_abort_controller {
public:
    static constexpr double threshold_unit = 200000.0;

    KLN3_last_chance_abort_controller(KLN3_idimsys_abort_controller* idimsys, const KLN3_i_current_solver_stage* stage);

    bool generic_user_query() override { return embedded_.generic_user_query(); }
    bool aborted() override { return embedded_.aborted(); }
    bool intensive_aborted() override { return embedded_.intensive_aborted(); }
    bool numeric_user_query() override { return false; }
    bool solve_or_status_calc_user_query() override;
    void try_harder() override { embedded_.try_harder(); }
    KLN3_i_abort_phase* create_abort_phase(const KLN3_abort_phase_request& r) override;
    void abort_intensive() override { embedded_.abort_intensive(); }
    void reset_for_resolve() override { embedded_.reset_for_resolve(); }
    bool last_chance_aborted() override { return idimsys_->last_chance_aborted(); }
    void update_after_solve() override { idimsys_->set_accumulated_effort(embedded_.effort()); }

    double threshold() const { return threshold_; }
    bool asking_suppressed() const { return suppressed_; }
    void set_asking_suppressed(bool on) { suppressed_ = on; }
    KLN3_subdiagram_abort_controller& embedded() { return embedded_; }
    KLN3_idimsys_abort_controller* idimsys() const { return idimsys_; }

protected:
    // Whether the host is asked now, and the answer when it is not.
    virtual bool should_ask();
    virtual bool unasked_answer();
    KLN3_i_abort_frustum_call_handler& call_handler() const { return idimsys_->call_handler(); }

private:
    double threshold_;
    KLN3_subdiagram_abort_controller embedded_;
    const KLN3_i_current_solver_stage* stage_;
    bool suppressed_ = false;
    KLN3_idimsys_abort_controller* idimsys_;
};

// The last-chance controller that answers only while a solver phase that
// may be aborted is active.
class KLN3_API KLN3_no_subdiagram_nr_last_chance_abort_controller : public KLN3_last_chance_abort_controller {
public:
    using KLN3_last_chance_abort_controller::KLN3_last_chance_abort_controller;

    bool last_chance_aborted() override
    {
        return active_ && KLN3_last_chance_abort_controller::last_chance_aborted();
    }
    bool solve_or_status_calc_user_query() override
    {
        return active_ && KLN3_last_chance_abort_controller::solve_or_status_calc_user_query();
    }
    KLN3_i_abort_phase* create_abort_phase(const KLN3_abort_phase_request& r) override;

    bool active() const { return active_; }
    void set_active(bool on) { active_ = on; }

private:
    bool active_ = false;
};

// The phase that measures nothing.
class KLN3_API KLN3_null_abort_phase : public KLN3_i_abort_phase {
public:
    void enter() override {}
    void exit() override {}
    bool active() const override { return false; }
};

// The phases that the controllers make. Each holds the controller that made
// it and adds its step's estimated effort to that controller's effort.

// Unless the controller expects a series of ranks, whose effort was counted
// in advance: rows x rows.
class KLN3_API KLN3_matrix_rank_abort_phase : public KLN3_i_matrix_rank_abort_phase {
public:
    KLN3_matrix_rank_abort_phase(KLN3_subdiagram_abort_controller& c, Orvane::kln3::matrix::v1::matrix* m)
        : controller_(c), matrix_(m)
    {
    }
    void enter() override;
    void exit() override {}
    bool active() const override { return true; }
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return matrix_; }

private:
    KLN3_subdiagram_abort_controller& controller_;
    Orvane::kln3::matrix::v1::matrix* matrix_;
};

// While it lasts the controller expects ranks; expect_n(n) pays for n of
// them at once.
class KLN3_API KLN3_expect_matrix_ranks_abort_phase : public KLN3_i_expect_matrix_ranks_abort_phase {
public:
    KLN3_expect_matrix_ranks_abort_phase(KLN3_subdiagram_abort_controller& c, Orvane::kln3::matrix::v1::matrix* m)
        : controller_(c), matrix_(m)
    {
    }
    void enter() override { controller_.set_expecting_ranks(true); }
    void exit() override { controller_.set_expecting_ranks(false); }
    bool active() const override { return true; }
    void expect_n(int n) override;
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return matrix_; }
    int expected() const override { return expected_; }

private:
    KLN3_subdiagram_abort_controller& controller_;
    Orvane::kln3::matrix::v1::matrix* matrix_;
    int expected_ = 0;
};

class KLN3_API KLN3_general_linear_abort_phase : public KLN3_i_general_linear_abort_phase {
public:
    KLN3_general_linear_abort_phase(KLN3_subdiagram_abort_controller& c, Orvane::kln3::matrix::v1::matrix* m)
        : controller_(c), matrix_(m)
    {
    }
    void enter() override;
    void exit() override {}
    bool active() const override { return true; }
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return matrix_; }

private:
    KLN3_subdiagram_abort_controller& controller_;
    Orvane::kln3::matrix::v1::matrix* matrix_;
};

class KLN3_API KLN3_degenerate_linear_abort_phase : public KLN3_i_degenerate_linear_abort_phase {
public:
    KLN3_degenerate_linear_abort_phase(KLN3_subdiagram_abort_controller& c, Orvane::kln3::matrix::v1::matrix* m)
        : controller_(c), matrix_(m)
    {
    }
    void enter() override;
    void exit() override {}
    bool active() const override { return true; }
    Orvane::kln3::matrix::v1::matrix* matrix() const override { return matrix_; }

private:
    KLN3_subdiagram_abort_controller& controller_;
    Orvane::kln3::matrix::v1::matrix* matrix_;
};

// One attempt of a last-chance solve. A first attempt on fewer than 17
// unknowns starts from no effort and keeps the host from being asked while
// it runs; its exit adds back the effort saved when the phase was made.
class KLN3_API KLN3_last_chance_abort_phase : public KLN3_i_last_chance_abort_phase {
public:
    static constexpr int small_size = 17;

    KLN3_last_chance_abort_phase(KLN3_last_chance_abort_controller& c, int attempt, int size, int reduction);
    void enter() override;
    void exit() override;
    bool active() const override { return true; }
    int attempt() const override { return attempt_; }
    int size_minus_reduction() const override { return size_ - reduction_; }

private:
    bool small_first_attempt() const { return attempt_ == 1 && size_ < small_size; }

    KLN3_last_chance_abort_controller& controller_;
    int attempt_;
    int size_;
    int reduction_;
    double saved_accumulated_effort_;
    double saved_effort_;
};

// A numerical solver at work: while it lasts, and only for a solver that may
// be stopped, the controller answers abort questions.
class KLN3_API KLN3_subdiagram_solver_abort_phase : public KLN3_i_subdiagram_solver_abort_phase {
public:
    KLN3_subdiagram_solver_abort_phase(KLN3_no_subdiagram_nr_last_chance_abort_controller& c,
                                       const KLN3_i_subdiagram_solver_abortability* solver);
    void enter() override;
    void exit() override;
    bool active() const override { return true; }
    bool abortable() const override { return abortable_; }

private:
    KLN3_no_subdiagram_nr_last_chance_abort_controller& controller_;
    bool abortable_;
};

#endif
