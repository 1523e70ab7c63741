#ifndef V6N_CORE_JOURNAL_ENUMS_H
#define V6N_CORE_JOURNAL_ENUMS_H

// Every engine enumeration value written into the journal is written by its
// name; a value outside its enumeration's list is written through
// enum_error ("ERROR->" and the number). V6N_COLLISION_OPTIONS and
// V6N_JOURNAL_OPTIONS name only their single values here; their flag sets have
// writers of their own (jx_options, journal_options).

#include "v6n/debug/journal.h"
#include "v6n_enums.h"
#include "v6n_export.h"

V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_BSPLINE_DISCONTINUITY_ENQUIRY value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_CLAP_OPTION value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_CLAP_OUTCOME value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COINCIDENT_OCCLUSION_MODE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COLLISION_COMPUTATION_MODE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COLLISION_OPTIONS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COLLISION_PAIR_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COP_OPTION value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_CURVE_SIMPLIFICATION value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEBUG_MESSAGE_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_CONTAINMENT_STATUS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_CONTAINMENT_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_DEBUG_VECTOR_OPT value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_EXTREMUM_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEMAND_UNLOAD_MODE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_CLASS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_FACE_SENSE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_REGION_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_FACE_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_FACE_VISIBILITY_HINT value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_FACE_VISIBILITY_STATUS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_CUXSU_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_FACE_SENSE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_ISOPAR_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_OUTCOME value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_SPINE_CURVE_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_GLOBAL_OUTLINE_MODE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_INTERPENETRATION_MODE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_JOURNAL_OPTIONS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_MULTIPOINT_CLAP_VERSION value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_OUTCOME value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_OUTLINE_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_PAIR_STATUS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_POSSIBLE_COLLISION value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_REQUIRED_INTERPENETRATION value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SET_VISIBILITY_STATUS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SILHOUETTE_EDGE_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SMALL_EDGE_REMOVAL value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SURFACE_SIMPLIFICATION value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TASK_OUTCOME value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TOLERANCE_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TOLERANT_EDGE_EVALUATION_TYPE value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TOUCH_STATUS value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TRANSFORM_RELATIVE_TO value);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_VISIBILITY value);

#endif
