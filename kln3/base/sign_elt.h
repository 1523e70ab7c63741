#ifndef KLN3_BASE_SIGN_ELT_H
#define KLN3_BASE_SIGN_ELT_H

// Classes of directions that are equal up to a sign. KLN3_eq_elt is an
// element of a disjoint-set structure with union by size, path compression
// and a ring through the members of each class; KLN3_sign_elt adds to every
// element its sign relative to its parent, so that two elements of one class
// are known to be equal or opposite. The product of the signs on the path to
// the root is an element's sign relative to its class (a root's own sign is
// +1 whenever no union is in progress).

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_eq_elt {
public:
    // A class of its own.
    KLN3_eq_elt() : link_(this), size_(1), ring_next_(this) {}
    KLN3_eq_elt(const KLN3_eq_elt&) = delete;
    KLN3_eq_elt& operator=(const KLN3_eq_elt&) = delete;

    // Called when path compression or a union gives the element a new
    // parent (old_parent null in a union).
    virtual void parent_changed(KLN3_eq_elt* old_parent, KLN3_eq_elt* new_parent);
    virtual ~KLN3_eq_elt() { size_ = 0; }

    // The root, with every element on the path re-parented to it.
    KLN3_eq_elt* find_root();
    // The root; the path above the element's parent is compressed, the
    // element itself keeps its parent.
    KLN3_eq_elt* class_root();
    // Unites the two classes (the smaller joins the larger; on equal sizes
    // this element's class joins the other's).
    void join(KLN3_eq_elt* other);

    bool is_root() const { return size_ > 0; }
    // The number of members, for a root; 0 otherwise.
    int class_size() const { return size_; }
    // A non-root's parent (for a root: its entry into the member ring).
    KLN3_eq_elt* link() const { return link_; }
    KLN3_eq_elt* ring_next() const { return ring_next_; }

private:
    KLN3_eq_elt* link_;
    int size_;
    KLN3_eq_elt* ring_next_;
};

class KLN3_API KLN3_sign_elt : public KLN3_eq_elt {
public:
    KLN3_sign_elt() = default;

    // Negates the sign when both parents are given and their signs differ,
    // keeping the sign relative to the class.
    void parent_changed(KLN3_eq_elt* old_parent, KLN3_eq_elt* new_parent) override;

    // Unites the classes so that the two elements have the same sign
    // (relation > 0) or opposite signs (relation < 0); 0 does nothing.
    void join_signed(KLN3_sign_elt* other, int relation);
    // 0 for elements of different classes; otherwise +1 when their signs
    // relative to the class agree and -1 when they are opposite.
    int relative_sign(KLN3_sign_elt* other);

    int sign() const { return sign_; }

private:
    int sign_ = 1;
};

#endif
