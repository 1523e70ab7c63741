#ifndef KLN3_JOURNAL_JOU_INTERFACE_H
#define KLN3_JOURNAL_JOU_INTERFACE_H

// The journal side of one internal dimension system. It opens and closes the
// system's journal, writes the header that makes a new journal replayable
// (version, build, machine, a replayable construction of the system, its
// initial contents, the registration of the host callbacks and every option
// that differs from its default), and embeds transmit blocks of the model
// into the journal around evaluations, each followed by the diagnostic
// signature and checksum lines that a replay compares.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "kln3/journal/journal_file.h"

class KLN3_i_entire_graph;
class KLN3_idimension_system;
class KLN3_journaller;
class KLN3_kln3_globals;


class KLN3_API KLN3_jou_interface {
public:
    KLN3_jou_interface(KLN3_kln3_globals* globals, KLN3_i_entire_graph* graph)
        : graph_(graph), globals_(globals)
    {
    }
    KLN3_jou_interface(const KLN3_jou_interface&) = default;
    KLN3_jou_interface& operator=(const KLN3_jou_interface&) = default;
    virtual ~KLN3_jou_interface() = default;

    // The start of the header: notice, version, build, machine, and the
    // replayable construction of the system.
    virtual void journal_constructor();
    // The registration of the host callbacks (the argument has no effect).
    virtual void journal_frustum_registration(bool registered);
    // The graph's three signatures as diagnostic comments.
    virtual void write_signatures_to_journal() const;

    KLN3_i_entire_graph* entire_graph() const { return graph_; }
    unsigned int jou_opts() const { return options_; }
    int transmit_level() const { return level_; }
    void set_jou_opts(unsigned int options, int level)
    {
        options_ = options;
        level_ = level;
    }

    // True when the journal is open; the header is written on every opening
    // by name, and on a host stream unless the system journals there already.
    bool open_journal_by_name(const char* name);
    bool open_journal_by_ptr(KLN3_file* host_file);
    bool close_journal();
    void set_frust_journalling(bool on);
    void journal_header();
    void journal_environment() const;
    // Embeds a transmit block when the journal options ask for one.
    void xmit_into_journal(KLN3_xmit_in_jou event, bool start, bool incremental, bool journal_start);

private:
    void journal_state() const;
    void journal_options();
    void fake_option_call(int option, int value);
    void fake_set_p3_mode(int mode);
    KLN3_idimension_system* system() const;
    KLN3_journaller* journaller() const;
    KLN3_journal_file* jfile() const;
    void write_straight(const char* text) const;
    const void* product_pointer() const;

    KLN3_i_entire_graph* graph_;
    unsigned int options_ = 0;
    int level_ = 2;
    KLN3_kln3_globals* globals_;
};

#endif
