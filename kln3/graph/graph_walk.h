#ifndef KLN3_GRAPH_GRAPH_WALK_H
#define KLN3_GRAPH_GRAPH_WALK_H

// The walk behind all_connected and breadth_first of the graph nodes. It
// runs on an explicit stack of frames, one per node being expanded, so a
// walk along a chain of any length uses no more of the thread's stack than
// a walk of one node; the frames resume in the order a recursive walk would
// take, so the walk data is asked the same questions in the same order.
//
// Depth first, a frame asks its node's questions one by one; each "visit"
// that the walk data accepts pushes the visited node's frame, and the
// asking frame goes on when that frame is done. Breadth first, the same
// frames collect the neighbours of one node into the next layer instead of
// visiting them (dimensions, radius nodes and equations are walked through
// on the spot, since they are not queued).

#include "kln3/base/flag.h"
#include "kln3/include/kln3_export.h"

#include <vector>

class KLN3_all_connected_data;
class KLN3_basic_g_node;
class KLN3_h_node;
class KLN3_hes_node;
class KLN3_node;
class KLN3_v_node;

class KLN3_API KLN3_graph_walk {
public:
    // A depth-first walk (include_passive as all_connected's) or the
    // collection of one node's neighbours into out.
    KLN3_graph_walk(KLN3_all_connected_data* data, bool include_passive);
    KLN3_graph_walk(KLN3_all_connected_data* data, KLN3_flagged<KLN3_basic_g_node*>* out);
    KLN3_graph_walk(const KLN3_graph_walk&) = delete;
    KLN3_graph_walk& operator=(const KLN3_graph_walk&) = delete;

    // Depth first from a basic node (entered through the half-bond or
    // null): false when its visit stopped the walk.
    bool from_node(KLN3_basic_g_node* node, KLN3_h_node* entered_by);
    // Depth first from a value node (dimension, radius node, equation).
    void from_value_node(KLN3_v_node* v);
    // Collects the neighbours of a node that has been visited.
    void collect(KLN3_basic_g_node* node);

    // The breadth-first walk from a geometry node.
    static void breadth_first(KLN3_all_connected_data* data, KLN3_basic_g_node* start);

    // What a frame asks to be visited next.
    enum target_kind { no_target, basic_target, dimension_target, radius_target, equation_target, equal_size_target };
    struct target {
        target_kind kind = no_target;
        KLN3_node* node = nullptr;
        KLN3_h_node* entered = nullptr;
        KLN3_hes_node* link = nullptr;
    };
    enum frame_kind { geometry_frame, p_node_frame, variable_frame, equation_frame, dimension_frame, radius_frame,
                      equal_size_frame };
    struct frame {
        frame_kind kind;
        KLN3_node* node;
        KLN3_h_node* entered;
        int phase = 0;
        int sub = 0;
        int index = 0;
        KLN3_node* cursor = nullptr;
        bool answer = false;
    };

private:
    // Runs the frame stack until it is empty.
    void run();
    // Acts on a target: visits (depth first) or collects (breadth first).
    void reach(const target& t);
    void push_frame(frame_kind kind, KLN3_node* node, KLN3_h_node* entered);
    void push_basic_frame(KLN3_basic_g_node* node, KLN3_h_node* entered);
    // The next target of the top frame; false when the frame is done.
    bool next(frame& f, target& t);
    bool next_geometry(frame& f, target& t);
    bool next_p_node(frame& f, target& t);
    bool next_variable(frame& f, target& t);
    bool next_equation(frame& f, target& t);
    bool next_dimension(frame& f, target& t);
    bool next_radius(frame& f, target& t);
    bool next_equal_size(frame& f, target& t);
    // One bond of a geometry (steps of the far geometry and far variable);
    // removed says the bond is a removed one (no parameter node of its own,
    // no far variable).
    bool next_bond_step(frame& f, KLN3_h_node* h, target& t, bool removed);
    // One radius half-bond's radius node: meet it, then its variable or
    // its equal-size class.
    bool next_radius_step(frame& f, KLN3_node* hr_entry, target& t);

    bool collecting() const { return out_ != nullptr; }

    KLN3_all_connected_data* data_;
    bool include_passive_ = false;
    KLN3_flagged<KLN3_basic_g_node*>* out_ = nullptr;
    std::vector<frame> frames_;
};

#endif
