#include "kln2/geometry/help_point_position_cache.h"

#include "kln2/api/manager_globals.h"
#include "kln2/geometry/help_point.h"

namespace {

// The help point's value with its offsets under status n.
double parameter_under(const KLN2_help_point* h, KLN2_g2_globals* g, int n) {
    KLN2_int_restorer status(n, &g->transform_status, true);
    return h->parameter(g, true);
}

QTW_vec2 position_under(const KLN2_help_point* h, KLN2_g2_globals* g, int n) {
    KLN2_int_restorer status(n, &g->transform_status, true);
    QTW_vec2 p(0.0, 0.0);
    h->position(p, g, true);
    return p;
}

double value_offset(const KLN2_help_point* h, int k) {
    double o = 0.0;
    h->get_value_offset(o, k);
    return o;
}

QTW_vec2 vector_offset(const KLN2_help_point* h, int k) {
    QTW_vec2 o(0.0, 0.0);
    h->get_vector_offset(o, k);
    return o;
}

} // namespace

KLN2_help_point_position_cache::KLN2_help_point_position_cache(KLN2_g2_globals* g, KLN2_help_point* h)
    : help_point(h) {
    g2_globals = g;
}

KLN2_help_point_position_cache::~KLN2_help_point_position_cache() {
    if (help_point != nullptr && help_point->cache == this)
        help_point->cache = nullptr;
}

// --- Parameter caches ---------------------------------------------------------------------

bool KLN2_help_parameter_position_cache::record(bool save_start) {
    if (help_point == nullptr)
        return true;
    const double r = help_point->parameter(g2_globals, false);
    start = r - value_offset(help_point, 0);
    if (save_start)
        saved_start = start;
    base = r;
    return true;
}

bool KLN2_help_parameter_position_cache::restore(bool force, bool also_third) {
    if (help_point == nullptr)
        return true;
    const double d = saved_start;
    const double e = base;
    const double f = parameter_under(help_point, g2_globals, g2_globals->transform_status);
    const double q = parameter_under(help_point, g2_globals, 5);
    double first = e - d;
    double third = e - d;
    if (force || valid != 0) {
        first = f - d;
        third = q - d;
    }
    help_point->set_value(e);
    help_point->set_value_offset(d - e, 1);
    help_point->set_value_offset(first, 0);
    if (also_third)
        help_point->set_value_offset(third, 2);
    return true;
}

bool KLN2_help_parameter_position_cache::reset_to_start(int negate) {
    if (help_point == nullptr)
        return true;
    help_point->set_value(base);
    help_point->set_value_offset(start - base, 1);
    help_point->set_value_offset(negate != 0 ? base - start : 0.0, 0);
    return true;
}

bool KLN2_help_parameter_position_cache::store_current() {
    if (help_point != nullptr)
        current = help_point->parameter(g2_globals, true);
    return true;
}

namespace {

bool apply_parameter(KLN2_help_point* h, double v) {
    if (h == nullptr)
        return true;
    h->set_value(v);
    h->reset_offsets();
    h->set_state(2);
    return true;
}

bool apply_vector(KLN2_help_point* h, const QTW_vec2& v) {
    if (h == nullptr)
        return true;
    h->set_vector(v);
    h->reset_offsets();
    h->set_state(2);
    return true;
}

} // namespace

bool KLN2_help_parameter_position_cache::apply_saved_start() { return apply_parameter(help_point, saved_start); }
bool KLN2_help_parameter_position_cache::apply_base() { return apply_parameter(help_point, base); }
bool KLN2_help_parameter_position_cache::apply_current() { return apply_parameter(help_point, current); }

bool KLN2_help_parameter_position_cache::store_status_four() {
    if (help_point != nullptr)
        status_four = parameter_under(help_point, g2_globals, 4);
    return true;
}

bool KLN2_help_parameter_position_cache::apply_status_four() {
    if (help_point == nullptr)
        return true;
    KLN2_int_restorer status(4, &g2_globals->transform_status, true);
    help_point->set_status_offset_to_value(g2_globals, status_four);
    return true;
}

// --- Vector caches ------------------------------------------------------------------------

bool KLN2_help_vector_position_cache::record(bool save_start) {
    if (help_point == nullptr)
        return true;
    QTW_vec2 r(0.0, 0.0);
    help_point->position(r, g2_globals, false);
    start = r - vector_offset(help_point, 0);
    if (save_start)
        saved_start = start;
    base = r;
    return true;
}

bool KLN2_help_vector_position_cache::restore(bool force, bool also_third) {
    if (help_point == nullptr)
        return true;
    const QTW_vec2 d = saved_start;
    const QTW_vec2 e = base;
    const QTW_vec2 f = position_under(help_point, g2_globals, g2_globals->transform_status);
    const QTW_vec2 q = position_under(help_point, g2_globals, 5);
    QTW_vec2 first = e - d;
    QTW_vec2 third = e - d;
    if (force || valid != 0) {
        first = f - d;
        third = q - d;
    }
    help_point->set_vector(e);
    help_point->set_vector_offset(d - e, 1);
    help_point->set_vector_offset(first, 0);
    if (also_third)
        help_point->set_vector_offset(third, 2);
    return true;
}

bool KLN2_help_vector_position_cache::reset_to_start(int negate) {
    if (help_point == nullptr)
        return true;
    help_point->set_vector(base);
    help_point->set_vector_offset(start - base, 1);
    help_point->set_vector_offset(negate != 0 ? base - start : QTW_vec2(0.0, 0.0), 0);
    return true;
}

bool KLN2_help_vector_position_cache::store_current() {
    if (help_point != nullptr)
        help_point->position(current, g2_globals, true);
    return true;
}

bool KLN2_help_vector_position_cache::apply_saved_start() { return apply_vector(help_point, saved_start); }
bool KLN2_help_vector_position_cache::apply_base() { return apply_vector(help_point, base); }
bool KLN2_help_vector_position_cache::apply_current() { return apply_vector(help_point, current); }

bool KLN2_help_vector_position_cache::store_status_four() {
    if (help_point != nullptr)
        help_point->position(status_four, g2_globals, true);
    return true;
}

bool KLN2_help_vector_position_cache::apply_status_four() {
    if (help_point == nullptr)
        return true;
    KLN2_int_restorer status(4, &g2_globals->transform_status, true);
    help_point->set_status_offset_to_position(g2_globals, status_four);
    return true;
}

// --- The array --------------------------------------------------------------------------------

bool KLN2_help_caches_add(KLN2_help_cache_array* array, KLN2_help_point* h, KLN2_g2_globals* g) {
    if (array == nullptr || h == nullptr)
        return true;
    if (h->as_help_parameter() != nullptr) {
        KLN2_help_parameter_position_cache* c = new KLN2_help_parameter_position_cache(g, h);
        h->cache = c;
        const double r = h->parameter(g, false);
        const double a = r - value_offset(h, 0);
        c->start = a;
        c->saved_start = a;
        c->base = r;
        h->set_value(a);
        array->append(c);
    } else {
        KLN2_help_vector_position_cache* c = new KLN2_help_vector_position_cache(g, h);
        h->cache = c;
        QTW_vec2 r(0.0, 0.0);
        h->position(r, g, false);
        const QTW_vec2 a = r - vector_offset(h, 0);
        c->start = a;
        c->saved_start = a;
        c->base = r;
        h->set_vector(a);
        array->append(c);
    }
    return true;
}

namespace {

template <class F>
bool every_cache(KLN2_help_cache_array* array, F f) {
    if (array == nullptr)
        return true;
    bool all = true;
    for (int i = 0; i < array->count(); ++i)
        if (!f(array->item(i)))
            all = false;
    return all;
}

} // namespace

bool KLN2_help_caches_mark_valid(KLN2_help_cache_array* array) {
    return every_cache(array, [](KLN2_help_point_position_cache* c) {
        c->valid = 1;
        return true;
    });
}

bool KLN2_help_caches_reset_to_start(KLN2_help_cache_array* array, int negate) {
    return every_cache(array, [negate](KLN2_help_point_position_cache* c) {
        return c->help_point == nullptr || c->reset_to_start(negate);
    });
}

bool KLN2_help_caches_reset_by_flag(KLN2_help_cache_array* array) {
    return every_cache(array, [](KLN2_help_point_position_cache* c) {
        return c->help_point == nullptr || c->reset_to_start(c->help_point->flag == 0 ? 1 : 0);
    });
}

bool KLN2_help_caches_record(KLN2_help_cache_array* array) {
    return every_cache(array, [](KLN2_help_point_position_cache* c) { return c->record(false); });
}

bool KLN2_help_caches_store_status_four(KLN2_help_cache_array* array) {
    return every_cache(array, [](KLN2_help_point_position_cache* c) { return c->store_status_four(); });
}

bool KLN2_help_caches_apply_status_four(KLN2_help_cache_array* array) {
    return every_cache(array, [](KLN2_help_point_position_cache* c) { return c->apply_status_four(); });
}

bool KLN2_help_caches_restore(KLN2_help_cache_array* array, bool force, bool also_third) {
    return every_cache(array, [force, also_third](KLN2_help_point_position_cache* c) {
        return c->help_point == nullptr || c->restore(force, also_third);
    });
}

void KLN2_xarray_release_items(KLN2_help_cache_array* array) {
    if (array == nullptr)
        return;
    for (int i = 0; i < array->count(); ++i)
        delete array->item(i);
    delete array;
}
