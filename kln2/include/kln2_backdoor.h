#ifndef KLN2_BACKDOOR_H
#define KLN2_BACKDOOR_H

// The diagnostic entry points of kln2lib, for test harnesses: switches that
// select alternative solving strategies, the work integers of the nodes,
// partition enquiries, reordering and shuffling of the node lists, forced
// failures and aborts, a timing manager, the random seed, the solve-status
// text and enumeration names. `system` is the host's dimension_system
// handle. The entry points that change solver behaviour are journalled,
// each entry opened by the comment "Backdoor call". A null system or node
// does nothing and answers 0, -1, false or null as each entry says.

#include "kln2_dimension_system.h"
#include "kln2_export.h"

class QTW_string;
class QTW_timing_mgr;
class KLN2_positioner;
class KLN2_rigidity_analyser_app;
class KLN2_rigidity_analyser_kln;

// The names of enumerators; null for a value without a name.
KLN2_API const char* KLN2_bd_enum_to_string(KLN2_abort_test_type value);
KLN2_API const char* KLN2_bd_enum_to_string(KLN_m_and_e_outcome value);
KLN2_API const char* KLN2_bd_enum_to_string(KLN_node_type value);
KLN2_API const char* KLN2_bd_enum_to_string(d_node_status value);

// Compares two solve-status texts of the system; 0 for a null system.
KLN2_API int KLN2_diff_solve_statuses(void* system, const QTW_string& first, const QTW_string& second, int* count,
                                      int* const numbers, QTW_string& message, QTW_string& differences);
// A string owned by the caller, freed with KLN2_erase_internal_string.
KLN2_API QTW_string* KLN2_get_internal_string();
KLN2_API void KLN2_erase_internal_string(QTW_string* text);
KLN2_API bool KLN2_solve_statuses_entry_string(void* system, int index, QTW_string& text);
KLN2_API bool KLN2_solve_statuses_output(void* system, QTW_string& text);

extern "C" {

KLN2_API int KLN2_available();
KLN2_API int KLN2_unit_tests(void* system);

// Solver switches (on: non-zero).
KLN2_API void KLN2_allow_num_occ(void* system, int on);
KLN2_API void KLN2_disable_partitioning(void* system);
KLN2_API void KLN2_enable_partitioning(void* system);
KLN2_API void KLN2_partition_solve_sigs(void* system, int on);
KLN2_API void KLN2_please_check_constraints(void* system);
KLN2_API void KLN2_pre_resolve_on(void* system, int on);
KLN2_API void KLN2_preprocess_rigid_dimensions(void* system, int on);
// Only 1 sets the switch.
KLN2_API void KLN2_prevent_low_s_index_resolves(void* system, int on);
KLN2_API void KLN2_set_all_numerical(void* system, int on);
KLN2_API void KLN2_set_compute_singular(void* system, int on);
KLN2_API void KLN2_set_curve_length_scaling(void* system, int on);
KLN2_API void KLN2_set_do_splitting(void* system, int on);
KLN2_API void KLN2_set_force_min_dist_drag(void* system, int on);
KLN2_API void KLN2_set_maintain_dependee_constraints(void* system, int on);
KLN2_API void KLN2_set_movement_of_failing_geometries(void* system, int on);
KLN2_API void KLN2_set_no_tform_prop(void* system, int on);
KLN2_API void KLN2_set_order_by_creation(void* system, int on);
KLN2_API void KLN2_set_order_kln(void* system, int on);
KLN2_API void KLN2_set_reparameterisation_allowed(void* system, int on);
KLN2_API void KLN2_set_splines_450(void* system, int on);
KLN2_API void KLN2_set_verify_derivatives(void* system, int on);
KLN2_API void KLN2_toggle_simplex_for_inequalities(void* system);
// Stores the size and answers the previous one; -1 for a null system.
KLN2_API int KLN2_set_max_partition_size(void* system, int size);
KLN2_API void KLN2_set_graph_pictures_level(void* system, int level);
KLN2_API int KLN2_get_graph_pictures_level(void* system);
KLN2_API void KLN2_set_journal_replay(void* system, int on);
KLN2_API void KLN2_set_force_dnodes_to_be_satisfied(void* system, int on);

// Context settings.
KLN2_API void KLN2_set_force_abort(void* system, KLN2_abort_test_type type);
KLN2_API void KLN2_set_lapack_cutoff(void* system, int cutoff);
KLN2_API void KLN2_set_timing(void* system, QTW_timing_mgr* manager);
KLN2_API void KLN2_seed_randomiser(void* system, unsigned int seed);
KLN2_API void KLN2_reset_journalling(void* system);
KLN2_API void KLN2_reset_tag(void* system);
// Process-wide: the diagnostic stream is standard output when on.
KLN2_API void KLN2_send_errors_to_stdout(void* system, int on);

// Work integers of the nodes and their lists.
KLN2_API int KLN2_d_int(d_node* node);
KLN2_API int KLN2_e_int(e_node* node);
KLN2_API int KLN2_g_int(g_node* node);
KLN2_API int KLN2_r_int(r_node* node);
KLN2_API int KLN2_h_int(d_node* d, g_node* g);
KLN2_API int KLN2_hr_int(r_node* r);
KLN2_API void KLN2_set_d_int(d_node* node, int value);
KLN2_API void KLN2_set_e_int(e_node* node, int value);
KLN2_API void KLN2_set_g_int(g_node* node, int value);
KLN2_API void KLN2_set_r_int(r_node* node, int value);
KLN2_API void KLN2_set_h_int(d_node* d, g_node* g, int value);
KLN2_API void KLN2_set_hr_int(r_node* r, int value);
KLN2_API void KLN2_order_lists(void* system);
KLN2_API void KLN2_reset_ints(void* system);
KLN2_API void KLN2_set_ints(void* system);
KLN2_API void KLN2_shuffle_lists(void* system, int also_numbers);

// Partitions.
KLN2_API int KLN2_number_of_partitions(void* system);
KLN2_API int KLN2_my_partition(g_node* node, void*** pointers);
KLN2_API int KLN2_get_part_d_of_node(void* node, void** handles, void** pointers);
KLN2_API int KLN2_get_part_e_of_node(void* node, void** handles, void** pointers);
KLN2_API int KLN2_get_part_g_of_node(void* node, void** handles, void** pointers);
KLN2_API int KLN2_get_part_r_of_node(void* node, void** handles, void** pointers);
KLN2_API int KLN2_get_part_v_of_node(void* node, void** handles, void** pointers);
KLN2_API int KLN2_partition_tag(g_node* node, int** tags, int* count);
// A new array: its length (partitions + 1), then one code per partition
// (-1 when not tested). Owned by the caller (delete[]); null for a null
// system.
KLN2_API int* KLN2_test_FO_generation(void* system);

// Forced failures, equations, patterns and tags.
KLN2_API int KLN2_force_fail(g_node* node);
KLN2_API void KLN2_set_force_fail(g_node* node, int on);
KLN2_API int KLN2_get_equation_implicit_rigidity(e_node* node);
KLN2_API KLN_e_type KLN2_get_equation_type(e_node* node);
KLN2_API double KLN2_pattern_value(g_node* node);
KLN2_API void KLN2_patt2d_values(g_node* node, double* first, double* second);
KLN2_API int KLN2_collection_tag(void* collection);
KLN2_API int KLN2_help_tag(d_node* d, g_node* g1, g_node* g2);
KLN2_API int KLN2_tag(void* node);
KLN2_API int KLN2_used_lc_solving(void* system);
KLN2_API int KLN2_used_num_occ(void* system);
KLN2_API const KLN2_rigidity_analyser_kln* KLN2_set_analyse_rigidity(const g_node* node,
                                                                     const KLN2_rigidity_analyser_app* analyser);
KLN2_API void KLN2_set_inspect_geometry_positioning(void* system, KLN2_positioner* positioner);

} // extern "C"

#endif
