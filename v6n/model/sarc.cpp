#include "v6n/model/sarc.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc_uv_data.h"
#include "v6n/model/set.h"

namespace {

// The surface-point cache record: u, v, point, derivative in u and in v.
constexpr int cache_words = 11;

double* new_cache_record()
{
    double* r = static_cast<double*>(V6N_core_memory::singleton().allocate(cache_words * sizeof(double)));
    if (!r)
        return nullptr;
    r[0] = -666.6;
    r[1] = -666.6;
    for (int i = 2; i < cache_words; ++i)
        r[i] = 0.0;
    return r;
}

void free_block(double*& block)
{
    if (block)
        V6N_core_memory::singleton().deallocate(block);
    block = nullptr;
}

// A counted array of two point pointers, both null.
VZ_cvec** new_pair()
{
    VZ_cvec** p = static_cast<VZ_cvec**>(V6N_core_allocate_counted_array(2, sizeof(VZ_cvec*)));
    if (p) {
        p[0] = nullptr;
        p[1] = nullptr;
    }
    return p;
}

bool is_freeform(const V6N_face* face)
{
    VZ_surface* s = face ? face->surface() : nullptr;
    return s && s->am_i_a(VZ_GEOMETRY_FREEFORM_SURFACE);
}

}  // namespace

// ---------------------------------------------------------------- V6N_sarc

V6N_sarc::V6N_sarc(V6N_face* face, V6N_edge* edge)
    : face_(face),
      edge_(edge),
      next_(this),
      bounds_(nullptr),
      start_cache_(nullptr),
      end_cache_(nullptr),
      uv_tried_(false),
      uv_data_(nullptr),
      current_splits_(nullptr),
      splits_table_(nullptr),
      tolerance_(-999.0)
{
    if (edge_)
        set_tolerance_from_frustum();
}

V6N_sarc::~V6N_sarc()
{
    free_block(start_cache_);
    free_block(end_cache_);
    unset_curve();
    if (!splits_table_)
        V6N_core_delete(current_splits_);
    current_splits_ = nullptr;
    V6N_core_delete(uv_data_);
    uv_data_ = nullptr;
    face_ = nullptr;
    edge_ = nullptr;
    next_ = nullptr;
}

VZ_world* V6N_sarc::get_world() const
{
    return face_ ? face_->get_world() : nullptr;
}

const VZ_resolution* V6N_sarc::get_res() const
{
    VZ_world* w = get_world();
    return w ? w->resolution() : nullptr;
}

void V6N_sarc::set_tolerance_from_frustum()
{
    VZ_world* w = get_world();
    if (!w || !w->fvz_manager() || !face_)
        return;
    int flag = 0;
    double tol = w->resolution()->resabs();
    const V6N_F_OUTCOME outcome =
        w->fvz_manager()->call_face_edge_is_tolerant(w->application(), face_->get_ap(), edge_->get_ap(), &flag, &tol);
    if (outcome == V6N_F_OUTCOME_OK && flag == 1)
        tolerance_ = tol;
}

bool V6N_sarc::is_tolerant(double* tol) const
{
    if (tol)
        *tol = tolerance_;
    return tolerance_ > 0.0;
}

VZ_curve* V6N_sarc::curve() const
{
    if (bounds_ && bounds_[0])
        return bounds_[0]->curve();
    return edge_ ? edge_->curve() : nullptr;
}

void V6N_sarc::free_bounds()
{
    if (!bounds_)
        return;
    V6N_core_delete(bounds_[0]);
    V6N_core_delete(bounds_[1]);
    V6N_free_pod_array(bounds_);
    bounds_ = nullptr;
}

void V6N_sarc::set_curve(VZ_cvec* start, VZ_cvec* end, VZ_transform3* transform)
{
    free_bounds();
    bounds_ = new_pair();
    if (!bounds_)
        return;
    bounds_[0] = V6N_core_new<VZ_cvec>(*start);
    bounds_[1] = V6N_core_new<VZ_cvec>(*end);
    if (!transform && start->curve())
        transform = start->curve()->my_transform();
    if (transform && !transform->am_i_identity(get_res())) {
        VZ_transform3 inverse;
        inverse.set_inverse(transform);
        if (bounds_[0])
            bounds_[0]->transform(&inverse);
        if (bounds_[1])
            bounds_[1]->transform(&inverse);
    }
    if (start->curve())
        start->curve()->set_edge(edge_);
}

void V6N_sarc::unset_curve()
{
    if (!bounds_)
        return;
    VZ_curve* own = bounds_[0] ? bounds_[0]->curve() : nullptr;
    free_bounds();
    if (own && (!edge_ || own != edge_->curve()))
        V6N_core_delete(own);
}

void V6N_sarc::set_edge(V6N_edge* edge)
{
    edge_ = edge;
    unset_curve();
}

void V6N_sarc::set_face(V6N_face* face)
{
    face_ = face;
    unset_curve();
    clear_svec_param_cache();
}

VZ_cvec V6N_sarc::start_cvec() const
{
    if (bounds_ && bounds_[0]) {
        VZ_cvec c = *bounds_[0];
        const VZ_transform3* t = edge_ ? edge_->my_transform() : nullptr;
        if (!VZ_transform3::is_identity(t))
            c.transform(t);
        return c;
    }
    return edge_ ? edge_->start_cvec() : VZ_cvec();
}

VZ_cvec V6N_sarc::end_cvec() const
{
    if (bounds_ && bounds_[1]) {
        VZ_cvec c = *bounds_[1];
        const VZ_transform3* t = edge_ ? edge_->my_transform() : nullptr;
        if (!VZ_transform3::is_identity(t))
            c.transform(t);
        return c;
    }
    return edge_ ? edge_->end_cvec() : VZ_cvec();
}

VZ_vec3 V6N_sarc::start_pvec() const
{
    return start_cvec().pvec();
}

VZ_vec3 V6N_sarc::end_pvec() const
{
    return end_cvec().pvec();
}

double V6N_sarc::start_t()
{
    if (bounds_ && bounds_[0]) {
        if (bounds_[0]->curve())
            bounds_[0]->curve()->parameterise_cvec(bounds_[0]);
        return bounds_[0]->t();
    }
    return edge_ ? edge_->start_t() : VZ_cvec::unset_t;
}

double V6N_sarc::end_t()
{
    if (bounds_ && bounds_[1]) {
        if (bounds_[1]->curve())
            bounds_[1]->curve()->parameterise_cvec(bounds_[1]);
        return bounds_[1]->t();
    }
    return edge_ ? edge_->end_t() : VZ_cvec::unset_t;
}

VZ_cvec V6N_sarc::start_clip_cvec()
{
    return start_cvec();
}

VZ_cvec V6N_sarc::end_clip_cvec()
{
    return end_cvec();
}

bool V6N_sarc::start_svec(VZ_svec* out)
{
    if (get_cached_svec(out, true))
        return true;
    VZ_cvec c = start_cvec();
    if (VZ_sarc_uv_data* uv = get_uv_data())
        out->set(face_->surface(), c.pvec(), uv->start_u, uv->start_v);
    else
        svec_from_cvec(&c, out);
    cache_svec(out, true);
    return true;
}

bool V6N_sarc::end_svec(VZ_svec* out)
{
    if (get_cached_svec(out, false))
        return true;
    VZ_cvec c = end_cvec();
    if (VZ_sarc_uv_data* uv = get_uv_data())
        out->set(face_->surface(), c.pvec(), uv->end_u, uv->end_v);
    else
        svec_from_cvec(&c, out);
    cache_svec(out, false);
    return true;
}

bool V6N_sarc::start_and_end_svecs(VZ_svec* s, VZ_svec* e)
{
    if (is_freeform(face_) && !uv_tried_ && set_uv_data(s, e)) {
        cache_svec(s, true);
        cache_svec(e, false);
        return true;
    }
    start_svec(s);
    end_svec(e);
    return true;
}

void V6N_sarc::cache_svec(VZ_svec* s, bool start)
{
    if (!is_freeform(face_))
        return;
    if (!s->prepare_derivs(1))
        return;
    VZ_transform3 inverse;
    const VZ_transform3* t = face_->my_transform();
    if (!VZ_transform3::is_identity(t))
        inverse.set_inverse(t);
    V6N_lock_guard guard(&cache_lock_);
    double*& record = start ? start_cache_ : end_cache_;
    if (record)
        return;
    double* r = new_cache_record();
    if (!r)
        return;
    VZ_vec3 p = s->p();
    VZ_vec3 du = s->pu();
    VZ_vec3 dv = s->pv();
    inverse.apply(&p);
    inverse.apply_rotation(&du, false);
    inverse.apply_rotation(&dv, false);
    r[0] = s->u();
    r[1] = s->v();
    p.array_out(r + 2);
    du.array_out(r + 5);
    dv.array_out(r + 8);
    record = r;
}

bool V6N_sarc::get_cached_svec(VZ_svec* s, bool start)
{
    const double* r = start ? start_cache_ : end_cache_;
    if (!r)
        return false;
    if (!s->surface())
        s->surface(face_->surface());
    VZ_vec3 p(r + 2);
    VZ_vec3 d[2] = {VZ_vec3(r + 5), VZ_vec3(r + 8)};
    const VZ_transform3* t = face_->my_transform();
    const VZ_resolution* res = s->surface() ? s->surface()->get_res() : get_res();
    if (t && !t->am_i_identity(res)) {
        t->apply(&p);
        t->apply_rotation(&d[0], false);
        t->apply_rotation(&d[1], false);
    }
    s->set(s->surface(), p, 1, d, r[0], r[1]);
    return true;
}

void V6N_sarc::clear_svec_param_cache()
{
    free_block(start_cache_);
    free_block(end_cache_);
}

bool V6N_sarc::coincident_point(const VZ_vec3& p, VZ_cvec* out, bool on_arc)
{
    if (!edge_)
        return false;
    if (!on_arc)
        return edge_->coincident_point(p, out);
    VZ_world* w = get_world();
    VZ_res_calculation calc(get_res());
    if (w && w->allow_boxing()) {
        VZ_xbox3 xbox(*edge_->my_box(), edge_->my_transform());
        if (!calc.intersect(xbox, p))
            return false;
    }
    VZ_cvec scratch;
    VZ_cvec start = start_cvec();
    VZ_cvec end = end_cvec();
    VZ_curve* c = curve();
    return c && c->coincident_point(p, &start, &end, out ? out : &scratch);
}

int V6N_sarc::xmt_sense() const
{
    if (type() == prop_type)
        return 2;
    int s = sense();
    if (face_ && face_->get_simp_reversed())
        s = -s;
    return (s == 1 || s == -1) ? s : 0;
}

bool V6N_sarc::box_intersect_inv_tr_half_ray(const VZ_ray3& ray)
{
    if (!(tolerance_ > 0.0))
        return edge_->box_intersect_inv_tr_half_ray(ray);
    VZ_box3 box = *edge_->my_box();
    box.extend_box(tolerance_);
    VZ_res_calculation calc(get_res());
    return calc.intersect_half_ray(box, ray);
}

void V6N_sarc::set_up_replica(V6N_sarc* source)
{
    if (source->bounds_ && source->bounds_[0] && source->bounds_[1]) {
        VZ_curve* c = source->curve();
        const bool surface_curve = c && c->am_i_a(VZ_GEOMETRY_SURFCURVE);
        const bool polyline = c && c->am_i_a(VZ_GEOMETRY_POLYLINE);
        if (surface_curve || polyline) {
            VZ_track* replica = static_cast<VZ_track*>(c)->replicate_curve(nullptr);
            if (replica) {
                VZ_cvec start = *source->bounds_[0];
                VZ_cvec end = *source->bounds_[1];
                start.curve(replica);
                end.curve(replica);
                set_curve(&start, &end, nullptr);
            }
        }
    }
    if (source->start_cache_ && !start_cache_) {
        start_cache_ = new_cache_record();
        if (start_cache_)
            for (int i = 0; i < cache_words; ++i)
                start_cache_[i] = source->start_cache_[i];
    }
    if (source->end_cache_ && !end_cache_) {
        end_cache_ = new_cache_record();
        if (end_cache_)
            for (int i = 0; i < cache_words; ++i)
                end_cache_[i] = source->end_cache_[i];
    }
}

int V6N_sarc::normal_test(VZ_cvec* a, VZ_cvec* b, VZ_view* view, double tol)
{
    VZ_curve* c = curve();
    if (!c || !view)
        return 0;
    int result = 0;
    for (int k = 1; k <= 2; ++k) {
        VZ_cvec m;
        if (!c->interior_point(a, b, k / 3.0, &m, 1))
            break;
        VZ_svec s;
        svec_from_cvec(&m, &s);
        VZ_vec3 d = view->view_vector();
        if (view->perspective() && !view->unit_vector_to_eye(&d, m.pvec()))
            break;
        bool ok = false;
        const VZ_vec3 n = s.normal(&ok);
        if (!ok)
            break;
        const double v = d.dot(n);
        result = v < -tol ? -1 : (v > tol ? 1 : 0);
        if (result != 0)
            break;
    }
    return result;
}

void V6N_sarc::erase_split_data_of_instances()
{
    if (!splits_table_)
        return;
    VZ_sarc_splits_table_iter it(splits_table_);
    for (it.first(); it; ++it)
        V6N_core_delete(it.get_data());
    V6N_core_delete(splits_table_);
    splits_table_ = nullptr;
    current_splits_ = nullptr;
}

bool V6N_sarc::vector_into_face_in_view(VZ_view* view, sil_segment_type t, int* side, VZ_cvec* c, VZ_vec3* out)
{
    int s = (t == 0 || t == 2) ? 1 : ((t == 1 || t == 3) ? -1 : 0);
    s *= sense();
    if (c && out && view) {
        const VZ_vec3 T = c->tangent();
        VZ_vec3 D = view->view_vector();
        if (view->perspective())
            view->unit_vector_to_eye(&D, c->pvec());
        const VZ_vec3 W = D * T;
        const double l = W.length();
        if (!(l > get_res()->resnor())) {
            *out = VZ_vec3();
            if (side)
                *side = 0;
            return false;
        }
        *out = W * (s / l);
    }
    if (side)
        *side = s;
    return s != 0;
}

int V6N_sarc::sense() const
{
    return 1;
}

bool V6N_sarc::is_seam() const
{
    return false;
}

bool V6N_sarc::DBG_check(VZ_view*)
{
    return true;
}

V6N_instance_set* V6N_sarc::current_instance_set() const
{
    V6N_set* set = edge_ ? edge_->owning_set() : nullptr;
    if (!set && face_)
        set = face_->owning_set();
    return set ? set->actual_set() : nullptr;
}

VZ_sarc_splits* V6N_sarc::get_sil_splits()
{
    if (current_splits_)
        return current_splits_;
    current_splits_ = V6N_core_new<VZ_sarc_splits>();
    if (current_splits_ && splits_table_) {
        if (V6N_instance_set* key = current_instance_set())
            splits_table_->insert(key, current_splits_);
    }
    return current_splits_;
}

VZ_sarc_splits* V6N_sarc::retrieve_sil_splits(V6N_instance_set* set)
{
    if (!splits_table_)
        return current_splits_;
    VZ_sarc_splits* found = nullptr;
    if (!splits_table_->look(set, &found))
        found = nullptr;
    current_splits_ = found;
    return found;
}

VZ_sarc_splits_table* V6N_sarc::establish_splits_table()
{
    if (!splits_table_)
        splits_table_ = V6N_core_new<VZ_sarc_splits_table>();
    return splits_table_;
}

void V6N_sarc::synchronise_splits_table(V6N_sarc* other)
{
    if (!other || other == this)
        return;
    splits_table_ = other->establish_splits_table();
}

void V6N_sarc::erase_split_data(V6N_instance_set* set)
{
    if (!splits_table_) {
        V6N_core_delete(current_splits_);
    } else if (set) {
        VZ_sarc_splits* removed = nullptr;
        if (splits_table_->remove(set, &removed))
            V6N_core_delete(removed);
    }
    current_splits_ = nullptr;
}

int V6N_sarc::num_splits() const
{
    return current_splits_ ? current_splits_->count : 0;
}

// ----------------------------------------------------------------- V6N_fin

V6N_fin::V6N_fin(V6N_face* face, V6N_edge* edge, int sense, int loop_number, int loop_position)
    : V6N_sarc(face, edge), sense_(sense), clips_(nullptr), loop_info_(nullptr)
{
    if (loop_number != -1 && loop_position != -1)
        set_loop_info(loop_number, loop_position);
    if (edge)
        edge->add_sarc(this);
}

V6N_fin::~V6N_fin()
{
    remove_clips();
    V6N_free_pod_array(loop_info_);
    loop_info_ = nullptr;
}

V6N_fin* V6N_fin::next_fin(V6N_sarc* s)
{
    if (!s)
        return nullptr;
    V6N_sarc* a = s->next_at_edge();
    while (a) {
        if (a->type() == fin_type)
            return static_cast<V6N_fin*>(a);
        if (a == s)
            break;
        a = a->next_at_edge();
    }
    return nullptr;
}

V6N_fin* V6N_fin::next()
{
    V6N_sarc* n = next_at_edge();
    if (n && n->type() == fin_type)
        return static_cast<V6N_fin*>(n);
    return next_fin(n);
}

int V6N_fin::sense() const
{
    return face() && face()->change_fin_chirality() ? -sense_ : sense_;
}

bool V6N_fin::is_seam() const
{
    V6N_fin* n = next_fin(const_cast<V6N_fin*>(this));
    return n && n != this && n->face() == face();
}

void V6N_fin::set_loop_info(int loop_number, int loop_position)
{
    if (!loop_info_) {
        loop_info_ = static_cast<std::int32_t*>(V6N_core_allocate_counted_array(3, sizeof(std::int32_t)));
        if (!loop_info_)
            return;
        loop_info_[2] = loop_position;
    }
    loop_info_[0] = loop_number;
    loop_info_[1] = loop_position;
}

void V6N_fin::set_clip(int which, VZ_cvec* p)
{
    if (which < 0 || which > 1 || !p)
        return;
    if (!clips_) {
        clips_ = new_pair();
        if (!clips_)
            return;
    }
    VZ_cvec copy = *p;
    VZ_curve* c = curve();
    const VZ_transform3* t = c ? c->my_transform() : nullptr;
    if (t && !t->am_i_identity(get_res())) {
        VZ_transform3 inverse;
        inverse.set_inverse(t);
        copy.transform(&inverse);
    }
    if (clips_[which])
        *clips_[which] = copy;
    else
        clips_[which] = V6N_core_new<VZ_cvec>(copy);
}

void V6N_fin::remove_clips()
{
    if (!clips_)
        return;
    V6N_core_delete(clips_[0]);
    V6N_core_delete(clips_[1]);
    V6N_free_pod_array(clips_);
    clips_ = nullptr;
}

VZ_cvec V6N_fin::start_clip_cvec()
{
    VZ_world* w = get_world();
    if (clips_ && clips_[0] && w && w->tolerant_algorithm()) {
        VZ_cvec c = *clips_[0];
        const VZ_transform3* t = c.curve() ? c.curve()->my_transform() : nullptr;
        if (!VZ_transform3::is_identity(t))
            c.transform(t);
        return c;
    }
    return V6N_sarc::start_clip_cvec();
}

VZ_cvec V6N_fin::end_clip_cvec()
{
    VZ_world* w = get_world();
    if (clips_ && clips_[1] && w && w->tolerant_algorithm()) {
        VZ_cvec c = *clips_[1];
        const VZ_transform3* t = c.curve() ? c.curve()->my_transform() : nullptr;
        if (!VZ_transform3::is_identity(t))
            c.transform(t);
        return c;
    }
    return V6N_sarc::end_clip_cvec();
}

bool V6N_fin::start_svec(VZ_svec* out)
{
    if (!clips_)
        return V6N_sarc::start_svec(out);
    if (get_cached_svec(out, true))
        return true;
    VZ_cvec c = start_clip_cvec();
    const bool ok = svec_from_cvec(&c, out);
    if (ok)
        cache_svec(out, true);
    return ok;
}

bool V6N_fin::end_svec(VZ_svec* out)
{
    if (!clips_)
        return V6N_sarc::end_svec(out);
    if (get_cached_svec(out, false))
        return true;
    VZ_cvec c = end_clip_cvec();
    const bool ok = svec_from_cvec(&c, out);
    if (ok)
        cache_svec(out, false);
    return ok;
}

bool V6N_fin::start_and_end_svecs(VZ_svec* s, VZ_svec* e)
{
    if (!clips_)
        return V6N_sarc::start_and_end_svecs(s, e);
    return start_svec(s) && end_svec(e);
}

void V6N_fin::set_up_replica(V6N_sarc* source)
{
    V6N_sarc::set_up_replica(source);
    V6N_fin* f = static_cast<V6N_fin*>(source);
    if (f->loop_info_)
        set_loop_info(f->loop_number(), f->loop_position());
    if (f->clips_) {
        for (int which = 0; which < 2; ++which) {
            if (!f->clips_[which])
                continue;
            VZ_cvec copy = *f->clips_[which];
            copy.curve(curve());
            // The source's clip is already local: store it as it is.
            if (!clips_)
                clips_ = new_pair();
            if (!clips_)
                return;
            if (clips_[which])
                *clips_[which] = copy;
            else
                clips_[which] = V6N_core_new<VZ_cvec>(copy);
        }
    }
}

void V6N_fin::hidden_reset(bool full, V6N_instance_set* set)
{
    if (curve_is_set() && curve())
        curve()->hidden_reset(full);
    VZ_world* w = get_world();
    if (!w || !w->tolerant_algorithm())
        remove_clips();
    erase_split_data(set);
}

bool V6N_fin::vector_into_face(VZ_cvec* c, VZ_svec* s, VZ_vec3* v)
{
    const VZ_vec3 T = c->tangent();
    bool ok = false;
    const VZ_vec3 N = s->normal(&ok);
    if (!ok)
        return false;
    VZ_vec3 w = N * T;
    if (!w.normalise()) {
        *v = w;
        return false;
    }
    const int sn = sense();
    if (sn == 1) {
        *v = w;
        return true;
    }
    if (sn == -1) {
        *v = -w;
        return true;
    }
    *v = w;
    if (!face() || !face()->am_i_a(V6N_PRIMITIVE_TYPE_PLANAR_FACE))
        return false;
    VZ_ray3 ray(c->pvec(), w);
    if (face()->ray_into_face(&ray, s))
        *v = w;
    else
        *v = -w;
    return true;
}

bool V6N_fin::vector_into_face(const VZ_vec3& p, VZ_vec3* v)
{
    VZ_curve* c = edge() ? edge()->curve() : nullptr;
    if (!c)
        return false;
    VZ_cvec cv(c, p);
    if (!c->parameterise_cvec(&cv))
        return false;
    VZ_svec s(face()->surface(), p);
    if (!vector_into_face(&cv, &s, v))
        return false;
    v->normalise();
    return true;
}

bool V6N_fin::face_on_left(const VZ_vec3& p, const VZ_vec3& d, bool* left)
{
    VZ_curve* c = edge() ? edge()->curve() : nullptr;
    if (!c)
        return false;
    VZ_cvec cv(c, p);
    c->parameterise_cvec(&cv);
    const VZ_vec3 T = cv.tangent();
    if (!((T * d).sq() < get_res()->resnor_squared()))
        return false;
    VZ_vec3 v;
    if (!vector_into_face(p, &v))
        return false;
    VZ_svec s(face()->surface(), p);
    bool ok = false;
    const VZ_vec3 N = s.normal(&ok);
    if (!ok)
        return false;
    if (left)
        *left = N.dot(d * v) > 0.0;
    return true;
}

bool V6N_fin::point_on_face_side(const VZ_vec3& q, VZ_cvec& c, bool* on_side)
{
    VZ_svec s(face()->surface(), c.pvec());
    s.prepare_derivs(2);
    VZ_vec3 v;
    if (!vector_into_face(&c, &s, &v))
        return false;
    if (on_side)
        *on_side = (q - c.pvec()).dot(v) > get_res()->linear_accuracy();
    return true;
}

bool V6N_fin::check_sense()
{
    VZ_curve* c = curve();
    if (!c)
        return false;
    VZ_cvec start = start_cvec();
    VZ_cvec end = end_cvec();
    VZ_cvec m;
    if (!c->interior_point(&start, &end, 0.5, &m, 1))
        return false;
    VZ_svec s;
    if (!svec_from_cvec(&m, &s))
        s.set(face()->surface(), m.pvec());
    VZ_vec3 v;
    if (!vector_into_face(&m, &s, &v) || !v.normalise())
        return false;
    VZ_svec probe(face()->surface(), m.pvec() + v * (2.0 * get_res()->resabs()));
    if (!probe.prepare_uv(false, 0.0))
        return false;
    bool inside = false;
    if (!face()->point_in_face(&inside, &probe, false))
        return false;
    return inside;
}

bool V6N_fin::DBG_check(VZ_view* view)
{
    if (!edge() || !edge()->DBG_check(view))
        return false;
    const int sn = sense();
    if (sn == 0)
        return true;
    if (sn != 1 && sn != -1)
        return false;
    VZ_curve* c = curve();
    if (!c)
        return false;
    VZ_cvec start = start_cvec();
    VZ_cvec end = end_cvec();
    VZ_cvec m;
    if (!c->interior_point(&start, &end, 0.45, &m, 1))
        return false;
    VZ_svec s;
    if (!svec_from_cvec(&m, &s))
        return false;
    VZ_vec3 v;
    if (!vector_into_face(&m, &s, &v))
        return false;
    if (!s.prepare_uv(false, 0.0) || !s.prepare_derivs(1))
        return false;
    const VZ_vec3 Su = s.pu();
    const VZ_vec3 Sv = s.pv();
    const double g = 50.0 * get_res()->resabs();
    const double mm = Su.dot(Su);
    const double l = Su.dot(Sv);
    const double h = Sv.dot(Sv);
    const double r = Su.dot(v);
    const double t = Sv.dot(v);
    const double o = l * l - h * mm;
    if (o == 0.0)
        return false;
    const double du = (t * l - r * h) * g / o;
    const double dv = (r * l - t * mm) * g / o;
    VZ_svec probe(face()->surface(), s.u() + du, s.v() + dv);
    bool inside = false;
    if (!face()->point_in_face(&inside, &probe, true))
        return false;
    return inside;
}

// ---------------------------------------------------------------- V6N_prop

V6N_prop::V6N_prop(V6N_face* face, V6N_edge* edge)
    : V6N_sarc(face, edge), analysed_(false), analysed_table_(nullptr), cached_face_sense_(0)
{
    if (edge)
        edge->add_sarc(this);
}

V6N_prop::~V6N_prop() = default;

V6N_prop* V6N_prop::next_prop(V6N_sarc* s)
{
    if (!s)
        return nullptr;
    V6N_sarc* a = s->next_at_edge();
    while (a) {
        if (a->type() == prop_type)
            return static_cast<V6N_prop*>(a);
        if (a == s)
            break;
        a = a->next_at_edge();
    }
    return nullptr;
}

V6N_prop* V6N_prop::next()
{
    V6N_sarc* n = next_at_edge();
    if (n && n->type() == prop_type)
        return static_cast<V6N_prop*>(n);
    return next_prop(n);
}

bool V6N_prop::vector_into_face_in_view(VZ_view*, sil_segment_type, int*, VZ_cvec*, VZ_vec3*)
{
    return false;
}

void V6N_prop::cache_face_sense()
{
    cached_face_sense_ = face() ? face()->sense() : 0;
}

int V6N_prop::face_sense() const
{
    V6N_prop* self = const_cast<V6N_prop*>(this);
    if (face() && (face()->am_i_a(V6N_PRIMITIVE_TYPE_PLANAR_FACE) || self->next() == this))
        return face()->sense();
    return cached_face_sense_;
}

void V6N_prop::set_analysed(bool flag, V6N_instance_set* s)
{
    V6N_instance_set* key = s;
    if (!key && face() && face()->owning_set())
        key = face()->owning_set()->actual_set();
    if (key && analysed_table_ && flag != analysed_) {
        if (!analysed_table_->replace(key, flag))
            analysed_table_->insert(key, flag);
    }
    analysed_ = flag;
}

bool V6N_prop::splits_analysed(V6N_instance_set* s)
{
    if (s && analysed_table_) {
        bool value = false;
        analysed_ = analysed_table_->look(s, &value) ? value : false;
    }
    return analysed_;
}

VZ_flag_table* V6N_prop::establish_analysed_table()
{
    if (!analysed_table_)
        analysed_table_ = V6N_core_new<VZ_flag_table>();
    return analysed_table_;
}

void V6N_prop::synchronise_analysed_table(V6N_prop* other)
{
    if (!other || other == this)
        return;
    analysed_table_ = other->establish_analysed_table();
}

void V6N_prop::erase_split_data_of_instances()
{
    V6N_core_delete(analysed_table_);
    analysed_table_ = nullptr;
    V6N_sarc::erase_split_data_of_instances();
}

void V6N_prop::hidden_reset(bool full, V6N_instance_set* s)
{
    if (curve_is_set() && curve())
        curve()->hidden_reset(full);
    V6N_instance_set* key = nullptr;
    if (face() && face()->owning_set())
        key = face()->owning_set()->actual_set();
    if (key && analysed_table_ && analysed_) {
        if (!analysed_table_->replace(key, false))
            analysed_table_->insert(key, false);
    }
    analysed_ = false;
    erase_split_data(s);
}
