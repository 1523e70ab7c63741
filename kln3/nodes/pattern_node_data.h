#ifndef KLN3_NODES_PATTERN_NODE_DATA_H
#define KLN3_NODES_PATTERN_NODE_DATA_H

// The data of a linear or circular pattern node: the positioning transform
// of a multiplier list, which geometries the pattern moves, the reference
// node that the pattern's direction or axis follows, and the comparison of
// multipliers on a periodic pattern.

#include "kln3/graph/g_node_data.h"
#include "kln3/graph/proto_graph.h"

#include <memory>
#include "kln3/base/g_component.h"
#include "kln3/base/transform_3d.h"

class KLN3_pattern_inc_node_wrapper_list;
class KLN3_star_node;
class KLN3_d_node;
template <typename T> class KLN3_flagged;

class KLN3_API KLN3_pattern_node_data : public KLN3_g_node_data {
public:
    using int_multipliers = Orvane::kln3::utility::v1::vector<int, 16>;
    using double_multipliers = Orvane::kln3::utility::v1::vector<double, 16>;

    explicit KLN3_pattern_node_data(KLN3_g_node* owner);
    KLN3_pattern_node_data(KLN3_g_node* owner, const KLN3_pattern_node_data* other);
    ~KLN3_pattern_node_data() override;

    // The transform of the pattern raised to the first multiplier.
    KLN3_transform_3d pattern_positioning_transform(const double_multipliers& m) override;
    KLN3_transform_3d pattern_positioning_transform(const int_multipliers& m);
    // Sets the pattern from the transform that carries one instance onto the
    // next; false (nothing changed) when the pattern cannot express it.
    bool set_positioning_transform(const int_multipliers& m, const KLN3_transform_3d& t) override;
    bool self_laddering(KLN3_g_node* g, KLN3_g_comp c, int* out, bool flag) override;
    bool self_laddering_equivalent(KLN3_g_node* g, KLN3_g_node* g2, KLN3_g_comp c) override;
    KLN3_g_node* pattern_ref_node() const override { return ref_node_; }
    bool matches_type() const override;
    bool multipliers_match(int a, int b) const override;
    KLN3_pattern_node_data* pattern_node_data() override { return this; }
    const KLN3_pattern_node_data* pattern_node_data() const override { return this; }
    void initialise_data(KLN3_g_node* g) const override;

    void set_pattern_ref_node(KLN3_g_node* r);
    // Whether the pattern's transform changes component c of g.
    bool affected_by_pattern(KLN3_g_node* g, KLN3_g_comp c);
    // Whether the graph already proves that it leaves component c of g.
    bool unaffected_by_pattern(KLN3_g_node* g, KLN3_g_comp c, bool flag);
    // The pattern value measured from the model between the instances of
    // the pattern's stars, then of its patterned dimensions; false and 0
    // when none gives one.
    bool guess_measured_pattern_value(double* value) const;
    // Without a start value from the host the guess becomes the start.
    void set_starting_pattern_value() override;
    int complete_resolve_components() const;
    int exterior_components() const { return 16; }
    // Whether an array pattern using this pattern is still unresolved.
    bool unresolved_array_pattern() const;
    // Tries to make component c of g unaffected by the pattern by adding
    // the relation that makes it so (equivalences and new dimensions are
    // pushed on made); true when g is, or now is, unaffected.
    bool impose_unaffected(KLN3_g_node* g, KLN3_g_comp c,
                           Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>* made);
    bool imply_self_ladder(KLN3_g_node* g, const KLN3_g_component& component,
                           Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>* made) override
    {
        return impose_unaffected(g, static_cast<KLN3_g_comp>(component.value()), made);
    }
    // Replaces the pattern star s by incidence of its end A with the
    // pattern's axis: an intersection for the axial and round kinds, a
    // coincidence of the plane with the axis for kinds with a plane; the
    // star's first arm reports through them and the star goes redundant.
    void impose_incidence_with_axis(KLN3_star_node* s, KLN3_g_comp c);
    // Walks the instances of the pattern from g (each perpendicular to the
    // pattern and not yet marked): the perpendiculars from an instance to a
    // geometry parallel to the pattern repeat one another; the first found
    // is kept in *first, which reports through every later one, and the
    // later ones are pushed on duplicates.
    void remove_occ_perps(KLN3_g_node* g, Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>* visited,
                          KLN3_flagged<KLN3_g_node*>* flag,
                          Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>* duplicates, KLN3_d_node** first);
    // One wrapper per array pattern that uses this pattern; made on first
    // request.
    KLN3_pattern_inc_node_wrapper_list* array_pattern_list();
    // The pattern node's edge for the partitioner (made on first request,
    // owned by the data).
    KLN3_i_edge* edge() const override;

private:
    bool linear() const;
    bool circular() const;

    KLN3_g_node* ref_node_ = nullptr;
    KLN3_pattern_inc_node_wrapper_list* array_list_ = nullptr;
    mutable std::unique_ptr<KLN3_i_edge> edge_;
};

#endif
