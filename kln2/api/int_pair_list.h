#ifndef KLN2_API_INT_PAIR_LIST_H
#define KLN2_API_INT_PAIR_LIST_H

// A set of integer pairs kept in insertion order; a pair is stored once.
// The capacity starts at 10 and doubles, up to 32767 pairs; a pair that
// would go beyond that is dropped.

class KLN2_int_pair_list {
public:
    static constexpr int initial_capacity = 10;
    static constexpr int maximum_capacity = 0x7fff;

    KLN2_int_pair_list();
    ~KLN2_int_pair_list();
    KLN2_int_pair_list(const KLN2_int_pair_list&) = delete;
    KLN2_int_pair_list& operator=(const KLN2_int_pair_list&) = delete;

    bool contains(int first, int second) const;
    void add(int first, int second);
    void clear() { count_ = 0; }

    int count() const { return count_; }
    int capacity() const { return capacity_; }
    int first(int i) const { return first_[i]; }
    int second(int i) const { return second_[i]; }

private:
    int count_ = 0;
    int capacity_ = initial_capacity;
    int* first_;
    int* second_;
};

#endif
