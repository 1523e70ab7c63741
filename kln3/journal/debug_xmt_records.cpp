// The records that describe the nodes of a model in a transmit file:
// geometries, patterns, splines, dimensions, radii, variables, equations and
// rigid sets. The driver calls them pass by pass (debug_xmt.cpp).
//
// The members of a set, its centre and the partition tests are written
// here. The records that read a node's geometry, dimension data, equation
// terms or resolve biases are not written yet: until those node kinds
// exist, each of these writers writes nothing and leaves the node's integer
// as the driver set it.

#include "kln3/journal/debug_xmt.h"

#include "kln3/base/flag.h"
#include "kln3/base/i_graph.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>
#include <string>

namespace {

// Member tags are written eight to a line.
constexpr int members_per_line = 8;

} // namespace

KLN3_vec_3d KLN3_centre_of_set(KLN3_set_g_node* set)
{
    KLN3_vec_3d sum(0.0, 0.0, 0.0);
    if (!set)
        return sum;
    const int n = set->get_assoc_g_nodes(0, nullptr, nullptr, false);
    if (n <= 0)
        return sum;
    KLN3_g_node** members = new KLN3_g_node*[n];
    const int m = set->get_assoc_g_nodes(n, members, nullptr, false);
    int counted = 0;
    for (int i = 0; i < m && i < n; ++i) {
        if (members[i] && members[i]->geometry()) {
            sum = sum + members[i]->geometry()->value();
            ++counted;
        }
    }
    delete[] members;
    return counted > 0 ? sum * (1.0 / counted) : sum;
}

// One or two keyed lists of member tags: the key starts the first line
// only, every tag is followed by a blank, and a line is written after every
// eighth tag and at the end.
void KLN3_debug_xmt::write_set_members(KLN3_set_g_node* set, bool flag, const KLN3_flag* mark)
{
    struct member_lines {
        KLN3_debug_xmt& writer;
        std::string text;
        int n = 0;
        bool any = false;
        member_lines(KLN3_debug_xmt& w, const char* key) : writer(w), text(key) {}
        ~member_lines()
        {
            if (n > 0)
                write_line();
        }
        void add(int tag)
        {
            any = true;
            text += std::to_string(tag) + " ";
            if (++n == members_per_line)
                write_line();
        }
        void write_line()
        {
            writer.flush_vz_buffer();
            writer.put_line(text + " \n");
            text.clear();
            n = 0;
        }
    };

    if (graph_ && graph_->initialised()) {
        {
            member_lines active(*this, "FMEMBER TAGS ");
            for (KLN3_node_iter it(set->sinodes()); it.cur(); it.next()) {
                KLN3_g_node* g = static_cast<KLN3_si_node*>(it.cur())->gnode();
                if (g && !g->system())
                    active.add(g->int_value());
            }
        }
        if (set->dormant_sinodes()->count() > 0) {
            member_lines dormant(*this, "FDORMANT MEMBER TAGS ");
            for (KLN3_node_iter it(set->dormant_sinodes()); it.cur(); it.next()) {
                KLN3_g_node* g = static_cast<KLN3_si_node*>(it.cur())->gnode();
                if (g && !g->system())
                    dormant.add(g->int_value());
            }
        }
        return;
    }

    const int n = set->get_assoc_g_nodes(0, nullptr, nullptr, flag);
    if (n <= 0)
        return;
    KLN3_g_node** members = new KLN3_g_node*[n];
    const int m = std::min(n, set->get_assoc_g_nodes(n, members, nullptr, flag));
    const auto wanted = [mark](KLN3_g_node* g) { return g && (!mark || g->flag(*mark)); };
    bool any_without_membership = false;
    {
        member_lines active(*this, "FMEMBER TAGS ");
        for (int i = 0; i < m; ++i) {
            if (!wanted(members[i]))
                continue;
            if (members[i]->si_node())
                active.add(members[i]->int_value());
            else
                any_without_membership = true;
        }
    }
    if (any_without_membership) {
        member_lines dormant(*this, "FDORMANT MEMBER TAGS ");
        for (int i = 0; i < m; ++i) {
            if (!wanted(members[i]))
                continue;
            const KLN3_si_node* si = members[i]->si_node(true);
            if (si && si->dormant())
                dormant.add(members[i]->int_value());
        }
    }
    delete[] members;
}

// Records that wait for their node kinds: see the note at the top.

void KLN3_debug_xmt::write_constraint(KLN3_d_node*, int, bool) {}
void KLN3_debug_xmt::write_constraint_ends(KLN3_d_node*, bool) {}
void KLN3_debug_xmt::write_g_node(KLN3_g_node*, int&) {}
void KLN3_debug_xmt::write_bgeom(KLN3_g_node*, int, bool) {}
void KLN3_debug_xmt::write_pattern(KLN3_g_node*, int) {}
void KLN3_debug_xmt::write_array_pattern_g_node(KLN3_array_pattern_g_node*, int) {}
int KLN3_debug_xmt::write_spline(KLN3_spline_g_node_data*, int&)
{
    return 0;
}
int KLN3_debug_xmt::write_spline_surface(KLN3_spline_surface_g_node_data*, int&)
{
    return 0;
}
int KLN3_debug_xmt::write_sweep_spline(KLN3_generated_surface_g_node*, int&)
{
    return 0;
}
void KLN3_debug_xmt::write_dimension(KLN3_d_node*, int, bool) {}
void KLN3_debug_xmt::write_radius(KLN3_r_node*, int) {}
void KLN3_debug_xmt::write_variable(KLN3_variable_g_node*, int, int) {}
void KLN3_debug_xmt::write_eqd_value(KLN3_equal_dimension_value*, int, int) {}
void KLN3_debug_xmt::write_relative_transform(KLN3_g_node*, int) {}
void KLN3_debug_xmt::write_linear_equation(KLN3_e_node*, int, int) {}
void KLN3_debug_xmt::write_linear_inequality(KLN3_e_node*, int, int) {}
void KLN3_debug_xmt::write_non_linear_equation(KLN3_e_node*, int, int) {}
void KLN3_debug_xmt::write_resolve_bias(KLN3_basic_g_node*) {}

// Only copy geometries have full freedom, and none is made yet.
bool KLN3_debug_xmt::set_full_dof(KLN3_set_g_node*) const
{
    return false;
}
