#include "kln3/analysis/hash_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

// Node addresses stand in for the solver's node pointers.
std::vector<int> cells(3000);
int* key(int i) { return &cells[static_cast<std::size_t>(i)]; }

using pointer_table = KLN3_hash_table<int*, int>;

bool listed_prime(std::uint64_t n)
{
    return std::find(std::begin(KLN3_hash_table_primes), std::end(KLN3_hash_table_primes) - 1, n) !=
           std::end(KLN3_hash_table_primes) - 1;
}

// A key of two class numbers that does not care about their order, with the
// hash of the pair of type classes of the strip: the 32-bit sum.
struct class_pair : KLN3_hash_table_data {
    class_pair(int a, int b, int tag) : a(a), b(b), tag(tag) {}
    std::int64_t hash_value() const override
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
    bool operator==(const class_pair& o) const
    {
        return (a == o.a && b == o.b) || (a == o.b && b == o.a);
    }
    int a, b;
    int tag;  // carried along, not part of equality
};

TEST(HashTable, PrimeSizes)
{
    EXPECT_EQ(KLN3_hash_table_size_for(0), 23u);
    EXPECT_EQ(KLN3_hash_table_size_for(23), 23u);
    EXPECT_EQ(KLN3_hash_table_size_for(24), 53u);
    EXPECT_EQ(KLN3_hash_table_size_for(53), 53u);
    EXPECT_EQ(KLN3_hash_table_size_for(1020), 2039u);
    EXPECT_EQ(KLN3_hash_table_size_for(2147483647u), 2147483647u);
    EXPECT_EQ(KLN3_hash_table_size_for(5000000000u), 2147483647u);
}

TEST(HashTable, NewTableIsEmpty)
{
    pointer_table t;
    EXPECT_EQ(t.bucket_count(), 23u);
    EXPECT_EQ(t.size(), 0u);
    int out = 99;
    EXPECT_FALSE(t.look(key(1), &out));
    EXPECT_EQ(out, 99);
    EXPECT_FALSE(t.remove(key(1), &out));
    EXPECT_FALSE(t.replace(key(1), 5));
    EXPECT_EQ(t.size(), 0u);
}

TEST(HashTable, GrowsThroughThePrimeTable)
{
    pointer_table t;
    // (insertion number, bucket count after it)
    const std::map<int, std::uint64_t> steps = {{23, 23}, {24, 53}, {53, 53}, {54, 113},
                                                {114, 251}, {252, 509}, {510, 1019}};
    for (int n = 1; n <= 510; ++n) {
        t.insert(key(n), n);
        auto it = steps.find(n);
        if (it != steps.end()) {
            EXPECT_EQ(t.bucket_count(), it->second) << "after insertion " << n;
        }
    }
    for (int n = 1; n <= 510; ++n) {
        int v = 0;
        ASSERT_TRUE(t.look(key(n), &v));
        EXPECT_EQ(v, n);
    }
    t.clear();
    EXPECT_EQ(t.bucket_count(), 23u);
    EXPECT_EQ(t.size(), 0u);
    EXPECT_FALSE(t.look(key(5), nullptr));
    t.insert(key(5), 5);  // usable again
    EXPECT_TRUE(t.look(key(5), nullptr));
}

TEST(HashTable, ShrinksOnRemovalButNeverBelow23)
{
    pointer_table t;
    for (int n = 1; n <= 30; ++n)
        t.insert(key(n), n);
    ASSERT_EQ(t.bucket_count(), 53u);
    int n = 30;
    while (t.size() > 12) {
        EXPECT_TRUE(t.remove(key(n--), nullptr));
        EXPECT_EQ(t.bucket_count(), 53u) << "with " << t.size() << " entries";
    }
    EXPECT_TRUE(t.remove(key(n--), nullptr));  // 11 left: 4 x 11 < 53 asks for 22
    EXPECT_EQ(t.bucket_count(), 23u);
    while (t.size() > 0)
        t.remove(key(n--), nullptr);
    EXPECT_EQ(t.bucket_count(), 23u);
}

TEST(HashTable, DuplicateKeysLastInsertedFirstUntilARehash)
{
    pointer_table t;
    t.insert(key(7), 1);
    t.insert(key(7), 2);
    EXPECT_EQ(t.size(), 2u);
    int v = 0;
    t.look(key(7), &v);
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(t.remove(key(7), &v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(t.remove(key(7), &v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(t.remove(key(7), &v));

    // A rehash reverses each chain: the value inserted first is found first.
    t.insert(key(7), 1);
    t.insert(key(7), 2);
    for (int n = 100; t.bucket_count() == 23u; ++n)
        t.insert(key(n), n);
    t.look(key(7), &v);
    EXPECT_EQ(v, 1);

    // Removal by value and key: the value must match.
    EXPECT_FALSE(t.remove(3, key(7)));
    EXPECT_TRUE(t.remove(2, key(7)));
    t.look(key(7), &v);
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(t.replace(key(7), 8));
    t.look(key(7), &v);
    EXPECT_EQ(v, 8);
}

TEST(HashTable, ClassKeysAnswerTheirOwnHash)
{
    KLN3_hash_table<class_pair, bool> t;
    t.insert(class_pair(3, 9, 1), true);
    EXPECT_TRUE(t.look(class_pair(9, 3, 2), nullptr));
    EXPECT_TRUE(t.replace(class_pair(9, 3, 3), false));
    bool v = true;
    t.look(class_pair(3, 9, 0), &v);
    EXPECT_FALSE(v);
    EXPECT_FALSE(t.remove(true, class_pair(9, 3, 0)));
    EXPECT_TRUE(t.remove(class_pair(9, 3, 4), nullptr));
    EXPECT_EQ(t.size(), 0u);
    // Negative hashes are taken as unsigned: still one bucket per key.
    t.insert(class_pair(-5, -7, 0), true);
    for (int i = 0; i < 100; ++i)
        t.insert(class_pair(i, -i * 3, i), true);
    EXPECT_TRUE(t.look(class_pair(-7, -5, 0), nullptr));
    EXPECT_TRUE(t.look(class_pair(-147, 49, 0), nullptr));
}

// Random inserts and removals against a reference multiset (seed recorded):
// every stored key stays findable and the bucket count stays a listed prime
// within the band the two tests allow.
TEST(HashTable, RandomisedAgainstAReference)
{
    std::mt19937 rng(7741u);
    pointer_table t;
    std::multimap<int*, int> reference;
    for (int step = 0; step < 20000; ++step) {
        const int k = std::uniform_int_distribution<int>(0, 2999)(rng);
        if (std::uniform_int_distribution<int>(0, 9)(rng) < (step < 10000 ? 6 : 3)) {
            t.insert(key(k), k);
            reference.emplace(key(k), k);
        } else {
            const bool stored = reference.count(key(k)) > 0;
            EXPECT_EQ(t.remove(key(k), nullptr), stored);
            if (stored)
                reference.erase(reference.find(key(k)));
        }
        ASSERT_EQ(t.size(), reference.size());
        ASSERT_TRUE(listed_prime(t.bucket_count()));
        ASSERT_TRUE(t.bucket_count() == 23u || 4 * t.size() >= t.bucket_count() / 2);
    }
    for (int k = 0; k < 3000; ++k)
        EXPECT_EQ(t.look(key(k), nullptr), reference.count(key(k)) > 0);
}

} // namespace
