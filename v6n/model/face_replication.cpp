// Replication of a face into another set with its fins, props and
// vbridges; edges shared by several faces are copied once through an edge
// table. The copy keeps the face it was made from as its master and shares
// its per-instance tables.

#include "v6n/core/core_memory.h"
#include "v6n/core/keyed_table.h"
#include "v6n/hidden/face_data.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"
#include "v6n/motion/rnv_data.h"

void V6N_face::take_replica_fields(const V6N_face* master)
{
    box_ = master->box_;
    set_box_set(master->is_box_set());
    attribs_ = master->attribs_;
    set_hierarchically_analytic(master->is_hierarchically_analytic());
    if (master->simplification_)
        set_simplification_data(master->simplification_);
}

V6N_face* V6N_face::replicate_face(V6N_set* set, V6N_edge_table* edges)
{
    prepare_tolerant_geometry();
    V6N_face* copy = replicate_face_geometry();
    if (!copy)
        return nullptr;
    copy->set_set(set);
    copy->take_replica_fields(this);

    auto copy_of = [&](V6N_edge* e) -> V6N_edge* {
        V6N_edge* found = nullptr;
        if (edges && edges->look(e, &found))
            return found;
        found = e->replicate_edge(set, nullptr);
        if (found && edges)
            edges->insert(e, found);
        return found;
    };

    // Fins, from the last in the master's list to the first.
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (!f->edge())
            continue;
        V6N_edge* e = copy_of(f->edge());
        if (!e)
            continue;
        V6N_fin* nf = V6N_core_new<V6N_fin>(copy, e, f->raw_sense(), -1, -1);
        if (!nf)
            continue;
        nf->set_up_replica(f);
        copy->fins_.push(nf);
        nf->synchronise_splits_table(f);
    }
    // Props, skipping those of interpenetration edges.
    for (int i = 0; i < props_.size(); ++i) {
        V6N_prop* p = nullptr;
        props_.examine(&p, i);
        if (!p->edge() || p->edge()->is_interp())
            continue;
        V6N_edge* e = copy_of(p->edge());
        if (!e)
            continue;
        V6N_prop* np = V6N_core_new<V6N_prop>(copy, e);
        if (!np)
            continue;
        np->set_up_replica(p);
        copy->props_.push(np);
        np->synchronise_splits_table(p);
        np->synchronise_analysed_table(p);
    }
    // Vbridges between fins whose edges were copied.
    if (!vbridges_.empty())
        copy->set_fin_loop_tolerant(true);
    for (int i = 0; i < vbridges_.size(); ++i) {
        V6N_vbridge* b = nullptr;
        vbridges_.examine(&b, i);
        V6N_edge* se = nullptr;
        V6N_edge* ee = nullptr;
        if (!edges || !b->start_fin() || !b->end_fin() || !edges->look(b->start_fin()->edge(), &se) ||
            !edges->look(b->end_fin()->edge(), &ee))
            continue;
        V6N_fin* a = se->get_fin(copy);
        V6N_fin* z = ee->get_fin(copy);
        if (!a || !z)
            continue;
        V6N_vbridge* nb = V6N_core_new<V6N_vbridge>(b, a, z);
        if (!nb)
            continue;
        copy->vbridges_.push(nb);
        nb->synchronise_splits_table(b);
    }
    // One hidden-line table for the master and its copies.
    if (!vz_table_) {
        V6N_core_delete(vz_data_);
        vz_data_ = nullptr;
        vz_table_ = V6N_core_new<VZ_face_data_table>();
    }
    copy->vz_table_ = vz_table_;
    if (is_corrupt())
        copy->set_corrupt(corruptness_type());
    return copy;
}

void V6N_face::repair_vertex_references(V6N_face* old_face)
{
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        V6N_edge* e = f->edge();
        if (!e)
            continue;
        for (V6N_vertex* v : {e->start_vertex(), e->end_vertex()}) {
            if (v && v->apex_on_face() == old_face)
                v->set_face_data(this);
        }
    }
}

void V6N_face::regenerate_loops(V6N_face* other)
{
    if (!other || !other->has_rnv_data())
        return;
    V6N_RNV_face_data* from = other->rnv_data() ? other->rnv_data()->face_data() : nullptr;
    V6N_RNV_face_data* to = rnv_data() ? rnv_data()->face_data() : nullptr;
    if (!from || !to)
        return;
    if (from->flags & 1u)
        to->flags |= 1u;
    VZ_listnode* first = from->edges.head;
    VZ_listnode* node = first;
    while (node) {
        to->edges.add(static_cast<V6N_edge_list_node*>(node)->edge);
        node = node->next;
        if (node == first)
            break;
    }
}
