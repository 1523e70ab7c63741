// A host dimension's data answers its alignment and contact from its node.

#include "kln3/geometry/cached_dimension_data.h"
#include "tests/kln3/null_frustum.h"

#include "relation_fixture.h"

#include <gtest/gtest.h>

namespace {

KLN3_application_dimension* host_dimension() { return reinterpret_cast<KLN3_application_dimension*>(0x7100); }

struct HostAlignment : ::testing::Test {
    rel::graph g;
    null_frustum host;

    // A host dimension of the type between two lines along the directions,
    // whose node holds the host data.
    KLN3_cached_dimension_data* between(int type, const KLN3_vec_3d& d1, const KLN3_vec_3d& d2)
    {
        rel::node* a = g.line(KLN3_vec_3d(0, 0, 0), d1);
        rel::node* b = g.line(KLN3_vec_3d(0, 1, 0), d2);
        rel::dimension* d = g.dim(type, a, b);
        auto* data = new KLN3_cached_dimension_data(g.g(), host_dimension(), static_cast<dimension_type>(type), d,
                                                    &host, a->geometry(), b->geometry(), 1, 1, false);
        d->set_dimension_data(data);
        return data;
    }
};

TEST_F(HostAlignment, SpecifiedAlignmentElseTheMeasuredOne)
{
    KLN3_cached_dimension_data* same = between(4, KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(1, 0, 0));
    KLN3_cached_dimension_data* opposite = between(4, KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(-1, 0, 0));
    // Nothing specified: the directions as they stand.
    EXPECT_TRUE(same->calc_aligned());
    EXPECT_FALSE(opposite->calc_aligned());
    // A specified alignment wins over the measured one.
    same->set_alignment(KLN3_ALIGNMENT_ANTI_ALIGN);
    opposite->set_alignment(KLN3_ALIGNMENT_ALIGN);
    EXPECT_FALSE(same->calc_aligned());
    EXPECT_TRUE(opposite->calc_aligned());
    EXPECT_FALSE(same->a_contact_constraint());
}

TEST_F(HostAlignment, SurfaceNormalDimensionsAnswerTheNodesAlignmentNotTheMeasuredOne)
{
    // Two lines that measure aligned: a parallel says so, a surface-normal
    // dimension (whose node specifies no alignment) does not.
    KLN3_cached_dimension_data* parallel = between(4, KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(1, 0, 0));
    KLN3_cached_dimension_data* normal = between(61, KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(1, 0, 0));
    EXPECT_TRUE(parallel->calc_aligned());
    EXPECT_FALSE(normal->calc_aligned());
}

} // namespace
