#include "kln2/util/string.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const char empty_text[1] = {'\0'};

// Formatting needs no heap memory for outputs that fit in this buffer.
constexpr std::size_t local_format_buffer = 1024;
// Longer outputs go into heap buffers that double from this size, in at most
// ten attempts (the last one 1 MiB).
constexpr std::size_t first_heap_format_buffer = 2048;
constexpr int heap_format_attempts = 10;

std::size_t text_length(const char* s) { return s ? std::strlen(s) : 0; }

bool contains_char(const char* set, std::size_t n, char c)
{
    return n != 0 && std::memchr(set, c, n) != nullptr;
}

// Runs the formatter and hands its output (possibly empty) to sink.
template <class Sink>
void format_into(const char* format, va_list args, Sink sink)
{
    char local[local_format_buffer];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(local, sizeof local, format, copy);
    va_end(copy);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof local) {
        sink(local, static_cast<std::size_t>(n));
        return;
    }
    if (n <= 0) {
        // Empty output or a formatting error: nothing to add.
        sink(local, 0);
        return;
    }
    // Truncated: take the first doubling buffer that holds the output, or
    // the largest one, which cuts it.
    std::size_t size = first_heap_format_buffer;
    for (int attempt = 1; attempt < heap_format_attempts && size <= static_cast<std::size_t>(n); ++attempt)
        size *= 2;
    char* heap = static_cast<char*>(std::malloc(size));
    if (!heap)
        throw std::bad_alloc();
    va_copy(copy, args);
    const int m = std::vsnprintf(heap, size, format, copy);
    va_end(copy);
    std::size_t len = 0;
    if (m > 0)
        len = static_cast<std::size_t>(m) < size ? static_cast<std::size_t>(m) : size - 1;
    sink(heap, len);
    std::free(heap);
}

}  // namespace

// ---------------------------------------------------------------- buffer

void QTW_string::set_length(std::size_t n)
{
    if (n == 0) {
        std::free(data_);
        data_ = nullptr;
        length_ = 0;
        capacity_ = 0;
        return;
    }
    if (n > capacity_) {
        const std::size_t capacity = n | 7;
        char* buffer = static_cast<char*>(std::malloc(capacity + 1));
        if (!buffer)
            throw std::bad_alloc();
        if (length_ != 0)
            std::memcpy(buffer, data_, length_ < n ? length_ : n);
        std::free(data_);
        data_ = buffer;
        capacity_ = capacity;
    }
    length_ = n;
    data_[n] = '\0';
}

void QTW_string::assign(const char* s, std::size_t n)
{
    if (n == 0) {
        set_length(0);
        return;
    }
    if (data_ && s >= data_ && s <= data_ + length_) {
        // The source lies in this string's own buffer: copy it out first.
        QTW_string copy;
        copy.assign(s, n);
        assign(copy.data_, n);
        return;
    }
    set_length(n);
    std::memcpy(data_, s, n);
}

void QTW_string::append_chars(const char* s, std::size_t n)
{
    if (n == 0)
        return;
    const std::size_t old = length_;
    if (data_ && s >= data_ && s <= data_ + length_) {
        // Appending a piece of itself: the buffer may move when it grows.
        const std::size_t offset = static_cast<std::size_t>(s - data_);
        set_length(old + n);
        std::memmove(data_ + old, data_ + offset, n);
        return;
    }
    set_length(old + n);
    std::memcpy(data_ + old, s, n);
}

void QTW_string::insert_chars(std::size_t pos, const char* s, std::size_t n)
{
    if (n == 0)
        return;
    const std::size_t old = length_;
    set_length(old + n);
    std::memmove(data_ + pos + n, data_ + pos, old - pos);
    std::memcpy(data_ + pos, s, n);
}

// ---------------------------------------------------------------- construction

QTW_string::QTW_string() : data_(nullptr), length_(0), capacity_(0) {}

QTW_string::QTW_string(std::size_t n, char c) : QTW_string()
{
    if (n == 0)
        return;
    set_length(n);
    std::memset(data_, c, n);
}

QTW_string::QTW_string(const QTW_string& s, std::size_t pos, std::size_t n) : QTW_string()
{
    const std::size_t start = pos < s.length_ ? pos : s.length_;
    const std::size_t rest = s.length_ - start;
    assign(s.data_ ? s.data_ + start : nullptr, n < rest ? n : rest);
}

QTW_string::QTW_string(const char* s, std::size_t pos, std::size_t n) : QTW_string()
{
    const std::size_t len = text_length(s);
    const std::size_t start = pos < len ? pos : len;
    const std::size_t rest = len - start;
    assign(s ? s + start : nullptr, n < rest ? n : rest);
}

QTW_string::~QTW_string() { std::free(data_); }

QTW_string& QTW_string::operator=(const QTW_string& s) { return set(s); }
QTW_string& QTW_string::operator=(const char* s) { return set(s); }
QTW_string& QTW_string::operator=(char c) { return set(c); }

QTW_string& QTW_string::set(const QTW_string& s)
{
    if (&s != this)
        assign(s.data_, s.length_);
    return *this;
}

QTW_string& QTW_string::set(const char* s)
{
    assign(s, text_length(s));
    return *this;
}

QTW_string& QTW_string::set(char c)
{
    assign(&c, 1);
    return *this;
}

void QTW_string::clear() { set_length(0); }
void QTW_string::truncate() { set_length(0); }

QTW_string& QTW_string::set_format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    format_into(format, args, [this](const char* text, std::size_t n) { assign(text, n); });
    va_end(args);
    return *this;
}

QTW_string& QTW_string::append_format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    format_into(format, args, [this](const char* text, std::size_t n) { append_chars(text, n); });
    va_end(args);
    return *this;
}

// ---------------------------------------------------------------- access

const char* QTW_string::cstring() const { return data_ ? data_ : empty_text; }

bool QTW_string::copy_to(char* dst, std::size_t size) const
{
    if (size <= length_)
        return false;
    if (length_ != 0)
        std::memcpy(dst, data_, length_);
    dst[length_] = '\0';
    return true;
}

// ---------------------------------------------------------------- comparison

int QTW_compare_text(const char* a, std::size_t alen, const char* b, std::size_t blen)
{
    // A text given without length ends at its first NUL; a null text is empty.
    if (!a)
        alen = 0;
    else if (alen == QTW_string::npos)
        alen = std::strlen(a);
    if (!b)
        blen = 0;
    else if (blen == QTW_string::npos)
        blen = std::strlen(b);
    const std::size_t n = alen < blen ? alen : blen;
    for (std::size_t i = 0; i < n; ++i) {
        const signed char ca = static_cast<signed char>(a[i]);
        const signed char cb = static_cast<signed char>(b[i]);
        if (ca != cb)
            return ca > cb ? 1 : -1;
    }
    if (alen == blen)
        return 0;
    return alen > blen ? 1 : -1;
}

int QTW_string::compare(const QTW_string& s) const
{
    return QTW_compare_text(data_, length_, s.data_, s.length_);
}

int QTW_string::compare(char c) const { return QTW_compare_text(data_, length_, &c, 1); }

int QTW_string::compare(const char* s) const
{
    return QTW_compare_text(data_, length_, s, npos);
}

bool QTW_equal_ignore_case(const QTW_string& a, const QTW_string& b)
{
    QTW_string ua(a);
    QTW_string ub(b);
    ua.make_upper();
    ub.make_upper();
    return ua == ub;
}

bool QTW_equal_ignore_case(const char* a, const QTW_string& b)
{
    return QTW_equal_ignore_case(QTW_string(a), b);
}

// ---------------------------------------------------------------- searching

std::size_t QTW_string::find(const QTW_string& s) const
{
    if (s.length_ == 0)
        return 0;
    if (s.length_ > length_)
        return npos;
    for (std::size_t i = 0; i + s.length_ <= length_; ++i)
        if (std::memcmp(data_ + i, s.data_, s.length_) == 0)
            return i;
    return npos;
}

std::size_t QTW_string::find(char c) const
{
    for (std::size_t i = 0; i < length_; ++i)
        if (data_[i] == c)
            return i;
    return npos;
}

std::size_t QTW_string::reverse_find(const QTW_string& s) const
{
    if (s.length_ > length_)
        return npos;
    if (s.length_ == 0)
        return length_;
    for (std::size_t i = length_ - s.length_ + 1; i-- > 0;)
        if (std::memcmp(data_ + i, s.data_, s.length_) == 0)
            return i;
    return npos;
}

std::size_t QTW_string::reverse_find(char c) const
{
    for (std::size_t i = length_; i-- > 0;)
        if (data_[i] == c)
            return i;
    return npos;
}

std::size_t QTW_string::find_one_of(const QTW_string& set) const
{
    for (std::size_t i = 0; i < length_; ++i)
        if (contains_char(set.data_, set.length_, data_[i]))
            return i;
    return npos;
}

std::size_t QTW_string::mismatch(const QTW_string& s) const
{
    const std::size_t n = length_ < s.length_ ? length_ : s.length_;
    for (std::size_t i = 0; i < n; ++i)
        if (data_[i] != s.data_[i])
            return i;
    return length_ == s.length_ ? npos : n;
}

// ---------------------------------------------------------------- pieces

QTW_string QTW_string::left(std::size_t n) const { return QTW_string(*this, 0, n); }

QTW_string QTW_string::right(std::size_t n) const
{
    const std::size_t k = n < length_ ? n : length_;
    return QTW_string(*this, length_ - k, k);
}

QTW_string QTW_string::mid(std::size_t pos, std::size_t n) const { return QTW_string(*this, pos, n); }

QTW_string QTW_string::span_including(const QTW_string& set) const
{
    std::size_t i = 0;
    while (i < length_ && contains_char(set.data_, set.length_, data_[i]))
        ++i;
    return left(i);
}

QTW_string QTW_string::span_excluding(const QTW_string& set) const
{
    std::size_t i = 0;
    while (i < length_ && !contains_char(set.data_, set.length_, data_[i]))
        ++i;
    return left(i);
}

QTW_string operator+(const QTW_string& a, const QTW_string& b) { return QTW_string(a).append(b); }
QTW_string operator+(const QTW_string& a, char b) { return QTW_string(a).append(b); }
QTW_string operator+(char a, const QTW_string& b) { return QTW_string(1, a).append(b); }
QTW_string operator+(const QTW_string& a, const char* b) { return QTW_string(a).append(b); }
QTW_string operator+(const char* a, const QTW_string& b) { return QTW_string(a).append(b); }

// ---------------------------------------------------------------- changes

QTW_string& QTW_string::append(const QTW_string& s)
{
    append_chars(s.data_, s.length_);
    return *this;
}

QTW_string& QTW_string::append(char c)
{
    append_chars(&c, 1);
    return *this;
}

QTW_string& QTW_string::append(const char* s)
{
    append_chars(s, text_length(s));
    return *this;
}

QTW_string& QTW_string::insert(std::size_t pos, const QTW_string& s)
{
    if (&s == this || pos > length_)
        return *this;
    insert_chars(pos, s.data_, s.length_);
    return *this;
}

QTW_string& QTW_string::insert(std::size_t pos, const char* s)
{
    if (!s || pos > length_)
        return *this;
    if (data_ && s >= data_ && s <= data_ + length_)
        return *this;  // a text inside this string's own buffer
    insert_chars(pos, s, std::strlen(s));
    return *this;
}

QTW_string& QTW_string::truncate_left(std::size_t n)
{
    const std::size_t k = n < length_ ? n : length_;
    return truncate_mid(0, k);
}

QTW_string& QTW_string::truncate_right(std::size_t n)
{
    const std::size_t k = n < length_ ? n : length_;
    set_length(length_ - k);
    return *this;
}

QTW_string& QTW_string::truncate_mid(std::size_t pos, std::size_t n)
{
    const std::size_t start = pos < length_ ? pos : length_;
    const std::size_t rest = length_ - start;
    const std::size_t k = n < rest ? n : rest;
    if (k == 0)
        return *this;
    std::memmove(data_ + start, data_ + start + k, rest - k);
    set_length(length_ - k);
    return *this;
}

QTW_string& QTW_string::make_lower()
{
    for (std::size_t i = 0; i < length_; ++i)
        data_[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(data_[i])));
    return *this;
}

QTW_string& QTW_string::make_upper()
{
    for (std::size_t i = 0; i < length_; ++i)
        data_[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(data_[i])));
    return *this;
}

QTW_string& QTW_string::make_reverse()
{
    for (std::size_t i = 0, j = length_; i + 1 < j; ++i, --j) {
        const char t = data_[i];
        data_[i] = data_[j - 1];
        data_[j - 1] = t;
    }
    return *this;
}

QTW_string& QTW_string::remove_consecutives(char c)
{
    std::size_t out = 0;
    std::size_t i = 0;
    while (i < length_) {
        const char ch = data_[i++];
        data_[out++] = ch;
        if (ch == c)
            while (i < length_ && data_[i] == c)
                ++i;
    }
    set_length(out);
    return *this;
}
