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

// Wraps the phase that a controller made for the request in the timed phase
// of the request's kind; a phase of another kind (a null phase, for one) is
// deleted and a new null phase returned.
KLN3_API KLN3_i_abort_phase* KLN3_timed_abort_phase(const KLN3_abort_phase_request& r, KLN3_i_abort_phase* phase,
                                                    KLN3_event_timer* timer);

#endif
