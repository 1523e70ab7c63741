#include "kln3/base/version.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<KLN3_version> entries(const KLN3_version_list& list)
{
    std::vector<KLN3_version> v;
    for (int i = 0; i < list.count(); ++i)
        v.push_back(list.at(i));
    return v;
}

TEST(Version, OrderIsLexicographic)
{
    const KLN3_version current(55, 2, 0);
    EXPECT_TRUE(current > KLN3_version(55, 1, 9));
    EXPECT_TRUE(current > KLN3_version(54, 9, 9));
    EXPECT_TRUE(current >= KLN3_version(55, 2, 0));
    EXPECT_FALSE(current > KLN3_version(55, 2, 0));
    EXPECT_FALSE(KLN3_version(55, 1, 9) >= current);
    EXPECT_TRUE(KLN3_version(1, 1, 1) > KLN3_version(1, 1, 0));
    EXPECT_FALSE(KLN3_version(1, 0, 9) > KLN3_version(1, 1, 0));
    EXPECT_TRUE(current != KLN3_version(55, 2, 1));
    EXPECT_TRUE(current.equal_major_minor(KLN3_version(55, 2, 7)));
    EXPECT_FALSE(current.equal_major_minor(KLN3_version(55, 3, 0)));
    EXPECT_TRUE(KLN3_version() == KLN3_version(0, 0, 0));
}

TEST(Version, ConvertsToAndFromThePublicRecord)
{
    const KLN3_version v(KLN3_version_info{3, 4, 5});
    const KLN3_version_info info = v.convert_to_version_info();
    EXPECT_EQ(info.major_version, 3);
    EXPECT_EQ(info.minor_version, 4);
    EXPECT_EQ(info.patch_version, 5);
    KLN3_version w;
    w.set_major(9);
    w.set_minor(8);
    w.set_patch(7);
    EXPECT_EQ(w, KLN3_version(9, 8, 7));
    EXPECT_EQ(w.major_vers() * 100 + w.minor_vers() * 10 + w.patch_vers(), 987);
}

TEST(VersionList, StaysSortedNewestFirstWithoutDuplicates)
{
    KLN3_version_list list;
    EXPECT_TRUE(list.insert(KLN3_version(1, 1, 1)));
    EXPECT_TRUE(list.insert(KLN3_version(55, 2, 0)));
    EXPECT_FALSE(list.insert(KLN3_version(1, 1, 1)));
    EXPECT_TRUE(list.insert(KLN3_version(2, 0, 0)));
    EXPECT_TRUE(list.insert(KLN3_version(0, 9, 0)));
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(entries(list), (std::vector<KLN3_version>{{55, 2, 0}, {2, 0, 0}, {1, 1, 1}, {0, 9, 0}}));
    EXPECT_TRUE(list.contains(KLN3_version(2, 0, 0)));
    EXPECT_FALSE(list.contains(KLN3_version(2, 0, 1)));
}

TEST(BehaviourVersioning, InitialiseReproducesTheLibraryVersion)
{
    KLN3_behaviour_versioning v;
    v.initialise();
    EXPECT_EQ(v.library_version(), KLN3_version(55, 2, 0));
    EXPECT_EQ(v.first_version(), KLN3_version(1, 1, 1));
    EXPECT_EQ(v.latest_version(), KLN3_version(55, 2, 0));
    EXPECT_EQ(v.behaviour_version(), KLN3_version(55, 2, 0));
    EXPECT_EQ(entries(v.known_versions()), (std::vector<KLN3_version>{{55, 2, 0}, {1, 1, 1}}));
    EXPECT_FALSE(v.reserved_query());

    v.insert_known_version(KLN3_version(2, 0, 0));
    EXPECT_EQ(entries(v.known_versions()),
              (std::vector<KLN3_version>{{55, 2, 0}, {2, 0, 0}, {1, 1, 1}}));
    v.set_behaviour_version(KLN3_version(2, 0, 0));
    EXPECT_EQ(v.behaviour_version(), KLN3_version(2, 0, 0));
}

// A versioning of a later release: its own library version and one more
// registered behaviour, through the virtual operations.
struct later_versioning : KLN3_behaviour_versioning {
    void set_library_version() override { library_version_ = KLN3_version(56, 0, 0); }
    void register_versions() override
    {
        KLN3_behaviour_versioning::register_versions();
        known_versions_->insert(KLN3_version(55, 2, 0));
    }
};

TEST(BehaviourVersioning, DerivedVersioningsHookIntoInitialise)
{
    later_versioning v;
    v.initialise();
    EXPECT_EQ(entries(v.known_versions()),
              (std::vector<KLN3_version>{{56, 0, 0}, {55, 2, 0}, {1, 1, 1}}));
    EXPECT_EQ(v.behaviour_version(), KLN3_version(56, 0, 0));
}

} // namespace
