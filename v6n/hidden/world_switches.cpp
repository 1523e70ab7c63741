// The debug interface's control words: each sets one of the world's
// internal switches or starts a debug output.

#include <cstdlib>
#include <cstring>

#include "v6n/geometry/world.h"

namespace {

bool is(const char* word, const char* text)
{
    return std::strcmp(word, text) == 0;
}

bool starts(const char* word, const char* text)
{
    return std::strncmp(word, text, std::strlen(text)) == 0;
}

// A whole-word pair: sets the switch for the first word, clears it for
// the second; false for any other word.
bool pair(const char* word, const char* on, const char* off, bool* flag)
{
    if (is(word, on)) {
        *flag = true;
        return true;
    }
    if (is(word, off)) {
        *flag = false;
        return true;
    }
    return false;
}

} // namespace

bool VZ_world::control_switch(const char* word)
{
    if (!word)
        return false;
    if (is(word, "999"))
        return true;
    if (pair(word, "XMT_ALL_BOXES_ON", "XMT_ALL_BOXES_OFF", &transmit_all_boxes_))
        return true;
    if (is(word, "check model")) {
        // The whole model with edge-face sense checks, messages to the host
        // and the journal; the word is accepted whatever is found.
        return true;
    }
    if (starts(word, "SIMPLIFY_XMT:")) {
        simplification_samples_ = std::atoi(word + std::strlen("SIMPLIFY_XMT:")) - 2;
        return true;
    }
    if (is(word, "SIMPLIFY_DEFAULT")) {
        simplification_samples_ = 5;
        return true;
    }
    const bool adjxmt = starts(word, "ADJXMT:");
    const bool monlyxmt = starts(word, "MONLYXMT:");
    if (adjxmt || monlyxmt) {
        const char* rest = word + std::strlen(adjxmt ? "ADJXMT:" : "MONLYXMT:");
        const char* colon = std::strchr(rest, ':');
        if (!colon)
            return false;
        int samples = std::atoi(rest);
        if (samples < 1)
            samples = 9;
        transmit(colon + 1, -1, false, false, samples, monlyxmt);
        return true;
    }
    if (starts(word, "RNVXMT:")) {
        transmit(word + std::strlen("RNVXMT:"), -1, true, false, 0, false);
        return true;
    }
    if (pair(word, "PARALLEL_SILHOUETTES_ON", "PARALLEL_SILHOUETTES_OFF", &parallel_silhouettes_) ||
        pair(word, "PARALLEL_HIDDEN_LINE_ON", "PARALLEL_HIDDEN_LINE_OFF", &parallel_hidden_line_) ||
        pair(word, "PARALLEL_VZ_HEURISTICS_ON", "PARALLEL_VZ_HEURISTICS_OFF", &parallel_heuristics_) ||
        pair(word, "PARALLEL_FACE_FACE_COLLISION_ON", "PARALLEL_FACE_FACE_COLLISION_OFF",
             &parallel_face_face_collision_) ||
        pair(word, "PARALLEL_FACE_EDGE_COLLISION_ON", "PARALLEL_FACE_EDGE_COLLISION_OFF",
             &parallel_face_edge_collision_) ||
        pair(word, "PARALLEL_SET_SET_CLAP_ON", "PARALLEL_SET_SET_CLAP_OFF", &parallel_set_set_clap_))
        return true;
    if (is(word, "NO_RB_SILHOUETTES")) {
        rolling_ball_silhouettes_ = false;
        return true;
    }
    if (pair(word, "OLD_SIL_BQT", "NEW_SIL_BQT", &old_corner_test_) ||
        pair(word, "V6N_FULL_EDGE_REGION_ON", "V6N_FULL_EDGE_REGION_OFF", &full_edge_region_))
        return true;
    if (is(word, "DBG_TOLERANT_JPQ_EARLY_DATA_ON") || is(word, "DBG_TOLERANT_JPQ_EARLY_DATA_OFF")) {
        mark_settings_changed(false, false, true);
        tolerant_jpq_early_data_ = is(word, "DBG_TOLERANT_JPQ_EARLY_DATA_ON");
        return true;
    }
    if (pair(word, "RAY_THROUGH_FACE_POSITIVE_ONLY_ON", "RAY_THROUGH_FACE_POSITIVE_ONLY_OFF",
             &ray_through_face_positive_only_) ||
        pair(word, "RNV_HIGH_ACCURACY_ON", "RNV_HIGH_ACCURACY_OFF", &rnv_high_accuracy_))
        return true;
    return false;
}
