#include "v6n/model/primitive.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/freeform/frustum_box.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/motion/rnv_data.h"

V6N_primitive::V6N_primitive(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original)
    : tag_(tag),
      ap_(ap),
      node_(nullptr),
      original_(original ? original : this),
      flags_(world),
      rnv_data_(nullptr),
      ylt_data_(nullptr),
      world_(world),
      logicals_(0)
{
    invalidate_depth_box();
    view_box_.set_spherical(false);
    view_box_.unset_box();
    box_.unset_box();
    node_ = V6N_core_new<V6N_node_int>(V6N_node_int{this});
    set_logical(hierarchically_analytic_bit, true);
}

V6N_primitive::~V6N_primitive()
{
    if (world_)
        world_->corrupt_data()->remove(this, nullptr);
    set_logical(corrupt_bit, false);
    if (rnv_data_)
        rnv_data_->release();
    rnv_data_ = nullptr;
    ylt_data_ = nullptr;
    V6N_core_delete(node_);
    node_ = nullptr;
}

VZ_world* V6N_primitive::get_world() const
{
    return world_;
}

VZ_resolution* V6N_primitive::get_res() const
{
    return world_ ? world_->resolution() : nullptr;
}

V6N_NODE* V6N_primitive::cast_v6n_node(const V6N_primitive* primitive)
{
    return primitive ? reinterpret_cast<V6N_NODE*>(primitive->node_) : nullptr;
}

V6N_NODE* V6N_primitive::my_v6n_node() const
{
    return cast_v6n_node(original_);
}

void V6N_primitive::invalidate_depth_box()
{
    const double inf = get_res() ? get_res()->infinity() : 0.0;
    depth_.set(-inf, inf, false);
}

VZ_interval V6N_primitive::set_depth_box(VZ_view*)
{
    const double inf = get_res() ? get_res()->infinity() : 0.0;
    depth_.set(-inf, inf, true);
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
    if (transform) {
        const VZ_transform3* t = my_transform();
        if (t)
            *transform = *t;
        else
            transform->set_identity();
    }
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

V6N_set* V6N_primitive::owning_set() const
{
    return nullptr;
}

void V6N_primitive::hidden_reset(bool full)
{
    if (VZ_geometry* g = geometry())
        g->hidden_reset(full);
}

void V6N_primitive::redefine_geometry()
{
    if (!world_ || !world_->geometry_cache())
        return;
    if (VZ_geometry* g = geometry())
        g->fill_cache();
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
    if (!world_)
        return;
    V6N_corrupt_data_table* table = world_->corrupt_data();
    if (code == 0) {
        table->remove(this, nullptr);
        set_logical(corrupt_bit, false);
        return;
    }
    int value = 0;
    if (!table->look(this, &value)) {
        table->insert(this, code);
        set_logical(corrupt_bit, true);
    } else if (value != code) {
        table->replace(this, value | code);
    }
}

int V6N_primitive::corruptness_type() const
{
    if (!is_corrupt() || !world_)
        return 0;
    int value = 0;
    if (!world_->corrupt_data()->look(const_cast<V6N_primitive*>(this), &value))
        return 0;
    return value;
}

bool V6N_primitive::is_hierarchically_analytic() const
{
    return (logicals_ & hierarchically_analytic_bit) != 0;
}

void V6N_primitive::determine_hierarchical_analytic_status() {}

bool V6N_primitive::interior_point(VZ_vec3, bool)
{
    return true;
}

VZ_vec3 V6N_primitive::clap_sorting_point()
{
    return VZ_vec3();
}

void V6N_primitive::invalidate_box()
{
    box_.unset_box();
    set_logical(box_set_bit, false);
}

bool V6N_primitive::interior_near_point(VZ_vec_and_parameters&, bool*, bool)
{
    return true;
}

bool V6N_primitive::part_above_or_void_below(V6N_primitive*, VZ_vec_and_parameters*, const VZ_vec3&,
                                             V6N_primitive*, bool)
{
    return false;
}

void V6N_primitive::create_vertices() {}

void V6N_primitive::erase_rnv_data()
{
    rnv_data_ = nullptr;
    set_logical(rnv_data_bit, false);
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
    ylt_data_ = nullptr;
}

bool V6N_primitive::DBG_check(VZ_view*)
{
    am_i_a(V6N_PRIMITIVE_TYPE_PRIMITIVE);
    return true;
}

VZ_box3* V6N_primitive::my_box()
{
    if (is_box_set())
        return &box_;
    V6N_lock_guard guard(&box_lock_);
    if (!is_box_set()) {
        VZ_box3* b = set_box();
        set_box_set(b && b->is_valid());
    }
    return &box_;
}

void V6N_primitive::set_box(VZ_box3* box)
{
    box_ = *box;
    set_box_set(box_.is_valid());
}

double V6N_primitive::primitive_resnor()
{
    const VZ_resolution* res = get_res();
    if (box_.is_valid())
        return res->resabs() / box_.diagonal_length();
    return res->resnor();
}

bool V6N_primitive::box_intersect(const VZ_vec3& p)
{
    VZ_res_calculation calc(get_res());
    VZ_xbox3 xbox(*my_box(), my_transform());
    return calc.intersect(xbox, p);
}

bool V6N_primitive::box_intersect_half_ray(const VZ_ray3& ray)
{
    VZ_res_calculation calc(get_res());
    VZ_xbox3 xbox(*my_box(), my_transform());
    return calc.intersect_half_ray(xbox, ray);
}

bool V6N_primitive::box_intersect_inv_tr_half_ray(const VZ_ray3& ray)
{
    VZ_res_calculation calc(get_res());
    VZ_xbox3 xbox(*my_box(), nullptr);
    return calc.intersect_half_ray(xbox, ray);
}

bool V6N_primitive::get_frustum_box(VZ_box3* box)
{
    if (!ap_)
        return false;
    int outcome = -1;
    if (am_i_a(V6N_PRIMITIVE_TYPE_EDGE))
        outcome = VZ_frustum_edge_box(this, box);
    else if (am_i_a(V6N_PRIMITIVE_TYPE_FACE))
        outcome = VZ_frustum_face_box(this, box);
    else if (am_i_a(V6N_PRIMITIVE_TYPE_SET))
        outcome = VZ_frustum_set_box(this, box);
    return outcome == 0;
}

bool V6N_primitive::placing_transform(VZ_transform3* t)
{
    const VZ_transform3* mine = my_transform();
    if (!mine)
        return false;
    *t = *mine;
    return !t->am_i_logical_identity();
}

void V6N_primitive::local_to_world()
{
    VZ_transform3 t;
    if (placing_transform(&t))
        transform(&t);
}

void V6N_primitive::world_to_local()
{
    VZ_transform3 t;
    if (!placing_transform(&t))
        return;
    VZ_transform3 inverse;
    inverse.set_inverse(&t);
    transform(&inverse);
}

namespace {

void box_of_corners(VZ_box3* box, const VZ_transform3& t, const VZ_resolution* res)
{
    if (!box->is_valid())
        return;
    VZ_res_calculation calc(res);
    VZ_vec3 corners[8];
    calc.all_8_box_corners(*box, corners);
    VZ_box3 out;
    for (int i = 0; i < 8; ++i) {
        t.apply(&corners[i]);
        if (i == 0)
            out.set_box(corners[i]);
        else
            out.extend_box(corners[i]);
    }
    *box = out;
}

}  // namespace

void V6N_primitive::local_to_world_box(VZ_box3* box)
{
    const VZ_transform3* t = my_transform();
    if (VZ_transform3::is_identity(t))
        return;
    box_of_corners(box, *t, get_res());
}

void V6N_primitive::world_to_local_box(VZ_box3* box)
{
    const VZ_transform3* t = my_transform();
    if (VZ_transform3::is_identity(t))
        return;
    VZ_transform3 inverse;
    inverse.set_inverse(t);
    box_of_corners(box, inverse, get_res());
}

bool V6N_primitive::set_rnv_data()
{
    if (am_i_a(V6N_PRIMITIVE_TYPE_VERTEX))
        rnv_data_ = V6N_core_new<V6N_RNV_vertex_data>();
    else if (am_i_a(V6N_PRIMITIVE_TYPE_EDGE))
        rnv_data_ = V6N_core_new<V6N_RNV_edge_data>();
    else if (am_i_a(V6N_PRIMITIVE_TYPE_FACE))
        rnv_data_ = V6N_core_new<V6N_RNV_face_data>();
    else
        return false;
    return rnv_data_ != nullptr;
}

V6N_RNV_data* V6N_primitive::rnv_data()
{
    if (!has_rnv_data()) {
        V6N_lock_guard guard(&rnv_lock_);
        if (!has_rnv_data())
            set_logical(rnv_data_bit, set_rnv_data());
    }
    return rnv_data_;
}
