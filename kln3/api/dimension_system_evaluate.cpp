// The public operations that solve the model: evaluation, re-evaluation,
// dragging in its public forms, move-and-evaluate, the older entry points,
// undo, the next kind of re-evaluation and the satisfaction checks. Each
// member frames the call and forwards to the graph API (a satisfaction
// check of one node asks the node itself).

#include "kln3/api/facade_support.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/base/user_settings.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/r_node.h"

namespace {

const double* matrix(double (*const transform)[4])
{
    return transform ? &transform[0][0] : nullptr;
}

jarray_jtransform_ptr transforms_of(double (**transforms)[4], int n)
{
    return jarray_jtransform_ptr{transforms, n};
}

jarray_double doubles(const double* values, int n)
{
    return jarray_double{values, n};
}

// The dynamic-undo switch of the geometry globals is off for the length of
// an older entry point's call.
class no_dynamic_undo {
public:
    explicit no_dynamic_undo(KLN3_dimension_system* system) : g3_(&system->implementation()->geometry_data)
    {
        g3_->dynamic_undo_enabled = false;
    }
    ~no_dynamic_undo() { g3_->dynamic_undo_enabled = true; }
    no_dynamic_undo(const no_dynamic_undo&) = delete;
    no_dynamic_undo& operator=(const no_dynamic_undo&) = delete;

private:
    KLN3_g3_unshared_globals* g3_;
};

} // namespace

void KLN3_dimension_system::evaluate(KLN3_evaluate_mode mode)
{
    KLN3_public_call call(this, "KLN3_evaluate");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << mode << jendl;
    KLN3_api_of(this)->evaluate(mode, 0, nullptr);
    if (call.journalling())
        r << mode << jendl;
}

void KLN3_dimension_system::evaluate(int count, g_node** nodes, KLN3_evaluate_mode mode)
{
    KLN3_public_call call(this, "KLN3_evaluate2");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << count << jhandles(nodes, count) << mode << jendl;
    KLN3_api_of(this)->evaluate(mode, count, KLN3_nodes_of(nodes));
    if (call.journalling())
        r << count << jhandles(nodes, count) << mode << jendl;
}

KLN3_solve_type KLN3_dimension_system::re_evaluate(int flag, KLN3_evaluate_mode mode)
{
    KLN3_public_call call(this, "KLN3_re_evaluate");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        boolean(r, flag) << mode << jendl;
    const KLN3_solve_type result = KLN3_api_of(this)->re_evaluate(flag != 0, mode, 0, nullptr);
    if (call.journalling())
        boolean(r, flag) << mode << returning << result << jendl;
    return result;
}

KLN3_solve_type KLN3_dimension_system::re_evaluate(int count, g_node** nodes, int flag, KLN3_evaluate_mode mode)
{
    KLN3_public_call call(this, "KLN3_re_evaluate2");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        boolean(r << count << jhandles(nodes, count), flag) << mode << jendl;
    const KLN3_solve_type result = KLN3_api_of(this)->re_evaluate(flag != 0, mode, count, KLN3_nodes_of(nodes));
    if (call.journalling())
        boolean(r << count << jhandles(nodes, count), flag) << mode << returning << result << jendl;
    return result;
}

KLN3_solve_type KLN3_dimension_system::next_re_evaluate_type(int count, g_node** nodes, KLN3_evaluate_mode mode)
{
    KLN3_public_call call(this, "KLN3_next_re_evaluate_type");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << count << jhandles(nodes, count) << mode << jendl;
    const KLN3_solve_type result = KLN3_api_of(this)->next_re_evaluate_type(count, KLN3_nodes_of(nodes), mode);
    if (call.journalling())
        r << count << jhandles(nodes, count) << mode << returning << result << jendl;
    return result;
}

int KLN3_dimension_system::old_re_evaluate(int flag)
{
    KLN3_public_call call(this, "KLN3_old_re_evaluate");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        boolean(r, flag) << jendl;
    int result = 0;
    {
        no_dynamic_undo off(this);
        result = static_cast<int>(KLN3_api_of(this)->re_evaluate(flag != 0, KLN3_EVALUATE_STANDARD, 0, nullptr));
    }
    if (call.journalling())
        boolean(boolean(r, flag) << returning, result) << jendl;
    return result;
}

void KLN3_dimension_system::undo_evaluation(KLN3_undo_mode mode)
{
    KLN3_public_call call(this, "KLN3_undo_evaluation");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << mode << jendl;
    KLN3_api_of(this)->undo(mode);
    if (call.journalling())
        r << mode << jendl;
}

KLN3_solve_type KLN3_dimension_system::dynamic_evaluate(int count, g_node** nodes, double (*const transform)[4],
                                                        KLN3_drag_result* result, KLN3_drag_transformation kind,
                                                        KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_public_call call(this, "KLN3_dynamic_evaluate");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        transform3(r << count << jhandles(nodes, count), matrix(transform))
            << jptr(result) << kind << mode << option << jendl;
    const KLN3_solve_type answer = KLN3_api_of(this)->dynamic_evaluate(count, KLN3_nodes_of(nodes), transform, result,
                                                                      kind, mode, option);
    if (call.journalling())
        contents(transform3(r << count << jhandles(nodes, count), matrix(transform)), result)
            << kind << mode << option << returning << answer << jendl;
    return answer;
}

KLN3_solve_type KLN3_dimension_system::dynamic_evaluate(int count, g_node** nodes, int count2, g_node** nodes2,
                                                        double (**transforms)[4], KLN3_drag_result* result,
                                                        KLN3_drag_transformation kind, KLN3_drag_mode mode,
                                                        KLN3_drag_option option)
{
    KLN3_public_call call(this, "KLN3_dynamic_evaluate2");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << count << jhandles(nodes, count) << count2 << jhandles(nodes2, count2)
                 << transforms_of(transforms, count);
    };
    if (call.journalling())
        args(r) << jptr(result) << kind << mode << option << jendl;
    const KLN3_solve_type answer = KLN3_api_of(this)->dynamic_evaluate(
        count, KLN3_nodes_of(nodes), count2, KLN3_nodes_of(nodes2), transforms, result, kind, mode, option);
    if (call.journalling())
        contents(args(r), result) << kind << mode << option << returning << answer << jendl;
    return answer;
}

KLN3_solve_type KLN3_dimension_system::dynamic_evaluate(int count, g_node** nodes, int count2, g_node** nodes2,
                                                        double (**transforms)[4], double* radii,
                                                        KLN3_drag_result* result, KLN3_drag_transformation* kinds,
                                                        KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_public_call call(this, "KLN3_dynamic_evaluate3");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << count << jhandles(nodes, count) << count2 << jhandles(nodes2, count2)
                 << transforms_of(transforms, count) << doubles(radii, count);
    };
    if (call.journalling())
        args(r) << jptr(result) << jarray_drag_transformation{kinds, count} << mode << option << jendl;
    const KLN3_solve_type answer = KLN3_api_of(this)->dynamic_evaluate(
        count, KLN3_nodes_of(nodes), count2, KLN3_nodes_of(nodes2), transforms, radii, result, kinds, mode, option);
    if (call.journalling())
        contents(args(r), result) << jarray_drag_transformation{kinds, count} << mode << option << returning
                                  << answer << jendl;
    return answer;
}

KLN3_solve_type KLN3_dimension_system::dynamic_evaluate(int count, g_node** nodes, g_node** nodes2, double* values,
                                                        KLN3_drag_transformation* kinds, KLN3_drag_option* options,
                                                        KLN3_drag_result* result, KLN3_drag_mode mode)
{
    KLN3_public_call call(this, "KLN3_dynamic_evaluate4");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << count << jhandles(nodes, count) << jhandles(nodes2, count) << doubles(values, count)
                 << jarray_drag_transformation{kinds, count} << jarray_drag_option{options, count};
    };
    if (call.journalling())
        args(r) << jptr(result) << mode << jendl;
    const KLN3_solve_type answer = KLN3_api_of(this)->dynamic_evaluate(
        count, KLN3_nodes_of(nodes), KLN3_nodes_of(nodes2), values, nullptr, nullptr, kinds, options, result, mode);
    if (call.journalling())
        contents(args(r), result) << mode << returning << answer << jendl;
    return answer;
}

KLN3_solve_type KLN3_dimension_system::dynamic_evaluate(int count, g_node** nodes, g_node** nodes2, double* values,
                                                        p_node** pnodes, double* pvalues,
                                                        KLN3_drag_transformation* kinds, KLN3_drag_option* options,
                                                        KLN3_drag_result* result, KLN3_drag_mode mode)
{
    KLN3_public_call call(this, "KLN3_dynamic_evaluate5");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << count << jhandles(nodes, count) << jhandles(nodes2, count) << doubles(values, count)
                 << jhandles(pnodes, count) << doubles(pvalues, count) << jarray_drag_transformation{kinds, count}
                 << jarray_drag_option{options, count};
    };
    if (call.journalling())
        args(r) << jptr(result) << mode << jendl;
    const KLN3_solve_type answer =
        KLN3_api_of(this)->dynamic_evaluate(count, KLN3_nodes_of(nodes), KLN3_nodes_of(nodes2), values,
                                            KLN3_nodes_of(pnodes), pvalues, kinds, options, result, mode);
    if (call.journalling())
        contents(args(r), result) << mode << returning << answer << jendl;
    return answer;
}

KLN3_solve_type KLN3_dimension_system::dynamic_evaluate(g_node* g, double* const ray_a, double* const ray_b,
                                                        KLN3_drag_result* result, KLN3_drag_mode mode,
                                                        KLN3_drag_option option)
{
    KLN3_public_call call(this, "KLN3_dynamic_evaluate_ray");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << jptr(g) << doubles(ray_a, 3) << doubles(ray_b, 3);
    };
    if (call.journalling())
        args(r) << jptr(result) << mode << option << jendl;
    const KLN3_solve_type answer =
        KLN3_api_of(this)->dynamic_evaluate(geometry_node_of(g), ray_a, ray_b, result, mode, option);
    if (call.journalling())
        contents(args(r), result) << mode << option << returning << answer << jendl;
    return answer;
}

KLN3_solve_type KLN3_dimension_system::dynamic_evaluate(int count, g_node** nodes, double* const ray_a,
                                                        double* const ray_b, KLN3_drag_result* result,
                                                        KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_public_call call(this, "KLN3_dynamic_evaluate_ray2");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << count << jhandles(nodes, count) << doubles(ray_a, 3) << doubles(ray_b, 3);
    };
    if (call.journalling())
        args(r) << jptr(result) << mode << option << jendl;
    const KLN3_solve_type answer =
        KLN3_api_of(this)->dynamic_evaluate(count, KLN3_nodes_of(nodes), ray_a, ray_b, result, mode, option);
    if (call.journalling())
        contents(args(r), result) << mode << option << returning << answer << jendl;
    return answer;
}

int KLN3_dimension_system::old_transform_and_evaluate(int count, g_node** nodes, double (*const transform)[4],
                                                      KLN3_drag_mode mode, KLN3_drag_result* result,
                                                      KLN3_drag_transformation kind)
{
    KLN3_public_call call(this, "KLN3_old_transform_and_evaluate");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return transform3(w << count << jhandles(nodes, count), matrix(transform)) << mode;
    };
    if (call.journalling())
        args(r) << jptr(result) << kind << jendl;
    int answer = 0;
    {
        no_dynamic_undo off(this);
        answer = KLN3_api_of(this)->dynamic_evaluate(count, KLN3_nodes_of(nodes), transform, result, kind, mode,
                                                     KLN3_DRAG_POSSIBLE) == KLN3_INCREMENTAL
                     ? 1
                     : 0;
    }
    if (call.journalling())
        boolean(contents(args(r), result) << kind << returning, answer) << jendl;
    return answer;
}

int KLN3_dimension_system::old_transform_and_evaluate(g_node* g, double* const ray_a, double* const ray_b,
                                                      KLN3_drag_mode mode, KLN3_drag_result* result)
{
    KLN3_public_call call(this, "KLN3_old_transform_and_evaluate_ray");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << jptr(g) << doubles(ray_a, 3) << doubles(ray_b, 3) << mode;
    };
    if (call.journalling())
        args(r) << jptr(result) << jendl;
    int answer = 0;
    {
        no_dynamic_undo off(this);
        answer = KLN3_api_of(this)->dynamic_evaluate(geometry_node_of(g), ray_a, ray_b, result, mode,
                                                     KLN3_DRAG_POSSIBLE) == KLN3_INCREMENTAL
                     ? 1
                     : 0;
    }
    if (call.journalling())
        boolean(contents(args(r), result) << returning, answer) << jendl;
    return answer;
}

KLN3_m_and_e_outcome KLN3_dimension_system::move_and_evaluate(int count, g_node** nodes, double (**transforms)[4],
                                                              double* values, KLN3_move_eval_mode mode)
{
    KLN3_public_call call(this, "KLN3_move_and_evaluate");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << count << jhandles(nodes, count) << transforms_of(transforms, count) << doubles(values, count)
                 << mode;
    };
    if (call.journalling())
        args(r) << jendl;
    const KLN3_m_and_e_outcome answer =
        KLN3_api_of(this)->move_and_evaluate(count, KLN3_nodes_of(nodes), transforms, values, mode);
    if (call.journalling())
        args(r) << returning << answer << jendl;
    return answer;
}

KLN3_m_and_e_outcome KLN3_dimension_system::move_and_evaluate(int count, g_node** nodes, double (**transforms)[4],
                                                              double* values, KLN3_move_eval_change* changes,
                                                              KLN3_move_eval_mode mode,
                                                              KLN3_m_and_e_outcome* outcomes)
{
    KLN3_public_call call(this, "KLN3_move_and_evaluate3");
    KLN3_journalling& r = call.record();
    const auto args = [&](KLN3_journalling& w) -> KLN3_journalling& {
        return w << count << jhandles(nodes, count) << transforms_of(transforms, count) << doubles(values, count)
                 << jarray_move_eval_change{changes, count} << mode << jarray_m_and_e_outcome{outcomes, count};
    };
    if (call.journalling())
        args(r) << jendl;
    const KLN3_m_and_e_outcome answer = KLN3_api_of(this)->move_and_evaluate(count, KLN3_nodes_of(nodes), transforms,
                                                                             values, changes, mode, outcomes);
    if (call.journalling())
        args(r) << returning << answer << jendl;
    return answer;
}

KLN3_satisfied_status KLN3_dimension_system::model_satisfied(int check_all, double linear_resolution,
                                                             double model_size)
{
    KLN3_public_call call(this, "KLN3_model_satisfied");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        boolean(r, check_all) << linear_resolution << model_size << jendl;
    const KLN3_satisfied_status answer =
        KLN3_api_of(this)->model_satisfied(check_all != 0, linear_resolution, model_size);
    if (call.journalling())
        boolean(r, check_all) << linear_resolution << model_size << returning << answer << jendl;
    return answer;
}

namespace {

// A value node measured against the caller's resolutions: the node is asked
// whether it holds, under those resolutions and with the geometries as the
// host placed them; no position changes and the host is told nothing.
KLN3_satisfied_status external_satisfied(KLN3_dimension_system* system, KLN3_v_node* node, double linear,
                                         double size)
{
    if (!KLN3_resolutions::valid(linear, size))
        return KLN3_SS_INVALID_RESOLUTION;
    if (!node)
        return KLN3_SS_NOT_SATISFIED;
    KLN3_kln3_globals& g = system->implementation()->globals;
    KLN3_temp_resolutions resolutions(g, linear, linear / size);
    KLN3_temp_apply_transforms as_placed(g, KLN3_AT_NONE);
    return node->satisfied(false) ? KLN3_SS_SATISFIED : KLN3_SS_NOT_SATISFIED;
}

template <typename Handle>
KLN3_satisfied_status framed_satisfied(KLN3_dimension_system* system, const char* name, Handle* handle,
                                       KLN3_v_node* node, double linear, double size)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(handle) << linear << size << jendl;
    const KLN3_satisfied_status answer = external_satisfied(system, node, linear, size);
    if (call.journalling())
        r << jptr(handle) << linear << size << returning << answer << jendl;
    return answer;
}

} // namespace

KLN3_satisfied_status KLN3_dimension_system::satisfied(d_node* d, double linear_resolution, double model_size)
{
    return framed_satisfied(this, "KLN3_satisfied_d", d, KLN3_node_of(d), linear_resolution, model_size);
}

KLN3_satisfied_status KLN3_dimension_system::satisfied(e_node* e, double linear_resolution, double model_size)
{
    return framed_satisfied(this, "KLN3_satisfied_e", e, KLN3_node_of(e), linear_resolution, model_size);
}

KLN3_satisfied_status KLN3_dimension_system::satisfied(r_node* r, double linear_resolution, double model_size)
{
    return framed_satisfied(this, "KLN3_satisfied_r", r, KLN3_node_of(r), linear_resolution, model_size);
}

// The flat functions.

void KLN3_evaluate(KLN3_dimension_system* system, KLN3_evaluate_mode mode)
{
    system->evaluate(mode);
}
void KLN3_evaluate_soft(KLN3_dimension_system* system, int count, g_node** nodes, KLN3_evaluate_mode mode)
{
    system->evaluate(count, nodes, mode);
}
KLN3_solve_type KLN3_re_evaluate(KLN3_dimension_system* system, int flag, KLN3_evaluate_mode mode)
{
    return system->re_evaluate(flag, mode);
}
KLN3_solve_type KLN3_re_evaluate_soft(KLN3_dimension_system* system, int count, g_node** nodes, int flag,
                                      KLN3_evaluate_mode mode)
{
    return system->re_evaluate(count, nodes, flag, mode);
}
KLN3_solve_type KLN3_next_re_evaluate_type(KLN3_dimension_system* system)
{
    return system->next_re_evaluate_type(0, nullptr, KLN3_EVALUATE_STANDARD);
}
KLN3_solve_type KLN3_next_re_evaluate_type2(KLN3_dimension_system* system, int count, g_node** nodes,
                                            KLN3_evaluate_mode mode)
{
    return system->next_re_evaluate_type(count, nodes, mode);
}
int KLN3_old_re_evaluate(KLN3_dimension_system* system, int flag)
{
    return system->old_re_evaluate(flag);
}
void KLN3_undo_evaluation(KLN3_dimension_system* system, KLN3_undo_mode mode)
{
    system->undo_evaluation(mode);
}
KLN3_solve_type KLN3_dynamic_evaluate(KLN3_dimension_system* system, int count, g_node** nodes,
                                      double (*const transform)[4], KLN3_drag_result* result,
                                      KLN3_drag_transformation kind, KLN3_drag_mode mode, KLN3_drag_option option)
{
    return system->dynamic_evaluate(count, nodes, transform, result, kind, mode, option);
}
KLN3_solve_type KLN3_dynamic_evaluate2(KLN3_dimension_system* system, int count, g_node** nodes, int count2,
                                       g_node** nodes2, double (**transforms)[4], KLN3_drag_result* result,
                                       KLN3_drag_transformation kind, KLN3_drag_mode mode, KLN3_drag_option option)
{
    return system->dynamic_evaluate(count, nodes, count2, nodes2, transforms, result, kind, mode, option);
}
KLN3_solve_type KLN3_dynamic_evaluate3(KLN3_dimension_system* system, int count, g_node** nodes, int count2,
                                       g_node** nodes2, double (**transforms)[4], double* radii,
                                       KLN3_drag_result* result, KLN3_drag_transformation* kinds,
                                       KLN3_drag_mode mode, KLN3_drag_option option)
{
    return system->dynamic_evaluate(count, nodes, count2, nodes2, transforms, radii, result, kinds, mode, option);
}
KLN3_solve_type KLN3_dynamic_evaluate4(KLN3_dimension_system* system, int count, g_node** nodes, g_node** nodes2,
                                       double* values, KLN3_drag_transformation* kinds, KLN3_drag_option* options,
                                       KLN3_drag_result* result, KLN3_drag_mode mode)
{
    return system->dynamic_evaluate(count, nodes, nodes2, values, kinds, options, result, mode);
}
KLN3_solve_type KLN3_dynamic_evaluate5(KLN3_dimension_system* system, int count, g_node** nodes, g_node** nodes2,
                                       double* values, p_node** pnodes, double* pvalues,
                                       KLN3_drag_transformation* kinds, KLN3_drag_option* options,
                                       KLN3_drag_result* result, KLN3_drag_mode mode)
{
    return system->dynamic_evaluate(count, nodes, nodes2, values, pnodes, pvalues, kinds, options, result, mode);
}
KLN3_solve_type KLN3_dynamic_evaluate_ray(KLN3_dimension_system* system, g_node* g, double* const ray_a,
                                          double* const ray_b, KLN3_drag_result* result, KLN3_drag_mode mode,
                                          KLN3_drag_option option)
{
    return system->dynamic_evaluate(g, ray_a, ray_b, result, mode, option);
}
KLN3_solve_type KLN3_dynamic_evaluate_ray2(KLN3_dimension_system* system, int count, g_node** nodes,
                                           double* const ray_a, double* const ray_b, KLN3_drag_result* result,
                                           KLN3_drag_mode mode, KLN3_drag_option option)
{
    return system->dynamic_evaluate(count, nodes, ray_a, ray_b, result, mode, option);
}
int KLN3_old_transform_and_evaluate(KLN3_dimension_system* system, int count, g_node** nodes,
                                    double (*const transform)[4], KLN3_drag_mode mode, KLN3_drag_result* result,
                                    KLN3_drag_transformation kind)
{
    return system->old_transform_and_evaluate(count, nodes, transform, mode, result, kind);
}
int KLN3_old_transform_and_evaluate_ray(KLN3_dimension_system* system, g_node* g, double* const ray_a,
                                        double* const ray_b, KLN3_drag_mode mode, KLN3_drag_result* result)
{
    return system->old_transform_and_evaluate(g, ray_a, ray_b, mode, result);
}
KLN3_m_and_e_outcome KLN3_move_and_evaluate(KLN3_dimension_system* system, int count, g_node** nodes,
                                            double (**transforms)[4], double* values, KLN3_move_eval_mode mode)
{
    return system->move_and_evaluate(count, nodes, transforms, values, mode);
}
KLN3_m_and_e_outcome KLN3_move_and_evaluate2(KLN3_dimension_system* system, int count, g_node** nodes,
                                             double (**transforms)[4], double* values, KLN3_move_eval_change* changes,
                                             KLN3_move_eval_mode mode)
{
    return system->move_and_evaluate(count, nodes, transforms, values, changes, mode, nullptr);
}
KLN3_m_and_e_outcome KLN3_move_and_evaluate3(KLN3_dimension_system* system, int count, g_node** nodes,
                                             double (**transforms)[4], double* values, KLN3_move_eval_change* changes,
                                             KLN3_move_eval_mode mode, KLN3_m_and_e_outcome* outcomes)
{
    return system->move_and_evaluate(count, nodes, transforms, values, changes, mode, outcomes);
}
KLN3_satisfied_status KLN3_model_satisfied(KLN3_dimension_system* system, int check_all, double linear_resolution,
                                           double model_size)
{
    return system->model_satisfied(check_all, linear_resolution, model_size);
}
KLN3_satisfied_status KLN3_satisfied_d(KLN3_dimension_system* system, d_node* d, double linear_resolution,
                                       double model_size)
{
    return system->satisfied(d, linear_resolution, model_size);
}
KLN3_satisfied_status KLN3_satisfied_e(KLN3_dimension_system* system, e_node* e, double linear_resolution,
                                       double model_size)
{
    return system->satisfied(e, linear_resolution, model_size);
}
KLN3_satisfied_status KLN3_satisfied_r(KLN3_dimension_system* system, r_node* r, double linear_resolution,
                                       double model_size)
{
    return system->satisfied(r, linear_resolution, model_size);
}
