#include "kln3/spline/solve_interpolation_conditions.h"

int KLN3_n_dof(KLN3_bs_itype type)
{
    switch (type) {
    case KLN3_BS_ITYPE_COI:
    case KLN3_BS_ITYPE_G_COI:
    case KLN3_BS_ITYPE_DERIV1:
    case KLN3_BS_ITYPE_DERIV2: return 3;
    case KLN3_BS_ITYPE_DERIV1_DIR: return 2;
    case KLN3_BS_ITYPE_CURVATURE:
    case KLN3_BS_ITYPE_DERIV1_LEN: return 1;
    default: return 0;
    }
}
