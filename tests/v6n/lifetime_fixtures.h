#ifndef TESTS_V6N_LIFETIME_FIXTURES_H
#define TESTS_V6N_LIFETIME_FIXTURES_H

// A small model for the lifetimes of split finders and testers: a world, a
// face on a test surface p(u, v) = (u v^2, v, u) over [0, 1] x [0, 2] (or on
// a surface that gives no parameter properties), an edge and an arc.

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

namespace v6n_lifetime {

class test_surface : public VZ_surface {
public:
    explicit test_surface(VZ_world* world) : VZ_surface(nullptr, world) {}

    bool has_ranges = true;
    bool can_evaluate = true;
    bool spherical = false;
    bool ruled = false;
    parameter_property_type u_type = VZ_PARAMETER_BOUNDED;
    parameter_property_type v_type = VZ_PARAMETER_BOUNDED;
    int singular_ends = 0;
    double scale = 1.0;  // multiplies the first coordinate

    bool parameter_property(parameter_property_type* ut, double* ul, double* uh, double* up,
                            parameter_property_type* vt, double* vl, double* vh, double* vp, int* ends) override
    {
        if (!has_ranges)
            return false;
        *ut = u_type;
        *ul = 0.0;
        *uh = 1.0;
        *up = 1.0;
        *vt = v_type;
        *vl = 0.0;
        *vh = 2.0;
        *vp = 2.0;
        *ends = singular_ends;
        return true;
    }
    bool evaluate(double u, double v, int order, int* n_got, VZ_vec3* point, VZ_vec3* derivs) override
    {
        if (!can_evaluate) {
            *n_got = 0;
            return false;
        }
        *point = VZ_vec3(scale * u * v * v, v, u);
        if (order >= 1) {
            derivs[0] = VZ_vec3(scale * v * v, 0.0, 1.0);    // pu
            derivs[1] = VZ_vec3(scale * 2 * u * v, 1.0, 0.0);  // pv
        }
        *n_got = order >= 1 ? 1 : 0;
        return true;
    }
    bool is_ruled() const override { return ruled; }
    bool am_i_a(VZ_geometry_type type) const override
    {
        return (spherical && type == VZ_GEOMETRY_SPHERE) || VZ_surface::am_i_a(type);
    }
};

class test_face : public V6N_face {
public:
    test_face(VZ_world* world, VZ_surface* s) : V6N_face(nullptr, 1, world, nullptr), surface_(s) {}
    VZ_surface* surface() const override { return surface_; }
    void actually_set_box() override { box_edges(); }
    V6N_face* replicate_face_geometry() override { return nullptr; }

private:
    VZ_surface* surface_;
};

// A straight edge from (0, 0, 0) to (1, 0, 0) on the x axis.
inline V6N_linear_edge* make_unit_edge(VZ_world* world)
{
    VZ_line* line = V6N_core_new<VZ_line>(world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec start(line, VZ_vec3(0, 0, 0));
    VZ_cvec end(line, VZ_vec3(1, 0, 0));
    return V6N_core_new<V6N_linear_edge>(nullptr, 1, line, &start, &end, world, nullptr);
}

struct model {
    V6N_BASE base{nullptr};
    VZ_world* world = base.world()->vzworld();
    test_surface surface{world};
    test_face face{world, &surface};
    V6N_linear_edge* edge = make_unit_edge(world);
    // A fin whose ends are clipped to 0.25 and 0.75, and a prop.
    V6N_fin arc{&face, edge, 1, -1, -1};
    V6N_prop prop{&face, edge};

    model()
    {
        VZ_cvec a(edge->curve(), VZ_vec3(0.25, 0, 0));
        VZ_cvec b(edge->curve(), VZ_vec3(0.75, 0, 0));
        arc.set_clip(0, &a);
        arc.set_clip(1, &b);
    }
    ~model() { V6N_core_delete(edge); }
};

} // namespace v6n_lifetime

#endif
