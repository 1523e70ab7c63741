#ifndef KLN2_GEOMETRY_POSITION_CACHE_H
#define KLN2_GEOMETRY_POSITION_CACHE_H

// Position caches: per-geometry records that the profile-library interface
// keeps of where a geometry stood, so that it can re-express a geometry as a
// base definition plus transform copies, move it to a reference definition
// for a while and put it back. All caches of a solver context are items of
// one intrusive list owned by the context (null while caching is off); a
// geometry points at its own cache and the cache at its geometry.
//
// This is the base of the cache kinds with the protocol of their virtual
// operations and the list operations. The kinds themselves (one per geometry
// type) come with the profile-driven solving; until then no geometry is
// given a cache and every geometry operation that asks its cache takes the
// path for "no cache".

#include "kln2/geometry/transform_2d.h"
#include "kln2/util/new_list.h"

class KLN2_geometry;
class KLN2_variable;
class KLN2_g2_globals;
class KLN2_manager_globals;
class KLN2_geometry_position_cache;

// The link of a cache in the context's list. The list holds the links
// themselves (link offset 0); each link knows its cache.
class KLN2_geometry_position_cache_listnode : public QTW_new_listnode {
public:
    explicit KLN2_geometry_position_cache_listnode(KLN2_geometry_position_cache* cache) : cache(cache) {}
    ~KLN2_geometry_position_cache_listnode() override = default;
    KLN2_geometry_position_cache* const cache;
};

class KLN2_geometry_position_cache {
public:
    // Points the geometry (when given) at this cache.
    explicit KLN2_geometry_position_cache(KLN2_geometry* geometry);
    KLN2_geometry_position_cache(const KLN2_geometry_position_cache&) = delete;
    KLN2_geometry_position_cache& operator=(const KLN2_geometry_position_cache&) = delete;

    // Slot order binds the cache kinds. The destructor points the geometry
    // at nothing and leaves the list.
    virtual ~KLN2_geometry_position_cache();
    virtual bool capture(bool initial) = 0;
    virtual bool reinstate(bool force, bool include_copy_2) = 0;
    virtual bool mark(bool free) = 0;
    virtual bool save_state(KLN2_manager_globals* context, KLN2_g2_globals* g2, void* spare) = 0;
    virtual bool reset_to_base(KLN2_geometry* target, bool select) = 0;
    virtual bool reset_to_captured() = 0;
    virtual bool restore_state(KLN2_g2_globals* g2) = 0;
    // The transform that carries the geometry from its recorded definition
    // to where it stands (mode 0, 1 or 2 selects the copy group).
    virtual bool transform_from_base(KLN2_transform_2d& out, int mode, const KLN2_geometry* other,
                                     bool use_base) = 0;
    virtual bool move_to_initial() { return false; }
    virtual KLN2_geometry* geometry() const { return geometry_; }
    virtual KLN2_variable* variable() const { return nullptr; }
    virtual int kind() const;
    virtual bool geometry_flag_0() const;
    virtual bool has_profile_handle() const;
    virtual void detach() {}
    virtual bool transform_only() const { return false; }

    // Forgets the geometry without touching it (the geometry is going).
    void forget_geometry() { geometry_ = nullptr; }

    KLN2_geometry_position_cache_listnode link{this};
    unsigned char stale = 1;
    unsigned char held = 1;
    KLN2_transform_2d saved_copy_1;
    KLN2_transform_2d saved_copy_current;

private:
    KLN2_geometry* geometry_;
};

// A new, empty cache list (a ring of links at offset 0).
QTW_new_list* KLN2_position_cache_list_create();
// Deletes every cache of the list, then the list.
void KLN2_position_cache_list_destroy(QTW_new_list* list);
// Unlinks the cache from its list, then deletes it.
void KLN2_delete_position_cache(KLN2_geometry_position_cache* cache);
// Makes the cache suited to the geometry and appends it; true also when the
// kind gets no cache (as every kind does until the cache kinds exist).
bool KLN2_position_cache_add_geometry(QTW_new_list* list, KLN2_geometry* geometry);
// The cache of a list item.
inline KLN2_geometry_position_cache* KLN2_position_cache_of_item(void* item) {
    return static_cast<KLN2_geometry_position_cache_listnode*>(static_cast<QTW_new_listnode*>(item))->cache;
}

#endif
