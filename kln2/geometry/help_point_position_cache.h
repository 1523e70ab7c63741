#ifndef KLN2_GEOMETRY_HELP_POINT_POSITION_CACHE_H
#define KLN2_GEOMETRY_HELP_POINT_POSITION_CACHE_H

// Help point position caches: one per help point, held in an array of the
// solver context beside the geometry cache list, for the profile-library
// interface. Each remembers five values of its help point (start, saved
// start, base, current, status four) and moves them back into the help
// point's base value and offsets on request. A cache and its help point
// point at each other; whichever ends first clears the other's pointer, and
// every operation of a cache whose help point is gone does nothing and
// answers true.

#include "kln2/geometry/g2_globals.h"
#include "kln2/util/vec2.h"
#include "kln2/util/xarray.h"

class KLN2_help_point;

class KLN2_help_point_position_cache : public KLN2_G2_GLOBALS_ACCESSOR {
public:
    KLN2_help_point_position_cache(KLN2_g2_globals* g, KLN2_help_point* help_point);
    KLN2_help_point_position_cache(const KLN2_help_point_position_cache&) = delete;
    KLN2_help_point_position_cache& operator=(const KLN2_help_point_position_cache&) = delete;

    // Slot order binds the two kinds. The destructor clears the help
    // point's cache pointer.
    virtual ~KLN2_help_point_position_cache();
    virtual bool record(bool save_start) = 0;
    virtual bool restore(bool force, bool also_third) = 0;
    virtual bool reset_to_start(int negate) = 0;
    virtual bool store_current() = 0;
    virtual bool apply_saved_start() = 0;
    virtual bool apply_base() = 0;
    virtual bool apply_current() = 0;
    virtual bool store_status_four() = 0;
    virtual bool apply_status_four() = 0;

    KLN2_help_point* help_point;
    unsigned char valid = 1;
};

class KLN2_help_parameter_position_cache : public KLN2_help_point_position_cache {
public:
    using KLN2_help_point_position_cache::KLN2_help_point_position_cache;
    bool record(bool save_start) override;
    bool restore(bool force, bool also_third) override;
    bool reset_to_start(int negate) override;
    bool store_current() override;
    bool apply_saved_start() override;
    bool apply_base() override;
    bool apply_current() override;
    bool store_status_four() override;
    bool apply_status_four() override;

    double start = 0.0;
    double saved_start = 0.0;
    double base = 0.0;
    double current = 0.0;
    double status_four = 0.0;
};

class KLN2_help_vector_position_cache : public KLN2_help_point_position_cache {
public:
    using KLN2_help_point_position_cache::KLN2_help_point_position_cache;
    bool record(bool save_start) override;
    bool restore(bool force, bool also_third) override;
    bool reset_to_start(int negate) override;
    bool store_current() override;
    bool apply_saved_start() override;
    bool apply_base() override;
    bool apply_current() override;
    bool store_status_four() override;
    bool apply_status_four() override;

    QTW_vec2 start{0.0, 0.0};
    QTW_vec2 saved_start{0.0, 0.0};
    QTW_vec2 base{0.0, 0.0};
    QTW_vec2 current{0.0, 0.0};
    QTW_vec2 status_four{0.0, 0.0};
};

// The help cache array of a solver context; it owns its caches.
class KLN2_help_cache_array : public QTW_xarray_ptr_generic {
public:
    int count() const { return GetNumProtected(); }
    KLN2_help_point_position_cache* item(int i) const {
        return static_cast<KLN2_help_point_position_cache*>(GetItemProtected(i));
    }
    void append(KLN2_help_point_position_cache* cache) { AppendProtected(cache); }
};

// Array-wide operations; each visits the caches in order and, except the
// first, answers true only when every visited cache answered true.
bool KLN2_help_caches_add(KLN2_help_cache_array* array, KLN2_help_point* help_point, KLN2_g2_globals* g);
bool KLN2_help_caches_mark_valid(KLN2_help_cache_array* array);
bool KLN2_help_caches_reset_to_start(KLN2_help_cache_array* array, int negate);
bool KLN2_help_caches_reset_by_flag(KLN2_help_cache_array* array);
bool KLN2_help_caches_record(KLN2_help_cache_array* array);
bool KLN2_help_caches_store_status_four(KLN2_help_cache_array* array);
bool KLN2_help_caches_apply_status_four(KLN2_help_cache_array* array);
bool KLN2_help_caches_restore(KLN2_help_cache_array* array, bool force, bool also_third);
// Deletes every cache of the array, then the array itself.
void KLN2_xarray_release_items(KLN2_help_cache_array* array);

#endif
