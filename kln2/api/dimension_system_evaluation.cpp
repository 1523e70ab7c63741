// The evaluation operations of the handle: each writes its journal entry
// and hands the request to an attached profile library that evaluates, or
// else to the system core.

#include "kln2_dimension_system.h"

#include "kln2/api/call_frame.h"
#include "kln2/api/journal_args.h"
#include "kln2/api/system_core.h"
#include "kln2/profile/txb_itf.h"

KLN_evaluation_type dimension_system::evaluate(int n, g_node** g, KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_evaluate", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << n << node_array(g, n) << mode << endl;
    KLN_evaluation_type result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->evaluate(n, g, mode);
    else
        result = core_->evaluate(0, nullptr, n, g, mode);
    if (f.on())
        j << n << node_array(g, n) << mode << returning << result << endl;
    return result;
}

KLN_evaluation_type dimension_system::evaluate_partitions(int np, void** p, int n, g_node** g,
                                                          KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_evaluate_partitions", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << np << node_array(p, np) << n << node_array(g, n) << mode << endl;
    KLN_evaluation_type result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->evaluate(n, g, mode);
    else
        result = core_->evaluate(np, p, n, g, mode);
    if (f.on())
        j << np << node_array(p, np) << n << node_array(g, n) << mode << returning << result << endl;
    return result;
}

KLN_evaluation_type dimension_system::re_evaluate(int n, g_node** g, int flag, KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_re_evaluate", 0);
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << n << node_array(g, n);
        boolean(j, flag);
        j << mode << endl;
    }
    KLN_evaluation_type result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->re_evaluate(n, g, flag, mode);
    else
        result = core_->re_evaluate(0, nullptr, n, g, flag, mode);
    if (f.on()) {
        j << n << node_array(g, n);
        boolean(j, flag);
        j << mode << returning << result << endl;
    }
    return result;
}

KLN_evaluation_type dimension_system::re_evaluate_partitions(int np, void** p, int n, g_node** g, int flag,
                                                             KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_re_evaluate_partitions", 0);
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << np << node_array(p, np) << n << node_array(g, n);
        boolean(j, flag);
        j << mode << endl;
    }
    KLN_evaluation_type result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->re_evaluate(n, g, flag, mode);
    else
        result = core_->re_evaluate(np, p, n, g, flag, mode);
    if (f.on()) {
        j << np << node_array(p, np) << n << node_array(g, n);
        boolean(j, flag);
        j << mode << returning << result << endl;
    }
    return result;
}

int dimension_system::old_re_evaluate(int n, g_node** g, int flag, KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_old_re_evaluate");
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << n << node_array(g, n);
        boolean(j, flag);
        j << mode << endl;
    }
    int result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->old_re_evaluate(n, g, flag != 0 ? 1 : 0, mode);
    else
        result = core_->old_re_evaluate(n, g, flag, mode);
    if (f.on()) {
        j << n << node_array(g, n);
        boolean(j, flag);
        j << mode << returning;
        boolean(j, result);
        j << endl;
    }
    return result;
}

KLN_evaluation_type dimension_system::next_re_evaluate_type(int n, g_node** g, KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_next_re_evaluate_type");
    QTW_journal& j = f.journal();
    if (f.on())
        j << n << node_array(g, n) << mode << endl;
    const KLN_evaluation_type result = core_->next_re_evaluate_type(mode);
    if (f.on())
        j << n << node_array(g, n) << mode << returning << result << endl;
    return result;
}

KLN_evaluation_type dimension_system::dynamic_evaluate(int n, g_node** g, double (**t)[3], double* v,
                                                       KLN_dragging_transformation* dt, KLN_dragging_result* r,
                                                       KLN_dragging_option o, KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_dynamic_evaluateg", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << dragging_array(dt, n) << ptr(r)
          << o << mode << endl;
    KLN_evaluation_type result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->dynamic_evaluate(n, g, t, v, dt, r, o, mode);
    else
        result = core_->dynamic_evaluate(0, nullptr, n, g, t, v, dt, r, o, mode);
    if (f.on()) {
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << dragging_array(dt, n);
        contents(j, r);
        j << o << mode << returning << result << endl;
    }
    return result;
}

KLN_evaluation_type dimension_system::dynamic_evaluate_partitions(int np, void** p, int n, g_node** g,
                                                                  double (**t)[3], double* v,
                                                                  KLN_dragging_transformation* dt,
                                                                  KLN_dragging_result* r, KLN_dragging_option o,
                                                                  KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_dynamic_evaluate_partitionsg", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << np << node_array(p, np) << n << node_array(g, n) << transform_array(t, n) << value_array(v, n)
          << dragging_array(dt, n) << ptr(r) << o << mode << endl;
    KLN_evaluation_type result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->dynamic_evaluate(n, g, t, v, dt, r, o, mode);
    else
        result = core_->dynamic_evaluate(np, p, n, g, t, v, dt, r, o, mode);
    if (f.on()) {
        j << np << node_array(p, np) << n << node_array(g, n) << transform_array(t, n) << value_array(v, n)
          << dragging_array(dt, n);
        contents(j, r);
        j << o << mode << returning << result << endl;
    }
    return result;
}

int dimension_system::old_transform_and_evaluate(int n, g_node** g, double (**t)[3], double* v,
                                                 KLN_dragging_transformation* dt, KLN_dragging_option o,
                                                 KLN_dragging_result* r, KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_old_transform_and_evaluate3", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << dragging_array(dt, n) << o
          << ptr(r) << mode << endl;
    int result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->old_transform_and_evaluate(n, g, t, v, dt, o, r, mode);
    else
        result = core_->old_transform_and_evaluate(1, n, g, t, nullptr, v, dt, o, r, mode);
    if (f.on()) {
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << dragging_array(dt, n) << o;
        contents(j, r);
        j << mode << returning;
        boolean(j, result);
        j << endl;
    }
    return result;
}

int dimension_system::old_transform_and_evaluate(int n, g_node** g, double (**t)[3], double* v,
                                                 KLN_dragging_option o, KLN_dragging_result* r,
                                                 KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_old_transform_and_evaluate2", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << o << ptr(r) << mode << endl;
    int result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->old_transform_and_evaluate(n, g, t, v, o, r, mode);
    else
        result = core_->old_transform_and_evaluate(2, n, g, t, nullptr, v, nullptr, o, r, mode);
    if (f.on()) {
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << o;
        contents(j, r);
        j << mode << returning;
        boolean(j, result);
        j << endl;
    }
    return result;
}

int dimension_system::old_transform_and_evaluate(int n, g_node** g, double (*const t)[3], double* v,
                                                 KLN_dragging_option o, KLN_dragging_result* r,
                                                 KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_old_transform_and_evaluate_mode", 0);
    QTW_journal& j = f.journal();
    const double* matrix = t != nullptr ? t[0] : nullptr;
    if (f.on()) {
        j << n << node_array(g, n);
        transform2(j, matrix);
        j << value_array(v, n) << o << ptr(r) << mode << endl;
    }
    int result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->old_transform_and_evaluate(n, g, t, v, o, r, mode);
    else
        result = core_->old_transform_and_evaluate(3, n, g, nullptr, t, v, nullptr, o, r, mode);
    if (f.on()) {
        j << n << node_array(g, n);
        transform2(j, matrix);
        j << value_array(v, n) << o;
        contents(j, r);
        j << mode << returning;
        boolean(j, result);
        j << endl;
    }
    return result;
}

KLN_m_and_e_outcome dimension_system::move_and_evaluate(int n, g_node** g, double (**t)[3], double* v, double* w,
                                                        KLN_solving_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_move_and_evaluate", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << value_array(w, n) << mode
          << endl;
    KLN_m_and_e_outcome result;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        result = profile->move_and_evaluate(n, g, t, v, w, mode);
    else
        result = core_->move_and_evaluate(n, g, t, v, w, mode);
    if (f.on())
        j << n << node_array(g, n) << transform_array(t, n) << value_array(v, n) << value_array(w, n) << mode
          << returning << result << endl;
    return result;
}

void dimension_system::undo_evaluation(KLN_undo_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_undo_evaluation");
    QTW_journal& j = f.journal();
    if (f.on())
        j << mode << endl;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        profile->undo_evaluation(mode);
    else
        core_->undo_evaluation(0, nullptr, mode);
    if (f.on())
        j << mode << endl;
}

void dimension_system::undo_evaluation_partitions(int np, void** p, KLN_undo_mode mode) {
    KLN2_call_frame f(core_, this, "KLN_undo_evaluation_partitions");
    QTW_journal& j = f.journal();
    if (f.on())
        j << np << node_array(p, np) << mode << endl;
    if (KLN2_txb_itf* profile = core_->evaluating_profile_library())
        profile->undo_evaluation(mode);
    else
        core_->undo_evaluation(np, p, mode);
    if (f.on())
        j << np << node_array(p, np) << mode << endl;
}

KLN_evaluated_outcome dimension_system::is_evaluated() {
    KLN2_call_frame f(core_, this, "KLN_is_evaluated");
    QTW_journal& j = f.journal();
    if (f.on())
        j << endl;
    const KLN_evaluated_outcome result = core_->is_evaluated();
    if (f.on())
        j << returning << result << endl;
    return result;
}

KLN_evaluation_type dimension_system::last_evaluation_type() {
    KLN2_call_frame f(core_, this, "KLN_last_evaluation_type");
    QTW_journal& j = f.journal();
    if (f.on())
        j << endl;
    const KLN_evaluation_type result = core_->last_evaluation_type(nullptr);
    if (f.on())
        j << returning << result << endl;
    return result;
}

namespace {

KLN_evaluation_type node_evaluation_type(KLN2_system_core* core, const dimension_system* handle, const char* name,
                                         const void* node) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on())
        j << node << endl;
    const KLN_evaluation_type result = core->last_evaluation_type(node);
    if (f.on())
        j << node << returning << result << endl;
    return result;
}

} // namespace

KLN_evaluation_type dimension_system::last_evaluation_type(d_node* node) {
    return node_evaluation_type(core_, this, "KLN_last_evaluation_type_d", node);
}
KLN_evaluation_type dimension_system::last_evaluation_type(e_node* node) {
    return node_evaluation_type(core_, this, "KLN_last_evaluation_type_e", node);
}
KLN_evaluation_type dimension_system::last_evaluation_type(g_node* node) {
    return node_evaluation_type(core_, this, "KLN_last_evaluation_type_g", node);
}
KLN_evaluation_type dimension_system::last_evaluation_type(p_node* node) {
    return node_evaluation_type(core_, this, "KLN_last_evaluation_type_p", node);
}
KLN_evaluation_type dimension_system::last_evaluation_type(r_node* node) {
    return node_evaluation_type(core_, this, "KLN_last_evaluation_type_r", node);
}
KLN_evaluation_type dimension_system::last_evaluation_type(v_node* node) {
    return node_evaluation_type(core_, this, "KLN_last_evaluation_type_v", node);
}

KLN_task_outcome dimension_system::run_single_task(void* tasks, int index) {
    KLN2_call_frame f(core_, this, "KLN_run_single_task");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(tasks) << index << endl;
    const KLN_task_outcome result = KLN2_system_core::run_single_task(tasks, index);
    if (f.on())
        j << ptr(tasks) << index << returning << result << endl;
    return result;
}
