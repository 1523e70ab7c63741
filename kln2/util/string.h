#ifndef KLN2_UTIL_STRING_H
#define KLN2_UTIL_STRING_H

#include "kln2_export.h"

#include <cstddef>

// A counted byte string that also keeps a terminating NUL, so that it can be
// handed to NUL-terminated text functions. An empty string holds no buffer;
// a buffer's capacity is always of the form 8k - 1 and never shrinks except
// by becoming empty. Searches that find nothing answer npos (all ones).
// Indices of the access operations are not checked.
class KLN2_API QTW_string {
public:
    static constexpr std::size_t npos = ~static_cast<std::size_t>(0);

    QTW_string();
    QTW_string(std::size_t n, char c);
    // The substring that starts at min(pos, length of s) with at most n
    // characters; with the defaults, a copy.
    QTW_string(const QTW_string& s, std::size_t pos = 0, std::size_t n = npos);
    QTW_string(const char* s, std::size_t pos = 0, std::size_t n = npos);
    ~QTW_string();

    QTW_string& operator=(const QTW_string& s);
    QTW_string& operator=(const char* s);
    QTW_string& operator=(char c);
    QTW_string& set(const QTW_string& s);
    QTW_string& set(const char* s);
    QTW_string& set(char c);
    void clear();
    void truncate();

    // Formatted output (printf conventions) replaces or is appended to the
    // string. Outputs up to 1023 characters need no heap memory; longer ones
    // are formatted into buffers doubling from 2048 bytes, at most 1 MiB.
    QTW_string& set_format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    QTW_string& append_format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::size_t length() const { return length_; }
    bool is_empty() const { return data_ == nullptr || data_[0] == '\0'; }
    const char* cstring() const;
    // Copies the text and its terminator when size exceeds the length.
    bool copy_to(char* dst, std::size_t size) const;
    char& operator[](std::size_t i) { return data_[i]; }
    char operator[](std::size_t i) const { return data_[i]; }
    char get_at(std::size_t i) const { return data_[i]; }
    void put_at(std::size_t i, char c) { data_[i] = c; }

    int compare(const QTW_string& s) const;
    int compare(char c) const;
    int compare(const char* s) const;

    std::size_t find(const QTW_string& s) const;
    std::size_t find(char c) const;
    std::size_t reverse_find(const QTW_string& s) const;
    std::size_t reverse_find(char c) const;
    std::size_t find_one_of(const QTW_string& set) const;
    std::size_t mismatch(const QTW_string& s) const;

    QTW_string left(std::size_t n) const;
    QTW_string right(std::size_t n) const;
    QTW_string mid(std::size_t pos, std::size_t n = npos) const;
    QTW_string span_including(const QTW_string& set) const;
    QTW_string span_excluding(const QTW_string& set) const;

    QTW_string& append(const QTW_string& s);
    QTW_string& append(char c);
    QTW_string& append(const char* s);
    QTW_string& operator+=(const QTW_string& s) { return append(s); }
    QTW_string& operator+=(char c) { return append(c); }
    QTW_string& operator+=(const char* s) { return append(s); }
    QTW_string& insert(std::size_t pos, const QTW_string& s);
    QTW_string& insert(std::size_t pos, const char* s);
    QTW_string& truncate_left(std::size_t n);
    QTW_string& truncate_right(std::size_t n);
    QTW_string& truncate_mid(std::size_t pos, std::size_t n);
    QTW_string& make_lower();
    QTW_string& make_upper();
    QTW_string& make_reverse();
    // Every run of two or more c becomes a single c.
    QTW_string& remove_consecutives(char c);

private:
    // The one place that sizes the buffer: grows it to (n | 7) + 1 bytes when
    // needed, keeps the old characters, writes the terminator at n, and
    // frees the buffer when n is 0.
    void set_length(std::size_t n);
    void assign(const char* s, std::size_t n);
    void append_chars(const char* s, std::size_t n);
    void insert_chars(std::size_t pos, const char* s, std::size_t n);
    bool check() const { return true; }

    char* data_;
    std::size_t length_;
    std::size_t capacity_;
};

// Three-way comparison of two texts, each a pointer and a length; a length of
// npos stands for a text that ends at its NUL and a null pointer for the
// empty text. Characters compare as signed 8-bit values; without a
// difference the longer text is the greater.
KLN2_API int QTW_compare_text(const char* a, std::size_t alen, const char* b, std::size_t blen);

KLN2_API bool QTW_equal_ignore_case(const QTW_string& a, const QTW_string& b);
KLN2_API bool QTW_equal_ignore_case(const char* a, const QTW_string& b);

KLN2_API QTW_string operator+(const QTW_string& a, const QTW_string& b);
KLN2_API QTW_string operator+(const QTW_string& a, char b);
KLN2_API QTW_string operator+(char a, const QTW_string& b);
KLN2_API QTW_string operator+(const QTW_string& a, const char* b);
KLN2_API QTW_string operator+(const char* a, const QTW_string& b);

#define QTW_STRING_RELATION(op)                                                              \
    inline bool operator op(const QTW_string& a, const QTW_string& b) { return a.compare(b) op 0; } \
    inline bool operator op(const QTW_string& a, char b) { return a.compare(b) op 0; }             \
    inline bool operator op(char a, const QTW_string& b) { return -b.compare(a) op 0; }            \
    inline bool operator op(const QTW_string& a, const char* b) { return a.compare(b) op 0; }      \
    inline bool operator op(const char* a, const QTW_string& b) { return -b.compare(a) op 0; }
QTW_STRING_RELATION(==)
QTW_STRING_RELATION(!=)
QTW_STRING_RELATION(<)
QTW_STRING_RELATION(<=)
QTW_STRING_RELATION(>)
QTW_STRING_RELATION(>=)
#undef QTW_STRING_RELATION

#endif
