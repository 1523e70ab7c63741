#include "kln3/nodes/angle_table.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/place/perpendicular_table.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

// Lines in directions of their own, each with classes of its own.
struct lines {
    graph g;
    std::vector<rel::node*> l;
    explicit lines(int n)
    {
        for (int i = 0; i < n; ++i) {
            rel::node* x = g.line(KLN3_vec_3d(i, 0, 0), KLN3_vec_3d(1, i, 0));
            x->initialise_classes();
            l.push_back(x);
        }
    }
    int number(int i) const { return l[static_cast<std::size_t>(i)]->parallel_class()->class_number(); }
    int table_size() { return g.partition->directions_table()->max_class() + 1; }
};

TEST(AngleTable, ClassRelationsAreKnownWithoutWriting)
{
    lines s(4);
    KLN3_angle_table table(s.table_size());
    KLN3_perpendicular_table local(s.table_size());
    rel::node* a = s.l[0];
    rel::node* b = s.l[1];
    rel::node* c = s.l[2];
    rel::node* d = s.l[3];
    // A fresh table knows nothing: the first join records and answers false.
    EXPECT_FALSE(KLN3_parallel_in_angle_table(&table, a, b));
    // One direction class: known parallel, nothing written anywhere.
    c->direction_class()->include(d->direction_class());
    ASSERT_TRUE(c->same_direction_class(d));
    local.set_perpendicular(s.number(2), s.number(0));
    EXPECT_TRUE(KLN3_parallel_in_angle_table(&table, c, d));
    EXPECT_TRUE(KLN3_join_parallel_in_angle_table(&table, c, d, &local));
    EXPECT_FALSE(local.perpendicular(s.number(3), s.number(0)));
    for (int i = 1; i < table.size(); ++i)
        for (int j = 1; j < table.size(); ++j)
            EXPECT_EQ(table.get(i, j), 0) << i << " " << j;
    // One parallel class over two direction classes: the same.
    a->parallel_class()->include(b->parallel_class());
    ASSERT_FALSE(a->same_direction_class(b));
    ASSERT_EQ(s.number(0), s.number(1));
    EXPECT_TRUE(KLN3_join_parallel_in_angle_table(&table, a, b, &local));
    EXPECT_EQ(table.get(s.number(0), s.number(0)), 0);
}

TEST(AngleTable, JoinsAreTransitiveAndMergeTheLocalTable)
{
    lines s(5);
    KLN3_angle_table table(s.table_size());
    KLN3_perpendicular_table local(s.table_size());
    rel::node* a = s.l[0];
    rel::node* b = s.l[1];
    rel::node* c = s.l[2];
    rel::node* e = s.l[3];
    const int na = s.number(0), nb = s.number(1), nc = s.number(2), ne = s.number(3), nq = s.number(4);
    local.set_perpendicular(nb, nq);

    // a with c, then a with b: b and c are known parallel without a join.
    EXPECT_FALSE(KLN3_join_parallel_in_angle_table(&table, a, c, &local));
    EXPECT_TRUE(KLN3_parallel_in_angle_table(&table, c, a));
    EXPECT_FALSE(KLN3_parallel_in_angle_table(&table, b, c));
    EXPECT_FALSE(KLN3_join_parallel_in_angle_table(&table, a, b, &local));
    EXPECT_TRUE(KLN3_parallel_in_angle_table(&table, b, c));
    EXPECT_TRUE(KLN3_parallel_in_angle_table(&table, c, b));
    EXPECT_TRUE(KLN3_join_parallel_in_angle_table(&table, b, a, &local));
    EXPECT_TRUE(KLN3_join_parallel_in_angle_table(&table, c, b, &local));
    EXPECT_FALSE(KLN3_parallel_in_angle_table(&table, e, a));

    // Only bit 4 is written, only in the rows of the joined classes.
    EXPECT_EQ(table.get(na, nb), 4);
    EXPECT_EQ(table.get(nb, nc), 4);
    EXPECT_EQ(table.get(na, nc), 4);
    EXPECT_EQ(table.get(ne, nq), 0);
    EXPECT_EQ(table.get(na, ne), 0);

    // The second join merged a's and b's perpendiculars in the local table.
    EXPECT_TRUE(local.perpendicular(na, nq));
    EXPECT_TRUE(local.perpendicular(nb, nq));

    // A node of a class joined to a's class is parallel to every node of
    // a's class.
    rel::node* a2 = s.g.line(KLN3_vec_3d(9, 0, 0), KLN3_vec_3d(0, 1, 1));
    a2->initialise_classes();
    a->parallel_class()->include(a2->parallel_class());
    EXPECT_TRUE(KLN3_parallel_in_angle_table(&table, a2, c));
}
} // namespace
