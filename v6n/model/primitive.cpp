#include "v6n/model/primitive.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/numerics/piftester.h"
#include "v6n/geometry/world.h"
#include "v6n/model/sarc.h"

VZ_resolution* V6N_primitive::get_res() const
{
    return world_ ? world_->resolution() : nullptr;
}

VZ_box3* V6N_primitive::my_box()
{
    V6N_lock_guard guard(&box_lock_);
    if (!box_set_) {
        set_box();
        box_set_ = true;
    }
    return &box_;
}

VZ_piftester* V6N_face::make_piftester()
{
    return VZ_make_piftester(this);
}

bool V6N_face::point_in_face(bool* inside, VZ_svec* point, bool box_test)
{
    VZ_piftester* tester = make_piftester();
    if (!tester)
        return false;
    tester->box_test = box_test;
    const bool decided = tester->test_point(inside, point);
    // The tester lives in a block of the core memory: destroy it in place
    // and return the block.
    tester->~VZ_piftester();
    V6N_core_memory::singleton().deallocate(tester);
    return decided;
}

VZ_world* V6N_sarc::get_world() const
{
    return face_ ? face_->get_world() : nullptr;
}

VZ_cvec V6N_sarc::start_cvec() const
{
    return edge_ ? edge_->start_cvec() : VZ_cvec();
}

VZ_cvec V6N_sarc::end_cvec() const
{
    return edge_ ? edge_->end_cvec() : VZ_cvec();
}
