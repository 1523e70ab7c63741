#include "kln3/place/perpendicular_table.h"

#include <gtest/gtest.h>

namespace {

int angle_a, angle_b, angle_c;

TEST(PerpendicularTable, NewTableKnowsNothing)
{
    KLN3_perpendicular_table t(10);
    EXPECT_EQ(t.size(), 11);
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b) {
            EXPECT_FALSE(t.perpendicular(a, b));
            EXPECT_FALSE(t.angled(a, b));
            EXPECT_FALSE(t.variable_angled(a, b));
            EXPECT_EQ(t.planar_angle(a, b), nullptr);
        }
    EXPECT_TRUE(t.angled(0, 0));
    EXPECT_FALSE(t.angled(0, 3));
    EXPECT_TRUE(t.variable_angled(0, 0));
    EXPECT_FALSE(t.variable_angled(-1, 3));
    EXPECT_FALSE(t.direction_classes());
    EXPECT_TRUE(t.poss_parallel_classes()->empty());
    EXPECT_EQ(t.planar_angle_count(), 1);
    EXPECT_EQ(t.planar_angle_capacity(), 4);
}

TEST(PerpendicularTable, RelationsAreSymmetric)
{
    KLN3_perpendicular_table t(10);
    t.set_perpendicular(3, 5);
    EXPECT_TRUE(t.perpendicular(5, 3));
    EXPECT_FALSE(t.angled(5, 3));
    t.set_perpendicular(0, 5);  // no class: nothing recorded
    EXPECT_FALSE(t.perpendicular(0, 5));
    EXPECT_FALSE(t.perpendicular(-2, 5));
    t.set_angled(2, 7);
    t.set_variable_angled(7, 2);
    EXPECT_TRUE(t.angled(7, 2));
    EXPECT_TRUE(t.variable_angled(2, 7));
    EXPECT_FALSE(t.perpendicular(2, 7));
    t.set_direction_classes(true);
    EXPECT_TRUE(t.direction_classes());
    t.poss_parallel_classes()->push(4);
    EXPECT_EQ(t.poss_parallel_classes()->size(), 1);
}

TEST(PerpendicularTable, PlanarAngles)
{
    KLN3_perpendicular_table t(10);
    t.set_planar_angle(1, 2, &angle_a);
    t.set_planar_angle(2, 1, &angle_b);  // the pair already has one: kept
    EXPECT_EQ(t.planar_angle(2, 1), &angle_a);
    EXPECT_EQ(t.planar_angle(0, 1), nullptr);
    t.set_perpendicular(1, 2);
    EXPECT_TRUE(t.perpendicular(1, 2));  // the flags survive the index
    EXPECT_EQ(t.planar_angle(1, 2), &angle_a);

    // A variable planar angle is only answered for a variable-angled pair.
    t.set_variable_planar_angle(3, 4, &angle_c);
    EXPECT_EQ(t.variable_planar_angle(3, 4), nullptr);
    t.set_variable_angled(3, 4);
    EXPECT_EQ(t.variable_planar_angle(4, 3), &angle_c);

    // A reset entry is null, and the pair may then take a new one.
    t.reset_planar_angle(1, 2);
    EXPECT_EQ(t.planar_angle(1, 2), nullptr);
    t.set_planar_angle(1, 2, &angle_b);
    EXPECT_EQ(t.planar_angle(1, 2), &angle_b);

    // The fifth entry doubles the array.
    EXPECT_EQ(t.planar_angle_count(), 4);
    t.set_planar_angle(5, 6, &angle_a);
    EXPECT_EQ(t.planar_angle_capacity(), 8);
    EXPECT_EQ(t.planar_angle(6, 5), &angle_a);
}

TEST(PerpendicularTable, PlanarAngleArrayStopsAtItsLimit)
{
    KLN3_perpendicular_table t(200);
    int stored = 0;
    int last_kept[2] = {0, 0}, first_refused[2] = {0, 0};
    for (int a = 1; a <= 200 && stored < 16400; ++a)
        for (int b = a; b <= 200 && stored < 16400; ++b, ++stored) {
            t.set_planar_angle(a, b, &angle_a);
            // Entry 0 is the null entry: the 16383rd pair takes the last place.
            if (stored == 16382) {
                last_kept[0] = a;
                last_kept[1] = b;
            } else if (stored == 16383) {
                first_refused[0] = a;
                first_refused[1] = b;
            }
        }
    EXPECT_EQ(t.planar_angle_capacity(), 16384);
    EXPECT_EQ(t.planar_angle_count(), 16384);
    EXPECT_EQ(t.planar_angle(last_kept[0], last_kept[1]), &angle_a);
    EXPECT_EQ(t.planar_angle(first_refused[0], first_refused[1]), nullptr);
}

TEST(PerpendicularTable, ClearMutualAndMerge)
{
    KLN3_perpendicular_table t(10);
    t.set_perpendicular(2, 4);
    t.set_planar_angle(2, 4, &angle_a);
    t.clear_class(4);
    EXPECT_FALSE(t.perpendicular(2, 4));
    EXPECT_EQ(t.planar_angle(2, 4), nullptr);

    t.set_perpendicular(1, 5);
    t.set_perpendicular(2, 5);
    t.set_perpendicular(1, 3);
    t.set_perpendicular(2, 3);
    EXPECT_EQ(t.mutual_perpendicular(1, 2), 3);
    EXPECT_EQ(t.mutual_perpendicular(1, 4), -1);
    EXPECT_EQ(t.mutual_perpendicular(0, 2), -1);

    KLN3_perpendicular_table m(10);
    m.set_perpendicular(6, 1);
    m.set_angled(7, 2);
    m.set_planar_angle(8, 2, &angle_b);
    m.set_variable_angled(9, 1);
    m.merge(1, 2);
    EXPECT_TRUE(m.perpendicular(6, 2));
    EXPECT_TRUE(m.angled(7, 1));
    EXPECT_EQ(m.planar_angle(8, 1), &angle_b);
    EXPECT_FALSE(m.variable_angled(9, 2));  // not merged
}

TEST(PerpendicularTable, LargeTablesAreSparse)
{
    KLN3_int_table dense(9999, 0);
    EXPECT_FALSE(dense.sparse());
    KLN3_perpendicular_table t(10000);
    EXPECT_EQ(t.size(), 10001);
    EXPECT_FALSE(t.perpendicular(9000, 10000));
    t.set_perpendicular(10000, 9000);
    EXPECT_TRUE(t.perpendicular(9000, 10000));
    t.increment_table();
    EXPECT_EQ(t.size(), 10002);
    t.set_perpendicular(10001, 1);
    EXPECT_TRUE(t.perpendicular(1, 10001));
}

TEST(IntTable, DenseAndSparseCells)
{
    KLN3_int_table sparse(10001, 7);
    EXPECT_TRUE(sparse.sparse());
    EXPECT_EQ(sparse.get(3, 5000), 7);  // an unwritten row gives the default
    sparse.set(5000, 3, 11);
    EXPECT_EQ(sparse.get(3, 5000), 11);
    EXPECT_EQ(sparse.get(4, 5000), 0);  // a written row starts at 0
    EXPECT_EQ(sparse.get(0, 0), 7);     // index 0 is a row here

    KLN3_int_table dense(5, 7);
    EXPECT_EQ(dense.get(2, 4), 7);
    dense.set(4, 2, 1);
    dense.set(5, 5, 2);
    EXPECT_EQ(dense.get(2, 4), 1);
    EXPECT_EQ(dense.get(5, 5), 2);
    dense.grow();  // beyond the capacity: twenty more, new cells default
    EXPECT_EQ(dense.size(), 6);
    EXPECT_EQ(dense.get(6, 6), 7);
    EXPECT_EQ(dense.get(2, 4), 1);
    dense.reserve(40);  // new cells of a reservation are 0
    EXPECT_EQ(dense.get(30, 40), 0);
    EXPECT_EQ(dense.get(5, 5), 2);
    dense.add_bits(1, 2, 4);
    dense.set_planar_angle_index(1, 2, 3);
    EXPECT_EQ(dense.planar_angle_index(2, 1), 3);
    EXPECT_EQ(dense.get(1, 2) & 0xf, 7 | 4);
}

} // namespace
