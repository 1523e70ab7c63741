#include "v6n/geometry/tolerance/local_resolution.h"

#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/primitive.h"

VZ_resolution* V6N_local_resolution::global_res() const
{
    return world_ ? world_->resolution() : nullptr;
}

V6N_local_resolution::V6N_local_resolution(double linear, VZ_world* world)
    : saved_resabs_(0.0), saved_resnor_(0.0), saved_surface_normal_res_(0.0), world_(world)
{
    VZ_resolution* res = global_res();
    if (!res) {
        return;
    }
    saved_resabs_ = res->resabs();
    saved_resnor_ = res->resnor();
    saved_surface_normal_res_ = res->surface_normal_res();
    res->resabs(linear);
    res->resnor(saved_resnor_ * linear / saved_resabs_);
}

V6N_local_resolution::V6N_local_resolution(V6N_primitive* p, V6N_primitive* q, bool adjust_linear)
    : saved_resabs_(0.0), saved_resnor_(0.0), saved_surface_normal_res_(0.0), world_(p ? p->get_world() : nullptr)
{
    VZ_resolution* res = p ? p->get_res() : nullptr;
    if (!res) {
        world_ = nullptr;  // nothing to change, nothing to restore
        return;
    }
    saved_resabs_ = res->resabs();
    saved_resnor_ = res->resnor();
    saved_surface_normal_res_ = res->surface_normal_res();
    if (!q) {
        return;
    }
    // The primitives keep their boxes in their own frames: the pair's size
    // is that of the sum of the boxes placed in the world.
    const VZ_res_calculation calc(res);
    auto placed = [&calc](V6N_primitive* primitive) {
        VZ_box3* box = primitive->my_box();
        return box->is_valid() ? calc.aligned_box(VZ_xbox3(*box, primitive->my_transform())) : *box;
    };
    const VZ_box3 sum = placed(p) + placed(q);
    if (!sum.is_valid()) {
        return;
    }
    const double d = sum.diagonal_length();
    if (saved_resabs_ > d) {
        return;
    }
    if (adjust_linear) {
        res->resabs(d * saved_resnor_);
    } else {
        res->resnor(saved_resabs_ / d);
    }
}

V6N_local_resolution::~V6N_local_resolution()
{
    VZ_resolution* res = global_res();
    if (!res) {
        return;
    }
    // Restored unconditionally, also when the constructor changed nothing.
    res->resabs(saved_resabs_);
    res->resnor(saved_resnor_);
    res->surface_normal_res(saved_surface_normal_res_);
}
