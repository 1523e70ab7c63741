#include "kln2/geometry/help_point.h"

#include "kln2/geometry/ellipse_routines.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point_position_cache.h"

#include <cmath>

namespace {

int status_of(const KLN2_g2_globals* g) { return g != nullptr ? g->transform_status : 0; }
bool layered_flag(const KLN2_g2_globals* g) { return g != nullptr && g->layered != 0; }
bool in_group_2(int s) { return s == 2 || s == 5 || s == 6; }
bool in_group_3(int s) { return s == 7 || s == 8 || s == 9; }


// Moves a help entity's status offsets (parameters or vectors) into the
// transform status of the solve: the offset of the status copy takes the
// first offset on entering groups 2 and 3, and layered statuses keep the
// negated offset in the second copy.
template <class T>
void enter_transform_status(const KLN2_g2_globals* g, int& state, int flag, T* offset, const T& zero) {
    const int s = status_of(g);
    switch (state) {
    case 0:
        if (!(in_group_2(s) || in_group_3(s)))
            return;
        break;
    case 1:
        if (in_group_2(s))
            return;
        break;
    case 3:
        return;
    case 4:
        if (in_group_3(s))
            return;
        break;
    default:
        break;
    }
    const int i = KLN2_status_copy_index(s);
    state = 0;
    if (in_group_2(s)) {
        state = 1;
        offset[i] = offset[0];
    } else if (in_group_3(s)) {
        state = 4;
        offset[i] = offset[0];
    }
    if (s == 1) {
        offset[1] = layered_flag(g) ? -offset[i] : offset[i];
        offset[i] = zero;
    } else if (KLN2_status_is_layered(s)) {
        offset[1] = -offset[i];
        if (flag != 0 || layered_flag(g))
            offset[i] = zero;
    } else if (s != 0) {
        offset[i] = zero;
    }
}

} // namespace

double KLN2_periodic_reduce(double x, double tolerance, double high, double low) {
    double e = std::fmod(x - low, high - low);
    if (e <= -tolerance)
        e += high - low;
    return e + low;
}

// --- The wrapper ------------------------------------------------------------------------------

KLN2_help_point::KLN2_help_point(KLN2_geometry* geometry, bool unwrapped, KLN2_flag_pool* pool) : mark_pool(pool) {
    if (geometry == nullptr)
        return;
    switch (geometry->type) {
    case 0:
    case 1:
    case 2:
    case 10:
        entity = new KLN2_help_vector(&geometry->manager_globals->flag_pool());
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 16:
    case 17: {
        KLN2_help_parameter* p = new KLN2_help_parameter(geometry, 0.0);
        p->unwrapped = unwrapped;
        entity = p;
        break;
    }
    default:
        break;
    }
}

KLN2_help_point::KLN2_help_point(const KLN2_help_point& other)
    : entity(other.entity != nullptr ? other.entity->clone() : nullptr), flag(other.flag), placed(other.placed),
      placed_again(other.placed_again), cache(nullptr), marks(other.marks), mark_pool(other.mark_pool) {}

KLN2_help_point::~KLN2_help_point() {
    delete entity;
    entity = nullptr;
    if (cache != nullptr)
        cache->help_point = nullptr;
}

KLN2_help_point* KLN2_help_point::clone() const { return new KLN2_help_point(*this); }

QTW_vec2& KLN2_help_point::position(QTW_vec2& out, const KLN2_g2_globals* g, bool apply_offsets) const {
    if (entity != nullptr)
        entity->position(out, g, apply_offsets);
    return out;
}

double KLN2_help_point::parameter(const KLN2_g2_globals* g, bool apply_offsets) const {
    return entity != nullptr ? entity->parameter(g, apply_offsets) : 0.0;
}

void KLN2_help_point::assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other) {
    if (entity != nullptr)
        entity->assign_from(g, other);
}

void KLN2_help_point::assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other, int extra) {
    if (entity != nullptr)
        entity->assign_from(g, other, extra);
}

void KLN2_help_point::reposition(const QTW_vec2& target, const KLN2_g2_globals* g) {
    if (entity != nullptr)
        entity->reposition(target, g);
}

void KLN2_help_point::set_bounded_parameter(double x) {
    if (entity != nullptr)
        entity->set_bounded_parameter(x);
}

bool KLN2_help_point::is_help_vector() const { return entity != nullptr && entity->is_help_vector(); }
bool KLN2_help_point::is_help_parameter() const { return entity != nullptr && entity->is_help_parameter(); }
bool KLN2_help_point::is_unwrapped() const { return entity != nullptr && entity->is_unwrapped(); }

void KLN2_help_point::set_unwrapped() {
    if (entity != nullptr)
        entity->set_unwrapped();
}

int KLN2_help_point::help_tag() const { return entity != nullptr ? entity->help_tag() : 0; }

void KLN2_help_point::set_help_tag(int tag) {
    if (entity != nullptr)
        entity->set_help_tag(tag);
}

KLN2_help_vector* KLN2_help_point::as_help_vector() { return entity != nullptr ? entity->as_help_vector() : nullptr; }
const KLN2_help_vector* KLN2_help_point::as_help_vector() const {
    return entity != nullptr ? static_cast<const KLN2_help_point*>(entity)->as_help_vector() : nullptr;
}
KLN2_help_parameter* KLN2_help_point::as_help_parameter() {
    return entity != nullptr ? entity->as_help_parameter() : nullptr;
}
const KLN2_help_parameter* KLN2_help_point::as_help_parameter() const {
    return entity != nullptr ? static_cast<const KLN2_help_point*>(entity)->as_help_parameter() : nullptr;
}

void KLN2_help_point::reset_offsets() {
    if (entity != nullptr)
        entity->reset_offsets();
}

void KLN2_help_point::enter_status(const KLN2_g2_globals* g) {
    if (entity != nullptr)
        entity->enter_status(g);
}

void KLN2_help_point::reset_status_offset(const KLN2_g2_globals* g, bool keep) {
    if (entity != nullptr)
        entity->reset_status_offset(g, keep);
}

void KLN2_help_point::negate_status_offset(const KLN2_g2_globals* g) {
    if (entity != nullptr)
        entity->negate_status_offset(g);
}

void KLN2_help_point::swap_layer_offset(const KLN2_g2_globals* g) {
    if (entity != nullptr)
        entity->swap_layer_offset(g);
}

QTW_vec2& KLN2_help_point::layer_position(QTW_vec2& out, const KLN2_g2_globals* g) const {
    if (entity != nullptr)
        entity->layer_position(out, g);
    return out;
}

void KLN2_help_point::set_status_offset_to_value(const KLN2_g2_globals* g, double x) {
    if (entity != nullptr)
        entity->set_status_offset_to_value(g, x);
}

void KLN2_help_point::set_status_offset_to_position(const KLN2_g2_globals* g, const QTW_vec2& target) {
    if (entity != nullptr)
        entity->set_status_offset_to_position(g, target);
}

void KLN2_help_point::set_status_offset_from(const KLN2_g2_globals* g, const KLN2_help_point* other) {
    if (entity != nullptr)
        entity->set_status_offset_from(g, other);
}

void KLN2_help_point::nudge(double attempt, double distance) {
    if (entity != nullptr)
        entity->nudge(attempt, distance);
}

void KLN2_help_point::move_offset_to_layer() {
    if (entity != nullptr)
        entity->move_offset_to_layer();
}

bool KLN2_help_point::bake_offsets(const KLN2_g2_globals* g) { return entity != nullptr ? entity->bake_offsets(g) : true; }

void KLN2_help_point::set_vector(const QTW_vec2& v) {
    if (entity != nullptr)
        entity->set_vector(v);
}

void KLN2_help_point::set_value(double x) {
    if (entity != nullptr)
        entity->set_value(x);
}

void KLN2_help_point::get_vector_offset(QTW_vec2& out, int k) const {
    if (entity != nullptr)
        entity->get_vector_offset(out, k);
}

void KLN2_help_point::get_value_offset(double& out, int k) const {
    if (entity != nullptr)
        entity->get_value_offset(out, k);
}

void KLN2_help_point::set_vector_offset(const QTW_vec2& v, int k) {
    if (entity != nullptr)
        entity->set_vector_offset(v, k);
}

void KLN2_help_point::set_value_offset(double x, int k) {
    if (entity != nullptr)
        entity->set_value_offset(x, k);
}

void KLN2_help_point::register_in_position_cache(KLN2_manager_globals* context, KLN2_g2_globals* g) {
    if (cache != nullptr || context == nullptr || context->help_caches == nullptr)
        return;
    KLN2_help_caches_add(context->help_caches, this, g);
}

// --- Help parameters ---------------------------------------------------------------------

KLN2_help_parameter::KLN2_help_parameter(KLN2_geometry* geometry, double v)
    : KLN2_help_point(geometry != nullptr ? &geometry->manager_globals->flag_pool() : nullptr), value(v),
      geometry_(geometry) {}

KLN2_help_point* KLN2_help_parameter::clone() const {
    KLN2_help_parameter* c = new KLN2_help_parameter(*this);
    c->cache = nullptr;
    return c;
}

double KLN2_help_parameter::parameter(const KLN2_g2_globals* g, bool apply_offsets) const {
    const int s = status_of(g);
    if (!apply_offsets || s == 0)
        return value;
    const int i = KLN2_status_copy_index(s);
    double t = value + offset[i];
    if (KLN2_status_is_layered(s))
        t += offset[1];
    if (s == 6 || s == 9)
        t -= offset[0];
    return t;
}

QTW_vec2 KLN2_help_parameter::curve_point(double t) const {
    QTW_vec2 p(0.0, 0.0);
    if (geometry_ == nullptr)
        return p;
    if (!geometry_->discontinuity_segment_of(t, nullptr, nullptr, &p))
        geometry_->evaluate_parametric(t, &p, nullptr, nullptr, nullptr, true);
    return p;
}

QTW_vec2& KLN2_help_parameter::position(QTW_vec2& out, const KLN2_g2_globals* g, bool apply_offsets) const {
    const int s = status_of(g);
    double t = value;
    if (apply_offsets && s != 0) {
        t += offset[KLN2_status_copy_index(s)];
        if (KLN2_status_is_layered(s))
            t += offset[1];
    }
    out = curve_point(t);
    return out;
}

void KLN2_help_parameter::assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other) {
    if (other != nullptr)
        value = other->parameter(g, true);
}

void KLN2_help_parameter::assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other, int) {
    assign_from(g, other);
}

bool KLN2_help_parameter::target_angle(const QTW_vec2& target, double& angle) const {
    if (geometry_ == nullptr)
        return false;
    if (geometry_->type == 3) {
        angle = geometry_->angle_of_point(target - geometry_->ellipse_centre(true));
        return true;
    }
    if (geometry_->type == 17) {
        const KLN2_geometry* base = geometry_->base_curve();
        QTW_vec2 foot(0.0, 0.0);
        bool failed = false;
        KLN2_nearest_point_on_curve(foot, target, base, &failed);
        angle = base->angle_of_point(foot - base->ellipse_centre(true));
        return true;
    }
    return false;
}

void KLN2_help_parameter::reposition(const QTW_vec2& target, const KLN2_g2_globals*) {
    double angle = 0.0;
    if (target_angle(target, angle))
        value = angle;
}

double KLN2_help_parameter::bound_value(double x) const {
    if (geometry_ == nullptr)
        return x;
    double high = 0.0;
    double low = 0.0;
    const bool bounded = geometry_->parametric_limits(&high, &low);
    if (bounded)
        return x < low ? low : x > high ? high : x;
    // A curve without a range (high not above low) has nothing to wrap to.
    if (unwrapped || !(high > low))
        return x;
    return KLN2_periodic_reduce(x, geometry_->manager_globals->precision, high, low);
}

void KLN2_help_parameter::reset_offsets() {
    for (double& o : offset)
        o = 0.0;
    state = 3;
}

void KLN2_help_parameter::enter_status(const KLN2_g2_globals* g) {
    enter_transform_status(g, state, flag, offset, 0.0);
}

void KLN2_help_parameter::reset_status_offset(const KLN2_g2_globals* g, bool keep) {
    const int s = status_of(g);
    const int i = KLN2_status_copy_index(s);
    if (KLN2_status_is_layered(s) && !layered_flag(g) && (keep || flag == 0))
        offset[i] = -offset[1];
    else
        offset[i] = 0.0;
    state = 2;
}

void KLN2_help_parameter::negate_status_offset(const KLN2_g2_globals* g) {
    const int s = status_of(g);
    const int i = KLN2_status_copy_index(s);
    offset[i] = -offset[i];
    if (KLN2_status_is_layered(s))
        offset[1] = 0.0;
    state = 2;
}

void KLN2_help_parameter::swap_layer_offset(const KLN2_g2_globals* g) {
    const int s = status_of(g);
    if (!KLN2_status_is_layered(s))
        return;
    const int i = KLN2_status_copy_index(s);
    const double old_i = offset[i];
    offset[i] = -offset[1];
    offset[1] = -old_i;
    state = 2;
}

QTW_vec2& KLN2_help_parameter::layer_position(QTW_vec2& out, const KLN2_g2_globals* g) const {
    double t = value;
    if (KLN2_status_is_layered(status_of(g)))
        t += offset[1];
    out = curve_point(t);
    return out;
}

void KLN2_help_parameter::set_status_offset_to_value(const KLN2_g2_globals* g, double x) {
    const int s = status_of(g);
    const int i = KLN2_status_copy_index(s);
    double o = x - value;
    if (KLN2_status_is_layered(s))
        o -= offset[1];
    offset[i] = o;
    state = 2;
}

void KLN2_help_parameter::set_status_offset_to_position(const KLN2_g2_globals* g, const QTW_vec2& target) {
    if (geometry_ == nullptr || geometry_->type != 3)
        return;
    set_status_offset_to_value(g, geometry_->angle_of_point(target - geometry_->ellipse_centre(true)));
}

void KLN2_help_parameter::set_status_offset_from(const KLN2_g2_globals* g, const KLN2_help_point* other) {
    if (other != nullptr)
        set_status_offset_to_value(g, other->parameter(g, true));
}

void KLN2_help_parameter::nudge(double attempt, double distance) {
    if (geometry_ == nullptr)
        return;
    const KLN2_g2_globals* g = geometry_->g2_globals;
    const double t0 = parameter(g, true);
    const double u = geometry_->to_continuous_parameter(t0);
    double high = 0.0;
    double low = 0.0;
    const bool bounded = geometry_->parametric_limits(&high, &low);
    const double high_c = geometry_->to_continuous_parameter(high);
    QTW_vec2 d(0.0, 0.0);
    geometry_->evaluate_parametric(geometry_->from_continuous_parameter(u), nullptr, &d, nullptr, nullptr, true);
    double speed = d.length();
    if (speed < g->size_tolerance)
        speed = (high_c - low) * 0.01;
    double step = (attempt + 1.0) * 1.97865342 * distance / speed;
    if (attempt > 0.5)
        step = -step;
    if (bounded) {
        if (u + step > high_c)
            step = -step;
        if (u + step < low)
            step = -step;
        if (u + step > high_c) {
            step = (high_c - low) * 0.5;
            if (u + step > high_c)
                step = -step;
        }
    }
    const double t = bound_value(geometry_->from_continuous_parameter(u + step));
    set_status_offset_to_value(g, t);
}

void KLN2_help_parameter::move_offset_to_layer() {
    offset[1] = -offset[0];
    offset[0] = 0.0;
    state = 2;
}

bool KLN2_help_parameter::bake_offsets(const KLN2_g2_globals* g) {
    value = parameter(g, true);
    reset_offsets();
    state = 2;
    return true;
}

// --- Help vectors ----------------------------------------------------------------------------

KLN2_help_point* KLN2_help_vector::clone() const {
    KLN2_help_vector* c = new KLN2_help_vector(*this);
    c->cache = nullptr;
    return c;
}

QTW_vec2& KLN2_help_vector::position(QTW_vec2& out, const KLN2_g2_globals* g, bool apply_offsets) const {
    const int s = status_of(g);
    out = vector;
    if (apply_offsets && s != 0) {
        out += offset[KLN2_status_copy_index(s)];
        if (KLN2_status_is_layered(s))
            out += offset[1];
    }
    return out;
}

void KLN2_help_vector::assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other) {
    if (other != nullptr)
        other->position(vector, g, true);
}

void KLN2_help_vector::assign_from(const KLN2_g2_globals* g, const KLN2_help_point* other, int) {
    assign_from(g, other);
}

void KLN2_help_vector::reset_offsets() {
    for (QTW_vec2& o : offset)
        o = QTW_vec2(0.0, 0.0);
    state = 3;
}

void KLN2_help_vector::enter_status(const KLN2_g2_globals* g) {
    enter_transform_status(g, state, flag, offset, QTW_vec2(0.0, 0.0));
}

void KLN2_help_vector::reset_status_offset(const KLN2_g2_globals* g, bool keep) {
    const int s = status_of(g);
    const int i = KLN2_status_copy_index(s);
    if (KLN2_status_is_layered(s) && !layered_flag(g) && (keep || flag == 0))
        offset[i] = -offset[1];
    else
        offset[i] = QTW_vec2(0.0, 0.0);
    state = 2;
}

void KLN2_help_vector::negate_status_offset(const KLN2_g2_globals* g) {
    const int i = KLN2_status_copy_index(status_of(g));
    offset[i] = -offset[i];
    state = 2;
}

void KLN2_help_vector::swap_layer_offset(const KLN2_g2_globals* g) {
    const int s = status_of(g);
    if (!KLN2_status_is_layered(s))
        return;
    const int i = KLN2_status_copy_index(s);
    const QTW_vec2 old_i = offset[i];
    offset[i] = -offset[1];
    offset[1] = -old_i;
    state = 2;
}

QTW_vec2& KLN2_help_vector::layer_position(QTW_vec2& out, const KLN2_g2_globals* g) const {
    out = vector;
    if (KLN2_status_is_layered(status_of(g)))
        out += offset[1];
    return out;
}

void KLN2_help_vector::set_status_offset_to_position(const KLN2_g2_globals* g, const QTW_vec2& target) {
    const int s = status_of(g);
    QTW_vec2 o = target - vector;
    if (KLN2_status_is_layered(s))
        o -= offset[1];
    offset[KLN2_status_copy_index(s)] = o;
    state = 2;
}

void KLN2_help_vector::set_status_offset_from(const KLN2_g2_globals* g, const KLN2_help_point* other) {
    if (other == nullptr)
        return;
    QTW_vec2 p(0.0, 0.0);
    other->position(p, g, true);
    set_status_offset_to_position(g, p);
}

void KLN2_help_vector::move_offset_to_layer() {
    offset[1] = -offset[0];
    offset[0] = QTW_vec2(0.0, 0.0);
    state = 2;
}

bool KLN2_help_vector::bake_offsets(const KLN2_g2_globals* g) {
    QTW_vec2 p(0.0, 0.0);
    position(p, g, true);
    vector = p;
    reset_offsets();
    state = 2;
    return true;
}

// --- Copy entities ---------------------------------------------------------------------------

KLN2_copy_help_parameter::KLN2_copy_help_parameter(KLN2_help_parameter* src, KLN2_flag_pool* pool)
    : KLN2_help_parameter(src->geometry(), src->value), source(src) {
    for (int k = 0; k < 4; ++k)
        offset[k] = src->offset[k];
    unwrapped = src->is_unwrapped();
    mark_pool = pool;
}

KLN2_help_point* KLN2_copy_help_parameter::clone() const {
    KLN2_copy_help_parameter* c = new KLN2_copy_help_parameter(*this);
    c->cache = nullptr;
    return c;
}

KLN2_copy_help_vector::KLN2_copy_help_vector(KLN2_help_vector* src, KLN2_flag_pool* pool)
    : KLN2_help_vector(pool), source(src) {
    vector = src->vector;
    for (int k = 0; k < 4; ++k)
        offset[k] = src->offset[k];
}

KLN2_help_point* KLN2_copy_help_vector::clone() const {
    KLN2_copy_help_vector* c = new KLN2_copy_help_vector(*this);
    c->cache = nullptr;
    return c;
}

// --- Help entity list ------------------------------------------------------------------------

KLN2_help_entity_list::~KLN2_help_entity_list() {
    for (int i = 0; i < count; ++i)
        delete items[i];
    delete[] items;
}

void KLN2_help_entity_list::add_for(KLN2_help_point* h, KLN2_manager_globals* context) {
    if (h == nullptr)
        return;
    KLN2_help_point* copy = nullptr;
    KLN2_flag_pool* pool = context != nullptr ? &context->flag_pool() : nullptr;
    if (h->is_help_vector()) {
        copy = new KLN2_copy_help_vector(h->as_help_vector(), pool);
    } else {
        KLN2_help_parameter* source = h->as_help_parameter();
        if (source == nullptr)
            return;
        copy = new KLN2_copy_help_parameter(source, pool);
    }
    if (items == nullptr) {
        items = new KLN2_help_point*[capacity];
    } else if (count == capacity) {
        KLN2_help_point** grown = new KLN2_help_point*[2 * capacity];
        for (int i = 0; i < count; ++i)
            grown[i] = items[i];
        delete[] items;
        items = grown;
        capacity *= 2;
    }
    items[count++] = copy;
}

void KLN2_help_entity_list::update(const KLN2_g2_globals* g) {
    for (int i = 0; i < count; ++i) {
        KLN2_help_point* e = items[i];
        if (KLN2_help_point* source = e->source_entity())
            source->set_status_offset_from(g, e);
    }
}

// --- Entities made by a geometry ---------------------------------------------------------------

KLN2_help_point* KLN2_geometry::create_help_entity(bool unwrapped) const {
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 10:
    case 14:
    case 15:
    case 21:
        return new KLN2_help_vector(&manager_globals->flag_pool());
    case 3:
    case 4:
    case 5:
    case 6:
    case 16:
    case 17: {
        KLN2_help_parameter* p = new KLN2_help_parameter(const_cast<KLN2_geometry*>(this), 0.0);
        p->unwrapped = unwrapped;
        return p;
    }
    default:
        return nullptr;
    }
}
