#include "kln3/graph/checksum_data.h"

#include "kln3/analysis/equal_size.h"
#include "kln3/geometry/geometry.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/v_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/current_accuracy.h"

#include <cmath>
#include <cstdio>

KLN3_checksum_data::KLN3_checksum_data(KLN3_kln3_globals& g)
    : KLN3_GLOBALS_ACCESSOR(g), linear_resolution(g.resabs()), angular_resolution(g.resnor()),
      angular_resolution_again(g.resnor())
{
}

void KLN3_checksum_data::write_text(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0)
        return;
    std::snprintf(buffer, size, "%d,%.14g,%.14g,%.14g,%d,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g,%.14g", kind,
                  linear_resolution, angular_resolution, angular_resolution_again, count, position_sum.x(),
                  position_sum.y(), position_sum.z(), direction_sum.x(), direction_sum.y(), direction_sum.z(), size_sum,
                  angle_sum, parameter_sum);
}

KLN3_checksum_data& KLN3_checksum_data::operator+=(const KLN3_checksum_data& other)
{
    count += other.count;
    position_sum = position_sum + other.position_sum;
    direction_sum = direction_sum + other.direction_sum;
    size_sum += other.size_sum;
    angle_sum += other.angle_sum;
    parameter_sum += other.parameter_sum;
    variable_sum += other.variable_sum;
    return *this;
}

// What the nodes add.

void KLN3_basic_g_node::add_to_checksum(KLN3_checksum_data* data) const
{
    ++data->count;
}

void KLN3_p_node::add_to_checksum(KLN3_checksum_data* data) const
{
    KLN3_basic_g_node::add_to_checksum(data);
    data->parameter_sum += value(0);
    if (n_freedoms() > 1)
        data->parameter_sum += value(1);
}

void KLN3_variable_g_node::add_to_checksum(KLN3_checksum_data* data) const
{
    KLN3_basic_g_node::add_to_checksum(data);
    data->variable_sum += const_cast<KLN3_variable_g_node*>(this)->enquire_value();
}

void KLN3_equal_dimension_value::add_to_checksum(KLN3_checksum_data* data) const
{
    KLN3_basic_g_node::add_to_checksum(data);
    auto* first = static_cast<KLN3_hes_node*>(const_cast<KLN3_equal_dimension_value*>(this)->hes_list()->head());
    KLN3_d_node* d = first ? first->dimension_node() : nullptr;
    if (d && d->an_angle())
        data->angle_sum += size();
    else
        data->size_sum += size();
}

void KLN3_equal_radius::add_to_checksum(KLN3_checksum_data* data) const
{
    KLN3_basic_g_node::add_to_checksum(data);
    if (parameter_node())
        data->parameter_sum += size();
    else
        data->size_sum += size();
}

namespace {

// A transform's share: its translation to the position sum, and, when its
// rotation is not exactly the identity, its axis to the direction sum and
// its angle to the angle sum.
void add_transform(KLN3_checksum_data* data, const KLN3_transform_3d& t)
{
    KLN3_kln3_globals& g = data->kln3_globals();
    data->position_sum = data->position_sum + t.translation();
    if (t.rotation().am_i_identity_rotation(g, true, KLN3_current_accuracy()))
        return;
    KLN3_dir_3d axis;
    double s = 0.0;
    double c = 1.0;
    t.rotation().rotation_components(g, &axis, &s, &c, false, nullptr);
    data->direction_sum = data->direction_sum + axis.vec_3d();
    data->angle_sum += std::atan2(s, c);
}

} // namespace

void KLN3_g_node::add_to_checksum(KLN3_checksum_data* data) const
{
    KLN3_basic_g_node::add_to_checksum(data);
    KLN3_geometry* g = geometry();
    if (!g)
        return;
    const KLN3_vec_3d origin(0.0, 0.0, 0.0);
    KLN3_vec_3d& position = data->position_sum;
    KLN3_vec_3d& direction = data->direction_sum;
    auto dir = [&] { direction = direction + g->direction().vec_3d(); };
    switch (static_cast<int>(type())) {
    case 0: // point
        position = position + g->value();
        break;
    case 1: // line
        position = position + g->projected_point(origin, KLN3_ALIAS_CENTRE);
        dir();
        break;
    case 2: // circle
        position = position + g->value();
        dir();
        data->size_sum += g->radius();
        break;
    case 3: // ellipse
        position = position + g->value();
        dir();
        direction = direction + g->major_axis_dir().vec_3d();
        data->size_sum += g->major_radius() + g->minor_radius();
        break;
    case 4: // plane
        position = position + g->projected_point(origin, KLN3_ALIAS_NONE);
        dir();
        break;
    case 5: // cylinder
        position = position + g->projected_point(origin, KLN3_ALIAS_CENTRE);
        dir();
        data->size_sum += g->radius();
        break;
    case 6: // sphere
        position = position + g->value();
        data->size_sum += g->radius();
        break;
    case 7: // torus
        position = position + g->value();
        dir();
        data->size_sum += g->major_radius() + g->minor_radius();
        break;
    case 8: { // cone
        const double half_angle = g->cone_half_angle();
        if (std::fabs(half_angle) > data->kln3_globals().resnor())
            position = position + g->cone_apex();
        else
            position = position + g->projected_point(origin, KLN3_ALIAS_CENTRE);
        dir();
        data->angle_sum += half_angle;
        break;
    }
    case 9: case 10: case 14: case 15: case 17: { // curves, surfaces and sets placed by their transform
        const KLN3_transform_3d* t = g->transform();
        add_transform(data, t ? *t : KLN3_transform_3d());
        break;
    }
    case 19: // relative transform
        add_transform(data, g->relative_transform());
        break;
    case 12: case 16: // sweep surfaces
        position = position + g->sweep_special_point(0);
        position = position + g->sweep_special_point(1);
        dir();
        break;
    case 13: // spin surface
        position = position + g->value();
        dir();
        break;
    case 20: // linear pattern
        dir();
        data->size_sum += g->pattern_value();
        break;
    case 21: // circular pattern
        position = position + g->projected_point(origin, KLN3_ALIAS_CENTRE);
        dir();
        data->angle_sum += g->pattern_value();
        break;
    default: // types 11 and 18, and every type above 21: only counted
        break;
    }
}

// Lists and partitions.

void KLN3_add_g_nodes_to_checksum(const KLN3_node_list* list, KLN3_checksum_data* data)
{
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* n = static_cast<KLN3_basic_g_node*>(it.cur());
        if (!n->system() && !n->created_in_partitioning() && n->application_pointer() && !n->dormant())
            n->add_to_checksum(data);
    }
}

void KLN3_add_v_nodes_to_checksum(const KLN3_node_list* list, KLN3_checksum_data* data)
{
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* v = static_cast<KLN3_v_node*>(it.cur());
        if (!v->system() && !v->dormant())
            v->add_to_checksum(data);
    }
}

void KLN3_g_node_list::add_to_checksum(KLN3_checksum_data* data) const
{
    KLN3_add_g_nodes_to_checksum(this, data);
}

void KLN3_v_node_list::add_to_checksum(KLN3_checksum_data* data) const
{
    KLN3_add_v_nodes_to_checksum(this, data);
}

KLN3_checksum_data* KLN3_partition_checksum(KLN3_kln3_globals& g, const KLN3_node_list* resolved,
                                            const KLN3_node_list* unresolved, const KLN3_node_list* unknown,
                                            const KLN3_node_list* dimensions)
{
    auto* data = new KLN3_checksum_data(g);
    KLN3_add_g_nodes_to_checksum(resolved, data);
    KLN3_add_g_nodes_to_checksum(unresolved, data);
    KLN3_add_g_nodes_to_checksum(unknown, data);
    KLN3_add_v_nodes_to_checksum(dimensions, data);
    return data;
}
