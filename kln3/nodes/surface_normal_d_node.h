#ifndef KLN3_NODES_SURFACE_NORMAL_D_NODE_H
#define KLN3_NODES_SURFACE_NORMAL_D_NODE_H

// A directed geometry along the normal of a surface at a free point of the
// surface (dimension type 61). The node keeps the sense of the normal it
// follows: 1 along it, -1 against it, 0 until it is first initialised.

#include "kln3/base/vec_3d.h"
#include "kln3/nodes/d_node.h"

class KLN3_hal_node;
class KLN3_p_node;

class KLN3_API KLN3_surface_normal_d_node : public KLN3_d_node {
public:
    static constexpr int surface_normal_type = 61;
    // The alignment of the host's dimension data.
    static constexpr int alignment_not_specified = 0;
    static constexpr int alignment_align = 1;
    static constexpr int alignment_anti_align = 2;

    // The host form between g1 and g2; the sense is taken from the host's
    // alignment (alignment_align, alignment_anti_align), or for an
    // unspecified one from the directions when the node is initialised.
    KLN3_surface_normal_d_node(KLN3_kln3_globals& g, void* application, KLN3_basic_g_node* g1,
                               KLN3_basic_g_node* g2, int c1, int c2, KLN3_node_list* list,
                               KLN3_base_frustum* frustum, int alignment);
    // The system form: no sense until initialised.
    KLN3_surface_normal_d_node(KLN3_kln_globals& g, KLN3_node_list* list, int alignment);

    KLN3_surface_normal_d_node* my_surface_normal_d_node() { return this; }
    bool alignable() override { return true; }
    int alignment() override { return alignment_; }

    // The sense: 1 for along the normal, 2 against; for an unspecified
    // alignment 1 when d . n > 0, else -1.
    static int initial_alignment(int alignment, const KLN3_vec_3d& d, const KLN3_vec_3d& n);
    // Takes the sense from the direction d of the other geometry and the
    // surface normal n (the z direction when the surface has none).
    void initialise_alignment(const KLN3_vec_3d& d, const KLN3_vec_3d* n);
    int normal_alignment() const { return normal_alignment_; }
    bool aligned() const { return normal_alignment_ == 1; }
    // From the direction-alignment signs of the two alignment ends.
    void update_alignment_from_directions(int sign1, int sign2) { normal_alignment_ = sign1 * sign2; }

    // 1 constraint on a sweep or spin surface (types 12, 13), else 2.
    using KLN3_d_node::set_n_constraints;
    void set_n_constraints();
    // True on a spin surface (type 13).
    bool implied_intersect();

    // The accuracy of the constraint measured from the other geometry's
    // direction d, the surface normal n at the help point and the distance
    // from the other geometry's line to that point: 0 exact, 1 within the
    // resolutions, 2 not satisfied.
    int accuracy(const KLN3_vec_3d& d, const KLN3_vec_3d& n, double distance) const;

    // Erases the link to the alignment node with the dimension.
    void erase() override;
    // The link to the alignment node that pre-processing gives the
    // dimension, or null.
    KLN3_hal_node* hal_node() const { return hal_node_; }
    // Erases the dimension's own link (whatever h is) and forgets it.
    void delete_hal_node(KLN3_hal_node* h);
    // The geometry that stands for g where directions are aligned: the
    // alignment node's geometry node when g is a curved surface (sweep,
    // spin, parametric or spline surface, torus or cone) with a parameter
    // node for this dimension that has an alignment node; otherwise g.
    KLN3_g_node* alignment_end(KLN3_g_node* g);
    // Gives the dimension its alignment node: a line through the surface
    // point of its parameter node (made when missing) along the surface
    // normal there, in the surface's alignment list. False when the
    // surface cannot be evaluated.
    bool allocate_alignment_node();
    // The parameter node of g for this dimension, or null.
    KLN3_p_node* parameter_node_of(KLN3_g_node* g);

private:
    // The geometry type of each end's original geometry (-1 for none).
    int end_type(bool first) const;

    int alignment_;
    int normal_alignment_ = 0;
    KLN3_hal_node* hal_node_ = nullptr;
};

#endif
