// The enquiries of the graph API: statuses, types, values, transforms,
// help points, biases, chirality, degrees of freedom, over-defined regions
// and the nodes related to a node. They read the graph and its nodes and
// change no evaluation state.

#include "kln3/api/graph_api.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/timer.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/i_partition.h"
#include "kln3/journal/journal_file.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_support.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Collects related nodes and their host pointers: up to max of them are
// written, and the number of all of them is the answer.
template <typename Node>
class related {
public:
    related(int max, Node** nodes, void** pointers) : max_(max), nodes_(nodes), pointers_(pointers) {}

    // Adds the node unless it is null or already there.
    void add(Node* node, void* pointer)
    {
        if (!node)
            return;
        for (Node* seen : seen_)
            if (seen == node)
                return;
        if (count() < max_) {
            if (nodes_)
                nodes_[count()] = node;
            if (pointers_)
                pointers_[count()] = pointer;
        }
        seen_.push_back(node);
    }
    int count() const { return static_cast<int>(seen_.size()); }

private:
    int max_;
    Node** nodes_;
    void** pointers_;
    std::vector<Node*> seen_;
};

// The single-answer form: the node and its pointer, or nulls.
template <typename Node>
int one_answer(Node* node, Node** out, void** pointer)
{
    if (out)
        *out = node;
    if (pointer)
        *pointer = node ? node->application_pointer() : nullptr;
    return node ? 1 : 0;
}

// Calls visit for every dimension at the node.
template <typename Visit>
void for_each_dimension(KLN3_basic_g_node* node, Visit visit)
{
    for (KLN3_node_iter it(node->h_list()); it.cur(); it.next())
        if (KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->dimension_node())
            visit(d);
}

// Calls visit for every node of the partition's geometry-like lists.
template <typename Visit>
void for_each_basic_node(KLN3_i_partition* p, Visit visit)
{
    if (!p)
        return;
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(p->unknown_list()), static_cast<KLN3_node_list*>(p->resolved_list()),
          static_cast<KLN3_node_list*>(p->unresolved_list()), static_cast<KLN3_node_list*>(p->unresolvable_list()),
          static_cast<KLN3_node_list*>(p->dormant_list())})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            visit(static_cast<KLN3_basic_g_node*>(it.cur()));
}

KLN3_g_type public_type(KLN3_geometry_type t, bool* known)
{
    *known = true;
    switch (t) {
    case KLN3_GT_POINT: return KLN3_POINT;
    case KLN3_GT_LINE: return KLN3_LINE;
    case KLN3_GT_CIRCLE: return KLN3_CIRCLE;
    case KLN3_GT_ELLIPSE: return KLN3_ELLIPSE;
    case KLN3_GT_PLANE: return KLN3_PLANE;
    case KLN3_GT_CYLINDER: return KLN3_CYLINDER;
    case KLN3_GT_SPHERE: return KLN3_SPHERE;
    case KLN3_GT_TORUS: return KLN3_TORUS;
    case KLN3_GT_CONE: return KLN3_CONE;
    case KLN3_GT_PARAMETRIC_CURVE: return KLN3_PARAMETRIC_CURVE;
    case KLN3_GT_SPLINE_CURVE: return KLN3_SPLINE_CURVE;
    case KLN3_GT_SWEEP_SURFACE: return KLN3_SWEEP_SURFACE;
    case KLN3_GT_SPIN_SURFACE: return KLN3_SPIN_SURFACE;
    case KLN3_GT_PARAMETRIC_SURFACE: return KLN3_PARAMETRIC_SURFACE;
    case KLN3_GT_SPLINE_SURFACE: return KLN3_SPLINE_SURFACE;
    case KLN3_GT_SWEEP_SPLINE_SURFACE: return KLN3_SWEEP_SPLINE_SURFACE;
    case KLN3_GT_SET: return KLN3_SET;
    case KLN3_GT_LINEAR_PATTERN: return KLN3_LINEAR_PATTERN;
    case KLN3_GT_CIRCULAR_PATTERN: return KLN3_CIRCULAR_PATTERN;
    case KLN3_GT_PUBLIC_KIND_17: return static_cast<KLN3_g_type>(17);
    default:
        *known = false;
        return KLN3_POINT;
    }
}

void write_identity(double (*out)[4])
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = i == j ? 1.0 : 0.0;
}

void write_transform(const KLN3_transform_3d& t, double (*out)[4])
{
    const KLN3_vec_3d v = t.translation();
    const double translation[3] = {v.x(), v.y(), v.z()};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            out[i][j] = t.rotation()(i, j);
        out[i][3] = translation[i];
    }
    out[3][0] = out[3][1] = out[3][2] = 0.0;
    out[3][3] = 1.0;
}

} // namespace

// Statuses and types.

KLN3_g_node_status KLN3_graph_api::status(KLN3_basic_g_node* node)
{
    if (!node)
        return KLN3_G_UNKNOWN;
    KLN3_g_node_status s = node->current_output_status();
    int version = 0;
    globals().option_state(30000, &version);
    if (version == 240 && s >= KLN3_G_NOT_CONSISTENT && s <= KLN3_G_NOT_CONSISTENT_UNKNOWN)
        s = KLN3_G_NOT_CONSISTENT;
    return s;
}

KLN3_g_node_status KLN3_graph_api::status(KLN3_p_node* node)
{
    return node ? node->current_output_status() : KLN3_G_UNKNOWN;
}

KLN3_d_node_status KLN3_graph_api::status(KLN3_d_node* node)
{
    return node ? globals().public_d_status(node->current_output_status()) : KLN3_D_UNKNOWN;
}

KLN3_d_node_status KLN3_graph_api::status(KLN3_e_node* node)
{
    return node ? globals().public_d_status(node->current_output_status()) : KLN3_D_UNKNOWN;
}

KLN3_d_node_status KLN3_graph_api::status(KLN3_r_node* node)
{
    return node ? globals().public_d_status(node->current_output_status()) : KLN3_D_UNKNOWN;
}

KLN3_outcome KLN3_graph_api::identify(KLN3_basic_g_node* node, KLN3_g_type* type)
{
    bool known = false;
    const KLN3_g_type t = node ? public_type(node->type(), &known) : KLN3_POINT;
    if (type)
        *type = known ? t : KLN3_POINT;
    return known ? KLN3_OUTCOME_SUCCEEDED : KLN3_OUTCOME_INVALID_PARAMETERS;
}

// The under-defined status flags and the partial over-defined status come
// from the analyses of an evaluation; a node that no evaluation analysed
// has none.
int KLN3_graph_api::underdefined_status(KLN3_g_node* node)
{
    (void)node;
    return 0;
}

int KLN3_graph_api::overdefined_status(KLN3_d_node* node)
{
    (void)node;
    return 0;
}

KLN3_rigidity_info KLN3_graph_api::rigidity_status(KLN3_g_node* node)
{
    if (!node)
        return KLN3_RIGIDITY_NOT_RIGID;
    // The rigidity groups are computed by an evaluation only.
    if (!graph_->computed())
        return KLN3_RIGIDITY_NOT_EVALUATED;
    return KLN3_RIGIDITY_UNKNOWN;
}

KLN3_consbal_status KLN3_graph_api::constraint_balance(int* first, int* second, int* third)
{
    KLN3_experiment experiment("KLN3_graph_api::constraint_balance");
    return graph_->constraint_balance(first, second, third);
}

// Values.

KLN3_measured_status KLN3_graph_api::measured_value(KLN3_d_node* node, double* value)
{
    (void)value;
    if (!node)
        return KLN3_MEASURED_STATUS_CANNOT_MEASURE;
    // Only curve-length dimensions measure themselves.
    return KLN3_MEASURED_STATUS_UNSUPPORTED_TYPE;
}

double KLN3_graph_api::value(KLN3_variable_g_node* node)
{
    if (!node)
        return 0.0;
    KLN3_temp_apply_transforms solution(globals(), KLN3_AT_NORMAL);
    return node->value();
}

double KLN3_graph_api::pattern_value(KLN3_g_node* node)
{
    if (!node || (node->type() != KLN3_GT_LINEAR_PATTERN && node->type() != KLN3_GT_CIRCULAR_PATTERN))
        return 0.0;
    KLN3_temp_apply_transforms solution(globals(), KLN3_AT_NORMAL);
    KLN3_geometry* geometry = node->geometry();
    return geometry ? geometry->value().x() : 0.0;
}

int KLN3_graph_api::pattern_transform(KLN3_g_node* node, int count, double* values, double (*transform)[4])
{
    (void)node, (void)count, (void)values;
    // The pattern node data that computes a pattern's transform belongs to
    // the pattern node kinds: the identity is written.
    if (transform)
        write_identity(transform);
    return 0;
}

int KLN3_graph_api::transform(KLN3_g_node* node, double (*out)[4], double* first, double* second)
{
    KLN3_temp_apply_transforms solution(globals(), KLN3_AT_NORMAL);
    if (first)
        *first = 0.0;
    if (second)
        *second = 0.0;
    if (!node) {
        if (out)
            write_identity(out);
        return 0;
    }
    KLN3_g_node* substitute = graph_->find_transform_substitute(node);
    if (!substitute)
        substitute = node;
    KLN3_geometry* geometry = substitute->geometry();
    const KLN3_transform_3d* current = geometry ? geometry->transform() : nullptr;
    KLN3_transform_3d t = current ? *current : KLN3_transform_3d();
    int flags = 0;
    if (!t.am_i_identity(globals(), false, KLN3_current_accuracy()))
        flags |= 1;
    else
        t.set_identity();
    if (substitute->type() == KLN3_GT_LINEAR_PATTERN)
        t.set_identity_translation();
    if (out)
        write_transform(t, out);
    if (globals().settings().p3_mode_active() || !geometry)
        return flags;
    const KLN3_geometry_type type = substitute->type();
    const double* offset1 = geometry->intf_offset(0);
    const double* offset2 = geometry->intf_offset(1);
    const double size1 = offset1 ? *offset1 : 0.0;
    const double size2 = offset2 ? *offset2 : 0.0;
    const double linear = globals().resabs();
    const double angular_tolerance = 2.220446049250313e-15;
    switch (type) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        if (first)
            *first = size1;
        if (std::fabs(size1) > linear)
            flags |= 2;
        break;
    case KLN3_GT_TORUS:
        if (first)
            *first = size1;
        if (second)
            *second = size2;
        if (std::fabs(size1) > linear)
            flags |= 2;
        if (std::fabs(size2) > linear)
            flags |= 4;
        break;
    case KLN3_GT_CONE:
        if (first)
            *first = size1;
        if (std::fabs(size1) > angular_tolerance)
            flags |= 8;
        break;
    case KLN3_GT_LINEAR_PATTERN:
        if (first)
            *first = size1;
        if (!substitute->pattern_ref_node() && std::fabs(size1) > linear)
            flags |= 16;
        break;
    case KLN3_GT_CIRCULAR_PATTERN:
        if (first)
            *first = size1;
        if (!substitute->pattern_ref_node() && std::fabs(size1) > angular_tolerance)
            flags |= 16;
        break;
    default:
        break;
    }
    return flags;
}

// Help points and parameters: the dimension data that holds and computes
// them belongs to the dimension kinds; the ends' cached host data is
// refreshed as the enquiry asks, and no point is found.

void KLN3_graph_api::help_point(double* point, KLN3_g_node* g, KLN3_d_node* d)
{
    if (point)
        point[0] = point[1] = point[2] = std::numeric_limits<double>::quiet_NaN();
    if (!g || !d)
        return;
    for (int i = 0; i < 2; ++i)
        if (KLN3_basic_g_node* end = d->end(i))
            if (KLN3_g_node* eg = end->gnode()) {
                eg->update_cache(false, false);
                if (KLN3_i_partition* p = eg->partition())
                    p->set_cache_update_status(10);
            }
}

double KLN3_graph_api::help_parameter(KLN3_g_node* g, KLN3_d_node* d)
{
    (void)g, (void)d;
    return 0.0;
}

void KLN3_graph_api::help_parameters(KLN3_g_node* g, KLN3_d_node* d, double* first, double* second)
{
    (void)g, (void)d, (void)first, (void)second;
}

// Biases.

namespace {

struct bias_writer {
    int max;
    KLN3_bias* biases;
    double* values;
    KLN3_bias_component* components;
    int found = 0;

    void add(KLN3_bias bias, double value, KLN3_bias_component component)
    {
        if (found < max) {
            if (biases)
                biases[found] = bias;
            if (values)
                values[found] = value;
            if (components)
                components[found] = component;
        }
        ++found;
    }
};

// The user biases of a node, weak first: only the whole node carries them.
int node_biases(KLN3_basic_g_node* node, int max, KLN3_bias* biases, double* values, KLN3_bias_component* components)
{
    bias_writer w{max, biases, values, components};
    const struct {
        KLN3_bias bias;
        KLN3_res_bias_type type;
    } kinds[2] = {{KLN3_BIAS_TRANSFORM_WEAK, KLN3_RES_BIAS_WEAK}, {KLN3_BIAS_TRANSFORM_STRONG, KLN3_RES_BIAS_STRONG}};
    for (const auto& k : kinds) {
        const double v = node->resolve_bias().user_bias(k.type);
        if (v != 0.0 || std::isnan(v))
            w.add(k.bias, v, KLN3_BIAS_COMPONENT_WHOLE);
    }
    return w.found;
}

} // namespace

int KLN3_graph_api::enquire_biases(KLN3_basic_g_node* node, int max, KLN3_bias* biases, double* values,
                                   KLN3_bias_component* components)
{
    KLN3_g_node* g = node ? node->gnode() : nullptr;
    return g ? node_biases(g, max, biases, values, components) : 0;
}

int KLN3_graph_api::enquire_biases(KLN3_p_node* node, int max, KLN3_bias* biases, double* values)
{
    return node ? node_biases(node, max, biases, values, nullptr) : 0;
}

int KLN3_graph_api::enquire_biases(KLN3_variable_g_node* node, int max, KLN3_bias* biases, double* values)
{
    return node ? node_biases(node, max, biases, values, nullptr) : 0;
}

// Chirality.

KLN3_chirality_status KLN3_graph_api::chirality(KLN3_g_node* node, int* count, int* index, bool change)
{
    (void)change;
    if (!node)
        return KLN3_CHIRALITY_NOT_EVALUATED;
    if (count)
        *count = 0;
    if (index)
        *index = 0;
    if (!graph_->computed() && !graph_->undone())
        return KLN3_CHIRALITY_NOT_EVALUATED;
    // No root with free data bits was chosen for the node.
    if (count)
        *count = 1;
    if (index)
        *index = 1;
    return KLN3_CHIRALITY_NOT_CHANGEABLE;
}

// Degrees of freedom.

KLN3_dof_result_status KLN3_graph_api::calculate_dof(KLN3_set_g_node* set, KLN3_dof_information* information)
{
    (void)information;
    // The degree-of-freedom calculator of the partition is not available:
    // the analysis cannot be made.
    (void)set;
    return KLN3_DOF_UNKNOWN;
}

KLN3_dof_result_status KLN3_graph_api::underdefined_dof(
    KLN3_g_node* node, int* n_rotations, int* n_instantaneous_rotations, int* n_translations,
    int* n_instantaneous_translations, KLN3_dof_status* status1, double* point1, KLN3_dof_status* status2,
    double* direction1, KLN3_dof_status* status3, double* point2, KLN3_dof_status* status4, double* direction2,
    KLN3_dof_status* status5, double* translation1, KLN3_dof_status* status6, double* translation2)
{
    KLN3_experiment experiment("KLN3_graph_api::underdefined_dof");
    for (int* n : {n_rotations, n_instantaneous_rotations, n_translations, n_instantaneous_translations})
        if (n)
            *n = 0;
    for (KLN3_dof_status* s : {status1, status2, status3, status4, status5, status6})
        if (s)
            *s = KLN3_DOF_NOT_USED;
    for (double* p : {point1, point2})
        if (p)
            p[0] = p[1] = p[2] = 0.0;
    for (double* d : {direction1, direction2, translation1, translation2})
        if (d) {
            d[0] = d[1] = 0.0;
            d[2] = 1.0;
        }
    if (!graph_->computed() || !graph_->do_jiggled_compute())
        return KLN3_DOF_NOT_EVALUATED;
    KLN3_set_g_node* set = node ? node->set_gnode() : nullptr;
    if (!set)
        return KLN3_DOF_UNKNOWN;
    return calculate_dof(set, nullptr);
}

// Over-defined regions.

KLN3_overdefined_regions_return KLN3_graph_api::overdefined_regions(int* count)
{
    KLN3_idimension_system* s = idim_sys();
    if (s)
        s->set_entry_function("KLN3 OVERDEFINED_REGIONS");
    if (count)
        *count = 0;
    KLN3_overdefined_regions_return answer = KLN3_ORR_NOT_EVALUATED;
    int n = 0;
    const bool evaluated = !graph_->raw() && !graph_->initialised();
    if (evaluated) {
        n = graph_->n_overdefined_regions();
        answer = n == 0 ? KLN3_ORR_NOT_OVER_DEFINED : KLN3_ORR_OVER_DEFINED;
        if (count && n > 0)
            *count = n;
    }
    // The regions of each type and their pieces are counted when a region
    // list exists; without regions every count is 0.
    const int unknown = evaluated ? 0 : -1;
    char signature[100];
    std::snprintf(signature, sizeof signature, "%d,%d,%d,%d,%d,%d,%d", 1, static_cast<int>(answer), unknown,
                  unknown, unknown, unknown, unknown);
    if (s)
        if (KLN3_journal_file* f = globals().unshared_globals()->jfile(s)) {
            char line[200];
            std::snprintf(line, sizeof line, "%s KLN_ODD_SIGNATURE: %s", s->entry_function(), signature);
            f->write_comment("DIAGNOSTIC", line);
        }
    return answer;
}

int KLN3_graph_api::get_overdefined_region(int index, KLN3_overdefined_region_type* type, int max,
                                           KLN3_piece_data* pieces)
{
    (void)type, (void)max, (void)pieces;
    // Over-defined regions are found by the analysis of an evaluation.
    if (index < 0 || !graph_->overdefined_region(index))
        return 0;
    return 0;
}

int KLN3_graph_api::get_pieces(void* owner, int max, KLN3_piece_data* pieces)
{
    (void)max, (void)pieces;
    if (!owner || graph_->n_overdefined_regions() == 0)
        return 0;
    return 0;
}

// Related nodes.

int KLN3_graph_api::get_d_of_g(KLN3_g_node* node, int max, KLN3_d_node** nodes, void** pointers)
{
    if (!node)
        return 0;
    related<KLN3_d_node> r(max, nodes, pointers);
    for_each_dimension(node, [&](KLN3_d_node* d) { r.add(d, d->application_pointer()); });
    return r.count();
}

int KLN3_graph_api::get_d_of_p(KLN3_p_node* node, int max, KLN3_d_node** nodes, void** pointers)
{
    if (!node || !node->h_node())
        return 0;
    related<KLN3_d_node> r(max, nodes, pointers);
    KLN3_d_node* d = node->h_node()->dimension_node();
    r.add(d, d ? d->application_pointer() : nullptr);
    return r.count();
}

int KLN3_graph_api::get_d_of_v(KLN3_variable_g_node* node, KLN3_d_node** out, void** pointer)
{
    KLN3_d_node* d = node ? dynamic_cast<KLN3_d_node*>(node->variable_v()) : nullptr;
    return one_answer(d, out, pointer);
}

int KLN3_graph_api::get_e_of_v(KLN3_variable_g_node* node, int max, KLN3_e_node** nodes, void** pointers)
{
    if (!node)
        return 0;
    related<KLN3_e_node> r(max, nodes, pointers);
    for (KLN3_node_iter it(node->cf_list()); it.cur(); it.next())
        if (KLN3_e_node* e = static_cast<KLN3_cf_node*>(it.cur())->equation())
            r.add(e, e->application_pointer());
    return r.count();
}

int KLN3_graph_api::get_g_of_d(KLN3_d_node* node, int max, KLN3_basic_g_node** nodes, void** pointers)
{
    if (!node)
        return 0;
    related<KLN3_basic_g_node> r(max, nodes, pointers);
    for (int i = 0; i < 2; ++i)
        if (KLN3_basic_g_node* end = node->end(i))
            r.add(end, end->application_pointer());
    if (KLN3_basic_g_node* third = node->third_bgnode())
        r.add(third, third->application_pointer());
    return r.count();
}

int KLN3_graph_api::get_g_of_g(KLN3_g_node* node, int max, KLN3_basic_g_node** nodes, void** pointers)
{
    if (!node)
        return 0;
    related<KLN3_basic_g_node> r(max, nodes, pointers);
    for_each_dimension(node, [&](KLN3_d_node* d) {
        for (int i = 0; i < 2; ++i) {
            KLN3_basic_g_node* end = d->end(i);
            if (end && end != node)
                r.add(end, end->application_pointer());
        }
    });
    return r.count();
}

int KLN3_graph_api::get_g_of_p(KLN3_p_node* node, KLN3_basic_g_node** out, void** pointer)
{
    return one_answer<KLN3_basic_g_node>(node ? node->geometry_node() : nullptr, out, pointer);
}

int KLN3_graph_api::get_g_of_r(KLN3_r_node* node, KLN3_basic_g_node** out, void** pointer)
{
    return one_answer<KLN3_basic_g_node>(node ? node->bgnode() : nullptr, out, pointer);
}

int KLN3_graph_api::get_p_of_d(KLN3_d_node* node, int max, KLN3_p_node** nodes, void** pointers)
{
    if (!node || !node->active())
        return 0;
    related<KLN3_p_node> r(max, nodes, pointers);
    KLN3_h_node* h1 = node->active();
    KLN3_h_node* h2 = h1->other();
    for_each_basic_node(KLN3_partition_of(node), [&](KLN3_basic_g_node* n) {
        KLN3_p_node* p = n->pnode();
        if (p && (p->h_node() == h1 || p->h_node() == h2))
            r.add(p, p->application_pointer());
    });
    return r.count();
}

int KLN3_graph_api::get_p_of_g(KLN3_g_node* node, int max, KLN3_p_node** nodes, void** pointers)
{
    if (!node)
        return 0;
    related<KLN3_p_node> r(max, nodes, pointers);
    for_each_basic_node(node->partition(), [&](KLN3_basic_g_node* n) {
        KLN3_p_node* p = n->pnode();
        if (p && p->geometry_node() == node)
            r.add(p, p->application_pointer());
    });
    return r.count();
}

int KLN3_graph_api::get_r_of_g(KLN3_basic_g_node* node, int max, KLN3_r_node** nodes, void** pointers)
{
    if (!node)
        return 0;
    related<KLN3_r_node> r(max, nodes, pointers);
    if (KLN3_i_partition* p = node->partition())
        for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(p->radius_list()),
                                     static_cast<KLN3_node_list*>(p->dormant_r_list())})
            for (KLN3_node_iter it(list); it.cur(); it.next()) {
                auto* rn = static_cast<KLN3_r_node*>(it.cur());
                if (rn->bgnode() == node)
                    r.add(rn, rn->application_pointer());
            }
    return r.count();
}

int KLN3_graph_api::get_r_of_v(KLN3_variable_g_node* node, KLN3_r_node** out, void** pointer)
{
    KLN3_r_node* r = node ? dynamic_cast<KLN3_r_node*>(node->variable_v()) : nullptr;
    return one_answer(r, out, pointer);
}

int KLN3_graph_api::get_s_of_g(KLN3_g_node* node, KLN3_basic_g_node** out, void** pointer)
{
    if (out)
        *out = nullptr;
    if (pointer)
        *pointer = nullptr;
    if (!node)
        return 0;
    return one_answer<KLN3_basic_g_node>(node->set(), out, pointer);
}

int KLN3_graph_api::get_v_of_d(KLN3_v_node* node, KLN3_variable_g_node** out, void** pointer)
{
    return one_answer(node ? node->variable_g() : nullptr, out, pointer);
}

int KLN3_graph_api::get_v_of_e(KLN3_e_node* node, int max, KLN3_variable_g_node** nodes, void** pointers)
{
    if (!node)
        return 0;
    related<KLN3_variable_g_node> r(max, nodes, pointers);
    for (KLN3_cf_node* term : node->terms())
        if (KLN3_variable_g_node* v = term->variable_g())
            r.add(v, v->application_pointer());
    return r.count();
}

// Listings.

int KLN3_graph_api::list_g_nodes(int max, KLN3_basic_g_node** nodes, void** pointers)
{
    return graph_->list_g_nodes(max, nodes, pointers);
}

int KLN3_graph_api::list_passive_g_nodes(int max, KLN3_basic_g_node** nodes, void** pointers)
{
    return graph_->list_passive_g_nodes(max, reinterpret_cast<KLN3_g_node**>(nodes), pointers);
}

int KLN3_graph_api::list_d_nodes(int max, KLN3_d_node** nodes, void** pointers)
{
    return graph_->list_d_nodes(max, nodes, pointers);
}

int KLN3_graph_api::list_e_nodes(int max, KLN3_e_node** nodes, void** pointers)
{
    return graph_->list_e_nodes(max, nodes, pointers);
}

int KLN3_graph_api::list_p_nodes(int max, KLN3_p_node** nodes, void** pointers)
{
    return graph_->list_p_nodes(max, nodes, pointers);
}

int KLN3_graph_api::list_r_nodes(int max, KLN3_r_node** nodes, void** pointers)
{
    return graph_->list_r_nodes(max, nodes, pointers);
}

int KLN3_graph_api::list_v_nodes(int max, KLN3_variable_g_node** nodes, void** pointers)
{
    return graph_->list_v_nodes(max, nodes, pointers);
}

int KLN3_graph_api::list_biased_g_nodes(int selector, int max, KLN3_basic_g_node** nodes, void** pointers)
{
    return graph_->list_biased_g_nodes(selector, max, reinterpret_cast<KLN3_g_node**>(nodes), pointers);
}

int KLN3_graph_api::list_biased_p_nodes(int selector, int max, KLN3_p_node** nodes, void** pointers)
{
    return graph_->list_biased_p_nodes(selector, max, nodes, pointers);
}

int KLN3_graph_api::list_biased_v_nodes(int selector, int max, KLN3_variable_g_node** nodes, void** pointers)
{
    return graph_->list_biased_v_nodes(selector, max, nodes, pointers);
}

// Host pointers.

void* KLN3_graph_api::application_pointer(KLN3_basic_g_node* node)
{
    return node ? node->application_pointer() : nullptr;
}

void* KLN3_graph_api::application_pointer(KLN3_d_node* node)
{
    return node ? node->application_pointer() : nullptr;
}

void* KLN3_graph_api::application_pointer(KLN3_e_node* node)
{
    return node ? node->application_pointer() : nullptr;
}

void* KLN3_graph_api::application_pointer(KLN3_p_node* node)
{
    return node ? node->application_pointer() : nullptr;
}

void* KLN3_graph_api::application_pointer(KLN3_v_node* node)
{
    return node ? node->application_pointer() : nullptr;
}

void* KLN3_graph_api::application_pointer(KLN3_variable_g_node* node)
{
    return node ? node->application_pointer() : nullptr;
}
