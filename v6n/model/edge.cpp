// The edge base: construction, ends, flags and answers, the ring of arcs,
// boxes, view data, host answers, movement and vertices.

#include "v6n/model/edge.h"

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/keyed_table.h"
#include "v6n/debug/journal.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/sil.h"
#include "v6n/hidden/view.h"
#include "v6n/model/face.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"
#include "v6n/motion/rnv_data.h"

// Bit fields of the flag word.
namespace {

constexpr int suppressed_shift = 2;
constexpr int occludee_shift = 4;
constexpr int tolerance_type_shift = 6;
constexpr int smooth_shift = 9;

}  // namespace

V6N_edge::V6N_edge(V6N_AG* ap, int tag, VZ_curve* curve, VZ_cvec* start, VZ_cvec* end, VZ_world* world,
                   V6N_primitive* master)
    : V6N_primitive(ap, tag, world, master),
      start_(*start),
      end_(*end),
      first_sarc_(nullptr),
      sil_(nullptr),
      set_(nullptr),
      visit_(0),
      flags_(0),
      tangent_range_(),
      tangent_range_view_(-1),
      vz_data_(nullptr),
      vz_table_(nullptr),
      tolerance_(-1.0),
      simplification_(nullptr),
      path_approximation_(nullptr),
      tolerant_(nullptr),
      collision_(-1)
{
    if (curve)
        curve->set_edge(this);
    if (!master) {
        set_app_suppressed(VZ_ANSWER_UNKNOWN);
        set_occludee(VZ_ANSWER_UNKNOWN);
        set_tolerance_type(V6N_TOLERANCE_TYPE_UNKNOWN);
        set_smooth(VZ_ANSWER_UNKNOWN);
    }
}

V6N_edge::~V6N_edge()
{
    erase_vz_data_of_instances();
    V6N_core_delete(tolerant_);
    tolerant_ = nullptr;
    V6N_core_delete(simplification_);
    simplification_ = nullptr;
}

void V6N_edge::erase_vz_data_of_instances()
{
    // The records of the table belong to the hidden-line data of the
    // master edge; a replica leaves the shared table alone.
    if (vz_table_ && original_primitive() == this)
        V6N_core_delete(vz_table_);
    vz_table_ = nullptr;
}

VZ_edge_data_table* V6N_edge::establish_vz_table()
{
    if (!vz_table_)
        vz_table_ = V6N_core_new<VZ_edge_data_table>();
    return vz_table_;
}

V6N_edge* V6N_edge::master() const
{
    V6N_primitive* o = original_primitive();
    return o ? static_cast<V6N_edge*>(o) : const_cast<V6N_edge*>(this);
}

void V6N_edge::set_bits(int shift, int width, std::uint32_t value)
{
    const std::uint32_t mask = ((1u << width) - 1u) << shift;
    V6N_edge* target = shift >= suppressed_shift ? master() : this;
    target->flags_ = (target->flags_ & ~mask) | ((value << shift) & mask);
}

std::uint32_t V6N_edge::get_bits(int shift, int width) const
{
    const V6N_edge* source = shift >= suppressed_shift ? master() : this;
    return (source->flags_ >> shift) & ((1u << width) - 1u);
}

VZ_answer V6N_edge::is_app_suppressed() const
{
    return static_cast<VZ_answer>(get_bits(suppressed_shift, 2));
}

void V6N_edge::set_app_suppressed(VZ_answer a)
{
    set_bits(suppressed_shift, 2, static_cast<std::uint32_t>(a));
}

VZ_answer V6N_edge::is_occludee() const
{
    return static_cast<VZ_answer>(get_bits(occludee_shift, 2));
}

void V6N_edge::set_occludee(VZ_answer a)
{
    set_bits(occludee_shift, 2, static_cast<std::uint32_t>(a));
}

VZ_answer V6N_edge::is_smooth() const
{
    return static_cast<VZ_answer>(get_bits(smooth_shift, 2));
}

void V6N_edge::set_smooth(VZ_answer a)
{
    set_bits(smooth_shift, 2, static_cast<std::uint32_t>(a));
}

V6N_TOLERANCE_TYPE V6N_edge::get_tolerance_type() const
{
    return static_cast<V6N_TOLERANCE_TYPE>(get_bits(tolerance_type_shift, 3));
}

void V6N_edge::set_tolerance_type(V6N_TOLERANCE_TYPE type)
{
    set_bits(tolerance_type_shift, 3, static_cast<std::uint32_t>(type));
}

VZ_curve* V6N_edge::curve() const
{
    return nullptr;
}

VZ_geometry* V6N_edge::geometry() const
{
    return nullptr;
}

V6N_primitive_type V6N_edge::identify() const
{
    return V6N_PRIMITIVE_TYPE_GENERIC_EDGE;
}

bool V6N_edge::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE || type == V6N_PRIMITIVE_TYPE_EDGE;
}

bool V6N_edge::is_simplified() const
{
    return simplification_ != nullptr;
}

V6N_set* V6N_edge::owning_set()
{
    return set_;
}

VZ_transform3* V6N_edge::my_transform() const
{
    return set_ ? set_->my_transform() : nullptr;
}

VZ_transform3* V6N_edge::frustum_transform() const
{
    return set_ ? set_->frustum_transform() : nullptr;
}

V6N_instance_set* V6N_edge::instance() const
{
    if (sil_ && sil_->face()) {
        V6N_set* s = sil_->face()->owning_set();
        return s ? s->actual_set() : nullptr;
    }
    return set_ ? set_->actual_set() : nullptr;
}

// ------------------------------------------------------ start and end data

bool V6N_edge::positioned() const
{
    VZ_world* w = get_world();
    if (!w || w->untransformed())
        return false;
    return !VZ_transform3::is_identity(my_transform());
}

double V6N_edge::start_t()
{
    if (!start_.t_is_set() && curve()) {
        curve()->parameterise_positioned_cvec(&start_);
    }
    return start_.t();
}

double V6N_edge::end_t()
{
    if (!end_.t_is_set() && curve()) {
        curve()->parameterise_positioned_cvec(&end_);
    }
    return end_.t();
}

void V6N_edge::set_start_t(double t)
{
    start_.t(t);
}

void V6N_edge::set_end_t(double t)
{
    end_.t(t);
}

void V6N_edge::set_start_pvec(VZ_vec3 const& p)
{
    start_.set(curve(), p);
}

void V6N_edge::set_end_pvec(VZ_vec3 const& p)
{
    end_.set(curve(), p);
}

VZ_cvec V6N_edge::start_cvec() const
{
    return positioned() ? positioned_start_cvec() : start_;
}

VZ_cvec V6N_edge::end_cvec() const
{
    return positioned() ? positioned_end_cvec() : end_;
}

VZ_vec3 V6N_edge::start_pvec() const
{
    return positioned() ? positioned_start_pvec() : start_.pvec();
}

VZ_vec3 V6N_edge::end_pvec() const
{
    return positioned() ? positioned_end_pvec() : end_.pvec();
}

void V6N_edge::start_and_end_pvec(VZ_vec3* s, VZ_vec3* e) const
{
    if (positioned()) {
        positioned_start_and_end_pvec(s, e);
        return;
    }
    *s = start_.pvec();
    *e = end_.pvec();
}

VZ_cvec V6N_edge::positioned_start_cvec() const
{
    VZ_cvec c = start_;
    if (const VZ_transform3* t = my_transform())
        c.transform(t);
    return c;
}

VZ_cvec V6N_edge::positioned_end_cvec() const
{
    VZ_cvec c = end_;
    if (const VZ_transform3* t = my_transform())
        c.transform(t);
    return c;
}

VZ_vec3 V6N_edge::positioned_start_pvec() const
{
    VZ_vec3 p = start_.pvec();
    if (const VZ_transform3* t = my_transform())
        t->apply(&p);
    return p;
}

VZ_vec3 V6N_edge::positioned_end_pvec() const
{
    VZ_vec3 p = end_.pvec();
    if (const VZ_transform3* t = my_transform())
        t->apply(&p);
    return p;
}

void V6N_edge::positioned_start_and_end_pvec(VZ_vec3* s, VZ_vec3* e) const
{
    *s = positioned_start_pvec();
    *e = positioned_end_pvec();
}

bool V6N_edge::closed() const
{
    return start_.coincident(end_);
}

// --------------------------------------------------------------- arcs

V6N_fin* V6N_edge::first_fin() const
{
    if (!first_sarc_)
        return nullptr;
    if (first_sarc_->type() == V6N_sarc::fin_type)
        return static_cast<V6N_fin*>(first_sarc_);
    return V6N_fin::next_fin(first_sarc_);
}

V6N_prop* V6N_edge::first_prop() const
{
    if (!first_sarc_)
        return nullptr;
    if (first_sarc_->type() == V6N_sarc::prop_type)
        return static_cast<V6N_prop*>(first_sarc_);
    return V6N_prop::next_prop(first_sarc_);
}

void V6N_edge::add_sarc(V6N_sarc* sarc)
{
    if (!sarc)
        return;
    if (!first_sarc_) {
        first_sarc_ = sarc;
        sarc->set_next_at_edge(sarc);
        return;
    }
    sarc->set_next_at_edge(first_sarc_->next_at_edge());
    first_sarc_->set_next_at_edge(sarc);
}

V6N_sarc* V6N_edge::get_sarc(V6N_face* face) const
{
    V6N_sarc* s = first_sarc_;
    while (s) {
        if (s->face() == face)
            return s;
        s = s->next_at_edge();
        if (s == first_sarc_)
            break;
    }
    return nullptr;
}

V6N_fin* V6N_edge::get_fin(V6N_face* face) const
{
    V6N_fin* first = first_fin();
    V6N_fin* f = first;
    while (f) {
        if (f->face() == face)
            return f;
        f = V6N_fin::next_fin(f);
        if (f == first)
            break;
    }
    return nullptr;
}

V6N_prop* V6N_edge::get_prop(V6N_face* face) const
{
    if (is_interp()) {
        if (!face)
            return nullptr;
        V6N_prop_stack* props = face->get_props();
        for (int i = 0; i < props->size(); ++i) {
            V6N_prop* p = nullptr;
            props->examine(&p, i);
            if (p->edge() == this)
                return p;
        }
        return nullptr;
    }
    V6N_prop* first = first_prop();
    V6N_prop* p = first;
    while (p) {
        if (p->face() == face)
            return p;
        p = V6N_prop::next_prop(p);
        if (p == first)
            break;
    }
    return nullptr;
}

VZ_sil* V6N_edge::get_sil(V6N_face* face) const
{
    if (!sil_)
        return nullptr;
    return (!face || sil_->face() == face) ? sil_ : nullptr;
}

int V6N_edge::get_faces(V6N_face_stack* faces) const
{
    faces->clear();
    if (first_sarc_) {
        V6N_sarc* s = first_sarc_;
        do {
            faces->push(s->face());
            s = s->next_at_edge();
        } while (s && s != first_sarc_);
    } else if (sil_) {
        faces->push(sil_->face());
    }
    return faces->size();
}

int V6N_edge::get_fins(V6N_fin_stack* fins) const
{
    fins->clear();
    if (first_sarc_) {
        V6N_sarc* s = first_sarc_;
        do {
            if (s->type() == V6N_sarc::fin_type)
                fins->push(static_cast<V6N_fin*>(s));
            s = s->next_at_edge();
        } while (s && s != first_sarc_);
    }
    return fins->size();
}

int V6N_edge::get_props(V6N_prop_stack* props) const
{
    props->clear();
    if (first_sarc_) {
        V6N_sarc* s = first_sarc_;
        do {
            if (s->type() == V6N_sarc::prop_type)
                props->push(static_cast<V6N_prop*>(s));
            s = s->next_at_edge();
        } while (s && s != first_sarc_);
    }
    return props->size();
}

bool V6N_edge::is_lone_fin() const
{
    V6N_fin_stack fins;
    return get_fins(&fins) == 1;
}

void V6N_edge::get_edge_data_from(V6N_edge* other)
{
    if (!other)
        return;
    first_sarc_ = other->first_sarc_;
    sil_ = other->sil_;
    set_ = other->set_;
    visit_ = other->visit_;
    tolerance_ = other->tolerance_;
    set_app_suppressed(other->is_app_suppressed());
    set_smooth(other->is_smooth());
}

double V6N_edge::largest_fin_tolerance(bool* any) const
{
    double largest = 0.0;
    bool found = false;
    V6N_fin* first = first_fin();
    V6N_fin* f = first;
    while (f) {
        if (f->tolerance() > 0.0) {
            if (!found || f->tolerance() > largest)
                largest = f->tolerance();
            found = true;
        }
        f = V6N_fin::next_fin(f);
        if (f == first)
            break;
    }
    if (any)
        *any = found;
    return largest;
}

// ------------------------------------------------ simplification and tolerance

bool V6N_edge::get_simplification_data(_V6N_edge_simplification_data& out) const
{
    if (!simplification_)
        return false;
    out = *simplification_;
    return true;
}

void V6N_edge::set_simplification_data(VZ_geometry_type type, const double& start, const double& end, bool fit)
{
    V6N_core_delete(simplification_);
    simplification_ = V6N_core_new<_V6N_edge_simplification_data>(
        _V6N_edge_simplification_data{type, start, end, fit ? 1 : 0});
}

void V6N_edge::set_simplification_data(_V6N_edge_simplification_data* data)
{
    if (!data)
        return;
    set_simplification_data(data->original_type, data->start_parameter, data->end_parameter, data->fit != 0);
}

bool V6N_edge::is_start_tolerant(double* tolerance, VZ_vec3* position) const
{
    if (!tolerant_)
        return false;
    if (tolerance)
        *tolerance = tolerant_->start_tolerance;
    if (tolerant_->start_tolerant && position) {
        VZ_vec3 p = tolerant_->start_position;
        if (positioned())
            my_transform()->apply(&p);
        *position = p;
    }
    return tolerant_->start_tolerant;
}

bool V6N_edge::is_end_tolerant(double* tolerance, VZ_vec3* position) const
{
    if (!tolerant_)
        return false;
    if (tolerance)
        *tolerance = tolerant_->end_tolerance;
    if (tolerant_->end_tolerant && position) {
        VZ_vec3 p = tolerant_->end_position;
        if (positioned())
            my_transform()->apply(&p);
        *position = p;
    }
    return tolerant_->end_tolerant;
}

void V6N_edge::copy_tolerant_vertex_data(V6N_edge const& other)
{
    if (!other.tolerant_)
        return;
    V6N_core_delete(tolerant_);
    tolerant_ = V6N_core_new<V6N_tolerant_vertex_data>();
    if (!tolerant_)
        return;
    tolerant_->start_tolerant = other.tolerant_->start_tolerant;
    tolerant_->end_tolerant = other.tolerant_->end_tolerant;
    tolerant_->start_tolerance = other.tolerant_->start_tolerance;
    tolerant_->end_tolerance = other.tolerant_->end_tolerance;
    if (tolerant_->start_tolerant)
        tolerant_->start_position = other.tolerant_->start_position;
    if (tolerant_->end_tolerant)
        tolerant_->end_position = other.tolerant_->end_position;
}

void V6N_edge::set_tolerant_data_from_frustum()
{
    if (!get_ap())
        return;
    VZ_world* w = get_world();
    VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
    if (!manager)
        return;
    const double resabs = get_res()->resabs();
    int start_flag = 0;
    int end_flag = 0;
    double start_tol = resabs;
    double end_tol = resabs;
    double start_pos[3] = {0.0, 0.0, 0.0};
    double end_pos[3] = {0.0, 0.0, 0.0};
    if (manager->call_edge_vertex_is_tolerant(w->application(), get_ap(), 1, &start_flag, &start_tol, start_pos) !=
        V6N_F_OUTCOME_OK)
        return;
    if (manager->call_edge_vertex_is_tolerant(w->application(), get_ap(), 0, &end_flag, &end_tol, end_pos) !=
        V6N_F_OUTCOME_OK)
        return;
    const bool start_tolerant = start_flag != 0;
    const bool end_tolerant = end_flag != 0;
    if (!start_tolerant)
        start_tol = resabs;
    if (!end_tolerant)
        end_tol = resabs;
    if (!start_tolerant && !end_tolerant)
        return;
    const VZ_vec3 sp(start_pos);
    const VZ_vec3 ep(end_pos);
    if ((w->application_data_checking() & 1) && w->jfile(1, false)) {
        VZ_vec3 es;
        VZ_vec3 ee;
        start_and_end_pvec(&es, &ee);
        bool reversed = false;
        if (start_tolerant && (sp - es).length() - start_tol > resabs) {
            if (end_tolerant && (sp - ee).length() < end_tol + resabs && (ep - es).length() < start_tol + resabs) {
                w->report_application_error("Start and end tolerant vertex positions are reversed with respect to edge start "
                                  "and end");
                reversed = true;
            } else {
                w->report_application_error("Start of edge is not within start tolerant vertex");
            }
        }
        if (!reversed && end_tolerant && (ep - ee).length() - end_tol > resabs)
            w->report_application_error("End of edge is not within end tolerant vertex");
    }
    V6N_core_delete(tolerant_);
    tolerant_ = V6N_core_new<V6N_tolerant_vertex_data>();
    if (!tolerant_)
        return;
    tolerant_->start_tolerant = start_tolerant;
    tolerant_->end_tolerant = end_tolerant;
    tolerant_->start_tolerance = start_tol;
    tolerant_->end_tolerance = end_tol;
    tolerant_->start_position = start_tolerant ? sp : VZ_vec3();
    tolerant_->end_position = end_tolerant ? ep : VZ_vec3();
}

double V6N_edge::tolerance(V6N_TOLERANCE_TYPE* type, VZ_cvec*)
{
    const double global = get_res()->global_resabs();
    V6N_edge* m = master();
    if (m->get_tolerance_type() == V6N_TOLERANCE_TYPE_UNKNOWN) {
        if (sil_) {
            m->set_tolerance_type(V6N_TOLERANCE_TYPE_GLOBAL);
            tolerance_ = global;
        } else {
            V6N_TOLERANCE_TYPE answer = V6N_TOLERANCE_TYPE_UNKNOWN;
            double value = -1.0;
            VZ_world* w = get_world();
            VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
            const bool ok =
                manager && manager->call_edge_tolerance(w->application(), get_ap(), &answer, &value) ==
                               V6N_F_OUTCOME_OK;
            m->set_tolerance_type(V6N_TOLERANCE_TYPE_GLOBAL);
            tolerance_ = global;
            if (ok && answer == V6N_TOLERANCE_TYPE_LOCAL) {
                m->set_tolerance_type(V6N_TOLERANCE_TYPE_LOCAL);
                tolerance_ = value > global ? value : global;
            }
        }
    }
    if (type)
        *type = m->get_tolerance_type();
    return tolerance_ > global ? tolerance_ : global;
}

bool V6N_edge::smooth()
{
    V6N_edge* m = master();
    if (m->is_smooth() == VZ_ANSWER_UNKNOWN) {
        int answer = 0;
        VZ_world* w = get_world();
        VZ_FVZ_manager* manager = w ? w->fvz_manager() : nullptr;
        const bool ok =
            manager && manager->call_edge_is_smooth(w->application(), get_ap(), &answer) == V6N_F_OUTCOME_OK;
        m->set_smooth(ok && answer != 0 ? VZ_ANSWER_YES : VZ_ANSWER_NO);
    }
    return m->is_smooth() == VZ_ANSWER_YES;
}

bool V6N_edge::concave(V6N_face*)
{
    return false;
}

// --------------------------------------------------------------- boxes

void V6N_edge::base_box()
{
    box_.set_box(start_.pvec());
    box_.extend_box(end_.pvec());
    VZ_world* w = get_world();
    if (!w || !w->tolerant_algorithm())
        return;
    bool any = false;
    const double m = largest_fin_tolerance(&any);
    if (any && m > get_res()->resabs())
        box_.extend_box(m);
    if (tolerant_) {
        if (tolerant_->start_tolerant) {
            VZ_box3 b;
            b.set_box(tolerant_->start_position);
            b.extend_box(tolerant_->start_tolerance);
            box_.extend_box(b);
        }
        if (tolerant_->end_tolerant) {
            VZ_box3 b;
            b.set_box(tolerant_->end_position);
            b.extend_box(tolerant_->end_tolerance);
            box_.extend_box(b);
        }
    }
}

VZ_box3* V6N_edge::set_box()
{
    base_box();
    return &box_;
}

VZ_interval V6N_edge::set_depth_box(VZ_view* view)
{
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    VZ_curve* c = curve();
    VZ_interval depth = depth_box();
    if (!c || !c->calc_depth_box_of_segment(view, &depth, &s, &e))
        set_corrupt(128);
    set_depth_interval(depth);
    return depth;
}

VZ_box2* V6N_edge::set_view_box(VZ_view* view)
{
    set_view_box_back_door(view);
    return view_box();
}

void V6N_edge::set_view_box_back_door(VZ_view* view)
{
    VZ_cvec s = start_cvec();
    VZ_cvec e = end_cvec();
    VZ_curve* c = curve();
    if (!c || !c->calc_view_box_of_segment(view, view_box(), &s, &e))
        set_corrupt(32);
}

void V6N_edge::set_tangent_range(unsigned bits)
{
    tangent_range_.set(bits, 0);
}

int V6N_edge::set_view_dependent_data(VZ_view* view)
{
    view->invalidate_box(view_box());
    set_view_box(view);
    set_depth_box(view);
    VZ_world* w = get_world();
    if (w && w->settings().occlusion) {
        set_tangent_range(0);
        if (!is_corrupt())
            set_tangent_range_in_view(view);
    } else {
        set_tangent_range(0xFFFFFFFFu);
    }
    double margin = 0.0;
    if (w && w->tolerant_algorithm() && is_tolerant(&margin, false))
        view_box()->extend_box(margin);
    return is_corrupt() ? 1 : 0;
}

// --------------------------------------------------- movement and membership

void V6N_edge::transform(VZ_transform3* t)
{
    start_.transform(t);
    end_.transform(t);
    V6N_primitive::transform(t);
}

void V6N_edge::set_set(V6N_set* set)
{
    local_to_world();
    set_ = set;
    world_to_local();
}

bool V6N_edge::unhook(V6N_set* set)
{
    if (set_ == set)
        set_ = nullptr;
    if (first_sarc_) {
        // Rebuild the ring of the arcs whose face stays.
        V6N_sarc* kept_first = nullptr;
        V6N_sarc* kept_last = nullptr;
        V6N_sarc* s = first_sarc_;
        do {
            V6N_sarc* next = s->next_at_edge();
            const bool removed = s->face() && s->face()->owning_set() == set;
            if (!removed) {
                if (!kept_first)
                    kept_first = s;
                else
                    kept_last->set_next_at_edge(s);
                kept_last = s;
            }
            s = next;
        } while (s && s != first_sarc_);
        if (kept_last)
            kept_last->set_next_at_edge(kept_first);
        first_sarc_ = kept_first;
    }
    if (sil_ && sil_->face() && sil_->face()->owning_set() == set)
        sil_ = nullptr;
    return !first_sarc_ && !sil_ && !set_;
}

void V6N_edge::set_corrupt(int code)
{
    if (code != 0 && set_)
        set_->set_corrupt(1);
    V6N_primitive::set_corrupt(code);
}

// --------------------------------------------------------------- vertices

V6N_vertex* V6N_edge::start_vertex()
{
    if (!has_rnv_data())
        return nullptr;
    V6N_RNV_data* d = rnv_data();
    return d && d->edge_data() ? static_cast<V6N_vertex*>(d->edge_data()->start_vertex) : nullptr;
}

V6N_vertex* V6N_edge::end_vertex()
{
    if (!has_rnv_data())
        return nullptr;
    V6N_RNV_data* d = rnv_data();
    return d && d->edge_data() ? static_cast<V6N_vertex*>(d->edge_data()->end_vertex) : nullptr;
}

V6N_vertex* V6N_edge::vertex(V6N_vertex_site site)
{
    if (site == V6N_VERTEX_SITE_START)
        return start_vertex();
    if (site == V6N_VERTEX_SITE_END)
        return end_vertex();
    return nullptr;
}

V6N_vertex_site V6N_edge::vind(V6N_vertex* v)
{
    if (!v)
        return V6N_VERTEX_SITE_NONE;
    if (start_vertex() == v)
        return V6N_VERTEX_SITE_START;
    if (end_vertex() == v)
        return V6N_VERTEX_SITE_END;
    return V6N_VERTEX_SITE_NONE;
}

void V6N_edge::create_vertices()
{
    if (!set_)
        return;
    V6N_lock_guard guard(set_->vertex_creation_mutex());
    V6N_RNV_edge_data* d = rnv_data() ? rnv_data()->edge_data() : nullptr;
    if (!d || d->start_vertex || d->end_vertex)
        return;
    // A closed edge on a periodic curve has no ends.
    double period = 0.0;
    if (closed() && curve() && curve()->periodic(&period))
        return;
    VZ_world* w = get_world();
    const bool tolerant = w && w->tolerant_algorithm();
    V6N_edge* m = master() != this ? master() : nullptr;
    for (int which = 0; which < 2; ++which) {
        const bool at_start = which == 0;
        VZ_vec3 position = at_start ? start_.pvec() : end_.pvec();
        if (tolerant && tolerant_) {
            if (at_start && tolerant_->start_tolerant)
                position = tolerant_->start_position;
            if (!at_start && tolerant_->end_tolerant)
                position = tolerant_->end_position;
        }
        // A vertex of the set at that position is shared.
        V6N_vertex* found = nullptr;
        V6N_vertex_stack* vertices = set_->get_vertex_cache();
        for (int i = 0; i < vertices->size() && !found; ++i) {
            V6N_vertex* v = nullptr;
            vertices->examine(&v, i);
            if ((v->point()->local_pvec() - position).sq() < get_res()->resabs_squared())
                found = v;
        }
        bool made = false;
        if (!found) {
            made = true;
            const int tag = w ? w->allocate_tag() : 0;
            V6N_vertex* mv = m ? (at_start ? m->start_vertex() : m->end_vertex()) : nullptr;
            found = V6N_core_new<V6N_vertex>(nullptr, tag, position, this,
                                             at_start ? V6N_VERTEX_SITE_START : V6N_VERTEX_SITE_END, w, mv);
            if (!found)
                continue;
            found->set_set_without_transform(set_);
            set_->add_vertex(found);
        }
        // The edge owns the vertices it made; a found vertex is shared.
        if (at_start) {
            d->start_vertex = found;
            d->owns_start_vertex = made;
        } else {
            d->end_vertex = found;
            d->owns_end_vertex = made;
        }
        V6N_edge_list* list = found->get_edge_list();
        if (list && !list->contains(this))
            list->add(this);
    }
}

// --------------------------------------------------------------- visits

void V6N_edge::set_visited()
{
    visit_ = static_cast<std::int32_t>(get_world()->visit_stamp());
}

void V6N_edge::unvisit()
{
    visit_ = static_cast<std::int32_t>(get_world()->visit_stamp()) - 1;
}

bool V6N_edge::visited() const
{
    return visit_ == static_cast<std::int32_t>(get_world()->visit_stamp());
}

// ----------------------------------------------------------- other slots

bool V6N_edge::invariant_under_transform(V6N_geometric_transform*)
{
    return false;
}

bool V6N_edge::calculate_self_occluded_segmentation(VZ_view*)
{
    return false;
}

bool V6N_edge::jpq_excluded()
{
    VZ_world* w = get_world();
    if (w && w->excluded_faces_ignore_completely())
        return on_all_excluded_faces();
    return false;
}
