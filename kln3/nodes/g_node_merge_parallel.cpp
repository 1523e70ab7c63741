// Merging two geometry nodes as parallel.

#include "kln3/analysis/directions_table.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"

KLN3_d_node* KLN3_g_node::merge_parallel(KLN3_g_node* other, bool rebond, bool from_ladder, int alignment)
{
    // Moving the bonds onto the parallel-with-bonds representatives and the
    // ladder implications belong to the class passes that ask for them.
    (void)rebond, (void)from_ladder;
    if (!other)
        return nullptr;
    const bool already = parallel(other);
    if (already) {
        // 2 aligned, 3 anti-aligned, 0 one direction class in different
        // alignment classes, 1 not in one direction class.
        const int present = parallel_aligned(other);
        const bool adds_nothing = ((present == 0 || present == 1) && alignment == 0) ||
                                  (present == 2 && alignment != 2) || (present == 3 && alignment != 1);
        if (adds_nothing)
            return nullptr;
    }
    KLN3_i_partition* p = partition();
    KLN3_d_node* d = KLN3_add_parallel_and_merge_classes(p ? p->perpendicular_table() : nullptr, this, other, true,
                                                         alignment);
    if (d && already)
        d->make_redundant(1, false);
    return d;
}
