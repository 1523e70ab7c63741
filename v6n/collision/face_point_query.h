#ifndef V6N_COLLISION_FACE_POINT_QUERY_H
#define V6N_COLLISION_FACE_POINT_QUERY_H

// The classification of one surface point against one face: on the face's
// boundary (with the nearest boundary point, its fin and whether it is at a
// vertex), else inside or outside the face.

#include "v6n/geometry/points/svec.h"
#include "v6n/hidden/cvec.h"
#include "v6n_export.h"

class V6N_face;
class V6N_fin;

class V6N_API V6N_face_point_query {
public:
    // A tolerance of -1 means the resolution's.
    V6N_face_point_query(V6N_face* face, VZ_svec* point, double tolerance = -1.0);

    // On the boundary, or else inside or outside; false when the point
    // could not be classified.
    bool classify();
    // The nearest boundary point within the tolerances of the face and its
    // tolerant geometry; false when the search could not be made.
    bool find_near_boundary();

    V6N_face* face;
    VZ_svec* point;
    double tolerance;
    bool on_boundary = false;
    bool inside = false;
    VZ_cvec nearest;
    V6N_fin* fin = nullptr;
    // 2 when the point is not at a vertex.
    int vertex = 2;
};

#endif
