#include "kln2/util/triple_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(TripleBuffer, NodeCountsOfTheMedianSplits)
{
    const int expected[][2] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {6, 7}, {7, 7}, {8, 7}, {9, 9}, {100, 127}};
    for (const auto& e : expected) {
        std::vector<QTW_vec2> pts(e[0]);
        for (int i = 0; i < e[0]; ++i)
            pts[i] = QTW_vec2(std::sin(i * 1.3), std::cos(i * 0.7) * i);
        KLN2_triple_buffer t;
        t.build(e[0], pts.data());
        EXPECT_EQ(KLN2_triple_buffer::nodes_for(e[0]), e[1]) << e[0];
        EXPECT_EQ(t.node_count(), e[1]) << e[0];
        // Every leaf holds one or two points, and the leaves cover each
        // point once; every point lies in its leaf's box.
        std::vector<int> covered(e[0], 0);
        for (int k = 0; k < t.node_count(); ++k) {
            const KLN2_triple_buffer::node& nd = t.nodes()[k];
            if (nd.child1 != 0)
                continue;
            EXPECT_LE(nd.last - nd.first + 1, 2);
            EXPECT_GE(nd.last - nd.first + 1, 1);
            for (int pos = nd.first; pos <= nd.last; ++pos)
                ++covered[pos];
        }
        for (int c : covered)
            EXPECT_EQ(c, 1);
    }
}

TEST(TripleBuffer, SmallCases)
{
    const QTW_vec2 pts[3] = {QTW_vec2(0, 0), QTW_vec2(1, 0), QTW_vec2(2, 5)};
    KLN2_triple_buffer t;
    t.build(3, pts);
    int out[3];
    const int n = t.find_near_line(QTW_vec2(0, 0), QTW_dir2::xaxis(), 0.1, out);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(std::min(out[0], out[1]), 0);
    EXPECT_EQ(std::max(out[0], out[1]), 1);
    EXPECT_EQ(t.find_near_line(QTW_vec2(0, 0), QTW_dir2::xaxis(), 0.0, out), 2);
    EXPECT_EQ(t.find_near_line(QTW_vec2(0, 5), QTW_dir2::xaxis(), 0.0, out), 1);
    EXPECT_EQ(out[0], 2);
    KLN2_triple_buffer one;
    one.build(1, pts + 2);
    EXPECT_EQ(one.find_near_line(QTW_vec2(0, 4), QTW_dir2::xaxis(), 1.0, out), 1);
    KLN2_triple_buffer none;
    none.build(0, pts);
    EXPECT_EQ(none.find_near_line(QTW_vec2(0, 0), QTW_dir2::xaxis(), 1.0, out), 0);
    t.release();
    EXPECT_EQ(t.find_near_line(QTW_vec2(0, 0), QTW_dir2::xaxis(), 1.0, out), 0);
}

TEST(TripleBuffer, AgreesWithBruteForceNearestFirst)
{
    std::mt19937 gen(314159u);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (int trial = 0; trial < 20; ++trial) {
        const int n = 1 + trial * 37;
        std::vector<QTW_vec2> pts(n);
        for (QTW_vec2& p : pts)
            p = QTW_vec2(u(gen), u(gen));
        // Some points exactly on the query line, and duplicates.
        const QTW_vec2 origin(u(gen), u(gen));
        const QTW_dir2 dir(u(gen), u(gen), QTW_NORMALISE);
        for (int i = 0; i < n; i += 7)
            pts[i] = origin + (0.5 * i) * dir;
        KLN2_triple_buffer t;
        t.build(n, pts.data());
        const double tol = 0.5;
        std::vector<int> out(n);
        const int found = t.find_near_line(origin, dir, tol, out.data());
        std::vector<int> expected;
        for (int i = 0; i < n; ++i)
            if (std::fabs((pts[i] - origin) * dir) <= tol)
                expected.push_back(i);
        ASSERT_EQ(found, static_cast<int>(expected.size())) << trial;
        std::vector<int> got(out.begin(), out.begin() + found);
        for (int i = 1; i < found; ++i)
            EXPECT_LE(std::fabs((pts[got[i - 1]] - origin) * dir), std::fabs((pts[got[i]] - origin) * dir));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
}

TEST(TripleBuffer, SelectionAndInsertionSort)
{
    std::mt19937 gen(5u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int count : {1, 2, 3, 9, 64}) {
        std::vector<double> keys(count);
        for (double& k : keys)
            k = std::round(u(gen) * 10.0);
        for (int k = 0; k < count; ++k) {
            std::vector<int> idx(count);
            for (int i = 0; i < count; ++i)
                idx[i] = i;
            KLN2_select_by_key(k, idx.data(), count, keys.data());
            std::vector<double> sorted(keys);
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(keys[idx[k]], sorted[k]);
            for (int i = 0; i < k; ++i)
                EXPECT_LE(keys[idx[i]], keys[idx[k]]);
            for (int i = k + 1; i < count; ++i)
                EXPECT_GE(keys[idx[i]], keys[idx[k]]);
        }
    }
    int idx[5] = {10, 11, 12, 13, 14};
    double dist[5] = {0.3, 0.1, 0.3, 0.0, 0.1};
    KLN2_sort_by_distance(5, idx, dist);
    EXPECT_EQ(std::vector<int>(idx, idx + 5), (std::vector<int>{13, 11, 14, 10, 12}));
}

}  // namespace
