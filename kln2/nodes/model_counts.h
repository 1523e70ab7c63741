#ifndef KLN2_NODES_MODEL_COUNTS_H
#define KLN2_NODES_MODEL_COUNTS_H

// What the model of one system holds, counted by geometry kind and
// constraint type, so that evaluation stages can skip whole passes when a
// kind is absent. The record is the global data of a system: every geometry
// node reaches it through its KLN2_GLOBAL_DATA_ACCESSOR base, and it owns
// the system's geometry globals, whose transform status every geometry
// reads. The counts are rebuilt from scratch before each analysis.

#include <cstdint>

class KLN2_g2_globals;
class KLN2_int_pair_list;

class KLN2_model_counts {
public:
    // Stores the owner, makes the geometry globals and the pair record, and
    // zeroes every counter.
    explicit KLN2_model_counts(void* owner);
    ~KLN2_model_counts();
    KLN2_model_counts(const KLN2_model_counts&) = delete;
    KLN2_model_counts& operator=(const KLN2_model_counts&) = delete;

    // Zeroes every counter and the byte flag and empties the pair record;
    // the geometry globals and the owner stay.
    void reset();
    // Counts one dimension node of the type; types not counted change
    // nothing.
    void count_d_node_type(int type);
    // Counts one geometry of the type (2 to 9, 14 to 17, 20 to 22).
    void count_geometry_type(int type);

    std::int32_t fixed_nodes = 0;
    std::int32_t frozen_nodes = 0;
    std::int32_t evaluation_counter_1 = 0;
    std::int32_t circles = 0;
    std::int32_t ellipses = 0;
    std::int32_t parametrics = 0;
    std::int32_t evaluation_counter_2 = 0;
    std::int32_t splines = 0;
    std::int32_t conics = 0;
    std::int32_t offset_curves = 0;
    std::int32_t tangents = 0;
    std::int32_t parallels = 0;
    std::int32_t symmetrics = 0;
    std::int32_t equal_radii = 0;
    std::int32_t equal_distances = 0;
    std::int32_t internal_64_links = 0;
    std::int32_t equal_parameters = 0;
    std::int32_t equal_derivatives = 0;
    std::int32_t patterned = 0;
    std::int32_t patterns_2d = 0;
    std::int32_t evaluation_counter_3 = 0;
    std::int32_t internal_45_links = 0;
    std::int32_t normals = 0;
    std::int32_t arc_lengths = 0;
    std::int32_t scalable_sets = 0;
    std::int32_t uni_scalable_sets = 0;
    std::int32_t rigid_sets = 0;
    std::int32_t internal_20_nodes = 0;
    std::int32_t evaluation_counter_4 = 0;
    std::int32_t evaluation_counter_5 = 0;
    std::uint8_t evaluation_flag = 0;
    std::int32_t evaluation_counter_6 = 0;
    std::int32_t relative_transforms = 0;
    std::int32_t equal_relative_transforms = 0;
    std::int32_t evaluation_counter_7 = 0;
    std::int32_t settled_tangents = 0;
    std::int32_t linear_patterns = 0;
    std::int32_t circular_patterns = 0;
    std::int32_t locks = 0;
    KLN2_int_pair_list* pair_record;
    void* owner;
    KLN2_g2_globals* g2_globals;
};

// The base through which geometry nodes reach the global data of their
// system.
struct KLN2_GLOBAL_DATA_ACCESSOR {
    KLN2_model_counts* global_data = nullptr;
};

#endif
