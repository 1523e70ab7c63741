#ifndef KLN3_API_BACKDOOR_OPTION_NAMES_H
#define KLN3_API_BACKDOOR_OPTION_NAMES_H

// The journal form of a backdoor option number: the option's name as one
// token ("KLN3_BD_OPTION_splines_29", ...), or for a number without a name
// (15, a negative one or one above 23) the error form of an unknown
// enumeration value.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_journalling;

// The name, or null for a number without one.
KLN3_API const char* KLN3_enum_to_string(KLN3_BD_OPTION value);
KLN3_API KLN3_journalling& operator<<(KLN3_journalling& r, KLN3_BD_OPTION value);

#endif
