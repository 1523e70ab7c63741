#include "kln3/graph/partition.h"

#include "kln3/analysis/direction_alignment_table.h"
#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/graph_piece.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/geometry.h"
#include "kln3/graph/cached_data.h"
#include "kln3/graph/checksum_data.h"
#include "kln3/graph/g_node_vertex.h"
#include "kln3/graph/graph.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/e_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/r_node.h"
#include "kln3/nodes/variable_g_node.h"
#include "kln3/place/perpendicular_table.h"
#include "kln3/solve/fixed_master_set_g_node.h"
#include "kln3/solve/set_g_node.h"
#include "kln3/spline/spline_work_data.h"
#include "kln3/analysis/drag_data.h"

#include <string>

namespace {

// The kinds of an ordinary geometry.
constexpr KLN3_geometry_type_bp ordinary_geometry_mask = 0x180ff3ff;

void erase_all(KLN3_node_list& list)
{
    while (KLN3_node* n = list.head())
        n->erase();
}

// Moves every node of a list to the tail of another, keeping their order.
void append_all(KLN3_node_list& from, KLN3_node_list& to)
{
    while (KLN3_node* n = from.head())
        n->move_to_list(&to, to.head());
}

template <typename Node, typename Test>
int list_nodes(std::initializer_list<KLN3_node_list*> lists, int n, Node** nodes, void** app, Test test)
{
    int count = 0;
    for (KLN3_node_list* list : lists) {
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            Node* node = nullptr;
            void* pointer = nullptr;
            if (!test(it.cur(), node, pointer))
                continue;
            if (count < n) {
                if (nodes)
                    nodes[count] = node;
                if (app)
                    app[count] = pointer;
            }
            ++count;
        }
    }
    return count;
}

// Walks a geometry list's geometries, toggling their transforms.
template <typename Toggle>
void toggle_geometries(KLN3_node_list& list, Toggle toggle)
{
    for (KLN3_g_node_iter it(&list); it.cur(); it.next())
        if (KLN3_geometry* g = it.cur()->geometry())
            toggle(*g);
}

} // namespace

KLN3_partition::KLN3_partition(KLN3_kln3_globals& globals, KLN3_graph* graph)
    : globals_(&globals), graph_(graph), unknown_list_(globals, this, "unknown_list"),
      resolved_list_(globals, this, "resolved_list"), unresolved_list_(globals, this, "unresolved_list"),
      unresolvable_list_(globals, this, "unresolvable_list"), ignore_list_(globals, this, "ignore_list"),
      dormant_list_(globals, this, "dormant_list"), dimension_list_(globals, this, "dimension_list"),
      info_dimension_list_(globals, this, "info_dimension_list"),
      ignore_dimension_list_(globals, this, "ignore_dimension_list"),
      pruned_dimension_list_(globals, this, "pruned_dimension_list"), dormant_d_list_(globals, this, "dormant_d_list"),
      equation_list_(globals, this, "equation_list"), dormant_e_list_(globals, this, "dormant_e_list"),
      radius_list_(globals, this, "radius_list"), dormant_r_list_(globals, this, "dormant_r_list"),
      box_(globals.resolutions(), false), level_res_list_(globals, this, "level_res_list"),
      cached_data_(std::make_unique<KLN3_cached_data>(globals, this))
{
    // The types tables of the ordinary, second and resolving families and of
    // the fixed family, then the direction-alignment tables of the first
    // three families and the class tables, none of them a rigid set's.
    for (int entry : {0, 1, 2, 5}) {
        types_tables_[entry] = new KLN3_types_tables(this);
        types_tables_[entry]->create_tables(entry == 5 ? KLN3_TT_FIXED : entry);
    }
    for (int family = 0; family < 3; ++family)
        direction_alignment_tables_[family] = new KLN3_direction_alignment_table(family, nullptr);
    directions_table_ = std::make_unique<KLN3_directions_table>();
    same_centres_table_ = std::make_unique<KLN3_same_centres_table>();
    identities_table_ = std::make_unique<KLN3_identities_table>();
    od_region_list_ = std::make_unique<KLN3_od_region_list>(globals, this);
    initialise(false);
}

KLN3_partition::~KLN3_partition()
{
    initialise(false);
    delete spline_work_data_;
    delete spline_end_data_;
    spline_work_data_ = nullptr;
    spline_end_data_ = nullptr;
    // The regions name nodes; they go first.
    od_region_list_.reset();
    set_drag_data(nullptr);
    transform_substitutes_.reset();
    // The rigid sets go before the geometry they hold, the last found first.
    {
        std::vector<KLN3_node*> sets;
        for (KLN3_node_iter it(&unknown_list_); it.cur(); it.next())
            if (static_cast<KLN3_basic_g_node*>(it.cur())->set_gnode())
                sets.push_back(it.cur());
        for (auto it = sets.rbegin(); it != sets.rend(); ++it)
            (*it)->erase();
        fixed_master_set_ = nullptr;
    }
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(&unknown_list_), static_cast<KLN3_node_list*>(&dormant_list_),
          static_cast<KLN3_node_list*>(&dimension_list_), static_cast<KLN3_node_list*>(&dormant_d_list_),
          static_cast<KLN3_node_list*>(&radius_list_), static_cast<KLN3_node_list*>(&dormant_r_list_),
          static_cast<KLN3_node_list*>(&equation_list_), static_cast<KLN3_node_list*>(&dormant_e_list_)})
        erase_all(*list);
    // Nodes that a system which may not reset left elsewhere.
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(&resolved_list_), static_cast<KLN3_node_list*>(&unresolved_list_),
          static_cast<KLN3_node_list*>(&unresolvable_list_), static_cast<KLN3_node_list*>(&ignore_list_),
          static_cast<KLN3_node_list*>(&level_res_list_), static_cast<KLN3_node_list*>(&info_dimension_list_),
          static_cast<KLN3_node_list*>(&ignore_dimension_list_),
          static_cast<KLN3_node_list*>(&pruned_dimension_list_)})
        erase_all(*list);
    defining_object_list_.clear();
    delete_class_tables();
}

void KLN3_partition::clean_up_class_tables()
{
    for (int entry : {0, 1, 2, 5})
        if (types_tables_[entry])
            types_tables_[entry]->clean_up();
    for (int family = 0; family < 3; ++family)
        if (direction_alignment_tables_[family])
            direction_alignment_tables_[family]->clean_up();
    directions_table_->clean_up();
    same_centres_table_->clean_up();
    identities_table_->clean_up();
}

void KLN3_partition::delete_class_tables()
{
    // The tables erase the classes still held as they go.
    for (int entry : {0, 3, 1, 2}) {
        delete types_tables_[entry];
        types_tables_[entry] = nullptr;
    }
    for (int family = 0; family < 3; ++family) {
        if (direction_alignment_tables_[family])
            direction_alignment_tables_[family]->clean_up();
        delete direction_alignment_tables_[family];
        direction_alignment_tables_[family] = nullptr;
    }
    delete types_tables_[5];
    types_tables_[5] = nullptr;
    same_centres_table_->clean_up();
    identities_table_->clean_up();
    directions_table_->clean_up();
    same_centres_table_.reset();
    identities_table_.reset();
    directions_table_.reset();
    perpendicular_table_.reset();
}

namespace {

// The entry of a family among the partition's types tables, or -1.
int types_tables_entry(KLN3_tt_type tt)
{
    if (tt == KLN3_TT_FIXED)
        return 5;
    return tt >= KLN3_TT_PARTITION && tt <= KLN3_TT_SUBDIAGRAM_COPY ? static_cast<int>(tt) : -1;
}

// The table index of a component code in the partition's lookup; -1 for a
// code without a table.
int partition_table_index(int component)
{
    switch (component) {
    case 1: return 0;
    case 32: return 1;
    case 64:
    case 65: return 2;
    case 195: return 3;
    case 4289: return 4;
    case 2048:
    case 2177: return 5;
    case 128:
    case 129: return 6;
    case 34: return 7;
    case 67: return 8;
    case 256:
    case 320:
    case 321:
    case 329: return 9;
    case 199: return 10;
    case 513: return 11;
    case 1089: return 12;
    case 8192: return 13;
    case 17: return 14;
    case 81: return 15;
    case 49152: return 16;
    case 65536: return 17;
    default: return -1;
    }
}

} // namespace

KLN3_types_tables* KLN3_partition::types_tables(KLN3_tt_type tt)
{
    const int entry = types_tables_entry(tt);
    return entry >= 0 ? types_tables_[entry] : nullptr;
}

KLN3_tt_type KLN3_partition::set_types_tables(KLN3_tt_type tt, KLN3_types_tables* tables)
{
    const int entry = types_tables_entry(tt);
    if (entry >= 0)
        types_tables_[entry] = tables;
    return tt;
}

KLN3_types_table* KLN3_partition::types_table(int component)
{
    KLN3_types_tables* tables = current_types_tables();
    const int index = partition_table_index(component);
    return tables && index >= 0 ? tables->table(index) : nullptr;
}

KLN3_types_table* KLN3_partition::extra_types_table(int index)
{
    return types_tables_[5] ? types_tables_[5]->table(index) : nullptr;
}

bool KLN3_partition::types_tables_updating()
{
    KLN3_idimension_system* system = globals_->idimension_system();
    if (system && !system->allow_reset())
        return false;
    KLN3_types_tables* tables = current_types_tables();
    return tables && tables->status() == KLN3_TT_STATUS_ACTIVE;
}

KLN3_direction_alignment_table* KLN3_partition::direction_alignment_table(KLN3_tt_type tt)
{
    return tt >= KLN3_TT_PARTITION && tt <= KLN3_TT_SUBDIAGRAM_COPY ? direction_alignment_tables_[tt] : nullptr;
}

KLN3_perpendicular_table* KLN3_partition::make_perpendicular_table(int n)
{
    perpendicular_table_ = std::make_unique<KLN3_perpendicular_table>(n);
    return perpendicular_table_.get();
}

void KLN3_partition::delete_perpendicular_table()
{
    perpendicular_table_.reset();
}

KLN3_solver_ptr KLN3_partition::make_solver(const char* operation)
{
    KLN3_idimension_system* system = globals_->idimension_system();
    KLN3_i_solver_factory* factory = system ? system->solver_factory() : nullptr;
    KLN3_solver_ptr solver = factory ? factory->make_solver(*globals_, this) : KLN3_solver_ptr();
    if (!solver) {
        const std::string text = std::string("no solver is available: ") + operation +
                                 " was not carried out and the partition was not evaluated";
        globals_->journal_warning(text.c_str());
    }
    return solver;
}

void KLN3_partition::evaluate(KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes)
{
    if (KLN3_solver_ptr solver = make_solver("evaluate"))
        solver->evaluate(mode, n, nodes);
}

KLN3_solve_type KLN3_partition::re_evaluate(bool first, KLN3_evaluate_mode mode, int n, KLN3_basic_g_node** nodes)
{
    KLN3_solver_ptr solver = make_solver("re_evaluate");
    return solver ? solver->re_evaluate(first, mode, n, nodes) : KLN3_FULL;
}

namespace {

KLN3_solve_type failed_drag(KLN3_drag_result* result)
{
    if (result)
        *result = KLN3_DRAG_FAILED;
    return KLN3_FULL;
}

} // namespace

KLN3_solve_type KLN3_partition::dynamic_evaluate(int n, KLN3_g_node** nodes, double (*const transform)[4],
                                                 KLN3_drag_result* result, KLN3_drag_transformation transformation,
                                                 KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_solver_ptr solver = make_solver("dynamic_evaluate");
    if (!solver)
        return failed_drag(result);
    return solver->dynamic_evaluate(n, nodes, transform, result, transformation, mode, option);
}

KLN3_solve_type KLN3_partition::dynamic_evaluate(int n, KLN3_g_node** nodes, int m, KLN3_g_node** partners,
                                                 double (**transforms)[4], double* radii, KLN3_drag_result* result,
                                                 KLN3_drag_transformation* transformations, KLN3_drag_mode mode,
                                                 KLN3_drag_option option)
{
    KLN3_solver_ptr solver = make_solver("dynamic_evaluate");
    if (!solver)
        return failed_drag(result);
    return solver->dynamic_evaluate(n, nodes, m, partners, transforms, radii, result, transformations, mode, option);
}

KLN3_solve_type KLN3_partition::dynamic_evaluate(int n, KLN3_g_node** sets, KLN3_g_node** references,
                                                 double* values, KLN3_p_node** parameter_nodes,
                                                 double* parameter_values, KLN3_drag_transformation* transformations,
                                                 KLN3_drag_option* options, KLN3_drag_result* result,
                                                 KLN3_drag_mode mode)
{
    KLN3_solver_ptr solver = make_solver("dynamic_evaluate");
    if (!solver)
        return failed_drag(result);
    return solver->dynamic_evaluate(n, sets, references, values, parameter_nodes, parameter_values, transformations,
                                    options, result, mode);
}

KLN3_solve_type KLN3_partition::dynamic_evaluate(KLN3_g_node* node, double* const point, double* const direction,
                                                 KLN3_drag_result* result, KLN3_drag_mode mode,
                                                 KLN3_drag_option option)
{
    KLN3_solver_ptr solver = make_solver("dynamic_evaluate");
    if (!solver)
        return failed_drag(result);
    return solver->dynamic_evaluate(node, point, direction, result, mode, option);
}

KLN3_solve_type KLN3_partition::dynamic_evaluate(int n, KLN3_g_node** nodes, double* const points,
                                                 double* const directions, KLN3_drag_result* result,
                                                 KLN3_drag_mode mode, KLN3_drag_option option)
{
    KLN3_solver_ptr solver = make_solver("dynamic_evaluate");
    if (!solver)
        return failed_drag(result);
    return solver->dynamic_evaluate(n, nodes, points, directions, result, mode, option);
}

KLN3_solve_type KLN3_partition::next_re_evaluate_type(int n, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode)
{
    KLN3_solver_ptr solver = make_solver("next_re_evaluate_type");
    return solver ? solver->next_re_evaluate_type(n, nodes, mode) : KLN3_FULL;
}

void KLN3_partition::undo_evaluation(KLN3_undo_mode mode)
{
    if (KLN3_solver_ptr solver = make_solver("undo_evaluation"))
        solver->undo_evaluation(mode);
}

bool KLN3_partition::model_satisfied(KLN3_v_node_stack* unsatisfied, KLN3_v_node_stack* rigid,
                                     KLN3_v_node_stack* third)
{
    KLN3_idimension_system* system = globals_->idimension_system();
    if (!system)
        return false;
    KLN3_active_partition_holder_ptr holder = system->set_active_partition(this);
    return system->model_satisfied(unsatisfied, rigid, third);
}

void KLN3_partition::remove_all_solving_biases(int kind)
{
    initialise(false);
    for (KLN3_node_iter it(&unknown_list_); it.cur(); it.next())
        static_cast<KLN3_basic_g_node*>(it.cur())->remove_resolve_bias(kind);
}

bool KLN3_partition::contains(const KLN3_v_node* node)
{
    const auto* list = node ? dynamic_cast<const KLN3_v_node_list*>(node->owner()) : nullptr;
    return list && list->owner() == this;
}

bool KLN3_partition::contains(const KLN3_basic_g_node* node)
{
    return node && node->partition() == this;
}

bool KLN3_partition::equivalent_soft_references(int n, KLN3_g_node** nodes)
{
    // Only rigid sets whose super sets have under-defined mates can make
    // the soft references differ, and no set of this partition has a super
    // set yet.
    (void)n, (void)nodes;
    return true;
}

bool KLN3_partition::update_cache(bool a, bool b, bool c)
{
    (void)c;  // nodes keep no cache locks of their own yet
    KLN3_idimension_system* system = globals_->idimension_system();
    if (system && system->system_update_cache_disabled())
        return false;
    bool changed = false;
    for (KLN3_g_node_list* list : {&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_})
        for (KLN3_g_node_iter it(list); it.cur(); it.next())
            changed = it.cur()->update_cache(a, b) || changed;
    return changed;
}

KLN3_set_g_node* KLN3_partition::world_set()
{
    return graph_ ? graph_->world_set() : nullptr;
}

KLN3_consbal_status KLN3_partition::constraint_balance(int* first, int* second, int* third)
{
    *first = *second = *third = 0;
    if (unknown_list_.empty() && resolved_list_.empty() && unresolved_list_.empty() && dimension_list_.empty() &&
        equation_list_.empty())
        return KLN3_CONSBAL_COMPLETED;
    if (!computed() && !undone() && !at_previous())
        return KLN3_CONSBAL_NOT_EVALUATED;
    const KLN3_constraint_balance_record& r = constraint_balance_record_;
    *first = r.total;
    *third = r.count;
    if (r.balance_case == -999)
        return KLN3_CONSBAL_INCOMPLETE;
    *second = r.total - r.balance_case;
    return KLN3_CONSBAL_COMPLETED;
}

void KLN3_partition::add_transform_substitute(KLN3_g_node* node)
{
    if (!transform_substitutes_)
        transform_substitutes_ = std::make_unique<Orvane::kln3::zq_stl::v1::X1::stack<KLN3_g_node*, 128>>();
    transform_substitutes_->push(node);
}

// A substitute stands in for the node it was made from; the one pushed last
// wins.
KLN3_g_node* KLN3_partition::find_transform_substitute(KLN3_g_node* node)
{
    if (transform_substitutes_)
        for (KLN3_g_node* s : *transform_substitutes_)
            if (s && s != node && s->original_g() == node)
                return s;
    return node;
}

bool KLN3_partition::add_to_fixed_master_set(KLN3_g_node* node)
{
    if (!fixed_master_set_)
        fixed_master_set_ = new KLN3_fixed_master_set_g_node(*globals_, &unknown_list_, nullptr);
    return fixed_master_set_->add_g_node(node, true);
}

void KLN3_partition::clear_array_indices()
{
    for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(&resolved_list_),
                                 static_cast<KLN3_node_list*>(&unresolved_list_),
                                 static_cast<KLN3_node_list*>(&unknown_list_)})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            static_cast<KLN3_basic_g_node*>(it.cur())->set_array_index(-1);
}

bool KLN3_partition::array_indices_consistent(int n, KLN3_g_node** nodes)
{
    if (nodes)
        for (int i = 0; i < n; ++i)
            if (nodes[i] && nodes[i]->array_index() != i)
                return false;
    for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(&resolved_list_),
                                 static_cast<KLN3_node_list*>(&unresolved_list_),
                                 static_cast<KLN3_node_list*>(&unknown_list_)}) {
        // A list is checked only when it starts with a full geometry node.
        if (list->empty() || !static_cast<KLN3_basic_g_node*>(list->head())->gnode())
            continue;
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (static_cast<KLN3_basic_g_node*>(it.cur())->array_index() >= n)
                return false;
    }
    return true;
}

bool KLN3_partition::ladder_candidates_present()
{
    KLN3_cached_data* c = cached_data();
    if (!c)
        return false;
    const bool candidates = c->any_g_nodes_exist(20) || c->any_g_nodes_exist(21) || c->any_g_nodes_exist(19) ||
                            c->any_d_nodes_exist(103);
    if (!candidates)
        return false;
    for (int t : {121, 123, 104, 131})
        if (has_active_d_node_ref(static_cast<dimension_type>(t)))
            return true;
    return false;
}

void KLN3_partition::set_drag_data(KLN3_drag_data* data)
{
    if (drag_data_ && drag_data_ != data)
        drag_data_->release();
    drag_data_ = data;
}

KLN3_od_region_list* KLN3_partition::renew_od_region_list()
{
    od_region_list_ = std::make_unique<KLN3_od_region_list>(*globals_, this);
    return od_region_list_.get();
}

int KLN3_partition::n_overdefined_regions()
{
    if (resolved_or_better())
        od_region_list_->compute_regions();
    return od_region_list_->count();
}

KLN3_od_region* KLN3_partition::overdefined_region(int index)
{
    if (index < 0 || index >= n_overdefined_regions())
        return nullptr;
    return od_region_list_->nth_region(index);
}

KLN3_spline_work_data* KLN3_partition::renew_spline_work_data()
{
    delete spline_work_data_;
    spline_work_data_ = new KLN3_spline_work_data(*globals_, this);
    return spline_work_data_;
}

KLN3_spline_end_data* KLN3_partition::make_spline_end_data()
{
    spline_end_data_ = new KLN3_spline_end_data(*globals_, this);
    return spline_end_data_;
}

bool KLN3_partition::check_graph()
{
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(&unknown_list_), static_cast<KLN3_node_list*>(&unresolved_list_),
          static_cast<KLN3_node_list*>(&unresolvable_list_), static_cast<KLN3_node_list*>(&resolved_list_),
          static_cast<KLN3_node_list*>(&dimension_list_), static_cast<KLN3_node_list*>(&radius_list_),
          static_cast<KLN3_node_list*>(&equation_list_)})
        if (!list->check())
            return false;
    return true;
}

void KLN3_partition::toggle_statuses(KLN3_undo_mode mode)
{
    // The nodes keep no statuses of their own yet.
    (void)mode;
}

void KLN3_partition::toggle_with_inter()
{
    if (state_ == KLN3_PS_COMPUTED)
        state_ = KLN3_PS_AT_PREVIOUS;
    for (KLN3_g_node_list* list : {&unknown_list_, &resolved_list_, &unresolved_list_})
        toggle_geometries(*list, [](KLN3_geometry& g) { g.toggle_with_inter(); });
}

void KLN3_partition::toggle_with_start()
{
    switch (state_) {
    case KLN3_PS_UNDONE: state_ = KLN3_PS_COMPUTED; break;
    case KLN3_PS_DRAG_UNDONE: state_ = KLN3_PS_DRAG_COMPUTED; break;
    case KLN3_PS_COMPUTED:
    case KLN3_PS_AT_PREVIOUS:
    case KLN3_PS_RESOLVED:
    case KLN3_PS_HALF_COCKED: state_ = KLN3_PS_UNDONE; break;
    case KLN3_PS_INITIALISED: break;
    case KLN3_PS_DRAG_COMPUTED: state_ = KLN3_PS_DRAG_UNDONE; break;
    case KLN3_PS_RAW:
    case KLN3_PS_PREPARED:
    case KLN3_PS_PRE_PROCESSED: state_ = KLN3_PS_DRAG_UNDONE; break;
    }
    for (KLN3_g_node_list* list : {&unknown_list_, &resolved_list_, &unresolved_list_})
        toggle_geometries(*list, [](KLN3_geometry& g) { g.toggle_with_start(); });
    toggle_statuses(KLN3_UNDO_TO_INITIAL);
}

std::vector<KLN3_g_node_list*> KLN3_partition::enquiry_g_lists()
{
    return {&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_};
}

int KLN3_partition::list_g_nodes(int n, KLN3_basic_g_node** nodes, void** app)
{
    KLN3_set_g_node* world = world_set();
    return list_nodes({&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_}, n,
                      nodes, app, [world](KLN3_node* raw, KLN3_basic_g_node*& node, void*& pointer) {
                          node = static_cast<KLN3_basic_g_node*>(raw);
                          pointer = node->application_pointer();
                          if (node->system() || node->created_in_partitioning() || !pointer)
                              return false;
                          return (node->type_bp() & ordinary_geometry_mask) != 0 || node->equal_dimension_value() ||
                                 node->type() == KLN3_GT_RELATIVE_TRANSFORM || node->array_pattern_gnode() ||
                                 (node->type() == KLN3_GT_SET && node != world);
                      });
}

int KLN3_partition::list_d_nodes(int n, KLN3_d_node** nodes, void** app)
{
    return list_nodes({&dimension_list_, &pruned_dimension_list_, &dormant_d_list_}, n, nodes, app,
                      [](KLN3_node* raw, KLN3_d_node*& node, void*& pointer) {
                          node = static_cast<KLN3_d_node*>(raw);
                          pointer = node->application_pointer();
                          return !node->system() && pointer;
                      });
}

int KLN3_partition::list_r_nodes(int n, KLN3_r_node** nodes, void** app)
{
    return list_nodes({&radius_list_, &dormant_r_list_}, n, nodes, app,
                      [](KLN3_node* raw, KLN3_r_node*& node, void*& pointer) {
                          node = static_cast<KLN3_r_node*>(raw);
                          pointer = node->application_pointer();
                          return !node->system() && pointer;
                      });
}

int KLN3_partition::list_e_nodes(int n, KLN3_e_node** nodes, void** app)
{
    // An equation is listed even without a host object.
    return list_nodes({&equation_list_, &dormant_e_list_}, n, nodes, app,
                      [](KLN3_node* raw, KLN3_e_node*& node, void*& pointer) {
                          node = static_cast<KLN3_e_node*>(raw);
                          pointer = node->application_pointer();
                          return !node->system();
                      });
}

int KLN3_partition::list_v_nodes(int n, KLN3_variable_g_node** nodes, void** app)
{
    return list_nodes({&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_}, n,
                      nodes, app, [](KLN3_node* raw, KLN3_variable_g_node*& node, void*& pointer) {
                          node = static_cast<KLN3_basic_g_node*>(raw)->variable_gnode();
                          pointer = node ? node->application_pointer() : nullptr;
                          return node && !node->system() && pointer;
                      });
}

int KLN3_partition::list_p_nodes(int n, KLN3_p_node** nodes, void** app)
{
    return list_nodes({&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_}, n,
                      nodes, app, [](KLN3_node* raw, KLN3_p_node*& node, void*& pointer) {
                          node = static_cast<KLN3_basic_g_node*>(raw)->pnode();
                          pointer = node ? node->application_pointer() : nullptr;
                          return node && pointer;
                      });
}

int KLN3_partition::list_passive_g_nodes(int n, KLN3_g_node** nodes, void** app)
{
    return list_nodes({&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_}, n,
                      nodes, app, [](KLN3_node* raw, KLN3_g_node*& node, void*& pointer) {
                          node = static_cast<KLN3_basic_g_node*>(raw)->gnode();
                          pointer = node ? node->application_pointer() : nullptr;
                          return node && node->passive_in_set() && !node->created_in_partitioning() && pointer;
                      });
}

namespace {

// Whether the node carries a user bias of the kind in the biases in use.
bool any_user_bias_set(KLN3_basic_g_node* node, int kind)
{
    if (kind != KLN3_RES_BIAS_STRONG && kind != KLN3_RES_BIAS_WEAK)
        return false;
    return node->resolve_bias().user_bias(static_cast<KLN3_res_bias_type>(kind)) != 0.0;
}

bool biased_candidate(KLN3_basic_g_node* node, void*& pointer)
{
    pointer = node->application_pointer();
    return pointer && !node->system() && !node->created_in_partitioning();
}

} // namespace

int KLN3_partition::list_biased_g_nodes(int kind, int n, KLN3_g_node** nodes, void** app)
{
    return list_nodes({&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_}, n,
                      nodes, app, [kind](KLN3_node* raw, KLN3_g_node*& node, void*& pointer) {
                          auto* b = static_cast<KLN3_basic_g_node*>(raw);
                          node = b->gnode();
                          return node && biased_candidate(b, pointer) && any_user_bias_set(b, kind);
                      });
}

int KLN3_partition::list_biased_p_nodes(int kind, int n, KLN3_p_node** nodes, void** app)
{
    return list_nodes({&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_}, n,
                      nodes, app, [kind](KLN3_node* raw, KLN3_p_node*& node, void*& pointer) {
                          auto* b = static_cast<KLN3_basic_g_node*>(raw);
                          node = b->pnode();
                          return node && biased_candidate(b, pointer) && any_user_bias_set(b, kind);
                      });
}

int KLN3_partition::list_biased_v_nodes(int kind, int n, KLN3_variable_g_node** nodes, void** app)
{
    return list_nodes({&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_}, n,
                      nodes, app, [kind](KLN3_node* raw, KLN3_variable_g_node*& node, void*& pointer) {
                          auto* b = static_cast<KLN3_basic_g_node*>(raw);
                          node = b->variable_gnode();
                          return node && biased_candidate(b, pointer) && any_user_bias_set(b, kind);
                      });
}

// Brings the partition back to its initialised state: the lists of the
// last evaluation are emptied back into the unknown and dimension lists and
// the evaluation state is cleared.
void KLN3_partition::initialise(bool force)
{
    if (initialised() && !force)
        return;
    KLN3_idimension_system* system = globals_->idimension_system();
    if (system && !system->allow_reset())
        return;
    tt_type_ = static_cast<KLN3_tt_type>(0);
    watermark_ = static_cast<KLN3_internal_geometry_reason>(0);
    if (drag_data_) {
        drag_data_->clear_current_drag();
        if (!force)
            set_drag_data(nullptr);
    }
    clear_evaluate_state(0x2);
    // The classes of the last evaluation go; the tables stay, cleaned up.
    clean_up_class_tables();
    delete_perpendicular_table();
    defining_object_list_.clear();
    drag_resolving_ = false;
    delete spline_work_data_;
    delete spline_end_data_;
    spline_work_data_ = nullptr;
    spline_end_data_ = nullptr;
    clear_transform_substitutes();
    // The dimensions, equations and radius constraints that the solver made
    // for itself (renormalised bonds, copies, implied relations) go.
    for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(&dimension_list_),
                                 static_cast<KLN3_node_list*>(&equation_list_),
                                 static_cast<KLN3_node_list*>(&radius_list_)}) {
        std::vector<KLN3_node*> made;
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (static_cast<KLN3_v_node*>(it.cur())->system())
                made.push_back(it.cur());
        for (KLN3_node* n : made)
            n->erase();
    }
    append_all(ignore_list_, unknown_list_);
    append_all(ignore_dimension_list_, dimension_list_);
    append_all(pruned_dimension_list_, dimension_list_);
    // The placed and unplaced geometry goes back to the unknown list, the
    // unplaced first, then the placed, then the rest in their order.
    KLN3_g_node_list to_move(*globals_, this, "<to move to unknown>");
    append_all(unresolved_list_, to_move);
    append_all(resolved_list_, to_move);
    append_all(unknown_list_, to_move);
    append_all(to_move, unknown_list_);
    clear_array_indices();
    renew_od_region_list();
    marked_ = false;
    state_ = KLN3_PS_INITIALISED;
    evaluate_states_ = 0;
    positive_bond_count_ = 0;
    overdefined_ = false;
}

void KLN3_partition::initialise_graph_nodes()
{
    internal_freedom_class_count_ = 0;
    degree_of_singularity_ = 0;
    degree_of_unexcited_singularity_ = 0;
    n_not_resolvable_subdiagrams_ = 0;
    do_jiggled_compute_ = false;
}

void KLN3_partition::reset_transforms()
{
    for (KLN3_g_node_list* list : {&unknown_list_, &resolved_list_, &unresolved_list_})
        toggle_geometries(*list, [](KLN3_geometry& g) { g.set_at_identity(); });
}

KLN3_transform_signature* KLN3_partition::output_transforms()
{
    transform_signature_.clear();
    return &transform_signature_;
}

void KLN3_partition::output_statuses(KLN3_undo_mode mode)
{
    for (KLN3_g_node_list* list : {&unknown_list_, &resolved_list_, &unresolved_list_, &ignore_list_})
        list->output_statuses(mode);
    for (KLN3_v_node_list* list :
         {static_cast<KLN3_v_node_list*>(&dimension_list_), static_cast<KLN3_v_node_list*>(&pruned_dimension_list_),
          static_cast<KLN3_v_node_list*>(&equation_list_), static_cast<KLN3_v_node_list*>(&radius_list_),
          static_cast<KLN3_v_node_list*>(&ignore_dimension_list_)})
        list->output_statuses(mode);
}

KLN3_checksum_data* KLN3_partition::checksum()
{
    return KLN3_partition_checksum(*globals_, &resolved_list_, &unresolved_list_, &unknown_list_, &dimension_list_);
}

void KLN3_partition::zero_node_ints()
{
    globals_->release_all_flags();
    KLN3_reserve_ints(*globals_);
    for (KLN3_node_list* list :
         {static_cast<KLN3_node_list*>(&unknown_list_), static_cast<KLN3_node_list*>(&dormant_list_),
          static_cast<KLN3_node_list*>(&resolved_list_), static_cast<KLN3_node_list*>(&unresolved_list_),
          static_cast<KLN3_node_list*>(&dimension_list_), static_cast<KLN3_node_list*>(&dormant_d_list_),
          static_cast<KLN3_node_list*>(&radius_list_), static_cast<KLN3_node_list*>(&dormant_r_list_),
          static_cast<KLN3_node_list*>(&equation_list_), static_cast<KLN3_node_list*>(&dormant_e_list_)})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            it.cur()->reset_int();
    KLN3_release_ints(*globals_);
}

void KLN3_partition::set_resolve_heaps(KLN3_resolve_heap* first, KLN3_resolve_heap* second, KLN3_resolve_heap* third,
                                       KLN3_resolve_heap* fourth)
{
    resolve_heaps_[0] = first;
    resolve_heaps_[1] = second;
    resolve_heaps_[2] = third;
    resolve_heaps_[3] = fourth;
}

KLN3_solve_signature* KLN3_partition::fill_solve_signature()
{
    solve_signature_.set_word(8, degree_of_singularity_);
    solve_signature_.set_word(9, n_not_resolvable_subdiagrams_);
    solve_signature_.set_word(14, unresolved_list_.count());
    solve_signature_.set_word(15, dormant_list_.count());
    int users = 0;
    for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(&dimension_list_),
                                 static_cast<KLN3_node_list*>(&radius_list_),
                                 static_cast<KLN3_node_list*>(&equation_list_)})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (static_cast<KLN3_v_node*>(it.cur())->user())
                ++users;
    solve_signature_.set_word(16, users);
    return &solve_signature_;
}

void KLN3_partition::fill_graph_piece(KLN3_i_graph_piece* piece)
{
    if (!piece)
        return;
    for (KLN3_g_node_list* list :
         {&unknown_list_, &resolved_list_, &unresolved_list_, &unresolvable_list_, &dormant_list_, &ignore_list_})
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* node = static_cast<KLN3_basic_g_node*>(it.cur());
            void* pointer = node->application_pointer();
            if (node->system() || !pointer)
                continue;
            if ((node->type_bp() & ordinary_geometry_mask) != 0 || node->type() == KLN3_GT_SET)
                piece->add_geometry(pointer);
            else if (node->variable_gnode())
                piece->add_variable(pointer);
            else
                piece->add_parameter(pointer);
        }
    const auto values = [](KLN3_v_node_list* list, auto add) {
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* node = static_cast<KLN3_v_node*>(it.cur());
            if (!node->system() && node->application_pointer())
                add(node->application_pointer());
        }
    };
    for (KLN3_v_node_list* list : {static_cast<KLN3_v_node_list*>(&dimension_list_),
                                   static_cast<KLN3_v_node_list*>(&info_dimension_list_),
                                   static_cast<KLN3_v_node_list*>(&ignore_dimension_list_),
                                   static_cast<KLN3_v_node_list*>(&pruned_dimension_list_),
                                   static_cast<KLN3_v_node_list*>(&dormant_d_list_)})
        values(list, [piece](void* p) { piece->add_dimension(p); });
    for (KLN3_v_node_list* list :
         {static_cast<KLN3_v_node_list*>(&equation_list_), static_cast<KLN3_v_node_list*>(&dormant_e_list_)})
        values(list, [piece](void* p) { piece->add_equation(p); });
    for (KLN3_v_node_list* list :
         {static_cast<KLN3_v_node_list*>(&radius_list_), static_cast<KLN3_v_node_list*>(&dormant_r_list_)})
        values(list, [piece](void* p) { piece->add_radius(p); });
}

// The partition as a graph to be split. A node without its graph view
// cannot be placed in a piece, so it keeps the partition whole.

bool KLN3_partition::partitionable()
{
    if (!dormant_d_list_.empty() || !resolved_list_.empty())
        return false;
    for (KLN3_node_iter it(&unknown_list_); it.cur(); it.next()) {
        KLN3_i_vertex* v = static_cast<KLN3_basic_g_node*>(it.cur())->vertex();
        if (!v || !v->may_partition())
            return false;
    }
    KLN3_edge_iterator_ptr all = edges();
    for (all->first(); !all->done(); all->next())
        if (!(*all->current())->may_partition())
            return false;
    for (KLN3_v_node_list* list : {static_cast<KLN3_v_node_list*>(&dimension_list_),
                                   static_cast<KLN3_v_node_list*>(&equation_list_),
                                   static_cast<KLN3_v_node_list*>(&radius_list_),
                                   static_cast<KLN3_v_node_list*>(&info_dimension_list_)})
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (!static_cast<KLN3_v_node*>(it.cur())->edge())
                return false;
    return true;
}

KLN3_vertex_iterator_ptr KLN3_partition::vertices()
{
    return KLN3_make_list_iterator<KLN3_i_vertex*>(
        &unknown_list_, [](KLN3_node* n) { return static_cast<KLN3_basic_g_node*>(n)->vertex(); });
}

KLN3_edge_iterator_ptr KLN3_partition::edges()
{
    // The geometry nodes that are edges, then the value nodes.
    const auto g_edge = [](KLN3_node* n) -> KLN3_i_edge* {
        KLN3_g_node* g = static_cast<KLN3_basic_g_node*>(n)->gnode();
        return g ? g->edge() : nullptr;
    };
    const auto v_edge = [](KLN3_node* n) { return static_cast<KLN3_v_node*>(n)->edge(); };
    using combined = KLN3_combined_managed_iterators<KLN3_i_edge*>;
    KLN3_edge_iterator_ptr all = KLN3_make_list_iterator<KLN3_i_edge*>(&unknown_list_, g_edge);
    for (KLN3_node_list* list : {static_cast<KLN3_node_list*>(&dimension_list_),
                                 static_cast<KLN3_node_list*>(&equation_list_),
                                 static_cast<KLN3_node_list*>(&radius_list_),
                                 static_cast<KLN3_node_list*>(&info_dimension_list_)})
        all = KLN3_edge_iterator_ptr(new combined(all, KLN3_make_list_iterator<KLN3_i_edge*>(list, v_edge)));
    return all;
}

bool KLN3_partition::empty()
{
    return unknown_list_.empty() && dimension_list_.empty() && equation_list_.empty() &&
           info_dimension_list_.empty() && radius_list_.empty();
}

void KLN3_partition::absorb_proto_graph(KLN3_i_proto_graph& piece, const KLN3_vertex_map_ptr& map)
{
    // Collect first: moving changes the lists the piece may walk.
    std::vector<KLN3_i_vertex*> vertices;
    KLN3_vertex_iterator_ptr v = piece.vertices();
    for (v->first(); !v->done(); v->next())
        vertices.push_back(*v->current());
    std::vector<KLN3_i_edge*> edges;
    KLN3_edge_iterator_ptr e = piece.edges();
    for (e->first(); !e->done(); e->next())
        edges.push_back(*e->current());
    for (auto it = vertices.rbegin(); it != vertices.rend(); ++it) {
        if (!*it)
            continue;
        if ((*it)->fixed_for_partitioning())
            (*it)->copy_to_partition(this, map);
        else
            (*it)->move_to_partition(this);
    }
    for (auto it = edges.rbegin(); it != edges.rend(); ++it)
        if (*it)
            (*it)->move_to_partition(this, map);
}
