#ifndef KLN3_BASE_HELP_POINT_H
#define KLN3_BASE_HELP_POINT_H

#include "kln3/include/kln3_export.h"

class KLN3_vec_3d;

// Where on a curve or surface a dimension applies: by a vector, a curve
// parameter or a pair of surface parameters. The kinds of help point supply
// the operations; the lock state is common to all.
class KLN3_API KLN3_help_point {
public:
    KLN3_help_point() = default;
    KLN3_help_point(const KLN3_help_point&) = default;
    KLN3_help_point& operator=(const KLN3_help_point&) = default;
    virtual ~KLN3_help_point() = default;

    virtual KLN3_help_point* clone() = 0;
    virtual KLN3_vec_3d vector() = 0;
    virtual double parameter() = 0;
    virtual double parameter_tol(bool accurate) = 0;
    virtual void uv_parameters(double* u, double* v) = 0;
    virtual bool has_parameter() = 0;
    virtual bool has_uv_parameters() = 0;
    virtual bool has_vector() = 0;
    virtual void set_value(double t) = 0;
    virtual void set_value(const KLN3_vec_3d& p) = 0;
    virtual void set_value(KLN3_help_point* other) = 0;
    virtual void set_uv_values(double u, double v) = 0;
    virtual bool locked() { return m_lock != 0 || m_compute_lock != 0; }

    void lock() { m_lock = 1; }
    void lock_u() { m_lock = 2; }
    void unlock() { m_lock = 0; }
    void lock_for_compute() { m_compute_lock = 1; }
    void lock_u_for_compute() { m_compute_lock = 2; }
    void unlock_for_compute() { m_compute_lock = 0; }
    bool unmapped() const { return m_unmapped > 0; }

protected:
    int m_lock = 0;          // 0 unlocked, 1 locked, 2 locked in u only
    int m_compute_lock = 0;  // the same, while computing
    int m_unmapped = 0;      // > 0 while not mapped onto its geometry
};

#endif
