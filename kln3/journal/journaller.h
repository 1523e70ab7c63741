#ifndef KLN3_JOURNAL_JOURNALLER_H
#define KLN3_JOURNAL_JOURNALLER_H

// The owner of a system's journal. Each system's unshared globals make one
// when the system is made and destroy it with the system.
//
// So far only its life is here: a journaller is created closed (no journal
// file). Opening, sharing and writing journals come with the journal.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_journaller {
public:
    KLN3_journaller() = default;
    ~KLN3_journaller() = default;
    KLN3_journaller(const KLN3_journaller&) = delete;
    KLN3_journaller& operator=(const KLN3_journaller&) = delete;
};

#endif
