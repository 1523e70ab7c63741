#ifndef KLN2_GEOMETRY_VERSION_INFO_H
#define KLN2_GEOMETRY_VERSION_INFO_H

// Comparisons and the text form of the library's version record.

#include "kln2/util/string.h"
#include "kln2_types.h"

// -1, 0 or 1 by major, then minor, then patch.
int KLN2_version_compare(const KLN_version_info& a, const KLN_version_info& b);
inline bool operator==(const KLN_version_info& a, const KLN_version_info& b) {
    return KLN2_version_compare(a, b) == 0;
}
inline bool operator!=(const KLN_version_info& a, const KLN_version_info& b) {
    return KLN2_version_compare(a, b) != 0;
}
inline bool operator<(const KLN_version_info& a, const KLN_version_info& b) { return KLN2_version_compare(a, b) < 0; }
// A patch of 999 on either side matches any patch of the same major and
// minor; otherwise all three must be equal.
bool KLN2_version_matches(const KLN_version_info& a, const KLN_version_info& b);
// "%d.%d.%d".
QTW_string KLN2_version_string(const KLN_version_info& v);

#endif
