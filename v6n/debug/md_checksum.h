#ifndef V6N_DEBUG_MD_CHECKSUM_H
#define V6N_DEBUG_MD_CHECKSUM_H

// The model-data checksum of a world: counts and sums that characterise what
// the engine holds (sets, instances, faces and edges by kind, boxes, demand
// unloading, model changes). It is counted from a world or parsed from the
// text block its writer produced, so that two states can be compared.

#include <string>

#include "v6n/debug/checksum.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_world;
class VZ_resolution;
class VZ_box3;
class V6N_edge;
class V6N_face;
class V6N_set;

class V6N_API V6N_md_checksum : public V6N_checksum {
public:
    // The format version a world's checksum is written in.
    static constexpr int current_version = 6;

    // Counts the world.
    explicit V6N_md_checksum(VZ_world const& world);
    // Parses a block; the resolution pair starts as the given resolution's
    // and is overwritten by the block's.
    V6N_md_checksum(const std::string& text, VZ_resolution const& resolution);

    // The text block: "[MD checksum start " and the groups of the version,
    // each in brackets, then " end]".
    std::string text() const;

    // Group 1.
    int version = 0;
    // Group 2: resabs and resabs / resnor.
    double resabs = 0.0;
    double size_ratio = 0.0;
    // Groups 3 to 11.
    int loaded_primitives = 0;
    int sets = 0;
    int reference_sets = 0;
    int instances_of_reference_sets = 0;
    int loaded_set_boxes = 0;
    int loaded_sets = 0;
    int loaded_reference_sets = 0;
    int instances_with_loaded_reference_set = 0;
    int demand_unloading_mode = 0;
    int unload_candidate_sets = 0;
    int unload_candidate_reference_sets = 0;
    int unneeded_instances = 0;
    int model_change_status = 0;
    int sets_transformed = 0;
    int reference_sets_transformed = 0;
    int instances_transformed = 0;
    int sets_added = 0;
    int reference_sets_added = 0;
    int instances_added = 0;
    int sets_erased = 0;
    int reference_sets_erased = 0;
    int instances_erased = 0;
    // Group 12 (version 2 on).
    int set_boxes = 0;
    int set_boxes_without_reference_sets = 0;
    int reference_set_boxes = 0;
    // Groups 13 to 15: a flag, then the sums of the low and high corners.
    int all_boxes_flag = 0;
    VZ_vec3 all_boxes_low;
    VZ_vec3 all_boxes_high;
    int loaded_sets_flag = 0;
    VZ_vec3 loaded_sets_low;
    VZ_vec3 loaded_sets_high;
    int loaded_reference_sets_flag = 0;
    VZ_vec3 loaded_reference_sets_low;
    VZ_vec3 loaded_reference_sets_high;
    // Groups 16 and 17 (version 3 on).
    int cached_face_boxes = 0;
    int cached_edge_boxes = 0;
    VZ_vec3 set_box_sizes;
    VZ_vec3 face_box_sizes;
    VZ_vec3 edge_box_sizes;
    // Group 18.
    int loaded_faces = 0;
    int loaded_edges = 0;
    int vertices = 0;
    int orphan_faces = 0;
    int orphan_edges = 0;
    int wire_edges = 0;
    // Group 19 (the simplified kinds from version 4 on).
    int planar_faces = 0;
    int cylindrical_faces = 0;
    int spherical_faces = 0;
    int toroidal_faces = 0;
    int conical_faces = 0;
    int bspline_faces = 0;
    int generic_faces = 0;
    int facetted_faces = 0;
    int simplified_planar_faces = 0;
    int simplified_cylindrical_faces = 0;
    int simplified_spherical_faces = 0;
    int simplified_toroidal_faces = 0;
    int simplified_conical_faces = 0;
    // Group 20 (the simplified kinds from version 4 on).
    int linear_edges = 0;
    int circular_edges = 0;
    int elliptical_edges = 0;
    int bspline_edges = 0;
    int polyline_edges = 0;
    int generic_edges = 0;
    int simplified_linear_edges = 0;
    int simplified_circular_edges = 0;
    // Group 21 (version 5 on).
    int corrupt_faces = 0;
    int corrupt_edges = 0;
    int removed_fins = 0;
    // Group 22 (version 6).
    int supersets = 0;
    int sets_in_supersets = 0;

private:
    // The updates of the counting constructor.
    void update_edge(V6N_edge* edge);
    void update_face(V6N_face* face);
    void update_set(V6N_set* set);
    void add_box(const VZ_box3& box, VZ_vec3* low, VZ_vec3* high);
};

#endif
