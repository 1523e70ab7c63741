#include "kln3/base/node.h"

#include "kln3/base/globals.h"

#include <vector>

KLN3_node::KLN3_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_node* before)
    : owner_(owner), globals_(&g)
{
    insert(before);
    list_position_ = 0;
}

KLN3_node::~KLN3_node()
{
    flags_ = KLN3_flaggable();
}

void KLN3_node::insert(KLN3_node* before)
{
    if (before) {
        owner_ = before->owner_;
        previous_ = before->previous_;
        next_ = before;
        previous_->next_ = this;
        before->previous_ = this;
    } else {
        KLN3_node* head = owner_->head_;
        if (!head) {
            next_ = previous_ = this;
        } else {
            previous_ = head->previous_;
            next_ = head;
            previous_->next_ = this;
            head->previous_ = this;
        }
        owner_->head_ = this;
    }
    ++owner_->count_;
}

void KLN3_node::unlink()
{
    KLN3_node_list* list = owner_;
    --list->count_;
    if (next_ == this) {
        list->head_ = nullptr;
    } else {
        previous_->next_ = next_;
        next_->previous_ = previous_;
        if (list->head_ == this)
            list->head_ = next_;
    }
    list->node_removed();
}

void KLN3_node::remove_node()
{
    unlink();
}

void KLN3_node::erase()
{
    unlink();
    delete this;
}

void KLN3_node::do_move_to_list(KLN3_node_list* list, KLN3_node* before)
{
    if (list == owner_ && !before)
        return;
    unlink();
    owner_ = list;
    insert(before);
}

void KLN3_node::move_to_head()
{
    unlink();
    insert(nullptr);
}

void KLN3_node::move_to_tail()
{
    move_to_head();
    owner_->head_ = next_;
}

int KLN3_node::list_index() const
{
    return owner_ ? owner_->index(this) : 0;
}

void KLN3_node::zero()
{
    flags_.reset_default_flags();
    int_value_ = 0;
}

bool KLN3_node::check() const
{
    if (!next_ || !previous_ || !owner_)
        return false;
    return next_->previous_ == this && previous_->next_ == this && next_->owner_ == owner_ &&
           previous_->owner_ == owner_;
}

KLN3_node_list::KLN3_node_list(const char*) {}

int KLN3_node_list::index(const KLN3_node* node) const
{
    if (!head_)
        return 0;
    int i = 1;
    const KLN3_node* n = head_;
    do {
        if (n == node)
            return i;
        ++i;
        n = n->next_;
    } while (n != head_);
    return 0;
}

void KLN3_node_list::move_to_list(KLN3_node_list* other)
{
    if (other == this)
        return;
    while (head_)
        head_->do_move_to_list(other, nullptr);
}

void KLN3_node_list::erase_list_members()
{
    while (head_)
        head_->erase();
}

void KLN3_node_list::zero()
{
    if (!head_)
        return;
    KLN3_node* n = head_;
    do {
        n->zero();
        n = n->next_;
    } while (n != head_);
}

bool KLN3_node_list::check() const
{
    if (!head_)
        return count_ == 0;
    int seen = 0;
    const KLN3_node* n = head_;
    do {
        if (n->owner_ != this || n->next_->previous_ != n || n->previous_->next_ != n)
            return false;
        ++seen;
        n = n->next_;
    } while (n != head_ && seen <= count_);
    return n == head_ && seen == count_;
}

void KLN3_node_list::shuffle(KLN3_kln_globals& g, bool swap_creation_numbers)
{
    if (!head_ || count_ < 2)
        return;
    std::uint32_t* state = g.unshared_globals()->shuffle_state();
    std::vector<KLN3_node*> nodes;
    nodes.reserve(static_cast<std::size_t>(count_));
    KLN3_node* n = head_;
    do {
        nodes.push_back(n);
        n = n->next_;
    } while (n != head_);

    const int size = static_cast<int>(nodes.size());
    for (int k = size; k >= 1; --k) {
        const int j = KLN3_random_index(state, k);
        std::swap(nodes[j], nodes[k - 1]);
    }
    for (KLN3_node* node : nodes)
        node->move_to_tail();
    if (swap_creation_numbers) {
        for (int k = size; k >= 1; --k) {
            const int j = KLN3_random_index(state, k);
            const int at_k = nodes[k - 1]->creation_number();
            const int at_j = nodes[j]->creation_number();
            nodes[k - 1]->set_creation_number(at_j);
            nodes[j]->set_creation_number(at_k);
        }
    }
}

void KLN3_reserve_ints(KLN3_kln_globals& g)
{
    g.unshared_globals()->set_ints_reserved(true);
}

void KLN3_release_ints(KLN3_kln_globals& g)
{
    g.unshared_globals()->set_ints_reserved(false);
}

namespace {

// The Lehmer generator x <- a x mod m with m = 2^31 - 1, computed without
// overflow by Schrage's decomposition m = a q + r.
constexpr std::int32_t lehmer_m = 2147483647;
constexpr std::int32_t lehmer_a = 41358;
constexpr std::int32_t lehmer_q = 51924;  // m div a
constexpr std::int32_t lehmer_r = 10855;  // m mod a

std::int32_t lehmer_step(std::int32_t x)
{
    const std::int32_t hi = x / lehmer_q;
    const std::int32_t lo = x % lehmer_q;
    std::int32_t t = lehmer_a * lo - lehmer_r * hi;
    if (t < 0)
        t += lehmer_m;
    return t;
}

} // namespace

int KLN3_random_next(std::uint32_t* state)
{
    std::int32_t x = static_cast<std::int32_t>(*state);
    if (x < 1 || x > lehmer_m - 1) {
        x = 1;
        for (int i = 0; i < 16; ++i)
            x = lehmer_step(x);
        *state = static_cast<std::uint32_t>(x);
    }
    x = lehmer_step(x);
    *state = static_cast<std::uint32_t>(x);
    return x;
}

int KLN3_random_index(std::uint32_t* state, int n)
{
    const double draw = KLN3_random_next(state) / 2147483647.0;
    return static_cast<int>(draw * n);
}
