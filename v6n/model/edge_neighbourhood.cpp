// What meets an edge at one of its end points: the other edges, their fins
// and faces, the tangent directions into each face and the face normals;
// the edges of a face at a point; collision exclusion of an edge's faces.

#include "v6n/core/core_memory.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"

void V6N_edge::all_edges_at_vertex(V6N_edge_stack* edges, VZ_vec3 const& p)
{
    if (V6N_set* set = owning_set())
        set->create_vertices();
    VZ_vec3 s;
    VZ_vec3 e;
    start_and_end_pvec(&s, &e);
    const double resabs = get_res()->resabs();
    const bool at_start = (p - s).length() < resabs;
    const bool at_end = (p - e).length() < resabs;
    if (at_start == at_end)
        return;
    V6N_vertex* v = at_end ? end_vertex() : start_vertex();
    if (!v)
        return;
    V6N_edge_stack found;
    v->edges_at_vertex(&found);
    for (int i = found.size() - 1; i >= 0; --i) {
        V6N_edge* edge = nullptr;
        found.examine(&edge, i);
        edges->push(edge);
    }
}

void V6N_edge::all_fins_at_vertex(V6N_fin_stack* fins, VZ_vec3 const& p)
{
    V6N_edge_stack edges;
    all_edges_at_vertex(&edges, p);
    for (int i = edges.size() - 1; i >= 0; --i) {
        V6N_edge* edge = nullptr;
        edges.examine(&edge, i);
        V6N_fin_stack own;
        edge->get_fins(&own);
        for (int k = own.size() - 1; k >= 0; --k) {
            V6N_fin* f = nullptr;
            own.examine(&f, k);
            fins->push(f);
        }
    }
}

void V6N_edge::all_faces_at_vertex(V6N_face_stack* faces, VZ_vec3 const& p)
{
    V6N_fin_stack fins;
    all_fins_at_vertex(&fins, p);
    V6N_flag flag(get_world());
    const int before = faces->size();
    for (int i = fins.size() - 1; i >= 0; --i) {
        V6N_fin* f = nullptr;
        fins.examine(&f, i);
        V6N_face* face = f->face();
        if (face && !face->flag(flag)) {
            face->set_flag(flag);
            faces->push(face);
        }
    }
    for (int i = 0; i < faces->size() - before; ++i) {
        V6N_face* face = nullptr;
        faces->examine(&face, i);
        face->reset_flag(flag);
    }
}

bool V6N_edge::all_vifs_and_normals_at_vertex(V6N_face_stack* faces, VZ_vec3_stack* first, VZ_vec3_stack* second,
                                              VZ_vec3_stack* normals, VZ_vec3& p)
{
    V6N_edge_stack edges;
    all_edges_at_vertex(&edges, p);
    V6N_flag flag(get_world());
    bool ok = true;
    const int before = faces->size();
    for (int qi = edges.size() - 1; qi >= 0 && ok; --qi) {
        V6N_edge* q = nullptr;
        edges.examine(&q, qi);
        V6N_face_stack qfaces;
        q->get_faces(&qfaces);
        for (int fi = qfaces.size() - 1; fi >= 0 && ok; --fi) {
            V6N_face* face = nullptr;
            qfaces.examine(&face, fi);
            if (!face || face->flag(flag))
                continue;
            face->set_flag(flag);
            faces->push(face);
            VZ_svec s(face->surface(), p);
            s.prepare_derivs(2);
            VZ_vec3* normal = V6N_core_new<VZ_vec3>();
            if (!normal || !face->face_normal(normal, &s)) {
                V6N_core_delete(normal);
                ok = false;
                break;
            }
            normals->push(normal);
            for (int ri = edges.size() - 1; ri >= 0; --ri) {
                V6N_edge* r = nullptr;
                edges.examine(&r, ri);
                if (r == q)
                    continue;
                V6N_fin* fin = r->get_fin(face);
                if (!fin)
                    continue;
                VZ_cvec on_q(q->curve(), p);
                if (q->curve())
                    q->curve()->parameterise_cvec(&on_q);
                VZ_vec3* a = V6N_core_new<VZ_vec3>();
                if (!a || !fin->vector_into_face(&on_q, &s, a)) {
                    V6N_core_delete(a);
                    ok = false;
                    break;
                }
                first->push(a);
                VZ_cvec on_r(r->curve(), p);
                if (r->curve())
                    r->curve()->parameterise_cvec(&on_r);
                VZ_vec3* b = V6N_core_new<VZ_vec3>();
                if (!b || !fin->vector_into_face(&on_r, &s, b)) {
                    V6N_core_delete(b);
                    ok = false;
                    break;
                }
                second->push(b);
            }
        }
    }
    for (int i = 0; i < faces->size() - before; ++i) {
        V6N_face* face = nullptr;
        faces->examine(&face, i);
        face->reset_flag(flag);
    }
    return ok;
}

void V6N_edge::get_adjacent_edges(V6N_edge_stack* edges, V6N_face* face, VZ_vec3 const& p, V6N_vertex** vertex)
{
    if (!face)
        return;
    VZ_world* w = get_world();
    const VZ_resolution* res = get_res();
    const bool tolerant = w && w->tolerant_algorithm();
    const int n = face->fin_count();
    for (int i = 0; i < n; ++i) {
        V6N_fin* fin = face->fin_at(i);
        V6N_edge* e = fin ? fin->edge() : nullptr;
        if (!e || e == this)
            continue;
        V6N_vertex* found = nullptr;
        bool adjacent = false;
        if (tolerant) {
            auto end_point = [&](bool start) {
                V6N_vertex* v = start ? e->start_vertex() : e->end_vertex();
                if (v)
                    return v->pvec();
                double tol = 0.0;
                VZ_vec3 position;
                if (start ? e->is_start_tolerant(&tol, &position) : e->is_end_tolerant(&tol, &position))
                    return position;
                return start ? e->start_pvec() : e->end_pvec();
            };
            if ((end_point(true) - p).length() < res->resabs()) {
                adjacent = true;
                found = e->start_vertex();
            } else if ((end_point(false) - p).length() < res->resabs()) {
                adjacent = true;
                found = e->end_vertex();
            }
            if (!adjacent)
                continue;
            edges->push(e);
            if (found && vertex)
                *vertex = found;
        } else {
            if ((e->start_pvec() - p).sq() < res->resabs_squared()) {
                adjacent = true;
                found = e->start_vertex();
            } else if ((e->end_pvec() - p).sq() < res->resabs_squared()) {
                adjacent = true;
                found = e->end_vertex();
            }
            if (!adjacent)
                continue;
            edges->push(e);
            if (found && vertex) {
                *vertex = found;
                return;
            }
        }
    }
}

bool V6N_edge::edge_faces_colliding() const
{
    V6N_fin_stack fins;
    if (get_fins(&fins) == 0)
        return false;
    for (int i = 0; i < fins.size(); ++i) {
        V6N_fin* f = nullptr;
        fins.examine(&f, i);
        if (!f->face() || f->face()->collision() != 1)
            return false;
    }
    return true;
}

bool V6N_edge::on_all_excluded_faces() const
{
    V6N_fin_stack fins;
    if (get_fins(&fins) == 0)
        return false;
    for (int i = 0; i < fins.size(); ++i) {
        V6N_fin* f = nullptr;
        fins.examine(&f, i);
        if (!f->face() || !f->face()->jpq_excluded())
            return false;
    }
    return true;
}
