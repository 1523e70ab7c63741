#ifndef KLN3_BASE_FLAG_H
#define KLN3_BASE_FLAG_H

// Marking bits of graph walks. Every node carries two 32-bit flag words; a
// walk borrows one bit of them from its system's flag controller for as long
// as it runs, instead of keeping a boolean per purpose. KLN3_flagged combines
// a stack of nodes with a borrowed bit, so that "push unless already there"
// costs one test on the node and the marks vanish when the stack ends.
//
// When all 32 bits are borrowed the next flag gets bit 0: it marks nothing,
// its value is always false and a flagged stack built on it accepts every
// node, duplicates included.

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"

#include <cstdint>
#include <type_traits>

class KLN3_kln_globals;

// Which flag word of a node a controller's bits belong to (0 holds the
// default flags).
enum KLN3_flag_sets { KLN3_FLAG_SET_DEFAULT = 0, KLN3_FLAG_SET_SECOND = 1 };

// The pool of bits of one system (and one flag word).
class KLN3_API KLN3_flag_controller {
public:
    explicit KLN3_flag_controller(KLN3_flag_sets s = KLN3_FLAG_SET_DEFAULT) : flag_set_index_(s) {}
    ~KLN3_flag_controller() { allocated_ = 0; }

    // The lowest free bit, now allocated; 0 (and no change) when all are taken.
    std::uint32_t allocate_bit();
    void deallocate_bit(std::uint32_t b) { allocated_ &= ~b; }
    // Every bit counts as free again.
    void release_all() { allocated_ = 0; }

    KLN3_flag_sets flag_set_index() const { return flag_set_index_; }
    std::uint32_t allocated_bits() const { return allocated_; }

private:
    std::uint32_t allocated_ = 0;
    KLN3_flag_sets flag_set_index_;
};

// One flag word.
struct KLN3_flag_set {
    std::uint32_t word = 0;
};

// A bit borrowed from a controller. A plain flag does not return its bit when
// it ends: call release(). Copies name the same bit and allocate nothing.
class KLN3_API KLN3_flag {
public:
    explicit KLN3_flag(KLN3_kln_globals& g);
    explicit KLN3_flag(KLN3_flag_controller* c);
    KLN3_flag(const KLN3_flag&) = default;
    KLN3_flag& operator=(const KLN3_flag&) = default;
    virtual ~KLN3_flag() {}

    // Returns the bit to the controller; the flag then holds bit 0.
    void release();

    void set(KLN3_flag_set& w) const { w.word |= bit_; }
    void reset(KLN3_flag_set& w) const { w.word &= ~bit_; }
    bool value(const KLN3_flag_set& w) const { return (w.word & bit_) != 0; }

    std::uint32_t bit() const { return bit_; }
    int flag_set_index() const { return flag_set_index_; }
    KLN3_flag_controller* controller() const { return controller_; }

protected:
    // A flag on c that holds no bit (bit 0).
    struct no_bit_tag {};
    KLN3_flag(KLN3_flag_controller* c, no_bit_tag)
        : bit_(0), controller_(c), flag_set_index_(c->flag_set_index())
    {
    }

private:
    std::uint32_t bit_;
    KLN3_flag_controller* controller_;
    int flag_set_index_;
};

// A flag that returns its bit when it ends. A copy names the same bit, and
// destroying the copy returns the bit even while the original still uses it.
class KLN3_API KLN3_auto_flag : public KLN3_flag {
public:
    explicit KLN3_auto_flag(KLN3_kln_globals& g) : KLN3_flag(g) {}
    explicit KLN3_auto_flag(KLN3_flag_controller* c) : KLN3_flag(c) {}
    KLN3_auto_flag(const KLN3_auto_flag&) = default;
    KLN3_auto_flag& operator=(const KLN3_auto_flag&) = delete;
    ~KLN3_auto_flag() override { release(); }

protected:
    KLN3_auto_flag(KLN3_flag_controller* c, no_bit_tag t) : KLN3_flag(c, t) {}
    template <typename T>
    friend class KLN3_flagged;
};

// The two flag words of a node.
class KLN3_API KLN3_flaggable {
public:
    KLN3_flaggable() = default;
    KLN3_flaggable(const KLN3_flaggable&) = default;
    KLN3_flaggable& operator=(const KLN3_flaggable&) = default;
    ~KLN3_flaggable() { words_[0].word = words_[1].word = 0; }

    bool flag(const KLN3_flag& f) const { return f.value(fs(f.flag_set_index())); }
    void set_flag(const KLN3_flag& f) { f.set(fs(f.flag_set_index())); }
    void reset_flag(const KLN3_flag& f) { f.reset(fs(f.flag_set_index())); }
    void copy_flags(const KLN3_flaggable& other) { *this = other; }
    void reset_default_flags() { words_[0].word = 0; }
    void trace_flag(const KLN3_flag&) const {}

    std::uint32_t word(int i) const { return fs(i).word; }

private:
    KLN3_flag_set& fs(int i) { return words_[i]; }
    const KLN3_flag_set& fs(int i) const { return words_[i]; }

    KLN3_flag_set words_[2];
};

// The stack part of a flagged stack.
template <typename T>
class KLN3_flagged_base {
public:
    using stack_type = Orvane::kln3::zq_stl::v1::X1::stack<T, 128>;

    KLN3_flagged_base() = default;
    KLN3_flagged_base(const KLN3_flagged_base&) = delete;
    KLN3_flagged_base& operator=(const KLN3_flagged_base&) = delete;
    // The stack frees its heap block if it grew past its inline buffer.
    virtual ~KLN3_flagged_base() {}

    const stack_type& nodes() const { return stack_; }
    int size() const { return stack_.size(); }
    bool empty() const { return stack_.empty(); }

protected:
    stack_type stack_;
};

// A stack of nodes (T: a pointer to a KLN3_node kind, possibly const) that
// marks every node pushed on it. A node is in the stack exactly when the
// flag's bit is set in the node's word of the flag's index.
template <typename T>
class KLN3_flagged : public KLN3_flagged_base<T> {
public:
    // Borrows a bit of its own from the system's controller.
    explicit KLN3_flagged(KLN3_kln_globals& g) : use_(&own_), own_(g) {}

    // Marks with the caller's flag instead; its bit stays the caller's.
    explicit KLN3_flagged(const KLN3_flag& use)
        : use_(&use), own_(use.controller(), KLN3_flag::no_bit_tag{})
    {
    }

    // Clears the mark on every node still stacked, then returns the bit.
    ~KLN3_flagged() override
    {
        T node;
        while (this->stack_.pop(&node))
            mutable_node(node)->reset_flag(*use_);
    }

    // Pushes the node unless it is marked already; node must not be null.
    bool add(T node)
    {
        if (node->flag(*use_))
            return false;
        this->stack_.push(node);
        mutable_node(node)->set_flag(*use_);
        return true;
    }

    bool contains(T node) const { return node->flag(*use_); }
    const KLN3_flag& flag() const { return *use_; }

private:
    template <typename P>
    static auto* mutable_node(P* p)
    {
        return const_cast<std::remove_const_t<P>*>(p);
    }

    const KLN3_flag* use_;
    KLN3_auto_flag own_;
};

#endif
