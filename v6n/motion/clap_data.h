#ifndef V6N_MOTION_CLAP_DATA_H
#define V6N_MOTION_CLAP_DATA_H

// The records by which the engine and the assembly-motion library describe
// a contact, touching or near miss between two parts: one end of a contact,
// the builder that makes such an end, and a pair of ends. The motion library
// allocates, copies and reads them itself, so their fields keep this order.

#include "v6n/geometry/points/vec_and_parameters.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/pair_instantiation.h"
#include "v6n/model/primitive.h"
#include "v6n_export.h"

class V6N_instance_set;
class VZ_cvec;

// One end of a contact.
class V6N_API V6N_RNV_clap_data {
public:
    // The tolerance of a tolerant edge or vertex at the contact.
    struct V6N_API Tolerance {
        Tolerance() = default;
        Tolerance(bool is_tolerant, double tolerance_value) : tolerant(is_tolerant), value(tolerance_value) {}
        bool tolerant = false;
        double value = 0.0;
        static const Tolerance not_tolerant;
    };

    V6N_RNV_clap_data() = default;

    // Dimension of the contact on this end: 0 a point, 1 a curve, 2 a surface.
    int dim() const { return dimension_; }
    VZ_vec_and_parameters pos() const { return position_; }
    const VZ_vec3& p() const { return position_.position(); }
    // The primitive that carries the contact (vertex, edge or face).
    V6N_primitive* prim() const { return support_; }
    V6N_edge* edge() const { return static_cast<V6N_edge*>(support_); }
    V6N_face* face() const { return static_cast<V6N_face*>(support_); }
    // For a vertex support the face whose apex it is, else the edge it
    // ends; for other supports the support itself.
    V6N_primitive* face_or_edge() const { return face_or_edge_; }
    V6N_vertex_site site() const { return site_; }
    int implied_site() const { return implied_site_; }
    V6N_primitive* prim_at_site() const { return prim_at_site_; }
    V6N_primitive* vertex() const { return prim_at_site_; }
    V6N_NODE* v6n_node() const { return cast_v6n_node(prim_at_site_); }
    bool is_a_free_point() const { return free_point_; }
    bool is_tolerant() const { return tolerance_.tolerant; }
    Tolerance tolerance() const { return tolerance_; }
    V6N_instance_set* inst() const { return inst_; }
    // A vertex when the site is not 0; otherwise the support's own kind.
    bool am_i_a(V6N_primitive_type type) const;

private:
    friend class V6N_RNV_clap_builder;
    friend class V6N_RNV_pair_instantiation;
    // Replaces the support (while a pair is placed for a computation).
    void set_instantiated(V6N_primitive* primitive) { support_ = primitive; }

    int dimension_ = 0;
    VZ_vec_and_parameters position_;
    V6N_primitive* support_ = nullptr;
    V6N_primitive* face_or_edge_ = nullptr;
    V6N_vertex_site site_ = V6N_VERTEX_SITE_NONE;
    int implied_site_ = 0;
    V6N_primitive* prim_at_site_ = nullptr;
    bool free_point_ = false;
    Tolerance tolerance_;
    V6N_instance_set* inst_ = nullptr;
};

// Makes a contact end by value; the setters chain.
class V6N_API V6N_RNV_clap_builder {
public:
    V6N_RNV_clap_builder() = default;
    // A builder started from an existing end.
    static V6N_RNV_clap_builder copy_of(const V6N_RNV_clap_data& end);

    V6N_RNV_clap_builder& support(V6N_primitive* primitive, V6N_instance_set* set);
    // The edge as support at the curve point: the site is the edge's start
    // (-1) or end (1) when the point lies within resabs of it, except on a
    // closed periodic edge, and 0 otherwise.
    V6N_RNV_clap_builder& edge_support(V6N_edge* edge, V6N_instance_set* set, const VZ_cvec& point);
    V6N_RNV_clap_builder& dimension(int d);
    V6N_RNV_clap_builder& contact_site(V6N_vertex_site site);
    V6N_RNV_clap_builder& contact_point(const VZ_vec_and_parameters& position);
    // The end, with its implied site, free-point flag, primitive at site,
    // face or edge and tolerance worked out.
    V6N_RNV_clap_data build() const;

private:
    V6N_RNV_clap_data data_;
};

// Two contact ends with the sets to check and whether the ends were set.
class V6N_API V6N_RNV_clap_pair {
public:
    enum sets_to_check : int {};

    V6N_RNV_clap_pair();
    V6N_RNV_clap_pair(const V6N_RNV_clap_data& first, const V6N_RNV_clap_data& second);
    V6N_RNV_clap_pair(const V6N_RNV_clap_pair&) = default;
    V6N_RNV_clap_pair& operator=(const V6N_RNV_clap_pair&) = default;

    const V6N_RNV_clap_data& first() const { return first_; }
    const V6N_RNV_clap_data& second() const { return second_; }
    // Copies both ends and marks them set.
    void set_claps(const V6N_RNV_clap_data& first, const V6N_RNV_clap_data& second);
    int claps_set() const { return claps_set_; }
    // Both ends as a new builder makes them; check type and flag stay.
    void invalidate();
    sets_to_check check_type() const { return check_type_; }
    void define_check_type(sets_to_check t) { check_type_ = t; }
    // The distance between the two ends' points.
    double distance() const;
    // The ends have the same instance set, and either neither has a
    // primitive at site or both have one with the same original.
    static bool same_primitive(const V6N_RNV_clap_data& a, const V6N_RNV_clap_data& b);
    bool same(const V6N_RNV_clap_pair& other) const;
    bool swapped(const V6N_RNV_clap_pair& other) const;
    bool same_undirected(const V6N_RNV_clap_pair& other) const { return same(other) || swapped(other); }
    // The primitive is one of the two primitives at site.
    bool has_primitive(const V6N_primitive* primitive) const;
    // Both ends have a support and an instance set.
    bool valid() const;

private:
    V6N_RNV_clap_data first_;
    V6N_RNV_clap_data second_;
    sets_to_check check_type_{};
    int claps_set_ = 0;
};

// The two instance sets of a pair placed (and loaded) for one computation,
// for as long as the scope lives; the ends keep their supports, which are
// put back when the scope ends.
class V6N_API V6N_RNV_pair_instantiation : public V6N_JX_pair_instantiation {
public:
    V6N_RNV_pair_instantiation(V6N_RNV_clap_data* first, V6N_RNV_clap_data* second);
    ~V6N_RNV_pair_instantiation() override;

    V6N_instance_set* inst1() const { return first_->inst(); }
    V6N_instance_set* inst2() const { return second_->inst(); }
    VZ_vec_and_parameters pos1() const { return first_->pos(); }
    VZ_vec_and_parameters pos2() const { return second_->pos(); }
    V6N_primitive* prim1() const { return first_->prim_at_site(); }
    V6N_primitive* prim2() const { return second_->prim_at_site(); }

private:
    V6N_primitive* first_support_;
    V6N_primitive* second_support_;
    V6N_RNV_clap_data* first_;
    V6N_RNV_clap_data* second_;
};

#endif
