#ifndef V6N_DEBUG_TRANSMIT_H
#define V6N_DEBUG_TRANSMIT_H

// The base of every engine object that can be written to a transmit file:
// geometry, curve points, silhouettes and model primitives. Its one field is
// the transmit tag, 0 while the object has not been written in the current
// transmission. The seven virtual operations below, in this order, are the
// transmit protocol that the engine and the assembly-motion library share.

#include "v6n_export.h"

class VZ_world;

class V6N_API V6N_transmit {
public:
    V6N_transmit() = default;
    V6N_transmit(const V6N_transmit&) = default;
    V6N_transmit& operator=(const V6N_transmit&) = default;

    virtual ~V6N_transmit();
    // The world the object belongs to; every object finds the writer there.
    virtual VZ_world* get_world() const = 0;
    // The object's "CLASS" line.
    virtual void xmit_header();
    // Transmits every object the record refers to.
    virtual void xmit_dependencies();
    // The object's key lines.
    virtual void xmit_data();
    // One step of the protocol.
    virtual void xmit();
    // Writes the object now: what it depends on first, then its record.
    virtual void xmit_do_write();

    int transmit_tag() const { return transmit_tag_; }
    void set_transmit_tag(int tag) { transmit_tag_ = tag; }

private:
    int transmit_tag_ = 0;
};

#endif
