#ifndef KLN2_UTIL_SORT_H
#define KLN2_UTIL_SORT_H

#include "kln2_export.h"

#include <cstddef>

// The utility layer sorts with heap sorts only; none of them is stable.
// "less" functions answer nonzero when the first argument orders strictly
// before the second. The sort2 and sort3 families carry an integer
// companion array along with the keys: with a = 0, 1, ..., n-1 on entry, a
// holds the indices of the keys in sorted order on exit. sort2 sorts a copy
// of the keys and leaves them unchanged; sort3 sorts the keys themselves.

// An orderer of untyped items: not_before(x, y) answers nonzero when x does
// not have to stand before y.
class KLN2_API QTW_sort_orderer_class {
public:
    virtual ~QTW_sort_orderer_class() = default;
    virtual int not_before(const void* x, const void* y) const = 0;
};

// n elements of size bytes, ascending by the three-way comparison cmp.
KLN2_API void QTW_heapsort(void* base, std::size_t n, std::size_t size,
                           int (*cmp)(const void*, const void*));

KLN2_API void QTW_sort(double* a, unsigned n);
KLN2_API void QTW_sort(double* a, int n);

KLN2_API void QTW_sort2(int n, int* a, const int* keys);
KLN2_API void QTW_sort2(int n, int* a, const double* keys);
// Pointer keys compare as unsigned addresses.
KLN2_API void QTW_sort2(int n, int* a, const void* const* keys);
KLN2_API void QTW_sort2(int n, int* a, const void* const* keys, int (*less)(const void*, const void*));

KLN2_API void QTW_sort3(int n, int* a, int* keys);
KLN2_API void QTW_sort3(int n, int* a, double* keys);
KLN2_API void QTW_sort3(int n, int* a, const void** keys);
KLN2_API void QTW_sort3(int n, int* a, const void** keys, int (*less)(const void*, const void*));

KLN2_API void QTW_sort4(int n, const void** p, int (*less)(const void*, const void*));
// As QTW_sort4 with x before y exactly when the orderer's not_before(x, y)
// answers zero.
KLN2_API void QTW_sort5(int n, const void** p, const QTW_sort_orderer_class& o);

#endif
