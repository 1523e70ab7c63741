#include "v6n/core/journal_records.h"

#include "v6n/core/frustum_fields.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_BSPLINE_CURVE_INFO& info)
{
    if (!journal.file())
        return journal;
    journal << "{" << info.degree << info.ncontrol_points << info.nweights << info.nknots << info.nmults;
    V6N_boolean(journal, info.is_rational);
    V6N_boolean(journal, info.is_periodic);
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_BSPLINE_SURFACE_INFO& info)
{
    if (!journal.file())
        return journal;
    journal << "{" << info.u_degree << info.v_degree << info.ncontrol_points << info.nweights << info.nu_knots
            << info.nu_mults << info.nv_knots << info.nv_mults;
    V6N_boolean(journal, info.is_rational);
    V6N_boolean(journal, info.is_u_periodic);
    V6N_boolean(journal, info.is_v_periodic);
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_POLYLINE_INFO& info)
{
    return journal << "{" << info.npoints << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_HELICAL_SWEEP_DATA& data)
{
    if (!journal.file())
        return journal;
    journal << "{" << data.flags;
    vector3(journal, data.point);
    vector3(journal, data.axis);
    return journal << data.spine_type << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_ORIENTED_BOX& box)
{
    if (!journal.file())
        return journal;
    journal << "{";
    vector3(journal, box.low);
    vector3(journal, box.high);
    transform44(journal, box.transform);
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_OUTLINE_LOOP_INFO& info)
{
    if (!journal.file())
        return journal;
    static const char* const statuses[] = {
        "V6N_LOOP_STATUS_NOT_CLOSED", "V6N_LOOP_STATUS_CLOSED_TO_RESOLUTION",
        "V6N_LOOP_STATUS_CLOSED_TO_LOCAL_TOLERANCE", "V6N_LOOP_STATUS_CLOSED_TO_MODEL_TOLERANCE",
        "V6N_LOOP_STATUS_CLOSED_WITH_GAPS"};
    journal << "{" << info.nsegments << info.is_closed << info.is_peripheral << info.enclosing_loop;
    if (info.status >= 0 && info.status <= 4)
        journal << statuses[info.status];
    return journal << info.gap << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_VERSION_INFO& info)
{
    return journal << "{" << info.major << info.minor << info.patch << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_EDGE_OUTLINE_FACE_DATA& data)
{
    return journal << "{" << static_cast<const void*>(data.left_face) << static_cast<const void*>(data.left_set)
                   << static_cast<const void*>(data.right_face) << static_cast<const void*>(data.right_set) << "}";
}

namespace {

template <class F>
const void* code_address(F function)
{
    return reinterpret_cast<const void*>(function);
}

} // namespace

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_FILE& file)
{
    return journal << "{" << file.handle << code_address(file.write) << code_address(file.flush) << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_DEB_CLAP_DATA& data)
{
    if (!journal.file())
        return journal;
    static const char* const checks[] = {"V6N_DEB_SETS_CHECK_ALL_PAIRS", "V6N_DEB_SETS_CHECK_ALL_EXCEPT_PAIR",
                                         "V6N_DEB_SETS_CHECK_ONLY_PAIR"};
    journal << "{" << static_cast<const void*>(data.primitive) << static_cast<const void*>(data.instance_set)
            << data.contact_site;
    if (data.sets_check >= 0 && data.sets_check <= 2)
        journal << checks[data.sets_check];
    journal << data.dim;
    vector3(journal, data.point);
    V6N_boolean(journal, data.first_parameter_set);
    V6N_boolean(journal, data.second_parameter_set);
    return journal << data.first_parameter << data.second_parameter << "}";
}

namespace {

void multipoint_version(VZ_JOURNAL& journal, int version)
{
    if (version == V6N_MULTIPOINT_CLAP_VERSION_1)
        journal << "V6N_MULTIPOINT_CLAP_VERSION_1";
    else
        enum_error(journal, version);
}

} // namespace

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MULTIPOINT_CLAP_DATA* data)
{
    if (!journal.file())
        return journal;
    if (!data)
        return journal << static_cast<const void*>(nullptr);
    const int n = data->npoints;
    journal << "{";
    multipoint_version(journal, data->version);
    journal << n;
    write_double_array(journal, data->points, 3 * n);
    if (!data->float_points) {
        journal << static_cast<const void*>(nullptr);
    } else {
        journal << "[";
        for (int i = 0; i < 3 * n; ++i)
            journal << static_cast<double>(data->float_points[i]);
        journal << "]";
    }
    return journal << static_cast<const void*>(data->distances) << data->distance_limit
                   << static_cast<const void*>(data->outcomes) << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MULTIPOINT_CLAP_DATA& data)
{
    if (!journal.file())
        return journal;
    const int n = data.npoints;
    journal << "&{";
    multipoint_version(journal, data.version);
    journal << n << static_cast<const void*>(data.points) << static_cast<const void*>(data.float_points);
    write_double_array(journal, data.distances, n);
    journal << data.distance_limit;
    write_int_array(journal, data.outcomes, n);
    return journal << "}";
}

// --- register records -------------------------------------------------------------

namespace {

void field_group(VZ_JOURNAL& journal, const char* name, const void* function)
{
    journal << "{";
    quote(journal, name);
    journal << function << "}";
}

} // namespace

#define V6N_WRITE_FIELD(field, optional) field_group(journal, #field, code_address(record.field));
#define V6N_WRITE_JOURNAL_FIELD(field) field_group(journal, #field, code_address(record.field));

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_JXF_register& record)
{
    if (!journal.file())
        return journal;
    journal << "{";
    V6N_JXF_FIELDS(V6N_WRITE_FIELD)
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_GUF_register& record)
{
    if (!journal.file())
        return journal;
    journal << "{";
    V6N_GUF_FIELDS(V6N_WRITE_FIELD)
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_VZF_register& record)
{
    if (!journal.file())
        return journal;
    journal << "{";
    V6N_WRITE_JOURNAL_FIELD(edge_suppress)
    V6N_WRITE_JOURNAL_FIELD(edge_occludee)
    V6N_WRITE_JOURNAL_FIELD(face_is_pipe)
    V6N_WRITE_JOURNAL_FIELD(face_is_pipelike)
    V6N_WRITE_JOURNAL_FIELD(face_normal_cone)
    V6N_WRITE_JOURNAL_FIELD(face_face_intersection_possible)
    V6N_WRITE_JOURNAL_FIELD(edge_face_intersection_possible)
    V6N_WRITE_JOURNAL_FIELD(edge_erase)
    V6N_WRITE_JOURNAL_FIELD(set_visibility_status)
    V6N_WRITE_JOURNAL_FIELD(face_visibility_status)
    V6N_WRITE_JOURNAL_FIELD(face_visibility_hint)
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_INF_register& record)
{
    if (!journal.file())
        return journal;
    journal << "{";
    V6N_INF_FIELDS(V6N_WRITE_FIELD)
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MDF_register& record)
{
    if (!journal.file())
        return journal;
    journal << "{";
    V6N_MDF_JOURNAL_FIELDS(V6N_WRITE_JOURNAL_FIELD)
    return journal << "}";
}

VZ_JOURNAL& operator<<(VZ_JOURNAL& journal, const V6N_MISCF_register& record)
{
    if (!journal.file())
        return journal;
    journal << "{";
    V6N_MISCF_FIELDS(V6N_WRITE_FIELD)
    return journal << "}";
}

#undef V6N_WRITE_FIELD
#undef V6N_WRITE_JOURNAL_FIELD

// --- "&" forms ---------------------------------------------------------------------

#define V6N_POINTED_RECORD(T)                                                  \
    VZ_JOURNAL& VZ_JOURNAL::write_pointed_value(const T* p)                    \
    {                                                                          \
        if (!file_)                                                            \
            return *this;                                                      \
        if (!p)                                                                \
            return *this << static_cast<const void*>(nullptr);                \
        write_address_mark();                                                  \
        return *this << *p;                                                    \
    }

V6N_POINTED_RECORD(V6N_BSPLINE_CURVE_INFO)
V6N_POINTED_RECORD(V6N_BSPLINE_SURFACE_INFO)
V6N_POINTED_RECORD(V6N_POLYLINE_INFO)
V6N_POINTED_RECORD(V6N_HELICAL_SWEEP_DATA)
V6N_POINTED_RECORD(V6N_FILE)
V6N_POINTED_RECORD(struct V6N_JXF_register)
V6N_POINTED_RECORD(struct V6N_GUF_register)
V6N_POINTED_RECORD(struct V6N_VZF_register)
V6N_POINTED_RECORD(struct V6N_INF_register)
V6N_POINTED_RECORD(struct V6N_MDF_register)
V6N_POINTED_RECORD(struct V6N_MISCF_register)

#undef V6N_POINTED_RECORD

// --- info and data pairs -------------------------------------------------------------

namespace {

// "&" joined to "{": opens the data group on the result line.
void open_data(VZ_JOURNAL& journal)
{
    address(journal);
    journal << "{";
}

} // namespace

VZ_JOURNAL& write_info_and_data(VZ_JOURNAL& journal, const V6N_BSPLINE_CURVE_INFO* info,
                                const V6N_BSPLINE_CURVE_DATA* data)
{
    if (!journal.file())
        return journal;
    journal.write_pointed_value(info);
    if (!info || !data)
        return journal << static_cast<const void*>(data);
    open_data(journal);
    write_double_array(journal, data->control_points, 3 * info->ncontrol_points);
    write_double_array(journal, data->weights, info->nweights);
    write_double_array(journal, data->knots, info->nknots);
    write_int_array(journal, data->mults, info->nmults);
    return journal << "}";
}

VZ_JOURNAL& write_info_and_data(VZ_JOURNAL& journal, const V6N_BSPLINE_SURFACE_INFO* info,
                                const V6N_BSPLINE_SURFACE_DATA* data)
{
    if (!journal.file())
        return journal;
    journal.write_pointed_value(info);
    if (!info || !data)
        return journal << static_cast<const void*>(data);
    open_data(journal);
    write_double_array(journal, data->control_points, 3 * info->ncontrol_points);
    write_double_array(journal, data->weights, info->nweights);
    write_double_array(journal, data->u_knots, info->nu_knots);
    write_int_array(journal, data->u_mults, info->nu_mults);
    write_double_array(journal, data->v_knots, info->nv_knots);
    write_int_array(journal, data->v_mults, info->nv_mults);
    return journal << "}";
}

VZ_JOURNAL& write_info_and_data(VZ_JOURNAL& journal, const V6N_POLYLINE_INFO* info, const V6N_POLYLINE_DATA* data)
{
    if (!journal.file())
        return journal;
    journal.write_pointed_value(info);
    if (!info || !data)
        return journal << static_cast<const void*>(data);
    open_data(journal);
    write_double_array(journal, data->points, 3 * info->npoints);
    write_double_array(journal, data->parameters, info->npoints);
    return journal << "}";
}

VZ_JOURNAL& write_rnv_clap_data(VZ_JOURNAL& journal, const V6N_NODE* face_or_edge, const V6N_NODE* instance_set,
                                int implied_site, int dim, const double* point, int has_first, int has_second,
                                double first, double second)
{
    if (!journal.file())
        return journal;
    journal << "{" << static_cast<const void*>(face_or_edge) << static_cast<const void*>(instance_set)
            << implied_site << 0 << dim;
    vector3(journal, point);
    V6N_boolean(journal, has_first);
    V6N_boolean(journal, has_second);
    return journal << first << second << "}";
}
