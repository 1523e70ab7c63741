#include "kln2_positioner.h"

#include "kln2/api/call_frame.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"

void KLN2_positioner::create_g(void*, void*, KLN_g_type) {}
void KLN2_positioner::add_d(void*, void*, KLN_d_type, void*, void*, int, int) {}
void KLN2_positioner::add_r(void*, void*, KLN_d_type, void*) {}
void KLN2_positioner::add_offset_g(void*, void*, void*) {}
void KLN2_positioner::add_spline_g(void*, void*) {}
void KLN2_positioner::position_point(void*, const QTW_vec2&) {}
void KLN2_positioner::position_line(void*, const QTW_vec2&, const QTW_vec2&) {}
void KLN2_positioner::position_circle(void*, const QTW_vec2&, double) {}
void KLN2_positioner::position_ellipse(void*, const QTW_vec2&, const QTW_vec2&, double, double) {}
void KLN2_positioner::position_parametric(void*) {}
void KLN2_positioner::position_spline(void*) {}
void KLN2_positioner::position_offset(void*, KLN_offset_side, double) {}
void KLN2_positioner::position_help_point(void*, void*, const QTW_vec2&) {}
void KLN2_positioner::position_help_parameter(void*, void*, double) {}
void KLN2_positioner::position_help_parameters(void*, double, double) {}
bool KLN2_positioner::journal_replay() const { return false; }
bool KLN2_positioner::output_zero_transforms() const { return false; }

void KLN2_positioner::output_all_positions(const char* name, unsigned int count) {
    if (manager_ == nullptr)
        return;
    KLN2_system_core* core = static_cast<KLN2_system_core*>(manager_);
    KLN2_application_pointer_guard guard(core->context()->application_pointer());
    begin_output(KLN2_position_output{name, count});
    end_output();
}
