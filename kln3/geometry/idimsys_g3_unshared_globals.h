#ifndef KLN3_GEOMETRY_IDIMSYS_G3_UNSHARED_GLOBALS_H
#define KLN3_GEOMETRY_IDIMSYS_G3_UNSHARED_GLOBALS_H

// The geometry globals of one internal dimension system: the graph being
// computed, the transform switch that selects which stored copy every
// geometry reads, and the per-system geometry switches. Every copy of the
// system's KLN3_g3_globals points at the one record.

#include "kln3/analysis/at_status.h"
#include "kln3/analysis/tt_type.h"
#include "kln3/geometry/gl_integrator_data.h"
#include "kln3/graph/i_g3_graph.h"
#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_idimsys_g3_unshared_globals {
public:
    KLN3_idimsys_g3_unshared_globals() : integrator_data_(new KLN3_gl_integrator_data()) {}
    ~KLN3_idimsys_g3_unshared_globals() { delete integrator_data_; }
    KLN3_idimsys_g3_unshared_globals(const KLN3_idimsys_g3_unshared_globals&) = delete;
    // Copies every field; each record keeps its own integration table (all
    // tables are alike).
    KLN3_idimsys_g3_unshared_globals& operator=(const KLN3_idimsys_g3_unshared_globals& other)
    {
        if (this != &other) {
            active_g3_graph_ = other.active_g3_graph_;
            transform_switch = other.transform_switch;
            minimal_cache_update_off = other.minimal_cache_update_off;
            keep_own_transforms = other.keep_own_transforms;
            scale_a = other.scale_a;
            scale_b = other.scale_b;
            type_class_updates = other.type_class_updates;
            star_components = other.star_components;
            family_1_alignment_classes = other.family_1_alignment_classes;
            moving_geometry = other.moving_geometry;
            ladder_maintenance = other.ladder_maintenance;
        }
        return *this;
    }

    KLN3_i_g3_graph* active_g3_graph() const { return active_g3_graph_; }
    void set_active_g3_graph(KLN3_i_g3_graph* g) { active_g3_graph_ = g; }
    // The type-class context of the active graph (which must exist).
    KLN3_tt_type tt_type() const { return active_g3_graph_->tt_type(); }
    void set_tt_type(KLN3_tt_type t) const { active_g3_graph_->set_tt_type(t); }
    // The Gauss-Legendre table of the curve-length integrals.
    const KLN3_gl_integrator_data* integrator_data() const { return integrator_data_; }

    // Changed only through KLN3_set_transform_switch and the scope objects.
    KLN3_at_status transform_switch = KLN3_AT_NONE;
    bool minimal_cache_update_off = false;
    // Geometries inside rigid sets keep transforms of their own.
    bool keep_own_transforms = false;
    double scale_a = 1.0;
    double scale_b = 1.0;
    // While off, the equivalence rules of the type-class upkeep do nothing.
    bool type_class_updates = true;
    // Star dimensions answer their stored applies-to component.
    bool star_components = false;
    // Family 1 keeps direction alignment classes of its own.
    bool family_1_alignment_classes = false;
    // Set by the preparations of a drag or a move, cleared by the
    // evaluations that end them.
    bool moving_geometry = false;
    // Ladder classes keep themselves in step with their member stars; off
    // while the ladder classes move bonds themselves.
    bool ladder_maintenance = true;

private:
    KLN3_i_g3_graph* active_g3_graph_ = nullptr;
    KLN3_gl_integrator_data* integrator_data_;
};

#endif
