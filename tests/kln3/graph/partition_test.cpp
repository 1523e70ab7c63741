#include "kln3/graph/partition.h"

#include "graph_fixture.h"
#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/type_class.h"
#include "kln3/analysis/types_table.h"
#include "kln3/graph/cached_data.h"
#include "kln3/place/perpendicular_table.h"

#include <gtest/gtest.h>

namespace {

struct PartitionTables : ::testing::Test {
    graph_fixture f;
    KLN3_i_partition* p = f.graph().unique_partition();
};

TEST_F(PartitionTables, FamiliesMapOntoTheEntriesTheyOwn)
{
    KLN3_types_tables* ordinary = p->types_tables(KLN3_TT_PARTITION);
    KLN3_types_tables* second = p->types_tables(KLN3_TT_SECOND);
    KLN3_types_tables* resolving = p->types_tables(KLN3_TT_RESOLVING);
    KLN3_types_tables* fixed = p->types_tables(KLN3_TT_FIXED);
    for (KLN3_types_tables* t : {ordinary, second, resolving, fixed})
        ASSERT_NE(t, nullptr);
    EXPECT_NE(ordinary, second);
    EXPECT_NE(second, resolving);
    EXPECT_NE(resolving, fixed);
    // The subdiagram families are set from outside; the local family is a
    // rigid set's.
    EXPECT_EQ(p->types_tables(KLN3_TT_SUBDIAGRAM), nullptr);
    EXPECT_EQ(p->types_tables(KLN3_TT_SUBDIAGRAM_COPY), nullptr);
    EXPECT_EQ(p->types_tables(KLN3_TT_LOCAL), nullptr);
    // The fixed family is the one with getters of its own.
    EXPECT_EQ(p->extra_types_tables(), fixed);
    EXPECT_EQ(p->extra_types_table_6(), fixed->table(6));
    EXPECT_EQ(p->extra_types_table_6()->g_comp(), 129);
    EXPECT_EQ(p->extra_types_table_16()->g_comp(), 0xc000);
    EXPECT_EQ(fixed->table(0)->tt_type(), KLN3_TT_FIXED);
    EXPECT_EQ(second->table(0)->tt_type(), KLN3_TT_SECOND);

    EXPECT_EQ(p->current_types_tables(), ordinary);
    p->set_tt_type(KLN3_TT_FIXED);
    EXPECT_EQ(p->current_types_tables(), fixed);
    p->set_tt_type(KLN3_TT_PARTITION);

    // A family set from outside is kept, answered and (as the subdiagram
    // tables are) deleted with the partition.
    auto* subdiagram = new KLN3_types_tables(p);
    EXPECT_EQ(p->set_types_tables(KLN3_TT_SUBDIAGRAM, subdiagram), KLN3_TT_SUBDIAGRAM);
    EXPECT_EQ(p->types_tables(KLN3_TT_SUBDIAGRAM), subdiagram);
}

TEST_F(PartitionTables, ComponentLookupFollowsTheCurrentFamily)
{
    struct row {
        int component;
        int index;
    };
    for (row r : {row{1, 0}, row{32, 1}, row{64, 2}, row{65, 2}, row{195, 3}, row{4289, 4}, row{2048, 5},
                  row{2177, 5}, row{128, 6}, row{129, 6}, row{34, 7}, row{67, 8}, row{256, 9}, row{320, 9},
                  row{321, 9}, row{329, 9}, row{199, 10}, row{513, 11}, row{1089, 12}, row{8192, 13}, row{17, 14},
                  row{81, 15}, row{49152, 16}, row{65536, 17}})
        EXPECT_EQ(p->types_table(r.component), p->types_tables(KLN3_TT_PARTITION)->table(r.index)) << r.component;
    for (int component : {0, 2, 193, 328, 4096, 0x20000})
        EXPECT_EQ(p->types_table(component), nullptr) << component;
    p->set_tt_type(KLN3_TT_SECOND);
    EXPECT_EQ(p->types_table(129), p->types_tables(KLN3_TT_SECOND)->table(6));
    p->set_tt_type(KLN3_TT_LOCAL);
    EXPECT_EQ(p->types_table(129), nullptr);
}

TEST_F(PartitionTables, AlignmentAndClassTablesAreThePartitionsOwn)
{
    for (int tt = 0; tt < 3; ++tt) {
        KLN3_direction_alignment_table* t = p->direction_alignment_table(static_cast<KLN3_tt_type>(tt));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->tt_type(), tt);
    }
    EXPECT_EQ(p->direction_alignment_table(KLN3_TT_SUBDIAGRAM), nullptr);
    p->set_tt_type(KLN3_TT_RESOLVING);
    EXPECT_EQ(p->current_direction_alignment_table(), p->direction_alignment_table(KLN3_TT_RESOLVING));
    EXPECT_NE(p->directions_table(), nullptr);
    EXPECT_NE(p->same_centres_table(), nullptr);
    EXPECT_NE(p->identities_table(), nullptr);
    EXPECT_EQ(p->cached_data()->owner(), p);
    EXPECT_EQ(p->defining_object_list()->n_exciting(), -1);

    EXPECT_EQ(p->perpendicular_table(), nullptr);
    KLN3_perpendicular_table* perp = p->make_perpendicular_table(4);
    ASSERT_NE(perp, nullptr);
    EXPECT_EQ(p->perpendicular_table(), perp);
    perp->set_perpendicular(1, 2);
    EXPECT_NE(p->make_perpendicular_table(4), nullptr);
    EXPECT_FALSE(p->perpendicular_table()->perpendicular(1, 2));
    p->delete_perpendicular_table();
    EXPECT_EQ(p->perpendicular_table(), nullptr);
}

TEST_F(PartitionTables, TablesUpdateOnlyWhenActiveAndTheSystemMayReset)
{
    // A new partition has been initialised: its tables are cleaned up.
    EXPECT_FALSE(p->types_tables_updating());
    p->types_tables(KLN3_TT_PARTITION)->set_update_mode(KLN3_TT_STATUS_ACTIVE);
    EXPECT_TRUE(p->types_tables_updating());
    p->set_tt_type(KLN3_TT_SECOND);
    EXPECT_FALSE(p->types_tables_updating());
    p->set_tt_type(KLN3_TT_LOCAL);
    EXPECT_FALSE(p->types_tables_updating());
    p->set_tt_type(KLN3_TT_PARTITION);
    f.system.set_allow_reset(false);
    EXPECT_FALSE(p->types_tables_updating());
    f.system.set_allow_reset(true);
    EXPECT_TRUE(p->types_tables_updating());
}

TEST_F(PartitionTables, InitialisingErasesTheClassesOfTheLastEvaluation)
{
    KLN3_types_tables* tables = p->types_tables(KLN3_TT_PARTITION);
    tables->set_update_mode(KLN3_TT_STATUS_ACTIVE);
    KLN3_types_table* directions = tables->table(0);
    directions->new_class(f.globals());
    tables->table(1)->new_class(f.globals());
    EXPECT_EQ(directions->count(), 1);
    p->make_perpendicular_table(2);
    p->set_tt_type(KLN3_TT_SECOND);

    p->set_computed();
    p->initialise(false);
    EXPECT_TRUE(p->initialised());
    EXPECT_EQ(directions->count(), 0);
    EXPECT_EQ(tables->table(1)->count(), 0);
    EXPECT_EQ(tables->status(), KLN3_TT_STATUS_CLEANED_UP);
    EXPECT_EQ(directions->status(), KLN3_TT_STATUS_CLEANED_UP);
    EXPECT_EQ(p->types_tables(KLN3_TT_PARTITION), tables);
    EXPECT_EQ(p->perpendicular_table(), nullptr);
    EXPECT_EQ(p->tt_type(), KLN3_TT_PARTITION);

    // An initialised partition is left as it is unless forced.
    tables->table(1)->new_class(f.globals());
    p->initialise(false);
    EXPECT_EQ(tables->table(1)->count(), 1);
    p->initialise(true);
    EXPECT_EQ(tables->table(1)->count(), 0);
}

} // namespace
