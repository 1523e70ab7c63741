#include "kln3/base/sign_elt.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

// The members reached by walking the ring from the root's ring entry.
std::set<KLN3_eq_elt*> ring_of(KLN3_eq_elt* e)
{
    KLN3_eq_elt* root = e->find_root();
    std::set<KLN3_eq_elt*> seen;
    KLN3_eq_elt* start = root->link();
    KLN3_eq_elt* m = start;
    do {
        EXPECT_TRUE(seen.insert(m).second) << "visited twice";
        m = m->ring_next();
    } while (m != start && seen.size() <= 1000);
    return seen;
}

TEST(SignElt, FreshElementIsAClassOfItsOwn)
{
    KLN3_sign_elt a;
    EXPECT_TRUE(a.is_root());
    EXPECT_EQ(a.class_size(), 1);
    EXPECT_EQ(a.sign(), 1);
    EXPECT_EQ(a.find_root(), &a);
    EXPECT_EQ(a.relative_sign(&a), 1);
    EXPECT_EQ(ring_of(&a), std::set<KLN3_eq_elt*>{&a});
}

TEST(SignElt, OppositeJoinsCompose)
{
    KLN3_sign_elt a, b, c;
    a.join_signed(&b, -1);
    EXPECT_EQ(a.relative_sign(&b), -1);
    EXPECT_EQ(b.relative_sign(&a), -1);
    c.join_signed(&b, -1);
    EXPECT_EQ(a.relative_sign(&c), 1);
    EXPECT_EQ(c.relative_sign(&a), 1);
    EXPECT_EQ(c.relative_sign(&b), -1);
}

TEST(SignElt, RelationZeroAndSeparateClasses)
{
    KLN3_sign_elt a, b;
    a.join_signed(&b, 0);
    EXPECT_EQ(a.relative_sign(&b), 0);
    EXPECT_TRUE(a.is_root());
    EXPECT_TRUE(b.is_root());
}

TEST(SignElt, JoiningWithinOneClassChangesNothing)
{
    KLN3_sign_elt a, b;
    a.join_signed(&b, 1);
    KLN3_eq_elt* root = a.find_root();
    a.join_signed(&b, -1);  // contradicts, but they are one class already
    a.join(&b);
    EXPECT_EQ(a.find_root(), root);
    EXPECT_EQ(root->class_size(), 2);
    EXPECT_EQ(a.relative_sign(&b), 1);
}

TEST(SignElt, LargerClassSurvivesAndTheRingsMerge)
{
    KLN3_sign_elt e[8];
    for (int i = 1; i < 3; ++i)
        e[0].join_signed(&e[i], 1);  // class of 3
    for (int i = 4; i < 8; ++i)
        e[3].join_signed(&e[i], -1);  // class of 5
    KLN3_eq_elt* big_root = e[3].find_root();
    EXPECT_EQ(big_root->class_size(), 5);
    e[0].join_signed(&e[3], 1);
    EXPECT_EQ(e[0].find_root(), big_root);
    EXPECT_EQ(big_root->class_size(), 8);
    std::set<KLN3_eq_elt*> all;
    for (KLN3_sign_elt& x : e)
        all.insert(&x);
    EXPECT_EQ(ring_of(&e[5]), all);
    for (KLN3_sign_elt& x : e)
        EXPECT_EQ(x.class_root(), big_root);
}

// Random joins against a brute-force record of each element's sign in its
// class, with a recorded seed.
TEST(SignElt, RandomJoinsAgreeWithBruteForce)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 20; ++round) {
        const int n = 40;
        std::vector<KLN3_sign_elt> elts(n);
        std::vector<int> cls(n), sign(n, 1);
        for (int i = 0; i < n; ++i)
            cls[i] = i;
        for (int step = 0; step < 60; ++step) {
            const int i = static_cast<int>(rng() % n), j = static_cast<int>(rng() % n);
            const int rel = static_cast<int>(rng() % 3) - 1;
            elts[i].join_signed(&elts[j], rel);
            if (rel != 0 && cls[i] != cls[j]) {
                // Flip j's class when needed so that sign[i] * sign[j] = rel.
                const int flip = sign[i] * sign[j] == rel ? 1 : -1;
                const int old = cls[j];
                for (int k = 0; k < n; ++k)
                    if (cls[k] == old) {
                        cls[k] = cls[i];
                        sign[k] *= flip;
                    }
            }
            const int a = static_cast<int>(rng() % n), b = static_cast<int>(rng() % n);
            const int expected = cls[a] != cls[b] ? 0 : sign[a] * sign[b];
            ASSERT_EQ(elts[a].relative_sign(&elts[b]), expected) << "round " << round << " step " << step;
        }
        // Every root's sign is +1 between unions, and sizes add up.
        int total = 0;
        for (KLN3_sign_elt& e : elts)
            if (e.is_root()) {
                EXPECT_EQ(e.sign(), 1);
                total += e.class_size();
            }
        EXPECT_EQ(total, n);
    }
}

} // namespace
