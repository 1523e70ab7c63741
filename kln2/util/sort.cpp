#include "kln2/util/sort.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Heap sort with a max-heap under "before": build the heap by sifting down
// from the last parent, then move the greatest element to the end one at a
// time. The companion array, when given, moves with the keys.
template <class Key, class Before>
void heap_sort(int n, Key* keys, int* companion, Before before)
{
    if (n < 2)
        return;
    auto sift_down = [&](int hole, int last) {
        const Key v = keys[hole];
        const int vc = companion ? companion[hole] : 0;
        for (;;) {
            int child = 2 * hole + 1;
            if (child > last)
                break;
            // The right child only when the left orders strictly before it.
            if (child + 1 <= last && before(keys[child], keys[child + 1]))
                ++child;
            if (!before(v, keys[child]))
                break;
            keys[hole] = keys[child];
            if (companion)
                companion[hole] = companion[child];
            hole = child;
        }
        keys[hole] = v;
        if (companion)
            companion[hole] = vc;
    };
    for (int i = n / 2 - 1; i >= 0; --i)
        sift_down(i, n - 1);
    for (int k = n - 1; k >= 1; --k) {
        const Key t = keys[0];
        keys[0] = keys[k];
        keys[k] = t;
        if (companion) {
            const int c = companion[0];
            companion[0] = companion[k];
            companion[k] = c;
        }
        sift_down(0, k - 1);
    }
}

// sort2 works on a copy of the keys: on the stack up to this many.
constexpr int stack_key_copy = 10;

template <class Key, class Before>
void sort_copy_of_keys(int n, int* a, const Key* keys, Before before)
{
    if (n < 2)
        return;
    Key local[stack_key_copy];
    std::unique_ptr<Key[]> heap;
    Key* work = local;
    if (n > stack_key_copy) {
        heap.reset(new Key[n]);
        work = heap.get();
    }
    for (int i = 0; i < n; ++i)
        work[i] = keys[i];
    heap_sort(n, work, a, before);
}

bool address_before(const void* x, const void* y)
{
    return reinterpret_cast<std::uintptr_t>(x) < reinterpret_cast<std::uintptr_t>(y);
}

}  // namespace

void QTW_heapsort(void* base, std::size_t n, std::size_t size, int (*cmp)(const void*, const void*))
{
    if (n < 2 || size == 0)
        return;
    char* b = static_cast<char*>(base);
    char* v = static_cast<char*>(std::malloc(size));
    if (!v)
        throw std::bad_alloc();
    auto at = [b, size](std::size_t i) { return b + i * size; };
    // Unlike the typed sorts, a child equal to the sifted value also moves up:
    // the sift stops only at a child that orders strictly before it.
    auto sift_down = [&](std::size_t hole, std::size_t last) {
        std::memcpy(v, at(hole), size);
        for (;;) {
            std::size_t child = 2 * hole + 1;
            if (child > last)
                break;
            if (child + 1 <= last && cmp(at(child), at(child + 1)) < 0)
                ++child;
            if (cmp(at(child), v) < 0)
                break;
            std::memcpy(at(hole), at(child), size);
            hole = child;
        }
        std::memcpy(at(hole), v, size);
    };
    for (std::size_t i = n / 2; i-- > 0;)
        sift_down(i, n - 1);
    for (std::size_t k = n - 1; k >= 1; --k) {
        std::memcpy(v, at(0), size);
        std::memcpy(at(0), at(k), size);
        std::memcpy(at(k), v, size);
        sift_down(0, k - 1);
    }
    std::free(v);
}

void QTW_sort(double* a, unsigned n)
{
    if (n > 0x7fffffffu) {
        // Beyond the int range of the typed sort: the byte-wise one.
        QTW_heapsort(a, n, sizeof(double), [](const void* x, const void* y) {
            const double dx = *static_cast<const double*>(x);
            const double dy = *static_cast<const double*>(y);
            return dx < dy ? -1 : (dy < dx ? 1 : 0);
        });
        return;
    }
    heap_sort(static_cast<int>(n), a, nullptr, [](double x, double y) { return x < y; });
}

void QTW_sort(double* a, int n)
{
    if (n > 0)
        QTW_sort(a, static_cast<unsigned>(n));
}

void QTW_sort2(int n, int* a, const int* keys)
{
    sort_copy_of_keys(n, a, keys, [](int x, int y) { return x < y; });
}

void QTW_sort2(int n, int* a, const double* keys)
{
    sort_copy_of_keys(n, a, keys, [](double x, double y) { return x < y; });
}

void QTW_sort2(int n, int* a, const void* const* keys)
{
    sort_copy_of_keys(n, a, keys, address_before);
}

void QTW_sort2(int n, int* a, const void* const* keys, int (*less)(const void*, const void*))
{
    sort_copy_of_keys(n, a, keys, [less](const void* x, const void* y) { return less(x, y) != 0; });
}

void QTW_sort3(int n, int* a, int* keys)
{
    heap_sort(n, keys, a, [](int x, int y) { return x < y; });
}

void QTW_sort3(int n, int* a, double* keys)
{
    heap_sort(n, keys, a, [](double x, double y) { return x < y; });
}

void QTW_sort3(int n, int* a, const void** keys)
{
    heap_sort(n, keys, a, address_before);
}

void QTW_sort3(int n, int* a, const void** keys, int (*less)(const void*, const void*))
{
    heap_sort(n, keys, a, [less](const void* x, const void* y) { return less(x, y) != 0; });
}

void QTW_sort4(int n, const void** p, int (*less)(const void*, const void*))
{
    heap_sort(n, p, nullptr, [less](const void* x, const void* y) { return less(x, y) != 0; });
}

void QTW_sort5(int n, const void** p, const QTW_sort_orderer_class& o)
{
    heap_sort(n, p, nullptr, [&o](const void* x, const void* y) { return o.not_before(x, y) == 0; });
}
