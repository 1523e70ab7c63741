#ifndef KLN2_GEOMETRY_GL_TABLE_H
#define KLN2_GEOMETRY_GL_TABLE_H

// The Gauss-Legendre rules on [-1, 1] for every point count n from 1 to 40:
// n nodes in ascending order and their n weights. One table is built when a
// system's solver context is made and lives as long as the context.

class KLN2_gl_table {
public:
    static constexpr int max_points = 40;

    // Builds the rules to the given accuracy.
    explicit KLN2_gl_table(double accuracy);
    ~KLN2_gl_table();
    KLN2_gl_table(const KLN2_gl_table&) = delete;
    KLN2_gl_table& operator=(const KLN2_gl_table&) = delete;

    // The nodes and weights of the n-point rule, n clamped into 1 to 40.
    const double* nodes(int n) const { return nodes_[clamp(n) - 1]; }
    const double* weights(int n) const { return weights_[clamp(n) - 1]; }

    // Fills the rules of 1 to 40 points; each root of the Legendre
    // polynomial is found by Newton's method from cos(pi (i + 0.75) / (n + 0.5)).
    void build(double accuracy);
    void release();

    static int clamp(int n) { return n < 1 ? 1 : n > max_points ? max_points : n; }

private:
    double* nodes_[max_points] = {};
    double* weights_[max_points] = {};
};

// The name under which the solver context knows the same table.
using KLN2_gauss_legendre_table = KLN2_gl_table;

#endif
