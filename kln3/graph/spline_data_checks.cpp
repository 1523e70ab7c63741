#include "kln3/graph/spline_data_checks.h"

#include "kln3/api/node_handles.h"
#include "kln3/nodes/g_node.h"
#include "kln3/spline/interp_conditions.h"
#include "kln3/spline/solve_interpolation_conditions.h"
#include "kln3/spline/spline_wrapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double parameter_epsilon = 2.220446049250313e-15;

// The items of a spline as a check sees them: those of one record, or the
// effective items of an update (the update's, else the spline's).
struct spline_items {
    unsigned int mask = 0;  // given anywhere
    KLN3_bs_periodicity periodicity = KLN3_BS_PERIODICITY_NON_PER;
    KLN3_bs_rationality rationality = KLN3_BS_RATIONALITY_NON_RAT;
    KLN3_bs_dependence dependence = KLN3_BS_DEPENDENCE_CP;
    KLN3_bs_parameterisation parameterisation = KLN3_BS_PARAMETERISATION_VARIABLE;
    int degree = 0;
    const double* knots = nullptr;
    int n_cp = 0;
    g_node** cp_g_nodes = nullptr;
    int n_interp = 0;
    g_node** interp_g_nodes = nullptr;
    const double* interp_parameters = nullptr;
    const KLN3_bs_itype* interp_types = nullptr;

    bool has(unsigned int bits) const { return (mask & bits) != 0; }
    bool periodic() const { return periodicity == KLN3_BS_PERIODICITY_PER; }
    bool rational() const { return rationality == KLN3_BS_RATIONALITY_RAT; }
    bool interp_dependent() const { return has(KLN3_BS_DEPENDENCE) && dependence == KLN3_BS_DEPENDENCE_INTERP; }
    bool interp_points() const { return has(KLN3_BS_INTERP_G_NODES | KLN3_BS_INTERP_VECTORS); }
    bool control_points() const { return has(KLN3_BS_CP_G_NODES | KLN3_BS_CP_VECTORS); }
    // The type of condition i: the given type, else what the conditions
    // default to (nodes when nodes are given, else vectors).
    KLN3_bs_itype type(int i) const
    {
        if (interp_types)
            return interp_types[i];
        return has(KLN3_BS_INTERP_G_NODES) ? KLN3_BS_ITYPE_G_COI : KLN3_BS_ITYPE_COI;
    }
    bool any_derivative_condition() const
    {
        for (int i = 0; interp_types && i < n_interp; ++i)
            if (interp_types[i] >= KLN3_BS_ITYPE_DERIV1)
                return true;
        return false;
    }
    // Parameters that the system computes itself: chord length or
    // centripetal parameterisation of an interpolation-dependent spline with
    // position conditions only.
    bool parameters_computable() const
    {
        const KLN3_bs_parameterisation p =
            has(KLN3_BS_PARAMETERISATION) ? parameterisation : KLN3_BS_PARAMETERISATION_VARIABLE;
        return (p == KLN3_BS_PARAMETERISATION_CHORD_LENGTH || p == KLN3_BS_PARAMETERISATION_CENTRIPETAL) &&
               interp_dependent() && !any_derivative_condition();
    }
};

// The items of a record; an item whose bit is not set is not read.
spline_items items_of(const KLN3_bs_data& r)
{
    spline_items s;
    s.mask = r.mask;
    const auto given = [&r](unsigned int bit) { return (r.mask & bit) != 0; };
    if (given(KLN3_BS_PERIODICITY))
        s.periodicity = r.periodicity;
    if (given(KLN3_BS_RATIONALITY))
        s.rationality = r.rationality;
    if (given(KLN3_BS_DEPENDENCE))
        s.dependence = r.dependence;
    if (given(KLN3_BS_PARAMETERISATION))
        s.parameterisation = r.parameterisation;
    if (given(KLN3_BS_DEGREE))
        s.degree = r.degree;
    if (given(KLN3_BS_KNOT_VECTOR))
        s.knots = r.knots;
    if (given(KLN3_BS_CP_N))
        s.n_cp = r.n_cp;
    if (given(KLN3_BS_CP_G_NODES))
        s.cp_g_nodes = r.cp_g_nodes;
    if (given(KLN3_BS_INTERP_N))
        s.n_interp = r.n_interp;
    if (given(KLN3_BS_INTERP_G_NODES))
        s.interp_g_nodes = r.interp_g_nodes;
    if (given(KLN3_BS_INTERP_PARAMETERS))
        s.interp_parameters = r.interp_parameters;
    if (given(KLN3_BS_INTERP_TYPES))
        s.interp_types = r.interp_types;
    return s;
}

// The items of an update over those of the spline it changes.
spline_items effective_items(const KLN3_bs_data& u, const KLN3_bs_data& e)
{
    spline_items s = items_of(e);
    const auto given = [&u](unsigned int bit) { return (u.mask & bit) != 0; };
    s.mask = u.mask | e.mask;
    if (given(KLN3_BS_PERIODICITY))
        s.periodicity = u.periodicity;
    if (given(KLN3_BS_RATIONALITY))
        s.rationality = u.rationality;
    if (given(KLN3_BS_DEPENDENCE))
        s.dependence = u.dependence;
    if (given(KLN3_BS_PARAMETERISATION))
        s.parameterisation = u.parameterisation;
    if (given(KLN3_BS_DEGREE))
        s.degree = u.degree;
    if (given(KLN3_BS_KNOT_VECTOR))
        s.knots = u.knots;
    if (given(KLN3_BS_CP_N))
        s.n_cp = u.n_cp;
    if (given(KLN3_BS_CP_G_NODES))
        s.cp_g_nodes = u.cp_g_nodes;
    if (given(KLN3_BS_INTERP_N))
        s.n_interp = u.n_interp;
    if (given(KLN3_BS_INTERP_G_NODES))
        s.interp_g_nodes = u.interp_g_nodes;
    if (given(KLN3_BS_INTERP_PARAMETERS))
        s.interp_parameters = u.interp_parameters;
    if (given(KLN3_BS_INTERP_TYPES))
        s.interp_types = u.interp_types;
    return s;
}

// A check in progress: the first refusal marks its bits and ends it.
class spline_check {
public:
    explicit spline_check(KLN3_bs_data* record) : record_(record) {}

    bool refuse(unsigned int bits)
    {
        record_->invalid_mask |= bits;
        return false;
    }

private:
    KLN3_bs_data* record_;
};

// The number of control points of the spline: given, or that its
// interpolation conditions ask for.
int control_point_count(const spline_items& s, bool control_point_defined)
{
    if (control_point_defined)
        return s.n_cp;
    const int n = std::max(s.n_interp, 0);
    if (n == 0)
        return 0;
    std::vector<int> dofs(static_cast<std::size_t>(n));
    std::vector<double> parameters(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 0; i < n; ++i)
        dofs[static_cast<std::size_t>(i)] = KLN3_n_dof(s.type(i));
    int n_parameters = 0;
    if (s.has(KLN3_BS_INTERP_PARAMETERS) && s.interp_parameters) {
        std::copy(s.interp_parameters, s.interp_parameters + n, parameters.begin());
        n_parameters = n + (s.periodic() ? 1 : 0);
    }
    std::vector<double> out(3 * static_cast<std::size_t>(n) + 1);
    int count = 0;
    KLN3_interp_conditions::calculate_knot_parameters_core(n, n_parameters, s.periodic(), dofs.data(),
                                                           parameters.data(), out.data(), count);
    return count;
}

// Over the first degree + c + 1 knots, no value occurs more than
// degree + 1 times in a row.
bool knot_vector_valid(const spline_items& s, bool control_point_defined)
{
    if (!s.knots)
        return false;
    const int c = control_point_count(s, control_point_defined);
    const int n = s.degree + c + 1;
    int run = 1;
    for (int i = 1; i < n; ++i) {
        run = KLN3_spline_wrapper::equal_knot_values(s.knots[i - 1], s.knots[i]) ? run + 1 : 1;
        if (run > s.degree + 1)
            return false;
    }
    return true;
}

// The conditions that share a parameter (within the tolerance) may hold no
// curvature condition, and as many tangent directions as tangent lengths.
bool grouping_valid(const spline_items& s, bool update_tolerance)
{
    if (!s.interp_parameters || !s.interp_types)
        return true;
    int i = 0;
    while (i < s.n_interp) {
        const double x = s.interp_parameters[i];
        const double limit = update_tolerance
                                 ? x + std::max(parameter_epsilon, std::fabs(x) * parameter_epsilon)
                                 : x + (std::fabs(x) + 1.0) * parameter_epsilon;
        int directions = 0;
        int lengths = 0;
        for (; i < s.n_interp && s.interp_parameters[i] <= limit; ++i) {
            switch (s.interp_types[i]) {
            case KLN3_BS_ITYPE_CURVATURE: return false;
            case KLN3_BS_ITYPE_DERIV1_DIR: ++directions; break;
            case KLN3_BS_ITYPE_DERIV1_LEN: ++lengths; break;
            default: break;
            }
        }
        if (directions != lengths)
            return false;
    }
    return true;
}

// The degree and the number of control points or conditions, and the
// nodes that must be points.
bool counts_valid(spline_check& check, const spline_items& s, bool control_point_defined, bool constructed)
{
    if (s.degree < 1)
        return check.refuse(KLN3_BS_DEGREE);
    const int minimum = constructed || s.periodic() ? 2 : s.degree + 1;
    if (control_point_defined && s.n_cp < minimum)
        return check.refuse(KLN3_BS_CP_N);
    if (!control_point_defined && s.n_interp < minimum)
        return check.refuse(KLN3_BS_INTERP_N);
    if (s.has(KLN3_BS_CP_G_NODES) && !KLN3_check_spline_points(s.n_cp, s.cp_g_nodes))
        return check.refuse(KLN3_BS_CP_G_NODES);
    if (s.has(KLN3_BS_INTERP_G_NODES) &&
        !KLN3_check_spline_interp_g_nodes(s.n_interp, s.interp_g_nodes,
                                          s.has(KLN3_BS_INTERP_TYPES) ? s.interp_types : nullptr))
        return check.refuse(KLN3_BS_INTERP_G_NODES);
    return true;
}

bool check_new_spline(KLN3_bs_data* r, bool skip_grouping, bool constructed)
{
    spline_check check(r);
    const spline_items s = items_of(*r);
    const auto given = [&s](unsigned int bit) { return s.has(bit); };

    // Every given item has its array: the control-point items and knots
    // first, then the interpolation items and the output arrays.
    unsigned int missing = 0;
    const auto need = [&](unsigned int bit, const void* array) {
        if (given(bit) && !array)
            missing |= bit;
    };
    need(KLN3_BS_CP_VECTORS, r->cp_vectors);
    need(KLN3_BS_CP_WEIGHTS, r->cp_weights);
    need(KLN3_BS_CP_FREEDOMS, r->cp_freedoms);
    need(KLN3_BS_KNOT_VECTOR, r->knots);
    if (missing)
        return check.refuse(missing);
    need(KLN3_BS_INTERP_G_NODES, r->interp_g_nodes);
    if (s.n_interp > 0) {
        need(KLN3_BS_INTERP_VECTORS, r->interp_vectors);
        need(KLN3_BS_INTERP_PARAMETERS, r->interp_parameters);
        need(KLN3_BS_INTERP_TYPES, r->interp_types);
        need(KLN3_BS_INTERP_WEIGHTS, r->interp_weights);
        need(KLN3_BS_INTERP_DURATIONS, r->interp_durations);
    }
    need(KLN3_BS_INTERP_STATUSES, r->interp_statuses);
    need(KLN3_BS_INTERP_D_STATUSES, r->interp_d_statuses);
    if (missing)
        return check.refuse(missing);

    if (!given(KLN3_BS_RIGIDITY))
        return check.refuse(KLN3_BS_RIGIDITY);
    if (!given(KLN3_BS_PERIODICITY))
        return check.refuse(KLN3_BS_PERIODICITY);
    if (!given(KLN3_BS_DEGREE))
        return check.refuse(KLN3_BS_DEGREE);
    if (!given(KLN3_BS_CP_N) && !given(KLN3_BS_INTERP_N))
        return check.refuse(KLN3_BS_CP_N | KLN3_BS_INTERP_N);
    const bool cp_defined = given(KLN3_BS_CP_N);

    if (given(KLN3_BS_CP_G_NODES) && !r->cp_g_nodes)
        return check.refuse(KLN3_BS_CP_G_NODES);
    if (!given(KLN3_BS_CP_G_NODES) || given(KLN3_BS_CP_VECTORS)) {
        if (given(KLN3_BS_CP_VECTORS) && !r->cp_vectors)
            return check.refuse(KLN3_BS_CP_VECTORS);
        if (!given(KLN3_BS_CP_G_NODES) && !given(KLN3_BS_CP_VECTORS) && !s.interp_points())
            return check.refuse(cp_defined ? KLN3_BS_CP_G_NODES | KLN3_BS_CP_VECTORS
                                           : KLN3_BS_INTERP_G_NODES | KLN3_BS_INTERP_VECTORS);
    }
    if (cp_defined) {
        if (!given(KLN3_BS_RATIONALITY))
            return check.refuse(KLN3_BS_RATIONALITY);
        if (!given(KLN3_BS_KNOT_VECTOR) || !r->knots)
            return check.refuse(KLN3_BS_KNOT_VECTOR);
        if (s.rational() && (!given(KLN3_BS_CP_WEIGHTS) || !r->cp_weights))
            return check.refuse(KLN3_BS_CP_WEIGHTS);
    }
    if (given(KLN3_BS_KNOT_VECTOR) && !knot_vector_valid(s, cp_defined))
        return check.refuse(KLN3_BS_KNOT_VECTOR);
    if (!counts_valid(check, s, cp_defined, constructed))
        return false;
    if (s.interp_dependent() && given(KLN3_BS_CP_N))
        return check.refuse(KLN3_BS_CP_N | KLN3_BS_DEPENDENCE);
    if (given(KLN3_BS_INTERP_G_NODES) && !r->interp_g_nodes)
        return check.refuse(KLN3_BS_INTERP_G_NODES);
    if (given(KLN3_BS_INTERP_VECTORS) && s.n_interp >= 1 && !r->interp_vectors)
        return check.refuse(KLN3_BS_INTERP_VECTORS);

    // Interpolation points without parameters: the system computes them,
    // which it can only do for position conditions of an
    // interpolation-dependent spline by chord length or centripetally.
    const bool no_parameters =
        !given(KLN3_BS_INTERP_PARAMETERS) || (!r->interp_parameters && s.n_interp > 0);
    const bool computed = s.interp_points() && no_parameters;
    if (computed && !s.parameters_computable())
        return check.refuse(KLN3_BS_INTERP_N | KLN3_BS_INTERP_PARAMETERS);
    if (given(KLN3_BS_INTERP_PARAMETERS) && !s.interp_points())
        return check.refuse(KLN3_BS_INTERP_N | KLN3_BS_INTERP_PARAMETERS);

    if (given(KLN3_BS_INTERP_TYPES) && !(given(KLN3_BS_INTERP_G_NODES) && given(KLN3_BS_INTERP_VECTORS))) {
        for (int i = 0; i < s.n_interp; ++i) {
            if (r->interp_types[i] == KLN3_BS_ITYPE_G_COI) {
                if (!given(KLN3_BS_INTERP_G_NODES))
                    return check.refuse(KLN3_BS_INTERP_G_NODES);
            } else if (!given(KLN3_BS_INTERP_VECTORS)) {
                return check.refuse(KLN3_BS_INTERP_VECTORS);
            }
        }
    }
    if (skip_grouping || !s.interp_points() || !given(KLN3_BS_INTERP_TYPES) || computed)
        return true;
    if (!grouping_valid(s, false))
        return check.refuse(KLN3_BS_INTERP_TYPES);
    return true;
}

// The conditions at the first (and, for an open spline, the last) parameter
// include a position condition.
bool ends_have_positions(const spline_items& s)
{
    if (!s.interp_parameters || s.n_interp <= 0)
        return true;
    const auto has_position_at = [&s](double x) {
        const double tolerance = std::max(parameter_epsilon, std::fabs(x) * parameter_epsilon);
        for (int i = 0; i < s.n_interp; ++i) {
            const KLN3_bs_itype t = s.type(i);
            if (std::fabs(s.interp_parameters[i] - x) <= tolerance &&
                (t == KLN3_BS_ITYPE_COI || t == KLN3_BS_ITYPE_G_COI))
                return true;
        }
        return false;
    };
    if (!has_position_at(s.interp_parameters[0]))
        return false;
    return s.periodic() || has_position_at(s.interp_parameters[s.n_interp - 1]);
}

bool check_update(KLN3_bs_data* u, const KLN3_existing_spline& existing, bool skip_grouping, bool constructed)
{
    if (!u || !existing.data)
        return false;
    spline_check check(u);
    const KLN3_bs_data& e = *existing.data;
    const spline_items s = effective_items(*u, e);
    const auto given = [u](unsigned int bit) { return (u->mask & bit) != 0; };
    const auto anywhere = [&s](unsigned int bit) { return s.has(bit); };
    const auto computable = [&s]() { return s.parameters_computable(); };

    if (given(KLN3_BS_PERIODICITY) && existing.external_interpolation_points &&
        !anywhere(KLN3_BS_INTERP_PARAMETERS) && !computable())
        return check.refuse(KLN3_BS_INTERP_PARAMETERS | KLN3_BS_PERIODICITY);
    if (given(KLN3_BS_RATIONALITY) && u->rationality != e.rationality) {
        if (!s.control_points())
            return check.refuse(KLN3_BS_RATIONALITY);
        if (s.rational() != given(KLN3_BS_CP_WEIGHTS))
            return check.refuse(KLN3_BS_CP_WEIGHTS | KLN3_BS_RATIONALITY);
    }
    if (given(KLN3_BS_DEPENDENCE)) {
        if (u->dependence == KLN3_BS_DEPENDENCE_INTERP && anywhere(KLN3_BS_CP_N))
            return check.refuse(KLN3_BS_CP_N | KLN3_BS_DEPENDENCE);
        if (u->dependence == KLN3_BS_DEPENDENCE_CP && !anywhere(KLN3_BS_INTERP_PARAMETERS) && s.n_interp > 0 &&
            s.interp_points())
            return check.refuse(KLN3_BS_INTERP_PARAMETERS | KLN3_BS_DEPENDENCE);
    }
    if (given(KLN3_BS_CP_N) && (e.mask & KLN3_BS_DEPENDENCE) && e.dependence == KLN3_BS_DEPENDENCE_INTERP)
        return check.refuse(KLN3_BS_CP_N | KLN3_BS_DEPENDENCE);
    if (!(e.mask & (KLN3_BS_CP_N | KLN3_BS_INTERP_N)))
        return check.refuse(KLN3_BS_CP_N | KLN3_BS_INTERP_N);
    if (given(KLN3_BS_CP_N) && s.control_points()) {
        if (!given(KLN3_BS_CP_G_NODES) && !given(KLN3_BS_CP_VECTORS))
            return check.refuse(KLN3_BS_CP_N | KLN3_BS_CP_G_NODES | KLN3_BS_CP_VECTORS);
        if (s.rational() && !given(KLN3_BS_CP_WEIGHTS))
            return check.refuse(KLN3_BS_CP_WEIGHTS | KLN3_BS_RATIONALITY);
        if (!given(KLN3_BS_KNOT_VECTOR) && existing.n_knots != s.degree + u->n_cp + 1)
            return check.refuse(KLN3_BS_KNOT_VECTOR | KLN3_BS_CP_N);
    }
    // A new degree without new knots or counts must fit the knots there are.
    if (given(KLN3_BS_DEGREE) && !given(KLN3_BS_KNOT_VECTOR) && !given(KLN3_BS_CP_N) &&
        !given(KLN3_BS_INTERP_N) && s.control_points() && existing.n_knots != s.degree + s.n_cp + 1)
        return check.refuse(KLN3_BS_KNOT_VECTOR | KLN3_BS_DEGREE);
    if (given(KLN3_BS_INTERP_N) && u->n_interp > 0 && s.interp_points()) {
        if (!given(KLN3_BS_INTERP_G_NODES) && !given(KLN3_BS_INTERP_VECTORS))
            return check.refuse(KLN3_BS_INTERP_N | KLN3_BS_INTERP_G_NODES | KLN3_BS_INTERP_VECTORS);
        if (!given(KLN3_BS_INTERP_PARAMETERS) && !computable())
            return check.refuse(KLN3_BS_INTERP_N | KLN3_BS_INTERP_PARAMETERS);
    }
    if (given(KLN3_BS_CP_WEIGHTS) && !s.rational())
        return check.refuse(KLN3_BS_CP_WEIGHTS | KLN3_BS_RATIONALITY);
    if (!skip_grouping && (given(KLN3_BS_INTERP_TYPES) || given(KLN3_BS_INTERP_PARAMETERS)) &&
        !grouping_valid(s, true))
        return check.refuse(KLN3_BS_INTERP_TYPES);
    const KLN3_bs_parameterisation p =
        anywhere(KLN3_BS_PARAMETERISATION) ? s.parameterisation : KLN3_BS_PARAMETERISATION_VARIABLE;
    const bool chord_like = p == KLN3_BS_PARAMETERISATION_CHORD_LENGTH ||
                            p == KLN3_BS_PARAMETERISATION_CENTRIPETAL ||
                            p == KLN3_BS_PARAMETERISATION_CHORD_LENGTH_52;
    if (chord_like && s.n_interp > 0 && s.interp_points() && !ends_have_positions(s))
        return check.refuse(KLN3_BS_INTERP_PARAMETERS | KLN3_BS_INTERP_TYPES);
    if (p != KLN3_BS_PARAMETERISATION_CHORD_LENGTH && p != KLN3_BS_PARAMETERISATION_CENTRIPETAL &&
        !anywhere(KLN3_BS_INTERP_PARAMETERS) && s.n_interp > 0 && s.interp_points())
        return check.refuse(KLN3_BS_INTERP_PARAMETERS | KLN3_BS_CP_N);
    if (given(KLN3_BS_KNOT_VECTOR) && (!u->knots || !knot_vector_valid(s, anywhere(KLN3_BS_CP_N))))
        return check.refuse(KLN3_BS_KNOT_VECTOR);
    return counts_valid(check, s, anywhere(KLN3_BS_CP_N), constructed);
}

} // namespace

bool KLN3_check_spline_points(int n, g_node** nodes)
{
    for (int i = 0; nodes && i < n; ++i) {
        if (!nodes[i])
            continue;
        KLN3_g_node* g = geometry_node_of(nodes[i]);
        if (!g || g->type() != KLN3_GT_POINT)
            return false;
    }
    return true;
}

bool KLN3_check_spline_interp_g_nodes(int n, g_node** nodes, const KLN3_bs_itype* types)
{
    for (int i = 0; i < n; ++i) {
        if (types && types[i] != KLN3_BS_ITYPE_G_COI)
            continue;
        KLN3_g_node* g = nodes ? geometry_node_of(nodes[i]) : nullptr;
        if (!g || g->type() != KLN3_GT_POINT)
            return false;
    }
    return true;
}

KLN3_bs_status KLN3_check_spline_data(KLN3_bs_data* record, bool skip_grouping)
{
    if (!record)
        return KLN3_BS_STATUS_BAD_DATA;
    return check_new_spline(record, skip_grouping, false) ? KLN3_BS_STATUS_OK : KLN3_BS_STATUS_BAD_DATA;
}

KLN3_bs_status KLN3_check_constructed_spline_data(KLN3_bs_data* record)
{
    if (!record)
        return KLN3_BS_STATUS_BAD_DATA;
    return check_new_spline(record, false, true) ? KLN3_BS_STATUS_OK : KLN3_BS_STATUS_BAD_DATA;
}

bool KLN3_check_spline_update(KLN3_bs_data* update, const KLN3_existing_spline& existing, bool skip_grouping)
{
    return check_update(update, existing, skip_grouping, false);
}

bool KLN3_check_constructed_spline_update(KLN3_bs_data* update, const KLN3_existing_spline& existing)
{
    return check_update(update, existing, false, true);
}
