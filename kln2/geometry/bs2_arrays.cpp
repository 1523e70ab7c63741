#include "kln2/geometry/bs2_arrays.h"

// The kernel arrays are exported with the kernel: one instance of each.
template class KLN2_bs2_Arr<KLN2_bs2_evec>;
template class KLN2_bs2_Arr<KLN2_bs2_wvec>;
template class KLN2_bs2_Arr<double>;
template class KLN2_bs2_Arr<int>;
template class KLN2_bs2_DynamicArr<KLN2_bs2_evec>;
template class KLN2_bs2_DynamicArr<KLN2_bs2_wvec>;
template class KLN2_bs2_DynamicArr<double>;
template class KLN2_bs2_DynamicArr<int>;
