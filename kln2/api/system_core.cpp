#include "kln2/api/system_core.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/manager_globals.h"
#include "kln2/evaluate/checkers.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/profile/kln_itf.h"
#include "kln2/profile/txb_itf.h"
#include "kln2/util/journaller.h"

#include <cmath>
#include <cstdio>

// --- Construction and destruction ----------------------------------------------

bool KLN2_system_core::resolutions_valid(double res_linear, double res_size) {
    return res_linear > 1e-20 && res_linear < 1e20 && res_size > 1e-10 && res_size < 1e10;
}

double KLN2_system_core::angular_resolution(double res_linear, double res_size) {
    const double x = res_linear / res_size;
    return x > 0.1 ? std::sin(std::atan(x)) : x;
}

KLN2_system_core::KLN2_system_core(dimension_system* handle, void* application, double res_linear,
                                   double res_size)
    : handle_(handle) {
    text_buffer_ = new char[text_buffer_size]();

    const bool valid = resolutions_valid(res_linear, res_size);
    const double linear = valid ? res_linear : 1e-8;
    const double angular = valid ? angular_resolution(res_linear, res_size) : 1e-11;
    context_ = new KLN2_manager_globals(handle, application, linear, angular);
    if (!valid)
        context_->set_requested_resolutions(res_linear, res_size);
    context_->flag_pool().reset();

    system_list_ = new KLN2_idimension_system_list;
    main_system_ = new KLN2_idimension_system(this);
    main_system_->move_to_list(system_list_, nullptr);
}

void KLN2_system_core::remove_model() {
    merge_all_partitions();
    if (main_system_ != nullptr) {
        pending_partitions_.remove_all(main_system_);
        main_system_->move_to_list(nullptr, nullptr);
        delete main_system_;
        main_system_ = nullptr;
    }
}

KLN2_system_core::~KLN2_system_core() {
    if (KLN2_txb_itf* profile = context_->profile_library())
        profile->unregister_dimsys();
    delete changed_checker_;
    delete[] text_buffer_;
    delete re_checker_;
    delete dynamic_checker_;
    remove_model();
    delete system_list_;
    delete context_;
    delete profile_interface_;
    delete cycle_counter_2_;
    ::operator delete(owned_array_);
}

KLN2_option_block& KLN2_system_core::options() { return context_->options(); }

const KLN2_option_block& KLN2_system_core::options() const { return context_->options(); }

KLN2_cycle_counter& KLN2_system_core::cycle_counter_2() {
    if (cycle_counter_2_ == nullptr)
        cycle_counter_2_ = new KLN2_cycle_counter(11);
    return *cycle_counter_2_;
}

KLN2_txb_itf* KLN2_system_core::evaluating_profile_library() const {
    KLN2_txb_itf* profile = context_->profile_library();
    return profile != nullptr && profile->txb_evaluate_enabled() ? profile : nullptr;
}

KLN2_kln_itf* KLN2_system_core::profile_interface() {
    if (profile_interface_ == nullptr)
        profile_interface_ = new KLN2_profile_itf_impl(this);
    return profile_interface_;
}

// --- Evaluation checkers ----------------------------------------------------------

void KLN2_system_core::discard_evaluation_checkers() {
    delete re_checker_;
    re_checker_ = nullptr;
    delete dynamic_checker_;
    dynamic_checker_ = nullptr;
}

void KLN2_system_core::keep_evaluation_checkers(int kind) {
    if (kind != 0) {
        delete re_checker_;
        re_checker_ = nullptr;
    }
    if (kind != 1) {
        delete dynamic_checker_;
        dynamic_checker_ = nullptr;
    }
}

// --- Node-graph systems ------------------------------------------------------------

KLN2_idimension_system* KLN2_system_core::first_system() const {
    return static_cast<KLN2_idimension_system*>(system_list_->head());
}

KLN2_idimension_system* KLN2_system_core::next_system(const KLN2_idimension_system* system) const {
    KLN2_node* next = system->next();
    return next == system_list_->head() ? nullptr : static_cast<KLN2_idimension_system*>(next);
}

int KLN2_system_core::system_count() const { return KLN2_count_circular_list(system_list_); }

bool KLN2_system_core::empty() const {
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        if (!s->is_empty())
            return false;
    return true;
}

bool KLN2_system_core::prepare_graph() {
    // The splitting step is a polling point of the testing aid that forces
    // an abort: the cached answer makes this and every later poll of the
    // operation answer true.
    if (context_->forced_abort() == ABORT_FROM_SPLITTING)
        context_->abort_cache = true;
    if (KLN2_poll_abort(context_->option_abort_polling(), context_, false))
        return false;
    // The model is solved as one system: the partitioner that would split it
    // is not part of this build, so every partition is merged back.
    if (split_ != 0) {
        bool merged = false;
        merge_all_systems(&merged);
        split_ = 0;
    }
    while (!pending_partitions_.empty()) {
        KLN2_idimension_system* s = static_cast<KLN2_idimension_system*>(pending_partitions_.at(0));
        pending_partitions_.remove(s);
        if (s != main_system_)
            merge_systems(main_system_, s, nullptr, nullptr, nullptr);
    }
    return false;
}

KLN2_idimension_system* KLN2_system_core::merge_systems(KLN2_idimension_system* s1, KLN2_idimension_system* s2,
                                                        KLN2_idimension_system* s3, KLN2_idimension_system* s4,
                                                        bool* merged) {
    if (merged != nullptr)
        *merged = false;
    if (split_ == 0 || s1 == nullptr)
        return s1;
    KLN2_idimension_system* all[4] = {s1, s2, s3, s4};
    KLN2_idimension_system* survivor = s1;
    for (KLN2_idimension_system* s : all)
        if (s == main_system_)
            survivor = main_system_;
    survivor->reset_solving_state(false, true, true, 0);
    for (int i = 0; i < 4; ++i) {
        KLN2_idimension_system* s = all[i];
        if (s == nullptr || s == survivor)
            continue;
        bool seen = false;
        for (int k = 0; k < i; ++k)
            seen = seen || all[k] == s;
        if (seen)
            continue;
        s->reset_solving_state(false, false, true, 0);
        s->transfer_nodes_to(survivor);
        delete_system(s);
        if (merged != nullptr)
            *merged = true;
    }
    if (survivor != main_system_)
        note_changed_system(survivor);
    return survivor;
}

KLN2_idimension_system* KLN2_system_core::merge_all_systems(bool* merged) {
    if (merged != nullptr)
        *merged = false;
    KLN2_idimension_system* s = first_system();
    while (s != nullptr) {
        KLN2_idimension_system* next = next_system(s);
        if (s != main_system_) {
            s->reset_solving_state(false, false, true, 0);
            s->transfer_nodes_to(main_system_);
            delete_system(s);
            if (merged != nullptr)
                *merged = true;
        }
        s = next;
    }
    return main_system_;
}

void KLN2_system_core::merge_all_partitions() {
    bool merged = false;
    merge_all_systems(&merged);
}

KLN2_idimension_system* KLN2_system_core::system_for_new_node() {
    if (split_ == 0)
        return main_system_;
    KLN2_idimension_system* s = new KLN2_idimension_system(this);
    s->move_to_list(system_list_, main_system_->next() == system_list_->head() ? nullptr : main_system_->next());
    return s;
}

void KLN2_system_core::note_changed_system(KLN2_idimension_system* system) {
    if (system != nullptr && system != main_system_)
        pending_partitions_.push_once(system);
}

int KLN2_system_core::delete_system(KLN2_idimension_system* system) {
    KLN2_remove_from_stack(pending_partitions_, system);
    system->move_to_list(nullptr, nullptr);
    delete system;
    return 0;
}

void KLN2_system_core::reset_systems(bool erase_flip_nodes, bool forget_changes) {
    discard_evaluation_checkers();
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        s->reset_solving_state(erase_flip_nodes, false, true, 0);
        if (forget_changes)
            s->clear_changed_marks(0);
        s->changed_summary = 4;
    }
}

// --- Services to the other subsystems ---------------------------------------------

namespace {

// Entries of the solve statistics that the core services write.
constexpr int statistics_num_occ_used = 10;
constexpr int statistics_last_chance_used = 11;
constexpr int statistics_number_of_part = 13;
constexpr int statistics_average_part_size = 14;
constexpr int statistics_maximum_part_size = 15;
constexpr int statistics_lc_solved_g = 20;
constexpr int statistics_lc_solved_v = 21;

int word(const KLN2_option_block& options, int key) {
    int value = -1;
    options.value_of_key(key, &value);
    return value;
}

} // namespace

bool KLN2_system_core::option_word1_on() const { return word(options(), 10010) == 1; }
bool KLN2_system_core::option_word2_on() const { return word(options(), 10020) == 1; }
bool KLN2_system_core::option_word19_on() const { return word(options(), 10160) == 1; }
bool KLN2_system_core::option_word20_on() const { return word(options(), 10170) == 1; }
bool KLN2_system_core::chain_solving_on() const { return word(options(), 10180) == 1; }
bool KLN2_system_core::worst_partial_status_on() const { return word(options(), 10200) == 1; }
bool KLN2_system_core::manage_soft_references_on() const { return word(options(), 10190) == 1; }
bool KLN2_system_core::eval_resolve_on() const { return word(options(), 10070) == 1; }
bool KLN2_system_core::drag_resolve_on() const { return word(options(), 10080) != 0; }

bool KLN2_system_core::caching_active() const {
    return word(options(), 10000) == 1 || context_->profile_library() != nullptr;
}

bool KLN2_system_core::journal_xmit_on() const { return (journal_options_ & KLN_JOU_OPT_XMIT) != 0; }

bool KLN2_system_core::splines_450() const { return context_->diagnostics.splines_450; }

KLN_set_option_return KLN2_system_core::set_option_word(bool on) {
    return options().set_value_of_key(10020, on ? 1 : 0);
}

KLN_set_option_return KLN2_system_core::set_option_word1(bool on) {
    return options().set_value_of_key(10010, on ? 1 : 0);
}

void KLN2_system_core::record_last_chance(int geometries, int variables) {
    context_->set_counter(statistics_last_chance_used, geometries != 0 || variables != 0 ? 1 : 0);
    context_->set_counter(statistics_lc_solved_g, geometries);
    context_->set_counter(statistics_lc_solved_v, variables);
}

void KLN2_system_core::record_num_occ_used() { context_->set_counter(statistics_num_occ_used, 1); }

void KLN2_system_core::record_partition_statistics() {
    if (!context_->diagnostics.partition_solve_signatures)
        return;
    int holding = 0;
    int sized = 0;
    int total = 0;
    int largest = 0;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s)) {
        if (!s->has_pending_nodes())
            ++holding;
        const int size = s->geometry_size();
        if (size > 0) {
            ++sized;
            total += size;
            if (size > largest)
                largest = size;
        }
    }
    context_->set_counter(statistics_number_of_part, holding);
    context_->set_counter(statistics_maximum_part_size, largest);
    context_->set_counter(statistics_average_part_size, sized > 0 ? total / sized : 0);
}

void KLN2_system_core::note_incremental_state() {
    bool pending = false;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        pending = pending || (s->changed_summary >= 1 && s->changed_summary <= 3);
    pending_change_ = pending ? 1 : 0;
}

void KLN2_system_core::set_partition_mode(int mode, bool flag) {
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        s->set_partition_mode(mode, flag);
}

void KLN2_system_core::prepare_systems_for_profile(KLN2_idimension_system* const* systems, int count, int mode) {
    for (int i = 0; i < count; ++i)
        if (systems[i] != nullptr)
            systems[i]->prepare_for_profile(mode);
}

#define KLN2_FOR_EACH(name, call)                                                                   \
    void KLN2_system_core::name(KLN2_idimension_system* const* systems, int count) {                \
        for (int i = 0; i < count; ++i)                                                             \
            if (systems[i] != nullptr)                                                              \
                systems[i]->call;                                                                   \
    }

KLN2_FOR_EACH(for_each_stamp_partition, stamp_partition_number())
KLN2_FOR_EACH(for_each_refresh_dimensions, refresh_dimension_lists())
KLN2_FOR_EACH(for_each_update_geometry_positions, update_geometry_positions())
KLN2_FOR_EACH(for_each_reset_geometry, reset_geometry_lists())
KLN2_FOR_EACH(for_each_refresh_statuses, refresh_list_statuses(options().status_behaviour_index()))
KLN2_FOR_EACH(for_each_refresh_dimension_list, refresh_first_dimension_list())
KLN2_FOR_EACH(for_each_regenerate_conics, regenerate_conics())
KLN2_FOR_EACH(for_each_regenerate_dependent, regenerate_dependent_geometry())
KLN2_FOR_EACH(for_each_refresh_status_behaviour, refresh_status_behaviour(options().status_behaviour_index()))
KLN2_FOR_EACH(for_each_update_geometry_caches, update_geometry_caches())

#undef KLN2_FOR_EACH
