#ifndef KLN3_JOURNAL_BACKDOOR_H
#define KLN3_JOURNAL_BACKDOOR_H

// The flat diagnostic entry points of kln3lib: switches that steer the
// solver's internal strategies, enquiries of internal state (partitions,
// dormancy, biases, aborts), setters of the debug integers that a transmit
// file shows for nodes, comments into the journal and a few process-wide
// settings. They take the host's dimension system first.
//
// Most of them act only while the system's backdoor switch is on (it starts
// on; KLN3_backdoor sets it) and are recorded in the journal, so that a
// replayed journal reproduces their effect. A tag setter never overwrites a
// non-zero integer; a debug transmit returns the integers to 0 at its end.

#include "kln3/include/kln3_dimension_system.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <cstddef>

class KLN3_i_graph_piece;
struct KLN3_backdoor_frustum_functions;
struct KLN3_register;



KLN3_API void KLN3_BD_set_option(KLN3_dimension_system* system, KLN3_BD_OPTION option, int value);
KLN3_API void KLN3_backdoor(KLN3_dimension_system* system, int on);
KLN3_API int KLN3_all_level_n_heap_checks_pass(KLN3_dimension_system* system);

KLN3_API void KLN3_always_lcs_dragging(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_drag_try_harder(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_dragging_biases(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_dragging_beats_biases(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_super_strong_biases(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_try_harder_solving_biases(KLN3_dimension_system* system, int on);

KLN3_API int KLN3_d_enquire_tag(KLN3_dimension_system* system, d_node* node);
KLN3_API int KLN3_e_enquire_tag(KLN3_dimension_system* system, e_node* node);
KLN3_API int KLN3_g_enquire_tag(KLN3_dimension_system* system, g_node* node);
KLN3_API int KLN3_p_enquire_tag(KLN3_dimension_system* system, p_node* node);
KLN3_API int KLN3_r_enquire_tag(KLN3_dimension_system* system, r_node* node);
KLN3_API int KLN3_v_g_enquire_tag(KLN3_dimension_system* system, v_node* node);

KLN3_API int KLN3_is_dormant(KLN3_dimension_system* system, d_node* node);
KLN3_API int KLN3_is_dormant(KLN3_dimension_system* system, e_node* node);
KLN3_API int KLN3_is_dormant(KLN3_dimension_system* system, r_node* node);
KLN3_API int KLN3_is_dormant(KLN3_dimension_system* system, g_node* node);
KLN3_API int KLN3_dormant_in_set(KLN3_dimension_system* system, g_node* node);

KLN3_API KLN3_outcome KLN3_enquire_bias_on_g(KLN3_dimension_system* system, g_node* node, KLN3_bias bias,
                                             KLN3_bias_component component, double* value);
KLN3_API KLN3_outcome KLN3_enquire_bias_on_p(KLN3_dimension_system* system, p_node* node, KLN3_bias bias,
                                             double* value);
KLN3_API KLN3_outcome KLN3_enquire_bias_on_v(KLN3_dimension_system* system, v_node* node, KLN3_bias bias,
                                             double* value);

KLN3_API void KLN3_get_behaviour_version(KLN3_dimension_system* system, KLN3_version_info* info);
KLN3_API void KLN3_set_behaviour_version_directly(KLN3_dimension_system* system, KLN3_version_info info);

KLN3_API int KLN3_graph_is_partitioned(KLN3_dimension_system* system);
KLN3_API int KLN3_n_partitions(KLN3_dimension_system* system);
KLN3_API KLN3_outcome KLN3_partition_of_index(KLN3_dimension_system* system, std::size_t index,
                                              KLN3_i_graph_piece& piece);

KLN3_API int KLN3_in_aborted_state(KLN3_dimension_system* system);
KLN3_API KLN3_backdoor_user_aborted_call_log KLN3_user_aborted_call_log(KLN3_dimension_system* system);

KLN3_API void KLN3_interp_computes(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_set_journal_replay(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_process_debug_receive(KLN3_dimension_system* system, int a, int b);
KLN3_API void KLN3_shuffle_lists(KLN3_dimension_system* system, int on);
KLN3_API void KLN3_register_backdoor_frustum_functions(KLN3_dimension_system* system,
                                                       KLN3_backdoor_frustum_functions* functions);
KLN3_API void KLN3_register_optional(KLN3_dimension_system* system, KLN3_register* r);
KLN3_API void KLN3_set_last_chance_solving_limit(KLN3_dimension_system* system, int limit);
// Stores the abort behaviour that the system's last-chance abort controllers
// follow.
KLN3_API void KLN3_set_abort_behaviour(KLN3_dimension_system* system, KLN3_backdoor_abort_behaviour behaviour);

KLN3_API void KLN3_set_next_tag_value(KLN3_dimension_system* system, int value);
KLN3_API void KLN3_start_new_tag_sequence(KLN3_dimension_system* system);
KLN3_API void KLN3_set_g_int(KLN3_dimension_system* system, g_node* node, int value);
KLN3_API void KLN3_set_d_int(KLN3_dimension_system* system, d_node* node, int value);
KLN3_API void KLN3_set_e_int(KLN3_dimension_system* system, e_node* node, int value);
KLN3_API void KLN3_set_p_int(KLN3_dimension_system* system, p_node* node, int value);
KLN3_API void KLN3_set_r_int(KLN3_dimension_system* system, r_node* node, int value);
KLN3_API void KLN3_set_v_int(KLN3_dimension_system* system, v_node* node, int value);
KLN3_API void KLN3_set_ap_int(KLN3_dimension_system* system, g_node* node, int value);
KLN3_API void KLN3_set_h_int(KLN3_dimension_system* system, d_node* dimension, g_node* node, int value);
KLN3_API void KLN3_set_g_creation_number(KLN3_dimension_system* system, g_node* node, int number);
KLN3_API void KLN3_change_constraint_pointer(KLN3_dimension_system* system, v_node* node, void* application);

KLN3_API void KLN3_wobble_model(KLN3_dimension_system* system, const char* text);
KLN3_API void KLN3_journal_comment(KLN3_dimension_system* system, const char* text);
KLN3_API void KLN3_journal_command_comment(KLN3_dimension_system* system, int command, const char* text);

// Process-wide settings (timing level and depth: see the timers).
KLN3_API void KLN3_set_graph_pictures_level(int level);
KLN3_API void KLN3_set_within_analyse(int value);
KLN3_API void KLN3_set_solving_for_ylt_classic(int value);
KLN3_API void KLN3_set_enable_motor_reference_sets(int value);
KLN3_API int KLN3_graph_pictures_level();
KLN3_API int KLN3_within_analyse();
KLN3_API int KLN3_solving_for_ylt_classic_setting();
KLN3_API int KLN3_enable_motor_reference_sets();

#endif
