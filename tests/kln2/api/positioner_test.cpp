#include "api_fixture.h"

#include "kln2_backdoor.h"
#include "kln2_positioner.h"

#include <gtest/gtest.h>

using kln2_test::api_system;

namespace {

class counting_positioner : public KLN2_positioner {
public:
    int opened = 0;
    int closed = 0;
    int others = 0;
    std::string name;
    unsigned int count = 0;
    void* application_seen = nullptr;

    void begin_output(const KLN2_position_output& output) override {
        ++opened;
        name = output.name;
        count = output.count;
        application_seen = KLN_application_pointer;
    }
    void end_output() override { ++closed; }
    void create_g(void*, void*, KLN_g_type) override { ++others; }
    void position_point(void*, const QTW_vec2&) override { ++others; }
};

TEST(Positioner, OutputOpensAndClosesOnceAndCallsNothingElse) {
    api_system s;
    counting_positioner p;
    p.output_all_positions("none", 1);  // no manager: nothing
    EXPECT_EQ(p.opened, 0);
    p.set_manager(s.core());
    int before = 0;
    KLN_application_pointer = &before;
    p.output_all_positions("positions", 7);
    EXPECT_EQ(p.opened, 1);
    EXPECT_EQ(p.closed, 1);
    EXPECT_EQ(p.others, 0);
    EXPECT_EQ(p.name, "positions");
    EXPECT_EQ(p.count, 7u);
    EXPECT_EQ(p.application_seen, s.host.application());
    EXPECT_EQ(KLN_application_pointer, &before);

    KLN2_set_inspect_geometry_positioning(s.system, &p);
    KLN_evaluate(s.system);
    EXPECT_EQ(p.opened + p.closed + p.others, 2);

    counting_positioner copy(p);
    EXPECT_EQ(copy.manager(), s.core());
    EXPECT_FALSE(copy.journal_replay());
    EXPECT_FALSE(copy.output_zero_transforms());
}

} // namespace
