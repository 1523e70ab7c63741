// The public operations that read the model and the results of the last
// evaluation. Each member frames the call and forwards to the graph API's
// enquiry of the same meaning.

#include "kln3/api/facade_support.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"

namespace {

// A one-handle member with a result written by name or number.
template <typename Handle, typename Result, typename Ask>
Result framed_one(const KLN3_dimension_system* system, const char* name, Handle* handle, Ask ask)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(handle) << jendl;
    const Result result = ask();
    if (call.journalling())
        r << jptr(handle) << returning << result << jendl;
    return result;
}

// A relation with many answers: up to max handles and host pointers.
template <typename Node, typename Handle, typename Ask>
int framed_many(const KLN3_dimension_system* system, const char* name, Node* node, int max, Handle** nodes,
                void** pointers, Ask ask)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(node) << max << jptr(nodes) << jptr(pointers) << jendl;
    const int count = ask();
    if (call.journalling()) {
        const int n = jfilled(count, max);
        r << jptr(node) << max << jhandles(nodes, n) << jhandles(pointers, n) << returning << count << jendl;
    }
    return count;
}

// A relation with one answer: the handle and its host pointer.
template <typename Node, typename Handle, typename Ask>
int framed_single(const KLN3_dimension_system* system, const char* name, Node* node, Handle** out, void** pointer,
                  Ask ask)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(node) << jptr(out) << jptr(pointer) << jendl;
    const int count = ask();
    if (call.journalling()) {
        contents(r << jptr(node), reinterpret_cast<void**>(out));
        contents(r, pointer) << returning << count << jendl;
    }
    return count;
}

// A listing: up to max handles and host pointers of the whole model.
template <typename Handle, typename Ask>
int framed_list(const KLN3_dimension_system* system, const char* name, const int* selector, int max,
                Handle** nodes, void** pointers, Ask ask)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling()) {
        if (selector)
            r << *selector;
        r << max << jptr(nodes) << jptr(pointers) << jendl;
    }
    const int count = ask();
    if (call.journalling()) {
        const int n = jfilled(count, max);
        if (selector)
            r << *selector;
        r << max << jhandles(nodes, n) << jhandles(pointers, n) << returning << count << jendl;
    }
    return count;
}

template <typename Handle, typename Ask>
void* framed_pointer(const KLN3_dimension_system* system, const char* name, Handle* handle, Ask ask)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(handle) << jendl;
    void* result = ask();
    if (call.journalling())
        r << jptr(handle) << returning << jptr(result) << jendl;
    return result;
}

// The handle arrays the graph API fills, seen as arrays of its nodes.
template <typename Node, typename Handle>
Node** as_nodes(Handle** handles)
{
    return reinterpret_cast<Node**>(handles);
}

} // namespace

// Statuses.

KLN3_g_node_status KLN3_dimension_system::status(g_node* g)
{
    return framed_one<g_node, KLN3_g_node_status>(this, "KLN3_status_g", g,
                                                  [&] { return KLN3_api_of(this)->status(KLN3_node_of(g)); });
}

KLN3_g_node_status KLN3_dimension_system::status(p_node* p)
{
    return framed_one<p_node, KLN3_g_node_status>(this, "KLN3_status_p", p,
                                                  [&] { return KLN3_api_of(this)->status(KLN3_node_of(p)); });
}

KLN3_g_node_status KLN3_dimension_system::status(v_node* v)
{
    return framed_one<v_node, KLN3_g_node_status>(this, "KLN3_status_v", v, [&] {
        return KLN3_api_of(this)->status(static_cast<KLN3_basic_g_node*>(KLN3_node_of(v)));
    });
}

KLN3_d_node_status KLN3_dimension_system::status(d_node* d)
{
    return framed_one<d_node, KLN3_d_node_status>(this, "KLN3_status_d", d,
                                                  [&] { return KLN3_api_of(this)->status(KLN3_node_of(d)); });
}

KLN3_d_node_status KLN3_dimension_system::status(e_node* e)
{
    return framed_one<e_node, KLN3_d_node_status>(this, "KLN3_status_e", e,
                                                  [&] { return KLN3_api_of(this)->status(KLN3_node_of(e)); });
}

KLN3_d_node_status KLN3_dimension_system::status(r_node* r)
{
    return framed_one<r_node, KLN3_d_node_status>(this, "KLN3_status_r", r,
                                                  [&] { return KLN3_api_of(this)->status(KLN3_node_of(r)); });
}

// Related nodes.

int KLN3_dimension_system::get_d_of_g(g_node* g, int max, d_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_d_of_g", g, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_d_of_g(geometry_node_of(g), max, as_nodes<KLN3_d_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::get_d_of_p(p_node* p, int max, d_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_d_of_p", p, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_d_of_p(KLN3_node_of(p), max, as_nodes<KLN3_d_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::get_d_of_v(v_node* v, d_node** node, void** pointer)
{
    return framed_single(this, "KLN3_get_d_of_v", v, node, pointer, [&] {
        return KLN3_api_of(this)->get_d_of_v(KLN3_node_of(v), as_nodes<KLN3_d_node>(node), pointer);
    });
}

int KLN3_dimension_system::get_e_of_v(v_node* v, int max, e_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_e_of_v", v, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_e_of_v(KLN3_node_of(v), max, as_nodes<KLN3_e_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::get_g_of_d(d_node* d, int max, g_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_g_of_d", d, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_g_of_d(KLN3_node_of(d), max, KLN3_nodes_of(nodes), pointers);
    });
}

int KLN3_dimension_system::get_g_of_g(g_node* g, int max, g_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_g_of_g", g, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_g_of_g(geometry_node_of(g), max, KLN3_nodes_of(nodes), pointers);
    });
}

int KLN3_dimension_system::get_g_of_p(p_node* p, g_node** node, void** pointer)
{
    return framed_single(this, "KLN3_get_g_of_p", p, node, pointer, [&] {
        return KLN3_api_of(this)->get_g_of_p(KLN3_node_of(p), KLN3_nodes_of(node), pointer);
    });
}

int KLN3_dimension_system::get_g_of_r(r_node* r, g_node** node, void** pointer)
{
    return framed_single(this, "KLN3_get_g_of_r", r, node, pointer, [&] {
        return KLN3_api_of(this)->get_g_of_r(KLN3_node_of(r), KLN3_nodes_of(node), pointer);
    });
}

int KLN3_dimension_system::get_p_of_d(d_node* d, int max, p_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_p_of_d", d, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_p_of_d(KLN3_node_of(d), max, KLN3_nodes_of(nodes), pointers);
    });
}

int KLN3_dimension_system::get_p_of_g(g_node* g, int max, p_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_p_of_g", g, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_p_of_g(geometry_node_of(g), max, KLN3_nodes_of(nodes), pointers);
    });
}

int KLN3_dimension_system::get_r_of_g(g_node* g, int max, r_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_r_of_g", g, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_r_of_g(KLN3_node_of(g), max, as_nodes<KLN3_r_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::get_r_of_v(v_node* v, r_node** node, void** pointer)
{
    return framed_single(this, "KLN3_get_r_of_v", v, node, pointer, [&] {
        return KLN3_api_of(this)->get_r_of_v(KLN3_node_of(v), as_nodes<KLN3_r_node>(node), pointer);
    });
}

int KLN3_dimension_system::get_s_of_g(g_node* g, g_node** set, void** pointer)
{
    return framed_single(this, "KLN3_get_s_of_g", g, set, pointer, [&] {
        return KLN3_api_of(this)->get_s_of_g(geometry_node_of(g), KLN3_nodes_of(set), pointer);
    });
}

int KLN3_dimension_system::get_v_of_d(d_node* d, v_node** node, void** pointer)
{
    return framed_single(this, "KLN3_get_v_of_d", d, node, pointer, [&] {
        return KLN3_api_of(this)->get_v_of_d(KLN3_node_of(d), as_nodes<KLN3_variable_g_node>(node), pointer);
    });
}

int KLN3_dimension_system::get_v_of_e(e_node* e, int max, v_node** nodes, void** pointers)
{
    return framed_many(this, "KLN3_get_v_of_e", e, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->get_v_of_e(KLN3_node_of(e), max, as_nodes<KLN3_variable_g_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::get_v_of_r(r_node* r, v_node** node, void** pointer)
{
    // A radius node is a dimension-like node: its variable is found as a
    // dimension's.
    return framed_single(this, "KLN3_get_v_of_r", r, node, pointer, [&] {
        return KLN3_api_of(this)->get_v_of_d(KLN3_node_of(r), as_nodes<KLN3_variable_g_node>(node), pointer);
    });
}

// Lists.

int KLN3_dimension_system::list_g_nodes(int max, g_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_g_nodes", nullptr, max, nodes, pointers,
                       [&] { return KLN3_api_of(this)->list_g_nodes(max, KLN3_nodes_of(nodes), pointers); });
}

int KLN3_dimension_system::list_passive_g_nodes(int max, g_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_passive_g_nodes", nullptr, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_passive_g_nodes(max, KLN3_nodes_of(nodes), pointers);
    });
}

int KLN3_dimension_system::list_d_nodes(int max, d_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_d_nodes", nullptr, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_d_nodes(max, as_nodes<KLN3_d_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::list_e_nodes(int max, e_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_e_nodes", nullptr, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_e_nodes(max, as_nodes<KLN3_e_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::list_p_nodes(int max, p_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_p_nodes", nullptr, max, nodes, pointers,
                       [&] { return KLN3_api_of(this)->list_p_nodes(max, KLN3_nodes_of(nodes), pointers); });
}

int KLN3_dimension_system::list_r_nodes(int max, r_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_r_nodes", nullptr, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_r_nodes(max, as_nodes<KLN3_r_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::list_v_nodes(int max, v_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_v_nodes", nullptr, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_v_nodes(max, as_nodes<KLN3_variable_g_node>(nodes), pointers);
    });
}

int KLN3_dimension_system::list_biased_g_nodes(int selector, int max, g_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_biased_g_nodes", &selector, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_biased_g_nodes(selector, max, KLN3_nodes_of(nodes), pointers);
    });
}

int KLN3_dimension_system::list_biased_p_nodes(int selector, int max, p_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_biased_p_nodes", &selector, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_biased_p_nodes(selector, max, KLN3_nodes_of(nodes), pointers);
    });
}

int KLN3_dimension_system::list_biased_v_nodes(int selector, int max, v_node** nodes, void** pointers)
{
    return framed_list(this, "KLN3_list_biased_v_nodes", &selector, max, nodes, pointers, [&] {
        return KLN3_api_of(this)->list_biased_v_nodes(selector, max, as_nodes<KLN3_variable_g_node>(nodes), pointers);
    });
}

// Biases.

int KLN3_dimension_system::enquire_biases(g_node* g, int max, KLN3_bias* biases, double* values,
                                          KLN3_bias_component* components)
{
    KLN3_public_call call(this, "KLN3_enquire_biases_on_g");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << max << jptr(biases) << jptr(values) << jptr(components) << jendl;
    const int count = KLN3_api_of(this)->enquire_biases(KLN3_node_of(g), max, biases, values, components);
    if (call.journalling()) {
        const int n = jfilled(count, max);
        r << jptr(g) << max << jarray_bias{biases, n} << jarray_double{values, n}
          << jarray_bias_component{components, n} << returning << count << jendl;
    }
    return count;
}

namespace {

template <typename Handle, typename Ask>
int framed_biases(const KLN3_dimension_system* system, const char* name, Handle* handle, int max, KLN3_bias* biases,
                  double* values, Ask ask)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(handle) << max << jptr(biases) << jptr(values) << jendl;
    const int count = ask();
    if (call.journalling()) {
        const int n = jfilled(count, max);
        r << jptr(handle) << max << jarray_bias{biases, n} << jarray_double{values, n} << returning << count << jendl;
    }
    return count;
}

} // namespace

int KLN3_dimension_system::enquire_biases(p_node* p, int max, KLN3_bias* biases, double* values)
{
    return framed_biases(this, "KLN3_enquire_biases_on_p", p, max, biases, values,
                         [&] { return KLN3_api_of(this)->enquire_biases(KLN3_node_of(p), max, biases, values); });
}

int KLN3_dimension_system::enquire_biases(v_node* v, int max, KLN3_bias* biases, double* values)
{
    return framed_biases(this, "KLN3_enquire_biases_on_v", v, max, biases, values,
                         [&] { return KLN3_api_of(this)->enquire_biases(KLN3_node_of(v), max, biases, values); });
}

// Help points, values and transforms.

double KLN3_dimension_system::help_parameter(g_node* g, d_node* d)
{
    KLN3_public_call call(this, "KLN3_enquire_help_parameter");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(d) << jendl;
    const double result = KLN3_api_of(this)->help_parameter(geometry_node_of(g), KLN3_node_of(d));
    if (call.journalling())
        r << jptr(g) << jptr(d) << returning << result << jendl;
    return result;
}

void KLN3_dimension_system::help_parameters(g_node* g, d_node* d, double* first, double* second)
{
    KLN3_public_call call(this, "KLN3_enquire_help_parameters");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(d) << jptr(first) << jptr(second) << jendl;
    KLN3_api_of(this)->help_parameters(geometry_node_of(g), KLN3_node_of(d), first, second);
    if (call.journalling())
        contents(contents(r << jptr(g) << jptr(d), first), second) << jendl;
}

void KLN3_dimension_system::help_point(g_node* g, d_node* d, double* const point)
{
    KLN3_public_call call(this, "KLN3_enquire_help_point");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(d) << jptr(point) << jendl;
    KLN3_api_of(this)->help_point(point, geometry_node_of(g), KLN3_node_of(d));
    if (call.journalling())
        vector3(r << jptr(g) << jptr(d), point) << jendl;
}

double KLN3_dimension_system::value(v_node* v)
{
    KLN3_public_call call(this, "KLN3_enquire_value");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(v) << jendl;
    const double result = KLN3_api_of(this)->value(KLN3_node_of(v));
    if (call.journalling())
        r << jptr(v) << returning << result << jendl;
    return result;
}

KLN3_measured_status KLN3_dimension_system::measured_value(d_node* d, double* value)
{
    KLN3_public_call call(this, "KLN3_measured_value");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(d) << jptr(value) << jendl;
    const KLN3_measured_status result = KLN3_api_of(this)->measured_value(KLN3_node_of(d), value);
    if (call.journalling()) {
        r << jptr(d);
        if (result == KLN3_MEASURED_STATUS_MEASURED)
            contents(r, value);
        else
            r << jptr(value);
        r << returning << result << jendl;
    }
    return result;
}

double KLN3_dimension_system::pattern_value(g_node* g)
{
    KLN3_public_call call(this, "KLN3_enquire_pattern_value");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jendl;
    const double result = KLN3_api_of(this)->pattern_value(geometry_node_of(g));
    if (call.journalling())
        r << jptr(g) << returning << result << jendl;
    return result;
}

int KLN3_dimension_system::pattern_transform(g_node* g, int count, double* values, double (*const transform)[4])
{
    KLN3_public_call call(this, "KLN3_enquire_pattern_transform");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << count << jarray_double{values, count} << jptr(transform) << jendl;
    const int result = KLN3_api_of(this)->pattern_transform(geometry_node_of(g), count, values, transform);
    if (call.journalling())
        transform3(r << jptr(g) << count << jarray_double{values, count}, transform ? &transform[0][0] : nullptr)
            << returning << result << jendl;
    return result;
}

int KLN3_dimension_system::transform(g_node* g, double (*const transform)[4], double* first, double* second)
{
    KLN3_public_call call(this, "KLN3_enquire_transform2");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(transform) << jptr(first) << jptr(second) << jendl;
    const int result = KLN3_api_of(this)->transform(geometry_node_of(g), transform, first, second);
    if (call.journalling())
        contents(contents(transform3(r << jptr(g), transform ? &transform[0][0] : nullptr), first), second)
            << returning << result << jendl;
    return result;
}

KLN3_outcome KLN3_dimension_system::transform_group(g_node* g, int* group)
{
    KLN3_public_call call(this, "KLN3_transform_group");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(group) << jendl;
    const KLN3_outcome result = KLN3_api_of(this)->transform_group(geometry_node_of(g), group);
    if (call.journalling())
        contents(r << jptr(g), group) << returning << result << jendl;
    return result;
}

// Degrees of freedom, over-defined regions, chirality and balance.

KLN3_dof_result_status KLN3_dimension_system::underdefined_dof(
    g_node* g, int* n_rotations, int* n_instantaneous_rotations, int* n_translations,
    int* n_instantaneous_translations, KLN3_dof_status* status1, double* const point1, KLN3_dof_status* status2,
    double* const direction1, KLN3_dof_status* status3, double* const point2, KLN3_dof_status* status4,
    double* const direction2, KLN3_dof_status* status5, double* const translation1, KLN3_dof_status* status6,
    double* const translation2)
{
    KLN3_public_call call(this, "KLN3_underdefined_dof");
    KLN3_journalling& r = call.record();
    KLN3_dof_status* statuses[6] = {status1, status2, status3, status4, status5, status6};
    double* vectors[6] = {point1, direction1, point2, direction2, translation1, translation2};
    int* counts[4] = {n_rotations, n_instantaneous_rotations, n_translations, n_instantaneous_translations};
    if (call.journalling()) {
        r << jptr(g);
        for (int* c : counts)
            r << jptr(c);
        for (int i = 0; i < 6; ++i)
            r << jptr(statuses[i]) << jptr(vectors[i]);
        r << jendl;
    }
    const KLN3_dof_result_status result = KLN3_api_of(this)->underdefined_dof(
        geometry_node_of(g), n_rotations, n_instantaneous_rotations, n_translations, n_instantaneous_translations,
        status1, point1, status2, direction1, status3, point2, status4, direction2, status5, translation1, status6,
        translation2);
    if (call.journalling()) {
        r << jptr(g);
        for (int* c : counts)
            contents(r, c);
        for (int i = 0; i < 6; ++i)
            vector3(contents(r, statuses[i]), vectors[i]);
        r << returning << result << jendl;
    }
    return result;
}

int KLN3_dimension_system::underdefined_status(g_node* g)
{
    return framed_one<g_node, int>(this, "KLN3_underdefined_status_g", g,
                                   [&] { return KLN3_api_of(this)->underdefined_status(geometry_node_of(g)); });
}

KLN3_overdefined_regions_return KLN3_dimension_system::overdefined_regions(int* count)
{
    KLN3_public_call call(this, "KLN3_overdefined_regions");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(count) << jendl;
    const KLN3_overdefined_regions_return result = KLN3_api_of(this)->overdefined_regions(count);
    if (call.journalling())
        contents(r, count) << returning << result << jendl;
    return result;
}

int KLN3_dimension_system::get_overdefined_region(int index, KLN3_overdefined_region_type* type, int max,
                                                  KLN3_piece_data* pieces)
{
    KLN3_public_call call(this, "KLN3_get_overdefined_region");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << index << jptr(type) << max << jptr(pieces) << jendl;
    const int result = KLN3_api_of(this)->get_overdefined_region(index, type, max, pieces);
    if (call.journalling())
        contents(r << index, type) << max << jarray_piece_data{pieces, max} << returning << result << jendl;
    return result;
}

int KLN3_dimension_system::overdefined_status(d_node* d)
{
    return framed_one<d_node, int>(this, "KLN3_overdefined_status_d", d,
                                   [&] { return KLN3_api_of(this)->overdefined_status(KLN3_node_of(d)); });
}

int KLN3_dimension_system::get_pieces(void* owner, int max, KLN3_piece_data* pieces)
{
    KLN3_public_call call(this, "KLN3_get_pieces");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(owner) << max << jptr(pieces) << jendl;
    const int result = KLN3_api_of(this)->get_pieces(owner, max, pieces);
    if (call.journalling())
        r << jptr(owner) << max << jarray_piece_data{pieces, max} << returning << result << jendl;
    return result;
}

namespace {

KLN3_chirality_status framed_chirality(KLN3_dimension_system* system, const char* name, g_node* g, int* first,
                                       int* second, bool change)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(first) << jptr(second) << jendl;
    const KLN3_chirality_status result = KLN3_api_of(system)->chirality(geometry_node_of(g), first, second, change);
    if (call.journalling())
        contents(contents(r << jptr(g), first), second) << returning << result << jendl;
    return result;
}

} // namespace

KLN3_chirality_status KLN3_dimension_system::enquire_chirality(g_node* g, int* count, int* index)
{
    return framed_chirality(this, "KLN3_enquire_chirality", g, count, index, false);
}

KLN3_chirality_status KLN3_dimension_system::change_chirality(g_node* g, int* count, int* index)
{
    return framed_chirality(this, "KLN3_change_chirality", g, count, index, true);
}

KLN3_consbal_status KLN3_dimension_system::constraint_balance(int* first, int* second, int* third)
{
    KLN3_public_call call(this, "KLN3_constraint_balance");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(first) << jptr(second) << jptr(third) << jendl;
    const KLN3_consbal_status result = KLN3_api_of(this)->constraint_balance(first, second, third);
    if (call.journalling())
        contents(contents(contents(r, first), second), third) << returning << result << jendl;
    return result;
}

KLN3_rigidity_info KLN3_dimension_system::rigidity_status(g_node* g)
{
    return framed_one<g_node, KLN3_rigidity_info>(this, "KLN3_rigidity_status", g, [&] {
        return KLN3_api_of(this)->rigidity_status(geometry_node_of(g));
    });
}

KLN3_outcome KLN3_dimension_system::identify(g_node* g, KLN3_g_type* type)
{
    KLN3_public_call call(this, "KLN3_identify_g");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(type) << jendl;
    const KLN3_outcome result = KLN3_api_of(this)->identify(KLN3_node_of(g), type);
    if (call.journalling())
        contents(r << jptr(g), type) << returning << result << jendl;
    return result;
}

KLN3_check_result KLN3_dimension_system::check(void* dimension, g_node* g1, g_node* g2)
{
    KLN3_public_call call(this, "KLN3_check");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(dimension) << jptr(g1) << jptr(g2) << jendl;
    const KLN3_check_result result =
        KLN3_api_of(this)->check(dimension, geometry_node_of(g1), geometry_node_of(g2));
    if (call.journalling())
        r << jptr(dimension) << jptr(g1) << jptr(g2) << returning << result << jendl;
    return result;
}

// Host pointers.

void* KLN3_dimension_system::application_pointer(g_node* g)
{
    return framed_pointer(this, "KLN3_application_pointer_g", g,
                          [&] { return KLN3_api_of(this)->application_pointer(KLN3_node_of(g)); });
}

void* KLN3_dimension_system::application_pointer(d_node* d)
{
    return framed_pointer(this, "KLN3_application_pointer_d", d,
                          [&] { return KLN3_api_of(this)->application_pointer(KLN3_node_of(d)); });
}

void* KLN3_dimension_system::application_pointer(e_node* e)
{
    return framed_pointer(this, "KLN3_application_pointer_e", e,
                          [&] { return KLN3_api_of(this)->application_pointer(KLN3_node_of(e)); });
}

void* KLN3_dimension_system::application_pointer(p_node* p)
{
    return framed_pointer(this, "KLN3_application_pointer_p", p,
                          [&] { return KLN3_api_of(this)->application_pointer(KLN3_node_of(p)); });
}

void* KLN3_dimension_system::application_pointer(r_node* r_handle)
{
    // The dimension form serves radius nodes.
    return framed_pointer(this, "KLN3_application_pointer_r", r_handle, [&] {
        return KLN3_api_of(this)->application_pointer(static_cast<KLN3_v_node*>(KLN3_node_of(r_handle)));
    });
}

void* KLN3_dimension_system::application_pointer(v_node* v)
{
    return framed_pointer(this, "KLN3_application_pointer_v", v,
                          [&] { return KLN3_api_of(this)->application_pointer(KLN3_node_of(v)); });
}

// The flat functions.

KLN3_g_node_status KLN3_status_g(KLN3_dimension_system* system, g_node* g)
{
    return system->status(g);
}

KLN3_g_node_status KLN3_status_p(KLN3_dimension_system* system, p_node* p)
{
    return system->status(p);
}

KLN3_g_node_status KLN3_status_v(KLN3_dimension_system* system, v_node* v)
{
    return system->status(v);
}

KLN3_d_node_status KLN3_status_d(KLN3_dimension_system* system, d_node* d)
{
    return system->status(d);
}

KLN3_d_node_status KLN3_status_e(KLN3_dimension_system* system, e_node* e)
{
    return system->status(e);
}

KLN3_d_node_status KLN3_status_r(KLN3_dimension_system* system, r_node* r)
{
    return system->status(r);
}

int KLN3_get_d_of_g(KLN3_dimension_system* system, g_node* g, int max, d_node** nodes, void** pointers)
{
    return system->get_d_of_g(g, max, nodes, pointers);
}

int KLN3_get_d_of_p(KLN3_dimension_system* system, p_node* p, int max, d_node** nodes, void** pointers)
{
    return system->get_d_of_p(p, max, nodes, pointers);
}

int KLN3_get_d_of_v(KLN3_dimension_system* system, v_node* v, d_node** node, void** pointer)
{
    return system->get_d_of_v(v, node, pointer);
}

int KLN3_get_e_of_v(KLN3_dimension_system* system, v_node* v, int max, e_node** nodes, void** pointers)
{
    return system->get_e_of_v(v, max, nodes, pointers);
}

int KLN3_get_g_of_d(KLN3_dimension_system* system, d_node* d, int max, g_node** nodes, void** pointers)
{
    return system->get_g_of_d(d, max, nodes, pointers);
}

int KLN3_get_g_of_g(KLN3_dimension_system* system, g_node* g, int max, g_node** nodes, void** pointers)
{
    return system->get_g_of_g(g, max, nodes, pointers);
}

int KLN3_get_g_of_p(KLN3_dimension_system* system, p_node* p, g_node** node, void** pointer)
{
    return system->get_g_of_p(p, node, pointer);
}

int KLN3_get_g_of_r(KLN3_dimension_system* system, r_node* r, g_node** node, void** pointer)
{
    return system->get_g_of_r(r, node, pointer);
}

int KLN3_get_p_of_d(KLN3_dimension_system* system, d_node* d, int max, p_node** nodes, void** pointers)
{
    return system->get_p_of_d(d, max, nodes, pointers);
}

int KLN3_get_p_of_g(KLN3_dimension_system* system, g_node* g, int max, p_node** nodes, void** pointers)
{
    return system->get_p_of_g(g, max, nodes, pointers);
}

int KLN3_get_r_of_g(KLN3_dimension_system* system, g_node* g, int max, r_node** nodes, void** pointers)
{
    return system->get_r_of_g(g, max, nodes, pointers);
}

int KLN3_get_r_of_v(KLN3_dimension_system* system, v_node* v, r_node** node, void** pointer)
{
    return system->get_r_of_v(v, node, pointer);
}

int KLN3_get_s_of_g(KLN3_dimension_system* system, g_node* g, g_node** set, void** pointer)
{
    return system->get_s_of_g(g, set, pointer);
}

int KLN3_get_v_of_d(KLN3_dimension_system* system, d_node* d, v_node** node, void** pointer)
{
    return system->get_v_of_d(d, node, pointer);
}

int KLN3_get_v_of_e(KLN3_dimension_system* system, e_node* e, int max, v_node** nodes, void** pointers)
{
    return system->get_v_of_e(e, max, nodes, pointers);
}

int KLN3_get_v_of_r(KLN3_dimension_system* system, r_node* r, v_node** node, void** pointer)
{
    return system->get_v_of_r(r, node, pointer);
}

int KLN3_list_g_nodes(KLN3_dimension_system* system, int max, g_node** nodes, void** pointers)
{
    return system->list_g_nodes(max, nodes, pointers);
}

int KLN3_list_passive_g_nodes(KLN3_dimension_system* system, int max, g_node** nodes, void** pointers)
{
    return system->list_passive_g_nodes(max, nodes, pointers);
}

int KLN3_list_d_nodes(KLN3_dimension_system* system, int max, d_node** nodes, void** pointers)
{
    return system->list_d_nodes(max, nodes, pointers);
}

int KLN3_list_e_nodes(KLN3_dimension_system* system, int max, e_node** nodes, void** pointers)
{
    return system->list_e_nodes(max, nodes, pointers);
}

int KLN3_list_p_nodes(KLN3_dimension_system* system, int max, p_node** nodes, void** pointers)
{
    return system->list_p_nodes(max, nodes, pointers);
}

int KLN3_list_r_nodes(KLN3_dimension_system* system, int max, r_node** nodes, void** pointers)
{
    return system->list_r_nodes(max, nodes, pointers);
}

int KLN3_list_v_nodes(KLN3_dimension_system* system, int max, v_node** nodes, void** pointers)
{
    return system->list_v_nodes(max, nodes, pointers);
}

int KLN3_list_biased_g_nodes(KLN3_dimension_system* system, int selector, int max, g_node** nodes, void** pointers)
{
    return system->list_biased_g_nodes(selector, max, nodes, pointers);
}

int KLN3_list_biased_p_nodes(KLN3_dimension_system* system, int selector, int max, p_node** nodes, void** pointers)
{
    return system->list_biased_p_nodes(selector, max, nodes, pointers);
}

int KLN3_list_biased_v_nodes(KLN3_dimension_system* system, int selector, int max, v_node** nodes, void** pointers)
{
    return system->list_biased_v_nodes(selector, max, nodes, pointers);
}

int KLN3_enquire_biases_on_g(KLN3_dimension_system* system, g_node* g, int max, KLN3_bias* biases, double* values, KLN3_bias_component* components)
{
    return system->enquire_biases(g, max, biases, values, components);
}

int KLN3_enquire_biases_on_p(KLN3_dimension_system* system, p_node* p, int max, KLN3_bias* biases, double* values)
{
    return system->enquire_biases(p, max, biases, values);
}

int KLN3_enquire_biases_on_v(KLN3_dimension_system* system, v_node* v, int max, KLN3_bias* biases, double* values)
{
    return system->enquire_biases(v, max, biases, values);
}

double KLN3_enquire_help_parameter(KLN3_dimension_system* system, g_node* g, d_node* d)
{
    return system->help_parameter(g, d);
}

void KLN3_enquire_help_parameters(KLN3_dimension_system* system, g_node* g, d_node* d, double* first, double* second)
{
    system->help_parameters(g, d, first, second);
}

void KLN3_enquire_help_point(KLN3_dimension_system* system, g_node* g, d_node* d, double* const point)
{
    system->help_point(g, d, point);
}

double KLN3_enquire_value(KLN3_dimension_system* system, v_node* v)
{
    return system->value(v);
}

KLN3_measured_status KLN3_measured_value(KLN3_dimension_system* system, d_node* d, double* value)
{
    return system->measured_value(d, value);
}

double KLN3_enquire_pattern_value(KLN3_dimension_system* system, g_node* g)
{
    return system->pattern_value(g);
}

int KLN3_enquire_pattern_transform(KLN3_dimension_system* system, g_node* g, int count, double* values, double (*const transform)[4])
{
    return system->pattern_transform(g, count, values, transform);
}

int KLN3_enquire_transform2(KLN3_dimension_system* system, g_node* g, double (*const transform)[4], double* first, double* second)
{
    return system->transform(g, transform, first, second);
}

KLN3_outcome KLN3_transform_group(KLN3_dimension_system* system, g_node* g, int* group)
{
    return system->transform_group(g, group);
}

KLN3_dof_result_status KLN3_underdefined_dof(KLN3_dimension_system* system, g_node* g, int* n_rotations, int* n_instantaneous_rotations, int* n_translations, int* n_instantaneous_translations, KLN3_dof_status* status1, double* const point1, KLN3_dof_status* status2, double* const direction1, KLN3_dof_status* status3, double* const point2, KLN3_dof_status* status4, double* const direction2, KLN3_dof_status* status5, double* const translation1, KLN3_dof_status* status6, double* const translation2)
{
    return system->underdefined_dof(g, n_rotations, n_instantaneous_rotations, n_translations, n_instantaneous_translations, status1, point1, status2, direction1, status3, point2, status4, direction2, status5, translation1, status6, translation2);
}

int KLN3_underdefined_status_g(KLN3_dimension_system* system, g_node* g)
{
    return system->underdefined_status(g);
}

KLN3_overdefined_regions_return KLN3_overdefined_regions(KLN3_dimension_system* system, int* count)
{
    return system->overdefined_regions(count);
}

int KLN3_get_overdefined_region(KLN3_dimension_system* system, int index, KLN3_overdefined_region_type* type, int max, KLN3_piece_data* pieces)
{
    return system->get_overdefined_region(index, type, max, pieces);
}

int KLN3_overdefined_status_d(KLN3_dimension_system* system, d_node* d)
{
    return system->overdefined_status(d);
}

int KLN3_get_pieces(KLN3_dimension_system* system, void* owner, int max, KLN3_piece_data* pieces)
{
    return system->get_pieces(owner, max, pieces);
}

KLN3_chirality_status KLN3_enquire_chirality(KLN3_dimension_system* system, g_node* g, int* count, int* index)
{
    return system->enquire_chirality(g, count, index);
}

KLN3_chirality_status KLN3_change_chirality(KLN3_dimension_system* system, g_node* g, int* count, int* index)
{
    return system->change_chirality(g, count, index);
}

KLN3_consbal_status KLN3_constraint_balance(KLN3_dimension_system* system, int* first, int* second, int* third)
{
    return system->constraint_balance(first, second, third);
}

KLN3_rigidity_info KLN3_rigidity_status(KLN3_dimension_system* system, g_node* g)
{
    return system->rigidity_status(g);
}

KLN3_outcome KLN3_identify_g(KLN3_dimension_system* system, g_node* g, KLN3_g_type* type)
{
    return system->identify(g, type);
}

KLN3_check_result KLN3_check(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2)
{
    return system->check(dimension, g1, g2);
}

void* KLN3_application_g_pointer(KLN3_dimension_system* system, g_node* g)
{
    return system->application_pointer(g);
}

void* KLN3_application_d_pointer(KLN3_dimension_system* system, d_node* d)
{
    return system->application_pointer(d);
}

void* KLN3_application_e_pointer(KLN3_dimension_system* system, e_node* e)
{
    return system->application_pointer(e);
}

void* KLN3_application_p_pointer(KLN3_dimension_system* system, p_node* p)
{
    return system->application_pointer(p);
}

void* KLN3_application_r_pointer(KLN3_dimension_system* system, r_node* r)
{
    return system->application_pointer(r);
}

void* KLN3_application_v_pointer(KLN3_dimension_system* system, v_node* v)
{
    return system->application_pointer(v);
}
int KLN3_enquire_transform(KLN3_dimension_system* system, g_node* g, double (*const transform)[4])
{
    return system->transform(g, transform, nullptr, nullptr);
}
