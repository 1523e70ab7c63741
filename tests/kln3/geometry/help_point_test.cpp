#include "kln3/geometry/help_point.h"

#include <gtest/gtest.h>

#include <memory>

#include "kln3/base/system_fixture.h"

namespace {

constexpr KLN3_which_params both = static_cast<KLN3_which_params>(0);

struct HelpPoint : ::testing::Test {
    HelpPoint() { sys.globals.set_linear_accuracy_from_resolutions(); }
    test_system sys;
    KLN3_g3_globals& g = sys.globals;
};

// The smallest concrete kind beside the help vector: a help point that holds
// nothing but names itself.
class nothing_help : public KLN3_null_help {
public:
    explicit nothing_help(KLN3_g3_globals& g) : KLN3_null_help(g) {}
    type identify() const override { return HELP_PARAMETER; }
};

// An envelope around a given kind (the geometry constructors that choose the
// kind are the dimension data's).
class envelope : public KLN3_help_point {
public:
    envelope(KLN3_g3_globals& g, KLN3_help_point* kind) : KLN3_help_point(g), m_kind_for_test(kind)
    {
        set_kind(kind);
    }
    KLN3_help_point* kind() const { return m_kind_for_test; }

private:
    KLN3_help_point* m_kind_for_test;
};

TEST_F(HelpPoint, LockedWhileEitherLockIsSet)
{
    KLN3_help_vector h(g);
    EXPECT_FALSE(h.locked());
    h.lock_u_for_compute();
    EXPECT_TRUE(h.locked());
    h.lock_u();
    h.unlock_for_compute();
    EXPECT_TRUE(h.locked());
    h.lock_for_compute();
    h.unlock();
    EXPECT_TRUE(h.locked());
    h.unlock_for_compute();
    EXPECT_FALSE(h.locked());
}

TEST_F(HelpPoint, AHelpVectorIsAPositionOnly)
{
    KLN3_help_vector h(g, KLN3_vec_3d(1.0, 2.0, 3.0));
    EXPECT_TRUE(h.has_vector());
    EXPECT_FALSE(h.has_parameter());
    EXPECT_FALSE(h.has_uv_parameters());
    EXPECT_EQ(h.help_vector(), &h);
    EXPECT_EQ(h.help_parameter(), nullptr);
    EXPECT_EQ(h.uv_vector_help(), nullptr);
    EXPECT_EQ(h.parametric(), nullptr);
    EXPECT_EQ(h.identify(), KLN3_help_point::HELP_VECTOR);
    EXPECT_EQ(h.parameter(), 0.0);
    EXPECT_EQ(h.parameter_tol(false), 2.220446049250313e-15);

    // A parameter or surface parameters leave it unchanged.
    h.set_value(5.0);
    h.set_uv_values(1.0, 2.0);
    double u = -1.0, v = -1.0;
    h.uv_parameters(&u, &v);
    EXPECT_EQ(u, -1.0);
    EXPECT_EQ(h.vector().x(), 1.0);
    EXPECT_EQ(h.vector().z(), 3.0);

    h.find_parameters_of_vector(KLN3_vec_3d(4.0, 5.0, 6.0));
    EXPECT_EQ(h.vector().y(), 5.0);
}

TEST_F(HelpPoint, HelpVectorsAreEqualStrictlyWithinTheTolerance)
{
    const double L = g.resabs();
    const double lambda = g.g3_unshared()->linear_accuracy;
    KLN3_help_vector a(g, KLN3_vec_3d(0.0, 0.0, 0.0));
    KLN3_help_vector at_l(g, KLN3_vec_3d(L, 0.0, 0.0));
    KLN3_help_vector near(g, KLN3_vec_3d(0.0, 0.5 * L, 0.0));
    EXPECT_FALSE(a.equal(&at_l, false, both));
    EXPECT_TRUE(a.equal(&near, false, both));
    // The tight test uses the linear accuracy.
    EXPECT_FALSE(a.equal(&near, true, both));
    KLN3_help_vector very_near(g, KLN3_vec_3d(0.0, 0.5 * lambda, 0.0));
    EXPECT_TRUE(a.equal(&very_near, true, both));

    // Something without a position is never equal to a position.
    nothing_help none(g);
    EXPECT_FALSE(a.equal(&none, false, both));
    EXPECT_FALSE(a.equal(nullptr, false, both));
    EXPECT_FALSE(a.equal_parameter(&none, false, both));
}

TEST_F(HelpPoint, AHelpVectorTakesAnotherHelpPointsPosition)
{
    KLN3_help_vector a(g);
    KLN3_help_vector b(g, KLN3_vec_3d(7.0, 8.0, 9.0));
    a.set_value(&b);
    EXPECT_EQ(a.vector().x(), 7.0);
    EXPECT_EQ(a.vector().z(), 9.0);
}

TEST_F(HelpPoint, ANullHelpPointAnswersNothing)
{
    nothing_help h(g);
    EXPECT_FALSE(h.has_vector());
    EXPECT_FALSE(h.has_parameter());
    EXPECT_FALSE(h.has_uv_parameters());
    EXPECT_EQ(h.clone(), nullptr);
    EXPECT_EQ(h.parametric(), nullptr);
    EXPECT_EQ(h.help_vector(), nullptr);
    EXPECT_EQ(h.help_parameter(), nullptr);
    EXPECT_EQ(h.sweep_help(), nullptr);
    EXPECT_EQ(h.circle_help(), nullptr);
    EXPECT_EQ(h.parameter_vector(), nullptr);
    EXPECT_EQ(h.uv_help(), nullptr);
    EXPECT_EQ(h.uv_vector_help(), nullptr);
    EXPECT_EQ(h.help_iso_parameter(), nullptr);
    EXPECT_EQ(h.parameter_tol(true), 2.220446049250313e-15);
    KLN3_help_vector other(g);
    EXPECT_FALSE(h.equal(&other, false, both));
    EXPECT_FALSE(h.equal_parameter(&other, false, both));
}

TEST_F(HelpPoint, ACloneIsAnIndependentHelpVector)
{
    KLN3_help_vector h(g, KLN3_vec_3d(1.0, 1.0, 1.0));
    h.lock();
    std::unique_ptr<KLN3_help_point> copy(h.clone());
    ASSERT_NE(copy->help_vector(), nullptr);
    EXPECT_TRUE(copy->locked());
    copy->set_value(KLN3_vec_3d(2.0, 2.0, 2.0));
    EXPECT_EQ(h.vector().x(), 1.0);
    EXPECT_EQ(copy->vector().x(), 2.0);
}

TEST_F(HelpPoint, AnEnvelopePassesQuestionsToItsKind)
{
    envelope e(g, new KLN3_help_vector(g, KLN3_vec_3d(3.0, 0.0, 0.0)));
    EXPECT_TRUE(e.has_vector());
    EXPECT_EQ(e.identify(), KLN3_help_point::HELP_VECTOR);
    EXPECT_EQ(e.help_vector(), e.kind());
    e.set_value(KLN3_vec_3d(4.0, 0.0, 0.0));
    EXPECT_EQ(e.vector().x(), 4.0);
    EXPECT_EQ(e.clone(), nullptr);

    // Locks stay with the envelope.
    e.lock();
    EXPECT_TRUE(e.locked());
    EXPECT_FALSE(e.kind()->locked());

    // Without a kind an envelope holds nothing.
    KLN3_help_point empty(g);
    EXPECT_FALSE(empty.has_vector());
    EXPECT_EQ(empty.help_vector(), nullptr);
    EXPECT_FALSE(empty.equal(&e, false, both));
}

TEST_F(HelpPoint, CopiesOfAnEnvelopeOwnTheirKind)
{
    auto source = std::make_unique<envelope>(g, new KLN3_help_vector(g, KLN3_vec_3d(1.0, 2.0, 3.0)));
    source->add_curve_length_ref();
    source->add_curve_length_ref();
    source->lock_for_compute();
    const KLN3_help_point copy(*source);
    EXPECT_NE(const_cast<KLN3_help_point&>(copy).help_vector(), source->kind());
    source.reset();
    EXPECT_EQ(const_cast<KLN3_help_point&>(copy).vector().y(), 2.0);
    EXPECT_TRUE(copy.unmapped());
    EXPECT_TRUE(copy.locked());
}

TEST_F(HelpPoint, CurveLengthReferencesReachDownTheKindChain)
{
    envelope e(g, new KLN3_help_vector(g));
    EXPECT_FALSE(e.unmapped());
    e.add_curve_length_ref();
    EXPECT_TRUE(e.unmapped());
    EXPECT_TRUE(e.kind()->unmapped());
    e.add_curve_length_ref();
    e.remove_curve_length_ref();
    EXPECT_TRUE(e.kind()->unmapped());
    e.remove_curve_length_ref();
    EXPECT_FALSE(e.unmapped());
    EXPECT_FALSE(e.kind()->unmapped());
}

} // namespace
