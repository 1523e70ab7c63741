#ifndef KLN3_ANALYSIS_TREE_PATH_H
#define KLN3_ANALYSIS_TREE_PATH_H

// A path along a rigid tree of copies: a list of steps, each the transform
// of a pattern-like node raised to a multiplier. Positions and directions
// of a source geometry are carried to the copy at the end of the path,
// either by the path's whole transform or one step after another.

#include "kln3/base/dir_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

#include <vector>

class KLN3_g_node;
class KLN3_g3_globals;

class KLN3_API KLN3_tree_path {
public:
    struct step {
        KLN3_g_node* node;
        int multiplier;
    };

    KLN3_tree_path() = default;

    // Adds a step of node g raised to the multiplier; the flag is kept for
    // the callers that mark reversed steps and changes nothing here.
    void add(KLN3_g_node* g, int multiplier, bool flag);
    const std::vector<step>& steps() const { return steps_; }
    int n_steps() const { return static_cast<int>(steps_.size()); }

    // The transform of one step, and of the whole path (the first step
    // applied first).
    static KLN3_transform_3d step_transform(const step& s);
    KLN3_transform_3d transform() const;

    KLN3_vec_3d transformed_vector(KLN3_g3_globals& g, const KLN3_vec_3d& v) const;
    KLN3_dir_3d transformed_direction(KLN3_g3_globals& g, const KLN3_dir_3d& d) const;
    static KLN3_vec_3d transformed_vector_by_steps(KLN3_g3_globals& g, const KLN3_tree_path& path,
                                                   const KLN3_vec_3d& v);
    static KLN3_dir_3d transform_direction_by_steps(KLN3_g3_globals& g, const KLN3_tree_path& path,
                                                    const KLN3_dir_3d& d);

private:
    std::vector<step> steps_;
};

#endif
