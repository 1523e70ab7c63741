#ifndef KLN2_POSITIONER_H
#define KLN2_POSITIONER_H

// A class that a host derives from to receive an output of the positions of
// a 2D system: the output opens with one call of `begin_output` and closes
// with one call of `end_output`. The other operations name the creation of
// geometries, dimensions and radii and the positions of each kind of
// geometry; their default bodies do nothing.

#include "kln2_dimension_system.h"
#include "kln2_export.h"

class QTW_vec2;

// What the opening of an output receives.
struct KLN2_position_output {
    const char* name;
    unsigned int count;
};

class KLN2_API KLN2_positioner {
public:
    KLN2_positioner() = default;
    KLN2_positioner(const KLN2_positioner&) = default;
    KLN2_positioner(KLN2_positioner&&) = default;
    KLN2_positioner& operator=(const KLN2_positioner&) = default;
    KLN2_positioner& operator=(KLN2_positioner&&) = default;
    virtual ~KLN2_positioner() = default;

    virtual void begin_output(const KLN2_position_output& output) = 0;
    virtual void create_g(void* g, void* application, KLN_g_type type);
    virtual void add_d(void* d, void* application, KLN_d_type type, void* g1, void* g2, int end1, int end2);
    virtual void add_r(void* r, void* application, KLN_d_type type, void* g);
    virtual void add_offset_g(void* g, void* application, void* base);
    virtual void add_spline_g(void* g, void* application);
    virtual void position_point(void* g, const QTW_vec2& position);
    virtual void position_line(void* g, const QTW_vec2& point, const QTW_vec2& direction);
    virtual void position_circle(void* g, const QTW_vec2& centre, double radius);
    virtual void position_ellipse(void* g, const QTW_vec2& centre, const QTW_vec2& direction, double major,
                                  double minor);
    virtual void position_parametric(void* g);
    virtual void end_output() = 0;
    virtual void position_spline(void* g);
    virtual void position_offset(void* g, KLN_offset_side side, double distance);
    virtual void position_help_point(void* d, void* g, const QTW_vec2& point);
    virtual void position_help_parameter(void* d, void* g, double parameter);
    virtual void position_help_parameters(void* d, double first, double second);
    virtual bool journal_replay() const;
    virtual bool output_zero_transforms() const;

    // Opens and closes an output of the positions of the manager's system;
    // nothing without a manager.
    void output_all_positions(const char* name, unsigned int count);
    // The system core whose positions are output.
    void set_manager(void* manager) { manager_ = manager; }
    void* manager() const { return manager_; }

private:
    void* manager_ = nullptr;
};

#endif
