#include "kln2/api/version.h"

#include <cstdio>

void KLN2_version_text(const KLN_version_info& version, char* buffer, unsigned long size) {
    if (buffer != nullptr && size > 0)
        std::snprintf(buffer, size, "%d.%d.%d", version.major, version.minor, version.patch);
}
