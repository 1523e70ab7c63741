#ifndef KLN2_UTIL_FSPAN_H
#define KLN2_UTIL_FSPAN_H

#include "kln2_export.h"

#include "kln2/util/list.h"

class QTW_fval;
class QTW_fspan_list;
class QTW_resolution;

// The stretch of one function between two function values. Consecutive spans
// of a list share their boundary values: a span owns its start value, and the
// tail span owns its end value as well. Spans are therefore erased from the
// head towards the tail (or the preceding span's end is replaced first).
class KLN2_API QTW_fspan : public QTW_listnode {
public:
    // Links the span into list just before `before`, or as the list's new
    // head when before is null. Active.
    QTW_fspan(QTW_fval* start, QTW_fval* end, QTW_fspan_list* list, QTW_fspan* before,
              const QTW_resolution& resolution);

    // Deletes the start value (and the end value of the tail span), unlinks
    // the span and deletes it.
    void erase() override;

    QTW_fval* start_fval() const { return start_; }
    QTW_fval* end_fval() const { return end_; }
    void set_start_fval(QTW_fval* v) { start_ = v; }
    void set_end_fval(QTW_fval* v) { end_ = v; }
    bool is_active() const { return active_; }
    void set_active(bool active) { active_ = active; }
    void reset() { active_ = true; }
    QTW_fspan* next() const { return static_cast<QTW_fspan*>(QTW_listnode::next()); }
    QTW_fspan* prev() const { return static_cast<QTW_fspan*>(QTW_listnode::prev()); }
    QTW_fspan_list* owner() const;
    const QTW_resolution& resolution() const { return *resolution_; }

    // A new span from v to this span's end, linked just after this one; this
    // span then ends at v (also when the new span cannot be made).
    void split_at_fval(QTW_fval* v);
    // Takes the following span's range into this one and erases it (with the
    // value they shared); false for the tail.
    bool unite_next();
    bool march(QTW_fspan_list* list, double* measure);
    bool refine_segmentation(QTW_fspan_list* list, double measure, int* count);

    // Searches within the span.
    // The stationary points of the span's cubic model strictly inside it.
    int approx_extremes(double* values, double* params);
    // 1 and a new value at the function's extreme when its derivative changes
    // sign over the span, else 0.
    int exact_extremes(QTW_fval** out);
    // The root of the function, or of its derivative, inside the span; true
    // with a null value when the converged root is rejected.
    bool find_root(QTW_fval** out, bool of_derivative);
    // A new value inside the span of the sign opposite to its ends, or null.
    bool find_opposite(QTW_fval** out);
    // A new value a little inside the start of the span, or null.
    bool find_safe(QTW_fval** out);

protected:
    ~QTW_fspan() override = default;

private:
    QTW_fval* start_;  // owned
    QTW_fval* end_;    // the next span's start; owned by the tail span
    bool active_ = true;
    const QTW_resolution* resolution_;
};

// The same as the constructor, on a new heap object; null when it cannot be
// allocated.
KLN2_API QTW_fspan* QTW_get_fspan(QTW_fval* start, QTW_fval* end, QTW_fspan_list* list,
                                  const QTW_resolution& resolution, QTW_fspan* before);

// A ring list of spans. Its destructor leaves the spans alone.
class KLN2_API QTW_fspan_list : public QTW_list {
public:
    QTW_fspan_list() = default;
    QTW_fspan* head() const { return static_cast<QTW_fspan*>(QTW_list::head()); }
    QTW_fspan* tail() const { return static_cast<QTW_fspan*>(QTW_list::tail()); }
    void move_to_list(QTW_fspan_list* other) { QTW_list::move_to_list(other); }
};

class KLN2_API QTW_fspan_list_iter {
public:
    explicit QTW_fspan_list_iter(const QTW_fspan_list* list) : it_(list) {}
    QTW_fspan_list_iter(const QTW_fspan_list_iter& other) = default;
    QTW_fspan_list_iter& operator=(const QTW_fspan_list_iter& other) = default;

    void first() { it_.first(); }
    void next() { it_.next(); }
    QTW_fspan_list_iter& operator++() {
        it_.next();
        return *this;
    }
    QTW_fspan* cur() const { return static_cast<QTW_fspan*>(it_.cur()); }
    QTW_fspan* operator->() const { return cur(); }
    operator QTW_fspan*() const { return cur(); }

private:
    QTW_list_iter it_;
};

#endif
