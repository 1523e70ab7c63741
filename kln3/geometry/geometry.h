#ifndef KLN3_GEOMETRY_GEOMETRY_H
#define KLN3_GEOMETRY_GEOMETRY_H

#include "kln3/include/kln3_export.h"
#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/vec_3d.h"

// The solver's view of one geometry: its kind and class numbers, and the
// queries that give its current position and direction. Solving moves it by
// the undoable transform it is built on.
class KLN3_API KLN3_geometry : public KLN3_undoable_transform {
public:
    ~KLN3_geometry() override = default;

    KLN3_geometry_type type() const { return m_type; }
    KLN3_geometry_type identify() const { return m_type; }
    void set_type(KLN3_geometry_type type) { m_type = type; }
    KLN3_geometry_type_bp type_bp() const { return m_type_bp; }

    bool a_point_or_sphere() const { return (m_type_bp & 0x21u) != 0; }
    bool centre_a_point() const { return (m_type_bp & 0x21u) != 0; }

    int parallel_class() const { return m_parallel_class; }
    void set_parallel_class(int c) { m_parallel_class = c; }

    // The geometry's current position (a point's point, a centre's centre).
    virtual KLN3_vec_3d value() = 0;
    // The geometry's current direction, tagged with its class numbers.
    virtual KLN3_dir_3d direction() = 0;
    // The direction class number; 0 or -1 when it has none.
    virtual int direction_class() = 0;

protected:
    KLN3_geometry(KLN3_g3_globals& g, KLN3_geometry_type type, KLN3_geometry_type_bp type_bp)
        : KLN3_undoable_transform(g), m_type(type), m_type_bp(type_bp)
    {
    }
    void set_type_bp(KLN3_geometry_type_bp type_bp) { m_type_bp = type_bp; }

private:
    KLN3_geometry_type m_type;
    KLN3_geometry_type_bp m_type_bp;
    int m_parallel_class = 0;
};

#endif
