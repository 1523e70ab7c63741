#ifndef KLN3_ANALYSIS_TYPE_CLASS_CODES_H
#define KLN3_ANALYSIS_TYPE_CLASS_CODES_H

// The component codes of the type classes. A class holds the components of
// one kind; each kind has a types table at a fixed index among the 18 tables
// of a family, and a few further codes select the same table.

#include "kln3/include/kln3_export.h"

// The number of types tables in a family.
constexpr int KLN3_n_types_tables = 18;

// Component codes of the 18 tables, and the variable and relative-transform
// codes.
namespace KLN3_tc_code {
constexpr int direction = 1;
constexpr int linear_pattern = 17;
constexpr int point = 32;
constexpr int sphere = 34;
constexpr int line = 65;
constexpr int cylinder = 67;
constexpr int circular_pattern = 81;
constexpr int plane = 129;
constexpr int circle = 195;
constexpr int torus = 199;
constexpr int cone = 329;
constexpr int sweep_surface = 513;
constexpr int spin_surface = 1089;
constexpr int parametric_curve = 2048;
constexpr int planar_parametric_curve = 2177;
constexpr int ellipse = 4289;
constexpr int parametric_surface = 8192;
constexpr int relative_transform = 0xc000;
constexpr int variable = 0x10000;
} // namespace KLN3_tc_code

// Groups of geometry types by the type bit mask of a node.
namespace KLN3_tc_group {
constexpr unsigned int directional = 0x180be15e;
constexpr unsigned int radial = 0x18006034;
constexpr unsigned int ring = 0x2004;
constexpr unsigned int centred = 0x1000e137;
} // namespace KLN3_tc_group

// The table index of a code, -1 for a code that selects no table.
KLN3_API int KLN3_g_comp_table_index(int code);
// The code of a table index, 0 for an index outside 0 to 17.
KLN3_API int KLN3_table_index_g_comp(int index);
// Whether a class of code a is the bigger end of a coincidence with a class
// of code b.
KLN3_API bool KLN3_g_comp_contains(int a, int b);

#endif
