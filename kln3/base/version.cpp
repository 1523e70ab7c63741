#include "kln3/base/version.h"

namespace {
const KLN3_version oldest_behaviour(1, 1, 1);
} // namespace

KLN3_version_list::~KLN3_version_list()
{
    while (first_) {
        entry* next = first_->next;
        delete first_;
        first_ = next;
    }
}

bool KLN3_version_list::insert(const KLN3_version& v)
{
    entry** link = &first_;
    while (*link) {
        if ((*link)->version == v)
            return false;
        if (v > (*link)->version)
            break;
        link = &(*link)->next;
    }
    *link = new entry{v, *link};
    ++count_;
    return true;
}

KLN3_version KLN3_version_list::at(int i) const
{
    const entry* e = first_;
    while (i-- > 0)
        e = e->next;
    return e->version;
}

bool KLN3_version_list::contains(const KLN3_version& v) const
{
    for (const entry* e = first_; e; e = e->next)
        if (e->version == v)
            return true;
    return false;
}

KLN3_behaviour_versioning::KLN3_behaviour_versioning() : known_versions_(new KLN3_version_list) {}

KLN3_behaviour_versioning::~KLN3_behaviour_versioning()
{
    delete known_versions_;
}

void KLN3_behaviour_versioning::set_library_version()
{
    library_version_ = KLN3_version(library_major, library_minor, library_patch);
}

void KLN3_behaviour_versioning::register_versions()
{
    known_versions_->insert(first_version_);
    known_versions_->insert(latest_version_);
    known_versions_->insert(oldest_behaviour);
}

void KLN3_behaviour_versioning::initialise()
{
    set_library_version();
    first_version_ = oldest_behaviour;
    latest_version_ = library_version_;
    register_versions();
    if (known_versions_->count() > 0)
        behaviour_version_ = known_versions_->at(0);
}
