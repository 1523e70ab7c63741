#ifndef V6N_CORE_JOURNAL_RECORDS_H
#define V6N_CORE_JOURNAL_RECORDS_H

// Journal writers of the engine's records: each record is written as one
// brace-enclosed group of tokens, so that an entry stays one line and a replay
// can read the record back field by field. The "&" forms (members
// VZ_JOURNAL::write_pointed_value) write "NULL" for a null pointer, else "&"
// joined to the group.

#include "v6n/debug/journal.h"
#include "v6n_export.h"
#include "v6n_frustum.h"
#include "v6n_records.h"

V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_BSPLINE_CURVE_INFO& info);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_BSPLINE_SURFACE_INFO& info);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_POLYLINE_INFO& info);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_HELICAL_SWEEP_DATA& data);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_ORIENTED_BOX& box);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_OUTLINE_LOOP_INFO& info);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_VERSION_INFO& info);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_EDGE_OUTLINE_FACE_DATA& data);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_FILE& file);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_DEB_CLAP_DATA& data);
// The input form (call line): the 3n input values in full, outputs as pointers.
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MULTIPOINT_CLAP_DATA* data);
// The output form (result line): inputs as pointers, the n outputs in full.
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MULTIPOINT_CLAP_DATA& data);

// The register records: "{", then per field "{", its quoted name, the
// function's address, "}", then "}". The model-data record follows its own
// journal order and leaves out vertex_data; the hidden-line record leaves out
// its reserved field.
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_JXF_register& record);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_GUF_register& record);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_VZF_register& record);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_INF_register& record);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MDF_register& record);
V6N_API VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MISCF_register& record);

// The info through its "&" form, then "&{", the data's arrays sized by the
// info, "}".
V6N_API VZ_JOURNAL& write_info_and_data(VZ_JOURNAL& journal, const V6N_BSPLINE_CURVE_INFO* info,
                                        const V6N_BSPLINE_CURVE_DATA* data);
V6N_API VZ_JOURNAL& write_info_and_data(VZ_JOURNAL& journal, const V6N_BSPLINE_SURFACE_INFO* info,
                                        const V6N_BSPLINE_SURFACE_DATA* data);
V6N_API VZ_JOURNAL& write_info_and_data(VZ_JOURNAL& journal, const V6N_POLYLINE_INFO* info,
                                        const V6N_POLYLINE_DATA* data);

// The group of the assembly-motion clearance record, from the values its
// accessors give: the node handles of its face or edge and of its instance
// set (null when absent), its implied site, the integer 0, its dimension,
// its point through vector3, the two presence flags as booleans and the two
// parameters.
V6N_API VZ_JOURNAL& write_rnv_clap_data(VZ_JOURNAL& journal, const V6N_NODE* face_or_edge,
                                        const V6N_NODE* instance_set, int implied_site, int dim,
                                        const double* point, int has_first, int has_second, double first,
                                        double second);

#endif
