#ifndef KLN3_API_GRAPH_API_H
#define KLN3_API_GRAPH_API_H

// The object behind every public operation of a 3D dimension system. The
// facade journals each call and forwards it here, with the host's handles
// turned into the internal nodes they stand for: the graph API checks the
// call, builds, changes and erases nodes of the model graph, starts
// evaluations through evaluation strategies and answers the enquiries.
// Refused changes return null or false and change nothing.

#include "common/utility/managed_ptr.h"
#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_active_partition_holder;
class KLN3_base_frustum;
class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_dof_information;
class KLN3_e_node;
class KLN3_evaluate_strategy_factory;
class KLN3_i_partition;
class KLN3_i_solver_factory;
class KLN3_idimension_system;
class KLN3_rnv_callbacks;
class KLN3_ylt_callbacks;
class KLN3_g_node;
class KLN3_i_entire_graph;
class KLN3_interp_conditions_strategy;
class KLN3_kln3_globals;
class KLN3_p_node;
class KLN3_r_node;
class KLN3_set_g_node;
class KLN3_v_node;
class KLN3_variable_g_node;
struct KLN_csc_bs_data;

class KLN3_API KLN3_graph_api {
public:
    KLN3_graph_api(KLN3_kln3_globals& globals, KLN3_i_entire_graph* graph);
    KLN3_graph_api(const KLN3_graph_api&) = delete;
    KLN3_graph_api& operator=(const KLN3_graph_api&) = delete;

    // The virtual operations, in their fixed order.
    virtual KLN3_dof_result_status calculate_dof(KLN3_set_g_node* set, KLN3_dof_information* information);
    virtual ~KLN3_graph_api();
    virtual KLN3_g_node* add_g(void* geometry, KLN3_base_frustum* frustum);
    virtual KLN3_d_node* add_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_basic_g_node* third,
                               KLN3_base_frustum* frustum);

    KLN3_kln3_globals& globals() const { return *globals_; }
    KLN3_i_entire_graph* graph() const { return graph_; }
    void set_entire_graph(KLN3_i_entire_graph* graph) { graph_ = graph; }
    KLN3_evaluate_strategy_factory& evaluate_strategy_factory() const { return *strategy_factory_; }
    // The internal dimension system, the assembly hook tables and the
    // solver factory of the system.
    KLN3_idimension_system* idim_sys() const;
    KLN3_ylt_callbacks& ylt_callbacks() const;
    KLN3_rnv_callbacks& rnv_callbacks() const;
    KLN3_i_solver_factory* get_solver_factory() const;
    KLN3_i_partition* unique_partition() const;
    // Merges the partitions into one and keeps it active until the last
    // owner of the holder lets it go.
    Orvane::kln3::utility::v1::managed_ptr<KLN3_active_partition_holder> collapse_partitions() const;

    // Model building.
    KLN3_g_node* add_application_g_node(KLN3_geometry_type type, void* geometry, KLN3_base_frustum* frustum);
    KLN3_g_node* add_pattern_array_g(void* geometry, int count, KLN3_basic_g_node** members,
                                     KLN3_base_frustum* frustum);
    KLN3_d_node* add_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_base_frustum* frustum);
    KLN3_d_node* add_d(void* dimension, KLN3_p_node* p1, KLN3_p_node* p2);
    KLN3_d_node* add_bounded_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2);
    KLN3_d_node* add_info_d(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_base_frustum* frustum);
    KLN3_r_node* add_r(void* dimension, KLN3_basic_g_node* node, KLN3_base_frustum* frustum);
    KLN3_e_node* add_e(void* equation);
    KLN3_e_node* add_e(void* equation, double constant);
    KLN3_variable_g_node* add_v(void* variable);
    KLN3_variable_g_node* add_v(void* variable, KLN3_v_node* value_node);
    bool add_v_to_e(void* coefficient, KLN3_e_node* equation, KLN3_variable_g_node* variable);
    bool add_v_to_e(double coefficient, KLN3_e_node* equation, KLN3_variable_g_node* variable);
    KLN3_p_node* parameter_node(void* parameter, KLN3_g_node* g, KLN3_d_node* d);
    void erase(KLN3_basic_g_node* node);
    void erase(KLN3_d_node* node);
    void erase(KLN3_e_node* node);
    void erase(KLN3_r_node* node);
    void erase(KLN3_p_node* node);
    void fix(KLN3_basic_g_node* node);
    void fix(KLN3_p_node* node);
    void change_app_pointer(KLN3_basic_g_node* node, void* pointer, KLN3_base_frustum* frustum);
    bool move_to_set(KLN3_g_node* node, KLN3_g_node* set);
    void set_label(KLN3_basic_g_node* node, const char* label);
    void set_label(KLN3_d_node* node, const char* label);
    void set_label(KLN3_e_node* node, const char* label);
    void set_label(KLN3_r_node* node, const char* label);
    void set_label(KLN3_p_node* node, const char* label);
    bool add_bias(KLN3_basic_g_node* node, KLN3_bias bias, double value, KLN3_bias_component component);
    bool add_bias(KLN3_p_node* node, KLN3_bias bias, double value);
    bool add_bias(KLN3_variable_g_node* node, KLN3_bias bias, double value);
    void remove_all_solving_biases(int flag);
    void set_p3_mode(bool on);
    void reset();

    // Evaluation.
    void evaluate(KLN3_evaluate_mode mode, int count, KLN3_basic_g_node** nodes);
    KLN3_solve_type re_evaluate(bool flag, KLN3_evaluate_mode mode, int count, KLN3_basic_g_node** nodes);
    KLN3_solve_type next_re_evaluate_type(int count, KLN3_basic_g_node** nodes, KLN3_evaluate_mode mode);
    void undo(KLN3_undo_mode mode);
    KLN3_solve_type dynamic_evaluate(KLN3_g_node* node, double* ray_a, double* ray_b, KLN3_drag_result* result,
                                     KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, KLN3_basic_g_node** nodes, double* ray_a, double* ray_b,
                                     KLN3_drag_result* result, KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, KLN3_basic_g_node** nodes, double (*transform)[4],
                                     KLN3_drag_result* result, KLN3_drag_transformation kind, KLN3_drag_mode mode,
                                     KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, KLN3_basic_g_node** nodes, int count2, KLN3_basic_g_node** nodes2,
                                     double (**transforms)[4], KLN3_drag_result* result,
                                     KLN3_drag_transformation kind, KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, KLN3_basic_g_node** nodes, int count2, KLN3_basic_g_node** nodes2,
                                     double (**transforms)[4], double* radii, KLN3_drag_result* result,
                                     KLN3_drag_transformation* kinds, KLN3_drag_mode mode, KLN3_drag_option option);
    KLN3_solve_type dynamic_evaluate(int count, KLN3_basic_g_node** nodes, KLN3_basic_g_node** nodes2,
                                     double* values, KLN3_p_node** pnodes, double* pvalues,
                                     KLN3_drag_transformation* kinds, KLN3_drag_option* options,
                                     KLN3_drag_result* result, KLN3_drag_mode mode);
    KLN3_m_and_e_outcome move_and_evaluate(int count, KLN3_basic_g_node** nodes, double (**transforms)[4],
                                           double* values, KLN3_move_eval_change* changes, KLN3_move_eval_mode mode,
                                           KLN3_m_and_e_outcome* outcomes);
    KLN3_m_and_e_outcome move_and_evaluate(int count, KLN3_basic_g_node** nodes, double (**transforms)[4],
                                           double* values, KLN3_move_eval_mode mode);
    KLN3_satisfied_status model_satisfied(bool check_all, double linear_resolution, double model_size);

    // Enquiries.
    KLN3_g_node_status status(KLN3_basic_g_node* node);
    KLN3_g_node_status status(KLN3_p_node* node);
    KLN3_d_node_status status(KLN3_d_node* node);
    KLN3_d_node_status status(KLN3_e_node* node);
    KLN3_d_node_status status(KLN3_r_node* node);
    int get_d_of_g(KLN3_g_node* node, int max, KLN3_d_node** nodes, void** pointers);
    int get_d_of_p(KLN3_p_node* node, int max, KLN3_d_node** nodes, void** pointers);
    int get_d_of_v(KLN3_variable_g_node* node, KLN3_d_node** out, void** pointer);
    int get_e_of_v(KLN3_variable_g_node* node, int max, KLN3_e_node** nodes, void** pointers);
    int get_g_of_d(KLN3_d_node* node, int max, KLN3_basic_g_node** nodes, void** pointers);
    int get_g_of_g(KLN3_g_node* node, int max, KLN3_basic_g_node** nodes, void** pointers);
    int get_g_of_p(KLN3_p_node* node, KLN3_basic_g_node** out, void** pointer);
    int get_g_of_r(KLN3_r_node* node, KLN3_basic_g_node** out, void** pointer);
    int get_p_of_d(KLN3_d_node* node, int max, KLN3_p_node** nodes, void** pointers);
    int get_p_of_g(KLN3_g_node* node, int max, KLN3_p_node** nodes, void** pointers);
    int get_r_of_g(KLN3_basic_g_node* node, int max, KLN3_r_node** nodes, void** pointers);
    int get_r_of_v(KLN3_variable_g_node* node, KLN3_r_node** out, void** pointer);
    int get_s_of_g(KLN3_g_node* node, KLN3_basic_g_node** out, void** pointer);
    // For a dimension or a radius node.
    int get_v_of_d(KLN3_v_node* node, KLN3_variable_g_node** out, void** pointer);
    int get_v_of_e(KLN3_e_node* node, int max, KLN3_variable_g_node** nodes, void** pointers);
    int list_g_nodes(int max, KLN3_basic_g_node** nodes, void** pointers);
    int list_passive_g_nodes(int max, KLN3_basic_g_node** nodes, void** pointers);
    int list_d_nodes(int max, KLN3_d_node** nodes, void** pointers);
    int list_e_nodes(int max, KLN3_e_node** nodes, void** pointers);
    int list_p_nodes(int max, KLN3_p_node** nodes, void** pointers);
    int list_r_nodes(int max, KLN3_r_node** nodes, void** pointers);
    int list_v_nodes(int max, KLN3_variable_g_node** nodes, void** pointers);
    int list_biased_g_nodes(int selector, int max, KLN3_basic_g_node** nodes, void** pointers);
    int list_biased_p_nodes(int selector, int max, KLN3_p_node** nodes, void** pointers);
    int list_biased_v_nodes(int selector, int max, KLN3_variable_g_node** nodes, void** pointers);
    int enquire_biases(KLN3_basic_g_node* node, int max, KLN3_bias* biases, double* values,
                       KLN3_bias_component* components);
    int enquire_biases(KLN3_p_node* node, int max, KLN3_bias* biases, double* values);
    int enquire_biases(KLN3_variable_g_node* node, int max, KLN3_bias* biases, double* values);
    double help_parameter(KLN3_g_node* g, KLN3_d_node* d);
    void help_parameters(KLN3_g_node* g, KLN3_d_node* d, double* first, double* second);
    void help_point(double* point, KLN3_g_node* g, KLN3_d_node* d);
    double value(KLN3_variable_g_node* node);
    KLN3_measured_status measured_value(KLN3_d_node* node, double* value);
    double pattern_value(KLN3_g_node* node);
    int pattern_transform(KLN3_g_node* node, int count, double* values, double (*transform)[4]);
    int transform(KLN3_g_node* node, double (*transform)[4], double* first, double* second);
    KLN3_outcome transform_group(KLN3_g_node* node, int* group);
    KLN3_dof_result_status underdefined_dof(KLN3_g_node* node, int* n_rotations, int* n_instantaneous_rotations,
                                            int* n_translations, int* n_instantaneous_translations,
                                            KLN3_dof_status* status1, double* point1, KLN3_dof_status* status2,
                                            double* direction1, KLN3_dof_status* status3, double* point2,
                                            KLN3_dof_status* status4, double* direction2, KLN3_dof_status* status5,
                                            double* translation1, KLN3_dof_status* status6, double* translation2);
    int underdefined_status(KLN3_g_node* node);
    KLN3_overdefined_regions_return overdefined_regions(int* count);
    int get_overdefined_region(int index, KLN3_overdefined_region_type* type, int max, KLN3_piece_data* pieces);
    int overdefined_status(KLN3_d_node* node);
    int get_pieces(void* owner, int max, KLN3_piece_data* pieces);
    KLN3_chirality_status chirality(KLN3_g_node* node, int* count, int* index, bool change);
    KLN3_consbal_status constraint_balance(int* first, int* second, int* third);
    KLN3_rigidity_info rigidity_status(KLN3_g_node* node);
    KLN3_outcome identify(KLN3_basic_g_node* node, KLN3_g_type* type);
    KLN3_check_result check(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2);
    // The trial of check: whether the current solution leaves the value of
    // a dimension between the two nodes free.
    KLN3_check_result dnode_check(void* dimension, int type, KLN3_g_node* g1, KLN3_g_node* g2, int component1,
                                  int component2, int radius_kind1, int radius_kind2, KLN3_base_frustum* frustum);
    // The addition of a dimension while the assembly-constraint library
    // drives the solver with the system's own table.
    KLN3_d_node* check_for_ylt_bond(void* dimension, KLN3_g_node* g1, KLN3_g_node* g2, int component1,
                                    int component2, int type, int radius_kind1, int radius_kind2,
                                    KLN3_base_frustum* frustum);
    void* application_pointer(KLN3_basic_g_node* node);
    void* application_pointer(KLN3_d_node* node);
    void* application_pointer(KLN3_e_node* node);
    void* application_pointer(KLN3_p_node* node);
    void* application_pointer(KLN3_v_node* node);
    void* application_pointer(KLN3_variable_g_node* node);

    // Splines and generated surfaces.
    KLN3_g_node* add_spline_g(void* geometry, KLN3_bs_data* data, KLN3_bs_status* status, KLN_csc_bs_data* csc,
                              KLN3_interp_conditions_strategy* strategy);
    KLN3_g_node* add_spline_surface_g(void* geometry, KLN3_bs_surface_data* data, KLN3_bs_status* status);
    KLN3_g_node* add_generated_surface_g(void* geometry, KLN3_generated_surface_data* data, unsigned int* status);
    KLN3_bs_status update_spline(KLN3_g_node* node, KLN3_bs_data* data, KLN_csc_bs_data* csc);
    KLN3_bs_status update_spline_surface(KLN3_g_node* node, KLN3_bs_surface_data* data);
    unsigned int update_generated_surface(KLN3_g_node* node, KLN3_generated_surface_data* data);
    KLN3_bs_status enquire_spline(KLN3_g_node* node, KLN3_bs_data* data, KLN_csc_bs_data* csc);
    KLN3_bs_status enquire_spline_surface(KLN3_g_node* node, KLN3_bs_surface_data* data);
    unsigned int enquire_generated_surface(KLN3_g_node* node, KLN3_generated_surface_data* data);
    KLN3_bs_status transform_spline(KLN3_g_node* node, double (*transform)[4]);
    KLN3_bs_status spline_evaluator(KLN3_g_node* node, double t, int derivatives, KLN3_discontinuity_side side,
                                    double* out);
    KLN3_bs_status spline_parameter_limits(KLN3_g_node* node, double* low, double* high);
    KLN3_bs_status spline_discontinuities(KLN3_g_node* node, int max, int* count, double* parameters);
    KLN3_bs_status spline_surface_evaluator(KLN3_g_node* node, double u, double v, int derivatives,
                                            KLN3_discontinuity_side side_u, KLN3_discontinuity_side side_v,
                                            double* out);
    KLN3_bs_status spline_surface_parameter_limits(KLN3_g_node* node, double* u_low, double* u_high, double* v_low,
                                                   double* v_high);
    KLN3_bs_status spline_surface_discontinuities(KLN3_g_node* node, int max_u, int max_v, int* count_u,
                                                  int* count_v, double* parameters_u, double* parameters_v);
    unsigned int generated_surface_evaluator(KLN3_g_node* node, double u, double v, int derivatives,
                                             KLN3_discontinuity_side side, double* out);
    unsigned int generated_surface_parameter_limits(KLN3_g_node* node, double* low, double* high);
    unsigned int generated_surface_discontinuities(KLN3_g_node* node, int max, int* count, double* parameters);

private:
    // The steps that every geometry addition ends with.
    void g_just_added(KLN3_g_node* node);
    KLN3_variable_g_node* add_v_core(void* variable, KLN3_v_node* value_node);
    template <typename Coefficient>
    bool add_coefficient(Coefficient coefficient, KLN3_e_node* equation, KLN3_variable_g_node* variable);
    // The system's own callback table.
    KLN3_base_frustum* system_frustum() const;
    // Asks the host whether a new node is to be dormant.
    bool host_makes_dormant(KLN3_base_frustum* frustum, int kind, void* application) const;

    KLN3_i_entire_graph* graph_;
    KLN3_kln3_globals* globals_;
    KLN3_evaluate_strategy_factory* strategy_factory_;
};

#endif
