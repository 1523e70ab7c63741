// Automatic constraining and dimensioning and the deduction of constraints
// on the handle.

#include "kln2_dimension_system.h"

#include "kln2/api/framed_call.h"
#include "kln2/api/journal_args.h"
#include "kln2/api/system_core.h"

namespace {

// The kind mask in effect: honoured under version 2 (at most 63), else the
// six basic kinds.
unsigned int kind_mask_in_effect(const KLN_autocon_options& o) {
    if (o.version != KLN_AUTOCON_VERSION_2)
        return 63;
    return o.kind_mask > 63 ? 63 : o.kind_mask;
}

void write_lists(QTW_journal& j, const KLN_autocon_options& o) {
    j << node_array(o.list1, o.count1) << o.count1 << node_array(o.list2, o.count2) << o.count2
      << node_array(o.list3, o.count3) << o.count3 << node_array(o.list4, o.count4) << o.count4
      << node_array(o.list5, o.count5) << o.count5 << node_array(o.list6, o.count6) << o.count6;
}

void write_options(QTW_journal& j, const KLN_autocon_options& o) {
    j << o.version << o.linear_tolerance << o.angular_tolerance << o.direction_types << kind_mask_in_effect(o);
    write_lists(j, o);
    j << o.solving_mode << o.check_movement << o.linear_movement_limit << o.angular_movement_limit;
}

} // namespace

KLN_autocon_result dimension_system::autoconstrain(double linear_tolerance, double angular_tolerance,
                                                   int direction_types, g_node** list1, int count1, g_node** list2,
                                                   int count2, g_node** list3, int count3, g_node** list4, int count4,
                                                   g_node** list5, int count5, g_node** list6, int count6) {
    KLN_autocon_options o{};
    o.version = KLN_AUTOCON_VERSION_1;
    o.linear_tolerance = linear_tolerance;
    o.angular_tolerance = angular_tolerance;
    o.direction_types = direction_types;
    o.kind_mask = 63;
    o.list1 = list1;
    o.count1 = count1;
    o.list2 = list2;
    o.count2 = count2;
    o.list3 = list3;
    o.count3 = count3;
    o.list4 = list4;
    o.count4 = count4;
    o.list5 = list5;
    o.count5 = count5;
    o.list6 = list6;
    o.count6 = count6;
    o.solving_mode = KLN_STANDARD_SOLVE;
    o.check_movement = KLN_AUTOCON_CHECK_MOVEMENT_OFF;

    KLN2_call_frame f(core_, this, "KLN_autoconstrain", 0);
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << linear_tolerance << angular_tolerance << direction_types;
        write_lists(j, o);
        j << endl;
    }
    const KLN_autocon_result result = core_->autoconstrain(o);
    if (f.on()) {
        j << linear_tolerance << angular_tolerance << direction_types;
        write_lists(j, o);
        j << returning << result << endl;
    }
    return result;
}

KLN_autocon_result dimension_system::autoconstrain(KLN_autocon_options* options) {
    KLN2_call_frame f(core_, this, "KLN_autoconstrain2", 0);
    QTW_journal& j = f.journal();
    if (options == nullptr) {
        // Nothing to read: nothing is tried.
        if (f.on()) {
            j << ptr(nullptr) << endl;
            j << ptr(nullptr) << returning << KLN_AUTOCON_SUCCEEDED << endl;
        }
        return KLN_AUTOCON_SUCCEEDED;
    }
    KLN_autocon_options o = *options;
    o.kind_mask = kind_mask_in_effect(o);
    if (f.on()) {
        write_options(j, o);
        j << endl;
    }
    const KLN_autocon_result result = core_->autoconstrain(o);
    if (f.on()) {
        write_options(j, o);
        j << returning << result << endl;
    }
    return result;
}

KLN_autodim_status dimension_system::autodimension() {
    KLN2_call_frame f(core_, this, "KLN_autodimension", 0);
    QTW_journal& j = f.journal();
    if (f.on())
        j << endl;
    const KLN_autodim_status result = core_->autodimension(0);
    if (f.on())
        j << returning << result << endl;
    return result;
}

KLN_autodim_status dimension_system::autodimension(KLN_autodim_options* options) {
    KLN2_call_frame f(core_, this, "KLN_autodimension2", 0);
    QTW_journal& j = f.journal();
    const KLN_autodim_version version = options != nullptr ? options->version : KLN_AUTODIM_VERSION_1;
    const KLN_autodim_block_singular block =
        options != nullptr ? options->block_singular : KLN_AUTODIM_BLOCK_SINGULAR_OFF;
    if (f.on())
        j << version << block << endl;
    const KLN_autodim_status result =
        core_->autodimension(block == KLN_AUTODIM_BLOCK_SINGULAR_LEVEL_1 ? 1 : 0);
    if (f.on())
        j << version << block << returning << result << endl;
    return result;
}

void dimension_system::add_autodimension_mask(KLN_autodim_g_type g_type1, KLN_autodim_g_type g_type2,
                                              KLN_autodim_d_type d_type, KLN_autodim_mask_option option, int count,
                                              g_node** list1, g_node** list2, double* direction, g_node* node) {
    KLN2_call_frame f(core_, this, "KLN_add_autodimension_mask");
    QTW_journal& j = f.journal();
    const auto write = [&] {
        j << g_type1 << g_type2 << d_type << option << count;
        j << node_array(list1, list1 != nullptr ? count : 0) << node_array(list2, list2 != nullptr ? count : 0);
        vector2(j, direction);
        j << ptr(node) << endl;
    };
    if (f.on())
        write();
    core_->add_autodimension_mask();
    if (f.on())
        write();
}

namespace {

int deduce(KLN2_system_core* core, const dimension_system* handle, const char* name, double linear, double angular,
           KLN_d_type type, int count, g_node* const* nodes) {
    KLN2_call_frame f(core, handle, name, 1);
    QTW_journal& j = f.journal();
    if (f.on()) {
        j << linear << angular << type;
        for (int i = 0; i < count; ++i)
            j << ptr(nodes[i]);
        j << endl;
    }
    const int result = core->deduce_constraints(count, nodes, type);
    if (f.on()) {
        j << linear << angular << type;
        for (int i = 0; i < count; ++i)
            j << ptr(nodes[i]);
        j << returning << result << endl;
    }
    return result;
}

} // namespace

int dimension_system::deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type) {
    return deduce(core_, this, "KLN_deduce_constraints0", linear_tolerance, angular_tolerance, type, 0, nullptr);
}

int dimension_system::deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type,
                                         g_node* g1) {
    g_node* nodes[] = {g1};
    return deduce(core_, this, "KLN_deduce_constraints1", linear_tolerance, angular_tolerance, type, 1, nodes);
}

int dimension_system::deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type,
                                         g_node* g1, g_node* g2) {
    g_node* nodes[] = {g1, g2};
    return deduce(core_, this, "KLN_deduce_constraints2", linear_tolerance, angular_tolerance, type, 2, nodes);
}

int dimension_system::deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type,
                                         g_node* g1, g_node* g2, g_node* g3) {
    g_node* nodes[] = {g1, g2, g3};
    return deduce(core_, this, "KLN_deduce_constraints3", linear_tolerance, angular_tolerance, type, 3, nodes);
}

int dimension_system::deduce_constraints(double linear_tolerance, double angular_tolerance, KLN_d_type type,
                                         g_node* g1, g_node* g2, g_node* g3, g_node* g4) {
    g_node* nodes[] = {g1, g2, g3, g4};
    return deduce(core_, this, "KLN_deduce_constraints4", linear_tolerance, angular_tolerance, type, 4, nodes);
}
