#ifndef V6N_GEOMETRY_POINTS_RFXNODE_H
#define V6N_GEOMETRY_POINTS_RFXNODE_H

// The nodes that firing a ray at a model leaves where the ray meets it: on a
// curve (a curve point with the data the ray-fire code fills), on a surface
// (a surface point and on which side the ray passes it) or at a bare
// position. They live in core-memory blocks and are destroyed through their
// virtual destructor.

#include <cstdint>

#include "v6n/geometry/points/svec.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_API VZ_rfxnode {
public:
    VZ_rfxnode() = default;
    VZ_rfxnode(const VZ_rfxnode&) = delete;
    VZ_rfxnode& operator=(const VZ_rfxnode&) = delete;

    virtual ~VZ_rfxnode();
    // Where the node lies; the zero vector for the base.
    virtual VZ_vec3 position();
    // 0 base, 1 curve node, 2 surface node, 3 bare position.
    virtual int node_kind();
};

// A node on a curve.
class V6N_API VZ_brfxnode : public VZ_rfxnode {
public:
    VZ_brfxnode(VZ_cvec const& point, int a, double b, std::intptr_t c, int d, std::intptr_t e)
        : cvec(point), int_a(a), value(b), word_c(c), int_d(d), word_e(e)
    {
    }
    ~VZ_brfxnode() override;
    VZ_vec3 position() override;
    int node_kind() override;

    VZ_cvec cvec;
    // The curve-side data of the ray-fire code, kept as given.
    int int_a;
    double value;
    std::intptr_t word_c;
    int int_d;
    std::intptr_t word_e;
};

// A node on a surface: the surface point, and on which side the ray passes
// the surface (1 when the surface normal has a component along the ray
// beyond resnor, -1 against it, 0 in between).
class V6N_API VZ_srfxnode : public VZ_rfxnode {
public:
    VZ_srfxnode(VZ_svec const& point, int crossing) : svec(point), crossing(crossing) {}
    ~VZ_srfxnode() override;
    // The surface point's position, evaluated on first use.
    VZ_vec3 position() override;
    int node_kind() override;

    VZ_svec svec;
    int crossing;
};

// A node at a bare position.
class V6N_API VZ_frfxnode : public VZ_rfxnode {
public:
    explicit VZ_frfxnode(VZ_vec3 const& position) : point(position) {}
    ~VZ_frfxnode() override;
    VZ_vec3 position() override;
    int node_kind() override;

    VZ_vec3 point;
};

#endif
