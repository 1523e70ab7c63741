#ifndef V6N_HIDDEN_SPLITFINDER_H
#define V6N_HIDDEN_SPLITFINDER_H

// Split finders: short-lived workers that find the points at which a curve
// segment must be split (where it crosses an iso-parameter line of a surface,
// where the surface turns tangent to the eye). Their searches belong to the
// silhouette and numerics code; this is how they come into being and how
// everything they gathered goes back to the core memory.

#include "v6n/core/stack.h"
#include "v6n/geometry/numerics/fval.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_sarc;
class VZ_curve;
class VZ_pla3;
class VZ_view;

// A split found on a curve and its point on the surface, with two split kinds.
struct V6N_API VZ_splitfinder_csvec {
    VZ_cvec cvec;
    VZ_svec svec;
    int first_kind = 0;
    int second_kind = 0;
};

// A split found on a curve, with two split kinds.
struct V6N_API VZ_splitfinder_cvec {
    VZ_cvec cvec;
    int first_kind = 0;
    int second_kind = 0;
};

class VZ_splitfinder_csvec_stack : public VZ_typed_stack<VZ_splitfinder_csvec> {};
class VZ_splitfinder_cvec_stack : public VZ_typed_stack<VZ_splitfinder_cvec> {};

// The base of every split finder. Each finder's constructor sets this state
// first: mode 2, both option flags (handed on to the root finders) false, no
// split stack, snap on, no surface-point output stack.
class V6N_API VZ_splitfinder {
public:
    // Deletes every split point still on the split stack, then the stack.
    virtual ~VZ_splitfinder();
    VZ_splitfinder(const VZ_splitfinder&) = delete;
    VZ_splitfinder& operator=(const VZ_splitfinder&) = delete;

    // Keeps a copy of `point` (in a core-memory block) on the split stack,
    // made on first use.
    void add_split(const VZ_cvec& point);
    const VZ_stack* splits() const { return splits_; }

    int mode;
    bool first_option;
    bool second_option;
    bool snap;

protected:
    VZ_splitfinder() : mode(2), first_option(false), second_option(false), snap(true), splits_(nullptr), svec_out_(nullptr) {}

    VZ_stack* splits_;
    VZ_stack* svec_out_;
};

// The finder of the points where a curve segment crosses a plane; the
// crossings, as curve points, are kept on the split stack.
class V6N_API VZ_ed_pla_splitfinder : public VZ_splitfinder {
public:
    VZ_ed_pla_splitfinder(VZ_curve* curve, VZ_cvec* start, VZ_cvec* end, VZ_pla3 const& plane);
    ~VZ_ed_pla_splitfinder() override;

    // Finds the crossings; false when the search fails.
    bool find_splits();

private:
    VZ_curve* curve_;
    VZ_cvec* start_;
    VZ_cvec* end_;
    VZ_vec3 plane_point_;
    VZ_vec3 plane_normal_;
};

// The split finder of a face's boundary arc against an iso-parameter line of
// the face's surface.
class V6N_API VZ_ed_iso_splitfinder : public VZ_splitfinder {
public:
    VZ_ed_iso_splitfinder(V6N_sarc* arc, const VZ_isopar& line);
    // Deletes every record left on the two record stacks, then the base's.
    ~VZ_ed_iso_splitfinder() override;

    // The length of the surface's first derivative along the line's fixed
    // parameter, taken on the line at the middle of the other parameter's
    // range: linear tolerances divided by it give parameter tolerances.
    double parametric_scale() const { return scale_; }

    VZ_cvec start;
    VZ_cvec end;
    V6N_sarc* arc;  // not owned
    VZ_isopar line;
    VZ_splitfinder_csvec_stack first_records;
    VZ_splitfinder_csvec_stack second_records;

private:
    double scale_;
};

// The split finder of a curve segment where the surface turns tangent to the
// eye; its users build it in place on their stacks.
class V6N_API VZ_tangent_to_eye_splitfinder : public VZ_splitfinder {
public:
    VZ_tangent_to_eye_splitfinder(VZ_cvec* start_point, VZ_cvec* end_point, const VZ_vec3& normal, VZ_view* view)
        : start(start_point), end(end_point), normal(normal), view(view)
    {
    }
    // Deletes every record left on the two record stacks, then the base's.
    ~VZ_tangent_to_eye_splitfinder() override;

    VZ_cvec* start;  // not owned
    VZ_cvec* end;    // not owned
    VZ_vec3 normal;
    VZ_view* view;  // not owned
    VZ_splitfinder_cvec_stack first_records;
    VZ_splitfinder_cvec_stack second_records;
};

// The function value of the tangent-to-eye search at a point of a curve: a
// copy of the normal, and the view by address (so later changes of the view
// are seen).
class V6N_API VZ_tangent_points_to_eye_cvec_fval : public VZ_cvec_fval {
public:
    VZ_tangent_points_to_eye_cvec_fval(const VZ_cvec& point, const VZ_vec3& normal, VZ_view* view)
        : VZ_cvec_fval(point, 1), normal(normal), view(view)
    {
    }
    ~VZ_tangent_points_to_eye_cvec_fval() override {}

    VZ_vec3 normal;
    VZ_view* view;  // not owned
};

#endif
