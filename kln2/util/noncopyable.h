#ifndef KLN2_UTIL_NONCOPYABLE_H
#define KLN2_UTIL_NONCOPYABLE_H

// A base that takes copying away from the classes derived from it.
class QTW_noncopyable {
protected:
    QTW_noncopyable() = default;
    ~QTW_noncopyable() = default;

public:
    QTW_noncopyable(const QTW_noncopyable&) = delete;
    QTW_noncopyable& operator=(const QTW_noncopyable&) = delete;
};

#endif
