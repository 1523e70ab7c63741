#include "v6n/model/sarc_splits.h"

#include "v6n/core/core_memory.h"
#include "v6n/hidden/cvec.h"

VZ_sarc_splits::~VZ_sarc_splits()
{
    free_points();
    V6N_free_pod_array(types);
    types = nullptr;
}

void VZ_sarc_splits::free_points()
{
    if (points) {
        for (int i = 0; i < count; ++i)
            V6N_core_delete(points[i]);
        V6N_free_pod_array(points);
    }
    points = nullptr;
    count = 0;
}

void VZ_sarc_splits::set_points(int n, VZ_cvec** p)
{
    free_points();
    points = p;
    count = p ? n : 0;
}

void VZ_sarc_splits::set_types(sil_segment_type* t)
{
    V6N_free_pod_array(types);
    types = t;
}
