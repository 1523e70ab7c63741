#include "kln2/util/journal_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A journal stream in memory: a temporary file read back as text.
class temp_stream {
public:
    temp_stream() : f_(std::tmpfile()) { file.set(f_, std::fwrite, std::fflush); }
    ~temp_stream() {
        if (f_ != nullptr)
            std::fclose(f_);
    }
    std::string text() {
        std::fflush(f_);
        const long end = std::ftell(f_);
        std::string out(static_cast<std::size_t>(end), '\0');
        std::rewind(f_);
        const std::size_t n = std::fread(out.data(), 1, out.size(), f_);
        out.resize(n);
        std::fseek(f_, 0, SEEK_END);
        return out;
    }
    std::FILE* raw() const { return f_; }
    QTW_safe_file file;

private:
    std::FILE* f_;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

TEST(QtwLineWrapper, LongTokenBreaksAt118) {
    temp_stream s;
    QTW_line_wrapper w(&s.file, 120, false);
    const std::string token(300, 'x');
    w.write(token.data(), token.size());
    // Two physical lines of 118 characters and a backslash; 64 stay buffered.
    const std::string written = s.text();
    const std::string line = std::string(118, 'x') + "\\\n";
    EXPECT_EQ(written, line + line);
    w.flush();
    EXPECT_EQ(s.text(), line + line + std::string(64, 'x'));
}

TEST(QtwLineWrapper, BreaksAfterLastSpace) {
    temp_stream s;
    QTW_line_wrapper w(&s.file, 120, false);
    std::string words;
    for (int i = 0; i < 30; ++i)
        words += "word" + std::to_string(i % 10) + " ";  // 6 characters each
    w.write(words.data(), words.size());
    w.flush();
    const auto lines = lines_of(s.text());
    ASSERT_GE(lines.size(), 2u);
    // The first break follows the last space at or below index 117: the line
    // keeps that space and then the backslash.
    const std::string& first = lines[0];
    EXPECT_EQ(first.back(), '\\');
    EXPECT_EQ(first[first.size() - 2], ' ');
    EXPECT_LE(first.size() - 1, 118u);
    EXPECT_EQ(first.size() - 1, 114u);  // 19 words end at index 113
    // Nothing is lost: the pieces join back into the text.
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i)
        joined += i + 1 < lines.size() ? lines[i].substr(0, lines[i].size() - 1) : lines[i];
    EXPECT_EQ(joined, words);
}

TEST(QtwLineWrapper, CommentModeContinuations) {
    temp_stream s;
    QTW_line_wrapper w(&s.file, 120, false);
    w.set_comment(true);
    const std::string token(400, 'c');
    w.write(token.data(), token.size());
    w.flush();
    const auto lines = lines_of(s.text());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0][0], '#');
    std::size_t payload = lines[0].size() - 2;  // '#' and the backslash
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, 2), "# ") << i;
        payload += lines[i].size() - 2 - (i + 1 < lines.size() ? 1 : 0);
    }
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].back(), '\\');
        EXPECT_LE(lines[i].size() - 1, 116u) << i;
    }
    EXPECT_EQ(payload, 400u);
}

TEST(QtwJournalFile, CommentsAndIndentation) {
    temp_stream s;
    {
        QTW_journal_file f(&s.file, false);
        f.write_comment("top");
        f.increment_nesting();
        f.increment_nesting();
        f.write_comment("nested");
        for (int i = 0; i < 5; ++i)
            f.increment_nesting();
        f.write_comment("deep");
    }
    EXPECT_EQ(s.text(), "# top\n    # nested\n                # deep\n");
    EXPECT_STREQ(QTW_journal_file::indentation(1), "");
    EXPECT_STREQ(QTW_journal_file::indentation(3), "        ");
    EXPECT_STREQ(QTW_journal_file::indentation(4), "            ");
}

TEST(QtwJournalFile, DestructionWritesRestButKeepsStreamOpen) {
    temp_stream s;
    QTW_journal_file* f = new QTW_journal_file(&s.file, false);
    f->write_line("partial", 7);
    EXPECT_EQ(s.text(), "");
    EXPECT_TRUE(*f == s.raw());
    delete f;
    EXPECT_EQ(s.text(), "partial");
    // The stream is still usable.
    EXPECT_EQ(std::fputs("!", s.raw()), 1);
    EXPECT_EQ(s.text(), "partial!");
}

// A journal file of a derived kind that records its destruction.
class recording_journal_file : public QTW_null_journal_file {
public:
    explicit recording_journal_file(bool* destroyed) : destroyed_(destroyed) {}
    ~recording_journal_file() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST(QtwJournalFile, DeletedThroughBaseRunsDerivedDestructor) {
    // Journal files are owned and deleted through the base class.
    static_assert(std::has_virtual_destructor_v<QTW_journal_file>);
    bool destroyed = false;
    QTW_journal_file* f = new recording_journal_file(&destroyed);
    f->write_line("x", 1);
    f->write_comment("nothing");
    delete f;
    EXPECT_TRUE(destroyed);
}

TEST(QtwJournalFile, XmitBlocksNumberedPerKindPair) {
    temp_stream s;
    QTW_journal_file f(&s.file, false);
    std::FILE* body = std::tmpfile();
    std::fputs("CLASS point\nX 1\n", body);
    std::rewind(body);
    f.write_xmit(QTW_XMIT_START_EVAL, body);
    f.write_xmit(QTW_XMIT_START_EVAL, nullptr);
    f.write_xmit(QTW_XMIT_END_EVAL, nullptr);
    f.write_xmit(99, nullptr);
    std::fclose(body);
    const auto lines = lines_of(s.text());
    // Numbers are process-wide: read the first and check the sequence.
    ASSERT_GE(lines.size(), 2u);
    const std::string prefix = "#XMIT START start_eval_";
    ASSERT_EQ(lines[1].substr(0, prefix.size()), prefix);
    const int first = std::stoi(lines[1].substr(prefix.size()));
    const std::string expected = "\n#XMIT START start_eval_" + std::to_string(first) +
                                 "\nCLASS point\nX 1\n#XMIT END\n\n"
                                 "\n#XMIT START start_eval_" + std::to_string(first + 1) +
                                 "\n#XMIT END\n\n"
                                 "\n#XMIT START end_eval_" + std::to_string(first + 1) +
                                 "\n#XMIT END\n\n"
                                 "\n#XMIT START _0\n#XMIT END\n\n";
    EXPECT_EQ(s.text(), expected);
}

TEST(QtwJournalFile, XmitLineTooLongEndsCopying) {
    temp_stream s;
    QTW_journal_file f(&s.file, false);
    std::FILE* body = std::tmpfile();
    std::fputs("short\n", body);
    std::fputs((std::string(150, 'L') + "\n").c_str(), body);
    std::fputs("after\n", body);
    std::rewind(body);
    f.write_xmit(QTW_XMIT_START_JOURNAL, body);
    std::fclose(body);
    const std::string text = s.text();
    EXPECT_NE(text.find("\nshort\n#XMIT END\n\n"), std::string::npos);
    EXPECT_EQ(text.find("after"), std::string::npos);
    EXPECT_EQ(text.find('L'), std::string::npos);
}

TEST(QtwNullJournalFile, WritesNothing) {
    QTW_null_journal_file f;
    EXPECT_EQ(f.last_line(), 0);
    EXPECT_EQ(f.line_wrapper(), nullptr);
    f.write_line("abc", 3);
    f.flush();
    f.increment_nesting();
    EXPECT_EQ(f.nesting(), 1);
}

} // namespace
