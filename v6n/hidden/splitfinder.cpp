#include "v6n/hidden/splitfinder.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/numerics/piftester.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

namespace {

// Runs a record's destructor in place and returns its block.
template <class T>
void release(T* record)
{
    if (!record)
        return;
    record->~T();
    V6N_core_memory::singleton().deallocate(record);
}

template <class Stack, class T>
void release_all(Stack& stack)
{
    T* record = nullptr;
    while (stack.pop(&record))
        release(record);
}

// Below this length the first derivative tells nothing of the parameter scale.
constexpr double smallest_scale = 1e-20;

} // namespace

VZ_splitfinder::~VZ_splitfinder()
{
    if (!splits_)
        return;
    void* entry = nullptr;
    while (splits_->pop(&entry)) {
        // Every split point is a curve point copied into a core-memory block.
        release(static_cast<VZ_cvec*>(entry));
    }
    release(splits_);
}

void VZ_splitfinder::add_split(const VZ_cvec& point)
{
    if (!splits_)
        splits_ = V6N_core_new<VZ_stack>();
    if (!splits_)
        return;
    VZ_cvec* copy = V6N_core_new<VZ_cvec>(point);
    if (copy)
        splits_->push(copy);
}

VZ_ed_iso_splitfinder::VZ_ed_iso_splitfinder(V6N_sarc* the_arc, const VZ_isopar& the_line)
    : start(the_arc && the_arc->edge() ? the_arc->edge()->start_cvec() : VZ_cvec()),
      end(the_arc && the_arc->edge() ? the_arc->edge()->end_cvec() : VZ_cvec()),
      arc(the_arc),
      line(the_line),
      scale_(1.0)
{
    if (!arc)
        return;
    // With the tolerant algorithm the usable ends are the arc's clipped ones.
    const VZ_world* world = arc->get_world();
    if (world && world->tolerant_algorithm()) {
        start = V6N_sarc_clipped_start_cvec(arc);
        end = V6N_sarc_clipped_end_cvec(arc);
    }

    VZ_surface* surface = arc->face() ? arc->face()->surface() : nullptr;
    if (!surface)
        return;
    VZ_svec p;
    if (!surface->mid_svec(&p, false))
        return;
    // Onto the line, keeping the other parameter of the middle point. Kind 0
    // holds u; kind 1, and the kind of neither, hold v.
    if (line.kind == VZ_isopar::VZ_ISOPAR_V_RUNS) {
        const double v = p.v();
        p.set(surface, line.value, v);
    } else {
        const double u = p.u();
        p.set(surface, u, line.value);
    }
    if (!p.prepare_derivs(1))
        return;
    const VZ_vec3& d = line.kind == VZ_isopar::VZ_ISOPAR_V_RUNS ? p.pu() : p.pv();
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    scale_ = length < smallest_scale ? 1.0 : length;
}

VZ_ed_iso_splitfinder::~VZ_ed_iso_splitfinder()
{
    release_all<VZ_splitfinder_csvec_stack, VZ_splitfinder_csvec>(first_records);
    release_all<VZ_splitfinder_csvec_stack, VZ_splitfinder_csvec>(second_records);
}

VZ_tangent_to_eye_splitfinder::~VZ_tangent_to_eye_splitfinder()
{
    release_all<VZ_splitfinder_cvec_stack, VZ_splitfinder_cvec>(first_records);
    release_all<VZ_splitfinder_cvec_stack, VZ_splitfinder_cvec>(second_records);
}
