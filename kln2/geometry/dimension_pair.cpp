#include "kln2/geometry/dimension_pair.h"

#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/relations.h"

#include <cmath>

KLN2_dimension_pair::KLN2_dimension_pair(KLN2_geometry* a, KLN2_geometry* b) : first(a), second(b) {}

KLN2_dimension_pair::KLN2_dimension_pair(KLN2_geometry* a, KLN2_geometry* b, KLN2_dimension_data* d) {
    fill(a, b, d, true, 0, 0.0, nullptr, 0, 0);
}

KLN2_dimension_pair::KLN2_dimension_pair(KLN2_geometry* a, KLN2_geometry* b, KLN2_dimension_data* d, bool s,
                                         KLN2_geometry* x) {
    fill(a, b, d, s, 0, 0.0, x, 0, 0);
}

KLN2_dimension_pair::KLN2_dimension_pair(KLN2_geometry* a, KLN2_geometry* b, KLN2_dimension_data* d, bool s,
                                         int selector, double v) {
    fill(a, b, d, s, selector, v, nullptr, 0, 0);
}

KLN2_dimension_pair::KLN2_dimension_pair(KLN2_geometry* a, KLN2_geometry* b, KLN2_dimension_data* d, bool s,
                                         double v, KLN2_geometry* x) {
    fill(a, b, d, s, 0, v, x, 0, 0);
}

KLN2_dimension_pair::KLN2_dimension_pair(KLN2_geometry* a, KLN2_geometry* b, KLN2_dimension_data* d, bool s,
                                         int i1, int i2, double v, KLN2_geometry* x) {
    fill(a, b, d, s, 0, v, x, i1, i2);
}

void KLN2_dimension_pair::fill(KLN2_geometry* a, KLN2_geometry* b, KLN2_dimension_data* d, bool s, int selector,
                               double v, KLN2_geometry* x, int i1, int i2) {
    first = a;
    second = b;
    data = d;
    sense = s;
    end_selector = selector;
    value = v;
    extra = x;
    index_1 = i1;
    index_2 = i2;
    if (d != nullptr) {
        kind = d->kind;
        refresh_flip();
    }
    if ((kind == 0 || kind == 40) && first != nullptr && value < -first->res_linear())
        positive_distance = false;
}

KLN2_dimension_pair::KLN2_dimension_pair(const KLN2_dimension_pair& o)
    : first(o.first), second(o.second), data(o.data), sense(o.sense), end_selector(o.end_selector), extra(o.extra),
      value(o.value), value_a(o.value_a), value_b(o.value_b), flag(o.flag), kind(o.kind), vector(o.vector),
      index_1(o.index_1), index_2(o.index_2), positive_distance(o.positive_distance), flag_a(o.flag_a),
      flag_b(o.flag_b), count(o.count), flag_c(o.flag_c), flag_d(o.flag_d), code_a(o.code_a), code_b(o.code_b),
      second_point(o.second_point), flipped(o.flipped), owned_line(nullptr), flag_e(o.flag_e), flag_f(o.flag_f),
      replaced_second(o.replaced_second), kind_before(o.kind_before) {
    for (int i = 0; i < o.relation_count_; ++i) {
        const KLN2_small_record& r = o.relation(i);
        add_relation(r.pair, r.code);
    }
}

KLN2_dimension_pair::~KLN2_dimension_pair() {
    delete owned_line;
    delete[] relations_;
}

bool KLN2_dimension_pair::d_node_flag_0x40() const {
    return data != nullptr && (data->flags() & KLN2_dimension_data::PAIR_FLAG) != 0;
}

bool KLN2_dimension_pair::is_angular() const {
    return kind == 1 || kind == 4 || kind == 5 || (flag_b && !flag_a);
}

int KLN2_dimension_pair::base_kind() const {
    switch (kind) {
    case 4:
    case 5:
        return 1;
    case 6:
    case 7:
    case 18:
        return 0;
    default:
        return kind;
    }
}

int KLN2_dimension_pair::end_condition_code() const {
    switch (base_kind()) {
    case 0:
        return flag_c ? 9 : 0;
    case 1:
        return 1;
    case 2:
        return 4;
    case 37:
        return 2;
    case 38:
        return 3;
    case 39:
        return first != nullptr && (first->type == 14 || first->type == 15) ? 6 : 5;
    case 44:
        return 11;
    case 45:
        return 10;
    case 61:
        return 7;
    case 62:
        return 8;
    default:
        return 12;
    }
}

KLN2_help_point* KLN2_dimension_pair::help_point_of_first() const {
    return data != nullptr ? data->help_point_on(first) : nullptr;
}

KLN2_help_point* KLN2_dimension_pair::help_point_of_second() const {
    return data != nullptr ? data->help_point_on(second) : nullptr;
}

bool KLN2_dimension_pair::first_has_help_point() const {
    return first != nullptr && first->type != 0 && data != nullptr && data->keeps_help_point_on(first);
}

bool KLN2_dimension_pair::second_has_help_point() const {
    return second != nullptr && second->type != 0 && data != nullptr && data->keeps_help_point_on(second);
}

namespace {

bool parameter_of(const KLN2_help_point* h, const KLN2_geometry* first, double* out) {
    if (h == nullptr || !h->is_help_parameter())
        return false;
    if (out != nullptr)
        *out = h->parameter(first != nullptr ? first->g2_globals : nullptr, true);
    return true;
}

} // namespace

bool KLN2_dimension_pair::help_parameter_of_first(double* out) const {
    return parameter_of(help_point_of_first(), first, out);
}

bool KLN2_dimension_pair::help_parameter_of_second(double* out) const {
    return parameter_of(help_point_of_second(), first, out);
}

bool KLN2_dimension_pair::geometry2_is_circular() const { return KLN2_geometry_is_circular(second); }
int KLN2_dimension_pair::geometry2_kind() const { return second != nullptr ? second->geometry_class() : 0; }
int KLN2_dimension_pair::geometry2_type() const { return second != nullptr ? second->type : 0; }

QTW_vec2 KLN2_dimension_pair::second_position() const {
    return second != nullptr ? second->position() : second_point;
}

void KLN2_dimension_pair::set_second_position(const QTW_vec2& p) {
    second = nullptr;
    second_point = p;
}

bool KLN2_dimension_pair::geometries_valid(bool) const {
    if (first == nullptr || second == nullptr || data == nullptr)
        return true;
    // An angular dimension needs a direction at both ends.
    if (base_kind() == 1)
        return first->is_directed_type() && second->is_directed_type();
    return true;
}

int KLN2_dimension_pair::alignment_state_of_first() const {
    return data != nullptr ? data->alignment_state(first) : 2;
}

int KLN2_dimension_pair::alignment_state_of_second() const {
    return data != nullptr ? data->alignment_state(second) : 2;
}

void KLN2_dimension_pair::update_d_node_flag(bool bit, bool force) {
    if (data == nullptr)
        return;
    const unsigned int flags = data->flags();
    if (!force) {
        if ((flags & KLN2_dimension_data::PAIR_FLAG) == 0)
            return;
        if ((flags & KLN2_dimension_data::PAIR_BIT_FROM_SOURCE) != 0)
            bit = (flags & KLN2_dimension_data::PAIR_BIT_SOURCE) != 0;
    }
    data->set_flags(bit ? (flags | KLN2_dimension_data::FLIPPED) : (flags & ~KLN2_dimension_data::FLIPPED));
    refresh_flip();
}

void KLN2_dimension_pair::update_d_node(int state) {
    if (data == nullptr || first == nullptr)
        return;
    data->set_end_side(state, first->g2_globals->record_sides != 0, 0);
}

void KLN2_dimension_pair::normal(QTW_vec2& out) const {
    out = QTW_vec2(0.0, 0.0);
    if (first == nullptr)
        return;
    if (first->type == 1) {
        out = first->line_direction(true, true).rotated_minus_pi_by_2();
        return;
    }
    if (first->geometry_class() == 3)
        out = first->tangent_at_help_point(help_point_of_first()).rotated_minus_pi_by_2();
}

bool KLN2_dimension_pair::find_relation(const KLN2_dimension_pair* other, KLN2_small_record* out) const {
    for (int i = 0; i < relation_count_; ++i) {
        const KLN2_small_record& r = relation(i);
        if (r.pair == other || (r.pair != nullptr && other != nullptr && r.pair->second == other->second)) {
            if (out != nullptr)
                *out = r;
            return true;
        }
    }
    return false;
}

void KLN2_dimension_pair::add_relation(const KLN2_dimension_pair* other, int code) {
    if (relation_count_ == 0) {
        inline_relation_ = KLN2_small_record{other, code};
        relation_count_ = 1;
        return;
    }
    const int heap_count = relation_count_ - 1;
    if (heap_count == relation_capacity_) {
        const int capacity = relation_capacity_ == 0 ? 4 : 2 * relation_capacity_;
        KLN2_small_record* grown = new KLN2_small_record[capacity];
        for (int i = 0; i < heap_count; ++i)
            grown[i] = relations_[i];
        delete[] relations_;
        relations_ = grown;
        relation_capacity_ = capacity;
    }
    relations_[heap_count] = KLN2_small_record{other, code};
    ++relation_count_;
}

KLN2_dimension_pair KLN2_dimension_pair::reversed() const {
    KLN2_dimension_pair r;
    r.first = second;
    r.second = first;
    r.data = data;
    r.sense = !sense;
    r.end_selector = end_selector;
    r.value = value;
    r.index_1 = index_2;
    r.index_2 = index_1;
    if (data != nullptr) {
        r.kind = data->kind;
        r.refresh_flip();
    }
    return r;
}

void KLN2_dimension_pair::refresh_flip() {
    if (data == nullptr)
        return;
    const unsigned int flags = data->flags();
    flipped = (flags & KLN2_dimension_data::FLIPPED) != 0;
    if ((flags & KLN2_dimension_data::CIRCLE_FLIP) != 0 &&
        KLN2_geometry_is_circular(first) != KLN2_geometry_is_circular(second))
        flipped = !flipped;
}

void KLN2_dimension_pair::convert_internal_kind() {
    kind_before = kind;
    if (kind == 44) {
        replaced_second = second;
        second = extra;
        extra = nullptr;
        kind = 0;
    } else if (kind == 45 && first != nullptr) {
        KLN2_line* line = new KLN2_line(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), first->g2_globals,
                                        first->manager_globals);
        KLN2_midstar_line_terms(second, extra, data != nullptr ? data->end_side(1) : 0, line);
        delete owned_line;
        owned_line = line;
        replaced_second = second;
        second = line;
        extra = nullptr;
        kind = 6;
        value = 0.0;
    }
}

void KLN2_midstar_line_terms(const KLN2_geometry* a, const KLN2_geometry* b, int side, KLN2_geometry* line) {
    if (a == nullptr || b == nullptr || line == nullptr)
        return;
    if (a->type == 0 && b->type == 0) {
        const QTW_vec2 p1 = a->point_position(true);
        const QTW_vec2 p2 = b->point_position(true);
        line->set_line(0.5 * (p1 + p2), (p2 - p1).normalised().rotated_minus_pi_by_2());
        return;
    }
    if (a->type == 1 && b->type == 1) {
        const QTW_vec2 d1 = a->line_direction(true, true);
        QTW_vec2 d2 = b->line_direction(true, true);
        QTW_vec2 crossing(0.0, 0.0);
        if (a->line_intersection(b, &crossing)) {
            line->set_line(crossing, (side == 0 ? d1 + d2 : d1 - d2).normalised());
            return;
        }
        const QTW_vec2 p1 = a->line_point(true);
        const QTW_vec2 n = d1.rotated_minus_pi_by_2();
        const QTW_vec2 foot = p1 + ((b->line_point(true) - p1) % n) * n;
        line->set_line(0.5 * (p1 + foot), d1);
    }
}
