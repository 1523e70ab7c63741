#include "v6n/geometry/numerics/piftester.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"

namespace {

const VZ_resolution* face_res(V6N_face* face)
{
    return face ? face->get_res() : nullptr;
}

} // namespace

// The tests of the testers belong to the engine's numerics; until they are
// built every tester leaves the point undecided.
bool VZ_rs_piftester::test_point(bool*, VZ_svec*)
{
    return false;
}

bool VZ_sp_piftester::test_point(bool*, VZ_svec*)
{
    return false;
}

bool VZ_gs_piftester_open::test_point(bool*, VZ_svec*)
{
    return false;
}

bool VZ_gs_piftester_closed::test_point(bool*, VZ_svec*)
{
    return false;
}

bool VZ_gs_piftester_pinched::test_point(bool*, VZ_svec*)
{
    return false;
}

bool VZ_gs_piftester_any::test_point(bool*, VZ_svec*)
{
    return false;
}

VZ_sp_piftester::VZ_sp_piftester(V6N_face* face)
    : VZ_piftester(face),
      view(face_res(face)),
      has_interior_point(false),
      interior_point(),
      work_plane(),
      work_ray(),
      first_tally(face_res(face)),
      silhouette_plane(),
      silhouette_circle(),
      second_tally(face_res(face)),
      enter_leave(face_res(face))
{
}

VZ_gs_piftester_closed::VZ_gs_piftester_closed(V6N_face* face)
    : VZ_gs_piftester(face),
      work_point(face ? face->surface() : nullptr, 0.0, 0.0),
      first(),
      second(),
      tally(face_res(face)),
      sense(0)
{
    // Without parameter properties both records keep their initial values.
    make_directions(&first, &second);
}

bool VZ_gs_piftester::make_directions(VZ_pif_direction* first, VZ_pif_direction* second)
{
    VZ_surface* surface = face ? face->surface() : nullptr;
    if (!surface)
        return false;
    VZ_geometry::parameter_property_type u_type{}, v_type{};
    double u_low = 0, u_high = 0, u_period = 0, v_low = 0, v_high = 0, v_period = 0;
    int ends = 0;
    if (!surface->parameter_property(&u_type, &u_low, &u_high, &u_period, &v_type, &v_low, &v_high, &v_period, &ends))
        return false;

    const bool u_both_ends = (ends & VZ_SINGULAR_U_LOW) && (ends & VZ_SINGULAR_U_HIGH);
    const bool v_both_ends = (ends & VZ_SINGULAR_V_LOW) && (ends & VZ_SINGULAR_V_HIGH);
    auto fill = [](VZ_pif_direction& d, VZ_isopar::type kind, double held, int type, bool both_ends, bool low_end,
                   double period, double low, double high) {
        d.iso = VZ_isopar(kind, held);
        d.open = type != VZ_geometry::VZ_PARAMETER_PERIODIC && type != VZ_geometry::VZ_PARAMETER_CLOSED && !both_ends;
        d.sign = d.open && low_end ? -1 : 1;
        d.type3 = type == VZ_geometry::VZ_PARAMETER_CLOSED;
        d.periodic = type == VZ_geometry::VZ_PARAMETER_PERIODIC;
        d.period = period;
        d.sample = 0.55 * low + 0.45 * high;
        d.hit = false;
    };
    // u runs along the line v = v low; v runs along the line u = u low.
    VZ_pif_direction u_record, v_record;
    fill(u_record, VZ_isopar::VZ_ISOPAR_U_RUNS, v_low, u_type, u_both_ends, (ends & VZ_SINGULAR_U_LOW) != 0, u_period,
         u_low, u_high);
    fill(v_record, VZ_isopar::VZ_ISOPAR_V_RUNS, u_low, v_type, v_both_ends, (ends & VZ_SINGULAR_V_LOW) != 0, v_period,
         v_low, v_high);
    if (!v_record.open && (u_record.open || (v_both_ends && !u_both_ends))) {
        *first = u_record;
        *second = v_record;
    } else {
        *first = v_record;
        *second = u_record;
    }
    return true;
}

VZ_piftester* VZ_make_piftester(V6N_face* face)
{
    VZ_surface* surface = face ? face->surface() : nullptr;
    if (surface && surface->is_ruled())
        return V6N_core_new<VZ_rs_piftester>(face);
    if (surface && surface->am_i_a(VZ_GEOMETRY_SPHERE))
        return V6N_core_new<VZ_sp_piftester>(face);
    return V6N_core_new<VZ_gs_piftester_any>(face);
}

VZ_cvec V6N_sarc_clipped_start_cvec(V6N_sarc* arc)
{
    return arc->type() != 0 ? arc->start_cvec() : arc->start_clip_cvec();
}

VZ_cvec V6N_sarc_clipped_end_cvec(V6N_sarc* arc)
{
    return arc->type() != 0 ? arc->end_cvec() : arc->end_clip_cvec();
}
