#ifndef KLN2_NODES_G_NODE_REPORTS_H
#define KLN2_NODES_G_NODE_REPORTS_H

// The status reports of a geometry node to its owner: the profile library
// for a geometry it manages, the host for a host geometry, nobody for a
// geometry the solver made. A report is sent only when the value changed.

class KLN2_g_node;

// The g status (fixing code) went from old to new. Under the status
// behaviour of version 400 the not-consistent codes 6 to 8 are sent as 5.
void KLN2_report_g_status(KLN2_g_node* node, int old_code, int new_code);
// The fix-flag word went from old to new (the under-defined status).
void KLN2_report_fix_flags(KLN2_g_node* node, int old_flags, int new_flags);

#endif
