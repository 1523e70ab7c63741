#ifndef V6N_MODEL_EDGE_SWEEP_CONTACT_H
#define V6N_MODEL_EDGE_SWEEP_CONTACT_H

// Edge contacts of an instance set moving along a straight path. Seen along
// the direction of motion, a moving edge meets another edge exactly where
// their images cross; how far the moving edge must travel to reach the
// other edge there gives a ratio of the path, and the earliest such ratio is
// the first edge contact. When no pair of edges gives one, each edge is asked
// whether it passes through the other set. The result narrows the caller's
// ratio bounds.

#include "v6n/core/keyed_table.h"
#include "v6n/core/stack.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"
#include "v6n/model/typed_stacks.h"
#include "v6n_export.h"

class VZ_world;
class V6N_ratio_bounds;
class V6N_instance_set;
class V6N_set;
class V6N_path;
class V6N_edge;
class V6N_face;

class V6N_API V6N_edge_sweep_contact {
public:
    // `others`: the other side's edges to test against; `others_second`: the
    // edges whose sets the fallback tests; `lookup`: the other side's edges
    // per instance set, for the refinement; `silhouettes`: receives the
    // silhouettes made here (may be null).
    V6N_edge_sweep_contact(VZ_world* world, V6N_ratio_bounds* bounds, V6N_instance_set* moving, V6N_path* path,
                           V6N_edge_stack* others, V6N_edge_stack* others_second, V6N_set_edge_stack_table* lookup,
                           VZ_stack* silhouettes);
    V6N_edge_sweep_contact(const V6N_edge_sweep_contact&) = delete;
    V6N_edge_sweep_contact& operator=(const V6N_edge_sweep_contact&) = delete;

    // True when a contact earlier than the caller's bounds was found.
    bool compute();
    // The moving set's candidate edges (and silhouettes); false when a
    // silhouette could not be made. any_face tells whether a face of the
    // moving set was considered.
    bool collect_candidates(bool* any_face);
    // Whether the moving edge a reaches the other edge b before the best
    // ratio so far: the points of the contact and its ratio are written.
    bool test_pair(V6N_edge* a, V6N_edge* b, VZ_cvec* on_moving, VZ_cvec* on_other, double* best_ratio,
                   bool* tangent);
    // Whether the moving edge a, at p, reaches the other edge b at q before
    // the ratio bound; the ratio goes to *ratio.
    bool accept_contact(const VZ_vec3& p, const VZ_vec3& q, double bound, double* ratio, V6N_edge* a, V6N_edge* b);
    // Narrows the caller's bounds by splitting the best edges against the
    // other side.
    void refine();

    bool found() const { return found_; }
    bool tangent() const { return tangent_; }
    double best_ratio() const { return best_ratio_; }
    double path_length() const { return path_length_; }
    V6N_edge* best_moving_edge() const { return best_moving_; }
    V6N_edge* best_other_edge() const { return best_other_; }
    const VZ_cvec& moving_point() const { return on_moving_; }
    const VZ_cvec& other_point() const { return on_other_; }
    const VZ_stack& candidates() const { return candidates_; }
    const VZ_view& view() const { return view_; }
    const VZ_box3& moving_box() const { return moving_box_; }

private:
    // The plane through a straight edge that holds the view direction.
    bool plane_along_view(V6N_edge* edge, VZ_pla3* plane);
    // The fallback: each edge asked whether it passes through the other set.
    bool pass_through_sets();
    // The box of a set carried over the path (backwards when `backwards`).
    VZ_box3 swept_box(V6N_set* set, bool backwards);

    VZ_world* world_;
    V6N_ratio_bounds* bounds_;
    V6N_instance_set* moving_;
    V6N_set* reference_;
    V6N_path* path_;
    V6N_edge_stack* others_;
    V6N_edge_stack* others_second_;
    V6N_set_edge_stack_table* lookup_;
    VZ_stack* silhouettes_;
    VZ_box3 moving_box_;
    double path_length_;
    VZ_view view_;
    VZ_stack candidates_;
    V6N_edge* best_moving_;
    V6N_edge* best_other_;
    double best_ratio_;
    VZ_cvec on_moving_;
    VZ_cvec on_other_;
    bool found_;
    bool tangent_;
    VZ_vec3 direction_;
};

#endif
