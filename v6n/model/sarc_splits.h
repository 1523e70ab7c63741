#ifndef V6N_MODEL_SARC_SPLITS_H
#define V6N_MODEL_SARC_SPLITS_H

// The silhouette splits of one arc for one instance set: the split points
// ordered along the arc from its start and the class of each piece
// (one more class than there are points).

#include <cstdint>

#include "v6n_export.h"

class VZ_cvec;

class V6N_API VZ_sarc_splits {
public:
    // The classes of one piece of an arc.
    enum sil_segment_type : std::int32_t {
        front = 0,
        back = 1,
        silhouette_front = 2,
        silhouette_back = 3,
        silhouette = 4,
        unknown = 5
    };

    VZ_sarc_splits() = default;
    ~VZ_sarc_splits();
    VZ_sarc_splits(const VZ_sarc_splits&) = delete;
    VZ_sarc_splits& operator=(const VZ_sarc_splits&) = delete;

    // Replaces the points (taking ownership of the array and the points it
    // holds) and frees the old ones.
    void set_points(int count, VZ_cvec** points);
    // Replaces the types (taking ownership of the counted array).
    void set_types(sil_segment_type* types);

    VZ_cvec** points = nullptr;
    sil_segment_type* types = nullptr;
    std::int32_t count = 0;
    bool coincidence_mark = false;

private:
    void free_points();
};

#endif
