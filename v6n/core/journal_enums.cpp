#include "v6n/core/journal_enums.h"

#include "v6n/core/journal_entry.h"

namespace {

struct enum_name {
    int value;
    const char* name;
};

template <std::size_t N>
VZ_JOURNAL& write_enum(VZ_JOURNAL& journal, int value, const enum_name (&names)[N])
{
    if (!journal.file())
        return journal;
    for (const enum_name& e : names)
        if (e.value == value)
            return journal.write(e.name);
    return enum_error(journal, value);
}

} // namespace

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_BSPLINE_DISCONTINUITY_ENQUIRY value)
{
    static const enum_name names[] = {
        {0, "V6N_BSPLINE_DISCONTINUITY_ENQUIRY_OFF"},
        {1, "V6N_BSPLINE_DISCONTINUITY_ENQUIRY_SURFACES"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_CLAP_OPTION value)
{
    static const enum_name names[] = {
        {0, "V6N_CLAP_OPTION_FACET_DIMENSIONALITY_OFF"},
        {1, "V6N_CLAP_OPTION_FACET_DIMENSIONALITY_ON"},
        {2, "V6N_CLAP_OPTION_CONTAINMENT_OFF"},
        {3, "V6N_CLAP_OPTION_CONTAINMENT_ON"},
        {4, "V6N_CLAP_OPTION_CONTACT_OFF"},
        {5, "V6N_CLAP_OPTION_CONTACT_ON"},
        {6, "V6N_CLAP_OPTION_SOLUTION_ORDERING_CREATION"},
        {7, "V6N_CLAP_OPTION_SOLUTION_ORDERING_CREATION_POSITION"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_CLAP_OUTCOME value)
{
    static const enum_name names[] = {
        {0, "V6N_CLAP_OUTCOME_UNKNOWN"},
        {1, "V6N_CLAP_OUTCOME_SOLUTION"},
        {2, "V6N_CLAP_OUTCOME_NO_SOLUTION_WITHIN_CAP"},
        {3, "V6N_CLAP_OUTCOME_SOLUTION_IN_CONTACT"},
        {4, "V6N_CLAP_OUTCOME_SOLUTION_CONTAINED"},
        {5, "V6N_CLAP_OUTCOME_SOLUTION_CONTAINED_IN_CONTACT"},
        {6, "V6N_CLAP_OUTCOME_PAIR_COLLIDE"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COINCIDENT_OCCLUSION_MODE value)
{
    static const enum_name names[] = {
        {0, "V6N_COINCIDENT_OCCLUSION_MODE_OFF"},
        {1, "V6N_COINCIDENT_OCCLUSION_MODE_NEWER"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COLLISION_COMPUTATION_MODE value)
{
    static const enum_name names[] = {
        {0, "V6N_FIND_FIRST_COLLISION"},
        {1, "V6N_FIND_ALL_COLLISIONS"},
        {2, "V6N_FIND_LIMITED_COLLISIONS"},
        {3, "V6N_FIND_SETS"},
        {4, "V6N_FIND_PAIRS_OF_SETS"},
        {5, "V6N_FIND_PAIRS_OF_ENTITIES"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COLLISION_OPTIONS value)
{
    static const enum_name names[] = {
        {0, "V6N_COLL_OPT_OFF"},
        {1, "V6N_COLL_OPT_CONTACT_IS_COLLISION"},
        {2, "V6N_COLL_OPT_IDENTITY_AS_MOVEMENT"},
        {4, "V6N_COLL_OPT_FIND_CONTACTS"},
        {8, "V6N_COLL_OPT_CONSIDER_WIRE_WIRE"},
        {16, "V6N_COLL_OPT_CONTACT_IS_COLLISION_COP"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COLLISION_PAIR_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_CPT_UNKNOWN"},
        {1, "V6N_CPT_FACE_FACE_CONTACT"},
        {2, "V6N_CPT_FACE_FACE_INTERPENETRATE"},
        {3, "V6N_CPT_FACE_SET_INTERPENETRATE"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_COP_OPTION value)
{
    static const enum_name names[] = {
        {0, "V6N_COP_OPTION_COMPUTE_EXACT_RATIO_OFF"},
        {1, "V6N_COP_OPTION_COMPUTE_EXACT_RATIO_ON"},
        {2, "V6N_COP_OPTION_PATH_MODE_FINITE_VECTOR"},
        {3, "V6N_COP_OPTION_PATH_MODE_SEMI_INFINITE"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_CURVE_SIMPLIFICATION value)
{
    static const enum_name names[] = {
        {0, "V6N_CURVE_SIMPLIFICATION_OFF"},
        {1, "V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED"},
        {2, "V6N_CURVE_SIMPLIFICATION_ALL"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEBUG_MESSAGE_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_CONTAINMENT_STATUS value)
{
    static const enum_name names[] = {
        {-1, "V6N_DEB_CONTAINMENT_STATUS_INSIDE"},
        {0, "V6N_DEB_CONTAINMENT_STATUS_ON_BOUNDARY"},
        {1, "V6N_DEB_CONTAINMENT_STATUS_OUTSIDE"},
        {2, "V6N_DEB_CONTAINMENT_STATUS_UNKNOWN"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_CONTAINMENT_TYPE value)
{
    static const enum_name names[] = {
        {-1, "V6N_DEB_CONTAINMENT_TYPE_UNDEFINED"},
        {0, "V6N_DEB_CONTAINMENT_TYPE_PIF"},
        {1, "V6N_DEB_CONTAINMENT_TYPE_PIS"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_DEBUG_VECTOR_OPT value)
{
    static const enum_name names[] = {
        {0, "V6N_DEB_DEBUG_VECTOR_NONE"},
        {1, "V6N_DEB_DEBUG_VECTOR_1_ON"},
        {2, "V6N_DEB_DEBUG_VECTOR_1_OFF"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEB_EXTREMUM_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_DEB_EXTREMUM_minimum_approach"},
        {1, "V6N_DEB_EXTREMUM_penetrating_collision"},
        {2, "V6N_DEB_EXTREMUM_cop"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_DEMAND_UNLOAD_MODE value)
{
    static const enum_name names[] = {
        {0, "V6N_DEMAND_UNLOAD_OFF"},
        {1, "V6N_DEMAND_UNLOAD_MANUAL"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_CLASS value)
{
    static const enum_name names[] = {
        {0, "V6N_EDGE_CLASS_UNKNOWN"},
        {1, "V6N_EDGE_CLASS_REAL"},
        {2, "V6N_EDGE_CLASS_SILHOUETTE"},
        {3, "V6N_EDGE_CLASS_INTERPENETRATION"},
        {4, "V6N_EDGE_CLASS_SELF_INTERPENETRATION"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_FACE_SENSE value)
{
    static const enum_name names[] = {
        {-1, "V6N_EDGE_FACE_SENSE_RIGHT_SIDED"},
        {0, "V6N_EDGE_FACE_SENSE_UNKNOWN_SIDED"},
        {1, "V6N_EDGE_FACE_SENSE_LEFT_SIDED"},
        {2, "V6N_EDGE_FACE_SENSE_INSIDE"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_REGION_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_EDGE_REGION_FRONT"},
        {1, "V6N_EDGE_REGION_BACK"},
        {2, "V6N_EDGE_REGION_SILHOUETTE_FRONT"},
        {3, "V6N_EDGE_REGION_SILHOUETTE_BACK"},
        {4, "V6N_EDGE_REGION_SILHOUETTE"},
        {5, "V6N_EDGE_REGION_UNKNOWN"},
        {6, "V6N_EDGE_REGION_NOT_COMPUTED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_EDGE_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_EDGE_TYPE_UNKNOWN"},
        {1, "V6N_EDGE_TYPE_LINE"},
        {2, "V6N_EDGE_TYPE_CIRCLE"},
        {3, "V6N_EDGE_TYPE_ELLIPSE"},
        {4, "V6N_EDGE_TYPE_BSPLINE"},
        {5, "V6N_EDGE_TYPE_POLYLINE"},
        {6, "V6N_EDGE_TYPE_GENERIC"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_FACE_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_FACE_TYPE_UNKNOWN"},
        {1, "V6N_FACE_TYPE_PLANE"},
        {2, "V6N_FACE_TYPE_CYLINDER"},
        {3, "V6N_FACE_TYPE_SPHERE"},
        {4, "V6N_FACE_TYPE_CONE"},
        {5, "V6N_FACE_TYPE_TORUS"},
        {6, "V6N_FACE_TYPE_BSPLINE"},
        {7, "V6N_FACE_TYPE_FACET"},
        {8, "V6N_FACE_TYPE_GENERIC"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_FACE_VISIBILITY_HINT value)
{
    static const enum_name names[] = {
        {0, "V6N_FACE_VISIBILITY_HINT_UNKNOWN"},
        {1, "V6N_FACE_VISIBILITY_HINT_VISIBLE_INTERIOR"},
        {2, "V6N_FACE_VISIBILITY_HINT_VISIBLE"},
        {3, "V6N_FACE_VISIBILITY_HINT_HIDDEN_INTERIOR"},
        {4, "V6N_FACE_VISIBILITY_HINT_HIDDEN"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_FACE_VISIBILITY_STATUS value)
{
    static const enum_name names[] = {
        {0, "V6N_FACE_VISIBILITY_STATUS_UNKNOWN"},
        {1, "V6N_FACE_VISIBILITY_STATUS_TRANSPARENT"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_CUXSU_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_F_CUXSU_TYPE_UNKNOWN"},
        {1, "V6N_F_CUXSU_TYPE_OUT"},
        {2, "V6N_F_CUXSU_TYPE_IN"},
        {3, "V6N_F_CUXSU_TYPE_COI"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_FACE_SENSE value)
{
    static const enum_name names[] = {
        {0, "V6N_F_FACE_SENSE_UNKNOWN"},
        {1, "V6N_F_FACE_SENSE_OUT"},
        {2, "V6N_F_FACE_SENSE_IN"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_ISOPAR_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_F_ISOPAR_TYPE_UNKNOWN"},
        {1, "V6N_F_ISOPAR_TYPE_U"},
        {2, "V6N_F_ISOPAR_TYPE_V"},
        {3, "V6N_F_ISOPAR_TYPE_NEITHER"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_OUTCOME value)
{
    static const enum_name names[] = {
        {0, "V6N_F_OUTCOME_OK"},
        {1, "V6N_F_OUTCOME_ERROR"},
        {2, "V6N_F_OUTCOME_NOT_IMPLEMENTED"},
        {3, "V6N_F_OUTCOME_NOT_REGISTERED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_F_SPINE_CURVE_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_F_SPINE_CURVE_TYPE_UNKNOWN"},
        {1, "V6N_F_SPINE_CURVE_TYPE_U"},
        {2, "V6N_F_SPINE_CURVE_TYPE_V"},
        {3, "V6N_F_SPINE_CURVE_TYPE_NEITHER"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_GLOBAL_OUTLINE_MODE value)
{
    static const enum_name names[] = {
        {0, "V6N_GLOBAL_OUTLINE_MODE_OFF"},
        {1, "V6N_GLOBAL_OUTLINE_MODE_SET"},
        {2, "V6N_GLOBAL_OUTLINE_MODE_SET_IGNORE_HIDDEN"},
        {3, "V6N_GLOBAL_OUTLINE_MODE_MODEL"},
        {4, "V6N_GLOBAL_OUTLINE_MODE_MODEL_IGNORE_HIDDEN"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_INTERPENETRATION_MODE value)
{
    static const enum_name names[] = {
        {0, "V6N_INTERPENETRATION_MODE_OFF"},
        {1, "V6N_INTERPENETRATION_MODE_INTERNAL"},
        {2, "V6N_INTERPENETRATION_MODE_ANALYTIC_ONLY"},
        {3, "V6N_INTERPENETRATION_MODE_ALL"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_JOURNAL_OPTIONS value)
{
    static const enum_name names[] = {
        {0, "V6N_JOU_OPT_OFF"},
        {1, "V6N_JOU_OPT_ON"},
        {2, "V6N_JOU_OPT_XMIT"},
        {4, "V6N_JOU_OPT_XMIT_INC"},
        {8, "V6N_JOU_OPT_XMIT_START"},
        {16, "V6N_JOU_OPT_SHOW_UNREGISTERED_FUNCTIONS"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_MULTIPOINT_CLAP_VERSION value)
{
    static const enum_name names[] = {
        {1, "V6N_MULTIPOINT_CLAP_VERSION_1"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_OUTCOME value)
{
    static const enum_name names[] = {
        {0, "V6N_OUTCOME_OK"},
        {1, "V6N_OUTCOME_NO_SOLUTION"},
        {2, "V6N_OUTCOME_NOT_COMPUTED"},
        {3, "V6N_OUTCOME_ERROR"},
        {4, "V6N_OUTCOME_FRUSTUM_ERROR"},
        {5, "V6N_OUTCOME_UNEXPECTED_ENTITY"},
        {6, "V6N_OUTCOME_ABORTED"},
        {7, "V6N_OUTCOME_TOO_MANY_ENTITIES"},
        {8, "V6N_OUTCOME_NOT_INSTALLED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_OUTLINE_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_OUTLINE_TYPE_OUTLINE"},
        {1, "V6N_OUTLINE_TYPE_NOT_OUTLINE"},
        {2, "V6N_OUTLINE_TYPE_UNKNOWN"},
        {3, "V6N_OUTLINE_TYPE_NOT_COMPUTED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_PAIR_STATUS value)
{
    static const enum_name names[] = {
        {0, "V6N_PAIR_STATUS_UNKNOWN"},
        {1, "V6N_PAIR_STATUS_NO_COLLISION"},
        {2, "V6N_PAIR_STATUS_CONTAINED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_POSSIBLE_COLLISION value)
{
    static const enum_name names[] = {
        {0, "V6N_POSSIBLE_COLLISION_NO"},
        {1, "V6N_POSSIBLE_COLLISION_MAYBE"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_REQUIRED_INTERPENETRATION value)
{
    static const enum_name names[] = {
        {0, "V6N_REQUIRED_INTERPENETRATION_ACTIVE_ACTIVE"},
        {1, "V6N_REQUIRED_INTERPENETRATION_ACTIVE_INACTIVE"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SET_VISIBILITY_STATUS value)
{
    static const enum_name names[] = {
        {0, "V6N_SET_VISIBILITY_STATUS_UNKNOWN"},
        {1, "V6N_SET_VISIBILITY_STATUS_HIDDEN"},
        {2, "V6N_SET_VISIBILITY_STATUS_TRANSPARENT"},
        {3, "V6N_SET_VISIBILITY_STATUS_TRANSPARENT_SIMPLE_SILS"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SILHOUETTE_EDGE_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_SILHOUETTE_EDGE_TYPE_LINE"},
        {1, "V6N_SILHOUETTE_EDGE_TYPE_CIRCLE"},
        {2, "V6N_SILHOUETTE_EDGE_TYPE_POLYLINE"},
        {3, "V6N_SILHOUETTE_EDGE_TYPE_GENERIC"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SMALL_EDGE_REMOVAL value)
{
    static const enum_name names[] = {
        {0, "V6N_SMALL_EDGE_REMOVAL_OFF"},
        {1, "V6N_SMALL_EDGE_REMOVAL_BOXED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_SURFACE_SIMPLIFICATION value)
{
    static const enum_name names[] = {
        {0, "V6N_SURFACE_SIMPLIFICATION_OFF"},
        {1, "V6N_SURFACE_SIMPLIFICATION_ON"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TASK_OUTCOME value)
{
    static const enum_name names[] = {
        {0, "V6N_TASK_OUTCOME_OK"},
        {1, "V6N_TASK_OUTCOME_ABORTED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TOLERANCE_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_TOLERANCE_TYPE_UNKNOWN"},
        {1, "V6N_TOLERANCE_TYPE_GLOBAL"},
        {2, "V6N_TOLERANCE_TYPE_LOCAL"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TOLERANT_EDGE_EVALUATION_TYPE value)
{
    static const enum_name names[] = {
        {0, "V6N_TOLERANT_EDGE_EVALUATION_TYPE_NONE"},
        {1, "V6N_TOLERANT_EDGE_EVALUATION_TYPE_UV"},
        {2, "V6N_TOLERANT_EDGE_EVALUATION_TYPE_DIRECT"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TOUCH_STATUS value)
{
    static const enum_name names[] = {
        {0, "V6N_TOUCH_TAKE_ANOTHER_STEP"},
        {1, "V6N_TOUCH_FINISHED"},
        {2, "V6N_TOUCH_FAILED"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_TRANSFORM_RELATIVE_TO value)
{
    static const enum_name names[] = {
        {0, "V6N_TRANSFORM_RELATIVE_TO_ORIGINAL_POSITION_OF_SET"},
        {1, "V6N_TRANSFORM_RELATIVE_TO_CURRENT_POSITION_OF_SET"},
    };
    return write_enum(journal, value, names);
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, V6N_VISIBILITY value)
{
    static const enum_name names[] = {
        {0, "V6N_VISIBILITY_VISIBLE"},
        {1, "V6N_VISIBILITY_OCCLUDED"},
        {2, "V6N_VISIBILITY_OCCLUDED_SELF"},
        {3, "V6N_VISIBILITY_INVISIBLE"},
        {4, "V6N_VISIBILITY_INVISIBLE_SELF"},
        {5, "V6N_VISIBILITY_INVISIBLE_CROSSING"},
        {6, "V6N_VISIBILITY_SUPPRESSED"},
        {7, "V6N_VISIBILITY_CORRUPT"},
        {8, "V6N_VISIBILITY_NOT_COMPUTED"},
    };
    return write_enum(journal, value, names);
}

// Pointed enumeration values of the callback wrappers: "NULL", or "&" joined
// to the name.
#define V6N_POINTED_ENUM(E)                                                    \
    VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const enum E* p)              \
    {                                                                          \
        if (!file_)                                                            \
            return *this;                                                      \
        if (!p)                                                                \
            return *this << static_cast<const void*>(nullptr);                \
        write_address_mark();                                                  \
        return *this << *p;                                                    \
    }

V6N_POINTED_ENUM(V6N_EDGE_TYPE)
V6N_POINTED_ENUM(V6N_FACE_TYPE)
V6N_POINTED_ENUM(V6N_FACE_VISIBILITY_HINT)
V6N_POINTED_ENUM(V6N_FACE_VISIBILITY_STATUS)
V6N_POINTED_ENUM(V6N_F_FACE_SENSE)
V6N_POINTED_ENUM(V6N_F_ISOPAR_TYPE)
V6N_POINTED_ENUM(V6N_F_SPINE_CURVE_TYPE)
V6N_POINTED_ENUM(V6N_SET_VISIBILITY_STATUS)
V6N_POINTED_ENUM(V6N_TOLERANCE_TYPE)
V6N_POINTED_ENUM(V6N_TOLERANT_EDGE_EVALUATION_TYPE)

#undef V6N_POINTED_ENUM
