#include "kln2/util/fspan.h"

#include "kln2/util/fval.h"

#include <new>

QTW_fspan::QTW_fspan(QTW_fval* start, QTW_fval* end, QTW_fspan_list* list, QTW_fspan* before,
                     const QTW_resolution& resolution)
    : QTW_listnode(list, before), start_(start), end_(end), resolution_(&resolution) {}

QTW_fspan* QTW_get_fspan(QTW_fval* start, QTW_fval* end, QTW_fspan_list* list,
                         const QTW_resolution& resolution, QTW_fspan* before) {
    return new (std::nothrow) QTW_fspan(start, end, list, before, resolution);
}

QTW_fspan_list* QTW_fspan::owner() const {
    return static_cast<QTW_fspan_list*>(QTW_listnode::owner());
}

void QTW_fspan::erase() {
    const bool tail = is_tail();
    delete start_;
    start_ = nullptr;
    if (tail) {
        delete end_;
        end_ = nullptr;
    }
    QTW_listnode::erase();
}

void QTW_fspan::split_at_fval(QTW_fval* v) {
    // In front of the following span, which for the tail is the head: the new
    // span then becomes the tail.
    QTW_get_fspan(v, end_, owner(), *resolution_, next());
    end_ = v;
}

bool QTW_fspan::unite_next() {
    if (is_tail())
        return false;
    QTW_fspan* following = next();
    end_ = following->end_;
    following->end_ = nullptr;
    following->erase();
    return true;
}

bool QTW_fspan::march(QTW_fspan_list* list, double* measure) {
    return start_->march(end_, list, measure);
}

bool QTW_fspan::refine_segmentation(QTW_fspan_list* list, double measure, int* count) {
    return start_->refine_segmentation(list, measure, count);
}
