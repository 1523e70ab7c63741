#ifndef KLN3_BASE_TRANSMIT_H
#define KLN3_BASE_TRANSMIT_H

// The transmit record of an internal dimension system: it makes a debug
// transmit writer for one transmit of the system (or of one partition of
// it) and knows the writer while the transmit runs.

#include "kln3/include/kln3_export.h"

#include <iosfwd>

class KLN3_debug_xmt;
class KLN3_i_entire_graph;
class KLN3_idimension_system;
class KLN3_kln3_globals;

class KLN3_API KLN3_transmit {
public:
    KLN3_transmit(KLN3_idimension_system* system, KLN3_i_entire_graph* graph) : system_(system), graph_(graph) {}
    KLN3_transmit(const KLN3_transmit&) = default;
    KLN3_transmit(KLN3_transmit&&) = default;
    KLN3_transmit& operator=(const KLN3_transmit&) = default;
    KLN3_transmit& operator=(KLN3_transmit&&) = default;
    virtual ~KLN3_transmit() = default;

    // Makes the writer of one transmit; a derived record makes its own kind.
    virtual KLN3_debug_xmt* construct_debug_xmt(KLN3_kln3_globals& globals, std::ostream& stream, int partition,
                                                int journal_line);

    // Writes the model (partition 0: the whole system) to the stream at the
    // given level; a transmit that the host asked for first brings the
    // cached host data up to date. Returns the writer's result.
    bool debug_xmit(std::ostream& stream, int level, int journal_line, bool host_call, int partition);

    KLN3_debug_xmt* debug_xmt() const { return debug_xmt_; }
    bool doing_debug_xmit() const { return debug_xmt_ != nullptr; }
    KLN3_idimension_system* system() const { return system_; }
    KLN3_i_entire_graph* entire_graph() const { return graph_; }

private:
    KLN3_debug_xmt* debug_xmt_ = nullptr;
    KLN3_idimension_system* system_;
    KLN3_i_entire_graph* graph_;
};

#endif
