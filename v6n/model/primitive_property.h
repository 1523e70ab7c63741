#ifndef V6N_MODEL_PRIMITIVE_PROPERTY_H
#define V6N_MODEL_PRIMITIVE_PROPERTY_H

// Primitive properties mark chosen faces (or whole instance sets) of one
// instance set for one purpose: faces excluded from collision detection,
// faces excluded from the assembly-motion collision tests, and faces whose
// interpenetration is to be computed. The faces of a set are shared by all
// its instances, so a property is kept per instance set, each naming its
// primitives, and its effect is put on the shared primitives only while
// that instance set is instantiated. The world keeps one world-level
// property per kind, which records the instance sets that carry a property
// of that kind.

#include "v6n/model/typed_stacks.h"
#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_records.h"

class VZ_world;
class V6N_instance_set;
class V6N_primitive;
class V6N_set;
class V6N_face;

// Face logical bits set by the properties.
constexpr unsigned V6N_LOGICAL_FACE_JPQ_EXCLUDED = 0x8;
constexpr unsigned V6N_LOGICAL_FACE_RNV_EXCLUDED = 0x40;

class V6N_API V6N_primitive_property {
public:
    enum type : int { jpq_excluded_faces = 0, rnv_excluded_faces = 1, active_interpenetration_faces = 2 };

    // A world-level property.
    explicit V6N_primitive_property(VZ_world* world);
    V6N_primitive_property& operator=(const V6N_primitive_property&) = delete;

    // Virtual operations, in order.
    virtual int get_type() const = 0;
    // Writes the property to the transmit file.
    virtual void xmit() = 0;
    virtual ~V6N_primitive_property();

    void add(V6N_primitive* primitive) { entries_.push(primitive); }
    void remove(V6N_primitive* primitive) { entries_.remove(primitive); }
    bool applies_to(V6N_primitive* primitive) const;
    V6N_primitive_stack* get_prims() { return &entries_; }
    VZ_world* world() const { return world_; }
    bool per_instance_set() const { return per_instance_set_ != 0; }
    V6N_instance_set* owner() const { return owner_; }

    // On a world-level property: registers count entries. A null primitive
    // names its instance set as a whole; a primitive without an instance set
    // is registered in its own set. False (having registered the entries
    // before it) for an entry that names neither a vertex, edge or face nor
    // an instance set.
    bool register_property(int count, V6N_NODE** primitives, V6N_NODE** instance_sets);
    void update_properties_on_primitives(bool on);
    void update_properties_on_replica_primitives(bool on, V6N_set* replica);
    // Unhooks the property from its owner (or the world) and from the
    // properties of the other level, then destroys it and releases it.
    void destroy();
    // Destroys and releases a non-null property.
    static void destroy_all(V6N_primitive_property* property);

protected:
    // A property of one instance set: appends itself to its list.
    explicit V6N_primitive_property(V6N_instance_set* owner);
    V6N_primitive_property(const V6N_primitive_property& other);

    virtual V6N_primitive_property* create_primitive_property(V6N_instance_set* owner) = 0;
    virtual void set_property(V6N_primitive* primitive, bool on) = 0;
    virtual void set_primitive_property_on_whole_set() = 0;

private:
    VZ_world* world_;
    int per_instance_set_;
    V6N_instance_set* owner_;
    V6N_primitive_stack entries_;
};

// Faces excluded from the collision front end.
class V6N_API V6N_JPQ_excluded_faces : public V6N_primitive_property {
public:
    // World level: the world's excluded-faces mode is set to `mode`.
    V6N_JPQ_excluded_faces(VZ_world* world, int mode);
    explicit V6N_JPQ_excluded_faces(V6N_instance_set* owner);
    V6N_JPQ_excluded_faces(const V6N_JPQ_excluded_faces& other) : V6N_primitive_property(other) {}
    ~V6N_JPQ_excluded_faces() override;
    int get_type() const override { return jpq_excluded_faces; }
    void xmit() override {}

protected:
    V6N_primitive_property* create_primitive_property(V6N_instance_set* owner) override;
    void set_property(V6N_primitive* primitive, bool on) override;
    void set_primitive_property_on_whole_set() override;
};

// Faces excluded from the assembly-motion collision tests.
class V6N_API V6N_RNV_excluded_faces : public V6N_primitive_property {
public:
    explicit V6N_RNV_excluded_faces(VZ_world* world) : V6N_primitive_property(world) {}
    explicit V6N_RNV_excluded_faces(V6N_instance_set* owner);
    V6N_RNV_excluded_faces(const V6N_RNV_excluded_faces& other) : V6N_primitive_property(other) {}
    ~V6N_RNV_excluded_faces() override;
    int get_type() const override { return rnv_excluded_faces; }
    void xmit() override {}

protected:
    V6N_primitive_property* create_primitive_property(V6N_instance_set* owner) override;
    void set_property(V6N_primitive* primitive, bool on) override;
    void set_primitive_property_on_whole_set() override;
};

// Faces whose interpenetration is to be computed.
class V6N_API V6N_active_interpenetration_faces : public V6N_primitive_property {
public:
    // World level: the world's required interpenetration is set.
    V6N_active_interpenetration_faces(VZ_world* world, V6N_REQUIRED_INTERPENETRATION required);
    explicit V6N_active_interpenetration_faces(V6N_instance_set* owner);
    V6N_active_interpenetration_faces(const V6N_active_interpenetration_faces& other) : V6N_primitive_property(other)
    {
    }
    ~V6N_active_interpenetration_faces() override;
    int get_type() const override { return active_interpenetration_faces; }
    void xmit() override {}

protected:
    V6N_primitive_property* create_primitive_property(V6N_instance_set* owner) override;
    void set_property(V6N_primitive*, bool) override {}
    void set_primitive_property_on_whole_set() override;
};

// Installs the world-level property of a kind as the installers of the
// collision front end, the hidden-line interface and the assembly-motion
// interface do: the old property of the kind goes, the results that depend
// on the kind are marked out of date; then, for a positive count, the new
// property is registered. `setting` is the kind's world setting (the
// excluded-faces mode or the required interpenetration). Outcome 0; 5 when
// both arrays are null with a positive count, or when an entry names
// neither a vertex, edge or face nor an instance set; 3 when the property
// cannot be made.
V6N_API V6N_OUTCOME V6N_install_primitive_property(VZ_world* world, int type, int count, V6N_NODE** primitives,
                                                   V6N_NODE** instance_sets, int setting);

#endif
