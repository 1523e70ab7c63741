#include "kln2/api/journal_values.h"

#include "kln2/api/enum_to_string.h"
#include "kln2/api/frustum_defaults.h"
#include "kln2/numeric/itype_order.h"

#include <cmath>

namespace {

// The name of a value, or "ERROR->" and its number.
template <class E>
QTW_journal& write_name(QTW_journal& j, const char* name, E value) {
    if (name != nullptr)
        return j << name;
    return enum_error(j, static_cast<int>(value));
}

// "&" with the next token glued to it.
void ampersand(QTW_journal& j) {
    j << "&";
    QTW_journal::clear_file_flag(j);
}

// The array form: "[", the elements, "]" for a given array ("[ ]" for a
// count of zero or less); "ERROR-> NULL" for a missing array with a non-zero
// count; "NULL" for a missing array with none.
template <class Each>
QTW_journal& array_form(QTW_journal& j, const void* data, int count, Each each) {
    if (data != nullptr) {
        j << "[";
        for (int i = 0; i < count; ++i)
            each(i);
        return j << "]";
    }
    if (count != 0)
        return pointer_error(j, nullptr);
    return j << "NULL";
}

// A flag set of a mask type whose bits are named from value 1 upwards.
template <class E>
QTW_journal& flag_set(QTW_journal& j, unsigned int mask, int width, bool journal_options) {
    j << "[";
    bool first = true;
    if (journal_options && (mask & KLN_JOU_OPT_ON) == 0) {
        j << KLN2_enum_to_string(KLN_JOU_OPT_OFF);
        first = false;
    }
    for (int bit = 0; bit < width; ++bit) {
        const unsigned int value = 1u << bit;
        if ((mask & value) == 0)
            continue;
        if (!first)
            j << "|";
        first = false;
        write_name(j, KLN2_enum_to_string(static_cast<E>(value)), value);
    }
    return j << "]";
}

template <class E>
QTW_journal& enum_contents(QTW_journal& j, const E* p) {
    if (p == nullptr)
        return j << "NULL";
    ampersand(j);
    return j << *p;
}

const void* function_pointer(void (*fn)()) { return reinterpret_cast<const void*>(fn); }

template <class F>
const void* as_pointer(F fn) {
    return fn != nullptr ? function_pointer(reinterpret_cast<void (*)()>(fn)) : nullptr;
}

void callback_group(QTW_journal& j, const char* name, const void* fn) {
    j << "{";
    quote(j, name);
    j << fn << "}";
}

QTW_journal& callback_record(QTW_journal& j, const KLN_frustum_functions& table) {
    j << "{";
#define KLN2_WRITE_GROUP(name) callback_group(j, #name, as_pointer(table.name));
    KLN2_FRUSTUM_JOURNAL_ORDER(KLN2_WRITE_GROUP)
#undef KLN2_WRITE_GROUP
    return j << "}";
}

QTW_journal& doubles(QTW_journal& j, const double* p, int count) {
    return array_form(j, p, count, [&](int i) { j << p[i]; });
}


template <class T>
QTW_journal& pointers(QTW_journal& j, T* const* p, int count) {
    return array_form(j, p, count, [&](int i) { j << static_cast<const void*>(p[i]); });
}

// A value of a record member's enumeration, by its name.
template <class E>
QTW_journal& member(QTW_journal& j, int value) {
    return write_name(j, KLN2_enum_to_string(static_cast<E>(value)), value);
}

template <class E>
QTW_journal& names(QTW_journal& j, const int* p, int count) {
    return array_form(j, p, count, [&](int i) { member<E>(j, p[i]); });
}

// A count of elements sized from quantities that may be unknown (-1): an
// unknown quantity makes the count unknown, so that no host array is read
// past a length that neither the record nor the node gives.
int sized(int n, int factor, int extra) { return n < 0 ? -1 : n * factor + extra; }

} // namespace

QTW_journal& operator<<(QTW_journal& j, const jarray_node_ptr& a) {
    return array_form(j, a.data, a.count, [&](int i) { j << a.data[i]; });
}

QTW_journal& operator<<(QTW_journal& j, const jarray_dragging_transformation& a) {
    return array_form(j, a.data, a.count, [&](int i) { j << a.data[i]; });
}

QTW_journal& operator<<(QTW_journal& j, const jarray_transform_ptr& a) {
    return array_form(j, a.data, a.count, [&](int i) { transform2(j, a.data[i]); });
}

QTW_journal& operator<<(QTW_journal& j, d_node_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, g_node_status value) { return write_name(j, KLN2_enum_to_string(value, false), value); }
QTW_journal& operator<<(QTW_journal& j, KLN2_abort_test_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_alignment value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_allow_circle_inversion value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_allow_zero_radius value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autocon_check_movement value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autocon_result value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autocon_version value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_block_singular value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_d_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_g_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_mask_option value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_autodim_version value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_bs_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_changed_longevity value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_check_result value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_chirality_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_conic_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_constraint_balance_result value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_constraint_end value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_d_rigidity value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_d_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_debug_message_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_directed_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_discontinuity_side value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_dof_info_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_dof_result_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_dos_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_dragging_option value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_dragging_result value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_dragging_transformation value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_e_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_ed_alignment value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_ed_parameter value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_ellipse_parameter value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_equation_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_evaluated_outcome value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_evaluation_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_f_outcome value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_g_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_half_space value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_m_and_e_outcome value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_measured_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_node_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_offset_side value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_option value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_end value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_end_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_start_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_para_ext_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_pn_side value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_relative_transform_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_satisfied_status value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_scaling_centre_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_scaling_direction_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_set_option_return value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_solving_mode value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_tan_alignment value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_task_outcome value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_transform_bias value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_undo_mode value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_variable_angle_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_vdist_sign value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& operator<<(QTW_journal& j, KLN_zd_type value) { return write_name(j, KLN2_enum_to_string(value), value); }
QTW_journal& contents(QTW_journal& j, const KLN_bs_status* p) { return enum_contents(j, p); }
QTW_journal& contents(QTW_journal& j, const KLN_conic_status* p) { return enum_contents(j, p); }
QTW_journal& contents(QTW_journal& j, const KLN_dragging_result* p) { return enum_contents(j, p); }
QTW_journal& contents(QTW_journal& j, const KLN_half_space* p) { return enum_contents(j, p); }
QTW_journal& contents(QTW_journal& j, const KLN_para_ext_end_type* p) { return enum_contents(j, p); }
QTW_journal& contents(QTW_journal& j, const KLN_para_ext_start_type* p) { return enum_contents(j, p); }
QTW_journal& contents(QTW_journal& j, const KLN_para_ext_type* p) { return enum_contents(j, p); }

QTW_journal& spline_mask(QTW_journal& j, unsigned int mask) {
    return flag_set<KLN_bs_data_mask>(j, mask, KLN2_BS_DATA_MASK_BITS, false);
}

QTW_journal& conic_mask(QTW_journal& j, unsigned int mask) {
    return flag_set<KLN_conic_data_mask>(j, mask, KLN2_CONIC_DATA_MASK_BITS, false);
}

QTW_journal& extension_update_mask(QTW_journal& j, unsigned int mask) {
    return flag_set<KLN_para_ext_update_status>(j, mask, KLN2_PARA_EXT_UPDATE_BITS, false);
}

QTW_journal& underdefined_mask(QTW_journal& j, unsigned int mask) {
    return flag_set<KLN_underdefined_bits>(j, mask, KLN2_UNDERDEFINED_BITS, false);
}

QTW_journal& jnl_mask(QTW_journal& j, unsigned int mask) {
    return flag_set<KLN_journal_option>(j, mask, KLN2_JOURNAL_OPTION_BITS, true);
}

QTW_journal& operator<<(QTW_journal& j, const KLN_version_info& v) {
    return j << "{" << v.major << v.minor << v.patch << "}";
}

QTW_journal& contents(QTW_journal& j, const KLN_version_info* v) {
    if (v == nullptr)
        return j << "NULL";
    ampersand(j);
    return j << *v;
}

QTW_journal& contents(QTW_journal& j, const KLN_maths_version_info* v) {
    if (v == nullptr)
        return j << "NULL";
    ampersand(j);
    j << "{" << v->major << v->minor << v->patch;
    for (const char* text : v->text)
        quote(j, text);
    return j << "}";
}

QTW_journal& operator<<(QTW_journal& j, const KLN_frustum_functions& table) { return callback_record(j, table); }

QTW_journal& contents(QTW_journal& j, const KLN_frustum_functions* table) {
    if (table == nullptr)
        return j << "NULL";
    ampersand(j);
    return callback_record(j, *table);
}

QTW_journal& contents(QTW_journal& j, const KLN_maths_frustum_functions* table) {
    if (table == nullptr)
        return j << "NULL";
    ampersand(j);
    j << "{";
    callback_group(j, "dgesv", as_pointer(table->dgesv));
    callback_group(j, "dgesdd", as_pointer(table->dgesdd));
    callback_group(j, "dgels", as_pointer(table->dgels));
    callback_group(j, "maths_get_version", as_pointer(table->maths_get_version));
    return j << "}";
}

QTW_journal& operator<<(QTW_journal& j, const Orvane::kln2::matrix::v1::dvector& v) {
    j << v.size() << "[";
    for (int i = 0; i < v.size(); ++i)
        j << v[i];
    return j << "]";
}

QTW_journal& operator<<(QTW_journal& j, const Orvane::kln2::matrix::v1::matrix& m) {
    j << m.rows() << m.cols() << "[";
    const int n = m.rows() * m.cols();
    for (int i = 0; i < n; ++i)
        j << m.data()[i];
    return j << "]";
}

int KLN2_derived_control_points(int conditions, const double* parameters, const int* types, bool periodic,
                                int degree, double tolerance) {
    int n = 0;
    int i = 0;
    while (i < conditions) {
        const double x = parameters[i];
        const double group_tolerance = (std::fabs(x) + 1.0) * tolerance;
        int weight = 0;
        int k = i;
        while (k < conditions && parameters[k] - x <= group_tolerance) {
            weight += KLN2_itype_order(types != nullptr ? types[k] : KLN_BS_ITYPE_COI);
            ++k;
        }
        if (weight > 0)
            n += (weight + 1) / 2;
        i = k;
    }
    if (periodic)
        n += degree;
    return n;
}

QTW_journal& spline_data(QTW_journal& j, const KLN_bs_data* record, bool with_contents, bool with_bad_mask,
                         const KLN2_spline_node_counts* node, double tolerance) {
    if (!j.on())
        return j;
    const unsigned int mask = record != nullptr ? record->data_mask : 0u;
    const auto given = [mask](unsigned int bit) { return (mask & bit) != 0; };
    j << "&(";
    spline_mask(j, mask);
    if (!with_contents) {
        if (record != nullptr) {
            const struct {
                unsigned int bit;
                const void* pointer;
            } arrays[] = {
                {KLN_BS_KNOT_VECTOR, record->knot_vector},
                {KLN_BS_CP_G_NODES, record->cp_g_nodes},
                {KLN_BS_CP_VECTORS, record->cp_vectors},
                {KLN_BS_CP_WEIGHTS, record->cp_weights},
                {KLN_BS_CP_FREEDOMS, record->cp_freedoms},
                {KLN_BS_INTERP_G_NODES, record->interp_g_nodes},
                {KLN_BS_INTERP_V_NODES, record->interp_v_nodes},
                {KLN_BS_INTERP_VECTORS, record->interp_vectors},
                {KLN_BS_INTERP_PARAMETERS, record->interp_parameters},
                {KLN_BS_INTERP_TYPES, record->interp_types},
                {KLN_BS_INTERP_WEIGHTS, record->interp_weights},
                {KLN_BS_INTERP_DURATIONS, record->interp_durations},
                {KLN_BS_INTERP_STATUSES, record->interp_statuses},
                {KLN_BS_INTERP_D_STATUSES, record->interp_d_statuses},
            };
            for (const auto& a : arrays)
                if (given(a.bit))
                    j << a.pointer;
        }
        return j << ")";
    }

    // The sizes of the arrays: from the record, else from the node, else
    // unknown (-1).
    int degree = -1;
    bool periodic = false;
    int n = -1;
    int c = -1;
    if (record != nullptr && given(KLN_BS_DEGREE))
        degree = record->degree;
    else if (node != nullptr)
        degree = node->order - 1;
    if (record != nullptr && given(KLN_BS_PERIODICITY))
        periodic = record->periodicity == KLN_BS_PERIODICITY_PER;
    else if (node != nullptr)
        periodic = node->periodic;
    if (record != nullptr && given(KLN_BS_INTERP_N))
        c = record->interp_n;
    else if (node != nullptr)
        c = node->conditions;
    if (record != nullptr && given(KLN_BS_CP_N))
        n = record->cp_n;
    else if (node != nullptr)
        n = node->control_points;
    else if (record != nullptr && given(KLN_BS_INTERP_N) && given(KLN_BS_INTERP_PARAMETERS) &&
             record->interp_parameters != nullptr)
        n = KLN2_derived_control_points(record->interp_n, record->interp_parameters,
                                        given(KLN_BS_INTERP_TYPES) ? record->interp_types : nullptr, periodic,
                                        degree, tolerance);

    if (with_bad_mask)
        spline_mask(j, record != nullptr ? record->bad_data_mask : 0u);
    if (record == nullptr)
        return j << ")";

    const KLN_bs_data& r = *record;
    if (given(KLN_BS_RIGIDITY))
        member<KLN_bs_rigidity>(j, r.rigidity);
    if (given(KLN_BS_PERIODICITY))
        member<KLN_bs_periodicity>(j, r.periodicity);
    if (given(KLN_BS_RATIONALITY))
        member<KLN_bs_rationality>(j, r.rationality);
    if (given(KLN_BS_DEPENDENCE))
        member<KLN_bs_dependence>(j, r.dependence);
    if (given(KLN_BS_SOLVING_MODE))
        member<KLN_bs_solving_mode>(j, r.solving_mode);
    if (given(KLN_BS_PARAMETERISATION))
        member<KLN_bs_parameterisation>(j, r.parameterisation);
    if (given(KLN_BS_DEGREE))
        j << r.degree;
    if (given(KLN_BS_KNOT_VECTOR))
        doubles(j, r.knot_vector, degree < 0 || n < 0 ? -1 : degree + n + 1);
    if (given(KLN_BS_CP_N))
        j << n;
    if (given(KLN_BS_CP_G_NODES))
        pointers(j, r.cp_g_nodes, n);
    if (given(KLN_BS_CP_VECTORS))
        doubles(j, r.cp_vectors, sized(n, 2, 0));
    if (given(KLN_BS_CP_WEIGHTS))
        doubles(j, r.cp_weights, n);
    if (given(KLN_BS_CP_FREEDOMS))
        names<KLN_bs_cp_freedom>(j, r.cp_freedoms, n);
    if (given(KLN_BS_INTERP_N))
        j << c;
    if (given(KLN_BS_INTERP_G_NODES)) {
        // With the types given, only the geometric coincidences name a node.
        const int* types = given(KLN_BS_INTERP_TYPES) ? r.interp_types : nullptr;
        array_form(j, r.interp_g_nodes, c, [&](int i) {
            const bool named = types == nullptr || types[i] == KLN_BS_ITYPE_G_COI;
            j << (named ? static_cast<const void*>(r.interp_g_nodes[i]) : nullptr);
        });
    }
    if (given(KLN_BS_INTERP_V_NODES))
        pointers(j, r.interp_v_nodes, sized(c, 2, 0));
    if (given(KLN_BS_INTERP_VECTORS))
        doubles(j, r.interp_vectors, sized(c, 2, 0));
    if (given(KLN_BS_INTERP_PARAMETERS))
        doubles(j, r.interp_parameters, sized(c, 1, periodic ? 1 : 0));
    if (given(KLN_BS_INTERP_TYPES))
        names<KLN_bs_itype>(j, r.interp_types, c);
    if (given(KLN_BS_INTERP_WEIGHTS))
        doubles(j, r.interp_weights, c);
    if (given(KLN_BS_INTERP_DURATIONS))
        names<KLN_bs_iduration>(j, r.interp_durations, c);
    if (given(KLN_BS_INTERP_STATUSES))
        names<KLN_bs_istatus>(j, r.interp_statuses, c);
    if (given(KLN_BS_INTERP_CON_BAL))
        j << r.interp_con_bal;
    if (given(KLN_BS_INTERP_D_STATUSES))
        names<d_node_status>(j, r.interp_d_statuses, c);
    if (given(KLN_BS_SCALE_DIRECTION))
        doubles(j, r.scale_direction, 2);
    return j << ")";
}

QTW_journal& conic_data(QTW_journal& j, const KLN_conic_data* record, bool with_contents, bool with_bad_mask) {
    if (!j.on())
        return j;
    const unsigned int mask = record != nullptr ? record->data_mask : 0u;
    const auto given = [mask](unsigned int bit) { return (mask & bit) != 0; };
    j << "&(";
    conic_mask(j, mask);
    if (!with_contents) {
        if (record != nullptr && given(KLN_CONIC_CP_G_NODES))
            j << static_cast<const void*>(record->cp_g_nodes);
        if (record != nullptr && given(KLN_CONIC_CP_VECTORS))
            j << static_cast<const void*>(record->cp_vectors);
        return j << ")";
    }
    if (with_bad_mask)
        conic_mask(j, record != nullptr ? record->bad_data_mask : 0u);
    if (record == nullptr)
        return j << ")";
    const KLN_conic_data& r = *record;
    const int n = given(KLN_CONIC_CP_N) ? r.cp_n : 3;
    if (given(KLN_CONIC_TYPE))
        member<KLN_conic_type>(j, r.type);
    if (given(KLN_CONIC_SHAPE))
        member<KLN_conic_shape>(j, r.shape);
    if (given(KLN_CONIC_RIGIDITY))
        member<KLN_conic_rigidity>(j, r.rigidity);
    if (given(KLN_CONIC_BEZIER_RHO))
        j << r.bezier_rho;
    if (given(KLN_CONIC_CP_N))
        j << r.cp_n;
    if (given(KLN_CONIC_CP_G_NODES))
        pointers(j, r.cp_g_nodes, n);
    if (given(KLN_CONIC_CP_VECTORS))
        doubles(j, r.cp_vectors, sized(n, 2, 0));
    if (given(KLN_CONIC_AXIS_DIRECTION))
        vector2(j, r.axis_direction);
    if (given(KLN_CONIC_ECCENTRICITY))
        j << r.eccentricity;
    if (given(KLN_CONIC_NEAR_VERTEX))
        vector2(j, r.near_vertex);
    if (given(KLN_CONIC_NEAR_FOCUS))
        vector2(j, r.near_focus);
    return j << ")";
}
