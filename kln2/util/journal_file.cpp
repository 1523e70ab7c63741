#include "kln2/util/journal_file.h"

#include <atomic>
#include <cstring>

// ---------------------------------------------------------------- safe file

std::size_t QTW_safe_file::write(const void* p, std::size_t size, std::size_t count) const {
    if (stream_ == nullptr || write_ == nullptr)
        return 0;
    return write_(p, size, count, stream_);
}

int QTW_safe_file::flush() const {
    if (stream_ == nullptr || flush_ == nullptr)
        return EOF;
    return flush_(stream_);
}

int QTW_safe_file::close(close_function close_fn) const {
    if (stream_ == nullptr || close_fn == nullptr)
        return EOF;
    return close_fn(stream_);
}

// ---------------------------------------------------------------- line wrapper

QTW_line_wrapper::QTW_line_wrapper(QTW_safe_file* file, std::uint64_t width, bool flush)
    : file_(file), width_(width), buffer_(new char[width]), flush_(flush ? 1 : 0) {}

QTW_line_wrapper::~QTW_line_wrapper() {
    flush();
    delete[] buffer_;
}

void QTW_line_wrapper::flush() {
    if (length_ == 0)
        return;
    if (file_ != nullptr)
        file_->write(buffer_, 1, length_);
    length_ = 0;
    if (flush_ && file_ != nullptr)
        file_->flush();
}

void QTW_line_wrapper::append(const char* data, std::size_t n) {
    std::memcpy(buffer_ + length_, data, n);
    length_ += n;
}

// The buffer is full: write it up to the break, with a continuation mark, and
// keep the rest. The break falls after the last space at or above half the
// width, or at the last place that leaves room for the mark.
void QTW_line_wrapper::break_line() {
    const std::uint64_t start = comment_ ? width_ - 5 : width_ - 3;
    std::uint64_t at = start;
    for (std::uint64_t i = start + 1; i-- > width_ / 2;) {
        if (buffer_[i] == ' ') {
            at = i;
            break;
        }
    }
    if (file_ != nullptr) {
        file_->write(buffer_, 1, at + 1);
        file_->write("\\\n", 1, 2);
    }
    const std::uint64_t rest = width_ - (at + 1);
    std::uint64_t offset = 0;
    if (comment_) {
        // Room for the prefix: the break lies at width - 5 or lower.
        std::memmove(buffer_ + 2, buffer_ + at + 1, rest);
        buffer_[0] = '#';
        buffer_[1] = ' ';
        offset = 2;
    } else {
        std::memmove(buffer_, buffer_ + at + 1, rest);
    }
    length_ = offset + rest;
}

void QTW_line_wrapper::write(const char* data, std::size_t n) {
    if (comment_ && length_ == 0)
        buffer_[length_++] = '#';
    if (n == 1 && length_ < width_) {
        buffer_[length_++] = data[0];
        return;
    }
    while (n > 0) {
        const std::uint64_t room = width_ - length_;
        if (room >= n) {
            append(data, n);
            return;
        }
        append(data, room);
        data += room;
        n -= room;
        break_line();
    }
}

// ---------------------------------------------------------------- journal file

namespace {

// Names of the transmit blocks and their process-wide sequence counters, one
// per pair of start and end kinds. The counters are atomic: entries of
// several threads may open blocks at once.
struct xmit_kind {
    const char* name;
    int counter;
    bool start;
};

constexpr xmit_kind xmit_kinds[] = {
    {"start_eval", 0, true},
    {"end_eval", 0, false},
    {"start_re_eval", 1, true},
    {"end_re_eval", 1, false},
    {"start_move_eval", 2, true},
    {"end_move_eval", 2, false},
    {"start_dyn_eval", 3, true},
    {"end_dyn_eval", 3, false},
    {"start_journal", 4, true},
    {"start_auto_con", 5, true},
    {"end_auto_con", 5, false},
    {"start_auto_dim", 6, true},
    {"end_auto_dim", 6, false},
    {"start_txb_create_offset", 7, true},
    {"end_txb_create_offset", 7, false},
    {"start_txb_edge_approx", 8, true},
    {"end_txb_edge_approx", 8, false},
    {"start_txb_loop_from_subloop", 9, true},
    {"end_txb_loop_from_subloop", 9, false},
    {"start_txb_create_enclosing_loop", 10, true},
    {"end_txb_create_enclosing_loop", 10, false},
};

std::atomic<int> xmit_counters[11];

// Lines of an embedded transmit text are read into a buffer of this size.
constexpr int xmit_line_buffer = 120;

} // namespace

QTW_journal_file::QTW_journal_file(QTW_safe_file* file, bool flush)
    : wrapper_(new QTW_line_wrapper(file, line_width, flush)) {}

QTW_journal_file::QTW_journal_file() = default;

QTW_journal_file::~QTW_journal_file() {
    if (wrapper_ != nullptr) {
        wrapper_->flush();
        delete wrapper_;
        wrapper_ = nullptr;
    }
}

void QTW_journal_file::increment_nesting() {
    nesting_lock_.lock();
    ++nesting_;
    nesting_lock_.unlock();
}

void QTW_journal_file::decrement_nesting() {
    nesting_lock_.lock();
    --nesting_;
    nesting_lock_.unlock();
}

const char* QTW_journal_file::indentation(int nesting) {
    static const char spaces[] = "                ";  // sixteen
    if (nesting <= 1)
        return spaces + 16;
    const int levels = nesting >= 5 ? 4 : nesting - 1;
    return spaces + 16 - 4 * levels;
}

void QTW_journal_file::write_line(const char* data, std::size_t n) {
    if (wrapper_ != nullptr)
        wrapper_->write(data, n);
}

void QTW_journal_file::flush() {
    if (wrapper_ != nullptr)
        wrapper_->flush();
}

void QTW_journal_file::write_piece(const char* text) {
    write_line(text, std::strlen(text));
    flush();
}

void QTW_journal_file::write_comment(const char* text) {
    write_line(indentation(nesting_), std::strlen(indentation(nesting_)));
    write_line("# ", 2);
    if (text != nullptr)
        write_line(text, std::strlen(text));
    write_line("\n", 1);
    flush();
}

void QTW_journal_file::write_xmit(int kind, std::FILE* stream) {
    const char* name = "";
    int number = 0;
    if (kind >= 0 && kind < static_cast<int>(sizeof(xmit_kinds) / sizeof(xmit_kinds[0]))) {
        const xmit_kind& k = xmit_kinds[kind];
        name = k.name;
        number = k.start ? xmit_counters[k.counter].fetch_add(1) + 1
                         : xmit_counters[k.counter].load();
    }

    char header[200];
    std::snprintf(header, sizeof header, "\n%s %s_%d\n", "#XMIT START", name, number);
    write_piece(header);

    if (stream != nullptr) {
        char line[xmit_line_buffer];
        char out[xmit_line_buffer + 1];
        while (std::fgets(line, sizeof line, stream) != nullptr) {
            const std::size_t len = std::strlen(line);
            const bool complete = len > 0 && line[len - 1] == '\n';
            if (!complete && !std::feof(stream))
                break;  // a line longer than the buffer ends the copying
            if (complete)
                line[len - 1] = '\0';
            std::snprintf(out, sizeof out, "%s\n", line);
            write_piece(out);
        }
    }

    char footer[32];
    std::snprintf(footer, sizeof footer, "%s\n\n", "#XMIT END");
    write_piece(footer);
}

bool QTW_journal_file::operator==(const std::FILE* stream) const {
    return wrapper_ != nullptr && wrapper_->my_file() != nullptr && *wrapper_->my_file() == stream;
}
