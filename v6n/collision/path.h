#ifndef V6N_COLLISION_PATH_H
#define V6N_COLLISION_PATH_H

// The motion of an instance set for collision along a path: the rigid
// motion from the start to the end of the step.

#include "v6n/geometry/transforms/transform3.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;

class V6N_API V6N_path {
public:
    V6N_path() = default;
    virtual ~V6N_path() = default;
    V6N_path(const V6N_path&) = default;
    V6N_path& operator=(const V6N_path&) = default;

    void set_motion(const VZ_transform3& motion)
    {
        motion_ = motion;
        has_motion_ = true;
    }
    bool has_motion() const { return has_motion_; }
    // Nothing to follow: no motion was set, or it is the identity.
    bool has_no_motion() const { return !has_motion_ || motion_.am_i_logical_identity(); }
    const VZ_transform3& motion() const { return motion_; }
    // A pure translation.
    bool is_straight(const VZ_resolution* res) const;
    // The translation of a straight path.
    VZ_vec3 direction() const;
    // A point moved by the path's motion.
    VZ_vec3 moved(const VZ_vec3& point) const;

private:
    VZ_transform3 motion_;
    bool has_motion_ = false;
};

#endif
