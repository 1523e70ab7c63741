#ifndef KLN3_GRAPH_PARTITIONER_H
#define KLN3_GRAPH_PARTITIONER_H

// Splits a proto graph into its connected pieces. Vertices are united along
// the edges (fixed vertices connect nothing) by size, each piece kept as one
// contiguous run of records in a ring that starts at the piece's root; the
// pieces are then read off the ring, the edges are given to the piece of
// their first unfixed vertex, and every fixed vertex becomes a vertex of
// each piece that one of its edges joins. Fixed vertices that no piece uses,
// and edges between fixed vertices only, form the leftover piece.

#include "kln3/graph/proto_graph.h"

#include <map>
#include <vector>

class KLN3_API KLN3_i_partitioner {
public:
    virtual ~KLN3_i_partitioner() {}
    // Fills result: the leftover piece first when it is not empty, then the
    // pieces in ring order.
    virtual void partition(std::vector<KLN3_proto_graph_ptr>& result) = 0;
};

class KLN3_API KLN3_partitioner : public KLN3_i_partitioner {
public:
    // One piece: the vertices and edges it holds.
    class KLN3_API proto_graph : public KLN3_i_proto_graph {
    public:
        bool partitionable() override { return true; }
        int size() override { return static_cast<int>(vertices_.size()); }
        KLN3_vertex_iterator_ptr vertices() override;
        KLN3_edge_iterator_ptr edges() override;
        bool empty() override { return vertices_.empty() && edges_.empty(); }

        void add_vertex(KLN3_i_vertex* v) { vertices_.push_back(v); }
        void add_edge(KLN3_i_edge* e) { edges_.push_back(e); }

    private:
        std::vector<KLN3_i_vertex*> vertices_;
        std::vector<KLN3_i_edge*> edges_;
    };

    // The graph must list every vertex that its edges yield, and the fixed
    // tests of its vertices must not change while the partitioner lives.
    explicit KLN3_partitioner(KLN3_i_proto_graph& graph);
    ~KLN3_partitioner() override;
    KLN3_partitioner(const KLN3_partitioner&) = delete;
    KLN3_partitioner& operator=(const KLN3_partitioner&) = delete;

    void partition(std::vector<KLN3_proto_graph_ptr>& result) override;

private:
    // A vertex record of the ring; index 0 is the head, which stands for no
    // vertex.
    struct record {
        KLN3_i_vertex* vertex = nullptr;
        int root = 0;
        int size = 1;
        bool fixed = false;
        int next = 0;
        int previous = 0;
        // The pieces that hold this vertex, the latest last.
        std::vector<proto_graph*> pieces;
    };

    // The record of a vertex, or 0 for a vertex the graph did not list.
    int record_of(KLN3_i_vertex* v) const;
    void unite();
    void make_pieces(std::vector<proto_graph*>& pieces);
    void distribute_edges();
    // Takes the run of n records starting at first out of the ring and puts
    // it back just after record at.
    void move_run(int first, int n, int at);

    KLN3_edge_iterator_ptr edges_;
    bool has_vertices_ = false;
    std::vector<record> records_;
    std::map<KLN3_i_vertex*, int> by_vertex_;
    proto_graph* leftover_;
};

#endif
