#ifndef TESTS_V6N_MODEL_SHAPE_HOST_H
#define TESTS_V6N_MODEL_SHAPE_HOST_H

// Generic (host-evaluated) curves and surfaces for the engine tests: each is
// a parametric function served through the model-data callbacks for generic
// curves and surfaces, with derivatives by central differences. The test
// host serves everything else; these callbacks are registered on top of its
// own.
//
// A shape record is the application object of its edge or face; it starts
// with the test host's entity head with a kind the host does not know, so
// the host's own callbacks refuse it.

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "v6n/test_host.h"
#include "v6n_api.h"
#include "v6n_frustum.h"

namespace v6n_shape {

using v6n_test::put;
using v6n_test::vec;

struct surface_shape : v6n_test::entity {
    std::function<vec(double, double)> at;
    double u0 = 0.0, u1 = 1.0, v0 = 0.0, v1 = 1.0;
    // The host's answers about extrusion and revolution; unanswered when
    // not known (the engine then counts the answer as unknown).
    bool extrusion_known = false;
    int extruded = 0;
    int planar = 0;
    vec extrusion{};
    bool revolution_known = false;
    int rotated = 0;
    vec axis_point{}, axis{};
    int evaluations = 0;
};

struct curve_shape : v6n_test::entity {
    std::function<vec(double)> at;
    double t0 = 0.0, t1 = 1.0;
};

constexpr auto surface_kind = static_cast<v6n_test::kind>(101);
constexpr auto curve_kind = static_cast<v6n_test::kind>(102);

class shapes {
public:
    explicit shapes(v6n_test::test_host& host) : host_(host) {}

    surface_shape* surface(std::function<vec(double, double)> at, double u0, double u1, double v0, double v1)
    {
        auto s = std::make_unique<surface_shape>();
        s->what = surface_kind;
        s->host = &host_;
        s->at = std::move(at);
        s->u0 = u0;
        s->u1 = u1;
        s->v0 = v0;
        s->v1 = v1;
        surfaces_.push_back(std::move(s));
        return surfaces_.back().get();
    }
    curve_shape* curve(std::function<vec(double)> at, double t0, double t1)
    {
        auto c = std::make_unique<curve_shape>();
        c->what = curve_kind;
        c->host = &host_;
        c->at = std::move(at);
        c->t0 = t0;
        c->t1 = t1;
        curves_.push_back(std::move(c));
        return curves_.back().get();
    }

    // The host's registers with the generic callbacks of these shapes.
    void attach(V6N_BASE* base)
    {
        V6N_MDF_register r = host_.model_data_register();
        r.generic_surface_parameter_property = surface_range;
        r.generic_surface_point_of_parameters = surface_point;
        r.generic_surface_is_extruded = extruded;
        r.generic_surface_is_rotated = rotated;
        r.generic_curve_parameter_property = curve_range;
        r.generic_curve_point_of_parameter = curve_point;
        // The host's own edges keep the host's answers.
        host_edge_data() = r.edge_data;
        host_edge_range() = r.edge_parameter_range;
        r.edge_data = edge_data;
        r.edge_parameter_range = edge_range;
        V6N_MD_register_frustum_functions(base, &r);
    }

private:
    template <class T>
    static T* as(V6N_AG* ag, v6n_test::kind k)
    {
        auto* e = reinterpret_cast<v6n_test::entity*>(ag);
        return e && e->what == k ? static_cast<T*>(e) : nullptr;
    }

    static V6N_F_OUTCOME surface_range(V6N_AP*, V6N_AG* face, double* us, double* ue, double* vs, double* ve,
                                       int* f1, int* f2, int* f3, int* f4, int* f5, int* f6)
    {
        surface_shape* s = as<surface_shape>(face, surface_kind);
        if (!s)
            return V6N_F_OUTCOME_ERROR;
        *us = s->u0;
        *ue = s->u1;
        *vs = s->v0;
        *ve = s->v1;
        *f1 = *f2 = *f3 = *f4 = *f5 = *f6 = 0;
        return V6N_F_OUTCOME_OK;
    }

    static V6N_F_OUTCOME surface_point(V6N_AP*, V6N_AG* face, double u, double v, int order, int* returned,
                                       double* values)
    {
        surface_shape* s = as<surface_shape>(face, surface_kind);
        if (!s || order < 0)
            return V6N_F_OUTCOME_ERROR;
        ++s->evaluations;
        const double h = 1e-4;
        auto P = [&](double a, double b) { return s->at(a, b); };
        put(values, P(u, v));
        if (order >= 1) {
            put(values + 3, (0.5 / h) * (P(u + h, v) - P(u - h, v)));
            put(values + 6, (0.5 / h) * (P(u, v + h) - P(u, v - h)));
        }
        if (order >= 2) {
            const vec c = P(u, v);
            put(values + 9, (1.0 / (h * h)) * (P(u + h, v) - 2.0 * c + P(u - h, v)));
            put(values + 12, (0.25 / (h * h)) * (P(u + h, v + h) - P(u + h, v - h) - P(u - h, v + h) + P(u - h, v - h)));
            put(values + 15, (1.0 / (h * h)) * (P(u, v + h) - 2.0 * c + P(u, v - h)));
        }
        *returned = order < 2 ? order : 2;
        return V6N_F_OUTCOME_OK;
    }

    static V6N_F_OUTCOME extruded(V6N_AP*, V6N_AG* face, int* answer, int* flag, double* direction)
    {
        surface_shape* s = as<surface_shape>(face, surface_kind);
        if (!s || !s->extrusion_known)
            return V6N_F_OUTCOME_NOT_IMPLEMENTED;
        *answer = s->extruded;
        *flag = s->planar;
        put(direction, s->extrusion);
        return V6N_F_OUTCOME_OK;
    }

    static V6N_F_OUTCOME rotated(V6N_AP*, V6N_AG* face, int* answer, double* point, double* axis)
    {
        surface_shape* s = as<surface_shape>(face, surface_kind);
        if (!s || !s->revolution_known)
            return V6N_F_OUTCOME_NOT_IMPLEMENTED;
        *answer = s->rotated;
        put(point, s->axis_point);
        put(axis, s->axis);
        return V6N_F_OUTCOME_OK;
    }

    static V6N_MDF_edge_data_f& host_edge_data()
    {
        static V6N_MDF_edge_data_f f = nullptr;
        return f;
    }
    static V6N_MDF_edge_parameter_range_f& host_edge_range()
    {
        static V6N_MDF_edge_parameter_range_f f = nullptr;
        return f;
    }

    static V6N_F_OUTCOME edge_data(V6N_AP* ap, V6N_AG* edge, double* start, double* end)
    {
        curve_shape* c = as<curve_shape>(edge, curve_kind);
        if (!c)
            return host_edge_data() ? host_edge_data()(ap, edge, start, end) : V6N_F_OUTCOME_ERROR;
        put(start, c->at(c->t0));
        put(end, c->at(c->t1));
        return V6N_F_OUTCOME_OK;
    }

    static V6N_F_OUTCOME edge_range(V6N_AP* ap, V6N_AG* edge, double* start, double* end)
    {
        curve_shape* c = as<curve_shape>(edge, curve_kind);
        if (!c)
            return host_edge_range() ? host_edge_range()(ap, edge, start, end) : V6N_F_OUTCOME_ERROR;
        *start = c->t0;
        *end = c->t1;
        return V6N_F_OUTCOME_OK;
    }

    static V6N_F_OUTCOME curve_range(V6N_AP*, V6N_AG* edge, double* start, double* end, int* flag)
    {
        curve_shape* c = as<curve_shape>(edge, curve_kind);
        if (!c)
            return V6N_F_OUTCOME_ERROR;
        *start = c->t0;
        *end = c->t1;
        *flag = 0;
        return V6N_F_OUTCOME_OK;
    }

    static V6N_F_OUTCOME curve_point(V6N_AP*, V6N_AG* edge, double t, int n, int* returned, double* values)
    {
        curve_shape* c = as<curve_shape>(edge, curve_kind);
        if (!c || n < 0)
            return V6N_F_OUTCOME_ERROR;
        const double h = 1e-4;
        const vec p = c->at(t);
        put(values, p);
        if (n >= 1)
            put(values + 3, (0.5 / h) * (c->at(t + h) - c->at(t - h)));
        if (n >= 2)
            put(values + 6, (1.0 / (h * h)) * (c->at(t + h) - 2.0 * p + c->at(t - h)));
        *returned = n < 2 ? n : 2;
        return V6N_F_OUTCOME_OK;
    }

    v6n_test::test_host& host_;
    std::vector<std::unique_ptr<surface_shape>> surfaces_;
    std::vector<std::unique_ptr<curve_shape>> curves_;
};

}  // namespace v6n_shape

#endif
