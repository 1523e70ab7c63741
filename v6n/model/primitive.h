#ifndef V6N_MODEL_PRIMITIVE_H
#define V6N_MODEL_PRIMITIVE_H

// The model's primitives as far as the engine's numerics reach them: a
// primitive knows its world and so its tolerances; an edge its two end
// points; a face its surface and how to decide whether a point of that
// surface lies inside it. The model's own Parts complete these classes.

#include "v6n/core/mutex.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/hidden/cvec.h"
#include "v6n_export.h"

class VZ_world;
class VZ_resolution;
class VZ_surface;
class VZ_svec;
class VZ_piftester;
class VZ_transform3;
struct V6N_AG;

class V6N_API V6N_primitive {
public:
    explicit V6N_primitive(VZ_world* world) : world_(world) {}
    V6N_primitive(V6N_AG* host_object, VZ_world* world) : world_(world), host_object_(host_object) {}
    virtual ~V6N_primitive() {}
    V6N_primitive(const V6N_primitive&) = delete;
    V6N_primitive& operator=(const V6N_primitive&) = delete;

    VZ_world* get_world() const { return world_; }
    // The tolerances the primitive is judged by: its world's.
    VZ_resolution* get_res() const;
    // The host's object behind the primitive; null for one the engine made.
    V6N_AG* get_ap() const { return host_object_; }
    // The primitive's placement; none in the base.
    virtual VZ_transform3* my_transform() const { return nullptr; }
    // Marks the primitive corrupt (4: an edge whose curve could not be
    // marched; 512: a facetted face whose net has fewer than three points);
    // the codes accumulate.
    virtual void set_corrupt(int code) { corrupt_ |= code; }
    int corrupt() const { return corrupt_; }

    // The primitive's world box, kept in the primitive and recomputed
    // through set_box() under the box lock while it is not yet computed.
    // The box may be unset.
    VZ_box3* my_box();
    // Marks the kept box as computed (or not, to have it recomputed).
    void set_box_set(bool set) { box_set_ = set; }

protected:
    // Computes the kept box; the kinds of primitive override it. The base
    // leaves the box unset.
    virtual void set_box() {}

    VZ_world* world_;
    V6N_AG* host_object_ = nullptr;
    int corrupt_ = 0;
    VZ_box3 box_;

private:
    bool box_set_ = false;
    V6N_mutex box_lock_;
};

class V6N_API V6N_edge : public V6N_primitive {
public:
    explicit V6N_edge(VZ_world* world) : V6N_primitive(world) {}

    VZ_cvec start_cvec() const { return start_; }
    VZ_cvec end_cvec() const { return end_; }
    void set_ends(const VZ_cvec& start, const VZ_cvec& end)
    {
        start_ = start;
        end_ = end;
    }

private:
    VZ_cvec start_;
    VZ_cvec end_;
};

class V6N_API V6N_face : public V6N_primitive {
public:
    explicit V6N_face(VZ_world* world) : V6N_primitive(world) {}
    // A face of a host object, with its tag, in a world, owned by a set.
    V6N_face(V6N_AG* host_object, int tag, VZ_world* world, V6N_primitive* owner)
        : V6N_primitive(host_object, world), tag_(tag), owner_(owner)
    {
    }

    // The face's surface: none in the base class; every face kind has one.
    virtual VZ_surface* surface() const { return nullptr; }
    int tag() const { return tag_; }
    V6N_primitive* owner() const { return owner_; }

    // Under the face's lock, when the face's net surface has no facet net
    // yet: builds it from the host's facet data and hands it to the surface,
    // marking the face corrupt (512) when it has fewer than three points.
    // False when the host gives no facet data or the surface holds no net;
    // true at once when the net exists.
    bool make_facet_net();

    // Whether `point`, on the face's surface, lies inside the face: asks a
    // point-in-face tester made for this face, which goes back to the core
    // memory afterwards. True when the tester decided.
    bool point_in_face(bool* inside, VZ_svec* point, bool box_test);
    // The face's tester in a block of the core memory, chosen by the kind of
    // its surface; null when the memory gave none.
    VZ_piftester* make_piftester();

private:
    int tag_ = 0;
    V6N_primitive* owner_ = nullptr;
    V6N_mutex facet_lock_;
};

#endif
