#include "kln3/base/sign_elt.h"

#include "common/stl/stack.h"

#include <utility>

void KLN3_eq_elt::parent_changed(KLN3_eq_elt*, KLN3_eq_elt*) {}

KLN3_eq_elt* KLN3_eq_elt::find_root()
{
    // Walk up, remembering the path; then re-parent from the element nearest
    // the root downwards, so that each old parent already hangs from the root
    // when its child moves (the sign kinds rely on this).
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_eq_elt*, 128> path;
    KLN3_eq_elt* e = this;
    while (!e->is_root()) {
        path.push(e);
        e = e->link_;
    }
    KLN3_eq_elt* root = e;
    for (KLN3_eq_elt* member : path) {
        KLN3_eq_elt* old_parent = member->link_;
        if (old_parent == root)
            continue;
        member->link_ = root;
        member->parent_changed(old_parent, root);
    }
    return root;
}

KLN3_eq_elt* KLN3_eq_elt::class_root()
{
    return is_root() ? this : link_->find_root();
}

void KLN3_eq_elt::join(KLN3_eq_elt* other)
{
    KLN3_eq_elt* p = find_root();
    KLN3_eq_elt* q = other->find_root();
    if (p == q)
        return;
    KLN3_eq_elt* survivor = q;
    KLN3_eq_elt* absorbed = p;
    if (p->size_ > q->size_)
        std::swap(survivor, absorbed);
    survivor->size_ += absorbed->size_;
    absorbed->size_ = 0;

    // Splice the member rings by exchanging the ring-next pointers of the
    // two ring entries; the survivor's entry becomes q's old entry.
    KLN3_eq_elt* p_entry = p->link_;
    KLN3_eq_elt* q_entry = q->link_;
    std::swap(p_entry->ring_next_, q_entry->ring_next_);
    survivor->link_ = q_entry;
    absorbed->link_ = survivor;
    absorbed->parent_changed(nullptr, survivor);
}

void KLN3_sign_elt::parent_changed(KLN3_eq_elt* old_parent, KLN3_eq_elt* new_parent)
{
    if (!old_parent || !new_parent)
        return;
    if (static_cast<KLN3_sign_elt*>(old_parent)->sign_ != static_cast<KLN3_sign_elt*>(new_parent)->sign_)
        sign_ = -sign_;
}

void KLN3_sign_elt::join_signed(KLN3_sign_elt* other, int relation)
{
    if (relation == 0)
        return;
    auto* p = static_cast<KLN3_sign_elt*>(find_root());
    auto* q = static_cast<KLN3_sign_elt*>(other->find_root());
    if (p == q)
        return;
    // Both elements now hang directly from their roots (or are them).
    const int own = relation < 0 ? -sign_ : sign_;
    p->sign_ = own * other->sign_;
    p->join(q);
    const int b = static_cast<KLN3_sign_elt*>(find_root())->sign_;
    p->sign_ *= b;
    q->sign_ *= b;
}

int KLN3_sign_elt::relative_sign(KLN3_sign_elt* other)
{
    if (class_root() != other->class_root())
        return 0;
    auto sign_in_class = [](KLN3_sign_elt* e) {
        return e->is_root() ? e->sign_ : e->sign_ * static_cast<KLN3_sign_elt*>(e->link())->sign_;
    };
    return sign_in_class(this) == sign_in_class(other) ? 1 : -1;
}
