#include "kln2/geometry/position_cache.h"

#include "kln2/geometry/geometry.h"

KLN2_geometry_position_cache::KLN2_geometry_position_cache(KLN2_geometry* geometry) : geometry_(geometry) {
    if (geometry != nullptr)
        geometry->position_cache = this;
}

KLN2_geometry_position_cache::~KLN2_geometry_position_cache() {
    if (geometry_ != nullptr && geometry_->position_cache == this)
        geometry_->position_cache = nullptr;
    if (QTW_new_list* list = link.owner())
        list->remove(static_cast<QTW_new_listnode*>(&link));
}

int KLN2_geometry_position_cache::kind() const { return geometry_ != nullptr ? geometry_->type : -1; }

bool KLN2_geometry_position_cache::geometry_flag_0() const { return geometry_ != nullptr && geometry_->test_flag(0); }

bool KLN2_geometry_position_cache::has_profile_handle() const {
    return geometry_ != nullptr && geometry_->profile_handle() != nullptr;
}

QTW_new_list* KLN2_position_cache_list_create() { return new QTW_new_list(0); }

void KLN2_position_cache_list_destroy(QTW_new_list* list) {
    if (list == nullptr)
        return;
    while (!list->empty())
        KLN2_delete_position_cache(KLN2_position_cache_of_item(list->head()));
    delete list;
}

void KLN2_delete_position_cache(KLN2_geometry_position_cache* cache) {
    if (cache == nullptr)
        return;
    if (QTW_new_list* list = cache->link.owner())
        list->remove(static_cast<QTW_new_listnode*>(&cache->link));
    delete cache;
}

bool KLN2_position_cache_add_geometry(QTW_new_list*, KLN2_geometry*) { return true; }
