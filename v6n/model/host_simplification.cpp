#include "v6n/model/host_simplification.h"

#include <cmath>
#include <string>

#include "v6n/core/core_memory.h"
#include "v6n/debug/journal.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/model/conical_face.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/planar_face.h"
#include "v6n/model/surface_sample_grid.h"
#include "v6n/model/toroidal_face.h"

namespace {

// Result codes of the surface recogniser.
constexpr int result_plane = 1;
constexpr int result_cylinder = 2;
constexpr int result_cone = 3;
constexpr int result_sphere = 4;
constexpr int result_torus = 5;

// Codes of the isoline classification.
constexpr int class_cylinder = 1;
constexpr int class_cone = 2;
constexpr int class_sphere = 3;
constexpr int class_torus = 4;
constexpr int class_plane = 5;
constexpr int class_swept = 6;
constexpr int class_spun = 7;
constexpr int class_pipe = 8;

bool parallel_sq(const VZ_vec3& a, const VZ_vec3& b, const VZ_resolution* res)
{
    return (a * b).sq() < res->resnor_squared();
}

void report(const char* entry, const char* lead, const char* name, VZ_world* world)
{
    if (!world || world->application_data_checking() <= 0)
        return;
    V6N_journal_file* file = world->jfile(0, true);
    if (!file)
        return;
    const std::string text = std::string(lead) + name;
    VZ_JOURNAL journal(file, entry, nullptr, false);
    journal.application_info_message(file, text.c_str(), 1);
}

// A direction or a ray found in world space, brought into the frame of the
// surface.
VZ_vec3 direction_in_surface_frame(VZ_surface* surface, const VZ_vec3& d)
{
    VZ_vec3 out = d;
    const VZ_transform3* t = surface->my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply_inverse_rotation(&out, false);
    return out;
}

VZ_ray3 ray_in_surface_frame(VZ_surface* surface, const VZ_ray3& r)
{
    VZ_vec3 p = r.point();
    const VZ_transform3* t = surface->my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply_inverse(&p);
    return VZ_ray3(p, direction_in_surface_frame(surface, r.direction()));
}

// The family classification of a surface: each isoline family walked over
// the grid as far as both stay consistent.
bool families_from_grid(V6N_surface_sample_grid& grid, const VZ_resolution* res, V6N_isoline_family* first,
                        V6N_isoline_family* second)
{
    const int n = grid.size();
    VZ_vec3* points = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n > 0 ? n : 1));
    if (!points)
        return false;
    for (int i = 0; i < n; ++i) {
        const bool ok_first = grid.row(i, &points) && V6N_classify_isoline(points, n, first, res);
        const bool ok_second = ok_first && grid.column(i, &points) && V6N_classify_isoline(points, n, second, res);
        if (i < n - 1) {
            if (!first->consistent) {
                V6N_core_delete_array(points);
                return false;
            }
            if (!(second->consistent && ok_first && ok_second))
                break;
        }
    }
    V6N_core_delete_array(points);
    return true;
}

}  // namespace

// ---- Reports ------------------------------------------------------------------------

void V6N_report_edge_simplification(const char* curve_name, VZ_world* world)
{
    report("report_edge_simplification", "Treating generic edge as ", curve_name, world);
}

void V6N_report_face_simplification(const char* surface_name, VZ_world* world)
{
    report("report_face_simplification", "Treating generic face as ", surface_name, world);
}

// ---- Edges ------------------------------------------------------------------------------

bool V6N_analytic_curve_matches_track(VZ_curve* analytic, VZ_cvec* a, VZ_cvec* b, VZ_track* track, VZ_cvec* start,
                                      VZ_cvec* end)
{
    VZ_cvec s = *start;
    VZ_cvec e = *end;
    if (!s.t_is_set())
        track->parameterise_cvec(&s);
    if (!e.t_is_set())
        track->parameterise_cvec(&e);
    if (!s.t_is_set() || !e.t_is_set())
        return false;
    const VZ_cvec on_track(track, s.t() + 0.45 * (e.t() - s.t()), 0);
    VZ_cvec on_analytic;
    if (!analytic->interior_point(a, b, 0.45, &on_analytic, 0))
        return false;
    return VZ_res_calculation(track->get_res()).coincident(on_track.pvec(), on_analytic.pvec());
}

bool V6N_simplify_generic_edge(V6N_edge** edge, VZ_world* world, VZ_cvec* start, VZ_cvec* end, bool* exact,
                               bool delete_old)
{
    const int mode = world ? world->curve_simplification() : V6N_CURVE_SIMPLIFICATION_OFF;
    if (mode != V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED && mode != V6N_CURVE_SIMPLIFICATION_ALL)
        return false;
    V6N_edge* old = edge ? *edge : nullptr;
    auto* track = old ? dynamic_cast<VZ_track*>(old->curve()) : nullptr;
    if (!track || !start || !end)
        return false;
    const VZ_resolution* res = world->resolution();
    bool is_line = false, is_circle = false, is_planar = false;
    VZ_vec3 point, direction;
    double radius = 0.0;
    if (!track->simplify(start, end, &is_line, &is_circle, &is_planar, &point, &direction, &radius, res))
        return false;
    const VZ_vec3 p0 = start->pvec();
    const VZ_vec3 p1 = end->pvec();
    V6N_edge* made = nullptr;
    bool fit = false;
    if (is_line) {
        VZ_line* line = V6N_core_new<VZ_line>(world, point, direction);
        if (!line)
            return false;
        VZ_cvec a(line, p0);
        VZ_cvec b(line, p1);
        fit = V6N_analytic_curve_matches_track(line, &a, &b, track, start, end);
        if (!fit && mode != V6N_CURVE_SIMPLIFICATION_ALL) {
            V6N_core_delete(line);
            return false;
        }
        V6N_report_edge_simplification("line", world);
        made = V6N_core_new<V6N_linear_edge>(old->get_ap(), old->get_tag(), line, &a, &b, world, nullptr);
        if (!made) {
            V6N_core_delete(line);
            return false;
        }
    } else if (is_circle && radius < res->resabs() / res->resnor()) {
        // The circle runs the way the edge does: its direction of travel at
        // the start, (start - centre) x normal, follows the track's.
        VZ_cvec s = *start;
        if (!s.t_is_set())
            track->parameterise_cvec(&s);
        const VZ_vec3 travel = track->tangent(&s);
        if (((p0 - point) * direction).dot(travel) < 0.0)
            direction = -direction;
        VZ_circle* circle = V6N_core_new<VZ_circle>(world, point, direction, VZ_unit_vector(p0 - point), radius);
        if (!circle)
            return false;
        VZ_cvec a(circle, p0);
        circle->parameterise_cvec(&a);
        VZ_cvec b(circle, p1);
        fit = V6N_analytic_curve_matches_track(circle, &a, &b, track, start, end);
        if (!fit && mode != V6N_CURVE_SIMPLIFICATION_ALL) {
            V6N_core_delete(circle);
            return false;
        }
        V6N_report_edge_simplification("circle", world);
        made = V6N_core_new<V6N_circular_edge>(old->get_ap(), old->get_tag(), circle, &a, &b, world, nullptr);
        if (!made) {
            V6N_core_delete(circle);
            return false;
        }
    } else {
        return false;
    }
    made->copy_tolerant_vertex_data(*old);
    if (delete_old)
        V6N_core_delete(old);
    *edge = made;
    if (exact)
        *exact = fit;
    return true;
}

// ---- Isolines ---------------------------------------------------------------------------

bool V6N_classify_isoline(const VZ_vec3* P, int k, V6N_isoline_family* R, const VZ_resolution* res)
{
    if (k < 3)
        return false;
    const VZ_res_calculation calc(res);
    const double resabs = res->resabs();
    const double resnor = res->resnor();
    const VZ_vec3 d = VZ_unit_vector(P[1] - P[k - 2]);
    const VZ_vec3 o = P[k / 2];
    const VZ_ray3 chord(o, d);

    // Straight while every point lies on the chord's line; the normal of the
    // isoline's plane from the first point off it (a point after the first
    // when there is one).
    bool straight = true;
    VZ_vec3 N;
    int off = -1;
    for (int j = 0; j < k; ++j) {
        if (calc.distance_to_vec(chord, P[j]) < resabs)
            continue;
        if (off < 0)
            off = j;
        if (j > 0) {
            N = VZ_unit_vector(d * (P[j] - o));
            break;
        }
    }
    if (off >= 0) {
        straight = false;
        if (N.sq() == 0.0)
            N = VZ_unit_vector(d * (P[off] - o));
    }

    bool planar = straight;
    if (!straight) {
        const VZ_pla3 plane(o, N);
        planar = true;
        for (int j = 1; j < k && planar; ++j)
            planar = calc.distance_to_vec(plane, P[j]) < resabs;
    }
    bool circle = false;
    VZ_cir3 fitted;
    if (planar && !straight && VZ_circle_through_three_points(P[1], P[k / 2], P[k - 2], fitted, res)) {
        circle = true;
        for (int j = 0; j < k && circle; ++j)
            circle = calc.coincident(fitted, P[j]);
    }

    R->all_straight = R->all_straight && straight;
    R->all_circles = R->all_circles && circle;
    if (!planar) {
        R->consistent = false;
    } else if (R->all_circles) {
        const VZ_vec3& c = fitted.centre();
        const VZ_vec3& m = fitted.axis();
        const double r = fitted.radius();
        if (!R->seen) {
            R->first_radius = r;
            R->reference_point = c;
            R->reference_normal = m;
            R->reference_set = true;
        } else {
            const VZ_vec3 join = c - R->reference_point;
            if (join.length() >= resabs) {
                const VZ_vec3 u = VZ_unit_vector(join);
                R->in_plane = R->in_plane && std::fabs(u.dot(R->reference_normal)) < resnor;
                R->coaxial = R->coaxial && parallel_sq(u, R->reference_normal, res);
            } else {
                R->coaxial = R->normals_parallel && parallel_sq(R->reference_normal, m, res);
            }
            R->same_radius = R->same_radius && std::fabs(R->first_radius - r) < resabs;
            R->normals_parallel = R->normals_parallel && parallel_sq(R->reference_normal, m, res);
        }
    } else if (R->all_straight) {
        if (!R->seen) {
            R->first_direction = d;
            R->reference_point = o;
        } else {
            R->parallel = R->parallel && parallel_sq(R->first_direction, d, res);
            if (!R->reference_set) {
                R->reference_normal = VZ_unit_vector((R->reference_point - o) * d);
                R->reference_set = true;
            } else {
                R->normals_parallel = R->normals_parallel && std::fabs(d.dot(R->reference_normal)) < resnor;
                R->in_plane =
                    R->in_plane && std::fabs(VZ_unit_vector(o - R->reference_point).dot(R->reference_normal)) < resnor;
            }
        }
    } else {
        if (!R->seen || !R->reference_set) {
            R->reference_point = o;
            R->reference_normal = straight ? VZ_vec3() : N;
            R->reference_set = true;
        } else {
            const VZ_vec3 normal = straight ? VZ_vec3() : N;
            R->normals_parallel = R->normals_parallel && parallel_sq(R->reference_normal, normal, res);
            R->in_plane =
                R->in_plane && std::fabs(VZ_unit_vector(o - R->reference_point).dot(R->reference_normal)) < resnor;
        }
    }
    R->seen = true;
    return true;
}

bool V6N_sphere_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b, const VZ_resolution* res,
                              VZ_vec3* centre, double* radius)
{
    if (!a.all_circles || !b.all_circles)
        return false;
    const V6N_isoline_family* giving = nullptr;
    const V6N_isoline_family* other = nullptr;
    if (b.same_radius) {
        giving = &b;
        other = &a;
    } else if (a.same_radius) {
        giving = &a;
        other = &b;
    } else {
        return false;
    }
    const VZ_vec3 c = giving->reference_point;
    const double r = giving->first_radius;
    const double resabs = res->resabs();
    if (other->normals_parallel) {
        const VZ_ray3 axis(other->reference_point, other->reference_normal);
        if (!(VZ_res_calculation(res).distance_to_vec(axis, c) < resabs))
            return false;
    } else {
        const VZ_vec3 p = other->reference_point + !other->reference_normal * other->first_radius;
        const double off = (p - c).length() - r;
        if (!(off > -resabs && off < resabs))
            return false;
    }
    *centre = c;
    *radius = r;
    return true;
}

bool V6N_torus_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b, const VZ_vec3& sample_point,
                             const VZ_resolution* res, V6N_isoline_classification* out)
{
    if (!a.all_circles || !b.all_circles)
        return false;
    const V6N_isoline_family* axis_family = nullptr;
    const V6N_isoline_family* section = nullptr;
    if (a.normals_parallel && b.same_radius) {
        axis_family = &a;
        section = &b;
    } else if (b.normals_parallel && a.same_radius) {
        axis_family = &b;
        section = &a;
    } else {
        return false;
    }
    const VZ_res_calculation calc(res);
    const double resnor = res->resnor();
    const double resabs = res->resabs();
    const double r = section->first_radius;
    const VZ_ray3 axis(axis_family->reference_point, axis_family->reference_normal);
    const double R = calc.distance_to_vec(axis, section->reference_point);
    const VZ_vec3 centre = calc.projected_vec(axis, section->reference_point);
    const double along = (section->reference_point - centre).dot(axis.direction());
    const double across = section->reference_normal.dot(axis_family->reference_normal);
    if (!(along > -resnor && along < resnor) || !(across > -resnor && across < resnor))
        return false;
    bool apple = true;
    if (r > R) {
        // A torus that intersects itself: the sample point tells its part.
        const double h = (sample_point - centre).length() - std::sqrt(r * r - R * R);
        if (h > resabs)
            apple = true;
        else if (h < -resabs)
            apple = false;
        else
            return false;
    }
    out->point = centre;
    out->axis = axis.direction();
    out->radius = R;
    out->minor = r;
    out->apple = apple;
    return true;
}

bool V6N_cone_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b, V6N_surface_sample_grid& grid,
                            const VZ_resolution* res, V6N_isoline_classification* out)
{
    const V6N_isoline_family* straight = nullptr;
    const V6N_isoline_family* circles = nullptr;
    bool circles_are_rows = false;
    auto fits = [](const V6N_isoline_family& s, const V6N_isoline_family& c) {
        return s.all_straight && !s.parallel && c.all_circles && c.normals_parallel && !c.same_radius && c.coaxial;
    };
    if (fits(a, b)) {
        straight = &a;
        circles = &b;
    } else if (fits(b, a)) {
        straight = &b;
        circles = &a;
        circles_are_rows = true;
    } else {
        return false;
    }
    const int n = grid.size();
    if (n < 3)
        return false;
    // Two circles of the circle family, each through the three grid points
    // around its middle.
    VZ_cir3 found[2];
    const int indices[2] = {n / 2 - 1, n / 2 + 1};
    for (int k = 0; k < 2; ++k) {
        const int line = indices[k];
        VZ_vec3 p[3];
        for (int m = 0; m < 3; ++m) {
            const int along = n / 2 - 1 + m;
            VZ_svec& s = circles_are_rows ? grid.sample(line, along) : grid.sample(along, line);
            p[m] = s.p();
        }
        if (!VZ_circle_through_three_points(p[0], p[1], p[2], found[k], res))
            return false;
    }
    const double resabs = res->resabs();
    const VZ_res_calculation calc(res);
    if (!parallel_sq(found[0].axis(), found[1].axis(), res))
        return false;
    if (!(calc.distance_to_plane(found[0].plane(), found[1].plane()) >= resabs))
        return false;
    if (!(std::fabs(found[0].radius() - found[1].radius()) >= resabs))
        return false;
    const VZ_cir3& smaller = found[0].radius() < found[1].radius() ? found[0] : found[1];
    const VZ_cir3& larger = found[0].radius() < found[1].radius() ? found[1] : found[0];
    const VZ_vec3 axis = VZ_unit_vector(larger.centre() - smaller.centre());
    const double c = std::fabs(axis.dot(straight->first_direction));
    if (!(1.0 - c > res->resnor()))
        return false;
    out->radius = circles->first_radius;
    out->point = circles->reference_point;
    out->axis = axis;
    out->cosine = c;
    return true;
}

bool V6N_centres_on_line_or_plane(const VZ_vec3* C, int count, const VZ_resolution* res, VZ_vec3* point,
                                  VZ_vec3* normal)
{
    *point = VZ_vec3();
    *normal = VZ_vec3();
    if (count <= 3)
        return true;
    const VZ_res_calculation calc(res);
    const double resabs = res->resabs();
    const VZ_vec3 d = VZ_unit_vector(C[count - 1] - C[0]);
    const VZ_ray3 line(C[0], d);
    int off = -1;
    for (int i = 0; i < count && off < 0; ++i)
        if (!(calc.distance_to_vec(line, C[i]) < resabs))
            off = i;
    if (off < 0)
        return true;
    const int before = off > 0 ? off - 1 : 0;
    const VZ_pla3 plane(C[count / 2], VZ_unit_vector(d * (C[off] - C[before])));
    for (int i = 0; i < count; ++i)
        if (!(calc.distance_to_vec(plane, C[i]) < resabs))
            return false;
    *point = plane.point();
    *normal = plane.normal();
    return true;
}

double V6N_pipe_from_isolines(const V6N_isoline_family& a, const V6N_isoline_family& b,
                              V6N_surface_sample_grid& grid, const VZ_resolution* res,
                              V6N_isoline_classification* out)
{
    int family = -1;
    if (a.all_circles && a.same_radius)
        family = 0;
    else if (b.all_circles && b.same_radius)
        family = 1;
    const int n = grid.size();
    if (family < 0 || n < 3)
        return 0.0;
    const V6N_isoline_family& circles = family == 0 ? a : b;
    VZ_vec3* centres = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n));
    if (!centres)
        return 0.0;
    auto sample = [&](int line, int along) -> VZ_svec& {
        return family == 0 ? grid.sample(line, along) : grid.sample(along, line);
    };
    const double limit = 100.0 * res->resnor();
    bool pipe = true;
    for (int i = 0; i < n && pipe; ++i) {
        VZ_cir3 c;
        if (!VZ_circle_through_three_points(sample(i, 0).p(), sample(i, n / 2).p(), sample(i, n - 1).p(), c, res)) {
            pipe = false;
            break;
        }
        centres[i] = c.centre();
        for (int j = 0; j < n && pipe; ++j) {
            VZ_svec& s = sample(i, j);
            bool ok = false;
            const VZ_vec3 normal = s.normal(&ok);
            const VZ_vec3 radial = VZ_unit_vector(s.p() - c.centre());
            pipe = ok && (radial * normal).length() < limit;
        }
    }
    if (!pipe) {
        V6N_core_delete_array(centres);
        return 0.0;
    }
    VZ_vec3 point, normal;
    out->spine_planar = V6N_centres_on_line_or_plane(centres, n, res, &point, &normal);
    V6N_core_delete_array(centres);
    out->spine = VZ_ray3(point, normal);
    out->pipe = true;
    out->radius = circles.first_radius;
    out->circle_family = family;
    return circles.first_radius;
}

int V6N_classify_surface_from_isolines(VZ_surface* surface, int n, const VZ_resolution* res,
                                       V6N_isoline_classification* out)
{
    *out = V6N_isoline_classification();
    V6N_surface_sample_grid grid(surface, n);
    if (grid.size() < 3)
        return 0;
    V6N_isoline_family A;
    V6N_isoline_family B;
    if (!families_from_grid(grid, res, &A, &B) || !A.consistent || !B.consistent)
        return 0;
    VZ_svec& first = grid.sample(0, 0);
    const VZ_vec3 sample_point = first.p();

    int code = 0;
    VZ_vec3 centre;
    double radius = 0.0;
    if (V6N_sphere_from_isolines(A, B, res, &centre, &radius)) {
        out->point = centre;
        out->radius = radius;
        code = class_sphere;
    } else if (V6N_torus_from_isolines(A, B, sample_point, res, out)) {
        code = class_torus;
    } else {
        auto cylinder = [&](const V6N_isoline_family& c, const V6N_isoline_family& s) {
            return c.all_circles && c.same_radius && c.normals_parallel && s.all_straight &&
                   parallel_sq(c.reference_normal, s.first_direction, res);
        };
        const V6N_isoline_family* circles = cylinder(A, B) ? &A : cylinder(B, A) ? &B : nullptr;
        if (circles) {
            out->radius = circles->first_radius;
            out->point = circles->reference_point;
            out->axis = circles->reference_normal;
            code = class_cylinder;
        } else if (V6N_cone_from_isolines(A, B, grid, res, out)) {
            code = class_cone;
        } else if (A.normals_parallel && A.in_plane && B.normals_parallel && B.in_plane &&
                   res->parallel(A.reference_normal, B.reference_normal) &&
                   ((A.reference_point - B.reference_point).length() < res->resabs() ||
                    std::fabs(VZ_unit_vector(B.reference_point - A.reference_point).dot(A.reference_normal)) <
                        res->resnor())) {
            out->point = A.reference_point;
            out->axis = A.reference_normal;
            code = class_plane;
        } else {
            auto swept = [](const V6N_isoline_family& s, const V6N_isoline_family& o) {
                return s.all_straight && s.parallel && o.normals_parallel;
            };
            auto spun = [](const V6N_isoline_family& c) { return c.all_circles && c.normals_parallel; };
            if (swept(A, B) || swept(B, A)) {
                out->axis = swept(A, B) ? A.first_direction : B.first_direction;
                code = class_swept;
            } else if (spun(A) || spun(B)) {
                const V6N_isoline_family& c = spun(A) ? A : B;
                out->spin_axis = VZ_ray3(c.reference_point, c.reference_normal);
                code = class_spun;
            }
        }
    }
    if (code == 0 && V6N_pipe_from_isolines(A, B, grid, res, out) > 0.0)
        code = class_pipe;
    if (code >= class_cylinder && code <= class_plane) {
        bool ok = false;
        out->sample_point = sample_point;
        out->host_normal = first.normal(&ok);
    }
    out->code = code;
    return code;
}

// ---- Faces ------------------------------------------------------------------------------

int V6N_analytic_surface_from_generic(V6N_face* face, VZ_world* world, VZ_surface** analytic, bool* same_orientation)
{
    *analytic = nullptr;
    auto* host = face ? dynamic_cast<VZ_freeform_surface*>(face->surface()) : nullptr;
    if (!host || !world)
        return 0;
    const VZ_resolution* res = world->resolution();
    V6N_AG* ap = face->get_ap();

    VZ_vec3 sweep_direction;
    bool sweep_flag = false;
    const VZ_answer sweep = host->is_swept_frustum(&sweep_direction, &sweep_flag);
    VZ_ray3 spin_axis;
    const VZ_answer spin = host->is_spun_frustum(&spin_axis);

    V6N_isoline_classification found;
    const int code = V6N_classify_surface_from_isolines(host, world->simplification_samples(), res, &found);
    VZ_surface* made = nullptr;
    int result = 0;
    bool recorded = false;
    switch (code) {
    case class_cylinder:
        made = V6N_core_new<VZ_cylinder>(ap, world, found.point, found.axis, found.radius, !found.axis);
        result = result_cylinder;
        break;
    case class_cone: {
        const double sine = std::sin(std::acos(found.cosine));
        made = V6N_core_new<VZ_cone>(ap, world, found.point, found.radius, found.axis, sine, found.cosine,
                                     !found.axis);
        result = result_cone;
        break;
    }
    case class_sphere: {
        const VZ_vec3 z(0.0, 0.0, 1.0);
        made = V6N_core_new<VZ_sphere>(ap, world, found.point, found.radius, z, !z);
        result = result_sphere;
        break;
    }
    case class_torus:
        made = V6N_core_new<VZ_torus>(ap, world, found.point, found.axis, found.radius, found.minor, !found.axis,
                                      found.apple);
        result = result_torus;
        break;
    case class_plane: {
        VZ_vec3 normal = found.axis;
        if (normal.dot(found.host_normal) < -res->resnor())
            normal = -normal;
        made = V6N_core_new<VZ_plane>(ap, world, found.point, normal, !normal);
        result = result_plane;
        break;
    }
    case class_swept:
        if (sweep == VZ_ANSWER_UNKNOWN) {
            VZ_vec3 d = direction_in_surface_frame(host, found.axis);
            host->set_is_swept(true, sweep_flag, &d);
            recorded = true;
        }
        break;
    case class_spun:
        if (spin == VZ_ANSWER_UNKNOWN) {
            VZ_ray3 axis = ray_in_surface_frame(host, found.spin_axis);
            host->set_is_spun(true, &axis);
            recorded = true;
        }
        break;
    case class_pipe:
        host->set_is_pipe(found.pipe, found.radius, found.spine_planar, found.spine, found.circle_family == 0);
        recorded = true;
        break;
    default:
        break;
    }
    if (!recorded) {
        if (sweep == VZ_ANSWER_YES) {
            VZ_vec3 d = direction_in_surface_frame(host, sweep_direction);
            host->set_is_swept(true, sweep_flag, &d);
        } else if (spin != VZ_ANSWER_YES) {
            if (sweep == VZ_ANSWER_NO)
                host->set_is_swept(false, false, nullptr);
            if (spin == VZ_ANSWER_NO)
                host->set_is_spun(false, nullptr);
        } else {
            VZ_ray3 axis = ray_in_surface_frame(host, spin_axis);
            host->set_is_spun(true, &axis);
        }
    }
    if (!made)
        return 0;
    // The analytic surface must pass through the host's sample point.
    VZ_vec3 normal;
    const double distance = made->distance_to_quadric(found.sample_point, &normal);
    if (!(distance > -res->resabs() && distance < res->resabs())) {
        V6N_core_delete(made);
        return 0;
    }
    if (same_orientation)
        *same_orientation = !(normal.dot(found.host_normal) < -res->resnor());
    *analytic = made;
    return result;
}

bool V6N_simplify_generic_face(V6N_face** face, VZ_world* world, bool* same_orientation, bool delete_old)
{
    if (!world || world->surface_simplification() != V6N_SURFACE_SIMPLIFICATION_ON)
        return false;
    V6N_face* old = face ? *face : nullptr;
    if (!old)
        return false;
    bool orientation = true;
    VZ_surface* analytic = nullptr;
    const int result = V6N_analytic_surface_from_generic(old, world, &analytic, &orientation);
    if (result < result_plane || result > result_torus || !analytic)
        return false;
    static const char* const names[] = {"", "plane", "cylinder", "cone", "sphere", "torus"};
    V6N_report_face_simplification(names[result], world);
    V6N_AG* ap = old->get_ap();
    const int tag = old->get_tag();
    V6N_face* made = nullptr;
    switch (result) {
    case result_plane:
        made = V6N_core_new<V6N_planar_face>(ap, tag, static_cast<VZ_plane*>(analytic), world, nullptr);
        break;
    case result_cylinder:
        made = V6N_core_new<V6N_cylindrical_face>(ap, tag, static_cast<VZ_cylinder*>(analytic), world, nullptr);
        break;
    case result_cone:
        made = V6N_core_new<V6N_conical_face>(ap, tag, static_cast<VZ_cone*>(analytic), world, nullptr);
        break;
    case result_sphere:
        made = V6N_core_new<V6N_spherical_face>(ap, tag, static_cast<VZ_sphere*>(analytic), world, nullptr);
        break;
    default:
        made = V6N_core_new<V6N_toroidal_face>(ap, tag, static_cast<VZ_torus*>(analytic), world, nullptr);
        break;
    }
    if (!made) {
        V6N_core_delete(analytic);
        return false;
    }
    if (delete_old)
        V6N_core_delete(old);
    *face = made;
    if (same_orientation)
        *same_orientation = orientation;
    return true;
}
