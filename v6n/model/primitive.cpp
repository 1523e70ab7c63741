#include "v6n/model/primitive.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/freeform/frustum_box.h"
#include "v6n/geometry/numerics/capsule.h"
#include "v6n/geometry/numerics/piftester.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/motion/rnv_callbacks.h"
#include "v6n/motion/rnv_data.h"
#include "v6n/motion/transform_box.h"

V6N_NODE* cast_v6n_node(const V6N_primitive* primitive)
{
    return primitive ? reinterpret_cast<V6N_NODE*>(primitive->get_v6n_node_int()) : nullptr;
}

V6N_primitive* cast_v6n_primitive(V6N_NODE* node)
{
    return node ? reinterpret_cast<V6N_node_int*>(node)->primitive : nullptr;
}

V6N_primitive::V6N_primitive(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original)
    : tag_(tag),
      ap_(ap),
      node_(nullptr),
      original_(original ? original : this),
      flags_(world),
      rnv_data_(nullptr),
      ylt_data_(nullptr),
      world_(world),
      logicals_(0),
      depth_(world && world->resolution() ? world->resolution()->infinity() : 0.0),
      view_box_(true)
{
    box_ = VZ_box3(0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    box_.unset_box();
    node_ = V6N_core_new<V6N_node_int>(V6N_node_int{this});
    write_logical(V6N_LOGICAL_HIERARCHICALLY_ANALYTIC, true);
}

V6N_primitive::~V6N_primitive()
{
    if (world_ && world_->corrupt_data_table())
        world_->corrupt_data_table()->remove(this, nullptr);
    write_logical(V6N_LOGICAL_CORRUPT, false);
    if (rnv_data_) {
        rnv_data_->release();
        rnv_data_ = nullptr;
    }
    if (ylt_data_) {
        ylt_data_->release();
        ylt_data_ = nullptr;
    }
    V6N_core_delete(node_);
    node_ = nullptr;
}

VZ_resolution* V6N_primitive::get_res() const
{
    return world_ ? world_->resolution() : nullptr;
}

// ---- Slots with base behaviour ---------------------------------------------

VZ_interval V6N_primitive::set_depth_box(VZ_view*)
{
    const double infinity = get_res() ? get_res()->infinity() : 0.0;
    depth_.set(-infinity, infinity);
    return depth_;
}

VZ_box2* V6N_primitive::set_view_box(VZ_view*)
{
    return &view_box_;
}

bool V6N_primitive::get_cheap_box(VZ_box3* box, VZ_transform3* transform)
{
    if (box_.is_valid()) {
        *box = box_;
    } else if (!get_frustum_box(box)) {
        return false;
    }
    const VZ_transform3* t = my_transform();
    if (t)
        *transform = *t;
    else
        transform->set_identity();
    return true;
}

VZ_box3* V6N_primitive::set_box()
{
    return &box_;
}

void V6N_primitive::set_tangent_range_in_view(VZ_view*)
{
    set_tangent_range(0xFFFFFFFFu);
}

void V6N_primitive::set_tangent_range(unsigned) {}

double V6N_primitive::representative_size(bool)
{
    return -1.0;
}

V6N_set* V6N_primitive::owning_set()
{
    return nullptr;
}

void V6N_primitive::hidden_reset(bool all)
{
    if (VZ_geometry* g = geometry())
        g->hidden_reset(all);
}

void V6N_primitive::redefine_geometry()
{
    if (VZ_geometry* g = geometry()) {
        if (!world_ || world_->keeps_geometry_caches())
            g->fill_cache();
    }
}

void V6N_primitive::transform(VZ_transform3* t)
{
    if (VZ_geometry* g = geometry())
        g->transform(t);
}

V6N_primitive_type V6N_primitive::identify() const
{
    return V6N_PRIMITIVE_TYPE_PRIMITIVE;
}

V6N_primitive_type V6N_primitive::checksum_identify() const
{
    return identify();
}

bool V6N_primitive::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE;
}

VZ_geometry* V6N_primitive::geometry() const
{
    return nullptr;
}

bool V6N_primitive::measure_tolerance(double*)
{
    return false;
}

bool V6N_primitive::is_simplified() const
{
    return false;
}

VZ_transform3* V6N_primitive::my_transform() const
{
    return nullptr;
}

VZ_transform3* V6N_primitive::frustum_transform() const
{
    return nullptr;
}

void V6N_primitive::set_corrupt(int code)
{
    V6N_corrupt_data_table* table = world_ ? world_->corrupt_data_table() : nullptr;
    if (!table)
        return;
    if (code == 0) {
        table->remove(this, nullptr);
        write_logical(V6N_LOGICAL_CORRUPT, false);
        return;
    }
    int present = 0;
    if (!table->look(this, &present)) {
        table->insert(this, code);
        write_logical(V6N_LOGICAL_CORRUPT, true);
    } else if (present != code) {
        table->replace(this, present | code);
    }
}

int V6N_primitive::corruptness_type() const
{
    if (!is_corrupt())
        return 0;
    int value = 0;
    V6N_corrupt_data_table* table = world_ ? world_->corrupt_data_table() : nullptr;
    if (table && table->look(const_cast<V6N_primitive*>(this), &value))
        return value;
    return 0;
}

bool V6N_primitive::is_hierarchically_analytic() const
{
    return (logicals_ & V6N_LOGICAL_HIERARCHICALLY_ANALYTIC) != 0;
}

void V6N_primitive::determine_hierarchical_analytic_status() {}

bool V6N_primitive::interior_point(VZ_vec3, bool)
{
    return true;
}

VZ_vec3 V6N_primitive::clap_sorting_point()
{
    return VZ_vec3(0.0, 0.0, 0.0);
}

void V6N_primitive::invalidate_box()
{
    box_.unset_box();
    set_box_set(false);
}

bool V6N_primitive::interior_near_point(VZ_vec_and_parameters&, bool*, bool)
{
    return true;
}

bool V6N_primitive::part_above_or_void_below(V6N_primitive*, VZ_vec_and_parameters*, const VZ_vec3&, V6N_primitive*,
                                             bool)
{
    return false;
}

void V6N_primitive::create_vertices() {}

void V6N_primitive::erase_rnv_data()
{
    // The primitive owns its record: forgetting it without releasing it
    // would lose the record's memory for good.
    if (rnv_data_)
        rnv_data_->release();
    rnv_data_ = nullptr;
    set_rnv_data_set(false);
}

V6N_primitive* V6N_primitive::stored()
{
    return this;
}

bool V6N_primitive::jpq_excluded()
{
    return false;
}

bool V6N_primitive::rnv_excluded() const
{
    return false;
}

void V6N_primitive::erase_ylt_data()
{
    if (ylt_data_)
        ylt_data_->release();
    ylt_data_ = nullptr;
}

bool V6N_primitive::DBG_check(VZ_view*)
{
    am_i_a(V6N_PRIMITIVE_TYPE_PRIMITIVE);
    return true;
}

// ---- Boxes ----------------------------------------------------------------------

VZ_box3* V6N_primitive::my_box()
{
    if (is_box_set())
        return &box_;
    V6N_lock_guard guard(&box_lock_);
    if (!is_box_set()) {
        VZ_box3* computed = set_box();
        set_box_set(computed && computed->is_valid());
    }
    return &box_;
}

void V6N_primitive::set_box(VZ_box3* box)
{
    box_ = *box;
    set_box_set(box_.is_valid());
}

VZ_box2* V6N_primitive::set_view_box_for_pam(VZ_view* view)
{
    view_box_.unset_box();
    return set_view_box(view);
}

void V6N_primitive::invalidate_depth_box()
{
    depth_.unset(get_res() ? get_res()->infinity() : 0.0);
}

double V6N_primitive::primitive_resnor() const
{
    const VZ_resolution* res = get_res();
    if (box_.is_valid())
        return res->resabs() / box_.diagonal_length();
    return res->resnor();
}

bool V6N_primitive::get_frustum_box(VZ_box3* box)
{
    if (!ap_ || !world_)
        return false;
    int outcome = 1;
    if (am_i_a(V6N_PRIMITIVE_TYPE_EDGE))
        outcome = VZ_frustum_edge_box(world_, this, box);
    else if (am_i_a(V6N_PRIMITIVE_TYPE_FACE))
        outcome = VZ_frustum_face_box(world_, this, box);
    else if (am_i_a(V6N_PRIMITIVE_TYPE_SET))
        outcome = VZ_frustum_set_box(world_, this, box);
    return outcome == 0;
}

bool V6N_primitive::outside_world_view_box(VZ_view* view, VZ_box2* box2, VZ_interval* depth)
{
    VZ_box3 box;
    VZ_transform3 t;
    if (!get_cheap_box(&box, &t))
        return false;
    view->set_box_from_xbox(box2, VZ_xbox3(box, &t));
    if (world_->box_meets_view_boxes(box2)) {
        box2->unset_box();
        return false;
    }
    const double infinity = get_res()->infinity();
    depth->unset(infinity);
    return true;
}

// ---- Box tests -------------------------------------------------------------------

namespace {

// The segment of a linear edge from its start point to its end point.
bool linear_segment(V6N_primitive* p, VZ_vec3* a, VZ_vec3* b)
{
    if (p->identify() != V6N_PRIMITIVE_TYPE_LINEAR_EDGE)
        return false;
    V6N_edge* edge = static_cast<V6N_edge*>(p);
    *a = edge->start_cvec().pvec();
    *b = edge->end_cvec().pvec();
    return true;
}

// A linear edge whose segment stands for its box: one that is not tolerant.
// Edges whose tolerance widens them keep their boxes.
bool exact_linear_segment(V6N_primitive* p, VZ_vec3* a, VZ_vec3* b)
{
    double tolerance = 0.0;
    return linear_segment(p, a, b) && !static_cast<V6N_edge*>(p)->is_tolerant(&tolerance, false);
}

} // namespace

bool V6N_primitive::box_intersect(const VZ_vec3& p)
{
    VZ_vec3 a, b;
    if (linear_segment(this, &a, &b))
        return VZ_capsule(a, b, 0.0).contains_point(p, get_res());
    return VZ_res_calculation(get_res()).intersect(VZ_xbox3(*my_box(), my_transform()), p);
}

bool V6N_primitive::box_intersect(V6N_primitive* other, bool flag)
{
    if (!world_->allow_boxing())
        return true;
    VZ_res_calculation calc(get_res());
    VZ_vec3 a, b;
    if (exact_linear_segment(this, &a, &b))
        return calc.intersect_segment(VZ_xbox3(*other->my_box(), other->my_transform()), a, b, flag);
    if (exact_linear_segment(other, &a, &b))
        return calc.intersect_segment(VZ_xbox3(*my_box(), my_transform()), a, b, flag);
    return calc.intersect_box(VZ_xbox3(*my_box(), my_transform()),
                              VZ_xbox3(*other->my_box(), other->my_transform()), flag);
}

bool V6N_primitive::box_intersect(VZ_box3* box, VZ_transform3* transform)
{
    if (!world_->allow_boxing())
        return true;
    VZ_res_calculation calc(get_res());
    VZ_vec3 a, b;
    if (linear_segment(this, &a, &b))
        return calc.intersect_segment(VZ_xbox3(*box, transform), a, b, false);
    return calc.intersect_box(VZ_xbox3(*my_box(), my_transform()), VZ_xbox3(*box, transform), false);
}

bool V6N_primitive::box_intersect_half_ray(const VZ_ray3& ray)
{
    return VZ_res_calculation(get_res()).intersect_half_ray(VZ_xbox3(*my_box(), my_transform()), ray);
}

bool V6N_primitive::box_intersect_inv_tr_half_ray(const VZ_ray3& ray)
{
    return VZ_res_calculation(get_res()).intersect_half_ray(*my_box(), ray);
}

bool V6N_primitive::box_intersect_segment(const VZ_vec3& a, const VZ_vec3& b)
{
    if (!world_->allow_boxing())
        return true;
    return VZ_res_calculation(get_res()).intersect_segment(VZ_xbox3(*my_box(), my_transform()), a, b, false);
}

namespace {

VZ_vec3 vertex_point(V6N_primitive* p)
{
    VZ_geometry* g = p->geometry();
    return g && g->am_i_a(VZ_GEOMETRY_POINT) ? static_cast<VZ_point*>(g)->pvec() : VZ_vec3();
}

} // namespace

void V6N_primitive::box_distance_extrema(double* min, double* max, V6N_primitive* other)
{
    VZ_res_calculation calc(get_res());
    const bool this_vertex = identify() == V6N_PRIMITIVE_TYPE_VERTEX;
    const bool other_vertex = other->identify() == V6N_PRIMITIVE_TYPE_VERTEX;
    if (this_vertex && other_vertex) {
        *min = *max = calc.distance_to_vec(vertex_point(this), vertex_point(other));
    } else if (this_vertex) {
        calc.distance_extrema(min, max, VZ_xbox3(*other->my_box(), other->my_transform()), vertex_point(this));
    } else if (other_vertex) {
        calc.distance_extrema(min, max, VZ_xbox3(*my_box(), my_transform()), vertex_point(other));
    } else {
        calc.distance_extrema(min, max, VZ_xbox3(*my_box(), my_transform()),
                              VZ_xbox3(*other->my_box(), other->my_transform()));
    }
}

// ---- Local and world frames ---------------------------------------------------

bool V6N_primitive::local_to_world_transform(VZ_transform3* t)
{
    const VZ_transform3* own = my_transform();
    if (!own)
        return false;
    *t = *own;
    if (world_ && world_->motion_mode()) {
        VZ_transform3 s;
        V6N_set* set = owning_set();
        const V6N_RNV_callbacks* table = world_->rnv_callbacks();
        if (set && table->placement) {
            V6N_RNV_call_placement(*table, cast_v6n_node(set), &s);
            s.apply_inverse(t);
        }
    }
    return true;
}

void V6N_primitive::local_to_world()
{
    VZ_transform3 t;
    if (!local_to_world_transform(&t) || t.am_i_logical_identity())
        return;
    transform(&t);
}

void V6N_primitive::world_to_local()
{
    VZ_transform3 t;
    if (!local_to_world_transform(&t) || t.am_i_logical_identity())
        return;
    VZ_transform3 inverse;
    inverse.set_inverse(&t);
    transform(&inverse);
}

void V6N_primitive::local_to_world_box(VZ_box3* box)
{
    VZ_transform_box3(box, my_transform(), get_res());
}

void V6N_primitive::world_to_local_box(VZ_box3* box)
{
    VZ_inverse_transform_box3(box, my_transform(), get_res());
}

// ---- Attached records -----------------------------------------------------------

bool V6N_primitive::set_rnv_data()
{
    rnv_data_ = V6N_make_rnv_data(this);
    return rnv_data_ != nullptr;
}

V6N_RNV_data* V6N_primitive::rnv_data()
{
    if (!has_rnv_data()) {
        V6N_lock_guard guard(&rnv_lock_);
        if (!has_rnv_data())
            set_rnv_data_set(set_rnv_data());
    }
    return rnv_data_;
}

V6N_YLT_data* V6N_primitive::ylt_data()
{
    if (!ylt_data_)
        ylt_data_ = V6N_make_ylt_data(this);
    return ylt_data_;
}
