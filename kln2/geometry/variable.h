#ifndef KLN2_GEOMETRY_VARIABLE_H
#define KLN2_GEOMETRY_VARIABLE_H

// A variable (type code 11): a scalar unknown of the model, a distance or an
// angle that the host declares and that dimensions, equations and patterns
// refer to. A geometry node holds it as it holds a geometry, and it follows
// the transform statuses exactly as a geometry's transform copies do, with
// four scalar offsets in place of the four transforms: the selected offset
// is offset 0 for statuses 0, 1 and 4, offset 1 for 3, offset 2 for 2, 5 and
// 6, offset 3 for 7, 8 and 9; the current value adds the selected offset to
// the defined value, and offset 1 as well under statuses 4, 5 and 8.

#include "kln2/geometry/geometry.h"

class KLN2_geometry_position_cache;

class KLN2_variable : public KLN2_geometry_freedom {
public:
    // Host-defined unless `internal`.
    KLN2_variable(void* application, KLN2_g2_globals* g2, KLN2_manager_globals* manager, bool internal);
    // Removes the variable's position cache.
    ~KLN2_variable() override;

    int geometry_class() const override { return 11; }
    // The current values under statuses 1 and 2 agree within the linear resolution.
    bool size_change_agrees() const override;
    // (value + offset i, 0), no direction, point-like.
    void placement_in_copy(KLN2_placement& out, int i) const override;
    // The value becomes the current value; every offset 0.
    virtual void reset_caches();
    virtual bool position_cache_restore_first();
    virtual bool position_cache_restore_second();
    virtual bool position_cache_restore_third();

    double current_value(bool transformed) const;
    // The selected offset, plus offset 1 under statuses 4, 5 and 8.
    double current_copy_value() const;
    // Takes the value (or the host's start value); a null value stores 0.
    void set_value(const double* x);
    double commit_current_value();
    // Makes the current value x (nothing under status 0).
    void set_transformed_value(double x, bool cache_in_status_4);
    void set_offset(double x, int i) { offsets[i] = x; }
    double get_offset(int i) const { return offsets[i]; }
    void reset_cached_values();
    void clear_state();
    void set_reset_on_prepare(bool on) { reset_on_prepare = on ? 1 : 0; }
    // Run when a status begins.
    void prepare_selected_offset();
    void refresh_copy(bool keep);
    void read_start_sign();
    void read_angle_answer();
    // The host's angle answer; the value when it gave one.
    int angle_answer_value(double* out) const;
    void send_new_value() const;
    // Reports a changed status; 6, 7 and 8 as 5 unless exact.
    void report_status(int old_status, int new_status, bool exact) const;
    // Adds the variable to the context's position caches when it has none.
    void register_in_position_cache();

    unsigned char takes_start_value = 0;
    unsigned char is_angle = 0;
    double value = 0.0;
    std::int32_t angle_answer = 0;
    std::int32_t start_sign = 0;
    double offsets[4] = {0.0, 0.0, 0.0, 0.0};
    unsigned char reset_on_prepare = 1;
    unsigned char has_cached_change = 0;
    double cached_change = 0.0;
    unsigned char has_saved_change = 0;
    double saved_change = 0.0;
    KLN2_geometry_position_cache* position_cache = nullptr;

private:
    double& selected_offset() { return offsets[KLN2_status_copy_index(transform_status())]; }
    double selected_offset_value() const { return offsets[KLN2_status_copy_index(transform_status())]; }
};

#endif
