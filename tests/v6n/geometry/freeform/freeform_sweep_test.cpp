// Whether a free-form surface is a linear sweep, asked of the host once and
// kept with what it settles, and which parameter runs along the sweep.

#include "v6n/geometry/freeform/freeform_surface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/test_host.h"
#include "v6n_api.h"

namespace {

struct extruded_host {
    static inline bool fails = false;
    static inline int swept = 1;
    static inline int flat = 0;
    static inline int calls = 0;
    static V6N_F_OUTCOME call(V6N_AP*, V6N_AG*, int* answer, int* flag, double* direction)
    {
        ++calls;
        if (fails)
            return V6N_F_OUTCOME_ERROR;
        *answer = swept;
        *flag = flat;
        direction[0] = 0.0;
        direction[1] = 0.0;
        direction[2] = 1.0;
        return V6N_F_OUTCOME_OK;
    }
};

// An extrusion along z of the parabola y = x^2: with along_v the sweep
// parameter is v, P(u, v) = (u, u^2, v) on [0, 2] x [0, 5]; otherwise the
// roles are exchanged, P(u, v) = (v, v^2, u) on [0, 5] x [0, 2].
class parabola_sweep : public VZ_gensurface {
public:
    parabola_sweep(VZ_world* w, bool along_v) : VZ_gensurface(nullptr, w), along_v_(along_v) {}
    bool u_periodic = false;
    int evaluations = 0;
    bool parameter_property(parameter_property_type* ut, double* ul, double* uh, double* up,
                            parameter_property_type* vt, double* vl, double* vh, double* vp, int* ends) override
    {
        *ut = u_periodic ? VZ_PARAMETER_PERIODIC : VZ_PARAMETER_BOUNDED;
        *vt = VZ_PARAMETER_BOUNDED;
        *ul = 0.0;
        *uh = along_v_ ? 2.0 : 5.0;
        *vl = 0.0;
        *vh = along_v_ ? 5.0 : 2.0;
        *up = *vp = 0.0;
        *ends = 0;
        return true;
    }
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override
    {
        ++evaluations;
        const double x = along_v_ ? u : v;
        const double z = along_v_ ? v : u;
        *point = VZ_vec3(x, x * x, z);
        if (order >= 1) {
            const VZ_vec3 across(1, 2 * x, 0);
            const VZ_vec3 along(0, 0, 1);
            derivs[0] = along_v_ ? across : along;
            derivs[1] = along_v_ ? along : across;
        }
        *n_got = order;
        return true;
    }

private:
    bool along_v_;
};

struct FreeformSweep : ::testing::Test {
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();

    FreeformSweep()
    {
        V6N_MDF_register r = e.host.model_data_register();
        r.generic_surface_is_extruded = extruded_host::call;
        V6N_MD_register_frustum_functions(e.base, &r);
        extruded_host::fails = false;
        extruded_host::swept = 1;
        extruded_host::flat = 0;
        extruded_host::calls = 0;
    }
};

TEST_F(FreeformSweep, TheAnswerIsAskedOnceAndSettlesOtherShapes)
{
    parabola_sweep s(world, true);
    VZ_vec3 d;
    bool planar = true;
    ASSERT_TRUE(s.is_swept(&d, &planar));
    EXPECT_FALSE(planar);
    EXPECT_EQ(d.z, 1.0);
    EXPECT_TRUE(s.known_if_swept() && s.swept());
    EXPECT_TRUE(s.known_if_spun() && !s.spun());
    EXPECT_TRUE(s.known_if_helical_sweep() && !s.helical_sweep());
    EXPECT_TRUE(s.known_if_planar() && !s.planar());
    extruded_host::swept = 0;
    EXPECT_TRUE(s.is_swept(&d, &planar));
    EXPECT_EQ(extruded_host::calls, 1);

    // A failed call is a cached no; so is a host that says neither.
    extruded_host::fails = true;
    parabola_sweep failed(world, true);
    EXPECT_FALSE(failed.is_swept(&d, &planar));
    EXPECT_TRUE(failed.known_if_swept() && !failed.swept());
    EXPECT_TRUE(failed.known_if_planar() && !failed.planar());
    extruded_host::fails = false;
    extruded_host::swept = 1;
    EXPECT_FALSE(failed.is_swept(&d, &planar));
    EXPECT_EQ(extruded_host::calls, 2);
    EXPECT_EQ(failed.swept_parameter_value(nullptr, nullptr), 0);
}

TEST_F(FreeformSweep, TheSweepParameterAndThePointsParameterAlongIt)
{
    const VZ_vec3 point(1, 1, 3);
    for (bool along_v : {true, false}) {
        parabola_sweep s(world, along_v);
        double t = -1.0;
        EXPECT_EQ(s.swept_parameter_value(&t, &point), along_v ? 2 : 1);
        EXPECT_NEAR(t, 3.0, 1e-12) << along_v;
        // Without a point nothing is written.
        double untouched = -7.0;
        EXPECT_EQ(s.swept_parameter_value(&untouched, nullptr), along_v ? 2 : 1);
        EXPECT_EQ(untouched, -7.0);
    }

    // A periodic u: the sweep runs along v, decided without evaluating.
    parabola_sweep periodic(world, true);
    periodic.u_periodic = true;
    EXPECT_EQ(periodic.swept_parameter_value(nullptr, nullptr), 2);
    EXPECT_EQ(periodic.evaluations, 0);

    // A plane is answered 3.
    extruded_host::flat = 1;
    extruded_host::swept = 0;
    parabola_sweep flat(world, true);
    double t = -1.0;
    EXPECT_EQ(flat.swept_parameter_value(&t, &point), 3);
    EXPECT_EQ(t, -1.0);
}

}  // namespace
