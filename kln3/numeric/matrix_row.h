#ifndef KLN3_NUMERIC_MATRIX_ROW_H
#define KLN3_NUMERIC_MATRIX_ROW_H

// One equation row of a numerical problem, built from a constraint (a
// dimension, equation, radius or equivalence node): its matrix columns
// (negative when a column is not solved for), its flags, and the test of
// whether it is satisfied by a residual vector.
//
// Only the part that the growable subdiagram uses is declared so far; the
// row kinds, with their residuals and derivatives, grow with the equation
// rows.

#include "common/utility/vector.h"
#include "kln3/include/kln3_export.h"

#include <utility>
#include <vector>

class KLN3_g_node;
class KLN3_v_node;

// The equation row of a dimension for one of its geometries as far as the
// help parameters go: the row's entries of the first and second help
// parameter (compared with a parameter node's numeric columns) and whether
// its single, u or v help parameter is held fixed.
class KLN3_API KLN3_help_parameter_row {
public:
    KLN3_help_parameter_row(int first, int second) : first_(first), second_(second) {}
    int first_help_parameter() const { return first_; }
    int second_help_parameter() const { return second_; }
    bool help_parameter_fixed() const { return fixed_[0]; }
    bool u_parameter_fixed() const { return fixed_[1]; }
    bool v_parameter_fixed() const { return fixed_[2]; }
    // 0 the single help parameter, 1 u, 2 v.
    void set_fixed(int which, bool on)
    {
        if (which >= 0 && which < 3)
            fixed_[which] = on;
    }

private:
    int first_;
    int second_;
    bool fixed_[3] = {false, false, false};
};

// The rows of one dimension, by geometry (none for a geometry the
// dimension has no row for). The holder does not own the rows.
class KLN3_API KLN3_matrix_row_holder {
public:
    const KLN3_help_parameter_row* row(const KLN3_g_node* g) const
    {
        for (const auto& e : rows_)
            if (e.first == g)
                return e.second;
        return nullptr;
    }
    void set_row(const KLN3_g_node* g, const KLN3_help_parameter_row* r) { rows_.push_back({g, r}); }

private:
    std::vector<std::pair<const KLN3_g_node*, const KLN3_help_parameter_row*>> rows_;
};

class KLN3_API KLN3_matrix_row {
public:
    // The flag of a row whose dimension is not active.
    static constexpr int inactive = 0x4000;

    explicit KLN3_matrix_row(KLN3_v_node* constraint) : constraint_(constraint) {}
    KLN3_matrix_row(const KLN3_matrix_row&) = delete;
    KLN3_matrix_row& operator=(const KLN3_matrix_row&) = delete;
    virtual ~KLN3_matrix_row() {}

    KLN3_v_node* constraint() const { return constraint_; }
    int flags() const { return flags_; }
    void set_flags(int f) { flags_ = f; }

    // The row's column numbers (negative for a column not solved for).
    const std::vector<int>& columns() const { return columns_; }
    void set_columns(const std::vector<int>& c) { columns_ = c; }
    bool has_active_columns() const
    {
        for (int c : columns_)
            if (c >= 0)
                return true;
        return false;
    }
    // The residuals of the row start at this index of the residual vector.
    int first_equation() const { return first_equation_; }
    void set_first_equation(int i) { first_equation_ = i; }
    virtual int n_equations() const { return 1; }
    // Whether the row's residuals meet their tolerances: each residual
    // within the accuracy or the second tolerance, by its kind. A row that
    // knows no residual kind of its own counts every residual against the
    // accuracy.
    virtual bool satisfied(const Orvane::kln3::utility::v1::vector<double, 16>& residuals, double accuracy,
                           double tolerance) const;

private:
    KLN3_v_node* constraint_;
    int flags_ = 0;
    std::vector<int> columns_;
    int first_equation_ = 0;
};

#endif
