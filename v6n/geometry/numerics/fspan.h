#ifndef V6N_GEOMETRY_NUMERICS_FSPAN_H
#define V6N_GEOMETRY_NUMERICS_FSPAN_H

// The spans and value records of the one-dimensional root finders. A span
// runs between two function values and lives in a circular span list whose
// head is the span at the start of the range and whose node after the head
// is the span that reaches the end of the range. Each span owns its start
// value; the span that reaches the end also owns the end value (every other
// end value is the start value of another span). Spans and values live in
// core-memory blocks.

#include "v6n/core/list.h"
#include "v6n/core/stack.h"
#include "v6n_export.h"

class VZ_fval;

// Disposes of a function value: its virtual destructor in place, then its
// block back to the core memory. Null is ignored.
V6N_API void VZ_delete_fval(VZ_fval* value);

// A list of spans; it does not delete them.
class V6N_API VZ_fspan_list : public VZ_list {
public:
    VZ_fspan_list() = default;
    ~VZ_fspan_list() override {}
    VZ_fspan_list(const VZ_fspan_list&) = delete;
    VZ_fspan_list& operator=(const VZ_fspan_list&) = delete;
};

class V6N_API VZ_fspan : public VZ_listnode {
public:
    // Joins the list before `before` (as its head without one).
    VZ_fspan(VZ_fspan_list* list, VZ_fspan* before, VZ_fval* start, VZ_fval* end);
    ~VZ_fspan() override {}

    // Deletes the start value, and the end value too when the span reaches
    // the end of the range, clears the start pointer and unlinks the span,
    // returning its block.
    virtual void destroy();

    // Cuts the span at v: a new span from v to this span's end joins the
    // list just before it and takes over the end (and its ownership); v
    // becomes this span's end. The new span, or null when the core memory
    // gave no block (the span is then unchanged).
    VZ_fspan* split(VZ_fval* v);

    VZ_fval* start;
    VZ_fval* end;
    bool active;
    // A mark of the search loops; 0 when the span is made.
    bool marked;
    // Whether the span reaches the end of the range and so owns its end
    // value: true for a span made on its own, passed on by split.
    bool owns_end;
};

// A function value filed by a root finder for release when it ends; the
// record owns the value.
class V6N_API VZ_rootfinder_fval {
public:
    explicit VZ_rootfinder_fval(VZ_fval* v) : fval(v) {}
    // Disposes of the value (the record's own block is returned by its
    // deleter, VZ_delete_rootfinder_fval).
    ~VZ_rootfinder_fval();
    VZ_rootfinder_fval(const VZ_rootfinder_fval&) = delete;
    VZ_rootfinder_fval& operator=(const VZ_rootfinder_fval&) = delete;

    VZ_fval* fval;
};

// Disposes of a record with its value and returns the record's block. Null
// is ignored.
V6N_API void VZ_delete_rootfinder_fval(VZ_rootfinder_fval* record);

class VZ_rootfinder_fval_stack : public VZ_typed_stack<VZ_rootfinder_fval> {};

#endif
