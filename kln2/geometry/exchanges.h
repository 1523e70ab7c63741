#ifndef KLN2_GEOMETRY_EXCHANGES_H
#define KLN2_GEOMETRY_EXCHANGES_H

// What a geometry tells, and asks, the partner that defines it: the profile
// library when the call is made for it (to_profile), otherwise the host
// through its journalled callbacks. Solved changes go out as a transform, a
// scale factor and new radii; status changes of nodes are reported; shapes
// are regenerated; identification codes and help-parameter conversions are
// asked.

class KLN2_geometry;
class KLN2_manager_globals;
class KLN2_transform_2d;

// The exchange routines of one kind of message each.
void KLN2_exchange_d_status(int old_flags, int new_flags, const KLN2_geometry* g, KLN2_manager_globals* context,
                            bool to_profile);
void KLN2_exchange_g_status(int old_status, int new_status, const KLN2_geometry* g, bool to_profile);
int KLN2_exchange_identify(void* pointer, KLN2_manager_globals* context, bool to_profile);
void KLN2_exchange_radius(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile);
void KLN2_exchange_major_radius(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile);
void KLN2_exchange_minor_radius(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile);
void KLN2_exchange_p_status(int old_status, int new_status, void* pointer, int keep_codes,
                            KLN2_manager_globals* context);
void KLN2_exchange_regenerate(const KLN2_geometry* g);
bool KLN2_exchange_undo_regenerate(const KLN2_geometry* g);
void KLN2_exchange_scale(const KLN2_geometry* g, KLN2_manager_globals* context, bool to_profile);
void KLN2_exchange_transform(const KLN2_transform_2d& t, const KLN2_geometry* g, bool to_profile);

// Status reports of a geometry's node.
void KLN2_notify_g_status(int old_status, int new_status, const KLN2_geometry* g);
void KLN2_notify_d_status(int old_flags, int new_flags, const KLN2_geometry* g);
void KLN2_notify_p_status(int old_status, int new_status, void* pointer, int keep_codes,
                          KLN2_manager_globals* context);
// The identification code of the geometry behind a pointer; 19 for null.
int KLN2_identify_geometry(void* pointer, KLN2_manager_globals* context, bool to_profile);

// Help-parameter values between the solver's parameterisation and the
// profile library's.
struct KLN2_one_dimension_point {
    static double help_parameter_value(const KLN2_one_dimension_point* point, const KLN2_geometry* g, double value);
    static double help_parameter_internal_value(const KLN2_one_dimension_point* point, const KLN2_geometry* g,
                                                double value);
};

// The scale factors of transform copy 0 (read under status 1).
void KLN2_geometry_base_scale_factors(KLN2_geometry* g, double* first, double* second);

#endif
