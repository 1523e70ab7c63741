#include "kln2/util/vec2_vector.h"

#include <gtest/gtest.h>

namespace {

TEST(Vec2Vector, GrowthByDoublingWithTheRequest)
{
    QTW_vec2_vector v;
    EXPECT_EQ(v.capacity(), 7);
    for (int i = 0; i < 7; ++i)
        v.append(QTW_vec2(i, -i));
    EXPECT_EQ(v.capacity(), 7);
    v.append(QTW_vec2(7, -7));
    EXPECT_EQ(v.capacity(), 16);
    EXPECT_EQ(v.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v(i).x, i);

    QTW_vec2_vector w;
    w[10] = QTW_vec2(1, 2);
    EXPECT_EQ(w.get_num(), 11);
    EXPECT_EQ(w.capacity(), 22);
    EXPECT_EQ(w.get_item(10).y, 2);
    w.set_item(30, QTW_vec2(3, 3));
    EXPECT_EQ(w.size(), 31);
    EXPECT_EQ(w.capacity(), 2 * 11 + 2 * 20);
}

TEST(Vec2Vector, ResizeRemoveAndReset)
{
    QTW_vec2_vector v;
    v.resize(3);
    ASSERT_EQ(v.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i].x, 0);
        EXPECT_EQ(v[i].y, 0);
    }
    v.set_item(0, QTW_vec2(9, 9));
    v.resize(1);
    EXPECT_EQ(v.size(), 1);
    EXPECT_EQ(v(0).x, 9);

    QTW_vec2_vector abc;
    abc.append(QTW_vec2(1, 0));
    abc.append(QTW_vec2(2, 0));
    abc.append(QTW_vec2(3, 0));
    abc.remove(0);
    ASSERT_EQ(abc.size(), 2);
    EXPECT_EQ(abc(0).x, 2);
    EXPECT_EQ(abc(1).x, 3);
    const QTW_vec2* block = abc.get_array();
    abc.reset();
    EXPECT_EQ(abc.size(), 0);
    abc.append(QTW_vec2(4, 0));
    EXPECT_EQ(abc.get_array(), block);
}

TEST(Vec2Vector, CopyAndAssignment)
{
    QTW_vec2_vector big(32);
    for (int i = 0; i < 20; ++i)
        big.append(QTW_vec2(i, i));
    QTW_vec2_vector small;
    small = big;
    EXPECT_EQ(small.capacity(), 32);
    EXPECT_EQ(small.size(), 20);
    EXPECT_EQ(small(19).x, 19);
    QTW_vec2_vector three;
    for (int i = 0; i < 3; ++i)
        three.append(QTW_vec2(i, 0));
    QTW_vec2_vector seven;
    seven = three;
    EXPECT_EQ(seven.capacity(), 7);
    EXPECT_EQ(seven.size(), 3);
    const QTW_vec2_vector copy(big);
    EXPECT_EQ(copy.capacity(), 32);
    EXPECT_EQ(copy(5).y, 5);
    seven = seven;
    EXPECT_EQ(seven.size(), 3);
}

}  // namespace
