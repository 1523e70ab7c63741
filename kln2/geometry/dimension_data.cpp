#include "kln2/geometry/dimension_data.h"

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"

KLN2_dimension_data::KLN2_dimension_data(const KLN2_dimension_data& other) : KLN2_dimension_base(other.kind) {
    init(other);
}

KLN2_dimension_data::~KLN2_dimension_data() {
    for (end_record& e : ends_)
        delete e.help_point;
    delete dimension_;
}

void KLN2_dimension_data::init(int k, double v, void* owner) {
    for (end_record& e : ends_) {
        delete e.help_point;
        e = end_record();
    }
    kind = k;
    value_ = v;
    owner_ = owner;
    end_sides_[0] = end_sides_[1] = 0;
    flags_ = 0;
}

void KLN2_dimension_data::init(const KLN2_dimension_data& other) {
    if (this == &other)
        return;
    for (int i = 0; i < 2; ++i) {
        delete ends_[i].help_point;
        ends_[i] = other.ends_[i];
        ends_[i].help_point = other.ends_[i].help_point != nullptr ? other.ends_[i].help_point->clone() : nullptr;
    }
    kind = other.kind;
    value_ = other.value_;
    owner_ = other.owner_;
    end_sides_[0] = other.end_sides_[0];
    end_sides_[1] = other.end_sides_[1];
    flags_ = other.flags_;
    delete dimension_;
    dimension_ = other.dimension_ != nullptr ? other.dimension_->clone() : nullptr;
}

bool KLN2_dimension_data::get_help_position(const KLN2_geometry* g, QTW_vec2* out) const {
    const KLN2_help_point* h = g != nullptr ? help_point_on(g) : nullptr;
    if (h == nullptr || out == nullptr)
        return false;
    h->position(*out, g->g2_globals, true);
    return true;
}

KLN2_help_point* KLN2_dimension_data::help_point_on(const KLN2_geometry* g) const {
    if (g == nullptr)
        return nullptr;
    for (const end_record& e : ends_)
        if (e.geometry == g && e.help_point != nullptr)
            return e.help_point;
    return nullptr;
}

void KLN2_dimension_data::set_help_point(KLN2_geometry* g, KLN2_help_point* h) {
    for (end_record& e : ends_)
        if (e.geometry == g && e.help_point != nullptr) {
            if (e.help_point != h)
                delete e.help_point;
            e.help_point = h;
            return;
        }
    for (end_record& e : ends_)
        if (e.help_point == nullptr) {
            e.geometry = g;
            e.help_point = h;
            return;
        }
}

int KLN2_dimension_data::alignment_state(const KLN2_geometry* g) const {
    for (const end_record& e : ends_)
        if (e.aligned == g && g != nullptr)
            return e.alignment;
    return 2;
}

void KLN2_dimension_data::set_alignment_state(KLN2_geometry* g, int state) {
    for (end_record& e : ends_)
        if (e.aligned == g) {
            e.alignment = state;
            return;
        }
    for (end_record& e : ends_)
        if (e.aligned == nullptr) {
            e.aligned = g;
            e.alignment = state;
            return;
        }
}

void KLN2_dimension_data::set_dimension(KLN2_dimension* d) {
    if (d != dimension_)
        delete dimension_;
    dimension_ = d;
    if (d != nullptr)
        value_ = d->value;
}

void KLN2_dimension_data::delete_dimension() {
    delete dimension_;
    dimension_ = nullptr;
}

void KLN2_dimension_data::ensure_dimension() {
    if (dimension_ == nullptr)
        dimension_ = new KLN2_dimension(kind, 0.0);
}

void KLN2_dimension_data::set_value(double v) {
    if (dimension_ != nullptr)
        dimension_->value = v;
    value_ = v;
}

bool update_help_point(const KLN2_geometry* g, const KLN2_dimension_data* data, KLN2_help_point* help_point) {
    if (g == nullptr || data == nullptr || help_point == nullptr)
        return false;
    const KLN2_help_point* kept = data->help_point_on(g);
    if (kept == nullptr)
        return false;
    help_point->assign_from(g->g2_globals, kept);
    return true;
}
