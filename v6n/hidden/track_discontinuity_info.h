#ifndef V6N_HIDDEN_TRACK_DISCONTINUITY_INFO_H
#define V6N_HIDDEN_TRACK_DISCONTINUITY_INFO_H

// The reparameterisation of a marched host curve with corners. Where the
// host curve has a corner or a jump in speed its parameter is cut into spans
// at the discontinuities, and inside each span the track's internal
// parameter runs in proportion to an estimate of arc length. Two parallel
// tables (host parameters and internal parameters at the start, the n
// discontinuities and the end) define the piecewise-linear map both ways.
// The record also keeps the per-gap marks with which the track's marching
// records which march intervals bridge a discontinuity.

#include <cstdint>

#include "v6n_export.h"

class VZ_track;
class VZ_cvec;
class VZ_vec3;

class V6N_API VZ_track_discontinuity_info {
public:
    // The most discontinuities a set-up keeps.
    static constexpr int max_discontinuities = 500;

    explicit VZ_track_discontinuity_info(VZ_track* track);
    ~VZ_track_discontinuity_info();
    VZ_track_discontinuity_info(const VZ_track_discontinuity_info&) = delete;
    VZ_track_discontinuity_info& operator=(const VZ_track_discontinuity_info&) = delete;

    // Builds the tables between the parameters of the two points; false
    // (not ready) when a point cannot be parameterised, an evaluation fails
    // or no discontinuity lies between them.
    bool set_up(VZ_cvec* start, VZ_cvec* end);
    // Host parameter to internal parameter and back; identities while not
    // ready. Outside the tables the end spans extend linearly; a periodic
    // curve keeps whole periods.
    double to_internal(double u);
    double to_external(double t);
    // The span s of x in the given table (entries s, s + 1), starting from
    // the span found last.
    int span_index(double x, const double* table);
    // Scales host-parameter derivatives at u to the internal parameter.
    void derivatives_to_internal(double u, int order, VZ_vec3* first, VZ_vec3* second);
    // Internal parameters just short of the discontinuity at the end of
    // span s, and just past the one at the start of span s + 1.
    double parameter_before(int s);
    double parameter_after(int s);
    // True when interpolation is on and march interval i bridges a
    // discontinuity.
    bool bridges_discontinuity(int i) const;
    // Takes ownership of a counted byte array of per-gap flags.
    void set_bridge_flags(std::uint8_t* flags);
    // Returns the previous value.
    bool set_interpolation(bool on);

    VZ_track* track() const { return track_; }
    int n_discontinuities() const { return n_discontinuities_; }
    int n_entries() const { return n_entries_; }
    const double* external() const { return external_; }
    const double* internal() const { return internal_; }
    bool periodic() const { return periodic_; }
    double period() const { return period_; }
    bool ready() const { return ready_; }
    bool interpolation() const { return interpolation_; }
    const std::uint8_t* bridge_flags() const { return bridge_flags_; }

private:
    // The candidate parameters in (a, b) that are corners or speed jumps,
    // at most max_discontinuities of them, into out; -1 on failure.
    int find_discontinuities(double a, double b, double* out);
    double map(double x, const double* from, const double* to);
    void free_tables();
    // |first derivative| of the track at t, or -1 when it cannot be had.
    double speed_at(double t);

    VZ_track* track_;
    int n_discontinuities_ = 0;
    int n_entries_ = 2;
    double* external_ = nullptr;
    double* internal_ = nullptr;
    bool periodic_ = false;
    double period_ = -999.0;
    bool ready_ = false;
    int cached_span_ = 0;
    std::uint8_t* bridge_flags_ = nullptr;
    bool interpolation_ = true;
};

#endif
