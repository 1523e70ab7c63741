#ifndef KLN3_SPLINE_SPLINE_WORK_DATA_H
#define KLN3_SPLINE_SPLINE_WORK_DATA_H

// The work objects of the spline subsystem that a partition owns for one
// evaluation: the working data of its spline solves, and the data of the
// spline ends. A partition renews the first, makes the second on request,
// and deletes both when it is initialised.
//
// Only their lifetime is declared so far; their contents grow with the
// spline solving.

#include "kln3/base/globals.h"
#include "kln3/include/kln3_export.h"

class KLN3_i_partition;

class KLN3_API KLN3_spline_work_data {
public:
    KLN3_spline_work_data(KLN3_kln3_globals& g, KLN3_i_partition* partition) : globals_(&g), partition_(partition) {}
    KLN3_spline_work_data(const KLN3_spline_work_data&) = delete;
    KLN3_spline_work_data& operator=(const KLN3_spline_work_data&) = delete;
    virtual ~KLN3_spline_work_data() {}

    KLN3_kln3_globals& globals() const { return *globals_; }
    KLN3_i_partition* partition() const { return partition_; }

private:
    KLN3_kln3_globals* globals_;
    KLN3_i_partition* partition_;
};

class KLN3_API KLN3_spline_end_data {
public:
    KLN3_spline_end_data(KLN3_kln3_globals& g, KLN3_i_partition* partition) : globals_(&g), partition_(partition) {}
    KLN3_spline_end_data(const KLN3_spline_end_data&) = delete;
    KLN3_spline_end_data& operator=(const KLN3_spline_end_data&) = delete;
    virtual ~KLN3_spline_end_data() {}

    KLN3_kln3_globals& globals() const { return *globals_; }
    KLN3_i_partition* partition() const { return partition_; }

private:
    KLN3_kln3_globals* globals_;
    KLN3_i_partition* partition_;
};

#endif
