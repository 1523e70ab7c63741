// The model-definition interface: the call frame of every operation and its
// flat function.

#include "v6n/model/md.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"

#include <cmath>

#include "v6n/core/frustum_registry.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_records.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"
#include "v6n_api.h"

namespace {

const void* ptr(const void* p)
{
    return p;
}

// An out-parameter's value on the result line: "NULL" for a null
// out-pointer, else "&" joined to the value written through it.
template <class T>
void pointed(VZ_JOURNAL& j, T* const* out)
{
    if (!out)
        j << ptr(nullptr);
    else
        j << address << ptr(*out);
}

const double* matrix(double (*m)[4])
{
    return m ? &m[0][0] : nullptr;
}

// The primitive a node names when it is of the kind asked, else null.
V6N_primitive* of_kind(V6N_NODE* node, V6N_primitive_type kind)
{
    V6N_primitive* p = cast_v6n_primitive(node);
    return p && p->am_i_a(kind) ? p : nullptr;
}

// Whether a host's value is one of the named values of its enumeration. A
// value outside is journalled as it came and otherwise refused: an edge is
// not tied to a face by it, and a mode setter leaves the mode as it was.
bool named(V6N_EDGE_FACE_SENSE sense)
{
    return sense >= V6N_EDGE_FACE_SENSE_RIGHT_SIDED && sense <= V6N_EDGE_FACE_SENSE_INSIDE;
}

bool named(V6N_DEMAND_UNLOAD_MODE mode)
{
    return mode == V6N_DEMAND_UNLOAD_OFF || mode == V6N_DEMAND_UNLOAD_MANUAL;
}

bool named(V6N_SMALL_EDGE_REMOVAL mode)
{
    return mode == V6N_SMALL_EDGE_REMOVAL_OFF || mode == V6N_SMALL_EDGE_REMOVAL_BOXED;
}

bool named(V6N_CURVE_SIMPLIFICATION mode)
{
    return mode >= V6N_CURVE_SIMPLIFICATION_OFF && mode <= V6N_CURVE_SIMPLIFICATION_ALL;
}

bool named(V6N_SURFACE_SIMPLIFICATION mode)
{
    return mode == V6N_SURFACE_SIMPLIFICATION_OFF || mode == V6N_SURFACE_SIMPLIFICATION_ON;
}

V6N_set* set_of(V6N_NODE* node)
{
    return static_cast<V6N_set*>(of_kind(node, V6N_PRIMITIVE_TYPE_SET));
}

// The result line of an operation whose arguments are written by `args`.
template <class Args>
void result_line(VZ_JOURNAL& j, V6N_OUTCOME outcome, Args args)
{
    if (!j)
        return;
    args();
    j << returning << outcome << jendl;
}

} // namespace

#define V6N_MD_FRAME(NAME) \
    VZ_world* vz = world_->vzworld(); \
    VZ_JOURNAL j(world_->jfile(1), "V6N_MD__" NAME, this, false)

V6N_OUTCOME V6N_MD::add_set(V6N_AG* ag, V6N_NODE** out)
{
    V6N_MD_FRAME("add_set");
    if (j)
        j << ptr(ag) << ptr(out) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (out) {
        V6N_set* set = nullptr;
        outcome = vz->add_set(ag, &set);
        *out = cast_v6n_node(set);
    }
    result_line(j, outcome, [&] { j << ptr(ag); pointed(j, out); });
    return outcome;
}

V6N_OUTCOME V6N_MD::add_reference_set(V6N_AG* ag, V6N_NODE** out)
{
    V6N_MD_FRAME("add_reference_set");
    if (j)
        j << ptr(ag) << ptr(out) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (out) {
        V6N_set* set = nullptr;
        outcome = vz->add_reference_set(ag, &set);
        *out = cast_v6n_node(set);
    }
    result_line(j, outcome, [&] { j << ptr(ag); pointed(j, out); });
    return outcome;
}

V6N_OUTCOME V6N_MD::add_instance_of_set(V6N_AG* ag, V6N_NODE* set, double (*transform)[4], V6N_NODE** out)
{
    V6N_MD_FRAME("add_instance_of_set");
    if (j) {
        j << ptr(ag) << ptr(set);
        transform44(j, matrix(transform));
        j << ptr(out) << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (out) {
        *out = nullptr;
        V6N_set* s = set_of(set);
        if (!set) {
            outcome = V6N_OUTCOME_ERROR;
        } else if (!s || s->is_group()) {
            outcome = V6N_OUTCOME_UNEXPECTED_ENTITY;
        } else {
            V6N_instance_set* instance = nullptr;
            outcome = vz->add_instance_of_set(ag, s, transform, &instance);
            *out = cast_v6n_node(instance);
        }
    }
    result_line(j, outcome, [&] {
        j << ptr(ag) << ptr(set);
        transform44(j, matrix(transform));
        pointed(j, out);
    });
    return outcome;
}

V6N_OUTCOME V6N_MD::add_group(V6N_AG* ag, V6N_NODE** out)
{
    V6N_MD_FRAME("add_group");
    if (j)
        j << ptr(ag) << ptr(out) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (out) {
        V6N_set* group = nullptr;
        outcome = vz->add_group(ag, &group);
        *out = cast_v6n_node(group);
    }
    result_line(j, outcome, [&] { j << ptr(ag); pointed(j, out); });
    return outcome;
}

V6N_OUTCOME V6N_MD::add_face(V6N_AG* ag, V6N_NODE** out, V6N_FACE_TYPE type)
{
    V6N_MD_FRAME("add_face");
    if (j)
        j << ptr(ag) << ptr(out) << type << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (out) {
        V6N_face* face = nullptr;
        outcome = vz->add_face(ag, &face, type);
        *out = cast_v6n_node(face);
    }
    result_line(j, outcome, [&] {
        j << ptr(ag);
        pointed(j, out);
        j << type;
    });
    return outcome;
}

V6N_OUTCOME V6N_MD::add_edge(V6N_AG* ag, V6N_NODE** out, V6N_EDGE_TYPE type)
{
    V6N_MD_FRAME("add_edge");
    if (j)
        j << ptr(ag) << ptr(out) << type << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (out) {
        V6N_edge* edge = nullptr;
        outcome = vz->add_edge(ag, &edge, type, true);
        *out = cast_v6n_node(edge);
    }
    result_line(j, outcome, [&] {
        j << ptr(ag);
        pointed(j, out);
        j << type;
    });
    return outcome;
}

V6N_OUTCOME V6N_MD::add_vertex(V6N_AG* ag, V6N_NODE** out)
{
    V6N_MD_FRAME("add_vertex");
    if (j)
        j << ptr(ag) << ptr(out) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (out) {
        V6N_vertex* vertex = nullptr;
        outcome = vz->add_vertex(ag, &vertex);
        *out = cast_v6n_node(V6N_vertex_primitive(vertex));
    }
    result_line(j, outcome, [&] { j << ptr(ag); pointed(j, out); });
    return outcome;
}

V6N_OUTCOME V6N_MD::add_edge_to_face(V6N_NODE* edge, V6N_NODE* face, V6N_EDGE_FACE_SENSE sense, int loop,
                                     int position)
{
    V6N_MD_FRAME("add_edge_to_face");
    auto args = [&] { j << ptr(edge) << ptr(face) << sense << loop << position; };
    if (j) {
        args();
        j << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (edge && face && named(sense)) {
        V6N_primitive* e = of_kind(edge, V6N_PRIMITIVE_TYPE_EDGE);
        V6N_primitive* f = of_kind(face, V6N_PRIMITIVE_TYPE_FACE);
        outcome = e && f ? vz->add_edge_to_face(static_cast<V6N_edge*>(e), static_cast<V6N_face*>(f), sense, loop,
                                                position)
                         : V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::move_to_set(V6N_NODE* primitive, V6N_NODE* set)
{
    V6N_MD_FRAME("move_to_set");
    auto args = [&] { j << ptr(primitive) << ptr(set); };
    if (j) {
        args();
        j << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    V6N_primitive* p = cast_v6n_primitive(primitive);
    if (p) {
        V6N_set* s = set_of(set);
        outcome = set && !s ? V6N_OUTCOME_UNEXPECTED_ENTITY : vz->move_to_set(p, s);
    }
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::move_to_group(V6N_NODE* instance, V6N_NODE* group)
{
    V6N_MD_FRAME("move_to_group");
    auto args = [&] { j << ptr(instance) << ptr(group); };
    if (j) {
        args();
        j << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    V6N_primitive* p = cast_v6n_primitive(instance);
    if (p) {
        V6N_set* g = set_of(group);
        outcome = group && !g ? V6N_OUTCOME_UNEXPECTED_ENTITY : vz->move_to_group(p, g);
    }
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::set_transform(V6N_NODE* node, double (*transform)[4])
{
    V6N_MD_FRAME("set_transform");
    auto args = [&] {
        j << ptr(node);
        transform44(j, matrix(transform));
    };
    if (j) {
        args();
        j << jendl;
    }
    V6N_primitive* p = cast_v6n_primitive(node);
    const V6N_OUTCOME outcome = p ? vz->set_transform(p, transform) : V6N_OUTCOME_ERROR;
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::transform_instance(V6N_NODE* instance, double (*transform)[4])
{
    V6N_MD_FRAME("transform_instance");
    auto args = [&] {
        j << ptr(instance);
        transform44(j, matrix(transform));
    };
    if (j) {
        args();
        j << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (instance) {
        V6N_primitive* p = of_kind(instance, V6N_PRIMITIVE_TYPE_INSTANCE_SET);
        outcome = p ? vz->transform_instance_set(static_cast<V6N_instance_set*>(p), transform)
                    : V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::transform_group(V6N_NODE* group, double (*transform)[4])
{
    V6N_MD_FRAME("transform_group");
    auto args = [&] {
        j << ptr(group);
        transform44(j, matrix(transform));
    };
    if (j) {
        args();
        j << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (group) {
        V6N_set* s = set_of(group);
        outcome = s ? vz->set_has_changed(s, transform) : V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::set_has_changed(V6N_NODE* set, double (*transform)[4])
{
    V6N_MD_FRAME("set_has_changed");
    auto args = [&] {
        j << ptr(set);
        transform44(j, matrix(transform));
    };
    if (j) {
        args();
        j << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (set) {
        V6N_set* s = set_of(set);
        outcome = s ? vz->set_has_changed(s, transform) : V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::get_transform(V6N_NODE* node, double (*transform)[4])
{
    V6N_MD_FRAME("get_transform");
    if (j)
        j << ptr(node) << ptr(transform) << jendl;
    V6N_primitive* p = cast_v6n_primitive(node);
    const V6N_OUTCOME outcome = p ? vz->get_transform(p, transform) : V6N_OUTCOME_ERROR;
    result_line(j, outcome, [&] {
        j << ptr(node);
        if (transform && outcome == V6N_OUTCOME_OK) {
            j << address;
            transform44(j, matrix(transform));
        } else {
            j << ptr(transform);
        }
    });
    return outcome;
}

V6N_OUTCOME V6N_MD::get_reference_set_of_instance(V6N_NODE* instance, V6N_NODE** out)
{
    V6N_MD_FRAME("get_reference_set_of_instance");
    if (j)
        j << ptr(instance) << ptr(out) << jendl;
    const V6N_OUTCOME outcome = vz->get_reference_set_of_instance(cast_v6n_primitive(instance), out);
    result_line(j, outcome, [&] { j << ptr(instance); pointed(j, out); });
    return outcome;
}

V6N_OUTCOME V6N_MD::set_application_object_pointer(V6N_NODE* node, V6N_AG* ag)
{
    V6N_MD_FRAME("set_application_object_pointer");
    auto args = [&] { j << ptr(node) << ptr(ag); };
    if (j) {
        args();
        j << jendl;
    }
    V6N_primitive* p = cast_v6n_primitive(node);
    const V6N_OUTCOME outcome = p ? vz->set_application_object_pointer(p, ag) : V6N_OUTCOME_ERROR;
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::get_application_object_pointer(V6N_NODE* node, V6N_AG** out)
{
    V6N_MD_FRAME("get_application_object_pointer");
    if (j)
        j << ptr(node) << ptr(out) << jendl;
    V6N_primitive* p = cast_v6n_primitive(node);
    const V6N_OUTCOME outcome = p ? vz->get_application_object_pointer(p, out) : V6N_OUTCOME_ERROR;
    result_line(j, outcome, [&] { j << ptr(node); pointed(j, out); });
    return outcome;
}

namespace {

// The erasure of a set or reference set node.
V6N_OUTCOME erase_set_node(VZ_world* vz, V6N_NODE* node)
{
    if (!node)
        return V6N_OUTCOME_ERROR;
    V6N_set* s = set_of(node);
    if (!s || s->is_group())
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    return vz->erase_set(s, false, nullptr);
}

} // namespace

V6N_OUTCOME V6N_MD::erase_set(V6N_NODE* set)
{
    V6N_MD_FRAME("erase_set");
    if (j)
        j << ptr(set) << jendl;
    const V6N_OUTCOME outcome = erase_set_node(vz, set);
    result_line(j, outcome, [&] { j << ptr(set); });
    return outcome;
}

V6N_OUTCOME V6N_MD::erase_reference_set(V6N_NODE* set)
{
    V6N_MD_FRAME("erase_reference_set");
    if (j)
        j << ptr(set) << jendl;
    const V6N_OUTCOME outcome = erase_set_node(vz, set);
    result_line(j, outcome, [&] { j << ptr(set); });
    return outcome;
}

V6N_OUTCOME V6N_MD::erase_instance_of_set(V6N_NODE* instance)
{
    V6N_MD_FRAME("erase_instance_of_set");
    if (j)
        j << ptr(instance) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (instance) {
        V6N_primitive* p = of_kind(instance, V6N_PRIMITIVE_TYPE_INSTANCE_SET);
        if (!p)
            outcome = V6N_OUTCOME_UNEXPECTED_ENTITY;
        else if (p->am_i_a(V6N_PRIMITIVE_TYPE_SET))
            // A set is erased with everything it holds.
            outcome = erase_set_node(vz, instance);
        else
            outcome = vz->erase_instance_of_set(static_cast<V6N_instance_set*>(p), false);
    }
    result_line(j, outcome, [&] { j << ptr(instance); });
    return outcome;
}

V6N_OUTCOME V6N_MD::erase_group(V6N_NODE* group)
{
    V6N_MD_FRAME("erase_group");
    if (j)
        j << ptr(group) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (group) {
        V6N_set* s = set_of(group);
        outcome = s ? vz->erase_group(s) : V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    result_line(j, outcome, [&] { j << ptr(group); });
    return outcome;
}

V6N_OUTCOME V6N_MD::erase_all()
{
    V6N_MD_FRAME("erase_all");
    if (j)
        j << jendl;
    const V6N_OUTCOME outcome = vz->erase_all();
    result_line(j, outcome, [] {});
    return outcome;
}

V6N_OUTCOME V6N_MD::load_set_data(V6N_NODE* set)
{
    V6N_MD_FRAME("load_set_data");
    if (j)
        j << ptr(set) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (set) {
        V6N_set* s = set_of(set);
        outcome = s ? vz->load_set_data(s) : V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    result_line(j, outcome, [&] { j << ptr(set); });
    return outcome;
}

V6N_OUTCOME V6N_MD::unload_set_data(V6N_NODE* node)
{
    V6N_MD_FRAME("unload_set_data");
    if (j)
        j << ptr(node) << jendl;
    const V6N_OUTCOME outcome = vz->unload_set_data(cast_v6n_primitive(node));
    result_line(j, outcome, [&] { j << ptr(node); });
    return outcome;
}

V6N_OUTCOME V6N_MD::get_unload_candidates(int max_sets, V6N_NODE** sets, int* n_sets, int max_instances,
                                          V6N_NODE** instances, int* n_instances)
{
    V6N_MD_FRAME("get_unload_candidates");
    if (j)
        j << max_sets << ptr(sets) << ptr(n_sets) << max_instances << ptr(instances) << ptr(n_instances) << jendl;
    const V6N_OUTCOME outcome = vz->get_unload_candidates(max_sets, sets, n_sets, max_instances, instances, n_instances);
    auto array = [&](V6N_NODE** nodes, int capacity, const int* count) {
        if (!nodes) {
            j << ptr(nullptr);
            return;
        }
        const int filled = count && *count <= capacity ? *count : 0;
        j << "[";
        for (int i = 0; i < filled; ++i)
            j << ptr(nodes[i]);
        j << "]";
    };
    auto count = [&](const int* n) {
        if (n)
            j << address << *n;
        else
            j << "NULL";
    };
    result_line(j, outcome, [&] {
        j << max_sets;
        array(sets, max_sets, n_sets);
        count(n_sets);
        j << max_instances;
        array(instances, max_instances, n_instances);
        count(n_instances);
    });
    return outcome;
}

V6N_OUTCOME V6N_MD::set_demand_unload_mode(V6N_DEMAND_UNLOAD_MODE mode)
{
    V6N_MD_FRAME("set_demand_unload_mode");
    if (j)
        j << mode << jendl;
    const V6N_OUTCOME outcome = named(mode) ? vz->set_demand_unload_mode(mode) : V6N_OUTCOME_OK;
    result_line(j, outcome, [&] { j << mode; });
    return outcome;
}

V6N_OUTCOME V6N_MD::set_resolution(double linear, double size)
{
    V6N_MD_FRAME("set_resolution");
    auto args = [&] { j << linear << size; };
    if (j) {
        args();
        j << jendl;
    }
    V6N_OUTCOME outcome = V6N_OUTCOME_OK;
    // The angular resolution is linear / size: a size that is not a
    // positive finite number would make it infinite or meaningless, and a
    // negative resolution turns every tolerance test around.
    if (!(size > 0.0) || !std::isfinite(size) || !(linear >= 0.0) || !std::isfinite(linear))
        outcome = V6N_OUTCOME_ERROR;
    else
        outcome = vz->set_precision(linear, linear / size);
    result_line(j, outcome, args);
    return outcome;
}

V6N_OUTCOME V6N_MD::get_resolution(double* linear, double* size)
{
    V6N_MD_FRAME("get_resolution");
    if (j)
        j << ptr(linear) << ptr(size) << jendl;
    V6N_OUTCOME outcome = V6N_OUTCOME_ERROR;
    if (linear && size) {
        double l = 0.0, a = 0.0;
        vz->get_precision(&l, &a);
        *linear = l;
        *size = l / a;
        outcome = V6N_OUTCOME_OK;
    }
    result_line(j, outcome, [&] {
        j.write_pointed_value(static_cast<const double*>(linear));
        j.write_pointed_value(static_cast<const double*>(size));
    });
    return outcome;
}

V6N_OUTCOME V6N_MD::set_facet_tolerance(double tolerance)
{
    V6N_MD_FRAME("set_facet_tolerance");
    if (j)
        j << tolerance << jendl;
    vz->set_facet_tolerance(tolerance);
    result_line(j, V6N_OUTCOME_OK, [&] { j << tolerance; });
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::set_sheet_edge_stitching(int on, double tolerance)
{
    V6N_MD_FRAME("set_sheet_edge_stitching");
    auto args = [&] {
        V6N_boolean(j, on);
        j << tolerance;
    };
    if (j) {
        args();
        j << jendl;
    }
    vz->set_sheet_edge_stitching(on != 0, tolerance);
    result_line(j, V6N_OUTCOME_OK, args);
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::small_edge_removal(V6N_SMALL_EDGE_REMOVAL mode)
{
    V6N_MD_FRAME("small_edge_removal");
    if (j)
        j << mode << jendl;
    if (named(mode))
        vz->small_edge_removal(mode);
    result_line(j, V6N_OUTCOME_OK, [&] { j << mode; });
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::set_curve_simplification(V6N_CURVE_SIMPLIFICATION mode)
{
    V6N_MD_FRAME("set_curve_simplification");
    if (j)
        j << mode << jendl;
    if (named(mode) && mode != vz->curve_simplification()) {
        vz->mark_settings_changed(true, true, false);
        if (vz->edge_simplification_state() != 0 && !vz->get_all_edges()->empty())
            vz->set_resimplify_curves(true);
        vz->set_curve_simplification_mode(mode);
    }
    result_line(j, V6N_OUTCOME_OK, [&] { j << mode; });
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::set_surface_simplification(V6N_SURFACE_SIMPLIFICATION mode)
{
    V6N_MD_FRAME("set_surface_simplification");
    if (j)
        j << mode << jendl;
    if (named(mode) && mode != vz->surface_simplification()) {
        vz->mark_settings_changed(true, true, true);
        if (vz->face_simplification_state() != 0 && !vz->get_all_faces()->empty())
            vz->set_resimplify_surfaces(true);
        vz->set_surface_simplification_mode(mode);
    }
    result_line(j, V6N_OUTCOME_OK, [&] { j << mode; });
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::bspline_discontinuity_enquiry(unsigned mask)
{
    V6N_MD_FRAME("bspline_discontinuity_enquiry");
    if (j) {
        md_bspline_discontinuity_enquiry(j, mask);
        j << jendl;
    }
    vz->set_bspline_discontinuity_enquiry(mask);
    result_line(j, V6N_OUTCOME_OK, [&] { md_bspline_discontinuity_enquiry(j, mask); });
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::use_local_tolerances(int on)
{
    V6N_MD_FRAME("use_local_tolerances");
    (void)vz;
    if (j) {
        V6N_boolean(j, on);
        j << jendl;
    }
    result_line(j, V6N_OUTCOME_OK, [&] { V6N_boolean(j, on); });
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::register_frustum_functions(V6N_MDF_register* record)
{
    V6N_MD_FRAME("register_frustum_functions");
    if (j)
        j.write_pointed_value(record) << jendl;
    if (vz->md_registry() && record)
        vz->md_registry()->register_me(*record, nullptr);
    vz->synchro_frustums();
    result_line(j, V6N_OUTCOME_OK, [&] { j.write_pointed_value(record); });
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::enquire_frustum_functions(V6N_MDF_register* record)
{
    V6N_MD_FRAME("enquire_frustum_functions");
    if (j)
        j << ptr(record) << jendl;
    if (vz->md_registry())
        vz->md_registry()->enquire_registered(record);
    result_line(j, V6N_OUTCOME_OK, [&] { j.write_pointed_value(record); });
    return V6N_OUTCOME_OK;
}

#undef V6N_MD_FRAME

// ---- Flat functions ---------------------------------------------------------------------

namespace {

V6N_MD* md_of(V6N_BASE* base)
{
    return base ? base->md() : nullptr;
}

} // namespace

#define V6N_MD_FLAT(CALL) \
    V6N_MD* md = md_of(base); \
    return md ? md->CALL : V6N_OUTCOME_ERROR

int V6N_MD_add_set(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out) { V6N_MD_FLAT(add_set(ag, out)); }
int V6N_MD_add_reference_set(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out) { V6N_MD_FLAT(add_reference_set(ag, out)); }
int V6N_MD_add_instance_of_set(V6N_BASE* base, V6N_AG* ag, V6N_NODE* set, double transform[4][4], V6N_NODE** out)
{
    V6N_MD_FLAT(add_instance_of_set(ag, set, transform, out));
}
int V6N_MD_add_group(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out) { V6N_MD_FLAT(add_group(ag, out)); }
int V6N_MD_add_face(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out, enum V6N_FACE_TYPE type)
{
    V6N_MD_FLAT(add_face(ag, out, type));
}
int V6N_MD_add_edge(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out, enum V6N_EDGE_TYPE type)
{
    V6N_MD_FLAT(add_edge(ag, out, type));
}
int V6N_MD_add_vertex(V6N_BASE* base, V6N_AG* ag, V6N_NODE** out) { V6N_MD_FLAT(add_vertex(ag, out)); }
int V6N_MD_add_edge_to_face(V6N_BASE* base, V6N_NODE* edge, V6N_NODE* face, enum V6N_EDGE_FACE_SENSE sense, int loop,
                            int position)
{
    V6N_MD_FLAT(add_edge_to_face(edge, face, sense, loop, position));
}
int V6N_MD_move_to_set(V6N_BASE* base, V6N_NODE* primitive, V6N_NODE* set) { V6N_MD_FLAT(move_to_set(primitive, set)); }
int V6N_MD_move_to_group(V6N_BASE* base, V6N_NODE* instance, V6N_NODE* group)
{
    V6N_MD_FLAT(move_to_group(instance, group));
}
int V6N_MD_set_transform(V6N_BASE* base, V6N_NODE* node, double transform[4][4])
{
    V6N_MD_FLAT(set_transform(node, transform));
}
int V6N_MD_transform_instance(V6N_BASE* base, V6N_NODE* instance, double transform[4][4])
{
    V6N_MD_FLAT(transform_instance(instance, transform));
}
int V6N_MD_transform_group(V6N_BASE* base, V6N_NODE* group, double transform[4][4])
{
    V6N_MD_FLAT(transform_group(group, transform));
}
int V6N_MD_set_has_changed(V6N_BASE* base, V6N_NODE* set, double transform[4][4])
{
    V6N_MD_FLAT(set_has_changed(set, transform));
}
int V6N_MD_get_transform(V6N_BASE* base, V6N_NODE* node, double transform[4][4])
{
    V6N_MD_FLAT(get_transform(node, transform));
}
int V6N_MD_get_reference_set_of_instance(V6N_BASE* base, V6N_NODE* instance, V6N_NODE** out)
{
    V6N_MD_FLAT(get_reference_set_of_instance(instance, out));
}
int V6N_MD_set_application_object_pointer(V6N_BASE* base, V6N_NODE* node, V6N_AG* ag)
{
    V6N_MD_FLAT(set_application_object_pointer(node, ag));
}
int V6N_MD_get_application_object_pointer(V6N_BASE* base, V6N_NODE* node, V6N_AG** out)
{
    V6N_MD_FLAT(get_application_object_pointer(node, out));
}
int V6N_MD_erase_set(V6N_BASE* base, V6N_NODE* set) { V6N_MD_FLAT(erase_set(set)); }
int V6N_MD_erase_reference_set(V6N_BASE* base, V6N_NODE* set) { V6N_MD_FLAT(erase_reference_set(set)); }
int V6N_MD_erase_instance_of_set(V6N_BASE* base, V6N_NODE* instance) { V6N_MD_FLAT(erase_instance_of_set(instance)); }
int V6N_MD_erase_group(V6N_BASE* base, V6N_NODE* group) { V6N_MD_FLAT(erase_group(group)); }
int V6N_MD_erase_all(V6N_BASE* base) { V6N_MD_FLAT(erase_all()); }
int V6N_MD_load_set_data(V6N_BASE* base, V6N_NODE* set) { V6N_MD_FLAT(load_set_data(set)); }
int V6N_MD_unload_set_data(V6N_BASE* base, V6N_NODE* node) { V6N_MD_FLAT(unload_set_data(node)); }
int V6N_MD_get_unload_candidates(V6N_BASE* base, int max_sets, V6N_NODE** sets, int* n_sets, int max_instances,
                                 V6N_NODE** instances, int* n_instances)
{
    V6N_MD_FLAT(get_unload_candidates(max_sets, sets, n_sets, max_instances, instances, n_instances));
}
int V6N_MD_set_demand_unload_mode(V6N_BASE* base, enum V6N_DEMAND_UNLOAD_MODE mode)
{
    V6N_MD_FLAT(set_demand_unload_mode(mode));
}
int V6N_MD_set_resolution(V6N_BASE* base, double linear, double size) { V6N_MD_FLAT(set_resolution(linear, size)); }
int V6N_MD_get_resolution(V6N_BASE* base, double* linear, double* size) { V6N_MD_FLAT(get_resolution(linear, size)); }
int V6N_MD_set_sheet_edge_stitching(V6N_BASE* base, int on, double tolerance)
{
    V6N_MD_FLAT(set_sheet_edge_stitching(on, tolerance));
}
int V6N_MD_small_edge_removal(V6N_BASE* base, enum V6N_SMALL_EDGE_REMOVAL mode) { V6N_MD_FLAT(small_edge_removal(mode)); }
int V6N_MD_set_curve_simplification(V6N_BASE* base, enum V6N_CURVE_SIMPLIFICATION mode)
{
    V6N_MD_FLAT(set_curve_simplification(mode));
}
int V6N_MD_set_surface_simplification(V6N_BASE* base, enum V6N_SURFACE_SIMPLIFICATION mode)
{
    V6N_MD_FLAT(set_surface_simplification(mode));
}
int V6N_MD_bspline_discontinuity_enquiry(V6N_BASE* base, unsigned mask) { V6N_MD_FLAT(bspline_discontinuity_enquiry(mask)); }
int V6N_MD_use_local_tolerances(V6N_BASE* base, int on) { V6N_MD_FLAT(use_local_tolerances(on)); }
int V6N_MD_register_frustum_functions(V6N_BASE* base, V6N_MDF_register* record)
{
    V6N_MD_FLAT(register_frustum_functions(record));
}
int V6N_MD_enquire_frustum_functions(V6N_BASE* base, V6N_MDF_register* record)
{
    V6N_MD_FLAT(enquire_frustum_functions(record));
}

#undef V6N_MD_FLAT
