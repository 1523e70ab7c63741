#ifndef V6N_HIDDEN_SIL_H
#define V6N_HIDDEN_SIL_H

// A silhouette of a face in a view: the face it lies on and its curve. A
// silhouette edge of the model stands for one of them.

#include "v6n_export.h"

class V6N_face;
class VZ_curve;

class V6N_API VZ_sil {
public:
    VZ_sil(V6N_face* face, VZ_curve* curve) : face_(face), curve_(curve) {}
    virtual ~VZ_sil() {}

    V6N_face* face() const { return face_; }
    VZ_curve* curve() const { return curve_; }

private:
    V6N_face* face_;
    VZ_curve* curve_;
};

#endif
