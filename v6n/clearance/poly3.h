#ifndef V6N_CLEARANCE_POLY3_H
#define V6N_CLEARANCE_POLY3_H

// The point record of a polyline: n points and, optionally, one parameter
// per point (without them the parameter of point i is i). Both arrays are
// counted core-memory arrays owned by the record.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_transform3;

class V6N_API VZ_poly3 {
public:
    VZ_poly3() = default;
    // Copies the n points and, when given, the n parameters.
    VZ_poly3(int n, const VZ_vec3* points, const double* parameters);
    virtual ~VZ_poly3();
    VZ_poly3(const VZ_poly3&) = delete;
    VZ_poly3& operator=(const VZ_poly3&) = delete;

    int count() const { return n_; }
    const VZ_vec3* points() const { return points_; }
    const double* parameters() const { return parameters_; }
    bool has_parameters() const { return parameters_ != nullptr; }
    // The parameter of point i: the stored one, or i.
    double parameter(int i) const { return parameters_ ? parameters_[i] : static_cast<double>(i); }
    const VZ_vec3& point(int i) const { return points_[i]; }
    VZ_vec3& point(int i) { return points_[i]; }

    // Replaces the contents by a copy of other's points moved by t (not
    // moved when t is null) with a parameter array always present.
    bool set_transformed(const VZ_poly3& other, const VZ_transform3* t);

private:
    void release();

    int n_ = 0;
    VZ_vec3* points_ = nullptr;
    double* parameters_ = nullptr;
};

#endif
