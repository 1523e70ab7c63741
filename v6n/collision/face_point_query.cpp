#include "v6n/collision/face_point_query.h"

#include "v6n/geometry/world.h"
#include "v6n/model/face.h"

V6N_face_point_query::V6N_face_point_query(V6N_face* f, VZ_svec* p, double tol) : face(f), point(p), tolerance(tol) {}

bool V6N_face_point_query::classify()
{
    if (!face || !point || !point->prepare_derivs(0))
        return false;
    bool at_vertex = false;
    if (!face->point_on_face_boundary(&on_boundary, point->p(), &nearest, &fin, &at_vertex, nullptr, nullptr, false))
        return false;
    vertex = at_vertex ? 0 : 2;
    if (on_boundary) {
        inside = false;
        return true;
    }
    return face->point_in_face(&inside, point, true);
}

bool V6N_face_point_query::find_near_boundary()
{
    if (!face || !point || !point->prepare_derivs(0))
        return false;
    bool at_vertex = false;
    if (!face->point_on_face_boundary(&on_boundary, point->p(), &nearest, &fin, &at_vertex, nullptr, nullptr, true))
        return false;
    vertex = at_vertex ? 0 : 2;
    return true;
}
