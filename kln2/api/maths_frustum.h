#ifndef KLN2_API_MATHS_FRUSTUM_H
#define KLN2_API_MATHS_FRUSTUM_H

// The optional host table of dense linear-algebra routines. Each routine has
// the argument list of the reference LAPACK routine of its name, every
// argument passed by pointer; any slot may be null. The solver hands large
// dense problems to them.

struct KLN_maths_version_info;

// Least squares or minimum-norm solution of a general system.
using KLN_dgels_function = void (*)(char* trans, int* m, int* n, int* nrhs, double* a,
                                    int* lda, double* b, int* ldb, double* work, int* lwork,
                                    int* info);
// Singular value decomposition by divide and conquer.
using KLN_dgesdd_function = void (*)(char* jobz, int* m, int* n, double* a, int* lda,
                                     double* s, double* u, int* ldu, double* vt, int* ldvt,
                                     double* work, int* lwork, int* iwork, int* info);
// Square system by LU factorisation with partial pivoting.
using KLN_dgesv_function = void (*)(int* n, int* nrhs, double* a, int* lda, int* ipiv,
                                    double* b, int* ldb, int* info);
// Fills the version record of the host's maths library.
using KLN_maths_get_version_function = void (*)(KLN_maths_version_info* info);

struct KLN_maths_frustum_functions {
    KLN_dgels_function dgels;
    KLN_dgesdd_function dgesdd;
    KLN_dgesv_function dgesv;
    KLN_maths_get_version_function maths_get_version;
};

#endif
