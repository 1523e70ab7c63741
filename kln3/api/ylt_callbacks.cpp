#include "kln3/api/ylt_callbacks.h"

// Each hook calls its function only while a client is registered and gave
// the function; otherwise it answers its default.

char* KLN3_ylt_callbacks::dynamic_debpic_filename() const
{
    if (ylt_avaliable() && dynamic_debpic_filename_fn)
        return dynamic_debpic_filename_fn(client);
    return nullptr;
}

KLN3_numerics_level KLN3_ylt_callbacks::numerics_level() const
{
    if (ylt_avaliable() && numerics_level_fn)
        return numerics_level_fn(client);
    return static_cast<KLN3_numerics_level>(2);
}

bool KLN3_ylt_callbacks::block_kln_output() const
{
    if (ylt_avaliable() && block_kln_output_fn)
        return block_kln_output_fn(client);
    return false;
}

KLN3_v_node* KLN3_ylt_callbacks::current_autodim() const
{
    if (ylt_avaliable() && current_autodim_fn)
        return current_autodim_fn(client);
    return nullptr;
}

void KLN3_ylt_callbacks::updated_bond_from_kln(KLN3_v_node* node) const
{
    if (ylt_avaliable() && updated_bond_from_kln_fn)
        updated_bond_from_kln_fn(client, node);
}

void KLN3_ylt_callbacks::change_pointer(KLN3_g_node* g) const
{
    if (ylt_avaliable() && change_pointer_fn)
        change_pointer_fn(client, g);
}

void KLN3_ylt_callbacks::add_g() const
{
    if (ylt_avaliable() && add_g_fn)
        add_g_fn(client);
}

void KLN3_ylt_callbacks::add_v() const
{
    if (ylt_avaliable() && add_v_fn)
        add_v_fn(client);
}

void KLN3_ylt_callbacks::erase_g(KLN3_g_node* g) const
{
    if (ylt_avaliable() && erase_g_fn)
        erase_g_fn(client, g);
}

void KLN3_ylt_callbacks::erase_v() const
{
    if (ylt_avaliable() && erase_v_fn)
        erase_v_fn(client);
}

void KLN3_ylt_callbacks::fix() const
{
    if (ylt_avaliable() && fix_fn)
        fix_fn(client);
}

void KLN3_ylt_callbacks::kln_evaluating() const
{
    if (ylt_avaliable() && kln_evaluating_fn)
        kln_evaluating_fn(client);
}

void KLN3_ylt_callbacks::update_procedural(KLN3_g_node* g) const
{
    if (ylt_avaliable() && update_procedural_fn)
        update_procedural_fn(client, g);
}
