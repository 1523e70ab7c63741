#ifndef V6N_GEOMETRY_NUMERICS_FVAL_H
#define V6N_GEOMETRY_NUMERICS_FVAL_H

// Function values of the root finders: the value of a scalar function of one
// parameter at one parameter. A function value lives in a block of the core
// memory and is disposed of by running its virtual destructor in place and
// returning the block.

#include "v6n/hidden/cvec.h"
#include "v6n_export.h"

class V6N_API VZ_fval {
public:
    VZ_fval() : parameter(0.0), index(-1), first(nullptr), second(nullptr) {}
    virtual ~VZ_fval() {}
    VZ_fval(const VZ_fval&) = delete;
    VZ_fval& operator=(const VZ_fval&) = delete;

    double parameter;  // the current parameter
    int index;
    void* first;
    void* second;
};

// A function value at a point of a curve: keeps a copy of the point (with its
// parameter found when it was not known) and a mode.
class V6N_API VZ_cvec_fval : public VZ_fval {
public:
    VZ_cvec_fval(const VZ_cvec& point, int mode);
    ~VZ_cvec_fval() override {}

    const VZ_cvec& point() const { return point_; }
    int mode() const { return mode_; }

protected:
    VZ_cvec point_;
    int mode_;
};

// The distance between a fixed point and a curve near a curve point; a
// search over two of them finds the points of a curve segment nearest to
// (or at) the fixed point. The maker sets the distance limit after
// construction: roots farther from the point are not accepted (0: none).
class V6N_API VZ_poe_fval : public VZ_cvec_fval {
public:
    VZ_poe_fval(VZ_cvec* at, VZ_vec3 const& point, int mode);
    ~VZ_poe_fval() override {}

    const VZ_vec3& target() const { return target_; }
    double distance_limit = 0.0;

private:
    VZ_vec3 target_;
};

#endif
