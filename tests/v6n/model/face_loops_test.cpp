// The fins of faces: their loops in position order, their senses, the ring
// of arcs at an edge, and what removing a fin does to the loop.

#include <gtest/gtest.h>

#include "model_builder.h"
#include "v6n/core/core_memory.h"

namespace {

using v6n_model_test::built_model;

struct sorted_loops {
    int count = 0;
    int* sizes = nullptr;
    V6N_fin*** loops = nullptr;

    ~sorted_loops()
    {
        for (int i = 0; i < count; ++i)
            V6N_free_pod_array(loops[i]);
        V6N_free_pod_array(sizes);
        V6N_free_pod_array(loops);
    }
};

template <class Pick>
V6N_face* face_where(built_model& m, int body, Pick pick)
{
    for (int f : m.host().body(body).faces)
        if (pick(m.host().face(f)))
            return m.face(f);
    return nullptr;
}

TEST(FaceLoops, TheFinsOfABoxFaceMakeOneLoopInPositionOrder)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    for (int f : m.host().body(body).faces) {
        V6N_face* face = m.face(f);
        sorted_loops s;
        ASSERT_TRUE(face->sort_fin_loops(&s.count, &s.sizes, &s.loops));
        ASSERT_EQ(s.count, 1);
        ASSERT_EQ(s.sizes[0], 4);
        for (int k = 0; k < 4; ++k) {
            ASSERT_NE(s.loops[0][k], nullptr);
            EXPECT_EQ(s.loops[0][k]->loop_number(), 0);
            EXPECT_EQ(s.loops[0][k]->loop_position(), k);
            EXPECT_EQ(s.loops[0][k]->original_loop_position(), k);
        }
        // Consecutive fins share a corner.
        for (int k = 0; k < 4; ++k) {
            V6N_edge* a = s.loops[0][k]->edge();
            V6N_edge* b = s.loops[0][(k + 1) % 4]->edge();
            const bool share = (a->start_pvec() - b->start_pvec()).length() < 1e-12 ||
                               (a->start_pvec() - b->end_pvec()).length() < 1e-12 ||
                               (a->end_pvec() - b->start_pvec()).length() < 1e-12 ||
                               (a->end_pvec() - b->end_pvec()).length() < 1e-12;
            EXPECT_TRUE(share);
        }
    }
}

TEST(FaceLoops, TheSideOfACylinderHasALoopForEachCircle)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* side = face_where(m, body, [](const v6n_test::host_face& f) { return f.type == V6N_FACE_TYPE_CYLINDER; });
    sorted_loops s;
    ASSERT_TRUE(side->sort_fin_loops(&s.count, &s.sizes, &s.loops));
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.sizes[0], 1);
    EXPECT_EQ(s.sizes[1], 1);
    EXPECT_NEAR(s.loops[0][0]->edge()->start_pvec().z, 0.0, 1e-12);
    EXPECT_NEAR(s.loops[1][0]->edge()->start_pvec().z, 2.0, 1e-12);
}

TEST(FaceLoops, FinsWithoutLoopDataCannotBeSorted)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* face = m.face(m.host().body(body).faces[0]);
    V6N_edge* edge = face->fin_at(0)->edge();
    V6N_fin* loose = V6N_core_new<V6N_fin>(face, edge, 1, -1, -1);
    face->add_fin(loose);
    EXPECT_EQ(loose->loop_number(), -1);
    sorted_loops s;
    EXPECT_FALSE(face->sort_fin_loops(&s.count, &s.sizes, &s.loops));
    EXPECT_EQ(s.count, 0);
}

TEST(FaceLoops, TheHostsSensesPutEveryFaceOnItsFinsSide)
{
    built_model m;
    const int box = m.host().add_box({0, 0, 0}, {2, 1, 1});
    const int cylinder = m.host().add_cylinder({5, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    ASSERT_NE(m.build(box), nullptr);
    ASSERT_NE(m.build(cylinder), nullptr);
    for (int body : {box, cylinder}) {
        for (int f : m.host().body(body).faces) {
            V6N_fin* bad = reinterpret_cast<V6N_fin*>(1);
            EXPECT_TRUE(m.face(f)->check_fin_senses(&bad)) << "face " << f;
            EXPECT_EQ(bad, nullptr);
        }
    }
    // A fin turned the wrong way round is found.
    V6N_face* top = face_where(m, box, [](const v6n_test::host_face& f) { return f.axis.z > 0.5; });
    V6N_fin* fin = top->fin_at(2);
    fin->set_sense(-fin->raw_sense());
    V6N_fin* bad = nullptr;
    EXPECT_FALSE(top->check_fin_senses(&bad));
    EXPECT_EQ(bad, fin);
    fin->set_sense(-fin->raw_sense());
    EXPECT_TRUE(top->check_fin_senses(&bad));
}

TEST(FaceLoops, TheArcsOfAnEdgeFormARingThroughBothFaces)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_edge* edge = m.edge(m.host().body(body).edges[0]);
    V6N_fin* first = edge->first_fin();
    ASSERT_NE(first, nullptr);
    V6N_fin* second = first->next();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->next(), first) << "two fins, one ring";
    EXPECT_NE(first->face(), second->face());
    EXPECT_EQ(edge->get_fin(first->face()), first);
    EXPECT_EQ(edge->get_fin(second->face()), second);
    // The two faces see the edge in opposite senses.
    EXPECT_EQ(first->sense(), -second->sense());
    EXPECT_FALSE(first->is_seam());
    EXPECT_FALSE(edge->is_lone_fin());
}

TEST(FaceLoops, RemovingAFinClosesUpItsLoop)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* face = m.face(m.host().body(body).faces[0]);
    V6N_fin* removed = nullptr;
    for (int i = 0; i < face->fin_count(); ++i)
        if (face->fin_at(i)->loop_position() == 1)
            removed = face->fin_at(i);
    ASSERT_NE(removed, nullptr);
    face->remove_fin(removed);
    EXPECT_EQ(face->fin_count(), 3);
    sorted_loops s;
    ASSERT_TRUE(face->sort_fin_loops(&s.count, &s.sizes, &s.loops));
    ASSERT_EQ(s.count, 1);
    ASSERT_EQ(s.sizes[0], 3);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(s.loops[0][k], nullptr);
        EXPECT_EQ(s.loops[0][k]->loop_position(), k);
    }
    // Positions move down; the original positions stay.
    EXPECT_EQ(s.loops[0][1]->original_loop_position(), 2);
    EXPECT_EQ(s.loops[0][2]->original_loop_position(), 3);
    // The face gives the fin back to be deleted with it.
    face->add_fin(removed);
}

TEST(FaceLoops, WithoutTheTolerantAlgorithmNoGapIsBridged)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    ASSERT_NE(m.build(body), nullptr);
    V6N_face* face = m.face(m.host().body(body).faces[0]);
    face->bridge_fin_gaps();
    EXPECT_TRUE(face->get_vbs()->empty());
    EXPECT_FALSE(face->is_fin_loop_tolerant());
}

}  // namespace
