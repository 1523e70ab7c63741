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

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_ray3& l) const
{
    swapped_sides swap(record);
    return extrema(record, l, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_pla3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_sph3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_tor3& t) const
{
    swapped_sides swap(record);
    return extrema(record, t, x);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_pla3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_sph3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_con3& k) const
{
    swapped_sides swap(record);
    return extrema(record, k, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_tor3& t) const
{
    swapped_sides swap(record);
    return extrema(record, t, l);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_con3& k) const
{
    swapped_sides swap(record);
    return extrema(record, k, c);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c, const VZ_tor3& t) const
{
    swapped_sides swap(record);
    return extrema(record, t, c);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_pla3& p) const
{
    swapped_sides swap(record);
    return extrema(record, p, s);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, s);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_con3& k) const
{
    swapped_sides swap(record);
    return extrema(record, k, s);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_pla3& p) const
{
    swapped_sides swap(record);
    return extrema(record, p, y);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k, const VZ_pla3& p) const
{
    swapped_sides swap(record);
    return extrema(record, p, k);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, k);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_pla3& p) const
{
    swapped_sides swap(record);
    return extrema(record, p, t);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_sph3& s) const
{
    swapped_sides swap(record);
    return extrema(record, s, t);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_cyl3& y) const
{
    swapped_sides swap(record);
    return extrema(record, y, t);
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_tor3& t, const VZ_con3& k) const
{
    swapped_sides swap(record);
    return extrema(record, k, t);
}

// The point/cone order passes no direction: a point on the axis is answered
// with one entry standing for its circle of nearest cone points.
int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_con3& k) const
{
    swapped_sides swap(record);
    return extrema(record, k, x, nullptr);
}
