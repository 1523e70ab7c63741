#include "v6n/model/facetted_face.h"

#include <cmath>
#include <initializer_list>

#include "v6n/clearance/net.h"
#include "v6n/clearance/poly3.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/geometry/curves/polyline.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"

V6N_facetted_face::V6N_facetted_face(V6N_AG* ag, int tag, VZ_netsurface* surface, VZ_world* world,
                                     V6N_primitive* master)
    : V6N_face(ag, tag, world, master), net_surface_(surface), records_(nullptr)
{
    if (net_surface_)
        net_surface_->set_face(this);
    set_hierarchically_analytic(false);
}

V6N_facetted_face::~V6N_facetted_face()
{
    if (net_surface_) {
        VZ_net* n = net_surface_->model_net();
        // A replica shares its master's net.
        if (!replica_primitive())
            V6N_core_delete(n);
        net_surface_->set_net(nullptr);
    }
    V6N_core_delete(net_surface_);
    if (records_) {
        void* r = nullptr;
        while (records_->pop(&r)) {
            V6N_edge_facet_record* record = static_cast<V6N_edge_facet_record*>(r);
            V6N_free_pod_array(record->indices);
            V6N_core_delete(record);
        }
        V6N_core_delete(records_);
    }
}

V6N_primitive_type V6N_facetted_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_FACETTED_FACE;
}

bool V6N_facetted_face::am_i_a(V6N_primitive_type type) const
{
    return V6N_face::am_i_a(type);
}

VZ_geometry* V6N_facetted_face::geometry() const
{
    return net_surface_;
}

VZ_surface* V6N_facetted_face::surface() const
{
    return net_surface_;
}

void V6N_facetted_face::determine_hierarchical_analytic_status()
{
    set_hierarchically_analytic(false);
}

VZ_net* V6N_facetted_face::net() const
{
    return net_surface_ ? net_surface_->model_net() : nullptr;
}

bool V6N_facetted_face::make_facet_net()
{
    if (!net_surface_)
        return false;
    V6N_lock_guard guard(&net_lock_);
    if (net_surface_->model_net())
        return true;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager)
        return false;
    V6N_AP* ap = w->application();
    int n_points = 0;
    double* points = nullptr;
    int n_facets = 0;
    int* facet_sizes = nullptr;
    int* indices = nullptr;
    V6N_set* set = owning_set();
    const bool lod = set && set->netface() == this;
    V6N_F_OUTCOME outcome = V6N_F_OUTCOME_ERROR;
    if (lod) {
        int closed = 0;
        outcome = manager->call_set_facet_data(ap, set->get_ap(), &n_points, &points, &n_facets, &facet_sizes,
                                               &indices, &closed);
        if (outcome == V6N_F_OUTCOME_OK)
            set->set_frep_closed(closed != 0);
    } else {
        outcome = manager->call_face_facet_data(ap, get_ap(), &n_points, &points, &n_facets, &facet_sizes, &indices);
    }
    if (outcome != V6N_F_OUTCOME_OK)
        return false;
    VZ_net* n = nullptr;
    if (n_points >= 0 && n_facets >= 0 && (points || n_points == 0) && (facet_sizes || n_facets == 0) &&
        (indices || n_facets == 0))
        n = V6N_core_new<VZ_net>(n_points, points, n_facets, facet_sizes, indices, get_res());
    for (void* array : {static_cast<void*>(points), static_cast<void*>(facet_sizes), static_cast<void*>(indices)})
        if (array)
            manager->VZ_FVZ_free_array(ap, array);
    if (!n)
        return false;
    net_surface_->set_net(n);
    if (n->point_count < 3)
        set_corrupt(512);
    return true;
}

bool V6N_facetted_face::load_edge_facets()
{
    if (records_)
        return true;
    if (!make_facet_net())
        return false;
    records_ = V6N_core_new<VZ_stack>();
    if (!records_)
        return false;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w->fvz_manager();
    V6N_sarc_stack sarcs;
    for (int i = 0; i < fin_count(); ++i)
        sarcs.push(fin_at(i));
    V6N_prop_stack* props = get_props();
    for (int i = props->size() - 1; i >= 0; --i) {
        V6N_prop* p = nullptr;
        props->examine(&p, i);
        sarcs.push(p);
    }
    for (int i = sarcs.size() - 1; i >= 0; --i) {
        V6N_sarc* sarc = nullptr;
        sarcs.examine(&sarc, i);
        V6N_edge* e = sarc->edge();
        if (!e)
            continue;
        int count = 0;
        int* indices = nullptr;
        double* parameters = nullptr;
        const bool host_curve = e->curve() && e->curve()->am_i_a(VZ_GEOMETRY_GENCURVE);
        if (manager->call_edge_facet_data(w->application(), get_ap(), e->get_ap(), &count, &indices,
                                          host_curve ? &parameters : nullptr) != V6N_F_OUTCOME_OK)
            continue;
        V6N_edge_facet_record* record = V6N_core_new<V6N_edge_facet_record>();
        if (record && count > 0 && indices) {
            record->count = count;
            record->edge = e;
            record->indices = static_cast<std::int32_t*>(V6N_core_allocate_counted_array(count, sizeof(std::int32_t)));
            if (record->indices) {
                for (int k = 0; k < count; ++k)
                    record->indices[k] = indices[k];
                records_->push(record);
                sarc->set_facet_curve(net(), record, parameters, this);
            } else {
                V6N_core_delete(record);
            }
        } else {
            V6N_core_delete(record);
        }
        if (indices)
            manager->VZ_FVZ_free_array(w->application(), indices);
        if (parameters)
            manager->VZ_FVZ_free_array(w->application(), parameters);
    }
    return true;
}

bool V6N_facetted_face::make_and_check_facet_net()
{
    // The net's projected representation belongs to the facet-net code of
    // the closest-approach search; the net itself is what is checked here.
    return make_facet_net() && net() && net()->point_count >= 3;
}

VZ_box3* V6N_facetted_face::facet_net_box()
{
    VZ_net* n = net();
    if (!n || n->point_count <= 0)
        return nullptr;
    net_box_.set_box(n->points[0]);
    for (int i = 1; i < n->point_count; ++i)
        net_box_.extend_box(n->points[i]);
    return &net_box_;
}

VZ_transform3* V6N_facetted_face::facet_net_transform()
{
    VZ_net* n = net();
    if (!n || n->point_count <= 0)
        return nullptr;
    return my_transform();
}

void V6N_facetted_face::actually_set_box()
{
    make_facet_net();
    if (VZ_box3* b = facet_net_box())
        box_ = *b;
}

bool V6N_facetted_face::on_solid()
{
    V6N_set* set = owning_set();
    if (set && set->netface() == this)
        return set->get_frep_closed();
    return sense() != 0;
}

void V6N_facetted_face::redefine_geometry()
{
    if (net_surface_) {
        if (!replica_primitive())
            V6N_core_delete(net_surface_->model_net());
        net_surface_->set_net(nullptr);
        V6N_core_delete(net_surface_);
    }
    net_surface_ = V6N_core_new<VZ_netsurface>(get_ap(), get_world());
    if (net_surface_)
        net_surface_->set_face(this);
}

V6N_face* V6N_facetted_face::replicate_face_geometry()
{
    make_facet_net();
    VZ_netsurface* copy = net_surface_ ? net_surface_->replicate_netsurface() : nullptr;
    if (!copy)
        return nullptr;
    const int tag = get_world() ? get_world()->allocate_tag() : 0;
    V6N_facetted_face* face =
        tag ? V6N_core_new<V6N_facetted_face>(get_ap(), tag, copy, get_world(), this) : nullptr;
    if (!face) {
        copy->set_net(nullptr);
        V6N_core_delete(copy);
        return nullptr;
    }
    if (records_) {
        face->records_ = V6N_core_new<VZ_stack>();
        for (int i = records_->size() - 1; face->records_ && i >= 0; --i) {
            void* r = nullptr;
            records_->examine(&r, i);
            const V6N_edge_facet_record* source = static_cast<V6N_edge_facet_record*>(r);
            V6N_edge_facet_record* record = V6N_core_new<V6N_edge_facet_record>();
            if (!record)
                continue;
            record->count = source->count;
            record->edge = source->edge;
            record->indices =
                static_cast<std::int32_t*>(V6N_core_allocate_counted_array(source->count, sizeof(std::int32_t)));
            if (!record->indices) {
                V6N_core_delete(record);
                continue;
            }
            for (int k = 0; k < source->count; ++k)
                record->indices[k] = source->indices[k];
            face->records_->push(record);
        }
    }
    return face;
}

VZ_vec3 V6N_facetted_face::into_net_frame(const VZ_vec3& p) const
{
    VZ_vec3 q = p;
    const VZ_transform3* t = my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply_inverse(&q);
    return q;
}

int V6N_facetted_face::facet_of(const VZ_vec3& p) const
{
    VZ_net* n = net();
    if (!n)
        return -1;
    const double r = get_res()->resabs();
    for (int f = 0; f < n->facet_count; ++f) {
        const int start = n->facet_start(f);
        const int size = n->facet_sizes[f];
        if (size < 3)
            continue;
        VZ_vec3 normal;
        n->facet_normal(&normal, f);
        const VZ_vec3& a = n->points[n->facet_indices[start]];
        if (std::fabs((p - a).dot(normal)) >= r)
            continue;
        // Inside every edge of the (convex or star-shaped) cycle, or on it.
        bool inside = true;
        for (int k = 0; k < size && inside; ++k) {
            const VZ_vec3& x = n->points[n->facet_indices[start + k]];
            const VZ_vec3& y = n->points[n->facet_indices[start + (k + 1) % size]];
            const VZ_vec3 side = (y - x) * normal;
            const double l = (y - x).length();
            if (l > 0.0 && (p - x).dot(side) / l < -r)
                inside = false;
        }
        if (inside)
            return f;
    }
    return -1;
}

bool V6N_facetted_face::on_net_boundary(const VZ_vec3& p) const
{
    VZ_net* n = net();
    const double r = get_res()->resabs();
    VZ_res_calculation calc(get_res());
    for (int f = 0; f < n->facet_count; ++f) {
        const int start = n->facet_start(f);
        const int size = n->facet_sizes[f];
        for (int k = 0; k < size; ++k) {
            const int i0 = n->facet_indices[start + k];
            const int i1 = n->facet_indices[start + (k + 1) % size];
            // A net edge used by one facet only.
            int uses = 0;
            for (int g = 0; g < n->facet_count; ++g) {
                const int gs = n->facet_start(g);
                const int gn = n->facet_sizes[g];
                for (int m = 0; m < gn; ++m) {
                    const int j0 = n->facet_indices[gs + m];
                    const int j1 = n->facet_indices[gs + (m + 1) % gn];
                    if ((j0 == i0 && j1 == i1) || (j0 == i1 && j1 == i0))
                        ++uses;
                }
            }
            if (uses != 1)
                continue;
            const VZ_vec3& a = n->points[i0];
            const VZ_vec3& b = n->points[i1];
            const VZ_vec3 ab = b - a;
            const double l2 = ab.sq();
            double t = l2 > 0.0 ? (p - a).dot(ab) / l2 : 0.0;
            t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
            if ((a + ab * t - p).length() < r)
                return true;
        }
    }
    return false;
}

bool V6N_facetted_face::point_in_facet_net(bool* on_net, const VZ_vec3& point, int)
{
    if (!on_net || !make_facet_net() || !net())
        return false;
    *on_net = facet_of(into_net_frame(point)) >= 0;
    return true;
}

bool V6N_facetted_face::point_on_facet_net_boundary(bool* on_boundary, const VZ_vec3& point)
{
    if (!on_boundary || !make_facet_net() || !net())
        return false;
    const VZ_vec3 p = into_net_frame(point);
    VZ_world* w = get_world();
    if (w && w->allow_boxing()) {
        VZ_res_calculation calc(get_res());
        VZ_box3* b = facet_net_box();
        if (b && !calc.intersect(*b, p)) {
            *on_boundary = false;
            return true;
        }
    }
    *on_boundary = facet_of(p) >= 0 && on_net_boundary(p);
    return true;
}

bool V6N_facetted_face::ray_through_facet_net(const VZ_ray3& ray, VZ_vec3* hit)
{
    if (!make_facet_net() || !net())
        return false;
    VZ_net* n = net();
    VZ_vec3 origin = into_net_frame(ray.point());
    VZ_vec3 direction = ray.direction();
    const VZ_transform3* t = my_transform();
    if (!VZ_transform3::is_identity(t))
        t->apply_inverse_rotation(&direction, false);
    double best = 9999.9;
    bool found = false;
    VZ_vec3 best_point;
    for (int f = 0; f < n->facet_count; ++f) {
        VZ_vec3 normal;
        n->facet_normal(&normal, f);
        const double dn = direction.dot(normal);
        if (std::fabs(dn) < 1e-20)
            continue;
        const VZ_vec3& a = n->points[n->facet_indices[n->facet_start(f)]];
        const double s = (a - origin).dot(normal) / dn;
        const VZ_vec3 x = origin + direction * s;
        if (facet_of(x) != f)
            continue;
        if (!found || s < best) {
            best = s;
            best_point = x;
            found = true;
        }
    }
    if (!found)
        return false;
    if (!VZ_transform3::is_identity(t))
        t->apply(&best_point);
    *hit = best_point;
    return true;
}

// ------------------------------------------------ the arc's facet polyline

bool V6N_sarc::set_facet_curve(VZ_net* net, V6N_edge_facet_record* record, const double* parameters,
                               V6N_primitive* face)
{
    if (!net || !record || record->count <= 0 || !edge_)
        return false;
    const int n = record->count;
    const VZ_resolution* res = get_res();
    VZ_curve* ec = edge_->curve();
    // An edge already on these points keeps its curve.
    if (ec && ec->am_i_a(VZ_GEOMETRY_POLYLINE)) {
        VZ_polyline* pl = static_cast<VZ_polyline*>(ec);
        if (pl->poly() && pl->poly()->count() == n) {
            bool same = true;
            for (int i = 0; i < n && same; ++i)
                same = (pl->poly()->point(i) - net->points[record->indices[i]]).length() < res->resabs();
            if (same)
                return true;
        }
    }
    VZ_vec3* points = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n));
    VZ_vec3* moved = V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n));
    double* t = V6N_core_new_array<double>(static_cast<std::uint64_t>(n));
    bool ok = points && moved && t;
    const VZ_transform3* tr = face ? face->my_transform() : nullptr;
    bool have_parameters = false;
    if (ok) {
        for (int i = 0; i < n; ++i) {
            points[i] = net->points[record->indices[i]];
            moved[i] = points[i];
            if (!VZ_transform3::is_identity(tr))
                tr->apply(&moved[i]);
        }
        if (parameters) {
            for (int i = 0; i < n; ++i)
                t[i] = parameters[i];
            have_parameters = true;
        } else if (ec) {
            VZ_cvec s = edge_->start_cvec();
            VZ_cvec e = edge_->end_cvec();
            const double r = res->resabs();
            if ((moved[0] - s.pvec()).length() < r && (moved[n - 1] - e.pvec()).length() < r) {
                double t0 = 0.0;
                double t1 = 0.0;
                if (ec->parameter_interval(&s, &e, &t0, &t1)) {
                    t[0] = t0;
                    t[n - 1] = t1;
                    for (int i = 1; i < n - 1; ++i) {
                        VZ_cvec c;
                        if (ec->projected_vec(moved[i], &c, 0.0) && ec->parameterise_cvec(&c))
                            t[i] = c.t();
                        else
                            t[i] = t[i - 1];
                    }
                    have_parameters = true;
                }
            } else if ((moved[0] - moved[n - 1]).length() < r) {
                VZ_cvec c0;
                if (ec->projected_vec(moved[0], &c0, 0.0) && ec->parameterise_cvec(&c0)) {
                    t[0] = c0.t();
                    VZ_cvec previous = c0;
                    for (int i = 1; i < n; ++i) {
                        VZ_cvec c;
                        if (ec->projected_vec(moved[i], &c, 0.0)) {
                            double a = 0.0;
                            double b = 0.0;
                            if (ec->parameter_interval(&previous, &c, &a, &b))
                                t[i] = t[i - 1] + (b - a);
                            else
                                t[i] = t[i - 1];
                            previous = c;
                        } else {
                            t[i] = t[i - 1];
                        }
                    }
                    have_parameters = true;
                }
            }
        }
    }
    VZ_polyline* pl = ok ? V6N_core_new<VZ_polyline>(get_world(), n, points, have_parameters ? t : nullptr) : nullptr;
    if (pl) {
        VZ_cvec start;
        VZ_cvec end;
        pl->bounds(&start, &end);
        set_curve(&start, &end, nullptr);
    }
    V6N_core_delete_array(points);
    V6N_core_delete_array(moved);
    V6N_core_delete_array(t);
    return pl != nullptr;
}
