#include "v6n/geometry/tolerance/rootfinder.h"

#include "v6n/core/core_memory.h"

VZ_basic_rootfinder::VZ_basic_rootfinder()
    : search_flags(0), search_mode(-1), search_switches{false, false, true, false}, search_level(2), found(false)
{
}

VZ_basic_rootfinder::~VZ_basic_rootfinder()
{
    release(fval_stack_);
}

void VZ_basic_rootfinder::push_fval(VZ_rootfinder_fval* record)
{
    fval_stack_.push(record);
}

VZ_fspan* VZ_basic_rootfinder::add_span(VZ_fspan* span, VZ_fval* v)
{
    return span->split(v);
}

void VZ_basic_rootfinder::destroy_spans(VZ_fspan_list& list)
{
    while (list.head) {
        static_cast<VZ_fspan*>(list.head)->destroy();
    }
}

void VZ_basic_rootfinder::release(VZ_rootfinder_fval_stack& stack)
{
    VZ_rootfinder_fval* record = nullptr;
    while (stack.pop(&record)) {
        VZ_delete_rootfinder_fval(record);
    }
}

// ---- The root finder over one range ---------------------------------------------

VZ_global_rootfinder::VZ_global_rootfinder(VZ_fval* start, VZ_fval* end)
{
    if (!V6N_core_new<VZ_fspan>(&spans_, nullptr, start, end)) {
        // No block for the span: the values are disposed of as owned.
        VZ_delete_fval(start);
        VZ_delete_fval(end);
    }
}

VZ_global_rootfinder::~VZ_global_rootfinder()
{
    destroy_spans(spans_);
    destroy_spans(segments_);
}

void VZ_global_rootfinder::push_fval(VZ_rootfinder_fval* record)
{
    VZ_basic_rootfinder::push_fval(record);
}

VZ_fspan* VZ_global_rootfinder::current_span()
{
    return static_cast<VZ_fspan*>(spans_.head);
}

// ---- The piecewise root finder ------------------------------------------------------

VZ_piecewise_rootfinder::VZ_piecewise_rootfinder(VZ_fval* start, VZ_fval* end, int n, VZ_fval** breakpoints)
    : position_(&spans_)
{
    try {
        if (!V6N_core_new<VZ_fspan>(&spans_, nullptr, start, end)) {
            VZ_delete_fval(start);
            VZ_delete_fval(end);
            for (int i = 0; i < n; ++i) {
                VZ_delete_fval(breakpoints[i]);
            }
            return;
        }
        position_.current = spans_.head;
        for (int i = 0; i < n; ++i) {
            // The span that reaches the end of the range is cut at the
            // breakpoint; the new piece to the end becomes the node after
            // the head.
            if (!add_span(static_cast<VZ_fspan*>(spans_.head->next), breakpoints[i])) {
                for (int k = i; k < n; ++k) {
                    VZ_delete_fval(breakpoints[k]);
                }
                break;
            }
        }
    } catch (...) {
        // The spans built so far go with the values they own.
        destroy_spans(spans_);
        throw;
    }
}

VZ_piecewise_rootfinder::~VZ_piecewise_rootfinder()
{
    destroy_spans(spans_);
    destroy_spans(segments_);
    release(piece_fvals_);
}

void VZ_piecewise_rootfinder::push_fval(VZ_rootfinder_fval* record)
{
    if (spans_.head && spans_.head->next != spans_.head) {
        piece_fvals_.push(record);
    } else {
        VZ_basic_rootfinder::push_fval(record);
    }
}

VZ_fspan* VZ_piecewise_rootfinder::current_span()
{
    return static_cast<VZ_fspan*>(position_.current);
}
