// The enquiries of the handle: relations and listings, statuses and values,
// help points and transforms, checks and satisfaction.
//
// A node handle can only name a node that this core made; no node kind is
// part of this build, so a node enquiry answers what it answers for a node
// that has nothing to report (no related nodes, an unknown status, no
// value), and never reads through the handle.

#include "kln2_dimension_system.h"

#include "kln2/api/framed_call.h"
#include "kln2/api/frustum_callers.h"
#include "kln2/api/journal_args.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"

namespace {

// A counted relation enquiry: node, count and the two arrays.
template <class N, class T>
int counted_relation(KLN2_system_core* core, const dimension_system* handle, const char* name, N* node, int count,
                     T** nodes, void** pointers) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(node) << count << ptr(nodes) << ptr(pointers) << endl;
    const int result = 0;
    if (f.on())
        j << ptr(node) << count << written(nodes, result, count) << written(pointers, result, count) << returning
          << result << endl;
    return result;
}

// A single relation enquiry: the node and the two one-entry arrays.
template <class N, class T>
int single_relation(KLN2_system_core* core, const dimension_system* handle, const char* name, N* node, T** nodes,
                    void** pointers, bool pointed_values) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(node) << ptr(nodes) << ptr(pointers) << endl;
    const int result = 0;
    if (f.on()) {
        j << ptr(node);
        if (pointed_values)
            j << ptr(nullptr) << ptr(nullptr);
        else
            j << written(nodes, result, 1) << written(pointers, result, 1);
        j << returning << result << endl;
    }
    return result;
}

// A listing of the whole system: the count and the output arrays.
template <class F, class... A>
int listing(KLN2_system_core* core, const dimension_system* handle, const char* name, int count, F work,
            A**... arrays) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << count;
        ((j << ptr(arrays)), ...);
        j << endl;
    }
    const int result = work();
    if (f.on()) {
        j << count;
        ((j << written(arrays, result, count)), ...);
        j << returning << result << endl;
    }
    return result;
}

template <class T>
KLN_dos_status singular_listing(KLN2_system_core* core, const dimension_system* handle, const char* name, int kind,
                                int* found, int count, T** nodes, void** pointers) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(found) << count << ptr(nodes) << ptr(pointers) << endl;
    const KLN_dos_status result =
        core->list_singular_nodes(kind, found, count, reinterpret_cast<void**>(nodes), pointers);
    if (f.on()) {
        const int n = found != nullptr ? *found : 0;
        j << n << count << written(nodes, n, count) << written(pointers, n, count) << returning << result << endl;
    }
    return result;
}

} // namespace

// --- Relations ------------------------------------------------------------------

int dimension_system::get_d_of_g(g_node* g, int count, d_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_d_of_g", g, count, nodes, pointers);
}
int dimension_system::get_d_of_p(p_node* p, int count, d_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_d_of_p", p, count, nodes, pointers);
}
int dimension_system::get_d_of_v(v_node* v, int count, d_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_d_of_v", v, count, nodes, pointers);
}
int dimension_system::get_e_of_g(g_node* g, int count, e_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_e_of_g", g, count, nodes, pointers);
}
int dimension_system::get_e_of_p(p_node* p, int count, e_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_e_of_p", p, count, nodes, pointers);
}
int dimension_system::get_e_of_v(v_node* v, int count, e_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_e_of_v", v, count, nodes, pointers);
}
int dimension_system::get_g_of_d(d_node* d, int count, g_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_g_of_d", d, count, nodes, pointers);
}
int dimension_system::get_g_of_e(e_node* e, int count, g_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_g_of_e", e, count, nodes, pointers);
}
int dimension_system::get_g_of_g(g_node* g, int count, g_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_g_of_g", g, count, nodes, pointers);
}
int dimension_system::get_g_of_p(p_node* p, g_node** nodes, void** pointers) {
    return single_relation(core_, this, "KLN_get_g_of_p", p, nodes, pointers, false);
}
int dimension_system::get_g_of_r(r_node* r, g_node** nodes, void** pointers) {
    return single_relation(core_, this, "KLN_get_g_of_r", r, nodes, pointers, true);
}
int dimension_system::get_p_of_d(d_node* d, int count, p_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_p_of_d", d, count, nodes, pointers);
}
int dimension_system::get_p_of_e(e_node* e, int count, p_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_p_of_e", e, count, nodes, pointers);
}
int dimension_system::get_p_of_g(g_node* g, int count, p_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_p_of_g", g, count, nodes, pointers);
}
int dimension_system::get_r_of_g(g_node* g, int count, r_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_r_of_g", g, count, nodes, pointers);
}
int dimension_system::get_r_of_v(v_node* v, r_node** nodes, void** pointers) {
    return single_relation(core_, this, "KLN_get_r_of_v", v, nodes, pointers, false);
}
int dimension_system::get_s_of_g(g_node* g, g_node** nodes, void** pointers) {
    return single_relation(core_, this, "KLN_get_s_of_g", g, nodes, pointers, true);
}
int dimension_system::get_v_of_d(d_node* d, v_node** nodes, void** pointers) {
    return single_relation(core_, this, "KLN_get_v_of_d", d, nodes, pointers, false);
}
int dimension_system::get_v_of_e(e_node* e, int count, v_node** nodes, void** pointers) {
    return counted_relation(core_, this, "KLN_get_v_of_e", e, count, nodes, pointers);
}
int dimension_system::get_v_of_r(r_node* r, v_node** nodes, void** pointers) {
    return single_relation(core_, this, "KLN_get_v_of_r", r, nodes, pointers, false);
}

// --- Listings ---------------------------------------------------------------------

int dimension_system::list_d_nodes(int count, d_node** nodes, v_node** variables, void** pointers) {
    return listing(core_, this, "KLN_list_d_nodes", count,
                   [&] { return core_->list_d_nodes(count, nodes, variables, pointers); }, nodes, variables,
                   pointers);
}
int dimension_system::list_e_nodes(int count, e_node** nodes, void** pointers) {
    return listing(core_, this, "KLN_list_e_nodes", count, [&] { return core_->list_e_nodes(count, nodes, pointers); },
                   nodes, pointers);
}
int dimension_system::list_g_nodes(int count, g_node** nodes, void** pointers) {
    return listing(core_, this, "KLN_list_g_nodes", count, [&] { return core_->list_g_nodes(count, nodes, pointers); },
                   nodes, pointers);
}
int dimension_system::list_p_nodes(int count, p_node** nodes, void** pointers) {
    return listing(core_, this, "KLN_list_p_nodes", count, [&] { return core_->list_p_nodes(count, nodes, pointers); },
                   nodes, pointers);
}
int dimension_system::list_r_nodes(int count, r_node** nodes, v_node** variables, void** pointers) {
    return listing(core_, this, "KLN_list_r_nodes", count,
                   [&] { return core_->list_r_nodes(count, nodes, variables, pointers); }, nodes, variables,
                   pointers);
}
int dimension_system::list_v_nodes(int count, v_node** nodes, void** pointers) {
    return listing(core_, this, "KLN_list_v_nodes", count, [&] { return core_->list_v_nodes(count, nodes, pointers); },
                   nodes, pointers);
}

KLN_dos_status dimension_system::list_singular_d_nodes(int* found, int count, d_node** nodes, void** pointers) {
    return singular_listing(core_, this, "KLN_list_singular_d_nodes", 0, found, count, nodes, pointers);
}
KLN_dos_status dimension_system::list_singular_e_nodes(int* found, int count, e_node** nodes, void** pointers) {
    return singular_listing(core_, this, "KLN_list_singular_e_nodes", 1, found, count, nodes, pointers);
}
KLN_dos_status dimension_system::list_singular_r_nodes(int* found, int count, r_node** nodes, void** pointers) {
    return singular_listing(core_, this, "KLN_list_singular_r_nodes", 2, found, count, nodes, pointers);
}

#define KLN2_APPLICATION_POINTER(type, name)                                                                      \
    void* dimension_system::application_pointer(type* node) {                                                    \
        return framed<void*>(core_, this, name, false, [] { return static_cast<void*>(nullptr); }, node);          \
    }

KLN2_APPLICATION_POINTER(d_node, "KLN_application_pointer_d")
KLN2_APPLICATION_POINTER(e_node, "KLN_application_pointer_e")
KLN2_APPLICATION_POINTER(g_node, "KLN_application_pointer_g")
KLN2_APPLICATION_POINTER(p_node, "KLN_application_pointer_p")
KLN2_APPLICATION_POINTER(r_node, "KLN_application_pointer_r")
KLN2_APPLICATION_POINTER(v_node, "KLN_application_pointer_v")

#undef KLN2_APPLICATION_POINTER

// --- Statuses, values and freedoms ------------------------------------------------

#define KLN2_STATUS(type, result_type, unknown, name)                                                             \
    result_type dimension_system::status(type* node) {                                                           \
        return framed<result_type>(core_, this, name, false, [] { return unknown; }, node);                       \
    }

KLN2_STATUS(d_node, d_node_status, D_UNKNOWN, "KLN_status_d")
KLN2_STATUS(e_node, d_node_status, D_UNKNOWN, "KLN_status_e")
KLN2_STATUS(r_node, d_node_status, D_UNKNOWN, "KLN_status_r")
KLN2_STATUS(g_node, g_node_status, G_UNKNOWN, "KLN_status_g")
KLN2_STATUS(p_node, g_node_status, G_UNKNOWN, "KLN_status_p")
KLN2_STATUS(v_node, g_node_status, G_UNKNOWN, "KLN_status_v")

#undef KLN2_STATUS

double dimension_system::value(v_node* node) {
    return framed<double>(core_, this, "KLN_value", false, [] { return 0.0; }, node);
}

KLN_measured_status dimension_system::measured_value(d_node* node, double* value) {
    KLN2_call_frame f(core_, this, "KLN_measured_value");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(node) << ptr(value) << endl;
    const KLN_measured_status result = KLN_MEASURED_STATUS_CANNOT_MEASURE;
    if (f.on())
        j << ptr(node) << ptr(value) << returning << result << endl;
    return result;
}

int dimension_system::enquire_winding_angle(d_node* node, double* angle) {
    KLN2_call_frame f(core_, this, "KLN_enquire_winding_angle");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(node) << ptr(angle) << endl;
    const int result = 0;
    if (f.on()) {
        j << ptr(node) << ptr(angle) << returning;
        boolean(j, result);
        j << endl;
    }
    return result;
}

int dimension_system::underdefined_status(g_node* node) {
    return framed<int>(core_, this, "KLN_underdefined_status", false, [] { return 0; }, node);
}

KLN_dof_result_status dimension_system::underdefined_dof(g_node* node, int* rotations, int* translations, int* radius,
                                                         int* second_radius, KLN_dof_info_type* first_info,
                                                         double* first_vector, KLN_dof_info_type* second_info,
                                                         double* second_vector) {
    KLN2_call_frame f(core_, this, "KLN_underdefined_dof");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(node) << ptr(rotations) << ptr(translations) << ptr(radius) << ptr(second_radius) << ptr(first_info)
          << ptr(first_vector) << ptr(second_info) << ptr(second_vector) << endl;
    // The freedoms of a geometry this core does not hold are unknown: the
    // outputs are cleared as for a missing geometry.
    if (rotations != nullptr)
        *rotations = 0;
    if (translations != nullptr)
        *translations = 0;
    if (radius != nullptr)
        *radius = 0;
    if (second_radius != nullptr)
        *second_radius = 0;
    if (first_info != nullptr)
        *first_info = KLN_DOF_NO_INFO;
    if (first_vector != nullptr)
        first_vector[0] = first_vector[1] = 0.0;
    if (second_info != nullptr)
        *second_info = KLN_DOF_NO_INFO;
    const KLN_dof_result_status result = KLN_DOF_UNKNOWN;
    if (f.on()) {
        j << ptr(node);
        contents(j, rotations);
        contents(j, translations);
        contents(j, radius);
        contents(j, second_radius);
        j << (first_info != nullptr ? *first_info : KLN_DOF_NO_INFO) << jarray_double(first_vector, 2);
        if (second_info != nullptr)
            j << *second_info;
        else
            j << "NULL";
        j << jarray_double(second_vector, second_vector != nullptr ? 2 : 0) << returning << result << endl;
    }
    return result;
}

KLN_dos_status dimension_system::degree_of_singularity(int* singular) {
    KLN2_call_frame f(core_, this, "KLN_degree_of_singularity");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(singular) << endl;
    const KLN_dos_status result = core_->degree_of_singularity(singular);
    if (f.on())
        j << (singular != nullptr ? *singular : 0) << returning << result << endl;
    return result;
}

// --- Help points, transforms and patterns ------------------------------------------

void dimension_system::help_point(g_node* g, d_node* d, double* point) {
    framed_void(core_, this, "KLN_help_point", [] {}, g, d, point);
}

double dimension_system::help_parameter(g_node* g, d_node* d) {
    return framed<double>(core_, this, "KLN_help_parameter", false, [] { return 0.0; }, g, d);
}

int dimension_system::help_parameters(d_node* d, double* parameters) {
    return framed<int>(core_, this, "KLN_help_parameters", true, [] { return 0; }, d, parameters);
}

void dimension_system::equal_distance_help_point(g_node* g1, g_node* g2, d_node* d, double* point) {
    framed_void(core_, this, "KLN_equal_distance_help_point", [] {}, g1, g2, d, point);
}

int dimension_system::equal_distance_help_parameter(g_node* g1, g_node* g2, d_node* d, double* parameter) {
    return framed<int>(core_, this, "KLN_equal_distance_help_parameter", true, [] { return 0; }, g1, g2, d,
                       parameter);
}

namespace {

int transform_enquiry(KLN2_system_core* core, const dimension_system* handle, const char* name, g_node* g,
                      double (*const matrix)[3], double* first, double* second, double* scale, bool with_scale) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << ptr(g) << ptr(matrix) << ptr(first) << ptr(second);
        if (with_scale)
            j << ptr(scale);
        j << endl;
    }
    // Nothing is known of the movement of a geometry this core does not hold.
    const int result = 0;
    if (f.on()) {
        j << ptr(g) << ptr(matrix) << ptr(first) << ptr(second);
        if (with_scale)
            j << ptr(scale);
        j << returning << result << endl;
    }
    return result;
}

} // namespace

int dimension_system::transform(g_node* g, double (*const matrix)[3], double* first_offset, double* second_offset,
                                double* scale) {
    return transform_enquiry(core_, this, "KLN_enquire_transform", g, matrix, first_offset, second_offset, scale,
                             true);
}

int dimension_system::transform_from_initial(g_node* g, double (*const matrix)[3], double* first_offset,
                                             double* second_offset, double* scale) {
    return transform_enquiry(core_, this, "KLN_enquire_transform_from_initial", g, matrix, first_offset,
                             second_offset, scale, false);
}

int dimension_system::query_copy_transform(g_node* g, double (*matrix)[3]) {
    // 64: not a copy (a null geometry included).
    return framed<int>(core_, this, "KLN_query_copy_transform", false, [] { return 64; }, g, matrix);
}

double dimension_system::query_offset_distance(g_node* g, KLN_offset_side* side) {
    KLN2_call_frame f(core_, this, "KLN_query_offset_distance");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(g) << ptr(side) << endl;
    if (side != nullptr)
        *side = static_cast<KLN_offset_side>(-1);
    const double result = 0.0;
    if (f.on())
        j << ptr(g) << ptr(side) << returning << result << endl;
    return result;
}

double dimension_system::pattern_value(g_node* g) {
    return framed<double>(core_, this, "KLN_pattern_value", false, [] { return 0.0; }, g);
}

void dimension_system::pattern_2d_value(g_node* g, double* first, double* second) {
    KLN2_call_frame f(core_, this, "KLN_pattern_2d_value");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(g) << ptr(first) << ptr(second) << endl;
    if (first != nullptr)
        *first = 0.0;
    if (second != nullptr)
        *second = 0.0;
    if (f.on()) {
        j << ptr(g);
        contents(j, first);
        contents(j, second);
        j << endl;
    }
}

// --- Checks and satisfaction ----------------------------------------------------------

namespace {

// The answer of a check before any geometry is looked at: a curve length is
// always possible, a dimension between a geometry and itself never; any
// other check needs geometries that an evaluation of this core has reached,
// and no handle names such a node.
KLN_check_result check_answer(int kind, g_node* g1, g_node* g2) {
    if (kind == KLN_CURVE_LENGTH)
        return KLN_CHECK_POSSIBLE;
    if (g1 != nullptr && g1 == g2)
        return KLN_CHECK_NOT_POSSIBLE;
    return KLN_CHECK_NOT_EVALUATED;
}

} // namespace

KLN_check_result dimension_system::check(g_node* g1, g_node* g2, double* const direction) {
    core_->discard_evaluation_checkers();
    KLN2_call_frame f(core_, this, "KLN_check_directed", 1);
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << ptr(g1) << ptr(g2);
        vector2(j, direction);
        j << endl;
    }
    const KLN_check_result result = check_answer(KLN_DISTANCE, g1, g2);
    if (f.on()) {
        j << ptr(g1) << ptr(g2);
        vector2(j, direction);
        j << returning << result << endl;
    }
    return result;
}

KLN_check_result dimension_system::check(void* dimension, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    core_->discard_evaluation_checkers();
    KLN2_call_frame f(core_, this, "KLN_check_dimension", 1);
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(dimension) << ptr(g1) << ptr(g2) << ptr(g3) << ptr(g4) << endl;
    // The kind comes from the host.
    const int kind = dimension != nullptr ? KLN2_fru_dimension_type(dimension, core_->context()) : -1;
    const KLN_check_result result = check_answer(kind, g1, g2);
    if (f.on())
        j << ptr(dimension) << ptr(g1) << ptr(g2) << ptr(g3) << ptr(g4) << returning << result << endl;
    return result;
}

KLN_check_result dimension_system::check(KLN_d_type type, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    core_->discard_evaluation_checkers();
    KLN2_call_frame f(core_, this, "KLN_check_type", 1);
    QTW_journal& j = f.journal();
    if (f.on())
        j << type << ptr(g1) << ptr(g2) << ptr(g3) << ptr(g4) << endl;
    const KLN_check_result result = check_answer(type, g1, g2);
    if (f.on())
        j << type << ptr(g1) << ptr(g2) << ptr(g3) << ptr(g4) << returning << result << endl;
    return result;
}

namespace {

// The tolerances of a satisfaction test against the main system: the
// linear tolerance at least the smallest resolvable length, the angular
// one (linear over size) at least 10 machine epsilons, and the linear at
// most a tenth of the size.
bool tolerances_valid(KLN2_system_core* core, double linear, double size) {
    const double smallest = core->main_system()->smallest_resolvable_length();
    return size != 0.0 && linear >= smallest && linear / size >= 2.220446049250313e-15 && linear <= size / 10.0;
}

KLN_satisfied_status node_satisfied(KLN2_system_core* core, const dimension_system* handle, const char* name,
                                    const void* node, double linear, double size) {
    return framed<KLN_satisfied_status>(
        core, handle, name, false,
        [&] { return tolerances_valid(core, linear, size) ? KLN_SS_NOT_CHECKED : KLN_SS_INVALID_RESOLUTION; }, node,
        linear, size);
}

} // namespace

KLN_satisfied_status dimension_system::satisfied(d_node* node, double linear, double size) {
    return node_satisfied(core_, this, "KLN_satisfied_d", node, linear, size);
}
KLN_satisfied_status dimension_system::satisfied(e_node* node, double linear, double size) {
    return node_satisfied(core_, this, "KLN_satisfied_e", node, linear, size);
}
KLN_satisfied_status dimension_system::satisfied(r_node* node, double linear, double size) {
    return node_satisfied(core_, this, "KLN_satisfied_r", node, linear, size);
}

KLN_satisfied_status dimension_system::model_satisfied(int check_help_points, double linear, double size) {
    return framed<KLN_satisfied_status>(
        core_, this, "KLN_model_satisfied", false,
        [&] { return core_->model_satisfied(check_help_points != 0, linear, size); }, truth{check_help_points},
        linear, size);
}

KLN_constraint_balance_result dimension_system::constraint_balance(int* freedoms, int* constraints,
                                                                   int* rigid_motions) {
    KLN2_call_frame f(core_, this, "KLN_constraint_balance");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(freedoms) << ptr(constraints) << ptr(rigid_motions) << endl;
    const KLN_constraint_balance_result result = core_->constraint_balance(freedoms, constraints, rigid_motions);
    if (f.on()) {
        contents(j, freedoms);
        contents(j, constraints);
        contents(j, rigid_motions);
        j << returning << result << endl;
    }
    return result;
}

p_node* dimension_system::parameter_node(void* application, d_node* d, KLN_constraint_end end) {
    return framed<p_node*>(core_, this, "KLN_parameter_node_at_end", false, [] { return static_cast<p_node*>(nullptr); },
                           application, d, end);
}

p_node* dimension_system::parameter_node(void* application, g_node* g, d_node* d) {
    return framed<p_node*>(core_, this, "KLN_parameter_node", false, [] { return static_cast<p_node*>(nullptr); },
                           application, g, d);
}
