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

#include "kln3/base/dir_3d.h"

class KLN3_basic_g_node;
class KLN3_geometry;

// One direction for each transform state of a row geometry state. Every
// entry starts undefined and is then set to the x axis.
class KLN3_API KLN3_five_directions {
public:
    static constexpr int n_states = 5;
    KLN3_five_directions();
    const KLN3_dir_3d& operator[](int i) const { return dirs_[i]; }
    KLN3_dir_3d& operator[](int i) { return dirs_[i]; }
    void fill(const KLN3_dir_3d& d)
    {
        for (KLN3_dir_3d& e : dirs_)
            e = d;
    }

private:
    KLN3_dir_3d dirs_[n_states];
};

// The numeric state of a node's geometry in an equation row: the geometry
// it holds, three arrays of directions (z, x and y axes to begin with), and
// the scale factors of its first and second help parameter, by which
// numeric steps in those parameters are divided.
class KLN3_API KLN3_row_geometry_state {
public:
    KLN3_row_geometry_state(double first, double second) : first_(first), second_(second) { set_axes(); }
    explicit KLN3_row_geometry_state(KLN3_geometry* geometry) : geometry_(geometry) { set_axes(); }
    double first_size_value() const { return first_; }
    double second_size_value() const { return second_; }
    KLN3_geometry* geometry() const { return geometry_; }
    const KLN3_five_directions& directions(int which) const { return directions_[which]; }

private:
    void set_axes()
    {
        directions_[0].fill(KLN3_dir_3d::z_dir());
        directions_[1].fill(KLN3_dir_3d::x_dir());
        directions_[2].fill(KLN3_dir_3d::y_dir());
    }

    KLN3_geometry* geometry_ = nullptr;
    KLN3_five_directions directions_[3];
    double first_ = 1.0;
    double second_ = 1.0;
};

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

    // The matrix column of numeric parameter i (6 the first help
    // parameter, 7 the second), negative when it is not a column, and the
    // parameter's state word (non-zero when the parameter may not be
    // removed); the geometry state of the node's rows, or null.
    int parameter_column(int i) const { return i >= 0 && i < 8 ? parameter_columns_[i] : -1; }
    void set_parameter_column(int i, int c)
    {
        if (i >= 0 && i < 8)
            parameter_columns_[i] = c;
    }
    int parameter_state(int i) const { return i >= 0 && i < 8 ? parameter_states_[i] : 0; }
    void set_parameter_state(int i, int s)
    {
        if (i >= 0 && i < 8)
            parameter_states_[i] = s;
    }
    const KLN3_row_geometry_state* geometry_state() const { return geometry_state_; }
    void set_geometry_state(const KLN3_row_geometry_state* s) { geometry_state_ = s; }

private:
    int parameter_columns_[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int parameter_states_[8] = {};
    const KLN3_row_geometry_state* geometry_state_ = nullptr;
    KLN3_basic_g_node* node_ = nullptr;
    KLN3_numeric_g* translation_link_ = nullptr;
    KLN3_numeric_g* rotation_link_ = nullptr;
    int n_columns_ = 0;
    bool solved_for_ = true;
    int first_column_ = -1;
};

#endif
