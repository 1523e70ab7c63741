#include "kln3/analysis/undoable_transform.h"

#include <gtest/gtest.h>

#include "kln3/geometry/temp_apply_transforms.h"

#include "analysis_fixture.h"

namespace {

// Exposes the flag accessors that only the class and its kinds use.
struct probe : KLN3_undoable_transform {
    using KLN3_undoable_transform::KLN3_undoable_transform;
    using KLN3_undoable_transform::at_start;
    using KLN3_undoable_transform::got_rigid;
    using KLN3_undoable_transform::invert;
    using KLN3_undoable_transform::reset_invert;
    using KLN3_undoable_transform::set_at_start;
    using KLN3_undoable_transform::set_got_rigid;
    using KLN3_undoable_transform::set_invert;
    using KLN3_undoable_transform::set_will_get_rigid;
    using KLN3_undoable_transform::toggle_invert;
    using KLN3_undoable_transform::will_get_rigid;

    int bits() const
    {
        return (at_start() ? at_start_bit : 0) | (invert() ? invert_bit : 0) |
               (got_rigid() ? got_rigid_bit : 0) |
               (last_chance_solved() ? last_chance_solved_bit : 0) |
               (will_get_rigid() ? will_get_rigid_bit : 0);
    }
    double offset(int i) const { return *intf_offset(i); }
};

class UndoableTransform : public ::testing::Test {
protected:
    analysis_system sys;
    KLN3_g3_globals& g = sys.globals;
    random_transforms rnd{20240611u};

    // Where a host point ends up after the host has applied the current copy.
    KLN3_vec_3d host_applies(const probe& u, const KLN3_vec_3d& p)
    {
        KLN3_vec_3d q = p;
        u.transform()->apply(&q);
        return q;
    }
};

TEST_F(UndoableTransform, FreshObjectAndTheSwitch)
{
    probe u(g);
    EXPECT_EQ(u.transform(), nullptr);  // switch 0: the host's own positions
    EXPECT_EQ(u.intf_offset(0), nullptr);
    EXPECT_TRUE(is_identity(u.inter()));
    EXPECT_EQ(u.current_before_rigid(), nullptr);
    EXPECT_EQ(u.set(), nullptr);
    EXPECT_TRUE(u.independent_transform());
    EXPECT_EQ(u.bits(), 0);
    for (int s = 0; s <= 4; ++s)
        EXPECT_EQ(u.transform_reasons(static_cast<KLN3_at_status>(s)), 0);

    // Under switch 0 there is no current copy: writes change nothing.
    const KLN3_transform_3d x = rnd.next();
    u.concatenate_transform(&x, KLN3_TRANSFORM_REASON_PLACED);
    u.concatenate_offset(1.0, 0);
    u.set_at_identity();
    for (int s = 1; s <= 4; ++s) {
        sys.set_status(static_cast<KLN3_at_status>(s));
        EXPECT_TRUE(is_identity(*u.transform()));
        EXPECT_EQ(u.offset(0), 0.0);
    }
    EXPECT_EQ(u.transform_reasons(KLN3_AT_NONE), 0);

    // Each status reads and writes its own copy.
    for (int s = 1; s <= 4; ++s) {
        sys.set_status(static_cast<KLN3_at_status>(s));
        const KLN3_transform_3d t = rnd.next();
        u.set_transform(&t);
        u.set_intf_offset(0.5 * s, 1);
    }
    random_transforms again{20240611u};
    again.next();
    for (int s = 1; s <= 4; ++s) {
        sys.set_status(static_cast<KLN3_at_status>(s));
        EXPECT_LT(transform_gap(*u.transform(), again.next()), 1e-12);
        EXPECT_EQ(u.offset(1), 0.5 * s);
        EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_SET);
    }
    EXPECT_TRUE(is_identity(u.inter()));

    // A scope switches for its lifetime only.
    {
        KLN3_temp_apply_transforms scope(g, true);
        EXPECT_EQ(u.transform(), nullptr);
    }
    EXPECT_EQ(KLN3_transform_switch(g), KLN3_AT_ENQUIRY);
    {
        KLN3_temp_apply_transforms scope(g, KLN3_AT_NORMAL, KLN3_AT_JIGGLED);
        EXPECT_EQ(KLN3_transform_switch(g), KLN3_AT_ENQUIRY);
    }
}

TEST_F(UndoableTransform, FlagAccessorsTouchOneBitEach)
{
    probe u(g);
    u.set_invert();
    u.toggle_invert();
    EXPECT_FALSE(u.invert());
    u.toggle_invert();
    u.toggle_invert();
    EXPECT_FALSE(u.invert());
    u.set_at_start();
    u.set_got_rigid();
    EXPECT_EQ(u.bits(), KLN3_undoable_transform::at_start_bit | KLN3_undoable_transform::got_rigid_bit);
    u.set_last_chance_solved();
    u.set_will_get_rigid();
    u.use_dynamic_undo();
    EXPECT_EQ(u.bits(), 0x3a);
    u.reset_invert();
    EXPECT_EQ(u.bits(), 0x3a);
    // Dynamic undo needs the system's switch as well.
    EXPECT_TRUE(u.dynamic_undo());
    sys.g3_unshared.dynamic_undo_enabled = false;
    EXPECT_FALSE(u.dynamic_undo());
    // Only a reset for resolve clears everything.
    u.reset_all_transforms();
    EXPECT_EQ(u.bits(), 0x3a);
    u.reset_for_resolve();
    EXPECT_EQ(u.bits(), 0);
}

// The solver's cycle on one geometry, with the host applying each output:
// prepare folds the last result into the inter transform, compute starts
// from the start positions and placement concatenates the transform that
// takes the start position to the solution. Undo and redo by either toggle
// must then move the host exactly between its solutions.
TEST_F(UndoableTransform, EvaluationsUndoAndRedoAsTheHostSeesThem)
{
    probe u(g);
    sys.set_status(KLN3_AT_NORMAL);
    u.reset_all_transforms();
    const KLN3_vec_3d start(1.0, 2.0, 3.0);
    KLN3_vec_3d host = start;
    KLN3_transform_3d solutions[3] = {rnd.next(), rnd.next(), rnd.next()};

    auto evaluate = [&](const KLN3_transform_3d& x) {
        u.set_inter_from_current();
        u.reset_for_compute();
        u.apply_computation_undo();
        // Compute sees the start position: host moved by the current copy.
        EXPECT_LT((host_applies(u, host) - start).length(), 1e-12);
        u.concatenate_transform(&x, KLN3_TRANSFORM_REASON_PLACED);
        host = host_applies(u, host);
        KLN3_vec_3d expected = start;
        x.apply(&expected);
        EXPECT_LT((host - expected).length(), 1e-11);
    };
    for (const KLN3_transform_3d& x : solutions)
        evaluate(x);
    EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_AT_FIRST | KLN3_TRANSFORM_REASON_PLACED);

    auto image = [&](int k) {
        KLN3_vec_3d p = start;
        if (k >= 0)
            solutions[k].apply(&p);
        return p;
    };
    // Undo of the last evaluation, and redo.
    u.toggle_with_inter();
    host = host_applies(u, host);
    EXPECT_LT((host - image(1)).length(), 1e-10);
    u.toggle_with_inter();
    host = host_applies(u, host);
    EXPECT_LT((host - image(2)).length(), 1e-10);

    // Undo of everything since the start, and redo.
    u.toggle_with_start();
    EXPECT_TRUE(u.at_start());
    EXPECT_TRUE(u.invert());
    host = host_applies(u, host);
    EXPECT_LT((host - start).length(), 1e-10);
    // An undo to the start cannot be followed by an undo of the last evaluation.
    const KLN3_transform_3d before = *u.transform();
    u.toggle_with_inter();
    EXPECT_LT(transform_gap(*u.transform(), before), 1e-15);
    u.toggle_with_start();
    EXPECT_FALSE(u.invert());
    host = host_applies(u, host);
    EXPECT_LT((host - image(2)).length(), 1e-10);

    // Undo to the start, then a new evaluation: it starts from the start.
    u.toggle_with_start();
    host = host_applies(u, host);
    evaluate(solutions[0]);
}

TEST_F(UndoableTransform, TogglesRestoreCopiesOffsetsAndRigidRecords)
{
    probe u(g);
    sys.set_status(KLN3_AT_NORMAL);
    u.use_dynamic_undo();
    const KLN3_transform_3d a = rnd.next(), b = rnd.next(), c = rnd.next();
    u.set_transform(&a);
    u.set_intf_offset(0.25, 0);
    u.set_intf_offset(-1.5, 1);
    u.concatenate_rigid(&b);  // not at start: records CBR = T.I and got rigid
    ASSERT_NE(u.current_before_rigid(), nullptr);
    EXPECT_LT(transform_gap(*u.current_before_rigid(), a), 1e-12);
    u.set_inter_from_current();  // IBR := CBR
    u.set_transform(&c);
    u.concatenate_offset(2.0, 0);
    const KLN3_transform_3d t0 = *u.transform(), i0 = u.inter();
    const double o0 = u.offset(0), o1 = u.offset(1);

    u.toggle_with_inter();
    EXPECT_GT(transform_gap(*u.transform(), t0), 1e-3);
    u.toggle_with_inter();
    EXPECT_LT(transform_gap(*u.transform(), t0), 1e-10);
    EXPECT_LT(transform_gap(u.inter(), i0), 1e-10);
    EXPECT_NEAR(u.offset(0), o0, 1e-15);
    EXPECT_NEAR(u.offset(1), o1, 1e-15);
    ASSERT_NE(u.current_before_rigid(), nullptr);
    EXPECT_LT(transform_gap(*u.current_before_rigid(), a), 1e-12);

    u.toggle_with_start();
    EXPECT_TRUE(u.at_start());
    u.toggle_with_start();
    EXPECT_TRUE(u.at_start());
    EXPECT_FALSE(u.invert());
    // Back at the same transform from the start, now held by T alone.
    EXPECT_LT(transform_gap(*u.transform(), t0 * i0), 1e-10);
    EXPECT_NEAR(u.offset(0), o0 + 0.25, 1e-15);
}

TEST_F(UndoableTransform, InterFromCurrentAfterAnUndoToTheStart)
{
    probe u(g);
    sys.set_status(KLN3_AT_NORMAL);
    u.reset_all_transforms();
    const KLN3_transform_3d a = rnd.next();
    u.set_transform(&a);
    u.set_inter_from_current();  // fresh and at start: I := T, at start cleared
    EXPECT_LT(transform_gap(u.inter(), a), 1e-15);
    EXPECT_FALSE(u.at_start());

    u.toggle_with_start();  // T := inv(T.I), at start and invert set
    const KLN3_transform_3d inverted = *u.transform();
    u.set_inter_from_current();
    EXPECT_LT(transform_gap(u.inter(), inverted.inverse()), 1e-12);
    EXPECT_TRUE(u.at_start());
    EXPECT_FALSE(u.invert());
    // transform_from_start ignores the at-start flag.
    EXPECT_LT(transform_gap(u.transform_from_start(), inverted * u.inter()), 1e-12);
}

TEST_F(UndoableTransform, SetTransformAndComputationUndoRecordReasons)
{
    probe u(g);
    sys.set_status(KLN3_AT_NORMAL);
    u.set_transform(u.transform());  // its own address: nothing, not even a reason
    EXPECT_EQ(u.transform_reasons(), 0);
    const KLN3_transform_3d a = rnd.next();
    u.set_transform(&a);
    u.set_transform(nullptr);  // records the reason, keeps T
    EXPECT_LT(transform_gap(*u.transform(), a), 1e-15);
    EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_SET);
    u.invert_transform();
    EXPECT_LT(transform_gap(*u.transform(), a.inverse()), 1e-12);

    // At start, apply_computation_undo does nothing at all.
    u.set_at_start();
    u.apply_computation_undo();
    EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_SET);

    // Otherwise it replaces the reason word and takes T back by I.
    u.set_inter_from_current();
    EXPECT_FALSE(u.at_start());
    u.set_intf_offset(0.0, 0);
    u.update_transform_reasons(KLN3_TRANSFORM_REASON_DRAG);
    u.apply_computation_undo();
    EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_AT_FIRST);
    EXPECT_TRUE(u.source_of_transform(KLN3_TRANSFORM_REASON_AT_FIRST));
    EXPECT_FALSE(u.source_of_transform(KLN3_TRANSFORM_REASON_DRAG));
    EXPECT_LT(transform_gap(*u.transform(), u.inter().inverse() * a.inverse()), 1e-12);

    // Under dynamic undo the word is the computation-undo reason alone.
    u.use_dynamic_undo();
    u.apply_computation_undo();
    EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_COMPUTATION_UNDO);
}

TEST_F(UndoableTransform, ResetForComputeInEachStatus)
{
    probe u(g);
    u.use_dynamic_undo();
    sys.set_status(KLN3_AT_NORMAL);
    const KLN3_transform_3d a = rnd.next(), b = rnd.next();
    u.set_transform(&a);
    u.set_intf_offset(3.0, 1);
    u.set_inter_from_current();
    u.concatenate_rigid(&b);
    ASSERT_TRUE(u.got_rigid());
    ASSERT_NE(u.current_before_rigid(), nullptr);
    const KLN3_transform_3d normal = *u.transform();

    // Status 2 copies the normal copy with its offsets and keeps the reasons;
    // got rigid becomes will get rigid.
    sys.set_status(KLN3_AT_JIGGLED);
    u.update_transform_reasons(KLN3_TRANSFORM_REASON_DRAG);
    u.reset_for_compute();
    EXPECT_LT(transform_gap(*u.transform(), normal), 1e-15);
    EXPECT_EQ(u.offset(1), 3.0);
    EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_DRAG);
    EXPECT_TRUE(u.will_get_rigid());

    // Status 4 clears its copy and reasons but keeps CBR.
    sys.set_status(KLN3_AT_ENQUIRY);
    u.set_transform(&b);
    u.reset_for_compute();
    EXPECT_TRUE(is_identity(*u.transform()));
    EXPECT_EQ(u.transform_reasons(), 0);
    EXPECT_NE(u.current_before_rigid(), nullptr);
    EXPECT_FALSE(u.got_rigid());

    // Status 1 clears its copy, its reasons, got rigid and CBR.
    sys.set_status(KLN3_AT_NORMAL);
    u.set_got_rigid();
    u.reset_for_compute();
    EXPECT_TRUE(is_identity(*u.transform()));
    EXPECT_EQ(u.offset(1), 0.0);
    EXPECT_EQ(u.transform_reasons(), 0);
    EXPECT_FALSE(u.got_rigid());
    EXPECT_EQ(u.current_before_rigid(), nullptr);

    // Status 3 copies the normal copy too.
    sys.set_status(KLN3_AT_JIGGLED_DIMENSIONS);
    u.reset_for_compute();
    EXPECT_TRUE(is_identity(*u.transform()));
}

TEST_F(UndoableTransform, RigidMovesRecordWhereTheGeometryStoodOnlyOnce)
{
    probe u(g);
    const KLN3_transform_3d a = rnd.next(), b = rnd.next(), c = rnd.next();
    sys.set_status(KLN3_AT_NORMAL);

    // Without dynamic undo, only the product.
    u.set_transform(&a);
    u.concatenate_rigid(&b);
    EXPECT_EQ(u.current_before_rigid(), nullptr);
    EXPECT_LT(transform_gap(*u.transform(), b * a), 1e-12);
    EXPECT_EQ(u.transform_reasons(), KLN3_TRANSFORM_REASON_SET | KLN3_TRANSFORM_REASON_RIGID);

    // At start: CBR is the copy of T before the first move, and only the first.
    u.use_dynamic_undo();
    u.set_at_start();
    u.set_transform(&a);
    u.concatenate_rigid(&b);
    ASSERT_NE(u.current_before_rigid(), nullptr);
    EXPECT_LT(transform_gap(*u.current_before_rigid(), a), 1e-15);
    EXPECT_FALSE(u.got_rigid());
    u.concatenate_rigid(&c);
    EXPECT_LT(transform_gap(*u.current_before_rigid(), a), 1e-15);
    EXPECT_LT(transform_gap(*u.transform(), c * b * a), 1e-11);

    // Outside status 1 nothing is recorded.
    u.set_rigid(nullptr);
    EXPECT_EQ(u.current_before_rigid(), nullptr);
    sys.set_status(KLN3_AT_JIGGLED);
    u.concatenate_rigid(&b);
    EXPECT_EQ(u.current_before_rigid(), nullptr);
    u.set_rigid(&c);
    EXPECT_EQ(u.current_before_rigid(), nullptr);
    sys.set_status(KLN3_AT_NORMAL);
    u.set_rigid(&c);
    ASSERT_NE(u.current_before_rigid(), nullptr);
    EXPECT_LT(transform_gap(*u.current_before_rigid(), c), 1e-15);
}

TEST_F(UndoableTransform, StartAndIdentityPositions)
{
    probe u(g);
    sys.set_status(KLN3_AT_NORMAL);
    u.use_dynamic_undo();
    const KLN3_transform_3d a = rnd.next(), b = rnd.next(), c = rnd.next();
    u.set_transform(&a);
    u.set_intf_offset(2.0, 0);
    u.concatenate_rigid(&b);  // CBR := T.I
    u.set_inter_from_current();  // I := b.a, IBR := CBR (= a)
    u.set_transform(&c);

    // set_non_computed_transform: back to where the geometry stood before
    // its first rigid move, or to the identity without one.
    u.set_non_computed_transform();
    EXPECT_LT(transform_gap(*u.transform(), *u.current_before_rigid() * u.inter().inverse()), 1e-11);
    EXPECT_EQ(u.offset(0), -2.0);

    // set_at_first: the inverse of I (the start position) and CBR freed in status 1.
    u.set_at_first();
    EXPECT_LT(transform_gap(*u.transform(), u.inter().inverse()), 1e-12);
    EXPECT_EQ(u.current_before_rigid(), nullptr);
    EXPECT_TRUE(u.source_of_transform(KLN3_TRANSFORM_REASON_AT_FIRST));

    // set_at_identity: not at start, CBR becomes a copy of IBR.
    u.set_transform(&c);
    u.set_at_identity();
    EXPECT_TRUE(is_identity(*u.transform()));
    ASSERT_NE(u.current_before_rigid(), nullptr);
    EXPECT_LT(transform_gap(*u.current_before_rigid(), a), 1e-12);
    u.set_at_start();
    u.set_at_identity();
    EXPECT_EQ(u.current_before_rigid(), nullptr);

    // set_at_zero_translation keeps the rotation.
    u.set_transform(&c);
    u.set_at_zero_translation();
    EXPECT_EQ(u.transform()->translation().length(), 0.0);
    EXPECT_EQ(u.transform()->rotation()(0, 1), c.rotation()(0, 1));
    EXPECT_TRUE(u.source_of_transform(KLN3_TRANSFORM_REASON_ZERO_TRANSLATION));
}

TEST_F(UndoableTransform, DragAndPropagation)
{
    probe u(g), other(g);
    sys.set_status(KLN3_AT_NORMAL);
    const KLN3_transform_3d a = rnd.next(), x = rnd.next(), y = rnd.next();
    u.set_transform(&a);
    u.set_inter_from_current();  // I := a, not at start
    const KLN3_transform_3d inter = u.inter();

    // Without dynamic undo a drag simply concatenates.
    u.set_transform(&a);
    u.set_drag_transform(&x, &y, KLN3_TRANSFORM_REASON_DRAG);
    EXPECT_LT(transform_gap(*u.transform(), x * a), 1e-12);
    // Under dynamic undo the second transform wins; without it, X is taken
    // back by I (no IBR).
    u.use_dynamic_undo();
    u.set_transform(&a);
    u.set_drag_transform(&x, &y, KLN3_TRANSFORM_REASON_DRAG);
    EXPECT_LT(transform_gap(*u.transform(), y * a), 1e-12);
    u.set_transform(&a);
    u.set_drag_transform(&x, nullptr, KLN3_TRANSFORM_REASON_DRAG_DATA);
    EXPECT_LT(transform_gap(*u.transform(), x * inter.inverse() * a), 1e-11);
    EXPECT_TRUE(u.source_of_transform(KLN3_TRANSFORM_REASON_DRAG_DATA));
    KLN3_transform_3d out = y;
    u.get_transform_for_dynamic_undo(&x, &out);
    EXPECT_LT(transform_gap(out, x * inter.inverse()), 1e-11);

    // Propagation onto a set: T.I unless either was last-chance solved.
    KLN3_transform_3d prop;
    u.transform_for_propagation_onto_set(&other, &prop);
    EXPECT_LT(transform_gap(prop, *u.transform() * inter), 1e-11);
    u.set_last_chance_solved();
    other.use_dynamic_undo();
    u.transform_for_propagation_onto_set(&other, &prop);
    EXPECT_LT(transform_gap(prop, *u.transform()), 1e-15);  // no IBR
    u.no_set_transform_for_propagation_onto(&other, &prop);
    EXPECT_LT(transform_gap(prop, *u.transform()), 1e-15);

    // Preparing to receive a propagated transform.
    u.set_transform(&a);
    u.set_for_propagation_calc(&other);  // other will not get rigid: identity
    EXPECT_TRUE(is_identity(*u.transform()));
    other.set_will_get_rigid();
    u.set_transform(&a);
    u.set_for_propagation_calc(&other);  // this did not get rigid: unchanged
    EXPECT_LT(transform_gap(*u.transform(), a), 1e-15);
    u.set_got_rigid();
    u.set_for_propagation_calc(&other);  // identity, no IBR
    EXPECT_TRUE(is_identity(*u.transform()));
    probe plain(g);
    plain.set_transform(&a);
    plain.set_inter_from_current();
    u.reset_for_resolve();
    plain.set_for_propagation_calc(&u);  // no dynamic undo for u: set_at_first
    EXPECT_LT(transform_gap(*plain.transform(), plain.inter().inverse()), 1e-12);
}

TEST_F(UndoableTransform, CopiesAreDeep)
{
    probe u(g);
    sys.set_status(KLN3_AT_NORMAL);
    u.use_dynamic_undo();
    u.set_at_start();
    const KLN3_transform_3d a = rnd.next(), b = rnd.next();
    u.set_transform(&a);
    u.set_intf_offset(1.25, 0);
    u.concatenate_rigid(&b);
    sys.set_status(KLN3_AT_ENQUIRY);
    u.set_transform(&b);
    sys.set_status(KLN3_AT_NORMAL);

    probe copy(u);
    ASSERT_NE(copy.current_before_rigid(), nullptr);
    EXPECT_NE(copy.current_before_rigid(), u.current_before_rigid());
    EXPECT_EQ(copy.bits(), u.bits());
    EXPECT_LT(transform_gap(*copy.transform(), *u.transform()), 1e-15);
    EXPECT_EQ(copy.offset(0), 1.25);
    EXPECT_EQ(copy.transform_reasons(KLN3_AT_ENQUIRY), KLN3_TRANSFORM_REASON_SET);

    probe assigned(g);
    assigned = u;
    u.set_rigid(nullptr);
    EXPECT_NE(assigned.current_before_rigid(), nullptr);
    EXPECT_LT(transform_gap(*assigned.transform(), *u.transform()), 1e-15);
    sys.set_status(KLN3_AT_ENQUIRY);
    EXPECT_LT(transform_gap(*assigned.transform(), b), 1e-15);
    assigned = assigned;
    EXPECT_LT(transform_gap(*assigned.transform(), b), 1e-15);
}

TEST(CopyOptionalTransform, AllocatesOverwritesAndFrees)
{
    KLN3_transform_3d* target = nullptr;
    KLN3_transform_3d source;
    source.then_translate(KLN3_vec_3d(1, 2, 3));
    KLN3_copy_optional_transform(&target, &source);
    ASSERT_NE(target, nullptr);
    KLN3_transform_3d* first = target;
    source.then_translate(KLN3_vec_3d(1, 0, 0));
    KLN3_copy_optional_transform(&target, &source);
    EXPECT_EQ(target, first);  // overwritten in place
    EXPECT_EQ(target->translation().x(), 2.0);
    KLN3_copy_optional_transform(&target, nullptr);
    EXPECT_EQ(target, nullptr);
}

} // namespace
