#include "kln3/journal/jou_interface.h"

#include "kln3/analysis/undoable_transform.h"
#include "kln3/api/application_frustum.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/api/platform_info.h"
#include "kln3/base/globals.h"
#include "kln3/base/i_graph.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/node.h"
#include "kln3/base/version.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/graph/i_partition.h"
#include "kln3/journal/build_stamp.h"
#include "kln3/journal/journaller.h"
#include "kln3/journal/journalling.h"

#include <cstdio>
#include <sstream>

namespace {

// The key of each option whose replayable call the header writes.
constexpr int key_version_number = 30000;
constexpr int key_rigid_to_fixed = 30010;
constexpr int key_last_chance_eval = 30040;
constexpr int key_last_chance_drag = 30050;
constexpr int key_re_eval_statuses = 30070;
constexpr int key_point_order = 30080;
constexpr int key_help_points_v46 = 30090;
constexpr int key_bounded_dimensions = 30100;
constexpr int key_minimum_move = 30110;

} // namespace

KLN3_idimension_system* KLN3_jou_interface::system() const
{
    return globals_->idimension_system();
}

KLN3_journaller* KLN3_jou_interface::journaller() const
{
    return globals_->unshared_globals()->my_journaller();
}

KLN3_journal_file* KLN3_jou_interface::jfile() const
{
    return globals_->unshared_globals()->jfile(system());
}

const void* KLN3_jou_interface::product_pointer() const
{
    const KLN3_idimension_system* s = system();
    return s ? s->product_pointer() : nullptr;
}

// Header lines written straight to the stream: every line-buffer write
// flushes itself, so they stay in order with the records.
void KLN3_jou_interface::write_straight(const char* text) const
{
    journaller()->write_string(text);
}

bool KLN3_jou_interface::open_journal_by_name(const char* name)
{
    if (!name || !journaller()->start_journalling(name, system()))
        return false;
    journal_header();
    return true;
}

bool KLN3_jou_interface::open_journal_by_ptr(KLN3_file* host_file)
{
    if (KLN3_idimension_system* s = system())
        s->set_entry_function("KLN3 JOURNAL_BY_PTR");
    if (!host_file)
        return false;
    const KLN3_safe_file f(*host_file);
    const bool already = journaller()->already_journalling(f, system());
    if (!journaller()->start_journalling(f, system()))
        return false;
    if (!already)
        journal_header();
    return true;
}

bool KLN3_jou_interface::close_journal()
{
    return journaller()->end_journalling(system());
}

void KLN3_jou_interface::set_frust_journalling(bool on)
{
    journaller()->set_frust_journal(on);
}

void KLN3_jou_interface::journal_header()
{
    journal_constructor();
    journal_state();
    journal_frustum_registration(true);
    journal_options();
}

void KLN3_jou_interface::journal_environment() const
{
    KLN3_platform_info machine;
    write_straight(machine.journal_text());
}

void KLN3_jou_interface::journal_constructor()
{
    char line[128];
    write_straight("# KLN3: Journal file. Diagnostic record of the calls made to the 3D constraint solver; "
                   "not for redistribution.\n");
    std::snprintf(line, sizeof line, "# KLN3: Version %d.%d.%d\n", KLN3_behaviour_versioning::library_major,
                  KLN3_behaviour_versioning::library_minor, KLN3_behaviour_versioning::library_patch);
    write_straight(line);
    std::snprintf(line, sizeof line, "# KLN3: Build date/time %s %s\n", KLN3_build_date(), KLN3_build_time());
    write_straight(line);
    journal_environment();

    KLN3_journal_file* f = jfile();
    if (!f)
        return;
    f->write_comment("KLN3: start of dummy journal output");
    // The construction of the system as the host made it, for a replay.
    const KLN3_g3_unshared_globals* g3 = globals_->g3_unshared();
    const void* application = g3 ? static_cast<const void*>(g3->application) : nullptr;
    const double linear = globals_->resabs();
    const double size = globals_->resabs() / globals_->resnor();
    KLN3_journalling r("KLN3_dimension_system", product_pointer(), journaller()->next_line(), f);
    KLN3_journal_nesting nested(f);
    r << application << linear << size << jendl;
    r << application << linear << size << jendl;
}

void KLN3_jou_interface::journal_state() const
{
    if (!graph_)
        return;
    int geometry = 0, dimensions = 0, radii = 0, equations = 0;
    const auto count = [](KLN3_node_list* list) { return list ? list->count() : 0; };
    for (KLN3_const_vector_iterator p = graph_->partition_iterator(); p.more(); p.next()) {
        KLN3_i_partition* part = p.current();
        geometry += count(part->unknown_list()) + count(part->resolved_list()) + count(part->unresolved_list()) +
                    count(part->ignore_list());
        dimensions += count(part->dimension_list()) + count(part->pruned_dimension_list());
        radii += count(part->radius_list());
        equations += count(part->equation_list());
    }
    if (geometry == 0 && dimensions == 0 && radii == 0 && equations == 0)
        return;
    const KLN3_idimension_system* s = system();
    char text[512];
    std::snprintf(text, sizeof text,
                  "# The initial state of this %s is non-empty. \n# Number of geometry nodes: %i"
                  "\n# Number of dimension nodes: %i\n# Number of radius nodes: %i\n# Number of equation nodes: %i\n",
                  s ? s->product_name() : "KLN3", geometry, dimensions, radii, equations);
    write_straight(text);
}

// The registration of the host callbacks as the system's table holds them
// now, so that a journal started after the registration still shows it.
void KLN3_jou_interface::journal_frustum_registration(bool)
{
    KLN3_journal_file* f = jfile();
    if (!f)
        return;
    KLN3_frustum_functions table{};
    const KLN3_frustum_functions* shown = nullptr;
    const KLN3_g3_unshared_globals* g3 = globals_->g3_unshared();
    if (auto* frustum = dynamic_cast<KLN3_application_frustum*>(g3 ? g3->frustum : nullptr)) {
        frustum->enquire_functions(&table);
        shown = &table;
    }
    KLN3_journalling r("KLN3_register_frustum_functions", product_pointer(), journaller()->next_line(), f);
    KLN3_journal_nesting nested(f);
    contents(r, shown) << jendl;
    boolean(contents(r, shown) << returning, 1) << jendl;
}

void KLN3_jou_interface::fake_option_call(int option, int value)
{
    KLN3_journal_file* f = jfile();
    if (!f)
        return;
    KLN3_journalling r("KLN3_set_option2", product_pointer(), journaller()->next_line(), f);
    KLN3_journal_nesting nested(f);
    r << option << value << jendl;
    r << option << value << jendl;
}

void KLN3_jou_interface::fake_set_p3_mode(int mode)
{
    KLN3_journal_file* f = jfile();
    if (!f)
        return;
    KLN3_journalling r("KLN3_set_p3_mode", product_pointer(), journaller()->next_line(), f);
    KLN3_journal_nesting nested(f);
    boolean(r, mode) << jendl;
    boolean(r, mode) << jendl;
}

// A replayable call for every option that differs from its default.
void KLN3_jou_interface::journal_options()
{
    const KLN3_user_settings& s = globals_->settings();
    if (!s.version_number_is_default())
        fake_option_call(key_version_number, s.opval_version_number());
    if (s.compute_rigid_to_fixed())
        fake_option_call(key_rigid_to_fixed, 1);
    if (s.calc_statuses_on_full_re_evaluate())
        fake_option_call(key_re_eval_statuses, 1);
    if (s.point_order_on_curve())
        fake_option_call(key_point_order, 0);
    if (!s.eval_resolve_not_consistent())
        fake_option_call(key_last_chance_eval, 0);
    if (!s.drag_resolve_not_consistent())
        fake_option_call(key_last_chance_drag, 0);
    if (s.p3_mode_active())
        fake_set_p3_mode(1);
    if (s.help_points_v46())
        fake_option_call(key_help_points_v46, 1);
    if (!s.new_bounded_dimensions())
        fake_option_call(key_bounded_dimensions, 0);
    if (s.minimum_move_strict())
        fake_option_call(key_minimum_move, 0);

    KLN3_journal_file* f = jfile();
    if (!f)
        return;
    const KLN3_idimension_system* system_now = system();
    const char* product = system_now ? system_now->product_name() : "KLN3";
    const KLN3_kln3_unshared_globals* shared = globals_->shared_settings();
    if (shared && shared->splines_29)
        f->write_warning(product, "Splines 29 is on");
    f->write_comment((std::string(product) + ": end of dummy journal output").c_str());
    f->write_blank();
}

void KLN3_jou_interface::write_signatures_to_journal() const
{
    KLN3_journal_file* f = jfile();
    if (!f || !graph_)
        return;
    const KLN3_i_entire_graph* g = graph_;
    f->write_comment("DIAGNOSTIC", g->g_signature_string());
    f->write_comment("DIAGNOSTIC", g->d_signature_string());
    f->write_comment("DIAGNOSTIC", g->solve_signature_string());
}

void KLN3_jou_interface::xmit_into_journal(KLN3_xmit_in_jou event, bool start, bool incremental, bool journal_start)
{
    KLN3_idimension_system* s = system();
    const unsigned int bit = journal_start ? KLN3_JOU_OPT_XMIT_START : incremental ? KLN3_JOU_OPT_XMIT_INC : KLN3_JOU_OPT_XMIT;
    KLN3_journal_file* f = jfile();
    if (!(options_ & bit) || !f || !s) {
        // Without a block a start still refreshes the checksum line.
        if (start && s && !s->solving_for_ylt())
            s->calculate_checksum(s->entry_function(), false);
        return;
    }

    const int line = journaller() ? journaller()->last_line() : 0;
    // End blocks show the geometry as solved, start blocks as it was.
    const KLN3_at_status saved = KLN3_transform_switch(*globals_);
    const bool solved = !start && !journal_start && event != KLN3_XMIT_HWK_END_AUTODEFINE &&
                        event != KLN3_XMIT_END_CONFIGURE_MODEL;
    KLN3_set_transform_switch(*globals_, solved ? KLN3_AT_NORMAL : KLN3_AT_NONE);

    f->write_comment("KLN3: Start of journal xmt frustum calls");
    std::stringstream text;
    s->transmit().debug_xmit(text, level_, line, false, 0);
    f->write_comment("KLN3: End of journal xmt frustum calls");
    f->write_xmit(event, text);

    if (!start && !journal_start)
        write_signatures_to_journal();
    s->calculate_checksum(s->entry_function(), journal_start ? false : !start);
    if (graph_) {
        const KLN3_i_entire_graph* g = graph_;
        f->write_comment("DIAGNOSTIC", g->checksum_string());
    }
    KLN3_set_transform_switch(*globals_, saved);
}
