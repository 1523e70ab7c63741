#include "kln2/util/prime.h"
#include "kln2/util/void_star_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

bool is_prime(unsigned v)
{
    if (v < 2)
        return false;
    for (unsigned d = 2; d * d <= v; ++d)
        if (v % d == 0)
            return false;
    return true;
}

TEST(Prime, FindPrimeIsTheNextPrimeAboveN)
{
    const int small[] = {-5, 0, 1, 2};
    for (int n : small)
        EXPECT_EQ(QTW_FindPrime(n), 3u) << n;
    EXPECT_EQ(QTW_FindPrime(3), 5u);
    EXPECT_EQ(QTW_FindPrime(4), 5u);
    EXPECT_EQ(QTW_FindPrime(7), 11u);
    EXPECT_EQ(QTW_FindPrime(10), 11u);
    EXPECT_EQ(QTW_FindPrime(24), 29u);
    EXPECT_EQ(QTW_FindPrime(1000), 1009u);
    for (int n = 3; n < 3000; ++n) {
        const unsigned p = QTW_FindPrime(n);
        ASSERT_TRUE(is_prime(p)) << n;
        ASSERT_GT(p, static_cast<unsigned>(n));
        for (unsigned q = n + 1; q < p; ++q)
            ASSERT_FALSE(is_prime(q)) << n;
    }
}

TEST(Prime, HashesKeepTheLow32Bits)
{
    EXPECT_EQ(QTW_HashOfUInt(12345u), 12345u);
    EXPECT_EQ(QTW_HashOfULong(0x1234567890ABCDEFul), 0x90ABCDEFu);
    EXPECT_EQ(QTW_HashOfULong(0xFFFFFFFFul), 0xFFFFFFFFu);
    static char block[8];
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(block);
    const void* p = reinterpret_cast<const void*>(base);
    const void* q = reinterpret_cast<const void*>(base + (std::uintptr_t(1) << 32));
    EXPECT_EQ(QTW_HashOfAddress(p), QTW_HashOfAddress(q));
    EXPECT_EQ(QTW_HashOfAddress(p), static_cast<unsigned>(base & 0xFFFFFFFFu));
}

TEST(VoidStarTable, GrowsThroughThePrimeSizes)
{
    static int keys[200];
    QTW_VoidStarTable t;
    EXPECT_EQ(t.bucket_count(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(t.insert(&keys[i], &keys[i + 1]));
    EXPECT_EQ(t.bucket_count(), 3u);
    EXPECT_TRUE(t.insert(&keys[3], nullptr));
    EXPECT_EQ(t.bucket_count(), 7u);
    // Further growth: 7 -> 17 -> 37 -> 79 -> 163 -> 331.
    std::vector<unsigned> sizes{7u};
    for (int i = 4; i < 200; ++i) {
        t.insert(&keys[i], &keys[i]);
        if (t.bucket_count() != sizes.back())
            sizes.push_back(t.bucket_count());
        EXPECT_LE(t.size(), t.bucket_count());
    }
    EXPECT_EQ(sizes, (std::vector<unsigned>{7u, 17u, 37u, 79u, 163u, 331u}));
    EXPECT_EQ(t.size(), 200u);
    for (int i = 4; i < 200; ++i) {
        void* v = nullptr;
        ASSERT_TRUE(t.look(&keys[i], &v));
        EXPECT_EQ(v, &keys[i]);
    }
    void* v = nullptr;
    EXPECT_TRUE(t.look(&keys[0], &v));
    EXPECT_EQ(v, &keys[1]);
    EXPECT_EQ(t.look(&v), nullptr);
}

TEST(VoidStarTable, UniqueKeysAndDuplicates)
{
    int k, a, b, c;
    QTW_VoidStarTable unique;
    EXPECT_TRUE(unique.insert(&k, &a));
    EXPECT_FALSE(unique.insert(&k, &b));
    void* v = nullptr;
    unique.look(&k, &v);
    EXPECT_EQ(v, &a);
    EXPECT_EQ(unique.look_again(&k, unique.look(&k)), nullptr);

    QTW_VoidStarTable dup(true, 10);
    EXPECT_EQ(dup.bucket_count(), 11u);
    dup.insert(&k, &a);
    dup.insert(&k, &b);
    dup.insert(&k, &c);
    QTW_VoidStarTableEntry* e = dup.look(&k);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value, &c);
    e = dup.look_again(&k, e);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value, &b);
    e = dup.look_again(&k, e);
    EXPECT_EQ(e->value, &a);
    EXPECT_EQ(dup.look_again(&k, e), nullptr);
    EXPECT_EQ(dup.remove_all_of_key(&k), 3u);
    EXPECT_EQ(dup.size(), 0u);
}

TEST(VoidStarTable, RemovalPopAndIteration)
{
    static int keys[10];
    QTW_VoidStarTable t;
    QTW_VoidStarTableIter empty = t.iterator();
    EXPECT_FALSE(empty.more());
    void* v = nullptr;
    EXPECT_FALSE(t.pop(&v));
    EXPECT_FALSE(t.remove_entry(nullptr));
    for (int i = 0; i < 10; ++i)
        t.insert(&keys[i], &keys[9 - i]);
    std::set<const void*> seen;
    int positions = 0;
    for (QTW_VoidStarTableIter it = t.iterator(); it.more(); it.next()) {
        ++positions;
        EXPECT_EQ(it.position(), positions);
        seen.insert(it.key_const());
        const int i = static_cast<int>(static_cast<const int*>(it.key_const()) - keys);
        EXPECT_EQ(it.value_const(), &keys[9 - i]);
    }
    EXPECT_EQ(positions, 10);
    EXPECT_EQ(seen.size(), 10u);

    // Writing through an iterator changes the stored value; the entry it lands
    // on depends on the key addresses, so put the value back afterwards.
    QTW_VoidStarTableIter* it = t.newIterator();
    void* const saved = it->value();
    it->value() = nullptr;
    EXPECT_EQ(t.look(it->key_const())->value, nullptr);
    it->value() = saved;
    delete it;

    EXPECT_TRUE(t.remove_one(&keys[3], &v));
    EXPECT_EQ(v, &keys[6]);
    EXPECT_FALSE(t.remove_one(&keys[3], &v));
    EXPECT_TRUE(t.remove_entry(t.look(&keys[4])));
    EXPECT_EQ(t.size(), 8u);
    int popped = 0;
    while (t.pop(&v))
        ++popped;
    EXPECT_EQ(popped, 8);
    t.insert(&keys[0], nullptr);
    t.clear();
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.look(&keys[0]), nullptr);
}

}  // namespace
