#include "kln2/api/manager_globals.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/solve_statuses.h"
#include "kln2/api/version.h"
#include "kln2/geometry/gl_table.h"
#include "kln2/geometry/help_point_position_cache.h"
#include "kln2/geometry/position_cache.h"
#include "kln2/numeric/curve_integrator.h"
#include "kln2/util/journaller.h"

#include <cstdio>

namespace {

bool version_less(const KLN_version_info& a, const KLN_version_info& b) {
    if (a.major != b.major)
        return a.major < b.major;
    if (a.minor != b.minor)
        return a.minor < b.minor;
    return a.patch < b.patch;
}

} // namespace

KLN2_manager_globals::KLN2_manager_globals(dimension_system* system, void* application, double res_linear_in,
                                           double res_angular_in)
    : journaller_(new QTW_journaller), system_(system),
      application_(application != nullptr ? application : static_cast<void*>(system)),
      options_(new KLN2_option_block), frustum_(new KLN_frustum_functions{}) {
    res_linear = res_linear_in;
    res_angular = res_angular_in;
    precision = numerical_tolerance;
    quadrature_ = new KLN2_gl_table(precision);
    statistics_ = new KLN2_solve_statuses(&statistics_table_count_, &statistics_registry_);

    // The library's behaviour generations, ascending and unique; the newest
    // is current. The list is short, so insertion sort.
    const int n = static_cast<int>(sizeof(KLN2_behaviour_version_table) / sizeof(KLN2_behaviour_version_table[0]));
    behaviour_versions_ = new KLN_version_info[n];
    for (int i = 0; i < n; ++i) {
        const KLN_version_info v = KLN2_behaviour_version_table[i];
        int j = i;
        while (j > 0 && version_less(v, behaviour_versions_[j - 1])) {
            behaviour_versions_[j] = behaviour_versions_[j - 1];
            --j;
        }
        behaviour_versions_[j] = v;
    }
    int unique = 0;
    for (int i = 0; i < n; ++i)
        if (unique == 0 || version_less(behaviour_versions_[unique - 1], behaviour_versions_[i]))
            behaviour_versions_[unique++] = behaviour_versions_[i];
    behaviour_version_count_ = unique;
    current_behaviour_ = unique - 1;

    maths_version_ = KLN_maths_version_info{-1, -1, -1, {nullptr, nullptr, nullptr, nullptr}};
    check_frustum_functions(frustum_, true);
    flag_pool_.reset();
    integration_ = new KLN2_curve_integrator(quadrature_);
}

KLN2_manager_globals::~KLN2_manager_globals() {
    KLN2_position_cache_list_destroy(position_caches);
    KLN2_xarray_release_items(help_caches);
    delete[] requested_resolutions_;
    delete options_;
    delete frustum_;
    delete integration_;
    delete quadrature_;
    delete statistics_;
    delete[] behaviour_versions_;
    // The context holds the only reference to its journaller.
    delete journaller_;
}

QTW_journal_file* KLN2_manager_globals::journal_file() const {
    return journaller_ != nullptr ? journaller_->my_jfile(const_cast<KLN2_manager_globals*>(this)) : nullptr;
}

QTW_journal_file* KLN2_manager_globals::callback_journal_file() const {
    return journal_host_callbacks_ ? journal_file() : nullptr;
}

void KLN2_manager_globals::set_requested_resolutions(double linear, double size) {
    if (requested_resolutions_ == nullptr)
        requested_resolutions_ = new double[2];
    requested_resolutions_[0] = linear;
    requested_resolutions_[1] = size;
}

bool KLN2_manager_globals::default_resolutions(double* requested_linear, double* requested_size, char* message,
                                               std::size_t message_size) const {
    if (requested_resolutions_ == nullptr)
        return false;
    if (requested_linear != nullptr)
        *requested_linear = requested_resolutions_[0];
    if (requested_size != nullptr)
        *requested_size = requested_resolutions_[1];
    if (message != nullptr && message_size > 0)
        std::snprintf(message, message_size, "%s%g%s%g", "Using default resolutions res_linear = ", res_linear,
                      ", size = ", model_size());
    return true;
}

void KLN2_manager_globals::add_to_counter(int k, int n) {
    if (statistics_ != nullptr && !statistics_->frozen())
        statistics_->set_value(k, statistics_->value(k) + n);
}

void KLN2_manager_globals::set_counter(int k, int n) {
    if (statistics_ != nullptr)
        statistics_->set_value(k, n);
}

void KLN2_manager_globals::record_maximum(int k, int n) {
    if (statistics_ != nullptr && n > statistics_->value(k))
        statistics_->set_value(k, n);
}

int KLN2_manager_globals::get_counter(int k) const { return statistics_ != nullptr ? statistics_->value(k) : 0; }

void KLN2_manager_globals::begin_statistics_run() {
    if (statistics_ != nullptr)
        statistics_->start_run();
}

void KLN2_manager_globals::average_statistics() {
    if (statistics_ == nullptr)
        return;
    if (!statistics_->frozen()) {
        // Integer averages; a divisor of 0 gives 0.
        const auto average = [this](int target, int total, int calls) {
            const int divisor = statistics_->value(calls);
            statistics_->set_value(target, divisor != 0 ? statistics_->value(total) / divisor : 0);
        };
        average(KLN2_SS_AVERAGE_NR1_STEPS, KLN2_SS_NR1_TOT_LOOPS, KLN2_SS_NR1_CALLS);
        average(KLN2_SS_AVERAGE_NR2_STEPS, KLN2_SS_NR2_TOT_LOOPS, KLN2_SS_NR2_CALLS);
        average(KLN2_SS_AVERAGE_NUM_SUBDIAGRAM_STEPS, KLN2_SS_SUBDIAGRAM_NUM_TOT_LOOPS,
                KLN2_SS_SUBDIAGRAM_NUM_CALLS);
        average(KLN2_SS_AVERAGE_NUM_SUBDIAGRAM_HOMOTOPY_STEPS, KLN2_SS_SUBDIAGRAM_HOMOTOPY_NUM_TOT_LOOPS,
                KLN2_SS_SUBDIAGRAM_HOMOTOPY_NUM_CALLS);
    }
    statistics_->freeze();
}

bool KLN2_manager_globals::solve_statuses_output(QTW_string& text) const {
    return statistics_ != nullptr && statistics_->signature(text);
}

void KLN2_manager_globals::reset_marking() {
    flag_pool_.reset();
    internal_update_ = false;
}

bool KLN2_poll_abort(bool ask, KLN2_manager_globals* context, bool reset) {
    if (context == nullptr)
        return false;
    if (reset)
        context->abort_cache = false;
    else if (context->abort_cache)
        return true;
    if (!ask) {
        context->abort_cache = false;
        return false;
    }
    context->abort_cache = KLN2_fru_abort_kln(context);
    return context->abort_cache;
}

namespace {

// The behaviour generation of a behaviour index: 400, 410 or 420.
int behaviour_of_index(int index) { return index == 0 ? 400 : index == 1 ? 410 : 420; }

} // namespace

bool KLN2_behaviour_older_than_420(int index) { return behaviour_of_index(index) < 420; }

bool KLN2_behaviour_older_than_410(int index) { return behaviour_of_index(index) < 410; }

void KLN2_status_result::promote() {
    if (KLN2_behaviour_older_than_420(behaviour_index) && (code == 1 || code == 2 || code == 9))
        code = 10;
}

void KLN2_status_result::normalise() {
    if (KLN2_behaviour_older_than_410(behaviour_index) && (code == 6 || code == 7 || code == 8))
        code = 5;
}
