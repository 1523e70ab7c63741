#ifndef KLN3_BASE_VERSION_H
#define KLN3_BASE_VERSION_H

// Version triples and the behaviour versioning of a system: the versions
// whose behaviour a system knows how to reproduce, newest first, and the one
// it reproduces now.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_API KLN3_version {
public:
    KLN3_version() = default;
    KLN3_version(int major, int minor, int patch) : major_(major), minor_(minor), patch_(patch) {}
    explicit KLN3_version(KLN3_version_info info)
        : major_(info.major_version), minor_(info.minor_version), patch_(info.patch_version)
    {
    }

    int major_vers() const { return major_; }
    int minor_vers() const { return minor_; }
    int patch_vers() const { return patch_; }
    void set_major(int v) { major_ = v; }
    void set_minor(int v) { minor_ = v; }
    void set_patch(int v) { patch_ = v; }

    bool operator==(const KLN3_version& o) const
    {
        return major_ == o.major_ && minor_ == o.minor_ && patch_ == o.patch_;
    }
    bool operator!=(const KLN3_version& o) const { return !(*this == o); }
    // Lexicographic: major first, then minor, then patch.
    bool operator>(const KLN3_version& o) const
    {
        if (major_ != o.major_)
            return major_ > o.major_;
        if (minor_ != o.minor_)
            return minor_ > o.minor_;
        return patch_ > o.patch_;
    }
    bool operator>=(const KLN3_version& o) const { return *this > o || *this == o; }

    bool equal_major_minor(const KLN3_version& v) const { return major_ == v.major_ && minor_ == v.minor_; }
    KLN3_version_info convert_to_version_info() const { return {major_, minor_, patch_}; }

private:
    int major_ = 0;
    int minor_ = 0;
    int patch_ = 0;
};

// A singly linked list of versions kept sorted from newest to oldest, with
// no duplicates.
class KLN3_API KLN3_version_list {
public:
    KLN3_version_list() = default;
    ~KLN3_version_list();
    KLN3_version_list(const KLN3_version_list&) = delete;
    KLN3_version_list& operator=(const KLN3_version_list&) = delete;

    // Inserts before the first older entry; false (nothing inserted) when
    // the version is already present.
    bool insert(const KLN3_version& v);

    int count() const { return count_; }
    // The i-th entry from the newest (0-based); i must be below count().
    KLN3_version at(int i) const;
    bool contains(const KLN3_version& v) const;

private:
    struct entry {
        KLN3_version version;
        entry* next;
    };
    int count_ = 0;
    entry* first_ = nullptr;
};

class KLN3_API KLN3_behaviour_versioning {
public:
    static constexpr int library_major = 55;
    static constexpr int library_minor = 2;
    static constexpr int library_patch = 0;

    KLN3_behaviour_versioning();
    KLN3_behaviour_versioning(const KLN3_behaviour_versioning&) = delete;
    KLN3_behaviour_versioning& operator=(const KLN3_behaviour_versioning&) = delete;

    // Sets the library version, the first (1.1.1) and latest versions,
    // registers the known versions and reproduces the newest of them.
    virtual void initialise();
    // The library version: 55.2.0.
    virtual void set_library_version();
    // Inserts the first version, the latest version and 1.1.1.
    virtual void register_versions();
    virtual ~KLN3_behaviour_versioning();
    // Not used by the standard versioning: false.
    virtual bool reserved_query() const { return false; }

    const KLN3_version_list& known_versions() const { return *known_versions_; }
    void insert_known_version(const KLN3_version& v) { known_versions_->insert(v); }

    const KLN3_version& library_version() const { return library_version_; }
    const KLN3_version& first_version() const { return first_version_; }
    const KLN3_version& latest_version() const { return latest_version_; }
    const KLN3_version& behaviour_version() const { return behaviour_version_; }
    void set_behaviour_version(const KLN3_version& v) { behaviour_version_ = v; }

protected:
    KLN3_version_list* known_versions_;
    KLN3_version library_version_;
    KLN3_version first_version_;
    KLN3_version latest_version_;
    KLN3_version behaviour_version_;
};

#endif
