#include "kln2/util/timing_mgr.h"

#include "kln2/util/string.h"
#include "kln2/util/timer.h"

namespace {

const char* opening_text(QTW_experiment_module module) {
    switch (module) {
    case QTW_EXPERIMENT_QTW:
        return "QTW_timer <";
    case QTW_EXPERIMENT_KLN2:
        return "KLN2_timer <";
    case QTW_EXPERIMENT_TXB:
        return "TXB_timer <";
    case QTW_EXPERIMENT_WQX:
        return "WQX_timer <";
    }
    return "UNKNOWN_timer <";
}

} // namespace

QTW_timing_mgr::QTW_timing_mgr(QTW_timing_itf* itf, int level, int max_depth)
    : itf_(itf), max_depth_(max_depth), level_(level) {}

bool QTW_timing_mgr::new_experiment(QTW_experiment_module, const char* name, int level) {
    if (level > level_ || names_.size() >= max_depth_)
        return false;
    names_.push(name);
    return true;
}

void QTW_timing_mgr::output(QTW_experiment_module module, double elapsed, double* process_time) {
    QTW_string text(opening_text(module));
    for (const char* name : names_) {  // innermost first
        if (name == nullptr)
            break;
        text += name;
        text += " - ";
    }
    text.truncate_right(3);
    if (itf_ != nullptr)
        itf_->output(text.cstring(), elapsed, process_time);
    names_.pop(nullptr);
}

QTW_experiment::QTW_experiment(QTW_experiment_module module, QTW_timing_mgr* mgr,
                               const char* name, int level, bool process_time)
    : mgr_(mgr), module_(module) {
    if (mgr_ == nullptr || mgr_->itf() == nullptr)
        return;
    if (!mgr_->new_experiment(module, name, level))
        return;
    started_ = true;
    elapsed_ = std::make_unique<QTW_timer>();
    if (process_time)
        process_ = std::make_unique<QTW_timer>(QTW_PROCESS_TIME);
}

QTW_experiment::~QTW_experiment() { stop(); }

void QTW_experiment::stop() {
    if (mgr_ == nullptr || mgr_->itf() == nullptr || !started_)
        return;
    elapsed_->stop();
    double process_seconds = 0.0;
    if (process_)
        process_seconds = process_->stop();
    const double elapsed = elapsed_->read();
    mgr_->output(module_, elapsed, process_ ? &process_seconds : nullptr);
    mgr_ = nullptr;
}
