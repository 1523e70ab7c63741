#include "kln3/graph/od_region.h"

#include "kln3/base/i_graph.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/v_node.h"
#include "kln3/solve/set_g_node.h"

#include <cstdio>

namespace {

// The node an entry of an "implied_by" list names.
KLN3_v_node* implying_node(KLN3_node* entry)
{
    if (auto* e = dynamic_cast<KLN3_implication_node*>(entry))
        return e->node();
    return dynamic_cast<KLN3_v_node*>(entry);
}

// The node status of a resolved node.
constexpr int status_resolved = 16;

bool rigid_piece(int type)
{
    return type >= KLN3_PT_RIGID_PARALLEL && type <= KLN3_PT_RIGID_DISTANCE;
}

bool implied_piece(int type)
{
    return type >= KLN3_PT_IMPLIED_PARALLEL && type <= KLN3_PT_IMPLIED_COINCIDENT;
}

// The host's geometry behind a half-bond's end: its original basic node, or
// for a parameter's end the parameter's geometry.
KLN3_basic_g_node* host_end(KLN3_h_node* h)
{
    KLN3_basic_g_node* n = h->original_basic_gnode();
    if (!h->gnode() && n)
        if (KLN3_p_node* p = n->pnode())
            n = p->geometry_node();
    return n;
}

// Fills one end of a piece from a half-bond; false when the host did not
// make the geometry.
bool fill_end(KLN3_h_node* h, void** geometry, KLN3_dimension_to* to, KLN3_basic_g_node** node)
{
    KLN3_basic_g_node* n = h ? host_end(h) : nullptr;
    void* host = n ? n->original()->application_pointer() : nullptr;
    if (!host)
        return false;
    *geometry = host;
    *to = static_cast<KLN3_dimension_to>(h->dim_to());
    *node = n;
    return true;
}

} // namespace

// The marks of a region.

void KLN3_od_marks::mark_placed(KLN3_node* n)
{
    if (n && !n->flag(placed_flag_)) {
        n->set_flag(placed_flag_);
        placed_.push(n);
    }
}

void KLN3_od_marks::mark_fixed_placed(KLN3_node* n)
{
    if (n && !n->flag(fixed_placed_flag_)) {
        n->set_flag(fixed_placed_flag_);
        fixed_placed_.push(n);
    }
}

void KLN3_od_marks::unmark_all()
{
    KLN3_node* n = nullptr;
    while (placed_.pop(&n))
        n->reset_flag(placed_flag_);
    while (fixed_placed_.pop(&n))
        n->reset_flag(fixed_placed_flag_);
}

// The piece descriptions of the constraint nodes.

bool KLN3_v_node::populate(KLN3_od_piece_data& data)
{
    void* host = application_pointer();
    if (!host)
        return false;
    data.object = host;
    return true;
}

bool KLN3_e_node::populate(KLN3_od_piece_data& data)
{
    data.piece_type = KLN3_PT_E_NODE;
    void* host = application_pointer();
    if (!host)
        return false;
    data.object = host;
    return true;
}

bool KLN3_r_node::populate(KLN3_od_piece_data& data)
{
    KLN3_g_node* g = sized_gnode();
    data.geometry_1 = g ? g->original()->application_pointer() : nullptr;
    data.geometry_node_1 = g;
    data.piece_type = KLN3_PT_R_NODE;
    void* host = application_pointer();
    if (!host)
        return false;
    data.object = host;
    return true;
}

bool KLN3_d_node::populate_ends(KLN3_od_piece_data& data)
{
    if (KLN3_v_node* implying = implied_by_single_external())
        if (KLN3_d_node* d = implying->dnode())
            return d->populate_ends(data);
    KLN3_h_node* first = active();
    if (!fill_end(first, &data.geometry_1, &data.dimension_to_1, &data.geometry_node_1))
        return false;
    if (type() == 15)
        return true;
    if (!fill_end(first->other(), &data.geometry_2, &data.dimension_to_2, &data.geometry_node_2))
        return false;
    // A third end for a directed distance (its direction geometry) and for
    // an angle about an axis, where the dimension keeps one.
    if (directed_distance() == 2 || third_bgnode()) {
        KLN3_basic_g_node* third = third_bgnode();
        void* host = third ? third->original()->application_pointer() : nullptr;
        if (!host)
            return false;
        data.geometry_3 = host;
        data.geometry_node_3 = third;
        if (KLN3_g_node* g3 = third->gnode())
            data.dimension_to_3 = static_cast<KLN3_dimension_to>(g3->dim_to(1));
    }
    return true;
}

bool KLN3_d_node::populate_external_data(KLN3_od_piece_data& data)
{
    data.piece_type = planar_coincident() ? KLN3_PT_D_IMPLIED_COINCIDENT : KLN3_PT_D_NODE;
    data.object = application_pointer();
    return true;
}

bool KLN3_d_node::populate_implied_data(KLN3_od_piece_data& data)
{
    if (type() == 4)
        data.piece_type = KLN3_PT_IMPLIED_PARALLEL;
    else if (type() == 5)
        data.piece_type = KLN3_PT_IMPLIED_PERPENDICULAR;
    else if (incidence())
        data.piece_type = KLN3_PT_IMPLIED_COINCIDENT;
    else
        return false;
    return true;
}

bool KLN3_d_node::populate_rigid_data(KLN3_od_piece_data& data)
{
    if (type() == 4)
        data.piece_type = KLN3_PT_RIGID_PARALLEL;
    else if (type() == 5)
        data.piece_type = KLN3_PT_RIGID_PERPENDICULAR;
    else if (incidence())
        data.piece_type = KLN3_PT_RIGID_COINCIDENT;
    else if (an_angle())
        data.piece_type = KLN3_PT_RIGID_ANGLE;
    else if (a_distance())
        data.piece_type = KLN3_PT_RIGID_DISTANCE;
    else
        return false;
    return true;
}

bool KLN3_d_node::populate_directly_implied_data(KLN3_od_piece_data& data)
{
    KLN3_v_node* implying = implied_by_single_external();
    if (!implying)
        return false;
    KLN3_d_node* i = implying->dnode();
    if (type() == 4) {
        data.piece_type = KLN3_PT_D_IMPLIED_PARALLEL;
    } else if (type() == 5) {
        data.piece_type = KLN3_PT_D_IMPLIED_PERPENDICULAR;
    } else if (equivalence_constraining() != 0) {
        data.piece_type = i && i->equivalence_constraining() == equivalence_constraining() ? KLN3_PT_D_NODE
                                                                                            : KLN3_PT_D_IMPLIED_COINCIDENT;
    } else if ((i && is_copy_of(i)) || star_d_node() || (i && i->directed_distance() != 0)) {
        data.piece_type = KLN3_PT_D_NODE;
    } else {
        return false;
    }
    data.object = implying->frustum_pointer();
    data.node = i ? static_cast<KLN3_node*>(i->original()) : static_cast<KLN3_node*>(implying);
    return true;
}

bool KLN3_d_node::populate(KLN3_od_piece_data& data)
{
    if (!populate_ends(data))
        return false;
    if (application_pointer())
        return populate_external_data(data);
    if (implied_by_single_external())
        return populate_directly_implied_data(data);
    if (between_rigid())
        return populate_rigid_data(data);
    return populate_implied_data(data);
}

bool KLN3_d_node::is_copy_of(KLN3_d_node* other)
{
    // A copy names the dimension it was made from.
    return other && original() != this && original() == other->original();
}

// Piece lists.

KLN3_od_piece* KLN3_od_piece_list::make_piece(KLN3_od_piece_data& data)
{
    return new KLN3_od_piece(partition_, data, this, marks_);
}

bool KLN3_od_piece_list::add_constraint_piece(KLN3_v_node* c)
{
    before_add_piece();
    if (!c || !marks_ || marks_->placed(c))
        return false;
    KLN3_od_region_list* regions = partition_ ? partition_->od_region_list() : nullptr;
    if (regions)
        regions->placed_constraints().push(c);
    KLN3_od_piece_data data;
    KLN3_d_node* d = c->dnode();
    data.node = d ? static_cast<KLN3_node*>(d->original()) : static_cast<KLN3_node*>(c);
    if (!c->populate(data))
        return false;
    if (marks_->placed(data.node))
        return false;
    marks_->mark_placed(c);
    if (data.piece_type == KLN3_PT_D_NODE ||
        (data.piece_type >= KLN3_PT_D_IMPLIED_PARALLEL && data.piece_type <= KLN3_PT_D_IMPLIED_EQUAL_HALF_ANGLE)) {
        if (regions)
            regions->placed_constraints().push(data.node);
        marks_->mark_placed(data.node);
    }
    KLN3_od_piece* piece = make_piece(data);
    if (implied_piece(data.piece_type))
        piece->add_implying_pieces(c);
    else if (rigid_piece(data.piece_type) && d && d->active() && d->active()->other())
        piece->add_rigid_end_pieces(d->active()->gnode(), d->active()->other()->gnode());
    return true;
}

void KLN3_od_piece_list::add_implying_pieces(KLN3_v_node* c)
{
    KLN3_node_list* implied_by = c->implied_by_list();
    if (c->external() || !implied_by)
        return;
    for (KLN3_node_iter it(implied_by); it.cur(); it.next())
        if (auto* v = implying_node(it.cur()))
            add_constraint_piece(v);
}

bool KLN3_od_piece_list::add_rigid_end_pieces(KLN3_g_node* a, KLN3_g_node* b)
{
    bool made = false;
    if (!a || !b)
        return false;
    if (a->fixed() && b->fixed()) {
        made = add_fixed_geometry_piece(a) || made;
        made = add_fixed_geometry_piece(b) || made;
    }
    KLN3_set_g_node* s = a->original_application_set();
    if (s && s == b->original_application_set())
        made = add_set_piece(s) || made;
    return made;
}

bool KLN3_od_piece_list::add_set_piece(KLN3_set_g_node* s)
{
    before_add_piece();
    if (!s || !marks_)
        return false;
    KLN3_basic_g_node* original = s->original();
    if (marks_->placed(original))
        return false;
    marks_->mark_placed(s);
    KLN3_od_piece_data data;
    data.piece_type = KLN3_PT_G_NODE_RIGID;
    void* host = original->application_pointer();
    if (!host || s->variable_gnode())
        return false;
    data.object = host;
    data.node = original;
    make_piece(data);
    return true;
}

bool KLN3_od_piece_list::add_fixed_geometry_piece(KLN3_g_node* g)
{
    before_add_piece();
    if (!g || !marks_ || marks_->fixed_placed(g))
        return false;
    bool answer = false;
    if (g->fixed_by_set())
        answer = add_fixed_geometry_piece(g->original_application_set());
    if (g->fixed_type(false) != 7)
        return answer;
    marks_->mark_fixed_placed(g);
    KLN3_basic_g_node* original = g->original();
    void* host = original->application_pointer();
    if (!host || g->variable_gnode())
        return answer;
    KLN3_od_piece_data data;
    data.piece_type = KLN3_PT_G_NODE_FIXED;
    data.object = host;
    data.node = original;
    make_piece(data);
    return true;
}

bool KLN3_od_piece_list::add_geometry_piece(KLN3_g_node* g)
{
    before_add_piece();
    if (!g || !marks_ || marks_->placed(g->original()) || g->pnode() || g->variable_gnode())
        return false;
    marks_->mark_placed(g);
    KLN3_basic_g_node* original = g->original();
    void* host = original->application_pointer();
    if (!host)
        return false;
    KLN3_od_piece_data data;
    data.piece_type = KLN3_PT_G_NODE;
    data.object = host;
    data.node = original;
    make_piece(data);
    return true;
}

KLN3_od_piece* KLN3_od_piece_list::add_geometry_pair_piece(KLN3_piece_type type, KLN3_basic_g_node* a, int& ca,
                                                           KLN3_g_node* b, int& cb)
{
    if (!a || !b)
        return nullptr;
    void* host_a = a->original()->application_pointer();
    void* host_b = b->original()->application_pointer();
    if (!host_a || !host_b)
        return nullptr;
    KLN3_od_piece_data data;
    data.geometry_1 = host_a;
    data.dimension_to_1 = a->gnode() ? static_cast<KLN3_dimension_to>(a->gnode()->dim_to(ca)) : KLN3_DIMENSION_TO_NOT_SPECIFIED;
    data.geometry_node_1 = a;
    data.geometry_2 = host_b;
    data.dimension_to_2 = static_cast<KLN3_dimension_to>(b->dim_to(cb));
    data.geometry_node_2 = b;
    data.piece_type = type;
    KLN3_od_piece* piece = make_piece(data);
    if (rigid_piece(type) && a->gnode())
        piece->add_rigid_end_pieces(a->gnode(), b);
    return piece;
}

KLN3_od_piece* KLN3_od_piece_list::add_half_bond_pair_piece(KLN3_piece_type type, KLN3_h_node* a, KLN3_h_node* b)
{
    KLN3_od_piece_data data;
    if (!fill_end(a, &data.geometry_1, &data.dimension_to_1, &data.geometry_node_1) ||
        !fill_end(b, &data.geometry_2, &data.dimension_to_2, &data.geometry_node_2))
        return nullptr;
    data.piece_type = type;
    return make_piece(data);
}

KLN3_h_node* KLN3_od_piece_list::find_host_end(KLN3_h_node* h, d_node_stack* stack,
                                               KLN3_flagged<KLN3_node*>& visited)
{
    // Depth first over the dimensions of the stack, from the top, that are
    // neither placed nor on the path; each step leaves the dimension at the
    // half-bond's other end.
    struct frame {
        KLN3_h_node* h;
        int next;
        KLN3_d_node* via;
    };
    std::vector<frame> path{{h, 0, nullptr}};
    while (!path.empty()) {
        frame& f = path.back();
        if (f.next == 0) {
            KLN3_basic_g_node* end = host_end(f.h);
            if (end && end->original()->application_pointer())
                return f.h;
        }
        bool stepped = false;
        while (f.next < stack->size()) {
            KLN3_d_node* e = (*stack)[static_cast<std::uint64_t>(f.next++)];
            if (marks_->placed(e) || visited.contains(e))
                continue;
            KLN3_h_node* next = e->other_h(f.h->gnode());
            if (!next)
                continue;
            visited.add(e);
            path.push_back({next, 0, e});
            stepped = true;
            break;
        }
        if (stepped)
            continue;
        // Nothing found behind this end: the dimension that led here leaves
        // the path (its mark goes with the path's frame).
        if (KLN3_d_node* via = path.back().via)
            via->reset_flag(visited.flag());
        path.pop_back();
    }
    return nullptr;
}

void KLN3_od_piece_list::add_chain_pieces(d_node_stack* stack)
{
    if (!stack)
        return;
    for (int i = 0; i < stack->size(); ++i) {
        KLN3_d_node* d = (*stack)[static_cast<std::uint64_t>(i)];
        if (!d->one_end_external() || marks_->placed(d) || !d->active())
            continue;
        KLN3_flagged<KLN3_node*> visited(*globals_);
        visited.add(d);
        KLN3_h_node* first = find_host_end(d->active(), stack, visited);
        KLN3_h_node* second = first ? find_host_end(d->active()->other(), stack, visited) : nullptr;
        KLN3_od_piece* chain = nullptr;
        if (first && second) {
            KLN3_od_piece_data data;
            if (fill_end(first, &data.geometry_1, &data.dimension_to_1, &data.geometry_node_1) &&
                fill_end(second, &data.geometry_2, &data.dimension_to_2, &data.geometry_node_2)) {
                data.piece_type = KLN3_PT_IMPLIED_COINCIDENT;
                chain = make_piece(data);
            }
        }
        // The dimensions of the path are placed, and the constraints that
        // imply them explain the chain.
        for (KLN3_node* n : visited.nodes()) {
            auto* e = static_cast<KLN3_d_node*>(n);
            if (!marks_->placed(e)) {
                marks_->mark_placed(e);
                if (KLN3_od_region_list* regions = partition_ ? partition_->od_region_list() : nullptr)
                    regions->placed_constraints().push(e);
            }
            if (chain && !e->external())
                if (KLN3_node_list* implied_by = e->implied_by_list())
                    for (KLN3_node_iter it(implied_by); it.cur(); it.next())
                        if (auto* v = implying_node(it.cur()))
                            chain->add_constraint_piece(v);
        }
    }
}

int KLN3_od_piece_list::copy_piece_data(int max, KLN3_piece_data* out)
{
    int i = 0;
    for (KLN3_node_iter it(this); it.cur(); it.next(), ++i) {
        if (!out || i >= max)
            continue;
        const KLN3_od_piece_data& d = static_cast<KLN3_od_piece*>(it.cur())->data();
        out[i] = KLN3_piece_data{d.object,     d.geometry_1,     d.dimension_to_1, d.geometry_2, d.dimension_to_2,
                                 d.geometry_3, d.dimension_to_3, d.piece_type,     d.piece};
    }
    return count();
}

// Regions and pieces.

KLN3_od_region::KLN3_od_region(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_overdefined_region_type type)
    : KLN3_node(g, partition->od_region_list(), nullptr), KLN3_od_piece_list(g, partition, new KLN3_od_marks(g)),
      type_(type)
{
}

KLN3_od_region::~KLN3_od_region()
{
    release_marks();
    erase_list_members();
}

void KLN3_od_region::release_marks()
{
    delete marks();
    set_marks(nullptr);
}

void KLN3_od_region::keep_or_erase()
{
    if (count() > 0)
        release_marks();
    else
        erase();
}

void KLN3_od_analytic_region::before_add_piece()
{
    if (marks())
        marks()->unmark_all();
}

KLN3_od_piece::KLN3_od_piece(KLN3_i_partition* partition, const KLN3_od_piece_data& data,
                             KLN3_od_piece_list* parent, KLN3_od_marks* marks)
    : KLN3_node(parent->piece_globals(), parent, nullptr), KLN3_od_piece_list(parent->piece_globals(), partition, marks),
      data_(data), parent_(parent)
{
    data_.piece = this;
    if (KLN3_od_region_list* regions = partition ? partition->od_region_list() : nullptr) {
        KLN3_node* first = data_.second_node ? data_.second_node : data_.node;
        if (first)
            regions->referenced_nodes().push(first);
        for (KLN3_basic_g_node* g : {data_.geometry_node_1, data_.geometry_node_2, data_.geometry_node_3})
            if (g)
                regions->referenced_nodes().push(g);
    }
}

void KLN3_od_piece::add_class_dimensions(d_node_stack* stack)
{
    if (!stack)
        return;
    if (stack->size() == 1) {
        KLN3_d_node* d = nullptr;
        stack->pop(&d);
        parent_->add_constraint_piece(d);
        erase();
        return;
    }
    d_node_stack kept;
    KLN3_d_node* d = nullptr;
    while (stack->pop(&d)) {
        if (d->all_ends_external())
            add_constraint_piece(d);
        else
            kept.push(d);
    }
    while (kept.pop(&d))
        stack->push(d);
    add_chain_pieces(stack);
}

// The region list.

KLN3_od_region* KLN3_od_region_list::nth_region(int i)
{
    KLN3_node* n = head();
    for (int k = 0; n && k < i; ++k)
        n = n->next();
    return static_cast<KLN3_od_region*>(n);
}

void KLN3_od_region_list::compute_regions()
{
    if (computed_)
        return;
    find_general_regions();
    find_orphaned_region();
    computed_ = true;
}

namespace {

using g_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>;
using v_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>;

// What one general region collects while the walk from its seed runs.
struct region_data {
    explicit region_data(KLN3_kln_globals& g) : reached(g) {}

    KLN3_flagged<KLN3_node*> reached;
    g_stack parameters;
    g_stack sets;
    g_stack free_geometry;
    v_stack constraints;
    g_stack fixed_geometry;
};

} // namespace

void KLN3_od_region_list::find_general_regions()
{
    KLN3_flagged<KLN3_node*> used(*globals_);
    for (KLN3_node* n : placed_constraints_)
        if (n)
            used.add(n);
    KLN3_flagged<KLN3_node*> seeds(*globals_);
    std::vector<KLN3_basic_g_node*> candidates;
    for (KLN3_node_iter it(partition_->unresolved_list()); it.cur(); it.next())
        candidates.push_back(static_cast<KLN3_basic_g_node*>(it.cur()));
    for (KLN3_basic_g_node* g : candidates) {
        if (seeds.contains(g) || g->pnode())
            continue;
        KLN3_g_node* seed = g->gnode();
        if (seed && seed->still_in_set())
            continue;
        auto* region = new KLN3_od_region(*globals_, partition_, KLN3_ORT_GENERAL);
        region_data data(*globals_);
        // The walk over the geometry and the bonds that still hold it: a
        // geometry node either stops the walk or lets it on to the far ends
        // of the bonds it admits.
        std::vector<KLN3_g_node*> todo;
        if (seed && data.reached.add(seed))
            todo.push_back(seed);
        while (!todo.empty()) {
            KLN3_g_node* n = todo.back();
            todo.pop_back();
            bool enter = false;
            if (n->fixed()) {
                data.fixed_geometry.push(n);
                if (n->still_in_set() && n->original_application_set())
                    data.sets.push(n->original_application_set());
            } else if (n->kln_status() == KLN3_G_FIXED || n->kln_status() == KLN3_G_OVER_DEFINED) {
                if (n->still_in_set() && n->original_application_set())
                    data.sets.push(n->original_application_set());
                else
                    data.free_geometry.push(n);
                if (n->rigid())
                    data.sets.push(n);
                enter = true;
            }
            if (!enter)
                continue;
            for (KLN3_node_iter it(n->h_list()); it.cur(); it.next()) {
                auto* h = static_cast<KLN3_h_node*>(it.cur());
                KLN3_d_node* c = h->d_node();
                if ((!c->system() && c->output_status() != KLN3_D_OVER_DEFINED) ||
                    (c->system() && c->status() == status_resolved) || !h->gnode())
                    continue;
                KLN3_h_node* other = h->other();
                KLN3_basic_g_node* o = other ? other->basic_gnode() : nullptr;
                KLN3_g_node* og = o ? o->gnode() : nullptr;
                if (og && og->fixed())
                    data.constraints.push(c);
                else if (!o || !data.reached.contains(o) || c->active() == h)
                    data.constraints.push(c);
                for (KLN3_h_node* end : {h, other})
                    if (end && end->basic_gnode())
                        if (KLN3_p_node* p = end->basic_gnode()->pnode())
                            if (p->fixed())
                                data.parameters.push(p);
                if (og && data.reached.add(og))
                    todo.push_back(og);
            }
        }
        // The region holds its constraints, its sets, its fixed geometry
        // and its fixed parameters when a constraint of it is new.
        bool something_new = false;
        for (KLN3_v_node* c : data.constraints) {
            KLN3_d_node* d = c->dnode();
            if (d && d->component_of_planar_angle())
                continue;
            if (!c->application_pointer() && !c->implied_by_equation())
                continue;
            if (region->add_constraint_piece(c) && !used.contains(c))
                something_new = true;
        }
        for (KLN3_v_node* c : data.constraints) {
            KLN3_d_node* d = c->dnode();
            const bool implied = d && d->implied_by_single_external();
            const bool planar = d && d->component_of_planar_angle() && c->application_pointer();
            if ((implied || planar) && region->add_constraint_piece(c) && !used.contains(c))
                something_new = true;
        }
        bool keep = something_new;
        if (keep) {
            for (KLN3_basic_g_node* s : data.sets)
                if (KLN3_set_g_node* set = s->set_gnode())
                    region->add_set_piece(set);
            for (KLN3_basic_g_node* f : data.fixed_geometry)
                if (KLN3_g_node* fg = f->gnode())
                    region->add_fixed_geometry_piece(fg);
            for (KLN3_basic_g_node* b : data.parameters) {
                KLN3_p_node* p = b->pnode();
                region->before_add_piece();
                if (!p || region->marks()->fixed_placed(p))
                    continue;
                region->marks()->mark_fixed_placed(p);
                if (void* host = p->application_pointer()) {
                    KLN3_od_piece_data piece;
                    piece.piece_type = KLN3_PT_P_NODE_FIXED;
                    piece.object = host;
                    KLN3_g_node* on = p->geometry_node();
                    piece.geometry_1 = on ? on->original()->application_pointer() : nullptr;
                    piece.node = p;
                    new KLN3_od_piece(partition_, piece, region, region->marks());
                }
            }
        }
        if (keep && region->n_pieces() > 0)
            region->release_marks();
        else
            region->erase();
        for (KLN3_basic_g_node* f : data.free_geometry)
            seeds.add(f);
    }
}

void KLN3_od_region_list::find_orphaned_region()
{
    KLN3_flagged<KLN3_node*> seen(*globals_);
    const auto mark_referenced = [&]() {
        for (KLN3_node* n : referenced_nodes_)
            if (n && !seen.contains(n))
                seen.add(n);
    };
    mark_referenced();
    auto* region = new KLN3_od_region(*globals_, partition_, KLN3_ORT_ORPHANED);
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(partition_->equation_list()),
          static_cast<KLN3_node_list*>(partition_->radius_list()),
          static_cast<KLN3_node_list*>(partition_->dimension_list()),
          static_cast<KLN3_node_list*>(partition_->pruned_dimension_list()),
          static_cast<KLN3_node_list*>(partition_->ignore_dimension_list())})
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* c = static_cast<KLN3_v_node*>(it.cur());
            if (!c->system() && c->output_status() == KLN3_D_OVER_DEFINED && !seen.contains(c))
                region->add_constraint_piece(c);
        }
    mark_referenced();
    for (KLN3_g_node_list* list : {partition_->unresolved_list(), partition_->resolved_list(),
                                   partition_->unresolvable_list(), partition_->ignore_list()})
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            KLN3_g_node* g = static_cast<KLN3_basic_g_node*>(it.cur())->gnode();
            if (!g || g->system() || g->kln_status() != KLN3_G_OVER_DEFINED || seen.contains(g->original()))
                continue;
            if (g->type() == KLN3_GT_SET)
                region->add_set_piece(g->set_gnode());
            else
                region->add_geometry_piece(g);
        }
    // The orphaned region is always the last.
    if (region->n_pieces() > 0 && head() == region)
        region->move_to_tail();
    region->keep_or_erase();
}

// The signature.

void KLN3_odd_signature::count_regions(KLN3_i_entire_graph* graph)
{
    for (int i = 2; i < 7; ++i)
        words_[i] = 0;
    if (!graph)
        return;
    for (KLN3_const_vector_iterator it = graph->partition_iterator(); it.more(); it.next()) {
        KLN3_od_region_list* list = it.current()->od_region_list();
        if (!list)
            continue;
        for (KLN3_node_iter r(list); r.cur(); r.next()) {
            auto* region = static_cast<KLN3_od_region*>(r.cur());
            const int t = region->type();
            if (t >= 0 && t <= 3)
                ++words_[2 + t];
            words_[6] += region->n_pieces();
        }
    }
}

void KLN3_odd_signature::format(char* out, int size) const
{
    std::snprintf(out, static_cast<std::size_t>(size), "%d,%d,%d,%d,%d,%d,%d", words_[0], words_[1], words_[2],
                  words_[3], words_[4], words_[5], words_[6]);
}
