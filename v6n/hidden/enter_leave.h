#ifndef V6N_HIDDEN_ENTER_LEAVE_H
#define V6N_HIDDEN_ENTER_LEAVE_H

// A set of parameter intervals along one curve or curve segment: a boolean
// function of the parameter given by its value at the start (the start
// logical) and the ascending parameters at which it toggles. Hidden-line
// code keeps the visible and occluded stretches of edges in such sets;
// collision and clearance the inside and outside stretches.
//
// Two tolerances are in play: the tolerance copied from the resolution when
// it is attached (used to cancel toggles that land on one another) and the
// resolution's current resabs (used by get_index, concatenate and split);
// they differ while a local resolution is installed in the shared record.

#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_enter_leave {
public:
    explicit VZ_enter_leave(const VZ_resolution* resolution);
    ~VZ_enter_leave();
    VZ_enter_leave(const VZ_enter_leave&) = delete;
    // Empties this set and refills it from the source's tolerance, start
    // logical and toggles; keeps this set's resolution.
    VZ_enter_leave& operator=(const VZ_enter_leave& other);

    const VZ_resolution* resolution() const { return resolution_; }
    double tolerance() const { return tolerance_; }
    bool start_logical() const { return start_logical_; }
    int count() const { return count_; }
    // Toggle i (0 <= i < count()).
    double toggle(int i) const { return toggles_[i]; }
    // The same under the names the model code uses: the crossings are the
    // toggles, the parameter resolution the tolerance that cancels them.
    int n_crossings() const { return count_; }
    double crossing_point(int i) const { return toggles_[i]; }
    double get_parameter_resolution() const { return tolerance_; }
    void set_parameter_resolution(double d) { tolerance_ = d; }
    // True (false) everywhere: that start logical and no crossings.
    bool is_true() const { return start_logical_ && count_ == 0; }
    bool is_false() const { return !start_logical_ && count_ == 0; }

    // Inserts a toggle at t in order; an existing toggle strictly within
    // the tolerance of t is removed instead (the two cancel).
    void add_crossing_point(double t);
    // Files an intersection at t of a segment of the given length: one at
    // the start (t below the tolerance) is counted in *start_crossings, one
    // at the end is ignored, others are added.
    void account_for_intersection(int* start_crossings, double length, double t);
    // The value at t: the value before a toggle exactly at t.
    bool get_logical(double t) const;
    // The number of toggles c with c < t + resabs.
    int get_index(double t) const;
    // The value after the last toggle.
    bool end_logical() const;
    // The start logical that makes the value after the first n toggles
    // equal to value.
    void set_start_logical(bool value, int n);
    // No toggles, start logical true.
    void empty();
    // Replaces this set by its intersection (AND) or union (OR) with other.
    void merge(const VZ_enter_leave* other, bool intersect);
    // Makes the value false on (from, to], and from the start when from is
    // below the tolerance.
    void force_false(double from, double to);
    // Appends next (relative to its own start) behind this set, which ends
    // at length. Always true.
    bool concatenate(double length, const VZ_enter_leave& next);
    // The part between from and to, relative to from, into out. Always
    // true.
    bool split(double from, double to, VZ_enter_leave* out) const;
    void convert_relative_parameters_to_absolute(double start);
    void scale(double factor);

private:
    VZ_enter_leave();
    void initialise_resolutions(const VZ_resolution* resolution);
    double resabs() const;

    const VZ_resolution* resolution_;
    double tolerance_;
    bool start_logical_;
    int count_;
    double* toggles_;  // a counted core-memory array, possibly longer than count_
};

#endif
