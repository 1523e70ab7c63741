// Candidate help points for a pair of geometries: the places where their
// distance is locally extreme, where each is extreme along a direction, and
// where they meet. Closed forms where they exist; otherwise marches along
// the curve parameters with adaptive steps, refining every turn of the
// distance with the pair placements and dropping duplicates.

#include "kln2/geometry/candidate_help_points.h"

#include "kln2/geometry/curve_side.h"
#include "kln2/geometry/ellipse.h"
#include "kln2/geometry/ellipse_routines.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_pair_list.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/quartic_roots.h"
#include "kln2/geometry/relations.h"

#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

using side = KLN2_curve_side;

// The code by which a geometry ranks: a split circle counts as a circle, an
// ellipse with a limit handler as a general curve.
int normalised_code(const KLN2_geometry* g) {
    if (g->type == 10)
        return 2;
    if (g->type == 3 && KLN2_is_limited_ellipse(g))
        return 4;
    return g->type;
}

QTW_vec2 where(const KLN2_help_point* h, const KLN2_geometry* g) {
    QTW_vec2 p(0.0, 0.0);
    h->position(p, g->g2_globals, true);
    return p;
}

KLN2_help_point* entity_at(const KLN2_geometry* g, const QTW_vec2& p) {
    KLN2_help_point* h = g->create_help_entity(false);
    if (h != nullptr)
        h->reposition(p, g->g2_globals);
    return h;
}

KLN2_help_point* entity_at_parameter(const KLN2_geometry* g, double t) {
    KLN2_help_point* h = g->create_help_entity(false);
    if (h != nullptr) {
        if (h->is_help_parameter())
            h->set_bounded_parameter(t);
        else
            h->reposition(side(g).point(t), g->g2_globals);
    }
    return h;
}

KLN2_help_point* copy_of(const KLN2_geometry* g, const KLN2_help_point* source) {
    KLN2_help_point* h = g->create_help_entity(false);
    if (h != nullptr)
        h->assign_from(g->g2_globals, source);
    return h;
}

// The output arrays of one question, for the first and second geometry.
struct pair_sink {
    const KLN2_geometry* first;
    const KLN2_geometry* second;
    KLN2_help_point** out_first;
    KLN2_help_point** out_second;
    int capacity;
    int count = 0;

    bool full() const { return count >= capacity; }
    // Takes the two entities (deleting them when there is no room).
    bool add(KLN2_help_point* a, KLN2_help_point* b) {
        if (full() || a == nullptr || b == nullptr) {
            delete a;
            delete b;
            return false;
        }
        out_first[count] = a;
        out_second[count] = b;
        ++count;
        return true;
    }
};

// --- Step sizes ----------------------------------------------------------------------------------

bool is_straight(const QTW_vec2& d1, const QTW_vec2& d2, double lin) {
    const double l = d1.length();
    return l * l * l * lin > std::fabs(d1 * d2);
}

} // namespace

double KLN2_parameter_advance(double t, double step, const KLN2_geometry* curve) {
    return curve->from_continuous_parameter(curve->to_continuous_parameter(t) + step) - t;
}

double KLN2_curve_step(const KLN2_geometry* k, double t, double minimum, double maximum) {
    const side s(k);
    QTW_vec2 p(0.0, 0.0), d1(0.0, 0.0), d2(0.0, 0.0);
    s.eval(t, p, d1, d2);
    const double lin = k->res_linear();
    double step = minimum;
    if (is_straight(d1, d2, lin)) {
        step = maximum;
    } else {
        const double c = d1 * d2;
        const double l1 = d1 % d1;
        const double l2 = d2 % d2;
        for (const double theta : {0.17453292519943295, 0.17453292519943295 / 2, 0.17453292519943295 / 4,
                                   0.17453292519943295 / 8}) {
            const double sn = std::sin(theta) * std::sin(theta);
            const double a = c * c - sn * l1 * l2;
            const double b = -sn * l1 * 2.0 * (d1 % d2);
            const double cc = -sn * l1 * l1;
            if (std::fabs(a) < lin * lin)
                break;
            const double disc = b * b - 4.0 * a * cc;
            if (disc < 0.0)
                continue;
            const double sq = std::sqrt(disc);
            double m = (-b + sq) / (2.0 * a);
            if (!(m > 0.0))
                m = (-b - sq) / (2.0 * a);
            if (minimum < m && m < 0.3 * std::fmax(1.0, std::fabs(t))) {
                step = m;
                break;
            }
        }
    }
    return KLN2_parameter_advance(t, step, k);
}

double KLN2_curve_step_against_line(const KLN2_geometry* k, double t, double minimum, double maximum,
                                    const KLN2_geometry* line) {
    const side s(k);
    const QTW_vec2 u = line->line_direction(true, true);
    QTW_vec2 p(0.0, 0.0), d1(0.0, 0.0), d2(0.0, 0.0);
    s.eval(t, p, d1, d2);
    const double lin = k->res_linear();
    const double l1 = d1.length();
    const double angle = l1 > 0.0 ? std::asin(std::fmin(1.0, std::fabs(u * (d1 / l1)))) : 0.0;
    double step = minimum;
    if (angle < 0.08726646259971647) {
        if (is_straight(d1, d2, lin)) {
            step = 2.0 * minimum;
            while (2.0 * step < maximum) {
                QTW_vec2 q(0.0, 0.0), e1(0.0, 0.0), e2(0.0, 0.0);
                s.eval(s.clamp(t + 2.0 * step), q, e1, e2);
                if (!is_straight(e1, e2, lin))
                    break;
                step *= 2.0;
            }
        }
    } else {
        double roots[2] = {0.0, 0.0};
        const double a = (d2 % d2) - (u % d2) * (u % d2);
        const double b = 2.0 * ((d1 % d2) - (u % d1) * (u % d2));
        const double c = (d1 % d1) - (u % d1) * (u % d1);
        const int n = KLN2_solve_quadratic(roots, a, b, c, k->precision());
        const double v = std::fabs(t) > 1.0 ? 0.1 * std::fabs(t) : 0.1;
        if (n == 0)
            step = v;
        else if (n == 1)
            step = minimum;
        else
            step = (roots[1] <= minimum || roots[1] > v) ? v : roots[1];
    }
    return KLN2_parameter_advance(t, step, k);
}

double KLN2_distance_step(const KLN2_geometry* g, const KLN2_geometry* k, double t, double previous, double minimum,
                          double maximum) {
    const side s(k);
    double r = std::fmin(maximum, 2.0 * previous);
    if (s.is_bounded()) {
        const double room = s.high() - t;
        if (room < r && room < minimum)
            minimum = room;
        r = std::fmin(r, room);
        if (!(r > k->parameter_resolution()))
            return 0.0;
    }
    const auto distance = [&](double x) {
        return KLN2_geometry_distance_from_point(s.point(t + KLN2_parameter_advance(t, x, k)), g);
    };
    const double d0 = distance(0.0);
    double dr = distance(r);
    for (int i = 0; i < 200; ++i) {
        const double mid = distance(0.493462346234 * r);
        if (std::fabs(mid - (d0 + 0.493462346234 * (dr - d0))) < 0.02 * std::fabs(d0 + dr) || r < minimum)
            return std::fmax(minimum, r);
        r *= 0.493462346234;
        dr = mid;
    }
    return std::fmax(minimum, r);
}

namespace {

// --- Single-curve scans -----------------------------------------------------------------------------

enum class refinement { dimension, tangent, meeting };

struct scan_job {
    const KLN2_geometry* g;  // point, line or circle (or a temporary line)
    const KLN2_geometry* k;  // ellipse or curve
    pair_sink* sink;         // first = g, second = k
    refinement how;
    bool meeting;
    bool opposite_circle_pairs;
};

// Refines the candidate in place; true when it converged.
bool refine(const scan_job& job, KLN2_help_point* hg, KLN2_help_point* hk) {
    switch (job.how) {
    case refinement::dimension:
        return KLN2_geometry_pair_dimension_help_points(job.g, hg, job.k, hk, hg, hk, nullptr);
    case refinement::tangent:
        return KLN2_geometry_pair_tangent_help_points(job.g, hg, job.k, hk, hg, hk, nullptr);
    case refinement::meeting:
        return job.g->place_help_points_with(hg, job.k, hk, hg, hk, nullptr);
    }
    return false;
}

// The parameter of a help point on K.
double parameter_on(const side& k, const KLN2_help_point* h) { return k.parameter_of(h); }

// Whether the refined pair repeats one already found; the parameter
// distance to it goes to repeat_distance.
bool is_duplicate(const scan_job& job, const side& k, double u, double* repeat_distance) {
    const double lin = job.k->res_linear();
    QTW_vec2 p(0.0, 0.0), d1(0.0, 0.0), d2(0.0, 0.0);
    k.eval(u, p, d1, d2);
    for (int i = 0; i < job.sink->count; ++i) {
        const double v = parameter_on(k, job.sink->out_second[i]);
        QTW_vec2 q(0.0, 0.0), e1(0.0, 0.0), e2(0.0, 0.0);
        k.eval(v, q, e1, e2);
        if ((p - q).length() <= lin && (d1 - e1).length() <= lin) {
            if (repeat_distance != nullptr)
                *repeat_distance = std::fabs(u - v);
            return true;
        }
    }
    return false;
}

// Examines a candidate at parameter tc; answers the repeat distance (or a
// negative value) for the caller's range rule.
double candidate(const scan_job& job, const side& k, KLN2_help_point* hg, KLN2_help_point* hk, double tc) {
    hk->set_bounded_parameter(tc);
    if (!refine(job, hg, hk))
        return -1.0;
    const double u = parameter_on(k, hk);
    double repeat = -1.0;
    if (is_duplicate(job, k, u, &repeat))
        return repeat;
    const QTW_vec2 pg = where(hg, job.g);
    job.sink->add(entity_at(job.g, pg), entity_at_parameter(job.k, u));
    if (job.opposite_circle_pairs && KLN2_geometry_is_circular(job.g) && !job.sink->full()) {
        const QTW_vec2 c = job.g->circle_centre(true);
        job.sink->add(entity_at(job.g, 2.0 * c - pg), entity_at_parameter(job.k, u));
    }
    return -1.0;
}

// The discontinuities of a bounded curve, in increasing order.
std::vector<double> discontinuities(const KLN2_geometry* k) {
    std::vector<double> out;
    const int n = k->parametric_n_discons();
    for (int i = 1; i <= n; ++i) {
        double t = 0.0;
        if (k->discontinuity_data(i, 1, &t, nullptr, nullptr, nullptr, true))
            out.push_back(t);
    }
    return out;
}

void scan_single(const scan_job& job, bool bounded) {
    const side k(job.k);
    std::unique_ptr<KLN2_help_point> hg(job.g->create_help_entity(false));
    std::unique_ptr<KLN2_help_point> hk(job.k->create_help_entity(false));
    if (hg == nullptr || hk == nullptr || !hk->is_help_parameter())
        return;
    if (KLN2_geometry_is_circular(job.g))
        hg->reposition(job.g->circle_centre(true) + QTW_vec2(job.g->circle_radius(true), 0.0), job.g->g2_globals);
    const double res = job.k->parameter_resolution();
    const double zd = job.k->zero_distance();
    const double z = job.k->precision();
    const bool line_g = job.g->geometry_class() != 0;
    double lower = k.low();
    double end = k.high();
    if (!bounded) {
        const double start = job.meeting ? 0.15 : job.k->snap_parameter(0.15);
        const double period = k.period();
        lower = start;
        end = start + period;
    }
    const double span = end - lower;
    const double w = bounded ? span / 1000.0 : std::fmax(res, span / 1000.0);
    const std::vector<double> cuts = bounded && !job.meeting ? discontinuities(job.k) : std::vector<double>();
    std::size_t next_cut = 0;
    const auto distance_at = [&](double t) { return KLN2_geometry_distance_from_point(k.point(t), job.g); };

    double t = lower;
    double t_prev = lower;
    double i_dist = distance_at(t);
    double j_dist = i_dist;
    int samples = 1;
    double step = w;
    // The first sample is a candidate.
    double repeat = candidate(job, k, hg.get(), hk.get(), t);
    (void)repeat;
    while (!job.sink->full()) {
        if (job.meeting) {
            step = KLN2_distance_step(job.g, job.k, t, step, bounded ? w : job.k->res_angular() / job.k->res_linear(),
                                      bounded ? 100.0 * w : span / 10.0);
        } else if (line_g) {
            const double room = end - t;
            step = KLN2_curve_step_against_line(job.k, t, w, std::fmin(room, bounded ? 100.0 * w : std::fmax(res, span / 10.0)),
                                                job.g);
        } else {
            step = KLN2_curve_step(job.k, t, w, 10.0 * w);
        }
        if (!(step > 0.0))
            step = w;
        double next = t + step;
        bool after_cut = false;
        if (next_cut < cuts.size() && next >= cuts[next_cut] && t < cuts[next_cut]) {
            next = cuts[next_cut];
            after_cut = true;
        }
        const bool last = next >= end - res;
        if (last)
            next = end;
        const double m_dist = distance_at(next);
        bool detected = false;
        double tc = t;
        if (samples >= 2) {
            if (job.meeting) {
                detected = (std::fabs(m_dist - i_dist) >= z || std::fabs(j_dist - i_dist) >= z) &&
                           m_dist - i_dist > -z && j_dist - i_dist > -z;
            } else {
                detected = (std::fabs(m_dist - i_dist) >= zd || std::fabs(j_dist - i_dist) >= zd) &&
                           (j_dist - i_dist) * (m_dist - i_dist) > -(zd * zd);
            }
        }
        if (!detected && !job.meeting && !line_g) {
            // The nearest point may lie inside the chord just walked.
            const QTW_vec2 a = k.point(t);
            const QTW_vec2 b = k.point(next);
            const QTW_vec2 u = a - b;
            if (u.length() > zd) {
                const double s = ((job.g->position() - b) % u) / (u % u);
                if (s >= 0.0 && s <= 1.0) {
                    detected = true;
                    tc = next + s * (t - next);
                }
            }
        }
        if (detected) {
            const double r = candidate(job, k, hg.get(), hk.get(), tc);
            if (!bounded && r > step && r < end - lower)
                end = lower + r;
        }
        j_dist = i_dist;
        i_dist = m_dist;
        t_prev = t;
        t = next;
        ++samples;
        if (after_cut) {
            t = t + KLN2_parameter_advance(t, res, job.k);
            ++next_cut;
        }
        if (last || t >= end) {
            if (bounded && !job.sink->full())
                candidate(job, k, hg.get(), hk.get(), end);
            break;
        }
        if (samples > 100000)
            break;
    }
    (void)t_prev;
}

// --- Curve-pair scans ----------------------------------------------------------------------------

struct pair_scan_job {
    const KLN2_geometry* k1;
    const KLN2_geometry* k2;
    pair_sink* sink;
    refinement how;
};

struct curve_range {
    double lower;
    double upper;
    double step;
    bool periodic;
};

curve_range range_of(const side& s) {
    if (s.is_bounded())
        return {s.low(), s.high(), (s.high() - s.low()) / 100.0, false};
    if (s.g->type == 3 || s.g->type == 17 || !s.curve_like())
        return {0.0, two_pi, 0.6283185307179586, true};
    return {s.low(), s.high(), s.period() / 100.0, true};
}

bool refine_pair(const pair_scan_job& job, KLN2_help_point* h1, KLN2_help_point* h2) {
    switch (job.how) {
    case refinement::dimension:
        return KLN2_geometry_pair_dimension_help_points(job.k1, h1, job.k2, h2, h1, h2, nullptr);
    case refinement::tangent:
        return KLN2_geometry_pair_tangent_help_points(job.k1, h1, job.k2, h2, h1, h2, nullptr);
    case refinement::meeting:
        return job.k1->place_help_points_with(h1, job.k2, h2, h1, h2, nullptr);
    }
    return false;
}

void scan_pair(const pair_scan_job& job) {
    const side s1(job.k1);
    const side s2(job.k2);
    curve_range r1 = range_of(s1);
    curve_range r2 = range_of(s2);
    const double lin = job.k1->res_linear();
    const bool meeting = job.how == refinement::meeting;
    std::unique_ptr<KLN2_help_point> h1(job.k1->create_help_entity(false));
    std::unique_ptr<KLN2_help_point> h2(job.k2->create_help_entity(false));
    if (h1 == nullptr || h2 == nullptr)
        return;
    const auto put = [](const side& s, KLN2_help_point* h, double t) { s.write(h, t); };
    const auto try_pair = [&](double t1, double t2) {
        put(s1, h1.get(), t1);
        put(s2, h2.get(), t2);
        if (!refine_pair(job, h1.get(), h2.get()))
            return;
        const QTW_vec2 p1 = where(h1.get(), job.k1);
        const QTW_vec2 p2 = where(h2.get(), job.k2);
        for (int i = 0; i < job.sink->count; ++i) {
            if ((where(job.sink->out_first[i], job.k1) - p1).length() <= lin &&
                (where(job.sink->out_second[i], job.k2) - p2).length() <= lin) {
                if (r1.periodic) {
                    const double d = std::fabs(s1.parameter_of(h1.get()) - s1.parameter_of(job.sink->out_first[i]));
                    if (d > r1.step && d < r1.upper - r1.lower)
                        r1.upper = r1.lower + d;
                }
                return;
            }
        }
        job.sink->add(copy_of(job.k1, h1.get()), copy_of(job.k2, h2.get()));
    };
    const auto advance = [](const KLN2_geometry* k, double t, double step) {
        return t + KLN2_curve_step(k, t, step, step);
    };
    for (double t1 = r1.lower; !job.sink->full();) {
        const bool first_outer = t1 == r1.lower;
        double next1 = advance(job.k1, t1, r1.step);
        const bool last_outer = next1 >= r1.upper;
        double d_prev = 0.0;
        double d_prev2 = 0.0;
        int inner = 0;
        const bool open_second = !meeting && job.k2->start_limit_handler() == nullptr &&
                                 job.k2->end_limit_handler() == nullptr && !s2.is_bounded();
        if (open_second) {
            d_prev = (s1.point(t1) - s2.point(r2.upper - 1e-8 * (r2.upper - r2.lower))).length();
            inner = 1;
        }
        double t2_prev = r2.lower;
        for (double t2 = r2.lower; !job.sink->full();) {
            const double next2 = advance(job.k2, t2, r2.step);
            const bool last_inner = next2 >= r2.upper;
            const double d = (s1.point(t1) - s2.point(t2)).length();
            const bool corner = (first_outer || last_outer) && (t2 == r2.lower || last_inner);
            const bool turn = inner >= 2 && (d - d_prev) * (d_prev - d_prev2) < 0.0;
            if (turn)
                try_pair(t1, t2_prev);
            else if (corner)
                try_pair(t1, t2);
            d_prev2 = d_prev;
            d_prev = d;
            ++inner;
            if (last_inner)
                break;
            t2_prev = t2;
            t2 = next2 > r2.upper ? r2.upper : next2;
        }
        if (last_outer)
            break;
        t1 = next1 > r1.upper ? r1.upper : next1;
    }
}

} // namespace

// --- The scans by name -------------------------------------------------------------------------------

namespace {

// One distance scan of g against k into the arrays; the variant selects the
// dimension refinement, otherwise the tangent refinement with the opposite
// circle point as a second pair.
int run_single(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g, KLN2_help_point** out_k,
               int capacity, bool variant, bool meeting, bool bounded) {
    if (g == nullptr || k == nullptr || out_g == nullptr || out_k == nullptr || capacity <= 0)
        return 0;
    pair_sink sink{g, k, out_g, out_k, capacity};
    const refinement how = meeting ? refinement::meeting : variant ? refinement::dimension : refinement::tangent;
    scan_single({g, k, &sink, how, meeting, !meeting && !variant}, bounded);
    return sink.count;
}

int run_pair(const KLN2_geometry* k1, const KLN2_geometry* k2, KLN2_help_point** out_1, KLN2_help_point** out_2,
             int capacity, refinement how) {
    if (k1 == nullptr || k2 == nullptr || out_1 == nullptr || out_2 == nullptr || capacity <= 0)
        return 0;
    pair_sink sink{k1, k2, out_1, out_2, capacity};
    scan_pair({k1, k2, &sink, how});
    return sink.count;
}

} // namespace

int KLN2_scan_curve_against(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                            KLN2_help_point** out_k, int capacity, bool variant) {
    return run_single(g, k, out_g, out_k, capacity, variant, false, true);
}

int KLN2_scan_periodic_curve_against(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                                     KLN2_help_point** out_k, int capacity, bool variant) {
    return run_single(g, k, out_g, out_k, capacity, variant, false, false);
}

int KLN2_scan_curve_for_meeting(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                                KLN2_help_point** out_k, int capacity) {
    return run_single(g, k, out_g, out_k, capacity, false, true, true);
}

int KLN2_scan_periodic_curve_for_meeting(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                                         KLN2_help_point** out_k, int capacity) {
    return run_single(g, k, out_g, out_k, capacity, false, true, false);
}

int KLN2_scan_curve_pair(const KLN2_geometry* k1, const KLN2_geometry* k2, KLN2_help_point** out_1,
                         KLN2_help_point** out_2, int capacity, bool variant) {
    return run_pair(k1, k2, out_1, out_2, capacity, variant ? refinement::dimension : refinement::tangent);
}

int KLN2_scan_curve_pair_for_meeting(const KLN2_geometry* k1, const KLN2_geometry* k2, KLN2_help_point** out_1,
                                     KLN2_help_point** out_2, int capacity) {
    return run_pair(k1, k2, out_1, out_2, capacity, refinement::meeting);
}

namespace {

// The scan that fits k: bounded when it has limits, periodic otherwise. The
// pairs are added to the sink.
void scan_curve(const KLN2_geometry* g, const KLN2_geometry* k, pair_sink& sink, bool variant) {
    const bool bounded = side(k).is_bounded();
    KLN2_help_point** a = sink.out_first + sink.count;
    KLN2_help_point** b = sink.out_second + sink.count;
    const int room = sink.capacity - sink.count;
    sink.count += bounded ? KLN2_scan_curve_against(g, k, a, b, room, variant)
                          : KLN2_scan_periodic_curve_against(g, k, a, b, room, variant);
}

void scan_curve_meeting(const KLN2_geometry* g, const KLN2_geometry* k, pair_sink& sink) {
    const bool bounded = side(k).is_bounded();
    KLN2_help_point** a = sink.out_first + sink.count;
    KLN2_help_point** b = sink.out_second + sink.count;
    const int room = sink.capacity - sink.count;
    sink.count += bounded ? KLN2_scan_curve_for_meeting(g, k, a, b, room)
                          : KLN2_scan_periodic_curve_for_meeting(g, k, a, b, room);
}

void scan_pair_distance(const KLN2_geometry* k1, const KLN2_geometry* k2, pair_sink& sink, bool variant) {
    sink.count += KLN2_scan_curve_pair(k1, k2, sink.out_first + sink.count, sink.out_second + sink.count,
                                       sink.capacity - sink.count, variant);
}

void scan_pair_meeting(const KLN2_geometry* k1, const KLN2_geometry* k2, pair_sink& sink) {
    sink.count += KLN2_scan_curve_pair_for_meeting(k1, k2, sink.out_first + sink.count,
                                                   sink.out_second + sink.count, sink.capacity - sink.count);
}

// --- Temporary ellipses -----------------------------------------------------------------------------

// A circle standing as an ellipse with both radii equal to its radius, made
// in storage of the operation's own frame and ended without freeing.
class temporary_ellipse {
public:
    explicit temporary_ellipse(const KLN2_geometry* circle) {
        const double r = circle->circle_radius(true);
        ellipse_ = new (storage_) KLN2_ellipse(nullptr, circle->circle_centre(true), QTW_vec2(1.0, 0.0), r, r,
                                               circle->g2_globals, circle->manager_globals);
    }
    temporary_ellipse(const temporary_ellipse&) = delete;
    temporary_ellipse& operator=(const temporary_ellipse&) = delete;
    ~temporary_ellipse() { KLN2_destroy_parametric(ellipse_); }

    const KLN2_ellipse* get() const { return ellipse_; }

private:
    alignas(KLN2_ellipse) unsigned char storage_[sizeof(KLN2_ellipse)];
    KLN2_ellipse* ellipse_;
};

// --- Closed forms ------------------------------------------------------------------------------------

// Normals from a point to an ellipse: the feet, each refined.
void normals_from_point(const KLN2_geometry* point_like, const QTW_vec2& p, const KLN2_geometry* e, pair_sink& sink,
                        bool circle_source) {
    const QTW_vec2 c = e->ellipse_centre(true);
    const QTW_vec2 a_dir = e->ellipse_direction(true, true);
    const QTW_vec2 b_dir = a_dir.rotated_plus_pi_by_2();
    const double a = e->ellipse_major_radius(true);
    const double b = e->ellipse_minor_radius(true);
    const double x = (p - c) % a_dir;
    const double y = (p - c) % b_dir;
    const double h = b * b - a * a;
    const double lin = e->res_linear();
    std::vector<double> ts;
    const bool quartic = circle_source ? std::fabs(b * y) > e->res_angular()
                                       : (std::fabs(y) > lin && b > e->precision());
    if (quartic) {
        double roots[4];
        const double pq = 2.0 * (a * x - h) / (b * y);
        const double rq = 2.0 * (h + a * x) / (b * y);
        const int n = KLN2_quartic_roots(roots, pq, 0.0, rq, -1.0, e->res_angular(), e->precision());
        for (int i = 0; i < n; ++i)
            ts.push_back(roots[i]);
    } else if (circle_source) {
        ts = {0.0, 1.0, 1e16, -1.0};
    } else {
        ts = {0.0, 1e16};
        if (std::fabs(h) > lin && std::fabs(a * x / h) <= 1.0) {
            const double v = std::tan(0.5 * std::acos(-a * x / h));
            ts.push_back(v);
            ts.push_back(-v);
        }
    }
    for (const double t : ts) {
        if (sink.full())
            return;
        double theta = 2.0 * std::atan(t);
        if (theta < 0.0)
            theta += two_pi;
        QTW_vec2 on_e(0.0, 0.0);
        KLN2_point_at_angle(on_e, e, theta);
        std::vector<QTW_vec2> starts;
        if (circle_source) {
            const double r = point_like->circle_radius(true);
            const QTW_vec2 n = r * (on_e - p).normalised();
            starts = {p + n, p - n};
        } else {
            starts = {p};
        }
        for (const QTW_vec2& s : starts) {
            if (sink.full())
                return;
            KLN2_help_point* hp = entity_at(point_like, s);
            KLN2_help_point* he = entity_at_parameter(e, theta);
            if (hp == nullptr || he == nullptr ||
                !KLN2_geometry_pair_tangent_help_points(point_like, hp, e, he, hp, he, nullptr)) {
                delete hp;
                delete he;
                continue;
            }
            sink.add(hp, he);
        }
    }
}

// The angle at which the ellipse is extreme along v.
double extreme_angle(const KLN2_geometry* e, const QTW_vec2& v) {
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    KLN2_ellipse_semi_axes(e, a, b);
    double t = std::atan2(b % v, a % v);
    if (t < 0.0)
        t += two_pi;
    return t;
}

double wrapped(double t) {
    t = std::fmod(t, two_pi);
    return t < 0.0 ? t + two_pi : t;
}

int initial_pairs(const KLN2_geometry* f, const KLN2_geometry* s, pair_sink& sink, bool variant) {
    const int cf = normalised_code(f);
    const int cs = normalised_code(s);
    const bool s_curve = cs == 4 || cs == 5 || cs == 6 || cs == 16 || cs == 17;
    if (cf == 0) {
        const QTW_vec2 p = f->point_position(true);
        if (cs == 2) {
            QTW_vec2 n(0.0, 0.0);
            KLN2_circle_nearest_point(n, p, s);
            sink.add(entity_at(f, p), entity_at(s, n));
            sink.add(entity_at(f, p), entity_at(s, 2.0 * s->circle_centre(true) - n));
        } else if (cs == 3) {
            normals_from_point(f, p, s, sink, false);
        } else if (s_curve) {
            scan_curve(f, s, sink, variant);
        }
        return sink.count;
    }
    if (cf == 1) {
        const QTW_vec2 d = f->line_direction(true, true);
        if (cs == 2) {
            const QTW_vec2 c = s->circle_centre(true);
            const double r = s->circle_radius(true);
            if (!variant) {
                QTW_vec2 on_circle(0.0, 0.0);
                QTW_vec2 foot(0.0, 0.0);
                KLN2_circle_closest_points(on_circle, foot, f, s, nullptr);
                sink.add(entity_at(f, foot), entity_at(s, on_circle));
                sink.add(entity_at(f, foot), entity_at(s, 2.0 * c - on_circle));
            } else {
                for (const double sign : {1.0, -1.0}) {
                    const QTW_vec2 e = c + (sign * r) * d;
                    QTW_vec2 foot(0.0, 0.0);
                    KLN2_line_nearest_point(foot, e, f);
                    sink.add(entity_at(f, foot), entity_at(s, e));
                }
            }
        } else if (cs == 3) {
            QTW_vec2 n = d.rotated_minus_pi_by_2();
            if (variant)
                n = n.rotated_minus_pi_by_2();
            const double theta = extreme_angle(s, n);
            for (const double t : {theta, wrapped(theta + pi)}) {
                QTW_vec2 e(0.0, 0.0);
                KLN2_point_at_angle(e, s, t);
                QTW_vec2 foot(0.0, 0.0);
                KLN2_line_nearest_point(foot, e, f);
                sink.add(entity_at(f, foot), entity_at_parameter(s, t));
            }
        } else if (s_curve) {
            scan_curve(f, s, sink, variant);
        }
        return sink.count;
    }
    if (cf == 2) {
        if (cs == 2 && !variant) {
            QTW_vec2 p(0.0, 0.0);
            QTW_vec2 q(0.0, 0.0);
            KLN2_circle_closest_points(p, q, s, f, nullptr);
            const QTW_vec2 p_opp = 2.0 * f->circle_centre(true) - p;
            const QTW_vec2 q_opp = 2.0 * s->circle_centre(true) - q;
            sink.add(entity_at(f, p), entity_at(s, q));
            sink.add(entity_at(f, p_opp), entity_at(s, q));
            sink.add(entity_at(f, p), entity_at(s, q_opp));
            sink.add(entity_at(f, p_opp), entity_at(s, q_opp));
        } else if ((cs == 2 || cs == 3) && variant) {
            // The circles are scanned as ellipses with equal radii; their
            // help points are then moved back onto the circles.
            const temporary_ellipse ef(f);
            std::optional<temporary_ellipse> es;
            if (cs == 2)
                es.emplace(s);
            const KLN2_geometry* target = cs == 2 ? es->get() : s;
            KLN2_help_point* a[4] = {};
            KLN2_help_point* b[4] = {};
            const int n = KLN2_scan_curve_pair(ef.get(), target, a, b, std::min(4, sink.capacity - sink.count), true);
            for (int i = 0; i < n; ++i) {
                KLN2_help_point* on_s = b[i];
                if (cs == 2) {
                    on_s = entity_at(s, where(b[i], target));
                    delete b[i];
                }
                sink.add(entity_at(f, where(a[i], ef.get())), on_s);
                delete a[i];
            }
        } else if (cs == 3) {
            normals_from_point(f, f->circle_centre(true), s, sink, true);
        } else if (s_curve) {
            scan_curve(f, s, sink, variant);
        }
        return sink.count;
    }
    if (cf == 3 || cf == 4 || cf == 5 || cf == 6 || cf == 16 || cf == 17) {
        if (cs == 14 || cs == 15 || cs == 21 || cs == 22)
            return 0;
        if (cs == 3 || s_curve)
            scan_pair_distance(f, s, sink, variant);
        return sink.count;
    }
    return 0;
}

// The line through p across v, for the directed scans.
KLN2_line* across_line(const KLN2_geometry* like, const QTW_vec2& p, const QTW_vec2& v) {
    return new KLN2_line(p, v.rotated_minus_pi_by_2(), like->g2_globals, like->manager_globals);
}

int directed_pairs(const KLN2_geometry* f, const KLN2_geometry* s, pair_sink& sink, const QTW_vec2& v) {
    const int cf = normalised_code(f);
    const int cs = normalised_code(s);
    const bool s_curve = cs == 4 || cs == 5 || cs == 6 || cs == 16 || cs == 17;
    const bool f_curve = cf == 4 || cf == 5 || cf == 6 || cf == 16 || cf == 17;
    if (cf == 0) {
        const QTW_vec2 p = f->point_position(true);
        if (cs == 2) {
            const QTW_vec2 c = s->circle_centre(true);
            const double r = s->circle_radius(true);
            sink.add(entity_at(f, p), entity_at(s, c + r * v));
            sink.add(entity_at(f, p), entity_at(s, c - r * v));
        } else if (cs == 3) {
            const double theta = extreme_angle(s, v);
            sink.add(entity_at(f, p), entity_at_parameter(s, theta));
            sink.add(entity_at(f, p), entity_at_parameter(s, wrapped(theta + pi)));
        } else if (s_curve) {
            std::unique_ptr<KLN2_line> line(across_line(f, p, v));
            std::vector<KLN2_help_point*> a(sink.capacity, nullptr);
            std::vector<KLN2_help_point*> b(sink.capacity, nullptr);
            pair_sink on_line{line.get(), s, a.data(), b.data(), sink.capacity - sink.count};
            scan_curve(line.get(), s, on_line, false);
            for (int i = 0; i < on_line.count; ++i) {
                delete a[i];
                sink.add(entity_at(f, p), b[i]);
            }
        }
        return sink.count;
    }
    if (cf == 2) {
        const QTW_vec2 c = f->circle_centre(true);
        const double r = f->circle_radius(true);
        if (cs == 2) {
            const QTW_vec2 c2 = s->circle_centre(true);
            const double r2 = s->circle_radius(true);
            for (const double s2 : {1.0, -1.0})
                for (const double s1 : {1.0, -1.0})
                    sink.add(entity_at(f, c + (s1 * r) * v), entity_at(s, c2 + (s2 * r2) * v));
        } else if (cs == 3) {
            const double theta = extreme_angle(s, v);
            for (const double t : {theta, wrapped(theta + pi)})
                for (const double s1 : {1.0, -1.0})
                    sink.add(entity_at(f, c + (s1 * r) * v), entity_at_parameter(s, t));
        } else if (s_curve) {
            std::unique_ptr<KLN2_line> line(across_line(f, c, v));
            const int half = (sink.capacity - sink.count) / 2;
            std::vector<KLN2_help_point*> a(half > 0 ? half : 1, nullptr);
            std::vector<KLN2_help_point*> b(half > 0 ? half : 1, nullptr);
            pair_sink on_line{line.get(), s, a.data(), b.data(), half};
            scan_curve(line.get(), s, on_line, false);
            for (int i = 0; i < on_line.count; ++i) {
                delete a[i];
                KLN2_help_point* copy = copy_of(s, b[i]);
                sink.add(entity_at(f, c + r * v), b[i]);
                sink.add(entity_at(f, c - r * v), copy);
            }
        }
        return sink.count;
    }
    if (cf == 3) {
        const double theta = extreme_angle(f, v);
        if (cs == 3) {
            const double theta2 = extreme_angle(s, v);
            for (const double t2 : {theta2, wrapped(theta2 + pi)})
                for (const double t1 : {theta, wrapped(theta + pi)})
                    sink.add(entity_at_parameter(f, t1), entity_at_parameter(s, t2));
        } else if (s_curve) {
            QTW_vec2 p(0.0, 0.0);
            KLN2_point_at_angle(p, f, theta);
            std::unique_ptr<KLN2_line> line(across_line(f, p, v));
            const int half = (sink.capacity - sink.count) / 2;
            std::vector<KLN2_help_point*> a(half > 0 ? half : 1, nullptr);
            std::vector<KLN2_help_point*> b(half > 0 ? half : 1, nullptr);
            pair_sink on_line{line.get(), s, a.data(), b.data(), half};
            scan_curve(line.get(), s, on_line, false);
            for (int i = 0; i < on_line.count; ++i) {
                delete a[i];
                KLN2_help_point* copy = copy_of(s, b[i]);
                sink.add(entity_at_parameter(f, theta), b[i]);
                sink.add(entity_at_parameter(f, wrapped(theta + pi)), copy);
            }
        }
        return sink.count;
    }
    if (f_curve && (s_curve || cs == 3)) {
        std::unique_ptr<KLN2_line> line(across_line(f, QTW_vec2(0.0, 0.0), v));
        const int each = static_cast<int>(std::floor(std::sqrt(static_cast<double>(sink.capacity - sink.count))));
        std::vector<KLN2_help_point*> la(each > 0 ? each : 1, nullptr), fa(each > 0 ? each : 1, nullptr);
        std::vector<KLN2_help_point*> lb(each > 0 ? each : 1, nullptr), sb(each > 0 ? each : 1, nullptr);
        pair_sink on_f{line.get(), f, la.data(), fa.data(), each};
        pair_sink on_s{line.get(), s, lb.data(), sb.data(), each};
        scan_curve(line.get(), f, on_f, false);
        scan_curve(line.get(), s, on_s, false);
        for (int i = 0; i < on_f.count; ++i)
            for (int j = 0; j < on_s.count; ++j)
                sink.add(copy_of(f, fa[i]), copy_of(s, sb[j]));
        for (int i = 0; i < on_f.count; ++i) {
            delete la[i];
            delete fa[i];
        }
        for (int j = 0; j < on_s.count; ++j) {
            delete lb[j];
            delete sb[j];
        }
        return sink.count;
    }
    return 0;
}

void take_list(KLN2_help_pair_list& list, pair_sink& sink, const KLN2_geometry* f, const KLN2_geometry* s) {
    for (int i = 0; i < list.count; ++i) {
        KLN2_help_point* a = list.first == f ? list.first_entities[i] : list.second_entities[i];
        KLN2_help_point* b = list.first == f ? list.second_entities[i] : list.first_entities[i];
        // Help vectors of the list: re-made as the geometries' own entities.
        sink.add(copy_of(f, a), copy_of(s, b));
    }
}

int meeting_pairs(const KLN2_geometry* f, const KLN2_geometry* s, pair_sink& sink) {
    const int cf = normalised_code(f);
    const int cs = normalised_code(s);
    const bool s_curve = cs == 4 || cs == 5 || cs == 6 || cs == 16 || cs == 17;
    const bool f_curve = cf == 4 || cf == 5 || cf == 6 || cf == 16 || cf == 17;
    if (cf == 1 && cs == 2) {
        KLN2_help_pair_list list(f, s);
        KLN2_circle_line_intersections(s, f, nullptr, nullptr, nullptr, &list);
        take_list(list, sink, f, s);
    } else if (cf == 1 && cs == 3) {
        KLN2_help_pair_list list(f, s);
        KLN2_ellipse_line_intersections(s, f->line_point(true), f->line_direction(true, true), &list);
        take_list(list, sink, f, s);
    } else if ((cf == 1 || cf == 2) && (s_curve || (cf == 2 && cs == 3))) {
        scan_curve_meeting(f, s, sink);
    } else if (cf == 2 && cs == 2) {
        KLN2_help_pair_list list(f, s);
        KLN2_circle_circle_intersections(f, s, nullptr, nullptr, nullptr, &list);
        take_list(list, sink, f, s);
    } else if ((cf == 3 || f_curve) && (cs == 3 || s_curve)) {
        scan_pair_meeting(f, s, sink);
    }
    return sink.count;
}

// Puts the lower-ranked geometry first, exchanging the arrays with it.
template <class F>
int ranked(const KLN2_geometry* self, const KLN2_geometry* other, KLN2_help_point** out_this,
           KLN2_help_point** out_other, int capacity, F question) {
    if (other == nullptr || out_this == nullptr || out_other == nullptr || capacity <= 0)
        return 0;
    const bool swap = normalised_code(other) < normalised_code(self);
    const KLN2_geometry* f = swap ? other : self;
    const KLN2_geometry* s = swap ? self : other;
    pair_sink sink{f, s, swap ? out_other : out_this, swap ? out_this : out_other, capacity};
    return question(f, s, sink);
}

} // namespace

int KLN2_geometry::initial_help_parameters(const KLN2_geometry* other, KLN2_help_point** out_this,
                                           KLN2_help_point** out_other, int capacity, bool variant) const {
    return ranked(this, other, out_this, out_other, capacity,
                  [variant](const KLN2_geometry* f, const KLN2_geometry* s, pair_sink& sink) {
                      return initial_pairs(f, s, sink, variant);
                  });
}

int KLN2_geometry::directed_help_parameters(const KLN2_geometry* other, KLN2_help_point** out_this,
                                            KLN2_help_point** out_other, const QTW_vec2& v, int capacity) const {
    const QTW_vec2 unit = v.normalised();
    return ranked(this, other, out_this, out_other, capacity,
                  [&unit](const KLN2_geometry* f, const KLN2_geometry* s, pair_sink& sink) {
                      return directed_pairs(f, s, sink, unit);
                  });
}

int KLN2_geometry::meeting_help_parameters(const KLN2_geometry* other, KLN2_help_point** out_this,
                                           KLN2_help_point** out_other, int capacity) const {
    return ranked(this, other, out_this, out_other, capacity,
                  [](const KLN2_geometry* f, const KLN2_geometry* s, pair_sink& sink) {
                      return meeting_pairs(f, s, sink);
                  });
}
