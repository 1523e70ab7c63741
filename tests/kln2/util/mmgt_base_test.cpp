#include "kln2/util/mmgt_base.h"

#include <gtest/gtest.h>

namespace {

struct Tracked : QTW_MMgt_Base {
    explicit Tracked(int* deletions) : deletions(deletions) {}
    ~Tracked() override { ++*deletions; }
    int* deletions;
};

// An object that is recycled instead of destroyed.
struct Kept : QTW_MMgt_Base {
    void on_delete() const override { ++released; }
    mutable int released = 0;
};

TEST(MMgtHandle, NullHandlesUseTheMarker)
{
    const QTW_MMgt_Base_Handle a;
    const QTW_MMgt_Base_Handle b(static_cast<const QTW_MMgt_Base*>(nullptr));
    EXPECT_TRUE(a.IsNull());
    EXPECT_TRUE(b.IsNull());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == static_cast<const QTW_MMgt_Base*>(nullptr));
    EXPECT_TRUE(a != static_cast<const QTW_MMgt_Base*>(nullptr));
    EXPECT_EQ(a.TransientPtr(), QTW_MMgt_Base_Handle::null_marker());
    QTW_MMgt_Base_Handle c(a);
    c = a;
    c.Nullify();
    EXPECT_TRUE(c.IsNull());
}

TEST(MMgtHandle, CountsHandlesAndDeletesWithTheLast)
{
    int deletions = 0;
    Tracked* t = new Tracked(&deletions);
    EXPECT_EQ(t->reference_count(), 0);
    {
        QTW_MMgt_Base_Handle h1(t);
        {
            const QTW_MMgt_Base_Handle h2(h1);
            EXPECT_EQ(t->reference_count(), 2);
            EXPECT_TRUE(h1 == h2);
            EXPECT_TRUE(h1 == t);
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(t->reference_count(), 1);
        h1 = h1;
        h1 = t;
        EXPECT_EQ(t->reference_count(), 1);
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);

    Tracked* u = new Tracked(&deletions);
    QTW_MMgt_Base_Handle h = u->this_handle();
    EXPECT_EQ(u->reference_count(), 1);
    h.Nullify();
    EXPECT_TRUE(h.IsNull());
    EXPECT_EQ(deletions, 2);

    Tracked* v = new Tracked(&deletions);
    Tracked* w = new Tracked(&deletions);
    QTW_MMgt_Base_Handle g(v);
    g = w;
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(w->reference_count(), 1);
    g = static_cast<const QTW_MMgt_Base*>(nullptr);
    EXPECT_TRUE(g.IsNull());
    EXPECT_EQ(deletions, 4);
}

TEST(MMgtHandle, OverriddenOnDeleteKeepsTheObject)
{
    Kept k;
    {
        QTW_MMgt_Base_Handle h(&k);
        const QTW_MMgt_Base_Handle h2 = h;
    }
    EXPECT_EQ(k.released, 1);
    EXPECT_EQ(k.reference_count(), 0);
    const Kept copy(k);
    EXPECT_EQ(copy.reference_count(), 0);
}

}  // namespace
