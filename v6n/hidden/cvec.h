#ifndef V6N_HIDDEN_CVEC_H
#define V6N_HIDDEN_CVEC_H

// A point on a curve: its position (in the curve's own frame), its curve
// parameter once known, and up to two derivatives computed only when asked
// for. The ends of curve segments, split points, march samples and nearest
// points are all such points; they are values, copied freely and kept by
// value in counted arrays.
//
// Also here: the plain march record of a track (VZ_track_cvec) and the
// counted arrays of both kinds of point.

#include "v6n/debug/transmit.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_curve;
class VZ_surface;
class VZ_svec;
class VZ_resolution;
class VZ_transform3;
class VZ_world;
class VZ_cvec;

// One march step of a track: position, first and second derivative, then
// the parameter. A fresh record is all zero but its parameter, -999.0.
class V6N_API VZ_track_cvec {
public:
    VZ_track_cvec() = default;
    VZ_track_cvec(const VZ_vec3& position, const VZ_vec3& first, const VZ_vec3& second, double t)
        : pvec(position), d1(first), d2(second), t(t) {}

    void set(const VZ_vec3& position, const VZ_vec3& first, const VZ_vec3& second, double parameter)
    {
        pvec = position;
        d1 = first;
        d2 = second;
        t = parameter;
    }
    // The position by the full transform, both derivatives by its rotation.
    void transform(const VZ_transform3* transform);
    // The point coincides with the record's position, or its parameter is
    // the record's within 1e-16.
    bool matches(VZ_cvec& point) const;

    VZ_vec3 pvec;
    VZ_vec3 d1;
    VZ_vec3 d2;
    double t = -999.0;
};

class V6N_API VZ_cvec : public V6N_transmit {
public:
    // The value of an unknown parameter.
    static constexpr double unset_t = -999.0;

    VZ_cvec() = default;
    explicit VZ_cvec(VZ_curve* curve) : curve_(curve) {}
    VZ_cvec(VZ_curve* curve, const VZ_vec3& position) : curve_(curve), pvec_(position) {}
    VZ_cvec(VZ_curve* curve, const VZ_track_cvec& record);
    VZ_cvec(VZ_curve* curve, const VZ_vec3& position, double t, int n, const VZ_vec3* derivatives);
    // Evaluated on the curve at t with `order` derivatives.
    VZ_cvec(VZ_curve* curve, double t, int order);
    // A copy starts with transmit tag 0; an assignment takes the source's.
    VZ_cvec(const VZ_cvec& other);
    VZ_cvec& operator=(const VZ_cvec& other);

    ~VZ_cvec() override;
    VZ_world* get_world() const override;
    void xmit_data() override;
    virtual bool is_tolerant(double* tolerance);

    // Setters.
    bool set(VZ_curve* curve, double t, int order);
    bool set(VZ_curve* curve, const VZ_vec3& position);
    bool set(VZ_curve* curve, const VZ_vec3& position, double t, int n, const VZ_vec3* derivatives);
    bool set(VZ_curve* curve, const VZ_track_cvec& record);

    // Accessors.
    VZ_curve* curve() const { return curve_; }
    void curve(VZ_curve* c) { curve_ = c; }
    const VZ_vec3& pvec() const { return pvec_; }
    void pvec(const VZ_vec3& p) { pvec_ = p; }
    double t() const { return t_; }
    void t(double value)
    {
        t_ = value;
        t_is_set_ = true;
    }
    bool t_is_set() const { return t_is_set_; }
    int n_derivs() const { return n_derivs_; }
    const VZ_resolution* get_res() const;

    // Finds the parameter of the position when unknown; true when known.
    bool prepare_t();
    // The n-th derivative (n = 1 or 2; higher orders give the second),
    // evaluated on demand without moving the position.
    const VZ_vec3& deriv(int n);
    // The unit tangent, from the curve.
    VZ_vec3 tangent();
    // |d1 x d2| / |d1|^3; ok false when |d1| < resabs.
    double curvature(bool* ok);
    // An upper estimate of how far the curve between this point and other
    // strays from the straight chord between them.
    double compute_cerror(VZ_cvec* other);
    // Moves the position onto the curve at the parameter, dropping the
    // derivatives.
    bool snap();
    // Maps a host parameter to the track's internal one and recomputes the
    // held derivatives there.
    void reparameterise();
    void transform(const VZ_transform3* transform);
    // A copy on `curve` in core memory, moved by transform; null when the
    // memory gave none.
    VZ_cvec* replicate_cvec(VZ_curve* curve, const VZ_transform3* transform) const;
    // The position carried through the curve's placement.
    VZ_vec3 external_pvec() const;
    bool coincident(const VZ_cvec& other) const;
    bool coincident(const VZ_vec3& point) const;
    // The surface point of this curve point: on a free-form surface from the
    // curve itself or by relaxing one of the seeds onto the position, else
    // set at the position on the surface.
    void project_to_surface(VZ_surface* surface, int n_seeds, VZ_svec* seeds, VZ_svec* out);
    bool DBG_check();

private:
    void reset_unset();

    VZ_curve* curve_ = nullptr;
    VZ_vec3 pvec_;
    double t_ = unset_t;
    bool t_is_set_ = false;
    int n_derivs_ = 0;
    VZ_vec3 derivs_[2];
};

// A counted core-memory array of n march records, all zero but the
// parameter, -999.0; released with V6N_free_pod_array.
V6N_API VZ_track_cvec* VZ_new_track_cvec_array(int n);

#endif
