#include "kln2/api/option_block.h"

namespace {

// One option word: its key, its default and the values it accepts, as a
// range [low, high] or, for the behaviour generations, a list of values.
struct option_word {
    int key;
    int default_value;
    int low;
    int high;
    const int* values;  // when not null: the accepted values, ending with -1
    int current;        // the value that 1000 stands for, 0 when none
};

const int status_versions[] = {400, 410, 420, -1};
const int equiv_class_versions[] = {66, 67, -1};

// In the declared order of the block.
const option_word words[KLN2_option_block::word_count] = {
    {10000, 1, 0, 1, nullptr, 0},   {10010, 1, 0, 1, nullptr, 0},  {10020, 1, 0, 1, nullptr, 0},
    {10030, 1, 0, 1, nullptr, 0},   {10040, 0, 0, 1, nullptr, 0},  {10050, 1, 0, 1, nullptr, 0},
    {10130, 0, 0, 2, nullptr, 0},   {10060, 420, 0, 0, status_versions, 420},
    {10070, 1, 0, 1, nullptr, 0},   {10080, 2, 0, 2, nullptr, 0},  {10180, 0, 0, 1, nullptr, 0},
    {10200, 0, 0, 1, nullptr, 0},   {10090, 1, 0, 1, nullptr, 0},  {10100, 0, 0, 1, nullptr, 0},
    {10110, 0, 0, 1, nullptr, 0},   {10240, 0, 0, 1, nullptr, 0},  {10120, 0, 0, 1, nullptr, 0},
    {10140, 1, 0, 1, nullptr, 0},   {10150, 1, 0, 1, nullptr, 0},  {10160, 1, 0, 1, nullptr, 0},
    {10170, 1, 0, 1, nullptr, 0},   {10190, 0, 0, 1, nullptr, 0},  {10210, 1, 0, 1, nullptr, 0},
    {10230, 0, 0, 1, nullptr, 0},   {10250, 0, 0, 1, nullptr, 0},  {10260, 1, 0, 1, nullptr, 0},
    {10270, 1, 0, 1, nullptr, 0},   {10280, 3, 1, 3, nullptr, 0},  {10290, 1, 0, 1, nullptr, 0},
    {10300, 1, 1, 2, nullptr, 0},   {10310, 1, 0, 1, nullptr, 0},  {10330, 0, 0, 2, nullptr, 0},
    {10340, 1, 0, 1, nullptr, 0},   {10320, 67, 0, 0, equiv_class_versions, 67},
    {10350, 0, 0, 1, nullptr, 0},
};

} // namespace

KLN2_option_block::KLN2_option_block() {
    for (int i = 0; i < word_count; ++i)
        words_[i] = words[i].default_value;
}

int KLN2_option_block::word_of_key(int key) {
    for (int i = 0; i < word_count; ++i)
        if (words[i].key == key)
            return i;
    return -1;
}

int KLN2_option_block::key_of_word(int word) {
    return word >= 0 && word < word_count ? words[word].key : -1;
}

bool KLN2_option_block::default_of_key(int key, int* value) {
    const int w = word_of_key(key);
    if (value != nullptr)
        *value = w < 0 ? -1 : words[w].default_value;
    return w >= 0;
}

bool KLN2_option_block::value_of_key(int key, int* value) const {
    const int w = word_of_key(key);
    if (value != nullptr)
        *value = w < 0 ? -1 : words_[w];
    return w >= 0;
}

KLN_set_option_return KLN2_option_block::set_value_of_key(int key, int value) {
    const int w = word_of_key(key);
    if (w < 0)
        return KLN_SET_OPT_INVALID_KEY;
    const option_word& o = words[w];
    // Negative values read as large unsigned numbers: out of range.
    const unsigned int v = static_cast<unsigned int>(value);
    int stored = value;
    bool accepted = false;
    if (o.values != nullptr) {
        if (v == 1000u) {
            stored = o.current;
            accepted = true;
        }
        for (const int* p = o.values; !accepted && *p >= 0; ++p)
            accepted = v == static_cast<unsigned int>(*p);
    } else {
        accepted = v >= static_cast<unsigned int>(o.low) && v <= static_cast<unsigned int>(o.high);
    }
    if (!accepted)
        return KLN_SET_OPT_INVALID_VALUE;
    const int old = words_[w];
    words_[w] = stored;
    return old == stored ? KLN_SET_OPT_OK_NO_CHANGE : KLN_SET_OPT_OK_CHANGE;
}

int KLN2_option_block::status_behaviour_index() const {
    return words_[7] == 400 ? 0 : words_[7] == 410 ? 1 : 2;
}

int KLN2_option_block::mode_index() const {
    return words_[27] == 1 ? 0 : words_[27] == 2 ? 1 : 2;
}

KLN_allow_circle_inversion KLN2_option_block::circle_inversion_default() const {
    if (words_[6] == 1)
        return KLN_ALLOW_CIRCLE_INVERSION_ON;
    if (words_[6] == 2)
        return KLN_ALLOW_CIRCLE_INVERSION_OFF_STRICT;
    return KLN_ALLOW_CIRCLE_INVERSION_OFF;
}
