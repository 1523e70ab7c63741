// The model-building, spline and conic operations of the system core.
//
// A handle passed in can only name a node that this core made, and no node
// kind is part of this build: the operations check their arguments, ask the
// host what the makers need to know, and answer "nothing made" (null, 0 or
// the operation's failure status) where a node would be needed. Operations
// that need no node (the whole-system reset, the record checks of splines
// and conics) do their full work.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/bs_data_status_guard.h"
#include "kln2/nodes/g_node.h"
#include "kln2_dimension_system.h"

namespace {

// Drops a partition made for a node that was then refused.
void drop_if_unused(KLN2_system_core* core, KLN2_idimension_system* system) {
    if (system != core->main_system() && system->is_empty())
        core->delete_system(system);
}

} // namespace

g_node* KLN2_system_core::add_g(void* application) {
    g_node* node = main_system_->add_g_node(application, 0);
    discard_evaluation_checkers();
    return node;
}

d_node* KLN2_system_core::add_d(void*, g_node* g1, KLN2_node* g2) {
    if (g1 == nullptr || g2 == nullptr)
        return nullptr;
    return nullptr;
}

d_node* KLN2_system_core::add_d3(void*, g_node* g1, g_node* g2, g_node* g3) {
    if (g1 == nullptr || g2 == nullptr || g3 == nullptr)
        return nullptr;
    return nullptr;
}

d_node* KLN2_system_core::add_d4(void*, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    if (g1 == nullptr || g2 == nullptr || g3 == nullptr || g4 == nullptr)
        return nullptr;
    return nullptr;
}

d_node* KLN2_system_core::add_dp(void*, p_node* p1, p_node* p2) {
    if (p1 == nullptr || p2 == nullptr)
        return nullptr;
    return nullptr;
}

e_node* KLN2_system_core::add_e(void* application) {
    KLN2_idimension_system* system = system_for_new_node();
    e_node* node = system->add_e_node(application, 0);
    if (node == nullptr)
        drop_if_unused(this, system);
    discard_evaluation_checkers();
    return node;
}

e_node* KLN2_system_core::add_e_value(double value) {
    KLN2_idimension_system* system = system_for_new_node();
    e_node* node = system->add_e_node_value(value);
    if (node == nullptr)
        drop_if_unused(this, system);
    discard_evaluation_checkers();
    return node;
}

e_node* KLN2_system_core::add_e_pointer_value(void* application, double value) {
    KLN2_idimension_system* system = system_for_new_node();
    e_node* node = system->add_e_node_pointer_value(application, value);
    if (node == nullptr)
        drop_if_unused(this, system);
    discard_evaluation_checkers();
    return node;
}

v_node* KLN2_system_core::add_v(void* application) {
    KLN2_idimension_system* system = system_for_new_node();
    v_node* node = system->add_v_node(application);
    if (node == nullptr)
        drop_if_unused(this, system);
    discard_evaluation_checkers();
    return node;
}

v_node* KLN2_system_core::add_v_of(void*, KLN2_node* node) {
    if (node == nullptr)
        return nullptr;
    return nullptr;
}

r_node* KLN2_system_core::add_r(void*, g_node* g) {
    if (g == nullptr)
        return nullptr;
    return nullptr;
}

g_node* KLN2_system_core::add_copy_g(void*, g_node* g) {
    if (g == nullptr)
        return nullptr;
    return nullptr;
}

g_node* KLN2_system_core::add_offset_g(void*, g_node* g) {
    if (g == nullptr)
        return nullptr;
    return nullptr;
}

g_node* KLN2_system_core::add_pattern(void*, g_node* g) {
    if (g == nullptr)
        return nullptr;
    return nullptr;
}

g_node* KLN2_system_core::add_pattern_2d(void*, g_node* g1, g_node* g2) {
    if (g1 == nullptr || g2 == nullptr)
        return nullptr;
    return nullptr;
}

g_node* KLN2_system_core::add_relative_transform(void* application) {
    g_node* node = main_system_->add_relative_transform(application);
    discard_evaluation_checkers();
    return node;
}

int KLN2_system_core::add_to_e(void*, e_node* e, KLN2_node* member) {
    if (e == nullptr || member == nullptr)
        return 0;
    return 0;
}

int KLN2_system_core::add_v_to_e_value(double, e_node* e, v_node* v) {
    if (e == nullptr || v == nullptr)
        return 0;
    return 0;
}

int KLN2_system_core::add_p_to_e(void*, e_node* e, p_node* p) {
    // Every system is reset before the arguments are looked at.
    reset_systems(false, false);
    if (e == nullptr || p == nullptr)
        return 0;
    return 0;
}

void KLN2_system_core::erase(KLN2_node* node) {
    if (node == nullptr)
        return;
    if (KLN2_g_node* g = node->as_g_node()) {
        // A node already in erasure (reached again through the host's
        // erased-node callback or a cascade) is left alone.
        if (node_locked(g))
            return;
        KLN2_idimension_system* system = g->system();
        note_changed_system(system);
        push_erased_node(g);
        if (system != nullptr)
            system->reset_solving_state(!context_->keep_flip_nodes, false, true, 0);
        g->remove_and_delete();
        work_stack_.remove(g);
        if (system != nullptr)
            system->changed_summary = 4;
    }
    discard_evaluation_checkers();
}

void KLN2_system_core::fix(KLN2_node* node) {
    if (node == nullptr)
        return;
    if (KLN2_g_node* g = node->as_g_node()) {
        // Linear, circular and two-dimensional patterns keep their state.
        const int type = g->geometry_type();
        if (type != 14 && type != 15 && type != 21) {
            KLN2_idimension_system* system = g->system();
            if (g->fixed_state == 2)
                note_changed_system(system);
            if (system != nullptr)
                system->reset_solving_state(false, false, true, 0);
            g->toggle_fixed();
        }
    }
    discard_evaluation_checkers();
}

void KLN2_system_core::freeze(g_node* node) {
    if (node == nullptr)
        return;
    KLN2_idimension_system* system = node->system();
    if (node->fixed_state == 2)
        note_changed_system(system);
    if (system != nullptr)
        system->reset_solving_state(false, false, true, 0);
    node->toggle_frozen();
    discard_evaluation_checkers();
}

int KLN2_system_core::move_to_set(g_node* g, g_node*) {
    if (g == nullptr)
        return 0;
    discard_evaluation_checkers();
    return 0;
}

KLN_chirality_status KLN2_system_core::change_chirality(d_node*, g_node*, g_node*) {
    return KLN_CHIRALITY_UNKNOWN;
}

void KLN2_system_core::reset_node(KLN2_node*) {}

// --- Splines and conics -----------------------------------------------------------

g_node* KLN2_system_core::add_spline_g(void*, KLN_bs_data* data, KLN_bs_status* status) {
    KLN_bs_status result = KLN_BS_STATUS_BAD_DATA;
    if (data != nullptr) {
        data->bad_data_mask = 0;
        KLN2_bs_data_status_guard guard(data);
        const double tolerance = context_->precision;
        bool fine = true;
        if ((data->data_mask & KLN_BS_CP_G_NODES) != 0 && data->cp_g_nodes != nullptr)
            fine = guard.control_point_count(splines_450(), tolerance, &result) >= 0;
        // Referenced control points, interpolation geometries and variables
        // would be nodes of this core; none exists, so a record that names
        // one refers to something the solver does not hold.
        const unsigned int references = fine ? guard.node_reference_mask() : 0;
        if (references != 0) {
            data->bad_data_mask |= references;
            fine = false;
            result = KLN_BS_STATUS_BAD_DATA;
        }
        if (fine) {
            if (!guard.validate(splines_450(), tolerance)) {
                result = KLN_BS_STATUS_BAD_DATA;
            } else {
                // A valid record: the spline node that would hold it is not
                // part of this build, so nothing is made.
                result = KLN_BS_STATUS_NOT_SOLVED;
            }
        }
        discard_evaluation_checkers();
    }
    if (status != nullptr)
        *status = result;
    return nullptr;
}

KLN_bs_status KLN2_system_core::replace_spline(g_node* g, KLN_bs_data* data) {
    if (g == nullptr)
        return KLN_BS_STATUS_BAD_DATA;
    if (data != nullptr)
        data->bad_data_mask = 0;
    return KLN_BS_STATUS_NOT_A_SPLINE;
}

KLN_bs_status KLN2_system_core::update_spline(g_node* g, KLN_bs_data* data) {
    if (g == nullptr)
        return KLN_BS_STATUS_BAD_DATA;
    if (data != nullptr)
        data->bad_data_mask = 0;
    return KLN_BS_STATUS_NOT_A_SPLINE;
}

KLN_bs_status KLN2_system_core::enquire_spline(g_node* g, KLN_bs_data* data) {
    if (g == nullptr || data == nullptr)
        return KLN_BS_STATUS_BAD_DATA;
    data->bad_data_mask = 0;
    return KLN_BS_STATUS_NOT_A_SPLINE;
}

KLN_bs_status KLN2_system_core::spline_query(g_node* g) {
    return g == nullptr ? KLN_BS_STATUS_BAD_DATA : KLN_BS_STATUS_NOT_A_SPLINE;
}

namespace {

constexpr unsigned int conic_cp_arrays = KLN_CONIC_CP_G_NODES | KLN_CONIC_CP_VECTORS;

} // namespace

g_node* KLN2_system_core::add_conic_g(void*, KLN_conic_data* data, KLN_conic_status* status) {
    KLN_conic_status result = KLN_CONIC_STATUS_MISSING_DATA;
    if (data != nullptr) {
        data->bad_data_mask = 0;
        const unsigned int mask = data->data_mask;
        const unsigned int required = KLN_CONIC_TYPE | KLN_CONIC_RIGIDITY | KLN_CONIC_CP_N;
        bool fine = false;
        if ((mask & required) != required) {
            data->bad_data_mask = required;
        } else if (data->type == KLN_CONIC_TYPE_FIXED_SHAPE_BEZIER && (mask & KLN_CONIC_SHAPE) == 0) {
            data->bad_data_mask = KLN_CONIC_SHAPE;
        } else if ((data->type != KLN_CONIC_TYPE_FIXED_SHAPE_BEZIER || data->shape != KLN_CONIC_SHAPE_PARABOLA) &&
                   (mask & KLN_CONIC_BEZIER_RHO) == 0) {
            data->bad_data_mask = KLN_CONIC_BEZIER_RHO;
        } else if (data->cp_n != 3) {
            data->bad_data_mask = KLN_CONIC_CP_N;
            result = KLN_CONIC_STATUS_BAD_DATA;
        } else if ((mask & conic_cp_arrays) == 0) {
            data->bad_data_mask = conic_cp_arrays;
        } else if ((mask & conic_cp_arrays) == conic_cp_arrays) {
            data->bad_data_mask = conic_cp_arrays;
            result = KLN_CONIC_STATUS_INCOMPATIBLE_DATA;
        } else if ((mask & KLN_CONIC_CP_G_NODES) != 0) {
            // Three distinct point geometries of this core are needed; no
            // handle can be one.
            data->bad_data_mask = KLN_CONIC_CP_G_NODES;
            result = KLN_CONIC_STATUS_BAD_DATA;
        } else if (data->cp_vectors == nullptr) {
            data->bad_data_mask = KLN_CONIC_CP_VECTORS;
            result = KLN_CONIC_STATUS_BAD_DATA;
        } else {
            fine = true;
        }
        if (fine) {
            // A valid record: the conic node that would hold it is not part
            // of this build, so nothing is made.
            result = KLN_CONIC_STATUS_NOT_SOLVED;
            discard_evaluation_checkers();
        }
    }
    if (status != nullptr)
        *status = result;
    return nullptr;
}

KLN_conic_status KLN2_system_core::update_conic(g_node* g, KLN_conic_data* data) {
    if (data != nullptr)
        data->bad_data_mask = 0;
    const KLN_conic_status status = g == nullptr ? KLN_CONIC_STATUS_BAD_DATA : KLN_CONIC_STATUS_NOT_A_CONIC;
    last_conic_status_ = status;
    return status;
}

KLN_conic_status KLN2_system_core::enquire_conic(g_node* g, KLN_conic_data* data) {
    if (g == nullptr || data == nullptr)
        return KLN_CONIC_STATUS_BAD_DATA;
    return KLN_CONIC_STATUS_NOT_A_CONIC;
}

KLN_conic_status KLN2_system_core::conic_query(g_node* g) {
    return g == nullptr ? KLN_CONIC_STATUS_BAD_DATA : KLN_CONIC_STATUS_NOT_A_CONIC;
}

unsigned int KLN2_system_core::update_extensions(g_node* g) {
    // A geometry that is neither a parametric curve nor an offset of one
    // answers KLN_PARA_EXT_UPDATE_ERROR, as does a null node.
    (void)g;
    return KLN_PARA_EXT_UPDATE_ERROR;
}
