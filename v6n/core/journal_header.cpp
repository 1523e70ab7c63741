// The header of an engine journal: the identity and machine lines, then the
// engine's current configuration replayed as dummy entries (the constructors
// and callback registrations of every interface that exists, and a setting
// call for every setting that differs from its default), so that a journal
// started after the engine was set up can be replayed from its first line.

#include <cstdio>

#include "v6n/core/frustum_registry.h"
#include "v6n/core/jou_data_impl.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_records.h"
#include "v6n/core/platform_description.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/vz.h"
#include "v6n/model/base.h"

namespace {

constexpr int version_major = 55;
constexpr int version_minor = 2;
constexpr int version_patch = 0;

// An entry whose call and result lines both carry the argument, with no
// result marker: the form of a constructor.
void constructor_entry(V6N_journal_file* file, const char* name, const void* object, const void* argument)
{
    VZ_JOURNAL j(file, name, object, false);
    j << argument << jendl;
    j << argument << jendl;
}

// A registration entry: the registered record in its "&" form on both lines.
template <class Record>
void register_entry(V6N_journal_file* file, const char* name, const void* object, const Record& record)
{
    VZ_JOURNAL j(file, name, object, false);
    j.write_pointed_value(&record) << jendl;
    j.write_pointed_value(&record) << returning << V6N_OUTCOME_OK << jendl;
}

// A setting entry: the arguments written by `write` on both lines, then the
// result marker and V6N_OUTCOME_OK.
template <class Write>
void setting_entry(V6N_journal_file* file, const char* name, const void* object, Write write)
{
    VZ_JOURNAL j(file, name, object, false);
    write(j);
    j << jendl;
    write(j);
    j << returning << V6N_OUTCOME_OK << jendl;
}

void truth(VZ_JOURNAL& j)
{
    V6N_boolean(j, 1);
}

} // namespace

void V6N_JOU_DATA_impl::journal_header()
{
    if (!file_.handle)
        return;

    // Identity lines.
    char identity[256];
    std::snprintf(identity, sizeof identity,
                  "# V6N: Journal file. Orvane v6nlib model engine.\n"
                  "# V6N: Version %d.%d.%d\n"
                  "# V6N: Build date/time %s %s\n",
                  version_major, version_minor, version_patch, __DATE__, __TIME__);
    raw_write(identity);

    // Machine lines.
    V6N_platform_description machine;
    raw_write(machine.text().c_str());

    // The dummy block: entries only when public calls are journalled.
    V6N_journal_file* file = (options_ & 1u) ? journal_file_ : nullptr;
    raw_write("# V6N: start of dummy journal output\n");
    VZ_world* vz = world_ ? world_->vzworld() : nullptr;
    if (vz && vz->settings().added_entity_count > 0)
        raw_write("# V6N: Warning - geometry already added to V6N!\n");

    if (world_ && vz) {
        const VZ_world_settings& s = vz->settings();
        const void* handle = world_->v6n_owner();
        V6N_VZ* hidden = world_->vz();
        V6N_JX* collision = world_->jx();

        if (handle)
            constructor_entry(file, "V6N_BASE__constructor", handle, vz->application());
        if (hidden) {
            constructor_entry(file, "V6N_VZ__constructor", hidden, handle);
            V6N_VZF_register record{};
            if (vz->vz_registry())
                vz->vz_registry()->enquire_registered(&record);
            register_entry(file, "V6N_VZ__register_frustum_functions", hidden, record);
        }
        if (collision) {
            constructor_entry(file, "V6N_JX__constructor", collision, handle);
            V6N_JXF_register record{};
            if (vz->jx_registry())
                vz->jx_registry()->enquire_registered(&record);
            register_entry(file, "V6N_JX__register_frustum_functions", collision, record);
        }
        if (world_->md()) {
            constructor_entry(file, "V6N_MD__constructor", world_->md(), handle);
            V6N_MDF_register record{};
            if (vz->md_registry())
                vz->md_registry()->enquire_registered(&record);
            register_entry(file, "V6N_MD__register_frustum_functions", handle, record);
        }
        if (world_->misc()) {
            constructor_entry(file, "V6N_MISC__constructor", world_->misc(), handle);
            V6N_MISCF_register record{};
            if (vz->misc_registry())
                vz->misc_registry()->enquire_registered(&record);
            register_entry(file, "V6N_MISC__register_frustum_functions", handle, record);
        }
        if (hidden && hidden->in()) {
            {
                VZ_JOURNAL j(file, "V6N_VZ__in", hidden, false);
                j << returning << static_cast<const void*>(hidden->in()) << jendl;
            }
            V6N_INF_register record{};
            if (vz->in_registry())
                vz->in_registry()->enquire_registered(&record);
            register_entry(file, "V6N_IN__register_frustum_functions", hidden->in(), record);
        }
        if (world_->gu()) {
            constructor_entry(file, "V6N_GU__constructor", world_->gu(), handle);
            V6N_GUF_register record{};
            if (vz->gu_registry())
                vz->gu_registry()->enquire_registered(&record);
            register_entry(file, "V6N_GU__register_frustum_functions", handle, record);
        }
        if (world_->deb())
            constructor_entry(file, "V6N_DEB__constructor", world_->deb(), handle);

        const VZ_resolution* res = vz->resolution();
        if (world_->md()) {
            const double linear = res ? res->resabs() : 1e-6;
            const double angular = res ? res->resnor() : 1e-9;
            setting_entry(file, "V6N_MD__set_resolution", handle,
                          [&](VZ_JOURNAL& j) { j << linear << linear / angular; });
            if (s.demand_unload_mode == 1)
                setting_entry(file, "V6N_MD__set_demand_unload_mode", handle,
                              [](VZ_JOURNAL& j) { j << V6N_DEMAND_UNLOAD_MANUAL; });
            if (s.curve_simplification == 1 || s.curve_simplification == 2)
                setting_entry(file, "V6N_MD__set_curve_simplification", handle, [&](VZ_JOURNAL& j) {
                    j << static_cast<V6N_CURVE_SIMPLIFICATION>(s.curve_simplification);
                });
            if (s.surface_simplification == 1)
                setting_entry(file, "V6N_MD__set_surface_simplification", handle,
                              [](VZ_JOURNAL& j) { j << V6N_SURFACE_SIMPLIFICATION_ON; });
            if (s.sheet_edge_stitching)
                setting_entry(file, "V6N_MD__set_sheet_edge_stitching", handle, [&](VZ_JOURNAL& j) {
                    truth(j);
                    j << s.stitching_tolerance;
                });
            if (s.facet_tolerance > 0.0)
                setting_entry(file, "V6N_MD__set_facet_tolerance", handle,
                              [&](VZ_JOURNAL& j) { j << s.facet_tolerance; });
            if (s.bspline_discontinuity_enquiry & 1u)
                setting_entry(file, "V6N_MD__bspline_discontinuity_enquiry", handle, [&](VZ_JOURNAL& j) {
                    md_bspline_discontinuity_enquiry(j, s.bspline_discontinuity_enquiry);
                });
        }

        if (hidden) {
            setting_entry(file, "V6N_VZ__set_view", handle, [&](VZ_JOURNAL& j) {
                vector3(j, s.view_direction);
                V6N_boolean(j, s.perspective ? 1 : 0);
            });
            if (s.occlusion)
                setting_entry(file, "V6N_VZ__set_occlusion", handle, truth);
            if (s.coincident_occlusion_mode != 0)
                setting_entry(file, "V6N_VZ__set_coincident_occlusion_mode", handle, [&](VZ_JOURNAL& j) {
                    j << static_cast<V6N_COINCIDENT_OCCLUSION_MODE>(s.coincident_occlusion_mode);
                });
            if (s.local_outline)
                setting_entry(file, "V6N_VZ__set_local_outline", handle, truth);
            if (s.global_outline_mode != 0)
                setting_entry(file, "V6N_VZ__set_global_outline_mode", handle, [&](VZ_JOURNAL& j) {
                    j << static_cast<V6N_GLOBAL_OUTLINE_MODE>(s.global_outline_mode);
                });
            if (s.self_hidden)
                setting_entry(file, "V6N_VZ__set_self_hidden", handle, truth);
            if (s.self_occlusion)
                setting_entry(file, "V6N_VZ__set_self_occlusion", handle, truth);
            if (s.view_box_count > 0 && s.view_boxes) {
                if (s.perspective) {
                    raw_write("# V6N: Warning - unable to construct dummy set_view_box journal call\n");
                } else {
                    setting_entry(file, "V6N_VZ__set_view_box", handle, [&](VZ_JOURNAL& j) {
                        const int n = s.view_box_count;
                        j << n;
                        j << "[";
                        for (int k = 0; k < 3 * n; ++k)
                            j << 0.0;
                        j << "]" << "[";
                        for (int k = 0; k < n; ++k)
                            j << s.view_x_axis[0] << s.view_x_axis[1] << s.view_x_axis[2];
                        j << "]" << "[";
                        for (int k = 0; k < n; ++k)
                            j << s.view_y_axis[0] << s.view_y_axis[1] << s.view_y_axis[2];
                        j << "]" << "[";
                        for (int k = 0; k < n; ++k) {
                            const double* box = s.view_boxes + 5 * k;
                            j << box[0] << box[2] << box[1] << box[3];
                        }
                        j << "]";
                    });
                }
            }
            double first = 0.0, second = 0.0;
            vz->get_silhouette_tolerance(&first, &second);
            if (!(first == 0.0 && second == 0.4))
                setting_entry(file, "V6N_VZ__set_silhouette_tolerance", handle,
                              [&](VZ_JOURNAL& j) { j << first << second; });
            if (s.periodic_segments)
                setting_entry(file, "V6N_VZ__set_periodic_segments", handle, truth);
            if (res && res->surface_normal_res() != res->resnor())
                setting_entry(file, "V6N_VZ__set_surface_normal_res", handle,
                              [&](VZ_JOURNAL& j) { j << res->surface_normal_res(); });
            if (s.wires_can_hide)
                setting_entry(file, "V6N_VZ__set_wires_can_hide", handle, truth);
            if (s.crossing_wires == -1)
                setting_entry(file, "V6N_VZ__set_crossing_wires", handle, [](VZ_JOURNAL& j) {
                    j << -1 << static_cast<const void*>(nullptr) << static_cast<const void*>(nullptr);
                });
            if (!vz->tolerant_algorithm())
                setting_entry(file, "V6N_VZ__set_tolerant_algorithm", handle,
                              [](VZ_JOURNAL& j) { V6N_boolean(j, 0); });
        }

        if (collision) {
            if (s.maximum_collisions_limit > 0)
                setting_entry(file, "V6N_JX__set_maximum_collisions_limit", handle,
                              [&](VZ_JOURNAL& j) { j << s.maximum_collisions_limit; });
            if (s.use_only_facets)
                setting_entry(file, "V6N_JX__set_use_only_facets", handle, truth);
            unsigned options = 0;
            if (s.contact_is_collision)
                options |= 1u;
            if (s.identity_as_movement)
                options |= 2u;
            if (s.find_contacts)
                options |= 4u;
            if (s.consider_wire_wire)
                options |= 8u;
            if (s.contact_is_collision_on_path)
                options |= 16u;
            if (options)
                setting_entry(file, "V6N_JX__set_options", handle, [&](VZ_JOURNAL& j) { jx_options(j, options); });
            if (s.cop_touching_tolerance > -1.0)
                setting_entry(file, "V6N_JX__set_cop_touching_tolerance", handle,
                              [&](VZ_JOURNAL& j) { j << s.cop_touching_tolerance; });
            if (s.clap_facet_dimensionality)
                setting_entry(file, "V6N_JX__set_clap_option", handle,
                              [](VZ_JOURNAL& j) { j << V6N_CLAP_OPTION_FACET_DIMENSIONALITY_ON; });
            if (s.clap_containment)
                setting_entry(file, "V6N_JX__set_clap_option", handle,
                              [](VZ_JOURNAL& j) { j << V6N_CLAP_OPTION_CONTAINMENT_ON; });
            if (s.clap_contact)
                setting_entry(file, "V6N_JX__set_clap_option", handle,
                              [](VZ_JOURNAL& j) { j << V6N_CLAP_OPTION_CONTACT_ON; });
            if (s.facet_clap_min_overlap > 0.0)
                setting_entry(file, "V6N_JX__set_facet_clap_min_overlap", handle,
                              [&](VZ_JOURNAL& j) { j << s.facet_clap_min_overlap; });
            if (!s.cop_exact_ratio)
                setting_entry(file, "V6N_JX__set_cop_option", handle,
                              [](VZ_JOURNAL& j) { j << V6N_COP_OPTION_COMPUTE_EXACT_RATIO_OFF; });
            if (!s.cop_finite_path)
                setting_entry(file, "V6N_JX__set_cop_option", handle,
                              [](VZ_JOURNAL& j) { j << V6N_COP_OPTION_PATH_MODE_SEMI_INFINITE; });
            if (vz->tolerant_algorithm())
                setting_entry(file, "V6N_JX__set_tolerant_algorithm", handle, truth);
        }

        if (s.progress_report_frequency > 0)
            setting_entry(file, "V6N_MISC__set_progress_report_frequency", world_->misc(),
                          [&](VZ_JOURNAL& j) { j << s.progress_report_frequency; });
        if (vz->application_data_checking() != 1)
            setting_entry(file, "V6N_MISC__set_application_data_checking", world_->misc(),
                          [&](VZ_JOURNAL& j) { j << vz->application_data_checking(); });
    }

    raw_write("# V6N: end of dummy journal output\n\n");

    if (info_journal_) {
        {
            VZ_JOURNAL j(file, "V6N_info", this, true);
            j << jendl;
        }
        raw_write("\n");
    }
    flush();
}
