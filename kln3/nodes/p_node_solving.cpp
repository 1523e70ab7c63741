// The parameter node's fixing, statuses, resolving and computation, its
// comparisons and the counts of parameter-node constraints of dimensions.

#include "kln3/nodes/p_node.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kln3/analysis/equal_size.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/api/base_frustum.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/jiggled_compute_scope.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/hwk_freedom.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/v_node.h"
#include "kln3/numeric/matrix_row.h"
#include "kln3/numeric/numeric_g.h"

namespace {

template <typename F>
void for_each_value_node(const KLN3_basic_g_node* n, F f)
{
    KLN3_hr_node_list* list = n->hr_list();
    if (!list)
        return;
    for (KLN3_node_iter it(list); KLN3_node* x = it.cur(); it.next())
        if (KLN3_v_node* v = static_cast<KLN3_hr_node*>(x)->v_node())
            if (!f(v))
                return;
}

int n_value_nodes(const KLN3_basic_g_node* n)
{
    int count = 0;
    for_each_value_node(n, [&](KLN3_v_node*) {
        ++count;
        return true;
    });
    return count;
}

KLN3_base_frustum* frustum_of(KLN3_p_node* p)
{
    KLN3_g_node* g = p->geometry_node();
    return KLN3_frustum_or_system(g ? g->frustum() : nullptr, p->kln3_globals());
}

} // namespace

// Fixing.

void KLN3_p_node::do_fix()
{
    KLN3_dimension_data* dd = data();
    std::unique_ptr<KLN3_help_point> h(read_help_point(false));
    if (h) {
        for (KLN3_at_status s : {KLN3_AT_JIGGLED, KLN3_AT_JIGGLED_DIMENSIONS, KLN3_AT_ENQUIRY}) {
            KLN3_temp_apply_transforms scope(kln3_globals(), s);
            dd->set_help_point(end_flag(), h.get(), false);
        }
    }
    if (dd && dd->help_point_available(end_flag()))
        dd->lock_parameters(end_flag(), n_freedoms());
}

void KLN3_p_node::do_unfix()
{
    if (KLN3_d_node* d = d_node())
        d->unlock_help_points(geometry_node(), n_freedoms());
}

void KLN3_p_node::fix()
{
    if (fixed_type_ == 0)
        fixed_type_ = 7;
    else if (fixed_type_ == 4)
        fixed_type_ = 5;
    do_fix();
}

void KLN3_p_node::unfix()
{
    if (fixed_type_ == 7 || fixed_type_ == 3)
        fixed_type_ = 0;
    else if (fixed_type_ == 5)
        fixed_type_ = 4;
    do_unfix();
}

void KLN3_p_node::effectively_fix()
{
    fixed_type_ = 6;
    do_fix();
}

void KLN3_p_node::lock_help_points()
{
    if (KLN3_d_node* d = d_node())
        d->lock_help_points(geometry_node(), n_freedoms());
}

void KLN3_p_node::unlock_help_points()
{
    do_unfix();
}

bool KLN3_p_node::toggle_fix()
{
    if (KLN3_hwk_freedom* f = hwk_freedom())
        return f->toggle_fix();
    if (fixed_type_ == 7 || fixed_type_ == 5 || fixed_type_ == 3) {
        unfix();
        if (!system())
            set_status(KLN3_NS_UNKNOWN);
    } else if (fixed_type_ == 0 || fixed_type_ == 4) {
        if (KLN3_dimension_data* dd = data())
            dd->reset_help_for_resolve(geometry());
        fix();
    } else {
        return false;
    }
    set_previous_output_status(current_output_status());
    return true;
}

void KLN3_p_node::output_instant_status()
{
    if (system() || external_copy())
        return;
    const bool shown_fixed = current_output_status() == KLN3_G_FIXED;
    if (shown_fixed == fixed())
        return;
    const KLN3_g_node_status old_status = current_output_status();
    const KLN3_g_node_status new_status = fixed() ? KLN3_G_FIXED : KLN3_G_UNKNOWN;
    if (KLN3_base_frustum* f = frustum_of(this))
        f->p_status(old_status, new_status, application_);
    set_current_output_status(new_status);
    record_previous_output_status();
}

const KLN3_p_node* KLN3_p_node::fixed_equivalent() const
{
    auto* self = const_cast<KLN3_p_node*>(this);
    if (self->internal_dof() == 0)
        return this;
    if (n_freedoms() != 1)
        return nullptr;
    const KLN3_p_node* found = nullptr;
    for_each_value_node(this, [&](KLN3_v_node* v) {
        if (v->dimension_type() != KLN3_PARAMETER1_TYPE)
            return true;
        KLN3_hes_node* link = v->hes_node();
        if (!link)
            return false;  // stop: no equivalent
        KLN3_equal_size* group = link->equal_size();
        if (!group)
            return true;
        for (KLN3_node_iter it(group->hes_list()); it.cur() && !found; it.next()) {
            KLN3_node* x = it.cur();
            KLN3_r_node* r = static_cast<KLN3_hes_node*>(x)->radius_node();
            KLN3_p_node* p = (r && r->bgnode()) ? r->bgnode()->pnode() : nullptr;
            if (p && p->internal_dof() == 0)
                found = p;
        }
        return !found;
    });
    return found;
}

bool KLN3_p_node::active_bond() const
{
    KLN3_d_node* d = d_node();
    if (!d)
        return false;
    return !d->resolved() && !d->dormant() && !(d->pruned() && fixed_type_ > 2);
}

// Statuses.

KLN3_g_node_status KLN3_p_node::kln_status()
{
    if (fixed_type_ == 7 && !preference_fixed())
        return KLN3_G_FIXED;
    return KLN3_basic_g_node::kln_status();
}

bool KLN3_p_node::rigid_to_fixed()
{
    if (status() != KLN3_NS_RIGID)
        return false;
    KLN3_vec_3d p0(0.0, 0.0, 0.0), p1(0.0, 0.0, 0.0);
    {
        KLN3_temp_apply_transforms jiggled(kln3_globals(), KLN3_AT_JIGGLED);
        std::unique_ptr<KLN3_help_point> h(read_help_point(false));
        if (!h)
            return false;
        p0 = h->vector();
    }
    std::unique_ptr<KLN3_help_point> h(read_help_point(false));
    if (!h)
        return false;
    p1 = h->vector();
    return (p1 - p0).length() < kln3_globals().resabs();
}

void KLN3_p_node::set_solved_status()
{
    std::unique_ptr<KLN3_help_point> jiggled;
    {
        KLN3_temp_apply_transforms scope(kln3_globals(), KLN3_AT_JIGGLED);
        jiggled.reset(read_help_point(false));
    }
    std::unique_ptr<KLN3_help_point> normal(read_help_point(false));
    const double res = kln3_globals().resabs();
    double x = 0.0;
    if (jiggled && normal) {
        x = (normal->vector() - jiggled->vector()).length();
        if (std::fabs(x) < res && normal->has_parameter() && !normal->has_uv_parameters()) {
            double length = 0.0;
            if (KLN3_geometry* geo = geometry())
                if (geo->curve_length(jiggled->parameter(), normal->parameter(), &length, nullptr))
                    x = length;
        }
    }
    set_status(std::fabs(x) < res ? KLN3_NS_RIGID : KLN3_NS_UNDER_DEFINED);
}

void KLN3_p_node::use_dynamic_undo()
{
    if (KLN3_d_node* d = d_node())
        d->numerical_passify_all_active();
}

void KLN3_p_node::apply_output_status(KLN3_undo_mode mode)
{
    if (!application_)
        return;
    const KLN3_g_node_status previous =
        mode == KLN3_UNDO_TO_INITIAL ? previous_output_status() : intermediate_output_status();
    if (previous != current_output_status())
        if (KLN3_base_frustum* f = frustum_of(this))
            f->p_status(previous, current_output_status(), application_);
}

void KLN3_p_node::set_failed_ancestor(bool flag)
{
    if (KLN3_g_node* g = geometry_node())
        g->set_failed_ancestor(flag);
}

void KLN3_p_node::not_consistent(bool during_drag)
{
    if (KLN3_g_node* g = geometry_node())
        g->not_consistent(during_drag);
}

void KLN3_p_node::not_changed(bool flag)
{
    if (resolved() && !status_not_consistent())
        set_status(KLN3_NS_UNDER_DEFINED);
    if (KLN3_g_node* g = geometry_node())
        g->not_changed(flag);
}

// The evaluation bracket.

void KLN3_p_node::initialise(KLN3_g_initialisation kind)
{
    KLN3_basic_g_node::initialise(kind);
    if ((kind & 1) == 0)
        return;
    if (KLN3_dimension_data* dd = data()) {
        dd->unlock_u_for_compute(end_flag());
        dd->unlock_v_for_compute(end_flag());
    }
    read_out_ = false;
}

void KLN3_p_node::re_initialise()
{
    if (KLN3_dimension_data* dd = data()) {
        dd->unlock_u_for_compute(end_flag());
        dd->unlock_v_for_compute(end_flag());
    }
    KLN3_basic_g_node::re_initialise();
}

int KLN3_p_node::graph_num() const
{
    KLN3_g_node* g = geometry_node();
    return g ? g->graph_num() : KLN3_basic_g_node::graph_num();
}

void KLN3_p_node::update_unknown(KLN3_g_node_list* list, bool flag)
{
    (void)flag;
    if (resolved())
        return;
    if (list)
        move_to_list(list, nullptr);
    KLN3_h_node* other = h_node_ ? h_node_->other() : nullptr;
    KLN3_g_node* g = other ? other->geometry_node() : nullptr;
    if (g && g->any_curve_lengths())
        g->update_unknown(list, true);
}

void KLN3_p_node::clean_up()
{
    if (fixed_type_ == 6) {
        fixed_type_ = 0;
        unlock_help_points();
    }
    KLN3_basic_g_node::clean_up();
}

bool KLN3_p_node::resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved_list, KLN3_g_node_list* unknown,
                          KLN3_d_node_list* dimensions, int* count, bool flag)
{
    int d = degrees_of_freedom();
    if (active_bond()) {
        read_out_ = true;
        d = 0;
    }
    if (count)
        *count += d - n_value_nodes(this);
    if (!KLN3_basic_g_node::resolve(c, resolved_list, unknown, dimensions, count, flag))
        return false;
    for_each_value_node(this, [&](KLN3_v_node* v) {
        if (KLN3_r_node* r = v->rnode()) {
            r->resolve();
            r->move_dependent(unknown);
        }
        return true;
    });
    if (KLN3_g_node* g = geometry_node())
        g->update_unknown(unknown, true);
    KLN3_h_node* other = h_node_ ? h_node_->other() : nullptr;
    if (KLN3_g_node* g = other ? other->geometry_node() : nullptr)
        g->update_unknown(unknown, true);
    return true;
}

int KLN3_p_node::compute(KLN3_compute_args* args)
{
    (void)args;
    if (resolved_numerically())
        return 1;
    KLN3_dimension_data* dd = data();
    std::unique_ptr<KLN3_jiggled_compute_scope> scope;
    if (dd)
        scope = std::make_unique<KLN3_jiggled_compute_scope>(dd, end_geometry(true), end_geometry(false));
    if (fixed_type_ > 2)
        return 1;
    std::unique_ptr<KLN3_help_point> h;
    bool lock_u = true, lock_v = n_freedoms() == 2;
    if (dd && !read_out_) {
        auto made = std::make_unique<KLN3_help_point>(kln3_globals(), geometry(), KLN3_ALIAS_NONE);
        if (dd->help_point_available(end_flag()) && dd->enquire_help_point(end_flag(), made.get()))
            h = std::move(made);
    } else if (dd) {
        KLN3_help_point* hp1 = nullptr;
        KLN3_help_point* hp2 = nullptr;
        dd->relax_help_parameters(end_geometry(true), end_geometry(false), true, &hp1, &hp2);
        const bool first = end_flag();
        h.reset(first ? hp1 : hp2);
        delete (first ? hp2 : hp1);
        lock_u = lock_v = true;
    }
    if (!h)
        return -2;
    double u = 0.0, v = 0.0;
    parameters_of(h.get(), &u, &v);
    int result = 1;
    bool mark_u = lock_u, mark_v = lock_v;
    for_each_value_node(this, [&](KLN3_v_node* node) {
        double x = 0.0;
        if (!node->value(&x)) {
            result = -1;
            return true;
        }
        if (node->dimension_type() == KLN3_PARAMETER1_TYPE) {
            u = x;
            mark_u = true;
        } else if (node->dimension_type() == KLN3_PARAMETER2_TYPE) {
            v = x;
            mark_v = true;
        } else {
            result = -2;
        }
        return true;
    });
    if (result != 1)
        return result;
    store(h.get(), u, v);
    if (mark_u)
        dd->lock_u_for_compute(end_flag());
    if (mark_v)
        dd->lock_v_for_compute(end_flag());
    return 1;
}

void KLN3_p_node::canonical_transform(const KLN3_transform_3d* t, double* const steps, KLN3_subdiagram* sd,
                                      bool numeric_only)
{
    (void)t, (void)sd, (void)numeric_only;
    if (steps[0] == 0.0 && steps[1] == 0.0)
        return;
    KLN3_dimension_data* dd = data();
    if (!dd)
        return;
    KLN3_jiggled_compute_scope scope(dd, end_geometry(true), end_geometry(false));
    std::unique_ptr<KLN3_help_point> h(read_help_point(false));
    if (!h)
        return;
    const KLN3_numeric_g* record = numeric_g();
    const KLN3_row_geometry_state* state = record ? record->geometry_state() : nullptr;
    const double u_size = state ? state->first_size_value() : 1.0;
    const double v_size = state ? state->second_size_value() : 1.0;
    double u = 0.0, v = 0.0;
    parameters_of(h.get(), &u, &v);
    u += steps[0] / u_size;
    if (h->has_uv_parameters())
        v += steps[1] / v_size;
    store(h.get(), u, v);
}

// Comparison.

KLN3_equal_size* KLN3_p_node::equal_size(dimension_type type) const
{
    KLN3_equal_size* group = nullptr;
    for_each_value_node(this, [&](KLN3_v_node* v) {
        if (v->dimension_type() == static_cast<int>(type) && v->equal_size())
            group = v->equal_size();
        return group == nullptr;
    });
    return group;
}

KLN3_equal_size* KLN3_p_node::equal_size(KLN3_parameter_id id) const
{
    return equal_size(KLN3_dimension_type_of(id));
}

bool KLN3_p_node::equal_to(const KLN3_p_node* other) const
{
    if (other == this)
        return true;
    if (!other)
        return false;
    KLN3_equal_size* a = equal_size(KLN3_PARAMETER_U);
    if (!a || a != other->equal_size(KLN3_PARAMETER_U))
        return false;
    if (n_freedoms() == 1)
        return true;
    KLN3_equal_size* b = equal_size(KLN3_PARAMETER_V);
    return b && b == other->equal_size(KLN3_PARAMETER_V);
}

bool KLN3_p_node::identical(const KLN3_p_node* other) const
{
    KLN3_g_node* g = geometry_node();
    KLN3_g_node* og = other ? other->geometry_node() : nullptr;
    if (!g || !og || n_freedoms() != 1 || !g->true_identical(og))
        return false;
    if (equal_to(other))
        return true;
    if (fixed_type_ <= 2 || other->fixed_type_ <= 2)
        return false;
    const double a = value(KLN3_PARAMETER_U, nullptr);
    const double b = other->value(KLN3_PARAMETER_U, nullptr);
    KLN3_vec_3d pa(0, 0, 0), pb(0, 0, 0), da(0, 0, 0), db(0, 0, 0);
    g->geometry()->parametric_curve_evaluator(a, &pa, &da, nullptr, KLN3_DS_NO_DISCONTINUITY, true, true);
    og->geometry()->parametric_curve_evaluator(b, &pb, &db, nullptr, KLN3_DS_NO_DISCONTINUITY, true, true);
    if (!((pa - pb).length() < kln3_globals().resabs()))
        return false;
    if (g->an_ellipse())
        return true;
    return KLN3_help_point::equal_parameters_helper(kln3_globals(), a, b, da, db, false);
}

bool KLN3_p_node::cannot_be_equal(KLN3_p_node* other)
{
    if (!other)
        return false;
    const KLN3_p_node* a = fixed_equivalent() ? fixed_equivalent() : this;
    const KLN3_p_node* b = other->fixed_equivalent() ? other->fixed_equivalent() : other;
    if (const_cast<KLN3_p_node*>(a)->internal_dof() > 0 || const_cast<KLN3_p_node*>(b)->internal_dof() > 0)
        return false;
    return (a->vector() - b->vector()).length() >= kln3_globals().resabs();
}

int KLN3_p_node::n_con(KLN3_parameter_id id) const
{
    const int type = id == KLN3_PARAMETER_V ? KLN3_PARAMETER2_TYPE : KLN3_PARAMETER1_TYPE;
    int n = 0;
    for_each_value_node(this, [&](KLN3_v_node* v) {
        if (v->dimension_type() == type)
            ++n;
        return true;
    });
    return n;
}

// Numeric solving support.

bool KLN3_p_node::can_remove_numerical_parameter(dimension_type type) const
{
    if (!hr_list())
        return true;
    const int parameter = static_cast<int>(type) == KLN3_PARAMETER1_TYPE ? 6 : 7;
    bool ok = true;
    for_each_value_node(this, [&](KLN3_v_node* v) {
        if (v->dimension_type() != static_cast<int>(type))
            return true;
        KLN3_equal_size* group = v->equal_size();
        if (!group) {
            ok = false;
            return false;
        }
        for (KLN3_node_iter it(group->hes_list()); it.cur() && ok; it.next()) {
            KLN3_node* x = it.cur();
            KLN3_r_node* r = static_cast<KLN3_hes_node*>(x)->radius_node();
            KLN3_p_node* p = (r && r->bgnode()) ? r->bgnode()->pnode() : nullptr;
            const KLN3_numeric_g* record = p ? p->numeric_g() : nullptr;
            if (!record || record->parameter_state(parameter) != 0)
                ok = false;
        }
        return ok;
    });
    return ok;
}

bool KLN3_p_node::is_matrix_row_variable(int i) const
{
    KLN3_d_node* d = d_node();
    const KLN3_matrix_row_holder* holder = d ? d->matrix_row_holder() : nullptr;
    const KLN3_help_parameter_row* row = holder ? holder->row(geometry_node()) : nullptr;
    const KLN3_numeric_g* record = numeric_g();
    if (!row || !record)
        return false;
    const int entry = record->parameter_column(i);
    return entry == (i == 6 ? row->first_help_parameter() : row->second_help_parameter());
}

bool KLN3_p_node::numeric_parameter_fixed(dimension_type type) const
{
    KLN3_d_node* d = d_node();
    const KLN3_matrix_row_holder* holder = d ? d->matrix_row_holder() : nullptr;
    const KLN3_help_parameter_row* row = holder ? holder->row(geometry_node()) : nullptr;
    if (!row)
        return false;
    const int n = n_freedoms();
    if (n == 1)
        return row->help_parameter_fixed();
    if (n == 2)
        return static_cast<int>(type) == KLN3_PARAMETER1_TYPE ? row->u_parameter_fixed() : row->v_parameter_fixed();
    return false;
}

// Host enquiries.

int KLN3_p_node::get_assoc_g_nodes(KLN3_g_node** g, void** application) const
{
    KLN3_g_node* n = geometry_node();
    if (g)
        *g = n;
    if (application)
        *application = n ? n->application_pointer() : nullptr;
    return 1;
}

namespace {

// The partition's dimensions (host and system) in its dimension list.
template <typename F>
void for_each_partition_dimension(const KLN3_p_node* p, F f)
{
    KLN3_i_partition* part = p->partition();
    KLN3_node_list* list = part ? part->dimension_list() : nullptr;
    if (!list)
        return;
    for (KLN3_node_iter it(list); KLN3_node* x = it.cur(); it.next())
        if (KLN3_d_node* d = static_cast<KLN3_v_node*>(x)->dnode())
            f(d);
}

} // namespace

int KLN3_p_node::get_assoc_d_nodes(int n, KLN3_d_node** d_nodes, void** applications) const
{
    KLN3_d_node* own = d_node();
    if (n > 0) {
        if (d_nodes)
            d_nodes[0] = own;
        if (applications)
            applications[0] = own ? own->frustum_pointer() : nullptr;
    }
    int i = 1;
    for_each_partition_dimension(this, [&](KLN3_d_node* d) {
        if (d->system())
            return;
        if (d->curve_length_pn1() != this && d->curve_length_pn2() != this)
            return;
        if (i < n) {
            if (d_nodes)
                d_nodes[i] = d;
            if (applications)
                applications[i] = d->frustum_pointer();
        }
        ++i;
    });
    return i;
}

// Erasing.

void KLN3_p_node::erase_referencing_curve_lengths()
{
    KLN3_i_partition* part = partition();
    KLN3_cached_data* cache = part ? part->cached_data() : nullptr;
    KLN3_ref_v_node_list* list = cache ? cache->d_node_ref_list(25) : nullptr;
    if (!list)
        return;
    // One at a time, looked up afresh: erasing one curve length may take
    // others with it. The node's own dimension is being erased already when
    // it takes the node with it.
    std::vector<KLN3_node*> done;
    const auto erased = [&](KLN3_node* x) { return std::find(done.begin(), done.end(), x) != done.end(); };
    for (;;) {
        KLN3_d_node* next = nullptr;
        for (KLN3_node_iter it(list); KLN3_node* x = it.cur(); it.next())
            if (KLN3_d_node* d = erased(x) ? nullptr : static_cast<KLN3_ref_v_node*>(x)->d_node())
                if (d != d_node() && (d->curve_length_pn1() == this || d->curve_length_pn2() == this)) {
                    done.push_back(x);
                    next = d;
                    break;
                }
        if (!next)
            return;
        next->erase();
    }
}

void KLN3_p_node::erase()
{
    if (KLN3_hwk_freedom* f = hwk_freedom()) {
        f->release();
        set_hwk_freedom(nullptr);
    }
    if (application_ && !external_copy())
        if (KLN3_base_frustum* f = frustum_of(this))
            f->erased_node(KLN3_P_NODE, static_cast<KLN3_basic_g_node*>(this), application_);
    unlock_help_points();
    if (h_node_ && h_node_->p_node() == this)
        h_node_->set_p_node(nullptr);
    erase_referencing_curve_lengths();
    KLN3_basic_g_node::erase();
}
