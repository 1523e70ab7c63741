#ifndef V6N_MOTION_RNV_CALLBACKS_H
#define V6N_MOTION_RNV_CALLBACKS_H

// The two callback tables that the assembly libraries install in a world:
// the assembly-motion table (fourteen entries) and the assembly-constraint
// table (seven entries), each with an application pointer of its own that
// the entries receive first where they take one. Both are zero-filled when
// the world is made. The engine calls an entry through a guarded call that
// tests it first and answers a default without calling when it is unset;
// the entries marked unguarded are called without a test and must be set
// while the assembly-motion interface is active.

#include "v6n_export.h"
#include "v6n_records.h"

class VZ_transform3;
class V6N_instance_set;

// Entry 10: opens a timed section (section name, where to store the start
// time, level); non-zero when the section is opened.
using V6N_RNV_timing_start_function = int (*)(const char* name, double* start, int level);
// Entry 11: closes the innermost timed section with its elapsed time.
using V6N_RNV_timing_end_function = void (*)(double elapsed);

// An erased set or instance set (its application object); the whole model
// erased.
using V6N_RNV_erased_function = int (*)(void* application, V6N_AG* erased);
using V6N_RNV_erased_all_function = int (*)(void* application);
// Two rigid bodies of the motion side.
using V6N_RNV_body_pair_function = int (*)(void* first_body, void* second_body);
using V6N_RNV_step_function = int (*)(void* application, double value);
// Fills the transform with the placement of a set node.
using V6N_RNV_placement_function = void (*)(V6N_NODE* node, VZ_transform3* transform);
using V6N_RNV_set_function = void (*)(void* application, V6N_NODE* set);
using V6N_RNV_instance_function = bool (*)(V6N_instance_set* instance);
using V6N_RNV_four_value_test = bool (*)(void* a, void* b, void* c, void* d);
using V6N_RNV_four_value_function = int (*)(void* a, void* b, void* c, void* d);
using V6N_RNV_generic_function = void (*)();

struct V6N_RNV_callbacks {
    void* application;  // the table's own application pointer
    V6N_RNV_erased_function erased;              // entry 0
    V6N_RNV_erased_all_function erased_all;      // entry 1
    V6N_RNV_body_pair_function same_body_pair;   // entry 2, unguarded
    V6N_RNV_body_pair_function body_pair;        // entry 3, unguarded
    V6N_RNV_step_function step;                  // entry 4, unguarded
    V6N_RNV_placement_function placement;        // entry 5
    V6N_RNV_set_function set_unloaded;           // entry 6
    V6N_RNV_set_function set_loaded;             // entry 7
    V6N_RNV_instance_function ignores_collision;  // entry 8
    V6N_RNV_four_value_test skip_pair;           // entry 9
    V6N_RNV_timing_start_function timing_start;  // entry 10
    V6N_RNV_timing_end_function timing_end;      // entry 11
    V6N_RNV_four_value_function touching_boundary;  // entry 12
    V6N_RNV_four_value_function tangent_neighbour;  // entry 13
};

// The assembly-constraint table.
using V6N_YLT_set_changed_function = void (*)(void* application, V6N_NODE* set, const double (*transform)[4]);

struct V6N_YLT_callbacks {
    void* application;
    V6N_RNV_erased_function erased;          // entry 0
    V6N_RNV_erased_all_function erased_all;  // entry 1
    V6N_RNV_generic_function reserved;       // entry 2
    V6N_RNV_set_function set_unloaded;       // entry 3
    V6N_RNV_set_function set_loaded;         // entry 4
    V6N_YLT_set_changed_function set_changed;  // entry 5
    V6N_RNV_set_function data_erased;        // entry 6
};

// Guarded calls. Each calls the entry when it is set; otherwise it answers
// the default given and calls nothing.
V6N_API int V6N_RNV_call_erased(const V6N_RNV_callbacks& table, V6N_AG* erased);       // default 3
V6N_API int V6N_RNV_call_erased_all(const V6N_RNV_callbacks& table);                   // default 3
V6N_API void V6N_RNV_call_placement(const V6N_RNV_callbacks& table, V6N_NODE* node, VZ_transform3* t);
V6N_API void V6N_RNV_call_set_unloaded(const V6N_RNV_callbacks& table, V6N_NODE* set);
V6N_API void V6N_RNV_call_set_loaded(const V6N_RNV_callbacks& table, V6N_NODE* set);
V6N_API bool V6N_RNV_call_ignores_collision(const V6N_RNV_callbacks& table, V6N_instance_set* instance);  // false
V6N_API bool V6N_RNV_call_skip_pair(const V6N_RNV_callbacks& table, void* a, void* b, void* c, void* d);  // false
V6N_API int V6N_RNV_call_touching_boundary(const V6N_RNV_callbacks& table, void* a, void* b, void* c,
                                           void* d);  // 0
V6N_API int V6N_RNV_call_tangent_neighbour(const V6N_RNV_callbacks& table, void* a, void* b, void* c,
                                           void* d);  // 0

V6N_API int V6N_YLT_call_erased(const V6N_YLT_callbacks& table, V6N_AG* erased);  // default 3
V6N_API int V6N_YLT_call_erased_all(const V6N_YLT_callbacks& table);              // default 3
V6N_API void V6N_YLT_call_set_unloaded(const V6N_YLT_callbacks& table, V6N_NODE* set);
V6N_API void V6N_YLT_call_set_loaded(const V6N_YLT_callbacks& table, V6N_NODE* set);
V6N_API void V6N_YLT_call_set_changed(const V6N_YLT_callbacks& table, V6N_NODE* set, const double (*transform)[4]);
V6N_API void V6N_YLT_call_data_erased(const V6N_YLT_callbacks& table, V6N_NODE* node);

#endif
