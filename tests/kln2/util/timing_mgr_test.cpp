#include "kln2/util/timing_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct report {
    std::string text;
    double elapsed;
    bool has_process_time;
    double process_time;
};

class recording_itf : public QTW_timing_itf {
public:
    void output(const char* text, double elapsed, double* process_time) override {
        reports.push_back({text, elapsed, process_time != nullptr,
                           process_time != nullptr ? *process_time : 0.0});
    }
    std::vector<report> reports;
};

TEST(QtwTimingMgr, NestedReportsInnermostFirst) {
    recording_itf itf;
    QTW_timing_mgr mgr(&itf, 0, 10);
    {
        QTW_experiment outer(QTW_EXPERIMENT_KLN2, &mgr, "outer", 0, false);
        {
            QTW_experiment inner(QTW_EXPERIMENT_KLN2, &mgr, "inner", 0, true);
            EXPECT_EQ(mgr.depth(), 2);
        }
        EXPECT_EQ(mgr.depth(), 1);
    }
    EXPECT_EQ(mgr.depth(), 0);
    ASSERT_EQ(itf.reports.size(), 2u);
    EXPECT_EQ(itf.reports[0].text, "KLN2_timer <inner - outer");
    EXPECT_TRUE(itf.reports[0].has_process_time);
    EXPECT_GE(itf.reports[0].process_time, 0.0);
    EXPECT_EQ(itf.reports[1].text, "KLN2_timer <outer");
    EXPECT_FALSE(itf.reports[1].has_process_time);
    EXPECT_GE(itf.reports[1].elapsed, itf.reports[0].elapsed);
}

TEST(QtwTimingMgr, ModulesAndLevels) {
    recording_itf itf;
    QTW_timing_mgr mgr(&itf, 0, 10);
    { QTW_experiment refused(QTW_EXPERIMENT_QTW, &mgr, "deep", 1, false); }
    EXPECT_TRUE(itf.reports.empty());
    { QTW_experiment e(QTW_EXPERIMENT_QTW, &mgr, "q", 0, false); }
    { QTW_experiment e(QTW_EXPERIMENT_TXB, &mgr, "t", -3, false); }
    { QTW_experiment e(QTW_EXPERIMENT_WQX, &mgr, "w", 0, false); }
    { QTW_experiment e(static_cast<QTW_experiment_module>(9), &mgr, "u", 0, false); }
    ASSERT_EQ(itf.reports.size(), 4u);
    EXPECT_EQ(itf.reports[0].text, "QTW_timer <q");
    EXPECT_EQ(itf.reports[1].text, "TXB_timer <t");
    EXPECT_EQ(itf.reports[2].text, "WQX_timer <w");
    EXPECT_EQ(itf.reports[3].text, "UNKNOWN_timer <u");

    mgr.set_level(2);
    { QTW_experiment e(QTW_EXPERIMENT_QTW, &mgr, "now", 1, false); }
    EXPECT_EQ(itf.reports.size(), 5u);
}

TEST(QtwTimingMgr, DepthLimit) {
    recording_itf itf;
    QTW_timing_mgr mgr(&itf, 0, 2);
    {
        QTW_experiment a(QTW_EXPERIMENT_KLN2, &mgr, "a", 0, false);
        QTW_experiment b(QTW_EXPERIMENT_KLN2, &mgr, "b", 0, false);
        QTW_experiment c(QTW_EXPERIMENT_KLN2, &mgr, "c", 0, false);
        EXPECT_EQ(mgr.depth(), 2);
    }
    ASSERT_EQ(itf.reports.size(), 2u);
    EXPECT_EQ(itf.reports[0].text, "KLN2_timer <b - a");
    EXPECT_EQ(itf.reports[1].text, "KLN2_timer <a");
}

TEST(QtwTimingMgr, NoManagerOrInterfaceReportsNothing) {
    { QTW_experiment e(QTW_EXPERIMENT_KLN2, nullptr, "x", 0, true); }
    QTW_timing_mgr silent(nullptr, 0, 10);
    {
        QTW_experiment e(QTW_EXPERIMENT_KLN2, &silent, "x", 0, true);
        EXPECT_EQ(silent.depth(), 0);
    }
    recording_itf itf;
    QTW_timing_mgr mgr(&itf, 0, 10);
    // The report of an empty stack loses its last three characters from the
    // opening text itself.
    mgr.output(QTW_EXPERIMENT_KLN2, 1.0, nullptr);
    ASSERT_EQ(itf.reports.size(), 1u);
    EXPECT_EQ(itf.reports[0].text, "KLN2_time");
}

TEST(QtwTimingMgr, StopTwiceReportsOnce) {
    recording_itf itf;
    QTW_timing_mgr mgr(&itf, 0, 10);
    {
        QTW_experiment e(QTW_EXPERIMENT_KLN2, &mgr, "once", 0, false);
        e.stop();
        e.stop();
    }
    EXPECT_EQ(itf.reports.size(), 1u);
    EXPECT_EQ(mgr.depth(), 0);
}

} // namespace
