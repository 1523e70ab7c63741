#ifndef KLN2_DIMENSION_SYSTEM_H
#define KLN2_DIMENSION_SYSTEM_H

// The public interface of kln2lib, the 2D constraint solver: the handle of
// one 2D problem, `dimension_system`, whose methods are the operations, and
// one exported C function per method (`KLN_*`) that takes the handle first
// and forwards to it. Every method runs in one call frame: it makes the
// system's application pointer current in `KLN_application_pointer`, times
// the long operations for an installed timing manager, and writes one
// journal entry (a call line and an exit line) while the system is
// journalled.
//
// The host's model stays with the host: the solver reads it through the
// callbacks registered with `register_frustum_functions` (kln2_frustum.h).

#include "kln2_export.h"
#include "kln2_frustum.h"
#include "kln2_types.h"

#include <cstdio>

// --- Node handles ------------------------------------------------------------
// The handles the host receives from the add operations and passes back; it
// never dereferences them.
class KLN2_g_node;
class KLN2_variable_g_node;
class KLN2_d_node;
class KLN2_e_node;
class KLN2_r_node;
class KLN2_p_node;
using g_node = KLN2_g_node;
using v_node = KLN2_variable_g_node;
using d_node = KLN2_d_node;
using e_node = KLN2_e_node;
using r_node = KLN2_r_node;
using p_node = KLN2_p_node;

// Accepted by the constructors and never read.
struct KLN_MEMORY_FUNCTIONS;

class KLN2_system_core;
class KLN2_kln_itf;

// --- Records of the public operations ---------------------------------------

// The options of automatic constraining, read field by field.
struct KLN_autocon_options {
    KLN_autocon_version version;
    double linear_tolerance;
    double angular_tolerance;
    // Directed geometry types that may take parallel and perpendicular
    // constraints.
    int direction_types;
    // Kinds to try (honoured with KLN_AUTOCON_VERSION_2; above 63 counts as 63).
    unsigned int kind_mask;
    // Six node lists, each with its count.
    g_node** list1;
    int count1;
    g_node** list2;
    int count2;
    g_node** list3;
    int count3;
    g_node** list4;
    int count4;
    g_node** list5;
    int count5;
    g_node** list6;
    int count6;
    KLN_solving_mode solving_mode;
    KLN_autocon_check_movement check_movement;
    double linear_movement_limit;
    double angular_movement_limit;
};

// The options of automatic dimensioning.
struct KLN_autodim_options {
    KLN_autodim_version version;
    KLN_autodim_block_singular block_singular;
};

// A journal file that the host has opened: its C stream and the write and
// flush functions of the host's runtime (filled by KLN2_file_construct_full).
struct KLN2_file {
    std::FILE* stream;
    std::size_t (*write)(const void*, std::size_t, std::size_t, std::FILE*);
    int (*flush)(std::FILE*);
};

// Results of the behaviour-version operations.
enum KLN_behaviour_version_result {
    KLN_BEHAVIOUR_VERSION_OK = 0,
    KLN_BEHAVIOUR_VERSION_NOT_FOUND = 1,
    KLN_BEHAVIOUR_VERSION_NULL_ARGUMENT = 2
};

// --- The handle --------------------------------------------------------------

class KLN2_API dimension_system {
public:
    // Linear resolution 1e-8 and model size 1000. A null application pointer
    // makes the handle itself the application pointer.
    explicit dimension_system(void* application = nullptr, KLN_MEMORY_FUNCTIONS* memory = nullptr);
    // Resolutions out of bounds (1e-20 < linear < 1e20 and 1e-10 < size <
    // 1e10) are replaced by the defaults, and the host is told at every
    // registration of its callback table.
    dimension_system(double res_linear, double res_size, void* application = nullptr,
                     KLN_MEMORY_FUNCTIONS* memory = nullptr);
    ~dimension_system();
    dimension_system(const dimension_system&) = delete;
    dimension_system& operator=(const dimension_system&) = delete;

    // --- Host callbacks ------------------------------------------------------
    int register_frustum_functions(KLN_frustum_functions* functions);
    void enquire_frustum_functions(KLN_frustum_functions* functions);
    int register_maths_frustum_functions(KLN_maths_frustum_functions* functions);
    void enquire_maths_frustum_functions(KLN_maths_frustum_functions* functions);

    // --- Evaluation ----------------------------------------------------------
    KLN_evaluation_type evaluate(int n, g_node** g, KLN_solving_mode mode);
    KLN_evaluation_type evaluate_partitions(int np, void** p, int n, g_node** g, KLN_solving_mode mode);
    KLN_evaluation_type re_evaluate(int n, g_node** g, int flag, KLN_solving_mode mode);
    KLN_evaluation_type re_evaluate_partitions(int np, void** p, int n, g_node** g, int flag,
                                               KLN_solving_mode mode);
    int old_re_evaluate(int n, g_node** g, int flag, KLN_solving_mode mode);
    KLN_evaluation_type next_re_evaluate_type(int n, g_node** g, KLN_solving_mode mode);
    KLN_evaluation_type dynamic_evaluate(int n, g_node** g, double (**t)[3], double* v,
                                         KLN_dragging_transformation* dt, KLN_dragging_result* r,
                                         KLN_dragging_option o, KLN_solving_mode mode);
    KLN_evaluation_type dynamic_evaluate_partitions(int np, void** p, int n, g_node** g, double (**t)[3],
                                                    double* v, KLN_dragging_transformation* dt,
                                                    KLN_dragging_result* r, KLN_dragging_option o,
                                                    KLN_solving_mode mode);
    int old_transform_and_evaluate(int n, g_node** g, double (**t)[3], double* v, KLN_dragging_transformation* dt,
                                   KLN_dragging_option o, KLN_dragging_result* r, KLN_solving_mode mode);
    int old_transform_and_evaluate(int n, g_node** g, double (**t)[3], double* v, KLN_dragging_option o,
                                   KLN_dragging_result* r, KLN_solving_mode mode);
    int old_transform_and_evaluate(int n, g_node** g, double (*const t)[3], double* v, KLN_dragging_option o,
                                   KLN_dragging_result* r, KLN_solving_mode mode);
    KLN_m_and_e_outcome move_and_evaluate(int n, g_node** g, double (**t)[3], double* v, double* w,
                                          KLN_solving_mode mode);
    void undo_evaluation(KLN_undo_mode mode);
    void undo_evaluation_partitions(int np, void** p, KLN_undo_mode mode);
    KLN_evaluated_outcome is_evaluated();
    KLN_evaluation_type last_evaluation_type();
    KLN_evaluation_type last_evaluation_type(d_node* node);
    KLN_evaluation_type last_evaluation_type(e_node* node);
    KLN_evaluation_type last_evaluation_type(g_node* node);
    KLN_evaluation_type last_evaluation_type(p_node* node);
    KLN_evaluation_type last_evaluation_type(r_node* node);
    KLN_evaluation_type last_evaluation_type(v_node* node);
    KLN_task_outcome run_single_task(void* tasks, int index);

    // --- Model building ------------------------------------------------------
    g_node* add_g(void* application);
    d_node* add_d(void* application, g_node* g1, g_node* g2);
    d_node* add_d(void* application, g_node* g, v_node* v);
    d_node* add_d(void* application, g_node* g1, g_node* g2, g_node* g3);
    d_node* add_d(void* application, g_node* g1, g_node* g2, g_node* g3, g_node* g4);
    d_node* add_d(void* application, p_node* p1, p_node* p2);
    e_node* add_e(double value);
    e_node* add_e(void* application);
    e_node* add_e(void* application, double value);
    v_node* add_v(void* application);
    v_node* add_v(void* application, d_node* d);
    v_node* add_v(void* application, r_node* r);
    r_node* add_r(void* application, g_node* g);
    g_node* add_copy_g(void* application, g_node* g);
    g_node* add_offset_g(void* application, g_node* g);
    g_node* add_pattern(void* application, g_node* g);
    g_node* add_pattern_2d(void* application, g_node* g1, g_node* g2);
    g_node* add_relative_transform(void* application);
    int add_g_to_e(void* application, e_node* e, g_node* g);
    int add_v_to_e(void* application, e_node* e, v_node* v);
    int add_v_to_e(double coefficient, e_node* e, v_node* v);
    int add_p_to_e(void* application, e_node* e, p_node* p);
    void erase(d_node* node);
    void erase(e_node* node);
    void erase(g_node* node);
    void erase(p_node* node);
    void erase(r_node* node);
    void erase(v_node* node);
    void fix(g_node* node);
    void fix(p_node* node);
    void freeze(g_node* node);
    void change_pointer(d_node* node, void* application);
    void change_pointer(e_node* node, void* application);
    void change_pointer(g_node* node, void* application);
    void change_pointer(p_node* node, void* application);
    void change_pointer(r_node* node, void* application);
    void change_pointer(v_node* node, void* application);
    void set_label(d_node* node, const char* label);
    void set_label(e_node* node, const char* label);
    void set_label(g_node* node, const char* label);
    void set_label(p_node* node, const char* label);
    void set_label(r_node* node, const char* label);
    void set_label(v_node* node, const char* label);
    void changed(d_node* node, KLN_changed_longevity longevity);
    void changed(e_node* node, KLN_changed_longevity longevity);
    void changed(g_node* node, KLN_changed_longevity longevity);
    void changed(r_node* node, KLN_changed_longevity longevity);
    void reset(int full);
    void reset(d_node* node);
    void reset(e_node* node);
    void reset(g_node* node);
    void reset(p_node* node);
    void reset(r_node* node);
    void reset(v_node* node);
    int move_to_set(g_node* g, g_node* set);
    KLN_chirality_status change_chirality(d_node* d, g_node* g1, g_node* g2);

    // --- Splines and conics --------------------------------------------------
    g_node* add_spline_g(void* application, KLN_bs_data* data, KLN_bs_status* status);
    KLN_bs_status replace_spline(g_node* g, KLN_bs_data* data);
    KLN_bs_status update_spline(g_node* g, KLN_bs_data* data);
    KLN_bs_status enquire_spline(g_node* g, KLN_bs_data* data);
    KLN_bs_status spline_evaluator(g_node* g, double t, int n_derivs, KLN_discontinuity_side side, double* out);
    KLN_bs_status spline_discontinuities(g_node* g, int order, int* count, double* parameters);
    KLN_bs_status spline_parameter_limits(g_node* g, double* low, double* high);
    KLN_bs_status transform_spline(g_node* g, double (*m)[3]);
    g_node* add_conic_g(void* application, KLN_conic_data* data, KLN_conic_status* status);
    KLN_conic_status update_conic(g_node* g, KLN_conic_data* data);
    KLN_conic_status enquire_conic(g_node* g, KLN_conic_data* data);
    KLN_conic_status conic_evaluator(g_node* g, double t, int n_derivs, double* out);
    KLN_conic_status transform_conic(g_node* g, double (*m)[3]);
    unsigned int update_extensions(g_node* g);

    // --- Relation and list enquiries -----------------------------------------
    // Counted enquiries return the number of related nodes and fill the given
    // arrays (either may be null) up to `count` entries.
    int get_d_of_g(g_node* g, int count, d_node** nodes, void** pointers);
    int get_d_of_p(p_node* p, int count, d_node** nodes, void** pointers);
    int get_d_of_v(v_node* v, int count, d_node** nodes, void** pointers);
    int get_e_of_g(g_node* g, int count, e_node** nodes, void** pointers);
    int get_e_of_p(p_node* p, int count, e_node** nodes, void** pointers);
    int get_e_of_v(v_node* v, int count, e_node** nodes, void** pointers);
    int get_g_of_d(d_node* d, int count, g_node** nodes, void** pointers);
    int get_g_of_e(e_node* e, int count, g_node** nodes, void** pointers);
    int get_g_of_g(g_node* g, int count, g_node** nodes, void** pointers);
    int get_g_of_p(p_node* p, g_node** nodes, void** pointers);
    int get_g_of_r(r_node* r, g_node** nodes, void** pointers);
    int get_p_of_d(d_node* d, int count, p_node** nodes, void** pointers);
    int get_p_of_e(e_node* e, int count, p_node** nodes, void** pointers);
    int get_p_of_g(g_node* g, int count, p_node** nodes, void** pointers);
    int get_r_of_g(g_node* g, int count, r_node** nodes, void** pointers);
    int get_r_of_v(v_node* v, r_node** nodes, void** pointers);
    int get_s_of_g(g_node* g, g_node** nodes, void** pointers);
    int get_v_of_d(d_node* d, v_node** nodes, void** pointers);
    int get_v_of_e(e_node* e, int count, v_node** nodes, void** pointers);
    int get_v_of_r(r_node* r, v_node** nodes, void** pointers);
    int list_d_nodes(int count, d_node** nodes, v_node** variables, void** pointers);
    int list_e_nodes(int count, e_node** nodes, void** pointers);
    int list_g_nodes(int count, g_node** nodes, void** pointers);
    int list_p_nodes(int count, p_node** nodes, void** pointers);
    int list_r_nodes(int count, r_node** nodes, v_node** variables, void** pointers);
    int list_v_nodes(int count, v_node** nodes, void** pointers);
    KLN_dos_status list_singular_d_nodes(int* found, int count, d_node** nodes, void** pointers);
    KLN_dos_status list_singular_e_nodes(int* found, int count, e_node** nodes, void** pointers);
    KLN_dos_status list_singular_r_nodes(int* found, int count, r_node** nodes, void** pointers);
    void* application_pointer(d_node* node);
    void* application_pointer(e_node* node);
    void* application_pointer(g_node* node);
    void* application_pointer(p_node* node);
    void* application_pointer(r_node* node);
    void* application_pointer(v_node* node);

    // --- Statuses, values and freedoms ---------------------------------------
    d_node_status status(d_node* node);
    d_node_status status(e_node* node);
    d_node_status status(r_node* node);
    g_node_status status(g_node* node);
    g_node_status status(p_node* node);
    g_node_status status(v_node* node);
    double value(v_node* node);
    KLN_measured_status measured_value(d_node* node, double* value);
    int enquire_winding_angle(d_node* node, double* angle);
    int underdefined_status(g_node* node);
    KLN_dof_result_status underdefined_dof(g_node* node, int* rotations, int* translations, int* radius,
                                           int* second_radius, KLN_dof_info_type* first_info, double* first_vector,
                                           KLN_dof_info_type* second_info, double* second_vector);
    KLN_dos_status degree_of_singularity(int* singular);

    // --- Help points, transforms and patterns --------------------------------
    void help_point(g_node* g, d_node* d, double* point);
    double help_parameter(g_node* g, d_node* d);
    int help_parameters(d_node* d, double* parameters);
    void equal_distance_help_point(g_node* g1, g_node* g2, d_node* d, double* point);
    int equal_distance_help_parameter(g_node* g1, g_node* g2, d_node* d, double* parameter);
    int transform(g_node* g, double (*const matrix)[3], double* first_offset, double* second_offset,
                  double* scale);
    int transform_from_initial(g_node* g, double (*const matrix)[3], double* first_offset,
                               double* second_offset, double* scale);
    int query_copy_transform(g_node* g, double (*matrix)[3]);
    double query_offset_distance(g_node* g, KLN_offset_side* side);
    double pattern_value(g_node* g);
    void pattern_2d_value(g_node* g, double* first, double* second);

    // --- Checks and satisfaction ---------------------------------------------
    KLN_check_result check(g_node* g1, g_node* g2, double* const direction);
    KLN_check_result check(void* dimension, g_node* g1, g_node* g2, g_node* g3, g_node* g4);
    KLN_check_result check(KLN_d_type type, g_node* g1, g_node* g2, g_node* g3, g_node* g4);
    KLN_satisfied_status satisfied(d_node* node, double linear, double size);
    KLN_satisfied_status satisfied(e_node* node, double linear, double size);
    KLN_satisfied_status satisfied(r_node* node, double linear, double size);
    KLN_satisfied_status model_satisfied(int check_help_points, double linear, double size);
    KLN_constraint_balance_result constraint_balance(int* freedoms, int* constraints, int* rigid_motions);
    p_node* parameter_node(void* application, d_node* d, KLN_constraint_end end);
    p_node* parameter_node(void* application, g_node* g, d_node* d);

    // --- Options and versions ------------------------------------------------
    KLN_set_option_return set_option(int key, int value);
    void set_option(KLN_option option);
    KLN_set_option_return option_state(int key, int* value);
    KLN_set_option_return option_default(int key, int* value);
    void set_non_algebraic(int flag);
    void get_version(KLN_version_info* version);
    KLN_behaviour_version_result set_behaviour_version(KLN_version_info version);
    KLN_behaviour_version_result get_behaviour_version(KLN_version_info* version);
    int get_all_behaviour_versions(int n, KLN_version_info* versions);

    // --- Journal and debug transmit ------------------------------------------
    // A switch: starts journalling on the named file when the system has no
    // journal (1), else ends it (0).
    int journal(const char* name);
    int journal_by_name(const char* name, unsigned int options, int sample_count);
    int journal_by_ptr(KLN2_file* file, unsigned int options, int sample_count);
    int debug_xmit(const char* name, int sample_count, int flush);

    // --- Automatic constraining and dimensioning -----------------------------
    KLN_autocon_result autoconstrain(double linear_tolerance, double angular_tolerance, int direction_types,
                                     g_node** list1, int count1, g_node** list2, int count2, g_node** list3,
                                     int count3, g_node** list4, int count4, g_node** list5, int count5,
                                     g_node** list6, int count6);
    KLN_autocon_result autoconstrain(KLN_autocon_options* options);
    KLN_autodim_status autodimension();
    KLN_autodim_status autodimension(KLN_autodim_options* options);
    void add_autodimension_mask(KLN_autodim_g_type g_type1, KLN_autodim_g_type g_type2, KLN_autodim_d_type d_type,
                                KLN_autodim_mask_option option, int count, g_node** list1, g_node** list2,
                                double* direction, g_node* node);
    int deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type);
    int deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1);
    int deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1,
                           g_node* g2);
    int deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1,
                           g_node* g2, g_node* g3);
    int deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type, g_node* g1,
                           g_node* g2, g_node* g3, g_node* g4);

private:
    KLN2_system_core* core() const { return core_; }

    // The two words of the handle, in this order; the profile library calls
    // the second with the first, so the layout must not change.
    KLN2_system_core* core_;
    KLN2_kln_itf* (*profile_interface_getter_)(void*);
};

// --- Exported globals and C functions ---------------------------------------

extern "C" {

// The application pointer of the public call in progress; set by every call
// and restored at its end, left set by construction. Not protected by a lock.
KLN2_API extern void* KLN_application_pointer;

KLN2_API KLN2_file* KLN2_file_construct_full(KLN2_file* file, std::FILE* stream,
                                             std::size_t (*write)(const void*, std::size_t, std::size_t,
                                                                  std::FILE*),
                                             int (*flush)(std::FILE*));

// Creation and deletion.
KLN2_API dimension_system* KLN_dimension_system();
KLN2_API dimension_system* KLN_dimension_system1(void* application);
KLN2_API dimension_system* KLN_dimension_system2(double res_linear, double res_size);
KLN2_API dimension_system* KLN_dimension_system3(double res_linear, double res_size, void* application);
KLN2_API dimension_system* KLN_dimension_system4(double res_linear, double res_size, void* application,
                                                 KLN_MEMORY_FUNCTIONS* memory);
KLN2_API void KLN_delete_dimension_system(dimension_system* system);
KLN2_API void KLN_register_thread();
KLN2_API void KLN_unregister_thread();

// Host callbacks.
KLN2_API int KLN_register_frustum_functions(dimension_system* s, KLN_frustum_functions* functions);
KLN2_API void KLN_enquire_frustum_functions(dimension_system* s, KLN_frustum_functions* functions);
KLN2_API int KLN_register_maths_frustum_functions(dimension_system* s, KLN_maths_frustum_functions* functions);
KLN2_API void KLN_enquire_maths_frustum_functions(dimension_system* s, KLN_maths_frustum_functions* functions);

// Evaluation.
KLN2_API KLN_evaluation_type KLN_evaluate(dimension_system* s);
KLN2_API KLN_evaluation_type KLN_evaluate_sr(dimension_system* s, int n, g_node** g);
KLN2_API KLN_evaluation_type KLN_evaluate_mode(dimension_system* s, int n, g_node** g, KLN_solving_mode mode);
KLN2_API KLN_evaluation_type KLN_evaluate_partitions(dimension_system* s, int np, void** p, int n, g_node** g,
                                                     KLN_solving_mode mode);
KLN2_API KLN_evaluation_type KLN_re_evaluate(dimension_system* s, int flag);
KLN2_API KLN_evaluation_type KLN_re_evaluate_sr(dimension_system* s, int n, g_node** g, int flag);
KLN2_API KLN_evaluation_type KLN_re_evaluate_mode(dimension_system* s, int n, g_node** g, int flag,
                                                  KLN_solving_mode mode);
KLN2_API KLN_evaluation_type KLN_re_evaluate_partitions(dimension_system* s, int np, void** p, int n, g_node** g,
                                                        int flag, KLN_solving_mode mode);
KLN2_API int KLN_old_re_evaluate(dimension_system* s, int flag);
KLN2_API int KLN_old_re_evaluate_sr(dimension_system* s, int n, g_node** g, int flag);
KLN2_API int KLN_old_re_evaluate_mode(dimension_system* s, int n, g_node** g, int flag, KLN_solving_mode mode);
KLN2_API KLN_evaluation_type KLN_next_re_evaluate_type_mode(dimension_system* s, int n, g_node** g,
                                                            KLN_solving_mode mode);
KLN2_API KLN_evaluation_type KLN_dynamic_evaluateg(dimension_system* s, int n, g_node** g, double (**t)[3],
                                                   double* v, KLN_dragging_transformation* dt,
                                                   KLN_dragging_result* r, KLN_dragging_option o,
                                                   KLN_solving_mode mode);
KLN2_API KLN_evaluation_type KLN_dynamic_evaluate_partitionsg(dimension_system* s, int np, void** p, int n,
                                                              g_node** g, double (**t)[3], double* v,
                                                              KLN_dragging_transformation* dt,
                                                              KLN_dragging_result* r, KLN_dragging_option o,
                                                              KLN_solving_mode mode);
KLN2_API int KLN_old_transform_and_evaluate(dimension_system* s, int n, g_node** g, double (*const t)[3],
                                            double* v, KLN_dragging_option o, KLN_dragging_result* r);
KLN2_API int KLN_old_transform_and_evaluate2(dimension_system* s, int n, g_node** g, double (**t)[3], double* v,
                                             KLN_dragging_option o, KLN_dragging_result* r);
KLN2_API int KLN_old_transform_and_evaluate3(dimension_system* s, int n, g_node** g, double (**t)[3], double* v,
                                             KLN_dragging_transformation* dt, KLN_dragging_option o,
                                             KLN_dragging_result* r, KLN_solving_mode mode);
KLN2_API int KLN_old_transform_and_eval2_mode(dimension_system* s, int n, g_node** g, double (**t)[3], double* v,
                                              KLN_dragging_option o, KLN_dragging_result* r,
                                              KLN_solving_mode mode);
KLN2_API int KLN_old_transform_and_evaluate_mode(dimension_system* s, int n, g_node** g, double (*const t)[3],
                                                 double* v, KLN_dragging_option o, KLN_dragging_result* r,
                                                 KLN_solving_mode mode);
KLN2_API KLN_m_and_e_outcome KLN_move_and_evaluate(dimension_system* s, int n, g_node** g, double (**t)[3],
                                                   double* v, double* w, KLN_solving_mode mode);
KLN2_API void KLN_undo_evaluation(dimension_system* s, KLN_undo_mode mode);
KLN2_API void KLN_undo_evaluation_partitions(dimension_system* s, int np, void** p, KLN_undo_mode mode);
KLN2_API KLN_evaluated_outcome KLN_is_evaluated(dimension_system* s);
KLN2_API KLN_evaluation_type KLN_last_evaluation_type(dimension_system* s);
KLN2_API KLN_evaluation_type KLN_last_evaluation_type_d(dimension_system* s, d_node* node);
KLN2_API KLN_evaluation_type KLN_last_evaluation_type_e(dimension_system* s, e_node* node);
KLN2_API KLN_evaluation_type KLN_last_evaluation_type_g(dimension_system* s, g_node* node);
KLN2_API KLN_evaluation_type KLN_last_evaluation_type_p(dimension_system* s, p_node* node);
KLN2_API KLN_evaluation_type KLN_last_evaluation_type_r(dimension_system* s, r_node* node);
KLN2_API KLN_evaluation_type KLN_last_evaluation_type_v(dimension_system* s, v_node* node);
KLN2_API KLN_task_outcome KLN_run_single_task(dimension_system* s, void* tasks, int index);

// Model building.
KLN2_API g_node* KLN_add_g(dimension_system* s, void* application);
KLN2_API d_node* KLN_add_d(dimension_system* s, void* application, g_node* g1, g_node* g2);
KLN2_API d_node* KLN_add_d3(dimension_system* s, void* application, g_node* g1, g_node* g2, g_node* g3);
KLN2_API d_node* KLN_add_d4(dimension_system* s, void* application, g_node* g1, g_node* g2, g_node* g3,
                            g_node* g4);
KLN2_API d_node* KLN_add_dp(dimension_system* s, void* application, p_node* p1, p_node* p2);
KLN2_API d_node* KLN_add_dv(dimension_system* s, void* application, g_node* g, v_node* v);
KLN2_API e_node* KLN_add_e(dimension_system* s, void* application);
KLN2_API e_node* KLN_add_e_pointer_value(dimension_system* s, void* application, double value);
KLN2_API e_node* KLN_add_e_value(dimension_system* s, double value);
KLN2_API v_node* KLN_add_v(dimension_system* s, void* application);
KLN2_API v_node* KLN_add_vd(dimension_system* s, void* application, d_node* d);
KLN2_API v_node* KLN_add_vr(dimension_system* s, void* application, r_node* r);
KLN2_API r_node* KLN_add_r(dimension_system* s, void* application, g_node* g);
KLN2_API g_node* KLN_add_copy_g(dimension_system* s, void* application, g_node* g);
KLN2_API g_node* KLN_add_offset_g(dimension_system* s, void* application, g_node* g);
KLN2_API g_node* KLN_add_pattern(dimension_system* s, void* application, g_node* g);
KLN2_API g_node* KLN_add_pattern_2d(dimension_system* s, void* application, g_node* g1, g_node* g2);
KLN2_API g_node* KLN_add_relative_transform(dimension_system* s, void* application);
KLN2_API int KLN_add_g_to_e(dimension_system* s, void* application, e_node* e, g_node* g);
KLN2_API int KLN_add_v_to_e(dimension_system* s, void* application, e_node* e, v_node* v);
KLN2_API int KLN_add_v_to_e_value(dimension_system* s, double coefficient, e_node* e, v_node* v);
KLN2_API int KLN_add_p_to_e(dimension_system* s, void* application, e_node* e, p_node* p);
KLN2_API void KLN_erase_d(dimension_system* s, d_node* node);
KLN2_API void KLN_erase_e(dimension_system* s, e_node* node);
KLN2_API void KLN_erase_g(dimension_system* s, g_node* node);
KLN2_API void KLN_erase_p(dimension_system* s, p_node* node);
KLN2_API void KLN_erase_r(dimension_system* s, r_node* node);
KLN2_API void KLN_erase_v(dimension_system* s, v_node* node);
KLN2_API void KLN_fix(dimension_system* s, g_node* node);
KLN2_API void KLN_fix_p(dimension_system* s, p_node* node);
KLN2_API void KLN_freeze(dimension_system* s, g_node* node);
KLN2_API void KLN_change_d_pointer(dimension_system* s, d_node* node, void* application);
KLN2_API void KLN_change_e_pointer(dimension_system* s, e_node* node, void* application);
KLN2_API void KLN_change_g_pointer(dimension_system* s, g_node* node, void* application);
KLN2_API void KLN_change_p_pointer(dimension_system* s, p_node* node, void* application);
KLN2_API void KLN_change_r_pointer(dimension_system* s, r_node* node, void* application);
KLN2_API void KLN_change_v_pointer(dimension_system* s, v_node* node, void* application);
KLN2_API void KLN_set_d_label(dimension_system* s, d_node* node, const char* label);
KLN2_API void KLN_set_e_label(dimension_system* s, e_node* node, const char* label);
KLN2_API void KLN_set_g_label(dimension_system* s, g_node* node, const char* label);
KLN2_API void KLN_set_p_label(dimension_system* s, p_node* node, const char* label);
KLN2_API void KLN_set_r_label(dimension_system* s, r_node* node, const char* label);
KLN2_API void KLN_set_v_label(dimension_system* s, v_node* node, const char* label);
KLN2_API void KLN_changed_d(dimension_system* s, d_node* node, KLN_changed_longevity longevity);
KLN2_API void KLN_changed_e(dimension_system* s, e_node* node, KLN_changed_longevity longevity);
KLN2_API void KLN_changed_g(dimension_system* s, g_node* node, KLN_changed_longevity longevity);
KLN2_API void KLN_changed_r(dimension_system* s, r_node* node, KLN_changed_longevity longevity);
KLN2_API void KLN_reset(dimension_system* s, int full);
KLN2_API void KLN_reset_d(dimension_system* s, d_node* node);
KLN2_API void KLN_reset_e(dimension_system* s, e_node* node);
KLN2_API void KLN_reset_g(dimension_system* s, g_node* node);
KLN2_API void KLN_reset_p(dimension_system* s, p_node* node);
KLN2_API void KLN_reset_r(dimension_system* s, r_node* node);
KLN2_API void KLN_reset_v(dimension_system* s, v_node* node);
KLN2_API int KLN_move_to_set(dimension_system* s, g_node* g, g_node* set);
KLN2_API KLN_chirality_status KLN_change_chirality(dimension_system* s, d_node* d, g_node* g);
KLN2_API KLN_chirality_status KLN_change_chirality_ex(dimension_system* s, d_node* d, g_node* g1, g_node* g2);

// Splines and conics.
KLN2_API g_node* KLN_add_spline_g(dimension_system* s, void* application, KLN_bs_data* data,
                                  KLN_bs_status* status);
KLN2_API KLN_bs_status KLN_replace_spline(dimension_system* s, g_node* g, KLN_bs_data* data);
KLN2_API KLN_bs_status KLN_update_spline(dimension_system* s, g_node* g, KLN_bs_data* data);
KLN2_API KLN_bs_status KLN_enquire_spline(dimension_system* s, g_node* g, KLN_bs_data* data);
KLN2_API KLN_bs_status KLN_spline_evaluator(dimension_system* s, g_node* g, double t, int n_derivs,
                                            KLN_discontinuity_side side, double* out);
KLN2_API KLN_bs_status KLN_spline_discontinuities(dimension_system* s, g_node* g, int order, int* count,
                                                  double* parameters);
KLN2_API KLN_bs_status KLN_spline_parameter_limits(dimension_system* s, g_node* g, double* low, double* high);
KLN2_API KLN_bs_status KLN_transform_spline(dimension_system* s, g_node* g, double (*m)[3]);
KLN2_API g_node* KLN_add_conic_g(dimension_system* s, void* application, KLN_conic_data* data,
                                 KLN_conic_status* status);
KLN2_API KLN_conic_status KLN_update_conic(dimension_system* s, g_node* g, KLN_conic_data* data);
KLN2_API KLN_conic_status KLN_enquire_conic(dimension_system* s, g_node* g, KLN_conic_data* data);
KLN2_API KLN_conic_status KLN_conic_evaluator(dimension_system* s, g_node* g, double t, int n_derivs,
                                              double* out);
KLN2_API KLN_conic_status KLN_transform_conic(dimension_system* s, g_node* g, double (*m)[3]);
KLN2_API unsigned int KLN_update_extensions(dimension_system* s, g_node* g);

// Relation and list enquiries.
KLN2_API int KLN_get_d_of_g(dimension_system* s, g_node* g, int count, d_node** nodes, void** pointers);
KLN2_API int KLN_get_d_of_p(dimension_system* s, p_node* p, int count, d_node** nodes, void** pointers);
KLN2_API int KLN_get_d_of_v(dimension_system* s, v_node* v, int count, d_node** nodes, void** pointers);
KLN2_API int KLN_get_e_of_g(dimension_system* s, g_node* g, int count, e_node** nodes, void** pointers);
KLN2_API int KLN_get_e_of_p(dimension_system* s, p_node* p, int count, e_node** nodes, void** pointers);
KLN2_API int KLN_get_e_of_v(dimension_system* s, v_node* v, int count, e_node** nodes, void** pointers);
KLN2_API int KLN_get_g_of_d(dimension_system* s, d_node* d, int count, g_node** nodes, void** pointers);
KLN2_API int KLN_get_g_of_e(dimension_system* s, e_node* e, int count, g_node** nodes, void** pointers);
KLN2_API int KLN_get_g_of_g(dimension_system* s, g_node* g, int count, g_node** nodes, void** pointers);
KLN2_API int KLN_get_g_of_p(dimension_system* s, p_node* p, g_node** nodes, void** pointers);
KLN2_API int KLN_get_g_of_r(dimension_system* s, r_node* r, g_node** nodes, void** pointers);
KLN2_API int KLN_get_p_of_d(dimension_system* s, d_node* d, int count, p_node** nodes, void** pointers);
KLN2_API int KLN_get_p_of_e(dimension_system* s, e_node* e, int count, p_node** nodes, void** pointers);
KLN2_API int KLN_get_p_of_g(dimension_system* s, g_node* g, int count, p_node** nodes, void** pointers);
KLN2_API int KLN_get_r_of_g(dimension_system* s, g_node* g, int count, r_node** nodes, void** pointers);
KLN2_API int KLN_get_r_of_v(dimension_system* s, v_node* v, r_node** nodes, void** pointers);
KLN2_API int KLN_get_s_of_g(dimension_system* s, g_node* g, g_node** nodes, void** pointers);
KLN2_API int KLN_get_v_of_d(dimension_system* s, d_node* d, v_node** nodes, void** pointers);
KLN2_API int KLN_get_v_of_e(dimension_system* s, e_node* e, int count, v_node** nodes, void** pointers);
KLN2_API int KLN_get_v_of_r(dimension_system* s, r_node* r, v_node** nodes, void** pointers);
// The listings take the count before the handle.
KLN2_API int KLN_list_d_nodes(int count, dimension_system* s, d_node** nodes, v_node** variables,
                              void** pointers);
KLN2_API int KLN_list_e_nodes(int count, dimension_system* s, e_node** nodes, void** pointers);
KLN2_API int KLN_list_g_nodes(int count, dimension_system* s, g_node** nodes, void** pointers);
KLN2_API int KLN_list_p_nodes(int count, dimension_system* s, p_node** nodes, void** pointers);
KLN2_API int KLN_list_r_nodes(int count, dimension_system* s, r_node** nodes, v_node** variables,
                              void** pointers);
KLN2_API int KLN_list_v_nodes(int count, dimension_system* s, v_node** nodes, void** pointers);
// The singular listings take the result pointer and the count before the handle.
KLN2_API KLN_dos_status KLN_list_singular_d_nodes(int* found, int count, dimension_system* s, d_node** nodes,
                                                  void** pointers);
KLN2_API KLN_dos_status KLN_list_singular_e_nodes(int* found, int count, dimension_system* s, e_node** nodes,
                                                  void** pointers);
KLN2_API KLN_dos_status KLN_list_singular_r_nodes(int* found, int count, dimension_system* s, r_node** nodes,
                                                  void** pointers);
KLN2_API void* KLN_application_d_pointer(dimension_system* s, d_node* node);
KLN2_API void* KLN_application_e_pointer(dimension_system* s, e_node* node);
KLN2_API void* KLN_application_g_pointer(dimension_system* s, g_node* node);
KLN2_API void* KLN_application_p_pointer(dimension_system* s, p_node* node);
KLN2_API void* KLN_application_r_pointer(dimension_system* s, r_node* node);
KLN2_API void* KLN_application_v_pointer(dimension_system* s, v_node* node);

// Statuses, values and freedoms.
KLN2_API d_node_status KLN_status_d(dimension_system* s, d_node* node);
KLN2_API d_node_status KLN_status_e(dimension_system* s, e_node* node);
KLN2_API d_node_status KLN_status_r(dimension_system* s, r_node* node);
KLN2_API g_node_status KLN_status_g(dimension_system* s, g_node* node);
KLN2_API g_node_status KLN_status_p(dimension_system* s, p_node* node);
KLN2_API g_node_status KLN_status_v(dimension_system* s, v_node* node);
KLN2_API double KLN_value(dimension_system* s, v_node* node);
KLN2_API KLN_measured_status KLN_measured_value(dimension_system* s, d_node* node, double* value);
KLN2_API int KLN_enquire_winding_angle(dimension_system* s, d_node* node, double* angle);
KLN2_API int KLN_underdefined_status(dimension_system* s, g_node* node);
KLN2_API KLN_dof_result_status KLN_underdefined_dof(dimension_system* s, g_node* node, int* rotations,
                                                    int* translations, int* radius, int* second_radius,
                                                    KLN_dof_info_type* first_info, double* first_vector,
                                                    KLN_dof_info_type* second_info, double* second_vector);
KLN2_API KLN_dos_status KLN_degree_of_singularity(dimension_system* s, int* singular);

// Help points, transforms and patterns.
KLN2_API void KLN_help_point(dimension_system* s, g_node* g, d_node* d, double* point);
KLN2_API double KLN_help_parameter(dimension_system* s, g_node* g, d_node* d);
KLN2_API int KLN_help_parameters(dimension_system* s, d_node* d, double* parameters);
KLN2_API void KLN_equal_distance_help_point(dimension_system* s, g_node* g1, g_node* g2, d_node* d,
                                            double* point);
KLN2_API int KLN_equal_distance_help_parameter(dimension_system* s, g_node* g1, g_node* g2, d_node* d,
                                               double* parameter);
KLN2_API int KLN_enquire_transform(dimension_system* s, g_node* g, double (*const matrix)[3], double* first_offset,
                                   double* second_offset, double* scale);
KLN2_API int KLN_enquire_transform_from_initial(dimension_system* s, g_node* g, double (*const matrix)[3],
                                                double* first_offset, double* second_offset, double* scale);
KLN2_API int KLN_query_copy_transform(dimension_system* s, g_node* g, double (*matrix)[3]);
KLN2_API double KLN_query_offset_distance(dimension_system* s, g_node* g, KLN_offset_side* side);
KLN2_API double KLN_pattern_value(dimension_system* s, g_node* g);
KLN2_API void KLN_pattern_2d_value(dimension_system* s, g_node* g, double* first, double* second);

// Checks and satisfaction.
KLN2_API KLN_check_result KLN_check_directed(dimension_system* s, g_node* g1, g_node* g2, double* const direction);
KLN2_API KLN_check_result KLN_check_dimension(dimension_system* s, void* dimension, g_node* g1, g_node* g2,
                                              g_node* g3, g_node* g4);
KLN2_API KLN_check_result KLN_check_type(dimension_system* s, KLN_d_type type, g_node* g1, g_node* g2, g_node* g3,
                                         g_node* g4);
KLN2_API KLN_satisfied_status KLN_d_satisfied(dimension_system* s, d_node* node, double linear, double size);
KLN2_API KLN_satisfied_status KLN_e_satisfied(dimension_system* s, e_node* node, double linear, double size);
KLN2_API KLN_satisfied_status KLN_r_satisfied(dimension_system* s, r_node* node, double linear, double size);
KLN2_API KLN_satisfied_status KLN_model_satisfied(dimension_system* s, int check_help_points, double linear,
                                                  double size);
KLN2_API KLN_constraint_balance_result KLN_constraint_balance(dimension_system* s, int* freedoms,
                                                              int* constraints, int* rigid_motions);
KLN2_API p_node* KLN_parameter_node(dimension_system* s, void* application, g_node* g, d_node* d);
KLN2_API p_node* KLN_parameter_node_at_end(dimension_system* s, void* application, d_node* d,
                                           KLN_constraint_end end);

// Options and versions.
KLN2_API void KLN_set_option(dimension_system* s, KLN_option option);
KLN2_API KLN_set_option_return KLN_set_option2(dimension_system* s, int key, int value);
KLN2_API KLN_set_option_return KLN_option_state(dimension_system* s, int key, int* value);
KLN2_API KLN_set_option_return KLN_option_default(dimension_system* s, int key, int* value);
KLN2_API void KLN_set_non_algebraic(dimension_system* s, int flag);
KLN2_API void KLN_get_version(dimension_system* s, KLN_version_info* version);
KLN2_API KLN_behaviour_version_result KLN_set_behaviour_version(dimension_system* s,
                                                                const KLN_version_info* version);
KLN2_API KLN_behaviour_version_result KLN_get_behaviour_version(dimension_system* s, KLN_version_info* version);
KLN2_API int KLN_get_all_behaviour_versions(dimension_system* s, int n, KLN_version_info* versions);

// Journal and debug transmit.
KLN2_API int KLN_journal(dimension_system* s);
KLN2_API int KLN_journal2(dimension_system* s, const char* name);
KLN2_API int KLN_journal_by_name(dimension_system* s, const char* name, unsigned int options, int sample_count);
KLN2_API int KLN_journal_by_ptr(dimension_system* s, KLN2_file* file, unsigned int options, int sample_count);
KLN2_API int KLN_debug_xmit(dimension_system* s);
KLN2_API int KLN_debug_xmit_opts(dimension_system* s, const char* name, int sample_count);
KLN2_API int KLN_debug_xmit_opts2(dimension_system* s, const char* name, int sample_count, int flush);

// Automatic constraining and dimensioning.
KLN2_API KLN_autocon_result KLN_autoconstrain(dimension_system* s, double linear_tolerance,
                                              double angular_tolerance, int direction_types, g_node** list1,
                                              int count1, g_node** list2, int count2, g_node** list3, int count3,
                                              g_node** list4, int count4, g_node** list5, int count5,
                                              g_node** list6, int count6);
KLN2_API KLN_autocon_result KLN_autoconstrain2(dimension_system* s, KLN_autocon_options* options);
KLN2_API KLN_autodim_status KLN_autodimension(dimension_system* s);
KLN2_API KLN_autodim_status KLN_autodimension2(dimension_system* s, KLN_autodim_options* options);
KLN2_API void KLN_add_autodimension_mask(dimension_system* s, KLN_autodim_g_type g_type1,
                                         KLN_autodim_g_type g_type2, KLN_autodim_d_type d_type,
                                         KLN_autodim_mask_option option, int count, g_node** list1,
                                         g_node** list2, double* direction, g_node* node);
KLN2_API int KLN_deduce_constraints0(dimension_system* s, double linear_tolerance, double angular_tolerance,
                                     KLN_d_type type);
KLN2_API int KLN_deduce_constraints1(dimension_system* s, double linear_tolerance, double angular_tolerance,
                                     KLN_d_type type, g_node* g1);
KLN2_API int KLN_deduce_constraints2(dimension_system* s, double linear_tolerance, double angular_tolerance,
                                     KLN_d_type type, g_node* g1, g_node* g2);
KLN2_API int KLN_deduce_constraints3(dimension_system* s, double linear_tolerance, double angular_tolerance,
                                     KLN_d_type type, g_node* g1, g_node* g2, g_node* g3);
KLN2_API int KLN_deduce_constraints4(dimension_system* s, double linear_tolerance, double angular_tolerance,
                                     KLN_d_type type, g_node* g1, g_node* g2, g_node* g3, g_node* g4);

} // extern "C"

#endif
