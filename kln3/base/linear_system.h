#ifndef KLN3_BASE_LINEAR_SYSTEM_H
#define KLN3_BASE_LINEAR_SYSTEM_H

// Square linear systems of Newton-type steps: 1 x 1, 2 x 2 by the
// determinant, and n x n by LU factorisation with scaled partial pivoting,
// which keeps its factors for further right-hand sides. Every kind solves
// A x = -b: the right-hand side is the residual, the result the correction.
// The caller owns the three arrays (A row-major); a system only points at
// them. The assembly-motion library uses the n x n and 2 x 2 kinds, so the
// layout and the order of the virtual operations are fixed.

#include "kln3_export.h"

class KLN3_API KLN3_LINEAR_SYSTEM {
public:
    explicit KLN3_LINEAR_SYSTEM(int n);

    // True when x was written; false for a singular system.
    virtual bool solve() = 0;
    virtual ~KLN3_LINEAR_SYSTEM();

    // A new 1 x 1, 2 x 2 or n x n system for the order; the caller deletes it.
    static KLN3_LINEAR_SYSTEM* construct_linear_system(int n);

    // A new left-hand side: factors or determinant are recomputed at the next solve.
    void set_up(double* a, double* b, double* x);
    // A new right-hand side against the kept factors.
    void set_up_rhs_only(double* b, double* x);

    double* a() const { return a_; }
    double* x() const { return x_; }
    int n() const { return n_; }

protected:
    bool new_lhs() const { return new_lhs_; }
    void reset_new_lhs() { new_lhs_ = false; }
    double* b() const { return b_; }

private:
    KLN3_LINEAR_SYSTEM(const KLN3_LINEAR_SYSTEM&);
    KLN3_LINEAR_SYSTEM& operator=(const KLN3_LINEAR_SYSTEM&);

    int n_;
    bool new_lhs_ = true;
    double* a_ = nullptr;
    double* b_ = nullptr;
    double* x_ = nullptr;
};

class KLN3_API KLN3_LINEAR_SYSTEM_1x1 : public KLN3_LINEAR_SYSTEM {
public:
    KLN3_LINEAR_SYSTEM_1x1() : KLN3_LINEAR_SYSTEM(1) {}
    bool solve() override;
};

class KLN3_API KLN3_LINEAR_SYSTEM_2x2 : public KLN3_LINEAR_SYSTEM {
public:
    KLN3_LINEAR_SYSTEM_2x2() : KLN3_LINEAR_SYSTEM(2) {}
    bool solve() override;

private:
    double det() const { return det_; }

    // 0 after construction and whenever the last test found the matrix singular.
    double det_ = 0.0;
};

class KLN3_API KLN3_LINEAR_SYSTEM_nxn : public KLN3_LINEAR_SYSTEM {
public:
    explicit KLN3_LINEAR_SYSTEM_nxn(int n);
    ~KLN3_LINEAR_SYSTEM_nxn() override;
    bool solve() override;

protected:
    // Copies A into the working array and factorises it in place.
    void plu_factorise();
    double* LU() const { return lu_; }
    int* perm() const { return perm_; }
    bool singular() const { return singular_; }
    double* size() const { return size_; }

private:
    // Systems up to this order need no heap.
    static constexpr int inline_order = 10;

    bool factorise();

    bool singular_ = false;
    double* lu_;
    double lu_buffer_[inline_order * inline_order];
    int* perm_;
    int perm_buffer_[inline_order];
    double* size_;
    double size_buffer_[inline_order];
};

#endif
