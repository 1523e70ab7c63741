#include "v6n/core/keyed_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "v6n/counting_memory.h"

namespace {

V6N_instance_set* set_ptr(std::uintptr_t i) { return reinterpret_cast<V6N_instance_set*>(i * 16); }

TEST(KeyedTable, PrimeSizes)
{
    EXPECT_EQ(V6N_table_prime_size(-3), 7);
    EXPECT_EQ(V6N_table_prime_size(7), 7);
    std::vector<int> grown;
    for (int m = 7, k = 0; k < 9; ++k) {
        m = V6N_table_prime_size(2 * m);
        grown.push_back(m);
    }
    EXPECT_EQ(grown, (std::vector<int>{17, 37, 79, 163, 331, 673, 1361, 2729, 5471}));
    // Against brute force over a range.
    for (int n = 8; n < 2000; ++n) {
        int p = n;
        auto is_prime = [](int x) {
            for (int d = 2; d * d <= x; ++d)
                if (x % d == 0)
                    return false;
            return true;
        };
        while (!is_prime(p))
            ++p;
        ASSERT_EQ(V6N_table_prime_size(n), p) << n;
    }
}

TEST(KeyedTable, GrowsBeforeFullInsert)
{
    VZ_tag_table table;
    EXPECT_EQ(table.bucket_count(), 7);
    std::vector<int> counts;
    for (int i = 0; i < 40; ++i) {
        table.insert(i, i * 10);
        counts.push_back(table.bucket_count());
    }
    EXPECT_EQ(counts[6], 7);
    EXPECT_EQ(counts[7], 17) << "the 8th insert";
    EXPECT_EQ(counts[16], 17);
    EXPECT_EQ(counts[17], 37) << "the 18th";
    EXPECT_EQ(counts[37], 79) << "the 38th";
    for (int i = 0; i < 40; ++i) {
        int v = -1;
        ASSERT_TRUE(table.look(i, &v));
        EXPECT_EQ(v, i * 10);
    }
}

TEST(KeyedTable, ShrinksAfterSparseRemove)
{
    VZ_tag_table table;
    for (int i = 0; i < 10; ++i)
        table.insert(i, i);
    ASSERT_EQ(table.bucket_count(), 17);
    for (int i = 9; i >= 4; --i)
        ASSERT_TRUE(table.remove(i, nullptr));
    EXPECT_EQ(table.size(), 4);
    EXPECT_EQ(table.bucket_count(), 11);
    table.remove(3, nullptr);
    table.remove(2, nullptr);
    EXPECT_EQ(table.bucket_count(), 7);
    table.remove(1, nullptr);
    EXPECT_EQ(table.bucket_count(), 7);
    EXPECT_EQ(table.size(), 1);
}

TEST(KeyedTable, DuplicateKeysAndAbsentKeys)
{
    V6N_instance_set_table table;
    table.insert(set_ptr(1), set_ptr(100));
    table.insert(set_ptr(1), set_ptr(200));
    EXPECT_EQ(table.size(), 2);
    V6N_instance_set* out = nullptr;
    ASSERT_TRUE(table.look(set_ptr(1), &out));
    EXPECT_EQ(out, set_ptr(200)) << "the later insert heads the chain";
    EXPECT_TRUE(table.remove(set_ptr(1), &out));
    EXPECT_EQ(out, set_ptr(200));
    EXPECT_EQ(table.size(), 1);
    EXPECT_TRUE(table.look(set_ptr(1), nullptr));
    EXPECT_FALSE(table.replace(set_ptr(2), set_ptr(5)));
    EXPECT_FALSE(table.remove(set_ptr(2), nullptr));
    EXPECT_FALSE(table.look(set_ptr(2), &out));
    EXPECT_EQ(table.size(), 1);
    EXPECT_TRUE(table.replace(set_ptr(1), set_ptr(7)));
    table.look(set_ptr(1), &out);
    EXPECT_EQ(out, set_ptr(7));
}

TEST(KeyedTable, IntBucketsSignExtend)
{
    EXPECT_EQ(V6N_table_bucket(-1, 7), 1u);
    EXPECT_EQ(V6N_table_bucket(7, 7), 0u);
    EXPECT_EQ(V6N_table_bucket(reinterpret_cast<const void*>(std::uintptr_t{15}), 7), 1u);
}

TEST(KeyedTable, IterationInBucketOrder)
{
    VZ_tag_table table;
    {
        VZ_tag_table_iter empty(&table);
        EXPECT_EQ(static_cast<void*>(empty), nullptr);
    }
    for (int i = 0; i < 30; ++i)
        table.insert(i, -i);
    std::vector<int> keys;
    std::vector<std::uint64_t> buckets;
    for (VZ_tag_table_iter it(&table); it; ++it) {
        keys.push_back(it.get_key());
        EXPECT_EQ(it.get_data(), -it.get_key());
        buckets.push_back(V6N_table_bucket(it.get_key(), table.bucket_count()));
    }
    EXPECT_EQ(keys.size(), 30u);
    EXPECT_TRUE(std::is_sorted(buckets.begin(), buckets.end()));
    table.clear();
    EXPECT_EQ(table.bucket_count(), 7);
    VZ_tag_table_iter after(&table);
    EXPECT_EQ(static_cast<void*>(after), nullptr);
}

TEST(KeyedTable, RandomisedAgainstMultimap)
{
    counting_memory memory;
    {
        std::mt19937 generator(20240617);  // recorded seed
        std::uniform_int_distribution<int> key(-50, 50), op(0, 3);
        V6N_primitive_double_table table;
        std::map<int, std::vector<double>> stacks;
        auto prim = [](int k) { return reinterpret_cast<V6N_primitive*>(static_cast<std::intptr_t>(k + 100) * 8); };
        for (int step = 0; step < 4000; ++step) {
            const int k = key(generator);
            switch (op(generator)) {
            case 0:
            case 1:
                table.insert(prim(k), step);
                stacks[k].push_back(step);
                break;
            case 2: {
                const bool present = !stacks[k].empty();
                ASSERT_EQ(table.remove(prim(k), nullptr), present);
                if (present)
                    stacks[k].pop_back();  // only the count matters: chains may reorder on resize
                break;
            }
            default:
                ASSERT_EQ(table.look(prim(k), nullptr), !stacks[k].empty());
            }
        }
        int total = 0;
        for (auto& [k, values] : stacks)
            total += static_cast<int>(values.size());
        EXPECT_EQ(table.size(), total);
        EXPECT_GE(4 * table.size() + 4, table.bucket_count() / 2);
    }
    EXPECT_EQ(counting_memory::live(), 0) << "nodes and buckets go back";
}

TEST(KeyedTable, VectorValuesByValue)
{
    V6N_primitive_pos_table table;
    V6N_primitive* p = reinterpret_cast<V6N_primitive*>(std::uintptr_t{64});
    table.insert(p, VZ_vec3(1, 2, 3));
    VZ_vec3 out;
    ASSERT_TRUE(table.look(p, &out));
    EXPECT_EQ(out.y, 2.0);
}

TEST(FourIntKey, PairOrderDoesNotMatter)
{
    const V6N_four_int_key a(5, 3, 2, 3), b(2, 3, 5, 3), c(1, 4, 9, 2);
    EXPECT_EQ(a.k[0], 5);
    EXPECT_EQ(a.k[1], 3);
    EXPECT_EQ(a.k[2], 2);
    EXPECT_EQ(a.k[3], 3);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(V6N_four_int_key_hash(a), V6N_four_int_key_hash(b));
    EXPECT_EQ(c.k[0], 1);
    EXPECT_EQ(c.k[1], 4);
    EXPECT_EQ(c.k[2], 9);
    EXPECT_EQ(c.k[3], 2);
    EXPECT_TRUE(V6N_four_int_key(9, 2, 1, 4) == c);
    // The hash spreads nearby keys.
    std::set<std::uint32_t> hashes;
    for (int i = 0; i < 1000; ++i)
        hashes.insert(V6N_four_int_key_hash(V6N_four_int_key(i, 0, 0, 0)));
    EXPECT_EQ(hashes.size(), 1000u);
}

TEST(FourIntKey, TablesRehashOnResize)
{
    V6N_efxdata_table table;
    for (int i = 0; i < 200; ++i)
        table.insert(V6N_four_int_key(i, i + 1, -i, 3), reinterpret_cast<V6N_efxdata*>(std::uintptr_t(i + 1) * 8));
    for (int i = 0; i < 200; ++i) {
        V6N_efxdata* out = nullptr;
        ASSERT_TRUE(table.look(V6N_four_int_key(-i, 3, i, i + 1), &out));
        EXPECT_EQ(out, reinterpret_cast<V6N_efxdata*>(std::uintptr_t(i + 1) * 8));
    }
}

TEST(CcvTable, RemovesByValueAndLocks)
{
    VZ_ccv_table table;
    const V6N_four_int_key key(1, 2, 3, 4);
    auto* x = reinterpret_cast<VZ_ccv_table_data*>(std::uintptr_t{8});
    auto* y = reinterpret_cast<VZ_ccv_table_data*>(std::uintptr_t{16});
    table.insert(key, x);
    EXPECT_FALSE(table.remove(y, key)) << "right key, other value";
    EXPECT_TRUE(table.remove(x, key));
    EXPECT_EQ(table.size(), 0);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&table, t] {
            for (int i = 0; i < 500; ++i) {
                const V6N_four_int_key k(t, i, 0, 0);
                table.insert(k, reinterpret_cast<VZ_ccv_table_data*>(std::uintptr_t(i + 1) * 8));
                VZ_ccv_table_data* out = nullptr;
                ASSERT_TRUE(table.look(k, &out));
                if (i % 2) {
                    ASSERT_TRUE(table.remove(k, nullptr));
                }
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(table.size(), 4 * 250);
}

TEST(TemplateTable, IntToIntWithoutLocking)
{
    V6N_table<int, int, V6N_no_locking> table;
    EXPECT_EQ(table.bucket_count(), 7);
    for (int i = 0; i < 20; ++i)
        table.insert(i, 2 * i);
    EXPECT_EQ(table.size(), 20);
    EXPECT_EQ(table.bucket_count(), 37);
    int out = 0;
    EXPECT_TRUE(table.look(13, &out));
    EXPECT_EQ(out, 26);
    EXPECT_FALSE(table.look(99, &out));
    V6N_table<int, int, V6N_lock_guard> locked;
    locked.insert(-1, 5);
    EXPECT_TRUE(locked.look(-1, &out));
    EXPECT_EQ(out, 5);
}

} // namespace
