#include "v6n/debug/md_checksum.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/instance_set.h"
#include "v6n/model/set.h"

namespace {

// One value of a group: an int or a double field.
struct field {
    int* i = nullptr;
    double* d = nullptr;
};

// A group of the block: present from min_version on; groups 19 and 20 have
// a short form of short_count fields before version 4.
struct group {
    int min_version;
    std::vector<field> fields;
    int short_count = -1;
};

field of(int& x)
{
    return field{&x, nullptr};
}

field of(double& x)
{
    return field{nullptr, &x};
}

void add_vec(std::vector<field>& fields, VZ_vec3& v)
{
    fields.push_back(of(v.x));
    fields.push_back(of(v.y));
    fields.push_back(of(v.z));
}

std::vector<group> layout(V6N_md_checksum& c)
{
    std::vector<group> g;
    g.push_back({1, {of(c.version)}});
    g.push_back({1, {of(c.resabs), of(c.size_ratio)}});
    g.push_back({1, {of(c.loaded_primitives)}});
    g.push_back({1, {of(c.sets), of(c.reference_sets), of(c.instances_of_reference_sets), of(c.loaded_set_boxes)}});
    g.push_back({1, {of(c.loaded_sets), of(c.loaded_reference_sets), of(c.instances_with_loaded_reference_set)}});
    g.push_back({1, {of(c.demand_unloading_mode)}});
    g.push_back({1, {of(c.unload_candidate_sets), of(c.unload_candidate_reference_sets), of(c.unneeded_instances)}});
    g.push_back({1, {of(c.model_change_status)}});
    g.push_back({1, {of(c.sets_transformed), of(c.reference_sets_transformed), of(c.instances_transformed)}});
    g.push_back({1, {of(c.sets_added), of(c.reference_sets_added), of(c.instances_added)}});
    g.push_back({1, {of(c.sets_erased), of(c.reference_sets_erased), of(c.instances_erased)}});
    g.push_back({2, {of(c.set_boxes), of(c.set_boxes_without_reference_sets), of(c.reference_set_boxes)}});
    group all{1, {of(c.all_boxes_flag)}};
    add_vec(all.fields, c.all_boxes_low);
    add_vec(all.fields, c.all_boxes_high);
    g.push_back(all);
    group loaded{1, {of(c.loaded_sets_flag)}};
    add_vec(loaded.fields, c.loaded_sets_low);
    add_vec(loaded.fields, c.loaded_sets_high);
    g.push_back(loaded);
    group reference{1, {of(c.loaded_reference_sets_flag)}};
    add_vec(reference.fields, c.loaded_reference_sets_low);
    add_vec(reference.fields, c.loaded_reference_sets_high);
    g.push_back(reference);
    g.push_back({3, {of(c.cached_face_boxes), of(c.cached_edge_boxes)}});
    group sizes{3, {}};
    add_vec(sizes.fields, c.set_box_sizes);
    add_vec(sizes.fields, c.face_box_sizes);
    add_vec(sizes.fields, c.edge_box_sizes);
    g.push_back(sizes);
    g.push_back({1,
                 {of(c.loaded_faces), of(c.loaded_edges), of(c.vertices), of(c.orphan_faces), of(c.orphan_edges),
                  of(c.wire_edges)}});
    g.push_back({1,
                 {of(c.planar_faces), of(c.cylindrical_faces), of(c.spherical_faces), of(c.toroidal_faces),
                  of(c.conical_faces), of(c.bspline_faces), of(c.generic_faces), of(c.facetted_faces),
                  of(c.simplified_planar_faces), of(c.simplified_cylindrical_faces), of(c.simplified_spherical_faces),
                  of(c.simplified_toroidal_faces), of(c.simplified_conical_faces)},
                 8});
    g.push_back({1,
                 {of(c.linear_edges), of(c.circular_edges), of(c.elliptical_edges), of(c.bspline_edges),
                  of(c.polyline_edges), of(c.generic_edges), of(c.simplified_linear_edges),
                  of(c.simplified_circular_edges)},
                 6});
    g.push_back({5, {of(c.corrupt_faces), of(c.corrupt_edges), of(c.removed_fins)}});
    g.push_back({6, {of(c.supersets), of(c.sets_in_supersets)}});
    return g;
}

// The fields a version writes of a group.
int fields_in_version(const group& g, int version)
{
    if (version < g.min_version)
        return 0;
    const int n = static_cast<int>(g.fields.size());
    return g.short_count >= 0 && version < 4 ? g.short_count : n;
}

VZ_vec3 extent(const VZ_box3& box)
{
    return box.high() - box.low();
}

}  // namespace

V6N_md_checksum::V6N_md_checksum(VZ_world const& const_world) : V6N_checksum("MD checksum")
{
    VZ_world& world = const_cast<VZ_world&>(const_world);
    const VZ_resolution* res = world.resolution();
    version = current_version;
    resabs = res->resabs();
    size_ratio = res->resabs() / res->resnor();
    all_boxes_flag = 1;
    loaded_sets_flag = 1;
    loaded_reference_sets_flag = 1;
    removed_fins = world.removed_fin_count();

    // 1. Edges by kind.
    V6N_edge_stack* edges = world.get_all_edges();
    for (int i = 0; i < edges->size(); ++i) {
        V6N_edge* edge = nullptr;
        edges->examine(&edge, i);
        ++loaded_primitives;
        switch (edge->identify()) {
        case V6N_PRIMITIVE_TYPE_LINEAR_EDGE:
            ++(edge->is_simplified() ? simplified_linear_edges : linear_edges);
            break;
        case V6N_PRIMITIVE_TYPE_CIRCULAR_EDGE:
            ++(edge->is_simplified() ? simplified_circular_edges : circular_edges);
            break;
        case V6N_PRIMITIVE_TYPE_ELLIPTICAL_EDGE:
            ++elliptical_edges;
            break;
        case V6N_PRIMITIVE_TYPE_POLYGONAL_EDGE:
            ++polyline_edges;
            break;
        case V6N_PRIMITIVE_TYPE_GENERIC_EDGE: {
            VZ_curve* curve = edge->curve();
            ++(curve && curve->identify() == VZ_GEOMETRY_BSPLINE_CURVE ? bspline_edges : generic_edges);
            break;
        }
        default:
            break;
        }
        update_edge(edge);
    }

    // 2. Faces by kind.
    V6N_face_stack* faces = world.get_all_faces();
    for (int i = 0; i < faces->size(); ++i) {
        V6N_face* face = nullptr;
        faces->examine(&face, i);
        ++loaded_primitives;
        const int type = face->identify();
        if (type < V6N_PRIMITIVE_TYPE_FACE || type > V6N_PRIMITIVE_TYPE_ROLLING_BALL_FACE)
            continue;
        const bool simplified = face->is_simplified();
        switch (type) {
        case V6N_PRIMITIVE_TYPE_PLANAR_FACE:
            ++(simplified ? simplified_planar_faces : planar_faces);
            break;
        case V6N_PRIMITIVE_TYPE_CYLINDRICAL_FACE:
            ++(simplified ? simplified_cylindrical_faces : cylindrical_faces);
            break;
        case V6N_PRIMITIVE_TYPE_SPHERICAL_FACE:
            ++(simplified ? simplified_spherical_faces : spherical_faces);
            break;
        case V6N_PRIMITIVE_TYPE_CONICAL_FACE:
            ++(simplified ? simplified_conical_faces : conical_faces);
            break;
        case V6N_PRIMITIVE_TYPE_TOROIDAL_FACE:
            ++(simplified ? simplified_toroidal_faces : toroidal_faces);
            break;
        case V6N_PRIMITIVE_TYPE_FACETTED_FACE:
            ++facetted_faces;
            break;
        default: {
            VZ_surface* surface = face->surface();
            ++(surface && surface->identify() == VZ_GEOMETRY_BSPLINE_SURFACE ? bspline_faces : generic_faces);
            break;
        }
        }
        update_face(face);
    }

    // 3. Vertices.
    const int n_vertices = world.get_all_vertices()->size();
    vertices += n_vertices;
    loaded_primitives += n_vertices;

    // 4. Instances of reference sets.
    V6N_instance_set_stack* instances = world.get_instance_sets();
    for (int i = 0; i < instances->size(); ++i) {
        V6N_instance_set* instance = nullptr;
        instances->examine(&instance, i);
        if (instance->am_i_a_reference_set())
            continue;
        ++loaded_primitives;
        ++instances_of_reference_sets;
        V6N_set* reference = instance->reference_set();
        if (reference && reference->is_loaded())
            ++instances_with_loaded_reference_set;
    }

    // 5. Sets and groups of sets.
    V6N_set_stack* set_list = world.get_sets();
    for (int i = 0; i < set_list->size(); ++i) {
        V6N_set* set = nullptr;
        set_list->examine(&set, i);
        ++loaded_primitives;
        if (set->type() == VZN_ORDINARY_SET)
            update_set(set);
    }
    V6N_set_stack* groups = world.get_groups();
    for (int i = 0; i < groups->size(); ++i) {
        V6N_set* set = nullptr;
        groups->examine(&set, i);
        ++loaded_primitives;
        update_set(set);
    }

    // 6. Reference sets.
    V6N_set_stack* references = world.get_reference_sets();
    for (int i = 0; i < references->size(); ++i) {
        V6N_set* set = nullptr;
        references->examine(&set, i);
        ++reference_sets;
        const bool loaded = set->is_loaded();
        if (loaded)
            ++loaded_reference_sets;
        VZ_box3* box = set->my_loaded_box();
        if (box) {
            ++loaded_set_boxes;
            ++set_boxes;
            add_box(*box, &all_boxes_low, &all_boxes_high);
            set_box_sizes = set_box_sizes + extent(*box);
            if (loaded) {
                ++reference_set_boxes;
                add_box(*box, &loaded_reference_sets_low, &loaded_reference_sets_high);
            }
        }
    }

    // 7. Model changes, demand unloading and its candidates.
    const VZ_change_tally& tally = world.change_tally();
    model_change_status = tally.changed ? 1 : 0;
    sets_transformed = tally.set_changes;
    reference_sets_transformed = tally.reference_set_changes;
    instances_transformed = tally.instance_transforms;
    sets_added = tally.set_additions;
    reference_sets_added = tally.reference_set_additions;
    instances_added = tally.instance_additions;
    sets_erased = tally.set_erasures;
    reference_sets_erased = tally.reference_set_erasures;
    instances_erased = tally.instance_erasures;
    demand_unloading_mode = world.demand_unload_mode();
    int n_sets = 0;
    int n_instances = 0;
    if (world.get_unload_candidates(0, nullptr, &n_sets, 0, nullptr, &n_instances) == V6N_OUTCOME_OK) {
        unneeded_instances = n_instances;
        if (n_sets > 0) {
            V6N_NODE** nodes = V6N_core_new_array<V6N_NODE*>(static_cast<std::uint64_t>(n_sets));
            int written = 0;
            if (nodes && world.get_unload_candidates(n_sets, nodes, &written, 0, nullptr, nullptr) ==
                             V6N_OUTCOME_OK) {
                for (int i = 0; i < written && i < n_sets; ++i) {
                    V6N_primitive* p = cast_v6n_primitive(nodes[i]);
                    if (!p)
                        continue;
                    if (static_cast<V6N_set*>(p)->type() != VZN_ORDINARY_SET)
                        ++unload_candidate_reference_sets;
                    else
                        ++unload_candidate_sets;
                }
            }
            V6N_core_delete_array(nodes);
        }
    }
}

V6N_md_checksum::V6N_md_checksum(const std::string& block, VZ_resolution const& resolution)
    : V6N_checksum("MD checksum")
{
    resabs = resolution.resabs();
    size_ratio = resolution.resabs() / resolution.resnor();
    const std::vector<std::string> parts = pieces(block);
    std::vector<group> groups = layout(*this);
    std::size_t next = 1;  // the heading is skipped
    for (std::size_t g = 0; g < groups.size() && next < parts.size(); ++g) {
        // Group 1 has been read before the version decides the others.
        const int count = g == 0 ? 1 : fields_in_version(groups[g], version);
        if (count == 0)
            continue;
        std::istringstream numbers(parts[next++]);
        for (int k = 0; k < count; ++k) {
            std::string token;
            if (!(numbers >> token))
                break;
            char* end = nullptr;
            const field& f = groups[g].fields[k];
            if (f.i) {
                const long value = std::strtol(token.c_str(), &end, 10);
                if (end == token.c_str() || *end != '\0')
                    break;
                *f.i = static_cast<int>(value);
            } else {
                const double value = std::strtod(token.c_str(), &end);
                if (end == token.c_str() || *end != '\0')
                    break;
                *f.d = value;
            }
        }
    }
}

std::string V6N_md_checksum::text() const
{
    V6N_md_checksum& self = const_cast<V6N_md_checksum&>(*this);
    std::string out = open_block();
    const std::vector<group> groups = layout(self);
    bool first = true;
    for (const group& g : groups) {
        const int count = fields_in_version(g, version);
        if (count == 0)
            continue;
        std::vector<std::string> values;
        for (int k = 0; k < count; ++k)
            values.push_back(g.fields[k].i ? format(*g.fields[k].i) : format(*g.fields[k].d));
        if (!first)
            out += ' ';
        first = false;
        append_group(out, values);
    }
    out += close_block();
    return out;
}

void V6N_md_checksum::add_box(const VZ_box3& box, VZ_vec3* low, VZ_vec3* high)
{
    *low = *low + box.low();
    *high = *high + box.high();
}

void V6N_md_checksum::update_edge(V6N_edge* edge)
{
    ++loaded_edges;
    if (edge->is_wire_edge())
        ++wire_edges;
    if (!edge->owning_set())
        ++orphan_edges;
    if (VZ_box3* box = edge->my_loaded_box()) {
        ++cached_edge_boxes;
        edge_box_sizes = edge_box_sizes + extent(*box);
    }
    if (edge->is_corrupt())
        ++corrupt_edges;
}

void V6N_md_checksum::update_face(V6N_face* face)
{
    ++loaded_faces;
    if (!face->owning_set())
        ++orphan_faces;
    if (VZ_box3* box = face->my_loaded_box()) {
        ++cached_face_boxes;
        face_box_sizes = face_box_sizes + extent(*box);
    }
    if (face->is_corrupt())
        ++corrupt_faces;
}

void V6N_md_checksum::update_set(V6N_set* set)
{
    if (set->is_group()) {
        ++supersets;
        if (set->get_sets())
            sets_in_supersets += set->get_sets()->size();
    } else {
        ++sets;
    }
    const bool loaded = set->is_loaded();
    if (loaded)
        ++loaded_sets;
    VZ_box3* box = set->my_loaded_box();
    if (!box)
        return;
    ++loaded_set_boxes;
    ++set_boxes;
    add_box(*box, &all_boxes_low, &all_boxes_high);
    set_box_sizes = set_box_sizes + extent(*box);
    if (loaded) {
        ++set_boxes_without_reference_sets;
        add_box(*box, &loaded_sets_low, &loaded_sets_high);
    }
}
