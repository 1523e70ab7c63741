#include "kln3/nodes/basic_g_node.h"

#include "kln3/api/graph_d_node.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/solver_stage.h"
#include "kln3/base/timer.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/hwk_freedom.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/analysis/equal_size.h"
#include "kln3/analysis/type_node.h"
#include "kln3/solve/delayed_resolve.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/solve/sgi_node.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// Kinds and statuses.

KLN3_g_node_status KLN3_public_node_status(KLN3_node_status status, int status_version)
{
    const bool folded = status_version == KLN3_OP_STATUS_240;
    switch (status) {
    case 0:
    case 12:
    case 13:
        return KLN3_G_NOT_CHANGED;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 14:
    case 15:
        return KLN3_G_OVER_DEFINED;
    case 7:
        return folded ? KLN3_G_NOT_CONSISTENT : KLN3_G_NOT_CONSISTENT_OTHER;
    case 8:
        return folded ? KLN3_G_NOT_CONSISTENT : KLN3_G_NOT_CONSISTENT_DIMENSIONS;
    case 9:
        return folded ? KLN3_G_NOT_CONSISTENT : KLN3_G_NOT_CONSISTENT_UNKNOWN;
    case 10:
    case 11:
        return KLN3_G_NOT_CONSISTENT;
    case 16:
    case 17:
        return KLN3_G_WELL_DEFINED;
    case 18:
        return KLN3_G_WITHIN_BOUNDS;
    case 19:
        return KLN3_G_UNDER_DEFINED;
    default:
        return KLN3_G_UNKNOWN;
    }
}

int KLN3_rank(KLN3_g_node_status status)
{
    switch (status) {
    case KLN3_G_FIXED:
        return 0;
    case KLN3_G_OVER_DEFINED:
        return 1;
    case KLN3_G_NOT_CONSISTENT:
        return 2;
    case KLN3_G_NOT_CONSISTENT_DIMENSIONS:
        return 3;
    case KLN3_G_NOT_CONSISTENT_OTHER:
        return 4;
    case KLN3_G_NOT_CONSISTENT_UNKNOWN:
        return 5;
    case KLN3_G_NOT_CHANGED:
        return 6;
    case KLN3_G_UNDER_DEFINED:
        return 7;
    case KLN3_G_WITHIN_BOUNDS:
        return 8;
    case KLN3_G_WELL_DEFINED:
        return 9;
    default:
        return 15;
    }
}

// Construction and destruction.

KLN3_basic_g_node::KLN3_basic_g_node(KLN3_kln3_globals& g, KLN3_node_list* list)
    : KLN3_node(g, list, nullptr), KLN3_GLOBALS_ACCESSOR(g)
{
    if (KLN3_idimension_system* system = g.idimension_system())
        creation_number_ = system->next_creation_number();
    init_basic_g_node();
    freedom_ = nullptr;
    extra_int_ = 0;
}

void KLN3_basic_g_node::init_basic_g_node()
{
    set_all_statuses(21);
    aborted_status_ = 0;
    previous_output_status_ = intermediate_output_status_ = output_status_ = KLN3_G_UNKNOWN;
    resolve_number_ = 0;
    original_ = this;
    h_container_ = new KLN3_h_list_container(this);
    depth_ = spline_depth_ = depth_from_root_ = -1;
    depth_distance_ = 0.0;
    graph_num_ = initial_graph_num_ = 0;
    graph_num_initialised_ = false;
    flags_ = 0;
    type_ = static_cast<KLN3_geometry_type>(26);
    type_bp_ = 0x1000000u;
    array_index_ = -1;
    for (int& a : compute_accuracy_)
        a = KLN3_COMPUTE_ACCURACY_NOT_COMPUTED;
    rigidity_group_ = 0;
    partition_number_ = 0;
    external_copy_ = false;
}

KLN3_basic_g_node::~KLN3_basic_g_node()
{
    // What erase has not released yet (a node deleted without erase).
    if (ref_node_)
        ref_node_->erase();
    delete dependences_;
    delete graph_h_list_;
    delete hr_list_;
    delete dormant_hr_list_;
    delete h3_list_;
    delete dormant_h3_list_;
    delete h4_list_;
    delete dormant_h4_list_;
    delete h_container_;
    delete[] text_label_;
    delete_type_nodes();
}

void KLN3_basic_g_node::erase()
{
    basic_erase();
}

void KLN3_basic_g_node::release_freedom()
{
    if (freedom_) {
        freedom_->release();
        freedom_ = nullptr;
    }
}

void KLN3_basic_g_node::erase_hx_node(KLN3_hx_node* hx)
{
    KLN3_d_node* d = hx->dimension_node();
    bool whole = d->a_provisional_bond();
    if (!whole) {
        if (KLN3_equal_size* e = d->equal_size())
            whole = !e->system();
        else if (d->type() != 1)
            whole = d->directed_distance() == 2;
        else
            whole = d->planar_angle_with_axis();
    }
    if (whole) {
        d->erase();
        return;
    }
    if (d->h3_node() == hx) {
        d->erase_h3_node();
        return;
    }
    if (d->h4_node() == hx) {
        d->erase_h4_node();
        return;
    }
    hx->erase();
}

void KLN3_basic_g_node::basic_erase()
{
    if (ref_node_) {
        ref_node_->erase();
        ref_node_ = nullptr;
    }
    delete dependences_;
    dependences_ = nullptr;
    delete h_container_;
    h_container_ = nullptr;
    for (KLN3_hr_node_list** list : {&hr_list_, &dormant_hr_list_}) {
        if (!*list)
            continue;
        // Each head's radius node goes; a radius node shared by two heads
        // goes once.
        std::vector<KLN3_v_node*> radii;
        while (KLN3_node* head = (*list)->head()) {
            auto* hr = static_cast<KLN3_hr_node*>(head);
            KLN3_v_node* r = hr->v_node();
            hr->erase();
            if (r && std::find(radii.begin(), radii.end(), r) == radii.end())
                radii.push_back(r);
        }
        for (KLN3_v_node* r : radii)
            r->erase();
        delete *list;
        *list = nullptr;
    }
    for (KLN3_hx_node_list** list : {&h3_list_, &dormant_h3_list_, &h4_list_, &dormant_h4_list_}) {
        if (!*list)
            continue;
        while (KLN3_node* head = (*list)->head())
            erase_hx_node(static_cast<KLN3_hx_node*>(head));
        delete *list;
        *list = nullptr;
    }
    if (graph_h_list_) {
        while (KLN3_node* head = graph_h_list_->head()) {
            KLN3_graph_d_node* d = static_cast<KLN3_graph_h_node*>(head)->owner_node();
            if (d)
                d->erase();
            else
                head->erase();
        }
        delete graph_h_list_;
        graph_h_list_ = nullptr;
    }
    delete[] text_label_;
    text_label_ = nullptr;
    release_freedom();
    if (sgi_node_) {
        sgi_node_->erase();
        sgi_node_ = nullptr;
    }
    if (delayed_resolve_) {
        delayed_resolve_->erase();
        delayed_resolve_ = nullptr;
    }
    vertex_ = nullptr;
    KLN3_node::erase();
}

// Lists.

KLN3_node_list* KLN3_basic_g_node::h_list()
{
    if (!h_container_)
        return nullptr;
    h_container_->verify_list();
    return h_container_->h_list();
}

KLN3_node_list* KLN3_basic_g_node::pruned_list()
{
    if (!h_container_)
        return nullptr;
    h_container_->verify_pruned_list();
    return h_container_->pruned_list();
}

KLN3_node_list* KLN3_basic_g_node::dormant_h_list()
{
    if (!h_container_)
        return nullptr;
    h_container_->verify_dormant_list();
    return h_container_->dormant_h_list();
}

KLN3_h_node* KLN3_basic_g_node::h_active_red() const
{
    return h_container_ ? h_container_->h_active_red() : nullptr;
}

int KLN3_basic_g_node::n_active() const
{
    return h_container_ ? h_container_->n_active() : 0;
}

int KLN3_basic_g_node::n_active_r() const
{
    return hr_list_ ? hr_list_->n_ap_active() : 0;
}

KLN3_hr_node_list* KLN3_basic_g_node::verify_hr_list()
{
    if (!hr_list_)
        hr_list_ = new KLN3_hr_node_list(this);
    return hr_list_;
}

KLN3_hr_node_list* KLN3_basic_g_node::verify_dormant_hr_list()
{
    if (!dormant_hr_list_)
        dormant_hr_list_ = new KLN3_hr_node_list(this);
    return dormant_hr_list_;
}

KLN3_hx_node_list* KLN3_basic_g_node::verify_h3_list()
{
    if (!h3_list_)
        h3_list_ = new KLN3_hx_node_list(this);
    return h3_list_;
}

KLN3_hx_node_list* KLN3_basic_g_node::verify_dormant_h3_list()
{
    if (!dormant_h3_list_)
        dormant_h3_list_ = new KLN3_hx_node_list(this);
    return dormant_h3_list_;
}

KLN3_hx_node_list* KLN3_basic_g_node::verify_h4_list()
{
    if (!h4_list_)
        h4_list_ = new KLN3_hx_node_list(this);
    return h4_list_;
}

KLN3_hx_node_list* KLN3_basic_g_node::verify_dormant_h4_list()
{
    if (!dormant_h4_list_)
        dormant_h4_list_ = new KLN3_hx_node_list(this);
    return dormant_h4_list_;
}

KLN3_graph_h_node_list* KLN3_basic_g_node::verify_graph_h_list()
{
    if (!graph_h_list_)
        graph_h_list_ = new KLN3_graph_h_node_list(this);
    return graph_h_list_;
}

void KLN3_basic_g_node::set_type_nodes(int family, KLN3_type_nodes* holder)
{
    KLN3_type_nodes* old = type_nodes_[family];
    type_nodes_[family] = holder;
    delete old;
}

void KLN3_basic_g_node::delete_type_nodes()
{
    for (int f = 0; f < 7; ++f)
        set_type_nodes(f, nullptr);
}

// Partition and dormancy.

KLN3_i_partition* KLN3_basic_g_node::partition() const
{
    auto* list = dynamic_cast<KLN3_basic_g_node_list*>(owner());
    KLN3_g_node_list* graph_list = list ? list->graph_list() : nullptr;
    return graph_list ? graph_list->owner() : nullptr;
}

bool KLN3_basic_g_node::dormant() const
{
    KLN3_i_partition* p = partition();
    return p && owner() == p->dormant_list();
}

void KLN3_basic_g_node::move_to_list(KLN3_node_list* list, KLN3_node* before)
{
    KLN3_experiment timing("KLN3_basic_g_node::move_to_list");
    KLN3_node::move_to_list(list, before);
}

void KLN3_basic_g_node::make_dormant()
{
    if (dormant())
        return;
    if (KLN3_i_partition* p = partition())
        move_to_list(p->dormant_list(), nullptr);
}

void KLN3_basic_g_node::make_non_dormant()
{
    if (!dormant())
        return;
    move_to_list(partition()->unknown_list(), nullptr);
}

// Statuses.

int KLN3_basic_g_node::status_index() const
{
    const KLN3_idimsys_g3_unshared_globals* i = kln3_globals().idimsys_g3_unshared();
    const int mode = i ? i->transform_switch : 0;
    return mode == 2 ? 1 : mode == 3 ? 2 : 0;
}

void KLN3_basic_g_node::set_all_statuses(KLN3_node_status s)
{
    status_[0] = status_[1] = status_[2] = s;
}

void KLN3_basic_g_node::set_status(KLN3_node_status s)
{
    KLN3_i_partition* p = partition();
    const KLN3_idimsys_g3_unshared_globals* i = kln3_globals().idimsys_g3_unshared();
    if (s == 16 && i && i->transform_switch == 1 && ref_node_ && p &&
        (p->preprocessing() || p->resolving_geometries()))
        ref_node_->passify();
    status_[status_index()] = s;
    if (s >= 3 && s <= 5 && p && p->preprocessing()) {
        p->set_overdefined();
        if (KLN3_idimension_system* system = kln3_globals().idimension_system())
            if (KLN3_i_idimsys_abort_controller* c = system->abort_controller())
                c->overdefined_any_user_query();
    }
    if (s == 16)
        if (KLN3_g_node* g = gnode())
            if (KLN3_si_node* membership = g->si_node())
                if (membership->active())
                    membership->make_redundant();
}

bool KLN3_basic_g_node::set_worse_status(KLN3_node_status s)
{
    if (s >= status())
        return false;
    set_status(s);
    return true;
}

void KLN3_basic_g_node::set_not_resolvable(KLN3_node_status s)
{
    if (s < status())
        set_status(s);
}

void KLN3_basic_g_node::set_not_consistent(KLN3_node_status s)
{
    if (s < status())
        set_status(s);
}

void KLN3_basic_g_node::set_not_changed()
{
    if (status() > 12)
        set_status(12);
}

void KLN3_basic_g_node::process_unresolved()
{
    if (status() > 6)
        set_status(6);
}

namespace {

bool in_resolved_set(KLN3_node_status s)
{
    return (s >= 7 && s <= 13) || s == 16 || s == 17 || s == 19;
}

} // namespace

void KLN3_basic_g_node::reset_status()
{
    if (status_[0] == 21 && status_[1] == 21)
        return;
    if (!in_resolved_set(status_[0]) && !in_resolved_set(status_[1]))
        return;
    set_status(16);
}

bool KLN3_basic_g_node::resolved() const
{
    if (status_[0] == 21 && status_[1] == 21)
        return false;
    return in_resolved_set(status_[0]) || in_resolved_set(status_[1]);
}

bool KLN3_basic_g_node::status_not_consistent() const
{
    const KLN3_node_status s = status();
    return s >= 7 && s <= 11;
}

bool KLN3_basic_g_node::any_not_resolvable() const
{
    const KLN3_node_status s = status();
    return s >= 3 && s <= 5;
}

void KLN3_basic_g_node::copy_normal_status_to_jiggled()
{
    status_[1] = status_[2] = status_[0];
}

void KLN3_basic_g_node::copy_jiggled_status_to_normal()
{
    status_[0] = status_[1];
}

void KLN3_basic_g_node::use_this_status(KLN3_at_status w)
{
    const int i = w == KLN3_AT_JIGGLED ? 1 : w == KLN3_AT_JIGGLED_DIMENSIONS ? 2 : 0;
    if (status_[i] < status_[0])
        status_[0] = status_[i];
}

KLN3_g_node_status KLN3_basic_g_node::kln_status()
{
    return KLN3_public_node_status(status(), kln3_globals().settings().version_number());
}

// Output status.

void KLN3_basic_g_node::set_worse_output_status(KLN3_g_node_status s)
{
    if (KLN3_rank(s) < KLN3_rank(output_status_))
        set_output_status(s);
}

void KLN3_basic_g_node::set_worse_output_status(KLN3_d_node_status d)
{
    switch (d) {
    case KLN3_D_OVER_DEFINED:
        set_worse_output_status(KLN3_G_OVER_DEFINED);
        break;
    case KLN3_D_NOT_CONSISTENT:
    case KLN3_D_NOT_CONSISTENT_DIMENSIONS:
    case KLN3_D_NOT_CONSISTENT_OTHER:
    case KLN3_D_NOT_CONSISTENT_UNKNOWN:
    case KLN3_D_NOT_CHANGED:
    case KLN3_D_NOT_SOLVED:
        set_worse_output_status(KLN3_G_NOT_CHANGED);
        break;
    default:
        set_worse_output_status(KLN3_G_UNKNOWN);
        break;
    }
}

void KLN3_basic_g_node::record_previous_output_status()
{
    previous_output_status_ = intermediate_output_status_ = output_status_;
}

void KLN3_basic_g_node::restore_previous_output_status()
{
    output_status_ = previous_output_status_;
}

void KLN3_basic_g_node::toggle_status(KLN3_undo_mode mode)
{
    if (mode == 0) {
        KLN3_idimension_system* system = kln3_globals().idimension_system();
        if (!system || system->retain_previous_output_statuses())
            std::swap(output_status_, previous_output_status_);
        else
            output_status_ = previous_output_status_;
    } else if (mode == 1) {
        std::swap(output_status_, intermediate_output_status_);
    }
}

void KLN3_basic_g_node::toggle_with_inter()
{
    const KLN3_g_node_status former = output_status_;
    set_output_status(intermediate_output_status_);
    intermediate_output_status_ = former;
    aborted_status_ = 0;
}

void KLN3_basic_g_node::toggle_with_start()
{
    aborted_status_ = 0;
}

void KLN3_basic_g_node::set_inter_from_current()
{
    intermediate_output_status_ = output_status_;
}

bool KLN3_basic_g_node::ylt_resolved() const
{
    return output_status_ != KLN3_G_UNKNOWN && output_status_ != KLN3_G_OVER_DEFINED;
}

// Aborted status and compute accuracy.

void KLN3_basic_g_node::set_worst_aborted_status(int stage, int status)
{
    (void)stage;
    aborted_status_ = KLN3_worse_abort_status(aborted_status_, status);
}

void KLN3_basic_g_node::re_initialise()
{
    int stage = 0;
    if (KLN3_idimension_system* system = kln3_globals().idimension_system())
        if (KLN3_i_current_solver_stage* s = system->current_solver_stage())
            stage = s->current();
    if (aborted_status_ != 0 && aborted_status_ != 1 && stage != KLN3_STAGE_COMPUTE &&
        stage != KLN3_STAGE_STATUS_COMPUTE)
        aborted_status_ = 0;
}

void KLN3_basic_g_node::set_compute_accuracy(KLN3_compute_accuracy a)
{
    compute_accuracy_[status_index()] = a;
}

void KLN3_basic_g_node::set_compute_accuracy(computation_status c)
{
    switch (static_cast<int>(c)) {
    case 1:
        set_compute_accuracy(KLN3_COMPUTE_ACCURACY_FULL);
        break;
    case 2:
        set_compute_accuracy(KLN3_COMPUTE_ACCURACY_APPROXIMATE);
        break;
    case 3:
        set_compute_accuracy(KLN3_COMPUTE_ACCURACY_LOWERED);
        break;
    case 4:
        set_compute_accuracy(KLN3_COMPUTE_ACCURACY_LOWEST);
        break;
    default:
        set_compute_accuracy(KLN3_COMPUTE_ACCURACY_NONE);
        break;
    }
}

int KLN3_basic_g_node::compute_accuracy()
{
    return compute_accuracy(status_index());
}

int KLN3_basic_g_node::compute_accuracy(int i)
{
    // A passive member of a rigid set is computed with its set.
    KLN3_basic_g_node* node = this;
    for (int guard = 0; guard < 64; ++guard) {
        KLN3_g_node* g = node->gnode();
        if (!g || !g->still_in_set() || !g->passive_in_set())
            break;
        KLN3_set_g_node* s = g->set();
        if (!s || s == node)
            break;
        node = s;
    }
    return node->compute_accuracy_[i];
}

// Graph numbers.

void KLN3_basic_g_node::set_graph_num(int n)
{
    KLN3_i_partition* p = partition();
    if (!p || !p->keeping_graph_numbers())
        return;
    if (!graph_num_initialised_) {
        initial_graph_num_ = n;
        graph_num_initialised_ = true;
    }
    graph_num_ = n;
}

void KLN3_basic_g_node::reset_graph_num()
{
    graph_num_ = 0;
    graph_num_initialised_ = false;
}

void KLN3_basic_g_node::initialise_graph_num(int n, bool force)
{
    KLN3_i_partition* p = partition();
    if (!p || !p->keeping_graph_numbers())
        return;
    if (!graph_num_initialised_ || force) {
        graph_num_ = initial_graph_num_ = n;
        graph_num_initialised_ = true;
    }
}

void KLN3_basic_g_node::reinit_graph_num(bool flag)
{
    (void)flag;
    KLN3_i_partition* p = partition();
    if (!graph_num_initialised_ && p && p->keeping_graph_numbers())
        return;
    graph_num_ = initial_graph_num_;
}

// Evaluation bracket.

void KLN3_basic_g_node::initialise(KLN3_g_initialisation kind)
{
    if ((kind & 1) == 0)
        return;
    KLN3_idimension_system* system = kln3_globals().idimension_system();
    if (system && system->retain_previous_output_statuses())
        record_previous_output_status();
    set_all_statuses(6);
    resolved_in_subdiagram_ = nullptr;
    flags_ = 0;
    numeric_g_ = nullptr;
    jiggle_factor_ = 0.0;
    extra_int_ = 0;
    graph_num_ = 0;
    graph_num_initialised_ = false;
    resolve_number_ = depth_ = spline_depth_ = depth_from_root_ = -1;
    for (int& a : compute_accuracy_)
        a = KLN3_COMPUTE_ACCURACY_NOT_COMPUTED;
    set_bias_to_user_values();
    if (delayed_resolve_) {
        delayed_resolve_->erase();
        delayed_resolve_ = nullptr;
    }
    if (ref_node_)
        ref_node_->activate();
}

void KLN3_basic_g_node::clean_up()
{
    if (system()) {
        erase();
        return;
    }
    graph_num_ = initial_graph_num_ = 0;
    if (fixed_type(false) == 6)
        set_fixed_status(0);
    if (fixed_type(true) == 1)
        set_fixed_status(7);
    if (fixed_type(true) == 2)
        set_fixed_status(0);
}

bool KLN3_basic_g_node::resolve(const KLN3_resolve_case* c, KLN3_g_node_list* list, KLN3_g_node_list* list2,
                                KLN3_d_node_list* dimensions, int* counter, bool flag)
{
    (void)c, (void)list2, (void)dimensions, (void)counter, (void)flag;
    if (ref_node_)
        ref_node_->passify();
    set_status(16);
    if (list)
        move_to_list(list, nullptr);
    return true;
}

void KLN3_basic_g_node::unresolve(KLN3_g_node_list* list)
{
    set_status(6);
    if (list)
        move_to_list(list, nullptr);
    if (ref_node_)
        ref_node_->activate();
}

void KLN3_basic_g_node::numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack)
{
    if (ref_node_)
        ref_node_->passify();
    set_status(16);
    use_dynamic_undo();
    set_resolved_numerically();
    resolved_in_subdiagram_ = sd;
    if (stack)
        stack->push(this);
}

bool KLN3_basic_g_node::numerically_solvable()
{
    return pb() == nullptr;
}

bool KLN3_basic_g_node::pg()
{
    return false;
}

bool KLN3_basic_g_node::lc_fixed(bool flag) const
{
    (void)flag;
    return const_cast<KLN3_basic_g_node*>(this)->fixed_type(false) > 2;
}

// Resolve biases.

KLN3_res_bias_comp KLN3_basic_g_node::resolve_time_bias(const KLN3_resolve_case* c)
{
    (void)c;
    return effective_res_bias();
}

void KLN3_basic_g_node::add_to_bias_heap(KLN3_bias_heap* heap, int level, KLN3_res_bias_comp* bias)
{
    // The bias heaps belong to resolving, which orders the nodes itself.
    (void)heap, (void)level, (void)bias;
}

bool KLN3_basic_g_node::remove_resolve_bias(int type)
{
    const auto t = static_cast<KLN3_res_bias_type>(type);
    if (t != KLN3_RES_BIAS_STRONG && t != KLN3_RES_BIAS_WEAK)
        return false;
    const bool had = resolve_bias_.user_bias(t) != 0.0;
    resolve_bias_.set_user_bias(t, 0.0);
    return had;
}

bool KLN3_basic_g_node::any_strong_resolve_bias(const KLN3_resolvable_component& c)
{
    (void)c;
    return resolve_bias_.bias(KLN3_RES_BIAS_STRONG) != 0.0;
}

bool KLN3_basic_g_node::any_bias(const KLN3_resolvable_component& c) const
{
    (void)c;
    return resolve_bias_.bias(KLN3_RES_BIAS_STRONG) != 0.0 || resolve_bias_.bias(KLN3_RES_BIAS_WEAK) != 0.0;
}

void KLN3_basic_g_node::set_bias_to_user_values()
{
    resolve_bias_.reset();
}

bool KLN3_basic_g_node::any_user_bias_set(int type) const
{
    const auto t = static_cast<KLN3_res_bias_type>(type);
    if (t != KLN3_RES_BIAS_STRONG && t != KLN3_RES_BIAS_WEAK)
        return false;
    return resolve_bias_.original_user_bias(t) != 0.0;
}

void KLN3_basic_g_node::use_pinned_biases()
{
    resolve_bias_.use_pinned_biases();
}

void KLN3_basic_g_node::use_user_biases()
{
    resolve_bias_.use_user_biases();
}

// Depths.

bool KLN3_basic_g_node::set_depth(int depth, KLN3_basic_g_node* root, KLN3_flagged<KLN3_node*>* marks)
{
    (void)root;
    if (resolved())
        return false;
    if (marks && marks->contains(this) && depth_ < depth)
        return false;
    if (depth_ == -1 || depth_ >= depth) {
        set_depth_from_root(depth);
        depth_ = depth;
    }
    if (marks)
        marks->add(this);
    return true;
}

void KLN3_basic_g_node::set_depth_from_root(int d)
{
    depth_from_root_ = d;
}

int KLN3_basic_g_node::effective_depth()
{
    // The depth manager of a drag lives with the solver; outside a solve
    // every positive depth counts.
    return depth_;
}

// Other queries.

KLN3_g_node* KLN3_basic_g_node::original_g()
{
    return original_ ? original_->gnode() : nullptr;
}

void KLN3_basic_g_node::set_text_label(const char* text)
{
    delete[] text_label_;
    text_label_ = nullptr;
    if (!text || !*text)
        return;
    const std::size_t n = std::strlen(text);
    text_label_ = new char[n + 1];
    std::memcpy(text_label_, text, n + 1);
}

void KLN3_basic_g_node::set_geometry_type(KLN3_geometry_type t)
{
    type_ = t;
    type_bp_ = KLN3_geometry_type_bit(t);
}

bool KLN3_basic_g_node::has_a_plane(bool strict) const
{
    if (strict && (type_ == 8 || type_ == 13))
        return true;
    return meets(0x3210cu);
}

bool KLN3_basic_g_node::preference_fixed()
{
    return fixed() && freedom_ && freedom_->prefers_fixed();
}

int KLN3_basic_g_node::n_parameters(bool with_circle) const
{
    switch (static_cast<int>(type_)) {
    case 2:
        return with_circle ? 1 : 0;
    case 3:
    case 9:
    case 10:
    case 12:
    case 16:
        return 1;
    case 7:
    case 8:
    case 13:
    case 14:
    case 15:
        return 2;
    default:
        return 0;
    }
}

int KLN3_basic_g_node::application_n_parameters() const
{
    switch (static_cast<int>(type_)) {
    case 3:
    case 9:
    case 10:
    case 12:
    case 13:
    case 16:
        return 1;
    case 14:
    case 15:
        return 2;
    default:
        return 0;
    }
}

bool KLN3_basic_g_node::radius_type_valid(int kind) const
{
    switch (static_cast<int>(type_)) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return kind == KLN3_RADIUS;
    case KLN3_GT_TORUS:
        return kind == KLN3_MAJOR_RADIUS || kind == KLN3_MINOR_RADIUS;
    case KLN3_GT_CONE:
        return kind == KLN3_HALF_ANGLE;
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return kind == KLN3_PATTERN_VALUE;
    default:
        return false;
    }
}

void KLN3_basic_g_node::add_to_box(KLN3_geometry_box* box)
{
    const int t = static_cast<int>(type_);
    if (t > 21 || t == 11 || t == 17 || t == 18 || t == 19)
        return;
    KLN3_g_node* g = gnode();
    if (g && g->geometry() && box)
        g->geometry()->add_to_box(box);
}

bool KLN3_basic_g_node::a_third_node(bool active_only)
{
    for (KLN3_node_iter it(h3_list_); it.cur(); it.next()) {
        KLN3_d_node* d = static_cast<KLN3_hx_node*>(it.cur())->dimension_node();
        if (!d || d->ignore() || (active_only && !d->active_active()))
            continue;
        const int t = d->type();
        if (t == 1 || t == 14 || t == 16 || t == 25 || t == 50 || t == 57 || d->directed_distance() == 2)
            return true;
    }
    return false;
}

bool KLN3_basic_g_node::a_fourth_node(bool active_only)
{
    for (KLN3_node_iter it(h4_list_); it.cur(); it.next()) {
        KLN3_d_node* d = static_cast<KLN3_hx_node*>(it.cur())->dimension_node();
        if (!d || d->ignore() || (active_only && !d->active_active()))
            continue;
        if (d->equal_size() && d->type() == 0)
            return true;
    }
    return false;
}

KLN3_r_node* KLN3_basic_g_node::equal_r_node(KLN3_equal_radius* equal)
{
    if (!hr_list_)
        return nullptr;
    int left = hr_list_->n_ap_active();
    for (KLN3_node_iter it(hr_list_); it.cur() && left > 0; it.next(), --left) {
        KLN3_v_node* r = static_cast<KLN3_hr_node*>(it.cur())->v_node();
        KLN3_r_node* rn = r ? r->rnode() : nullptr;
        if (rn && rn->equal_size() && rn->equal_size() == static_cast<KLN3_equal_size*>(equal))
            return rn;
    }
    return nullptr;
}

int KLN3_basic_g_node::get_assoc_r_nodes(int max, KLN3_r_node** nodes, void** application_pointers)
{
    KLN3_i_partition* p = partition();
    if (!p)
        return 0;
    int found = 0;
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(p->radius_list()), static_cast<KLN3_node_list*>(p->dormant_r_list())}) {
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_r_node*>(it.cur());
            if (r->system() || r->bgnode() != this)
                continue;
            if (found < max) {
                if (nodes)
                    nodes[found] = r;
                if (application_pointers)
                    application_pointers[found] = r->application_pointer();
            }
            ++found;
        }
    }
    return found;
}

bool KLN3_basic_g_node::fixed_value_internal_freedom(int type, KLN3_r_node* r, double* value)
{
    if (internal_dof() == 0) {
        if (value)
            *value = measured_internal_freedom(type == 11 ? 1 : 0);
        return true;
    }
    bool found = false;
    double first = 0.0;
    const double tol = r && r->an_angle() ? kln3_globals().resnor() : kln3_globals().resabs();
    for (KLN3_node_iter it(hr_list_); it.cur(); it.next()) {
        KLN3_v_node* v = static_cast<KLN3_hr_node*>(it.cur())->v_node();
        KLN3_r_node* rn = v ? v->rnode() : nullptr;
        if (!rn || rn == r)
            continue;
        if (rn->equal_size())
            return false;
        if (rn->dimension_type() != type)
            continue;
        double x = 0.0;
        if (rn->rigid() && rn->value(&x)) {
            if (!found) {
                first = x;
                found = true;
            } else if (std::fabs(x - first) > tol) {
                return false;
            }
        } else if (!rn->variable_g()) {
            return false;
        }
    }
    if (found && value)
        *value = first;
    return found;
}

