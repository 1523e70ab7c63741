#ifndef KLN3_GEOMETRY_GTYPE_CLASSES_H
#define KLN3_GEOMETRY_GTYPE_CLASSES_H

#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"

// The type-class numbers of one geometry in one type-class context: for each
// component the geometry's kind has (its direction, point, line, plane,
// radius and so on) the number of the class of geometries whose component is
// held identical, 0 meaning none. The base keeps no numbers: every getter
// answers 0 and every setter does nothing. The holder of each kind keeps the
// numbers of its components; the hierarchy uses virtual bases so that a
// component shared by two parts (the direction of a circle's line and of its
// plane) is stored once.
class KLN3_API KLN3_gtype_classes {
public:
    KLN3_gtype_classes() = default;
    KLN3_gtype_classes(const KLN3_gtype_classes&) = default;
    KLN3_gtype_classes& operator=(const KLN3_gtype_classes&) = default;
    virtual ~KLN3_gtype_classes() = default;

    virtual int direction_class() const { return 0; }
    virtual void set_direction_class(int) {}
    virtual int direction_alignment_class() const { return 0; }
    virtual void set_direction_alignment_class(int) {}
    virtual int point_class() const { return 0; }
    virtual void set_point_class(int) {}
    virtual int line_class() const { return 0; }
    virtual void set_line_class(int) {}
    virtual int circle_class() const { return 0; }
    virtual void set_circle_class(int) {}
    virtual int ellipse_class() const { return 0; }
    virtual void set_ellipse_class(int) {}
    virtual int plane_class() const { return 0; }
    virtual void set_plane_class(int) {}
    virtual int sphere_class() const { return 0; }
    virtual void set_sphere_class(int) {}
    virtual int cylinder_class() const { return 0; }
    virtual void set_cylinder_class(int) {}
    virtual int cone_class() const { return 0; }
    virtual void set_cone_class(int) {}
    virtual int torus_class() const { return 0; }
    virtual void set_torus_class(int) {}
    virtual int parametric_curve_class() const { return 0; }
    virtual void set_parametric_curve_class(int) {}
    virtual int radius_class() const { return 0; }
    virtual void set_radius_class(int) {}
    virtual int minor_radius_class() const { return 0; }
    virtual void set_minor_radius_class(int) {}
    virtual int half_angle_class() const { return 0; }
    virtual void set_half_angle_class(int) {}
    // Every number the holder keeps becomes 0.
    virtual void reset_classes() {}
    virtual int relative_transform_class() const { return 0; }
    virtual void set_relative_transform_class(int) {}
    virtual int linear_pattern_class() const { return 0; }
    virtual void set_linear_pattern_class(int) {}
    virtual int circular_pattern_class() const { return 0; }
    virtual void set_circular_pattern_class(int) {}
    // Every number this holder keeps takes what other answers for it, so a
    // component that other does not keep becomes 0.
    virtual void copy_classes(const KLN3_gtype_classes&) {}
};

// The component parts. Each keeps its own numbers; reset_own and copy_own
// touch only those, and the holders of the kinds combine them.
class KLN3_API KLN3_direction_class : public virtual KLN3_gtype_classes {
public:
    int direction_class() const override { return m_direction; }
    void set_direction_class(int n) override { m_direction = n; }
    int direction_alignment_class() const override { return m_direction_alignment; }
    void set_direction_alignment_class(int n) override { m_direction_alignment = n; }
    void reset_classes() override { reset_direction(); }
    void copy_classes(const KLN3_gtype_classes& o) override { copy_direction(o); }

protected:
    void reset_direction() { m_direction = m_direction_alignment = 0; }
    void copy_direction(const KLN3_gtype_classes& o)
    {
        m_direction = o.direction_class();
        m_direction_alignment = o.direction_alignment_class();
    }

private:
    int m_direction = 0;
    int m_direction_alignment = 0;
};

class KLN3_API KLN3_radius_class : public virtual KLN3_gtype_classes {
public:
    int radius_class() const override { return m_radius; }
    void set_radius_class(int n) override { m_radius = n; }
    void reset_classes() override { reset_radius(); }
    void copy_classes(const KLN3_gtype_classes& o) override { copy_radius(o); }

protected:
    void reset_radius() { m_radius = 0; }
    void copy_radius(const KLN3_gtype_classes& o) { m_radius = o.radius_class(); }

private:
    int m_radius = 0;
};

class KLN3_API KLN3_point_classes : public virtual KLN3_gtype_classes {
public:
    int point_class() const override { return m_point; }
    void set_point_class(int n) override { m_point = n; }
    void reset_classes() override { reset_point(); }
    void copy_classes(const KLN3_gtype_classes& o) override { copy_point(o); }

protected:
    void reset_point() { m_point = 0; }
    void copy_point(const KLN3_gtype_classes& o) { m_point = o.point_class(); }

private:
    int m_point = 0;
};

class KLN3_API KLN3_line_classes : public virtual KLN3_direction_class {
public:
    int line_class() const override { return m_line; }
    void set_line_class(int n) override { m_line = n; }
    void reset_classes() override
    {
        reset_direction();
        reset_line();
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        copy_direction(o);
        copy_line(o);
    }

protected:
    void reset_line() { m_line = 0; }
    void copy_line(const KLN3_gtype_classes& o) { m_line = o.line_class(); }

private:
    int m_line = 0;
};

class KLN3_API KLN3_plane_classes : public virtual KLN3_direction_class {
public:
    int plane_class() const override { return m_plane; }
    void set_plane_class(int n) override { m_plane = n; }
    void reset_classes() override
    {
        reset_direction();
        reset_plane();
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        copy_direction(o);
        copy_plane(o);
    }

protected:
    void reset_plane() { m_plane = 0; }
    void copy_plane(const KLN3_gtype_classes& o) { m_plane = o.plane_class(); }

private:
    int m_plane = 0;
};

class KLN3_API KLN3_circle_classes : public KLN3_line_classes, public KLN3_plane_classes, public KLN3_radius_class {
public:
    int circle_class() const override { return m_circle; }
    void set_circle_class(int n) override { m_circle = n; }
    void reset_classes() override
    {
        reset_direction();
        reset_line();
        reset_plane();
        reset_radius();
        reset_circle();
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        copy_direction(o);
        copy_line(o);
        copy_plane(o);
        copy_radius(o);
        copy_circle(o);
    }

protected:
    void reset_circle() { m_circle = 0; }
    void copy_circle(const KLN3_gtype_classes& o) { m_circle = o.circle_class(); }

private:
    int m_circle = 0;
};

class KLN3_API KLN3_cylinder_classes : public KLN3_line_classes, public KLN3_radius_class {
public:
    int cylinder_class() const override { return m_cylinder; }
    void set_cylinder_class(int n) override { m_cylinder = n; }
    void reset_classes() override
    {
        reset_direction();
        reset_line();
        reset_radius();
        m_cylinder = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        copy_direction(o);
        copy_line(o);
        copy_radius(o);
        m_cylinder = o.cylinder_class();
    }

private:
    int m_cylinder = 0;
};

class KLN3_API KLN3_sphere_classes : public KLN3_point_classes, public KLN3_radius_class {
public:
    int sphere_class() const override { return m_sphere; }
    void set_sphere_class(int n) override { m_sphere = n; }
    void reset_classes() override
    {
        reset_point();
        reset_radius();
        m_sphere = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        copy_point(o);
        copy_radius(o);
        m_sphere = o.sphere_class();
    }

private:
    int m_sphere = 0;
};

class KLN3_API KLN3_cone_classes : public KLN3_line_classes {
public:
    int cone_class() const override { return m_cone; }
    void set_cone_class(int n) override { m_cone = n; }
    int half_angle_class() const override { return m_half_angle; }
    void set_half_angle_class(int n) override { m_half_angle = n; }
    void reset_classes() override
    {
        reset_direction();
        reset_line();
        m_cone = m_half_angle = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        copy_direction(o);
        copy_line(o);
        m_cone = o.cone_class();
        m_half_angle = o.half_angle_class();
    }

private:
    int m_cone = 0;
    int m_half_angle = 0;
};

class KLN3_API KLN3_torus_classes : public KLN3_circle_classes {
public:
    int torus_class() const override { return m_torus; }
    void set_torus_class(int n) override { m_torus = n; }
    int minor_radius_class() const override { return m_minor_radius; }
    void set_minor_radius_class(int n) override { m_minor_radius = n; }
    void reset_classes() override
    {
        KLN3_circle_classes::reset_classes();
        m_torus = m_minor_radius = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        KLN3_circle_classes::copy_classes(o);
        m_torus = o.torus_class();
        m_minor_radius = o.minor_radius_class();
    }

private:
    int m_torus = 0;
    int m_minor_radius = 0;
};

class KLN3_API KLN3_ellipse_classes : public KLN3_line_classes, public KLN3_plane_classes, public KLN3_radius_class {
public:
    int ellipse_class() const override { return m_ellipse; }
    void set_ellipse_class(int n) override { m_ellipse = n; }
    int minor_radius_class() const override { return m_minor_radius; }
    void set_minor_radius_class(int n) override { m_minor_radius = n; }
    void reset_classes() override
    {
        reset_direction();
        reset_line();
        reset_plane();
        reset_radius();
        m_ellipse = m_minor_radius = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        copy_direction(o);
        copy_line(o);
        copy_plane(o);
        copy_radius(o);
        m_ellipse = o.ellipse_class();
        m_minor_radius = o.minor_radius_class();
    }

private:
    int m_ellipse = 0;
    int m_minor_radius = 0;
};

class KLN3_API KLN3_parametric_curve_classes : public KLN3_plane_classes {
public:
    int parametric_curve_class() const override { return m_curve; }
    void set_parametric_curve_class(int n) override { m_curve = n; }
    void reset_classes() override
    {
        KLN3_plane_classes::reset_classes();
        m_curve = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        KLN3_plane_classes::copy_classes(o);
        m_curve = o.parametric_curve_class();
    }

private:
    int m_curve = 0;
};

class KLN3_API KLN3_linear_pattern_classes : public KLN3_direction_class {
public:
    int linear_pattern_class() const override { return m_pattern; }
    void set_linear_pattern_class(int n) override { m_pattern = n; }
    void reset_classes() override
    {
        KLN3_direction_class::reset_classes();
        m_pattern = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        KLN3_direction_class::copy_classes(o);
        m_pattern = o.linear_pattern_class();
    }

private:
    int m_pattern = 0;
};

class KLN3_API KLN3_circular_pattern_classes : public KLN3_line_classes {
public:
    int circular_pattern_class() const override { return m_pattern; }
    void set_circular_pattern_class(int n) override { m_pattern = n; }
    void reset_classes() override
    {
        KLN3_line_classes::reset_classes();
        m_pattern = 0;
    }
    void copy_classes(const KLN3_gtype_classes& o) override
    {
        KLN3_line_classes::copy_classes(o);
        m_pattern = o.circular_pattern_class();
    }

private:
    int m_pattern = 0;
};

class KLN3_API KLN3_relative_transform_classes : public virtual KLN3_gtype_classes {
public:
    int relative_transform_class() const override { return m_transform; }
    void set_relative_transform_class(int n) override { m_transform = n; }
    void reset_classes() override { m_transform = 0; }
    void copy_classes(const KLN3_gtype_classes& o) override { m_transform = o.relative_transform_class(); }

private:
    int m_transform = 0;
};

// The holder of a geometry kind (null for the kinds from 22 on), owned by
// the caller; all its numbers 0.
KLN3_API KLN3_gtype_classes* KLN3_new_gtype_classes(KLN3_geometry_type type);
// holder takes other's numbers; nothing for a null holder.
KLN3_API void KLN3_copy_gtype_classes(KLN3_gtype_classes* holder, const KLN3_gtype_classes& other);

#endif
