#ifndef KLN3_BASE_ABORT_CONTROLLER_FACTORY_H
#define KLN3_BASE_ABORT_CONTROLLER_FACTORY_H

// Makes the abort controllers of an internal dimension system: the
// controller of the whole solve, one per subdiagram solve and one per
// last-chance solve. It picks the kind of each from the kind of solving in
// progress, wraps it in a timed controller while the system's event timer
// records, and keeps the holder through which subdiagram controllers reach
// the current controller of the whole solve even after it is replaced.
//
// Also here: the small functions that combine the aborted statuses that
// geometry and dimension nodes record.

#include "kln3/include/kln3_export.h"

class KLN3_application;
class KLN3_base_frustum;
class KLN3_event_timer;
class KLN3_i_current_solver_stage;
class KLN3_i_idimsys_abort_controller;
class KLN3_i_last_chance_abort_controller;
class KLN3_i_subdiagram_abort_controller;
class KLN3_idimension_system;
class KLN3_idimsys_abort_controller;

// The aborted status of a node: 0 not aborted, 1 aborted while resolving,
// 2 in compute, 3 in status compute.
enum KLN3_backdoor_node_aborted_status : int {
    KLN3_NODE_NOT_ABORTED = 0,
    KLN3_NODE_ABORTED_RESOLVING = 1,
    KLN3_NODE_ABORTED_COMPUTE = 2,
    KLN3_NODE_ABORTED_STATUS_COMPUTE = 3
};

// The aborted status of a node aborted in the given solver stage.
KLN3_API int KLN3_stage_abort_status(int stage);
// The status a node keeps when it is initialised again: a compute-time
// status survives only while the solve is still computing.
KLN3_API int KLN3_kept_abort_status(int stage, int status);
// The worse of two statuses: resolving before compute before status compute.
KLN3_API int KLN3_worse_abort_status(int a, int b);

class KLN3_API KLN3_abort_controller_factory {
public:
    // frustum and application are the addresses where the system keeps its
    // host callbacks and the application of the call in progress.
    KLN3_abort_controller_factory(KLN3_base_frustum* const* frustum, KLN3_application* const* application,
                                  const KLN3_i_current_solver_stage* stage, KLN3_idimension_system* system,
                                  KLN3_event_timer* timer);
    KLN3_abort_controller_factory(const KLN3_abort_controller_factory&) = delete;
    KLN3_abort_controller_factory& operator=(const KLN3_abort_controller_factory&) = delete;

    // Deletes the holder; the controllers belong to their users.
    virtual ~KLN3_abort_controller_factory();
    // A new controller of the whole solve, which becomes the current one.
    virtual KLN3_i_idimsys_abort_controller* create_idimsys_abort_controller();
    // A new controller of one subdiagram solve, serving the current
    // controller of the whole solve (null before there is one).
    virtual KLN3_i_subdiagram_abort_controller* create_subdiagram_abort_controller(KLN3_i_idimsys_abort_controller*);
    // A new controller of one last-chance solve (null before there is a
    // controller of the whole solve).
    virtual KLN3_i_last_chance_abort_controller* create_last_chance_abort_controller(KLN3_i_idimsys_abort_controller*);

    // The last-chance mode (the abort behaviour set through the backdoor):
    // 3 always, 1 in compute and 2 in status compute make last-chance
    // controllers that answer only within abortable solver phases.
    int last_chance_mode() const { return last_chance_mode_; }
    void set_last_chance_mode(int mode) { last_chance_mode_ = mode; }

    KLN3_i_idimsys_abort_controller* current_idimsys_abort_controller() const;
    KLN3_idimsys_abort_controller* const* holder() const { return holder_; }

private:
    bool timed() const;

    KLN3_idimsys_abort_controller** holder_ = nullptr;
    KLN3_idimsys_abort_controller* current_ = nullptr;
    int last_chance_mode_ = 0;
    KLN3_base_frustum* const* frustum_;
    KLN3_application* const* application_;
    const KLN3_i_current_solver_stage* stage_;
    KLN3_idimension_system* system_;
    KLN3_event_timer* timer_;
};

#endif
