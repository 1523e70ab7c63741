#ifndef KLN3_NODES_CL_DEPENDEE_DATA_H
#define KLN3_NODES_CL_DEPENDEE_DATA_H

// What depends on a parametric or spline curve, in order along it: the
// points placed on it at given parameters (through dependence dimensions),
// or a spline's interpolation conditions with their vectors. The curve
// node builds it once (KLN3_g_node::dependee_data) and keeps it.

#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

#include <memory>
#include <vector>

class KLN3_g_node;
class KLN3_h_node;

class KLN3_API KLN3_cl_dependee_data {
public:
    // One dependee: for a spline the condition's node, kind and parameter;
    // otherwise the half-bond of the dependence dimension on the curve,
    // kind 1, and the parameter of the coincident point on the curve.
    struct item {
        void* dependee = nullptr;
        int kind = 1;
        double parameter = 0.0;
    };

    explicit KLN3_cl_dependee_data(KLN3_g_node* curve) : curve(curve) {}
    KLN3_cl_dependee_data(const KLN3_cl_dependee_data&) = delete;
    KLN3_cl_dependee_data& operator=(const KLN3_cl_dependee_data&) = delete;

    // Builds the data of a parametric curve (type 9) from its active
    // dependence dimensions; null for any other kind.
    static KLN3_cl_dependee_data* build(KLN3_g_node* curve);

    void* dependee(int i) const { return items[static_cast<std::size_t>(i)]->dependee; }
    int kind(int i) const { return items[static_cast<std::size_t>(i)]->kind; }
    double parameter(int i) const { return items[static_cast<std::size_t>(i)]->parameter; }
    // For a point dependee: the dependence half-bond and the point node at
    // its other end.
    KLN3_h_node* dependence(int i) const;
    KLN3_g_node* dependent_point(int i) const;
    KLN3_vec_3d first_vector(int i) const { return first_vectors[static_cast<std::size_t>(i)]; }
    KLN3_vec_3d second_vector(int i) const { return second_vectors[static_cast<std::size_t>(i)]; }

    KLN3_g_node* curve;
    void* spline_conditions = nullptr;
    int count = 0;
    std::vector<std::unique_ptr<item>> items;
    bool points_only = true;
    bool has_vectors = false;
    std::vector<KLN3_vec_3d> first_vectors;
    std::vector<KLN3_vec_3d> second_vectors;
};

#endif
