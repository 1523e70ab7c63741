#include "kln2/geometry/dimension.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"

namespace {

void* app_of(const KLN2_geometry* g) { return g != nullptr ? g->application_pointer() : nullptr; }
KLN2_manager_globals* context_of(const KLN2_geometry* g) { return g != nullptr ? g->manager_globals : nullptr; }

} // namespace

// --- The plain record ------------------------------------------------------------------------

double KLN2_dimension::autodimension_weight(const KLN2_geometry* first, const KLN2_geometry* second) const {
    return KLN2_fru_autodim_weight(static_cast<KLN_d_type>(kind), value, app_of(first), app_of(second), nullptr,
                                   nullptr, 0.0, 0.0, context_of(first));
}

void KLN2_dimension::report_automatic_dimension(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                                const KLN2_geometry* first, const KLN2_geometry* second) const {
    KLN2_fru_automatic_dimension(static_cast<KLN_d_type>(kind), value, first_node, second_node, app_of(first),
                                 app_of(second), nullptr, nullptr, 0.0, 0.0, context_of(first));
}

double KLN2_dimension::autoconstraint_weight(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                             const KLN2_geometry* first, const KLN2_geometry* second) const {
    return KLN2_fru_autocon_weight(static_cast<KLN_d_type>(kind), first_node, second_node, app_of(first),
                                   app_of(second), nullptr, nullptr, 0.0, 0.0, context_of(first));
}

void KLN2_dimension::report_automatic_constraint(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                                 const KLN2_geometry* first, const KLN2_geometry* second) const {
    KLN2_fru_automatic_constraint(static_cast<KLN_d_type>(kind), first_node, second_node, app_of(first),
                                  app_of(second), nullptr, nullptr, 0.0, 0.0, context_of(first));
}

double KLN2_dimension::autoconstraint_weight3(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                              KLN2_g_node* third_node, const KLN2_geometry* first,
                                              const KLN2_geometry* second, const KLN2_geometry* third) const {
    return KLN2_fru_autocon_weight3(static_cast<KLN_d_type>(kind), first_node, second_node, third_node,
                                    app_of(first), app_of(second), app_of(third), context_of(first));
}

void KLN2_dimension::report_automatic_constraint3(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                                  KLN2_g_node* third_node, const KLN2_geometry* first,
                                                  const KLN2_geometry* second, const KLN2_geometry* third) const {
    KLN2_fru_automatic_constraint3(static_cast<KLN_d_type>(kind), first_node, second_node, third_node,
                                   app_of(first), app_of(second), app_of(third), context_of(first));
}

// --- Directed dimensions -----------------------------------------------------------------------

KLN2_directed_dimension::KLN2_directed_dimension(double v, int direction_kind, const QTW_dir2& dir,
                                                 KLN2_g_node* direction_node, void* node_application)
    : KLN2_dimension(0, v), kind_of_direction(direction_kind), direction(dir), node(direction_node),
      application(node_application) {}

int KLN2_directed_dimension::direction_data(QTW_dir2* out_direction, KLN2_g_node** out_node) const {
    if (kind_of_direction == 1 && out_direction != nullptr)
        *out_direction = direction;
    else if ((kind_of_direction == 2 || kind_of_direction == 3) && out_node != nullptr)
        *out_node = node;
    return kind_of_direction;
}

double KLN2_directed_dimension::autodimension_weight(const KLN2_geometry* first, const KLN2_geometry* second) const {
    const double d[2] = {direction.x(), direction.y()};
    const double* p1 = nullptr;
    const double* p2 = nullptr;
    double t1 = 0.0;
    double t2 = 0.0;
    host_help_values(first, second, &p1, &p2, &t1, &t2);
    return KLN2_fru_autodim_dir_weight(static_cast<KLN_directed_type>(kind_of_direction), value, app_of(first),
                                       app_of(second), d, application, p1, p2, t1, t2, context_of(first));
}

void KLN2_directed_dimension::report_automatic_dimension(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                                         const KLN2_geometry* first,
                                                         const KLN2_geometry* second) const {
    const double d[2] = {direction.x(), direction.y()};
    const double* p1 = nullptr;
    const double* p2 = nullptr;
    double t1 = 0.0;
    double t2 = 0.0;
    host_help_values(first, second, &p1, &p2, &t1, &t2);
    KLN2_fru_automatic_dir_dimension(static_cast<KLN_directed_type>(kind_of_direction), value, first_node,
                                     second_node, app_of(first), app_of(second), d, node, application, p1, p2, t1,
                                     t2, context_of(first));
}

// --- Help-point dimensions ---------------------------------------------------------------------

KLN2_help_point_dimension::KLN2_help_point_dimension(int k) : KLN2_dimension(k, 0.0) {}

KLN2_help_point_dimension::KLN2_help_point_dimension(const KLN2_help_point_dimension& other)
    : KLN2_dimension(other), first_entity(other.first_entity != nullptr ? other.first_entity->clone() : nullptr),
      first_geometry(other.first_geometry),
      second_entity(other.second_entity != nullptr ? other.second_entity->clone() : nullptr),
      second_geometry(other.second_geometry) {}

KLN2_help_point_dimension::~KLN2_help_point_dimension() {
    delete first_entity;
    delete second_entity;
}

int KLN2_help_point_dimension::matching_end(const KLN2_geometry* g) const {
    if (g == nullptr)
        return -1;
    if (first_geometry == g)
        return 0;
    if (second_geometry == g)
        return 1;
    return -1;
}

KLN2_help_point* KLN2_help_point_dimension::help_entity_on(const KLN2_geometry* g) const {
    const int end = matching_end(g);
    return end == 0 ? first_entity : end == 1 ? second_entity : nullptr;
}

void KLN2_help_point_dimension::set_first_help_entity(KLN2_help_point* h, KLN2_geometry* g) {
    if (first_entity != h)
        delete first_entity;
    first_entity = h;
    first_geometry = g;
}

void KLN2_help_point_dimension::set_second_help_entity(KLN2_help_point* h, KLN2_geometry* g) {
    if (second_entity != h)
        delete second_entity;
    second_entity = h;
    second_geometry = g;
}

void KLN2_help_point_dimension::end_values(int end, const double** position, double* parameter) const {
    const KLN2_help_point* h = end == 0 ? first_entity : second_entity;
    const KLN2_geometry* g = end == 0 ? first_geometry : second_geometry;
    if (position != nullptr)
        *position = nullptr;
    if (parameter != nullptr)
        *parameter = 0.0;
    if (h == nullptr || g == nullptr)
        return;
    if (h->is_help_parameter()) {
        if (parameter != nullptr)
            *parameter = h->parameter(g->g2_globals, true);
        return;
    }
    QTW_vec2 p(0.0, 0.0);
    h->position(p, g->g2_globals, true);
    positions_[end][0] = p.x;
    positions_[end][1] = p.y;
    if (position != nullptr)
        *position = positions_[end];
}

void KLN2_help_point_dimension::first_help_values(const KLN2_geometry*, const double** position,
                                                  double* parameter) const {
    end_values(0, position, parameter);
}

void KLN2_help_point_dimension::second_help_values(const KLN2_geometry*, const double** position,
                                                   double* parameter) const {
    end_values(1, position, parameter);
}

int KLN2_help_point_dimension::help_entity_count() const {
    return (first_entity != nullptr ? 1 : 0) + (second_entity != nullptr ? 1 : 0);
}

bool KLN2_help_point_dimension::copy_help_entity_on(KLN2_help_point* h, const KLN2_geometry* g) const {
    const int end = matching_end(g);
    if (end < 0)
        return false;
    const KLN2_help_point* source = end == 0 ? first_entity : second_entity;
    if (h != nullptr && source != nullptr)
        h->assign_from(g->g2_globals, source);
    return true;
}

bool KLN2_help_point_dimension::offset_help_entity_on(KLN2_help_point* h, const KLN2_geometry* g) const {
    const int end = matching_end(g);
    if (end < 0)
        return false;
    KLN2_help_point* entity = end == 0 ? first_entity : second_entity;
    if (entity != nullptr && h != nullptr)
        entity->set_status_offset_from(g->g2_globals, h);
    return true;
}

double KLN2_help_point_dimension::autodimension_weight(const KLN2_geometry* first,
                                                       const KLN2_geometry* second) const {
    const double* p1 = nullptr;
    const double* p2 = nullptr;
    double t1 = 0.0;
    double t2 = 0.0;
    first_help_values(first, &p1, &t1);
    second_help_values(second, &p2, &t2);
    return KLN2_fru_autodim_weight(static_cast<KLN_d_type>(kind), value, app_of(first), app_of(second), p1, p2, t1,
                                   t2, context_of(first));
}

void KLN2_help_point_dimension::report_automatic_dimension(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                                           const KLN2_geometry* first,
                                                           const KLN2_geometry* second) const {
    const double* p1 = nullptr;
    const double* p2 = nullptr;
    double t1 = 0.0;
    double t2 = 0.0;
    first_help_values(first, &p1, &t1);
    second_help_values(second, &p2, &t2);
    KLN2_fru_automatic_dimension(static_cast<KLN_d_type>(kind), value, first_node, second_node, app_of(first),
                                 app_of(second), p1, p2, t1, t2, context_of(first));
}

double KLN2_help_point_dimension::autoconstraint_weight(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                                        const KLN2_geometry* first,
                                                        const KLN2_geometry* second) const {
    const double* p1 = nullptr;
    const double* p2 = nullptr;
    double t1 = 0.0;
    double t2 = 0.0;
    first_help_values(first, &p1, &t1);
    second_help_values(second, &p2, &t2);
    return KLN2_fru_autocon_weight(static_cast<KLN_d_type>(kind), first_node, second_node, app_of(first),
                                   app_of(second), p1, p2, t1, t2, context_of(first));
}

void KLN2_help_point_dimension::report_automatic_constraint(KLN2_g_node* first_node, KLN2_g_node* second_node,
                                                            const KLN2_geometry* first,
                                                            const KLN2_geometry* second) const {
    const double* p1 = nullptr;
    const double* p2 = nullptr;
    double t1 = 0.0;
    double t2 = 0.0;
    first_help_values(first, &p1, &t1);
    second_help_values(second, &p2, &t2);
    KLN2_fru_automatic_constraint(static_cast<KLN_d_type>(kind), first_node, second_node, app_of(first),
                                  app_of(second), p1, p2, t1, t2, context_of(first));
}

// --- Directed dimensions with help entities -------------------------------------------------------

KLN2_directed_hp_dimension::KLN2_directed_hp_dimension(double v, int direction_kind, const QTW_dir2& dir,
                                                       KLN2_g_node* direction_node, void* node_application)
    : KLN2_dimension(0, v), KLN2_directed_dimension(v, direction_kind, dir, direction_node, node_application),
      KLN2_help_point_dimension(0) {}

void KLN2_directed_hp_dimension::host_help_values(const KLN2_geometry* first, const KLN2_geometry* second,
                                                  const double** p1, const double** p2, double* t1,
                                                  double* t2) const {
    first_help_values(first, p1, t1);
    second_help_values(second, p2, t2);
}

void KLN2_patt2d_dimension::pattern_2d_indices(int* out_first, int* out_second) const {
    if (out_first != nullptr)
        *out_first = first;
    if (out_second != nullptr)
        *out_second = second;
}
