#ifndef KLN3_GEOMETRY_SUPERSET_GEOM_H
#define KLN3_GEOMETRY_SUPERSET_GEOM_H

#include "common/stl/stack.h"
#include "kln3/geometry/geometry.h"

// The geometry of a set of sets, which the solver makes itself: every move
// of its own transform is carried on to its member geometries, the most
// recently added first.
class KLN3_API KLN3_superset_geom : public KLN3_geometry {
public:
    KLN3_superset_geom(KLN3_g3_globals& g, KLN3_internal_geometry* internal);
    ~KLN3_superset_geom() override;

    void add_member(KLN3_geometry* g) { m_members.push(g); }
    // Adds g to the members unless it is one already.
    void add_member_geometry(KLN3_geometry* g)
    {
        if (!m_members.contains(g))
            m_members.push(g);
    }
    int n_members() const { return m_members.size(); }
    bool a_superset() const override { return true; }

    void set_transform(const KLN3_transform_3d* x) override;
    void set_drag_transform(const KLN3_transform_3d* x, const KLN3_transform_3d* y,
                            KLN3_transform_reason r) override;
    void set_at_first() override;
    void set_at_identity() override;
    void apply_computation_undo() override;
    void concatenate_transform(const KLN3_transform_3d* x, KLN3_transform_reason r) override;
    void concatenate_rigid(const KLN3_transform_3d* x) override;
    void concatenate_offset(double x, int i) override;

private:
    // Each member, top of the stack first, is moved by x with reason 1.
    void move_members(const KLN3_transform_3d& x);
    // The selected copy now, the identity without one.
    KLN3_transform_3d current() const;

    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_geometry*, 128> m_members;
};

#endif
