#include "kln3/nodes/distance_loops.h"

#include "kln3/base/node.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <unordered_map>

namespace {

constexpr unsigned axial_bits = 0x10000016u;

bool axial(KLN3_g_node* g)
{
    return g && (static_cast<unsigned>(g->type_bp()) & axial_bits) != 0;
}

bool is_plane(KLN3_g_node* g)
{
    return g && g->type() == KLN3_GT_PLANE;
}

bool plane_like(KLN3_g_node* g)
{
    if (!g)
        return false;
    switch (static_cast<int>(g->type())) {
    case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 8: case 13:
        return true;
    case 3: case 9: case 10:
        return g->has_a_plane(false);
    default:
        return false;
    }
}

bool parallel(KLN3_g_node* a, KLN3_g_node* b)
{
    return a && b && (a == b || a->parallel(b) || a->same_direction_class(b));
}

bool same_set(KLN3_g_node* a, KLN3_g_node* b)
{
    return a && b && a->still_in_set() && b->still_in_set() && a->set() == b->set();
}

// The geometry at the far end of half-bond h: a star end stands for the
// star's partner.
KLN3_g_node* far_end(KLN3_h_node* h)
{
    KLN3_h_node* o = h ? h->other() : nullptr;
    return o ? o->geometry_node() : nullptr;
}

} // namespace

KLN3_g_node* KLN3_set_g_node::constrained_parallel(const KLN3_direction_def& def)
{
    for (KLN3_node_iter it(sinodes()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_si_node*>(it.cur())->gnode();
        if (g && g->still_in_set() && def.has_direction(g))
            return g;
    }
    return nullptr;
}

bool possible_along(KLN3_d_node* d, const KLN3_direction_def& def)
{
    KLN3_h_node* h1 = d ? d->active() : nullptr;
    KLN3_h_node* h2 = h1 ? h1->other() : nullptr;
    if (!h2 || !d->possible_occ_bond())
        return false;
    KLN3_g_node* e1 = h1->geometry_node();
    KLN3_g_node* e2 = h2->geometry_node();
    if (!plane_like(e1) || !plane_like(e2))
        return false;
    if (!(d->attributes() & 0x2u) != 0 || d->minimum()) {
        if (d->dimension_type() == 6)
            return d->dimensioned_to(e1) == KLN3_GT_PLANE && d->dimensioned_to(e2) == KLN3_GT_PLANE &&
                   def.has_direction(e1);
        if (d->dimension_type() == 2) {
            for (KLN3_g_node* e : {e1, e2}) {
                const int to = d->dimensioned_to(e);
                if (to == KLN3_GT_PLANE && def.has_direction(e))
                    return true;
                if (to == KLN3_GT_LINE && def.perpendicular_to(e))
                    return true;
            }
        }
        return false;
    }
    constexpr unsigned round_bits = 0xe004u;
    for (KLN3_g_node* e : {e1, e2})
        if ((static_cast<unsigned>(e->type_bp()) & round_bits) != 0 && def.has_direction(e))
            return false;
    return true;
}

bool direction_def_of(KLN3_h_node* h, KLN3_direction_def* def)
{
    KLN3_d_node* d = h ? h->dimension_node() : nullptr;
    KLN3_h_node* o = h ? h->other() : nullptr;
    if (!d || !o || !def)
        return false;
    KLN3_g_node* e = h->geometry_node();
    KLN3_g_node* e2 = o->geometry_node();
    if (!e || !e2 || d->n_positional_constraints() == 0 || d->a_variable())
        return false;
    if (!d->possible_occ_bond() || !plane_like(e) || !plane_like(e2))
        return false;
    const int type = d->dimension_type();
    if (type != 0 && type != 2 && type != 6 && type != 100)
        return false;
    const int to1 = d->dimensioned_to(e);
    const int to2 = d->dimensioned_to(e2);
    if (to1 != KLN3_GT_PLANE && to2 != KLN3_GT_PLANE) {
        if (to1 == KLN3_GT_LINE && to2 == KLN3_GT_LINE) {
            const bool par = parallel(e, e2);
            if (def->empty()) {
                // Two lines of one rigid set would take the set's
                // line-to-line direction, which the sets do not give yet.
                if (par || type != 100)
                    return false;
                def->set(e, e2);
                return true;
            }
            if (par)
                return type != 0 && def->perpendicular_to(e);
            return def->pair_along(e, e2);
        }
        // Coplanar circles without radial freedom are not taken yet.
        if (to1 == KLN3_GT_CIRCLE && to2 == KLN3_GT_CIRCLE)
            return false;
        return !def->empty() && def->perpendicular_to(e) && def->perpendicular_to(e2);
    }
    KLN3_g_node* candidate = nullptr;
    if (to1 == KLN3_GT_PLANE) {
        if ((to2 == KLN3_GT_LINE || to2 == KLN3_GT_CYLINDER) && !e2->perpendicular(e, true, true))
            return false;
        candidate = e;
    } else {
        if (!e->perpendicular(e2, true, true))
            return false;
        candidate = e2;
    }
    if (def->empty()) {
        def->settle(candidate);
        return true;
    }
    return def->has_direction(candidate);
}

int KLN3_offset_along(double* out, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_direction_def* def, KLN3_d_node* d)
{
    if (!g1 || !g2 || !def || def->empty())
        return 0;
    if (d && d->star() && d->dimension_type() != 103)
        return 0;
    if (d && !d->possible_occ_bond())
        return 0;
    if (!g1->measurable_along(*def) || !g2->measurable_along(*def))
        return 0;
    if (d && d->n_positional_constraints() == 0)
        return 0;
    int a1 = KLN3_ALIAS_NONE;
    int a2 = KLN3_ALIAS_NONE;
    bool plane1 = false;
    bool plane2 = false;
    if (d) {
        a1 = d->to_alias_type(g1);
        a2 = d->to_alias_type(g2);
        plane1 = d->dimensioned_to(g1) == KLN3_GT_PLANE;
        plane2 = d->dimensioned_to(g2) == KLN3_GT_PLANE;
    } else {
        auto alias_of = [def](KLN3_g_node* g, bool* plane) {
            if ((g->has_a_plane(false) || is_plane(g) || g->type() == KLN3_GT_CONE) && def->has_direction(g)) {
                *plane = true;
                return static_cast<int>(KLN3_ALIAS_PLANE);
            }
            if (axial(g) && def->perpendicular_to(g))
                return static_cast<int>(KLN3_ALIAS_CENTRE);
            return static_cast<int>(KLN3_ALIAS_RIGID);
        };
        a1 = alias_of(g1, &plane1);
        a2 = alias_of(g2, &plane2);
    }
    if (d) {
        switch (d->dimension_type()) {
        case 0:
            if ((plane1 && !def->has_direction(g1)) || (plane2 && !def->has_direction(g2)))
                return 0;
            break;
        case 2:
            if ((g1->type() == KLN3_GT_LINE && def->has_direction(g1)) ||
                (g2->type() == KLN3_GT_LINE && def->has_direction(g2)))
                return 0;
            break;
        case 6: {
            const bool point_plane = (g1->type() == KLN3_GT_POINT && plane2) || (g2->type() == KLN3_GT_POINT && plane1);
            if (!(plane1 && plane2) && !d->implied_concentric() && !point_plane)
                return 0;
            break;
        }
        case 100:
            if (!(g1->type() == KLN3_GT_LINE && g2->type() == KLN3_GT_LINE && def->pair_along(g1, g2)))
                return 0;
            break;
        case 102:
            break;
        default:
            return 0;
        }
    }
    if (!(g1->fixed_not_dragged() && g2->fixed_not_dragged()) && !same_set(g1, g2) && !(d && d->rigid()))
        return 0;
    if (!d && g1->same_centre(g2) && g1->same_centre_type(g2)) {
        if (out)
            *out = 0.0;
        return 2;
    }
    int partial = 0;
    if (!d && ((a1 == KLN3_ALIAS_DIRECTION && a2 == KLN3_ALIAS_CENTRE) ||
               (a1 == KLN3_ALIAS_CENTRE && a2 == KLN3_ALIAS_DIRECTION)) &&
        g1->same_centre(g2))
        partial = 1;
    // The geometry that carries the direction.
    KLN3_g_node* carrier = nullptr;
    if (plane1 && def->has_direction(g1))
        carrier = g1;
    else if (plane2 && def->has_direction(g2))
        carrier = g2;
    else if (plane_like(g1) && g1->has_a_plane(false) && def->has_direction(g1))
        carrier = g1;
    else if (plane_like(g2) && g2->has_a_plane(false) && def->has_direction(g2))
        carrier = g2;
    else if (same_set(g1, g2))
        carrier = g1->set()->constrained_parallel(*def);
    if (!carrier && def->settled())
        carrier = def->first->fixed_parallel(true, true);
    if (!carrier || !carrier->geometry() || !g1->geometry() || !g2->geometry()) {
        if (out && partial == 1)
            *out = 0.0;
        return partial;
    }
    if (!def->settled())
        def->settle(carrier);
    double p = g1->geometry()->projected_value(g2->geometry(), static_cast<KLN3_alias_type>(a1),
                                               static_cast<KLN3_alias_type>(a2), carrier->geometry());
    if (carrier != def->first && carrier->parallel_aligned(def->first) == 3)
        p = -p;
    if (d) {
        double v = 0.0;
        if (!d->fixed_value(&v))
            return 0;
        v = std::fabs(v);
        p = p < 0.0 ? -v : v;
    }
    if (out)
        *out = p;
    return 2;
}

int KLN3_compare_fixed_along(KLN3_g_node* f1, double x1, KLN3_g_node* f2, double x2, KLN3_direction_def* def)
{
    double o = 0.0;
    if (!f1->same_centre(f2) && KLN3_offset_along(&o, f1, f2, def, nullptr) != 2)
        return 0;
    return std::fabs(x1 - x2 + o) < f1->kln3_globals().resabs() ? 1 : 2;
}

namespace {

// One unidirectional search: visit numbers and records of the geometries
// reached, the first fixed geometry met with its accumulated offset.
class unidir_loop {
public:
    unidir_loop(KLN3_g_node* start, KLN3_direction_def def)
        : start_(start), def_(def), resolution_(start->kln3_globals().resabs())
    {
    }

    struct record {
        double offset = 0.0;
        bool valid = true;
        record* from = nullptr;
    };

    bool visit(KLN3_g_node* n, double x, KLN3_g_node* p, KLN3_h_node* h);
    bool closed() const { return closed_; }
    KLN3_g_node* fixed() const { return fixed_; }
    double fixed_offset() const { return fixed_x_; }
    KLN3_direction_def* def() { return &def_; }

private:
    bool chain_valid(record* from, record* to) const
    {
        for (record* r = from; r; r = r->from) {
            if (!r->valid)
                return false;
            if (r == to)
                return true;
        }
        return to == nullptr;
    }

    KLN3_g_node* start_;
    KLN3_direction_def def_;
    double resolution_;
    bool closed_ = false;
    KLN3_g_node* fixed_ = nullptr;
    double fixed_x_ = 0.0;
    bool set_partial_followed_ = false;
    int next_number_ = 1;
    std::unordered_map<KLN3_g_node*, int> numbers_;
    std::unordered_map<KLN3_g_node*, record*> records_;
    record start_record_;
};

bool unidir_loop::visit(KLN3_g_node* n, double x, KLN3_g_node* p, KLN3_h_node* h)
{
    if (n->any_not_resolvable())
        return false;
    record* pr = p ? (p == start_ ? &start_record_ : (records_.count(p) ? records_[p] : nullptr)) : nullptr;
    if (n == start_) {
        if (std::fabs(x) > resolution_)
            return false;
        if (p && p != start_ && !chain_valid(pr, &start_record_))
            return false;
        closed_ = true;
        return true;
    }
    auto num = numbers_.find(n);
    if (num == numbers_.end()) {
        if (n->fixed_not_dragged()) {
            if (!fixed_) {
                fixed_ = n;
                fixed_x_ = x;
            } else if (KLN3_compare_fixed_along(fixed_, fixed_x_, n, x, &def_) == 2) {
                return false;
            }
        }
        numbers_[n] = next_number_++;
        record rec;
        rec.offset = x;
        rec.from = pr;
        records_[n] = &rec;
        bool ok = true;
        if (n->still_in_set()) {
            if (KLN3_set_g_node* s = n->set()) {
                for (KLN3_node_iter it(s->sinodes()); ok && it.cur(); it.next()) {
                    KLN3_g_node* c = static_cast<KLN3_si_node*>(it.cur())->gnode();
                    if (!c || c == n || numbers_.count(c))
                        continue;
                    double o = 0.0;
                    const int r = KLN3_offset_along(&o, n, c, &def_, nullptr);
                    if (r == 0 || (r == 1 && set_partial_followed_))
                        continue;
                    if (r == 1)
                        set_partial_followed_ = true;
                    ok = visit(c, o + x, n, nullptr);
                }
            }
        }
        for (KLN3_node_iter it(n->h_list()); ok && it.cur(); it.next()) {
            auto* hb = static_cast<KLN3_h_node*>(it.cur());
            KLN3_d_node* d = hb->dimension_node();
            if (hb == h || !hb->active_state() || !d || d->still_inside_set())
                continue;
            KLN3_g_node* m = far_end(hb);
            double o = 0.0;
            if (!m || KLN3_offset_along(&o, n, m, &def_, d) != 2)
                continue;
            ok = visit(m, o + x, n, hb->other());
        }
        records_.erase(n);
        return ok;
    }
    auto rec = records_.find(n);
    if (p && numbers_.count(p) && num->second >= numbers_[p])
        return true;
    if (rec == records_.end())
        return true;
    // A chord back into the current path: it must agree with the offset
    // recorded there, else the path it leaves from is marked invalid.
    if (std::fabs(x - rec->second->offset) <= resolution_ && (n == p || chain_valid(pr, rec->second)))
        return true;
    if (pr)
        pr->valid = false;
    return true;
}

} // namespace

int KLN3_d_node::implied_by_unidirectional_distance_loop(double* offset)
{
    if (equivalence_constraining() != 0)
        return 0;
    KLN3_h_node* h = active();
    if (!h || !h->other())
        return 0;
    if (h->geometry_node() && h->geometry_node()->fixed_not_dragged())
        h = h->other();
    KLN3_g_node* start = h->geometry_node();
    if (!start || start->fixed_not_dragged())
        return 0;
    KLN3_direction_def def;
    if (!direction_def_of(h, &def))
        return 0;
    KLN3_g_node* partner = far_end(h);
    if (!partner)
        return 0;
    unidir_loop first(start, def);
    double x = 0.0;
    if (KLN3_offset_along(&x, start, partner, first.def(), this) != 2)
        return 0;
    if (offset)
        *offset = x;
    if (!first.visit(partner, x, start, h->other()))
        return 0;
    if (first.closed())
        return 2;
    if (!first.fixed())
        return 0;
    bool answer = false;
    for (KLN3_node_iter it(start->h_list()); it.cur(); it.next()) {
        auto* hb = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* d = hb->dimension_node();
        if (hb == h || !hb->active_state() || !d || d == this)
            continue;
        KLN3_direction_def probe = *first.def();
        if (!possible_along(d, probe) && !direction_def_of(hb, &probe))
            continue;
        KLN3_g_node* m = far_end(hb);
        double y = 0.0;
        if (!m || KLN3_offset_along(&y, start, m, &probe, d) != 2)
            continue;
        unidir_loop other(start, probe);
        if (!other.visit(m, y, start, hb->other()))
            return 0;
        if (other.fixed()) {
            const int c = KLN3_compare_fixed_along(first.fixed(), first.fixed_offset(), other.fixed(),
                                                   other.fixed_offset(), first.def());
            if (c == 2)
                return 0;
            if (c == 1)
                answer = true;
        }
    }
    return answer ? 2 : 0;
}
