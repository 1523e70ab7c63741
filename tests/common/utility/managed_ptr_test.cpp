#include "common/utility/managed_ptr.h"

#include <gtest/gtest.h>

namespace {

using Orvane::ORVANE_LIB::utility::v1::managed_ptr;

struct counted_base {
    virtual ~counted_base() = default;
};

struct counted : counted_base {
    explicit counted(int* deaths) : deaths_(deaths) {}
    ~counted() override { ++*deaths_; }
    int* deaths_;
};

TEST(ManagedPtr, DeletesOnlyWhenTheLastHolderReleases)
{
    int deaths = 0;
    {
        managed_ptr<counted_base> a(new counted(&deaths));
        EXPECT_EQ(a.use_count(), 1u);
        {
            managed_ptr<counted_base> b(a);
            managed_ptr<counted_base> c(b);
            EXPECT_EQ(a.use_count(), 3u);
            EXPECT_EQ(b.get(), a.get());
        }
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(a.use_count(), 1u);
    }
    EXPECT_EQ(deaths, 1) << "deleted through the virtual destructor";
}

TEST(ManagedPtr, AssignmentReleasesTheOldObjectAndSharesTheNew)
{
    int first = 0, second = 0;
    managed_ptr<counted_base> a(new counted(&first));
    managed_ptr<counted_base> b(new counted(&second));
    a = b;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(b.use_count(), 2u);
    a = a;
    b = a;  // already shared: nothing changes
    EXPECT_EQ(b.use_count(), 2u);
    EXPECT_EQ(second, 0);
    b = managed_ptr<counted_base>();
    EXPECT_EQ(second, 0);
    a = b;
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(a);
}

TEST(ManagedPtr, NullObjectStillCounts)
{
    managed_ptr<int> empty;
    managed_ptr<int> copy(empty);
    EXPECT_EQ(copy.use_count(), 2u);
    EXPECT_EQ(copy.get(), nullptr);
}

} // namespace
