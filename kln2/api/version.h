#ifndef KLN2_API_VERSION_H
#define KLN2_API_VERSION_H

// The version of kln2lib: the release numbering of the library, written into
// journal headers and transmit files, and the one behaviour generation that
// the library offers.

#include "kln2_types.h"

inline constexpr KLN_version_info KLN2_library_version = {1, 0, 0};

// The behaviour generations the library knows, in any order; the solver
// context keeps them sorted, without duplicates, the newest current.
inline constexpr KLN_version_info KLN2_behaviour_version_table[] = {KLN2_library_version};

// "%d.%d.%d" of a version, cut to the buffer's size.
void KLN2_version_text(const KLN_version_info& version, char* buffer, unsigned long size);

#endif
