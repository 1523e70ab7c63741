#include "kln3/journal/debug_xmt.h"

#include "common/matrix/matrix.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/base/i_graph.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/transform_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/base/version.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/journal/build_stamp.h"
#include "kln3/journal/journal_file.h"
#include "kln3/journal/journaller.h"
#include "kln3/journal/journalling.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

std::string real(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.16g", v);
    return text;
}

std::string integer(int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", v);
    return text;
}

std::string pointer_text(const void* p)
{
    char text[18];
    KLN3_format_pointer(p, text);
    return text;
}

// Sorts an array of nodes into ascending creation number, keeping the order
// of nodes created together.
template <typename T>
void sort_by_creation(T** nodes, int n)
{
    std::stable_sort(nodes, nodes + n,
                     [](const T* a, const T* b) { return a->creation_number() < b->creation_number(); });
}

// Gives every member of a list its 1-based position (on), or 0 (off).
void number_list(KLN3_node_list* list, bool on)
{
    int k = 0;
    for (KLN3_node_iter it(list); it.cur(); it.next())
        it->set_int(on ? ++k : 0);
}

// Numbers the nodes of an array by their positions in the lists that hold
// them: every member of such a list is counted, but only the array's nodes
// (marked with a borrowed bit) are numbered.
template <typename T>
void number_array_in_list_order(KLN3_kln_globals& g, T** nodes, int n, bool on)
{
    if (!on) {
        for (int i = 0; i < n; ++i)
            nodes[i]->set_int(0);
        return;
    }
    KLN3_auto_flag mark(g);
    for (int i = 0; i < n; ++i)
        nodes[i]->set_flag(mark);
    for (int i = 0; i < n; ++i) {
        if (!nodes[i]->flag(mark))
            continue;
        int k = 0;
        for (KLN3_node_iter it(nodes[i]->owner()); it.cur(); it.next()) {
            ++k;
            if (it->flag(mark)) {
                it->set_int(k);
                it->reset_flag(mark);
            }
        }
    }
}

} // namespace

KLN3_debug_xmt::KLN3_debug_xmt(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph, KLN3_idimension_system* system,
                               std::ostream& stream, int partition, int journal_command_number)
    : globals_(&globals), graph_(graph), system_(system), stream_(&stream),
      journal_command_number_(journal_command_number), partition_(partition)
{
}

KLN3_debug_xmt::~KLN3_debug_xmt()
{
    delete_node_arrays();
}

// Line output.

void KLN3_debug_xmt::put(const std::string& text)
{
    *stream_ << text;
    stream_->flush();
}

void KLN3_debug_xmt::put_line(const std::string& text)
{
    put(text);
    ++line_count_;
    list_column_ = 0;
}

void KLN3_debug_xmt::write(const char* text, int n)
{
    if (text && n > 0)
        stream_->write(text, n);
    stream_->flush();
}

void KLN3_debug_xmt::flush_stream()
{
    stream_->flush();
}

void KLN3_debug_xmt::error() const
{
    std::printf("%s %d\n", "Debug xmit file write failed or ended on line ", line_count_);
}

int KLN3_debug_xmt::next_tag()
{
    return next_tag_++;
}

void KLN3_debug_xmt::write_entry(const char* key)
{
    flush_vz_buffer();
    put_line(std::string(key) + " \n");
}

void KLN3_debug_xmt::write_entry(const char* key, int value)
{
    flush_vz_buffer();
    put_line(std::string(key) + " " + integer(value) + " \n");
}

void KLN3_debug_xmt::write_entry(const char* key, unsigned int value)
{
    flush_vz_buffer();
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    put_line(std::string(key) + " " + text + " \n");
}

void KLN3_debug_xmt::write_entry(const char* key, double value)
{
    flush_vz_buffer();
    put_line(std::string(key) + " " + real(value) + " \n");
}

void KLN3_debug_xmt::write_entry(const char* key, bool value)
{
    flush_vz_buffer();
    put_line(std::string(key) + (value ? " 1 \n" : " 0 \n"));
}

void KLN3_debug_xmt::write_entry(const char* key, char* const& text)
{
    write_entry(key, static_cast<const char*>(text));
}

void KLN3_debug_xmt::write_entry(const char* key, const char* text)
{
    flush_vz_buffer();
    put_line(std::string(key) + " " + (text ? text : "") + " \n");
}

void KLN3_debug_xmt::write_entry(const char* key, const std::string& text)
{
    write_entry(key, text.c_str());
}

void KLN3_debug_xmt::write_pointer_entry(const char* key, const void* pointer)
{
    flush_vz_buffer();
    put_line(std::string(key) + " " + pointer_text(pointer) + "\n");
}

void KLN3_debug_xmt::write_entry(const char* key, void* const& pointer)
{
    write_pointer_entry(key, pointer);
}

void KLN3_debug_xmt::write_entry(const char* key, KLN3_application_dimension* pointer)
{
    write_pointer_entry(key, pointer);
}

void KLN3_debug_xmt::write_entry(const char* key, KLN3_application_equation* pointer)
{
    write_pointer_entry(key, pointer);
}

void KLN3_debug_xmt::write_entry(const char* key, KLN3_application_variable* pointer)
{
    write_pointer_entry(key, pointer);
}

void KLN3_debug_xmt::write_entry(const char* key, const KLN3_vec_3d& v)
{
    flush_vz_buffer();
    put_line(std::string(key) + " " + real(v.x()) + " " + real(v.y()) + " " + real(v.z()) + " \n");
}

void KLN3_debug_xmt::write_entry(const char* key, const KLN3_dir_3d& d)
{
    flush_vz_buffer();
    put_line(std::string(key) + " " + real(d.x()) + " " + real(d.y()) + " " + real(d.z()) + " \n");
}

void KLN3_debug_xmt::write_entry(const char* key, const KLN3_transform_3d& t)
{
    flush_vz_buffer();
    double m[4][4];
    t.get_transform(m);
    std::string text = std::string(key) + " ";
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            text.clear();
        text += " " + real(m[i][0]) + " " + real(m[i][1]) + " " + real(m[i][2]) + " " + real(m[i][3]) + " \n";
        put_line(text);
    }
}

void KLN3_debug_xmt::write_entry(const char* key, const Orvane::kln3::matrix::v1::matrix& m)
{
    flush_vz_buffer();
    std::string text = key;
    for (int i = 0; i < m.n_row(); ++i)
        for (int j = 0; j < m.n_col(); ++j)
            text += " " + real(m(i, j));
    put_line(text + "\n");
}

void KLN3_debug_xmt::write_list_head(const char* key)
{
    flush_vz_buffer();
    put(key);
    list_column_ = 0;
}

void KLN3_debug_xmt::write_list_entry(const char* text)
{
    flush_vz_buffer();
    put_list_value(text ? text : "");
}

void KLN3_debug_xmt::put_list_value(const std::string& value)
{
    const std::int64_t length = static_cast<std::int64_t>(value.size());
    if (list_column_ + length + 1 >= list_width) {
        put("\n");
        ++line_count_;
        list_column_ = 0;
    }
    put(" " + value);
    list_column_ += length + 1;
}

void KLN3_debug_xmt::write_list_entry(int value)
{
    write_list_entry(integer(value).c_str());
}

void KLN3_debug_xmt::write_list_entry(double value)
{
    write_list_entry(real(value).c_str());
}

void KLN3_debug_xmt::write_list_entry(const void* pointer)
{
    write_list_entry(pointer_text(pointer).c_str());
}

void KLN3_debug_xmt::write_list_entry(const KLN3_vec_3d& v)
{
    flush_vz_buffer();
    put(" " + real(v.x()) + " " + real(v.y()) + " " + real(v.z()) + "\n");
}

void KLN3_debug_xmt::write_list_end()
{
    flush_vz_buffer();
    put_line("\n");
}

void KLN3_debug_xmt::write_discon_entry(double value)
{
    flush_vz_buffer();
    put_line(" " + real(value) + "\n");
}

void KLN3_debug_xmt::write_label(const char* text)
{
    if (!text)
        return;
    flush_vz_buffer();
    std::string label = text;
    std::replace(label.begin(), label.end(), ' ', '@');
    put_line("KLN3_TEXT_LABEL " + label + " \n");
}

void KLN3_debug_xmt::write_separator()
{
    flush_vz_buffer();
    put_line("# \n");
}

void KLN3_debug_xmt::write_error(const char* name, const char* text)
{
    flush_vz_buffer();
    put_line(std::string("### ") + (name ? name : "") + (text ? text : "") + " \n");
}

void KLN3_debug_xmt::write_footer()
{
    flush_vz_buffer();
    put_line("# end of data \n");
}

void KLN3_debug_xmt::write_prim(int position)
{
    write_entry("POSITION", position);
    write_entry("VISIBLE", 2);
}

void KLN3_debug_xmt::write_kln_internal_system()
{
    write_entry("CLASS KLN_INTERNAL_SYSTEM", next_tag());
    write_entry("KLN_STATUS", graph_ && graph_->computed() ? 5 : 0);
    write_separator();
}

// A check finding goes to the transmit file and, while the system journals,
// to the journal as a warning that names the journal line of the call.
void KLN3_debug_xmt::write_check_line(const char* kind, const char* journal_kind, const char* text)
{
    const char* t = text ? text : "";
    write_error("KLN3: ", (std::string(kind) + t).c_str());
    KLN3_journal_file* f = globals_->unshared_globals()->jfile(system_);
    if (!f)
        return;
    const int line = globals_->unshared_globals()->my_journaller()->last_line();
    const std::string message = std::string(journal_kind) + " (call " + integer(line) + "): " + t;
    f->write_warning("KLN3", message.c_str());
}

void KLN3_debug_xmt::write_check_error(const char* text)
{
    write_check_line("ERROR: ", "ERROR:", text);
}

void KLN3_debug_xmt::write_check_warning(const char* text)
{
    write_check_line("WARNING: ", "WARNING:", text);
}

// The header.

void KLN3_debug_xmt::write_header()
{
    flush_vz_buffer();
    put_line("# KLN debug transmit file. Diagnostic record of a 3D constraint model; "
             "not for redistribution. \n");
    put_line("# 3D KLN.  For version and resolution see below. \n");
    if (journal_command_number_ > 0)
        put_line("# Journal file command number " + integer(journal_command_number_) + " \n");
    if (partition_ != 0)
        put_line("# Partition number " + integer(partition_) + " \n");
    put_line(std::string("# Build Date/Time ") + KLN3_build_date() + " " + KLN3_build_time() + " \n");
    write_separator();
    write_entry("CLASS DISPLAY_LIST", 0);
    write_entry("3D_DATA", 1);
    write_entry("P3_DATA", globals_->settings().p3_mode_active() ? 1 : 0);

    char version[48];
    std::snprintf(version, sizeof version, "%d.%d.%d", KLN3_behaviour_versioning::library_major,
                  KLN3_behaviour_versioning::library_minor, KLN3_behaviour_versioning::library_patch);
    write_entry("KLN3_VERSION", static_cast<const char*>(version));
    write_entry("RES_LINEAR", globals_->resabs());
    write_entry("RES_SIZE", globals_->resabs() / globals_->resnor());
    write_entry("DEBUG_XMIT", format_version);
    if (xmit_for_hwk()) {
        KLN3_version b;
        if (const KLN3_behaviour_versioning* v = globals_->unshared_globals()->behaviour_versioning())
            b = v->behaviour_version();
        std::snprintf(version, sizeof version, "%d.%d.%d", b.major_vers(), b.minor_vers(), b.patch_vers());
        write_entry("BEHAVIOUR_VERSION", static_cast<const char*>(version));
    }
    const int number = globals_->settings().version_number();
    write_entry("FVERSION_NUMBER", number == 0 || number == 1 ? number : 2);
    write_dis_lis();
    write_separator();
}

// The option entries of the header.
void KLN3_debug_xmt::write_dis_lis()
{
    const KLN3_user_settings& s = globals_->settings();
    write_entry("KLN_INITIALISED", graph_ != nullptr && graph_->initialised());
    write_entry("FRIGID_TO_FIXED", s.compute_rigid_to_fixed());
    write_entry("FANALYSE_OVERDEFINED", s.analyse_overdefined());
    write_entry("FPROPAGATE_OVERDEF_STATUS_ONTO_SET", s.propagate_overdef_status_onto_set());
    if (s.calc_within_bounds_status())
        write_entry("FWITHIN_BOUNDS_OP_WITHIN", true);
    else if (s.freeze_bounded_d_on_jiggle())
        write_entry("FWITHIN_BOUNDS_OP_WELL", true);
    else
        write_entry("FWITHIN_BOUNDS_OP_UNDER", true);
    write_entry("FRE_EVAL_RESET_STATS", s.calc_statuses_on_full_re_evaluate());
    write_entry("FEVAL_RESOLVE_NOT_CONSISTENT", s.eval_resolve_not_consistent());
    write_entry("FDRAG_RESOLVE_NOT_CONSISTENT", s.drag_resolve_not_consistent());
    write_entry("FSTRICT_PCURVE_ORDER_POINTS", s.point_order_on_curve());
    write_entry("FHELP_POINTS_V46", s.help_points_v46());
    write_entry("FMINIMUM_MOVE_MODE_STRICT", s.minimum_move_strict());
    write_entry("FPARTITIONING_ACTIVE", s.partitioning_active());
    const KLN3_kln3_unshared_globals* shared = globals_->shared_settings();
    if (shared && shared->splines_29)
        write_entry("FSPLINES_29", true);
    write_entry("FV48_BOUNDED_DIMENSONS", !s.new_bounded_dimensions());
}

// References from constraint records to the third end and the angle axis:
// the integer (by now the record tag) of the node the host created.

void KLN3_debug_xmt::write_third_end(KLN3_g_node* node)
{
    write_entry("FMID_G TAG", node ? node->original_application_gnode()->int_value() : 0);
}

void KLN3_debug_xmt::write_angle_axis(KLN3_g_node* node)
{
    write_entry("FANGLE_AXIS TAG", node ? node->original_application_gnode()->int_value() : 0);
}

// The record openers of spline curves, which a derived writer may replace.

void KLN3_debug_xmt::write_spline_type(KLN3_spline_g_node_data*, int tag)
{
    write_entry("CLASS SPLINE_CV", tag);
}

void KLN3_debug_xmt::write_spline_geom_tag(KLN3_spline_g_node_data*, int tag)
{
    write_entry("FMY_SPLINE_CV_GEOM TAG", tag);
}

void KLN3_debug_xmt::write_spline_geom_type(KLN3_spline_g_node_data*, int tag)
{
    write_entry("CLASS SPLINE_CV_GEOM", tag);
}

// Node arrays and numbering.

void KLN3_debug_xmt::fill_graph_arrays()
{
    if (!graph_)
        return;
    d_count_ = graph_->list_d_nodes(0, nullptr, nullptr);
    d_nodes_ = new KLN3_d_node*[d_count_ > 0 ? d_count_ : 1];
    d_count_ = std::min(d_count_, graph_->list_d_nodes(d_count_, d_nodes_, nullptr));
    r_count_ = graph_->list_r_nodes(0, nullptr, nullptr);
    r_nodes_ = new KLN3_r_node*[r_count_ > 0 ? r_count_ : 1];
    r_count_ = std::min(r_count_, graph_->list_r_nodes(r_count_, r_nodes_, nullptr));
    e_count_ = graph_->list_e_nodes(0, nullptr, nullptr);
    e_nodes_ = new KLN3_e_node*[e_count_ > 0 ? e_count_ : 1];
    e_count_ = std::min(e_count_, graph_->list_e_nodes(e_count_, e_nodes_, nullptr));
}

void KLN3_debug_xmt::collect()
{
    delete_node_arrays();
    if (system_) {
        g_count_ = system_->list_basic_g_nodes(0, nullptr, selection_flag_, partition_);
        g_nodes_ = new KLN3_basic_g_node*[g_count_ > 0 ? g_count_ : 1];
        g_count_ = std::min(g_count_, system_->list_basic_g_nodes(g_count_, g_nodes_, selection_flag_, partition_));
    }
    fill_graph_arrays();
    sort_by_creation(g_nodes_, g_count_);
    sort_by_creation(d_nodes_, d_count_);
    sort_by_creation(r_nodes_, r_count_);
    sort_by_creation(e_nodes_, e_count_);
    KLN3_reserve_ints(*globals_);
    set_node_ints_as_list_order(true);
    next_tag_ = 1;
}

void KLN3_debug_xmt::new_node_arrays(const Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>& nodes)
{
    delete_node_arrays();
    // The first pushed node goes first: a stack walks from its newest entry.
    g_nodes_ = new KLN3_basic_g_node*[nodes.size() > 0 ? nodes.size() : 1];
    for (auto it = nodes.rbegin(); it != nodes.rend() && *it; ++it)
        g_nodes_[g_count_++] = *it;
    fill_graph_arrays();
}

void KLN3_debug_xmt::delete_node_arrays()
{
    delete[] g_nodes_;
    delete[] d_nodes_;
    delete[] e_nodes_;
    delete[] r_nodes_;
    g_nodes_ = nullptr;
    d_nodes_ = nullptr;
    e_nodes_ = nullptr;
    r_nodes_ = nullptr;
    g_count_ = d_count_ = e_count_ = r_count_ = 0;
}

void KLN3_debug_xmt::set_node_ints_as_list_order(bool on)
{
    number_array_in_list_order(*globals_, g_nodes_, g_count_, on);
    number_array_in_list_order(*globals_, d_nodes_, d_count_, on);
    number_array_in_list_order(*globals_, r_nodes_, r_count_, on);
    number_array_in_list_order(*globals_, e_nodes_, e_count_, on);

    const bool initialised = graph_ != nullptr && graph_->initialised();
    const bool companions = on && initialised;
    for (int i = 0; i < g_count_; ++i) {
        KLN3_basic_g_node* node = g_nodes_[i];
        number_list(node->h_list(), companions);
        number_list(node->pruned_list(), companions);
        if (KLN3_interp_var_g_node* iv = node->interp_var_gnode())
            number_list(iv->cf_list(), on);
        KLN3_set_g_node* set = node->type() == KLN3_GT_SET ? node->set_gnode() : nullptr;
        if (!set)
            continue;
        if (initialised) {
            number_list(set->sinodes(), on);
            number_list(set->dormant_sinodes(), on);
            continue;
        }
        const int n = set->get_assoc_g_nodes(0, nullptr, nullptr, false);
        if (n <= 0)
            continue;
        KLN3_g_node** members = new KLN3_g_node*[n];
        const int m = std::min(n, set->get_assoc_g_nodes(n, members, nullptr, false));
        for (int k = 0; k < m; ++k)
            if (KLN3_si_node* si = members[k] ? members[k]->si_node() : nullptr)
                si->set_int(on ? k + 1 : 0);
        delete[] members;
    }
}

int KLN3_debug_xmt::basic_g_node_list_pos(const KLN3_basic_g_node* node) const
{
    for (int i = 0; i < g_count_; ++i)
        if (g_nodes_[i] == node)
            return i + 1;
    return 0;
}

int KLN3_debug_xmt::var_g_node_list_pos(const KLN3_variable_g_node* node) const
{
    int k = 0;
    for (int i = 0; i < g_count_; ++i) {
        if (g_nodes_[i]->type() != KLN3_variable_g_node::variable_geometry_type)
            continue;
        ++k;
        if (g_nodes_[i] == node)
            return k;
    }
    return 0;
}

// Partition tests: with partition 0 every node belongs.

bool KLN3_debug_xmt::wrong_partition(const KLN3_d_node* node) const
{
    if (partition_ == 0)
        return false;
    const KLN3_h_node* first = node->active();
    if (first) {
        if (first->gnode() && first->gnode()->partition_number() == partition_)
            return false;
        const KLN3_h_node* second = first->other();
        if (second && second->basic_gnode() && second->basic_gnode()->partition_number() == partition_)
            return false;
    }
    const KLN3_basic_g_node* third = node->third_bgnode();
    return !(third && third->partition_number() == partition_);
}

bool KLN3_debug_xmt::wrong_partition(const KLN3_e_node* node) const
{
    if (partition_ == 0)
        return false;
    for (const KLN3_cf_node* term : node->terms())
        if (term && term->variable_g() && term->variable_g()->partition_number() == partition_)
            return false;
    return true;
}

bool KLN3_debug_xmt::wrong_partition(const KLN3_r_node* node) const
{
    if (partition_ == 0)
        return false;
    return !(node->bgnode() && node->bgnode()->partition_number() == partition_);
}

// The driver.

bool KLN3_debug_xmt::xmit(int level, bool host_call)
{
    write_header();
    collect();
    write(std::max(level, 2), host_call);
    return true;
}

void KLN3_debug_xmt::write(int level, bool host_call)
{
    transmit_level_ = level;
    KLN3_temp_apply_transforms transforms(*globals_, host_call ? KLN3_AT_NONE : KLN3_transform_switch(*globals_));

    int position = 1;         // the record number
    int variable_number = 0;  // counts variables, equal-distance values and equations
    const auto tag_of_last_record = [this] { return next_tag_ - 1; };

    // Geometries. Sets, patterns, splines and generated surfaces have passes
    // of their own; nodes of a derived library come after the patterns.
    for (int i = 0; i < g_count_; ++i) {
        KLN3_basic_g_node* node = g_nodes_[i];
        const int type = node->type();
        if (type == KLN3_GT_SET || type == KLN3_GT_LINEAR_PATTERN || type == KLN3_GT_CIRCULAR_PATTERN ||
            node->array_pattern_gnode() || node->pcg() || node->spline_g_node() || node->spline_surface_g_node() ||
            node->generated_surface_g_node())
            continue;
        if (KLN3_variable_g_node* v = node->variable_gnode()) {
            if (v->variable_kind() == 2) {
                write_variable(v, position++, variable_number++);
                node->set_int(tag_of_last_record());
            }
        } else if (type == KLN3_GT_RELATIVE_TRANSFORM && node->gnode()) {
            write_relative_transform(node->gnode(), position++);
            node->set_int(tag_of_last_record());
        } else if (KLN3_equal_dimension_value* value = node->equal_dimension_value()) {
            write_eqd_value(value, position++, variable_number++);
            node->set_int(tag_of_last_record());
        } else if (KLN3_g_node* g = node->gnode()) {
            write_g_node(g, position);
        }
        write_separator();
    }

    for (int i = 0; i < g_count_; ++i) {
        KLN3_basic_g_node* node = g_nodes_[i];
        if (KLN3_spline_g_node_data* spline = node->spline_g_node())
            node->set_int(write_spline(spline, position));
        else if (KLN3_spline_surface_g_node_data* surface = node->spline_surface_g_node())
            node->set_int(write_spline_surface(surface, position));
        else if (KLN3_generated_surface_g_node* generated = node->generated_surface_g_node();
                 generated && node->type() == KLN3_GT_SWEEP_SPLINE_SURFACE)
            node->set_int(write_sweep_spline(generated, position));
        else
            continue;
        write_separator();
    }

    for (int i = 0; i < g_count_; ++i) {
        KLN3_basic_g_node* node = g_nodes_[i];
        const int type = node->type();
        if ((type != KLN3_GT_LINEAR_PATTERN && type != KLN3_GT_CIRCULAR_PATTERN) || !node->gnode())
            continue;
        write_pattern(node->gnode(), position++);
        node->set_int(tag_of_last_record());
        write_separator();
    }

    for (int i = 0; i < g_count_; ++i) {
        KLN3_basic_g_node* node = g_nodes_[i];
        if (KLN3_array_pattern_g_node* pattern = node->array_pattern_gnode()) {
            write_array_pattern_g_node(pattern, position++);
            node->set_int(tag_of_last_record());
            write_separator();
        }
    }

    for (int i = 0; i < g_count_; ++i) {
        KLN3_basic_g_node* node = g_nodes_[i];
        if (!node->pcg())
            continue;
        if (KLN3_g_node* g = node->gnode())
            write_g_node(g, position);
        if (const KLN3_node* companion = node->opg())
            write_entry("FOPG", companion->int_value());
        write_separator();
    }

    // Dimensions: those that lie inside a set are left to the assembly
    // library's own records unless a variable drives them.
    const auto left_to_assembly = [this](KLN3_d_node* d) {
        return xmit_for_rnv() && d->inside_set(false) && !d->cf_of_variable_g();
    };
    for (int i = 0; i < d_count_; ++i) {
        KLN3_d_node* d = d_nodes_[i];
        if (wrong_partition(d) || d->curve_length_d_node() || d->equal_parameter_d_node() ||
            d->type() == KLN3_dimension_types::rigidity || left_to_assembly(d))
            continue;
        if (d->constraint() || d->type() == KLN3_dimension_types::dependence)
            write_constraint(d, position++, true);
        else
            write_dimension(d, position++, true);
        write_separator();
    }
    for (int i = 0; i < d_count_; ++i) {
        KLN3_d_node* d = d_nodes_[i];
        if (wrong_partition(d) || !(d->curve_length_d_node() || d->equal_parameter_d_node()) || left_to_assembly(d))
            continue;
        write_dimension(d, position++, true);
        write_separator();
    }

    for (int i = 0; i < r_count_; ++i) {
        if (wrong_partition(r_nodes_[i]))
            continue;
        write_radius(r_nodes_[i], position++);
        write_separator();
    }

    for (int i = 0; i < e_count_; ++i) {
        KLN3_e_node* e = e_nodes_[i];
        if (wrong_partition(e))
            continue;
        if (!e->linear_equation())
            write_non_linear_equation(e, position++, variable_number++);
        else if (e->inequality())
            write_linear_inequality(e, position++, variable_number++);
        else
            write_linear_equation(e, position++, variable_number++);
        write_entry("FDEBUG_INT", e->int_value());
        write_separator();
    }

    for (int i = 0; i < g_count_; ++i) {
        KLN3_basic_g_node* node = g_nodes_[i];
        KLN3_set_g_node* set = node->type() == KLN3_GT_SET ? node->set_gnode() : nullptr;
        if (!set)
            continue;
        const int e = next_tag();
        write_entry("CLASS SET_GEOM", e);
        write_entry("POS", KLN3_centre_of_set(set));
        write_entry("YDIR", KLN3_dir_3d::y_dir());
        write_entry("ZDIR", KLN3_dir_3d::z_dir());
        write_separator();
        const int f = next_tag();
        if (set->pcg()) {
            write_entry("CLASS DEBUG_PF", f);
            write_entry("FSOLVE_TYPE", set->psolve_type());
        } else {
            write_entry("CLASS SET", f);
        }
        write_bgeom(set, position++, true);
        write_entry("FSET_GEOM TAG", e);
        write_set_members(set, false, nullptr);
        write_entry("FDOF", set_full_dof(set) ? 1 : 0);
        write_resolve_bias(set);
        set->set_int(f);
        write_separator();
    }

    for (int i = 0; i < d_count_; ++i) {
        KLN3_d_node* d = d_nodes_[i];
        if (d->type() != KLN3_dimension_types::rigidity || wrong_partition(d))
            continue;
        write_constraint(d, position++, true);
        write_separator();
    }

    write_kln_internal_system();
    finish_hwk_xmit();
    finish_rnv_xmit();
    finish_ylt_xmit();
    if (!xmit_for_rnv() && !xmit_for_ylt())
        write_footer();

    set_node_ints_as_list_order(false);
    KLN3_release_ints(*globals_);
    delete_node_arrays();
}
