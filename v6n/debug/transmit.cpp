#include "v6n/debug/transmit.h"

V6N_transmit::~V6N_transmit() = default;

void V6N_transmit::xmit_header() {}

void V6N_transmit::xmit_dependencies() {}

void V6N_transmit::xmit_data() {}

// Nothing is written while no transmit writer is attached to a world, and
// the writer does not exist yet: the protocol step does nothing.
void V6N_transmit::xmit() {}

void V6N_transmit::xmit_do_write()
{
    xmit_dependencies();
    xmit_header();
    xmit_data();
}
