#ifndef KLN2_UTIL_TIMING_MGR_H
#define KLN2_UTIL_TIMING_MGR_H

#include "kln2_export.h"

#include "common/stl/stack.h"

#include <memory>

class QTW_timer;

// The library whose experiment reports.
enum QTW_experiment_module : int {
    QTW_EXPERIMENT_QTW = 0,   // the utility layer
    QTW_EXPERIMENT_KLN2 = 1,  // the 2D solver
    QTW_EXPERIMENT_TXB = 2,   // the profile library
    QTW_EXPERIMENT_WQX = 3
};

// The host's receiver of timing reports. process_time is null when only the
// elapsed time was measured.
class KLN2_API QTW_timing_itf {
public:
    QTW_timing_itf() = default;
    QTW_timing_itf(const QTW_timing_itf&) = default;
    QTW_timing_itf(QTW_timing_itf&&) = default;
    QTW_timing_itf& operator=(const QTW_timing_itf&) = default;
    QTW_timing_itf& operator=(QTW_timing_itf&&) = default;
    virtual void output(const char* text, double elapsed, double* process_time) = 0;
    virtual ~QTW_timing_itf() = default;
};

// Keeps the names of the nested experiments in progress and reports each
// one, innermost first, to the host's interface. The names are not copied:
// each must outlive its experiment. One manager serves one thread at a time.
class KLN2_API QTW_timing_mgr {
public:
    QTW_timing_mgr(QTW_timing_itf* itf, int level, int max_depth);
    QTW_timing_mgr(const QTW_timing_mgr&) = delete;
    QTW_timing_mgr& operator=(const QTW_timing_mgr&) = delete;

    void set_level(int level) { level_ = level; }
    void set_max_depth(int max_depth) { max_depth_ = max_depth; }
    QTW_timing_itf* itf() const { return itf_; }
    int depth() const { return names_.size(); }

    // False when the level is above the manager's, or the stack already holds
    // max_depth names; otherwise pushes the name.
    bool new_experiment(QTW_experiment_module module, const char* name, int level);
    // Reports "<module>_timer <" and the names from the innermost outwards,
    // separated by " - ", then pops one name.
    void output(QTW_experiment_module module, double elapsed, double* process_time);

private:
    Orvane::kln2::zq_stl::v1::X1::stack<const char*, 128> names_;
    QTW_timing_itf* itf_;  // borrowed; may be null
    int max_depth_;
    int level_;
};

// One timed operation, from its construction to `stop` or the end of its
// scope. Without a manager, or with one whose interface is null, it costs
// almost nothing and reports nothing.
class KLN2_API QTW_experiment {
public:
    QTW_experiment(QTW_experiment_module module, QTW_timing_mgr* mgr, const char* name,
                   int level, bool process_time);
    ~QTW_experiment();
    QTW_experiment(const QTW_experiment&) = delete;
    QTW_experiment& operator=(const QTW_experiment&) = delete;

    // Reports once; later calls do nothing.
    void stop();

private:
    QTW_timing_mgr* mgr_;
    std::unique_ptr<QTW_timer> elapsed_;
    std::unique_ptr<QTW_timer> process_;
    QTW_experiment_module module_;
    bool started_ = false;
};

#endif
