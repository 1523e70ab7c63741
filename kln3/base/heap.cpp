#include "kln3/base/heap.h"

#include <cmath>
#include <utility>
#include <vector>

KLN3_heap::KLN3_heap(void* context, compare_function compare)
    : current_chunk_(first_chunk_),
      last_slot_(slots_of(first_chunk_)),
      current_capacity_(first_capacity),
      count_(0),
      compare_(compare),
      context_(context)
{
    first_chunk_[0] = nullptr;
    first_chunk_[1] = this;  // the first chunk's previous link is the heap itself
    for (std::uint64_t i = 0; i < first_capacity; ++i)
        slots_of(first_chunk_)[i] = nullptr;
}

KLN3_heap::~KLN3_heap()
{
    clear();
}

KLN3_heap::cursor KLN3_heap::root_cursor() const
{
    return cursor{const_cast<void**>(first_chunk_), 0, first_capacity, 1};
}

void KLN3_heap::parent(cursor& c) const
{
    const std::uint64_t p = c.pos / 2;
    if (c.chunk != first_chunk_ && p < c.first) {
        c.chunk = prev_of(c.chunk);
        if (c.chunk == first_chunk_) {
            c.first = 0;
            c.capacity = first_capacity;
        } else {
            c.first /= 2;
            c.capacity /= 2;
        }
    }
    c.pos = p;
}

void KLN3_heap::child(cursor& c, std::uint64_t child_pos) const
{
    if (child_pos >= c.first + c.capacity) {
        const bool from_first = c.chunk == first_chunk_;
        c.chunk = next_of(c.chunk);
        c.first = from_first ? first_capacity : c.first * 2;
        c.capacity = from_first ? first_capacity : c.capacity * 2;
    }
    c.pos = child_pos;
}

void KLN3_heap::sift_up(cursor c)
{
    while (c.pos > 1) {
        cursor up = c;
        parent(up);
        if (compare(up.slot(), c.slot()) <= 0)
            return;
        std::swap(up.slot(), c.slot());
        c = up;
    }
}

void KLN3_heap::sift_down(cursor c)
{
    for (;;) {
        const std::uint64_t left = 2 * c.pos;
        if (left > count_)
            return;
        cursor down = c;
        child(down, left);
        if (left < count_) {
            // The right child is in the same chunk: chunk bounds are even.
            cursor right = down;
            right.pos = left + 1;
            if (compare(down.slot(), right.slot()) >= 0)
                down = right;  // ties go to the right child
        }
        if (compare(c.slot(), down.slot()) <= 0)
            return;
        std::swap(c.slot(), down.slot());
        c = down;
    }
}

void KLN3_heap::insert(void* e)
{
    ++count_;
    if (last_slot_ + 1 == slots_of(current_chunk_) + current_capacity_) {
        // Past the end of the current chunk: on to the next, made on demand.
        const std::uint64_t next_capacity =
            current_chunk_ == first_chunk_ ? first_capacity : 2 * current_capacity_;
        void** next = next_of(current_chunk_);
        if (!next) {
            next = new void*[2 + next_capacity];
            next[0] = nullptr;
            next[1] = current_chunk_;
            current_chunk_[0] = next;
        }
        current_chunk_ = next;
        current_capacity_ = next_capacity;
        last_slot_ = slots_of(current_chunk_);
    } else {
        ++last_slot_;
    }
    *last_slot_ = e;
    const std::uint64_t first = current_chunk_ == first_chunk_ ? 0 : current_capacity_;
    sift_up(cursor{current_chunk_, first, current_capacity_, count_});
}

void* KLN3_heap::remove()
{
    if (count_ == 0)
        return nullptr;
    --count_;
    void*& root = slots_of(first_chunk_)[1];
    void* taken = root;
    root = *last_slot_;
    *last_slot_ = nullptr;
    if (last_slot_ == slots_of(current_chunk_) && current_chunk_ != first_chunk_) {
        // Stepping back out of a chunk: keep it (at most one empty chunk
        // beyond the last element) but free the one after it.
        void** beyond = next_of(current_chunk_);
        while (beyond) {
            void** after = next_of(beyond);
            delete[] beyond;
            beyond = after;
        }
        current_chunk_[0] = nullptr;
        current_chunk_ = prev_of(current_chunk_);
        current_capacity_ = current_chunk_ == first_chunk_ ? first_capacity : current_capacity_ / 2;
        last_slot_ = slots_of(current_chunk_) + current_capacity_ - 1;
    } else {
        --last_slot_;
    }
    if (count_ > 0)
        sift_down(root_cursor());
    return taken;
}

void* KLN3_heap::look() const
{
    return count_ ? slots_of(const_cast<void**>(first_chunk_))[1] : nullptr;
}

void KLN3_heap::heapify()
{
    cursor c = root_cursor();
    for (std::uint64_t pos = 1; pos <= count_; ++pos) {
        if (pos > 1)
            child(c, pos);
        sift_up(c);
    }
}

std::uint64_t KLN3_heap::list_elements(int max, void** out) const
{
    if (out && max > 0) {
        std::uint64_t wanted = static_cast<std::uint64_t>(max) < count_ ? static_cast<std::uint64_t>(max) : count_;
        cursor c = root_cursor();
        for (std::uint64_t pos = 1; pos <= wanted; ++pos) {
            if (pos > 1)
                child(c, pos);
            out[pos - 1] = c.slot();
        }
    }
    return count_;
}

void KLN3_heap::clear()
{
    void** chunk = next_of(first_chunk_);
    while (chunk) {
        void** after = next_of(chunk);
        delete[] chunk;
        chunk = after;
    }
    first_chunk_[0] = nullptr;
    for (std::uint64_t i = 0; i < first_capacity; ++i)
        slots_of(first_chunk_)[i] = nullptr;
    current_chunk_ = first_chunk_;
    last_slot_ = slots_of(first_chunk_);
    current_capacity_ = first_capacity;
    count_ = 0;
}

int KLN3_heap::chunk_count() const
{
    int n = 1;
    for (void** c = next_of(const_cast<void**>(first_chunk_)); c; c = next_of(c))
        ++n;
    return n;
}

bool KLN3_heap::check() const
{
    // The chain links back, the last slot agrees with the count, and no
    // child compares lower than its parent.
    for (void** c = next_of(const_cast<void**>(first_chunk_)); c; c = next_of(c))
        if (next_of(prev_of(c)) != c)
            return false;
    const std::uint64_t first = current_chunk_ == first_chunk_ ? 0 : current_capacity_;
    if (static_cast<std::uint64_t>(last_slot_ - slots_of(current_chunk_)) + first != count_)
        return false;
    cursor c = root_cursor();
    for (std::uint64_t pos = 2; pos <= count_; ++pos) {
        child(c, pos);
        cursor up = c;
        parent(up);
        if (compare_(up.slot(), c.slot(), context_) > 0)
            return false;
    }
    return true;
}

KLN3_simple_heap::KLN3_simple_heap(simple_compare_function compare)
    : KLN3_heap(this, &KLN3_simple_heap::my_compare), simple_compare_(compare)
{
}

int KLN3_simple_heap::my_compare(void* a, void* b, void* heap)
{
    return static_cast<KLN3_simple_heap*>(heap)->simple_compare_(a, b);
}

void KLN3_heap_sort(void** a, int n, int (*cmp)(void*, void*))
{
    if (n < 2)
        return;
    KLN3_simple_heap heap(cmp);
    for (int i = 0; i < n; ++i)
        heap.insert(a[i]);
    for (int i = 0; i < n; ++i)
        a[i] = heap.remove();
}

void KLN3_heap_sort_with_context(void** a, int n, void* context, int (*cmp)(void*, void*, void*))
{
    if (n < 2)
        return;
    KLN3_heap heap(context, cmp);
    for (int i = 0; i < n; ++i)
        heap.insert(a[i]);
    for (int i = 0; i < n; ++i)
        a[i] = heap.remove();
}

namespace {

// Ranges up to this length are finished by insertion.
constexpr std::ptrdiff_t insertion_limit = 35;

// Descending insertion sort: from the second-to-last element back to the
// first, each moves right past the sorted elements larger than it. Equal
// elements keep their order.
void insertion_sort_descending(double* a, std::ptrdiff_t n)
{
    for (std::ptrdiff_t i = n - 2; i >= 0; --i) {
        const double v = a[i];
        std::ptrdiff_t j = i;
        while (j + 1 < n && a[j + 1] > v) {
            a[j] = a[j + 1];
            ++j;
        }
        a[j] = v;
    }
}

// The pivot draws: x <- 41358 x mod (2^31 - 1), Schrage's decomposition.
std::int32_t next_draw(std::int32_t& x)
{
    const std::int32_t hi = x / 51924;
    const std::int32_t lo = x % 51924;
    x = 41358 * lo - 10855 * hi;
    if (x < 0)
        x += 2147483647;
    return x;
}

std::ptrdiff_t drawn_index(std::int32_t c, std::ptrdiff_t n)
{
    return n - 1 - static_cast<std::ptrdiff_t>(std::floor((c / 2147483647.0) * static_cast<double>(n)));
}

struct range {
    double* first;
    std::ptrdiff_t n;
};

} // namespace

void KLN3_sort_doubles(double* last, double* first)
{
    const std::ptrdiff_t total = last - first;
    if (total < 2)
        return;
    if (total <= insertion_limit) {
        insertion_sort_descending(first, total);
        return;
    }
    std::int32_t state = 1234;
    std::vector<range> pending;
    pending.reserve(32);
    pending.push_back({first, total});
    while (!pending.empty()) {
        const range r = pending.back();
        pending.pop_back();
        double* a = r.first;
        const std::ptrdiff_t n = r.n;

        // Pivot: the median of the middle element and two drawn ones.
        const std::ptrdiff_t i_mid = n - 1 - n / 2;
        const std::ptrdiff_t i_1 = drawn_index(next_draw(state), n);
        const std::ptrdiff_t i_2 = drawn_index(next_draw(state), n);
        std::ptrdiff_t i_piv = i_mid;
        const double m = a[i_mid], x1 = a[i_1], x2 = a[i_2];
        if ((x1 >= m && x1 <= x2) || (x1 <= m && x1 >= x2))
            i_piv = i_1;
        else if ((x2 >= m && x2 <= x1) || (x2 <= m && x2 >= x1))
            i_piv = i_2;
        std::swap(a[0], a[i_piv]);
        const double pivot = a[0];

        // Not smaller than the pivot to the front, smaller to the back.
        std::ptrdiff_t i = 1, j = n - 1;
        for (;;) {
            while (i <= j && !(a[i] < pivot))
                ++i;
            while (i <= j && a[j] < pivot)
                --j;
            if (i > j)
                break;
            std::swap(a[i], a[j]);
            ++i;
            --j;
        }
        std::swap(a[0], a[j]);  // the pivot between the two groups

        // The front group, less the neighbours equal to the pivot.
        std::ptrdiff_t front = j;
        while (front > 0 && a[front - 1] == pivot)
            --front;
        const range parts[2] = {{a, front}, {a + j + 1, n - j - 1}};
        for (const range& part : parts) {
            if (part.n < 2)
                continue;
            if (part.n <= insertion_limit)
                insertion_sort_descending(part.first, part.n);
            else
                pending.push_back(part);
        }
    }
}
