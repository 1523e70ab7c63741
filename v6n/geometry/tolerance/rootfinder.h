#ifndef V6N_GEOMETRY_TOLERANCE_ROOTFINDER_H
#define V6N_GEOMETRY_TOLERANCE_ROOTFINDER_H

// The frames of the engine's one-dimensional root finders: the class tree,
// the span lists a search starts from, and the ownership of spans and
// function values. A root finder is built on the stack by the code that
// needs the roots, given one function value at each end of the range (and,
// in the piecewise form, at each breakpoint); the search loops run over its
// spans; on destruction it frees every span and function value it owns,
// whichever way the search ended.

#include "v6n/geometry/numerics/fspan.h"
#include "v6n_export.h"

class VZ_fval;

class V6N_API VZ_rootfinder {
public:
    VZ_rootfinder() = default;
    virtual ~VZ_rootfinder() {}
    VZ_rootfinder(const VZ_rootfinder&) = delete;
    VZ_rootfinder& operator=(const VZ_rootfinder&) = delete;
};

class V6N_API VZ_basic_rootfinder : public VZ_rootfinder {
public:
    VZ_basic_rootfinder();
    ~VZ_basic_rootfinder() override;

    // Files a function-value record for release when the root finder ends.
    virtual void push_fval(VZ_rootfinder_fval* record);
    // The span the search works on.
    virtual VZ_fspan* current_span() = 0;
    // The second span list: the segmentation the search refines.
    virtual VZ_fspan_list* segment_list() = 0;

    // Splits span at v: a new span from v to the span's old end joins the
    // list just before it, and v becomes the span's end. The new span, or
    // null when the core memory gave no block (the span is then unchanged).
    VZ_fspan* add_span(VZ_fspan* span, VZ_fval* v);

    const VZ_rootfinder_fval_stack& fvals() const { return fval_stack_; }

    // The search options; their meaning belongs to the search loops.
    unsigned search_flags;
    int search_mode;
    bool search_switches[4];
    int search_level;
    // Set by the search.
    bool found;

protected:
    // Deletes every span of a list, with the values the spans own.
    static void destroy_spans(VZ_fspan_list& list);
    // Disposes of every record of a stack with its value.
    static void release(VZ_rootfinder_fval_stack& stack);

    VZ_rootfinder_fval_stack fval_stack_;
};

// The root finder over one range.
class V6N_API VZ_global_rootfinder : public VZ_basic_rootfinder {
public:
    // Owns start and end from here on.
    VZ_global_rootfinder(VZ_fval* start, VZ_fval* end);
    ~VZ_global_rootfinder() override;

    void push_fval(VZ_rootfinder_fval* record) override;
    VZ_fspan* current_span() override;
    VZ_fspan_list* segment_list() override { return &segments_; }

    VZ_fspan_list& spans() { return spans_; }

private:
    VZ_fspan_list spans_;
    VZ_fspan_list segments_;
};

// The root finder over a range cut at breakpoints into spans searched in
// turn.
class V6N_API VZ_piecewise_rootfinder : public VZ_basic_rootfinder {
public:
    // Owns start, end and every breakpoint value from here on. With
    // ascending breakpoints the spans cover start, b0, b1, ..., end.
    VZ_piecewise_rootfinder(VZ_fval* start, VZ_fval* end, int n, VZ_fval** breakpoints);
    ~VZ_piecewise_rootfinder() override;

    // Onto the base stack while the range is one span, onto the second
    // stack once it is cut.
    void push_fval(VZ_rootfinder_fval* record) override;
    VZ_fspan* current_span() override;
    VZ_fspan_list* segment_list() override { return &segments_; }

    VZ_fspan_list& spans() { return spans_; }
    VZ_list_iter& position() { return position_; }
    const VZ_rootfinder_fval_stack& piece_fvals() const { return piece_fvals_; }

private:
    VZ_fspan_list spans_;
    VZ_list_iter position_;
    VZ_fspan_list segments_;
    VZ_rootfinder_fval_stack piece_fvals_;
};

#endif
