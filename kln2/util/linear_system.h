#ifndef KLN2_UTIL_LINEAR_SYSTEM_H
#define KLN2_UTIL_LINEAR_SYSTEM_H

// The small dense linear systems of the 2D solver: 1 x 1, 2 x 2 by the
// determinant, and n x n by LU decomposition with scaled partial pivoting.
// Every kind solves A x = -b. The matrix (rows one after another), the
// right-hand side and the solution are the caller's arrays; the system only
// keeps their addresses.

namespace Orvane::kln2::matrix::v1 {

class linear_system {
public:
    virtual bool solve() = 0;
    virtual ~linear_system() = default;

    linear_system(const linear_system&) = delete;
    linear_system& operator=(const linear_system&) = delete;

    void set_up(const double* a, const double* b, double* x) {
        a_ = a;
        b_ = b;
        x_ = x;
        changed_ = true;
    }
    int size() const { return n_; }
    bool changed() const { return changed_; }

protected:
    explicit linear_system(int n) : n_(n) {}

    int n_;
    const double* a_ = nullptr;
    const double* b_ = nullptr;
    double* x_ = nullptr;
    bool changed_ = true;  // the matrix changed since the system was set up
};

class linear_system_1x1 : public linear_system {
public:
    linear_system_1x1() : linear_system(1) {}
    bool solve() override;
};

class linear_system_2x2 : public linear_system {
public:
    linear_system_2x2() : linear_system(2) {}
    // False, with the determinant set to 0, when the matrix is singular
    // relative to its largest entry.
    bool solve() override;
    double determinant() const { return det_; }

private:
    double det_ = 0.0;
};

class linear_system_nxn : public linear_system {
public:
    explicit linear_system_nxn(int n);
    ~linear_system_nxn() override;
    // Factorises a working copy of the matrix at every solve.
    bool solve() override;
    bool singular() const { return singular_; }

private:
    static constexpr int inline_order = 10;

    bool factorise();

    bool singular_ = false;
    double* lu_;     // working copy, rows one after another
    int* perm_;      // pivot row chosen at each step
    double* scale_;  // largest absolute entry of each row, swapped with the rows
    double lu_buffer_[inline_order * inline_order];
    int perm_buffer_[inline_order];
    double scale_buffer_[inline_order];
};

} // namespace Orvane::kln2::matrix::v1

#endif
