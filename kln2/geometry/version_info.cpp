#include "kln2/geometry/version_info.h"

int KLN2_version_compare(const KLN_version_info& a, const KLN_version_info& b) {
    if (a.major != b.major)
        return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor)
        return a.minor < b.minor ? -1 : 1;
    if (a.patch != b.patch)
        return a.patch < b.patch ? -1 : 1;
    return 0;
}

bool KLN2_version_matches(const KLN_version_info& a, const KLN_version_info& b) {
    if (a.patch == 999 || b.patch == 999)
        return a.major == b.major && a.minor == b.minor;
    return a.major == b.major && a.minor == b.minor && a.patch == b.patch;
}

QTW_string KLN2_version_string(const KLN_version_info& v) {
    QTW_string s;
    s.set_format("%d.%d.%d", v.major, v.minor, v.patch);
    return s;
}
