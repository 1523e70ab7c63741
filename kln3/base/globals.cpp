#include "kln3/base/globals.h"

#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/graph/idimsys_implementation.h"
#include "kln3/graph/implementation.h"
#include "kln3/journal/journaller.h"

#include <cfloat>
#include <cmath>

const double KLN3_sqrt_double_epsilon = std::sqrt(DBL_EPSILON);
const double KLN3_machine_epsilon = std::nextafter(1.0, 2.0) - 1.0;
const double KLN3_sqrt_machine_epsilon = std::sqrt(KLN3_machine_epsilon);

KLN3_kln_unshared_globals::KLN3_kln_unshared_globals()
    : journaller_(new KLN3_journaller), shuffle_state_(new std::uint32_t(0xffffffffu))
{
}

KLN3_kln_unshared_globals::~KLN3_kln_unshared_globals()
{
    delete journaller_;
    delete shuffle_state_;
    flag_controller_.release_all();
}

KLN3_kln_unshared_globals& KLN3_kln_unshared_globals::operator=(const KLN3_kln_unshared_globals& other)
{
    if (this == &other)
        return *this;
    next_tag_ = other.next_tag_;
    flag_controller_ = other.flag_controller_;
    ints_reserved_ = other.ints_reserved_;
    *shuffle_state_ = *other.shuffle_state_;
    behaviour_versioning_ = other.behaviour_versioning_;
    return *this;
}

KLN3_kln_globals::KLN3_kln_globals(KLN3_kln_unshared_globals* u, KLN3_idimension_system** slot)
    : unshared_(u), system_slot_(slot)
{
}

KLN3_kln_globals::~KLN3_kln_globals() = default;

void KLN3_kln_globals::release_all_flags()
{
    unshared_->flag_controller()->release_all();
}

KLN3_g3_globals::KLN3_g3_globals(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g,
                                 KLN3_idimsys_g3_unshared_globals* i, KLN3_idimension_system** slot)
    : KLN3_kln_globals(u, slot), g3_unshared_(g), idimsys_g3_unshared_(i), idimsys_(slot)
{
}

KLN3_g3_globals::~KLN3_g3_globals() = default;

void KLN3_g3_globals::set_linear_accuracy_from_resolutions() const
{
    g3_unshared_->set_linear_accuracy_from(resolutions());
}

void KLN3_g3_globals::set_wild_box(const KLN3_geometry_box& box) const
{
    g3_unshared_->set_wild_box(resolutions(), box);
}

void KLN3_g3_globals::expand_wild_box(const KLN3_geometry_box& box) const
{
    g3_unshared_->expand_wild_box(resolutions(), box);
}

double KLN3_g3_globals::wild_box_size() const { return g3_unshared_->wild_box_size(); }

double KLN3_g3_globals::near_wild_box_size() const { return g3_unshared_->near_wild_box_size(); }

KLN3_kln3_globals::KLN3_kln3_globals(KLN3_implementation* implementation)
    : KLN3_g3_globals(&implementation->base_globals_data, &implementation->geometry_data, nullptr,
                      &implementation->shared_settings.system),
      shared_(&implementation->shared_settings), idimsys_implementation_(new KLN3_idimsys_implementation),
      owns_idimsys_(true)
{
    idimsys_kln3_ = &idimsys_implementation_->kln3;
    reset_idimsys_data(&idimsys_implementation_->g3);
}

KLN3_kln3_globals::KLN3_kln3_globals(KLN3_kln_unshared_globals* u, KLN3_g3_unshared_globals* g,
                                     KLN3_kln3_unshared_globals* shared, KLN3_idimension_system** slot)
    : KLN3_g3_globals(u, g, nullptr, slot), shared_(shared)
{
}

KLN3_kln3_globals::KLN3_kln3_globals(const KLN3_kln3_globals& other)
    : KLN3_g3_globals(other), shared_(other.shared_), idimsys_kln3_(other.idimsys_kln3_),
      idimsys_implementation_(other.idimsys_implementation_)
{
}

KLN3_kln3_globals& KLN3_kln3_globals::operator=(const KLN3_kln3_globals& other)
{
    if (this == &other)
        return *this;
    KLN3_idimsys_g3_unshared_globals* own_g3 = idimsys_g3_unshared();
    KLN3_g3_globals::operator=(other);
    shared_ = other.shared_;
    if (owns_idimsys_) {
        reset_idimsys_data(own_g3);
    } else {
        idimsys_kln3_ = other.idimsys_kln3_;
        idimsys_implementation_ = other.idimsys_implementation_;
    }
    return *this;
}

KLN3_kln3_globals::~KLN3_kln3_globals()
{
    if (owns_idimsys_)
        delete idimsys_implementation_;
}

KLN3_i_solver_globals* KLN3_kln3_globals::solver_globals() const
{
    return idimsys_kln3_ ? idimsys_kln3_->solver_globals : nullptr;
}

void KLN3_kln3_globals::set_solver_globals(KLN3_i_solver_globals* g)
{
    if (idimsys_kln3_)
        idimsys_kln3_->solver_globals = g;
}

void KLN3_kln3_globals::set_active_g3_graph(KLN3_i_g3_graph* graph)
{
    if (KLN3_idimsys_g3_unshared_globals* i = idimsys_g3_unshared())
        i->set_active_g3_graph(graph);
}
