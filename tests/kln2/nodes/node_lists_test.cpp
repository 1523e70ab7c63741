// List sorts and shuffles, the geometry-node heaps, iteration with members
// and the walks of the solve stages over node lists.

#include "node_fixture.h"

#include "kln2/geometry/conic.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/heap.h"
#include "kln2/nodes/r_node.h"
#include "kln2/util/box2.h"

#include <algorithm>

namespace {

using kln2_node_test::NodeTest;

// A plain node with a priority and a comparison by a key, to watch the
// sorts.
struct ranked : KLN2_node {
    ranked(KLN2_node_list* list, int key, int prio) : KLN2_node(list, nullptr), key(key), prio(prio) {}
    int priority() override { return prio; }
    bool set_priority(int v) override {
        if (!takes_priority)
            return false;
        prio = v;
        return true;
    }
    int compare(KLN2_node* other) override {
        const int k = static_cast<ranked*>(other)->key;
        return key == k ? 0 : (key < k ? -1 : 1);
    }
    void prepare_priority() override { ++prepared; }
    int key;
    int prio;
    int prepared = 0;
    bool takes_priority = true;
};

std::vector<int> keys(const KLN2_node_list& list) {
    std::vector<int> out;
    const KLN2_node* n = list.head();
    if (n == nullptr)
        return out;
    do {
        out.push_back(static_cast<const ranked*>(n)->key);
        n = n->next();
    } while (n != list.head());
    return out;
}

std::vector<int> work_values(const KLN2_node_list& list) {
    std::vector<int> out;
    const KLN2_node* n = list.head();
    if (n == nullptr)
        return out;
    do {
        out.push_back(n->work_value);
        n = n->next();
    } while (n != list.head());
    return out;
}

TEST(NodeListSorts, ByWorkValueTheFirstOfEachValueMovesToTheFront) {
    KLN2_node_list list;
    // Keys name the nodes; work values in list order: 0, 3, 1, 3, -2, 2.
    const int values[] = {0, 3, 1, 3, -2, 2};
    for (int i = 5; i >= 0; --i)
        (new ranked(&list, i, 0))->work_value = values[i];
    list.sort_by_work_value();
    // 1 (key 2), 2 (key 5), 3 (key 1), then the rest in their former order.
    EXPECT_EQ(keys(list), (std::vector<int>{2, 5, 1, 0, 3, 4}));
    EXPECT_EQ(work_values(list), (std::vector<int>(6, 0)));
    // No positive value: nothing changes, not even the work values.
    (static_cast<ranked*>(list.head()))->work_value = -5;
    list.sort_by_work_value();
    EXPECT_EQ(keys(list), (std::vector<int>{2, 5, 1, 0, 3, 4}));
    EXPECT_EQ(list.head()->work_value, -5);
    list.delete_all();
}

TEST(NodeListSorts, ByPriorityThroughTheNodeHeap) {
    KLN2_node_list list;
    for (int k : {3, 1, 4, 0, 2})
        new ranked(&list, k, 10 - k);
    list.sort_by_priority(nullptr, false);
    // The heap hands out the node that compares first first, and each node
    // popped goes to the head: that node ends last.
    EXPECT_EQ(keys(list), (std::vector<int>{4, 3, 2, 1, 0}));
    list.for_each([](KLN2_node* n) {
        EXPECT_EQ(static_cast<ranked*>(n)->prepared, 1);
        return 0;
    });
    // By priority only: the lowest priority is popped first, so the highest
    // ends at the head.
    list.sort_by_priority(nullptr, true);
    EXPECT_EQ(keys(list), (std::vector<int>{0, 1, 2, 3, 4}));
    static_cast<ranked*>(list.head())->prio = -1;
    list.sort_by_priority(nullptr, true);
    EXPECT_EQ(keys(list), (std::vector<int>{1, 2, 3, 4, 0}));
    list.delete_all();

    // A list of one node only gets its preparation.
    KLN2_node_list one;
    auto* only = new ranked(&one, 7, 0);
    one.sort_by_priority(nullptr, false);
    EXPECT_EQ(only->prepared, 1);
    one.delete_all();

    // More nodes than fit on the stack.
    KLN2_node_list many;
    for (int k = 0; k < 120; ++k)
        new ranked(&many, (k * 37) % 120, 0);
    many.sort_by_priority(nullptr, false);
    std::vector<int> sorted = keys(many);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), std::greater<int>()));
    EXPECT_EQ(sorted.size(), 120u);
    many.delete_all();
}

TEST_F(NodeTest, ShufflesAreDeterministicPermutationsAndMayExchangePriorities) {
    auto make = [](KLN2_node_list& list) {
        for (int k = 9; k >= 0; --k)
            new ranked(&list, k, 100 + k);
    };
    KLN2_node_list a;
    KLN2_node_list b;
    make(a);
    make(b);
    mg->random().set_seed(7);
    a.shuffle(false, mg);
    mg->random().set_seed(7);
    b.shuffle(false, mg);
    EXPECT_EQ(keys(a), keys(b));
    std::vector<int> k = keys(a);
    EXPECT_NE(k, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::sort(k.begin(), k.end());
    EXPECT_EQ(k, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Exchanged priorities stay a permutation of the old ones.
    a.shuffle(true, mg);
    std::vector<int> priorities;
    a.for_each([&priorities](KLN2_node* n) {
        priorities.push_back(n->priority());
        return 0;
    });
    std::sort(priorities.begin(), priorities.end());
    EXPECT_EQ(priorities, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    // A node that refuses keeps its priority and gives the other its own back.
    static_cast<ranked*>(b.head())->takes_priority = false;
    const int kept = b.head()->priority();
    b.shuffle(true, mg);
    int refusing = 0;
    b.for_each([&](KLN2_node* n) {
        if (!static_cast<ranked*>(n)->takes_priority) {
            EXPECT_EQ(n->priority(), kept);
            ++refusing;
        }
        return 0;
    });
    EXPECT_EQ(refusing, 1);
    a.delete_all();
    b.delete_all();
    for (int n : {1, 2, 7, 100})
        for (int i = 0; i < 20; ++i) {
            const int r = KLN2_random_index(n, mg);
            EXPECT_GE(r, 0);
            EXPECT_LT(r, n);
        }
}

TEST_F(NodeTest, GeometryNodeListsSortByDescendingSerialNumber) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    a->set_priority(20);
    b->set_priority(5);
    c->set_priority(12);
    system->unknown_list->sort_by_priority();
    std::vector<KLN2_g_node*> order;
    system->unknown_list->for_each([&order](KLN2_node* n) {
        order.push_back(n->as_g_node());
        return 0;
    });
    EXPECT_EQ(order, (std::vector<KLN2_g_node*>{a, c, b}));

    // The g heap hands out the smallest key first.
    KLN2_g_heap heap;
    std::vector<KLN2_g_heap_object*> objects;
    for (KLN2_g_node* n : {a, b, c}) {
        objects.push_back(new KLN2_g_heap_object(n));
        heap.insert(objects.back(), mg);
    }
    EXPECT_EQ(static_cast<KLN2_g_heap_object*>(heap.pop_top())->node, b);
    EXPECT_EQ(static_cast<KLN2_g_heap_object*>(heap.pop_top())->node, c);
    EXPECT_EQ(static_cast<KLN2_g_heap_object*>(heap.pop_top())->node, a);
    for (KLN2_g_heap_object* o : objects)
        delete o;
}

TEST_F(NodeTest, FirstLevelHeapObjectsCountInternalBondsWhenInUse) {
    KLN2_g_node* n = point(0, 0);
    bond(n, point(1, 0), 45);
    bond(n, point(2, 0), 45);
    bond(n, point(3, 0), 44);
    KLN2_level_1_heap_object quiet(n, 1.5, 0, nullptr, 0, nullptr);
    EXPECT_EQ(quiet.type45_bonds, 0);
    EXPECT_EQ(quiet.heap_position, -1);
    counts->internal_45_links = 1;
    KLN2_level_1_heap_object counted(n, 1.5, 0, nullptr, 0, nullptr);
    EXPECT_EQ(counted.type45_bonds, 2);
    EXPECT_EQ(counted.type44_bonds, 1);
    EXPECT_EQ(counted.value, 1.5);
}

TEST_F(NodeTest, PreparingPriorityActivatesAndSortsTheBonds) {
    KLN2_g_node* n = point(0, 0);
    KLN2_d_node* d1 = bond(n, point(1, 0), KLN_DISTANCE);
    KLN2_d_node* d2 = bond(n, point(2, 0), KLN_ANGLE);
    d1->first_h->set_passive();
    n->prepare_priority();
    EXPECT_EQ(n->bonds->active_count, 2);
    // Dimension nodes order by type: the distance compares first and so
    // ends last.
    EXPECT_EQ(n->bonds->first()->d_node(), d2);
    EXPECT_EQ(static_cast<KLN2_h_node*>(n->bonds->tail())->d_node(), d1);
}

TEST_F(NodeTest, IterationVisitsMembersRightAfterTheirOwner) {
    KLN2_g_node* before = point(0, 0);
    KLN2_set_g_node* outer = set(9);
    KLN2_g_node* after = point(9, 9);
    KLN2_g_node* m1 = point(1, 0);
    KLN2_set_g_node* inner = set(9, outer->member_list());
    KLN2_g_node* deep = point(2, 0);
    join(deep, inner);
    m1->move_to_list(outer->member_list(), nullptr);
    // Lists read from the head: after, outer, before; inside outer: m1, inner.
    std::vector<KLN2_g_node*> visited;
    system->unknown_list->for_each_g_node([&visited](KLN2_g_node* n) { visited.push_back(n); });
    EXPECT_EQ(visited, (std::vector<KLN2_g_node*>{after, outer, m1, inner, deep, before}));
    // The same order through a bound member function.
    struct recorder {
        void note(KLN2_g_node* n) { seen.push_back(n); }
        std::vector<KLN2_g_node*> seen;
    } r;
    system->unknown_list->for_each_g_node_member_call(&r, &recorder::note);
    EXPECT_EQ(r.seen, visited);

    // A recursive walk reaches the inner members too.
    std::vector<KLN2_g_node*> recursive;
    system->unknown_list->for_each_recursive([&recursive](KLN2_g_node* n) { recursive.push_back(n); });
    EXPECT_EQ(recursive.size(), 6u);
    int geometries = 0;
    system->unknown_list->for_each_geometry_call([&geometries](KLN2_geometry*) { ++geometries; });
    EXPECT_EQ(geometries, 6);

    // Clearing marks clears them at every depth.
    KLN2_auto_flag flag(&mg->flag_pool());
    system->unknown_list->flag_members_recursive(&flag);
    EXPECT_TRUE(flag.is_marked(deep));
    system->unknown_list->clear_marks(flag);
    for (KLN2_g_node* n : visited)
        EXPECT_FALSE(flag.is_marked(n));
    system->unknown_list->set_kind_value(4);
    EXPECT_EQ(deep->kind_value, 4);
    system->unknown_list->mark_sets();
    EXPECT_NE(deep->flags & 8u, 0u);
    deep->coincidence_class = 3;
    system->unknown_list->clear_coincidence_classes();
    EXPECT_EQ(deep->coincidence_class, 0);
}

TEST_F(NodeTest, DistributionIntoPartitionsKeepsOrderAndClearsMarks) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    KLN2_g_node* stay = point(3, 0);
    KLN2_ds_g_node_list first("first", system);
    KLN2_ds_g_node_list second("second", system);
    KLN2_g_node_list* partitions[] = {&first, &second};
    // Head order: stay, c, b, a.
    c->work_value = 2;
    a->work_value = 2;
    b->work_value = 1;
    a->marks = c->marks = 0x4u;
    system->unknown_list->distribute_to_partitions(partitions, 0x4u);
    EXPECT_EQ(KLN2_count_circular_list(&first), 1);
    EXPECT_EQ(second.head(), c);
    EXPECT_EQ(second.head()->next(), a);
    EXPECT_EQ(a->work_value, 0);
    EXPECT_EQ(a->marks, 0u);
    EXPECT_EQ(stay->list(), system->unknown_list);
    first.append_all_to(system->unknown_list);
    second.append_all_to(system->unknown_list);
}

TEST_F(NodeTest, LevelFoldsAndClassResets) {
    struct fold_case {
        std::vector<int> levels;
        int result;
    };
    const fold_case cases[] = {{{0, 0}, 2}, {{0, 1}, 3}, {{1, 0}, 3}, {{2, 2}, 0}, {{}, 0}};
    for (const fold_case& c : cases) {
        KLN2_ds_g_node_list list("fold", system);
        for (auto it = c.levels.rbegin(); it != c.levels.rend(); ++it)
            point(0, 0, &list)->level = *it;
        EXPECT_EQ(list.fold_levels(0), c.result);
        list.delete_all();
    }
    KLN2_g_node* p = point(0, 0);
    p->concentric_class = p->direction_class = p->coincidence_class = p->equal_radius_class = 5;
    system->unknown_list->clear_class_ids(3);
    EXPECT_EQ(p->concentric_class, 5);
    system->unknown_list->clear_class_ids(KLN_CONCENTRIC);
    EXPECT_EQ(p->concentric_class, 0);
    system->unknown_list->clear_class_ids(KLN_PERPENDICULAR);
    EXPECT_EQ(p->direction_class, 0);
    system->unknown_list->clear_class_ids(KLN_IDENTICAL);
    EXPECT_EQ(p->coincidence_class, 0);
    system->unknown_list->clear_class_ids(KLN_EQUAL_RADIUS);
    EXPECT_EQ(p->equal_radius_class, 0);
}

TEST_F(NodeTest, ValueNodeListWalks) {
    struct deferring : KLN2_d_node {
        using KLN2_d_node::KLN2_d_node;
        bool defers() const override { return true; }
    };
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_d_node_list list;
    auto* late = new deferring(nullptr, a, b, &list, KLN_DISTANCE);
    auto* lock = new deferring(nullptr, a, b, &list, KLN_LOCK_WHOLE);
    auto* now = new KLN2_d_node(nullptr, a, b, &list, KLN_ANGLE);
    std::vector<KLN2_v_node*> order;
    list.apply_deferring_locks([&order](KLN2_v_node* v) { order.push_back(v); });
    EXPECT_EQ(order, (std::vector<KLN2_v_node*>{now, lock, late}));
    now->level = 1;
    lock->level = 0;
    late->level = 2;
    EXPECT_EQ(list.fold_levels(0), 3);
    EXPECT_EQ(list.sum_counts([](KLN2_v_node* v) { return v->level; }), 3);
    EXPECT_FALSE(list.has_kind_3());
    list.set_flag_bits(0x200u);
    EXPECT_NE(late->flags & 0x200u, 0u);
    list.set_status_all(7, 0);
    EXPECT_EQ(now->status, 7);
    KLN2_r_node_list relations;
    new KLN2_r_node(a, &relations, 3);
    EXPECT_TRUE(relations.has_kind_3());
    relations.delete_all();
    list.delete_all();
}

TEST_F(NodeTest, TemporaryDimensionListsDeleteTheirNodes) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    {
        KLN2_temp_d_node_list temp;
        new KLN2_d_node(nullptr, a, b, &temp, KLN_DISTANCE);
        EXPECT_EQ(a->bonds->total_count, 1);
    }
    EXPECT_EQ(a->bonds->total_count, 0);
    EXPECT_EQ(b->bonds->total_count, 0);
}

TEST_F(NodeTest, StageWalksOverGeometryNodes) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = circle(0, 0, 1);
    join(m, s);
    KLN2_g_node* f = point(4, 4);
    f->fixed_state = 0;
    counts->reset();
    system->unknown_list->add_to_model_counts();
    EXPECT_EQ(counts->rigid_sets, 1);
    EXPECT_EQ(counts->circles, 1);
    EXPECT_EQ(counts->fixed_nodes, 1);
    system->unknown_list->release_geometry();
    EXPECT_EQ(m->status, 1);
    EXPECT_EQ(f->fixing_code, 1);
    m->status = 11;
    system->unknown_list->save_state();
    EXPECT_EQ(m->pre_eval_status, 11);
    m->status = 3;
    system->unknown_list->restore_previous_status();
    EXPECT_EQ(m->status, 11);
    system->unknown_list->mark_resolved();
    EXPECT_EQ(s->status, 10);
    EXPECT_EQ(s->marks, 0u);
    QTW_box2 box;
    system->unknown_list->extend_box(box, false);
    // The circle about the origin and the point at (4, 4).
    EXPECT_LE(box.x_min(), -1.0);
    EXPECT_GE(box.x_max(), 4.0);
    system->unknown_list->reset_member_work_values();
    system->unknown_list->set_members_flag(0);
    EXPECT_EQ(f->fixing_code, 1);
}

TEST_F(NodeTest, CountingUnfixedMembersReachesMembersAndSkipsUnbiasedNodes) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* inside = circle(0, 0, 1);
    join(inside, s);
    KLN2_g_node* unbiased = point(1, 1);
    KLN2_g_node* plain = point(2, 2);
    (void)plain;
    inside->set_fix_value(0, 1.0);
    unbiased->set_fix_value(1, 0.0);
    s->set_fix_value(2, 3.0);
    counts->reset();
    system->unknown_list->count_unfixed_members();
    EXPECT_EQ(counts->evaluation_counter_1, 2);
    system->unknown_list->count_unfixed_members();
    EXPECT_EQ(counts->evaluation_counter_1, 4);
}

// A dimension node that counts the bond hooks it receives.
class hook_counter : public KLN2_d_node {
public:
    hook_counter(KLN2_g_node* a, KLN2_g_node* b, KLN2_node_list* list) : KLN2_d_node(nullptr, a, b, list, KLN_DISTANCE) {}
    void settle() override { ++settled; }
    void update_for_bond() override { ++updated; }
    int settled = 0;
    int updated = 0;
};

TEST_F(NodeTest, MemberWalksReachNestedMembersAndActiveBondsOnly) {
    // An outer set holding an inner set holding a circle.
    KLN2_set_g_node* outer = set(7);
    KLN2_set_g_node* inner = set(7);
    KLN2_g_node* c = circle(0, 0, 1);
    join(inner, outer);
    join(c, inner);
    KLN2_g_node* p = point(1, 0);
    auto* on_member = new hook_counter(c, p, system->d_node_list);
    auto* passive = new hook_counter(c, point(2, 0), system->d_node_list);
    passive->detach_h_nodes();
    system->unknown_list->refresh_members();
    // The bond is active at both ends: settled once from each of them.
    EXPECT_EQ(on_member->settled, 2);
    EXPECT_EQ(passive->settled, 0);
    system->unknown_list->restore_members();
    EXPECT_EQ(on_member->updated, 2);
    EXPECT_EQ(passive->updated, 0);

    for (KLN2_g_node* n : {static_cast<KLN2_g_node*>(outer), static_cast<KLN2_g_node*>(inner), c, p}) {
        n->coincidence_class = 7;
        n->direction_class = -3;
        n->concentric_class = 4;
        n->equal_radius_class = 5;
        n->line_class = 6;
    }
    system->unknown_list->clear_members_recursive();
    for (KLN2_g_node* n : {static_cast<KLN2_g_node*>(outer), static_cast<KLN2_g_node*>(inner), c, p}) {
        EXPECT_EQ(n->direction_class, 0);
        EXPECT_EQ(n->concentric_class, 0);
        EXPECT_EQ(n->equal_radius_class, 0);
        EXPECT_EQ(n->line_class, 0);
        // The coincidence class is not part of the work record.
        EXPECT_EQ(n->coincidence_class, 7);
    }
}

TEST_F(NodeTest, ConicUpdatesReachDrivenConicsOnly) {
    // Quarters of the unit circle: one driven by a dependence on a point,
    // one not driven, one driven but a member of a set.
    auto conic_node = [&]() {
        auto* k = new KLN2_conic(nullptr, g2, mg);
        k->set_n_control_points(3);
        const QTW_vec2 pts[3] = {QTW_vec2(1.0, 0.0), QTW_vec2(1.0, 1.0), QTW_vec2(0.0, 1.0)};
        k->set_control_points(pts);
        k->set_conic_rho(std::sqrt(0.5) / (1.0 + std::sqrt(0.5)));
        return keep(k);
    };
    auto flags_of = [](KLN2_g_node* n) { return static_cast<KLN2_conic*>(n->full_geometry())->conic_flags; };
    KLN2_g_node* driven = conic_node();
    KLN2_g_node* plain = conic_node();
    KLN2_g_node* member = conic_node();
    KLN2_set_g_node* s = set(7);
    join(member, s);
    KLN2_g_node* driver = point(0, 0);
    bond(driver, driven, KLN_DEPENDENCE);
    bond(driver, member, KLN_DEPENDENCE);
    ASSERT_TRUE(driven->dependency_ready());
    system->unknown_list->update_conics();
    EXPECT_EQ(flags_of(driven), KLN2_conic::DIRECTION_KNOWN | KLN2_conic::INFORMATION_KNOWN);
    EXPECT_EQ(flags_of(plain), 0u);
    // The member's effective node is its set, which depends on nothing.
    EXPECT_EQ(flags_of(member), 0u);
    // A fixed conic is not ready.
    static_cast<KLN2_conic*>(driven->full_geometry())->conic_flags = 0;
    driven->fixed_state = 0;
    system->unknown_list->update_conics();
    EXPECT_EQ(flags_of(driven), 0u);
}

} // namespace
