#include "kln3/place/alignment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kln3/base/globals.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

namespace {

struct Alignment : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    KLN3_transform_3d m;

    Alignment()
    {
        g.set_linear_accuracy_from_resolutions();
        // A turn of 0.7 about (2, -1, 1) through (0, 1, 0), then a shift.
        m.set_rotation(g.resolutions(), KLN3_vec_3d(0, 1, 0), dir(2, -1, 1), std::sin(0.7), std::cos(0.7));
        m.then_translate(KLN3_vec_3d(3, -2, 5));
    }
    KLN3_dir_3d dir(double x, double y, double z) { return normal(g, KLN3_vec_3d(x, y, z)); }
    KLN3_vec_3d at(KLN3_vec_3d p) const
    {
        m.apply(&p);
        return p;
    }
    KLN3_dir_3d turn(const KLN3_dir_3d& d) const
    {
        KLN3_dir_3d e = d;
        m.apply_rotation(&e);
        return small_normal(e.vec_3d());
    }
    KLN3_ray_3d at(const KLN3_ray_3d& r) const { return KLN3_ray_3d(at(r.base_point()), turn(r.direction())); }
    KLN3_pla_3d at(const KLN3_pla_3d& p) const { return KLN3_pla_3d(at(p.base_point()), turn(p.direction())); }
    // Whether t moves points as the motion does.
    bool is_motion(const KLN3_transform_3d& t) const
    {
        for (KLN3_vec_3d q : {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(4, -7, 2), KLN3_vec_3d(-1, 3, 9)}) {
            KLN3_vec_3d r = q;
            t.apply(&r);
            if ((r - at(q)).length() > 1e-9)
                return false;
        }
        return true;
    }
};

TEST_F(Alignment, ThreePairsFixTheMotionAndMismatchesFail)
{
    const KLN3_vec_3d p1(0, 0, 0), p2(3, 0, 0), p3(1, 2, 0);
    const KLN3_ray_3d l1(KLN3_vec_3d(0, 0, 1), dir(1, 0, 0)), l2(KLN3_vec_3d(0, 3, 0), dir(0, 1, 1));
    const KLN3_pla_3d q1(KLN3_vec_3d(0, 0, 0), dir(0, 0, 1)), q2(KLN3_vec_3d(2, 0, 0), dir(1, 0, 0));
    const KLN3_pla_3d q3(KLN3_vec_3d(0, 1, 0), dir(1, 1, 0.3));
    const KLN3_dir_3d d1 = dir(0, 1, 0), d2 = dir(1, 0, 2);
    // Each case aligns with the true partners, then with one partner moved.
    using run = std::function<bool(KLN3_transform_3d*, bool)>;
    const KLN3_vec_3d off(0, 1e-4, 1e-4);
    const std::vector<run> cases = {
        [&](KLN3_transform_3d* t, bool bad) {
            return KLN3_align_po_po_po(g, t, p1, at(p1), p2, at(p2), p3, at(p3) + (bad ? off : KLN3_vec_3d(0, 0, 0)));
        },
        [&](KLN3_transform_3d* t, bool bad) {
            return KLN3_align_po_l_dr(g, t, p3, at(p3) + (bad ? off : KLN3_vec_3d(0, 0, 0)), l1, at(l1), d1, turn(d1));
        },
        [&](KLN3_transform_3d* t, bool bad) {
            return KLN3_align_l_l_pl(g, t, l1, at(l1), l2, at(l2), q3,
                                     bad ? KLN3_pla_3d(at(q3.base_point()) + off, turn(q3.direction())) : at(q3));
        },
        [&](KLN3_transform_3d* t, bool bad) {
            return KLN3_align_l_pl_pl(g, t, l2, at(l2), q1, at(q1), q2,
                                      bad ? KLN3_pla_3d(at(q2.base_point()) + off, turn(q2.direction())) : at(q2));
        },
        [&](KLN3_transform_3d* t, bool bad) {
            return KLN3_align_pl_pl_pl(g, t, q1, at(q1), q2, at(q2), q3, bad ? at(q2) : at(q3));
        },
        [&](KLN3_transform_3d* t, bool bad) {
            return KLN3_align_po_dr_dr(g, t, p2, at(p2), d1, turn(d1), d2, bad ? turn(d1) : turn(d2));
        },
        [&](KLN3_transform_3d* t, bool bad) {
            return KLN3_align_l_dr_dr(g, t, l2, at(l2), d2, bad ? turn(d1) : turn(d2), d1, turn(d1));
        },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        KLN3_transform_3d t;
        ASSERT_TRUE(cases[i](&t, false));
        EXPECT_TRUE(is_motion(t));
        EXPECT_FALSE(cases[i](&t, true));
    }
}

TEST_F(Alignment, OnePairLeavesAFreedomThatIsRecorded)
{
    const KLN3_ray_3d l(KLN3_vec_3d(1, 1, 1), dir(0, 1, 0));
    KLN3_rotation freedom;
    KLN3_align_options o;
    o.record = true;
    o.freedom = &freedom;
    KLN3_transform_3d t;
    ASSERT_TRUE(KLN3_align_l(g, &t, l, at(l), o));
    EXPECT_TRUE(freedom.recorded);
    EXPECT_EQ(freedom.kind, 1);
    EXPECT_NEAR((freedom.axis.vec_3d() - turn(l.direction()).vec_3d()).length(), 0.0, 1e-12);
    // The point recorded lies on the partner line.
    const KLN3_vec_3d w = freedom.point - at(l.base_point());
    EXPECT_NEAR((w - (w % freedom.axis.vec_3d()) * freedom.axis.vec_3d()).length(), 0.0, 1e-12);

    // A point alone: a translation, any turn about the partner point left.
    ASSERT_TRUE(KLN3_align_po(g, &t, KLN3_vec_3d(1, 2, 3), KLN3_vec_3d(4, 4, 4), o));
    EXPECT_EQ(freedom.kind, 3);
    EXPECT_NEAR((t.translation() - KLN3_vec_3d(3, 2, 1)).length(), 0.0, 1e-15);
}

}  // namespace
