#ifndef KLN3_NODES_COMPUTE_ARGS_H
#define KLN3_NODES_COMPUTE_ARGS_H

// The arguments of a node's computation of its solution: the solver stage
// and a flag passed on to every compute, and a scratch record that a
// computation may leave behind, freed after each node's computation.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_compute_scratch {
public:
    virtual ~KLN3_compute_scratch() {}
};

class KLN3_API KLN3_compute_args {
public:
    KLN3_compute_args(int stage, bool flag) : stage_(stage), flag_(flag) {}
    KLN3_compute_args(const KLN3_compute_args&) = delete;
    KLN3_compute_args& operator=(const KLN3_compute_args&) = delete;
    ~KLN3_compute_args() { free_scratch(); }

    int stage() const { return stage_; }
    bool flag() const { return flag_; }
    KLN3_compute_scratch* scratch() const { return scratch_; }
    // Takes the record (freeing the one before).
    void set_scratch(KLN3_compute_scratch* s)
    {
        free_scratch();
        scratch_ = s;
    }
    void free_scratch()
    {
        delete scratch_;
        scratch_ = nullptr;
    }

private:
    int stage_;
    bool flag_;
    KLN3_compute_scratch* scratch_ = nullptr;
};

#endif
