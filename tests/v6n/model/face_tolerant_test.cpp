// The curves a tolerant face gives its arcs from the host: the host's
// (u, v) curve of an edge on the face, or its direct evaluation of the edge
// on the face, over the edge's range on the face as the host gives it or,
// failing that, over the arc's own range.

#include <gtest/gtest.h>

#include <cmath>

#include "model_builder.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/geometry/curves/surfcurve.h"
#include "v6n/geometry/points/svec.h"

namespace {

using v6n_model_test::built_model;

// The host's answers for the edges on the side of a unit cylinder along z.
struct host_answers {
    bool range = true;
};
host_answers answers;

V6N_F_OUTCOME edge_range_on_face(V6N_AP*, V6N_AG*, V6N_AG*, double* start, double* end)
{
    if (!answers.range)
        return V6N_F_OUTCOME_ERROR;
    *start = 0.25;
    *end = 1.25;
    return V6N_F_OUTCOME_OK;
}

// In the face's parameters: (u, v) = (t, 0.5 + 0.5 t).
V6N_F_OUTCOME uv_on_face(V6N_AP*, V6N_AG*, V6N_AG*, double t, int n, int* returned, double* values)
{
    const double uv[6] = {t, 0.5 + 0.5 * t, 1.0, 0.5, 0.0, 0.0};
    for (int k = 0; k < 2 * (n + 1) && k < 6; ++k)
        values[k] = uv[k];
    *returned = n;
    return V6N_F_OUTCOME_OK;
}

// Directly: the bottom circle (cos t, sin t, 0).
V6N_F_OUTCOME point_on_face(V6N_AP*, V6N_AG*, V6N_AG*, double t, int n, int* returned, double* values)
{
    const VZ_vec3 d[3] = {VZ_vec3(std::cos(t), std::sin(t), 0), VZ_vec3(-std::sin(t), std::cos(t), 0),
                          VZ_vec3(-std::cos(t), -std::sin(t), 0)};
    for (int k = 0; k <= n && k < 3; ++k)
        d[k].array_out(values + 3 * k);
    *returned = n;
    return V6N_F_OUTCOME_OK;
}

TEST(TolerantFaceGeometry, TheHostsCurvesOfAnEdgeOnTheFaceBecomeTheArcsOwn)
{
    answers = host_answers();
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* side = nullptr;
    for (int f : m.host().body(body).faces)
        if (m.host().face(f).type == V6N_FACE_TYPE_CYLINDER)
            side = m.face(f);
    ASSERT_NE(side, nullptr);
    V6N_MDF_register& callbacks = m.world->md_registry()->registered_functions;
    callbacks.face_edge_parameter_range = edge_range_on_face;
    callbacks.face_edge_uvcurve_evaluate = uv_on_face;
    callbacks.face_edge_generic_curve_point_of_parameter = point_on_face;
    V6N_fin* fin = side->fin_at(0);
    VZ_surface* surface = side->surface();

    // Only the two host kinds make a curve.
    VZ_cvec start;
    VZ_cvec end;
    EXPECT_EQ(side->make_external_uvcurve(fin, &start, &end, V6N_TOLERANT_EDGE_EVALUATION_TYPE_NONE), nullptr);
    EXPECT_FALSE(fin->curve_is_set());

    // The (u, v) curve over the host's range on the face.
    VZ_surfcurve* uv = side->make_external_uvcurve(fin, &start, &end, V6N_TOLERANT_EDGE_EVALUATION_TYPE_UV);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->identify(), VZ_GEOMETRY_UVGENCURVE);
    EXPECT_EQ(uv->surface(), surface);
    EXPECT_EQ(uv->edge(), fin->edge());
    EXPECT_EQ(fin->curve(), uv);
    EXPECT_DOUBLE_EQ(start.t(), 0.25);
    EXPECT_DOUBLE_EQ(end.t(), 1.25);
    VZ_svec first(surface, 0.25, 0.625);
    VZ_svec last(surface, 1.25, 1.125);
    ASSERT_TRUE(first.prepare_derivs(0));
    ASSERT_TRUE(last.prepare_derivs(0));
    EXPECT_LT((fin->start_cvec().pvec() - first.p()).length(), 1e-12);
    EXPECT_LT((fin->end_cvec().pvec() - last.p()).length(), 1e-12);

    // The direct curve over the arc's own range when the host gives none.
    fin->unset_curve();
    answers.range = false;
    const double t0 = fin->start_t();
    const double t1 = fin->end_t();
    VZ_surfcurve* direct = side->make_external_uvcurve(fin, &start, &end, V6N_TOLERANT_EDGE_EVALUATION_TYPE_DIRECT);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->identify(), VZ_GEOMETRY_GENERIC_SURFCURVE);
    EXPECT_EQ(fin->curve(), direct);
    EXPECT_DOUBLE_EQ(start.t(), t0);
    EXPECT_DOUBLE_EQ(end.t(), t1);
    EXPECT_LT((fin->end_cvec().pvec() - VZ_vec3(std::cos(t1), std::sin(t1), 0)).length(), 1e-12);
}

}  // namespace
