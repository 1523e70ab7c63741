#ifndef KLN3_API_APPLICATION_DATA_CHECKING_H
#define KLN3_API_APPLICATION_DATA_CHECKING_H

// How much of the host's data a system checks (derivatives of host curves,
// consistency of host answers), as the public checking mode.

#include "kln3/include/kln3_types.h"

class KLN3_application_data_checking {
public:
    KLN3_application_data_checking() = default;

    // Modes 0 to 3 are stored; anything else is refused and keeps the mode.
    KLN3_outcome set(int mode)
    {
        if (mode < KLN3_DATA_CHECKING_OFF || mode > KLN3_DATA_CHECKING_ALL)
            return KLN3_OUTCOME_INVALID_PARAMETERS;
        mode_ = mode;
        return KLN3_OUTCOME_SUCCEEDED;
    }

    bool on() const { return mode_ != KLN3_DATA_CHECKING_OFF; }

    // True when every bit of the asked mode is set in the stored one.
    bool is_checking(KLN3_data_checking_mode mode) const { return (mode_ & mode) == mode; }

    int mode() const { return mode_; }

private:
    int mode_ = KLN3_DATA_CHECKING_DEFAULT;
};

#endif
