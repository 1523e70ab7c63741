#include "kln2/util/file.h"

#include "kln2/util/string.h"

#include <cstdarg>

QTW_file::~QTW_file() {
    if (handle_ != nullptr && std::fclose(handle_) == 0)
        handle_ = nullptr;
}

bool QTW_file::open(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr)
        return false;
    if (handle_ != nullptr) {
        std::fclose(handle_);
        handle_ = nullptr;
    }
    handle_ = std::fopen(path, mode);
    return handle_ != nullptr;
}

bool QTW_file::close() {
    if (handle_ == nullptr)
        return false;
    if (std::fclose(handle_) != 0)
        return false;
    handle_ = nullptr;
    return true;
}

// Every operation below needs an open file; without one it reports the
// runtime's failure value instead of touching a null stream.

int QTW_file::puts(const char* text) {
    if (handle_ == nullptr || text == nullptr)
        return EOF;
    return std::fputs(text, handle_);
}

int QTW_file::puts(const QTW_string& text) { return puts(text.cstring()); }

int QTW_file::print(const char* format, ...) {
    if (handle_ == nullptr || format == nullptr)
        return -1;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(handle_, format, args);
    va_end(args);
    return n;
}

int QTW_file::putch(int c) { return handle_ != nullptr ? std::fputc(c, handle_) : EOF; }

int QTW_file::getch() { return handle_ != nullptr ? std::fgetc(handle_) : EOF; }

char* QTW_file::gets(char* buffer, int size) {
    if (handle_ == nullptr || buffer == nullptr || size <= 0)
        return nullptr;
    return std::fgets(buffer, size, handle_);
}

std::size_t QTW_file::read(void* buffer, std::size_t size, std::size_t count) {
    return handle_ != nullptr ? std::fread(buffer, size, count, handle_) : 0;
}

std::size_t QTW_file::write(const void* data, std::size_t size, std::size_t count) {
    return handle_ != nullptr ? std::fwrite(data, size, count, handle_) : 0;
}

int QTW_file::flush() {
    if (!flush_enabled_)
        return 1;
    return handle_ != nullptr ? std::fflush(handle_) : EOF;
}

int QTW_file::eof() const { return handle_ != nullptr ? std::feof(handle_) : 1; }

int QTW_file::error() const { return handle_ != nullptr ? std::ferror(handle_) : 1; }

void QTW_deb_xmit_file::puts(const char* a) {
    if (stream_ != nullptr && a != nullptr)
        *stream_ << a;
}

void QTW_deb_xmit_file::puts(const char* a, const char* b) {
    puts(a);
    puts(b);
}

void QTW_deb_xmit_file::puts(const char* a, const char* b, const char* c) {
    puts(a, b);
    puts(c);
}

void QTW_deb_xmit_file::puts(const char* a, const char* b, const char* c, const char* d) {
    puts(a, b, c);
    puts(d);
}

void QTW_deb_xmit_file::puts(const char* a, const char* b, const char* c, const char* d,
                             const char* e, const char* f) {
    puts(a, b, c, d);
    puts(e, f);
}

void QTW_deb_xmit_file::puts(const QTW_string& s) {
    if (stream_ != nullptr)
        stream_->write(s.cstring(), static_cast<std::streamsize>(s.length()));
}

void QTW_deb_xmit_file::flush() {
    if (flush_enabled_ && stream_ != nullptr)
        stream_->flush();
}
