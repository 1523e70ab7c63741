#ifndef KLN3_BASE_TEMP_RESOLUTIONS_H
#define KLN3_BASE_TEMP_RESOLUTIONS_H

// Changes the resolutions of a geometry context for a scope and puts the
// saved pair back when the scope ends. Nested scopes restore in reverse order;
// a scope must end before the globals it changed.

#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;

class KLN3_API KLN3_temp_resolutions {
public:
    // Multiplies both resolutions by factor.
    KLN3_temp_resolutions(KLN3_g3_globals& g, double factor);
    // Sets the linear and angular resolutions.
    KLN3_temp_resolutions(KLN3_g3_globals& g, double linear, double angular);
    KLN3_temp_resolutions(const KLN3_temp_resolutions&) = default;
    // Assigns the other's globals to this one's (unless the same object),
    // then takes its saved pair.
    KLN3_temp_resolutions& operator=(const KLN3_temp_resolutions& other);
    ~KLN3_temp_resolutions();

    double saved_linear() const { return saved_linear_; }
    double saved_angular() const { return saved_angular_; }

private:
    KLN3_g3_globals* globals_;
    double saved_linear_;
    double saved_angular_;
};

// The sign of x with the linear accuracy of the globals as tolerance: 1 above
// it, -1 below minus it, 0 within it (exactly the accuracy included).
KLN3_API int KLN3_tolerant_sign(const KLN3_g3_globals& g, double x);

#endif
