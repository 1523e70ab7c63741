#ifndef KLN3_NODES_D_NODE_REPLICATE_H
#define KLN3_NODES_D_NODE_REPLICATE_H

// Copies of dimensions between rigid copies of their geometries. A mapper
// carries positions and directions of a source geometry onto its copy; the
// senses of the copied dimension (half spaces, alignment, surface
// orientation) are exchanged for ends whose sense the mapping reverses, and
// the help points are carried across.

#include "kln3/base/dir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_help_point;
class KLN3_i_partition;
class KLN3_tree_path;

class KLN3_API KLN3_d_node_replicate : public KLN3_GLOBALS_ACCESSOR {
public:
    KLN3_d_node_replicate(KLN3_kln3_globals& g, KLN3_i_partition* partition)
        : KLN3_GLOBALS_ACCESSOR(g), partition_(partition)
    {
    }
    virtual ~KLN3_d_node_replicate() = default;

    // The position on the copy that corresponds to position p of a source
    // geometry.
    virtual void replicated_vector(KLN3_vec_3d* out, const KLN3_vec_3d& p) = 0;
    // The same for a direction.
    virtual void replicated_direction(KLN3_dir_3d* out, const KLN3_dir_3d& d) = 0;

    // Carries the source help point (on the source geometry) onto the new
    // help point (on the new geometry): (u, v) parameters are copied,
    // positions mapped, and the angle of a position-less help point on a
    // cone or torus kept relative to the mapped reference frame. False when
    // nothing could be carried.
    bool replicate_help_point(KLN3_g_node* source, KLN3_help_point* source_hp, KLN3_g_node* copy,
                              KLN3_help_point* new_hp);

    // The senses of the copy, given the source's and the sign of each end
    // (+1 the mapping keeps that end's sense, -1 it reverses it, 0 no
    // matter). Half spaces 1 and 2 belong to the first end, 3 and 4 to the
    // second; the alignment and surface orientation are only carried while
    // the partition keeps senses (status bit 10).
    static int replicated_half_space(int source, int first_sign, int second_sign);
    static int replicated_alignment(int source, int first_sign, int second_sign, bool keeps_senses);
    static int replicated_surface_orientation(int source, int first_sign, int second_sign, bool first_plane,
                                              bool second_plane, bool keeps_senses);

    KLN3_i_partition* partition() const { return partition_; }

private:
    KLN3_i_partition* partition_;
};

// The mapper of the ladder classes: positions and directions follow a tree
// path, either step by step (the path of a ladder class) or by the path's
// whole transform (the path of the implied-bond adder of ladders). Exactly
// one of the two is given; neither is owned.
class KLN3_API KLN3_d_node_ladder_replicate : public KLN3_d_node_replicate {
public:
    KLN3_d_node_ladder_replicate(KLN3_kln3_globals& g, KLN3_i_partition* partition, const KLN3_tree_path* step_path,
                                 const KLN3_tree_path* path)
        : KLN3_d_node_replicate(g, partition), step_path_(step_path), path_(path)
    {
    }

    void replicated_vector(KLN3_vec_3d* out, const KLN3_vec_3d& p) override;
    void replicated_direction(KLN3_dir_3d* out, const KLN3_dir_3d& d) override;

private:
    const KLN3_tree_path* step_path_;
    const KLN3_tree_path* path_;
};

#endif
