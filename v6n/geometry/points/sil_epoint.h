#ifndef V6N_GEOMETRY_POINTS_SIL_EPOINT_H
#define V6N_GEOMETRY_POINTS_SIL_EPOINT_H

// The end points of silhouette tracing: VZ_epoint is the abstract interface
// that the tracing code sees, VZ_sil_epoint its implementation, a point of a
// surface on the silhouette in a view with the silhouette function prepared
// at it. Here are their construction, copying and destruction, and the
// answers that need no tracing; the tracing operations belong to the
// silhouette code.

#include <cstdint>

#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/points/vsvec_relaxer.h"
#include "v6n_export.h"

class VZ_curve;
class VZ_resolution;

class V6N_API VZ_epoint {
public:
    VZ_epoint() = default;
    VZ_epoint(const VZ_epoint&) = delete;
    VZ_epoint& operator=(const VZ_epoint&) = delete;

    virtual VZ_epoint* clone(VZ_epoint* target) = 0;
    virtual VZ_epoint* point_in_plane(VZ_pla3 const& plane, bool flag, VZ_epoint* target) = 0;
    virtual bool prepare(int order) = 0;
    virtual bool set_direction(VZ_vec3 const& direction, VZ_epoint* other) = 0;
    virtual void position(VZ_vec3* out) = 0;
    virtual VZ_svec* svec() = 0;
    virtual void direction(VZ_vec3* out) = 0;
    virtual void direction_near(VZ_vec3* out, VZ_vec3 const& displacement) = 0;
    virtual bool align_periodic_parameters(VZ_epoint* other) = 0;
    virtual VZ_curve* make_curve(void* steps) = 0;
    virtual bool outside_parameter_range() = 0;
    virtual bool in_face() = 0;
    virtual bool at_singularity() = 0;
    virtual bool coincident(VZ_vec3 const& point) = 0;
    virtual double min_step() = 0;
    virtual const VZ_resolution* resolution() = 0;
    virtual bool off_silhouette();
    virtual bool chord_turn(double* out, double fraction, void* step);
    virtual bool surface_is_G2();
    virtual int discontinuity_points(VZ_epoint* other, VZ_svec** out);
    virtual VZ_epoint* point_towards(VZ_svec* a, VZ_svec* b);
    virtual bool normal(VZ_vec3* out);
    virtual ~VZ_epoint();

    // The end point's kind (5: new) and its state word (2: not yet known
    // whether it lies in the face).
    std::int64_t kind = 5;
    std::int64_t state = 2;
};

class V6N_API VZ_sil_epoint : public VZ_epoint {
public:
    // A new end point at the record's surface point: its own copy of the
    // point, and a copy of the record bound to that copy with nothing
    // prepared.
    VZ_sil_epoint(const VZ_svec_normal& source, void* owner);
    VZ_sil_epoint(const VZ_sil_epoint&) = delete;
    VZ_sil_epoint& operator=(const VZ_sil_epoint& other);

    VZ_epoint* clone(VZ_epoint* target) override;
    VZ_epoint* point_in_plane(VZ_pla3 const& plane, bool flag, VZ_epoint* target) override;
    bool prepare(int order) override;
    bool set_direction(VZ_vec3 const& direction, VZ_epoint* other) override;
    void position(VZ_vec3* out) override;
    VZ_svec* svec() override;
    void direction(VZ_vec3* out) override;
    void direction_near(VZ_vec3* out, VZ_vec3 const& displacement) override;
    bool align_periodic_parameters(VZ_epoint* other) override;
    VZ_curve* make_curve(void* steps) override;
    bool outside_parameter_range() override;
    bool in_face() override;
    bool at_singularity() override;
    bool coincident(VZ_vec3 const& point) override;
    double min_step() override;
    const VZ_resolution* resolution() override;
    ~VZ_sil_epoint() override;

    void* owner;
    VZ_svec point;
    VZ_svec_normal record;
    bool flag = false;
    std::int64_t words[3] = {0, 0, 0};

private:
    // The record bound to this end point's own surface point, with nothing
    // prepared.
    void rebind();
};

#endif
