// The face base: construction and destruction, the lists of arcs, set
// membership, attributes, sense and void answers, normals and identity,
// corruption, the debug check, and the boxes and view extents.

#include "v6n/model/face.h"

#include <cmath>
#include <cstdio>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/points/vec_and_parameters.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/face_data.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/generic_face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"
#include "v6n/motion/rnv_data.h"

double V6N_face::sbox_unset[4] = {1.0, 1.0, -1.0, -1.0};

V6N_face::V6N_face(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* master)
    : V6N_primitive(ap, tag, world, master),
      attribs_(2),
      visit_(0),
      set_(nullptr),
      simplification_(nullptr),
      halfspace_(nullptr),
      tangent_range_(),
      vz_data_(nullptr),
      vz_table_(nullptr),
      uvbox_(sbox_unset),
      tolerance_state_(2),
      face_tolerance_(0.0),
      collision_(-1)
{
    box_.unset_box();
    set_box_set(false);
}

V6N_face::~V6N_face()
{
    if (!vz_table_)
        V6N_core_delete(vz_data_);
    vz_data_ = nullptr;
    const bool own_master = original_primitive() == this;
    if (own_master && vz_table_) {
        VZ_face_data_table_iter it(vz_table_);
        for (it.first(); it; ++it)
            V6N_core_delete(it.get_data());
        V6N_core_delete(vz_table_);
    }
    vz_table_ = nullptr;
    V6N_fin* fin = nullptr;
    while (fins_.pop(&fin)) {
        if (own_master)
            fin->erase_split_data_of_instances();
        V6N_core_delete(fin);
    }
    V6N_prop* prop = nullptr;
    while (props_.pop(&prop))
        V6N_core_delete(prop);
    clear_vbs(own_master);
    V6N_core_delete(simplification_);
    simplification_ = nullptr;
    if (uvbox_ != sbox_unset)
        V6N_free_pod_array(uvbox_);
    uvbox_ = nullptr;
}

V6N_primitive_type V6N_face::identify() const
{
    return V6N_PRIMITIVE_TYPE_FACE;
}

bool V6N_face::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE || type == V6N_PRIMITIVE_TYPE_FACE || type == identify();
}

VZ_geometry* V6N_face::geometry() const
{
    return nullptr;
}

VZ_surface* V6N_face::surface() const
{
    return nullptr;
}

bool V6N_face::is_simplified() const
{
    return simplification_ != nullptr;
}

V6N_set* V6N_face::owning_set()
{
    return set_;
}

VZ_transform3* V6N_face::my_transform() const
{
    return set_ ? set_->my_transform() : nullptr;
}

VZ_transform3* V6N_face::frustum_transform() const
{
    return set_ ? set_->frustum_transform() : nullptr;
}

void V6N_face::set_attribute_bits(int shift, int width, unsigned value)
{
    const unsigned mask = ((1u << width) - 1u) << shift;
    attribs_ = (attribs_ & ~mask) | ((value << shift) & mask);
}

// ------------------------------------------------------------------- lists

V6N_fin* V6N_face::fin_at(int i) const
{
    V6N_fin* f = nullptr;
    fins_.examine(&f, fins_.size() - 1 - i);
    return f;
}

void V6N_face::remove_fin(V6N_fin* fin)
{
    if (!fins_.remove(fin))
        return;
    const bool own_master = !set_ || set_->original_primitive() == set_;
    if (own_master)
        fin->erase_split_data_of_instances();
    // The bridges that start or end at the fin go with it.
    for (int i = vbridges_.size() - 1; i >= 0; --i) {
        V6N_vbridge* b = nullptr;
        vbridges_.examine(&b, i);
        if (b->start_fin() == fin || b->end_fin() == fin) {
            vbridges_.remove(b);
            if (own_master)
                b->erase_split_data_of_instances();
            V6N_core_delete(b);
        }
    }
    const int loop = fin->loop_number();
    const int position = fin->loop_position();
    if (loop < 0 || position < 0)
        return;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (f->loop_number() == loop && f->loop_position() > position)
            f->set_loop_info(loop, f->loop_position() - 1);
    }
}

void V6N_face::remove_prop(V6N_prop* prop)
{
    while (props_.remove(prop)) {
    }
}

void V6N_face::clear_vbs(bool erase_instances)
{
    V6N_vbridge* b = nullptr;
    while (vbridges_.pop(&b)) {
        if (erase_instances)
            b->erase_split_data_of_instances();
        V6N_core_delete(b);
    }
}

bool V6N_face::any_non_corrupt_edges() const
{
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (f->edge() && !f->edge()->is_corrupt())
            return true;
    }
    return false;
}

// ---------------------------------------------------------- set membership

void V6N_face::set_set(V6N_set* set)
{
    local_to_world();
    set_ = set;
    world_to_local();
}

void V6N_face::get_face_data_from(V6N_face* other)
{
    if (!other || other == this)
        return;
    set_ = other->set_;
}

void V6N_face::set_visited()
{
    visit_ = get_world()->visit_stamp();
}

void V6N_face::unvisit()
{
    visit_ = get_world()->visit_stamp() - 1;
}

bool V6N_face::visited() const
{
    return visit_ == get_world()->visit_stamp();
}

// --------------------------------------------------------- simplification

void V6N_face::set_simplification_data(VZ_geometry_type original_type, bool same_orientation)
{
    V6N_core_delete(simplification_);
    simplification_ = V6N_core_new<_V6N_face_simplification_data>(
        _V6N_face_simplification_data{original_type, static_cast<unsigned char>(same_orientation ? 1 : 0)});
}

void V6N_face::set_simplification_data(_V6N_face_simplification_data* data)
{
    if (!data)
        return;
    set_simplification_data(data->original_type, data->same_orientation != 0);
}

bool V6N_face::get_simplification_data(_V6N_face_simplification_data& out) const
{
    if (!simplification_)
        return false;
    out = *simplification_;
    return true;
}

VZ_geometry_type V6N_face::get_original_type() const
{
    return simplification_ ? simplification_->original_type : VZ_GEOMETRY_ANY;
}

bool V6N_face::get_simp_reversed() const
{
    return simplification_ && simplification_->same_orientation == 0;
}

// ----------------------------------------------------------- sense and void

int V6N_face::sense()
{
    if (get_sense() == sense_not_asked) {
        set_sense(sense_unknown);
        VZ_world* w = get_world();
        VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
        int solid = 0;
        if (manager && manager->call_face_is_boundary_of_solid(w->application(), get_ap(), &solid) ==
                           V6N_F_OUTCOME_OK &&
            solid) {
            V6N_F_FACE_SENSE answer = V6N_F_FACE_SENSE_UNKNOWN;
            if (manager->call_face_sense(w->application(), get_ap(), &answer) != V6N_F_OUTCOME_OK)
                answer = V6N_F_FACE_SENSE_UNKNOWN;
            const bool swapped = w->settings().surface_simplification == 1 && get_simp_reversed();
            if (answer == V6N_F_FACE_SENSE_OUT) {
                set_sense(swapped ? sense_reversed : sense_surface);
            } else if (answer == V6N_F_FACE_SENSE_IN) {
                set_sense(swapped ? sense_surface : sense_reversed);
            } else {
                char text[96];
                std::snprintf(text, sizeof(text), "Face %d borders a solid but has unknown face sense", get_tag());
                w->report_application_error(text);
            }
        }
    }
    int s = 0;
    if (get_sense() == sense_surface)
        s = 1;
    else if (get_sense() == sense_reversed)
        s = -1;
    return flip_face_sense() ? -s : s;
}

bool V6N_face::flip_face_sense() const
{
    VZ_surface* s = surface();
    if (s && s->analytic() && !s->am_i_a(VZ_GEOMETRY_TORUS))
        return false;
    const VZ_transform3* t = my_transform();
    return t && t->is_reflection();
}

bool V6N_face::change_fin_chirality() const
{
    VZ_surface* s = surface();
    if (!s || !s->analytic() || s->am_i_a(VZ_GEOMETRY_TORUS))
        return false;
    const VZ_transform3* t = my_transform();
    return t && t->is_reflection();
}

bool V6N_face::on_solid()
{
    return sense() != 0;
}

bool V6N_face::on_void()
{
    if (is_on_void() != VZ_ANSWER_UNKNOWN)
        return is_on_void() == VZ_ANSWER_YES;
    if (!on_solid())
        return false;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    int answer = 0;
    const bool ok = manager &&
                    manager->call_face_is_boundary_of_void(w->application(), get_ap(), &answer) == V6N_F_OUTCOME_OK;
    const bool yes = ok && answer != 0;
    set_on_void(yes ? VZ_ANSWER_YES : VZ_ANSWER_NO);
    return yes;
}

bool V6N_face::get_sense_data_from(V6N_face* other)
{
    if (!other || other == this)
        return false;
    sense_type state = other->get_sense();
    if (other->get_simp_reversed() != get_simp_reversed()) {
        if (state == sense_surface)
            state = sense_reversed;
        else if (state == sense_reversed)
            state = sense_surface;
    }
    set_sense(state);
    return true;
}

// --------------------------------------------------------- normals, identity

bool V6N_face::face_normal(VZ_vec3* out, const VZ_vec3& point)
{
    VZ_svec s(surface(), point);
    return face_normal(out, &s);
}

bool V6N_face::face_normal(VZ_vec3* out, VZ_svec* point)
{
    if (!surface())
        return false;
    if (!point->surface())
        point->surface(surface());
    bool ok = false;
    VZ_vec3 n = point->normal(&ok);
    if (!ok)
        return false;
    if (sense() == -1)
        n = -n;
    *out = n;
    return true;
}

bool V6N_face::face_normal(VZ_vec3* out, VZ_vec_and_parameters* point)
{
    VZ_svec s(surface());
    point->output_into(&s);
    return face_normal(out, &s);
}

bool V6N_face::coincident(V6N_face* other) const
{
    if (other == this)
        return true;
    if (!other || !geometry() || !other->geometry())
        return false;
    return geometry()->coincident(other->geometry()) == VZ_ANSWER_YES;
}

void V6N_face::determine_hierarchical_analytic_status()
{
    set_hierarchically_analytic(true);
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (f->edge() && !f->edge()->is_hierarchically_analytic()) {
            set_hierarchically_analytic(false);
            return;
        }
    }
    for (int i = 0; i < props_.size(); ++i) {
        V6N_prop* p = nullptr;
        props_.examine(&p, i);
        if (p->edge() && !p->edge()->is_hierarchically_analytic()) {
            set_hierarchically_analytic(false);
            return;
        }
    }
}

bool V6N_face::light_analytics_only() const
{
    const int kind = identify();
    if (kind < V6N_PRIMITIVE_TYPE_PLANAR_FACE || kind > V6N_PRIMITIVE_TYPE_TOROIDAL_FACE)
        return false;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (!f->edge() || !f->edge()->am_i_a(V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE))
            return false;
    }
    return true;
}

bool V6N_face::part_of_face(V6N_primitive* primitive, int end)
{
    if (!primitive)
        return false;
    if (primitive->am_i_a(V6N_PRIMITIVE_TYPE_FACE))
        return primitive == this;
    if (!primitive->am_i_a(V6N_PRIMITIVE_TYPE_EDGE))
        return false;
    V6N_edge* e = static_cast<V6N_edge*>(primitive);
    if (end == 0)
        return e->get_fin(this) != nullptr;
    const VZ_vec3 p = end == -1 ? e->start_pvec() : e->end_pvec();
    V6N_edge_stack edges;
    e->all_edges_at_vertex(&edges, p);
    for (int i = 0; i < edges.size(); ++i) {
        V6N_edge* other = nullptr;
        edges.examine(&other, i);
        if (other->get_fin(this))
            return true;
    }
    return false;
}

void V6N_face::set_corrupt(int code)
{
    if (code != 0 && set_)
        set_->set_corrupt(2);
    V6N_primitive::set_corrupt(code);
}

bool V6N_face::is_permanently_corrupt() const
{
    return (corruptness_type() & (0x001 | 0x010 | 0x400)) != 0;
}

V6N_edge_list* V6N_face::get_loop_list()
{
    V6N_RNV_data* d = rnv_data();
    return d && d->face_data() ? &d->face_data()->edges : nullptr;
}

void V6N_face::create_vertices()
{
    lock_create_verts();
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (f->edge())
            f->edge()->create_vertices();
    }
    release_create_verts();
}

// ------------------------------------------------------------ debug check

bool V6N_face::DBG_check(VZ_view* view)
{
    bool ok = V6N_primitive::DBG_check(view);
    VZ_surface* s = surface();
    if (!s || !s->DBG_check())
        ok = false;
    // The loops close: every start point is met by an end point of the
    // same weight.
    struct tally_point {
        VZ_vec3 p;
        int count;
    };
    const int n = fins_.size();
    tally_point* tally = n > 0 ? static_cast<tally_point*>(V6N_core_allocate_counted_array(
                                     static_cast<std::uint64_t>(2 * n), sizeof(tally_point)))
                               : nullptr;
    int used = 0;
    auto add = [&](const VZ_vec3& p, int count) {
        for (int i = 0; i < used; ++i) {
            if ((tally[i].p - p).sq() < get_res()->resabs_squared()) {
                tally[i].count += count;
                return;
            }
        }
        tally[used].p = p;
        tally[used].count = count;
        ++used;
    };
    if (tally) {
        for (int i = 0; i < n; ++i) {
            V6N_fin* f = fin_at(i);
            const int sn = f->sense();
            add(f->start_clip_cvec().pvec(), sn);
            add(f->end_clip_cvec().pvec(), -sn);
        }
        for (int i = 0; i < used; ++i)
            if (tally[i].count != 0)
                ok = false;
        V6N_free_pod_array(tally);
    }
    for (int i = 0; i < n; ++i)
        if (!fin_at(i)->DBG_check(view))
            ok = false;
    if (s && s->is_quadric()) {
        for (int i = 0; i < n; ++i) {
            V6N_fin* f = fin_at(i);
            V6N_edge* e = f->edge();
            if (!e || !e->curve())
                continue;
            VZ_cvec a = e->start_cvec();
            VZ_cvec b = e->end_cvec();
            VZ_cvec m;
            if (e->curve()->interior_point(&a, &b, 0.5, &m, 0) &&
                std::fabs(s->distance_to_quadric(m.pvec(), nullptr)) >= get_res()->resabs())
                ok = false;
        }
    }
    return ok;
}

// ------------------------------------------------------ boxes and extents

VZ_box3* V6N_face::set_box()
{
    if (!get_frustum_box(&box_)) {
        actually_set_box();
        return &box_;
    }
    // The host's box of a generic face is host data: it is compared with the
    // face's own while the checking of host answers (value-1 bit of the
    // world's application data checking) is on and a journal is attached.
    VZ_world* w = get_world();
    if (am_i_a(V6N_PRIMITIVE_TYPE_GENERIC_FACE) && w && (w->application_data_checking() & 1) && w->jfile(1, false))
        static_cast<V6N_generic_face*>(this)->check_frustum_box(&box_);
    return &box_;
}

void V6N_face::box_edges()
{
    bool first = true;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (!f->edge())
            continue;
        VZ_box3* b = f->edge()->my_box();
        if (!b || !b->is_valid())
            continue;
        if (first)
            box_.set_box(*b);
        else
            box_.extend_box(*b);
        first = false;
    }
    if (fins_.empty())
        box_.set_infinite(get_res()->infinity());
}

void V6N_face::invalidate_box()
{
    box_.unset_box();
    set_box_set(false);
    if (uvbox_ != sbox_unset)
        V6N_free_pod_array(uvbox_);
    uvbox_ = sbox_unset;
}

void V6N_face::lock_uv_box()
{
    uvbox_lock_.lock();
}

void V6N_face::unlock_uv_box()
{
    uvbox_lock_.unlock();
}

namespace {

// The face whose parameter box this thread is computing: the computation
// may classify points of the face, and a classification in the parameter
// plane that asks for the box again finds it not yet known.
thread_local const V6N_face* uvbox_in_progress = nullptr;

}  // namespace

const double* V6N_face::uvbox()
{
    if (uvbox_in_progress == this)
        return nullptr;
    lock_uv_box();
    if (uvbox_ == sbox_unset) {
        uvbox_ = nullptr;
        double b[4];
        const V6N_face* outer = uvbox_in_progress;
        uvbox_in_progress = this;
        const bool computed = compute_uv_box(b);
        uvbox_in_progress = outer;
        if (computed) {
            uvbox_ = static_cast<double*>(V6N_core_allocate_counted_array(4, sizeof(double)));
            if (uvbox_)
                for (int i = 0; i < 4; ++i)
                    uvbox_[i] = b[i];
        }
    }
    const double* out = uvbox_;
    unlock_uv_box();
    return out;
}

VZ_interval V6N_face::set_depth_box(VZ_view* view)
{
    if (!is_box_set())
        return depth_box();
    const double inf = get_res()->infinity();
    double low = inf;
    double high = -inf;
    view->depth_range_of_box(box_, my_transform(), &low, &high);
    set_depth_interval(VZ_interval(low, high));
    return depth_box();
}

VZ_box2* V6N_face::set_view_box(VZ_view* view)
{
    bool first = true;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        V6N_edge* e = f->edge();
        if (!e)
            continue;
        VZ_box2* b = e->view_box_valid() ? e->view_box() : e->set_view_box(view);
        if (!b || !b->is_valid())
            continue;
        if (first)
            view_box()->set_box(b);
        else
            view_box()->extend_box(b, get_res());
        first = false;
    }
    if (first)
        view_box()->set_infinite(get_res()->infinity());
    return view_box();
}

void V6N_face::set_tangent_range_in_view(VZ_view*)
{
    unsigned bits = 0;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        if (f->edge())
            bits |= f->edge()->tangent_range().bits();
    }
    tangent_range_.set(bits, 0);
}

void V6N_face::set_tangent_range(unsigned bits)
{
    tangent_range_.set(bits, 0);
}

VZ_face_data* V6N_face::establish_vz_data()
{
    if (!vz_data_)
        vz_data_ = V6N_core_new<VZ_face_data>(get_res());
    return vz_data_;
}

void V6N_face::cache_boxes()
{
    VZ_face_data* d = establish_vz_data();
    if (d) {
        if (depth_box_valid())
            d->depth = depth_box();
        if (view_box_valid())
            d->view_box = *view_box();
        if (tangent_range_.valid())
            d->tangent_range = tangent_range_;
    }
    invalidate_depth_box();
    invalidate_view_box();
    tangent_range_.reset();
}

void V6N_face::restore_cached_boxes(V6N_instance_set* set)
{
    VZ_face_data* d = vz_data_;
    if (vz_table_) {
        d = nullptr;
        if (!set || !vz_table_->look(set, &d))
            d = nullptr;
        vz_data_ = d;
    }
    if (d) {
        if (d->view_box.is_valid())
            view_box()->set_box(&d->view_box);
        if (d->depth.is_valid())
            set_depth_interval(d->depth);
        if (d->tangent_range.valid())
            tangent_range_ = d->tangent_range;
        return;
    }
    invalidate_depth_box();
    invalidate_view_box();
    tangent_range_.reset();
}

// --------------------------------------------------- slots of other parts

void V6N_face::calc_and_set_orientation(VZ_view*) {}

void V6N_face::loop_segment_bcurve_in_view(VZ_view*) {}

void V6N_face::segment_bcurve_in_view(VZ_view*) {}

bool V6N_face::make_sils(VZ_view*)
{
    return false;
}

bool V6N_face::make_sils_on_the_fly(VZ_view*)
{
    return false;
}

bool V6N_face::left_right_segmentation_in_view(VZ_view*)
{
    return false;
}

bool V6N_face::split_fins_at_sils(VZ_view*)
{
    return false;
}

bool V6N_face::invariant_under_transform(V6N_geometric_transform*)
{
    return false;
}

V6N_vertex_stack* V6N_face::get_isolated_apices(bool)
{
    return nullptr;
}

bool V6N_face::penetrates_with_edge(V6N_linear_edge*, bool*)
{
    return false;
}

bool V6N_face::may_penetrate_with(V6N_toroidal_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    return true;
}

bool V6N_face::may_penetrate_with(V6N_spherical_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    return true;
}

bool V6N_face::may_penetrate_with(V6N_planar_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    return true;
}

bool V6N_face::may_penetrate_with(V6N_cylindrical_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    return true;
}

bool V6N_face::may_penetrate_with(V6N_conical_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    return true;
}

bool V6N_face::may_penetrate_with(V6N_face*, VZ_svec&, VZ_answer&, VZ_svec&, VZ_answer&)
{
    return true;
}

int V6N_face::count_edge_plane_intersections(const VZ_pla3& plane, const VZ_ray3& ray)
{
    // Where each fin's edge crosses the plane, counted on the ray ahead of
    // its point by more than the linear resolution. The crossings are found
    // by marching each edge and locating the sign changes of its height
    // above the plane.
    const VZ_resolution* res = get_res();
    int count = 0;
    for (int i = 0; i < fins_.size(); ++i) {
        V6N_fin* f = nullptr;
        fins_.examine(&f, i);
        V6N_edge* e = f->edge();
        VZ_curve* c = e ? e->curve() : nullptr;
        if (!c)
            continue;
        VZ_cvec a = e->start_cvec();
        VZ_cvec b = e->end_cvec();
        double t0 = 0.0;
        double t1 = 0.0;
        if (!c->parameter_interval(&a, &b, &t0, &t1))
            continue;
        const int n = 64;
        auto height = [&](double t, VZ_vec3* p) {
            VZ_cvec q;
            if (!q.set(c, t, 0))
                return 0.0;
            *p = q.pvec();
            return (q.pvec() - plane.point()).dot(plane.normal());
        };
        VZ_vec3 p0;
        double h0 = height(t0, &p0);
        for (int k = 1; k <= n; ++k) {
            const double tk = t0 + (t1 - t0) * k / n;
            VZ_vec3 p1;
            const double h1 = height(tk, &p1);
            if ((h0 < 0.0 && h1 >= 0.0) || (h0 > 0.0 && h1 <= 0.0)) {
                double lo = t0 + (t1 - t0) * (k - 1) / n;
                double hi = tk;
                double hlo = h0;
                VZ_vec3 x = p1;
                for (int it = 0; it < 60; ++it) {
                    const double mid = (lo + hi) / 2.0;
                    VZ_vec3 pm;
                    const double hm = height(mid, &pm);
                    x = pm;
                    if ((hlo < 0.0) == (hm < 0.0)) {
                        lo = mid;
                        hlo = hm;
                    } else {
                        hi = mid;
                    }
                }
                if ((x - ray.point()).dot(ray.direction()) > res->resabs())
                    ++count;
            }
            h0 = h1;
            p0 = p1;
        }
    }
    return count;
}

bool V6N_face::ray_into_face(VZ_ray3* ray, VZ_svec* point)
{
    VZ_vec3 n;
    if (!face_normal(&n, point))
        return false;
    VZ_vec3 w = ray->direction() * n;
    if (!w.normalise())
        return false;
    const VZ_pla3 plane(ray->point(), w);
    return count_edge_plane_intersections(plane, *ray) % 2 == 1;
}
