#ifndef KLN3_GRAPH_CHECKSUM_DATA_H
#define KLN3_GRAPH_CHECKSUM_DATA_H

// The checksum of a model: sums over the nodes of the model that condense
// its current geometry into one line of text, so that two runs (or a run
// and a journal replay) can be compared. Each partition sums its own nodes;
// the graph adds the partitions' sums together.

#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

#include <cstddef>

class KLN3_API KLN3_checksum_data : public KLN3_GLOBALS_ACCESSOR {
public:
    explicit KLN3_checksum_data(KLN3_kln3_globals& g);
    virtual ~KLN3_checksum_data() = default;

    // The kind, the resolutions, the count and the sums (variables' sum
    // left out), comma-separated, written into at most size characters.
    virtual void write_text(char* buffer, std::size_t size) const;

    // Adds the other's count and sums; the kind and resolutions stay.
    KLN3_checksum_data& operator+=(const KLN3_checksum_data& other);

    int kind = 1;
    double linear_resolution;
    double angular_resolution;
    double angular_resolution_again;
    int count = 0;
    KLN3_vec_3d position_sum{0.0, 0.0, 0.0};
    KLN3_vec_3d direction_sum{0.0, 0.0, 0.0};
    double size_sum = 0.0;
    double angle_sum = 0.0;
    double parameter_sum = 0.0;
    double variable_sum = 0.0;
};

#endif
