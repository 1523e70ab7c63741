#ifndef KLN2_PROFILE_KLN_ITF_H
#define KLN2_PROFILE_KLN_ITF_H

// The interface through which a profile library drives the 2D solver. The
// profile library obtains it from the host's dimension_system handle (the
// handle's second word, called with its first) and calls its operations by
// position, so the slot order binds the two libraries: operations are only
// ever appended, never reordered. kln2lib implements it with
// KLN2_profile_itf_impl; the core owns that object and deletes it through
// the virtual destructor (slot 0).
//
// Results are codes: 0 for success.

class KLN2_txb_itf;
class KLN2_system_core;

class KLN2_kln_itf {
public:
    virtual ~KLN2_kln_itf() = default;
    // 1: attaches the profile library's interface (null detaches it).
    virtual int register_txb_itf(KLN2_txb_itf* itf) = 0;
    // 2: the system's application pointer.
    virtual int enquire_dimension_system(void** application) = 0;
    // 3: the linear and angular resolution in use.
    virtual int enquire_resolutions(double* linear, double* angular) = 0;

protected:
    KLN2_kln_itf() = default;
    KLN2_kln_itf(const KLN2_kln_itf&) = default;
    KLN2_kln_itf& operator=(const KLN2_kln_itf&) = default;
};

// The solver's side of the profile interface: every operation reads or
// changes the core it serves, under that system's application pointer.
class KLN2_profile_itf_impl final : public KLN2_kln_itf {
public:
    explicit KLN2_profile_itf_impl(KLN2_system_core* core) : core_(core) {}
    ~KLN2_profile_itf_impl() override = default;
    KLN2_profile_itf_impl(const KLN2_profile_itf_impl&) = delete;
    KLN2_profile_itf_impl& operator=(const KLN2_profile_itf_impl&) = delete;

    int register_txb_itf(KLN2_txb_itf* itf) override;
    int enquire_dimension_system(void** application) override;
    int enquire_resolutions(double* linear, double* angular) override;

    KLN2_system_core* core() const { return core_; }

private:
    KLN2_system_core* core_;
};

// The second word of a dimension_system handle: called by the profile
// library with the first word, it answers the system's profile interface,
// making it on the first request.
KLN2_kln_itf* KLN2_profile_interface_getter(void* core);

#endif
