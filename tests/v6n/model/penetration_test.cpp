// The quick tests of whether two analytic faces may penetrate each other,
// with the witness points they give when they may.

#include <gtest/gtest.h>

#include "model_builder.h"
#include "v6n/geometry/points/svec.h"

namespace {

using v6n_model_test::built_model;

template <class Pick>
V6N_face* face_where(built_model& m, int body, Pick pick)
{
    for (int f : m.host().body(body).faces)
        if (pick(m.host().face(f)))
            return m.face(f);
    return nullptr;
}

bool is_side(const v6n_test::host_face& f)
{
    return f.type == V6N_FACE_TYPE_CYLINDER;
}

struct witness {
    VZ_svec on_this;
    VZ_svec on_other;
    VZ_answer this_in = VZ_ANSWER_UNKNOWN;
    VZ_answer other_in = VZ_ANSWER_UNKNOWN;

    bool ask(V6N_face* a, V6N_face* b) { return a->may_penetrate_with(b, on_this, this_in, on_other, other_in); }
};

TEST(Penetration, CoaxialAndDistantCylindersCannotPenetrate)
{
    built_model m;
    const int a = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    const int b = m.host().add_cylinder({0, 0, -1}, {0, 0, 1}, 0.5, 4.0);
    const int c = m.host().add_cylinder({3, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    const int d = m.host().add_cylinder({1.5, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    for (int body : {a, b, c, d})
        ASSERT_NE(m.build(body), nullptr);
    V6N_face* fa = face_where(m, a, is_side);
    witness w;
    EXPECT_FALSE(w.ask(fa, face_where(m, b, is_side))) << "one axis";
    EXPECT_FALSE(w.ask(fa, face_where(m, c, is_side))) << "axes further apart than the radii";
    ASSERT_TRUE(w.ask(fa, face_where(m, d, is_side)));
    // The witnesses face each other across the gap between the axes.
    ASSERT_TRUE(w.on_this.prepare_derivs(0));
    ASSERT_TRUE(w.on_other.prepare_derivs(0));
    EXPECT_NEAR(w.on_this.p().x, 1.0, 1e-12);
    EXPECT_NEAR(w.on_other.p().x, 0.5, 1e-12);
}

TEST(Penetration, APlaneTouchingASphereDoesNotPenetrateIt)
{
    built_model m;
    const int box = m.host().add_box({-5, -5, -1}, {5, 5, 0});
    const int touching = m.host().add_sphere({0, 0, 1}, 1.0);
    const int crossing = m.host().add_sphere({1, 1, 0.5}, 1.0);
    for (int body : {box, touching, crossing})
        ASSERT_NE(m.build(body), nullptr);
    V6N_face* top = face_where(m, box, [](const v6n_test::host_face& f) { return f.axis.z > 0.5; });
    witness w;
    EXPECT_FALSE(w.ask(top, m.face(m.host().body(touching).faces[0])));
    V6N_face* sphere = m.face(m.host().body(crossing).faces[0]);
    ASSERT_TRUE(w.ask(top, sphere));
    ASSERT_TRUE(w.on_this.prepare_derivs(0));
    EXPECT_LT((w.on_this.p() - VZ_vec3(1, 1, 0)).length(), 1e-12) << "below the centre";
    EXPECT_EQ(w.other_in, VZ_ANSWER_YES) << "a sphere without fins holds its witness";
    // Asked the other way round, the same witnesses change places.
    witness back;
    ASSERT_TRUE(back.ask(sphere, top));
    ASSERT_TRUE(back.on_other.prepare_derivs(0));
    EXPECT_LT((back.on_other.p() - VZ_vec3(1, 1, 0)).length(), 1e-12);
}

TEST(Penetration, SpheresPenetrateOnlyWhenTheyOverlap)
{
    built_model m;
    const int a = m.host().add_sphere({0, 0, 0}, 1.0);
    const int same_centre = m.host().add_sphere({0, 0, 0}, 2.0);
    const int touching = m.host().add_sphere({3, 0, 0}, 2.0);
    const int overlapping = m.host().add_sphere({0, 1.5, 0}, 1.0);
    for (int body : {a, same_centre, touching, overlapping})
        ASSERT_NE(m.build(body), nullptr);
    V6N_face* fa = m.face(m.host().body(a).faces[0]);
    witness w;
    EXPECT_FALSE(w.ask(fa, m.face(m.host().body(same_centre).faces[0])));
    EXPECT_FALSE(w.ask(fa, m.face(m.host().body(touching).faces[0])));
    ASSERT_TRUE(w.ask(fa, m.face(m.host().body(overlapping).faces[0])));
    ASSERT_TRUE(w.on_this.prepare_derivs(0));
    ASSERT_TRUE(w.on_other.prepare_derivs(0));
    EXPECT_LT((w.on_this.p() - VZ_vec3(0, 1, 0)).length(), 1e-12);
    EXPECT_LT((w.on_other.p() - VZ_vec3(0, 0.5, 0)).length(), 1e-12);
    EXPECT_EQ(w.this_in, VZ_ANSWER_YES);
    EXPECT_EQ(w.other_in, VZ_ANSWER_YES);
}

}  // namespace
