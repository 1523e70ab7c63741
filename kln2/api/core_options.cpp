// The option store of the system core: setting options by key or by the
// older enumeration, reading them and their defaults, the invalidation of
// cached evaluation state, and the behaviour versions.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"

namespace {

// The keys whose change throws cached evaluation state away.
bool invalidating_key(int key) {
    switch (key) {
    case 10010:
    case 10020:
    case 10030:
    case 10050:
    case 10070:
    case 10080:
    case 10130:
    case 10180:
        return true;
    default:
        return false;
    }
}

// The key and value that an enumerator of the older interface stands for;
// false for the enumerators that store nothing.
bool option_of_enumerator(int option, int* key, int* value) {
    struct entry {
        int key;
        int value;
    };
    // Indexed by the enumerator, 0 to 70; key 0 stores nothing.
    static const entry table[] = {
        {10000, 0}, {10000, 1}, {10010, 0}, {10010, 1}, {10020, 0}, {10020, 1}, {10030, 0}, {10030, 1},
        {10040, 1}, {10040, 0}, {10050, 0}, {10050, 1}, {10060, 400}, {10060, 410}, {10060, 420}, {10060, 420},
        {10070, 0}, {10070, 1}, {10080, 0}, {10080, 2}, {10090, 0}, {10090, 1}, {10100, 0}, {10100, 1},
        {10110, 0}, {10110, 1}, {10120, 0}, {10120, 1}, {10130, 0}, {10130, 2}, {10130, 1}, {10140, 1},
        {10140, 0}, {10150, 1}, {10150, 0}, {10160, 0}, {10160, 1}, {10170, 0}, {10170, 1}, {10180, 0},
        {10180, 1}, {10190, 0}, {10190, 1}, {10200, 0}, {10200, 1}, {10210, 0}, {10210, 1}, {0, 0},
        {0, 0},     {10230, 0}, {10230, 1}, {10240, 0}, {10240, 1}, {10250, 0}, {10250, 1}, {10260, 0},
        {10260, 1}, {10270, 0}, {10270, 1}, {10280, 1}, {10280, 2}, {10280, 3}, {10290, 0}, {10290, 1},
        {10300, 1}, {10300, 2}, {10310, 1}, {10310, 0}, {10320, 66}, {10320, 67}, {10320, 67},
    };
    static_assert(sizeof(table) / sizeof(table[0]) == 71, "one entry per enumerator");
    if (option < 0 || option > 70 || table[option].key == 0)
        return false;
    *key = table[option].key;
    *value = table[option].value;
    return true;
}

bool same_version(const KLN_version_info& a, const KLN_version_info& b) {
    return a.major == b.major && a.minor == b.minor && (a.patch == 999 || b.patch == 999 || a.patch == b.patch);
}

} // namespace

KLN_set_option_return KLN2_system_core::set_option_value(int key, int value) {
    if (KLN2_option_block::word_of_key(key) < 0)
        return KLN_SET_OPT_INVALID_KEY;
    const KLN_set_option_return result = options().set_value_of_key(key, value);
    invalidate_after_option(key);
    return result;
}

void KLN2_system_core::set_option_enum(KLN_option option) {
    int key = 0;
    int value = 0;
    if (!option_of_enumerator(static_cast<int>(option), &key, &value))
        return;
    options().set_value_of_key(key, value);
    invalidate_after_option(key);
}

KLN_set_option_return KLN2_system_core::option_state(int key, int* value) const {
    int v = -1;
    const bool known = options().value_of_key(key, &v);
    if (value != nullptr)
        *value = v;
    return known ? KLN_SET_OPT_OK_NO_CHANGE : KLN_SET_OPT_INVALID_KEY;
}

KLN_set_option_return KLN2_system_core::option_default(int key, int* value) {
    int v = -1;
    const bool known = KLN2_option_block::default_of_key(key, &v);
    if (value != nullptr)
        *value = v;
    return known ? KLN_SET_OPT_OK_NO_CHANGE : KLN_SET_OPT_INVALID_KEY;
}

void KLN2_system_core::invalidate_after_option(int key) {
    if (!invalidating_key(key))
        return;
    discard_evaluation_checkers();
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        s->reset_solving_state(false, false, true, 0);
}

int KLN2_system_core::set_behaviour_version(const KLN_version_info& version) {
    const KLN_version_info* versions = context_->behaviour_versions();
    for (int i = context_->behaviour_version_count() - 1; i >= 0; --i) {
        if (same_version(versions[i], version)) {
            context_->set_current_behaviour_version(i);
            return KLN_BEHAVIOUR_VERSION_OK;
        }
    }
    return KLN_BEHAVIOUR_VERSION_NOT_FOUND;
}

int KLN2_system_core::get_behaviour_version(KLN_version_info* version) const {
    if (version == nullptr)
        return KLN_BEHAVIOUR_VERSION_NULL_ARGUMENT;
    *version = context_->current_behaviour_version();
    return KLN_BEHAVIOUR_VERSION_OK;
}

int KLN2_system_core::get_all_behaviour_versions(int n, KLN_version_info* versions) const {
    const int count = context_->behaviour_version_count();
    if (versions != nullptr && n >= 1) {
        const KLN_version_info* all = context_->behaviour_versions();
        for (int i = 0; i < n && i < count; ++i)
            versions[i] = all[i];
    }
    return count;
}
