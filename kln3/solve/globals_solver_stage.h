#ifndef KLN3_SOLVE_GLOBALS_SOLVER_STAGE_H
#define KLN3_SOLVE_GLOBALS_SOLVER_STAGE_H

// The stage of the solve in progress of one internal dimension system, kept
// where the solver stages report it and the abort controllers read it.

#include "kln3/base/solver_stage.h"
#include "kln3/include/kln3_export.h"

class KLN3_kln3_globals;

class KLN3_API KLN3_globals_solver_stage : public KLN3_i_solver_stage {
public:
    explicit KLN3_globals_solver_stage(KLN3_kln3_globals& globals) : globals_(&globals) {}

    int current() const override { return stage_; }
    void started_solve(const std::string&) override { stage_ = KLN3_STAGE_STARTED; }
    void finished_solve() override { stage_ = KLN3_STAGE_NOT_SOLVING; }
    void now_in_preprocessing() override { stage_ = KLN3_STAGE_PREPROCESSING; }
    void now_in_resolving() override { stage_ = KLN3_STAGE_RESOLVING; }
    void now_in_compute() override { stage_ = KLN3_STAGE_COMPUTE; }
    void now_in_status_compute() override { stage_ = KLN3_STAGE_STATUS_COMPUTE; }

    KLN3_kln3_globals& globals() const { return *globals_; }

private:
    KLN3_kln3_globals* globals_;
    int stage_ = KLN3_STAGE_NOT_SOLVING;
};

#endif
