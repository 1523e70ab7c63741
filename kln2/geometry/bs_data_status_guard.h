#ifndef KLN2_GEOMETRY_BS_DATA_STATUS_GUARD_H
#define KLN2_GEOMETRY_BS_DATA_STATUS_GUARD_H

// Wraps the host's spline record for one call: it reads the record's fields,
// counts the control points the record describes, checks the record against
// the rules a spline definition must meet, and lets the solver narrow the
// record's field mask for a while without the change reaching the host.
// Every check that fails sets the bits of the fields at fault in the
// record's bad_data_mask.

#include "kln2_dimension_system.h"

class KLN2_bs_data_status_guard {
public:
    explicit KLN2_bs_data_status_guard(KLN_bs_data* data) : data_(data) {}
    // Puts the saved mask back when it was replaced.
    ~KLN2_bs_data_status_guard();
    KLN2_bs_data_status_guard(const KLN2_bs_data_status_guard&) = delete;
    KLN2_bs_data_status_guard& operator=(const KLN2_bs_data_status_guard&) = delete;

    KLN_bs_data* data() const { return data_; }
    // Saves data_mask and stores `mask` in its place until restore_mask.
    void replace_mask(unsigned int mask);
    void restore_mask();

    bool given(unsigned int bit) const { return (data_->data_mask & bit) != 0; }

    // The number of control points the record describes: cp_n when given,
    // else counted from the interpolation conditions at their parameters.
    // -1 with the fault bit set and `status` (when given) BAD_DATA when it
    // cannot be told. `splines_450` groups conditions that share a
    // parameter within `tolerance`.
    int control_point_count(bool splines_450, double tolerance, KLN_bs_status* status);

    // Every given array field must have a pointer; with skip_inputs 0 also
    // the control-point freedoms, interpolation geometries, variables,
    // statuses and dimension statuses; the scale direction always.
    bool check_arrays(int skip_inputs);

    // The rules a record must meet to define a spline.
    bool validate(bool splines_450, double tolerance);

    // The node fields (control-point geometries, interpolation geometries
    // and variables) that name at least one node.
    unsigned int node_reference_mask() const;

private:
    void fault(unsigned int bits) { data_->bad_data_mask |= bits; }
    int interp_type(int i) const;

    KLN_bs_data* data_;
    unsigned int saved_mask_ = 0;
    bool armed_ = false;
};

#endif
