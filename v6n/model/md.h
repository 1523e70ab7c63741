#ifndef V6N_MODEL_MD_H
#define V6N_MODEL_MD_H

// The model-definition interface of an engine: the host builds and edits
// its model through it. Every method journals the call (a call line with
// the arguments, then a result line with the arguments again, the
// out-parameters as written, the returning marker and the outcome) and
// forwards to the world, which owns the model; the few operations that only
// set a mode do their work here. Node handles given to the methods must
// name live primitives of this engine.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"
#include "v6n_records.h"

class V6N_WORLD;

class V6N_API V6N_MD {
public:
    explicit V6N_MD(V6N_WORLD* world) : world_(world) {}

    V6N_OUTCOME add_set(V6N_AG* ag, V6N_NODE** out);
    V6N_OUTCOME add_reference_set(V6N_AG* ag, V6N_NODE** out);
    V6N_OUTCOME add_instance_of_set(V6N_AG* ag, V6N_NODE* set, double (*transform)[4], V6N_NODE** out);
    V6N_OUTCOME add_group(V6N_AG* ag, V6N_NODE** out);
    V6N_OUTCOME add_face(V6N_AG* ag, V6N_NODE** out, V6N_FACE_TYPE type);
    V6N_OUTCOME add_edge(V6N_AG* ag, V6N_NODE** out, V6N_EDGE_TYPE type);
    V6N_OUTCOME add_vertex(V6N_AG* ag, V6N_NODE** out);
    V6N_OUTCOME add_edge_to_face(V6N_NODE* edge, V6N_NODE* face, V6N_EDGE_FACE_SENSE sense, int loop, int position);
    V6N_OUTCOME move_to_set(V6N_NODE* primitive, V6N_NODE* set);
    V6N_OUTCOME move_to_group(V6N_NODE* instance, V6N_NODE* group);
    V6N_OUTCOME set_transform(V6N_NODE* node, double (*transform)[4]);
    V6N_OUTCOME transform_instance(V6N_NODE* instance, double (*transform)[4]);
    V6N_OUTCOME transform_group(V6N_NODE* group, double (*transform)[4]);
    V6N_OUTCOME set_has_changed(V6N_NODE* set, double (*transform)[4]);
    V6N_OUTCOME get_transform(V6N_NODE* node, double (*transform)[4]);
    V6N_OUTCOME get_reference_set_of_instance(V6N_NODE* instance, V6N_NODE** out);
    V6N_OUTCOME set_application_object_pointer(V6N_NODE* node, V6N_AG* ag);
    V6N_OUTCOME get_application_object_pointer(V6N_NODE* node, V6N_AG** out);
    V6N_OUTCOME erase_set(V6N_NODE* set);
    V6N_OUTCOME erase_reference_set(V6N_NODE* set);
    V6N_OUTCOME erase_instance_of_set(V6N_NODE* instance);
    V6N_OUTCOME erase_group(V6N_NODE* group);
    V6N_OUTCOME erase_all();
    V6N_OUTCOME load_set_data(V6N_NODE* set);
    V6N_OUTCOME unload_set_data(V6N_NODE* node);
    V6N_OUTCOME get_unload_candidates(int max_sets, V6N_NODE** sets, int* n_sets, int max_instances,
                                      V6N_NODE** instances, int* n_instances);
    V6N_OUTCOME set_demand_unload_mode(V6N_DEMAND_UNLOAD_MODE mode);
    // The linear resolution and the model size: the angular resolution
    // becomes linear / size. A size that is not a positive finite number,
    // or a negative linear resolution, is refused with V6N_OUTCOME_ERROR
    // and changes nothing; a zero linear resolution leaves both unchanged.
    V6N_OUTCOME set_resolution(double linear, double size);
    V6N_OUTCOME get_resolution(double* linear, double* size);
    V6N_OUTCOME set_facet_tolerance(double tolerance);
    V6N_OUTCOME set_sheet_edge_stitching(int on, double tolerance);
    V6N_OUTCOME small_edge_removal(V6N_SMALL_EDGE_REMOVAL mode);
    V6N_OUTCOME set_curve_simplification(V6N_CURVE_SIMPLIFICATION mode);
    V6N_OUTCOME set_surface_simplification(V6N_SURFACE_SIMPLIFICATION mode);
    V6N_OUTCOME bspline_discontinuity_enquiry(unsigned mask);
    V6N_OUTCOME use_local_tolerances(int on);
    // Copies the host's record into the model-data registry and synchronises
    // the pipe and cone callbacks with the hidden-line registry.
    V6N_OUTCOME register_frustum_functions(V6N_MDF_register* record);
    // Copies the registered callbacks (nulls included) into the record.
    V6N_OUTCOME enquire_frustum_functions(V6N_MDF_register* record);

    V6N_WORLD* world() const { return world_; }

private:
    V6N_WORLD* world_;
};

#endif
