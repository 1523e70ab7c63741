#ifndef V6N_HIDDEN_SEG_X_SEG_VIEW_H
#define V6N_HIDDEN_SEG_X_SEG_VIEW_H

// The crossings of two curve segments in a parallel view: the pairs of
// points, one on each segment, that lie on one line of sight. A first
// segment (an edge between two of its curve points) and a second one (a
// whole edge, with the plane through it that holds the line of sight when
// it is straight) are loaded, and compute() lists the crossing pairs, or
// tells that the two coincide in the picture.
//
// The segments handled are those of straight and circular edges; a pair of
// other kinds gives no crossings.

#include <vector>

#include "v6n/hidden/cvec.h"
#include "v6n/model/primitive_records.h"
#include "v6n_export.h"

class V6N_edge;
class VZ_view;
class VZ_resolution;

class V6N_API VZ_seg_x_seg_view {
public:
    // The results of compute().
    enum result : int { crossings = 0, overlap = 1, overlap_with_crossings = 2, none = 3 };

    explicit VZ_seg_x_seg_view(const VZ_resolution* res);

    void set_view(const VZ_view* view) { view_ = view; }
    const VZ_view* view() const { return view_; }

    void clear_first_segment_data();
    void clear_second_segment_data();
    // The piece of `edge` between start and end.
    void set_first_edge_segment(V6N_edge* edge, const VZ_cvec* start, const VZ_cvec* end, bool flag);
    // The whole of `edge`; `plane`, when given, holds the edge and the line
    // of sight.
    void set_second_edge_segment(V6N_edge* edge, const VZ_pla3* plane);

    int compute();

    // The crossing pairs of the last compute(): the point on the second
    // segment's edge and the point on the first's.
    int crossing_count() const { return static_cast<int>(on_second_.size()); }
    const VZ_cvec& crossing_on_second(int i) const { return on_second_[i]; }
    const VZ_cvec& crossing_on_first(int i) const { return on_first_[i]; }
    // The end points of either segment that lie on the other one in the
    // picture (when they overlap): the point on the second segment's side
    // and the one on the first's.
    int coincident_end_count() const { return static_cast<int>(end_on_second_.size()); }
    const VZ_vec3& coincident_end_on_second(int i) const { return end_on_second_[i]; }
    const VZ_vec3& coincident_end_on_first(int i) const { return end_on_first_[i]; }

private:
    void add(const VZ_vec3& on_second, const VZ_vec3& on_first);
    int lines(const VZ_ray3& a, const VZ_ray3& b);

    const VZ_resolution* res_;
    const VZ_view* view_;
    V6N_edge* first_edge_;
    VZ_vec3 first_start_;
    VZ_vec3 first_end_;
    bool first_flag_;
    V6N_edge* second_edge_;
    VZ_vec3 second_start_;
    VZ_vec3 second_end_;
    bool has_plane_;
    VZ_pla3 second_plane_;
    std::vector<VZ_cvec> on_second_;
    std::vector<VZ_cvec> on_first_;
    std::vector<VZ_vec3> end_on_second_;
    std::vector<VZ_vec3> end_on_first_;
};

#endif
