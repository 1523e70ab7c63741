#ifndef KLN3_NODES_SYMMETRY_PAIR_SEARCH_H
#define KLN3_NODES_SYMMETRY_PAIR_SEARCH_H

// Walks along chains of symmetries: from a geometry across a symmetry to its
// mirror image, and on across further symmetries about the same plane (or
// axis), carrying the images of the start that the chain has found so far.
// The search data decides what is done at each geometry reached: one kind
// collects the constraints between images, the other makes constraints that
// repeat one another between symmetric images redundant.
//
// A directional search follows directions (parallel trees, angular
// relations); a positional one follows positions.

#include "kln3/base/globals.h"
#include "kln3/nodes/g_node.h"

class KLN3_symmetry_star;

class KLN3_API KLN3_symmetry_pair_search_data {
public:
    KLN3_symmetry_pair_search_data() = default;
    KLN3_symmetry_pair_search_data(const KLN3_symmetry_pair_search_data&) = delete;
    KLN3_symmetry_pair_search_data& operator=(const KLN3_symmetry_pair_search_data&) = delete;
    virtual ~KLN3_symmetry_pair_search_data() = default;

    // At a geometry reached, with the images carried there; false stops
    // the search at it.
    virtual bool visit(KLN3_g_node* g, const KLN3_g_node_stack& images, bool directional) = 0;
    // The images of the walk's start across the star s (about its current
    // third node), pushed on out; true when any was.
    virtual bool carry(KLN3_symmetry_star* s, KLN3_g_node* g, const KLN3_g_node_stack& images,
                       KLN3_g_node_stack* out, bool directional);
    virtual bool stop(KLN3_g_node* g, const KLN3_g_node_stack& images, bool directional)
    {
        (void)g, (void)images, (void)directional;
        return false;
    }

    KLN3_g_node* start() const { return start_; }
    void set_start(KLN3_g_node* g) { start_ = g; }

private:
    KLN3_g_node* start_ = nullptr;
};

// Collects the constraints (not symmetry bonds) at the images that match the
// geometry reached: angles at parallel geometry for a directional search,
// other constraints at geometry of the same centre for a positional one.
class KLN3_API KLN3_symmetry_pair_constraints_data : public KLN3_symmetry_pair_search_data {
public:
    bool visit(KLN3_g_node* g, const KLN3_g_node_stack& images, bool directional) override;
    const KLN3_d_node_stack& collected() const { return collected_; }

private:
    KLN3_d_node_stack collected_;
};

// Keeps one of the constraints that repeat a given one between symmetric
// images and makes the others redundant; the kept one implies their status.
class KLN3_API KLN3_symmetry_pair_redundant_constraints_data : public KLN3_symmetry_pair_search_data,
                                                               public KLN3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_symmetry_pair_redundant_constraints_data(KLN3_d_node* keep);

    bool visit(KLN3_g_node* g, const KLN3_g_node_stack& images, bool directional) override;
    KLN3_d_node* kept() const { return kept_; }

private:
    KLN3_d_node* kept_;
};

class KLN3_API KLN3_symmetry_pair_search {
public:
    explicit KLN3_symmetry_pair_search(KLN3_kln3_globals& g) : visited_(g) {}
    KLN3_symmetry_pair_search(const KLN3_symmetry_pair_search&) = delete;
    KLN3_symmetry_pair_search& operator=(const KLN3_symmetry_pair_search&) = delete;

    // Runs the search from g with the images given; false when it reached a
    // geometry a second time.
    bool search_from(KLN3_g_node* g, const KLN3_g_node_stack& images, KLN3_symmetry_pair_search_data* data,
                     bool directional);

private:
    void search(KLN3_g_node* g, const KLN3_g_node_stack& images, bool directional, KLN3_h_node* from);

    KLN3_symmetry_pair_search_data* data_ = nullptr;
    KLN3_flagged<KLN3_g_node*> visited_;
    bool result_ = true;
};

#endif
