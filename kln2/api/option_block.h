#ifndef KLN2_API_OPTION_BLOCK_H
#define KLN2_API_OPTION_BLOCK_H

// The behaviour switches of one 2D system: 35 words, one per option key,
// keyed 10000 to 10350 in steps of 10 without 10220. The solver context owns
// the current block; the system core keeps a second block of defaults.

#include "kln2_types.h"

class KLN2_option_block {
public:
    static constexpr int word_count = 35;

    // Every word at its default.
    KLN2_option_block();

    // The word index of a key, -1 for a key that is not an option.
    static int word_of_key(int key);
    // The key of a word index (0 to 34).
    static int key_of_word(int word);
    // The default of a key; -1 and false for an unknown key.
    static bool default_of_key(int key, int* value);

    // The current value of a key: writes it and answers true, or writes -1
    // and answers false for an unknown key.
    bool value_of_key(int key, int* value) const;
    // Range-checked store of one key's word, without any invalidation of
    // solver state: OK_CHANGE, OK_NO_CHANGE, INVALID_KEY or INVALID_VALUE.
    // Values are compared as unsigned numbers; for 10060 and 10320 the value
    // 1000 stands for the current default.
    KLN_set_option_return set_value_of_key(int key, int value);

    int word(int index) const { return words_[index]; }

    // Plain readers of the words that the boundary layer reads.
    int cache_frustum() const { return words_[0]; }
    int analyse_unsolved() const { return words_[1]; }
    int analyse_overdefined() const { return words_[2]; }
    int solve_non_algebraic() const { return words_[3]; }
    int abort() const { return words_[4]; }
    int allow_zero_radius() const { return words_[5]; }
    int allow_circle_inversion() const { return words_[6]; }
    int status_version() const { return words_[7]; }
    int drag_resolve_not_consistent() const { return words_[9]; }
    int scaling_centre_enquire() const { return words_[22]; }
    // Word 22 as the geometry nodes read it from their own blocks.
    int option_value_22() const { return words_[22]; }
    int pre_resolve_level() const { return words_[27]; }
    int allow_rigid_curve_length() const { return words_[31]; }
    int allow_rigid_arc_length() const { return words_[32]; }

    // Word 7 mapped 400 to 0, 410 to 1, anything else to 2.
    int status_behaviour_index() const;
    // Word 27 mapped 1 to 0, 2 to 1, anything else to 2.
    int mode_index() const;
    // Word 6 as the host's answer type: 1 ON, 2 OFF_STRICT, else OFF.
    KLN_allow_circle_inversion circle_inversion_default() const;
    bool deduce_level_2() const { return words_[29] == 2; }
    bool equiv_class_67() const { return words_[33] != 66; }

private:
    int words_[word_count];
};

#endif
