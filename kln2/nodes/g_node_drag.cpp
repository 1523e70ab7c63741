// Drags: fix records, drag handles, the application of the drag transform,
// drag levels and the release of the support.

#include "kln2/nodes/g_node.h"

#include "kln2/nodes/fix_record.h"

void KLN2_g_node::apply_drag_transform(int, const KLN2_transform_2d&, const double*, bool) {}
void KLN2_g_node::spread_drag_level(int, KLN2_g_node*, const KLN2_distance_adjuster*) {}
bool KLN2_g_node::is_fixed(bool exclude_7) const {
    const int s = fixed_status();
    return s != 0 && !(exclude_7 && s == 7);
}
int KLN2_g_node::fixed_status() const { return fix_record != nullptr ? fix_record->fix_status : 0; }

// --- Fix record accessors ------------------------------------------------------------

KLN2_fix_record* KLN2_g_node::ensure_fix_record() {
    if (fix_record == nullptr)
        fix_record = new KLN2_fix_record;
    return fix_record;
}

bool KLN2_g_node::set_fix_record_kind(int kind) {
    ensure_fix_record()->kind = kind;
    return true;
}

int KLN2_g_node::fix_record_kind() const { return fix_record != nullptr ? fix_record->kind : 7; }

void KLN2_g_node::set_fixed_status(int status) {
    if (fix_record != nullptr)
        fix_record->fix_status = status;
}

KLN2_g_node* KLN2_g_node::fixed_to() const { return fix_record != nullptr ? fix_record->handle : nullptr; }
KLN2_g_node* KLN2_g_node::translation_handle() const {
    return fix_record != nullptr ? fix_record->translation_handle : nullptr;
}
KLN2_g_node* KLN2_g_node::direction_handle() const {
    return fix_record != nullptr ? fix_record->direction_handle : nullptr;
}
int KLN2_g_node::fix_record_data() const { return fix_record != nullptr ? fix_record->data : 0; }
void KLN2_g_node::set_fix_record_data(int value) {
    if (fix_record != nullptr)
        fix_record->data = value;
}
bool KLN2_g_node::fix_record_flag() const { return fix_record == nullptr || fix_record->flag_b != 0; }
void KLN2_g_node::set_fix_record_flag(bool value) {
    if (fix_record != nullptr)
        fix_record->flag_b = value ? 1 : 0;
}
