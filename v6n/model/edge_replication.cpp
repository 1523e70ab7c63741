// Replication of an edge onto new geometry for another set, and the repair
// of references when one edge replaces another.

#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/vertex.h"
#include "v6n/motion/rnv_data.h"

V6N_edge* V6N_edge::replicate_edge(V6N_set* set, VZ_transform3* t)
{
    V6N_edge* copy = replicate_edge_geometry(t);
    if (!copy)
        return nullptr;
    VZ_curve* c = copy->curve();
    copy->start_.curve(c);
    copy->end_.curve(c);
    if (c)
        c->set_edge(copy);
    copy->box_ = box_;
    copy->set_box_set(is_box_set());
    copy->copy_tolerant_vertex_data(*this);
    if (owning_set())
        copy->set_ = set;
    copy->set_self_interp(is_self_interp());
    if (simplification_)
        copy->set_simplification_data(simplification_);
    if (owning_set()) {
        copy->vz_table_ = establish_vz_table();
    } else {
        // The source is the copy's master: its own answer of suppression
        // becomes no, and the copy reads it from there.
        flags_ = (flags_ & ~(3u << 2)) | (static_cast<std::uint32_t>(VZ_ANSWER_NO) << 2);
    }
    if (is_corrupt())
        copy->set_corrupt(corruptness_type());
    return copy;
}

void V6N_edge::repair_loop_references(V6N_edge* old)
{
    if (!old)
        return;
    V6N_fin_stack fins;
    old->get_fins(&fins);
    for (int i = fins.size() - 1; i >= 0; --i) {
        V6N_fin* f = nullptr;
        fins.examine(&f, i);
        V6N_face* face = f->face();
        V6N_edge_list* loops = face ? face->get_loop_list() : nullptr;
        VZ_listnode* first = loops ? loops->head : nullptr;
        VZ_listnode* node = first;
        while (node) {
            V6N_edge_list_node* entry = static_cast<V6N_edge_list_node*>(node);
            if (entry->edge == old)
                entry->edge = this;
            node = node->next;
            if (node == first)
                break;
        }
    }
}

void V6N_edge::repair_vertex_references(V6N_edge* old)
{
    if (!old)
        return;
    V6N_vertex* s = old->start_vertex();
    V6N_vertex* e = old->end_vertex();
    if (s)
        s->replace_edge(old, this);
    if (e && e != s)
        e->replace_edge(old, this);
    if (old->has_rnv_data()) {
        V6N_RNV_edge_data* from = old->rnv_data()->edge_data();
        V6N_RNV_edge_data* to = rnv_data() ? rnv_data()->edge_data() : nullptr;
        if (from && to) {
            to->start_vertex = from->start_vertex;
            to->end_vertex = from->end_vertex;
            to->owns_start_vertex = from->owns_start_vertex;
            to->owns_end_vertex = from->owns_end_vertex;
            if (from->flags & 1u)
                to->flags |= 1u;
            from->clear_vertices();
        }
    }
}
