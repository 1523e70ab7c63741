#include "kln2/util/xarray.h"

#include "kln2/util/sort.h"

#include <gtest/gtest.h>

namespace {

// The typed wrappers that the solver puts over the generic arrays.
struct PtrArray : QTW_xarray_ptr_generic {
    using QTW_xarray_ptr_generic::QTW_xarray_ptr_generic;
    using QTW_xarray_ptr_generic::AppendProtected;
    using QTW_xarray_ptr_generic::CapacityProtected;
    using QTW_xarray_ptr_generic::ContainsProtected;
    using QTW_xarray_ptr_generic::GetItemProtected;
    using QTW_xarray_ptr_generic::GetNumProtected;
    using QTW_xarray_ptr_generic::OpAssignmentProtected;
    using QTW_xarray_ptr_generic::RemoveProtected;
    using QTW_xarray_ptr_generic::ResetProtected;
    using QTW_xarray_ptr_generic::SetItemProtected;
    using QTW_xarray_ptr_generic::SetNumProtected;
    using QTW_xarray_ptr_generic::SortProtected;
    using QTW_xarray_ptr_generic::SwapProtected;
};

struct HdlArray : QTW_xarray_hdl_generic {
    using QTW_xarray_hdl_generic::QTW_xarray_hdl_generic;
    using QTW_xarray_hdl_generic::AppendProtected;
    using QTW_xarray_hdl_generic::CapacityProtected;
    using QTW_xarray_hdl_generic::GetItemProtected;
    using QTW_xarray_hdl_generic::GetNumProtected;
    using QTW_xarray_hdl_generic::RemoveProtected;
    using QTW_xarray_hdl_generic::ResetProtected;
    using QTW_xarray_hdl_generic::SetItemProtected;
    using QTW_xarray_hdl_generic::SetNumProtected;
    using QTW_xarray_hdl_generic::SwapProtected;
};

struct Counted : QTW_MMgt_Base {
    explicit Counted(int* d) : deletions(d) {}
    ~Counted() override { ++*deletions; }
    int* deletions;
};

int slots[20];

TEST(PtrArray, GrowthAndSlots)
{
    PtrArray a;
    for (int i = 0; i < 7; ++i)
        a.AppendProtected(&slots[i]);
    EXPECT_EQ(a.CapacityProtected(), 7);
    a.AppendProtected(&slots[7]);
    EXPECT_EQ(a.CapacityProtected(), 16);
    EXPECT_EQ(a.GetItemProtected(7), &slots[7]);

    PtrArray b;
    b.SetItemProtected(5, &slots[5]);
    EXPECT_EQ(b.GetNumProtected(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.GetItemProtected(i), nullptr);
    b.SetNumProtected(3);
    b.SetNumProtected(5);
    EXPECT_EQ(b.GetItemProtected(3), nullptr);
    EXPECT_EQ(b.GetItemProtected(4), nullptr);

    EXPECT_FALSE(a.RemoveProtected(static_cast<void*>(&slots[19])));
    EXPECT_EQ(a.GetNumProtected(), 8);
    EXPECT_TRUE(a.RemoveProtected(static_cast<void*>(&slots[0])));
    EXPECT_EQ(a.GetItemProtected(0), &slots[1]);
    a.RemoveProtected(0);
    EXPECT_EQ(a.GetNumProtected(), 6);
    EXPECT_FALSE(a.ContainsProtected(&slots[1]));
    EXPECT_TRUE(a.ContainsProtected(&slots[7]));
}

TEST(PtrArray, SwapAssignAndSort)
{
    PtrArray a;
    a.AppendProtected(&slots[0]);
    a.AppendProtected(&slots[1]);
    a.AppendProtected(&slots[0]);
    EXPECT_FALSE(a.SwapProtected(&slots[1], &slots[1]));
    EXPECT_FALSE(a.SwapProtected(&slots[0], &slots[1])) << "slots[0] is stored twice";
    a.RemoveProtected(2);
    EXPECT_TRUE(a.SwapProtected(&slots[0], &slots[1]));
    EXPECT_EQ(a.GetItemProtected(0), &slots[1]);
    EXPECT_FALSE(a.SwapProtected(&slots[0], &slots[9]));

    PtrArray big(32);
    for (int i = 0; i < 20; ++i)
        big.AppendProtected(&slots[19 - i]);
    PtrArray small;
    small.OpAssignmentProtected(big);
    EXPECT_EQ(small.CapacityProtected(), 32);
    EXPECT_EQ(small.GetNumProtected(), 20);
    PtrArray large(50);
    large.OpAssignmentProtected(small);
    EXPECT_EQ(large.CapacityProtected(), 50);
    large.SortProtected([](const void* x, const void* y) -> int { return x < y; });
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(large.GetItemProtected(i), &slots[i]);
    const PtrArray copy(large);
    EXPECT_EQ(copy.GetItemProtected(19), &slots[19]);
    large.ResetProtected();
    EXPECT_EQ(large.GetNumProtected(), 0);
}

TEST(HdlArray, SlotsHoldCountsAndReleaseThem)
{
    int deletions = 0;
    Counted* o1 = new Counted(&deletions);
    Counted* o2 = new Counted(&deletions);
    {
        HdlArray a;
        a.AppendProtected(QTW_MMgt_Base_Handle(o1));
        a.AppendProtected(QTW_MMgt_Base_Handle(o2));
        EXPECT_EQ(o1->reference_count(), 1);
        for (int i = 0; i < 10; ++i)
            a.AppendProtected(a.GetItemProtected(0));  // growth keeps counts
        EXPECT_EQ(o1->reference_count(), 11);
        EXPECT_EQ(a.CapacityProtected(), 2 * 7 + 2);
        EXPECT_TRUE(a.GetItemProtected(1) == o2);
        EXPECT_FALSE(a.SwapProtected(QTW_MMgt_Base_Handle(o1), QTW_MMgt_Base_Handle(o2)));
        a.SetNumProtected(2);
        EXPECT_EQ(o1->reference_count(), 11) << "shrinking releases nothing";
        EXPECT_TRUE(a.SwapProtected(QTW_MMgt_Base_Handle(o1), QTW_MMgt_Base_Handle(o2)));
        EXPECT_TRUE(a.GetItemProtected(0) == o2);
        a.SetNumProtected(3);
        EXPECT_TRUE(a.GetItemProtected(2) == o1) << "a slot back in use keeps its handle";
        a.RemoveProtected(0);
        EXPECT_EQ(a.GetNumProtected(), 2);
        EXPECT_EQ(deletions, 1) << "o2 was only in the removed slot";
        HdlArray b(a);
        a.ResetProtected();
        EXPECT_EQ(a.GetNumProtected(), 0);
        EXPECT_EQ(deletions, 1);
        b.SetItemProtected(4, QTW_MMgt_Base_Handle());
        EXPECT_EQ(b.GetNumProtected(), 5);
    }
    EXPECT_EQ(deletions, 2);
}

TEST(BoolVector, GrowthAndDefaults)
{
    QTW_bool_vector v;
    v.resize(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(v[i]);
    QTW_bool_vector w;
    w[2] = true;
    EXPECT_EQ(w.size(), 3);
    EXPECT_FALSE(w(0));
    EXPECT_FALSE(w(1));
    EXPECT_TRUE(w(2));
    for (int i = 0; i < 5; ++i)
        w.append(i % 2 == 0);
    EXPECT_EQ(w.get_num(), 8);
    EXPECT_EQ(w.capacity(), 2 * 7 + 2);
    w.remove(0);
    EXPECT_TRUE(w.get_item(1));
    w.set_item(10, true);
    EXPECT_EQ(w.size(), 11);
    EXPECT_FALSE(w.get_item(9));
    QTW_bool_vector copy;
    copy = w;
    EXPECT_EQ(copy.size(), 11);
    EXPECT_TRUE(copy(10));
    copy.reset();
    EXPECT_EQ(copy.size(), 0);
}

}  // namespace
