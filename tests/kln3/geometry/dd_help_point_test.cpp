#include "kln3/geometry/dd_help_point.h"

#include <gtest/gtest.h>

#include <memory>

#include "dimension_fakes.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"

namespace {

bool same(const KLN3_vec_3d& a, const KLN3_vec_3d& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

// A system whose transform switch can be set.
struct switch_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals globals{&unshared, &g3_unshared, &idimsys, &system};
};

struct DdHelpVector : ::testing::Test {
    switch_system sys;
    KLN3_g3_globals& g = sys.globals;
    void at(KLN3_at_status s) { KLN3_set_transform_switch(g, s); }
};

TEST_F(DdHelpVector, MovesLiveInTheSelectedCopyOnly)
{
    KLN3_dd_help_vector h(g);
    EXPECT_TRUE(h.is_help_vector() && h.has_vector());
    EXPECT_FALSE(h.has_parameter() || h.has_uv_parameters() || h.locked());
    h.set_original_vector(KLN3_vec_3d(1.0, 2.0, 3.0));
    EXPECT_TRUE(same(h.vector(), KLN3_vec_3d(1.0, 2.0, 3.0)));

    at(KLN3_AT_NORMAL);
    h.set_help_vector(KLN3_vec_3d(4.0, 2.0, 3.0), nullptr);
    EXPECT_TRUE(same(h.vector(), KLN3_vec_3d(4.0, 2.0, 3.0)));
    EXPECT_TRUE(same(h.original_vector(), KLN3_vec_3d(1.0, 2.0, 3.0)));
    at(KLN3_AT_ENQUIRY);
    EXPECT_TRUE(same(h.vector(), KLN3_vec_3d(1.0, 2.0, 3.0)));
    at(KLN3_AT_NONE);
    EXPECT_TRUE(same(h.vector(), KLN3_vec_3d(1.0, 2.0, 3.0)));

    // Resetting for a computation clears the move of the copy in force.
    at(KLN3_AT_NORMAL);
    EXPECT_TRUE(same(h.vector(), KLN3_vec_3d(4.0, 2.0, 3.0)));
    h.reset_for_compute();
    EXPECT_TRUE(same(h.vector(), KLN3_vec_3d(1.0, 2.0, 3.0)));

    // Committing makes the current position the base.
    h.set_help_vector(KLN3_vec_3d(0.0, 0.0, 7.0), nullptr);
    h.commit_current();
    h.reset_all_transforms();
    EXPECT_TRUE(same(h.original_vector(), KLN3_vec_3d(0.0, 0.0, 7.0)));
    EXPECT_TRUE(same(h.vector(), KLN3_vec_3d(0.0, 0.0, 7.0)));
}

TEST_F(DdHelpVector, HelpPointsInAndOut)
{
    at(KLN3_AT_NORMAL);
    test_geometry point;
    KLN3_help_point source(g, &point, KLN3_ALIAS_NONE);
    source.set_value(KLN3_vec_3d(5.0, 6.0, 7.0));
    KLN3_dd_help_vector h(g);
    h.initialise_from(&source);
    EXPECT_TRUE(same(h.original_vector(), KLN3_vec_3d(5.0, 6.0, 7.0)));
    KLN3_help_point target(g, &point, KLN3_ALIAS_NONE);
    source.set_value(KLN3_vec_3d(0.0, 6.0, 7.0));
    h.set_help_point(&source, nullptr);
    h.write_current(&target);
    EXPECT_TRUE(same(target.vector(), KLN3_vec_3d(0.0, 6.0, 7.0)));
    h.write_original(&target);
    EXPECT_TRUE(same(target.vector(), KLN3_vec_3d(0.0, 6.0, 7.0)));

    // Records are made for the kinds placed by a position only.
    std::unique_ptr<KLN3_dd_help_point> made(KLN3_new_dd_help_point(&point, KLN3_GT_SPHERE));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->is_help_vector());
    EXPECT_EQ(KLN3_new_dd_help_point(&point, KLN3_GT_ISO_PARAMETRIC_CURVE), nullptr);
    EXPECT_EQ(KLN3_new_dd_help_point(&point, KLN3_GT_SET), nullptr);
}

}  // namespace
