#ifndef TESTS_V6N_MODEL_MODEL_BUILDER_H
#define TESTS_V6N_MODEL_MODEL_BUILDER_H

// Bodies of the test host turned into the engine's edges, fins and faces.
// The host's body becomes a set through the model-definition interface; its
// edges and faces are made here with the engine's classes, placed on
// geometry that the edges and faces then read back from the host through
// the model-data callbacks (redefine_geometry), and tied together by fins
// as the host describes them. The set hands its faces and edges back to the
// world when the engine is deleted.
//
// The world's linear resolution is 2^-20 here, so that distances of exactly
// one resolution can be written down without rounding.

#include <cmath>
#include <vector>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/conical_face.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/planar_face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/toroidal_face.h"
#include "v6n/test_host.h"

namespace v6n_model_test {

using v6n_test::vec;

inline VZ_vec3 V(const vec& a)
{
    return VZ_vec3(a.x, a.y, a.z);
}

// The resolution the builder gives its world.
inline double resabs()
{
    return std::ldexp(1.0, -20);
}

class built_model {
public:
    built_model() : world(engine.base->world()->vzworld()) { world->resolution()->resabs(resabs()); }
    built_model(const built_model&) = delete;
    built_model& operator=(const built_model&) = delete;

    v6n_test::test_host& host() { return engine.host; }

    // The body's set with its edges and faces; the engine's edges and faces
    // are kept by host index in `edges` and `faces`.
    V6N_set* build(int body)
    {
        v6n_test::host_body& hb = host().body(body);
        hb.load_on_demand = true;  // the members are made here
        if (host().build(body) != V6N_OUTCOME_OK)
            return nullptr;
        V6N_set* set = static_cast<V6N_set*>(cast_v6n_primitive(hb.node));
        for (int e : hb.edges)
            edge_at(e) = make_edge(host().edge(e), set);
        for (int f : hb.faces) {
            V6N_face* face = make_face(host().face(f));
            face_at(f) = face;
            if (!face)
                continue;
            face->set_set(set);
            set->add_face(face);
            for (const v6n_test::host_fin& fin : host().face(f).fins) {
                V6N_edge* edge = edges[fin.edge];
                if (edge)
                    face->add_fin(V6N_core_new<V6N_fin>(face, edge, static_cast<int>(fin.sense), fin.loop,
                                                        fin.position));
            }
        }
        return set;
    }

    // The engine's edge and face of a host index (null when not made).
    V6N_edge* edge(int i) { return i < static_cast<int>(edges.size()) ? edges[i] : nullptr; }
    V6N_face* face(int i) { return i < static_cast<int>(faces.size()) ? faces[i] : nullptr; }
    template <class T>
    T* face_as(int i)
    {
        return static_cast<T*>(face(i));
    }

    v6n_test::hosted_engine engine;
    VZ_world* world;
    std::vector<V6N_edge*> edges;
    std::vector<V6N_face*> faces;

private:
    V6N_edge*& edge_at(int i)
    {
        if (i >= static_cast<int>(edges.size()))
            edges.resize(i + 1, nullptr);
        return edges[i];
    }
    V6N_face*& face_at(int i)
    {
        if (i >= static_cast<int>(faces.size()))
            faces.resize(i + 1, nullptr);
        return faces[i];
    }

    // An edge on placeholder geometry that then reads its own from the host.
    V6N_edge* make_edge(v6n_test::host_edge& he, V6N_set* set)
    {
        V6N_AG* ag = v6n_test::ag_of(&he);
        const int tag = world->allocate_tag();
        V6N_edge* edge = nullptr;
        if (he.type == V6N_EDGE_TYPE_LINE) {
            VZ_line* line = V6N_core_new<VZ_line>(world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
            VZ_cvec s(line, VZ_vec3(0, 0, 0));
            VZ_cvec e(line, VZ_vec3(1, 0, 0));
            edge = V6N_core_new<V6N_linear_edge>(ag, tag, line, &s, &e, world, nullptr);
        } else if (he.type == V6N_EDGE_TYPE_CIRCLE) {
            // The engine's circle turns clockwise about the reversed host
            // normal: the same way round as the host's.
            const VZ_vec3 centre = V(he.point);
            const VZ_vec3 start = V(he.start);
            VZ_circle* circle =
                V6N_core_new<VZ_circle>(world, centre, -V(he.axis), VZ_unit_vector(start - centre), he.radius);
            VZ_cvec s(circle, start);
            VZ_cvec e(circle, V(he.end));
            edge = V6N_core_new<V6N_circular_edge>(ag, tag, circle, &s, &e, world, nullptr);
        }
        if (!edge)
            return nullptr;
        edge->redefine_geometry();
        edge->set_set(set);
        return edge;
    }

    V6N_face* make_face(v6n_test::host_face& hf)
    {
        V6N_AG* ag = v6n_test::ag_of(&hf);
        const int tag = world->allocate_tag();
        const VZ_vec3 p = V(hf.point);
        const VZ_vec3 a = V(hf.axis);
        V6N_face* face = nullptr;
        switch (hf.type) {
        case V6N_FACE_TYPE_PLANE:
            face = V6N_core_new<V6N_planar_face>(
                ag, tag, V6N_core_new<VZ_plane>(ag, world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0)),
                world, nullptr);
            break;
        case V6N_FACE_TYPE_CYLINDER:
            face = V6N_core_new<V6N_cylindrical_face>(
                ag, tag, V6N_core_new<VZ_cylinder>(ag, world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0,
                                                   VZ_vec3(1, 0, 0)),
                world, nullptr);
            break;
        case V6N_FACE_TYPE_CONE:
            face = V6N_core_new<V6N_conical_face>(
                ag, tag,
                V6N_core_new<VZ_cone>(ag, world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(0, 0, 1), std::sqrt(0.5),
                                      std::sqrt(0.5), VZ_vec3(1, 0, 0)),
                world, nullptr);
            break;
        case V6N_FACE_TYPE_SPHERE:
            face = V6N_core_new<V6N_spherical_face>(
                ag, tag,
                V6N_core_new<VZ_sphere>(ag, world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1)),
                world, nullptr);
            break;
        case V6N_FACE_TYPE_TORUS:
            // The engine does not re-read a torus: it is placed here.
            face = V6N_core_new<V6N_toroidal_face>(
                ag, tag, V6N_core_new<VZ_torus>(ag, world, p, a, hf.radius, hf.minor, !a, false), world, nullptr);
            return face;
        default:
            return nullptr;
        }
        if (face)
            face->redefine_geometry();
        return face;
    }
};

}  // namespace v6n_model_test

#endif
