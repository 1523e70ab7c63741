#ifndef KLN3_DIMENSION_SYSTEM_H
#define KLN3_DIMENSION_SYSTEM_H

// The host's interface of kln3lib, the 3D constraint solver.
//
// A KLN3_dimension_system is one 3D constraint problem. The host makes one
// with KLN3_new_dimension_system, registers its callback table
// (kln3_frustum.h), adds geometries, dimensions, equations and variables,
// evaluates, reads statuses, values and transforms back, and finally
// deletes the system with KLN3_delete_dimension_system. Every operation
// exists as a member function and as an exported flat function that takes
// the system first ("KLN3_" followed by the operation's name; overloads get
// numbered or suffixed names). Every call is numbered and, while a journal
// is attached, recorded in it.
//
// The calls on one system must come from one thread at a time, with one
// exception: KLN3_run_single_task, which the host calls from its own
// threads while it runs the tasks the solver offered it.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_frustum.h"
#include "kln3/include/kln3_types.h"

class KLN3_implementation;

class KLN3_API KLN3_dimension_system {
public:
    // A system with the given resolutions; values that are out of range
    // give the defaults (linear resolution 1e-8, model size 1000). A null
    // application pointer stands for the system's own address.
    KLN3_dimension_system(void* application, double linear_resolution, double model_size);
    virtual ~KLN3_dimension_system();
    KLN3_dimension_system(const KLN3_dimension_system&) = delete;
    KLN3_dimension_system& operator=(const KLN3_dimension_system&) = delete;

    // Model building
    g_node* add_g(void* geometry);
    g_node* add_pattern_array_g(void* geometry, int count, g_node** members);
    d_node* add_d(void* dimension, g_node* g1, g_node* g2);
    d_node* add_d(void* dimension, g_node* g1, g_node* g2, g_node* g3);
    d_node* add_d(void* dimension, p_node* p1, p_node* p2);
    d_node* add_bounded_d(void* dimension, g_node* g1, g_node* g2);
    d_node* add_info_d(void* dimension, g_node* g1, g_node* g2);
    r_node* add_r(void* dimension, g_node* g);
    e_node* add_e(void* equation);
    e_node* add_e(void* equation, double constant);
    v_node* add_v(void* variable);
    v_node* add_v(void* variable, d_node* d);
    v_node* add_v(void* variable, r_node* r);
    int add_v_to_e(void* coefficient, e_node* e, v_node* v);
    int add_v_to_e(double coefficient, e_node* e, v_node* v);
    p_node* parameter_node(void* parameter, g_node* g, d_node* d);
    void erase(g_node* g);
    void erase(d_node* d);
    void erase(e_node* e);
    void erase(r_node* r);
    void erase(p_node* p);
    void erase(v_node* v);
    void fix(g_node* g);
    void fix(p_node* p);
    void change_pointer(g_node* g, void* geometry);
    int move_to_set(g_node* g, g_node* set);
    void set_label(g_node* g, const char* label);
    void set_label(d_node* d, const char* label);
    void set_label(e_node* e, const char* label);
    void set_label(r_node* r, const char* label);
    void set_label(p_node* p, const char* label);
    void set_label(v_node* v, const char* label);
    KLN3_outcome add_bias(g_node* g, KLN3_bias bias, double value, KLN3_bias_component component);
    KLN3_outcome add_bias(p_node* p, KLN3_bias bias, double value);
    KLN3_outcome add_bias(v_node* v, KLN3_bias bias, double value);
    KLN3_outcome remove_all_bias(int flag);
    KLN3_outcome use_bias(int use);

    // Evaluation and dragging
    void evaluate(KLN3_evaluate_mode mode);
    void evaluate(int count, g_node** nodes, KLN3_evaluate_mode mode);
    KLN3_solve_type re_evaluate(int flag, KLN3_evaluate_mode mode);
    KLN3_solve_type re_evaluate(int count, g_node** nodes, int flag, KLN3_evaluate_mode mode);
    KLN3_solve_type next_re_evaluate_type(int count, g_node** nodes, KLN3_evaluate_mode mode);
    int old_re_evaluate(int flag);
    void undo_evaluation(KLN3_undo_mode mode);
    KLN3_solve_type dynamic_evaluate(int count, g_node** nodes, double (*const transform)[4], KLN3_drag_result* result, KLN3_drag_transformation kind, KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, g_node** nodes, int count2, g_node** nodes2, double (**transforms)[4], KLN3_drag_result* result, KLN3_drag_transformation kind, KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, g_node** nodes, int count2, g_node** nodes2, double (**transforms)[4], double* radii, KLN3_drag_result* result, KLN3_drag_transformation* kinds, KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, g_node** nodes, g_node** nodes2, double* values, KLN3_drag_transformation* kinds, KLN3_drag_option* options, KLN3_drag_result* result, KLN3_drag_mode mode);
    KLN3_solve_type dynamic_evaluate(int count, g_node** nodes, g_node** nodes2, double* values, p_node** pnodes, double* pvalues, KLN3_drag_transformation* kinds, KLN3_drag_option* options, KLN3_drag_result* result, KLN3_drag_mode mode);
    KLN3_solve_type dynamic_evaluate(g_node* g, double* const ray_a, double* const ray_b, KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, g_node** nodes, double* const ray_a, double* const ray_b, KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option);
    int old_transform_and_evaluate(int count, g_node** nodes, double (*const transform)[4], KLN3_drag_mode mode, KLN3_drag_result* result, KLN3_drag_transformation kind);
    int old_transform_and_evaluate(g_node* g, double* const ray_a, double* const ray_b, KLN3_drag_mode mode, KLN3_drag_result* result);
    KLN3_m_and_e_outcome move_and_evaluate(int count, g_node** nodes, double (**transforms)[4], double* values, KLN3_move_eval_mode mode);
    KLN3_m_and_e_outcome move_and_evaluate(int count, g_node** nodes, double (**transforms)[4], double* values, KLN3_move_eval_change* changes, KLN3_move_eval_mode mode, KLN3_m_and_e_outcome* outcomes);
    KLN3_satisfied_status model_satisfied(int check_all, double linear_resolution, double model_size);
    KLN3_satisfied_status satisfied(d_node* d, double linear_resolution, double model_size);
    KLN3_satisfied_status satisfied(e_node* e, double linear_resolution, double model_size);
    KLN3_satisfied_status satisfied(r_node* r, double linear_resolution, double model_size);
    KLN3_task_outcome run_single_task(void* task, int index);

    // Enquiries
    KLN3_g_node_status status(g_node* g);
    KLN3_g_node_status status(p_node* p);
    KLN3_g_node_status status(v_node* v);
    KLN3_d_node_status status(d_node* d);
    KLN3_d_node_status status(e_node* e);
    KLN3_d_node_status status(r_node* r);
    int get_d_of_g(g_node* g, int max, d_node** nodes, void** pointers);
    int get_d_of_p(p_node* p, int max, d_node** nodes, void** pointers);
    int get_d_of_v(v_node* v, d_node** node, void** pointer);
    int get_e_of_v(v_node* v, int max, e_node** nodes, void** pointers);
    int get_g_of_d(d_node* d, int max, g_node** nodes, void** pointers);
    int get_g_of_g(g_node* g, int max, g_node** nodes, void** pointers);
    int get_g_of_p(p_node* p, g_node** node, void** pointer);
    int get_g_of_r(r_node* r, g_node** node, void** pointer);
    int get_p_of_d(d_node* d, int max, p_node** nodes, void** pointers);
    int get_p_of_g(g_node* g, int max, p_node** nodes, void** pointers);
    int get_r_of_g(g_node* g, int max, r_node** nodes, void** pointers);
    int get_r_of_v(v_node* v, r_node** node, void** pointer);
    int get_s_of_g(g_node* g, g_node** set, void** pointer);
    int get_v_of_d(d_node* d, v_node** node, void** pointer);
    int get_v_of_e(e_node* e, int max, v_node** nodes, void** pointers);
    int get_v_of_r(r_node* r, v_node** node, void** pointer);
    int list_g_nodes(int max, g_node** nodes, void** pointers);
    int list_passive_g_nodes(int max, g_node** nodes, void** pointers);
    int list_d_nodes(int max, d_node** nodes, void** pointers);
    int list_e_nodes(int max, e_node** nodes, void** pointers);
    int list_p_nodes(int max, p_node** nodes, void** pointers);
    int list_r_nodes(int max, r_node** nodes, void** pointers);
    int list_v_nodes(int max, v_node** nodes, void** pointers);
    int list_biased_g_nodes(int selector, int max, g_node** nodes, void** pointers);
    int list_biased_p_nodes(int selector, int max, p_node** nodes, void** pointers);
    int list_biased_v_nodes(int selector, int max, v_node** nodes, void** pointers);
    int enquire_biases(g_node* g, int max, KLN3_bias* biases, double* values, KLN3_bias_component* components);
    int enquire_biases(p_node* p, int max, KLN3_bias* biases, double* values);
    int enquire_biases(v_node* v, int max, KLN3_bias* biases, double* values);
    double help_parameter(g_node* g, d_node* d);
    void help_parameters(g_node* g, d_node* d, double* first, double* second);
    void help_point(g_node* g, d_node* d, double* const point);
    double value(v_node* v);
    KLN3_measured_status measured_value(d_node* d, double* value);
    double pattern_value(g_node* g);
    int pattern_transform(g_node* g, int count, double* values, double (*const transform)[4]);
    int transform(g_node* g, double (*const transform)[4], double* first, double* second);
    KLN3_outcome transform_group(g_node* g, int* group);
    KLN3_dof_result_status underdefined_dof(g_node* g, int* n_rotations, int* n_instantaneous_rotations, int* n_translations, int* n_instantaneous_translations, KLN3_dof_status* status1, double* const point1, KLN3_dof_status* status2, double* const direction1, KLN3_dof_status* status3, double* const point2, KLN3_dof_status* status4, double* const direction2, KLN3_dof_status* status5, double* const translation1, KLN3_dof_status* status6, double* const translation2);
    int underdefined_status(g_node* g);
    KLN3_overdefined_regions_return overdefined_regions(int* count);
    int get_overdefined_region(int index, KLN3_overdefined_region_type* type, int max, KLN3_piece_data* pieces);
    int overdefined_status(d_node* d);
    int get_pieces(void* owner, int max, KLN3_piece_data* pieces);
    KLN3_chirality_status enquire_chirality(g_node* g, int* count, int* index);
    KLN3_chirality_status change_chirality(g_node* g, int* count, int* index);
    KLN3_consbal_status constraint_balance(int* first, int* second, int* third);
    KLN3_rigidity_info rigidity_status(g_node* g);
    KLN3_outcome identify(g_node* g, KLN3_g_type* type);
    KLN3_check_result check(void* dimension, g_node* g1, g_node* g2);
    void* application_pointer(g_node* g);
    void* application_pointer(d_node* d);
    void* application_pointer(e_node* e);
    void* application_pointer(p_node* p);
    void* application_pointer(r_node* r);
    void* application_pointer(v_node* v);

    // Splines and generated surfaces
    g_node* add_spline_g(void* geometry, KLN3_bs_data* data, KLN3_bs_status* status);
    g_node* add_spline_surface_g(void* geometry, KLN3_bs_surface_data* data, KLN3_bs_status* status);
    g_node* add_generated_surface_g(void* geometry, KLN3_generated_surface_data* data, unsigned int* status);
    KLN3_bs_status update_spline(g_node* g, KLN3_bs_data* data);
    KLN3_bs_status update_spline_surface(g_node* g, KLN3_bs_surface_data* data);
    unsigned int update_generated_surface(g_node* g, KLN3_generated_surface_data* data);
    KLN3_bs_status enquire_spline(g_node* g, KLN3_bs_data* data);
    KLN3_bs_status enquire_spline_surface(g_node* g, KLN3_bs_surface_data* data);
    unsigned int enquire_generated_surface(g_node* g, KLN3_generated_surface_data* data);
    KLN3_bs_status transform_spline(g_node* g, double (*const transform)[4]);
    KLN3_bs_status spline_evaluator(g_node* g, double t, int derivatives, KLN3_discontinuity_side side, double* out);
    KLN3_bs_status spline_parameter_limits(g_node* g, double* low, double* high);
    KLN3_bs_status spline_discontinuities(g_node* g, int max, int* count, double* parameters);
    KLN3_bs_status spline_surface_evaluator(g_node* g, double u, double v, int derivatives, KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v, double* out);
    KLN3_bs_status spline_surface_parameter_limits(g_node* g, double* u_low, double* u_high, double* v_low, double* v_high);
    KLN3_bs_status spline_surface_discontinuities(g_node* g, int max_u, int max_v, int* count_u, int* count_v, double* parameters_u, double* parameters_v);
    unsigned int generated_surface_evaluator(g_node* g, double u, double v, int derivatives, KLN3_discontinuity_side side, double* out);
    unsigned int generated_surface_parameter_limits(g_node* g, double* low, double* high);
    unsigned int generated_surface_discontinuities(g_node* g, int max, int* count, double* parameters);

    // Settings, journal and debug
    void set_option(KLN3_option option);
    KLN3_set_option_return set_option(int key, int value);
    KLN3_set_option_return option_state(int key, int* value);
    KLN3_set_option_return option_default(int key, int* value);
    void set_resolution(double linear_resolution, double model_size);
    void get_resolution(double* linear_resolution, double* model_size);
    void set_p3_mode(int on);
    KLN3_outcome set_application_data_checking(int mode);
    int register_frustum_functions(KLN3_frustum_functions* functions);
    void enquire_frustum_functions(KLN3_frustum_functions* functions);
    void reset();
    int get_version(KLN3_version_info* info);
    int debug_xmit(const char* file_name, int level);
    int journal(const char* file_name);
    int journal_by_name(const char* file_name, unsigned int options, int level);
    int journal_by_ptr(KLN3_file* file, unsigned int options, int level);

    // The system's private side (for the library's own use).
    KLN3_implementation* implementation() const { return implementation_; }

private:
    KLN3_implementation* implementation_;
};

extern "C" {

// Creation and deletion.
KLN3_API KLN3_dimension_system* KLN3_new_dimension_system(void* application);
KLN3_API KLN3_dimension_system* KLN3_new_dimension_system2(void* application, double linear_resolution,
                                                           double model_size);
// A null system is ignored.
KLN3_API void KLN3_delete_dimension_system(KLN3_dimension_system* system);

// Model building
KLN3_API g_node* KLN3_add_g(KLN3_dimension_system* system, void* geometry);
KLN3_API g_node* KLN3_add_pattern_array_g(KLN3_dimension_system* system, void* geometry, int count, g_node** members);
KLN3_API d_node* KLN3_add_d(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2);
KLN3_API d_node* KLN3_add_d3(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2, g_node* g3);
KLN3_API d_node* KLN3_add_dp(KLN3_dimension_system* system, void* dimension, p_node* p1, p_node* p2);
KLN3_API d_node* KLN3_add_bounded_d(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2);
KLN3_API d_node* KLN3_add_info_d(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2);
KLN3_API r_node* KLN3_add_r(KLN3_dimension_system* system, void* dimension, g_node* g);
KLN3_API e_node* KLN3_add_e(KLN3_dimension_system* system, void* equation);
KLN3_API e_node* KLN3_add_e_const(KLN3_dimension_system* system, void* equation, double constant);
KLN3_API v_node* KLN3_add_v(KLN3_dimension_system* system, void* variable);
KLN3_API v_node* KLN3_add_vd(KLN3_dimension_system* system, void* variable, d_node* d);
KLN3_API v_node* KLN3_add_vr(KLN3_dimension_system* system, void* variable, r_node* r);
KLN3_API int KLN3_add_v_to_e(KLN3_dimension_system* system, void* coefficient, e_node* e, v_node* v);
KLN3_API int KLN3_add_v_to_e_value(KLN3_dimension_system* system, double coefficient, e_node* e, v_node* v);
KLN3_API p_node* KLN3_parameter_node(KLN3_dimension_system* system, void* parameter, g_node* g, d_node* d);
KLN3_API void KLN3_erase_g(KLN3_dimension_system* system, g_node* g);
KLN3_API void KLN3_erase_d(KLN3_dimension_system* system, d_node* d);
KLN3_API void KLN3_erase_e(KLN3_dimension_system* system, e_node* e);
KLN3_API void KLN3_erase_r(KLN3_dimension_system* system, r_node* r);
KLN3_API void KLN3_erase_p(KLN3_dimension_system* system, p_node* p);
KLN3_API void KLN3_erase_v(KLN3_dimension_system* system, v_node* v);
KLN3_API void KLN3_fix(KLN3_dimension_system* system, g_node* g);
KLN3_API void KLN3_fix_p(KLN3_dimension_system* system, p_node* p);
KLN3_API void KLN3_change_g_pointer(KLN3_dimension_system* system, g_node* g, void* geometry);
KLN3_API int KLN3_move_to_set(KLN3_dimension_system* system, g_node* g, g_node* set);
KLN3_API void KLN3_set_g_label(KLN3_dimension_system* system, g_node* g, const char* label);
KLN3_API void KLN3_set_d_label(KLN3_dimension_system* system, d_node* d, const char* label);
KLN3_API void KLN3_set_e_label(KLN3_dimension_system* system, e_node* e, const char* label);
KLN3_API void KLN3_set_r_label(KLN3_dimension_system* system, r_node* r, const char* label);
KLN3_API void KLN3_set_p_label(KLN3_dimension_system* system, p_node* p, const char* label);
KLN3_API void KLN3_set_v_label(KLN3_dimension_system* system, v_node* v, const char* label);
KLN3_API KLN3_outcome KLN3_add_bias_to_g(KLN3_dimension_system* system, g_node* g, KLN3_bias bias, double value, KLN3_bias_component component);
KLN3_API KLN3_outcome KLN3_add_bias_to_p(KLN3_dimension_system* system, p_node* p, KLN3_bias bias, double value);
KLN3_API KLN3_outcome KLN3_add_bias_to_v(KLN3_dimension_system* system, v_node* v, KLN3_bias bias, double value);
KLN3_API KLN3_outcome KLN3_remove_all_bias(KLN3_dimension_system* system, int flag);
KLN3_API KLN3_outcome KLN3_use_bias(KLN3_dimension_system* system, int use);

// Evaluation and dragging
KLN3_API void KLN3_evaluate(KLN3_dimension_system* system, KLN3_evaluate_mode mode);
KLN3_API void KLN3_evaluate_soft(KLN3_dimension_system* system, int count, g_node** nodes, KLN3_evaluate_mode mode);
KLN3_API KLN3_solve_type KLN3_re_evaluate(KLN3_dimension_system* system, int flag, KLN3_evaluate_mode mode);
KLN3_API KLN3_solve_type KLN3_re_evaluate_soft(KLN3_dimension_system* system, int count, g_node** nodes, int flag, KLN3_evaluate_mode mode);
KLN3_API KLN3_solve_type KLN3_next_re_evaluate_type(KLN3_dimension_system* system);
KLN3_API KLN3_solve_type KLN3_next_re_evaluate_type2(KLN3_dimension_system* system, int count, g_node** nodes, KLN3_evaluate_mode mode);
KLN3_API int KLN3_old_re_evaluate(KLN3_dimension_system* system, int flag);
KLN3_API void KLN3_undo_evaluation(KLN3_dimension_system* system, KLN3_undo_mode mode);
KLN3_API KLN3_solve_type KLN3_dynamic_evaluate(KLN3_dimension_system* system, int count, g_node** nodes, double (*const transform)[4], KLN3_drag_result* result, KLN3_drag_transformation kind, KLN3_drag_mode mode, KLN3_drag_option option);
KLN3_API KLN3_solve_type KLN3_dynamic_evaluate2(KLN3_dimension_system* system, int count, g_node** nodes, int count2, g_node** nodes2, double (**transforms)[4], KLN3_drag_result* result, KLN3_drag_transformation kind, KLN3_drag_mode mode, KLN3_drag_option option);
KLN3_API KLN3_solve_type KLN3_dynamic_evaluate3(KLN3_dimension_system* system, int count, g_node** nodes, int count2, g_node** nodes2, double (**transforms)[4], double* radii, KLN3_drag_result* result, KLN3_drag_transformation* kinds, KLN3_drag_mode mode, KLN3_drag_option option);
KLN3_API KLN3_solve_type KLN3_dynamic_evaluate4(KLN3_dimension_system* system, int count, g_node** nodes, g_node** nodes2, double* values, KLN3_drag_transformation* kinds, KLN3_drag_option* options, KLN3_drag_result* result, KLN3_drag_mode mode);
KLN3_API KLN3_solve_type KLN3_dynamic_evaluate5(KLN3_dimension_system* system, int count, g_node** nodes, g_node** nodes2, double* values, p_node** pnodes, double* pvalues, KLN3_drag_transformation* kinds, KLN3_drag_option* options, KLN3_drag_result* result, KLN3_drag_mode mode);
KLN3_API KLN3_solve_type KLN3_dynamic_evaluate_ray(KLN3_dimension_system* system, g_node* g, double* const ray_a, double* const ray_b, KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option);
KLN3_API KLN3_solve_type KLN3_dynamic_evaluate_ray2(KLN3_dimension_system* system, int count, g_node** nodes, double* const ray_a, double* const ray_b, KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option);
KLN3_API int KLN3_old_transform_and_evaluate(KLN3_dimension_system* system, int count, g_node** nodes, double (*const transform)[4], KLN3_drag_mode mode, KLN3_drag_result* result, KLN3_drag_transformation kind);
KLN3_API int KLN3_old_transform_and_evaluate_ray(KLN3_dimension_system* system, g_node* g, double* const ray_a, double* const ray_b, KLN3_drag_mode mode, KLN3_drag_result* result);
KLN3_API KLN3_m_and_e_outcome KLN3_move_and_evaluate(KLN3_dimension_system* system, int count, g_node** nodes, double (**transforms)[4], double* values, KLN3_move_eval_mode mode);
KLN3_API KLN3_m_and_e_outcome KLN3_move_and_evaluate2(KLN3_dimension_system* system, int count, g_node** nodes, double (**transforms)[4], double* values, KLN3_move_eval_change* changes, KLN3_move_eval_mode mode);
KLN3_API KLN3_m_and_e_outcome KLN3_move_and_evaluate3(KLN3_dimension_system* system, int count, g_node** nodes, double (**transforms)[4], double* values, KLN3_move_eval_change* changes, KLN3_move_eval_mode mode, KLN3_m_and_e_outcome* outcomes);
KLN3_API KLN3_satisfied_status KLN3_model_satisfied(KLN3_dimension_system* system, int check_all, double linear_resolution, double model_size);
KLN3_API KLN3_satisfied_status KLN3_satisfied_d(KLN3_dimension_system* system, d_node* d, double linear_resolution, double model_size);
KLN3_API KLN3_satisfied_status KLN3_satisfied_e(KLN3_dimension_system* system, e_node* e, double linear_resolution, double model_size);
KLN3_API KLN3_satisfied_status KLN3_satisfied_r(KLN3_dimension_system* system, r_node* r, double linear_resolution, double model_size);
KLN3_API KLN3_task_outcome KLN3_run_single_task(KLN3_dimension_system* system, void* task, int index);

// Enquiries
KLN3_API KLN3_g_node_status KLN3_status_g(KLN3_dimension_system* system, g_node* g);
KLN3_API KLN3_g_node_status KLN3_status_p(KLN3_dimension_system* system, p_node* p);
KLN3_API KLN3_g_node_status KLN3_status_v(KLN3_dimension_system* system, v_node* v);
KLN3_API KLN3_d_node_status KLN3_status_d(KLN3_dimension_system* system, d_node* d);
KLN3_API KLN3_d_node_status KLN3_status_e(KLN3_dimension_system* system, e_node* e);
KLN3_API KLN3_d_node_status KLN3_status_r(KLN3_dimension_system* system, r_node* r);
KLN3_API int KLN3_get_d_of_g(KLN3_dimension_system* system, g_node* g, int max, d_node** nodes, void** pointers);
KLN3_API int KLN3_get_d_of_p(KLN3_dimension_system* system, p_node* p, int max, d_node** nodes, void** pointers);
KLN3_API int KLN3_get_d_of_v(KLN3_dimension_system* system, v_node* v, d_node** node, void** pointer);
KLN3_API int KLN3_get_e_of_v(KLN3_dimension_system* system, v_node* v, int max, e_node** nodes, void** pointers);
KLN3_API int KLN3_get_g_of_d(KLN3_dimension_system* system, d_node* d, int max, g_node** nodes, void** pointers);
KLN3_API int KLN3_get_g_of_g(KLN3_dimension_system* system, g_node* g, int max, g_node** nodes, void** pointers);
KLN3_API int KLN3_get_g_of_p(KLN3_dimension_system* system, p_node* p, g_node** node, void** pointer);
KLN3_API int KLN3_get_g_of_r(KLN3_dimension_system* system, r_node* r, g_node** node, void** pointer);
KLN3_API int KLN3_get_p_of_d(KLN3_dimension_system* system, d_node* d, int max, p_node** nodes, void** pointers);
KLN3_API int KLN3_get_p_of_g(KLN3_dimension_system* system, g_node* g, int max, p_node** nodes, void** pointers);
KLN3_API int KLN3_get_r_of_g(KLN3_dimension_system* system, g_node* g, int max, r_node** nodes, void** pointers);
KLN3_API int KLN3_get_r_of_v(KLN3_dimension_system* system, v_node* v, r_node** node, void** pointer);
KLN3_API int KLN3_get_s_of_g(KLN3_dimension_system* system, g_node* g, g_node** set, void** pointer);
KLN3_API int KLN3_get_v_of_d(KLN3_dimension_system* system, d_node* d, v_node** node, void** pointer);
KLN3_API int KLN3_get_v_of_e(KLN3_dimension_system* system, e_node* e, int max, v_node** nodes, void** pointers);
KLN3_API int KLN3_get_v_of_r(KLN3_dimension_system* system, r_node* r, v_node** node, void** pointer);
KLN3_API int KLN3_list_g_nodes(KLN3_dimension_system* system, int max, g_node** nodes, void** pointers);
KLN3_API int KLN3_list_passive_g_nodes(KLN3_dimension_system* system, int max, g_node** nodes, void** pointers);
KLN3_API int KLN3_list_d_nodes(KLN3_dimension_system* system, int max, d_node** nodes, void** pointers);
KLN3_API int KLN3_list_e_nodes(KLN3_dimension_system* system, int max, e_node** nodes, void** pointers);
KLN3_API int KLN3_list_p_nodes(KLN3_dimension_system* system, int max, p_node** nodes, void** pointers);
KLN3_API int KLN3_list_r_nodes(KLN3_dimension_system* system, int max, r_node** nodes, void** pointers);
KLN3_API int KLN3_list_v_nodes(KLN3_dimension_system* system, int max, v_node** nodes, void** pointers);
KLN3_API int KLN3_list_biased_g_nodes(KLN3_dimension_system* system, int selector, int max, g_node** nodes, void** pointers);
KLN3_API int KLN3_list_biased_p_nodes(KLN3_dimension_system* system, int selector, int max, p_node** nodes, void** pointers);
KLN3_API int KLN3_list_biased_v_nodes(KLN3_dimension_system* system, int selector, int max, v_node** nodes, void** pointers);
KLN3_API int KLN3_enquire_biases_on_g(KLN3_dimension_system* system, g_node* g, int max, KLN3_bias* biases, double* values, KLN3_bias_component* components);
KLN3_API int KLN3_enquire_biases_on_p(KLN3_dimension_system* system, p_node* p, int max, KLN3_bias* biases, double* values);
KLN3_API int KLN3_enquire_biases_on_v(KLN3_dimension_system* system, v_node* v, int max, KLN3_bias* biases, double* values);
KLN3_API double KLN3_enquire_help_parameter(KLN3_dimension_system* system, g_node* g, d_node* d);
KLN3_API void KLN3_enquire_help_parameters(KLN3_dimension_system* system, g_node* g, d_node* d, double* first, double* second);
KLN3_API void KLN3_enquire_help_point(KLN3_dimension_system* system, g_node* g, d_node* d, double* const point);
KLN3_API double KLN3_enquire_value(KLN3_dimension_system* system, v_node* v);
KLN3_API KLN3_measured_status KLN3_measured_value(KLN3_dimension_system* system, d_node* d, double* value);
KLN3_API double KLN3_enquire_pattern_value(KLN3_dimension_system* system, g_node* g);
KLN3_API int KLN3_enquire_pattern_transform(KLN3_dimension_system* system, g_node* g, int count, double* values, double (*const transform)[4]);
KLN3_API int KLN3_enquire_transform(KLN3_dimension_system* system, g_node* g, double (*const transform)[4]);
KLN3_API int KLN3_enquire_transform2(KLN3_dimension_system* system, g_node* g, double (*const transform)[4], double* first, double* second);
KLN3_API KLN3_outcome KLN3_transform_group(KLN3_dimension_system* system, g_node* g, int* group);
KLN3_API KLN3_dof_result_status KLN3_underdefined_dof(KLN3_dimension_system* system, g_node* g, int* n_rotations, int* n_instantaneous_rotations, int* n_translations, int* n_instantaneous_translations, KLN3_dof_status* status1, double* const point1, KLN3_dof_status* status2, double* const direction1, KLN3_dof_status* status3, double* const point2, KLN3_dof_status* status4, double* const direction2, KLN3_dof_status* status5, double* const translation1, KLN3_dof_status* status6, double* const translation2);
KLN3_API int KLN3_underdefined_status_g(KLN3_dimension_system* system, g_node* g);
KLN3_API KLN3_overdefined_regions_return KLN3_overdefined_regions(KLN3_dimension_system* system, int* count);
KLN3_API int KLN3_get_overdefined_region(KLN3_dimension_system* system, int index, KLN3_overdefined_region_type* type, int max, KLN3_piece_data* pieces);
KLN3_API int KLN3_overdefined_status_d(KLN3_dimension_system* system, d_node* d);
KLN3_API int KLN3_get_pieces(KLN3_dimension_system* system, void* owner, int max, KLN3_piece_data* pieces);
KLN3_API KLN3_chirality_status KLN3_enquire_chirality(KLN3_dimension_system* system, g_node* g, int* count, int* index);
KLN3_API KLN3_chirality_status KLN3_change_chirality(KLN3_dimension_system* system, g_node* g, int* count, int* index);
KLN3_API KLN3_consbal_status KLN3_constraint_balance(KLN3_dimension_system* system, int* first, int* second, int* third);
KLN3_API KLN3_rigidity_info KLN3_rigidity_status(KLN3_dimension_system* system, g_node* g);
KLN3_API KLN3_outcome KLN3_identify_g(KLN3_dimension_system* system, g_node* g, KLN3_g_type* type);
KLN3_API KLN3_check_result KLN3_check(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2);
KLN3_API void* KLN3_application_g_pointer(KLN3_dimension_system* system, g_node* g);
KLN3_API void* KLN3_application_d_pointer(KLN3_dimension_system* system, d_node* d);
KLN3_API void* KLN3_application_e_pointer(KLN3_dimension_system* system, e_node* e);
KLN3_API void* KLN3_application_p_pointer(KLN3_dimension_system* system, p_node* p);
KLN3_API void* KLN3_application_r_pointer(KLN3_dimension_system* system, r_node* r);
KLN3_API void* KLN3_application_v_pointer(KLN3_dimension_system* system, v_node* v);

// Splines and generated surfaces
KLN3_API g_node* KLN3_add_spline_g(KLN3_dimension_system* system, void* geometry, KLN3_bs_data* data, KLN3_bs_status* status);
KLN3_API g_node* KLN3_add_spline_surface_g(KLN3_dimension_system* system, void* geometry, KLN3_bs_surface_data* data, KLN3_bs_status* status);
KLN3_API g_node* KLN3_add_generated_surface_g(KLN3_dimension_system* system, void* geometry, KLN3_generated_surface_data* data, unsigned int* status);
KLN3_API KLN3_bs_status KLN3_update_spline(KLN3_dimension_system* system, g_node* g, KLN3_bs_data* data);
KLN3_API KLN3_bs_status KLN3_update_spline_surface(KLN3_dimension_system* system, g_node* g, KLN3_bs_surface_data* data);
KLN3_API unsigned int KLN3_update_generated_surface(KLN3_dimension_system* system, g_node* g, KLN3_generated_surface_data* data);
KLN3_API KLN3_bs_status KLN3_enquire_spline(KLN3_dimension_system* system, g_node* g, KLN3_bs_data* data);
KLN3_API KLN3_bs_status KLN3_enquire_spline_surface(KLN3_dimension_system* system, g_node* g, KLN3_bs_surface_data* data);
KLN3_API unsigned int KLN3_enquire_generated_surface(KLN3_dimension_system* system, g_node* g, KLN3_generated_surface_data* data);
KLN3_API KLN3_bs_status KLN3_transform_spline(KLN3_dimension_system* system, g_node* g, double (*const transform)[4]);
KLN3_API KLN3_bs_status KLN3_spline_evaluator(KLN3_dimension_system* system, g_node* g, double t, int derivatives, KLN3_discontinuity_side side, double* out);
KLN3_API KLN3_bs_status KLN3_spline_parameter_limits(KLN3_dimension_system* system, g_node* g, double* low, double* high);
KLN3_API KLN3_bs_status KLN3_spline_discontinuities(KLN3_dimension_system* system, g_node* g, int max, int* count, double* parameters);
KLN3_API KLN3_bs_status KLN3_spline_surface_evaluator(KLN3_dimension_system* system, g_node* g, double u, double v, int derivatives, KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v, double* out);
KLN3_API KLN3_bs_status KLN3_spline_surface_parameter_limits(KLN3_dimension_system* system, g_node* g, double* u_low, double* u_high, double* v_low, double* v_high);
KLN3_API KLN3_bs_status KLN3_spline_surface_discontinuities(KLN3_dimension_system* system, g_node* g, int max_u, int max_v, int* count_u, int* count_v, double* parameters_u, double* parameters_v);
KLN3_API unsigned int KLN3_generated_surface_evaluator(KLN3_dimension_system* system, g_node* g, double u, double v, int derivatives, KLN3_discontinuity_side side, double* out);
KLN3_API unsigned int KLN3_generated_surface_parameter_limits(KLN3_dimension_system* system, g_node* g, double* low, double* high);
KLN3_API unsigned int KLN3_generated_surface_discontinuities(KLN3_dimension_system* system, g_node* g, int max, int* count, double* parameters);

// Settings, journal and debug
KLN3_API void KLN3_set_option(KLN3_dimension_system* system, KLN3_option option);
KLN3_API KLN3_set_option_return KLN3_set_option2(KLN3_dimension_system* system, int key, int value);
KLN3_API KLN3_set_option_return KLN3_option_state(KLN3_dimension_system* system, int key, int* value);
KLN3_API KLN3_set_option_return KLN3_option_default(KLN3_dimension_system* system, int key, int* value);
KLN3_API void KLN3_set_resolution(KLN3_dimension_system* system, double linear_resolution, double model_size);
KLN3_API void KLN3_get_resolution(KLN3_dimension_system* system, double* linear_resolution, double* model_size);
KLN3_API void KLN3_set_p3_mode(KLN3_dimension_system* system, int on);
KLN3_API KLN3_outcome KLN3_set_application_data_checking(KLN3_dimension_system* system, int mode);
KLN3_API int KLN3_register_frustum_functions(KLN3_dimension_system* system, KLN3_frustum_functions* functions);
KLN3_API void KLN3_enquire_frustum_functions(KLN3_dimension_system* system, KLN3_frustum_functions* functions);
KLN3_API void KLN3_reset(KLN3_dimension_system* system);
KLN3_API int KLN3_get_version(KLN3_dimension_system* system, KLN3_version_info* info);
KLN3_API int KLN3_debug_xmit(KLN3_dimension_system* system, const char* file_name, int level);
KLN3_API int KLN3_journal(KLN3_dimension_system* system);
KLN3_API int KLN3_journal2(KLN3_dimension_system* system, const char* file_name);
KLN3_API int KLN3_journal_by_name(KLN3_dimension_system* system, const char* file_name, unsigned int options, int level);
KLN3_API int KLN3_journal_by_ptr(KLN3_dimension_system* system, KLN3_file* file, unsigned int options, int level);

} // extern "C"

// The names of the values of the public enumerations, as journals write
// them; null for a value without a name.
KLN3_API const char* KLN3_enum_to_string(KLN3_d_node_status value);
KLN3_API const char* KLN3_enum_to_string(KLN3_d_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_drag_mode value);
KLN3_API const char* KLN3_enum_to_string(KLN3_drag_option value);
KLN3_API const char* KLN3_enum_to_string(KLN3_g_type value);
KLN3_API const char* KLN3_enum_to_string(KLN3_m_and_e_outcome value);
KLN3_API const char* KLN3_enum_to_string(KLN3_torus_type value);

#endif
