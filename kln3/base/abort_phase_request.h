#ifndef KLN3_BASE_ABORT_PHASE_REQUEST_H
#define KLN3_BASE_ABORT_PHASE_REQUEST_H

// What a phase of long numerical work asks its abort controller for: the
// kind of abort phase and the data the phase measures its effort by. Every
// member that the kind does not use is zero or null.

namespace Orvane::kln3::matrix::v1 {
class matrix;
}

class KLN3_i_subdiagram_solver_abortability;

enum KLN3_abort_phase_type : int {
    KLN3_ABORT_PHASE_MATRIX_RANK = 0,
    KLN3_ABORT_PHASE_EXPECT_MATRIX_RANKS = 1,
    KLN3_ABORT_PHASE_GENERAL_LINEAR = 2,
    KLN3_ABORT_PHASE_DEGENERATE_LINEAR = 3,
    KLN3_ABORT_PHASE_LAST_CHANCE = 4,
    KLN3_ABORT_PHASE_SUBDIAGRAM_SOLVER = 5
};

struct KLN3_abort_phase_request {
    int type = 0;
    Orvane::kln3::matrix::v1::matrix* matrix = nullptr;
    // Last-chance phases: the attempt, the size and the reduction.
    int attempt = 0;
    int size = 0;
    int reduction = 0;
    // Subdiagram-solver phases: the solver, asked whether it may be stopped.
    const KLN3_i_subdiagram_solver_abortability* solver = nullptr;
};

#endif
