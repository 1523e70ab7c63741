#ifndef TESTS_V6N_GEOMETRY_SUPPORT_SURFACE_FIXTURES_H
#define TESTS_V6N_GEOMETRY_SUPPORT_SURFACE_FIXTURES_H

// Fixtures of the surface tests: a face of the model over a surface the
// test owns, placed by the set it belongs to and boxed as the test says (so
// that a surface hands out world-placed data), random rigid placements, and
// each analytic kind with a random frame.

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/model/face.h"
#include "v6n/model/set.h"

namespace v6n_test {

// A face of the model over a surface it does not own: it attaches itself to
// the surface as every face kind does, belongs to a set of its own whose
// transform places it in the world (none until place), and its box is the
// one the test gives (unset until place_box). It has no fins.
class placed_face : public V6N_face {
public:
    placed_face(VZ_world* world, VZ_surface* surface, V6N_AG* host_object = nullptr)
        : V6N_face(host_object, 0, world, nullptr), surface_(surface), placing_set_(nullptr, 0, world, nullptr)
    {
        surface_->set_face(this);
        set_set_without_transform(&placing_set_);
        box_given_.unset_box();
    }
    ~placed_face() override
    {
        if (surface_->face() == this)
            surface_->set_face(nullptr);
    }

    VZ_surface* surface() const override { return surface_; }
    void actually_set_box() override { box_ = box_given_; }
    V6N_face* replicate_face_geometry() override { return nullptr; }

    // The set's transform becomes t: the face is placed by it.
    void place(const VZ_transform3& t)
    {
        VZ_transform3 copy(t);
        placing_set_.replace_transform(&copy);
    }
    // The set loses its transform: the face is not placed.
    void unplace() { placing_set_.set_transform(nullptr); }
    // The placement in force (place must have been called).
    const VZ_transform3& placement() const { return *my_transform(); }
    // The face's box from now on (unset for null).
    void place_box(const VZ_box3* b)
    {
        if (b)
            box_given_ = *b;
        else
            box_given_.unset_box();
        invalidate_box();
    }

private:
    VZ_surface* surface_;
    V6N_set placing_set_;
    VZ_box3 box_given_;
};

// A rigid motion: a right-handed turn by `angle` about a line through
// `centre` along `axis`, then a shift. (The transform's own rotations turn
// the other way, hence the negated sine.)
inline VZ_transform3 rigid_motion(const VZ_vec3& centre, const VZ_vec3& axis, double angle, const VZ_vec3& shift)
{
    VZ_transform3 t;
    t.set_rotation(centre, axis, -std::sin(angle), std::cos(angle));
    t.then_translate(shift);
    return t;
}

inline VZ_transform3 random_motion(random_source& random)
{
    return rigid_motion(random.point(2.0), random.unit(), random.uniform(-3.0, 3.0), random.point(5.0));
}

// A mirror in the plane z = 0 followed by a shift.
inline VZ_transform3 reflection(const VZ_vec3& shift)
{
    VZ_transform3 t;
    const VZ_vec3 axes[3] = {VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(0, 0, -1)};
    t.set_transform(axes, shift);
    return t;
}

// The four torus types with a unit tube.
struct torus_case {
    const char* name;
    double major;
    double minor;
    bool apple;
    VZ_tor3::torus_type type;
};

inline const std::vector<torus_case>& torus_cases()
{
    static const std::vector<torus_case> cases = {{"doughnut", 3.0, 1.0, false, VZ_tor3::VZ_TORUS_DOUGHNUT},
                                                  {"apple", 1.0, 2.0, true, VZ_tor3::VZ_TORUS_APPLE},
                                                  {"lemon", 1.0, 2.0, false, VZ_tor3::VZ_TORUS_LEMON},
                                                  {"horn", 1.5, 1.5, false, VZ_tor3::VZ_TORUS_HORN}};
    return cases;
}

// One surface of each analytic kind (tori of every type) with random
// frames; each owns its record.
inline std::vector<std::unique_ptr<VZ_surface>> random_analytic_surfaces(VZ_world* world, random_source& random)
{
    std::vector<std::unique_ptr<VZ_surface>> out;
    auto frame = [&](VZ_vec3* axis, VZ_vec3* ref) {
        *axis = random.unit();
        *ref = random.unit_perpendicular(*axis);
    };
    VZ_vec3 a;
    VZ_vec3 x;
    frame(&a, &x);
    out.emplace_back(new VZ_plane(nullptr, world, random.point(3.0), a, x));
    frame(&a, &x);
    out.emplace_back(new VZ_cylinder(nullptr, world, random.point(3.0), a, random.uniform(0.5, 2.0), x));
    frame(&a, &x);
    const double half_angle = random.uniform(0.2, 1.2);
    out.emplace_back(new VZ_cone(nullptr, world, random.point(3.0), random.uniform(0.5, 2.0), a,
                                 std::sin(half_angle), std::cos(half_angle), x));
    frame(&a, &x);
    out.emplace_back(new VZ_sphere(nullptr, world, random.point(3.0), random.uniform(0.5, 2.0), x, a));
    for (const torus_case& c : torus_cases()) {
        frame(&a, &x);
        out.emplace_back(new VZ_torus(nullptr, world, random.point(3.0), a, c.major, c.minor, x, c.apple));
    }
    return out;
}

// A parameter pair well inside the ranges of a surface (for the cone, on
// the nappe away from the apex; for bounded ranges, clear of the ends).
inline void random_parameters(VZ_surface* s, random_source& random, double* u, double* v)
{
    VZ_geometry::parameter_property_type ut, vt;
    double ul, uh, up, vl, vh, vp;
    int ends;
    s->parameter_property(&ut, &ul, &uh, &up, &vt, &vl, &vh, &vp, &ends);
    auto pick = [&](VZ_geometry::parameter_property_type t, double low, double high) {
        if (t == VZ_geometry::VZ_PARAMETER_UNBOUNDED)
            return random.uniform(-5.0, 5.0);
        if (t == VZ_geometry::VZ_PARAMETER_BOUNDED_BELOW)
            return random.uniform(low + 0.2, low + 5.0);
        const double margin = 0.05 * (high - low);
        return random.uniform(low + margin, high - margin);
    };
    *u = pick(ut, ul, uh);
    *v = pick(vt, vl, vh);
}

}  // namespace v6n_test

#endif
