#ifndef V6N_MODEL_VERTEX_H
#define V6N_MODEL_VERTEX_H

// A vertex: the model object at the end of an edge, at the apex of a face,
// or a free point the engine makes for a computation. Its geometry is one
// point held in the owning set's frame. Its topology (the edges that meet at
// it, the face whose apex it is) lives in its assembly-motion record, made
// on first use.

#include <cstdint>

#include "v6n/model/edge.h"
#include "v6n/model/primitive.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_export.h"

class VZ_point;
class V6N_edge_list;
class V6N_face;
class V6N_set;

// The primitive a vertex was made for and the site of the vertex on it; the
// site is kept only for an edge.
class V6N_API V6N_attachment {
public:
    V6N_attachment(V6N_primitive* primitive, V6N_vertex_site site);

    V6N_primitive* primitive() const { return primitive_; }
    V6N_vertex_site site() const { return site_; }

private:
    V6N_primitive* primitive_;
    V6N_vertex_site site_;
};

class V6N_API V6N_vertex : public V6N_primitive {
public:
    // A null master makes the vertex its own master.
    V6N_vertex(V6N_AG* ag, int tag, const VZ_vec3& position, V6N_primitive* attached, V6N_vertex_site site,
               VZ_world* world, V6N_primitive* master);

    // Virtual operations (V6N_primitive's order).
    ~V6N_vertex() override;
    VZ_interval set_depth_box(VZ_view* view) override;
    VZ_box2* set_view_box(VZ_view* view) override;
    VZ_box3* set_box() override;
    V6N_set* owning_set() override;
    V6N_primitive_type identify() const override;
    bool am_i_a(V6N_primitive_type type) const override;
    VZ_geometry* geometry() const override;
    bool measure_tolerance(double* tolerance) override;
    bool is_simplified() const override;
    VZ_transform3* my_transform() const override;
    VZ_transform3* frustum_transform() const override;
    VZ_vec3 clap_sorting_point() override;
    V6N_primitive* stored() override;
    bool jpq_excluded() override;
    bool rnv_excluded() const override;
    bool DBG_check(VZ_view* view) override;

    VZ_point* point() const { return point_; }
    V6N_set* set() const { return set_; }
    void set_set(V6N_set* set);
    void set_set_without_transform(V6N_set* set) { set_ = set; }
    V6N_attachment attachment() const { return attachment_; }

    // Attribute bits.
    std::int32_t attributes_raw() const { return attributes_; }
    void set_attributes_raw(std::int32_t a) { attributes_ = a; }
    bool is_apex() const { return (attributes_ & 1) != 0; }
    void set_apex(bool on) { set_attribute(1, on); }
    bool is_apex0() const { return (attributes_ & 2) != 0; }
    void set_apex0(bool on) { set_attribute(2, on); }
    bool is_iso_vertex() const { return (attributes_ & 4) != 0; }
    void set_iso_vertex(bool on) { set_attribute(4, on); }
    bool is_t_vertex() const { return (attributes_ & 8) != 0; }
    void set_t_vertex(bool on) { set_attribute(8, on); }

    // Topology.
    V6N_edge_list* get_edge_list();
    void edges_at_vertex(V6N_edge_stack* out);
    void edges_at_vertex_on_face(V6N_face* face, V6N_edge_stack* out);
    void faces_at_vertex(V6N_face_stack* faces, V6N_edge_stack* edges);
    bool replace_edge(V6N_edge* old_edge, V6N_edge* replacement);
    bool vind_and_edge(V6N_vertex_site* site, V6N_edge** edge);
    V6N_primitive* application_primitive(V6N_vertex_site* site);
    V6N_face* get_face_data();
    V6N_face* apex_on_face() { return get_face_data(); }
    void set_face_data(V6N_face* face);

    // Geometry.
    VZ_vec3 pvec() const;
    void set_pvec(const VZ_vec3& p);
    bool coincident(const VZ_vec3& p) const;
    bool vec_into_interior(V6N_edge* edge, VZ_vec3& direction);
    int set_view_dependent_data(VZ_view* view);

    V6N_vertex* replicate_vertex(V6N_set* target);

private:
    void set_attribute(std::int32_t bit, bool on)
    {
        if (on)
            attributes_ |= bit;
        else
            attributes_ &= ~bit;
    }
    double depth(VZ_view* view) const;

    VZ_point* point_;
    V6N_set* set_;
    V6N_attachment attachment_;
    std::int32_t attributes_;
};

#endif
