#include "kln3/geometry/set_tt_class.h"

#include <gtest/gtest.h>

#include <vector>

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

namespace {

// A graph that records the contexts set on it.
struct recording_graph : KLN3_i_g3_graph {
    KLN3_tt_type tt_type() const override { return current; }
    void set_tt_type(KLN3_tt_type t) override
    {
        current = t;
        history.push_back(t);
    }
    KLN3_internal_geometry_reason internal_geometry_watermark() const override
    {
        return static_cast<KLN3_internal_geometry_reason>(0);
    }
    KLN3_tt_type current = static_cast<KLN3_tt_type>(2);
    std::vector<int> history;
};

TEST(SetTtClass, SetsAndRestoresTheActiveGraphsContext)
{
    KLN3_kln_unshared_globals u;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g(&u, &g3, &idimsys, &system);
    {
        KLN3_set_tt_class without_graph(g, static_cast<KLN3_tt_type>(0));  // nothing to change
    }
    recording_graph graph;
    idimsys.set_active_g3_graph(&graph);
    {
        KLN3_set_tt_class scope(g, static_cast<KLN3_tt_type>(0));
        EXPECT_EQ(idimsys.tt_type(), 0);
    }
    EXPECT_EQ(graph.current, 2);
    {
        KLN3_set_tt_class scope(g, static_cast<KLN3_tt_type>(1), static_cast<KLN3_tt_type>(3));
        EXPECT_EQ(graph.current, 2);  // only when the context is 1
    }
    EXPECT_EQ(graph.history, (std::vector<int>{0, 2, 2}));
}

} // namespace
