#ifndef V6N_MODEL_SARC_H
#define V6N_MODEL_SARC_H

// An arc of a face's boundary: the use of one edge by one face. Its start
// and end are the edge's, or, where the arc has been clipped against its
// neighbours, the clipped points.

#include "v6n/hidden/cvec.h"
#include "v6n_export.h"

class V6N_edge;
class V6N_face;
class VZ_world;

class V6N_API V6N_sarc {
public:
    V6N_sarc(V6N_edge* edge, V6N_face* face) : edge_(edge), face_(face), type_(1) {}

    V6N_edge* edge() const { return edge_; }
    V6N_face* face() const { return face_; }
    // The world of the arc's face.
    VZ_world* get_world() const;

    // 0 for an arc whose usable ends are its clipped points.
    int type() const { return type_; }
    void set_type(int type) { type_ = type; }
    VZ_cvec start_cvec() const;
    VZ_cvec end_cvec() const;
    VZ_cvec start_clip_cvec() const { return start_clip_; }
    VZ_cvec end_clip_cvec() const { return end_clip_; }
    void set_clip_cvecs(const VZ_cvec& start, const VZ_cvec& end)
    {
        start_clip_ = start;
        end_clip_ = end;
    }

private:
    V6N_edge* edge_;
    V6N_face* face_;
    int type_;
    VZ_cvec start_clip_;
    VZ_cvec end_clip_;
};

#endif
