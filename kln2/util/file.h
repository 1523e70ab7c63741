#ifndef KLN2_UTIL_FILE_H
#define KLN2_UTIL_FILE_H

#include "kln2_export.h"

#include <cstddef>
#include <cstdio>
#include <ostream>

class QTW_string;

// A text or binary file of the runtime's buffered input and output. Callers
// format every value themselves; the file only passes text on. The file is
// owned: it is closed when the object ends.
class KLN2_API QTW_file {
public:
    explicit QTW_file(bool flush_enabled = true) : flush_enabled_(flush_enabled) {}
    ~QTW_file();
    QTW_file(const QTW_file&) = delete;
    QTW_file& operator=(const QTW_file&) = delete;

    // Opens with the runtime's mode string; a file already open is closed
    // first (its handle would otherwise be lost with its buffered text).
    bool open(const char* path, const char* mode);
    // False when no file is open or closing fails (the handle is then kept).
    bool close();
    bool is_open() const { return handle_ != nullptr; }

    int puts(const char* text);
    int puts(const QTW_string& text);
    int print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int putch(int c);
    int getch();
    char* gets(char* buffer, int size);
    std::size_t read(void* buffer, std::size_t size, std::size_t count);
    std::size_t write(const void* data, std::size_t size, std::size_t count);
    // The result of flushing when enabled, otherwise 1 without flushing.
    int flush();
    int eof() const;
    int error() const;

private:
    std::FILE* handle_ = nullptr;
    bool flush_enabled_;
};

// The sink of the debug transmit writer: texts are written to a standard
// output stream that the caller owns, one after another with nothing added.
class KLN2_API QTW_deb_xmit_file {
public:
    QTW_deb_xmit_file(std::ostream* stream, bool flush_enabled)
        : stream_(stream), flush_enabled_(flush_enabled) {}
    QTW_deb_xmit_file(const QTW_deb_xmit_file&) = default;
    QTW_deb_xmit_file& operator=(const QTW_deb_xmit_file&) = default;
    QTW_deb_xmit_file(QTW_deb_xmit_file&&) = default;
    QTW_deb_xmit_file& operator=(QTW_deb_xmit_file&&) = default;

    void puts(const char* a);
    void puts(const char* a, const char* b);
    void puts(const char* a, const char* b, const char* c);
    void puts(const char* a, const char* b, const char* c, const char* d);
    void puts(const char* a, const char* b, const char* c, const char* d, const char* e,
              const char* f);
    void puts(const QTW_string& s);
    void flush();

private:
    std::ostream* stream_;  // borrowed
    bool flush_enabled_;
};

#endif
