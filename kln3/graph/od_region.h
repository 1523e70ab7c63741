#ifndef KLN3_GRAPH_OD_REGION_H
#define KLN3_GRAPH_OD_REGION_H

// Over-defined regions: when an evaluation leaves constraints or geometry
// over-defined, the host can ask which of its own objects conflict. Each
// partition keeps a list of regions; a region has a type and a list of
// pieces, each naming the host's constraint and geometries (their
// application pointers) with the part of each geometry involved, and each
// piece may carry sub-pieces that explain it further.
//
// Class-contradiction regions are made during the evaluation by the
// contradiction analyser; the general regions and the orphaned region are
// computed from the node statuses the first time the host asks after an
// evaluation that got at least as far as resolving.

#include "common/stl/stack.h"
#include "kln3/base/flag.h"
#include "kln3/base/globals.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_types.h"

#include <vector>

class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_i_entire_graph;
class KLN3_i_partition;
class KLN3_od_region;
class KLN3_set_g_node;
class KLN3_v_node;

// The internal form of a piece: the host's record, then the graph nodes
// behind it.
struct KLN3_od_piece_data {
    void* object = nullptr;
    void* geometry_1 = nullptr;
    KLN3_dimension_to dimension_to_1 = KLN3_DIMENSION_TO_NOT_SPECIFIED;
    void* geometry_2 = nullptr;
    KLN3_dimension_to dimension_to_2 = KLN3_DIMENSION_TO_NOT_SPECIFIED;
    void* geometry_3 = nullptr;
    KLN3_dimension_to dimension_to_3 = KLN3_DIMENSION_TO_NOT_SPECIFIED;
    KLN3_piece_type piece_type = KLN3_PT_D_NODE;
    void* piece = nullptr;
    KLN3_node* node = nullptr;
    KLN3_node* second_node = nullptr;
    KLN3_basic_g_node* geometry_node_1 = nullptr;
    KLN3_basic_g_node* geometry_node_2 = nullptr;
    KLN3_basic_g_node* geometry_node_3 = nullptr;
};

// The marks of one region, shared by all its pieces: the constraints, sets
// and free geometry already given a piece, and the fixed geometry and
// fixed parameters already given one. Each has a marking bit of its own.
class KLN3_API KLN3_od_marks {
public:
    explicit KLN3_od_marks(KLN3_kln_globals& g) : placed_flag_(g), fixed_placed_flag_(g) {}
    KLN3_od_marks(const KLN3_od_marks&) = delete;
    KLN3_od_marks& operator=(const KLN3_od_marks&) = delete;
    // Clears every mark.
    ~KLN3_od_marks() { unmark_all(); }

    bool placed(const KLN3_node* n) const { return n && n->flag(placed_flag_); }
    bool fixed_placed(const KLN3_node* n) const { return n && n->flag(fixed_placed_flag_); }
    void mark_placed(KLN3_node* n);
    void mark_fixed_placed(KLN3_node* n);
    void unmark_all();

private:
    KLN3_auto_flag placed_flag_;
    KLN3_auto_flag fixed_placed_flag_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_node*, 128> placed_;
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_node*, 128> fixed_placed_;
};

class KLN3_od_piece;

// A list of pieces: a region's top-level pieces or a piece's sub-pieces.
class KLN3_API KLN3_od_piece_list : public KLN3_node_list {
public:
    using d_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_d_node*, 128>;

    KLN3_od_piece_list(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_od_marks* marks)
        : globals_(&g), partition_(partition), marks_(marks)
    {
    }
    // Nothing here; the analytic region clears its marks before each
    // top-level piece.
    virtual void before_add_piece() {}

    bool add_constraint_piece(KLN3_v_node* c);
    bool add_set_piece(KLN3_set_g_node* s);
    bool add_fixed_geometry_piece(KLN3_g_node* g);
    bool add_geometry_piece(KLN3_g_node* g);
    KLN3_od_piece* add_geometry_pair_piece(KLN3_piece_type type, KLN3_basic_g_node* a, int& ca, KLN3_g_node* b,
                                           int& cb);
    KLN3_od_piece* add_half_bond_pair_piece(KLN3_piece_type type, KLN3_h_node* a, KLN3_h_node* b);
    void add_implying_pieces(KLN3_v_node* c);
    bool add_rigid_end_pieces(KLN3_g_node* a, KLN3_g_node* b);
    void add_chain_pieces(d_node_stack* stack);
    // Copies the host records of the first pieces (at most max), from the
    // head; the number of pieces of the list.
    int copy_piece_data(int max, KLN3_piece_data* out);

    KLN3_kln3_globals& piece_globals() const { return *globals_; }
    KLN3_i_partition* piece_partition() const { return partition_; }
    KLN3_od_marks* marks() const { return marks_; }

protected:
    void set_marks(KLN3_od_marks* m) { marks_ = m; }
    // A new piece in this list.
    KLN3_od_piece* make_piece(KLN3_od_piece_data& data);
    // A chain of dimensions ending at a host geometry, from a half-bond.
    KLN3_h_node* find_host_end(KLN3_h_node* h, d_node_stack* stack, KLN3_flagged<KLN3_node*>& visited);

private:
    KLN3_kln3_globals* globals_;
    KLN3_i_partition* partition_;
    KLN3_od_marks* marks_;
};

// The regions of one partition.
class KLN3_API KLN3_od_region_list : public KLN3_node_list {
public:
    using node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_node*, 128>;

    KLN3_od_region_list(KLN3_kln3_globals& g, KLN3_i_partition* partition) : globals_(&g), partition_(partition) {}
    // Erases every region.
    ~KLN3_od_region_list() override { erase_list_members(); }

    // Finds the general regions, then the orphaned region, once.
    void compute_regions();
    KLN3_od_region* nth_region(int i);
    bool computed() const { return computed_; }

    node_stack& placed_constraints() { return placed_constraints_; }
    node_stack& referenced_nodes() { return referenced_nodes_; }
    KLN3_kln3_globals& globals() const { return *globals_; }
    KLN3_i_partition* partition() const { return partition_; }

    void find_general_regions();
    void find_orphaned_region();

private:
    KLN3_kln3_globals* globals_;
    KLN3_i_partition* partition_;
    bool computed_ = false;
    node_stack placed_constraints_;
    node_stack referenced_nodes_;
};

class KLN3_API KLN3_od_region : public KLN3_node, public KLN3_od_piece_list {
public:
    // A new region at the head of the partition's region list, with marks
    // of its own.
    KLN3_od_region(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_overdefined_region_type type);
    // Releases the marks and erases the pieces.
    ~KLN3_od_region() override;

    int creation_number() const override { return 0; }
    void set_creation_number(int) override {}

    // Keeps a region that has pieces (its marks go), erases one that has
    // none.
    void keep_or_erase();
    void release_marks();
    KLN3_overdefined_region_type type() const { return type_; }
    int n_pieces() const { return count(); }

private:
    KLN3_overdefined_region_type type_;
};

// A class-contradiction region, where one constraint may stand in several
// top-level pieces: its marks are cleared before each of them.
class KLN3_API KLN3_od_analytic_region : public KLN3_od_region {
public:
    using KLN3_od_region::KLN3_od_region;
    void before_add_piece() override;
};

class KLN3_API KLN3_od_piece : public KLN3_node, public KLN3_od_piece_list {
public:
    // A new piece at the head of the parent list; the referenced nodes go
    // onto the partition's region list.
    KLN3_od_piece(KLN3_i_partition* partition, const KLN3_od_piece_data& data, KLN3_od_piece_list* parent,
                  KLN3_od_marks* marks);
    ~KLN3_od_piece() override { erase_list_members(); }

    int creation_number() const override { return 0; }
    void set_creation_number(int) override {}

    const KLN3_od_piece_data& data() const { return data_; }
    KLN3_od_piece_list* parent_list() const { return parent_; }
    // The class dimensions of a class piece: one alone replaces the class
    // piece; several become sub-pieces, the chains among them as chain
    // pieces.
    void add_class_dimensions(d_node_stack* stack);

private:
    KLN3_od_piece_data data_;
    KLN3_od_piece_list* parent_;
};

// The diagnostic signature of the regions: format version (1), enquiry
// result, the number of regions of each type and the total number of
// top-level pieces.
class KLN3_API KLN3_odd_signature {
public:
    KLN3_odd_signature() : words_{1, 0, -1, -1, -1, -1, -1} {}
    void set_result(KLN3_overdefined_regions_return r) { words_[1] = r; }
    void count_regions(KLN3_i_entire_graph* graph);
    // "%d,%d,%d,%d,%d,%d,%d" into out (at least 80 characters).
    void format(char* out, int size) const;
    int word(int i) const { return words_[i]; }

private:
    int words_[7];
};

#endif
