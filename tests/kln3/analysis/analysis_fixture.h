#ifndef TESTS_KLN3_ANALYSIS_ANALYSIS_FIXTURE_H
#define TESTS_KLN3_ANALYSIS_ANALYSIS_FIXTURE_H

// One internal dimension system with its per-system geometry globals, so
// that the transform switch can be set, and helpers for rigid transforms.

#include <cmath>
#include <random>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

struct analysis_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals globals{&unshared, &g3_unshared, &idimsys, &system};

    void set_status(KLN3_at_status s) { KLN3_set_transform_switch(globals, s); }
};

// Random rigid transforms from a recorded seed.
struct random_transforms {
    explicit random_transforms(unsigned seed) : engine(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine); }
    KLN3_vec_3d point() { return KLN3_vec_3d(uniform(-10, 10), uniform(-10, 10), uniform(-10, 10)); }
    KLN3_transform_3d next()
    {
        KLN3_vec_3d axis;
        do {
            axis = KLN3_vec_3d(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        } while (axis.length() < 0.1);
        const double angle = uniform(-3.0, 3.0);
        KLN3_transform_3d t;
        t.set_rotation(nullptr, point(), small_normal(axis), std::sin(angle), std::cos(angle));
        t.then_translate(point());
        return t;
    }
    std::mt19937 engine;
};

// Largest difference between the images of a few fixed points: two rigid
// transforms that agree on four points in general position are equal.
inline double transform_gap(const KLN3_transform_3d& a, const KLN3_transform_3d& b)
{
    static const KLN3_vec_3d probes[4] = {KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(3, 0, 0),
                                          KLN3_vec_3d(0, 3, 0), KLN3_vec_3d(0, 0, 3)};
    double worst = 0.0;
    for (const KLN3_vec_3d& p : probes) {
        KLN3_vec_3d pa = p, pb = p;
        a.apply(&pa);
        b.apply(&pb);
        worst = std::fmax(worst, (pa - pb).length());
    }
    return worst;
}

inline bool is_identity(const KLN3_transform_3d& t, double tol = 1e-12)
{
    return transform_gap(t, KLN3_transform_3d()) < tol;
}

#endif
