#include "kln2/api/xmit_driver.h"

#include "kln2/api/manager_globals.h"
#include "kln2/util/journal_file.h"
#include "kln2/util/journaller.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

bool KLN2_write_debug_xmit(const KLN2_xmit_model& model, std::ostream& stream, int sample_count, bool model_mode,
                           bool profile_data, bool flush, KLN2_debug_xmt** current) {
    KLN2_manager_globals* context = model.context;
    auto* writer = new KLN2_debug_xmt;
    if (current != nullptr)
        *current = writer;
    const bool profile = profile_data && model.profile_attached;
    const int journal_line = context != nullptr && context->journaller() != nullptr
                                 ? context->journaller()->last_line()
                                 : 0;
    if (!writer->start(&stream, sample_count, journal_line, model.partition_count, profile, context, flush)) {
        delete writer;
        if (current != nullptr)
            *current = nullptr;
        return false;
    }

    char txb_version[20] = "-1";
    if (profile && model.txb_version != nullptr)
        std::snprintf(txb_version, sizeof txb_version, "%s", model.txb_version);
    if (context != nullptr)
        writer->write_options(context->options(), model.profile_attached, model.split_flag,
                              context->diagnostics.splines_450, context->current_behaviour_version(), txb_version);

    if (context != nullptr)
        context->enter_internal_update();
    int counts[5];
    KLN2_node** arrays[5];
    for (int i = 0; i < 5; ++i) {
        counts[i] = model.counts[i];
        arrays[i] = model.arrays[i];
    }
    writer->set_node_arrays(counts, arrays, model_mode, model.sort_key);
    // Every pass runs, even after an earlier one failed.
    bool ok = writer->write_profile_section(64);
    ok = writer->write_geometries() && ok;
    ok = writer->write_profile_section(768) && ok;
    ok = writer->write_dimensions() && ok;
    ok = writer->write_single_dimensions() && ok;
    ok = writer->write_equations() && ok;
    ok = writer->write_profile_section(1024) && ok;
    writer->clear_node_arrays();
    if (context != nullptr)
        context->leave_internal_update();
    delete writer;  // ends the file
    if (current != nullptr)
        *current = nullptr;
    return ok;
}

bool KLN2_write_debug_xmit_file(const KLN2_xmit_model& model, const char* name, int sample_count, bool model_mode,
                                bool profile_data, bool flush, KLN2_debug_xmt** current) {
    if (name == nullptr)
        return false;
    std::ofstream file(name, std::ios::out | std::ios::trunc);
    if (!file)
        return false;
    return KLN2_write_debug_xmit(model, file, sample_count, model_mode, profile_data, flush, current);
}

bool KLN2_journal_xmit(KLN2_manager_globals* context, int reason, int* transmit_counter,
                       const std::function<bool(std::ostream&)>& write) {
    if (context == nullptr)
        return false;
    QTW_journal_file* file = context->journal_file();
    if (file == nullptr)
        return false;
    file->write_comment("KLN2: Start of journal xmt frustum calls");
    if (transmit_counter != nullptr)
        ++*transmit_counter;
    std::stringstream text;
    const bool ok = write ? write(text) : false;
    file->write_comment("KLN2: End of journal xmt frustum calls");
    // The journal file copies the text line by line from a stream.
    std::string buffer = text.str();
    std::FILE* in = buffer.empty() ? nullptr : ::fmemopen(buffer.data(), buffer.size(), "r");
    file->write_xmit(reason, in);
    if (in != nullptr)
        std::fclose(in);
    return ok;
}

int KLN2_xmit_tag_of(const KLN2_debug_xmt* current, const void* key) {
    return current != nullptr ? current->tag_of(key) : 0;
}

int KLN2_xmit_tag_index_of(const KLN2_debug_xmt* current, const void* key) {
    return KLN2_xmit_tag_of(current, key) - 1;
}

bool KLN2_set_xmit_tag(KLN2_debug_xmt* current, const void* key, int tag) {
    return current != nullptr && current->set_tag(key, tag);
}
