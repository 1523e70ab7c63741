#include "v6n/core/frustum_manager.h"

#include <cmath>
#include <cstdio>

#include "v6n/core/frustum_registry.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_records.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"

namespace {

// --- the checks of host answers -------------------------------------------------

// The tolerances of the world's record, or the engine's defaults without one.
const VZ_resolution& resolution_of(const VZ_world* world)
{
    static const VZ_resolution defaults;
    return world && world->resolution() ? *world->resolution() : defaults;
}

// The warnings of one checked answer: written only while the host has asked
// for data checking (bit 1 of the level) and a journal is open.
class answer_checks {
public:
    answer_checks(const VZ_world* world, VZ_JOURNAL& journal)
        : journal_(journal),
          resolution_(resolution_of(world)),
          file_(world->jfile(0, true)),
          on_((world->application_data_checking() & 1) != 0 && file_ != nullptr)
    {
    }

    bool on() const { return on_; }
    double resabs() const { return resolution_.resabs(); }
    double resnor() const { return resolution_.resnor(); }
    double angular_accuracy() const { return resolution_.angular_accuracy(); }

    void warn(const char* message) { journal_.application_error_message(file_, message, 1); }

    // A box is low corner then high corner. A side holds when the difference
    // is not greater than -resabs, a difference that is not a number included.
    void box(const char* kind, const double* box)
    {
        if (!box)
            return;
        static const char axes[3] = {'X', 'Y', 'Z'};
        for (int k = 0; k < 3; ++k) {
            const double difference = box[3 + k] - box[k];
            if (!(difference > -resabs())) {
                char message[96];
                std::snprintf(message, sizeof message, "%s box coordinates incorrect: %chigh less than %clow", kind,
                              axes[k], axes[k]);
                warn(message);
            }
        }
    }

private:
    VZ_JOURNAL& journal_;
    const VZ_resolution& resolution_;
    V6N_journal_file* file_;
    bool on_;
};

// --- presets and result-line forms ----------------------------------------------

void zero(double* values, int n)
{
    if (values)
        for (int k = 0; k < n; ++k)
            values[k] = 0.0;
}

int count_of(const int* count)
{
    return count ? *count : 0;
}

// The number of vertex indices of a facet list: the sum of the positive
// facet sizes.
int index_count(int* const* facet_sizes, const int* nfacets)
{
    if (!facet_sizes || !*facet_sizes || !nfacets)
        return 0;
    int total = 0;
    for (int k = 0; k < *nfacets; ++k)
        if ((*facet_sizes)[k] > 0)
            total += (*facet_sizes)[k];
    return total;
}

// The values of a surface evaluation: the point and the partial derivatives
// order by order, 3 (d + 1)(d + 2) / 2 doubles for order d; a negative order
// shows the three values set to -999.
int surface_value_count(const int* order)
{
    if (!order)
        return 0;
    const int d = *order;
    return d < 0 ? 3 : 3 * (d + 1) * (d + 2) / 2;
}

// "[", the values, "]", or "NULL" for a null buffer.
void write_values(VZ_JOURNAL& j, const double* values, int n)
{
    write_double_array(j, values, n > 0 ? n : 0);
}

// A host array returned through a pointer-to-pointer: "&" joined to the array
// (or to "NULL"); the out-pointer itself when it is null.
void write_host_array(VZ_JOURNAL& j, double* const* out, int n)
{
    if (!out) {
        j << static_cast<const void*>(nullptr);
        return;
    }
    address(j);
    write_double_array(j, *out, n);
}

void write_host_int_array(VZ_JOURNAL& j, int* const* out, int n)
{
    if (!out) {
        j << static_cast<const void*>(nullptr);
        return;
    }
    address(j);
    write_int_array(j, *out, n);
}

// Facet normals: the array when the count is not 0 and the out-pointer is
// given; otherwise the out-pointer itself.
void write_normals(VZ_JOURNAL& j, double* const* out, const int* count, int per_vertex)
{
    if (count && *count != 0 && out) {
        address(j);
        write_double_array(j, *out, per_vertex * *count);
        return;
    }
    j << static_cast<const void*>(out);
}

// Intersection types: "&" joined to "[", the names, "]" (or to "NULL").
void write_cuxsu_types(VZ_JOURNAL& j, int* const* out, int n)
{
    if (!out) {
        j << static_cast<const void*>(nullptr);
        return;
    }
    address(j);
    if (!*out) {
        j << static_cast<const void*>(nullptr);
        return;
    }
    j << "[";
    for (int k = 0; k < n; ++k)
        j << static_cast<V6N_F_CUXSU_TYPE>((*out)[k]);
    j << "]";
}

void write_pointed_pointer(VZ_JOURNAL& j, V6N_AG* const* p)
{
    if (!p) {
        j << static_cast<const void*>(nullptr);
        return;
    }
    address(j);
    j << static_cast<const void*>(*p);
}

void write_tasks(VZ_JOURNAL& j, void* const* tasks, int n)
{
    if (!tasks) {
        j << static_cast<const void*>(nullptr);
        return;
    }
    j << "[";
    for (int k = 0; k < n; ++k)
        j << static_cast<const void*>(tasks[k]);
    j << "]";
}

} // namespace

// --- finding the function ---------------------------------------------------------

template <class Registry, class Record, class F>
bool VZ_FVZ_manager::resolve(Registry* registry, F Record::*field, V6N_AP* ap, const char* name, F& function,
                             V6N_journal_file*& file)
{
    function = registry ? registry->registered_functions.*field : nullptr;
    file = world_->jfile(2, false);
    if (!function) {
        function = registry ? registry->default_functions.*field : nullptr;
        // Calls of a default are journalled only when the host asked for it.
        if (!world_->journal_default_calls())
            file = nullptr;
    }
    if (!function) {
        report_unregistered(ap, name);
        // The host may have registered the function while handling the report.
        function = registry ? registry->registered_functions.*field : nullptr;
        if (!function)
            return false;
        file = world_->jfile(2, false);
    }
    return true;
}

void VZ_FVZ_manager::report_unregistered(V6N_AP* ap, const char* name)
{
    const V6N_WORLD* owner = world_->owner();
    // This entry writes no line of its own: it indents the debug-message
    // entry beneath it.
    VZ_JOURNAL j(world_->jfile(1, false), "VZ_MISCF_debug_message", owner ? owner->misc() : nullptr, false);
    V6N_string text("Unregistered frustum function is required: ");
    text += name ? name : "";
    text += "\n";
    if (j)
        j.application_error_message(world_->jfile(0, true), text.c_str(), 1);
    // Reporting a missing debug-message callback through itself would never
    // end: without any debug-message function the report stays in the journal.
    const V6N_MISCF_registry* misc = world_->misc_registry();
    if (misc && (misc->registered_functions.debug_message || misc->default_functions.debug_message))
        call_debug_message(ap, V6N_DEBUG_MESSAGE_UNREGISTERED_FRUSTUM_FUNCTION, "unregistered frustum function", name);
}

bool VZ_FVZ_manager::check_axis(double* v)
{
    if (!v)
        return false;
    const double t = resolution_of(world_).min_resabs();
    const double s = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    if (!(s > t * t)) {
        v[0] = 1.0;
        v[1] = 0.0;
        v[2] = 0.0;
        return false;
    }
    const double length = std::sqrt(s);
    if (std::fabs(length - 1.0) > t) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
    return true;
}

// --- the members, one per callback ---------------------------------------------------

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_type(V6N_AP* ap, V6N_AG* edge, V6N_EDGE_TYPE* type)
{
    static const char* const name = "V6N_MDF_EDGE_type";
    decltype(V6N_MDF_register::edge_type) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_type, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(type);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, type);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(type);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_data(V6N_AP* ap, V6N_AG* edge, double* start, double* end)
{
    static const char* const name = "V6N_MDF_EDGE_data";
    decltype(V6N_MDF_register::edge_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(start);
        j << static_cast<const void*>(end);
        j << jendl;
    }
    zero(start, 3);
    zero(end, 3);
    const V6N_F_OUTCOME outcome = function(ap, edge, start, end);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        vector3(j, start);
        vector3(j, end);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_line_data(V6N_AP* ap, V6N_AG* edge, double* point, double* direction)
{
    static const char* const name = "V6N_MDF_LINE_data";
    decltype(V6N_MDF_register::line_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::line_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(point);
        j << static_cast<const void*>(direction);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, point, direction);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        vector3(j, point);
        vector3(j, direction);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        const bool direction_ok = check_axis(direction);
        if (checks.on()) {
            if (!direction_ok)
                checks.warn("line direction length is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_circle_data(V6N_AP* ap, V6N_AG* edge, double* centre, double* axis, double* radius)
{
    static const char* const name = "V6N_MDF_CIRCLE_data";
    decltype(V6N_MDF_register::circle_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::circle_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(centre);
        j << static_cast<const void*>(axis);
        j << static_cast<const void*>(radius);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, centre, axis, radius);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        vector3(j, centre);
        vector3(j, axis);
        j.write_pointed_value(radius);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        const bool axis_ok = check_axis(axis);
        if (checks.on()) {
            if (!axis_ok)
                checks.warn("circle axis length is too small");
            if (radius && *radius < checks.resabs())
                checks.warn("circle radius is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_ellipse_data(V6N_AP* ap, V6N_AG* edge, double* centre, double* axis, double* major_axis, double* major_radius, double* minor_radius)
{
    static const char* const name = "V6N_MDF_ELLIPSE_data";
    decltype(V6N_MDF_register::ellipse_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::ellipse_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(centre);
        j << static_cast<const void*>(axis);
        j << static_cast<const void*>(major_axis);
        j << static_cast<const void*>(major_radius);
        j << static_cast<const void*>(minor_radius);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, centre, axis, major_axis, major_radius, minor_radius);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        vector3(j, centre);
        vector3(j, axis);
        vector3(j, major_axis);
        j.write_pointed_value(major_radius);
        j.write_pointed_value(minor_radius);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        const bool axis_ok = check_axis(axis);
        const bool major_ok = check_axis(major_axis);
        if (checks.on()) {
            if (!axis_ok)
                checks.warn("ellipse axis length is too small");
            if (!major_ok)
                checks.warn("ellipse major axis length is too small");
            if (major_radius && *major_radius < checks.resabs())
                checks.warn("ellipse major radius is too small");
            if (minor_radius && *minor_radius < checks.resabs())
                checks.warn("ellipse minor radius is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_bspline_curve_info(V6N_AP* ap, V6N_AG* edge, V6N_BSPLINE_CURVE_INFO* info)
{
    static const char* const name = "V6N_MDF_BSPLINE_CURVE_info";
    decltype(V6N_MDF_register::bspline_curve_info) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::bspline_curve_info, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(info);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, info);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(info);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_bspline_curve_data(V6N_AP* ap, V6N_AG* edge, V6N_BSPLINE_CURVE_INFO* info, V6N_BSPLINE_CURVE_DATA* data)
{
    static const char* const name = "V6N_MDF_BSPLINE_CURVE_data";
    decltype(V6N_MDF_register::bspline_curve_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::bspline_curve_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(info);
        j << static_cast<const void*>(data);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, info, data);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        write_info_and_data(j, info, data);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_polyline_info(V6N_AP* ap, V6N_AG* edge, V6N_POLYLINE_INFO* info)
{
    static const char* const name = "V6N_MDF_POLYLINE_info";
    decltype(V6N_MDF_register::polyline_info) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::polyline_info, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(info);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, info);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(info);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_polyline_data(V6N_AP* ap, V6N_AG* edge, V6N_POLYLINE_INFO* info, V6N_POLYLINE_DATA* data)
{
    static const char* const name = "V6N_MDF_POLYLINE_data";
    decltype(V6N_MDF_register::polyline_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::polyline_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(info);
        j << static_cast<const void*>(data);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, info, data);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        write_info_and_data(j, info, data);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_parameter_range(V6N_AP* ap, V6N_AG* edge, double* start, double* end)
{
    static const char* const name = "V6N_MDF_EDGE_parameter_range";
    decltype(V6N_MDF_register::edge_parameter_range) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_parameter_range, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(start);
        j << static_cast<const void*>(end);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, start, end);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(start);
        j.write_pointed_value(end);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (start && end && *start >= *end)
                checks.warn("end parameter of edge is not greater than start parameter");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_curve_parameter_property(V6N_AP* ap, V6N_AG* edge, double* start, double* end, int* flag)
{
    static const char* const name = "V6N_MDF_GENERIC_CURVE_parameter_property";
    decltype(V6N_MDF_register::generic_curve_parameter_property) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_curve_parameter_property, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(start);
        j << static_cast<const void*>(end);
        j << static_cast<const void*>(flag);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, start, end, flag);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(start);
        j.write_pointed_value(end);
        boolean_contents(j, flag);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (start && end && *end - *start < 0.0)
                checks.warn("curve end parameter is less than curve start parameter");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_curve_point_of_parameter(V6N_AP* ap, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values)
{
    static const char* const name = "V6N_MDF_GENERIC_CURVE_point_of_parameter";
    decltype(V6N_MDF_register::generic_curve_point_of_parameter) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_curve_point_of_parameter, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << parameter;
        j << nderivs;
        j << static_cast<const void*>(nreturned);
        j << static_cast<const void*>(values);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, parameter, nderivs, nreturned, values);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << parameter;
        j << nderivs;
        j.write_pointed_value(nreturned);
        write_values(j, values, nreturned ? 3 * (*nreturned + 1) : 0);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (nreturned && *nreturned != nderivs)
                checks.warn("number of derivatives returned is different from the number requested");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_edge_is_tolerant(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* answer, double* tolerance)
{
    static const char* const name = "V6N_MDF_FACE_EDGE_is_tolerant";
    decltype(V6N_MDF_register::face_edge_is_tolerant) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_edge_is_tolerant, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(tolerance);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, answer, tolerance);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        boolean_contents(j, answer);
        j.write_pointed_value(tolerance);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_vertex_is_tolerant(V6N_AP* ap, V6N_AG* edge, int at_end, int* answer, double* tolerance, double* point)
{
    static const char* const name = "V6N_MDF_EDGE_vertex_is_tolerant";
    decltype(V6N_MDF_register::edge_vertex_is_tolerant) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_vertex_is_tolerant, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        V6N_boolean(j, at_end);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(tolerance);
        j << static_cast<const void*>(point);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, at_end, answer, tolerance, point);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        V6N_boolean(j, at_end);
        boolean_contents(j, answer);
        j.write_pointed_value(tolerance);
        vector3(j, point);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_edge_has_uvcurve(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* answer)
{
    static const char* const name = "V6N_MDF_FACE_EDGE_has_uvcurve";
    decltype(V6N_MDF_register::face_edge_has_uvcurve) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_edge_has_uvcurve, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_edge_uvcurve_evaluate(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values)
{
    static const char* const name = "V6N_MDF_FACE_EDGE_uvcurve_evaluate";
    decltype(V6N_MDF_register::face_edge_uvcurve_evaluate) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_edge_uvcurve_evaluate, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << parameter;
        j << nderivs;
        j << static_cast<const void*>(nreturned);
        j << static_cast<const void*>(values);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, parameter, nderivs, nreturned, values);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << parameter;
        j << nderivs;
        j.write_pointed_value(nreturned);
        write_values(j, values, nreturned ? 2 * (*nreturned + 1) : 0);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_tolerant_edge_evaluation_type(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, V6N_TOLERANT_EDGE_EVALUATION_TYPE* type)
{
    static const char* const name = "V6N_MDF_TOLERANT_EDGE_evaluation_type";
    decltype(V6N_MDF_register::tolerant_edge_evaluation_type) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::tolerant_edge_evaluation_type, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(type);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, type);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(type);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_edge_generic_curve_parameter_property(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* start, double* end, int* flag)
{
    static const char* const name = "V6N_MDF_FACE_EDGE_GENERIC_CURVE_parameter_property";
    decltype(V6N_MDF_register::face_edge_generic_curve_parameter_property) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_edge_generic_curve_parameter_property, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(start);
        j << static_cast<const void*>(end);
        j << static_cast<const void*>(flag);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, start, end, flag);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(start);
        j.write_pointed_value(end);
        boolean_contents(j, flag);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (start && end && *end - *start < 0.0)
                checks.warn("curve end parameter is less than curve start parameter");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_edge_parameter_range(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* start, double* end)
{
    static const char* const name = "V6N_MDF_FACE_EDGE_parameter_range";
    decltype(V6N_MDF_register::face_edge_parameter_range) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_edge_parameter_range, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(start);
        j << static_cast<const void*>(end);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, start, end);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(start);
        j.write_pointed_value(end);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (start && end && *start >= *end)
                checks.warn("end parameter of edge is not greater than start parameter");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_curve_discontinuities(V6N_AP* ap, V6N_AG* edge, int order, int* count, double** parameters)
{
    static const char* const name = "V6N_MDF_GENERIC_CURVE_discontinuities";
    decltype(V6N_MDF_register::generic_curve_discontinuities) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_curve_discontinuities, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << order;
        j << static_cast<const void*>(count);
        j << static_cast<const void*>(parameters);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, order, count, parameters);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << order;
        j.write_pointed_value(count);
        write_host_array(j, parameters, count_of(count));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_tolerance(V6N_AP* ap, V6N_AG* edge, V6N_TOLERANCE_TYPE* kind, double* tolerance)
{
    static const char* const name = "V6N_MDF_EDGE_tolerance";
    decltype(V6N_MDF_register::edge_tolerance) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_tolerance, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(kind);
        j << static_cast<const void*>(tolerance);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, kind, tolerance);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(kind);
        j.write_pointed_value(tolerance);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_is_smooth(V6N_AP* ap, V6N_AG* edge, int* answer)
{
    static const char* const name = "V6N_MDF_EDGE_is_smooth";
    decltype(V6N_MDF_register::edge_is_smooth) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_is_smooth, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_edge_generic_curve_point_of_parameter(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double parameter, int nderivs, int* nreturned, double* values)
{
    static const char* const name = "V6N_MDF_FACE_EDGE_GENERIC_CURVE_point_of_parameter";
    decltype(V6N_MDF_register::face_edge_generic_curve_point_of_parameter) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_edge_generic_curve_point_of_parameter, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << parameter;
        j << nderivs;
        j << static_cast<const void*>(nreturned);
        j << static_cast<const void*>(values);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, parameter, nderivs, nreturned, values);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << parameter;
        j << nderivs;
        j.write_pointed_value(nreturned);
        write_values(j, values, nreturned ? 3 * (*nreturned + 1) : 0);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (nreturned && *nreturned != nderivs)
                checks.warn("number of derivatives returned is different from the number requested");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_type(V6N_AP* ap, V6N_AG* face, V6N_FACE_TYPE* type)
{
    static const char* const name = "V6N_MDF_FACE_type";
    decltype(V6N_MDF_register::face_type) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_type, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(type);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, type);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(type);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_sense(V6N_AP* ap, V6N_AG* face, V6N_F_FACE_SENSE* sense)
{
    static const char* const name = "V6N_MDF_FACE_sense";
    decltype(V6N_MDF_register::face_sense) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_sense, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(sense);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, sense);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(sense);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_plane_data(V6N_AP* ap, V6N_AG* face, double* point, double* normal)
{
    static const char* const name = "V6N_MDF_PLANE_data";
    decltype(V6N_MDF_register::plane_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::plane_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(point);
        j << static_cast<const void*>(normal);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, point, normal);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        vector3(j, point);
        vector3(j, normal);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        const bool normal_ok = check_axis(normal);
        if (checks.on()) {
            if (!normal_ok)
                checks.warn("plane normal length is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_cylinder_data(V6N_AP* ap, V6N_AG* face, double* point, double* axis, double* radius)
{
    static const char* const name = "V6N_MDF_CYLINDER_data";
    decltype(V6N_MDF_register::cylinder_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::cylinder_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(point);
        j << static_cast<const void*>(axis);
        j << static_cast<const void*>(radius);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, point, axis, radius);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        vector3(j, point);
        vector3(j, axis);
        j.write_pointed_value(radius);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        const bool axis_ok = check_axis(axis);
        if (checks.on()) {
            if (!axis_ok)
                checks.warn("cylinder axis length is too small");
            if (radius && *radius < checks.resabs())
                checks.warn("cylinder radius is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_sphere_data(V6N_AP* ap, V6N_AG* face, double* centre, double* radius)
{
    static const char* const name = "V6N_MDF_SPHERE_data";
    decltype(V6N_MDF_register::sphere_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::sphere_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(centre);
        j << static_cast<const void*>(radius);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, centre, radius);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        vector3(j, centre);
        j.write_pointed_value(radius);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (radius && *radius < checks.resabs())
                checks.warn("sphere radius is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_cone_data(V6N_AP* ap, V6N_AG* face, double* point, double* axis, double* radius, double* sin_half_angle, double* cos_half_angle)
{
    static const char* const name = "V6N_MDF_CONE_data";
    decltype(V6N_MDF_register::cone_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::cone_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(point);
        j << static_cast<const void*>(axis);
        j << static_cast<const void*>(radius);
        j << static_cast<const void*>(sin_half_angle);
        j << static_cast<const void*>(cos_half_angle);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, point, axis, radius, sin_half_angle, cos_half_angle);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        vector3(j, point);
        vector3(j, axis);
        j.write_pointed_value(radius);
        j.write_pointed_value(sin_half_angle);
        j.write_pointed_value(cos_half_angle);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        const bool axis_ok = check_axis(axis);
        if (checks.on()) {
            if (!axis_ok)
                checks.warn("cone axis length is too small");
            if (radius && *radius < -checks.resabs())
                checks.warn("cone radius is negative");
            if (sin_half_angle && *sin_half_angle < checks.resnor())
                checks.warn("sin of cone half angle is too small");
            if (cos_half_angle && *cos_half_angle < checks.resnor())
                checks.warn("cos of cone half angle is too small");
            if (sin_half_angle && cos_half_angle) {
                const double s = *sin_half_angle;
                const double c = *cos_half_angle;
                if (std::fabs(s * s + c * c - 1.0) > checks.resnor())
                    checks.warn("cos and sin of cone half angle are inconsistent");
            }
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_torus_data(V6N_AP* ap, V6N_AG* face, double* centre, double* axis, double* major_radius, double* minor_radius, int* flag)
{
    static const char* const name = "V6N_MDF_TORUS_data";
    decltype(V6N_MDF_register::torus_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::torus_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(centre);
        j << static_cast<const void*>(axis);
        j << static_cast<const void*>(major_radius);
        j << static_cast<const void*>(minor_radius);
        j << static_cast<const void*>(flag);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, centre, axis, major_radius, minor_radius, flag);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        vector3(j, centre);
        vector3(j, axis);
        j.write_pointed_value(major_radius);
        j.write_pointed_value(minor_radius);
        boolean_contents(j, flag);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        const bool axis_ok = check_axis(axis);
        if (checks.on()) {
            if (!axis_ok)
                checks.warn("torus axis length is too small");
            if (major_radius && *major_radius < checks.resabs())
                checks.warn("torus major radius is too small");
            if (minor_radius && *minor_radius < checks.resabs())
                checks.warn("torus minor radius is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_bspline_surface_info(V6N_AP* ap, V6N_AG* face, V6N_BSPLINE_SURFACE_INFO* info)
{
    static const char* const name = "V6N_MDF_BSPLINE_SURFACE_info";
    decltype(V6N_MDF_register::bspline_surface_info) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::bspline_surface_info, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(info);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, info);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(info);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_bspline_surface_data(V6N_AP* ap, V6N_AG* face, V6N_BSPLINE_SURFACE_INFO* info, V6N_BSPLINE_SURFACE_DATA* data)
{
    static const char* const name = "V6N_MDF_BSPLINE_SURFACE_data";
    decltype(V6N_MDF_register::bspline_surface_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::bspline_surface_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(info);
        j << static_cast<const void*>(data);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, info, data);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        write_info_and_data(j, info, data);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_parameters_of_point(V6N_AP* ap, V6N_AG* face, const double* point, double* u, double* v)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_parameters_of_point";
    decltype(V6N_MDF_register::generic_surface_parameters_of_point) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_parameters_of_point, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        vector3(j, point);
        j << static_cast<const void*>(u);
        j << static_cast<const void*>(v);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, point, u, v);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        vector3(j, point);
        j.write_pointed_value(u);
        j.write_pointed_value(v);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_parameters_of_point_on_curve(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, const double* point, int flag, double value, double* u, double* v, int* found)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_parameters_of_point_on_curve";
    decltype(V6N_MDF_register::generic_surface_parameters_of_point_on_curve) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_parameters_of_point_on_curve, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        vector3(j, point);
        V6N_boolean(j, flag);
        j << value;
        j << static_cast<const void*>(u);
        j << static_cast<const void*>(v);
        j << static_cast<const void*>(found);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, point, flag, value, u, v, found);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        vector3(j, point);
        V6N_boolean(j, flag);
        j << value;
        j.write_pointed_value(u);
        j.write_pointed_value(v);
        boolean_contents(j, found);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_parameters_of_point_on_seam(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, const double* point, V6N_EDGE_FACE_SENSE sense, int flag, double value, double* u, double* v, int* found)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_parameters_of_point_on_seam";
    decltype(V6N_MDF_register::generic_surface_parameters_of_point_on_seam) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_parameters_of_point_on_seam, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        vector3(j, point);
        j << sense;
        V6N_boolean(j, flag);
        j << value;
        j << static_cast<const void*>(u);
        j << static_cast<const void*>(v);
        j << static_cast<const void*>(found);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, point, sense, flag, value, u, v, found);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        vector3(j, point);
        j << sense;
        V6N_boolean(j, flag);
        j << value;
        j.write_pointed_value(u);
        j.write_pointed_value(v);
        boolean_contents(j, found);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_parameters_of_curve(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* u, double* v, double* second_u, double* second_v, V6N_F_ISOPAR_TYPE* type)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_parameters_of_curve";
    decltype(V6N_MDF_register::generic_surface_parameters_of_curve) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_parameters_of_curve, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(u);
        j << static_cast<const void*>(v);
        j << static_cast<const void*>(second_u);
        j << static_cast<const void*>(second_v);
        j << static_cast<const void*>(type);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, u, v, second_u, second_v, type);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(u);
        j.write_pointed_value(v);
        j.write_pointed_value(second_u);
        j.write_pointed_value(second_v);
        j.write_pointed_value(type);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_point_of_parameters(V6N_AP* ap, V6N_AG* face, double u, double v, int order, int* order_returned, double* values)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_point_of_parameters";
    decltype(V6N_MDF_register::generic_surface_point_of_parameters) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_point_of_parameters, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << u;
        j << v;
        j << order;
        j << static_cast<const void*>(order_returned);
        j << static_cast<const void*>(values);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, u, v, order, order_returned, values);
    // A negative order is shown in the journal as three values of -999.
    if (j && values && order_returned && *order_returned < 0)
        values[0] = values[1] = values[2] = -999.0;
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << u;
        j << v;
        j << order;
        j.write_pointed_value(order_returned);
        write_values(j, values, surface_value_count(order_returned));
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (order_returned && *order_returned != order)
                checks.warn("number of derivatives returned is different from the number requested");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_parameter_property(V6N_AP* ap, V6N_AG* face, double* u_start, double* u_end, double* v_start, double* v_end, int* flag_1, int* flag_2, int* flag_3, int* flag_4, int* flag_5, int* flag_6)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_parameter_property";
    decltype(V6N_MDF_register::generic_surface_parameter_property) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_parameter_property, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(u_start);
        j << static_cast<const void*>(u_end);
        j << static_cast<const void*>(v_start);
        j << static_cast<const void*>(v_end);
        j << static_cast<const void*>(flag_1);
        j << static_cast<const void*>(flag_2);
        j << static_cast<const void*>(flag_3);
        j << static_cast<const void*>(flag_4);
        j << static_cast<const void*>(flag_5);
        j << static_cast<const void*>(flag_6);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, u_start, u_end, v_start, v_end, flag_1, flag_2, flag_3, flag_4, flag_5, flag_6);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(u_start);
        j.write_pointed_value(u_end);
        j.write_pointed_value(v_start);
        j.write_pointed_value(v_end);
        boolean_contents(j, flag_1);
        boolean_contents(j, flag_2);
        boolean_contents(j, flag_3);
        boolean_contents(j, flag_4);
        boolean_contents(j, flag_5);
        boolean_contents(j, flag_6);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (u_start && u_end && *u_end - *u_start <= 0.0)
                checks.warn("surface u-end parameter is not greater than u-start");
            if (v_start && v_end && *v_end - *v_start <= 0.0)
                checks.warn("surface v-end parameter is not greater than v-start");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_continuity(V6N_AP* ap, V6N_AG* face, int* continuity)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_continuity";
    decltype(V6N_MDF_register::generic_surface_continuity) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_continuity, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(continuity);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, continuity);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(continuity);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_discontinuities_u(V6N_AP* ap, V6N_AG* face, int order, int* count, double** parameters)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_discontinuities_u";
    decltype(V6N_MDF_register::generic_surface_discontinuities_u) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_discontinuities_u, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << order;
        j << static_cast<const void*>(count);
        j << static_cast<const void*>(parameters);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, order, count, parameters);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << order;
        j.write_pointed_value(count);
        write_host_array(j, parameters, count_of(count));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_discontinuities_v(V6N_AP* ap, V6N_AG* face, int order, int* count, double** parameters)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_discontinuities_v";
    decltype(V6N_MDF_register::generic_surface_discontinuities_v) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_discontinuities_v, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << order;
        j << static_cast<const void*>(count);
        j << static_cast<const void*>(parameters);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, order, count, parameters);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << order;
        j.write_pointed_value(count);
        write_host_array(j, parameters, count_of(count));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_face_parameter_range(V6N_AP* ap, V6N_AG* face, double* u_start, double* u_end, double* v_start, double* v_end)
{
    static const char* const name = "V6N_MDF_GENERIC_FACE_parameter_range";
    decltype(V6N_MDF_register::generic_face_parameter_range) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_face_parameter_range, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(u_start);
        j << static_cast<const void*>(u_end);
        j << static_cast<const void*>(v_start);
        j << static_cast<const void*>(v_end);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, u_start, u_end, v_start, v_end);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(u_start);
        j.write_pointed_value(u_end);
        j.write_pointed_value(v_start);
        j.write_pointed_value(v_end);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (u_start && u_end && *u_end - *u_start <= 0.0)
                checks.warn("face u-end parameter is not greater than u-start");
            if (v_start && v_end && *v_end - *v_start <= 0.0)
                checks.warn("face v-end parameter is not greater than v-start");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_facet_normal_data(V6N_AP* ap, V6N_AG* face, int* count, int* flag, double** normals, double** second)
{
    static const char* const name = "V6N_MDF_FACE_facet_normal_data";
    decltype(V6N_MDF_register::face_facet_normal_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_facet_normal_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(count);
        j << static_cast<const void*>(flag);
        j << static_cast<const void*>(normals);
        j << static_cast<const void*>(second);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, count, flag, normals, second);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(count);
        boolean_contents(j, flag);
        write_normals(j, normals, count, 3);
        write_normals(j, second, count, 2);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_facet_data(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, int* count, int** indices, double** parameters)
{
    static const char* const name = "V6N_MDF_EDGE_facet_data";
    decltype(V6N_MDF_register::edge_facet_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_facet_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(count);
        j << static_cast<const void*>(indices);
        j << static_cast<const void*>(parameters);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, count, indices, parameters);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j.write_pointed_value(count);
        write_host_int_array(j, indices, count_of(count));
        write_host_array(j, parameters, count_of(count));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_facet_data(V6N_AP* ap, V6N_AG* face, int* npoints, double** points, int* nfacets, int** facet_sizes, int** vertex_indices)
{
    static const char* const name = "V6N_MDF_FACE_facet_data";
    decltype(V6N_MDF_register::face_facet_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_facet_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(npoints);
        j << static_cast<const void*>(points);
        j << static_cast<const void*>(nfacets);
        j << static_cast<const void*>(facet_sizes);
        j << static_cast<const void*>(vertex_indices);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, npoints, points, nfacets, facet_sizes, vertex_indices);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j.write_pointed_value(npoints);
        write_host_array(j, points, 3 * count_of(npoints));
        j.write_pointed_value(nfacets);
        write_host_int_array(j, facet_sizes, count_of(nfacets));
        write_host_int_array(j, vertex_indices, index_count(facet_sizes, nfacets));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_set_facet_data(V6N_AP* ap, V6N_AG* set, int* npoints, double** points, int* nfacets, int** facet_sizes, int** vertex_indices, int* flag)
{
    static const char* const name = "V6N_MDF_SET_facet_data";
    decltype(V6N_MDF_register::set_facet_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::set_facet_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j << static_cast<const void*>(npoints);
        j << static_cast<const void*>(points);
        j << static_cast<const void*>(nfacets);
        j << static_cast<const void*>(facet_sizes);
        j << static_cast<const void*>(vertex_indices);
        j << static_cast<const void*>(flag);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, set, npoints, points, nfacets, facet_sizes, vertex_indices, flag);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j.write_pointed_value(npoints);
        write_host_array(j, points, 3 * count_of(npoints));
        j.write_pointed_value(nfacets);
        write_host_int_array(j, facet_sizes, count_of(nfacets));
        write_host_int_array(j, vertex_indices, index_count(facet_sizes, nfacets));
        j.write_pointed_value(flag);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_set_box_with_transform(V6N_AP* ap, V6N_AG* set, double* box, double* transform)
{
    static const char* const name = "V6N_MDF_SET_box_with_transform";
    decltype(V6N_MDF_register::set_box_with_transform) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::set_box_with_transform, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j << static_cast<const void*>(box);
        j << static_cast<const void*>(transform);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, set, box, transform);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        write_double_array(j, box, 6);
        transform44(j, transform);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on())
            checks.box("set", box);
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_box_with_transform(V6N_AP* ap, V6N_AG* face, double* box, double* transform)
{
    static const char* const name = "V6N_MDF_FACE_box_with_transform";
    decltype(V6N_MDF_register::face_box_with_transform) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_box_with_transform, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(box);
        j << static_cast<const void*>(transform);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, box, transform);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        write_double_array(j, box, 6);
        transform44(j, transform);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on())
            checks.box("face", box);
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_box_with_transform(V6N_AP* ap, V6N_AG* edge, double* box, double* transform)
{
    static const char* const name = "V6N_MDF_EDGE_box_with_transform";
    decltype(V6N_MDF_register::edge_box_with_transform) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_box_with_transform, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(box);
        j << static_cast<const void*>(transform);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, box, transform);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        write_double_array(j, box, 6);
        transform44(j, transform);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on())
            checks.box("edge", box);
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_box(V6N_AP* ap, V6N_AG* edge, double* box)
{
    static const char* const name = "V6N_MDF_EDGE_box";
    decltype(V6N_MDF_register::edge_box) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::edge_box, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(box);
        j << jendl;
    }
    zero(box, 6);
    const V6N_F_OUTCOME outcome = function(ap, edge, box);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        write_double_array(j, box, 6);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on())
            checks.box("edge", box);
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_box(V6N_AP* ap, V6N_AG* face, double* box)
{
    static const char* const name = "V6N_MDF_FACE_box";
    decltype(V6N_MDF_register::face_box) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_box, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(box);
        j << jendl;
    }
    zero(box, 6);
    const V6N_F_OUTCOME outcome = function(ap, face, box);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        write_double_array(j, box, 6);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on())
            checks.box("face", box);
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_set_box(V6N_AP* ap, V6N_AG* set, double* box)
{
    static const char* const name = "V6N_MDF_SET_box";
    decltype(V6N_MDF_register::set_box) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::set_box, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j << static_cast<const void*>(box);
        j << jendl;
    }
    zero(box, 6);
    const V6N_F_OUTCOME outcome = function(ap, set, box);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        write_double_array(j, box, 6);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on())
            checks.box("set", box);
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_edge_uvbox(V6N_AP* ap, V6N_AG* face, V6N_AG* edge, double* uv_box)
{
    static const char* const name = "V6N_MDF_FACE_EDGE_uvbox";
    decltype(V6N_MDF_register::face_edge_uvbox) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_edge_uvbox, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(uv_box);
        j << jendl;
    }
    if (uv_box) {
        uv_box[0] = 1.0;
        uv_box[1] = 1.0;
        uv_box[2] = -1.0;
        uv_box[3] = -1.0;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, edge, uv_box);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(edge);
        write_double_array(j, uv_box, 4);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK) {
        answer_checks checks(world_, j);
        if (checks.on() && uv_box) {
            if (uv_box[0] - uv_box[2] > checks.angular_accuracy())
                checks.warn("edge face uvbox error: ulow > uhigh");
            if (uv_box[1] - uv_box[3] > checks.angular_accuracy())
                checks.warn("edge face uvbox error: vlow > vhigh");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_set_load(V6N_AP* ap, V6N_AG* set)
{
    static const char* const name = "V6N_MDF_SET_load";
    decltype(V6N_MDF_register::set_load) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::set_load, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, set);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_is_extruded(V6N_AP* ap, V6N_AG* face, int* answer, int* flag, double* direction)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_is_extruded";
    decltype(V6N_MDF_register::generic_surface_is_extruded) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_is_extruded, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(flag);
        j << static_cast<const void*>(direction);
        j << jendl;
    }
    zero(direction, 3);
    const V6N_F_OUTCOME outcome = function(ap, face, answer, flag, direction);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        boolean_contents(j, flag);
        vector3(j, direction);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK && answer && *answer != 0) {
        answer_checks checks(world_, j);
        const bool direction_ok = check_axis(direction);
        if (checks.on()) {
            if (!direction_ok)
                checks.warn("extrusion direction length is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_is_extruded_ellipse(V6N_AP* ap, V6N_AG* face, int* answer, double* centre, double* axis, double* major_axis, double* major_radius, double* minor_radius)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_is_extruded_ellipse";
    decltype(V6N_MDF_register::generic_surface_is_extruded_ellipse) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_is_extruded_ellipse, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(centre);
        j << static_cast<const void*>(axis);
        j << static_cast<const void*>(major_axis);
        j << static_cast<const void*>(major_radius);
        j << static_cast<const void*>(minor_radius);
        j << jendl;
    }
    zero(centre, 3);
    zero(axis, 3);
    zero(major_axis, 3);
    zero(major_radius, 1);
    zero(minor_radius, 1);
    const V6N_F_OUTCOME outcome = function(ap, face, answer, centre, axis, major_axis, major_radius, minor_radius);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        vector3(j, centre);
        vector3(j, axis);
        vector3(j, major_axis);
        j.write_pointed_value(major_radius);
        j.write_pointed_value(minor_radius);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK && answer && *answer != 0) {
        answer_checks checks(world_, j);
        const bool axis_ok = check_axis(axis);
        const bool major_ok = check_axis(major_axis);
        if (checks.on()) {
            if (!axis_ok)
                checks.warn("extruded ellipse axis length is too small");
            if (!major_ok)
                checks.warn("extruded ellipse major axis length is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_is_rotated(V6N_AP* ap, V6N_AG* face, int* answer, double* point, double* axis)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_is_rotated";
    decltype(V6N_MDF_register::generic_surface_is_rotated) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_is_rotated, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(point);
        j << static_cast<const void*>(axis);
        j << jendl;
    }
    zero(point, 3);
    zero(axis, 3);
    const V6N_F_OUTCOME outcome = function(ap, face, answer, point, axis);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        vector3(j, point);
        vector3(j, axis);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK && answer && *answer != 0) {
        answer_checks checks(world_, j);
        const bool axis_ok = check_axis(axis);
        if (checks.on()) {
            if (!axis_ok)
                checks.warn("rotational axis length is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_is_helical_sweep(V6N_AP* ap, V6N_AG* face, int* answer, V6N_HELICAL_SWEEP_DATA* data)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_is_helical_sweep";
    decltype(V6N_MDF_register::generic_surface_is_helical_sweep) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_is_helical_sweep, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(data);
        j << jendl;
    }
    if (data)
        *data = V6N_HELICAL_SWEEP_DATA{};
    const V6N_F_OUTCOME outcome = function(ap, face, answer, data);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        j.write_pointed_value(data);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK && answer && *answer != 0) {
        answer_checks checks(world_, j);
        const bool axis_ok = data ? check_axis(data->axis) : false;
        if (checks.on()) {
            if (data && !axis_ok)
                checks.warn("helical axis length is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_is_rolling_ball(V6N_AP* ap, V6N_AG* face, int* answer, double* radius, V6N_AG** spine, V6N_F_SPINE_CURVE_TYPE* spine_type)
{
    static const char* const name = "V6N_MDF_GENERIC_SURFACE_is_rolling_ball";
    decltype(V6N_MDF_register::generic_surface_is_rolling_ball) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::generic_surface_is_rolling_ball, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(radius);
        j << static_cast<const void*>(spine);
        j << static_cast<const void*>(spine_type);
        j << jendl;
    }
    zero(radius, 1);
    if (spine)
        *spine = nullptr;
    if (spine_type)
        *spine_type = V6N_F_SPINE_CURVE_TYPE_UNKNOWN;
    const V6N_F_OUTCOME outcome = function(ap, face, answer, radius, spine, spine_type);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        j.write_pointed_value(radius);
        write_pointed_pointer(j, spine);
        j.write_pointed_value(spine_type);
        j << returning << outcome << jendl;
    }
    if (outcome == V6N_F_OUTCOME_OK && answer && *answer != 0) {
        answer_checks checks(world_, j);
        if (checks.on()) {
            if (radius && std::fabs(*radius) < checks.resabs())
                checks.warn("rolling ball surface radius is too small");
        }
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_is_boundary_of_solid(V6N_AP* ap, V6N_AG* face, int* answer)
{
    static const char* const name = "V6N_MDF_FACE_is_boundary_of_solid";
    decltype(V6N_MDF_register::face_is_boundary_of_solid) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_is_boundary_of_solid, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_is_boundary_of_void(V6N_AP* ap, V6N_AG* face, int* answer)
{
    static const char* const name = "V6N_MDF_FACE_is_boundary_of_void";
    decltype(V6N_MDF_register::face_is_boundary_of_void) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_is_boundary_of_void, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_is_pipe(V6N_AP* ap, V6N_AG* face, int* answer, double* radius)
{
    static const char* const name = "V6N_VZF_FACE_is_pipe";
    decltype(V6N_MDF_register::face_is_pipe) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_is_pipe, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(radius);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, answer, radius);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        j.write_pointed_value(radius);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_is_pipelike(V6N_AP* ap, V6N_AG* face, int* answer)
{
    static const char* const name = "V6N_VZF_FACE_is_pipelike";
    decltype(V6N_MDF_register::face_is_pipelike) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_is_pipelike, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_normal_cone(V6N_AP* ap, V6N_AG* face, int* answer, double* axis, double* angle)
{
    static const char* const name = "V6N_VZF_FACE_normal_cone";
    decltype(V6N_MDF_register::face_normal_cone) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::face_normal_cone, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(answer);
        j << static_cast<const void*>(axis);
        j << static_cast<const void*>(angle);
        j << jendl;
    }
    zero(axis, 3);
    const V6N_F_OUTCOME outcome = function(ap, face, answer, axis, angle);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        boolean_contents(j, answer);
        vector3(j, axis);
        j.write_pointed_value(angle);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_vertex_data(V6N_AP* ap, V6N_AG* vertex, double* point)
{
    static const char* const name = "V6N_MDF_VERTEX_data";
    decltype(V6N_MDF_register::vertex_data) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->md_registry(), &V6N_MDF_register::vertex_data, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(vertex);
        j << static_cast<const void*>(point);
        j << jendl;
    }
    zero(point, 3);
    const V6N_F_OUTCOME outcome = function(ap, vertex, point);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(vertex);
        vector3(j, point);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_suppress(V6N_AP* ap, V6N_AG* edge, int* answer)
{
    static const char* const name = "V6N_VZF_EDGE_suppress";
    decltype(V6N_VZF_register::edge_suppress) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::edge_suppress, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_occludee(V6N_AP* ap, V6N_AG* edge, int* answer)
{
    static const char* const name = "V6N_VZF_EDGE_occludee";
    decltype(V6N_VZF_register::edge_occludee) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::edge_occludee, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_face_intersection_possible(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, V6N_AG* second_face, V6N_AG* second_instance, int* answer)
{
    static const char* const name = "V6N_VZF_FACE_face_intersection_possible";
    decltype(V6N_VZF_register::face_face_intersection_possible) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::face_face_intersection_possible, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_face);
        j << static_cast<const void*>(first_instance);
        j << static_cast<const void*>(second_face);
        j << static_cast<const void*>(second_instance);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, first_face, first_instance, second_face, second_instance, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_face);
        j << static_cast<const void*>(first_instance);
        j << static_cast<const void*>(second_face);
        j << static_cast<const void*>(second_instance);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_face_intersection_possible(V6N_AP* ap, V6N_AG* edge, V6N_AG* edge_instance, V6N_AG* face, V6N_AG* face_instance, int* answer)
{
    static const char* const name = "V6N_VZF_EDGE_face_intersection_possible";
    decltype(V6N_VZF_register::edge_face_intersection_possible) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::edge_face_intersection_possible, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(edge_instance);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(face_instance);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge, edge_instance, face, face_instance, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << static_cast<const void*>(edge_instance);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(face_instance);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_edge_erase(V6N_AP* ap, V6N_AG* edge)
{
    static const char* const name = "V6N_VZF_EDGE_erase";
    decltype(V6N_VZF_register::edge_erase) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::edge_erase, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, edge);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(edge);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_set_visibility_status(V6N_AP* ap, V6N_AG* set, V6N_AG* instance, V6N_SET_VISIBILITY_STATUS* status)
{
    static const char* const name = "V6N_VZF_SET_visibility_status";
    decltype(V6N_VZF_register::set_visibility_status) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::set_visibility_status, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j << static_cast<const void*>(instance);
        j << static_cast<const void*>(status);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, set, instance, status);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(set);
        j << static_cast<const void*>(instance);
        j.write_pointed_value(status);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_visibility_status(V6N_AP* ap, V6N_AG* face, V6N_AG* instance, V6N_FACE_VISIBILITY_STATUS* status)
{
    static const char* const name = "V6N_VZF_FACE_visibility_status";
    decltype(V6N_VZF_register::face_visibility_status) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::face_visibility_status, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(instance);
        j << static_cast<const void*>(status);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, instance, status);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(instance);
        j.write_pointed_value(status);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_visibility_hint(V6N_AP* ap, V6N_AG* face, V6N_AG* instance, V6N_FACE_VISIBILITY_HINT* hint)
{
    static const char* const name = "V6N_VZF_FACE_visibility_hint";
    decltype(V6N_VZF_register::face_visibility_hint) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->vz_registry(), &V6N_VZF_register::face_visibility_hint, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(instance);
        j << static_cast<const void*>(hint);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, instance, hint);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(instance);
        j.write_pointed_value(hint);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_face_interpenetration_possible(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, V6N_AG* second_face, V6N_AG* second_instance, int* answer)
{
    static const char* const name = "V6N_INF_FACE_FACE_interpenetration_possible";
    decltype(V6N_INF_register::face_face_interpenetration_possible) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->in_registry(), &V6N_INF_register::face_face_interpenetration_possible, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_face);
        j << static_cast<const void*>(first_instance);
        j << static_cast<const void*>(second_face);
        j << static_cast<const void*>(second_instance);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, first_face, first_instance, second_face, second_instance, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_face);
        j << static_cast<const void*>(first_instance);
        j << static_cast<const void*>(second_face);
        j << static_cast<const void*>(second_instance);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_face_interpenetration(V6N_AP* ap, V6N_AG* first_face, V6N_AG* first_instance, const double* first_transform, V6N_AG* second_face, V6N_AG* second_instance, const double* second_transform)
{
    static const char* const name = "V6N_INF_FACE_FACE_interpenetration";
    decltype(V6N_INF_register::face_face_interpenetration) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->in_registry(), &V6N_INF_register::face_face_interpenetration, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_face);
        j << static_cast<const void*>(first_instance);
        transform44(j, first_transform);
        j << static_cast<const void*>(second_face);
        j << static_cast<const void*>(second_instance);
        transform44(j, second_transform);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, first_face, first_instance, first_transform, second_face, second_instance, second_transform);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_face);
        j << static_cast<const void*>(first_instance);
        transform44(j, first_transform);
        j << static_cast<const void*>(second_face);
        j << static_cast<const void*>(second_instance);
        transform44(j, second_transform);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_generic_surface_rayfire(V6N_AP* ap, V6N_AG* face, V6N_AG* other, const double* origin, const double* direction, int* count, double** points, double** first, double** second)
{
    static const char* const name = "V6N_GUF_GENERIC_SURFACE_rayfire";
    decltype(V6N_GUF_register::generic_surface_rayfire) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->gu_registry(), &V6N_GUF_register::generic_surface_rayfire, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(other);
        vector3(j, origin);
        vector3(j, direction);
        j << static_cast<const void*>(count);
        j << static_cast<const void*>(points);
        j << static_cast<const void*>(first);
        j << static_cast<const void*>(second);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, other, origin, direction, count, points, first, second);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(other);
        vector3(j, origin);
        vector3(j, direction);
        j.write_pointed_value(count);
        write_host_array(j, points, 3 * count_of(count));
        write_host_array(j, first, count_of(count));
        write_host_array(j, second, count_of(count));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_curve_x_generic_surface(V6N_AP* ap, V6N_AG* curve, V6N_AG* curve_instance, const double* curve_transform, const double* start_point, double start_parameter, const double* end_point, double end_parameter, V6N_AG* surface, V6N_AG* surface_instance, const double* surface_transform, int flag, int* count, int** first_types, int** second_types, double** points, double** first, double** second, double** third)
{
    static const char* const name = "V6N_GUF_CURVE_x_generic_surface";
    decltype(V6N_GUF_register::curve_x_generic_surface) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->gu_registry(), &V6N_GUF_register::curve_x_generic_surface, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(curve);
        j << static_cast<const void*>(curve_instance);
        transform44(j, curve_transform);
        vector3(j, start_point);
        j << start_parameter;
        vector3(j, end_point);
        j << end_parameter;
        j << static_cast<const void*>(surface);
        j << static_cast<const void*>(surface_instance);
        transform44(j, surface_transform);
        V6N_boolean(j, flag);
        j << static_cast<const void*>(count);
        j << static_cast<const void*>(first_types);
        j << static_cast<const void*>(second_types);
        j << static_cast<const void*>(points);
        j << static_cast<const void*>(first);
        j << static_cast<const void*>(second);
        j << static_cast<const void*>(third);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, curve, curve_instance, curve_transform, start_point, start_parameter, end_point, end_parameter, surface, surface_instance, surface_transform, flag, count, first_types, second_types, points, first, second, third);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(curve);
        j << static_cast<const void*>(curve_instance);
        transform44(j, curve_transform);
        vector3(j, start_point);
        j << start_parameter;
        vector3(j, end_point);
        j << end_parameter;
        j << static_cast<const void*>(surface);
        j << static_cast<const void*>(surface_instance);
        transform44(j, surface_transform);
        j << flag;
        j.write_pointed_value(count);
        write_cuxsu_types(j, first_types, count_of(count));
        write_cuxsu_types(j, second_types, count_of(count));
        write_host_array(j, points, 3 * count_of(count));
        write_host_array(j, first, count_of(count));
        write_host_array(j, second, count_of(count));
        write_host_array(j, third, count_of(count));
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_face_point_containment(V6N_AP* ap, V6N_AG* face, V6N_AG* other, int count, const double* points, const double* first, const double* second, int* answers)
{
    static const char* const name = "V6N_GUF_FACE_point_containment";
    decltype(V6N_GUF_register::face_point_containment) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->gu_registry(), &V6N_GUF_register::face_point_containment, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(other);
        j << count;
        write_double_array(j, points, 3 * count);
        write_double_array(j, first, count);
        write_double_array(j, second, count);
        j << static_cast<const void*>(answers);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, face, other, count, points, first, second, answers);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(face);
        j << static_cast<const void*>(other);
        j << count;
        write_double_array(j, points, 3 * count);
        write_double_array(j, first, count);
        write_double_array(j, second, count);
        write_int_array(j, answers, count);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_consider_pair(V6N_AP* ap, V6N_AG* first_set, V6N_AG* second_set, int* answer)
{
    static const char* const name = "V6N_JXF_consider_pair";
    decltype(V6N_JXF_register::consider_pair) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->jx_registry(), &V6N_JXF_register::consider_pair, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_set);
        j << static_cast<const void*>(second_set);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, first_set, second_set, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(first_set);
        j << static_cast<const void*>(second_set);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_abort(V6N_AP* ap, int* answer)
{
    static const char* const name = "V6N_MISCF_abort";
    decltype(V6N_MISCF_register::abort) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->misc_registry(), &V6N_MISCF_register::abort, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(answer);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, answer);
    if (j) {
        j << static_cast<const void*>(ap);
        boolean_contents(j, answer);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_progress_report(V6N_AP* ap, int value)
{
    static const char* const name = "V6N_MISCF_progress_report";
    decltype(V6N_MISCF_register::progress_report) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->misc_registry(), &V6N_MISCF_register::progress_report, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << value;
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, value);
    if (j) {
        j << static_cast<const void*>(ap);
        j << value;
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::VZ_FVZ_free_array(V6N_AP* ap, void* array)
{
    static const char* const name = "V6N_MISCF_free_array";
    decltype(V6N_MISCF_register::free_array) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->misc_registry(), &V6N_MISCF_register::free_array, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(array);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, array);
    if (j) {
        j << static_cast<const void*>(ap);
        j << static_cast<const void*>(array);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_debug_message(V6N_AP* ap, V6N_DEBUG_MESSAGE_TYPE type, const char* text, const char* detail)
{
    static const char* const name = "V6N_MISCF_debug_message";
    decltype(V6N_MISCF_register::debug_message) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->misc_registry(), &V6N_MISCF_register::debug_message, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << type;
        quote(j, text);
        quote(j, detail);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, type, text, detail);
    if (j) {
        j << static_cast<const void*>(ap);
        j << type;
        quote(j, text);
        quote(j, detail);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_F_OUTCOME VZ_FVZ_manager::call_run_multiple_tasks(V6N_AP* ap, int count, void** tasks)
{
    static const char* const name = "V6N_MISCF_run_multiple_tasks";
    decltype(V6N_MISCF_register::run_multiple_tasks) function = nullptr;
    V6N_journal_file* file = nullptr;
    if (!resolve(world_->misc_registry(), &V6N_MISCF_register::run_multiple_tasks, ap, name, function, file))
        return V6N_F_OUTCOME_NOT_REGISTERED;
    VZ_JOURNAL j(file, name, nullptr, false);
    if (j) {
        j << static_cast<const void*>(ap);
        j << count;
        write_tasks(j, tasks, count);
        j << jendl;
    }
    const V6N_F_OUTCOME outcome = function(ap, count, tasks);
    if (j) {
        j << static_cast<const void*>(ap);
        j << count;
        write_tasks(j, tasks, count);
        j << returning << outcome << jendl;
    }
    return outcome;
}
