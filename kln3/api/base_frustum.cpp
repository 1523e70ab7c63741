#include "kln3/api/base_frustum.h"

#include "kln3/base/transform_3d.h"

KLN3_base_frustum::~KLN3_base_frustum() = default;

void KLN3_base_frustum::pattern_new_value(double, KLN3_application_geometry*) {}

void KLN3_base_frustum::relative_transform_transform(KLN3_transform_3d& transform, KLN3_application_geometry*)
{
    transform.set_identity();
}

int KLN3_base_frustum::pattern_multiplier(KLN3_application_dimension*, KLN3_application_geometry*,
                                          KLN3_application_geometry*)
{
    return 0;
}

int KLN3_base_frustum::relative_transform_defining(KLN3_application_dimension*)
{
    return 0;
}

void KLN3_base_frustum::zft_pattern_new_value(double, KLN3_application_geometry*) {}

int KLN3_base_frustum::pattern_start_value(double*, KLN3_application_geometry*)
{
    return 0;
}

double KLN3_base_frustum::equal_distance_start_value(KLN3_application_geometry*)
{
    return 0.0;
}

void KLN3_base_frustum::equal_distance_new_value(double, KLN3_application_geometry*) {}

KLN3_f_outcome KLN3_base_frustum::run_multiple_tasks(int, KLN3_int_task_manager*)
{
    return KLN3_F_OUTCOME_NOT_REGISTERED;
}

int KLN3_base_frustum::an_ylt_frustum()
{
    return 0;
}
