#ifndef KLN3_GRAPH_SIGNATURES_H
#define KLN3_GRAPH_SIGNATURES_H

// The counters behind the diagnostic lines of a solve: the solve signature
// (19 words), the geometry and dimension signatures (12 words each) and the
// transform signature (9 words). The solve driver fills them per partition;
// the graph combines the partitions' records, and the internal dimension
// system prints them and hands them to the optional output functions.

#include "kln3/base/timer.h"
#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_solve_signature {
public:
    static constexpr int n_words = 19;

    KLN3_solve_signature() { reset(); }

    // Word 0 is 7, every other word 0.
    void reset();
    // Adds a partition's record: every word is a sum except word 0 (the
    // constant 7) and word 7 (the largest value of any partition).
    void combine(const KLN3_solve_signature& partition);

    int word(int i) const { return words_[i]; }
    void set_word(int i, int value) { words_[i] = value; }
    void add_to_word(int i, int value) { words_[i] += value; }
    const int* words() const { return words_; }

    // Calls the function, when given, with the 19 words in the order of the
    // output function: s0 to s4, s5 + s6, s7, s8, s9, s5, s10 to s18.
    void output(void (*function)(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                                 int, int)) const;

private:
    int words_[n_words];
};

// The geometry and dimension signatures: word 0 is 1, words 1 to 11 are
// counters that add up over the partitions.
class KLN3_API KLN3_signature_data {
public:
    static constexpr int n_words = 12;

    KLN3_signature_data();
    // Adds words 1 to 11 of another record.
    void add(const KLN3_signature_data& other);

    int word(int i) const { return words_[i]; }
    void set_word(int i, int value) { words_[i] = value; }
    void add_to_word(int i, int value) { words_[i] += value; }

private:
    int words_[n_words];
};

class KLN3_API KLN3_g_signature_data : public KLN3_signature_data {};
class KLN3_API KLN3_d_signature_data : public KLN3_signature_data {};

// Counts of the transforms, values and help points handed to the host:
// words 0 and 1 are 1 and 9 (the record's length), 2 to 8 the counters.
class KLN3_API KLN3_transform_signature {
public:
    static constexpr int n_words = 9;

    KLN3_transform_signature() { clear(); }

    void clear();
    // Adds words 2 to 8 of another record.
    KLN3_transform_signature& operator+=(const KLN3_transform_signature& other);
    // Calls the function, when given, with a copy of the nine words.
    void output(void (*function)(int*)) const;

    int word(int i) const { return words_[i]; }
    void add_to_word(int i, int value) { words_[i] += value; }
    // The counters of the output: geometry transforms sent (word 2), set
    // transforms sent (word 3) and internal-freedom changes sent (word 4).
    void add_transform_output() { ++words_[2]; }
    void add_set_transform_output() { ++words_[3]; }
    void add_intf_changes_output(int n) { words_[4] += n; }
    // Each adder counts one output (or n) in its word: geometry transforms
    // 2, set transforms 3, internal-freedom changes 4, variable changes 5,
    // equal-distance changes 6, help-point changes 7 and geometry
    // transforms within a symmetry 8.
    void add_g_transform_output() { ++words_[2]; }
    void add_intf_change_output() { ++words_[4]; }
    void add_variable_change_output() { ++words_[5]; }
    void add_equal_distance_change_output() { ++words_[6]; }
    void add_help_point_changes_output(int n) { words_[7] += n; }
    void add_g_transform_within_symmetry() { ++words_[8]; }
    // One more internal-freedom change sent.

private:
    int words_[n_words];
};

// The optional output functions that a host registers through the backdoor:
// the solve-signature output, the three functions of the system's timer
// (its clock and its solver and assembly report outputs) and the
// transform-signature output.
struct KLN3_register {
    void (*solve_signature_output)(int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int, int,
                                   int, int);
    KLN3_clock_function timer_clock;
    KLN3_timer_output_function timer_solver_output;
    KLN3_timer_output_function timer_assembly_output;
    void (*transform_signature_output)(int*);
};

#endif
