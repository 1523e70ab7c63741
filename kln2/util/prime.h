#ifndef KLN2_UTIL_PRIME_H
#define KLN2_UTIL_PRIME_H

#include "kln2_export.h"

// Bucket counts and hash values of the hash tables of the 2D layer and of
// the profile library.

// 3 when n < 3; otherwise the smallest prime strictly greater than n.
KLN2_API unsigned int QTW_FindPrime(int n);
// The low 32 bits of the value or address: the same hash on every platform,
// whatever the width of unsigned long or of a pointer.
KLN2_API unsigned int QTW_HashOfULong(unsigned long v);
KLN2_API unsigned int QTW_HashOfUInt(unsigned int v);
KLN2_API unsigned int QTW_HashOfAddress(const void* p);

#endif
