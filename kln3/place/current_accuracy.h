#ifndef KLN3_PLACE_CURRENT_ACCURACY_H
#define KLN3_PLACE_CURRENT_ACCURACY_H

// The caller's accuracy level, handed by value to placement routines and to
// the tolerance-aware geometric predicates. A test that only passes within
// tolerance lowers the level; nothing here raises it except set_full.
//
// The handle holds a pointer to a level that the caller owns, or null when
// the caller does not track accuracy; every operation on an empty handle does
// nothing.
class KLN3_current_accuracy {
public:
    // Accuracy levels: solved exactly, within the resolutions, or only
    // within a loosened tolerance.
    static constexpr int full = 5;
    static constexpr int approximate = 4;
    static constexpr int poor = 2;

    KLN3_current_accuracy() = default;
    explicit KLN3_current_accuracy(int* level) : m_level(level) {}

    bool empty() const { return m_level == nullptr; }
    int* level() const { return m_level; }

    void reduce_to_approximate() const
    {
        if (m_level && *m_level > approximate)
            *m_level = approximate;
    }

    void reduce_to_poor_if(bool flag) const
    {
        if (flag && m_level && *m_level > poor)
            *m_level = poor;
    }

    void set_full() const
    {
        if (m_level)
            *m_level = full;
    }

private:
    int* m_level = nullptr;
};

#endif
