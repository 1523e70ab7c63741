#ifndef KLN2_NODES_FLAG_H
#define KLN2_NODES_FLAG_H

// Marking flags: each walk over the graph borrows one bit of a 32-bit pool
// that belongs to the solver context and marks the nodes it has visited by
// setting that bit in their mark word. Every live walk owns a different bit,
// so walks nest and interleave freely.
//
// Conventions of every walk: a node counts as visited when its marks AND the
// flag's bit is non-zero; to mark, OR the bit in and then call the flag's
// `mark` with the node; to unmark, clear the bit. Before a bit goes back to
// the pool its owner clears it from every node it marked.

#include <cstdint>

class KLN2_node;
class KLN2_g_node;

class KLN2_flag_pool {
public:
    KLN2_flag_pool() = default;

    // The lowest bit not lent, now lent. With all 32 bits lent the candidate
    // shifts out: the answer is 0, a mask that marks and tests nothing.
    std::uint32_t take_bit();
    void return_bit(std::uint32_t mask) { word_ &= ~mask; }
    // Takes back every bit, also those of plain flags still alive.
    void reset() { word_ = 0; }
    std::uint32_t word() const { return word_; }

private:
    std::uint32_t word_ = 0;
};

// A borrowed bit. A plain flag keeps its bit lent when it ends, until the
// pool is reset.
class KLN2_flag {
public:
    explicit KLN2_flag(KLN2_flag_pool* pool);
    KLN2_flag(const KLN2_flag&) = delete;
    KLN2_flag& operator=(const KLN2_flag&) = delete;
    virtual ~KLN2_flag() = default;
    // Called right after the flag's bit was set on a node; nothing here.
    virtual void mark(KLN2_node* node);

    std::uint32_t bit() const { return bit_; }
    KLN2_flag_pool* pool() const { return pool_; }
    bool is_marked(const KLN2_node* node) const;
    // Sets the bit on the node and tells the flag.
    void set_mark(KLN2_node* node);
    void clear_mark(KLN2_node* node) const;

protected:
    std::uint32_t bit_ = 0;
    KLN2_flag_pool* pool_;
};

// A flag that gives its bit back when it ends.
class KLN2_auto_flag : public KLN2_flag {
public:
    explicit KLN2_auto_flag(KLN2_flag_pool* pool) : KLN2_flag(pool) {}
    ~KLN2_auto_flag() override;
    // Returns the bit to the pool once; later calls return nothing.
    void release_bit();
};

// A flag that remembers every node it is told about, so that all its marks
// are cleared in one sweep: at `reset` and when it ends. The remembered nodes
// sit on a stack that grows downwards from the end of its store, the most
// recent at entry 0; 128 entries live in the object, more on the heap.
class KLN2_auto_reset_flag : public KLN2_auto_flag {
public:
    static constexpr int inline_capacity = 128;

    // Borrows a bit from the pool of the solver context of `node`.
    explicit KLN2_auto_reset_flag(KLN2_node* node);
    // Borrows a bit from the given pool.
    explicit KLN2_auto_reset_flag(KLN2_flag_pool* pool);
    ~KLN2_auto_reset_flag() override;

    // Remembers the node; the caller has set the bit on it.
    void mark(KLN2_node* node) override;
    // Pops every entry and clears the bit on it; keeps the bit and the store.
    void reset();
    // The geometry node that entry `index` stands for (0 the most recent).
    bool marked_g_node(KLN2_g_node** out, int index) const;

    int count() const { return count_; }
    int capacity() const { return capacity_; }

private:
    void sweep();

    KLN2_node* inline_store_[inline_capacity];
    KLN2_node** store_ = inline_store_;
    KLN2_node** top_ = inline_store_ + inline_capacity;
    int count_ = 0;
    int capacity_ = inline_capacity;
};

#endif
