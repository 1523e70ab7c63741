#ifndef V6N_RECORDS_H
#define V6N_RECORDS_H

// Records that cross the boundary between the engine and its host. Every
// int is 32 bits; truth values are ints, non-zero meaning yes.

#include <stddef.h>

#include "v6n_enums.h"

#ifdef __cplusplus
extern "C" {
#endif

// The host's application pointer, first argument of every host callback.
typedef struct V6N_AP V6N_AP;
// The host's handle of an edge, face, vertex, set or instance set.
typedef struct V6N_AG V6N_AG;
// The engine's opaque handle of a primitive.
typedef struct V6N_NODE V6N_NODE;

// A file the host hands to the engine for its journal: the handle (null
// means no file), a write function called with element size 1, and a flush.
typedef struct V6N_FILE {
    void* handle;
    size_t (*write)(const void* data, size_t size, size_t count, void* handle);
    int (*flush)(void* handle);
} V6N_FILE;

typedef struct V6N_BSPLINE_CURVE_INFO {
    int degree;
    int ncontrol_points;
    int nweights;
    int nknots;
    int nmults;
    int is_rational;
    int is_periodic;
} V6N_BSPLINE_CURVE_INFO;

typedef struct V6N_BSPLINE_CURVE_DATA {
    double* control_points;  // 3 per control point
    double* weights;
    double* knots;
    int* mults;
} V6N_BSPLINE_CURVE_DATA;

typedef struct V6N_BSPLINE_SURFACE_INFO {
    int u_degree;
    int v_degree;
    int ncontrol_points;
    int nweights;
    int nu_knots;
    int nu_mults;
    int nv_knots;
    int nv_mults;
    int is_rational;
    int is_u_periodic;
    int is_v_periodic;
} V6N_BSPLINE_SURFACE_INFO;

typedef struct V6N_BSPLINE_SURFACE_DATA {
    double* control_points;  // 3 per control point
    double* weights;
    double* u_knots;
    int* u_mults;
    double* v_knots;
    int* v_mults;
} V6N_BSPLINE_SURFACE_DATA;

typedef struct V6N_POLYLINE_INFO {
    int npoints;
} V6N_POLYLINE_INFO;

typedef struct V6N_POLYLINE_DATA {
    double* points;      // 3 per point
    double* parameters;  // 1 per point
} V6N_POLYLINE_DATA;

typedef struct V6N_HELICAL_SWEEP_DATA {
    unsigned flags;
    double point[3];
    double axis[3];
    enum V6N_F_SPINE_CURVE_TYPE spine_type;
} V6N_HELICAL_SWEEP_DATA;

typedef struct V6N_ORIENTED_BOX {
    double low[3];
    double high[3];
    double transform[16];  // row by row
} V6N_ORIENTED_BOX;

typedef struct V6N_OUTLINE_LOOP_INFO {
    int nsegments;
    int is_closed;
    int is_peripheral;
    int enclosing_loop;
    int status;  // V6N_LOOP_STATUS
    double gap;
} V6N_OUTLINE_LOOP_INFO;

typedef struct V6N_VERSION_INFO {
    int major;
    int minor;
    int patch;
} V6N_VERSION_INFO;

typedef struct V6N_EDGE_OUTLINE_FACE_DATA {
    V6N_NODE* left_face;
    V6N_NODE* left_set;
    V6N_NODE* right_face;
    V6N_NODE* right_set;
} V6N_EDGE_OUTLINE_FACE_DATA;

// One end of a closest-approach or contact pair.
typedef struct V6N_DEB_CLAP_DATA {
    V6N_NODE* primitive;
    V6N_NODE* instance_set;
    int contact_site;  // -1 at an edge's start, 0 inside, 1 at its end
    int sets_check;    // V6N_DEB_SETS_CHECK
    int dim;
    double point[3];
    int first_parameter_set;
    int second_parameter_set;
    double first_parameter;
    double second_parameter;
} V6N_DEB_CLAP_DATA;

// Closest approach from one instance set to many points.
typedef struct V6N_MULTIPOINT_CLAP_DATA {
    int version;  // V6N_MULTIPOINT_CLAP_VERSION_1
    int npoints;
    double* points;        // 3n, or null when float_points are given
    float* float_points;   // 3n, or null when points are given
    double* distances;     // n, out
    double distance_limit;
    int* outcomes;         // n, out, may be null
} V6N_MULTIPOINT_CLAP_DATA;

// How the gap and size statistics bin their samples.
typedef struct V6N_DEB_STATISTICS_REQUEST {
    int binned;
    int logarithmic;
    double lower_bound;
    double upper_bound;
    int bin_count;
} V6N_DEB_STATISTICS_REQUEST;

#ifdef __cplusplus
}
#endif

#endif
