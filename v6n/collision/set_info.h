#ifndef V6N_COLLISION_SET_INFO_H
#define V6N_COLLISION_SET_INFO_H

// The increment records of collision caching: per instance set, the rigid
// transform by which it moved since the results cached for it were
// computed. A null increment means that the set moved by a transform that
// is not known. One kind per kind of instance set:
// - V6N_set_info: an ordinary set;
// - V6N_ref_set_info: a reference set, which also counts its updates so
//   that the records of its instances can tell whether they have taken in
//   its latest increment;
// - V6N_instance_set_info: an instance of a set, which keeps its own
//   increment and that increment followed by its defining set's.

#include "v6n_export.h"

class VZ_transform3;
class V6N_instance_set;

class V6N_API V6N_set_info {
public:
    // A copy of `transform` (none for null) becomes the increment.
    explicit V6N_set_info(const VZ_transform3* transform);
    V6N_set_info(const V6N_set_info&) = delete;
    V6N_set_info& operator=(const V6N_set_info&) = delete;

    // Virtual operations, in order.
    virtual ~V6N_set_info();
    // The increment (null when unknown).
    virtual VZ_transform3* increment() const;
    // Takes a further move into account: a known increment is followed by
    // `transform`; a null transform makes the increment unknown.
    virtual void combine(const VZ_transform3* transform);

protected:
    // Makes a known *increment be followed by `transform`; a null transform
    // frees it (the move becomes unknown).
    static void follow(VZ_transform3** increment, const VZ_transform3* transform);

    VZ_transform3* increment_;
};

class V6N_API V6N_ref_set_info : public V6N_set_info {
public:
    explicit V6N_ref_set_info(const VZ_transform3* transform);

    ~V6N_ref_set_info() override;
    void combine(const VZ_transform3* transform) override;

    // How many times the record was updated (1 when made).
    int combine_count() const { return combine_count_; }

private:
    int combine_count_;
};

class V6N_API V6N_instance_set_info : public V6N_set_info {
public:
    explicit V6N_instance_set_info(const VZ_transform3* transform);

    ~V6N_instance_set_info() override;
    // The instance's increment combined with its defining set's, as last
    // brought up to date.
    VZ_transform3* increment() const override;
    void combine(const VZ_transform3* transform) override;

    // Brings the combined increment up to date with the record of the
    // defining set: when the record's count differs from the one last taken
    // in, the combined increment becomes the instance's own followed by the
    // set's, and the count is taken over; when the set's increment is
    // unknown both increments become unknown.
    void synchronise(const V6N_set_info* set_record);

    int synced_count() const { return synced_count_; }
    VZ_transform3* own_increment() const { return increment_; }

private:
    int synced_count_;
    VZ_transform3* combined_;
};

// The record that fits the kind of the instance set, made from `transform`
// (null: an unknown move): a reference set, an ordinary set or an instance;
// null for a replica or when memory runs out. Made in the core memory and
// deleted with V6N_delete_set_info.
V6N_API V6N_set_info* V6N_make_set_info(V6N_instance_set* set, const VZ_transform3* transform);
V6N_API void V6N_delete_set_info(V6N_set_info* record);

#endif
