#include "kln2/nodes/model_counts.h"

#include "kln2/api/int_pair_list.h"
#include "kln2/geometry/g2_globals.h"
#include "kln2_types.h"

KLN2_model_counts::KLN2_model_counts(void* owner)
    : pair_record(new KLN2_int_pair_list), owner(owner), g2_globals(new KLN2_g2_globals) {}

KLN2_model_counts::~KLN2_model_counts() {
    delete g2_globals;
    delete pair_record;
}

void KLN2_model_counts::reset() {
    std::int32_t* counters[] = {&fixed_nodes,          &frozen_nodes,          &evaluation_counter_1,
                                &circles,              &ellipses,              &parametrics,
                                &evaluation_counter_2, &splines,               &conics,
                                &offset_curves,        &tangents,              &parallels,
                                &symmetrics,           &equal_radii,           &equal_distances,
                                &internal_64_links,    &equal_parameters,      &equal_derivatives,
                                &patterned,            &patterns_2d,           &evaluation_counter_3,
                                &internal_45_links,    &normals,               &arc_lengths,
                                &scalable_sets,        &uni_scalable_sets,     &rigid_sets,
                                &internal_20_nodes,    &evaluation_counter_4,  &evaluation_counter_5,
                                &evaluation_counter_6, &relative_transforms,   &equal_relative_transforms,
                                &evaluation_counter_7, &settled_tangents,      &linear_patterns,
                                &circular_patterns,    &locks};
    for (std::int32_t* c : counters)
        *c = 0;
    evaluation_flag = 0;
    pair_record->clear();
}

void KLN2_model_counts::count_d_node_type(int type) {
    switch (type) {
    case KLN_TANGENT: ++tangents; break;
    case KLN_PARALLEL:
    case KLN_PERPENDICULAR: ++parallels; break;
    case KLN_SYMMETRIC: ++symmetrics; break;
    case KLN_EQUAL_RADIUS: ++equal_radii; break;
    case KLN_EQUAL_DISTANCE: ++equal_distances; break;
    case 64: ++internal_64_links; break;
    case KLN_EQUAL_PARAMETER: ++equal_parameters; break;
    case KLN_EQUAL_DIRECTION:
    case KLN_EQUAL_CURVATURE:
    case KLN_EQUAL_FIRST_DERIVATIVE:
    case KLN_EQUAL_SECOND_DERIVATIVE:
    case KLN_EQUAL_CURVATURE_DERIVATIVE: ++equal_derivatives; break;
    case KLN_PATTERNED: ++patterned; break;
    case 45: ++internal_45_links; break;
    case KLN_NORMAL: ++normals; break;
    case KLN_ARC_LENGTH: ++arc_lengths; break;
    case KLN_EQUAL_RELATIVE_TRANSFORM: ++equal_relative_transforms; break;
    case KLN_LOCK_WHOLE:
    case KLN_LOCK_CENTRE:
    case KLN_LOCK_DIRECTION: ++locks; break;
    default: break;
    }
}

void KLN2_model_counts::count_geometry_type(int type) {
    switch (type) {
    case 2: ++circles; break;
    case 3: ++ellipses; break;
    case 4: ++parametrics; break;
    case 5: ++splines; break;
    case 6: ++conics; break;
    case 7: ++scalable_sets; break;
    case 8: ++uni_scalable_sets; break;
    case 9: ++rigid_sets; break;
    case 14: ++linear_patterns; break;
    case 15: ++circular_patterns; break;
    case 16:
    case 17: ++offset_curves; break;
    case 20: ++internal_20_nodes; break;
    case 21: ++patterns_2d; break;
    case 22: ++relative_transforms; break;
    default: break;
    }
}
