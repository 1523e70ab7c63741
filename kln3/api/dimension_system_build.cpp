// The public operations that build and change a model: each member frames
// the call (its journal record, the entry and exit lines), converts the
// host's handles and forwards to the graph API. The flat functions take the
// system first and forward to the members.

#include "kln3/api/facade_support.h"
#include "kln3/base/idimension_system.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// The label as the graph API receives it: a copy ended at its first control
// character; null stays null.
std::unique_ptr<char[]> label_copy(const char* label)
{
    if (!label)
        return nullptr;
    std::size_t n = 0;
    while (label[n] && !std::iscntrl(static_cast<unsigned char>(label[n])))
        ++n;
    std::unique_ptr<char[]> copy(new char[n + 1]);
    std::memcpy(copy.get(), label, n);
    copy[n] = '\0';
    return copy;
}

KLN3_outcome bias_outcome(bool accepted)
{
    return accepted ? KLN3_OUTCOME_SUCCEEDED : KLN3_OUTCOME_INVALID_PARAMETERS;
}

// A member that adds a node: entry line with the arguments, exit line with
// the arguments and the new handle.
template <typename Handle, typename Args, typename Add>
Handle* framed_add(const KLN3_dimension_system* system, const char* name, Args write_args, Add add)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_args(r) << jendl;
    Handle* result = add();
    if (call.journalling())
        write_args(r) << returning << jptr(result) << jendl;
    return result;
}

// A member without a result: the arguments on both lines.
template <typename Args, typename Do>
void framed_void(const KLN3_dimension_system* system, const char* name, Args write_args, Do work)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_args(r) << jendl;
    work();
    if (call.journalling())
        write_args(r) << jendl;
}

} // namespace

// Adding nodes.

g_node* KLN3_dimension_system::add_g(void* geometry)
{
    return framed_add<g_node>(
        this, "KLN3_add_g", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(geometry); },
        [&] { return KLN3_g_handle_of(KLN3_api_of(this)->add_g(geometry, nullptr)); });
}

g_node* KLN3_dimension_system::add_pattern_array_g(void* geometry, int count, g_node** members)
{
    return framed_add<g_node>(
        this, "KLN3_add_pattern_array_g",
        [&](KLN3_journalling& r) -> KLN3_journalling& {
            return r << jptr(geometry) << jhandles(members, count) << count;
        },
        [&] {
            return KLN3_g_handle_of(
                KLN3_api_of(this)->add_pattern_array_g(geometry, count, KLN3_nodes_of(members), nullptr));
        });
}

d_node* KLN3_dimension_system::add_d(void* dimension, g_node* g1, g_node* g2)
{
    return framed_add<d_node>(
        this, "KLN3_add_d",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(dimension) << jptr(g1) << jptr(g2); },
        [&] {
            return KLN3_d_handle_of(
                KLN3_api_of(this)->add_d(dimension, geometry_node_of(g1), geometry_node_of(g2), nullptr));
        });
}

d_node* KLN3_dimension_system::add_d(void* dimension, g_node* g1, g_node* g2, g_node* g3)
{
    return framed_add<d_node>(
        this, "KLN3_add_d3",
        [&](KLN3_journalling& r) -> KLN3_journalling& {
            return r << jptr(dimension) << jptr(g1) << jptr(g2) << jptr(g3);
        },
        [&] {
            return KLN3_d_handle_of(KLN3_api_of(this)->add_d(dimension, geometry_node_of(g1), geometry_node_of(g2),
                                                              KLN3_node_of(g3), nullptr));
        });
}

d_node* KLN3_dimension_system::add_d(void* dimension, p_node* p1, p_node* p2)
{
    return framed_add<d_node>(
        this, "KLN3_add_dp",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(dimension) << jptr(p1) << jptr(p2); },
        [&] { return KLN3_d_handle_of(KLN3_api_of(this)->add_d(dimension, KLN3_node_of(p1), KLN3_node_of(p2))); });
}

d_node* KLN3_dimension_system::add_bounded_d(void* dimension, g_node* g1, g_node* g2)
{
    return framed_add<d_node>(
        this, "KLN3_add_bounded_d",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(dimension) << jptr(g1) << jptr(g2); },
        [&] {
            return KLN3_d_handle_of(
                KLN3_api_of(this)->add_bounded_d(dimension, geometry_node_of(g1), geometry_node_of(g2)));
        });
}

d_node* KLN3_dimension_system::add_info_d(void* dimension, g_node* g1, g_node* g2)
{
    return framed_add<d_node>(
        this, "KLN3_add_info_d",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(dimension) << jptr(g1) << jptr(g2); },
        [&] {
            return KLN3_d_handle_of(
                KLN3_api_of(this)->add_info_d(dimension, geometry_node_of(g1), geometry_node_of(g2), nullptr));
        });
}

r_node* KLN3_dimension_system::add_r(void* dimension, g_node* g)
{
    return framed_add<r_node>(
        this, "KLN3_add_r",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(dimension) << jptr(g); },
        [&] { return KLN3_r_handle_of(KLN3_api_of(this)->add_r(dimension, KLN3_node_of(g), nullptr)); });
}

e_node* KLN3_dimension_system::add_e(void* equation)
{
    return framed_add<e_node>(
        this, "KLN3_add_e", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(equation); },
        [&] { return KLN3_e_handle_of(KLN3_api_of(this)->add_e(equation)); });
}

e_node* KLN3_dimension_system::add_e(void* equation, double constant)
{
    return framed_add<e_node>(
        this, "KLN3_add_e_const",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(equation) << constant; },
        [&] { return KLN3_e_handle_of(KLN3_api_of(this)->add_e(equation, constant)); });
}

v_node* KLN3_dimension_system::add_v(void* variable)
{
    return framed_add<v_node>(
        this, "KLN3_add_v", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(variable); },
        [&] { return KLN3_v_handle_of(KLN3_api_of(this)->add_v(variable)); });
}

v_node* KLN3_dimension_system::add_v(void* variable, d_node* d)
{
    return framed_add<v_node>(
        this, "KLN3_add_vd",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(variable) << jptr(d); },
        [&] { return KLN3_v_handle_of(KLN3_api_of(this)->add_v(variable, KLN3_node_of(d))); });
}

v_node* KLN3_dimension_system::add_v(void* variable, r_node* r_handle)
{
    return framed_add<v_node>(
        this, "KLN3_add_vr",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(variable) << jptr(r_handle); },
        [&] { return KLN3_v_handle_of(KLN3_api_of(this)->add_v(variable, KLN3_node_of(r_handle))); });
}

namespace {

template <typename Coefficient>
int add_term(const KLN3_dimension_system* system, const char* name, Coefficient coefficient, e_node* e, v_node* v)
{
    KLN3_public_call call(system, name);
    KLN3_journalling& r = call.record();
    const auto journal_form = [](Coefficient c) {
        if constexpr (std::is_pointer_v<Coefficient>)
            return static_cast<const void*>(c);
        else
            return c;
    };
    if (call.journalling())
        r << journal_form(coefficient) << jptr(e) << jptr(v) << jendl;
    const int result = KLN3_api_of(system)->add_v_to_e(coefficient, KLN3_node_of(e), KLN3_node_of(v)) ? 1 : 0;
    if (call.journalling())
        boolean(r << journal_form(coefficient) << jptr(e) << jptr(v) << returning, result) << jendl;
    return result;
}

} // namespace

int KLN3_dimension_system::add_v_to_e(void* coefficient, e_node* e, v_node* v)
{
    return add_term(this, "KLN3_add_v_to_e", coefficient, e, v);
}

int KLN3_dimension_system::add_v_to_e(double coefficient, e_node* e, v_node* v)
{
    return add_term(this, "KLN3_add_v_to_e_value", coefficient, e, v);
}

p_node* KLN3_dimension_system::parameter_node(void* parameter, g_node* g, d_node* d)
{
    return framed_add<p_node>(
        this, "KLN3_parameter_node",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(parameter) << jptr(g) << jptr(d); },
        [&] {
            return KLN3_p_handle_of(KLN3_api_of(this)->parameter_node(parameter, geometry_node_of(g), KLN3_node_of(d)));
        });
}

// Changing and removing nodes.

void KLN3_dimension_system::erase(g_node* g)
{
    framed_void(
        this, "KLN3_erase_g", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(g); },
        [&] { KLN3_api_of(this)->erase(KLN3_node_of(g)); });
}

void KLN3_dimension_system::erase(d_node* d)
{
    framed_void(
        this, "KLN3_erase_d", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(d); },
        [&] { KLN3_api_of(this)->erase(KLN3_node_of(d)); });
}

void KLN3_dimension_system::erase(e_node* e)
{
    framed_void(
        this, "KLN3_erase_e", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(e); },
        [&] { KLN3_api_of(this)->erase(KLN3_node_of(e)); });
}

void KLN3_dimension_system::erase(r_node* r_handle)
{
    framed_void(
        this, "KLN3_erase_r", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(r_handle); },
        [&] { KLN3_api_of(this)->erase(KLN3_node_of(r_handle)); });
}

void KLN3_dimension_system::erase(p_node* p)
{
    framed_void(
        this, "KLN3_erase_p", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(p); },
        [&] { KLN3_api_of(this)->erase(KLN3_node_of(p)); });
}

void KLN3_dimension_system::erase(v_node* v)
{
    // The variable goes through the geometry-node form, which serves
    // variables too.
    framed_void(
        this, "KLN3_erase_v", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(v); },
        [&] { KLN3_api_of(this)->erase(static_cast<KLN3_basic_g_node*>(KLN3_node_of(v))); });
}

void KLN3_dimension_system::fix(g_node* g)
{
    framed_void(
        this, "KLN3_fix", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(g); },
        [&] { KLN3_api_of(this)->fix(KLN3_node_of(g)); });
}

void KLN3_dimension_system::fix(p_node* p)
{
    framed_void(
        this, "KLN3_fix_p", [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(p); },
        [&] { KLN3_api_of(this)->fix(KLN3_node_of(p)); });
}

void KLN3_dimension_system::change_pointer(g_node* g, void* geometry)
{
    framed_void(
        this, "KLN3_change_g_pointer",
        [&](KLN3_journalling& r) -> KLN3_journalling& { return r << jptr(g) << jptr(geometry); },
        [&] { KLN3_api_of(this)->change_app_pointer(KLN3_node_of(g), geometry, nullptr); });
}

int KLN3_dimension_system::move_to_set(g_node* g, g_node* set)
{
    KLN3_public_call call(this, "KLN3_move_to_set");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << jptr(set) << jendl;
    const int result = KLN3_api_of(this)->move_to_set(geometry_node_of(g), geometry_node_of(set)) ? 1 : 0;
    if (call.journalling())
        boolean(r << jptr(g) << jptr(set) << returning, result) << jendl;
    return result;
}

namespace {

template <typename Handle, typename Set>
void framed_label(const KLN3_dimension_system* system, const char* name, Handle* handle, const char* label, Set set)
{
    const std::unique_ptr<char[]> copy = label_copy(label);
    framed_void(
        system, name,
        [&](KLN3_journalling& r) -> KLN3_journalling& { return quote(r << jptr(handle), copy.get()); },
        [&] { set(copy.get()); });
}

} // namespace

void KLN3_dimension_system::set_label(g_node* g, const char* label)
{
    framed_label(this, "KLN3_set_g_label", g, label,
                 [&](const char* copy) { KLN3_api_of(this)->set_label(KLN3_node_of(g), copy); });
}

void KLN3_dimension_system::set_label(d_node* d, const char* label)
{
    framed_label(this, "KLN3_set_d_label", d, label,
                 [&](const char* copy) { KLN3_api_of(this)->set_label(KLN3_node_of(d), copy); });
}

void KLN3_dimension_system::set_label(e_node* e, const char* label)
{
    framed_label(this, "KLN3_set_e_label", e, label,
                 [&](const char* copy) { KLN3_api_of(this)->set_label(KLN3_node_of(e), copy); });
}

void KLN3_dimension_system::set_label(r_node* r_handle, const char* label)
{
    framed_label(this, "KLN3_set_r_label", r_handle, label,
                 [&](const char* copy) { KLN3_api_of(this)->set_label(KLN3_node_of(r_handle), copy); });
}

void KLN3_dimension_system::set_label(p_node* p, const char* label)
{
    framed_label(this, "KLN3_set_p_label", p, label,
                 [&](const char* copy) { KLN3_api_of(this)->set_label(KLN3_node_of(p), copy); });
}

void KLN3_dimension_system::set_label(v_node* v, const char* label)
{
    framed_label(this, "KLN3_set_v_label", v, label, [&](const char* copy) {
        KLN3_api_of(this)->set_label(static_cast<KLN3_basic_g_node*>(KLN3_node_of(v)), copy);
    });
}

// Solving biases.

KLN3_outcome KLN3_dimension_system::add_bias(g_node* g, KLN3_bias bias, double value, KLN3_bias_component component)
{
    KLN3_public_call call(this, "KLN3_add_bias_to_g");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(g) << bias << value << component << jendl;
    const KLN3_outcome result = bias_outcome(KLN3_api_of(this)->add_bias(KLN3_node_of(g), bias, value, component));
    if (call.journalling())
        r << jptr(g) << bias << value << component << returning << result << jendl;
    return result;
}

KLN3_outcome KLN3_dimension_system::add_bias(p_node* p, KLN3_bias bias, double value)
{
    KLN3_public_call call(this, "KLN3_add_bias_to_p");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(p) << bias << value << jendl;
    const KLN3_outcome result = bias_outcome(KLN3_api_of(this)->add_bias(KLN3_node_of(p), bias, value));
    if (call.journalling())
        r << jptr(p) << bias << value << returning << result << jendl;
    return result;
}

KLN3_outcome KLN3_dimension_system::add_bias(v_node* v, KLN3_bias bias, double value)
{
    KLN3_public_call call(this, "KLN3_add_bias_to_v");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << jptr(v) << bias << value << jendl;
    const KLN3_outcome result = bias_outcome(KLN3_api_of(this)->add_bias(KLN3_node_of(v), bias, value));
    if (call.journalling())
        r << jptr(v) << bias << value << returning << result << jendl;
    return result;
}

KLN3_outcome KLN3_dimension_system::remove_all_bias(int flag)
{
    KLN3_public_call call(this, "KLN3_remove_all_bias");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << flag << jendl;
    KLN3_api_of(this)->remove_all_solving_biases(flag);
    const KLN3_outcome result = KLN3_OUTCOME_SUCCEEDED;
    if (call.journalling())
        r << flag << returning << result << jendl;
    return result;
}

KLN3_outcome KLN3_dimension_system::use_bias(int use)
{
    KLN3_public_call call(this, "KLN3_use_bias");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << use << jendl;
    // A change of the use of biases makes the next evaluation a full one.
    KLN3_kln3_globals& g = implementation_->globals;
    if (g.settings().apply_biases() != use) {
        if (KLN3_idimension_system* s = implementation_->idimension_system())
            s->initialise();
        g.set_apply_biases(use);
    }
    const KLN3_outcome result = KLN3_OUTCOME_SUCCEEDED;
    if (call.journalling())
        r << use << returning << result << jendl;
    return result;
}

// The flat functions.

g_node* KLN3_add_g(KLN3_dimension_system* system, void* geometry)
{
    return system->add_g(geometry);
}
g_node* KLN3_add_pattern_array_g(KLN3_dimension_system* system, void* geometry, int count, g_node** members)
{
    return system->add_pattern_array_g(geometry, count, members);
}
d_node* KLN3_add_d(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2)
{
    return system->add_d(dimension, g1, g2);
}
d_node* KLN3_add_d3(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2, g_node* g3)
{
    return system->add_d(dimension, g1, g2, g3);
}
d_node* KLN3_add_dp(KLN3_dimension_system* system, void* dimension, p_node* p1, p_node* p2)
{
    return system->add_d(dimension, p1, p2);
}
d_node* KLN3_add_bounded_d(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2)
{
    return system->add_bounded_d(dimension, g1, g2);
}
d_node* KLN3_add_info_d(KLN3_dimension_system* system, void* dimension, g_node* g1, g_node* g2)
{
    return system->add_info_d(dimension, g1, g2);
}
r_node* KLN3_add_r(KLN3_dimension_system* system, void* dimension, g_node* g)
{
    return system->add_r(dimension, g);
}
e_node* KLN3_add_e(KLN3_dimension_system* system, void* equation)
{
    return system->add_e(equation);
}
e_node* KLN3_add_e_const(KLN3_dimension_system* system, void* equation, double constant)
{
    return system->add_e(equation, constant);
}
v_node* KLN3_add_v(KLN3_dimension_system* system, void* variable)
{
    return system->add_v(variable);
}
v_node* KLN3_add_vd(KLN3_dimension_system* system, void* variable, d_node* d)
{
    return system->add_v(variable, d);
}
v_node* KLN3_add_vr(KLN3_dimension_system* system, void* variable, r_node* r)
{
    return system->add_v(variable, r);
}
int KLN3_add_v_to_e(KLN3_dimension_system* system, void* coefficient, e_node* e, v_node* v)
{
    return system->add_v_to_e(coefficient, e, v);
}
int KLN3_add_v_to_e_value(KLN3_dimension_system* system, double coefficient, e_node* e, v_node* v)
{
    return system->add_v_to_e(coefficient, e, v);
}
p_node* KLN3_parameter_node(KLN3_dimension_system* system, void* parameter, g_node* g, d_node* d)
{
    return system->parameter_node(parameter, g, d);
}
void KLN3_erase_g(KLN3_dimension_system* system, g_node* g)
{
    system->erase(g);
}
void KLN3_erase_d(KLN3_dimension_system* system, d_node* d)
{
    system->erase(d);
}
void KLN3_erase_e(KLN3_dimension_system* system, e_node* e)
{
    system->erase(e);
}
void KLN3_erase_r(KLN3_dimension_system* system, r_node* r)
{
    system->erase(r);
}
void KLN3_erase_p(KLN3_dimension_system* system, p_node* p)
{
    system->erase(p);
}
void KLN3_erase_v(KLN3_dimension_system* system, v_node* v)
{
    system->erase(v);
}
void KLN3_fix(KLN3_dimension_system* system, g_node* g)
{
    system->fix(g);
}
void KLN3_fix_p(KLN3_dimension_system* system, p_node* p)
{
    system->fix(p);
}
void KLN3_change_g_pointer(KLN3_dimension_system* system, g_node* g, void* geometry)
{
    system->change_pointer(g, geometry);
}
int KLN3_move_to_set(KLN3_dimension_system* system, g_node* g, g_node* set)
{
    return system->move_to_set(g, set);
}
void KLN3_set_g_label(KLN3_dimension_system* system, g_node* g, const char* label)
{
    system->set_label(g, label);
}
void KLN3_set_d_label(KLN3_dimension_system* system, d_node* d, const char* label)
{
    system->set_label(d, label);
}
void KLN3_set_e_label(KLN3_dimension_system* system, e_node* e, const char* label)
{
    system->set_label(e, label);
}
void KLN3_set_r_label(KLN3_dimension_system* system, r_node* r, const char* label)
{
    system->set_label(r, label);
}
void KLN3_set_p_label(KLN3_dimension_system* system, p_node* p, const char* label)
{
    system->set_label(p, label);
}
void KLN3_set_v_label(KLN3_dimension_system* system, v_node* v, const char* label)
{
    system->set_label(v, label);
}
KLN3_outcome KLN3_add_bias_to_g(KLN3_dimension_system* system, g_node* g, KLN3_bias bias, double value,
                                KLN3_bias_component component)
{
    return system->add_bias(g, bias, value, component);
}
KLN3_outcome KLN3_add_bias_to_p(KLN3_dimension_system* system, p_node* p, KLN3_bias bias, double value)
{
    return system->add_bias(p, bias, value);
}
KLN3_outcome KLN3_add_bias_to_v(KLN3_dimension_system* system, v_node* v, KLN3_bias bias, double value)
{
    return system->add_bias(v, bias, value);
}
KLN3_outcome KLN3_remove_all_bias(KLN3_dimension_system* system, int flag)
{
    return system->remove_all_bias(flag);
}
KLN3_outcome KLN3_use_bias(KLN3_dimension_system* system, int use)
{
    return system->use_bias(use);
}
