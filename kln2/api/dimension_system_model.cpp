// The model-building, spline and conic operations of the handle.

#include "kln2_dimension_system.h"

#include "kln2/api/framed_call.h"
#include "kln2/api/journal_args.h"
#include "kln2/api/system_core.h"

// --- Adding nodes -----------------------------------------------------------------

g_node* dimension_system::add_g(void* application) {
    return framed<g_node*>(core_, this, "KLN_add_g", false, [&] { return core_->add_g(application); },
                           application);
}

d_node* dimension_system::add_d(void* application, g_node* g1, g_node* g2) {
    return framed<d_node*>(core_, this, "KLN_add_d", false,
                           [&] { return core_->add_d(application, g1, reinterpret_cast<KLN2_node*>(g2)); },
                           application, g1, g2);
}

d_node* dimension_system::add_d(void* application, g_node* g, v_node* v) {
    return framed<d_node*>(core_, this, "KLN_add_dv", false,
                           [&] { return core_->add_d(application, g, reinterpret_cast<KLN2_node*>(v)); },
                           application, g, v);
}

d_node* dimension_system::add_d(void* application, g_node* g1, g_node* g2, g_node* g3) {
    return framed<d_node*>(core_, this, "KLN_add_d3", false, [&] { return core_->add_d3(application, g1, g2, g3); },
                           application, g1, g2, g3);
}

d_node* dimension_system::add_d(void* application, g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    return framed<d_node*>(core_, this, "KLN_add_d4", false,
                           [&] { return core_->add_d4(application, g1, g2, g3, g4); }, application, g1, g2, g3, g4);
}

d_node* dimension_system::add_d(void* application, p_node* p1, p_node* p2) {
    return framed<d_node*>(core_, this, "KLN_add_dp", false, [&] { return core_->add_dp(application, p1, p2); },
                           application, p1, p2);
}

e_node* dimension_system::add_e(double value) {
    return framed<e_node*>(core_, this, "KLN_add_e_value", false, [&] { return core_->add_e_value(value); },
                           value);
}

e_node* dimension_system::add_e(void* application) {
    return framed<e_node*>(core_, this, "KLN_add_e", false, [&] { return core_->add_e(application); },
                           application);
}

e_node* dimension_system::add_e(void* application, double value) {
    return framed<e_node*>(core_, this, "KLN_add_e_pointer_value", false,
                           [&] { return core_->add_e_pointer_value(application, value); }, application, value);
}

v_node* dimension_system::add_v(void* application) {
    return framed<v_node*>(core_, this, "KLN_add_v", false, [&] { return core_->add_v(application); },
                           application);
}

v_node* dimension_system::add_v(void* application, d_node* d) {
    return framed<v_node*>(core_, this, "KLN_add_vd", false,
                           [&] { return core_->add_v_of(application, reinterpret_cast<KLN2_node*>(d)); },
                           application, d);
}

v_node* dimension_system::add_v(void* application, r_node* r) {
    return framed<v_node*>(core_, this, "KLN_add_vr", false,
                           [&] { return core_->add_v_of(application, reinterpret_cast<KLN2_node*>(r)); },
                           application, r);
}

r_node* dimension_system::add_r(void* application, g_node* g) {
    return framed<r_node*>(core_, this, "KLN_add_r", false, [&] { return core_->add_r(application, g); },
                           application, g);
}

g_node* dimension_system::add_copy_g(void* application, g_node* g) {
    return framed<g_node*>(core_, this, "KLN_add_copy_g", false, [&] { return core_->add_copy_g(application, g); },
                           application, g);
}

g_node* dimension_system::add_offset_g(void* application, g_node* g) {
    return framed<g_node*>(core_, this, "KLN_add_offset_g", false,
                           [&] { return core_->add_offset_g(application, g); }, application, g);
}

g_node* dimension_system::add_pattern(void* application, g_node* g) {
    return framed<g_node*>(core_, this, "KLN_add_pattern", false, [&] { return core_->add_pattern(application, g); },
                           application, g);
}

g_node* dimension_system::add_pattern_2d(void* application, g_node* g1, g_node* g2) {
    return framed<g_node*>(core_, this, "KLN_add_pattern_2d", false,
                           [&] { return core_->add_pattern_2d(application, g1, g2); }, application, g1, g2);
}

g_node* dimension_system::add_relative_transform(void* application) {
    return framed<g_node*>(core_, this, "KLN_add_relative_transform", false,
                           [&] { return core_->add_relative_transform(application); }, application);
}

// --- Equations ----------------------------------------------------------------------

int dimension_system::add_g_to_e(void* application, e_node* e, g_node* g) {
    return framed<int>(core_, this, "KLN_add_g_to_e", true,
                       [&] { return core_->add_to_e(application, e, reinterpret_cast<KLN2_node*>(g)); }, application,
                       e, g);
}

int dimension_system::add_v_to_e(void* application, e_node* e, v_node* v) {
    return framed<int>(core_, this, "KLN_add_v_to_e", true,
                       [&] { return core_->add_to_e(application, e, reinterpret_cast<KLN2_node*>(v)); }, application,
                       e, v);
}

int dimension_system::add_v_to_e(double coefficient, e_node* e, v_node* v) {
    return framed<int>(core_, this, "KLN_add_v_to_e_value", true,
                       [&] { return core_->add_v_to_e_value(coefficient, e, v); }, coefficient, e, v);
}

int dimension_system::add_p_to_e(void* application, e_node* e, p_node* p) {
    return framed<int>(core_, this, "KLN_add_p_to_e", true, [&] { return core_->add_p_to_e(application, e, p); },
                       application, e, p);
}

// --- Changing and removing nodes --------------------------------------------------------

#define KLN2_NODE_VOID(method, type, name, call)                                                                  \
    void dimension_system::method(type* node) {                                                                  \
        framed_void(core_, this, name, [&] { call; }, node);                                                      \
    }

KLN2_NODE_VOID(erase, d_node, "KLN_erase_d", core_->erase(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(erase, e_node, "KLN_erase_e", core_->erase(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(erase, g_node, "KLN_erase_g", core_->erase(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(erase, p_node, "KLN_erase_p", core_->erase(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(erase, r_node, "KLN_erase_r", core_->erase(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(erase, v_node, "KLN_erase_v", core_->erase(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(fix, g_node, "KLN_fix", core_->fix(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(fix, p_node, "KLN_fix_p", core_->fix(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(freeze, g_node, "KLN_freeze", core_->freeze(node))
KLN2_NODE_VOID(reset, d_node, "KLN_reset_d", core_->reset_node(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(reset, e_node, "KLN_reset_e", core_->reset_node(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(reset, g_node, "KLN_reset_g", core_->reset_node(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(reset, p_node, "KLN_reset_p", core_->reset_node(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(reset, r_node, "KLN_reset_r", core_->reset_node(reinterpret_cast<KLN2_node*>(node)))
KLN2_NODE_VOID(reset, v_node, "KLN_reset_v", core_->reset_node(reinterpret_cast<KLN2_node*>(node)))

#undef KLN2_NODE_VOID

// The application pointers, labels and changed marks live on the nodes;
// a handle that names no node of this core has nothing to change.
#define KLN2_NODE_POINTER(type, name)                                                                             \
    void dimension_system::change_pointer(type* node, void* application) {                                       \
        framed_void(core_, this, name, [] {}, node, application);                                                 \
    }

KLN2_NODE_POINTER(d_node, "KLN_change_d_pointer")
KLN2_NODE_POINTER(e_node, "KLN_change_e_pointer")
KLN2_NODE_POINTER(g_node, "KLN_change_g_pointer")
KLN2_NODE_POINTER(p_node, "KLN_change_p_pointer")
KLN2_NODE_POINTER(r_node, "KLN_change_r_pointer")
KLN2_NODE_POINTER(v_node, "KLN_change_v_pointer")

#undef KLN2_NODE_POINTER

#define KLN2_NODE_LABEL(type, name)                                                                               \
    void dimension_system::set_label(type* node, const char* label) {                                            \
        framed_void(core_, this, name, [] {}, node, quoted_text{label});                                          \
    }

KLN2_NODE_LABEL(d_node, "KLN_set_d_label")
KLN2_NODE_LABEL(e_node, "KLN_set_e_label")
KLN2_NODE_LABEL(g_node, "KLN_set_g_label")
KLN2_NODE_LABEL(p_node, "KLN_set_p_label")
KLN2_NODE_LABEL(r_node, "KLN_set_r_label")
KLN2_NODE_LABEL(v_node, "KLN_set_v_label")

#undef KLN2_NODE_LABEL

#define KLN2_NODE_CHANGED(type, name)                                                                             \
    void dimension_system::changed(type* node, KLN_changed_longevity longevity) {                               \
        framed_void(core_, this, name, [] {}, node, longevity);                                                   \
    }

KLN2_NODE_CHANGED(d_node, "KLN_changed_d")
KLN2_NODE_CHANGED(e_node, "KLN_changed_e")
KLN2_NODE_CHANGED(g_node, "KLN_changed_g")
KLN2_NODE_CHANGED(r_node, "KLN_changed_r")

#undef KLN2_NODE_CHANGED

void dimension_system::reset(int full) {
    framed_void(core_, this, "KLN_reset", [&] { core_->reset_systems(full != 0, true); }, truth{full});
}

int dimension_system::move_to_set(g_node* g, g_node* set) {
    return framed<int>(core_, this, "KLN_move_to_set", true, [&] { return core_->move_to_set(g, set); }, g, set);
}

KLN_chirality_status dimension_system::change_chirality(d_node* d, g_node* g1, g_node* g2) {
    return framed<KLN_chirality_status>(core_, this, "KLN_change_chirality", false,
                                        [&] { return core_->change_chirality(d, g1, g2); }, d, g1, g2);
}

// --- Splines and conics --------------------------------------------------------------

g_node* dimension_system::add_spline_g(void* application, KLN_bs_data* data, KLN_bs_status* status) {
    KLN2_call_frame f(core_, this, "KLN_add_spline_g");
    QTW_journal& j = f.journal();
    const double tolerance = 2.220446049250313e-15;
    if (f.on()) {
        j << ptr(application);
        spline_data(j, data, true, false, nullptr, tolerance);
        j << ptr(status) << endl;
    }
    g_node* result = core_->add_spline_g(application, data, status);
    if (f.on()) {
        j << ptr(application);
        spline_data(j, data, true, true, nullptr, tolerance);
        contents(j, status);
        j << returning << ptr(result) << endl;
    }
    return result;
}

namespace {

// The spline operations that take a node and a record.
KLN_bs_status spline_record_call(KLN2_system_core* core, const dimension_system* handle, const char* name,
                                 g_node* g, KLN_bs_data* data, bool enquiry,
                                 KLN_bs_status (KLN2_system_core::*work)(g_node*, KLN_bs_data*)) {
    KLN2_call_frame f(core, handle, name);
    QTW_journal& j = f.journal();
    const double tolerance = 2.220446049250313e-15;
    if (f.on()) {
        j << ptr(g);
        spline_data(j, data, !enquiry, false, nullptr, tolerance);
        j << endl;
    }
    const KLN_bs_status result = (core->*work)(g, data);
    if (f.on()) {
        j << ptr(g);
        spline_data(j, data, true, true, nullptr, tolerance);
        j << returning << result << endl;
    }
    return result;
}

} // namespace

KLN_bs_status dimension_system::replace_spline(g_node* g, KLN_bs_data* data) {
    return spline_record_call(core_, this, "KLN_replace_spline", g, data, false, &KLN2_system_core::replace_spline);
}

KLN_bs_status dimension_system::update_spline(g_node* g, KLN_bs_data* data) {
    return spline_record_call(core_, this, "KLN_update_spline", g, data, false, &KLN2_system_core::update_spline);
}

KLN_bs_status dimension_system::enquire_spline(g_node* g, KLN_bs_data* data) {
    return spline_record_call(core_, this, "KLN_enquire_spline", g, data, true, &KLN2_system_core::enquire_spline);
}

KLN_bs_status dimension_system::spline_evaluator(g_node* g, double t, int n_derivs, KLN_discontinuity_side side,
                                                 double* out) {
    KLN2_call_frame f(core_, this, "KLN_spline_evaluator");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(g) << t << n_derivs << side << ptr(out) << endl;
    const KLN_bs_status result = core_->spline_query(g);
    if (f.on()) {
        j << ptr(g) << t << n_derivs << side;
        // The values are written only by a successful evaluation.
        if (result == KLN_BS_STATUS_OK)
            j << jarray_double(out, 2 * (n_derivs + 1));
        else
            j << ptr(out);
        j << returning << result << endl;
    }
    return result;
}

KLN_bs_status dimension_system::spline_discontinuities(g_node* g, int order, int* count, double* parameters) {
    KLN2_call_frame f(core_, this, "KLN_spline_discontinuities");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(g) << order << ptr(count) << ptr(parameters) << endl;
    const KLN_bs_status result = core_->spline_query(g);
    if (f.on()) {
        j << ptr(g) << order;
        contents(j, count);
        if (result == KLN_BS_STATUS_OK && count != nullptr)
            j << jarray_double(parameters, parameters != nullptr ? *count : 0);
        else
            j << ptr(parameters);
        j << returning << result << endl;
    }
    return result;
}

KLN_bs_status dimension_system::spline_parameter_limits(g_node* g, double* low, double* high) {
    KLN2_call_frame f(core_, this, "KLN_spline_parameter_limits");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(g) << ptr(low) << ptr(high) << endl;
    const KLN_bs_status result = core_->spline_query(g);
    if (f.on()) {
        j << ptr(g);
        contents(j, low);
        contents(j, high);
        j << returning << result << endl;
    }
    return result;
}

KLN_bs_status dimension_system::transform_spline(g_node* g, double (*m)[3]) {
    KLN2_call_frame f(core_, this, "KLN_transform_spline");
    QTW_journal& j = f.journal();
    const double* matrix = m != nullptr ? m[0] : nullptr;
    if (f.on()) {
        j << ptr(g);
        transform2(j, matrix);
        j << endl;
    }
    const KLN_bs_status result = m == nullptr ? KLN_BS_STATUS_BAD_DATA : core_->spline_query(g);
    if (f.on()) {
        j << ptr(g);
        transform2(j, matrix);
        j << returning << result << endl;
    }
    return result;
}

g_node* dimension_system::add_conic_g(void* application, KLN_conic_data* data, KLN_conic_status* status) {
    KLN2_call_frame f(core_, this, "KLN_add_conic_g");
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << ptr(application);
        conic_data(j, data, true, false);
        j << ptr(status) << endl;
    }
    g_node* result = core_->add_conic_g(application, data, status);
    if (f.on()) {
        j << ptr(application);
        conic_data(j, data, true, true);
        contents(j, status);
        j << returning << ptr(result) << endl;
    }
    return result;
}

KLN_conic_status dimension_system::update_conic(g_node* g, KLN_conic_data* data) {
    KLN2_call_frame f(core_, this, "KLN_update_conic");
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << ptr(g);
        conic_data(j, data, true, false);
        j << endl;
    }
    const KLN_conic_status result = core_->update_conic(g, data);
    if (f.on()) {
        j << ptr(g);
        conic_data(j, data, true, true);
        j << returning << result << endl;
    }
    return result;
}

KLN_conic_status dimension_system::enquire_conic(g_node* g, KLN_conic_data* data) {
    KLN2_call_frame f(core_, this, "KLN_enquire_conic");
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << ptr(g);
        conic_data(j, data, false, false);
        j << endl;
    }
    const KLN_conic_status result = core_->enquire_conic(g, data);
    if (f.on()) {
        j << ptr(g);
        conic_data(j, data, true, true);
        j << returning << result << endl;
    }
    return result;
}

KLN_conic_status dimension_system::conic_evaluator(g_node* g, double t, int n_derivs, double* out) {
    KLN2_call_frame f(core_, this, "KLN_conic_evaluator");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(g) << t << n_derivs << ptr(out) << endl;
    const KLN_conic_status result = core_->conic_query(g);
    if (f.on()) {
        j << ptr(g) << t << n_derivs;
        if (result == KLN_CONIC_STATUS_OK)
            j << jarray_double(out, 2 * (n_derivs + 1));
        else
            j << ptr(out);
        j << returning << result << endl;
    }
    return result;
}

KLN_conic_status dimension_system::transform_conic(g_node* g, double (*m)[3]) {
    KLN2_call_frame f(core_, this, "KLN_transform_conic");
    QTW_journal& j = f.journal();
    const double* matrix = m != nullptr ? m[0] : nullptr;
    if (f.on()) {
        j << ptr(g);
        transform2(j, matrix);
        j << endl;
    }
    const KLN_conic_status result = m == nullptr ? KLN_CONIC_STATUS_BAD_DATA : core_->conic_query(g);
    if (f.on()) {
        j << ptr(g);
        transform2(j, matrix);
        j << returning << result << endl;
    }
    return result;
}

unsigned int dimension_system::update_extensions(g_node* g) {
    KLN2_call_frame f(core_, this, "KLN_update_extensions");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(g) << endl;
    const unsigned int result = core_->update_extensions(g);
    if (f.on()) {
        j << ptr(g) << returning;
        extension_update_mask(j, result);
        j << endl;
    }
    return result;
}
