#include "kln3/base/transmit.h"

#include "kln3/base/i_graph.h"
#include "kln3/base/idimension_system.h"
#include "kln3/journal/debug_xmt.h"

KLN3_debug_xmt* KLN3_transmit::construct_debug_xmt(KLN3_kln3_globals& globals, std::ostream& stream, int partition,
                                                   int journal_line)
{
    return new KLN3_debug_xmt(globals, graph_, system_, stream, partition, journal_line);
}

bool KLN3_transmit::debug_xmit(std::ostream& stream, int level, int journal_line, bool host_call, int partition)
{
    if (!system_)
        return false;
    if (host_call && graph_)
        graph_->update_cache(false, false, graph_->cache_locking_disabled());
    KLN3_debug_xmt* writer = construct_debug_xmt(system_->globals(), stream, partition, journal_line);
    // The writer is known while it runs, and forgotten on every way out.
    struct in_progress {
        KLN3_transmit& t;
        KLN3_debug_xmt* w;
        ~in_progress()
        {
            t.debug_xmt_ = nullptr;
            delete w;
        }
    } scope{*this, writer};
    debug_xmt_ = writer;
    return writer->xmit(level, host_call);
}
