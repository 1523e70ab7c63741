#ifndef KLN3_BASE_SOLVER_STAGE_H
#define KLN3_BASE_SOLVER_STAGE_H

// The stage of the solve in progress, as the solver reports it and as the
// abort controllers read it.

#include "kln3/include/kln3_export.h"

#include <string>

// 0 not solving, 1 solve started, 2 preprocessing, 3 resolving, 4 compute,
// 5 status compute.
enum KLN3_solver_stage_value : int {
    KLN3_STAGE_NOT_SOLVING = 0,
    KLN3_STAGE_STARTED = 1,
    KLN3_STAGE_PREPROCESSING = 2,
    KLN3_STAGE_RESOLVING = 3,
    KLN3_STAGE_COMPUTE = 4,
    KLN3_STAGE_STATUS_COMPUTE = 5
};

class KLN3_API KLN3_i_current_solver_stage {
public:
    KLN3_i_current_solver_stage() {}
    KLN3_i_current_solver_stage(const KLN3_i_current_solver_stage&) {}
    KLN3_i_current_solver_stage& operator=(const KLN3_i_current_solver_stage&) { return *this; }
    virtual ~KLN3_i_current_solver_stage() {}

    virtual int current() const = 0;
};

class KLN3_API KLN3_i_solver_stage : public KLN3_i_current_solver_stage {
public:
    KLN3_i_solver_stage() {}
    KLN3_i_solver_stage(const KLN3_i_solver_stage& other) : KLN3_i_current_solver_stage(other) {}
    KLN3_i_solver_stage& operator=(const KLN3_i_solver_stage&) { return *this; }
    ~KLN3_i_solver_stage() override {}

    virtual void started_solve(const std::string& name) = 0;
    virtual void finished_solve() = 0;
    virtual void now_in_preprocessing() = 0;
    virtual void now_in_resolving() = 0;
    virtual void now_in_compute() = 0;
    virtual void now_in_status_compute() = 0;
};

#endif
