#include "kln3/numeric/subdiagram.h"

#include "kln3/nodes/g_node.h"

#include "kln3/numeric/matrix_row.h"
#include "kln3/numeric/numeric_g.h"

KLN3_subdiagram::KLN3_subdiagram(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_basic_g_node* start,
                                 KLN3_node_list* nodes, KLN3_i_abort_controller* abort_controller)
    : KLN3_GLOBALS_ACCESSOR(g), partition_(partition), start_(start), abort_controller_(abort_controller),
      accuracy_(g.resabs())
{
    (void)nodes;
}

KLN3_subdiagram::~KLN3_subdiagram()
{
    clear_rows_and_unknowns();
    numeric_nodes_.erase_list_members();
}

int KLN3_subdiagram::compute(int stage, bool a, bool b, bool flag)
{
    // No numerical solver is attached to the subdiagram yet.
    (void)stage, (void)a, (void)b, (void)flag;
    return 0;
}

void KLN3_subdiagram::classify_set(KLN3_basic_g_node*, const KLN3_flag&, const KLN3_flag&) {}

void KLN3_subdiagram::set_transform_types(const std::vector<KLN3_g_node*>&) {}

void KLN3_subdiagram::assemble(const std::vector<KLN3_basic_g_node*>& unknowns,
                               const std::vector<KLN3_basic_g_node*>& fixed, const std::vector<KLN3_v_node*>& rows)
{
    unknowns_ = unknowns;
    fixed_ = fixed;
    row_constraints_ = rows;
}

bool KLN3_subdiagram::contains_node(const KLN3_basic_g_node* node) const
{
    for (const KLN3_basic_g_node* n : unknowns_)
        if (n == node)
            return true;
    return false;
}

void KLN3_subdiagram::new_numeric_gs(int n, std::vector<KLN3_numeric_g*>* out)
{
    for (int i = 0; i < n; ++i) {
        auto* record = new KLN3_numeric_g(kln3_globals(), &numeric_nodes_);
        records_.push_back(record);
        if (out)
            out->push_back(record);
    }
}

KLN3_matrix_row* KLN3_subdiagram::new_row(KLN3_v_node* constraint)
{
    auto* row = new KLN3_matrix_row(constraint);
    rows_.push_back(row);
    return row;
}

int KLN3_subdiagram::number_columns()
{
    int column = 0;
    for (KLN3_numeric_g* record : records_) {
        record->set_first_column(record->solved_for() && record->n_columns() > 0 ? column : -1);
        if (record->solved_for())
            column += record->n_columns();
    }
    return column;
}

int KLN3_subdiagram::n_equations() const
{
    int n = 0;
    for (const KLN3_matrix_row* row : rows_)
        n += row->n_equations();
    return n;
}

void KLN3_subdiagram::build_jacobian(Orvane::kln3::matrix::v1::matrix* m)
{
    for (int i = 0; i < m->rows(); ++i)
        for (int j = 0; j < m->cols(); ++j)
            (*m)(i, j) = 0.0;
}

void KLN3_subdiagram::evaluate_residuals(Orvane::kln3::utility::v1::vector<double, 16>* r)
{
    *r = Orvane::kln3::utility::v1::vector<double, 16>(n_equations());
}

void KLN3_subdiagram::detach_numeric_data()
{
    for (KLN3_numeric_g* record : records_)
        record->set_node(nullptr);
}

void KLN3_subdiagram::clear_rows_and_unknowns()
{
    for (KLN3_matrix_row* row : rows_)
        delete row;
    rows_.clear();
    unknowns_.clear();
    fixed_.clear();
    row_constraints_.clear();
    records_.clear();
}

KLN3_incr_subdiagram::~KLN3_incr_subdiagram() {}
