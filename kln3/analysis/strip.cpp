#include "kln3/analysis/strip.h"

KLN3_strip::KLN3_strip(KLN3_kln3_globals& g, KLN3_i_partition* partition, void* workspace, void* extra)
    : globals_(g), partition_(partition)
{
    (void)workspace, (void)extra, (void)globals_;
}

void KLN3_strip::add_identity(KLN3_g_node* a, KLN3_g_node* b, void* extra, bool flag)
{
    (void)extra, (void)flag;
    if (a && b)
        relations_.push_back({identity, a, b, 0});
}

void KLN3_strip::add_parallel(KLN3_g_node* a, KLN3_g_node* b, int alignment, bool flag, void* extra1, void* extra2)
{
    (void)flag, (void)extra1, (void)extra2;
    if (a && b)
        relations_.push_back({parallel, a, b, alignment});
}

void KLN3_strip::add_same_centre(KLN3_g_node* a, KLN3_g_node* b, void* extra)
{
    (void)extra;
    if (a && b)
        relations_.push_back({same_centre, a, b, 0});
}
