// The records that describe the nodes of a model in a transmit file:
// geometries, patterns, splines, dimensions, radii, variables, equations and
// rigid sets. The driver calls them pass by pass (debug_xmt.cpp).
//
// Sweep spline surfaces are not written yet: their writer writes nothing
// and leaves the node's integer as the driver set it.

#include "kln3/journal/debug_xmt.h"

#include "kln3/analysis/equal_size.h"
#include "kln3/api/base_frustum.h"
#include "kln3/api/enum_names.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/geometry/internal_geometry.h"
#include "kln3/base/flag.h"
#include "kln3/base/i_graph.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/cached_dimension_data.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/dimension_end.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/nodes/array_pattern_d_node.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/hr_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/spline_g_node_data.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <limits>
#include <ostream>
#include <sstream>
#include <cstdio>
#include <string>

namespace {

std::string real_text(double v, const char* format = "%.16g")
{
    char text[40];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// The name of the variable at a place of the variable list: "v" and the
// place. Built by appending: concatenating onto a literal trips a false
// overlap warning of the optimiser.
std::string variable_name(int place)
{
    std::string name("v");
    name += std::to_string(place);
    return name;
}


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

// ---------------------------------------------------------------------------
// Spline curves and surfaces, written from the spline data the solver holds.

namespace {

// The names of the set bits of a mask, lowest first, joined by "|"; a line
// break and a blank go before a name that would reach column 80.
template <typename E>
std::string mask_text(unsigned int mask, int width)
{
    std::string text;
    std::size_t column = 0;
    bool first = true;
    for (int bit = 0; bit < width; ++bit) {
        const unsigned int value = 1u << bit;
        if (!(mask & value))
            continue;
        const std::string name = KLN3_enum_to_string(static_cast<E>(value));
        if (!first) {
            text += "|";
            ++column;
        }
        if (column + name.size() >= 80) {
            text += "\n ";
            column = 1;
        }
        text += name;
        column += name.size();
        first = false;
    }
    return text;
}

template <typename E>
std::string name_of(E value)
{
    return KLN3_enum_to_string(value);
}

const char* condition_opener(KLN3_bs_itype type)
{
    switch (type) {
    case KLN3_BS_ITYPE_COI:
    case KLN3_BS_ITYPE_G_COI:
        return "CLASS SPLINE_COINCIDENT";
    case KLN3_BS_ITYPE_DERIV1:
        return "CLASS SPLINE_DERIV1";
    case KLN3_BS_ITYPE_DERIV2:
        return "CLASS SPLINE_DERIV2";
    case KLN3_BS_ITYPE_CURVATURE:
        return "CLASS SPLINE_CURVATURE";
    case KLN3_BS_ITYPE_DERIV1_DIR:
        return "CLASS SPLINE_TANGENT";
    case KLN3_BS_ITYPE_DERIV1_LEN:
        return "CLASS SPLINE_TANGENT_MAGNITUDE";
    }
    return nullptr;
}

} // namespace

void KLN3_debug_xmt::write_number_list(const char* key, const std::vector<std::string>& values)
{
    flush_vz_buffer();
    put_line(std::string(key) + " \n");
    list_column_ = 0;
    for (const std::string& value : values)
        put_list_value(value);
    flush_vz_buffer();
    put_line(" \n");
    flush_vz_buffer();
}

void KLN3_debug_xmt::write_vector_list(const char* key, const std::vector<KLN3_vec_3d>& vectors)
{
    flush_vz_buffer();
    put_line(std::string(key) + " \n");
    for (const KLN3_vec_3d& v : vectors) {
        write_list_entry(v);
        ++line_count_;
    }
}

void KLN3_debug_xmt::write_spline_body(KLN3_spline_g_node_data* data, KLN3_geometry* geometry)
{
    const unsigned int mask = data->mask();
    const int n_cp = data->n_control_points();
    const int n_ip = data->n_interp_conditions();
    double low = 0.0;
    double high = 0.0;
    const KLN3_parametric_type kind = geometry->parametric_limits(&low, &high);

    write_entry("MASK", mask_text<KLN3_bs_mask>(mask, 26));
    write_entry("RIGIDITY", name_of(data->rigidity()));
    write_entry("PERIODICITY",
                name_of(kind == KLN3_PARAMETRIC_PERIODIC ? KLN3_BS_PERIODICITY_PER : KLN3_BS_PERIODICITY_NON_PER));
    if (mask & KLN3_BS_RATIONALITY)
        write_entry("RATIONALITY",
                    name_of(geometry->rational() ? KLN3_BS_RATIONALITY_RAT : KLN3_BS_RATIONALITY_NON_RAT));
    if (mask & KLN3_BS_INTERP_MAGNITUDE)
        write_entry("INTERP_TANGENT_MAGNITUDE", name_of(data->interp_magnitude()));
    write_entry("PLANARITY", name_of(data->planarity()));
    write_entry("DEPENDENCE", name_of(data->dependence()));
    write_entry("SOLVING_MODE", name_of(data->solving_mode()));
    write_entry("PARAMETERISATION", name_of(data->parameterisation()));
    write_entry("KNOT_GENERATION", name_of(data->knot_generation()));
    const int order = geometry->my_order();
    write_entry("DEGREE", order - 1);
    if (data->planarity() == KLN3_BS_PLANARITY_PLA && geometry->type_bp() == 0x20000u) {
        write_entry("FPLA_POINT", geometry->pcurve_plane_point());
        write_entry("FPLA_DIRECTION", geometry->pcurve_direction());
    }

    std::vector<std::string> numbers;
    for (int k = 0; k < order + n_cp; ++k)
        numbers.push_back(real_text(geometry->my_knot(k)));
    write_number_list("KNOT_VECTOR", numbers);

    write_entry("N_CPOINTS", n_cp);
    std::vector<KLN3_vec_3d> vectors;
    for (int k = 0; k < n_cp; ++k)
        vectors.push_back(geometry->my_control_point(k, true));
    write_vector_list("CP_VECTORS", vectors);
    numbers.clear();
    for (int k = 0; k < n_cp; ++k)
        numbers.push_back(real_text(geometry->my_weight(k)));
    write_number_list("CP_WEIGHTS", numbers);
    numbers.clear();
    for (int k = 0; k < n_cp; ++k)
        numbers.push_back(name_of(data->cp_freedom(k)));
    write_number_list("CP_FREEDOMS", numbers);

    write_entry("N_IPOINTS", n_ip);
    if (n_ip <= 0)
        return;
    vectors.clear();
    for (int k = 0; k < n_ip; ++k)
        vectors.push_back(data->interp_condition(k).vector);
    write_vector_list("INTERP_VECTORS", vectors);
    if (mask & KLN3_BS_INTERP_PARAMETERS) {
        numbers.clear();
        for (int k = 0; k < n_ip; ++k)
            numbers.push_back(real_text(data->interp_condition(k).parameter));
        if (geometry->periodic())
            numbers.push_back(real_text(data->closing_parameter()));
        write_number_list("INTERP_PARAMETERS", numbers);
    }
    const auto condition_list = [&](const char* key, auto item) {
        std::vector<std::string> values;
        for (int k = 0; k < n_ip; ++k)
            values.push_back(item(data->interp_condition(k)));
        write_number_list(key, values);
    };
    condition_list("INTERP_TYPES", [](const KLN3_spline_interp_condition& c) { return name_of(c.type); });
    condition_list("INTERP_WEIGHTS", [](const KLN3_spline_interp_condition& c) { return real_text(c.weight); });
    condition_list("INTERP_DURATIONS", [](const KLN3_spline_interp_condition& c) { return name_of(c.duration); });
    condition_list("INTERP_STATUSES", [](const KLN3_spline_interp_condition& c) { return name_of(c.status); });
}

std::vector<int> KLN3_debug_xmt::write_spline_conditions(KLN3_spline_g_node_data* data, int& position)
{
    std::vector<int> tags;
    for (int k = 0; k < data->n_interp_conditions(); ++k) {
        const KLN3_spline_interp_condition& c = data->interp_condition(k);
        const int tag = next_tag();
        tags.push_back(tag);
        if (const char* opener = condition_opener(c.type))
            write_entry(opener, tag);
        write_prim(position++);
        write_entry("PARAMETER", c.parameter);
        write_entry("VALUE", c.vector);
        write_entry("DURATION", name_of(c.duration));
        write_entry("WEIGHT", c.weight);
        write_entry("STATUS", name_of(c.status));
        if (c.g_node)
            write_entry("GEOMETRY_TAG", c.g_node->int_value());
        write_separator();
    }
    return tags;
}

int KLN3_debug_xmt::write_spline_tail(KLN3_spline_g_node_data* data, int& position,
                                      const std::vector<int>& condition_tags, int tag)
{
    write_entry("FREGENERATED", 1);
    write_entry("FADD_CONSTRAINTS", 0);
    const int n_cp = data->n_control_points();
    if (data->mask() & KLN3_BS_CP_G_NODES) {
        write_list_head("CONTROL VERTICES");
        for (int k = 0; k < n_cp; ++k) {
            KLN3_g_node* node = data->control_node(k);
            write_list_entry(node ? node->original_spline_point()->int_value() : 0);
        }
        flush_vz_buffer();
        put_line(" \n");
    }
    if (!condition_tags.empty()) {
        write_list_head("SPLINE_CONSTRAINTS");
        for (int condition_tag : condition_tags)
            write_list_entry(condition_tag);
        flush_vz_buffer();
        put_line(" \n");
    }
    for (int k = 0; k < n_cp; ++k) {
        KLN3_g_node* node = data->control_node(k);
        const KLN3_bs_cp_freedom freedom = data->cp_freedom(k);
        if (!node || freedom == KLN3_BS_CP_FREEDOM_FREE)
            continue;
        KLN3_basic_g_node* original = const_cast<KLN3_basic_g_node*>(node->coriginal());
        KLN3_g_node* vertex = original ? original->gnode() : nullptr;
        if (!vertex || vertex->system())
            continue;
        write_separator();
        write_entry("CLASS SPLINE_FREEDOM", next_tag());
        write_prim(position++);
        write_entry("FREEDOM", name_of(freedom));
        write_entry("VERTEX_TAG", vertex->int_value());
        write_entry("SPLINE_TAG", tag);
    }
    return tag;
}

int KLN3_debug_xmt::write_spline(KLN3_spline_g_node_data* data, int& position)
{
    KLN3_geometry* geometry = data ? data->geometry_data() : nullptr;
    if (!geometry)
        return 0;
    const int geometry_tag = next_tag();
    write_spline_geom_type(data, geometry_tag);
    write_spline_body(data, geometry);
    write_separator();
    write_hwk_details(data);
    const std::vector<int> condition_tags = write_spline_conditions(data, position);
    const int tag = next_tag();
    write_spline_type(data, tag);
    write_bgeom(data->g_node(), position++, true);
    write_spline_geom_tag(data, geometry_tag);
    return write_spline_tail(data, position, condition_tags, tag);
}

int KLN3_debug_xmt::write_spline_surface(KLN3_spline_surface_g_node_data* data, int& position)
{
    KLN3_geometry* s = data ? data->geometry_data() : nullptr;
    if (!s)
        return 0;
    const int nu = s->n_ucp();
    const int nv = s->n_vcp();
    const int geometry_tag = next_tag();
    write_entry("CLASS SPLINE_SF_GEOM", geometry_tag);
    write_entry("RIGIDITY", name_of(data->rigidity()));
    write_entry("RATIONALITY", name_of(s->surface_rational() ? KLN3_BS_RATIONALITY_RAT : KLN3_BS_RATIONALITY_NON_RAT));
    write_entry("UDEGREE", s->my_u_order() - 1);
    write_entry("VDEGREE", s->my_v_order() - 1);
    write_entry("UPERIODICITY", name_of(s->u_periodic() ? KLN3_BS_PERIODICITY_PER : KLN3_BS_PERIODICITY_NON_PER));
    write_entry("VPERIODICITY", name_of(s->v_periodic() ? KLN3_BS_PERIODICITY_PER : KLN3_BS_PERIODICITY_NON_PER));
    write_entry("N_UCP", nu);
    write_entry("N_VCP", nv);

    flush_vz_buffer();
    put_line("CP_VECTORS\n");
    for (int a = 0; a < nu; ++a)
        for (int b = 0; b < nv; ++b) {
            write_list_entry(s->my_surface_control_point(a, b, true));
            ++line_count_;
        }

    // A key followed on its own line by its values, wrapped like a number
    // list.
    const auto inline_list = [&](const char* key, const std::vector<double>& values) {
        flush_vz_buffer();
        put(key);
        list_column_ = static_cast<std::int64_t>(std::string(key).size());
        for (double value : values)
            put_list_value(real_text(value));
        flush_vz_buffer();
        put_line(" \n");
        flush_vz_buffer();
    };
    std::vector<double> values;
    for (int a = 0; a < nu; ++a)
        for (int b = 0; b < nv; ++b)
            values.push_back(s->my_weight(a, b));
    inline_list("CP_WEIGHTS", values);
    values.clear();
    for (int k = 0; k < nu + s->my_u_order(); ++k)
        values.push_back(s->my_u_knot(k));
    inline_list("U_KNOT_VECTOR", values);
    values.clear();
    for (int k = 0; k < nv + s->my_v_order(); ++k)
        values.push_back(s->my_v_knot(k));
    inline_list("V_KNOT_VECTOR", values);

    write_separator();
    const int tag = next_tag();
    write_entry("CLASS SPLINE_SF", tag);
    write_bgeom(data->g_node(), position++, true);
    write_entry("FMY_SPLINE_SURFACE_GEOM TAG", geometry_tag);
    write_hwk_details(static_cast<KLN3_basic_g_node*>(data->g_node()));
    return tag;
}

// Sweep spline surfaces are written once generated surfaces are nodes of
// the graph; until then the driver finds none.
int KLN3_debug_xmt::write_sweep_spline(KLN3_generated_surface_g_node*, int&)
{
    return 0;
}

// Only copy geometries have full freedom, and none is made yet.
bool KLN3_debug_xmt::set_full_dof(KLN3_set_g_node*) const
{
    return false;
}

namespace {

// Nodes without a geometry of their own stand in a column, 6 apart, by the
// count of variables, values and equations written before them.
KLN3_vec_3d column_position(int variable_number)
{
    return KLN3_vec_3d(0.0, 0.0, static_cast<double>(128 - 6 * variable_number));
}

// The mean position of the geometries of the stars around a node; the
// origin when there is none.
KLN3_vec_3d mean_of_stars(KLN3_basic_g_node* node)
{
    KLN3_vec_3d sum(0.0, 0.0, 0.0);
    int count = 0;
    for (KLN3_node_iter it(node->h_list()); it.cur(); it.next()) {
        KLN3_d_node* d = static_cast<KLN3_h_node*>(it.cur())->d_node();
        KLN3_star_node* star = d ? d->star_node() : nullptr;
        if (!star)
            continue;
        for (KLN3_g_node* end : {star->gact_node(), star->goth_node()}) {
            if (end && end->geometry())
                sum = sum + end->geometry()->value();
        }
        count += 2;
    }
    return count > 0 ? sum * (1.0 / count) : sum;
}

} // namespace

// ---------------------------------------------------------------------------
// Geometry nodes.

bool really_fixed(KLN3_g_node* node)
{
    if (!node || node->preference_fixed())
        return false;
    if (node->fixed_status() == 7)
        return true;
    const int t = node->fixed_type(false);
    return t == 8 || t == 1;
}

namespace {

// The shape entries of one analytic geometry record and the kinds and key of
// its two records.
struct analytic_record {
    const char* first;
    const char* second;
    const char* reference;
};

const analytic_record* analytic_record_of(int type)
{
    static const analytic_record records[] = {
        {"CLASS POINT", "CLASS VERTEX", "FMY_POINT TAG"},
        {"CLASS LINE", "CLASS BOUNDED_LINE", "FMY_LINE TAG"},
        {"CLASS CIRCLE", "CLASS ARC", "FCIRCLE TAG"},
        {"CLASS ELLIPSE", "CLASS ELLIPTICAL_ARC", "FELLIPSE TAG"},
        {"CLASS PLANE", "CLASS WORK_PLANE", "FMY_PLANE TAG"},
        {"CLASS CYLINDER", "CLASS WORK_CYLINDER", "FMY_CYLINDER TAG"},
        {"CLASS SPHERE", "CLASS WORK_SPHERE", "FMY_SPHERE TAG"},
        {"CLASS TORUS", "CLASS WORK_TORUS", "FMY_TORUS TAG"},
        {"CLASS CONE", "CLASS WORK_CONE", "FMY_CONE TAG"},
    };
    return type >= KLN3_GT_POINT && type <= KLN3_GT_CONE ? &records[type] : nullptr;
}

} // namespace

void KLN3_debug_xmt::write_g_node(KLN3_g_node* node, int& position)
{
    if (!node)
        return;
    KLN3_geometry* g = node->geometry();
    const int type = node->type();
    KLN3_g3_globals& g3 = *globals_;
    if (const analytic_record* record = analytic_record_of(type); record && g) {
        const int first_tag = next_tag();
        write_entry(record->first, first_tag);
        const KLN3_dir_3d direction = g->direction();
        switch (type) {
        case KLN3_GT_POINT:
            write_entry("FVALUE", g->value());
            break;
        case KLN3_GT_LINE:
            write_entry("FBASE_POINT", g->value());
            write_entry("FDIRECTION", direction);
            break;
        case KLN3_GT_CIRCLE:
        case KLN3_GT_CYLINDER:
            write_entry("FBASE_POINT", g->value());
            write_entry("FAXIS", direction);
            write_entry("FDIRECTION", orthogonal(g3, direction));
            write_entry("FRADIUS", g->radius());
            break;
        case KLN3_GT_ELLIPSE:
            write_entry("FBASE_POINT", g->value());
            write_entry("FAXIS", g->ellipse_axis());
            write_entry("FMAJOR_AXIS", g->major_axis_dir());
            write_entry("FMINOR_AXIS", g->minor_axis_dir());
            write_entry("FMAJOR_RADIUS", g->major_radius());
            write_entry("FMINOR_RADIUS", g->minor_radius());
            break;
        case KLN3_GT_PLANE:
            write_entry("FBASE_POINT", g->value());
            write_entry("FNORMAL", direction);
            write_entry("FU", orthogonal(g3, direction));
            break;
        case KLN3_GT_SPHERE:
            write_entry("FCENTRE", g->value());
            write_entry("FU", KLN3_dir_3d::x_dir());
            write_entry("FRADIUS", g->radius());
            break;
        case KLN3_GT_TORUS:
            write_entry("FBASE_POINT", g->value());
            write_entry("FAXIS", direction);
            write_entry("FDIRECTION", orthogonal(g3, direction));
            write_entry("FMAJOR_RADIUS", g->major_radius());
            write_entry("FMINOR_RADIUS", g->minor_radius());
            write_entry("FTORUS_TYPE", g->torus_type());
            break;
        case KLN3_GT_CONE: {
            const double half_angle = g->cone_half_angle();
            write_entry("FBASE_POINT", g->value());
            write_entry("FAXIS", direction);
            write_entry("FDIRECTION", orthogonal(g3, direction));
            write_entry("FRADIUS", g->cone_radius());
            write_entry("FSIN_ALPHA", std::sin(half_angle));
            write_entry("FCOS_ALPHA", std::cos(half_angle));
            break;
        }
        default:
            break;
        }
        write_separator();
        const int second_tag = next_tag();
        write_entry(record->second, second_tag);
        write_bgeom(node, position++, true);
        write_entry(record->reference, first_tag);
        node->set_int(second_tag);
    } else if (type == KLN3_GT_SPLINE_CURVE || type == KLN3_GT_SPLINE_SURFACE) {
        // Written from their spline data in the spline pass.
        return;
    } else if (g && (type == KLN3_GT_PARAMETRIC_CURVE || type == KLN3_GT_SWEEP_SURFACE ||
                     type == KLN3_GT_SPIN_SURFACE || type == KLN3_GT_SWEEP_SPLINE_SURFACE)) {
        node->set_int(write_parametric(std::max(transmit_level_, 2), node, position++));
    } else if (g && type == KLN3_GT_PARAMETRIC_SURFACE) {
        node->set_int(write_parasurf(std::max(transmit_level_, 2), node, position++));
    } else {
        // Iso-parametric curves and the kinds of other libraries have no
        // record here.
        node->set_int(0);
    }
    if (xmit_for_rnv())
        write_entry("FADD_TO_V6N", 0);
    if (xmit_for_ylt())
        write_entry("FADD_TO_V6N", 0);
}

void KLN3_debug_xmt::write_bgeom(KLN3_g_node* node, int position, bool write_fixed)
{
    write_prim(position);
    if (write_fixed)
        write_entry("FIXED", really_fixed(node) ? 1 : 0);
    if (node->partition_number() != 0)
        write_entry("FPARTITION_NUMBER", node->partition_number());
    write_entry("FDEBUG_INT", node->int_value());
    void* user = node->application_pointer();
    write_entry("USER_LABEL", user);
    void* self = static_cast<KLN3_basic_g_node*>(node);
    write_entry("KLN_LABEL", self);
    write_resolve_bias(node);
    if (KLN3_set_g_node* set = node->original_application_set(); set && !set->an_external_set_g_node()) {
        const KLN3_si_node* membership = node->si_node(true);
        if (membership && membership->int_value() != 0)
            write_entry("FDEBUG_SET_INT", membership->int_value());
    }
    if (node->text_label() && *node->text_label())
        write_label(node->text_label());
    write_entry("FDEBUG_CREATION_NUMBER", node->creation_number());
    write_entry("FRUSTUM STATUS", KLN3_enum_to_string(node->current_output_status()));
    if (node->pg()) {
        write_entry("FPG", 1);
        write_entry("FPGSOLVE", node->psolve_type());
    } else if (node->pcg()) {
        write_entry("FPCG", 1);
    }
    if (node->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_basic_g_node*>(node));
}

void KLN3_debug_xmt::write_pattern(KLN3_g_node* node, int position)
{
    if (!node)
        return;
    KLN3_geometry* g = node->geometry();
    const int type = node->type();
    KLN3_g_node* reference = node->pattern_ref_node();

    write_entry("CLASS PATTERN_GEOMETRY", next_tag());
    // The mean position of the two geometries of every star attached to the
    // pattern.
    write_entry("FVALUE", mean_of_stars(node));
    const char* kind = type == KLN3_GT_LINEAR_PATTERN     ? "FTYPE ZFT_PATTERN_LINEAR"
                       : type == KLN3_GT_CIRCULAR_PATTERN ? "FTYPE ZFT_PATTERN_CIRCULAR"
                                                          : nullptr;
    if (kind) {
        if (reference) {
            flush_vz_buffer();
            put_line(std::string(kind) + " \n");
        } else {
            write_entry("FTYPE ", type == KLN3_GT_LINEAR_PATTERN ? 0 : 1);
        }
    }
    if (g && g->initial_frustum_value())
        write_entry("FFRUSTUM_VALUE", g->initial_pattern_value());
    if (!reference && g) {
        write_entry("FBASE_POINT", g->pattern_base_point());
        write_entry("FDIRECTION", g->pattern_direction());
    }
    write_separator();
    const int tag = next_tag();
    write_entry("CLASS PATTERN_NODE", tag);
    write_entry("FPATTERN TAG", tag - 1);
    if (reference)
        write_entry("FPATREF TAG", reference->int_value());
    write_bgeom(node, position, reference == nullptr);
}

void KLN3_debug_xmt::write_array_pattern_g_node(KLN3_array_pattern_g_node* node, int position)
{
    if (!node)
        return;
    write_entry("CLASS ARRAY_PATTERN_GEOMETRY", next_tag());
    write_entry("FVALUE", KLN3_vec_3d(0.0, 0.0, 0.0));
    write_separator();
    const int tag = next_tag();
    write_entry("CLASS ARRAY_PATTERN", tag);
    write_prim(position);
    write_entry("FMY_GEOMETRY TAG", tag - 1);
    const int n = node->n_instances();
    write_entry("NPATTERNS", n);
    std::string line = "PATTERN TAGS ";
    for (int i = 0; i < n; ++i) {
        KLN3_g_node* pattern = node->instance(i);
        line += std::to_string(pattern ? pattern->int_value() : 0) + " ";
    }
    flush_vz_buffer();
    put_line(line + " \n");
    if (node->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_basic_g_node*>(node));
}

void KLN3_debug_xmt::write_pattern_node(KLN3_g_node* pattern_node, int multiplier)
{
    KLN3_g_node* original = pattern_node ? pattern_node->original_application_gnode() : nullptr;
    write_entry("FPATTERN_NODE TAG", original ? original->int_value() : 0);
    write_entry("FMULTIPLIER", multiplier);
}

void KLN3_debug_xmt::write_array_pattern_d_node(KLN3_array_pattern_d_node* node)
{
    KLN3_array_pattern_g_node* array = node->array_pattern_node();
    write_entry("FPATTERN_NODE TAG", array ? array->int_value() : 0);
    const int n = array ? array->n_instances() : 0;
    // The multipliers as the constraint's dimension data gives them, or the
    // node's own when it has no data.
    KLN3_dimension_data* data = node->dimension_data();
    const Orvane::kln3::utility::v1::vector<double, 16> multipliers =
        data ? data->double_multiplier_vec() : Orvane::kln3::utility::v1::vector<double, 16>();
    std::string line = "FMULTIPLIERS ";
    char number[64];
    for (int i = 0; i < n; ++i) {
        const double m = data ? (i < multipliers.size() ? multipliers[i] : 0.0)
                              : static_cast<double>(node->pattern_multiplier_at(i));
        std::snprintf(number, sizeof number, "%f ", m);
        line += number;
    }
    flush_vz_buffer();
    put_line(line + " \n");
}

// ---------------------------------------------------------------------------
// Resolve biases: the strong and weak values that the host gave, each only
// when it is not 0 (a value that is not a number is written).

namespace {

bool bias_written(double v)
{
    return v != 0.0 || std::isnan(v);
}

} // namespace

void KLN3_debug_xmt::write_resolve_bias(KLN3_basic_g_node* node)
{
    if (!node)
        return;
    const KLN3_res_bias_comp& bias = node->resolve_bias();
    if (const double strong = bias.original_user_bias(KLN3_RES_BIAS_STRONG); bias_written(strong))
        write_entry("FBIAS_STRONG", strong);
    if (const double weak = bias.original_user_bias(KLN3_RES_BIAS_WEAK); bias_written(weak))
        write_entry("FBIAS_WEAK", weak);
}

// A geometry node keeps a user bias record for the whole geometry only (the
// component biases are not recorded by the node), so the component keys
// other than the whole one never have a value to write.
void KLN3_debug_xmt::write_resolve_bias(KLN3_g_node* node)
{
    if (!node)
        return;
    const KLN3_res_bias_comp& bias = node->resolve_bias();
    if (const double strong = bias.original_user_bias(KLN3_RES_BIAS_STRONG); bias_written(strong))
        write_entry("FBIAS_WHOLE_STRONG", strong);
    if (const double weak = bias.original_user_bias(KLN3_RES_BIAS_WEAK); bias_written(weak))
        write_entry("FBIAS_WHOLE_WEAK", weak);
}

// ---------------------------------------------------------------------------
// Variables and relative transforms.


void KLN3_debug_xmt::write_variable(KLN3_variable_g_node* node, int position, int variable_number)
{
    if (!node)
        return;
    const int point_tag = next_tag();
    write_entry("CLASS POINT", point_tag);
    write_entry("FVALUE", column_position(variable_number));
    write_separator();
    write_entry("CLASS VARIABLE", next_tag());
    write_prim(position);
    if (node->partition_number() != 0)
        write_entry("FPARTITION_NUMBER", node->partition_number());
    write_entry("FNAME", variable_name(var_g_node_list_pos(node)));
    write_entry("FPOINT TAG", point_tag);
    write_entry("FVALUE", node->enquire_value());
    void* user = node->application_pointer();
    write_entry("USER_LABEL", user);
    void* self = static_cast<KLN3_basic_g_node*>(node);
    write_entry("KLN_LABEL", self);
    if (node->text_label() && *node->text_label())
        write_label(node->text_label());
    write_entry("FRUSTUM STATUS", static_cast<int>(node->current_output_status()));
    write_entry("FDEBUG_INT", node->int_value());
    write_resolve_bias(static_cast<KLN3_basic_g_node*>(node));
    if (node->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_basic_g_node*>(node));
}

void KLN3_debug_xmt::write_relative_transform(KLN3_g_node* node, int position)
{
    if (!node)
        return;
    const int geometry_tag = next_tag();
    write_entry("CLASS RELATIVE_TRANSFORM_GEOMETRY", geometry_tag);
    write_entry("FVALUE", mean_of_stars(node));
    write_entry("FTRANSFORM", node->geometry() ? node->geometry()->relative_transform() : KLN3_transform_3d());
    write_separator();
    write_entry("CLASS RELATIVE_TRANSFORM", next_tag());
    write_entry("FMY_GEOMETRY TAG", geometry_tag);
    write_bgeom(node, position, true);
}

// ---------------------------------------------------------------------------
// Equations and inequalities.

namespace {

// The flags of an equation's data: bit 0 a constant fixed when the equation
// was made, bit 1 a constant that the host gives.
int equation_flags(KLN3_e_node* node)
{
    if (node->has_constant())
        return 1;
    return node->application_pointer() ? 2 : 0;
}

double equation_constant(KLN3_e_node* node)
{
    if (node->has_constant() || !node->application_pointer() || !node->frustum())
        return node->constant();
    return node->frustum()->equation_constant_value(
        static_cast<KLN3_application_equation*>(node->application_pointer()));
}

double coefficient_value(KLN3_e_node* node, KLN3_cf_node* term)
{
    if (term->has_value() || !term->coefficient() || !node->frustum())
        return term->value();
    KLN3_variable_g_node* v = term->variable_g();
    return node->frustum()->equation_coefficient_value(
        static_cast<KLN3_application_equation*>(node->application_pointer()),
        static_cast<KLN3_application_variable*>(v ? v->application_pointer() : nullptr), term->coefficient());
}

// The integer a term contributes to the term list: that of the node the
// variable drives, else the variable's own.
int term_reference(KLN3_cf_node* term)
{
    KLN3_variable_g_node* v = term->variable_g();
    if (!v)
        return 0;
    return v->variable_v() ? v->variable_v()->int_value() : v->int_value();
}

} // namespace

void KLN3_debug_xmt::write_term_lists(KLN3_e_node* node, std::string& text, double& constant, const char* ending)
{
    const double angular = globals_->resnor();
    const KLN3_e_node::term_stack& terms = node->terms();
    text.clear();
    for (int i = 0; i < terms.size(); ++i) {
        KLN3_cf_node* term = terms[i];
        const double c = coefficient_value(node, term);
        const std::string v = variable_name(var_g_node_list_pos(term->variable_g()));
        std::string part;
        if (std::fabs(c - 1.0) < angular) {
            part = v;
        } else if (std::fabs(c + 1.0) < angular) {
            part = "-";
            part += v;
        } else {
            part = real_text(c);
            part += "*";
            part += v;
        }
        if (i > 0 && part[0] != '-')
            text += "+";
        text += part;
        write_list_entry(c);
        write_list_entry(term_reference(term));
    }
    flush_vz_buffer();
    put_line(" \n");
    write_list_head("GIVEN_TERMS");
    for (int i = 0; i < terms.size(); ++i)
        write_list_entry(terms[i]->has_value() || !terms[i]->coefficient() ? "C" : "P");
    constant = equation_constant(node);
    if (node->an_angle())
        constant *= 57.29577951308232;
    if (!((equation_flags(node) & 1) && std::fabs(constant) <= angular))
        text += real_text(constant, "%+.16g");
    text += ending;
}

void KLN3_debug_xmt::get_equation(KLN3_e_node* node, std::string& text, double& constant)
{
    write_term_lists(node, text, constant, "=0");
}

void KLN3_debug_xmt::get_inequality(KLN3_e_node* node, std::string& text, double& constant)
{
    write_term_lists(node, text, constant, ">=0");
}

void KLN3_debug_xmt::get_nl_equation(KLN3_e_node* node, std::ostream& out)
{
    out << "f(";
    const KLN3_e_node::term_stack& terms = node->terms();
    for (int i = 0; i < terms.size(); ++i) {
        if (i > 0)
            out << ",";
        out << "v" << var_g_node_list_pos(terms[i]->variable_g());
    }
    out << ")=0";
}

void KLN3_debug_xmt::write_equation_record(KLN3_e_node* node, int position, int variable_number, bool inequality)
{
    if (!node)
        return;
    write_entry(inequality ? "CLASS INEQUALITY" : "CLASS EQUATION", next_tag());
    write_entry("POSITION", position + 1);
    write_entry("VISIBLE", 2);
    write_entry("FPOSITION", column_position(variable_number));
    write_list_head("TERMS");
    std::string text;
    double constant = 0.0;
    if (inequality)
        get_inequality(node, text, constant);
    else
        get_equation(node, text, constant);
    flush_vz_buffer();
    put_line(" \n");
    write_entry("FCONST", constant);
    write_entry("FSTRING", text);
    write_entry("FGIVEN", equation_flags(node));
    write_equation_labels(node);
}

void KLN3_debug_xmt::write_equation_labels(KLN3_e_node* node)
{
    void* user = node->application_pointer();
    write_entry("USER_LABEL", user);
    void* self = static_cast<KLN3_v_node*>(node);
    write_entry("KLN_LABEL", self);
    if (!node->text_label().empty())
        write_label(node->text_label().c_str());
}

void KLN3_debug_xmt::write_linear_equation(KLN3_e_node* node, int position, int variable_number)
{
    write_equation_record(node, position, variable_number, false);
    if (!node)
        return;
    write_entry("FRUSTUM STATUS", static_cast<int>(node->current_output_status()));
    if (node->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_v_node*>(node));
}

void KLN3_debug_xmt::write_linear_inequality(KLN3_e_node* node, int position, int variable_number)
{
    write_equation_record(node, position, variable_number, true);
    if (!node)
        return;
    write_entry("FRUSTUM STATUS", static_cast<int>(node->current_output_status()));
    if (node->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_v_node*>(node));
}

void KLN3_debug_xmt::write_non_linear_equation(KLN3_e_node* node, int position, int variable_number)
{
    if (!node)
        return;
    write_entry("CLASS NL_EQUATION", next_tag());
    write_entry("POSITION", position + 1);
    write_entry("VISIBLE", 2);
    write_entry("FPOSITION", KLN3_vec_3d(100.0, static_cast<double>(128 - 6 * variable_number), 100.0));
    write_equation_labels(node);
    std::ostringstream text;
    get_nl_equation(node, text);
    write_entry("FSTRING", text.str());
    write_entry("FRUSTUM STATUS", static_cast<int>(node->current_output_status()));
    if (node->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_v_node*>(node));
}

// ---------------------------------------------------------------------------
// Dimensions, constraints and radii.

namespace {

constexpr double pi = 3.141592653589793;

// The geometry node at one end of a dimension: the original one or the
// current one, or, for an end on a parameter, the geometry the parameter
// lies on.
KLN3_g_node* end_node(KLN3_h_node* h, bool use_original)
{
    if (!h)
        return nullptr;
    if (KLN3_g_node* g = use_original ? h->original_geometry_node() : h->gnode())
        return g;
    KLN3_basic_g_node* b = use_original ? h->original_basic_gnode() : h->basic_gnode();
    KLN3_p_node* p = b ? b->pnode() : nullptr;
    return p ? p->geometry_node() : nullptr;
}

KLN3_vec_3d position_of(KLN3_g_node* g)
{
    return g && g->geometry() ? g->geometry()->value() : KLN3_vec_3d(0.0, 0.0, 0.0);
}

bool host_point_end(const KLN3_dim_end* end)
{
    return end && end->host_point();
}

// Kinds whose help point is written whatever the host says of it.
bool sampled_kind(int type)
{
    switch (type) {
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        return true;
    default:
        return false;
    }
}

int half_space_code(int a, int b)
{
    const int row = a == 1 || a == 2 ? a : 0;
    const int column = b == 1 || b == 2 ? b : 0;
    return column == 0 ? row : 3 + 2 * row + (column - 1);
}

} // namespace

void KLN3_debug_xmt::write_expression(KLN3_variable_g_node* variable, bool labels)
{
    write_entry("CLASS EXPRESSION", next_tag());
    write_entry("EXPRESSION", variable_name(var_g_node_list_pos(variable)));
    if (labels) {
        void* user = variable->application_pointer();
        write_entry("USER_LABEL", user);
        void* self = static_cast<KLN3_basic_g_node*>(variable);
        write_entry("KLN_LABEL", self);
        if (variable->text_label() && *variable->text_label())
            write_label(variable->text_label());
        if (variable->dormant())
            write_entry("DORMANT_VARIABLE", 1);
    }
    write_hwk_details(static_cast<KLN3_basic_g_node*>(variable));
    write_separator();
}

void KLN3_debug_xmt::write_expression_entries(KLN3_variable_g_node* variable, int expression_tag)
{
    write_entry("FDEBUG_V_INT", basic_g_node_list_pos(variable));
    write_entry("FEXPRESSION TAG", expression_tag);
    write_entry("FEXPRESSION FRUSTUM STATUS", static_cast<int>(variable->current_output_status()));
}

void KLN3_debug_xmt::write_dimension(KLN3_d_node* node, int position, bool use_original)
{
    if (!node)
        return;
    KLN3_h_node* first = node->active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    const KLN3_vec_3d c = (position_of(end_node(first, use_original)) + position_of(end_node(second, use_original))) * 0.5;
    const int centre_tag = next_tag();
    write_entry("CLASS POINT", centre_tag);
    write_entry("FVALUE", c);
    write_separator();

    KLN3_variable_g_node* variable = nullptr;
    int expression_tag = 0;
    if (!node->a_bounded_dimension() && node->cf_of_variable_g()) {
        variable = node->variable_g();
        if (variable) {
            expression_tag = next_tag_;
            write_expression(variable, true);
        }
    }
    write_constraint(node, position, use_original);
    write_half_space(node);
    if (node->rigid()) {
        flush_vz_buffer();
        put_line("FRIGID_DIMENSION 1 \n");
    }
    write_entry("FCENTRE TAG", centre_tag);
    write_entry("N_ROOT", 0);
    write_entry("DISPLAY_VEC", KLN3_vec_3d(0.0, 0.0, 1.0));
    if (KLN3_g_node* axis = node->angle_axis()) {
        write_angle_axis(axis);
        write_entry("FPLANAR_ANGLE", 1);
    }
    if (variable)
        write_expression_entries(variable, expression_tag);
    KLN3_dimension_data* data = node->dimension_data();
    if (data && data->type() == 1) {
        write_entry("FKLN_ANGLE", 1);
        // The start angle of a variable angle is not recorded by the
        // variable nodes, so no "START ANGLE" entry is written.
    }
    switch (node->directed_distance()) {
    case 1: {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        double d[3] = {nan, nan, nan};
        node->directed_distance_direction(d);
        write_entry("FDIR_DIS_DIR", KLN3_vec_3d(d[0], d[1], d[2]));
        break;
    }
    case 2: {
        KLN3_g_node* g = node->directed_distance_geometry();
        write_entry("FDIR_DIS_GEOM TAG", g ? g->int_value() : 0);
        break;
    }
    default:
        break;
    }
    if (node->rope())
        write_entry("FROPE", 1);
}

void KLN3_debug_xmt::write_half_space(KLN3_d_node* node)
{
    KLN3_dimension_data* data = node->dimension_data();
    KLN3_h_node* first = node->active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    const auto answer = [data](KLN3_h_node* h, bool is_first) {
        KLN3_g_node* g = h ? h->original_geometry_node() : nullptr;
        return data && g ? static_cast<int>(data->cached_raw_half_space(g->geometry(), is_first)) : 0;
    };
    write_entry("FHALF_SPACE", half_space_code(answer(first, true), answer(second, false)));
}

int KLN3_debug_xmt::write_help_point(KLN3_d_node* node, KLN3_g_node* end)
{
    KLN3_dimension_data* data = node->dimension_data();
    if (!end || !data)
        return -1;
    KLN3_h_node* first = node->active();
    const bool is_first = first && (first->gnode() == end || first->original_geometry_node() == end);
    if (!data->help_point_available(is_first))
        return -1;
    const KLN3_dim_end* data_end = is_first ? data->end1() : data->end2();
    if (!sampled_kind(end->type()) && host_point_end(data_end) &&
        data->application_dimension_point(is_first) != KLN3_DIM_TO_HELP_POINT)
        return -1;
    write_entry("CLASS HELP_POINT_GEOM", next_tag());
    write_entry("FVEC", data->original_help_vector(is_first));
    if (KLN3_geometry* geometry = end->geometry()) {
        // The help point as the dimension holds it, for its parameters.
        KLN3_help_point help(*globals_, geometry, data->alias_type_of(is_first));
        if (data->hp_unmapped(is_first))
            help.add_curve_length_ref();
        data->enquire_help_point(is_first, &help);
        KLN3_h_node* partner = is_first ? (first ? first->other() : nullptr) : first;
        KLN3_g_node* other = partner ? partner->gnode() : nullptr;
        const KLN3_geometry_type own_kind = static_cast<KLN3_geometry_type>(node->dimensioned_to(end));
        const KLN3_geometry_type other_kind =
            other ? static_cast<KLN3_geometry_type>(node->dimensioned_to(other)) : KLN3_GT_UNKNOWN;
        const int status = KLN3_help_point_status(own_kind, data->type(), other_kind);
        if (status == 8 || status == 10 || (geometry->type() == KLN3_GT_ELLIPSE && help.unmapped())) {
            if (help.has_uv_parameters()) {
                double u = 0.0, v = 0.0;
                help.uv_parameters(&u, &v);
                write_entry("FUPARAMETER", u);
                write_entry("FVPARAMETER", v);
            } else if (help.has_parameter()) {
                write_entry("FUPARAMETER", help.parameter());
            }
        }
    }
    write_separator();
    const int tag = next_tag();
    write_entry("CLASS HELP_POINT_DATA", tag);
    write_entry("FH_POINT TAG", tag - 1);
    write_separator();
    return tag;
}

void KLN3_debug_xmt::write_constraint(KLN3_d_node* node, int position, bool use_original)
{
    if (!node)
        return;
    KLN3_dimension_data* data = node->dimension_data();
    const int data_type = data ? static_cast<int>(data->type()) : node->type();
    bool as_half_angle = false;

    // The internal dimension.
    const int dimension_tag = next_tag();
    bool fixed_value_entry = true;
    if (node->a_bounded_dimension() || node->inequality_d_node()) {
        write_entry("CLASS KLN_BOUNDED_IDIMENSION", dimension_tag);
        write_entry("TYPE", data_type);
        // The bounds as the node reports them (the inequality node kind is
        // not built yet, so the node answers for it).
        bool has_max = false, has_min = false;
        double max_bound = 0.0, min_bound = 0.0;
        node->bounds(&min_bound, &has_min, &max_bound, &has_max);
        write_entry("HAS_MAX", has_max ? 1 : 0);
        if (has_max)
            write_entry("MAX_BOUND", max_bound);
        write_entry("HAS_MIN", has_min ? 1 : 0);
        if (has_min)
            write_entry("MIN_BOUND", min_bound);
    } else if (data_type == 100) {
        write_entry("CLASS KLN_IDIMENSION", dimension_tag);
        write_entry("TYPE", 0);
        write_entry("VALUE", 0.0);
        write_entry("FIXED_VALUE", 1);
        fixed_value_entry = false;
    } else if (data_type == 12 && node->radius_type(true) == 51) {
        write_entry("CLASS KLN_IDIMENSION", dimension_tag);
        write_entry("TYPE", 56);
        as_half_angle = true;
        fixed_value_entry = false;
    } else {
        write_entry("CLASS KLN_IDIMENSION", dimension_tag);
        write_entry("TYPE", node->planar_angle_with_axis() ? 60 : data_type);
        double value = 0.0;
        node->value(&value);
        write_entry("VALUE", node->add_pi() ? value - pi : value);
    }
    if (fixed_value_entry && !node->constraint())
        write_entry("FIXED_VALUE", node->rigid() ? 1 : 0);
    write_separator();

    // Help points of the two ends.
    KLN3_h_node* first = node->active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    const auto end_of = [use_original](KLN3_h_node* h) {
        return h ? (use_original ? h->original_geometry_node() : h->gnode()) : nullptr;
    };
    const int help1 = write_help_point(node, end_of(first));
    const int help2 = write_help_point(node, end_of(second));

    // The main record.
    const int tag = next_tag();
    const char* kind = "CLASS DIMENSION";
    if (node->a_bounded_dimension() || node->inequality_d_node())
        kind = "CLASS BOUNDED_DIMENSION";
    else if (node->type() == 50)
        kind = "CLASS SYMMETRY_CONSTRAINT";
    else if (node->type() == 14)
        kind = "CLASS MIDPOINT_CONSTRAINT";
    else if (node->type() == 57)
        kind = "CLASS EQUAL_RELATIVE_TRANSFORM";
    else if (data_type == 16 || data_type == 62)
        kind = "CLASS PATTERN_CONSTRAINT";
    else if (node->equal_derivative())
        kind = "CLASS EQUAL_DERIVATIVE_CONSTRAINT";
    else if (data_type == 12 && !as_half_angle)
        kind = "CLASS EQUAL_RADIUS_CONSTRAINT";
    else if (node->pr())
        kind = "CLASS PR";
    else if (node->type() == 125)
        kind = "CLASS PRC_RIG";
    else if (node->equal_parameter_d_node())
        kind = "CLASS EQUAL_PARA_CONSTRAINT";
    else if (node->constraint())
        kind = "CLASS CONSTRAINT";
    else if (node->minimum())
        kind = "CLASS MINIMUM_DIMENSION";
    else if (node->an_equal_dimension_d_node())
        kind = "CLASS EQUAL_DISTANCE";
    write_entry(kind, tag);
    write_entry("POSITION", position);

    int visible = 2;
    if (node->constraint() || node->equal_parameter_d_node() || node->type() == 15) {
        visible = 0;
    } else {
        KLN3_g_node* g1 = first ? first->original_geometry_node() : nullptr;
        KLN3_g_node* g2 = second ? second->original_geometry_node() : nullptr;
        KLN3_set_g_node* s1 = g1 ? g1->original_application_set() : nullptr;
        KLN3_set_g_node* s2 = g2 ? g2->original_application_set() : nullptr;
        if (s1 && s1 == s2 && !node->variable_g())
            visible = -2;
    }
    write_entry("VISIBLE", visible);
    write_constraint_ends(node, true);

    const KLN3_dim_end* end1 = data ? data->end1() : nullptr;
    const KLN3_dim_end* end2 = data ? data->end2() : nullptr;
    if (end1 && data->xmit_cc(true) != -1)
        write_entry("FDIMENSION_TO1", data->xmit_cc(true));
    if (end2 && data->xmit_cc(false) != -1)
        write_entry("FDIMENSION_TO2", data->xmit_cc(false));
    if (help1 != -1)
        write_entry("HP_DATA1 TAG", help1);
    if (host_point_end(end1))
        write_entry("FDIM_LOCATION1", static_cast<int>(data->application_dimension_point(true)));
    if (help2 != -1)
        write_entry("HP_DATA2 TAG", help2);
    if (host_point_end(end2))
        write_entry("FDIM_LOCATION2", static_cast<int>(data->application_dimension_point(false)));
    write_entry("FDIMENSION TAG", dimension_tag);
    if (data && data->has_align())
        write_entry("FALIGNMENT", node->alignment());
    if (data) {
        if (data->tan_alignment_current())
            write_entry("FTAN_ALIGNMENT", 2);
        else if (static_cast<int>(data->tan_alignment()) != 3)
            write_entry("FTAN_ALIGNMENT", static_cast<int>(data->tan_alignment()));
    }
    if (data && node->surface_orientable())
        write_entry("FSURFACE_ORIENTATION", static_cast<int>(data->cached_surface_orientation()));
    if (node->info_coi()) {
        flush_vz_buffer();
        put_line("FINFO_DIMENSION 1 \n");
    }
    if (node->type() == 50)
        write_third_end(node->symmetry_axis());
    else if (node->type() == 14)
        write_third_end(node->centre());
    else if (node->type() == 57)
        write_relative_transform_node(node->relative_transform_node());
    if (data_type == 16)
        write_pattern_node(node->pattern_node(), node->pattern_multiplier());
    if (auto* array = dynamic_cast<KLN3_array_pattern_d_node*>(node))
        write_array_pattern_d_node(array);
    if (node->an_equal_dimension_d_node())
        if (KLN3_equal_size* group = node->equal_size())
            if (KLN3_equal_dimension_value* value = group->equal_dimension_value())
                write_eqd_node(value);
    write_entry("FDEBUG_INT", node->int_value());
    write_entry("FDEBUG_H_INT1", first ? first->int_value() : 0);
    write_entry("FDEBUG_H_INT2", second ? second->int_value() : 0);
    void* user = node->frustum_pointer();
    write_entry("USER_LABEL", user);
    void* self = static_cast<KLN3_v_node*>(node);
    write_entry("KLN_LABEL", self);
    if (!node->text_label().empty())
        write_label(node->text_label().c_str());
    write_entry("FRUSTUM STATUS", static_cast<int>(node->current_output_status()));
    node->set_int(tag);
    if (data_type == 12 && !as_half_angle) {
        if (node->radius_type(true) != 3)
            write_entry("FRT1", node->radius_type(true));
        if (node->radius_type(false) != 3)
            write_entry("FRT2", node->radius_type(false));
    }
    if (data_type == 57)
        write_entry("FRELATIVE_TRANSFORM_DEFINING", node->defines_relative_transform() ? 1 : 0);
    if (node->external()) {
        if (node->dormant())
            write_entry("DORMANT", 1);
        write_hwk_details(static_cast<KLN3_v_node*>(node));
    }
    if (KLN3_variable_g_node* v = node->variable_g())
        write_resolve_bias(static_cast<KLN3_basic_g_node*>(v));
    if (node->an_equal_dimension_d_node()) {
        if (KLN3_g_node* plane = node->common_plane_node()) {
            KLN3_g_node* original = plane->original_application_gnode();
            write_entry("FCOMMON_PLANE TAG", original ? original->int_value() : 0);
            write_entry("FPLANAR_HALF_SPACES", node->planar_half_spaces_for_xmit());
        }
    }
}

void KLN3_debug_xmt::write_constraint_ends(KLN3_d_node* node, bool use_original)
{
    KLN3_h_node* first = node->active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    const auto end_of = [use_original](KLN3_h_node* h) -> KLN3_basic_g_node* {
        if (!h)
            return nullptr;
        if (!use_original)
            return h->gnode();
        KLN3_basic_g_node* b = h->original_basic_gnode();
        return b ? b->gnode() : nullptr;
    };
    KLN3_basic_g_node* e1 = end_of(first);
    KLN3_basic_g_node* e2 = end_of(second);
    write_entry("FEND_1 TAG", e1 ? e1->int_value() : 0);
    if (e2 && e2->type() == KLN3_GT_SET)
        write_entry("FSET TAG", e2->int_value());
    else
        write_entry("FEND_2 TAG", e2 ? e2->int_value() : 0);
}

void KLN3_debug_xmt::write_relative_transform_node(KLN3_g_node* node)
{
    KLN3_g_node* original = node ? node->original_application_gnode() : nullptr;
    write_entry("FRELATIVE_TRANSFORM TAG", original ? original->int_value() : 0);
}

void KLN3_debug_xmt::write_radius(KLN3_r_node* node, int position)
{
    if (!node)
        return;
    KLN3_basic_g_node* bg = node->bgnode();
    KLN3_g_node* g = bg ? bg->gnode() : nullptr;
    const int type = node->dimension_type();
    const int centre_tag = next_tag();
    write_entry("CLASS POINT", centre_tag);
    KLN3_vec_3d at(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::quiet_NaN());
    if (g) {
        KLN3_g_node* shown = g;
        if ((g->type() == KLN3_GT_LINEAR_PATTERN || g->type() == KLN3_GT_CIRCULAR_PATTERN) && g->pattern_ref_node())
            shown = g->pattern_ref_node();
        at = position_of(shown);
    }
    write_entry("FVALUE", at);
    write_separator();

    KLN3_variable_g_node* variable = node->cf_of_variable_g() ? node->variable_g() : nullptr;
    int expression_tag = 0;
    if (variable) {
        expression_tag = next_tag_;
        write_expression(variable, false);
    }

    const int dimension_tag = next_tag();
    write_entry("CLASS KLN_IDIMENSION", dimension_tag);
    write_entry("TYPE", (type == 63 && g && g->pattern_ref_node()) || type == 128 ? 3 : type);
    double value = 0.0;
    node->value(&value);
    write_entry("VALUE", value);
    write_separator();

    const int tag = next_tag();
    write_entry("CLASS DIMENSION", tag);
    write_entry("POSITION", position);
    write_entry("VISIBLE", 2);
    write_entry("FEND_1 TAG", bg ? bg->int_value() : 0);
    write_entry("FDIMENSION TAG", dimension_tag);
    if (node->rigid()) {
        flush_vz_buffer();
        put_line("FRIGID_DIMENSION 1 \n");
    }
    write_entry("FDEBUG_INT", node->int_value());
    void* user = node->frustum_pointer();
    write_entry("USER_LABEL", user);
    void* self = static_cast<KLN3_v_node*>(node);
    write_entry("KLN_LABEL", self);
    if (!node->text_label().empty())
        write_label(node->text_label().c_str());
    write_entry("FCENTRE TAG", centre_tag);
    write_entry("N_ROOT", 0);
    write_entry("DISPLAY_VEC", KLN3_vec_3d(0.0, 0.0, 1.0));
    write_entry("CIR_CENTRE", -1);
    if (variable)
        write_expression_entries(variable, expression_tag);
    if (node->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_v_node*>(node));
    node->set_int(tag);
}

// ---------------------------------------------------------------------------
// Sampled geometry: segment ends, near-duplicate parameters and samples.

void KLN3_debug_xmt::determine_curve_segment_bounds(const double& lower, const double& upper,
                                                    KLN3_discontinuity_data* data,
                                                    Orvane::kln3::utility::v1::vector<double, 16>& bounds)
{
    const int n = data ? data->num_discons() : 0;
    bounds.resize(n + 2);
    int k = 0;
    int index = 0;
    if (n == 0 || !data->parameter_value_match_at_discontinuity(lower, index))
        bounds[k++] = lower;
    for (int i = 0; i < n; ++i)
        bounds[k++] = data->discon_parameter(i);
    if (n == 0 || !data->parameter_value_match_at_discontinuity(upper, index))
        bounds[k++] = upper;
    bounds.resize(k);
}

void remove_near_duplicate_parameters(Orvane::kln3::zq_stl::v1::X1::stack<double, 128>& values, double low,
                                      double high)
{
    const double tolerance = (high - low) * 2.220446049250313e-15;
    // The stack walks from its newest value: restore the order of pushing.
    std::vector<double> pushed(values.begin(), values.end());
    std::reverse(pushed.begin(), pushed.end());
    std::vector<double> kept;
    for (double v : pushed) {
        const bool near = std::any_of(kept.begin(), kept.end(), [&](double k) { return std::fabs(k - v) <= tolerance; });
        if (!near)
            kept.push_back(v);
    }
    values.clear();
    for (double v : kept)
        values.push(v);
}

void KLN3_debug_xmt::write_sample(double t, const KLN3_vec_3d& p, const KLN3_vec_3d& d1, const KLN3_vec_3d& d2)
{
    flush_vz_buffer();
    list_column_ = 10;
    const std::string value = real_text(t);
    if (list_column_ + static_cast<std::int64_t>(value.size()) + 1 >= list_width) {
        put("\n");
        ++line_count_;
        list_column_ = 0;
    }
    put(" " + value);
    list_column_ += static_cast<std::int64_t>(value.size()) + 1;
    write_list_entry(p);
    write_list_entry(d1);
    write_list_entry(d2);
    flush_vz_buffer();
    put_line(" \n");
}

// ---------------------------------------------------------------------------
// Parametric curves, sweeps and spins, written as samples.

namespace {

struct curve_range {
    KLN3_parametric_type kind = KLN3_PARAMETRIC_BOUNDED;
    double low = 0.0;
    double high = 0.0;
    bool planar = false;
    KLN3_vec_3d plane_point{0.0, 0.0, 0.0};
    KLN3_dir_3d plane_normal = KLN3_dir_3d::z_dir();
    KLN3_dir_3d direction = KLN3_dir_3d::z_dir();  // sweep direction or spin axis
    KLN3_vec_3d centre{0.0, 0.0, 0.0};             // spin centre
};

// The range of a sampled geometry with what the records also name: from
// the host for a host geometry, else from the geometry's own limits.
curve_range range_of(KLN3_geometry* g, int type)
{
    curve_range r;
    KLN3_application_geometry* host = g->external();
    KLN3_base_frustum* f = g->frustum();
    if (host && f) {
        if (type == KLN3_GT_SWEEP_SURFACE) {
            f->sweep_data(&r.kind, &r.low, &r.high, &r.direction, host);
        } else if (type == KLN3_GT_SPIN_SURFACE) {
            f->spin_data(&r.kind, &r.low, &r.high, &r.centre, &r.direction, host);
        } else {
            KLN3_pcurve_type planarity = KLN3_PCURVE_NON_PLANAR;
            KLN3_pla_3d plane;
            f->parametric_curve_data(&r.kind, &r.low, &r.high, &planarity, &plane, host);
            r.planar = planarity != KLN3_PCURVE_NON_PLANAR;
            r.plane_point = plane.base_point();
            r.plane_normal = plane.direction();
        }
        return r;
    }
    if (type == KLN3_GT_SWEEP_SURFACE || type == KLN3_GT_SPIN_SURFACE)
        g->sweep_limits(&r.low, &r.high);
    else
        g->parametric_curve_limits(&r.low, &r.high);
    if (KLN3_discontinuity_data* d = g->discons())
        r.kind = d->parametric_type();
    return r;
}

// Position and derivatives of a curve, or of the generating curve of a
// sweep or spin, at t; at a discontinuity (index, side) the one-sided
// values.
void evaluate(KLN3_geometry* g, double t, int index, KLN3_discontinuity_side side, KLN3_vec_3d* p, KLN3_vec_3d* d1,
              KLN3_vec_3d* d2)
{
    *p = *d1 = *d2 = KLN3_vec_3d(0.0, 0.0, 0.0);
    const int type = g->type();
    KLN3_application_geometry* host = g->external();
    KLN3_base_frustum* f = g->frustum();
    if (host && f) {
        const bool on_discontinuity = side != KLN3_DS_NO_DISCONTINUITY;
        if (type == KLN3_GT_SWEEP_SURFACE) {
            if (on_discontinuity)
                f->sweep_discon_data(p, d1, d2, host, index + 1, t, side);
            else
                f->sweep_evaluator(p, d1, d2, host, t);
        } else if (type == KLN3_GT_SPIN_SURFACE) {
            f->spin_evaluator(p, d1, d2, host, t);
        } else if (on_discontinuity) {
            f->parametric_curve_discon_data(p, d1, d2, host, index + 1, t, side);
        } else {
            f->parametric_curve_evaluator(p, d1, d2, host, t);
        }
    } else if (KLN3_internal_geometry* internal = g->internal()) {
        if (type == KLN3_GT_SWEEP_SURFACE)
            internal->sweep_evaluator(t, p, d1, d2, side);
        else
            internal->parametric_curve_evaluator(t, p, d1, d2, side);
    }
}

bool is_discontinuity(KLN3_discontinuity_data* d, double t)
{
    int index = 0;
    return d && d->num_discons() > 0 && d->discontinuity_at_parameter(t, index);
}

} // namespace

double segment_curvature(KLN3_geometry* geometry, double t, KLN3_discontinuity_side side)
{
    const int type = geometry->type();
    if (!geometry->a_pcurve() && type != KLN3_GT_SWEEP_SURFACE && type != KLN3_GT_SPIN_SURFACE)
        return 0.0;
    int index = -1;
    if (side != KLN3_DS_NO_DISCONTINUITY) {
        KLN3_discontinuity_data* d = geometry->discons();
        if (!d || !d->parameter_value_match_at_discontinuity(t, index))
            side = KLN3_DS_NO_DISCONTINUITY;
    }
    KLN3_vec_3d p, d1, d2;
    evaluate(geometry, t, index, side, &p, &d1, &d2);
    const double speed = d1.length();
    if (speed == 0.0)
        return 0.0;
    return (d1 * d2).length() / (speed * speed * speed);
}

int KLN3_debug_xmt::write_parametric(int n, KLN3_g_node* node, int position)
{
    KLN3_geometry* g = node->geometry();
    if (!g)
        return 0;
    const int type = node->type();
    const curve_range r = range_of(g, type);
    const int parameter_tag = next_tag();
    write_entry("CLASS DEBUG_PAR_GEOM", parameter_tag);
    write_entry("FIS_PERIODIC", r.kind == KLN3_PARAMETRIC_PERIODIC ? 1 : 0);
    write_entry("MAX PARAMETER", r.high);
    write_entry("MIN PARAMETER", r.low);
    if (g->directed() && type != KLN3_GT_SWEEP_SURFACE && type != KLN3_GT_SPIN_SURFACE) {
        write_entry("FPLA_POINT", r.plane_point);
        write_entry("FPLA_DIRECTION", r.plane_normal);
    }
    generate_sample_points(node, n, r.high, r.low);
    write_separator();
    const int second_tag = next_tag();
    if (type == KLN3_GT_SWEEP_SURFACE || type == KLN3_GT_SPIN_SURFACE) {
        const bool sweep = type == KLN3_GT_SWEEP_SURFACE;
        write_entry("CLASS DEBUG_PARAMETRIC", second_tag);
        write_entry("FMY_DEBUG_PAR_GEOM TAG", parameter_tag);
        write_separator();
        const int surface_tag = next_tag();
        write_entry(sweep ? "CLASS SWEEP_SURFACE" : "CLASS SPIN_SURFACE", surface_tag);
        if (!sweep)
            write_entry("FBASE_POINT", r.centre);
        write_entry("FAXIS", r.direction);
        write_entry("FBASE_CURVE TAG", parameter_tag);
        write_separator();
        const int work_tag = next_tag();
        write_entry(sweep ? "CLASS WORK_SWEEP" : "CLASS WORK_SPIN", work_tag);
        write_bgeom(node, position, true);
        write_entry("FBASE_CURVE TAG", second_tag);
        write_entry(sweep ? "FMY_SWEEP_SURFACE TAG" : "FMY_SPIN_SURFACE TAG", surface_tag);
        return work_tag;
    }
    write_entry("CLASS DEBUG_PCURVE", second_tag);
    write_bgeom(node, position, true);
    write_entry("FMY_DEBUG_PAR_GEOM TAG", parameter_tag);
    return second_tag;
}

void KLN3_debug_xmt::generate_sample_points(KLN3_g_node* node, int n, double upper, double lower)
{
    KLN3_geometry* g = node->geometry();
    KLN3_discontinuity_data* d = g->discons();
    const int c = d ? d->num_discons() : 0;
    const bool checking = globals_->settings().application_data_checking_is_on();

    write_entry("NO OF DISCONS", c);
    if (c > 0) {
        flush_vz_buffer();
        put("DISCON DATA\n");
        for (int i = 0; i < c; ++i)
            write_sample(g, i);
    }

    // Help parameters of the distance dimensions with a help point on this
    // curve.
    std::vector<double> help;
    for (KLN3_node_iter it(node->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        KLN3_d_node* dim = h->d_node();
        KLN3_dimension_data* data = dim ? dim->dimension_data() : nullptr;
        if (!data || !dim->a_distance())
            continue;
        const bool first = dim->active() == h;
        if (!data->help_point_available(first))
            continue;
        double t = -1.0;
        data->help_parameter(g, &t, nullptr, nullptr);
        help.push_back(t);
    }
    std::sort(help.begin(), help.end());
    write_entry("NO OF HELP PARAMS", static_cast<int>(help.size()));
    if (!help.empty()) {
        flush_vz_buffer();
        put("HELP PARAM DATA\n");
        for (double t : help)
            write_sample(g, t);
    }

    Orvane::kln3::utility::v1::vector<double, 16> bounds(2);
    determine_curve_segment_bounds(lower, upper, d, bounds);
    bool swapped = c > 0;
    std::vector<double> samples;
    for (int s = 0; s + 1 < bounds.size(); ++s) {
        const double a = bounds[s];
        const double b = bounds[s + 1];
        for (int j = 0; j < n; ++j) {
            const double t = a + j * (b - a) / n;
            if (!is_discontinuity(d, t))
                samples.push_back(t);
        }
        if (checking && !samples.empty()) {
            // The middle of the segment: n/2 places before the end of the
            // list.
            const std::size_t back = static_cast<std::size_t>(n / 2);
            const double m = samples[samples.size() >= back && back > 0 ? samples.size() - back : samples.size() - 1];
            check_segment(g, a, m, b, swapped);
        }
    }
    if (checking && swapped)
        write_check_warning("Upper and lower values swapped at all discontinuities");
    if (!is_discontinuity(d, upper))
        samples.push_back(upper);

    write_entry("NO OF POINTS", static_cast<int>(samples.size()));
    flush_vz_buffer();
    put("SAMPLE POINTS\n");
    for (double t : samples) {
        if (checking)
            check_derivative(g, t);
        write_sample(g, t);
    }
}

void KLN3_debug_xmt::write_sample(KLN3_geometry* geometry, double t)
{
    KLN3_vec_3d p, d1, d2;
    evaluate(geometry, t, -1, KLN3_DS_NO_DISCONTINUITY, &p, &d1, &d2);
    write_sample(t, p, d1, d2);
}

void KLN3_debug_xmt::write_sample(KLN3_geometry* geometry, int index)
{
    KLN3_discontinuity_data* d = geometry->discons();
    if (!d || index < 0 || index >= d->num_discons())
        return;
    const double t = d->discon_parameter(index);
    KLN3_vec_3d pu, d1u, d2u, pl, d1l, d2l;
    check_derivs_on();
    evaluate(geometry, t, index, KLN3_DS_UPPER, &pu, &d1u, &d2u);
    evaluate(geometry, t, index, KLN3_DS_LOWER, &pl, &d1l, &d2l);
    check_derivs_off();
    if (globals_->settings().application_data_checking_is_on()) {
        KLN3_g3_globals& g3 = *globals_;
        const double r = g3.resabs();
        char text[160];
        const int k = index + 1;
        if ((pu - pl).length() > r) {
            std::snprintf(text, sizeof text,
                          "Position values different at upper and lower side of discontinuity %d at parameter %f", k, t);
            write_check_error(text);
        }
        if (!normal(g3, d1u).parallel(g3, normal(g3, d1l))) {
            std::snprintf(text, sizeof text, "First derivatives not parallel at discontinuity %d at parameter %f", k, t);
            write_check_error(text);
        }
        if ((d1u - d1l).length() < r && (d2u - d2l).length() < r) {
            std::snprintf(text, sizeof text, "No discontinuity at index %d, parameter %f", k, t);
            write_check_warning(text);
        }
    }
    write_sample(t, pu, d1u, d2u);
    write_sample(t, pl, d1l, d2l);
}

bool KLN3_debug_xmt::check_segment(KLN3_geometry* geometry, double start, double middle, double end, bool& swapped)
{
    const double r = globals_->resabs();
    const double ka = segment_curvature(geometry, start, KLN3_DS_UPPER);
    const double km = segment_curvature(geometry, middle, KLN3_DS_NO_DISCONTINUITY);
    const double kb = segment_curvature(geometry, end, KLN3_DS_LOWER);
    const int below = (ka < r ? 1 : 0) + (km < r ? 1 : 0) + (kb < r ? 1 : 0);
    bool result = true;
    if (below > 0 && below < 3) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Regions of zero curvature and non-zero curvature found in parameter range %g to %g", start, end);
        write_check_warning(text);
        result = false;
    }
    if (swapped) {
        const double upper_a = segment_curvature(geometry, start, KLN3_DS_UPPER);
        const double lower_b = segment_curvature(geometry, end, KLN3_DS_LOWER);
        const double lower_a = segment_curvature(geometry, start, KLN3_DS_LOWER);
        const double upper_b = segment_curvature(geometry, end, KLN3_DS_UPPER);
        swapped = std::fabs(upper_a - lower_b) > r && std::fabs(lower_a - upper_b) < r;
    }
    return result;
}

// ---------------------------------------------------------------------------
// Parametric surfaces, written as a grid of samples.

int KLN3_debug_xmt::write_parasurf(int n, KLN3_g_node* node, int position)
{
    KLN3_geometry* s = node->geometry();
    if (!s)
        return 0;
    KLN3_parametric_type u_kind = KLN3_PARAMETRIC_BOUNDED, v_kind = KLN3_PARAMETRIC_BOUNDED;
    double umin = 0.0, umax = 0.0, vmin = 0.0, vmax = 0.0;
    KLN3_discontinuity_data* du = s->my_u_discons();
    KLN3_discontinuity_data* dv = s->my_v_discons();
    if (s->external() && s->frustum()) {
        s->frustum()->para_surface_limits(&u_kind, &umin, &umax, &v_kind, &vmin, &vmax, s->external());
    } else {
        s->uv_limits(&u_kind, &umin, &umax, &v_kind, &vmin, &vmax);
        if (du)
            u_kind = du->parametric_type();
        if (dv)
            v_kind = dv->parametric_type();
    }
    const int surface_tag = next_tag();
    write_entry("CLASS DEBUG_PSURF", surface_tag);
    write_entry("FIS_U_PERIODIC", u_kind == KLN3_PARAMETRIC_PERIODIC ? 1 : 0);
    write_entry("U_MIN", umin);
    write_entry("U_MAX", umax);
    write_entry("FIS_V_PERIODIC", v_kind == KLN3_PARAMETRIC_PERIODIC ? 1 : 0);
    write_entry("V_MIN", vmin);
    write_entry("V_MAX", vmax);

    Orvane::kln3::zq_stl::v1::X1::stack<double, 128> us, vs;
    for (KLN3_node_iter it(node->h_list()); it.cur(); it.next()) {
        KLN3_d_node* dim = static_cast<KLN3_h_node*>(it.cur())->d_node();
        KLN3_dimension_data* data = dim ? dim->dimension_data() : nullptr;
        if (!data || static_cast<int>(data->type()) == KLN3_DEPENDENCE)
            continue;
        double u = 0.0, v = 0.0;
        if (data->help_uv_parameters(s, &u, &v, s)) {
            us.push(u);
            vs.push(v);
        }
    }
    const auto discontinuities = [&](KLN3_discontinuity_data* d, const char* count_key, const char* list_key,
                                     const char* value_key, Orvane::kln3::zq_stl::v1::X1::stack<double, 128>& to) {
        const int c = d ? d->num_discons() : 0;
        write_entry(count_key, c);
        if (c == 0)
            return;
        write_entry(list_key);
        for (int i = 0; i < c; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, value_key, i);
            write_entry(key, d->discon_parameter(i));
            to.push(d->discon_parameter(i));
        }
    };
    discontinuities(du, "NO OF U DISCONS", "U DISCONS:", "UDISCON%d", us);
    discontinuities(dv, "NO OF V DISCONS", "V DISCONS:", "VDISCON%d", vs);
    const auto grid = [n](double low, double high, KLN3_discontinuity_data* d, KLN3_parametric_type kind,
                          Orvane::kln3::zq_stl::v1::X1::stack<double, 128>& to) {
        Orvane::kln3::utility::v1::vector<double, 16> bounds(2);
        determine_curve_segment_bounds(low, high, d, bounds);
        const int last = kind == KLN3_PARAMETRIC_PERIODIC ? n - 1 : n;
        for (int k = 0; k + 1 < bounds.size(); ++k)
            for (int j = 0; j <= last; ++j)
                to.push(bounds[k] + j * (bounds[k + 1] - bounds[k]) / n);
    };
    grid(umin, umax, du, u_kind, us);
    grid(vmin, vmax, dv, v_kind, vs);
    remove_near_duplicate_parameters(us, umin, umax);
    remove_near_duplicate_parameters(vs, vmin, vmax);
    std::vector<double> u_values(us.begin(), us.end()), v_values(vs.begin(), vs.end());
    std::sort(u_values.begin(), u_values.end());
    std::sort(v_values.begin(), v_values.end());

    flush_vz_buffer();
    put_line(" \n");
    write_entry("NO OF POINTS", static_cast<int>(u_values.size() * v_values.size()));
    write_entry("NO OF U VALUES", static_cast<int>(u_values.size()));
    write_entry("NO OF V VALUES", static_cast<int>(v_values.size()));
    write_entry("SAMPLE POINTS");
    flush_vz_buffer();
    put_line(" \n");
    for (double u : u_values) {
        int iu = 0;
        const bool on_u = du && du->num_discons() > 0 && du->discontinuity_at_parameter(u, iu);
        for (double v : v_values) {
            int iv = 0;
            const bool on_v = dv && dv->num_discons() > 0 && dv->discontinuity_at_parameter(v, iv);
            if (on_u && on_v)
                write_parasurf_sample(node, iu, iv);
            else if (on_u)
                write_parasurf_sample(node, iu, v);
            else if (on_v)
                write_parasurf_sample(node, u, iv);
            else
                write_parasurf_sample(node, u, v);
        }
    }
    write_separator();
    const int work_tag = next_tag();
    write_entry("CLASS WORK_DEBUG_PSURF", work_tag);
    write_bgeom(node, position, true);
    write_entry("FMY_PARAMETRIC_SURFACE TAG", surface_tag);
    return work_tag;
}

void KLN3_debug_xmt::write_parasurf_sample(KLN3_g_node* node, double u, double v)
{
    write_parasurf_sample(node, -1, -1, u, v, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY);
}

void KLN3_debug_xmt::write_parasurf_sample(KLN3_g_node* node, int iu, double v)
{
    const double u = node->geometry()->my_u_discons()->discon_parameter(iu);
    write_parasurf_sample(node, iu, -1, u, v, KLN3_DS_UPPER, KLN3_DS_NO_DISCONTINUITY);
    write_parasurf_sample(node, iu, -1, u, v, KLN3_DS_LOWER, KLN3_DS_NO_DISCONTINUITY);
}

void KLN3_debug_xmt::write_parasurf_sample(KLN3_g_node* node, double u, int iv)
{
    const double v = node->geometry()->my_v_discons()->discon_parameter(iv);
    write_parasurf_sample(node, -1, iv, u, v, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_UPPER);
    write_parasurf_sample(node, -1, iv, u, v, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_LOWER);
}

void KLN3_debug_xmt::write_parasurf_sample(KLN3_g_node* node, int iu, int iv)
{
    const double u = node->geometry()->my_u_discons()->discon_parameter(iu);
    const double v = node->geometry()->my_v_discons()->discon_parameter(iv);
    for (KLN3_discontinuity_side su : {KLN3_DS_UPPER, KLN3_DS_LOWER})
        for (KLN3_discontinuity_side sv : {KLN3_DS_UPPER, KLN3_DS_LOWER})
            write_parasurf_sample(node, iu, iv, u, v, su, sv);
}

void KLN3_debug_xmt::write_parasurf_sample(KLN3_g_node* node, int iu, int iv, double u, double v,
                                           KLN3_discontinuity_side su, KLN3_discontinuity_side sv)
{
    KLN3_geometry* s = node->geometry();
    KLN3_vec_3d q[6];
    for (KLN3_vec_3d& x : q)
        x = KLN3_vec_3d(0.0, 0.0, 0.0);
    const bool crossing = su != KLN3_DS_NO_DISCONTINUITY || sv != KLN3_DS_NO_DISCONTINUITY;
    if (s->external() && s->frustum()) {
        if (crossing)
            s->frustum()->para_surface_discon_data(&q[0], &q[1], &q[2], &q[3], &q[4], &q[5], s->external(), iu + 1,
                                                   iv + 1, u, v, su, sv);
        else
            s->frustum()->para_surface_evaluator(&q[0], &q[1], &q[2], &q[3], &q[4], &q[5], s->external(), u, v);
    } else if (auto* internal = dynamic_cast<KLN3_internal_parametric_surface*>(s->internal())) {
        internal->uv_evaluator(u, v, &q[0], &q[1], &q[2], &q[3], &q[4], &q[5], su, sv);
    }
    flush_vz_buffer();
    write_entry(" U  ", u);
    write_entry(" V  ", v);
    static const char* const keys[6] = {" Q  ", " QU ", " QV ", " QUU", " QUV", " QVV"};
    for (int i = 0; i < 6; ++i)
        write_entry(keys[i], q[i]);
    flush_vz_buffer();
    put_line(" \n");
}

// ---------------------------------------------------------------------------
// Equal-dimension values.

void KLN3_debug_xmt::write_eqd_value(KLN3_equal_dimension_value* value, int position, int variable_number)
{
    if (!value)
        return;
    const int geometry_tag = next_tag();
    write_entry("CLASS EQUAL_DISTANCE_GEOMETRY", geometry_tag);
    write_entry("FEQUAL_DISTANCE_VALUE", value->size());
    write_separator();
    write_entry("CLASS EQUAL_DISTANCE_NODE", next_tag());
    write_entry("FEQUAL_DISTANCE_GEOMETRY TAG", geometry_tag);
    write_prim(position);
    write_entry("FIXED", value->fixed_value(nullptr) ? 1 : 0);
    if (value->partition_number() != 0)
        write_entry("FPARTITION_NUMBER", value->partition_number());
    write_entry("FPOSITION", column_position(variable_number));
    void* user = value->application_pointer();
    write_entry("USER_LABEL", user);
    void* self = static_cast<KLN3_basic_g_node*>(value);
    write_entry("KLN_LABEL", self);
    if (value->text_label() && *value->text_label())
        write_label(value->text_label());
    write_entry("FRUSTUM STATUS", static_cast<int>(value->current_output_status()));
    if (value->dormant())
        write_entry("DORMANT", 1);
    write_hwk_details(static_cast<KLN3_basic_g_node*>(value));
}

void KLN3_debug_xmt::write_eqd_node(KLN3_equal_dimension_value* value)
{
    write_entry("FEQUAL_DISTANCE_NODE TAG", value ? value->int_value() : 0);
}
