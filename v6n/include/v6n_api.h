#ifndef V6N_API_H
#define V6N_API_H

// The flat functions of the engine's handle and of its model-definition,
// general-utility and miscellaneous interfaces. Each takes the engine
// handle first and calls the method of the same name on the interface
// object the handle owns; each returns a V6N_OUTCOME (run_single_task a
// V6N_TASK_OUTCOME) as an int.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"
#include "v6n_memory.h"
#include "v6n_records.h"

#ifdef __cplusplus
class V6N_BASE;
extern "C" {
#else
typedef struct V6N_BASE V6N_BASE;
#endif

// One unit of work that the engine hands to the host's run_multiple_tasks
// callback. The host runs it by passing it to V6N_MISC_run_single_task,
// from any thread, once.
typedef struct V6N_TASK {
    int (*function)(void* data);  // answers a V6N_OUTCOME
    void* data;
    int state;  // V6N_OUTCOME_NOT_COMPUTED until run, then what function answered
} V6N_TASK;

// The handle. A null application pointer makes the engine pass the address
// of its world as the first argument of every host callback.
V6N_API int V6N_BASE_new(V6N_BASE** out, V6N_AP* ap);
V6N_API int V6N_BASE_new_mem(V6N_BASE** out, V6N_MEMORY_FUNCTIONS* functions, V6N_AP* ap);
V6N_API int V6N_BASE_delete(V6N_BASE* handle);
V6N_API void V6N_register_thread(void);
V6N_API void V6N_unregister_thread(void);

// Model definition.
V6N_API int V6N_MD_add_set(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out);
V6N_API int V6N_MD_add_reference_set(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out);
V6N_API int V6N_MD_add_instance_of_set(V6N_BASE* base, V6N_AG* ag, V6N_NODE* set, double transform[4][4],
                                       V6N_NODE** out);
V6N_API int V6N_MD_add_group(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out);
V6N_API int V6N_MD_add_face(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out, enum V6N_FACE_TYPE type);
V6N_API int V6N_MD_add_edge(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out, enum V6N_EDGE_TYPE type);
V6N_API int V6N_MD_add_vertex(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out);
V6N_API int V6N_MD_add_edge_to_face(V6N_BASE* base, V6N_NODE* edge, V6N_NODE* face, enum V6N_EDGE_FACE_SENSE sense,
                                    int loop, int position);
V6N_API int V6N_MD_move_to_set(V6N_BASE* base, V6N_NODE* primitive, V6N_NODE* set);
V6N_API int V6N_MD_move_to_group(V6N_BASE* base, V6N_NODE* instance, V6N_NODE* group);
V6N_API int V6N_MD_set_transform(V6N_BASE* base, V6N_NODE* node, double transform[4][4]);
V6N_API int V6N_MD_transform_instance(V6N_BASE* base, V6N_NODE* instance, double transform[4][4]);
V6N_API int V6N_MD_transform_group(V6N_BASE* base, V6N_NODE* group, double transform[4][4]);
V6N_API int V6N_MD_set_has_changed(V6N_BASE* base, V6N_NODE* set, double transform[4][4]);
V6N_API int V6N_MD_get_transform(V6N_BASE* base, V6N_NODE* node, double transform[4][4]);
V6N_API int V6N_MD_get_reference_set_of_instance(V6N_BASE* base, V6N_NODE* instance, V6N_NODE** out);
V6N_API int V6N_MD_set_application_object_pointer(V6N_BASE* base, V6N_NODE* node, V6N_AG* ag);
V6N_API int V6N_MD_get_application_object_pointer(V6N_BASE* base, V6N_NODE* node, V6N_AG** out);
V6N_API int V6N_MD_erase_set(V6N_BASE* base, V6N_NODE* set);
V6N_API int V6N_MD_erase_reference_set(V6N_BASE* base, V6N_NODE* set);
V6N_API int V6N_MD_erase_instance_of_set(V6N_BASE* base, V6N_NODE* instance);
V6N_API int V6N_MD_erase_group(V6N_BASE* base, V6N_NODE* group);
V6N_API int V6N_MD_erase_all(V6N_BASE* base);
V6N_API int V6N_MD_load_set_data(V6N_BASE* base, V6N_NODE* set);
V6N_API int V6N_MD_unload_set_data(V6N_BASE* base, V6N_NODE* node);
V6N_API int V6N_MD_get_unload_candidates(V6N_BASE* base, int max_sets, V6N_NODE** sets, int* n_sets,
                                         int max_instances, V6N_NODE** instances, int* n_instances);
V6N_API int V6N_MD_set_demand_unload_mode(V6N_BASE* base, enum V6N_DEMAND_UNLOAD_MODE mode);
V6N_API int V6N_MD_set_resolution(V6N_BASE* base, double linear, double size);
V6N_API int V6N_MD_get_resolution(V6N_BASE* base, double* linear, double* size);
V6N_API int V6N_MD_set_sheet_edge_stitching(V6N_BASE* base, int on, double tolerance);
V6N_API int V6N_MD_small_edge_removal(V6N_BASE* base, enum V6N_SMALL_EDGE_REMOVAL mode);
V6N_API int V6N_MD_set_curve_simplification(V6N_BASE* base, enum V6N_CURVE_SIMPLIFICATION mode);
V6N_API int V6N_MD_set_surface_simplification(V6N_BASE* base, enum V6N_SURFACE_SIMPLIFICATION mode);
V6N_API int V6N_MD_bspline_discontinuity_enquiry(V6N_BASE* base, unsigned mask);
V6N_API int V6N_MD_use_local_tolerances(V6N_BASE* base, int on);
V6N_API int V6N_MD_register_frustum_functions(V6N_BASE* base, V6N_MDF_register* record);
V6N_API int V6N_MD_enquire_frustum_functions(V6N_BASE* base, V6N_MDF_register* record);

// General utilities. Boxes are six doubles: the low corner, then the high.
V6N_API int V6N_GU_get_box(V6N_BASE* base, V6N_NODE* primitive, V6N_NODE* instance, double box[6]);
V6N_API int V6N_GU_get_box_with_transform(V6N_BASE* base, V6N_NODE* primitive, V6N_NODE* instance, double box[6],
                                          double transform[4][4]);
V6N_API int V6N_GU_point_in_face(V6N_BASE* base, V6N_NODE* face, V6N_NODE* instance, double point[3], int* inside);
V6N_API int V6N_GU_ray_through_face(V6N_BASE* base, V6N_NODE* face, V6N_NODE* instance, double point[3],
                                    double direction[3], int* hit, double hit_point[3], double* u, double* v);
V6N_API int V6N_GU_register_frustum_functions(V6N_BASE* base, V6N_GUF_register* record);
V6N_API int V6N_GU_enquire_frustum_functions(V6N_BASE* base, V6N_GUF_register* record);

// Miscellaneous services.
V6N_API int V6N_MISC_start_journalling(V6N_BASE* base, const char* file_name, int level);
V6N_API int V6N_MISC_journal_by_ptr(V6N_BASE* base, V6N_FILE* file, unsigned options, int level);
V6N_API int V6N_MISC_stop_journalling(V6N_BASE* base);
V6N_API int V6N_MISC_debug_xmit(V6N_BASE* base, const char* file_name);
V6N_API int V6N_MISC_postscript(V6N_BASE* base, const char* file_name, double a, double b);
V6N_API int V6N_MISC_run_single_task(V6N_BASE* base, V6N_TASK* task);
V6N_API int V6N_MISC_set_application_data_checking(V6N_BASE* base, int level);
V6N_API int V6N_MISC_set_progress_report_frequency(V6N_BASE* base, int frequency);
V6N_API int V6N_MISC_register_frustum_functions(V6N_BASE* base, V6N_MISCF_register* record);
V6N_API int V6N_MISC_enquire_frustum_functions(V6N_BASE* base, V6N_MISCF_register* record);

#ifdef __cplusplus
}
#endif

#endif
