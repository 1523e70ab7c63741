#ifndef V6N_HIDDEN_FACE_DATA_H
#define V6N_HIDDEN_FACE_DATA_H

// The hidden-line record of a face for one instance set: the face's
// orientation in the view (4 while not computed) and the cached copies of
// its view extents (depth interval, view box, tangent range).

#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/view/tangent_range.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_face_data {
public:
    explicit VZ_face_data(const VZ_resolution* res);

    int orientation = 4;
    VZ_interval depth;
    VZ_box2 view_box;
    VZ_tangent_range tangent_range;
};

#endif
