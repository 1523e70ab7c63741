// The transmit writer: its tags, options, line forms and lists, the
// in-memory buffer, files, and the slots a derived writer fills in.

#include "v6n/debug/xmit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/set.h"
#include "v6n/model/vec3.h"

namespace {

// A writer that collects its text in the buffer.
struct buffered_writer : VZ_xmit_write {
    buffered_writer() { set_use_buffer(); }
    std::string text() const { return buffer() ? std::string(buffer(), static_cast<std::size_t>(buffer_pos())) : ""; }
};

TEST(XmitWrite, TagsAndOptions)
{
    VZ_xmit_write w;
    EXPECT_EQ(w.transmit_tag(), 1);
    EXPECT_EQ(w.next_tag(), 1);
    EXPECT_EQ(w.next_tag(), 2);
    EXPECT_EQ(w.transmit_tag(), 3);
    w.reset_tag();
    EXPECT_EQ(w.next_tag(), 1);
    EXPECT_EQ(w.pass(), 0);

    EXPECT_EQ(w.n_para_segments(), 9);
    EXPECT_TRUE(w.write_instance_data());
    EXPECT_TRUE(w.write_VZ_data());
    EXPECT_TRUE(w.write_JX_data());
    EXPECT_FALSE(w.rnv_or_ylt_mode());

    struct option_case {
        int segments;
        int expected;
    };
    for (const option_case c : {option_case{0, 9}, option_case{-4, 9}, option_case{1, 1}, option_case{25, 25}}) {
        VZ_xmit_write o(false, true, c.segments, true);
        EXPECT_EQ(o.n_para_segments(), c.expected) << c.segments;
        EXPECT_FALSE(o.write_instance_data());
        EXPECT_FALSE(o.write_VZ_data());
        EXPECT_FALSE(o.write_JX_data());
        EXPECT_FALSE(o.rnv_debug_mode());
        EXPECT_TRUE(o.ylt_debug_mode());
        EXPECT_TRUE(o.rnv_or_ylt_mode());
    }
}

TEST(XmitWrite, LineFormsAndTheirLineCount)
{
    buffered_writer w;
    w.write_separator();
    w.write_entry("CLASS CIRCLE", 7);
    w.write_entry("FRADIUS", 2.5);
    w.write_entry("FRADIUS", 1.0, 2.0);
    w.write_entry("FABC", 0.5, -1.0, 3.0);
    w.write_entry("FCENTRE", VZ_vec3(1, 0.25, -2));
    w.write_entry("FAXIS", VZ_vec3(0, 0, 1), 4.0);
    const double four[4] = {1, 2, 3, 4};
    w.write_entry("FBOX", four);
    w.write_entry("FNAME", "name");
    w.write_entry("FLAG");
    EXPECT_EQ(w.line_count(), 10);
    w.write_entry(3);
    w.write_entry(0.1);
    w.write_entry(VZ_vec3(1, 2, 3));
    EXPECT_EQ(w.line_count(), 10) << "continuation lines are not counted";
    w.write_footer();
    EXPECT_EQ(w.line_count(), 11);
    EXPECT_EQ(w.text(),
              "# \n"
              "CLASS CIRCLE 7\n"
              "FRADIUS 2.5 \n"
              "FRADIUS 1 2\n"
              "FABC 0.5 -1 3 \n"
              "FCENTRE 1 0.25 -2\n"
              "FAXIS 0 0 1 4\n"
              "FBOX 1 2 3 4 \n"
              "FNAME name \n"
              "FLAG \n"
              " 3\n"
              " 0.10000000000000000555\n"
              " 1 2 3\n"
              "# end of data \n");
    // The text is followed by a null byte that its length does not count.
    EXPECT_EQ(w.buffer()[w.buffer_pos()], '\0');
}

TEST(XmitWrite, PointersAndTransforms)
{
    buffered_writer w;
    w.write_entry("FPTR", reinterpret_cast<const void*>(std::uintptr_t{0xABC123}));
    w.write_entry("FNULL", static_cast<const void*>(nullptr));
    VZ_transform3 t;
    t.then_translate(VZ_vec3(5, 6, 7));
    w.write_entry("FTRANSFORM", &t);
    std::istringstream lines(w.text());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "FPTR %0000000000ABC123 ");
    std::getline(lines, line);
    EXPECT_EQ(line, "FNULL %0000000000000000 ");
    std::getline(lines, line);
    // The first three rows of the matrix, twelve values.
    double m[4][4];
    t.output(m);
    std::ostringstream expected;
    expected << "FTRANSFORM ";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            char value[64];
            std::snprintf(value, sizeof value, " %.20g", m[r][c]);
            expected << value;
        }
    EXPECT_EQ(line, expected.str());
    EXPECT_NE(line.find(" 5"), std::string::npos);
    EXPECT_EQ(w.line_count(), 3);
}

TEST(XmitWrite, ListsBreakAfterTenValues)
{
    struct list_case {
        int values;
        const char* text;
        int lines;
    };
    const list_case cases[] = {
        {3, "FLIST 1 2 3 \n", 1},
        {10, "FLIST 1 2 3 4 5 6 7 8 9 10\n \n", 2},
        {12, "FLIST 1 2 3 4 5 6 7 8 9 10\n 11 12 \n", 2},
    };
    for (const list_case& c : cases) {
        buffered_writer w;
        w.write_list_head("FLIST");
        for (int i = 1; i <= c.values; ++i)
            w.write_list_entry(i);
        w.write_list_end();
        EXPECT_EQ(w.text(), c.text) << c.values;
        EXPECT_EQ(w.line_count(), c.lines) << c.values;
    }
}

TEST(XmitWrite, TagListsOfSetsAndInstances)
{
    VZ_resolution res;
    VZ_world world(nullptr, &res);
    V6N_set set(nullptr, 1, &world, nullptr);
    V6N_instance_set instance(nullptr, 2, &set, nullptr, &world, nullptr);
    set.set_transmit_tag(4);
    instance.set_transmit_tag(9);
    V6N_primitive prim(nullptr, 3, &world, nullptr);
    prim.set_transmit_tag(12);

    buffered_writer w;
    w.write_list_head("FTAGS");
    w.write_list_set_inst_tags(&set);
    w.write_list_set_inst_tags(&instance);
    w.write_list_prim_inst_tags(&prim, &instance);
    w.write_list_prim_inst_tags(&prim, &set);
    w.write_list_prim_inst_tags(&prim, nullptr);
    w.write_list_end();
    EXPECT_EQ(w.text(), "FTAGS 4 -1 9 4 12 9 12 -1 12 -1\n \n");
}

TEST(XmitWrite, TheBufferGrowsAndIsReused)
{
    buffered_writer w;
    EXPECT_EQ(w.buffer(), nullptr);
    std::string expected;
    for (int i = 0; i < 500; ++i) {
        w.write_entry("FVALUE", i * 0.5);
        char line[64];
        std::snprintf(line, sizeof line, "FVALUE %.20g \n", i * 0.5);
        expected += line;
    }
    EXPECT_EQ(w.text(), expected);
    const char* grown = w.buffer();
    w.reset_buffer_pos();
    EXPECT_EQ(w.buffer_pos(), 0);
    w.write_entry("FAGAIN");
    EXPECT_EQ(w.buffer(), grown) << "the capacity stays";
    EXPECT_EQ(w.text(), "FAGAIN \n");
}

std::string file_text(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(XmitWrite, FilesWithAndWithoutHeader)
{
    VZ_xmit_write missing;
    EXPECT_FALSE(missing.open("/nonexistent-directory-of-the-tests/x.txt", false));

    char path[] = "/tmp/v6n_xmit_test_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);

    {
        VZ_xmit_write w;
        ASSERT_TRUE(w.open(path, true));
        w.close();
        EXPECT_EQ(file_text(path), "");
    }
    {
        VZ_xmit_write w;
        ASSERT_TRUE(w.open(path, false));
        EXPECT_EQ(w.line_count(), 2);
        w.write_separator();
        w.write_footer();
        EXPECT_EQ(w.line_count(), 4);
        w.close();
        const std::string text = file_text(path);
        ASSERT_EQ(text[0], '#');
        const std::size_t first_end = text.find('\n');
        ASSERT_NE(first_end, std::string::npos);
        EXPECT_NE(text.find(path), std::string::npos) << "the header names the file";
        EXPECT_EQ(text.substr(first_end + 1), "# For version and resolution see below. \n# \n# end of data \n");
    }
    std::remove(path);
}

// A derived writer switches a mode on for good through the virtual slots.
struct motion_writer : buffered_writer {
    int rnv_calls = 0;
    int ylt_calls = 0;
    bool motion = false;
    bool constraint = false;
    bool rnv_mode() override { return motion; }
    bool ylt_mode() override { return constraint; }
    bool write_rnv_data(V6N_primitive*, VZ_cvec*) override { return ++rnv_calls > 0; }
    bool write_ylt_data(V6N_primitive*, VZ_cvec*) override { return ++ylt_calls > 0; }
};

TEST(XmitWrite, ModesAreAskedThroughTheVirtualSlots)
{
    motion_writer w;
    EXPECT_FALSE(w.rnv_or_ylt_mode());
    w.write_rnv_and_ylt_data(nullptr, nullptr);
    EXPECT_EQ(w.rnv_calls + w.ylt_calls, 0);
    w.constraint = true;
    EXPECT_TRUE(w.rnv_or_ylt_mode());
    w.write_rnv_and_ylt_data(nullptr, nullptr);
    EXPECT_EQ(w.ylt_calls, 1);
    w.motion = true;
    w.write_rnv_and_ylt_data(nullptr, nullptr);
    EXPECT_EQ(w.rnv_calls, 1);
    EXPECT_EQ(w.ylt_calls, 1) << "the motion side comes first";
    EXPECT_FALSE(w.rnv_debug_mode()) << "the flags stay as constructed";

    // The base writes nothing and answers false.
    buffered_writer base;
    EXPECT_FALSE(base.write_rnv_data(nullptr, nullptr));
    EXPECT_FALSE(base.write_ylt_data(nullptr, nullptr));
    base.write_set_geom(nullptr);
    EXPECT_EQ(base.buffer_pos(), 0);
}

}  // namespace
