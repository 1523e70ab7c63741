#ifndef V6N_MODEL_BASE_H
#define V6N_MODEL_BASE_H

// The engine handle the host creates and deletes (V6N_BASE) and the world
// behind it (V6N_WORLD), which owns the model (VZ_world) and the interface
// objects through which the host calls the engine.

#include "v6n_export.h"
#include "v6n_memory.h"
#include "v6n_records.h"

class VZ_world;
class VZ_resolution;
class V6N_MD;
class V6N_VZ;
class V6N_IN;
class V6N_JX;
class V6N_MISC;
class V6N_GU;
class V6N_DEB;
class V6N_RN;
class V6N_YLT;
class V6N_journal_file;
class V6N_BASE;

class V6N_API V6N_WORLD {
public:
    V6N_WORLD(V6N_AP* application, V6N_BASE* owner);
    ~V6N_WORLD();
    V6N_WORLD(const V6N_WORLD&) = delete;
    V6N_WORLD& operator=(const V6N_WORLD&) = delete;

    // The journal file for entries of the given level (1 public calls,
    // 2 host callbacks), or null.
    V6N_journal_file* jfile(const int& level) const;

    VZ_world* vzworld() const { return vzworld_; }
    V6N_BASE* v6n_owner() const { return v6n_owner_; }
    V6N_MD* md() const { return md_; }
    V6N_MISC* misc() const { return misc_; }
    V6N_GU* gu() const { return gu_; }
    V6N_DEB* deb() const { return deb_; }
    V6N_VZ* vz() const { return vz_; }
    V6N_JX* jx() const { return jx_; }
    V6N_RN* rn() const { return rn_; }
    V6N_YLT* ylt() const { return ylt_; }
    // The interpenetration interface of the hidden-line interface, or null.
    V6N_IN* in() const;

    // The interfaces of other components attach and detach themselves.
    void set_vz(V6N_VZ* vz) { vz_ = vz; }
    void set_jx(V6N_JX* jx) { jx_ = jx; }
    void set_rn(V6N_RN* rn) { rn_ = rn; }
    void set_ylt(V6N_YLT* ylt) { ylt_ = ylt; }

private:
    VZ_resolution* resolution_;
    VZ_world* vzworld_;
    V6N_BASE* v6n_owner_;
    V6N_MD* md_;
    V6N_VZ* vz_;
    V6N_JX* jx_;
    V6N_MISC* misc_;
    V6N_GU* gu_;
    V6N_DEB* deb_;
    V6N_RN* rn_;
    V6N_YLT* ylt_;
};

class V6N_API V6N_BASE {
public:
    // Installs the default memory functions (the nesting count is left
    // alone), then makes the world.
    explicit V6N_BASE(V6N_AP* application);
    // Installs the host's memory functions before anything is allocated.
    V6N_BASE(V6N_MEMORY_FUNCTIONS* functions, V6N_AP* application);
    // Journals the destruction of the interfaces and of the handle, destroys
    // the world, then, for a handle that installed the host's memory
    // functions, lowers their nesting count.
    ~V6N_BASE();
    V6N_BASE(const V6N_BASE&) = delete;
    V6N_BASE& operator=(const V6N_BASE&) = delete;

    V6N_WORLD* world() const { return world_; }
    V6N_MD* md() const;
    V6N_GU* gu() const;
    V6N_MISC* misc() const;
    V6N_DEB* deb() const;

private:
    void make_world(V6N_AP* application);

    V6N_WORLD* world_;
    // Only a handle that raised the count lowers it again: a handle made with
    // the defaults must not undo another handle's installation.
    bool installed_memory_functions_;
};

#endif
