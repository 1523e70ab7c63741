#ifndef KLN3_NODES_EQUIVALENCE_FINDER_H
#define KLN3_NODES_EQUIVALENCE_FINDER_H

// Finders of the nodes equivalent to a given one among a candidate set
// (parallel to it, on one line with it through a base point, or its mirror
// image in a plane). Each candidate gets a scalar key such that equivalent
// nodes have keys within the finder's tolerance of each other; the keys are
// sorted once, and each query is a bisection and a short scan.

#include "kln3/base/dir_3d.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/g_node.h"

#include <vector>

class KLN3_API KLN3_equivalence_finder {
public:
    struct entry {
        KLN3_g_node* node;
        double key;
        int index;
    };

    KLN3_equivalence_finder() = default;
    KLN3_equivalence_finder(const KLN3_equivalence_finder&) = delete;
    KLN3_equivalence_finder& operator=(const KLN3_equivalence_finder&) = delete;

    // Whether the two nodes are equivalent.
    virtual bool equivalent(KLN3_g_node* a, KLN3_g_node* b) = 0;
    // The largest key difference between equivalent nodes.
    virtual double tolerance(KLN3_g_node* node) = 0;
    // The node's key; false when it has none.
    virtual bool key(KLN3_g_node* node, double* out) = 0;
    virtual ~KLN3_equivalence_finder() = default;
    // Takes every accepted candidate that has a key and sorts them by key;
    // nothing once prepared.
    virtual void prepare(const std::vector<KLN3_g_node*>& candidates);
    // Whether the node can take part.
    virtual bool accepts(KLN3_g_node* node)
    {
        (void)node;
        return false;
    }

    // Pushes on out every candidate equivalent to node, the first found on
    // top.
    void find(KLN3_g_node* node, KLN3_g_node_ptr_stack* out);

    bool prepared() const { return prepared_; }
    int count() const { return static_cast<int>(entries_.size()); }
    const entry& entry_at(int i) const { return entries_[static_cast<std::size_t>(i)]; }

protected:
    std::vector<entry> entries_;
    std::vector<KLN3_g_node*> found_;
    bool prepared_ = false;
};

// Parallel directed geometries; the key is the angle of the direction from
// a fixed reference direction, modulo pi.
class KLN3_API KLN3_direction_finder : public KLN3_equivalence_finder {
public:
    explicit KLN3_direction_finder(KLN3_g3_globals& g);

    bool equivalent(KLN3_g_node* a, KLN3_g_node* b) override;
    double tolerance(KLN3_g_node* node) override;
    bool key(KLN3_g_node* node, double* out) override;
    bool accepts(KLN3_g_node* node) override { return node && node->directed(); }

    const KLN3_dir_3d& reference() const { return reference_; }
    const KLN3_dir_3d& second_reference() const { return second_; }

protected:
    // The key of a direction.
    bool direction_key(const KLN3_dir_3d& d, double* out);

    KLN3_g3_globals* globals_;
    KLN3_dir_3d reference_;
    KLN3_dir_3d second_;
};

// Points (and other alias points) on one line through a base node: the
// key is that of the direction from the base node to the point.
class KLN3_API KLN3_pp_dir_finder : public KLN3_direction_finder {
public:
    KLN3_pp_dir_finder(KLN3_g3_globals& g, KLN3_g_node* base, int n_identity_classes);
    ~KLN3_pp_dir_finder() override;

    bool equivalent(KLN3_g_node* a, KLN3_g_node* b) override;
    bool key(KLN3_g_node* node, double* out) override;
    bool accepts(KLN3_g_node* node) override { return node && node->a_alias_point(); }
    void prepare(const std::vector<KLN3_g_node*>& candidates) override;

    // The unit direction from the base node to the node; false when the
    // node is not an alias point or lies at the base node.
    bool direction(KLN3_g_node* node, KLN3_dir_3d* out);

private:
    KLN3_g_node* base_;
    // One slot per identity class (class number minus 1), each holding the
    // class's direction once computed.
    KLN3_dir_3d** cache_ = nullptr;
    int n_slots_;
};

// Mirror images in a plane; the key is the distance of the plane's base
// point from the geometry's position, plane or axis.
class KLN3_API KLN3_symmetry_finder : public KLN3_equivalence_finder {
public:
    explicit KLN3_symmetry_finder(KLN3_g_node* plane) : plane_(plane) {}

    bool equivalent(KLN3_g_node* a, KLN3_g_node* b) override;
    double tolerance(KLN3_g_node* node) override;
    bool key(KLN3_g_node* node, double* out) override;
    bool accepts(KLN3_g_node* node) override;

private:
    KLN3_g_node* plane_;
};

#endif
