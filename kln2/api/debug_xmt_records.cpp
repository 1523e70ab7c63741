// The records of the debug transmit file that stand for nodes of the model:
// the common keys of a bounded record, sets, curve extensions,
// discontinuities and sample points, conics, copies of parametric curves,
// the records of a dimension node and the texts of equations.

#include "kln2/api/debug_xmt.h"

#include "kln2/api/enum_to_string.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/option_block.h"
#include "kln2/geometry/copy_parametric.h"
#include "kln2/geometry/curve_extension.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/h_node.h"
#include "kln2/nodes/node_lists.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double degrees_per_radian = 57.29577951308232;

// Geometry kinds whose nodes have no geometry of their own to show.
bool variable_like(const KLN2_g_node* node) { return node != nullptr && node->is_internal_kind(); }

bool geometry_internal(const KLN2_g_node* node) {
    return node == nullptr || node->geometry == nullptr || node->geometry->is_internal();
}

// The profile library's own geometry: not a host geometry, its second mark
// set.
bool profile_internal(const KLN2_g_node* node) {
    return node != nullptr && node->geometry != nullptr && !node->geometry->is_host_defined() &&
           node->geometry->is_profile_defined();
}

const char* conic_mask_name(unsigned int bit) {
    return KLN2_enum_to_string(static_cast<KLN_conic_data_mask>(bit));
}

std::string name_or_error(const char* name, int value) {
    if (name != nullptr)
        return name;
    char buf[32];
    std::snprintf(buf, sizeof buf, "ERROR-> %d", value);
    return buf;
}

// Calls f on every node of a list, in order.
template <class F>
void for_each_node(KLN2_node_list* list, F&& f) {
    if (list == nullptr)
        return;
    list->for_each([&f](KLN2_node* n) {
        f(n);
        return 0;
    });
}

int index_in(const KLN2_g_node* node, KLN2_g_node* const* array, int count) {
    for (int i = 0; i < count; ++i)
        if (array[i] == node)
            return i + 1;
    return 0;
}

} // namespace

// --- Tags and debug numbers ---------------------------------------------------------

int KLN2_debug_xmt::tag_of_node(KLN2_g_node* node) const {
    return tag_of(node != nullptr ? static_cast<const void*>(node->whole_node()) : nullptr);
}

void KLN2_debug_xmt::set_debug_number(const void* node, int number) {
    for (KLN2_node* n = debug_numbers_.head(); n != nullptr;) {
        auto* entry = static_cast<KLN2_tag_node*>(n);
        if (entry->key == node) {
            entry->tag = number;
            return;
        }
        n = n->next();
        if (n == debug_numbers_.head())
            break;
    }
    auto* entry = new KLN2_tag_node(&debug_numbers_, node, number);
    entry->move_to_list_tail();
}

int KLN2_debug_xmt::debug_number(const void* node) const {
    for (KLN2_node* n = debug_numbers_.head(); n != nullptr;) {
        const auto* entry = static_cast<KLN2_tag_node*>(n);
        if (entry->key == node)
            return entry->tag;
        n = n->next();
        if (n == debug_numbers_.head())
            break;
    }
    return 0;
}

// --- Common keys of a bounded record -----------------------------------------------

void KLN2_debug_xmt::write_g_node_keys(KLN2_g_node* node, int position) {
    if (profile_ && profile_internal(node))
        write_int("TXB_INTERNAL", 1);
    write_int("POSITION", position);
    write_int("VISIBLE", 2);
    write_int("FVIS", 1);
    write_int("PICKING_TAG", picking_++);
    write_g_status("STATUS", node->fixing_code, KLN2_status_name(node->status, true), node->fix_flags);
    write_int("FIXED", node->fixed_state == 0 && !node->has_active_reference(true) ? 1 : 0);
    if (!variable_like(node) && node->fixed_state == 1)
        write_int("FROZEN", 1);
    if (node->geometry != nullptr)
        write_pointer("USER_LABEL", node->geometry->application_pointer());

    // The transform bias is asked of the host (or the profile library)
    // whatever the mode.
    double weight = 0.0;
    int state = 1;
    if (KLN2_manager_globals* mg = node->manager_globals) {
        const bool saved = mg->host_enquiry;
        mg->host_enquiry = true;
        state = node->transform_bias(&weight);
        mg->host_enquiry = saved;
    } else {
        state = node->transform_bias(&weight);
    }
    if (state == 0 || state == 2) {
        write_transform_bias("TRANSFORM_BIAS", state);
        write_real("TRANSFORM_BIAS_VALUE", weight);
        if (profile_ && node->geometry != nullptr && node->geometry->profile_handle() != nullptr)
            write_int("TRANSFORM_BIAS_TXB_INTERNAL", 1);
    }
    write_pointer("KLN_LABEL", node);
    if (node->name() != nullptr)
        write_label("TEXT_LABEL", node->name());
}

// --- Sets ------------------------------------------------------------------------------

QTW_vec2 KLN2_debug_xmt_set_centre(KLN2_g_node* node) {
    double x = 0.0;
    double y = 0.0;
    int n = 0;
    for_each_node(node != nullptr ? node->member_list() : nullptr, [&](KLN2_node* entry) {
        const KLN2_g_node* member = entry->as_g_node();
        if (member == nullptr || geometry_internal(member) || member->full_geometry() == nullptr)
            return;
        const QTW_vec2 p = member->full_geometry()->position();
        x += p.x;
        y += p.y;
        ++n;
    });
    if (n == 0)
        return QTW_vec2(0.0, 0.0);
    return QTW_vec2(x / n, y / n);
}

void KLN2_debug_xmt::write_scaling_centre(const KLN2_xmit_scaling_centre& centre) {
    if (centre.kind == KLN_SCALING_CENTRE_SPECIFIED && centre.centre != nullptr)
        write_int("FSCALING_CENTRE TAG", tag_of_node(const_cast<KLN2_g_node*>(centre.centre)));
}

void KLN2_debug_xmt::write_set_records(KLN2_g_node* node, int position, int kind,
                                       const KLN2_xmit_scaling_centre* centre) {
    static const char* const geometry_class[] = {"SCALABLE_SET_GEOM", "UNI_SCALABLE_SET_GEOM", "SET_GEOM"};
    static const char* const set_class[] = {"SCALABLE_SET", "UNI_SCALABLE_SET", "SET"};
    const int k = kind - 7;

    const int geometry_tag = begin_record(geometry_class[k]);
    const QTW_vec2 c = KLN2_debug_xmt_set_centre(node);
    write_vector("POS", c.x, c.y);
    write_vector("DIR", 0.0, 1.0);
    if (kind == 8) {
        const KLN2_geometry* g = node->full_geometry();
        const QTW_vec2 d = g != nullptr ? g->scale_direction(true, false) : QTW_vec2(0.0, 1.0);
        write_vector("SCALE_DIRECTION", d.x, d.y);
    }
    end_record();

    begin_record(set_class[k]);
    write_int("POSITION", position);
    write_int("VISIBLE", 2);
    write_int("FVIS", 1);
    write_int("PICKING_TAG", picking_++);
    write_g_status("STATUS", node->fixing_code, KLN2_status_name(node->status, true), node->fix_flags);
    write_int("FIXED", node->fixed_state == 0 && !node->has_active_reference(true) ? 1 : 0);
    if (kind == 9 && node->fixed_state == 1)
        write_int("FROZEN", 1);
    write_int("FSET_GEOM TAG", geometry_tag);
    if (centre != nullptr)
        write_scaling_centre(*centre);
    if (node->geometry != nullptr)
        write_pointer("USER_LABEL", node->geometry->application_pointer());
    write_pointer("KLN_LABEL", node);
    if (node->name() != nullptr)
        write_label("TEXT_LABEL", node->name());

    begin_list("MEMBER TAGS");
    for_each_node(node->member_list(), [&](KLN2_node* entry) {
        KLN2_g_node* member = entry->as_g_node();
        if (member == nullptr || geometry_internal(member) || variable_like(member))
            return;
        if (kind == 9) {
            const KLN2_g_node* own = member->my_set(false);
            if (own != nullptr && own != node)
                return;
        }
        write_int_item(tag_of_node(member));
    });
    end_list();
}

void KLN2_debug_xmt::write_set(KLN2_g_node* node, int position) { write_set_records(node, position, 9, nullptr); }

void KLN2_debug_xmt::write_scalable_set(KLN2_g_node* node, int position, const KLN2_xmit_scaling_centre& centre) {
    write_set_records(node, position, 7, &centre);
}

void KLN2_debug_xmt::write_uni_scalable_set(KLN2_g_node* node, int position,
                                            const KLN2_xmit_scaling_centre& centre) {
    write_set_records(node, position, 8, &centre);
}

// --- Curves ------------------------------------------------------------------------------

KLN2_xmit_extension KLN2_xmit_extension_of(const KLN2_curve_extension& extension) {
    KLN2_xmit_extension e{};
    e.type = extension.kind;
    e.end = extension.end;
    e.start_type = extension.joint_source;
    e.end_type = extension.far_source;
    e.parameter_1 = extension.joint;
    e.parameter_2 = extension.far;
    e.profile_mark = extension.profile_flag != 0;
    return e;
}

void KLN2_debug_xmt::write_curve_extensions(const KLN2_geometry* geometry) {
    if (geometry == nullptr)
        return;
    const KLN2_curve_extension* a = geometry->start_limit_handler();
    const KLN2_curve_extension* b = geometry->end_limit_handler();
    KLN2_xmit_extension first{};
    KLN2_xmit_extension second{};
    if (a != nullptr)
        first = KLN2_xmit_extension_of(*a);
    if (b != nullptr)
        second = KLN2_xmit_extension_of(*b);
    write_curve_extensions(a != nullptr ? &first : nullptr, b != nullptr ? &second : nullptr);
}

void KLN2_debug_xmt_write_sample_point(KLN2_debug_xmt* writer, const KLN2_geometry* geometry, double parameter) {
    QTW_vec2 p(0.0, 0.0);
    QTW_vec2 d1(0.0, 0.0);
    QTW_vec2 d2(0.0, 0.0);
    geometry->evaluate_parametric(parameter, &p, &d1, &d2, nullptr, true);
    const double position[2] = {p.x, p.y};
    const double first[2] = {d1.x, d1.y};
    const double second[2] = {d2.x, d2.y};
    writer->write_sample_block(parameter, position, first, second);
}

void KLN2_debug_xmt::write_discontinuities(KLN2_g_node* node) {
    const KLN2_geometry* g = node != nullptr ? node->full_geometry() : nullptr;
    const int count = g != nullptr ? g->parametric_n_discons() : 0;
    write_int("NO OF DISCONS", count);
    if (count == 0)
        return;
    begin_list("DISCON DATA");
    for (int i = 1; i <= count; ++i) {
        for (int side = 0; side <= 1; ++side) {
            double t = 0.0;
            QTW_vec2 p(0.0, 0.0);
            QTW_vec2 d1(0.0, 0.0);
            QTW_vec2 d2(0.0, 0.0);
            g->discontinuity_data(i, side, &t, &p, &d1, &d2, true);
            const double position[2] = {p.x, p.y};
            const double first[2] = {d1.x, d1.y};
            const double second[2] = {d2.x, d2.y};
            write_sample_block(t, position, first, second);
        }
    }
}

void KLN2_debug_xmt::write_conic(KLN2_g_node* node, const KLN2_xmit_conic& conic, int* geometry_tag,
                                 int* bounded_tag) {
    const KLN2_geometry* g = node->full_geometry();
    const int t = begin_record("CONIC_GEOMETRY");
    write_int("FIS_PERIODIC", 0);
    write_text("MASK", KLN2_xmit_mask_text(conic.mask, 11, conic_mask_name, 0).c_str());
    const int type = g != nullptr ? g->conic_kind() : 0;
    const int shape = g != nullptr ? g->conic_class() : 0;
    put("TYPE ", " ", name_or_error(KLN2_enum_to_string(static_cast<KLN_conic_type>(type)), type).c_str());
    put(" \n");
    line_done();
    put("SHAPE ", " ", name_or_error(KLN2_enum_to_string(static_cast<KLN_conic_shape>(shape)), shape).c_str());
    put(" \n");
    line_done();
    write_name("RIGIDITY",
               name_or_error(KLN2_enum_to_string(static_cast<KLN_conic_rigidity>(conic.rigidity)), conic.rigidity)
                   .c_str());
    if (conic.has_rho && g != nullptr)
        write_real("BEZIER RHO", g->conic_rho());
    const int points = g != nullptr ? g->conic_n_control_points() : 0;
    write_int("CP_N", points);
    begin_list("CP_VECTORS");
    for (int i = 0; i < points; ++i) {
        const QTW_vec2 p = g->conic_control_point(i, true);
        write_vector_item(p.x, p.y);
    }
    write_curve_extensions(g);
    end_record();

    add_tag(node->whole_node(), tag_);
    const int b = begin_record("CONIC");
    write_g_node_keys(node, position_++);
    write_int("FPARAMETRIC TAG", t);
    write_int("FREGENERATED", 1);
    write_int("FADD_CONSTRAINTS", 0);
    if ((conic.mask & KLN_CONIC_CP_G_NODES) != 0) {
        begin_list("CONTROL VERTICES");
        for (int i = 0; i < points; ++i) {
            KLN2_g_node* cp = i < conic.control_node_count ? conic.control_nodes[i] : nullptr;
            write_int_item(cp == nullptr || geometry_internal(cp) ? 0 : tag_of_node(cp));
        }
        end_list();
    }
    write_int("FDEBUG_INT", debug_number(node));
    write_int("FPARTITION", node->partition_number());
    end_record();
    write_scaling_centre(conic.centre);
    if (geometry_tag != nullptr)
        *geometry_tag = t;
    if (bounded_tag != nullptr)
        *bounded_tag = b;
}

void KLN2_debug_xmt::write_copies_of(KLN2_g_node* node, KLN2_g_node* const* copies, int count,
                                     int parent_geometry_tag, int parent_bounded_tag) {
    const KLN2_geometry* parent = node != nullptr ? node->full_geometry() : nullptr;
    for (int i = 0; i < count; ++i) {
        KLN2_g_node* copy = copies[i];
        const KLN2_geometry* g = copy != nullptr ? copy->full_geometry() : nullptr;
        if (g == nullptr || parent == nullptr || !g->is_copy_parametric() ||
            static_cast<const KLN2_copy_parametric*>(g)->source != parent)
            continue;
        write_copy_parametric(copy, parent_geometry_tag, parent_bounded_tag);
    }
}

void KLN2_debug_xmt::write_copy_parametric(KLN2_g_node* copy, int parent_geometry_tag, int parent_bounded_tag) {
    const KLN2_geometry* g = copy->full_geometry();
    KLN2_transform_2d transform;
    if (g != nullptr && g->is_copy_parametric())
        transform = static_cast<const KLN2_copy_parametric*>(g)->copy_transform;
    double m[3][3];
    const double angular = context_ != nullptr ? context_->res_angular : 0.0;
    const double linear = context_ != nullptr ? context_->res_linear : 0.0;
    transform.to_matrix(m, angular, linear, nullptr, nullptr, nullptr);

    const int c = begin_record("COPY_PARAMETRIC_GEOMETRY");
    write_int("FPARENT TAG", parent_geometry_tag);
    begin_list("FTRANSFORM");
    write_real_item(m[0][0]);
    write_real_item(m[0][1]);
    write_real_item(m[0][2]);
    write_real_item(m[1][2]);
    write_real_item(1.0);
    end_list();
    end_record();

    add_tag(copy->whole_node(), c + 1);
    begin_record("COPY_PARAMETRIC");
    write_g_node_keys(copy, position_++);
    write_int("FPARAMETRIC TAG", c);
    write_int("FPARENT TAG", parent_bounded_tag);
    end_record();
}

// --- Dimension nodes ---------------------------------------------------------------------

namespace {

const char* class_of(const KLN2_d_node* node, const KLN2_xmit_d_node& info) {
    switch (node->type) {
    case 9:
        return "SYMMETRY_CONSTRAINT";
    case 13:
        return "EQUAL_DIST_CONSTRAINT";
    case 14:
        return "CENTERED_CONSTRAINT";
    case 16:
        return "PATTERN_CONSTRAINT";
    case 17:
        return "EQUAL_PARA_CONSTRAINT";
    case 26:
        return "PATT2D_CONSTRAINT";
    default:
        break;
    }
    if (info.equal_derivative)
        return "EQUAL_DERIVATIVE_CONSTRAINT";
    if (node->type == 30)
        return "EQUAL_RELATIVE_TRANSFORM";
    if (node->type == 31)
        return "ARC_LENGTH_DIMENSION";
    if (info.valued)
        return "DIMENSION";
    if (variable_like(node->second_node))
        return "PARA_VAR_DEPENDENCE";
    return "CONSTRAINT";
}

} // namespace

void KLN2_debug_xmt::write_d_node_records(KLN2_d_node* node, const KLN2_xmit_d_node& info, int position) {
    const KLN2_dimension_data* data = node->data;
    const bool txb = profile_ && info.profile_mark;
    const auto tag_of_any = [this](KLN2_node* n) {
        if (n == nullptr)
            return 0;
        if (KLN2_g_node* g = n->as_g_node())
            return tag_of_node(g);
        return tag_of(n);
    };

    const int idim = begin_record("KLN_IDIMENSION");
    if (txb)
        write_int("TXB_INTERNAL", 1);
    write_int("TYPE", data != nullptr ? data->kind : node->type);
    write_real("VALUE", data != nullptr ? data->effective_value(context_) : 0.0);
    write_int("DIMENSION_IS_POSITIVE", info.positive ? 1 : 0);
    end_record();

    begin_record("DIMENSION_INFO");
    if (txb)
        write_int("TXB_INTERNAL", 1);
    write_int("FKLN_IDIM TAG", idim);
    end_record();

    const int class_tag = begin_record(class_of(node, info));
    if (txb)
        write_int("TXB_INTERNAL", 1);
    set_debug_number(node, class_tag);

    static const char* const alignment_text[] = {" ALIGNMENT_POSITIVE \n", " ALIGNMENT_NEGATIVE \n",
                                                 " ALIGNMENT_CURRENT \n", " ALIGNMENT_FREE \n"};
    if (node->type == KLN_TANGENT) {
        if (info.alignment >= 0 && info.alignment <= 3) {
            put("ALIGNMENT", alignment_text[info.alignment]);
            line_done();
        }
    } else if (info.equal_derivative) {
        if (info.alignment >= 0 && info.alignment <= 2) {
            put("ALIGNMENT", alignment_text[info.alignment]);
            line_done();
        }
    } else if (info.alignment_meaningful && info.alignment >= 0) {
        write_alignment("ALIGNMENT", info.alignment);
    }

    write_int("POSITION", position);
    write_int("VISIBLE", info.valued ? 2 : 0);
    write_int("FVIS", 1);
    write_int("PICKING_TAG", picking_++);
    write_d_status("STATUS", info.status, KLN2_status_name(node->status, true));

    write_int("FEND_1 TAG", tag_of_node(node->first_node));
    write_int(variable_like(node->second_node) ? "VAR TAG" : "FEND_2 TAG", tag_of_node(node->second_node));
    write_int("FDIMENSION TAG", idim);
    write_int("FDIMENSION_INFO TAG", idim + 1);

    switch (node->type) {
    case 9:
    case 14:
        write_int("FMID_G TAG", tag_of_any(info.further[0]));
        break;
    case 13:
        write_int("FEND3 TAG", tag_of_any(info.further[0]));
        write_int("FEND4 TAG", tag_of_any(info.further[1]));
        write_half_space("FHS_1", info.half_spaces[0]);
        write_half_space("FHS_2", info.half_spaces[1]);
        write_half_space("FHS_3", info.half_spaces[2]);
        write_half_space("FHS_4", info.half_spaces[3]);
        break;
    case 16:
        write_int("FPATTERN_NODE TAG", tag_of_any(info.further[0]));
        write_int("FMULTIPLIER", info.multipliers[0]);
        break;
    case 17:
        write_int("FEND_3 TAG", tag_of_any(info.further[0]));
        write_int("FEND_4 TAG", tag_of_any(info.further[1]));
        write_int("FPN_1 TAG", tag_of_any(info.further[2]));
        write_int("FPN_2 TAG", tag_of_any(info.further[3]));
        break;
    case 26:
        write_int("FPATT2D_G_NODE TAG", tag_of_any(info.further[0]));
        write_int("FMULT1", info.multipliers[0]);
        write_int("FMULT2", info.multipliers[1]);
        break;
    case 30:
        write_int("FRELATIVE_TRANSFORM TAG", tag_of_any(info.further[0]));
        break;
    case 31:
        write_int("FEND_ARC TAG", tag_of_any(info.further[0]));
        write_real("FWINDING_ANGLE", info.winding_angle);
        break;
    default:
        break;
    }

    if (data != nullptr)
        write_pointer("USER_LABEL", data->owner());
    write_pointer("KLN_LABEL", node);
    if (info.text_label != nullptr)
        write_label("TEXT_LABEL", info.text_label);

    bool rigid_kind = node->type == 0 || node->type == 1;
    if (context_ != nullptr) {
        const KLN2_option_block& options = context_->options();
        int curve_length = 0;
        int arc_length = 0;
        options.value_of_key(10330, &curve_length);
        options.value_of_key(10340, &arc_length);
        rigid_kind = rigid_kind || (node->type == 25 && (curve_length == 1 || curve_length == 2)) ||
                     (node->type == 31 && arc_length == 1);
    }
    if (rigid_kind && !info.has_linked_variable &&
        (info.data_rigid || (info.profile_mark && info.profile_rigid_mark)))
        write_name("FRIGID", "KLN_DIMENSION_RIGID");
}

void KLN2_debug_xmt::write_dd_alignment_type(int data_kind) {
    const int alignment = data_kind == 1 ? KLN_ALIGNMENT_ALIGN
                          : data_kind == 2 ? KLN_ALIGNMENT_ANTI_ALIGN
                                           : KLN_ALIGNMENT_NOT_SPECIFIED;
    write_alignment("FDD_ALIGNMENT_TYPE", alignment);
}

// --- Equations ---------------------------------------------------------------------------

KLN2_node* KLN2_xmit_computing_node(const KLN2_g_node* variable) {
    if (variable == nullptr || variable->cf_nodes == nullptr || variable->cf_nodes->head() == nullptr)
        return nullptr;
    return static_cast<KLN2_ap_node*>(variable->cf_nodes->head())->target;
}

int KLN2_same_kind_index(const KLN2_g_node* node, KLN2_g_node* const* array, int count, int base) {
    if (node == nullptr)
        return 0;
    const int kind = node->geometry_type();
    int before = 0;
    for (int i = 0; i < count; ++i) {
        if (array[i] == node)
            return base + 1 + before;
        if (array[i] != nullptr && array[i]->geometry_type() == kind)
            ++before;
    }
    return 0;
}

void KLN2_debug_xmt::linear_equation_text(const KLN2_xmit_linear_equation& equation, std::string* text,
                                          double* constant, std::string* flags, KLN2_g_node* const* variables,
                                          int variable_count) {
    const double res_angular = context_ != nullptr ? context_->res_angular : 0.0;
    std::string t;
    std::string f;
    char buf[64];
    for (int i = 0; i < equation.term_count; ++i) {
        const KLN2_xmit_equation_term& term = equation.terms[i];
        if (geometry_internal(term.variable))
            continue;
        f += term.has_reference ? "0 " : "1 ";
        const double b = term.coefficient;
        const int k = index_in(term.variable, variables, variable_count);
        if (std::fabs(b - 1.0) < res_angular)
            std::snprintf(buf, sizeof buf, "v%d", k);
        else if (std::fabs(b + 1.0) < res_angular)
            std::snprintf(buf, sizeof buf, "-v%d", k);
        else
            std::snprintf(buf, sizeof buf, "%.16g*v%d", b, k);
        if (i > 0 && buf[0] != '-')
            t += "+";
        t += buf;

        write_real_item(b);
        KLN2_node* computing = KLN2_xmit_computing_node(term.variable);
        write_int_item(computing == nullptr || term.interpolation_condition ? tag_of_node(term.variable)
                                                                            : debug_number(computing));
    }
    const double c = equation.angle ? equation.constant * degrees_per_radian : equation.constant;
    if (!equation.constant_given || std::fabs(c) > res_angular) {
        std::snprintf(buf, sizeof buf, "%+.16g", c);
        t += buf;
    }
    t += "=0";
    if (text != nullptr)
        *text = t;
    if (flags != nullptr)
        *flags = f;
    if (constant != nullptr)
        *constant = c;
}

std::string KLN2_debug_xmt_nl_equation_text(KLN2_debug_xmt*, const KLN2_xmit_nl_equation& equation,
                                            KLN2_g_node* const* variables, int variable_count,
                                            KLN2_g_node* const* geometries, int geometry_count) {
    static const char* const point[] = {"p%d.x", "p%d.y"};
    static const char* const line[] = {"l%d.p", "l%d.a"};
    static const char* const circle[] = {"c%d.x", "c%d.y", "c%d.r"};
    static const char* const ellipse[] = {"e%d.x", "e%d.y", "e%d.a", "e%d.m", "e%d.n"};
    static const char* const parametric[] = {"f%d.x", "f%d.y", "f%d.a"};
    struct names {
        const char* const* forms;
        int count;
    };
    static const names by_kind[] = {{point, 2}, {line, 2}, {circle, 3}, {ellipse, 5}, {parametric, 3}};

    std::string text = "f(";
    bool first = true;
    char buf[64];
    const auto add = [&](const std::string& name) {
        if (!first)
            text += ",";
        text += name;
        first = false;
    };
    for (int i = 0; i < equation.term_count; ++i) {
        const KLN2_xmit_nl_term& term = equation.terms[i];
        if (geometry_internal(term.node))
            continue;
        buf[0] = '\0';
        const int kind = term.node->geometry_type();
        if (kind == 11) {
            std::snprintf(buf, sizeof buf, "v%d", index_in(term.node, variables, variable_count));
        } else if (kind >= 0 && kind <= 4 && term.selector >= 0 && term.selector < by_kind[kind].count) {
            std::snprintf(buf, sizeof buf, by_kind[kind].forms[term.selector],
                          KLN2_same_kind_index(term.node, geometries, geometry_count, variable_count));
        }
        add(buf);
    }
    for (int i = 0; i < equation.parameter_count; ++i) {
        const KLN2_xmit_nl_parameter& p = equation.parameters[i];
        const int index = KLN2_same_kind_index(p.owner, geometries, geometry_count, variable_count);
        const bool ellipse_owner = p.owner != nullptr && p.owner->geometry_type() == 3;
        std::snprintf(buf, sizeof buf, ellipse_owner ? "e%d.t%d" : "f%d.t%d", index, p.place);
        add(buf);
    }
    text += ")=0";
    return text;
}
