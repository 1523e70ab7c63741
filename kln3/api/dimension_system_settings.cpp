// The public operations that configure a system and observe it from
// outside: options, resolutions, the checking of host data, the host's
// callback table, the version, the debug transmit and the journal.

#include "kln3/include/kln3_dimension_system.h"

#include "kln3/api/application_frustum.h"
#include "kln3/api/enum_names.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/api/public_call.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/version.h"
#include "kln3/graph/implementation.h"

#include <cstring>
#include <fstream>

namespace {

KLN3_journalling& write_option(KLN3_journalling& r, KLN3_option option)
{
    if (const char* name = KLN3_enum_to_string(option))
        return r << name;
    return enum_error(r, static_cast<int>(option));
}

KLN3_application_frustum* frustum_of(KLN3_implementation* i)
{
    return static_cast<KLN3_application_frustum*>(i->geometry_data.frustum);
}

} // namespace

void KLN3_dimension_system::set_option(KLN3_option option)
{
    KLN3_public_call call(this, "KLN3_set_option");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_option(r, option) << jendl;
    implementation_->globals.set_option(option);
    if (call.journalling())
        write_option(r, option) << jendl;
}

KLN3_set_option_return KLN3_dimension_system::set_option(int key, int value)
{
    KLN3_public_call call(this, "KLN3_set_option2");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << key << value << jendl;
    const KLN3_set_option_return result = implementation_->globals.set_option2(key, value);
    if (call.journalling())
        r << key << value << returning << result << jendl;
    return result;
}

KLN3_set_option_return KLN3_dimension_system::option_state(int key, int* value)
{
    KLN3_public_call call(this, "KLN3_option_state");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << key << static_cast<const void*>(value) << jendl;
    const KLN3_set_option_return result = implementation_->globals.option_state(key, value);
    if (call.journalling())
        contents(r << key, value) << returning << result << jendl;
    return result;
}

KLN3_set_option_return KLN3_dimension_system::option_default(int key, int* value)
{
    KLN3_public_call call(this, "KLN3_option_default");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << key << static_cast<const void*>(value) << jendl;
    const KLN3_set_option_return result = implementation_->globals.option_default(key, value);
    if (call.journalling())
        contents(r << key, value) << returning << result << jendl;
    return result;
}

void KLN3_dimension_system::get_resolution(double* linear_resolution, double* model_size)
{
    KLN3_public_call call(this, "KLN3_get_resolution");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << static_cast<const void*>(linear_resolution) << static_cast<const void*>(model_size) << jendl;
    const KLN3_kln3_globals& g = implementation_->globals;
    if (linear_resolution)
        *linear_resolution = g.resabs();
    if (model_size)
        *model_size = g.resabs() / g.resnor();
    if (call.journalling()) {
        contents(r, linear_resolution);
        contents(r, model_size) << jendl;
    }
}

KLN3_outcome KLN3_dimension_system::set_application_data_checking(int mode)
{
    KLN3_public_call call(this, "KLN3_set_application_data_checking");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        write_data_checking(r, mode) << jendl;
    const KLN3_outcome result = implementation_->globals.set_application_data_checking(mode);
    if (call.journalling())
        write_data_checking(r, mode) << returning << result << jendl;
    return result;
}

int KLN3_dimension_system::register_frustum_functions(KLN3_frustum_functions* functions)
{
    KLN3_public_call call(this, "KLN3_register_frustum_functions");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        contents(r, functions) << jendl;
    frustum_of(implementation_)->set_functions(functions);
    const int result = 1;
    if (call.journalling())
        boolean(contents(r, functions) << returning, result) << jendl;
    return result;
}

void KLN3_dimension_system::enquire_frustum_functions(KLN3_frustum_functions* functions)
{
    KLN3_public_call call(this, "KLN3_enquire_frustum_functions");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << static_cast<const void*>(functions) << jendl;
    frustum_of(implementation_)->enquire_functions(functions);
    if (call.journalling())
        contents(r, functions) << jendl;
}

// A null record is refused (0) rather than written through.
int KLN3_dimension_system::get_version(KLN3_version_info* info)
{
    KLN3_public_call call(this, "KLN3_get_version");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << static_cast<const void*>(info) << jendl;
    int result = 0;
    if (info) {
        info->major_version = KLN3_behaviour_versioning::library_major;
        info->minor_version = KLN3_behaviour_versioning::library_minor;
        info->patch_version = KLN3_behaviour_versioning::library_patch;
        result = 1;
    }
    if (call.journalling())
        boolean(contents(r, info) << returning, result) << jendl;
    return result;
}

int KLN3_dimension_system::debug_xmit(const char* file_name, int level)
{
    KLN3_public_call call(this, "KLN3_debug_xmit");
    KLN3_journalling& r = call.record();
    if (call.journalling())
        quote(r, file_name) << level << jendl;
    int result = 0;
    if (file_name) {
        std::ofstream out(file_name);
        KLN3_idimension_system* s = implementation_->idimension_system();
        if (out && s) {
            s->transmit().debug_xmit(out, level, call.call_number(), true, 0);
            result = 1;
        }
    }
    if (call.journalling())
        boolean(quote(r, file_name) << level << returning, result) << jendl;
    return result;
}

// The journal operations open or close the journal that their own record
// is written to, so the record is made only after the journal is opened.

int KLN3_dimension_system::journal(const char* file_name)
{
    KLN3_implementation& i = *implementation_;
    KLN3_idimension_system* s = i.idimension_system();
    int result = 0;
    if (!i.base_globals_data.jfile(s))
        result = s->jou_interface().open_journal_by_name(file_name) ? 1 : 0;
    {
        const bool named = file_name && *file_name && std::strcmp(file_name, "kln3.jou") != 0;
        KLN3_public_call call(this, named ? "KLN3_journal2" : "KLN3_journal");
        KLN3_journalling& r = call.record();
        if (call.journalling()) {
            if (named)
                quote(r, file_name);
            r << jendl;
            if (named)
                quote(r, file_name);
            boolean(r << returning, result) << jendl;
        }
    }
    if (!result)
        s->jou_interface().close_journal();
    return result;
}

int KLN3_dimension_system::journal_by_name(const char* file_name, unsigned int options, int level)
{
    if (!file_name)
        return 0;
    KLN3_jou_interface& jou = implementation_->idimension_system()->jou_interface();
    jou.set_jou_opts((options & KLN3_JOU_OPT_XMIT_INC) ? (options | KLN3_JOU_OPT_XMIT) : options, level);
    int result = 0;
    if (options & KLN3_JOU_OPT_ON) {
        result = jou.open_journal_by_name(file_name) ? 1 : 0;
        jou.set_frust_journalling(!(options & KLN3_JOU_OPT_FRU_OFF));
        if (!result)
            jou.set_jou_opts(0, level);
    }
    {
        KLN3_public_call call(this, "KLN3_journal_by_name");
        KLN3_journalling& r = call.record();
        if (call.journalling())
            write_jou_opts(quote(r, file_name), options) << level << jendl;
        if (result)
            jou.xmit_into_journal(KLN3_XMIT_START_JOURNAL, true, false, true);
        if (call.journalling())
            boolean(write_jou_opts(quote(r, file_name), options) << level << returning, result) << jendl;
    }
    if (!result)
        jou.close_journal();
    return result;
}

int KLN3_dimension_system::journal_by_ptr(KLN3_file* file, unsigned int options, int level)
{
    KLN3_jou_interface& jou = implementation_->idimension_system()->jou_interface();
    const unsigned int stored = file && file->file ? options : 0u;
    jou.set_jou_opts((stored & KLN3_JOU_OPT_XMIT_INC) ? (stored | KLN3_JOU_OPT_XMIT) : stored, level);
    int result = 0;
    if (stored & KLN3_JOU_OPT_ON) {
        result = jou.open_journal_by_ptr(file) ? 1 : 0;
        jou.set_frust_journalling(!(stored & KLN3_JOU_OPT_FRU_OFF));
        if (!result)
            jou.set_jou_opts(0, level);
    }
    {
        KLN3_public_call call(this, "KLN3_journal_by_ptr");
        KLN3_journalling& r = call.record();
        if (call.journalling())
            write_jou_opts(contents(r, file), options) << level << jendl;
        if (result)
            jou.xmit_into_journal(KLN3_XMIT_START_JOURNAL, true, false, true);
        if (call.journalling())
            boolean(write_jou_opts(contents(r, file), options) << level << returning, result) << jendl;
    }
    if (!result)
        jou.close_journal();
    return result;
}

void KLN3_set_option(KLN3_dimension_system* system, KLN3_option option)
{
    system->set_option(option);
}

KLN3_set_option_return KLN3_set_option2(KLN3_dimension_system* system, int key, int value)
{
    return system->set_option(key, value);
}

KLN3_set_option_return KLN3_option_state(KLN3_dimension_system* system, int key, int* value)
{
    return system->option_state(key, value);
}

KLN3_set_option_return KLN3_option_default(KLN3_dimension_system* system, int key, int* value)
{
    return system->option_default(key, value);
}

void KLN3_get_resolution(KLN3_dimension_system* system, double* linear_resolution, double* model_size)
{
    system->get_resolution(linear_resolution, model_size);
}

KLN3_outcome KLN3_set_application_data_checking(KLN3_dimension_system* system, int mode)
{
    return system->set_application_data_checking(mode);
}

int KLN3_register_frustum_functions(KLN3_dimension_system* system, KLN3_frustum_functions* functions)
{
    return system->register_frustum_functions(functions);
}

void KLN3_enquire_frustum_functions(KLN3_dimension_system* system, KLN3_frustum_functions* functions)
{
    system->enquire_frustum_functions(functions);
}

int KLN3_get_version(KLN3_dimension_system* system, KLN3_version_info* info)
{
    return system->get_version(info);
}

int KLN3_debug_xmit(KLN3_dimension_system* system, const char* file_name, int level)
{
    return system->debug_xmit(file_name, level);
}

int KLN3_journal(KLN3_dimension_system* system)
{
    return system->journal("kln3.jou");
}

int KLN3_journal2(KLN3_dimension_system* system, const char* file_name)
{
    return system->journal(file_name);
}

int KLN3_journal_by_name(KLN3_dimension_system* system, const char* file_name, unsigned int options, int level)
{
    return system->journal_by_name(file_name, options, level);
}

int KLN3_journal_by_ptr(KLN3_dimension_system* system, KLN3_file* file, unsigned int options, int level)
{
    return system->journal_by_ptr(file, options, level);
}
