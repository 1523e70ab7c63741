#ifndef KLN3_API_YLT_CALLBACKS_H
#define KLN3_API_YLT_CALLBACKS_H

// The hooks of an assembly-constraint client. No library of this system
// registers them; the table and its registration are exported so that an
// outside client can. Every function receives the client pointer first;
// every wrapper answers a fixed default and calls nothing while no client is
// registered.

#include "kln3/include/kln3_export.h"

class KLN3_g_node;
class KLN3_v_node;

// The level of numerical solving a client asks for; 0 switches numerical
// seeking off, and the solver's own level is 2.
enum KLN3_numerics_level : int {};

class KLN3_API KLN3_ylt_callbacks {
public:
    KLN3_ylt_callbacks() = default;
    KLN3_ylt_callbacks(const KLN3_ylt_callbacks&) = default;
    KLN3_ylt_callbacks(KLN3_ylt_callbacks&&) = default;
    // Copies the whole record, word for word.
    KLN3_ylt_callbacks& operator=(const KLN3_ylt_callbacks&) = default;
    KLN3_ylt_callbacks& operator=(KLN3_ylt_callbacks&&) = default;

    // A client is registered.
    bool ylt_avaliable() const { return client != nullptr; }

    // The name of the client's dynamic picture file, or null.
    char* dynamic_debpic_filename() const;
    // The numerical level the client asks for. Default 2.
    KLN3_numerics_level numerics_level() const;
    // Whether the client blocks the output of results to the host.
    bool block_kln_output() const;
    // The automatic dimension the client is making, or null.
    KLN3_v_node* current_autodim() const;
    // A bond the solver made or adopted for the client's automatic dimension.
    void updated_bond_from_kln(KLN3_v_node* node) const;
    // A geometry node's host pointer and callback table were replaced.
    void change_pointer(KLN3_g_node* g) const;
    void add_g() const;
    void add_v() const;
    void erase_g(KLN3_g_node* g) const;
    void erase_v() const;
    void fix() const;
    // An evaluation starts.
    void kln_evaluating() const;
    void update_procedural(KLN3_g_node* g) const;

    // The record as the client fills it.
    void* client = nullptr;
    char* (*dynamic_debpic_filename_fn)(void* client) = nullptr;
    KLN3_numerics_level (*numerics_level_fn)(void* client) = nullptr;
    bool (*block_kln_output_fn)(void* client) = nullptr;
    KLN3_v_node* (*current_autodim_fn)(void* client) = nullptr;
    void (*updated_bond_from_kln_fn)(void* client, KLN3_v_node* node) = nullptr;
    void (*change_pointer_fn)(void* client, KLN3_g_node* g) = nullptr;
    void (*add_g_fn)(void* client) = nullptr;
    void (*add_v_fn)(void* client) = nullptr;
    void (*erase_g_fn)(void* client, KLN3_g_node* g) = nullptr;
    void (*erase_v_fn)(void* client) = nullptr;
    void (*fix_fn)(void* client) = nullptr;
    void (*kln_evaluating_fn)(void* client) = nullptr;
    void (*update_procedural_fn)(void* client, KLN3_g_node* g) = nullptr;
};

#endif
