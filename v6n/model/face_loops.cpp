// The fin loops of a face and the bridging of gaps between consecutive fins
// at tolerant vertices: by clipping two fins that cross, or by inserting a
// vbridge between them.

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

namespace {

// The direction of a fin in its loop: false when it runs backwards along
// its curve.
bool runs_forwards(V6N_face* face, V6N_fin* fin)
{
    const int chirality = face->change_fin_chirality() ? -1 : 1;
    return fin->sense() * chirality != -1;
}

// The tolerance of the vertex between a fin and the next in loop
// direction; false when that vertex is not tolerant.
bool vertex_tolerance(V6N_face* face, V6N_fin* previous, double* t)
{
    V6N_edge* e = previous->edge();
    if (!e)
        return false;
    return runs_forwards(face, previous) ? e->is_end_tolerant(t, nullptr) : e->is_start_tolerant(t, nullptr);
}

}  // namespace

bool V6N_face::sort_fin_loops(int* loop_count, int** sizes, V6N_fin**** loops)
{
    *loop_count = 0;
    *sizes = nullptr;
    *loops = nullptr;
    const int n = fins_.size();
    if (n == 0)
        return false;
    int low = 0;
    int high = 0;
    for (int i = 0; i < n; ++i) {
        V6N_fin* f = fin_at(i);
        if (f->loop_number() < 0 || f->loop_position() < 0)
            return false;
        if (i == 0 || f->loop_number() < low)
            low = f->loop_number();
        if (i == 0 || f->loop_number() > high)
            high = f->loop_number();
    }
    const int count = high - low + 1;
    int* size_array = static_cast<int*>(V6N_core_allocate_counted_array(count, sizeof(int)));
    V6N_fin*** loop_array = static_cast<V6N_fin***>(V6N_core_allocate_counted_array(count, sizeof(V6N_fin**)));
    if (!size_array || !loop_array) {
        V6N_free_pod_array(size_array);
        V6N_free_pod_array(loop_array);
        return false;
    }
    const bool mirrored = get_simp_reversed();
    for (int loop = 0; loop < count; ++loop) {
        int smallest = -1;
        int largest = -1;
        for (int i = 0; i < n; ++i) {
            V6N_fin* f = fin_at(i);
            if (f->loop_number() != low + loop)
                continue;
            if (smallest < 0 || f->loop_position() < smallest)
                smallest = f->loop_position();
            if (largest < 0 || f->loop_position() > largest)
                largest = f->loop_position();
        }
        if (smallest < 0) {
            size_array[loop] = 0;
            loop_array[loop] = nullptr;
            continue;
        }
        const int size = largest - smallest + 1;
        size_array[loop] = size;
        V6N_fin** entries = static_cast<V6N_fin**>(V6N_core_allocate_counted_array(size, sizeof(V6N_fin*)));
        loop_array[loop] = entries;
        if (!entries)
            continue;
        for (int k = 0; k < size; ++k)
            entries[k] = nullptr;
        for (int i = 0; i < n; ++i) {
            V6N_fin* f = fin_at(i);
            if (f->loop_number() != low + loop)
                continue;
            int index = f->loop_position() - smallest;
            if (mirrored)
                index = size - 1 - index;
            entries[index] = f;
        }
    }
    *loop_count = count;
    *sizes = size_array;
    *loops = loop_array;
    return true;
}

bool V6N_face::check_fin_senses(V6N_fin** bad_fin)
{
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = fin_at(i);
        if (!f->check_sense()) {
            if (bad_fin)
                *bad_fin = f;
            return false;
        }
    }
    if (bad_fin)
        *bad_fin = nullptr;
    return true;
}

void V6N_face::bridge_fin_gaps()
{
    if (am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE))
        return;
    VZ_world* w = get_world();
    const bool tolerant = w && w->tolerant_algorithm();
    if (!tolerant) {
        clear_vbs(true);
        return;
    }
    if (!is_fin_loop_tolerant() || !vbridges_.empty() || fins_.empty())
        return;
    int count = 0;
    int* sizes = nullptr;
    V6N_fin*** loops = nullptr;
    if (!sort_fin_loops(&count, &sizes, &loops))
        return;
    const VZ_resolution* res = get_res();
    VZ_surface* s = surface();
    for (int loop = 0; loop < count; ++loop) {
        V6N_fin** entries = loops[loop];
        const int n = sizes[loop];
        if (!entries || n <= 0)
            continue;
        // The fins of the loop without its empty positions.
        int kept = 0;
        for (int k = 0; k < n; ++k)
            if (entries[k])
                entries[kept++] = entries[k];
        for (int k = 0; k < kept; ++k) {
            V6N_fin* previous = entries[k];
            V6N_fin* next = entries[(k + 1) % kept];
            const bool pf = runs_forwards(this, previous);
            const bool nf = runs_forwards(this, next);
            VZ_cvec end_point = pf ? previous->end_clip_cvec() : previous->start_clip_cvec();
            VZ_cvec start_point = nf ? next->start_clip_cvec() : next->end_clip_cvec();
            double t = 0.0;
            if (!vertex_tolerance(this, previous, &t))
                continue;
            const double g = (end_point.pvec() - start_point.pvec()).length();
            if (!(g > res->resabs()) || g > 2.0 * t)
                continue;
            if (fin_curves_intersect(previous, next, &end_point, &start_point))
                continue;
            VZ_svec sa;
            VZ_svec sb;
            previous->svec_from_cvec(&end_point, &sa);
            next->svec_from_cvec(&start_point, &sb);
            if (!sa.prepare_uv(false, 0.0) || !sb.prepare_uv(false, 0.0))
                continue;
            double ua = sa.u();
            double va = sa.v();
            double ub = sb.u();
            double vb = sb.v();
            double period = 0.0;
            if (s && s->periodic_in_u(&period) && std::fabs(std::fabs(ua - ub) - period) < res->resnor())
                ub += ub < ua ? period : -period;
            if (s && s->periodic_in_v(&period) && std::fabs(std::fabs(va - vb) - period) < res->resnor())
                vb += vb < va ? period : -period;
            if (std::sqrt((ua - ub) * (ua - ub) + (va - vb) * (va - vb)) <= res->resnor())
                continue;
            VZ_svec a(s, sa.p(), ua, va);
            VZ_svec b(s, sb.p(), ub, vb);
            V6N_vbridge* bridge = V6N_core_new<V6N_vbridge>(previous, next, &a, &b, t);
            if (bridge) {
                vbridges_.push(bridge);
                bridge->establish_splits_table();
            }
        }
        V6N_free_pod_array(entries);
    }
    V6N_free_pod_array(sizes);
    V6N_free_pod_array(loops);
}

bool V6N_face::fin_curves_intersect(V6N_fin* previous, V6N_fin* next, VZ_cvec* previous_end, VZ_cvec* next_start)
{
    const bool pf = runs_forwards(this, previous);
    const bool nf = runs_forwards(this, next);
    VZ_cvec out;
    if (previous->coincident_point(next_start->pvec(), &out, true)) {
        previous->set_clip(pf ? 1 : 0, &out);
        return true;
    }
    if (next->coincident_point(previous_end->pvec(), &out, true)) {
        next->set_clip(nf ? 0 : 1, &out);
        return true;
    }
    VZ_cvec p;
    VZ_cvec q;
    if (surface_curves_intersect(previous, next, &p, &q)) {
        previous->set_clip(pf ? 1 : 0, &p);
        next->set_clip(nf ? 0 : 1, &q);
        return true;
    }
    return false;
}

bool V6N_face::surface_curves_intersect(V6N_fin* previous, V6N_fin* next, VZ_cvec* on_previous, VZ_cvec* on_next)
{
    VZ_curve* pc = previous->curve();
    VZ_curve* nc = next->curve();
    if (!pc || !nc)
        return false;
    const VZ_resolution* res = get_res();
    VZ_cvec ps = previous->start_clip_cvec();
    VZ_cvec pe = previous->end_clip_cvec();
    VZ_cvec ns = next->start_clip_cvec();
    VZ_cvec ne = next->end_clip_cvec();
    int pn = 0;
    int nn = 0;
    VZ_cvec* pm = nullptr;
    VZ_cvec* nm = nullptr;
    double pchord = 0.0;
    double nchord = 0.0;
    if (!pc->march(&ps, &pe, 0.4, 0.0, &pn, &pm, &pchord) || pn < 2) {
        if (pm)
            V6N_delete_cvec_array(pm);
        return false;
    }
    if (!nc->march(&ns, &ne, 0.4, 0.0, &nn, &nm, &nchord) || nn < 2) {
        V6N_delete_cvec_array(pm);
        if (nm)
            V6N_delete_cvec_array(nm);
        return false;
    }
    const bool pf = runs_forwards(this, previous);
    const bool nf = runs_forwards(this, next);
    // The last march segment of previous and the first of next, the points
    // at the shared vertex first.
    int pa = pf ? pn - 1 : 0;
    int pb = pf ? pn - 2 : 1;
    int na = nf ? 0 : nn - 1;
    int nb = nf ? 1 : nn - 2;
    const int pstep = pf ? -1 : 1;
    const int nstep = nf ? 1 : -1;
    bool result = false;
    double t = 0.0;
    if (vertex_tolerance(this, previous, &t)) {
        const double reach = 2.0 * t;
        while ((pm[pb].pvec() - pm[pa].pvec()).length() < reach && pb + pstep >= 0 && pb + pstep < pn)
            pb += pstep;
        while ((nm[nb].pvec() - nm[na].pvec()).length() < reach && nb + nstep >= 0 && nb + nstep < nn)
            nb += nstep;
        if ((pm[pb].pvec() - pm[pa].pvec()).length() < reach && previous->edge() && previous->edge()->closed())
            goto done;
        if ((nm[nb].pvec() - nm[na].pvec()).length() < reach && next->edge() && next->edge()->closed())
            goto done;
    }
    {
        VZ_surface* s = surface();
        VZ_svec P0(s, pm[pa].pvec());
        VZ_svec P1(s, pm[pb].pvec());
        VZ_svec N0(s, nm[na].pvec());
        VZ_svec N1(s, nm[nb].pvec());
        if (!P0.prepare_uv(false, 0.0) || !P1.prepare_uv(false, 0.0) || !N0.prepare_uv(false, 0.0) ||
            !N1.prepare_uv(false, 0.0))
            goto done;
        const double ax = P1.u() - P0.u();
        const double ay = P1.v() - P0.v();
        const double bx = N1.u() - N0.u();
        const double by = N1.v() - N0.v();
        const double la = std::sqrt(ax * ax + ay * ay);
        const double lb = std::sqrt(bx * bx + by * by);
        const double cross = ax * by - ay * bx;
        if (la < res->resnor() || lb < res->resnor() || std::fabs(cross) < res->resnor())
            goto done;
        const double dx = N0.u() - P0.u();
        const double dy = N0.v() - P0.v();
        const double a = (dx * by - dy * bx) / cross;
        const double b = (dx * ay - dy * ax) / cross;
        const double plen = (pm[pb].pvec() - pm[pa].pvec()).length();
        const double nlen = (nm[nb].pvec() - nm[na].pvec()).length();
        const double pslack = plen > 0.0 ? pchord / plen : 0.0;
        const double nslack = nlen > 0.0 ? nchord / nlen : 0.0;
        if (a < -pslack || a > 1.0 + pslack || b < -nslack || b > 1.0 + nslack)
            goto done;
        pm[pa].prepare_t();
        pm[pb].prepare_t();
        nm[na].prepare_t();
        nm[nb].prepare_t();
        const double tp = pm[pa].t() + a * (pm[pb].t() - pm[pa].t());
        const double tn = nm[na].t() + b * (nm[nb].t() - nm[na].t());
        if (!on_previous->set(pc, tp, 1) || !on_next->set(nc, tn, 1))
            goto done;
        if ((on_previous->pvec() - on_next->pvec()).length() < res->resabs()) {
            result = a > 0.0 && a < 1.0 && b > 0.0 && b < 1.0;
            goto done;
        }
        // The refinement in the view along the surface normal rests on the
        // intersector of two curves in a view, which the engine's
        // hidden-line curves provide; without it no crossing is reported.
        result = false;
    }
done:
    V6N_delete_cvec_array(pm);
    V6N_delete_cvec_array(nm);
    return result;
}
