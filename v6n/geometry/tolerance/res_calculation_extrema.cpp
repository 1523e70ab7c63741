// The mirrored orders of the distance extrema: each swaps the record's
// sides, calls the computing order and swaps them back (also when the call
// is left by an exception), so that points on its first argument still come
// out in points1.

#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

class swapped_sides {
public:
    explicit swapped_sides(VZ_extrema& record) : record_(record) { record_.swap_sides(); }
    ~swapped_sides() { record_.swap_sides(); }
    swapped_sides(const swapped_sides&) = delete;
    swapped_sides& operator=(const swapped_sides&) = delete;

private:
    VZ_extrema& record_;
};

}  // namespace

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_vec3& x) const
{
    swapped_sides swap(record);
    return extrema(record, x, c);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_ray3& l) const
{
    swapped_sides swap(record);
    return extrema(record, l, c);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_pla3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, c);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_sph3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, c);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, c);
}
