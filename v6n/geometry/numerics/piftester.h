#ifndef V6N_GEOMETRY_NUMERICS_PIFTESTER_H
#define V6N_GEOMETRY_NUMERICS_PIFTESTER_H

// Point-in-face testers: short-lived objects that decide whether a point on
// a face's surface lies inside the face's boundary. Their construction and
// release are fixed here; each kind's test belongs to the engine's numerics.
// VZ_make_piftester places one for a face in a block of the core memory; the
// caller runs one test, destroys it in place and returns the block.

#include "v6n/geometry/points/svec.h"
#include "v6n/hidden/crossing_tally.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"
#include "v6n/model/primitive_records.h"
#include "v6n_export.h"

class V6N_face;
class V6N_sarc;

// One parameter direction of a face's surface, as the general-surface testers
// walk it: the iso line at the low end of the other parameter, the sign, the
// open, type-3 and periodic flags, the period, a sample parameter and the hit
// flag that the point tests set and clear.
struct V6N_API VZ_pif_direction {
    VZ_isopar iso{static_cast<VZ_isopar::type>(2), 0.0};
    int sign = 1;
    bool open = true;
    bool type3 = false;
    bool periodic = false;
    double period = 0.0;
    double sample = 0.0;
    bool hit = false;
};
using VZ_gs_piftester_direction = VZ_pif_direction;

class V6N_API VZ_piftester {
public:
    explicit VZ_piftester(V6N_face* face) : face(face), box_test(true) {}
    virtual ~VZ_piftester() {}
    VZ_piftester(const VZ_piftester&) = delete;
    VZ_piftester& operator=(const VZ_piftester&) = delete;

    // True when the test decided; `inside` then tells the answer.
    virtual bool test_point(bool* inside, VZ_svec* point) = 0;

    V6N_face* face;  // not owned
    // Reject points outside the face's box early.
    bool box_test;
};

// Faces on ruled surfaces.
class V6N_API VZ_rs_piftester : public VZ_piftester {
public:
    explicit VZ_rs_piftester(V6N_face* face) : VZ_piftester(face) {}
    bool test_point(bool* inside, VZ_svec* point) override;
};

// Faces on spheres.
class V6N_API VZ_sp_piftester : public VZ_piftester {
public:
    explicit VZ_sp_piftester(V6N_face* face);
    ~VZ_sp_piftester() override {}
    bool test_point(bool* inside, VZ_svec* point) override;

    VZ_view view;
    bool has_interior_point;
    VZ_cvec interior_point;
    VZ_pla3 work_plane;
    VZ_ray3 work_ray;
    VZ_crossing_tally first_tally;
    VZ_pla3 silhouette_plane;
    VZ_cir3 silhouette_circle;
    VZ_crossing_tally second_tally;
    VZ_enter_leave enter_leave;
};

// Faces on other surfaces, classified along iso-parameter lines.
class V6N_API VZ_gs_piftester : public VZ_piftester {
public:
    explicit VZ_gs_piftester(V6N_face* face) : VZ_piftester(face) {}

    // The records of the face surface's two parameter directions, v's first
    // unless u's suits better; false, leaving both alone, when the surface
    // gives no parameter properties.
    bool make_directions(VZ_pif_direction* first, VZ_pif_direction* second);
    bool prepare_directions(VZ_pif_direction* first, VZ_pif_direction* second)
    {
        return make_directions(first, second);
    }
};

class V6N_API VZ_gs_piftester_open : public VZ_gs_piftester {
public:
    explicit VZ_gs_piftester_open(V6N_face* face) : VZ_gs_piftester(face) {}
    bool test_point(bool* inside, VZ_svec* point) override;

    VZ_pif_direction direction;
};

class V6N_API VZ_gs_piftester_closed : public VZ_gs_piftester {
public:
    explicit VZ_gs_piftester_closed(V6N_face* face);
    ~VZ_gs_piftester_closed() override {}
    bool test_point(bool* inside, VZ_svec* point) override;

    VZ_svec work_point;
    VZ_pif_direction first;
    VZ_pif_direction second;
    VZ_crossing_tally tally;
    int sense;
};

class V6N_API VZ_gs_piftester_pinched : public VZ_gs_piftester {
public:
    explicit VZ_gs_piftester_pinched(V6N_face* face) : VZ_gs_piftester(face) {}
    bool test_point(bool* inside, VZ_svec* point) override;
};

class V6N_API VZ_gs_piftester_any : public VZ_gs_piftester {
public:
    explicit VZ_gs_piftester_any(V6N_face* face) : VZ_gs_piftester(face) {}
    bool test_point(bool* inside, VZ_svec* point) override;
};

// The tester of a face, in a block of the core memory (null when the memory
// gave none): ruled surfaces get the ruled tester, spheres the sphere tester,
// every other surface the general one.
V6N_API VZ_piftester* VZ_make_piftester(V6N_face* face);

// The usable ends of a boundary arc: its own ends, or its clipped ones for
// an arc of type 0.
V6N_API VZ_cvec V6N_sarc_clipped_start_cvec(V6N_sarc* arc);
V6N_API VZ_cvec V6N_sarc_clipped_end_cvec(V6N_sarc* arc);

#endif
