// The evaluation operations of the system core: the common preamble, the
// collection, preparation and finishing of the partitions, the counting of
// incremental partitions, and each evaluation's own sequence.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/checkers.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/task_list.h"
#include "kln2/nodes/flag.h"
#include "kln2/util/journal_file.h"
#include "kln2_dimension_system.h"

namespace {

// Closes the statistics run of an operation however it ends.
class statistics_run {
public:
    explicit statistics_run(KLN2_manager_globals* context) : context_(context) {
        context_->reset_marking();
        context_->begin_statistics_run();
    }
    ~statistics_run() { context_->average_statistics(); }
    statistics_run(const statistics_run&) = delete;
    statistics_run& operator=(const statistics_run&) = delete;

private:
    KLN2_manager_globals* context_;
};

// Saves the failing-geometry movement setting, clears it when asked, and
// restores it at the end of the scope.
class movement_setting {
public:
    movement_setting(KLN2_system_core* core, bool clear) : core_(core), saved_(core->failing_geometry_movement()) {
        if (clear)
            core_->set_failing_geometry_movement(false);
    }
    ~movement_setting() { core_->set_failing_geometry_movement(saved_); }
    movement_setting(const movement_setting&) = delete;
    movement_setting& operator=(const movement_setting&) = delete;

private:
    KLN2_system_core* core_;
    bool saved_;
};

// The partitions that one operation works on, each taken once.
class partition_set {
public:
    int count() const { return systems_.count(); }
    // In the order they were taken.
    KLN2_idimension_system* at(int i) const {
        return static_cast<KLN2_idimension_system*>(systems_.at(systems_.count() - 1 - i));
    }
    void take(KLN2_idimension_system* s) { systems_.push_once(s); }
    bool contains(const KLN2_idimension_system* s) const { return systems_.contains(s); }

private:
    KLN2_pointer_stack systems_;
};

// The counting rule: every evaluated partition counts except the main system
// while the model is split.
struct partition_count {
    int counted = 0;
    int incremental = 0;

    void add(const KLN2_system_core* core, const KLN2_idimension_system* s, bool was_incremental) {
        if (core->split() && s == core->main_system())
            return;
        ++counted;
        if (was_incremental)
            ++incremental;
    }
    KLN_evaluation_type type() const {
        if (incremental == 0)
            return KLN_FULL_EVAL;
        return incremental < counted ? KLN_PARTIALLY_INCREMENTAL_EVAL : KLN_FULLY_INCREMENTAL_EVAL;
    }
};

// The combination of two change states.
int combine_change_states(int a, int b) {
    if (a == 4 || b == 4)
        return 4;
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    return a == b ? a : 3;
}

} // namespace

// Every core evaluation shares these steps; the class is a friend of the core.
class KLN2_core_evaluation {
public:
    explicit KLN2_core_evaluation(KLN2_system_core* core) : core_(core), context_(core->context()) {}

    bool ask() const { return context_->option_abort_polling(); }
    bool poll(bool reset) const { return KLN2_poll_abort(ask(), context_, reset); }

    // Preamble steps 3 to 6 (the caller has opened the statistics run and
    // made its checker step): false when an abort ends the operation.
    bool start() {
        core_->set_last_evaluation_type(KLN_EVAL_ABORTED);
        if (poll(true))
            return false;
        core_->prepare_graph();
        return !poll(false);
    }

    void collect_all(partition_set& set) const {
        for (KLN2_idimension_system* s = core_->first_system(); s != nullptr; s = core_->next_system(s))
            set.take(s);
    }

    // The partitions that own the listed nodes. No node kind exists in this
    // build, so no handle names a partition.
    void collect_listed(partition_set&, int, void**) const {}

    void collect(partition_set& set, int np, void** partitions) const {
        if (partitions != nullptr && np > 0)
            collect_listed(set, np, partitions);
        else
            collect_all(set);
    }

    void prepare(const partition_set& set, int kind) const {
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->mark_step(0);
        {
            KLN2_auto_flag flag(&context_->flag_pool());
            for (int i = 0; i < set.count(); ++i)
                set.at(i)->prepare_for_request(kind);
        }
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->second_preparation();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->third_preparation();
    }

    void finish(const partition_set& set) const {
        const int index = core_->options().status_behaviour_index();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->refresh_circle_geometry();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->refresh_dimension_lists();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->reset_geometry_lists();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->stamp_partition_number();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->refresh_list_statuses(index);
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->update_geometry_positions();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->refresh_first_dimension_list();
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->refresh_status_behaviour(index);
        for (int i = 0; i < set.count(); ++i)
            set.at(i)->mark_step(3);
    }

    // The transmit of the model embedded in the journal at an opening or a
    // closing point.
    void embed(int reason) const { core_->journal_xmt_frustum_calls(reason); }
    bool xmit_on() const { return (core_->journal_options() & KLN_JOU_OPT_XMIT) != 0; }
    // The incremental evaluations embed only with journalling and transmits
    // on, and then when incremental transmits are asked for or some
    // partition is not set up for an incremental step.
    bool incremental_xmit_on(bool mode_changed) const {
        const unsigned int o = core_->journal_options();
        if ((o & KLN_JOU_OPT_ON) == 0 || (o & KLN_JOU_OPT_XMIT) == 0)
            return false;
        if ((o & KLN_JOU_OPT_XMIT_INC) != 0 || mode_changed)
            return true;
        for (KLN2_idimension_system* s = core_->first_system(); s != nullptr; s = core_->next_system(s))
            if (s->incremental_state != 1)
                return true;
        return false;
    }

    void combine_partition_change_states() {
        int combined = 0;
        bool first = true;
        for (KLN2_idimension_system* s = core_->first_system(); s != nullptr; s = core_->next_system(s)) {
            s->summarise_changes();
            combined = first ? s->changed_summary : combine_change_states(combined, s->changed_summary);
            first = false;
        }
        core_->change_state_ = combined;
    }

    KLN2_system_core* core_;
    KLN2_manager_globals* context_;
};

KLN_evaluation_type KLN2_system_core::evaluate(int np, void** partitions, int n, g_node**,
                                               KLN_solving_mode mode) {
    KLN2_core_evaluation e(this);
    statistics_run run(context_);
    discard_evaluation_checkers();
    if (!e.start())
        return KLN_EVAL_ABORTED;

    partition_set set;
    e.collect(set, np, partitions);
    e.prepare(set, 0);
    if (e.xmit_on())
        e.embed(0);

    {
        movement_setting movement(this, n > 0);
        for (int i = 0; i < set.count(); ++i) {
            // The view of the given geometries by partition: a handle lies in
            // the partition that owns it, and no handle names a node here.
            set.at(i)->evaluate(0, nullptr, mode);
            if (e.poll(false))
                return KLN_EVAL_ABORTED;
        }
    }
    e.finish(set);
    if (e.xmit_on())
        e.embed(1);
    last_evaluation_type_ = KLN_FULL_EVAL;
    return KLN_FULL_EVAL;
}

KLN_evaluation_type KLN2_system_core::re_evaluate(int np, void** partitions, int n, g_node** g, int flag,
                                                  KLN_solving_mode mode) {
    KLN2_core_evaluation e(this);
    statistics_run run(context_);
    keep_evaluation_checkers(0);
    if (!e.start())
        return KLN_EVAL_ABORTED;

    bool mode_changed = false;
    if (re_checker_ != nullptr && !re_checker_->matches(n, g, flag, mode)) {
        mode_changed = re_checker_->solving_mode() != static_cast<int>(mode);
        delete re_checker_;
        re_checker_ = nullptr;
    }
    if (re_checker_ == nullptr)
        re_checker_ = new KLN2_re_evaluate_checker(n, g, flag, mode);
    const int k = ++re_checker_->count;

    note_incremental_state();

    partition_set set;
    partition_count counted;
    if (partitions != nullptr && np > 0) {
        e.collect_listed(set, np, partitions);
    } else {
        for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
            if (k >= 3 && pending_change_ != 0 && s->may_skip_repeated_re_evaluation())
                counted.add(this, s, true);
            else
                set.take(s);
        }
    }
    e.prepare(set, 5);
    const bool xmit = e.incremental_xmit_on(mode_changed);
    if (xmit)
        e.embed(2);

    {
        movement_setting movement(this, n > 0);
        for (int i = 0; i < set.count(); ++i) {
            KLN2_idimension_system* s = set.at(i);
            const bool incremental = s->re_evaluate(0, nullptr, flag, mode);
            if (e.poll(false))
                return KLN_EVAL_ABORTED;
            counted.add(this, s, incremental);
        }
    }
    e.finish(set);
    if (xmit)
        e.embed(3);
    last_evaluation_type_ = counted.type();
    return last_evaluation_type_;
}

int KLN2_system_core::old_re_evaluate(int n, g_node** g, int flag, KLN_solving_mode mode) {
    KLN2_core_evaluation e(this);
    statistics_run run(context_);
    discard_evaluation_checkers();
    if (!e.start())
        return 0;
    (void)g;

    partition_set set;
    e.collect_all(set);
    e.prepare(set, 1);
    const bool xmit = e.incremental_xmit_on(false);
    if (xmit)
        e.embed(2);
    partition_count counted;
    {
        movement_setting movement(this, n > 0);
        for (int i = 0; i < set.count(); ++i) {
            KLN2_idimension_system* s = set.at(i);
            const bool incremental = s->old_re_evaluate(0, nullptr, flag, mode);
            if (e.poll(false))
                return 0;
            counted.add(this, s, incremental);
        }
    }
    e.finish(set);
    if (xmit)
        e.embed(3);
    last_evaluation_type_ = counted.type();
    return last_evaluation_type_ == KLN_FULLY_INCREMENTAL_EVAL ? 1 : 0;
}

KLN_evaluation_type KLN2_system_core::next_re_evaluate_type(KLN_solving_mode mode) {
    // Partitions that the next graph preparation re-forms are not counted as
    // incremental.
    const bool reform = split_ != 0 && (!pending_partitions_.empty() || !main_system_->is_empty());
    int counted = 0;
    int incremental = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        if (s->is_empty())
            continue;
        ++counted;
        const bool marked = reform && (s == main_system_ || pending_partitions_.contains(s));
        if (!marked && s->request_matches(mode))
            ++incremental;
    }
    if (incremental == 0)
        return KLN_FULL_EVAL;
    return incremental < counted ? KLN_PARTIALLY_INCREMENTAL_EVAL : KLN_FULLY_INCREMENTAL_EVAL;
}

KLN_evaluation_type KLN2_system_core::dynamic_evaluate(int np, void** partitions, int n, g_node** g,
                                                       double (**t)[3], double* v, KLN_dragging_transformation* dt,
                                                       KLN_dragging_result* r, KLN_dragging_option o,
                                                       KLN_solving_mode mode) {
    KLN2_core_evaluation e(this);
    statistics_run run(context_);
    keep_evaluation_checkers(1);
    if (r != nullptr)
        *r = KLN_DRAG_FAILED;
    if (!e.start())
        return KLN_EVAL_ABORTED;

    const bool changes = change_state_ != 0 || previous_change_state_ != 0;
    if (changes)
        e.combine_partition_change_states();

    if (dynamic_checker_ != nullptr && !dynamic_checker_->matches(n, g, dt, o, mode)) {
        delete dynamic_checker_;
        dynamic_checker_ = nullptr;
    }
    if (dynamic_checker_ == nullptr)
        dynamic_checker_ = new KLN2_dynamic_evaluate_checker(n, g, dt, o, mode);
    const int k = dynamic_checker_->count++;
    const int changed_count = changed_checker_ != nullptr ? ++changed_checker_->count : 0;

    partition_set set;
    if (partitions != nullptr && np > 0)
        e.collect_listed(set, np, partitions);
    else if (k < 2)
        e.collect_all(set);
    // From the third identical drag on only the partitions that hold dragged
    // geometry are evaluated; no handle names a partition here.
    e.prepare(set, 4);
    const bool xmit = e.incremental_xmit_on(false);
    if (xmit)
        e.embed(6);

    partition_count counted;
    KLN_dragging_result overall = KLN_DRAG_SUCCEEDED;
    for (int i = 0; i < set.count(); ++i) {
        KLN2_idimension_system* s = set.at(i);
        KLN_dragging_result result = KLN_DRAG_SUCCEEDED;
        const bool incremental = s->dynamic_evaluate(0, nullptr, t, v, dt, &result, o, mode);
        if (e.poll(false))
            return KLN_EVAL_ABORTED;
        counted.add(this, s, incremental);
        if (result == KLN_DRAG_FAILED)
            overall = KLN_DRAG_FAILED;
    }
    e.finish(set);
    if (xmit)
        e.embed(7);
    if (r != nullptr)
        *r = overall;
    last_evaluation_type_ = counted.type();

    if (changes) {
        for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
            s->finish_levels(changed_count != 1, false);
        const int current = change_state_;
        e.combine_partition_change_states();
        previous_change_state_ = current;
        if (change_state_ == 0 && previous_change_state_ == 0 && changed_checker_ != nullptr) {
            delete changed_checker_;
            changed_checker_ = nullptr;
        }
    }
    return last_evaluation_type_;
}

int KLN2_system_core::old_transform_and_evaluate(int form, int n, g_node** g, double (**t)[3], double (*single)[3],
                                                 double* v, KLN_dragging_transformation* dt,
                                                 KLN_dragging_option o, KLN_dragging_result* r,
                                                 KLN_solving_mode mode) {
    KLN2_core_evaluation e(this);
    statistics_run run(context_);
    if (r != nullptr)
        *r = KLN_DRAG_FAILED;
    if (!e.start())
        return 0;
    (void)g;
    (void)single;

    movement_setting movement(this, n > 0);
    partition_set set;
    e.collect_all(set);
    e.prepare(set, 2);
    const bool xmit = e.incremental_xmit_on(false);
    if (xmit)
        e.embed(6);

    partition_count counted;
    KLN_dragging_result overall = KLN_DRAG_SUCCEEDED;
    for (int i = 0; i < set.count(); ++i) {
        KLN2_idimension_system* s = set.at(i);
        if (s->is_empty())
            continue;
        KLN_dragging_result result = KLN_DRAG_SUCCEEDED;
        const bool incremental = s->old_transform_and_evaluate(0, nullptr, t, v, form == 1 ? dt : nullptr, o,
                                                               &result, mode, form == 3);
        if (e.poll(false))
            return 0;
        counted.add(this, s, incremental);
        if (result == KLN_DRAG_FAILED)
            overall = KLN_DRAG_FAILED;
    }
    e.finish(set);
    if (xmit)
        e.embed(7);
    if (r != nullptr)
        *r = overall;
    last_evaluation_type_ = counted.type();
    return last_evaluation_type_ == KLN_FULLY_INCREMENTAL_EVAL ? 1 : 0;
}

KLN_m_and_e_outcome KLN2_system_core::move_and_evaluate(int n, g_node** g, double (**t)[3], double* v,
                                                        double* w, KLN_solving_mode mode) {
    KLN2_core_evaluation e(this);
    statistics_run run(context_);
    discard_evaluation_checkers();
    last_evaluation_type_ = KLN_EVAL_ABORTED;
    if (e.poll(true))
        return KLN_M_AND_E_ABORTED;

    // The immediate move of the listed geometries: a geometry has to be a
    // node of this core to be moved, and no handle names a node here.
    (void)g;
    last_conic_status_ = KLN_CONIC_STATUS_OK;

    if (e.poll(true))
        return KLN_M_AND_E_ABORTED;
    prepare_graph();
    if (e.poll(false))
        return KLN_M_AND_E_ABORTED;

    partition_set set;
    e.collect_all(set);
    e.prepare(set, 0);
    if (e.xmit_on())
        e.embed(4);

    movement_setting movement(this, n > 0);
    KLN_m_and_e_outcome outcome = KLN_M_AND_E_SOLVED_EXACTLY;
    for (int i = 0; i < set.count(); ++i) {
        const KLN_m_and_e_outcome o = set.at(i)->move_and_evaluate(0, nullptr, t, v, w, mode);
        if (e.poll(false))
            return KLN_M_AND_E_ABORTED;
        if (o == KLN_M_AND_E_ABORTED)
            outcome = KLN_M_AND_E_ABORTED;
        else if (o == KLN_M_AND_E_FAILED && outcome != KLN_M_AND_E_ABORTED)
            outcome = KLN_M_AND_E_FAILED;
        else if (o == KLN_M_AND_E_SOLVED && outcome == KLN_M_AND_E_SOLVED_EXACTLY)
            outcome = KLN_M_AND_E_SOLVED;
    }
    e.finish(set);
    if (e.xmit_on())
        e.embed(5);
    last_evaluation_type_ = KLN_FULL_EVAL;
    return outcome;
}

void KLN2_system_core::undo_evaluation(int np, void** partitions, KLN_undo_mode mode) {
    KLN2_core_evaluation e(this);
    partition_set set;
    if (partitions != nullptr && np > 0) {
        e.collect_listed(set, np, partitions);
    } else {
        for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
            if (s->may_start(static_cast<int>(mode)))
                set.take(s);
    }
    e.prepare(set, 6);
    for (int i = 0; i < set.count(); ++i)
        set.at(i)->undo_evaluation(static_cast<int>(mode));
    e.finish(set);
    discard_evaluation_checkers();
}

KLN_evaluated_outcome KLN2_system_core::is_evaluated() const {
    int all = 0;
    int evaluated = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        ++all;
        if (!s->is_unevaluated())
            ++evaluated;
    }
    if (evaluated == 0)
        return KLN_EVALUATED_NONE;
    return evaluated == all ? KLN_EVALUATED_FULLY : KLN_EVALUATED_PARTIALLY;
}

KLN_evaluation_type KLN2_system_core::last_evaluation_type(const void* node) const {
    // A node without an evaluation record has not been evaluated; no node
    // kind of this build carries one.
    return node == nullptr ? last_evaluation_type_ : KLN_NOT_EVAL;
}

KLN_task_outcome KLN2_system_core::run_single_task(void* tasks, int index) {
    // The task array is the one the solver handed to the host's
    // run_multiple_tasks callback.
    if (tasks == nullptr)
        return KLN_TASK_OUTCOME_INVALID;
    return static_cast<KLN2_task_list*>(tasks)->run_task(index);
}
