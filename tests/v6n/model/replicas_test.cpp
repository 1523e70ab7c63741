// Replicas of edges and faces: the copy of a set, whose faces and edges
// answer as the originals, share their answers and hidden-line tables, and
// share edges between faces as the originals do.

#include <gtest/gtest.h>

#include "model_builder.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/model/planar_face.h"

namespace {

using v6n_model_test::built_model;

// A copy of the body's set, handed to the set, which erases it with its
// primitives.
V6N_set* sequestered_copy(built_model& m, int body, V6N_set** reference)
{
    *reference = m.build(body);
    if (!*reference)
        return nullptr;
    V6N_set* copy = (*reference)->make_replica_set();
    if (copy)
        (*reference)->replica_sets()->push(copy);
    return copy;
}

TEST(Replicas, ACopiedSetHasACopyOfEveryFaceAndEdge)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {2, 1, 1});
    V6N_set* reference = nullptr;
    V6N_set* copy = sequestered_copy(m, body, &reference);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->get_faces()->size(), 6);
    V6N_edge_stack copied_edges;
    for (int i = 0; i < copy->get_faces()->size(); ++i) {
        V6N_face* f = nullptr;
        copy->get_faces()->examine(&f, i);
        V6N_face* original = static_cast<V6N_face*>(f->original_primitive());
        EXPECT_TRUE(f->replica_primitive());
        EXPECT_FALSE(original->replica_primitive());
        EXPECT_EQ(original->owning_set(), reference);
        EXPECT_EQ(f->owning_set(), copy);
        EXPECT_EQ(f->identify(), original->identify());
        // The copy answers to the host as its original.
        EXPECT_EQ(f->my_v6n_node(), original->my_v6n_node());
        EXPECT_EQ(f->get_ap(), original->get_ap());
        EXPECT_NE(f->get_tag(), original->get_tag());
        EXPECT_EQ(f->fin_count(), original->fin_count());
        EXPECT_EQ(f->sense(), original->sense());
        // On the same plane.
        const VZ_pla3 a = static_cast<V6N_planar_face*>(f)->plane()->pla();
        const VZ_pla3 b = static_cast<V6N_planar_face*>(original)->plane()->pla();
        EXPECT_LT((a.normal() - b.normal()).length(), 1e-15);
        for (int k = 0; k < f->fin_count(); ++k) {
            V6N_edge* e = f->fin_at(k)->edge();
            EXPECT_TRUE(e->replica_primitive());
            EXPECT_EQ(e->owning_set(), copy);
            bool seen = false;
            for (int j = 0; j < copied_edges.size(); ++j) {
                V6N_edge* x = nullptr;
                copied_edges.examine(&x, j);
                seen = seen || x == e;
            }
            if (!seen)
                copied_edges.push(e);
        }
    }
    // Each original edge is copied once and shared by the two copied faces.
    EXPECT_EQ(copied_edges.size(), 12);
    for (int j = 0; j < copied_edges.size(); ++j) {
        V6N_edge* e = nullptr;
        copied_edges.examine(&e, j);
        V6N_face_stack faces;
        EXPECT_EQ(e->get_faces(&faces), 2);
        V6N_edge* original = static_cast<V6N_edge*>(e->original_primitive());
        EXPECT_LT((e->start_pvec() - original->start_pvec()).length(), 1e-15);
        EXPECT_LT((e->end_pvec() - original->end_pvec()).length(), 1e-15);
        EXPECT_EQ(e->vz_table(), original->vz_table()) << "the hidden-line table is shared";
        EXPECT_NE(e->vz_table(), nullptr);
    }
}

TEST(Replicas, ACopiedEdgeReadsItsAnswersFromItsMaster)
{
    built_model m;
    const int body = m.host().add_box({0, 0, 0}, {1, 1, 1});
    V6N_set* reference = nullptr;
    V6N_set* copy = sequestered_copy(m, body, &reference);
    ASSERT_NE(copy, nullptr);
    V6N_face* f = nullptr;
    copy->get_faces()->examine(&f, 0);
    V6N_edge* e = f->fin_at(0)->edge();
    V6N_edge* original = static_cast<V6N_edge*>(e->original_primitive());
    original->set_smooth(VZ_ANSWER_YES);
    EXPECT_EQ(e->is_smooth(), VZ_ANSWER_YES);
    e->set_occludee(VZ_ANSWER_NO);
    EXPECT_EQ(original->is_occludee(), VZ_ANSWER_NO) << "one answer for both";
    // A copied face shares its original's hidden-line table.
    EXPECT_EQ(f->vz_table(), static_cast<V6N_face*>(f->original_primitive())->vz_table());
}

TEST(Replicas, AFaceReplicatedOnItsOwnSharesEdgesThroughTheTable)
{
    built_model m;
    const int body = m.host().add_cylinder({0, 0, 0}, {0, 0, 1}, 1.0, 2.0);
    V6N_set* set = m.build(body);
    ASSERT_NE(set, nullptr);
    V6N_set* target = set->make_replica_set();
    ASSERT_NE(target, nullptr);
    // The copy is handed to the set, which erases it with its primitives.
    set->replica_sets()->push(target);
    ASSERT_EQ(target->get_faces()->size(), 3);
    int circles = 0;
    V6N_edge_stack seen;
    for (int i = 0; i < target->get_faces()->size(); ++i) {
        V6N_face* f = nullptr;
        target->get_faces()->examine(&f, i);
        for (int k = 0; k < f->fin_count(); ++k) {
            V6N_edge* e = f->fin_at(k)->edge();
            EXPECT_EQ(e->identify(), V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE);
            EXPECT_TRUE(e->closed());
            bool found = false;
            for (int j = 0; j < seen.size(); ++j) {
                V6N_edge* x = nullptr;
                seen.examine(&x, j);
                found = found || x == e;
            }
            if (!found) {
                seen.push(e);
                ++circles;
            }
        }
    }
    EXPECT_EQ(circles, 2) << "the side and its cap share each copied circle";
    // The copied fins keep the senses and check out on the copied faces.
    for (int i = 0; i < target->get_faces()->size(); ++i) {
        V6N_face* f = nullptr;
        target->get_faces()->examine(&f, i);
        EXPECT_TRUE(f->check_fin_senses(nullptr));
    }
}

}  // namespace
