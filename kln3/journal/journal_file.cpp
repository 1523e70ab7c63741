#include "kln3/journal/journal_file.h"

#include "kln3/journal/journaller.h"

#include <cstring>
#include <string>

namespace {

char* copy_text(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Transmit lines are embedded in pieces that never fill the line buffer, so
// that they are never wrapped.
constexpr std::size_t xmit_piece = 99;

struct xmit_block {
    const char* name;
    bool next;  // next: advance the counter first; else use it as it stands
};

// The block name, and the number of the block, of each embedding event.
xmit_block block_of(KLN3_xmit_in_jou event, KLN3_write_xmit_data& d, int* number)
{
    switch (event) {
    case KLN3_XMIT_START_EVAL: *number = d.next_eval_num(); return {"start_eval", true};
    case KLN3_XMIT_END_EVAL: *number = d.current_eval_num(); return {"end_eval", false};
    case KLN3_XMIT_START_RE_EVAL: *number = d.next_re_eval_num(); return {"start_re_eval", true};
    case KLN3_XMIT_END_RE_EVAL: *number = d.current_re_eval_num(); return {"end_re_eval", false};
    case KLN3_XMIT_START_MOVE_EVAL: *number = d.next_move_eval_num(); return {"start_move_eval", true};
    case KLN3_XMIT_END_MOVE_EVAL: *number = d.current_move_eval_num(); return {"end_move_eval", false};
    case KLN3_XMIT_START_DYN_EVAL: *number = d.next_dyn_eval_num(); return {"start_dyn_eval", true};
    case KLN3_XMIT_END_DYN_EVAL: *number = d.current_dyn_eval_num(); return {"end_dyn_eval", false};
    case KLN3_XMIT_START_JOURNAL: *number = d.next_start_jou_num(); return {"start_journal", true};
    case KLN3_XMIT_RNV_START: *number = d.next_rnv_xmit(); return {"rnv_start", true};
    case KLN3_XMIT_RNV_CONTINUE: *number = d.next_rnv_xmit(); return {"rnv_continue", true};
    case KLN3_XMIT_RNV_END: *number = d.next_rnv_xmit(); return {"rnv_end", true};
    case KLN3_XMIT_YLT_CONTINUE: *number = d.next_ylt_xmit(); return {"ylt_continue", true};
    case KLN3_XMIT_START_ADD_BONDS: *number = d.next_ylt_xmit(); return {"start_add_bonds", true};
    case KLN3_XMIT_END_ADD_BONDS: *number = d.current_ylt_xmit(); return {"end_add_bonds", false};
    case KLN3_XMIT_START_ADD_DESIRED: *number = d.next_ylt_xmit(); return {"start_add_desired", true};
    case KLN3_XMIT_END_ADD_DESIRED: *number = d.current_ylt_xmit(); return {"end_add_desired", false};
    case KLN3_XMIT_YLT_START_AUTODEFINE: *number = d.next_ylt_xmit(); return {"start_autodefine", true};
    case KLN3_XMIT_YLT_END_AUTODEFINE: *number = d.current_ylt_xmit(); return {"end_autodefine", false};
    case KLN3_XMIT_START_YLT_SOLVE: *number = d.next_ylt_xmit(); return {"start_ylt_solve", true};
    case KLN3_XMIT_END_YLT_SOLVE: *number = d.current_ylt_xmit(); return {"end_ylt_solve", false};
    case KLN3_XMIT_END_YLT_FIND_REL: *number = d.next_ylt_xmit(); return {"end_ylt_find_rel", true};
    case KLN3_XMIT_ADD_BONDS_DATA: *number = d.next_ylt_xmit(); return {"add_bonds_data", true};
    case KLN3_XMIT_HWK_START_AUTODEFINE: *number = d.next_hwk_xmit(); return {"start_autodefine", true};
    case KLN3_XMIT_HWK_END_AUTODEFINE: *number = d.current_hwk_xmit(); return {"end_autodefine", false};
    case KLN3_XMIT_START_CONFIGURE_MODEL: *number = d.next_hwk_xmit(); return {"start_configure_model", true};
    case KLN3_XMIT_END_CONFIGURE_MODEL: *number = d.current_hwk_xmit(); return {"end_configure_model", false};
    }
    *number = 0;
    return {"unknown", false};
}

} // namespace

KLN3_safe_file::KLN3_safe_file() : file(nullptr), write(std::fwrite), flush(std::fflush) {}

KLN3_safe_file::KLN3_safe_file(const char* path, const char* mode)
    : file(path && mode ? std::fopen(path, mode) : nullptr), write(std::fwrite), flush(std::fflush)
{
}

KLN3_safe_file::KLN3_safe_file(std::FILE* f, KLN3_write_function w, KLN3_flush_function fl)
    : file(f), write(w ? w : std::fwrite), flush(fl ? fl : std::fflush)
{
}

KLN3_line_buffer::KLN3_line_buffer(const KLN3_safe_file& f)
    : file_(f.file), write_(f.write), flush_(f.flush), width_(default_width), buffer_(new char[default_width])
{
}

KLN3_line_buffer::~KLN3_line_buffer()
{
    delete[] buffer_;
}

void KLN3_line_buffer::put(const char* text, std::size_t n)
{
    if (file_ && n > 0)
        write_(text, 1, n, file_);
}

void KLN3_line_buffer::flush()
{
    put(buffer_, length_);
    length_ = 0;
    if (file_)
        flush_(file_);
}

void KLN3_line_buffer::write(const char* text, std::size_t n, const char* prefix)
{
    const std::size_t prefix_length = prefix ? std::strlen(prefix) : 0;
    if (prefix && length_ == 0) {
        std::memcpy(buffer_, prefix, prefix_length);
        length_ = prefix_length;
    }
    if (n == 1 && length_ < width_) {
        buffer_[length_++] = *text;
        return;
    }
    while (n > 0) {
        const std::size_t free_space = width_ - length_;
        if (n <= free_space) {
            std::memcpy(buffer_ + length_, text, n);
            length_ += n;
            return;
        }
        std::memcpy(buffer_ + length_, text, free_space);
        text += free_space;
        n -= free_space;
        length_ = width_;

        // Break after the last blank in [width/2, width-3], or after
        // width-3 when the range holds none; the break leaves room for the
        // backslash and the newline within the width.
        std::size_t end = width_ - 2;
        for (std::size_t p = width_ - 3 + 1; p-- > width_ / 2;) {
            if (buffer_[p] == ' ') {
                end = p + 1;
                break;
            }
        }
        put(buffer_, end);
        put("\\\n", 2);
        const std::size_t rest = width_ - end;
        std::memmove(buffer_ + prefix_length, buffer_ + end, rest);
        if (prefix)
            std::memcpy(buffer_, prefix, prefix_length);
        length_ = prefix_length + rest;
    }
}

KLN3_journal_file::KLN3_journal_file(const KLN3_safe_file& f, KLN3_journaller* owner, const char* name)
    : journaller_(owner), name_(copy_text(name)), buffer_(new KLN3_line_buffer(f))
{
}

KLN3_journal_file::~KLN3_journal_file()
{
    if (buffer_->length() > 0)
        buffer_->flush();
    delete buffer_;
    delete[] name_;
}

void KLN3_journal_file::increment_nesting()
{
    nesting_lock_.lock();
    ++nesting_;
    nesting_lock_.unlock();
}

int KLN3_journal_file::nesting() const
{
    nesting_lock_.lock();
    const int n = nesting_;
    nesting_lock_.unlock();
    return n;
}

void KLN3_journal_file::decrement_nesting()
{
    nesting_lock_.lock();
    --nesting_;
    nesting_lock_.unlock();
}

const char* KLN3_journal_file::indentation(int nesting)
{
    static const char blanks[] = "                ";  // sixteen
    if (nesting < 2)
        return blanks + 16;
    if (nesting >= 5)
        return blanks;
    return blanks + 16 - 4 * (nesting - 1);
}

void KLN3_journal_file::write_text(const char* text, const char* prefix)
{
    buffer_->write(text, std::strlen(text), prefix);
}

void KLN3_journal_file::write_blank()
{
    write_text("\n");
    buffer_->flush();
}

void KLN3_journal_file::write_comment(const char* text)
{
    write_text(indentation(nesting()));
    write_text("# ");
    write_text(text ? text : "");
    write_text("\n");
    buffer_->flush();
}

void KLN3_journal_file::write_comment(const char* name, const char* text)
{
    if (!text)
        return;
    write_text(indentation(nesting()));
    write_text("#");
    write_text(name ? name : "");
    write_text(" ");
    write_text(text);
    write_text("\n");
    buffer_->flush();
}

void KLN3_journal_file::write_warning(const char* name, const char* text)
{
    static const char prefix[] = "### ";
    write_text(name ? name : "", prefix);
    write_text(": ", prefix);
    write_text(text ? text : "", prefix);
    write_text("\n", prefix);
    buffer_->flush();
}

void KLN3_journal_file::write_xmit(KLN3_xmit_in_jou event, std::istream& text)
{
    int number = 0;
    KLN3_write_xmit_data spare;
    KLN3_write_xmit_data& counters = journaller_ ? *journaller_->write_xmit_data() : spare;
    const xmit_block block = block_of(event, counters, &number);

    char head[128];
    std::snprintf(head, sizeof head, "\n%s %s_%d\n", "#XMIT START", block.name, number);
    write_text(head);
    buffer_->flush();

    text.clear();
    text.seekg(0);
    std::string line;
    while (std::getline(text, line)) {
        line += '\n';
        for (std::size_t at = 0; at < line.size(); at += xmit_piece) {
            const std::size_t n = line.size() - at < xmit_piece ? line.size() - at : xmit_piece;
            buffer_->write(line.data() + at, n);
            buffer_->flush();
        }
    }

    char tail[32];
    std::snprintf(tail, sizeof tail, "%s\n\n", "#XMIT END");
    write_text(tail);
    buffer_->flush();
}
