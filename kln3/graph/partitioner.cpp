#include "kln3/graph/partitioner.h"

KLN3_g_node* KLN3_vertex_to_vertex_map::find(KLN3_g_node* node) const
{
    const auto it = copies_.find(node);
    return it == copies_.end() ? nullptr : it->second;
}

KLN3_vertex_iterator_ptr KLN3_partitioner::proto_graph::vertices()
{
    return KLN3_vertex_iterator_ptr(new KLN3_vector_iterator<KLN3_i_vertex*>(vertices_));
}

KLN3_edge_iterator_ptr KLN3_partitioner::proto_graph::edges()
{
    return KLN3_edge_iterator_ptr(new KLN3_vector_iterator<KLN3_i_edge*>(edges_));
}

KLN3_partitioner::KLN3_partitioner(KLN3_i_proto_graph& graph)
    : edges_(graph.edges()), records_(1), leftover_(new proto_graph)
{
    // The head record closes the ring.
    records_[0].next = records_[0].previous = 0;
    KLN3_vertex_iterator_ptr vertices = graph.vertices();
    for (vertices->first(); !vertices->done(); vertices->next()) {
        KLN3_i_vertex* v = *vertices->current();
        if (!v)
            continue;
        const int i = static_cast<int>(records_.size());
        record r;
        r.vertex = v;
        r.root = i;
        r.fixed = v->fixed_for_partitioning();
        r.previous = records_[0].previous;
        r.next = 0;
        records_.push_back(r);
        records_[records_[i].previous].next = i;
        records_[0].previous = i;
        by_vertex_[v] = i;  // a repeated vertex maps to its last record
        has_vertices_ = true;
    }
}

KLN3_partitioner::~KLN3_partitioner()
{
    delete leftover_;
}

int KLN3_partitioner::record_of(KLN3_i_vertex* v) const
{
    const auto it = by_vertex_.find(v);
    return it == by_vertex_.end() ? 0 : it->second;
}

void KLN3_partitioner::move_run(int first, int n, int at)
{
    int last = first;
    for (int k = 1; k < n; ++k)
        last = records_[last].next;
    // Take the run out.
    const int before = records_[first].previous;
    const int after = records_[last].next;
    records_[before].next = after;
    records_[after].previous = before;
    // Put it back after record at.
    const int following = records_[at].next;
    records_[at].next = first;
    records_[first].previous = at;
    records_[last].next = following;
    records_[following].previous = last;
}

// Union by size: the larger piece keeps its root (on equal sizes the piece
// met first on the edge), and the other piece's run follows the root.
void KLN3_partitioner::unite()
{
    for (edges_->first(); !edges_->done(); edges_->next()) {
        KLN3_i_edge* edge = *edges_->current();
        if (!edge)
            continue;
        KLN3_vertex_iterator_ptr ends = edge->vertices();
        int r = 0;
        for (ends->first(); !ends->done(); ends->next()) {
            const int i = record_of(*ends->current());
            if (i == 0 || records_[i].fixed)
                continue;
            const int g = records_[i].root;
            if (r == 0) {
                r = g;
                continue;
            }
            if (g == r)
                continue;
            const int keep = records_[g].size > records_[r].size ? g : r;
            const int other = keep == g ? r : g;
            const int n = records_[other].size;
            records_[keep].size += n;
            int k = other;
            for (int j = 0; j < n; ++j, k = records_[k].next)
                records_[k].root = keep;
            move_run(other, n, keep);
            r = keep;
        }
    }
}

void KLN3_partitioner::make_pieces(std::vector<proto_graph*>& pieces)
{
    if (!has_vertices_) {
        edges_->first();
        if (!edges_->done())
            pieces.push_back(new proto_graph);
        return;
    }
    int piece_root = 0;
    proto_graph* piece = nullptr;
    for (int i = records_[0].next; i != 0; i = records_[i].next) {
        record& r = records_[i];
        if (r.fixed)
            continue;
        if (!piece || r.root != piece_root) {
            piece = new proto_graph;
            pieces.push_back(piece);
            piece_root = r.root;
        }
        r.pieces.push_back(piece);
        piece->add_vertex(r.vertex);
    }
}

void KLN3_partitioner::distribute_edges()
{
    std::vector<int> fixed;
    for (edges_->first(); !edges_->done(); edges_->next()) {
        KLN3_i_edge* edge = *edges_->current();
        if (!edge)
            continue;
        fixed.clear();
        proto_graph* selected = nullptr;
        KLN3_vertex_iterator_ptr ends = edge->vertices();
        for (ends->first(); !ends->done(); ends->next()) {
            const int i = record_of(*ends->current());
            if (i == 0)
                continue;
            if (records_[i].fixed)
                fixed.push_back(i);
            else if (!selected && !records_[i].pieces.empty())
                selected = records_[i].pieces.back();
        }
        if (!selected)
            selected = leftover_;
        selected->add_edge(edge);
        for (int i : fixed) {
            std::vector<proto_graph*>& held = records_[i].pieces;
            bool present = false;
            for (proto_graph* p : held)
                present = present || p == selected;
            if (!present) {
                held.push_back(selected);
                selected->add_vertex(records_[i].vertex);
            }
        }
    }
}

void KLN3_partitioner::partition(std::vector<KLN3_proto_graph_ptr>& result)
{
    unite();
    std::vector<proto_graph*> pieces;
    make_pieces(pieces);
    distribute_edges();
    for (int i = records_[0].next; i != 0; i = records_[i].next)
        if (records_[i].fixed && records_[i].pieces.empty())
            leftover_->add_vertex(records_[i].vertex);
    if (!leftover_->empty()) {
        result.emplace_back(leftover_);
        leftover_ = nullptr;
    }
    for (proto_graph* p : pieces)
        result.emplace_back(p);
}
