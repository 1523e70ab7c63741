// The exported C functions of kln2lib: each takes the handle first and
// forwards to the method of the same name (or the overload its name
// selects), adding the defaults that its short form stands for. A null
// handle is refused: the function does nothing and answers its operation's
// failure value.

#include "kln2_dimension_system.h"

#include <new>

extern "C" {

KLN2_file* KLN2_file_construct_full(KLN2_file* file, std::FILE* stream,
                                    std::size_t (*write)(const void*, std::size_t, std::size_t, std::FILE*),
                                    int (*flush)(std::FILE*)) {
    if (file != nullptr) {
        file->stream = stream;
        file->write = write;
        file->flush = flush;
    }
    return file;
}

dimension_system* KLN_dimension_system() { return new (std::nothrow) dimension_system(nullptr, nullptr); }

dimension_system* KLN_dimension_system1(void* application) {
    return new (std::nothrow) dimension_system(application, nullptr);
}

dimension_system* KLN_dimension_system2(double res_linear, double res_size) {
    return new (std::nothrow) dimension_system(res_linear, res_size, nullptr, nullptr);
}

dimension_system* KLN_dimension_system3(double res_linear, double res_size, void* application) {
    return new (std::nothrow) dimension_system(res_linear, res_size, application, nullptr);
}

dimension_system* KLN_dimension_system4(double res_linear, double res_size, void* application,
                                        KLN_MEMORY_FUNCTIONS* memory) {
    return new (std::nothrow) dimension_system(res_linear, res_size, application, memory);
}

void KLN_delete_dimension_system(dimension_system* system) { delete system; }

void KLN_register_thread() {}

void KLN_unregister_thread() {}

int KLN_register_frustum_functions(dimension_system* s, KLN_frustum_functions* functions) {
    return s != nullptr ? s->register_frustum_functions(functions) : 0;
}

void KLN_enquire_frustum_functions(dimension_system* s, KLN_frustum_functions* functions) {
    if (s != nullptr)
        s->enquire_frustum_functions(functions);
}

int KLN_register_maths_frustum_functions(dimension_system* s, KLN_maths_frustum_functions* functions) {
    return s != nullptr ? s->register_maths_frustum_functions(functions) : 0;
}

void KLN_enquire_maths_frustum_functions(dimension_system* s, KLN_maths_frustum_functions* functions) {
    if (s != nullptr)
        s->enquire_maths_frustum_functions(functions);
}

KLN_evaluation_type KLN_evaluate(dimension_system* s) {
    return s != nullptr ? s->evaluate(0, nullptr, KLN_STANDARD_SOLVE) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_evaluate_sr(dimension_system* s, int n, g_node** g) {
    return s != nullptr ? s->evaluate(n, g, KLN_STANDARD_SOLVE) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_evaluate_mode(dimension_system* s, int n, g_node** g, KLN_solving_mode mode) {
    return s != nullptr ? s->evaluate(n, g, mode) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_evaluate_partitions(dimension_system* s, int np, void** p, int n, g_node** g, KLN_solving_mode mode) {
    return s != nullptr ? s->evaluate_partitions(np, p, n, g, mode) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_re_evaluate(dimension_system* s, int flag) {
    return s != nullptr ? s->re_evaluate(0, nullptr, flag, KLN_STANDARD_SOLVE) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_re_evaluate_sr(dimension_system* s, int n, g_node** g, int flag) {
    return s != nullptr ? s->re_evaluate(n, g, flag, KLN_STANDARD_SOLVE) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_re_evaluate_mode(dimension_system* s, int n, g_node** g, int flag, KLN_solving_mode mode) {
    return s != nullptr ? s->re_evaluate(n, g, flag, mode) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_re_evaluate_partitions(dimension_system* s, int np, void** p, int n, g_node** g, int flag, KLN_solving_mode mode) {
    return s != nullptr ? s->re_evaluate_partitions(np, p, n, g, flag, mode) : KLN_NOT_EVAL;
}

int KLN_old_re_evaluate(dimension_system* s, int flag) {
    return s != nullptr ? s->old_re_evaluate(0, nullptr, flag, KLN_STANDARD_SOLVE) : 0;
}

int KLN_old_re_evaluate_sr(dimension_system* s, int n, g_node** g, int flag) {
    return s != nullptr ? s->old_re_evaluate(n, g, flag, KLN_STANDARD_SOLVE) : 0;
}

int KLN_old_re_evaluate_mode(dimension_system* s, int n, g_node** g, int flag, KLN_solving_mode mode) {
    return s != nullptr ? s->old_re_evaluate(n, g, flag, mode) : 0;
}

KLN_evaluation_type KLN_next_re_evaluate_type_mode(dimension_system* s, int n, g_node** g, KLN_solving_mode mode) {
    return s != nullptr ? s->next_re_evaluate_type(n, g, mode) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_dynamic_evaluateg(dimension_system* s, int n, g_node** g, double (**t)[3], double* v, KLN_dragging_transformation* dt, KLN_dragging_result* r, KLN_dragging_option o, KLN_solving_mode mode) {
    return s != nullptr ? s->dynamic_evaluate(n, g, t, v, dt, r, o, mode) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_dynamic_evaluate_partitionsg(dimension_system* s, int np, void** p, int n, g_node** g, double (**t)[3], double* v, KLN_dragging_transformation* dt, KLN_dragging_result* r, KLN_dragging_option o, KLN_solving_mode mode) {
    return s != nullptr ? s->dynamic_evaluate_partitions(np, p, n, g, t, v, dt, r, o, mode) : KLN_NOT_EVAL;
}

int KLN_old_transform_and_evaluate(dimension_system* s, int n, g_node** g, double (*const t)[3], double* v, KLN_dragging_option o, KLN_dragging_result* r) {
    return s != nullptr ? s->old_transform_and_evaluate(n, g, t, v, o, r, KLN_MINIMUM_MOVE_SOLVE) : 0;
}

int KLN_old_transform_and_evaluate2(dimension_system* s, int n, g_node** g, double (**t)[3], double* v, KLN_dragging_option o, KLN_dragging_result* r) {
    return s != nullptr ? s->old_transform_and_evaluate(n, g, t, v, o, r, KLN_MINIMUM_MOVE_SOLVE) : 0;
}

int KLN_old_transform_and_evaluate3(dimension_system* s, int n, g_node** g, double (**t)[3], double* v, KLN_dragging_transformation* dt, KLN_dragging_option o, KLN_dragging_result* r, KLN_solving_mode mode) {
    return s != nullptr ? s->old_transform_and_evaluate(n, g, t, v, dt, o, r, mode) : 0;
}

int KLN_old_transform_and_eval2_mode(dimension_system* s, int n, g_node** g, double (**t)[3], double* v, KLN_dragging_option o, KLN_dragging_result* r, KLN_solving_mode mode) {
    return s != nullptr ? s->old_transform_and_evaluate(n, g, t, v, o, r, mode) : 0;
}

int KLN_old_transform_and_evaluate_mode(dimension_system* s, int n, g_node** g, double (*const t)[3], double* v, KLN_dragging_option o, KLN_dragging_result* r, KLN_solving_mode mode) {
    return s != nullptr ? s->old_transform_and_evaluate(n, g, t, v, o, r, mode) : 0;
}

KLN_m_and_e_outcome KLN_move_and_evaluate(dimension_system* s, int n, g_node** g, double (**t)[3], double* v, double* w, KLN_solving_mode mode) {
    return s != nullptr ? s->move_and_evaluate(n, g, t, v, w, mode) : KLN_M_AND_E_FAILED;
}

void KLN_undo_evaluation(dimension_system* s, KLN_undo_mode mode) {
    if (s != nullptr)
        s->undo_evaluation(mode);
}

void KLN_undo_evaluation_partitions(dimension_system* s, int np, void** p, KLN_undo_mode mode) {
    if (s != nullptr)
        s->undo_evaluation_partitions(np, p, mode);
}

KLN_evaluated_outcome KLN_is_evaluated(dimension_system* s) {
    return s != nullptr ? s->is_evaluated() : KLN_EVALUATED_NONE;
}

KLN_evaluation_type KLN_last_evaluation_type(dimension_system* s) {
    return s != nullptr ? s->last_evaluation_type() : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_last_evaluation_type_d(dimension_system* s, d_node* node) {
    return s != nullptr ? s->last_evaluation_type(node) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_last_evaluation_type_e(dimension_system* s, e_node* node) {
    return s != nullptr ? s->last_evaluation_type(node) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_last_evaluation_type_g(dimension_system* s, g_node* node) {
    return s != nullptr ? s->last_evaluation_type(node) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_last_evaluation_type_p(dimension_system* s, p_node* node) {
    return s != nullptr ? s->last_evaluation_type(node) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_last_evaluation_type_r(dimension_system* s, r_node* node) {
    return s != nullptr ? s->last_evaluation_type(node) : KLN_NOT_EVAL;
}

KLN_evaluation_type KLN_last_evaluation_type_v(dimension_system* s, v_node* node) {
    return s != nullptr ? s->last_evaluation_type(node) : KLN_NOT_EVAL;
}

KLN_task_outcome KLN_run_single_task(dimension_system* s, void* tasks, int index) {
    return s != nullptr ? s->run_single_task(tasks, index) : KLN_TASK_OUTCOME_INVALID;
}

g_node* KLN_add_g(dimension_system* s, void* application) {
    return s != nullptr ? s->add_g(application) : nullptr;
}

d_node* KLN_add_d(dimension_system* s, void* application, g_node* g1, g_node* g2) {
    return s != nullptr ? s->add_d(application, g1, g2) : nullptr;
}

d_node* KLN_add_d3(dimension_system* s, void* application, g_node* g1, g_node* g2, g_node* g3) {
    return s != nullptr ? s->add_d(application, g1, g2, g3) : nullptr;
}

d_node* KLN_add_d4(dimension_system* s, void* application, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    return s != nullptr ? s->add_d(application, g1, g2, g3, g4) : nullptr;
}

d_node* KLN_add_dp(dimension_system* s, void* application, p_node* p1, p_node* p2) {
    return s != nullptr ? s->add_d(application, p1, p2) : nullptr;
}

d_node* KLN_add_dv(dimension_system* s, void* application, g_node* g, v_node* v) {
    return s != nullptr ? s->add_d(application, g, v) : nullptr;
}

e_node* KLN_add_e(dimension_system* s, void* application) {
    return s != nullptr ? s->add_e(application) : nullptr;
}

e_node* KLN_add_e_pointer_value(dimension_system* s, void* application, double value) {
    return s != nullptr ? s->add_e(application, value) : nullptr;
}

e_node* KLN_add_e_value(dimension_system* s, double value) {
    return s != nullptr ? s->add_e(value) : nullptr;
}

v_node* KLN_add_v(dimension_system* s, void* application) {
    return s != nullptr ? s->add_v(application) : nullptr;
}

v_node* KLN_add_vd(dimension_system* s, void* application, d_node* d) {
    return s != nullptr ? s->add_v(application, d) : nullptr;
}

v_node* KLN_add_vr(dimension_system* s, void* application, r_node* r) {
    return s != nullptr ? s->add_v(application, r) : nullptr;
}

r_node* KLN_add_r(dimension_system* s, void* application, g_node* g) {
    return s != nullptr ? s->add_r(application, g) : nullptr;
}

g_node* KLN_add_copy_g(dimension_system* s, void* application, g_node* g) {
    return s != nullptr ? s->add_copy_g(application, g) : nullptr;
}

g_node* KLN_add_offset_g(dimension_system* s, void* application, g_node* g) {
    return s != nullptr ? s->add_offset_g(application, g) : nullptr;
}

g_node* KLN_add_pattern(dimension_system* s, void* application, g_node* g) {
    return s != nullptr ? s->add_pattern(application, g) : nullptr;
}

g_node* KLN_add_pattern_2d(dimension_system* s, void* application, g_node* g1, g_node* g2) {
    return s != nullptr ? s->add_pattern_2d(application, g1, g2) : nullptr;
}

g_node* KLN_add_relative_transform(dimension_system* s, void* application) {
    return s != nullptr ? s->add_relative_transform(application) : nullptr;
}

int KLN_add_g_to_e(dimension_system* s, void* application, e_node* e, g_node* g) {
    return s != nullptr ? s->add_g_to_e(application, e, g) : 0;
}

int KLN_add_v_to_e(dimension_system* s, void* application, e_node* e, v_node* v) {
    return s != nullptr ? s->add_v_to_e(application, e, v) : 0;
}

int KLN_add_v_to_e_value(dimension_system* s, double coefficient, e_node* e, v_node* v) {
    return s != nullptr ? s->add_v_to_e(coefficient, e, v) : 0;
}

int KLN_add_p_to_e(dimension_system* s, void* application, e_node* e, p_node* p) {
    return s != nullptr ? s->add_p_to_e(application, e, p) : 0;
}

void KLN_erase_d(dimension_system* s, d_node* node) {
    if (s != nullptr)
        s->erase(node);
}

void KLN_erase_e(dimension_system* s, e_node* node) {
    if (s != nullptr)
        s->erase(node);
}

void KLN_erase_g(dimension_system* s, g_node* node) {
    if (s != nullptr)
        s->erase(node);
}

void KLN_erase_p(dimension_system* s, p_node* node) {
    if (s != nullptr)
        s->erase(node);
}

void KLN_erase_r(dimension_system* s, r_node* node) {
    if (s != nullptr)
        s->erase(node);
}

void KLN_erase_v(dimension_system* s, v_node* node) {
    if (s != nullptr)
        s->erase(node);
}

void KLN_fix(dimension_system* s, g_node* node) {
    if (s != nullptr)
        s->fix(node);
}

void KLN_fix_p(dimension_system* s, p_node* node) {
    if (s != nullptr)
        s->fix(node);
}

void KLN_freeze(dimension_system* s, g_node* node) {
    if (s != nullptr)
        s->freeze(node);
}

void KLN_change_d_pointer(dimension_system* s, d_node* node, void* application) {
    if (s != nullptr)
        s->change_pointer(node, application);
}

void KLN_change_e_pointer(dimension_system* s, e_node* node, void* application) {
    if (s != nullptr)
        s->change_pointer(node, application);
}

void KLN_change_g_pointer(dimension_system* s, g_node* node, void* application) {
    if (s != nullptr)
        s->change_pointer(node, application);
}

void KLN_change_p_pointer(dimension_system* s, p_node* node, void* application) {
    if (s != nullptr)
        s->change_pointer(node, application);
}

void KLN_change_r_pointer(dimension_system* s, r_node* node, void* application) {
    if (s != nullptr)
        s->change_pointer(node, application);
}

void KLN_change_v_pointer(dimension_system* s, v_node* node, void* application) {
    if (s != nullptr)
        s->change_pointer(node, application);
}

void KLN_set_d_label(dimension_system* s, d_node* node, const char* label) {
    if (s != nullptr)
        s->set_label(node, label);
}

void KLN_set_e_label(dimension_system* s, e_node* node, const char* label) {
    if (s != nullptr)
        s->set_label(node, label);
}

void KLN_set_g_label(dimension_system* s, g_node* node, const char* label) {
    if (s != nullptr)
        s->set_label(node, label);
}

void KLN_set_p_label(dimension_system* s, p_node* node, const char* label) {
    if (s != nullptr)
        s->set_label(node, label);
}

void KLN_set_r_label(dimension_system* s, r_node* node, const char* label) {
    if (s != nullptr)
        s->set_label(node, label);
}

void KLN_set_v_label(dimension_system* s, v_node* node, const char* label) {
    if (s != nullptr)
        s->set_label(node, label);
}

void KLN_changed_d(dimension_system* s, d_node* node, KLN_changed_longevity longevity) {
    if (s != nullptr)
        s->changed(node, longevity);
}

void KLN_changed_e(dimension_system* s, e_node* node, KLN_changed_longevity longevity) {
    if (s != nullptr)
        s->changed(node, longevity);
}

void KLN_changed_g(dimension_system* s, g_node* node, KLN_changed_longevity longevity) {
    if (s != nullptr)
        s->changed(node, longevity);
}

void KLN_changed_r(dimension_system* s, r_node* node, KLN_changed_longevity longevity) {
    if (s != nullptr)
        s->changed(node, longevity);
}

void KLN_reset(dimension_system* s, int full) {
    if (s != nullptr)
        s->reset(full);
}

void KLN_reset_d(dimension_system* s, d_node* node) {
    if (s != nullptr)
        s->reset(node);
}

void KLN_reset_e(dimension_system* s, e_node* node) {
    if (s != nullptr)
        s->reset(node);
}

void KLN_reset_g(dimension_system* s, g_node* node) {
    if (s != nullptr)
        s->reset(node);
}

void KLN_reset_p(dimension_system* s, p_node* node) {
    if (s != nullptr)
        s->reset(node);
}

void KLN_reset_r(dimension_system* s, r_node* node) {
    if (s != nullptr)
        s->reset(node);
}

void KLN_reset_v(dimension_system* s, v_node* node) {
    if (s != nullptr)
        s->reset(node);
}

int KLN_move_to_set(dimension_system* s, g_node* g, g_node* set) {
    return s != nullptr ? s->move_to_set(g, set) : 0;
}

KLN_chirality_status KLN_change_chirality(dimension_system* s, d_node* d, g_node* g) {
    return s != nullptr ? s->change_chirality(d, g, nullptr) : KLN_CHIRALITY_UNKNOWN;
}

KLN_chirality_status KLN_change_chirality_ex(dimension_system* s, d_node* d, g_node* g1, g_node* g2) {
    return s != nullptr ? s->change_chirality(d, g1, g2) : KLN_CHIRALITY_UNKNOWN;
}

g_node* KLN_add_spline_g(dimension_system* s, void* application, KLN_bs_data* data, KLN_bs_status* status) {
    return s != nullptr ? s->add_spline_g(application, data, status) : nullptr;
}

KLN_bs_status KLN_replace_spline(dimension_system* s, g_node* g, KLN_bs_data* data) {
    return s != nullptr ? s->replace_spline(g, data) : KLN_BS_STATUS_BAD_DATA;
}

KLN_bs_status KLN_update_spline(dimension_system* s, g_node* g, KLN_bs_data* data) {
    return s != nullptr ? s->update_spline(g, data) : KLN_BS_STATUS_BAD_DATA;
}

KLN_bs_status KLN_enquire_spline(dimension_system* s, g_node* g, KLN_bs_data* data) {
    return s != nullptr ? s->enquire_spline(g, data) : KLN_BS_STATUS_BAD_DATA;
}

KLN_bs_status KLN_spline_evaluator(dimension_system* s, g_node* g, double t, int n_derivs, KLN_discontinuity_side side, double* out) {
    return s != nullptr ? s->spline_evaluator(g, t, n_derivs, side, out) : KLN_BS_STATUS_BAD_DATA;
}

KLN_bs_status KLN_spline_discontinuities(dimension_system* s, g_node* g, int order, int* count, double* parameters) {
    return s != nullptr ? s->spline_discontinuities(g, order, count, parameters) : KLN_BS_STATUS_BAD_DATA;
}

KLN_bs_status KLN_spline_parameter_limits(dimension_system* s, g_node* g, double* low, double* high) {
    return s != nullptr ? s->spline_parameter_limits(g, low, high) : KLN_BS_STATUS_BAD_DATA;
}

KLN_bs_status KLN_transform_spline(dimension_system* s, g_node* g, double (*m)[3]) {
    return s != nullptr ? s->transform_spline(g, m) : KLN_BS_STATUS_BAD_DATA;
}

g_node* KLN_add_conic_g(dimension_system* s, void* application, KLN_conic_data* data, KLN_conic_status* status) {
    return s != nullptr ? s->add_conic_g(application, data, status) : nullptr;
}

KLN_conic_status KLN_update_conic(dimension_system* s, g_node* g, KLN_conic_data* data) {
    return s != nullptr ? s->update_conic(g, data) : KLN_CONIC_STATUS_BAD_DATA;
}

KLN_conic_status KLN_enquire_conic(dimension_system* s, g_node* g, KLN_conic_data* data) {
    return s != nullptr ? s->enquire_conic(g, data) : KLN_CONIC_STATUS_BAD_DATA;
}

KLN_conic_status KLN_conic_evaluator(dimension_system* s, g_node* g, double t, int n_derivs, double* out) {
    return s != nullptr ? s->conic_evaluator(g, t, n_derivs, out) : KLN_CONIC_STATUS_BAD_DATA;
}

KLN_conic_status KLN_transform_conic(dimension_system* s, g_node* g, double (*m)[3]) {
    return s != nullptr ? s->transform_conic(g, m) : KLN_CONIC_STATUS_BAD_DATA;
}

unsigned int KLN_update_extensions(dimension_system* s, g_node* g) {
    return s != nullptr ? s->update_extensions(g) : static_cast<unsigned int>(KLN_PARA_EXT_UPDATE_ERROR);
}

int KLN_get_d_of_g(dimension_system* s, g_node* g, int count, d_node** nodes, void** pointers) {
    return s != nullptr ? s->get_d_of_g(g, count, nodes, pointers) : 0;
}

int KLN_get_d_of_p(dimension_system* s, p_node* p, int count, d_node** nodes, void** pointers) {
    return s != nullptr ? s->get_d_of_p(p, count, nodes, pointers) : 0;
}

int KLN_get_d_of_v(dimension_system* s, v_node* v, int count, d_node** nodes, void** pointers) {
    return s != nullptr ? s->get_d_of_v(v, count, nodes, pointers) : 0;
}

int KLN_get_e_of_g(dimension_system* s, g_node* g, int count, e_node** nodes, void** pointers) {
    return s != nullptr ? s->get_e_of_g(g, count, nodes, pointers) : 0;
}

int KLN_get_e_of_p(dimension_system* s, p_node* p, int count, e_node** nodes, void** pointers) {
    return s != nullptr ? s->get_e_of_p(p, count, nodes, pointers) : 0;
}

int KLN_get_e_of_v(dimension_system* s, v_node* v, int count, e_node** nodes, void** pointers) {
    return s != nullptr ? s->get_e_of_v(v, count, nodes, pointers) : 0;
}

int KLN_get_g_of_d(dimension_system* s, d_node* d, int count, g_node** nodes, void** pointers) {
    return s != nullptr ? s->get_g_of_d(d, count, nodes, pointers) : 0;
}

int KLN_get_g_of_e(dimension_system* s, e_node* e, int count, g_node** nodes, void** pointers) {
    return s != nullptr ? s->get_g_of_e(e, count, nodes, pointers) : 0;
}

int KLN_get_g_of_g(dimension_system* s, g_node* g, int count, g_node** nodes, void** pointers) {
    return s != nullptr ? s->get_g_of_g(g, count, nodes, pointers) : 0;
}

int KLN_get_g_of_p(dimension_system* s, p_node* p, g_node** nodes, void** pointers) {
    return s != nullptr ? s->get_g_of_p(p, nodes, pointers) : 0;
}

int KLN_get_g_of_r(dimension_system* s, r_node* r, g_node** nodes, void** pointers) {
    return s != nullptr ? s->get_g_of_r(r, nodes, pointers) : 0;
}

int KLN_get_p_of_d(dimension_system* s, d_node* d, int count, p_node** nodes, void** pointers) {
    return s != nullptr ? s->get_p_of_d(d, count, nodes, pointers) : 0;
}

int KLN_get_p_of_e(dimension_system* s, e_node* e, int count, p_node** nodes, void** pointers) {
    return s != nullptr ? s->get_p_of_e(e, count, nodes, pointers) : 0;
}

int KLN_get_p_of_g(dimension_system* s, g_node* g, int count, p_node** nodes, void** pointers) {
    return s != nullptr ? s->get_p_of_g(g, count, nodes, pointers) : 0;
}

int KLN_get_r_of_g(dimension_system* s, g_node* g, int count, r_node** nodes, void** pointers) {
    return s != nullptr ? s->get_r_of_g(g, count, nodes, pointers) : 0;
}

int KLN_get_r_of_v(dimension_system* s, v_node* v, r_node** nodes, void** pointers) {
    return s != nullptr ? s->get_r_of_v(v, nodes, pointers) : 0;
}

int KLN_get_s_of_g(dimension_system* s, g_node* g, g_node** nodes, void** pointers) {
    return s != nullptr ? s->get_s_of_g(g, nodes, pointers) : 0;
}

int KLN_get_v_of_d(dimension_system* s, d_node* d, v_node** nodes, void** pointers) {
    return s != nullptr ? s->get_v_of_d(d, nodes, pointers) : 0;
}

int KLN_get_v_of_e(dimension_system* s, e_node* e, int count, v_node** nodes, void** pointers) {
    return s != nullptr ? s->get_v_of_e(e, count, nodes, pointers) : 0;
}

int KLN_get_v_of_r(dimension_system* s, r_node* r, v_node** nodes, void** pointers) {
    return s != nullptr ? s->get_v_of_r(r, nodes, pointers) : 0;
}

int KLN_list_d_nodes(int count, dimension_system* s, d_node** nodes, v_node** variables, void** pointers) {
    return s != nullptr ? s->list_d_nodes(count, nodes, variables, pointers) : 0;
}

int KLN_list_e_nodes(int count, dimension_system* s, e_node** nodes, void** pointers) {
    return s != nullptr ? s->list_e_nodes(count, nodes, pointers) : 0;
}

int KLN_list_g_nodes(int count, dimension_system* s, g_node** nodes, void** pointers) {
    return s != nullptr ? s->list_g_nodes(count, nodes, pointers) : 0;
}

int KLN_list_p_nodes(int count, dimension_system* s, p_node** nodes, void** pointers) {
    return s != nullptr ? s->list_p_nodes(count, nodes, pointers) : 0;
}

int KLN_list_r_nodes(int count, dimension_system* s, r_node** nodes, v_node** variables, void** pointers) {
    return s != nullptr ? s->list_r_nodes(count, nodes, variables, pointers) : 0;
}

int KLN_list_v_nodes(int count, dimension_system* s, v_node** nodes, void** pointers) {
    return s != nullptr ? s->list_v_nodes(count, nodes, pointers) : 0;
}

KLN_dos_status KLN_list_singular_d_nodes(int* found, int count, dimension_system* s, d_node** nodes, void** pointers) {
    return s != nullptr ? s->list_singular_d_nodes(found, count, nodes, pointers) : KLN_DOS_UNKNOWN;
}

KLN_dos_status KLN_list_singular_e_nodes(int* found, int count, dimension_system* s, e_node** nodes, void** pointers) {
    return s != nullptr ? s->list_singular_e_nodes(found, count, nodes, pointers) : KLN_DOS_UNKNOWN;
}

KLN_dos_status KLN_list_singular_r_nodes(int* found, int count, dimension_system* s, r_node** nodes, void** pointers) {
    return s != nullptr ? s->list_singular_r_nodes(found, count, nodes, pointers) : KLN_DOS_UNKNOWN;
}

void* KLN_application_d_pointer(dimension_system* s, d_node* node) {
    return s != nullptr ? s->application_pointer(node) : nullptr;
}

void* KLN_application_e_pointer(dimension_system* s, e_node* node) {
    return s != nullptr ? s->application_pointer(node) : nullptr;
}

void* KLN_application_g_pointer(dimension_system* s, g_node* node) {
    return s != nullptr ? s->application_pointer(node) : nullptr;
}

void* KLN_application_p_pointer(dimension_system* s, p_node* node) {
    return s != nullptr ? s->application_pointer(node) : nullptr;
}

void* KLN_application_r_pointer(dimension_system* s, r_node* node) {
    return s != nullptr ? s->application_pointer(node) : nullptr;
}

void* KLN_application_v_pointer(dimension_system* s, v_node* node) {
    return s != nullptr ? s->application_pointer(node) : nullptr;
}

d_node_status KLN_status_d(dimension_system* s, d_node* node) {
    return s != nullptr ? s->status(node) : D_UNKNOWN;
}

d_node_status KLN_status_e(dimension_system* s, e_node* node) {
    return s != nullptr ? s->status(node) : D_UNKNOWN;
}

d_node_status KLN_status_r(dimension_system* s, r_node* node) {
    return s != nullptr ? s->status(node) : D_UNKNOWN;
}

g_node_status KLN_status_g(dimension_system* s, g_node* node) {
    return s != nullptr ? s->status(node) : G_UNKNOWN;
}

g_node_status KLN_status_p(dimension_system* s, p_node* node) {
    return s != nullptr ? s->status(node) : G_UNKNOWN;
}

g_node_status KLN_status_v(dimension_system* s, v_node* node) {
    return s != nullptr ? s->status(node) : G_UNKNOWN;
}

double KLN_value(dimension_system* s, v_node* node) {
    return s != nullptr ? s->value(node) : 0.0;
}

KLN_measured_status KLN_measured_value(dimension_system* s, d_node* node, double* value) {
    return s != nullptr ? s->measured_value(node, value) : KLN_MEASURED_STATUS_CANNOT_MEASURE;
}

int KLN_enquire_winding_angle(dimension_system* s, d_node* node, double* angle) {
    return s != nullptr ? s->enquire_winding_angle(node, angle) : 0;
}

int KLN_underdefined_status(dimension_system* s, g_node* node) {
    return s != nullptr ? s->underdefined_status(node) : 0;
}

KLN_dof_result_status KLN_underdefined_dof(dimension_system* s, g_node* node, int* rotations, int* translations, int* radius, int* second_radius, KLN_dof_info_type* first_info, double* first_vector, KLN_dof_info_type* second_info, double* second_vector) {
    return s != nullptr ? s->underdefined_dof(node, rotations, translations, radius, second_radius, first_info, first_vector, second_info, second_vector) : KLN_DOF_UNKNOWN;
}

KLN_dos_status KLN_degree_of_singularity(dimension_system* s, int* singular) {
    return s != nullptr ? s->degree_of_singularity(singular) : KLN_DOS_UNKNOWN;
}

void KLN_help_point(dimension_system* s, g_node* g, d_node* d, double* point) {
    if (s != nullptr)
        s->help_point(g, d, point);
}

double KLN_help_parameter(dimension_system* s, g_node* g, d_node* d) {
    return s != nullptr ? s->help_parameter(g, d) : 0.0;
}

int KLN_help_parameters(dimension_system* s, d_node* d, double* parameters) {
    return s != nullptr ? s->help_parameters(d, parameters) : 0;
}

void KLN_equal_distance_help_point(dimension_system* s, g_node* g1, g_node* g2, d_node* d, double* point) {
    if (s != nullptr)
        s->equal_distance_help_point(g1, g2, d, point);
}

int KLN_equal_distance_help_parameter(dimension_system* s, g_node* g1, g_node* g2, d_node* d, double* parameter) {
    return s != nullptr ? s->equal_distance_help_parameter(g1, g2, d, parameter) : 0;
}

int KLN_enquire_transform(dimension_system* s, g_node* g, double (*const matrix)[3], double* first_offset, double* second_offset, double* scale) {
    return s != nullptr ? s->transform(g, matrix, first_offset, second_offset, scale) : 0;
}

int KLN_enquire_transform_from_initial(dimension_system* s, g_node* g, double (*const matrix)[3], double* first_offset, double* second_offset, double* scale) {
    return s != nullptr ? s->transform_from_initial(g, matrix, first_offset, second_offset, scale) : 0;
}

int KLN_query_copy_transform(dimension_system* s, g_node* g, double (*matrix)[3]) {
    return s != nullptr ? s->query_copy_transform(g, matrix) : 0;
}

double KLN_query_offset_distance(dimension_system* s, g_node* g, KLN_offset_side* side) {
    return s != nullptr ? s->query_offset_distance(g, side) : 0.0;
}

double KLN_pattern_value(dimension_system* s, g_node* g) {
    return s != nullptr ? s->pattern_value(g) : 0.0;
}

void KLN_pattern_2d_value(dimension_system* s, g_node* g, double* first, double* second) {
    if (s != nullptr)
        s->pattern_2d_value(g, first, second);
}

KLN_check_result KLN_check_directed(dimension_system* s, g_node* g1, g_node* g2, double* const direction) {
    return s != nullptr ? s->check(g1, g2, direction) : KLN_CHECK_UNKNOWN;
}

KLN_check_result KLN_check_dimension(dimension_system* s, void* dimension, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    return s != nullptr ? s->check(dimension, g1, g2, g3, g4) : KLN_CHECK_UNKNOWN;
}

KLN_check_result KLN_check_type(dimension_system* s, KLN_d_type type, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    return s != nullptr ? s->check(type, g1, g2, g3, g4) : KLN_CHECK_UNKNOWN;
}

KLN_satisfied_status KLN_d_satisfied(dimension_system* s, d_node* node, double linear, double size) {
    return s != nullptr ? s->satisfied(node, linear, size) : KLN_SS_NOT_CHECKED;
}

KLN_satisfied_status KLN_e_satisfied(dimension_system* s, e_node* node, double linear, double size) {
    return s != nullptr ? s->satisfied(node, linear, size) : KLN_SS_NOT_CHECKED;
}

KLN_satisfied_status KLN_r_satisfied(dimension_system* s, r_node* node, double linear, double size) {
    return s != nullptr ? s->satisfied(node, linear, size) : KLN_SS_NOT_CHECKED;
}

KLN_satisfied_status KLN_model_satisfied(dimension_system* s, int check_help_points, double linear, double size) {
    return s != nullptr ? s->model_satisfied(check_help_points, linear, size) : KLN_SS_NOT_CHECKED;
}

KLN_constraint_balance_result KLN_constraint_balance(dimension_system* s, int* freedoms, int* constraints, int* rigid_motions) {
    return s != nullptr ? s->constraint_balance(freedoms, constraints, rigid_motions) : KLN_CONSBAL_SUCCEEDED;
}

p_node* KLN_parameter_node(dimension_system* s, void* application, g_node* g, d_node* d) {
    return s != nullptr ? s->parameter_node(application, g, d) : nullptr;
}

p_node* KLN_parameter_node_at_end(dimension_system* s, void* application, d_node* d, KLN_constraint_end end) {
    return s != nullptr ? s->parameter_node(application, d, end) : nullptr;
}

void KLN_set_option(dimension_system* s, KLN_option option) {
    if (s != nullptr)
        s->set_option(option);
}

KLN_set_option_return KLN_set_option2(dimension_system* s, int key, int value) {
    return s != nullptr ? s->set_option(key, value) : KLN_SET_OPT_ERROR;
}

KLN_set_option_return KLN_option_state(dimension_system* s, int key, int* value) {
    return s != nullptr ? s->option_state(key, value) : KLN_SET_OPT_ERROR;
}

KLN_set_option_return KLN_option_default(dimension_system* s, int key, int* value) {
    return s != nullptr ? s->option_default(key, value) : KLN_SET_OPT_ERROR;
}

void KLN_set_non_algebraic(dimension_system* s, int flag) {
    if (s != nullptr)
        s->set_non_algebraic(flag);
}

void KLN_get_version(dimension_system* s, KLN_version_info* version) {
    if (s != nullptr)
        s->get_version(version);
}

KLN_behaviour_version_result KLN_set_behaviour_version(dimension_system* s, const KLN_version_info* version) {
    return s != nullptr && version != nullptr ? s->set_behaviour_version(*version) : KLN_BEHAVIOUR_VERSION_NULL_ARGUMENT;
}

KLN_behaviour_version_result KLN_get_behaviour_version(dimension_system* s, KLN_version_info* version) {
    return s != nullptr ? s->get_behaviour_version(version) : KLN_BEHAVIOUR_VERSION_NULL_ARGUMENT;
}

int KLN_get_all_behaviour_versions(dimension_system* s, int n, KLN_version_info* versions) {
    return s != nullptr ? s->get_all_behaviour_versions(n, versions) : 0;
}

int KLN_journal(dimension_system* s) {
    return s != nullptr ? s->journal("kln.jou") : 0;
}

int KLN_journal2(dimension_system* s, const char* name) {
    return s != nullptr ? s->journal(name) : 0;
}

int KLN_journal_by_name(dimension_system* s, const char* name, unsigned int options, int sample_count) {
    return s != nullptr ? s->journal_by_name(name, options, sample_count) : 0;
}

int KLN_journal_by_ptr(dimension_system* s, KLN2_file* file, unsigned int options, int sample_count) {
    return s != nullptr ? s->journal_by_ptr(file, options, sample_count) : 0;
}

int KLN_debug_xmit(dimension_system* s) {
    return s != nullptr ? s->debug_xmit("klndebug.xmt", 10, 1) : 0;
}

int KLN_debug_xmit_opts(dimension_system* s, const char* name, int sample_count) {
    return s != nullptr ? s->debug_xmit(name, sample_count, 1) : 0;
}

int KLN_debug_xmit_opts2(dimension_system* s, const char* name, int sample_count, int flush) {
    return s != nullptr ? s->debug_xmit(name, sample_count, flush) : 0;
}

KLN_autocon_result KLN_autoconstrain(dimension_system* s, double linear_tolerance, double angular_tolerance, int direction_types, g_node** list1, int count1, g_node** list2, int count2, g_node** list3, int count3, g_node** list4, int count4, g_node** list5, int count5, g_node** list6, int count6) {
    return s != nullptr ? s->autoconstrain(linear_tolerance, angular_tolerance, direction_types, list1, count1, list2, count2, list3, count3, list4, count4, list5, count5, list6, count6) : KLN_AUTOCON_ABORTED;
}

KLN_autocon_result KLN_autoconstrain2(dimension_system* s, KLN_autocon_options* options) {
    return s != nullptr ? s->autoconstrain(options) : KLN_AUTOCON_ABORTED;
}

KLN_autodim_status KLN_autodimension(dimension_system* s) {
    return s != nullptr ? s->autodimension() : KLN_AUTODIM_NOT_EVALUATED;
}

KLN_autodim_status KLN_autodimension2(dimension_system* s, KLN_autodim_options* options) {
    return s != nullptr ? s->autodimension(options) : KLN_AUTODIM_NOT_EVALUATED;
}

void KLN_add_autodimension_mask(dimension_system* s, KLN_autodim_g_type g_type1, KLN_autodim_g_type g_type2, KLN_autodim_d_type d_type, KLN_autodim_mask_option option, int count, g_node** list1, g_node** list2, double* direction, g_node* node) {
    if (s != nullptr)
        s->add_autodimension_mask(g_type1, g_type2, d_type, option, count, list1, list2, direction, node);
}

int KLN_deduce_constraints0(dimension_system* s, double linear_tolerance, double angular_tolerance, KLN_d_type type) {
    return s != nullptr ? s->deduce_constraints(linear_tolerance, angular_tolerance, type) : 0;
}

int KLN_deduce_constraints1(dimension_system* s, double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1) {
    return s != nullptr ? s->deduce_constraints(linear_tolerance, angular_tolerance, type, g1) : 0;
}

int KLN_deduce_constraints2(dimension_system* s, double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1, g_node* g2) {
    return s != nullptr ? s->deduce_constraints(linear_tolerance, angular_tolerance, type, g1, g2) : 0;
}

int KLN_deduce_constraints3(dimension_system* s, double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1, g_node* g2, g_node* g3) {
    return s != nullptr ? s->deduce_constraints(linear_tolerance, angular_tolerance, type, g1, g2, g3) : 0;
}

int KLN_deduce_constraints4(dimension_system* s, double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    return s != nullptr ? s->deduce_constraints(linear_tolerance, angular_tolerance, type, g1, g2, g3, g4) : 0;
}

} // extern "C"
