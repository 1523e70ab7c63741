#ifndef KLN3_NODES_PLANAR_ANGLE_LOOP_H
#define KLN3_NODES_PLANAR_ANGLE_LOOP_H

// Planar angle loops. The signed planar angles of the steps of a loop, all
// taken about one axis direction, sum to a multiple of a full turn: an angle
// dimension on such a loop is implied by the others and removes no freedom.
// A step of a loop is a planar angle object: an angle dimension walked from
// one end to the other, or two fixed geometries.

class KLN3_d_node;
class KLN3_g_node;
class KLN3_h_node;

// One step of a planar angle loop, from its first geometry to its second,
// about its axis; the sign says whether that axis points along the loop's
// axis (+1) or against it (-1).
class KLN3_planar_angle {
public:
    KLN3_planar_angle() = default;
    KLN3_planar_angle(const KLN3_planar_angle&) = delete;
    KLN3_planar_angle& operator=(const KLN3_planar_angle&) = delete;
    virtual ~KLN3_planar_angle() = default;

    // The signed angle of the step.
    virtual double angle();
    // The axis the step is measured about, or null.
    virtual KLN3_g_node* axis() { return axis_; }
    virtual KLN3_g_node* first_geometry() = 0;
    virtual KLN3_g_node* second_geometry() = 0;

    int sign() const { return sign_; }
    // The sign of axis a against the loop's axis.
    void set_sign_against(KLN3_g_node* loop_axis);
    void set_axis(KLN3_g_node* a) { axis_ = a; }

protected:
    // The step's angle when its two geometries are not parallel.
    virtual double unparallel_angle() = 0;
    // The measured angle from the first geometry to the second about the
    // axis.
    double measured_angle();

    KLN3_g_node* axis_ = nullptr;
    int sign_ = 1;
};

// An angle dimension walked from the end of one of its half-bonds to the
// other end. Walked from its second end its angle turns the other way.
class KLN3_ext_planar_angle : public KLN3_planar_angle {
public:
    explicit KLN3_ext_planar_angle(KLN3_h_node* h) : h_(h) {}
    KLN3_g_node* axis() override;
    KLN3_g_node* first_geometry() override;
    KLN3_g_node* second_geometry() override;
    KLN3_h_node* half_bond() const { return h_; }

protected:
    double unparallel_angle() override;

private:
    KLN3_h_node* h_;
};

// Two geometries related by something other than a dimension.
class KLN3_int_planar_angle : public KLN3_planar_angle {
public:
    KLN3_int_planar_angle(KLN3_g_node* first, KLN3_g_node* second) : first_(first), second_(second) {}
    KLN3_g_node* first_geometry() override { return first_; }
    KLN3_g_node* second_geometry() override { return second_; }

protected:
    double unparallel_angle() override { return measured_angle() * sign(); }

private:
    KLN3_g_node* first_;
    KLN3_g_node* second_;
};

// Two fixed geometries.
class KLN3_fixed_planar_angle : public KLN3_int_planar_angle {
public:
    using KLN3_int_planar_angle::KLN3_int_planar_angle;
};

#endif
