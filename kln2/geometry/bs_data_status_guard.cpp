#include "kln2/geometry/bs_data_status_guard.h"

#include <algorithm>
#include <cmath>

KLN2_bs_data_status_guard::~KLN2_bs_data_status_guard() {
    if (armed_)
        restore_mask();
}

void KLN2_bs_data_status_guard::replace_mask(unsigned int mask) {
    if (!armed_)
        saved_mask_ = data_->data_mask;
    data_->data_mask = mask;
    armed_ = true;
}

void KLN2_bs_data_status_guard::restore_mask() {
    data_->data_mask = saved_mask_;
    armed_ = false;
}

int KLN2_bs_data_status_guard::interp_type(int i) const {
    if (given(KLN_BS_INTERP_TYPES) && data_->interp_types != nullptr)
        return data_->interp_types[i];
    return KLN_BS_ITYPE_COI;
}

int KLN2_bs_data_status_guard::control_point_count(bool splines_450, double tolerance, KLN_bs_status* status) {
    const auto failed = [&](unsigned int bits) {
        fault(bits);
        if (status != nullptr)
            *status = KLN_BS_STATUS_BAD_DATA;
        return -1;
    };
    if (given(KLN_BS_CP_N))
        return data_->cp_n >= 0 ? data_->cp_n : failed(KLN_BS_CP_N);
    if (!given(KLN_BS_INTERP_N))
        return failed(KLN_BS_INTERP_N);
    if (!given(KLN_BS_INTERP_PARAMETERS) || data_->interp_parameters == nullptr)
        return failed(KLN_BS_INTERP_PARAMETERS);

    int count = 0;
    bool direction_counted = false;
    bool length_counted = false;
    for (int i = 0; i < data_->interp_n; ++i) {
        const double t = data_->interp_parameters[i];
        const bool same_parameter =
            splines_450 && i > 0 && !(t > (std::fabs(t) + 1.0) * tolerance + data_->interp_parameters[i - 1]);
        if (!same_parameter) {
            direction_counted = false;
            length_counted = false;
        }
        const int type = interp_type(i);
        if (type < 0 || type > KLN_BS_ITYPE_DERIV1_LEN)
            continue;
        if (type <= KLN_BS_ITYPE_CURVATURE) {
            ++count;
        } else if (type == KLN_BS_ITYPE_DERIV1_DIR) {
            if (!(splines_450 && length_counted)) {
                ++count;
                direction_counted = true;
            }
        } else if (splines_450 && !direction_counted) {
            ++count;
            length_counted = true;
        }
    }
    return count;
}

bool KLN2_bs_data_status_guard::check_arrays(int skip_inputs) {
    struct array_field {
        unsigned int bit;
        const void* pointer;
        bool input;  // checked only with skip_inputs 0
    };
    const array_field fields[] = {
        {KLN_BS_KNOT_VECTOR, data_->knot_vector, false},
        {KLN_BS_CP_G_NODES, data_->cp_g_nodes, false},
        {KLN_BS_CP_VECTORS, data_->cp_vectors, false},
        {KLN_BS_CP_WEIGHTS, data_->cp_weights, false},
        {KLN_BS_CP_FREEDOMS, data_->cp_freedoms, true},
        {KLN_BS_INTERP_G_NODES, data_->interp_g_nodes, true},
        {KLN_BS_INTERP_V_NODES, data_->interp_v_nodes, true},
        {KLN_BS_INTERP_VECTORS, data_->interp_vectors, false},
        {KLN_BS_INTERP_PARAMETERS, data_->interp_parameters, false},
        {KLN_BS_INTERP_TYPES, data_->interp_types, false},
        {KLN_BS_INTERP_WEIGHTS, data_->interp_weights, false},
        {KLN_BS_INTERP_DURATIONS, data_->interp_durations, false},
        {KLN_BS_INTERP_STATUSES, data_->interp_statuses, true},
        {KLN_BS_INTERP_D_STATUSES, data_->interp_d_statuses, true},
        {KLN_BS_SCALE_DIRECTION, data_->scale_direction, false},
    };
    bool fine = true;
    for (const array_field& f : fields) {
        if (f.input && skip_inputs != 0)
            continue;
        if (given(f.bit) && f.pointer == nullptr) {
            fault(f.bit);
            fine = false;
        }
    }
    return fine;
}

bool KLN2_bs_data_status_guard::validate(bool splines_450, double tolerance) {
    // 1. Array fields.
    if (!check_arrays(0))
        return false;

    // 2. Required fields.
    unsigned int missing = 0;
    if (!given(KLN_BS_RIGIDITY))
        missing |= KLN_BS_RIGIDITY;
    if (!given(KLN_BS_PERIODICITY))
        missing |= KLN_BS_PERIODICITY;
    if (!given(KLN_BS_DEGREE))
        missing |= KLN_BS_DEGREE;
    const bool has_cp_n = given(KLN_BS_CP_N);
    const bool has_interp_n = given(KLN_BS_INTERP_N);
    if (!has_cp_n && !has_interp_n)
        missing |= KLN_BS_CP_N | KLN_BS_INTERP_N;
    if (missing != 0) {
        fault(missing);
        return false;
    }

    // 3. Control points or interpolation data.
    const bool cp_data = given(KLN_BS_CP_G_NODES) || given(KLN_BS_CP_VECTORS);
    const bool interp_data = given(KLN_BS_INTERP_G_NODES) || given(KLN_BS_INTERP_VECTORS);
    if (!cp_data && !interp_data) {
        fault(has_cp_n ? KLN_BS_CP_G_NODES | KLN_BS_CP_VECTORS : KLN_BS_INTERP_G_NODES | KLN_BS_INTERP_VECTORS);
        return false;
    }

    // 4. A control-point definition.
    if (has_cp_n) {
        missing = 0;
        if (!given(KLN_BS_RATIONALITY))
            missing |= KLN_BS_RATIONALITY;
        if (!given(KLN_BS_KNOT_VECTOR))
            missing |= KLN_BS_KNOT_VECTOR;
        if (given(KLN_BS_RATIONALITY) && data_->rationality == KLN_BS_RATIONALITY_RAT && !given(KLN_BS_CP_WEIGHTS))
            missing |= KLN_BS_CP_WEIGHTS;
        if (missing != 0) {
            fault(missing);
            return false;
        }
    }

    // 5. Parameterisation and interpolation parameters.
    const bool has_parameterisation = given(KLN_BS_PARAMETERISATION);
    const int parameterisation = has_parameterisation ? data_->parameterisation : KLN_BS_PARAMETERISATION_FIXED;
    if (parameterisation < KLN_BS_PARAMETERISATION_FIXED || parameterisation > KLN_BS_PARAMETERISATION_CHORD_LENGTH_69) {
        fault(KLN_BS_PARAMETERISATION);
        return false;
    }
    const bool has_parameters = given(KLN_BS_INTERP_PARAMETERS);
    const bool free_parameters = parameterisation == KLN_BS_PARAMETERISATION_CHORD_LENGTH ||
                                 parameterisation == KLN_BS_PARAMETERISATION_CENTRIPETAL;
    if ((interp_data && !has_parameters && !free_parameters) || (has_parameters && !interp_data)) {
        fault(KLN_BS_INTERP_N | KLN_BS_INTERP_PARAMETERS);
        return false;
    }

    // 6. What each condition needs.
    const int conditions = has_interp_n ? data_->interp_n : 0;
    for (int i = 0; i < conditions; ++i) {
        const int type = interp_type(i);
        if (type == KLN_BS_ITYPE_G_COI && !given(KLN_BS_INTERP_G_NODES)) {
            fault(KLN_BS_INTERP_G_NODES);
            return false;
        }
        if (type == KLN_BS_ITYPE_COI && !given(KLN_BS_INTERP_VECTORS)) {
            fault(KLN_BS_INTERP_VECTORS);
            return false;
        }
    }

    // 7. Dependence and the chord-length parameterisations.
    const bool interp_dependent = given(KLN_BS_DEPENDENCE) && data_->dependence == KLN_BS_DEPENDENCE_INTERP;
    if (interp_dependent && has_cp_n && !has_interp_n) {
        fault(KLN_BS_DEPENDENCE | KLN_BS_CP_N);
        return false;
    }
    if (parameterisation >= KLN_BS_PARAMETERISATION_CHORD_LENGTH) {
        missing = 0;
        if (!interp_data)
            missing |= KLN_BS_INTERP_G_NODES | KLN_BS_INTERP_VECTORS;
        if (!has_interp_n)
            missing |= KLN_BS_INTERP_N;
        if (!interp_dependent)
            missing |= KLN_BS_DEPENDENCE;
        if (!given(KLN_BS_INTERP_TYPES))
            missing |= KLN_BS_INTERP_TYPES;
        if (missing != 0) {
            data_->bad_data_mask = KLN_BS_PARAMETERISATION | missing;
            return false;
        }
        if (has_parameters) {
            int first = -1;
            int last = -1;
            for (int i = 0; i < conditions; ++i) {
                if (interp_type(i) == KLN_BS_ITYPE_COI || interp_type(i) == KLN_BS_ITYPE_G_COI) {
                    if (first < 0)
                        first = i;
                    last = i;
                }
            }
            const bool periodic = data_->periodicity == KLN_BS_PERIODICITY_PER;
            for (int i = 0; i < conditions && first >= 0; ++i) {
                if (interp_type(i) < KLN_BS_ITYPE_DERIV1)
                    continue;
                const double t = data_->interp_parameters[i];
                const bool before = i < first && t < data_->interp_parameters[first] - tolerance;
                const bool after = !periodic && i > last && t > data_->interp_parameters[last] + tolerance;
                if (before || after) {
                    fault(KLN_BS_PARAMETERISATION | KLN_BS_INTERP_TYPES);
                    return false;
                }
            }
        } else {
            bool derivative = parameterisation == KLN_BS_PARAMETERISATION_CHORD_LENGTH_69;
            for (int i = 0; i < conditions; ++i)
                derivative = derivative || interp_type(i) >= KLN_BS_ITYPE_DERIV1;
            if (derivative) {
                fault(KLN_BS_PARAMETERISATION | KLN_BS_INTERP_PARAMETERS);
                return false;
            }
        }
    }

    // 8. Conditions that share one parameter.
    if (!splines_450 && interp_data && given(KLN_BS_INTERP_TYPES) && has_parameters) {
        int i = 0;
        while (i < conditions) {
            const double t0 = data_->interp_parameters[i];
            const double width = std::max(tolerance, std::fabs(t0) * tolerance);
            int directions = 0;
            int lengths = 0;
            bool curvature = false;
            int k = i;
            for (; k < conditions && std::fabs(data_->interp_parameters[k] - t0) <= width; ++k) {
                const int type = interp_type(k);
                curvature = curvature || type == KLN_BS_ITYPE_CURVATURE;
                directions += type == KLN_BS_ITYPE_DERIV1_DIR ? 1 : 0;
                lengths += type == KLN_BS_ITYPE_DERIV1_LEN ? 1 : 0;
            }
            if (curvature || directions != lengths) {
                fault(KLN_BS_INTERP_TYPES);
                return false;
            }
            i = k;
        }
    }

    // 9. The counts against the degree, and the scale direction.
    const int degree = data_->degree;
    if (degree < 1) {
        fault(KLN_BS_DEGREE);
        return false;
    }
    if (has_cp_n && data_->cp_n < degree + 1) {
        fault(KLN_BS_DEGREE | KLN_BS_CP_N);
        return false;
    }
    if (data_->rigidity == KLN_BS_RIGIDITY_UNI_SCALABLE && !given(KLN_BS_SCALE_DIRECTION)) {
        fault(KLN_BS_SCALE_DIRECTION);
        return false;
    }
    return true;
}

unsigned int KLN2_bs_data_status_guard::node_reference_mask() const {
    unsigned int mask = 0;
    const auto any = [](const void* const* array, int n) {
        for (int i = 0; array != nullptr && i < n; ++i)
            if (array[i] != nullptr)
                return true;
        return false;
    };
    const int cps = given(KLN_BS_CP_N) ? data_->cp_n : 0;
    const int conditions = given(KLN_BS_INTERP_N) ? data_->interp_n : 0;
    if (given(KLN_BS_CP_G_NODES) && any(reinterpret_cast<const void* const*>(data_->cp_g_nodes), cps))
        mask |= KLN_BS_CP_G_NODES;
    if (given(KLN_BS_INTERP_G_NODES) &&
        any(reinterpret_cast<const void* const*>(data_->interp_g_nodes), conditions))
        mask |= KLN_BS_INTERP_G_NODES;
    if (given(KLN_BS_INTERP_V_NODES) &&
        any(reinterpret_cast<const void* const*>(data_->interp_v_nodes), 2 * conditions))
        mask |= KLN_BS_INTERP_V_NODES;
    return mask;
}
