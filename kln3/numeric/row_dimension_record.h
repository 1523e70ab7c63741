#ifndef KLN3_NUMERIC_ROW_DIMENSION_RECORD_H
#define KLN3_NUMERIC_ROW_DIMENSION_RECORD_H

// The small value record by which the equation rows, their kernels and the
// first-order analysis describe one dimension between two geometries: the
// two row geometry states, the ends' parameter holders, the dimension node
// and its data, the roots that select one solution, and a few switches of
// the dimension kind. The record owns nothing.

#include "kln3/base/geometry_type.h"
#include "kln3/geometry/dimension_roots.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;
class KLN3_dimension_data;
class KLN3_parameters;
class KLN3_row_geometry_state;

class KLN3_API KLN3_row_dimension_record {
public:
    // Two geometries without a dimension node (both states hold a
    // geometry); the second form with a given dimension type.
    KLN3_row_dimension_record(KLN3_row_geometry_state* state_1, KLN3_row_geometry_state* state_2);
    KLN3_row_dimension_record(KLN3_row_geometry_state* state_1, KLN3_row_geometry_state* state_2,
                              int dimension_type);
    // The record of a dimension node; a null root takes the node's own root
    // for the geometry of its second end.
    KLN3_row_dimension_record(KLN3_row_geometry_state* state_1, KLN3_row_geometry_state* state_2,
                              KLN3_parameters* parameters_1, KLN3_parameters* parameters_2, KLN3_d_node* d,
                              int use_parameters, bool extra_flag, const KLN3_droot* root);

    KLN3_row_geometry_state* state_1 = nullptr;
    KLN3_row_geometry_state* state_2 = nullptr;
    KLN3_parameters* parameters_1 = nullptr;
    KLN3_parameters* parameters_2 = nullptr;
    KLN3_geometry_type type_1 = KLN3_GT_UNKNOWN;
    KLN3_geometry_type type_2 = KLN3_GT_UNKNOWN;
    int dimension_type = 0;
    KLN3_dimension_data* dimension_data = nullptr;
    KLN3_d_node* d_node = nullptr;
    KLN3_droot droot = KLN3_droot::positive_distance();
    KLN3_sroot sroot;
    KLN3_croot croot;
    bool reserved_flag = false;
    int use_parameters = 0;
    bool aligned = true;
    bool extra_flag = false;
    int spline_value = -1;
    int tan_alignment = 3;
    void* reserved_pointer = nullptr;
    int parameter_count = 0;

private:
    void set_types_from_states();
    void complete_from_node();
};

#endif
