#ifndef KLN3_GRAPH_SPLINE_DATA_CHECKS_H
#define KLN3_GRAPH_SPLINE_DATA_CHECKS_H

// The checks of the data a host passes to add or update a spline curve,
// made before anything is built. A failed check sets the bits of the
// offending items in the record's invalid mask and refuses the data.
//
// Each check has two forms: the plain one, and the one for a spline with
// curve-construction data and an interpolation-conditions strategy, which
// asks for at least two control points or conditions whatever the degree.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

// The spline that an update changes, as the update check reads it: its
// current items (the mask holds every item the host has given so far), its
// number of knots, and whether host nodes supply some of its interpolation
// points.
struct KLN3_existing_spline {
    const KLN3_bs_data* data;
    int n_knots;
    bool external_interpolation_points;
};

// The data of a new spline: KLN3_BS_STATUS_OK or KLN3_BS_STATUS_BAD_DATA.
// With skip_grouping the conditions that share a parameter are not checked
// against each other.
KLN3_API KLN3_bs_status KLN3_check_spline_data(KLN3_bs_data* record, bool skip_grouping);
KLN3_API KLN3_bs_status KLN3_check_constructed_spline_data(KLN3_bs_data* record);

// An update of an existing spline: true when it may be applied. Items the
// update does not give keep the spline's values.
KLN3_API bool KLN3_check_spline_update(KLN3_bs_data* update, const KLN3_existing_spline& existing,
                                       bool skip_grouping);
KLN3_API bool KLN3_check_constructed_spline_update(KLN3_bs_data* update, const KLN3_existing_spline& existing);

// The geometry nodes behind host handles that must be points: every given
// node is a point (null entries pass).
KLN3_API bool KLN3_check_spline_points(int n, g_node** nodes);
// Every condition that needs a node (with types, those of type
// KLN3_BS_ITYPE_G_COI; without, every condition) has one, and it is a point.
KLN3_API bool KLN3_check_spline_interp_g_nodes(int n, g_node** nodes, const KLN3_bs_itype* types);

#endif
