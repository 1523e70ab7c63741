#include "v6n/geometry/tolerance/local_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/primitive.h"

namespace {

// A primitive whose box is given.
class boxed_primitive : public V6N_primitive {
public:
    boxed_primitive(VZ_world* world, const VZ_box3& box) : V6N_primitive(nullptr, 1, world, nullptr), given_(box) {}
    int computed = 0;

protected:
    VZ_box3* set_box() override
    {
        ++computed;
        box_ = given_;
        return &box_;
    }

private:
    VZ_box3 given_;
};

// A primitive whose box is given in its own frame, placed in the world by a
// transform (as the members of a placed set are).
class placed_primitive : public boxed_primitive {
public:
    placed_primitive(VZ_world* world, const VZ_box3& box, const VZ_transform3& placement)
        : boxed_primitive(world, box), placement_(placement)
    {
    }
    VZ_transform3* my_transform() const override { return &placement_; }

private:
    mutable VZ_transform3 placement_;
};

class LocalResolution : public testing::Test {
protected:
    V6N_BASE base{nullptr};
    VZ_world* world = base.world()->vzworld();
    VZ_resolution* res = world->resolution();

    void expect_defaults() const
    {
        EXPECT_EQ(res->resabs(), 1e-6);
        EXPECT_EQ(res->resnor(), 1e-9);
        EXPECT_EQ(res->resabs_squared(), 1e-12);
        EXPECT_EQ(res->infinity(), 1e6);
        EXPECT_EQ(res->surface_normal_res(), 1e-9);
    }
};

TEST_F(LocalResolution, LinearFormScalesTheAngularResolution)
{
    expect_defaults();
    {
        V6N_local_resolution local(1e-4, world);
        EXPECT_EQ(res->resabs(), 1e-4);
        EXPECT_EQ(res->resabs_squared(), 1e-8);
        EXPECT_DOUBLE_EQ(res->resnor(), 1e-7);
        EXPECT_EQ(res->global_resabs(), 1e-6);
        EXPECT_TRUE(res->local_mode());
        {
            V6N_local_resolution nested(1e-3, world);
            EXPECT_DOUBLE_EQ(res->resnor(), 1e-6);
        }
        EXPECT_DOUBLE_EQ(res->resnor(), 1e-7);
    }
    expect_defaults();
    EXPECT_FALSE(res->local_mode());
}

TEST_F(LocalResolution, PairOfPrimitivesResolvedAtTheirSize)
{
    // Boxes whose sum has a diagonal of 50: resnor becomes 1e-6 / 50.
    boxed_primitive p(world, VZ_box3(0, 0, 0, 30, 0, 0));
    boxed_primitive q(world, VZ_box3(0, 0, 0, 0, 40, 0));
    {
        V6N_local_resolution local(&p, &q, false);
        EXPECT_EQ(res->resabs(), 1e-6);
        EXPECT_DOUBLE_EQ(res->resnor(), 2e-8);
        EXPECT_EQ(res->infinity(), 1e6);  // 5000 is raised to a million
    }
    expect_defaults();
    {
        V6N_local_resolution local(&p, &q, true);
        EXPECT_DOUBLE_EQ(res->resabs(), 50 * 1e-9);
        EXPECT_EQ(res->resnor(), 1e-9);
    }
    expect_defaults();
    EXPECT_EQ(p.computed, 1);  // the box is computed once and kept
}

TEST_F(LocalResolution, APairIsSizedByItsBoxesPlacedInTheWorld)
{
    // Two unit boxes in their own frames, placed 30 and 40 apart: the pair
    // spans the world box from (0, 0, 0) to (31, 41, 1).
    VZ_transform3 east;
    east.then_translate(VZ_vec3(30, 0, 0));
    VZ_transform3 north;
    north.set_rotation(VZ_vec3(), VZ_vec3(0, 0, 1), -1.0, 0.0);  // a right-handed quarter turn
    north.then_translate(VZ_vec3(1, 40, 0));
    placed_primitive p(world, VZ_box3(0, 0, 0, 1, 1, 1), east);
    placed_primitive q(world, VZ_box3(0, 0, 0, 1, 1, 1), north);
    {
        V6N_local_resolution local(&p, &q, false);
        EXPECT_NEAR(res->resnor(), 1e-6 / std::sqrt(31.0 * 31 + 41 * 41 + 1), 1e-20);
    }
    expect_defaults();
}

TEST_F(LocalResolution, SmallOrUnsetPairsChangeNothingButAreRestored)
{
    boxed_primitive tiny(world, VZ_box3(0, 0, 0, 1e-7, 0, 0));
    boxed_primitive unset(world, VZ_box3());
    res->surface_normal_res(0.005);
    {
        V6N_local_resolution local(&tiny, &tiny, false);
        EXPECT_EQ(res->resnor(), 1e-9);
        // A change made meanwhile is undone by the restore.
        res->resnor(0.5);
    }
    EXPECT_EQ(res->resnor(), 1e-9);
    EXPECT_EQ(res->surface_normal_res(), 0.005);
    {
        V6N_local_resolution local(&unset, &unset, true);
        EXPECT_EQ(res->resabs(), 1e-6);
    }
    EXPECT_EQ(res->surface_normal_res(), 0.005);
}

TEST_F(LocalResolution, RestoresWhenLeftByAnException)
{
    try {
        V6N_local_resolution local(1e-2, world);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    expect_defaults();
}

}  // namespace
