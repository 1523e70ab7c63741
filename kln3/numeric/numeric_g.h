#ifndef KLN3_NUMERIC_NUMERIC_G_H
#define KLN3_NUMERIC_NUMERIC_G_H

// The numeric parameter record of one node of a subdiagram: the node it
// stands for, its matrix columns, and the records its translation and
// rotation are linked to (a record that moves with another one).
//
// Only the part that the growable subdiagram uses is declared so far; the
// record grows with the numerical solvers.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;

class KLN3_API KLN3_numeric_g : public KLN3_node {
public:
    KLN3_numeric_g(KLN3_kln_globals& g, KLN3_node_list* list) : KLN3_node(g, list, nullptr) { move_to_tail(); }

    void set_node(KLN3_basic_g_node* n) { node_ = n; }
    KLN3_basic_g_node* node() const { return node_; }

    // The records this record's translation and rotation follow (itself
    // when not linked).
    KLN3_numeric_g* link_translation_to() const { return translation_link_ ? translation_link_ : const_cast<KLN3_numeric_g*>(this); }
    KLN3_numeric_g* link_rotation_to() const { return rotation_link_ ? rotation_link_ : const_cast<KLN3_numeric_g*>(this); }
    void set_links(KLN3_numeric_g* translation, KLN3_numeric_g* rotation)
    {
        translation_link_ = translation;
        rotation_link_ = rotation;
    }

    // The record's matrix columns: how many, whether they are solved for,
    // and the number of the first (-1 when not numbered).
    int n_columns() const { return n_columns_; }
    void set_n_columns(int n) { n_columns_ = n; }
    bool solved_for() const { return solved_for_; }
    void set_solved_for(bool s) { solved_for_ = s; }
    int first_column() const { return first_column_; }
    void set_first_column(int c) { first_column_ = c; }

private:
    KLN3_basic_g_node* node_ = nullptr;
    KLN3_numeric_g* translation_link_ = nullptr;
    KLN3_numeric_g* rotation_link_ = nullptr;
    int n_columns_ = 0;
    bool solved_for_ = true;
    int first_column_ = -1;
};

#endif
