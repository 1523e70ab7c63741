#include "kln2/api/debug_xmt.h"

#include "kln2/api/enum_to_string.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/option_block.h"
#include "kln2/api/version.h"
#include "kln2/evaluate/pointer_sort.h"
#include "kln2/util/file.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace {

// Lists break before an item that would reach this column.
constexpr std::uint64_t list_width = 80;

// Degrees per radian, for the texts of angle equations.
constexpr double degrees_per_radian = 57.29577951308232;

// A name, or "ERROR->" and the number when the value has none.
std::string name_or_error(const char* name, int value) {
    if (name != nullptr)
        return name;
    char buf[32];
    std::snprintf(buf, sizeof buf, "ERROR-> %d", value);
    return buf;
}

const char* underdefined_name(unsigned int bit) {
    return KLN2_enum_to_string(static_cast<KLN_underdefined_bits>(bit));
}

bool not_consistent_detail(int status) { return status >= 6 && status <= 8; }

} // namespace

bool KLN2_help_pt_heap::compare(KLN2_heap_object* a, KLN2_heap_object* b) {
    return static_cast<KLN2_help_pt_heap_object*>(a)->value > static_cast<KLN2_help_pt_heap_object*>(b)->value;
}

KLN2_debug_xmt::KLN2_debug_xmt() = default;

KLN2_debug_xmt::~KLN2_debug_xmt() {
    tags_.delete_all();
    debug_numbers_.delete_all();
    if (!failed_ && out_ != nullptr) {
        put("# end of data", " \n");
        line_done();
    }
    delete out_;
}

void KLN2_debug_xmt::put(const char* a) {
    if (out_ != nullptr)
        out_->puts(a);
}

void KLN2_debug_xmt::put(const char* a, const char* b) {
    if (out_ != nullptr)
        out_->puts(a, b);
}

void KLN2_debug_xmt::put(const char* a, const char* b, const char* c) {
    if (out_ != nullptr)
        out_->puts(a, b, c);
}

void KLN2_debug_xmt::line_done() {
    if (out_ != nullptr)
        out_->flush();
    ++lines_;
}

bool KLN2_debug_xmt::start(std::ostream* stream, int sample_count, int journal_line, int partition_count,
                           bool profile, KLN2_manager_globals* context, bool flush_each) {
    delete out_;
    out_ = new QTW_deb_xmit_file(stream, flush_each);
    context_ = context;
    position_ = 1;
    tag_ = 1;
    picking_ = 1;
    lines_ = 0;
    equation_ = 0;
    sample_count_ = sample_count;
    profile_ = profile;
    KLN2_version_text(KLN2_library_version, version_, sizeof version_);
    write_header(journal_line, partition_count);
    failed_ = false;
    return true;
}

void KLN2_debug_xmt::write_header(int journal_line, int partition_count) {
    char buf[256];
    put("# KLN debug transmit file.", " ", rights_notice);
    put(" \n");
    line_done();
    const double linear = context_ != nullptr ? context_->res_linear : 0.0;
    const double size = context_ != nullptr ? context_->model_size() : 0.0;
    std::snprintf(buf, sizeof buf, "# KLN version %s res_linear %.16g res_size %.16g sub_version %s", version_,
                  linear, size, version_);
    put(buf, " \n");
    line_done();
    std::snprintf(buf, sizeof buf, "# KLN Build Date/Time %s %s", __DATE__, __TIME__);
    put(buf, " \n");
    line_done();
    std::snprintf(buf, sizeof buf, "# Number of partitions %d", partition_count);
    put(buf, " \n");
    line_done();
    if (journal_line > 0) {
        std::snprintf(buf, sizeof buf, "# Journal file command number %d", journal_line);
        put(buf, " \n");
        line_done();
    }
}

void KLN2_debug_xmt::write_options(const KLN2_option_block& options, bool profile_attached, int split_flag,
                                   bool splines_450, const KLN_version_info& behaviour, const char* txb_version) {
    const auto option = [&options](int key) {
        int value = -1;
        options.value_of_key(key, &value);
        return value;
    };
    const auto flag = [&](const char* key, int option_key) { write_int(key, option(option_key) == 1 ? 1 : 0); };

    put("#", " \n");
    line_done();
    put("CLASS DISPLAY_LIST 0", " \n");
    line_done();
    write_text("KLN_VERSION", version_);
    if (profile_attached && txb_version != nullptr) {
        int number = -1;
        if (std::sscanf(txb_version, "%d", &number) == 1 && number >= 0)
            write_text("TXB_VERSION", txb_version);
    }
    const double linear = context_ != nullptr ? context_->res_linear : 0.0;
    write_real("RES_LINEAR", linear);
    write_real("RES_SIZE", context_ != nullptr ? context_->model_size() : 0.0);
    char version[40];
    KLN2_version_text(behaviour, version, sizeof version);
    write_text("BEHAVIOUR_VERSION", version);
    write_int("FCACHEING", option(10000) == 1 || profile_attached ? 1 : 0);
    flag("FMANAGE_CHANGING_SOFT_REFS", 10190);
    flag("FANALYSE_UNSOLVED", 10010);
    flag("FANALYSE_OVERDEFINED", 10020);
    flag("FSOLVE_NON_ALGEBRAIC", 10030);
    write_int("FPARTITION_MODEL", split_flag);
    write_int("FUPDATE_HELP_POINTS", 0);
    flag("FAUTOCON_HELP_POINTS", 10090);
    flag("FAUTOCON_MAX_CONSTRAINTS", 10100);
    flag("FAUTOCON_V49", 10110);
    flag("FAUTODIM_V56", 10240);
    flag("FMINIMIZE_HELP_PARAMETER_CHANGE", 10120);
    write_int("FSPLINES_450", splines_450 ? 1 : 0);
    flag("FINCREMENTAL_HP_UPDATE", 10140);
    flag("FRESOLVE_NOT_CONSISTENT_EVAL", 10070);
    write_int("FRESOLVE_NOT_CONSISTENT_DRAG", option(10080) != 0 ? 1 : 0);
    flag("FCHAIN_SOLVING", 10180);
    flag("FUSE_WORST_PARTIAL_STATUS", 10200);
    flag("FORDER_DRAG", 10160);
    flag("FALLOW_ZERO_RADIUS", 10050);
    const int inversion = option(10130);
    put("FALLOW_CIRCLE_INVERSION", inversion == 1   ? " KLN_OP_ALLOW_CIRCLE_INVERSION_ON \n"
                                   : inversion == 2 ? " KLN_OP_ALLOW_CIRCLE_INVERSION_OFF_STRICT \n"
                                                    : " KLN_OP_ALLOW_CIRCLE_INVERSION_OFF \n");
    line_done();
    flag("FCHIRALITY_STRICT", 10150);
    flag("FSOLVE_ALL_OVER_RIGID", 10170);
    const int status_version = option(10060);
    put("FVERSION_NUMBER", status_version == 400   ? " KLN2_OP_STATUS_400 \n"
                           : status_version == 410 ? " KLN_OP_STATUS_410 \n"
                                                   : " KLN_OP_STATUS_420 \n");
    line_done();
    put("FSCALING_CENTRE_ORIGIN",
        option(10210) == 0 ? " KLN_OP_SCALING_CENTRE_ORIGIN \n" : " KLN_OP_SCALING_CENTRE_ENQUIRE \n");
    line_done();
    flag("FAUTODIM_ANGLES_BOTH", 10230);
    flag("FIDENTIFY_UDS", 10250);
    flag("FLARGE_CHANGE_SOLVING", 10260);
    put("FNORMAL_SOLVING_MODE", option(10290) == 1 ? " KLN_OP_NORMAL_ROTATION \n" : " KLN_OP_NORMAL_TRANSLATION \n");
    line_done();
    const int pre_resolve = option(10280);
    write_int("FPRE_RESOLVE_LEVEL", pre_resolve == 1 ? 1 : pre_resolve == 2 ? 2 : 3);
    put("FMS_CHECK_HP", option(10270) == 1 ? " KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_ON \n"
                                           : " KLN_OP_MODEL_SATISFIED_CHECK_HELP_POINTS_OFF \n");
    line_done();
    flag("FINFER_RIGID_EQUATIONS", 10310);
    write_int("FALLOW_RIGID_CURVE_LENGTH", option(10330));
    write_int("FALLOW_RIGID_ARC_LENGTH", option(10340));
    write_int("FNEGATIVE_SCALING", option(10350));
    write_int("FRESOLVE_NOT_CONSISTENT_DRAG_LEVEL", option(10080) == 2 ? 2 : 1);
    end_record();
}

void KLN2_debug_xmt::set_node_arrays(const int counts[5], KLN2_node** arrays[5], bool model_mode,
                                     sort_key_function key) {
    for (int i = 0; i < 5; ++i) {
        counts_[i] = counts[i];
        arrays_[i] = arrays[i];
        if (key != nullptr && arrays_[i] != nullptr && counts_[i] > 1)
            KLN2_sort_nodes(arrays_[i], counts_[i], key);
    }
    model_mode_ = model_mode;
}

void KLN2_debug_xmt::clear_node_arrays() {
    for (int i = 0; i < 5; ++i) {
        counts_[i] = -1;
        arrays_[i] = nullptr;
    }
    model_mode_ = false;
}

bool KLN2_debug_xmt::write_profile_section(unsigned int) {
    if (failed_)
        return false;
    // Without the profile library taking part there is nothing to write.
    return !profile_;
}

namespace {

bool has_nodes(int count) { return count > 0; }

} // namespace

bool KLN2_debug_xmt::write_geometries() {
    if (failed_)
        return false;
    // The geometry and variable records are written by the geometry node
    // kinds; a model without them has nothing to write.
    return !has_nodes(counts_[0]) && !has_nodes(counts_[4]);
}

bool KLN2_debug_xmt::write_dimensions() {
    if (failed_)
        return false;
    return !has_nodes(counts_[1]);
}

bool KLN2_debug_xmt::write_single_dimensions() {
    if (failed_)
        return false;
    return !has_nodes(counts_[2]);
}

bool KLN2_debug_xmt::write_equations() {
    if (failed_)
        return false;
    return !has_nodes(counts_[3]);
}

// --- Tags ---------------------------------------------------------------------

void KLN2_debug_xmt::add_tag(const void* key, int tag) {
    for (KLN2_node* n = tags_.head(); n != nullptr;) {
        if (static_cast<KLN2_tag_node*>(n)->key == key)
            return;
        n = n->next();
        if (n == tags_.head())
            break;
    }
    auto* entry = new KLN2_tag_node(&tags_, key, tag);
    entry->move_to_list_tail();
}

int KLN2_debug_xmt::tag_of(const void* key) const {
    for (KLN2_node* n = tags_.head(); n != nullptr;) {
        if (static_cast<KLN2_tag_node*>(n)->key == key)
            return static_cast<KLN2_tag_node*>(n)->tag;
        n = n->next();
        if (n == tags_.head())
            break;
    }
    return 0;
}

bool KLN2_debug_xmt::set_tag(const void* key, int tag) {
    for (KLN2_node* n = tags_.head(); n != nullptr;) {
        if (static_cast<KLN2_tag_node*>(n)->key == key) {
            static_cast<KLN2_tag_node*>(n)->tag = tag;
            return true;
        }
        n = n->next();
        if (n == tags_.head())
            break;
    }
    return false;
}

// --- Records and lines ----------------------------------------------------------

int KLN2_debug_xmt::begin_record(const char* class_name) {
    const int tag = tag_++;
    char buf[24];
    std::snprintf(buf, sizeof buf, " %d", tag);
    put("CLASS ", class_name, buf);
    put(" \n");
    line_done();
    return tag;
}

void KLN2_debug_xmt::end_record() {
    put("#", " \n");
    line_done();
}

void KLN2_debug_xmt::write_int(const char* key, int value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, " %d", value);
    put(key, buf, " \n");
    line_done();
}

void KLN2_debug_xmt::write_real(const char* key, double value) {
    char buf[40];
    std::snprintf(buf, sizeof buf, " %.16g", value);
    put(key, buf, " \n");
    line_done();
}

void KLN2_debug_xmt::write_vector(const char* key, double x, double y) {
    char buf[80];
    std::snprintf(buf, sizeof buf, " %.16g %.16g", x, y);
    put(key, buf, " \n");
    line_done();
}

void KLN2_debug_xmt::write_text(const char* key, const char* text) {
    if (out_ != nullptr)
        out_->puts(key, " ", text != nullptr ? text : "", " \n");
    line_done();
}

void KLN2_debug_xmt::write_label(const char* key, const char* text) {
    std::string label = text != nullptr ? text : "";
    for (char& c : label)
        if (c == ' ')
            c = '@';
    write_text(key, label.c_str());
}

void KLN2_debug_xmt::write_pointer(const char* key, const void* pointer) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %%%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    if (out_ != nullptr)
        out_->puts(key, " ", buf, " \n");
    line_done();
}

void KLN2_debug_xmt::write_name(const char* key, const char* name) {
    if (out_ != nullptr)
        out_->puts(key, " ", name, " \n");
    line_done();
}

void KLN2_debug_xmt::write_transform_bias(const char* key, int state) {
    write_name(key, state == 0   ? "KLN_TRANSFORM_BIAS_CHANGE"
                    : state == 2 ? "KLN_TRANSFORM_BIAS_DONT_CHANGE"
                                 : "KLN_TRANSFORM_BIAS_NONE");
}

void KLN2_debug_xmt::write_alignment(const char* key, int alignment) {
    write_name(key, name_or_error(KLN2_enum_to_string(static_cast<KLN_alignment>(alignment)), alignment).c_str());
}

void KLN2_debug_xmt::write_half_space(const char* key, int half_space) {
    write_name(key, name_or_error(KLN2_enum_to_string(static_cast<KLN_half_space>(half_space)), half_space).c_str());
}

// --- Lists ------------------------------------------------------------------------

void KLN2_debug_xmt::begin_list(const char* key) {
    put(key);
    list_column_ = 0;
}

void KLN2_debug_xmt::list_item(const char* text, std::size_t length) {
    if (length + list_column_ >= list_width) {
        put("\n");
        ++lines_;
        list_column_ = 0;
    }
    put(text);
    list_column_ += length;
}

void KLN2_debug_xmt::write_int_item(int value) {
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, " %d", value);
    list_item(buf, static_cast<std::size_t>(n));
}

void KLN2_debug_xmt::write_real_item(double value) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, " %.16g", value);
    list_item(buf, static_cast<std::size_t>(n));
}

void KLN2_debug_xmt::write_name_item(const char* name) {
    const std::string text = std::string(" ") + (name != nullptr ? name : "");
    list_item(text.c_str(), text.size());
}

void KLN2_debug_xmt::write_vector_item(double x, double y) {
    char buf[80];
    std::snprintf(buf, sizeof buf, " %.16g %.16g", x, y);
    put(buf, "\n");
}

void KLN2_debug_xmt::end_list() {
    put(" \n");
    line_done();
}

void KLN2_debug_xmt::write_sample_block(double parameter, const double* position, const double* first,
                                        const double* second) {
    // The parameter starts a line of its own.
    list_column_ = list_width;
    write_real_item(parameter);
    write_vector_item(position[0], position[1]);
    write_vector_item(first[0], first[1]);
    write_vector_item(second[0], second[1]);
    put(" \n");
    line_done();
}

// --- Status lines --------------------------------------------------------------------

void KLN2_debug_xmt::write_g_status(const char* key, int status, const char* resolve_state, int underdefined) {
    const bool behaviour_400 = context_ != nullptr && context_->options().status_version() == 400;
    const char* state = resolve_state != nullptr ? resolve_state : "";
    if (!behaviour_400 || !not_consistent_detail(status)) {
        const std::string name =
            name_or_error(KLN2_enum_to_string(static_cast<g_node_status>(status), true), status);
        if (out_ != nullptr)
            out_->puts(key, " ", name.c_str(), " (", state, ") \n");
    } else if (out_ != nullptr) {
        out_->puts(key, " G_NOT_CONSISTENT (", state, ") \n");
    }
    line_done();
    if (status == G_UNDER_DEFINED) {
        const std::string causes =
            underdefined == -1
                ? std::string()
                : KLN2_xmit_mask_text(static_cast<unsigned int>(underdefined), 20, underdefined_name, 1);
        put("V62 UNDERDEFINED STATUS", " ", causes.c_str());
        put(" \n");
        line_done();
    }
}

void KLN2_debug_xmt::write_help_point_status(const char* key, int status, const char* resolve_state) {
    const bool behaviour_400 = context_ != nullptr && context_->options().status_version() == 400;
    const char* state = resolve_state != nullptr ? resolve_state : "";
    if (not_consistent_detail(status) && behaviour_400) {
        if (out_ != nullptr)
            out_->puts(key, " G_NOT_CONSISTENT (", state, " )\n");
    } else {
        const std::string name =
            name_or_error(KLN2_enum_to_string(static_cast<g_node_status>(status), false), status);
        if (out_ != nullptr)
            out_->puts(key, " ", name.c_str(), " (", state, ") \n");
    }
    line_done();
}

void KLN2_debug_xmt::write_d_status(const char* key, int status, const char* resolve_state) {
    const bool behaviour_400 = context_ != nullptr && context_->options().status_version() == 400;
    const char* state = resolve_state != nullptr ? resolve_state : "";
    if (!behaviour_400 || !not_consistent_detail(status)) {
        const std::string name = name_or_error(KLN2_enum_to_string(static_cast<d_node_status>(status)), status);
        if (out_ != nullptr)
            out_->puts(key, " ", name.c_str(), " (", state, ") \n");
    } else if (out_ != nullptr) {
        out_->puts(key, " D_NOT_CONSISTENT (", state, ") \n");
    }
    line_done();
}

// --- Curves ----------------------------------------------------------------------------

void KLN2_debug_xmt::write_curve_extension(const KLN2_xmit_extension& e) {
    const auto name = [this](const std::string& text, bool blank) {
        if (list_column_ + text.size() + 1 >= list_width) {
            put("\n");
            ++lines_;
            list_column_ = 0;
        }
        if (blank)
            put(" ");
        put(text.c_str());
        list_column_ += text.size() + 1;
    };
    name(name_or_error(KLN2_enum_to_string(static_cast<KLN_para_ext_type>(e.type)), e.type), false);
    name(name_or_error(KLN2_enum_to_string(static_cast<KLN_para_ext_end>(e.end)), e.end), true);
    name(name_or_error(KLN2_enum_to_string(static_cast<KLN_para_ext_start_type>(e.start_type)), e.start_type), true);
    name(name_or_error(KLN2_enum_to_string(static_cast<KLN_para_ext_end_type>(e.end_type)), e.end_type), true);
    write_real_item(e.parameter_1);
    write_real_item(e.parameter_2);
    write_int_item(e.type == KLN_PARA_EXT_TYPE_CUSTOM ? 1 : 0);
    put(" \n");
    line_done();
}

void KLN2_debug_xmt::write_curve_extensions(const KLN2_xmit_extension* first, const KLN2_xmit_extension* second) {
    const int count = (first != nullptr ? 1 : 0) + (second != nullptr ? 1 : 0);
    if (count == 0)
        return;
    write_int("NO OF EXTENSIONS", count);
    put("CURVE EXTENSION DATA", " \n");
    line_done();
    list_column_ = 0;
    if (first != nullptr)
        write_curve_extension(*first);
    if (second != nullptr)
        write_curve_extension(*second);
    if (profile_ && ((first != nullptr && first->profile_mark) || (second != nullptr && second->profile_mark)))
        write_int("CURVE_EXTENSIONS_TXB_INTERNAL", 1);
}

// --- Free helpers ---------------------------------------------------------------------------

void KLN2_sort_nodes(KLN2_node** nodes, int count, KLN2_debug_xmt::sort_key_function key) {
    if (nodes == nullptr || count < 2 || key == nullptr)
        return;
    KLN2_pointer_sort(nodes, nodes + count, [key](const KLN2_node* a, const KLN2_node* b) { return key(a) < key(b); });
}

void KLN2_xmit_sample_parameters(int n, double maximum, double minimum, double* out) {
    if (n <= 0) {
        out[0] = maximum;
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = i * (maximum - minimum) / n + minimum;
    out[n] = maximum;
}

std::string KLN2_xmit_mask_text(unsigned int mask, int bits, const char* (*name)(unsigned int bit), int start) {
    std::string text;
    int running = start;
    bool first = true;
    for (int b = 0; b < bits; ++b) {
        const unsigned int bit = 1u << b;
        if ((mask & bit) == 0)
            continue;
        const char* n = name(bit);
        if (n == nullptr)
            continue;
        if (!first) {
            text += "|";
            ++running;
        }
        const int length = static_cast<int>(std::strlen(n));
        if (running + length >= static_cast<int>(list_width)) {
            text += "\n ";
            running = 1;
        }
        text += n;
        running += length;
        first = false;
    }
    return text;
}

void KLN2_xmit_display_position(int index, double* x, double* y) {
    *x = 100.0;
    *y = 128.0 - 6.0 * index;
}

double KLN2_xmit_dimension_distance(double res_linear, double res_angular, bool box_set, double box_max_side,
                                    bool offset_end) {
    if (offset_end)
        return 0.0;
    const double from_box = 0.125 * box_max_side;
    if (box_set && from_box > res_linear)
        return from_box;
    return 0.025 * res_linear / res_angular;
}

std::string KLN2_xmit_linear_equation_text(const KLN2_xmit_term* terms, int count, double constant,
                                           bool constant_given, bool angle, double res_angular,
                                           std::string* flags, double* written_constant) {
    std::string text;
    if (flags != nullptr)
        flags->clear();
    char buf[64];
    for (int i = 0; i < count; ++i) {
        const KLN2_xmit_term& t = terms[i];
        if (flags != nullptr)
            *flags += t.has_reference ? "0 " : "1 ";
        if (std::fabs(t.coefficient - 1.0) < res_angular)
            std::snprintf(buf, sizeof buf, "v%d", t.variable_index);
        else if (std::fabs(t.coefficient + 1.0) < res_angular)
            std::snprintf(buf, sizeof buf, "-v%d", t.variable_index);
        else
            std::snprintf(buf, sizeof buf, "%.16g*v%d", t.coefficient, t.variable_index);
        if (i > 0 && buf[0] != '-')
            text += "+";
        text += buf;
    }
    const double c = angle ? constant * degrees_per_radian : constant;
    if (written_constant != nullptr)
        *written_constant = c;
    if (!constant_given || std::fabs(c) > res_angular) {
        std::snprintf(buf, sizeof buf, "%+.16g", c);
        text += buf;
    }
    text += "=0";
    return text;
}

std::string KLN2_xmit_inequality_text(bool lower_set, double lower, int variable_index, bool upper_set,
                                      double upper, bool angle) {
    std::string text;
    char buf[64];
    const double scale = angle ? degrees_per_radian : 1.0;
    if (lower_set) {
        std::snprintf(buf, sizeof buf, "%.16g<=", lower * scale);
        text += buf;
    }
    if (variable_index >= 0) {
        std::snprintf(buf, sizeof buf, "v%d", variable_index);
        text += buf;
    }
    if (upper_set) {
        std::snprintf(buf, sizeof buf, "<=%.16g", upper * scale);
        text += buf;
    }
    return text;
}
