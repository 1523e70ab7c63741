#include "kln2/util/box2.h"

#include "kln2/util/cir2.h"

#include <algorithm>

namespace {

// Infinity in model units.
constexpr double box_infinity = 1e6;

}  // namespace

QTW_box2::QTW_box2(const QTW_vec2& a, const QTW_vec2& b)
{
    reset();
    take_min_max(a.x, a.y, b.x, b.y);
}

QTW_box2::QTW_box2(double x1, double y1, double x2, double y2, const QTW_resolution& res)
{
    set_box(x1, y1, x2, y2, res);
}

void QTW_box2::set_box(double x1, double y1, double x2, double y2, const QTW_resolution& res)
{
    const double h = res.resabs() / 2.0;
    x_min_ = x1 - h;
    x_max_ = x2 + h;
    y_min_ = y1 - h;
    y_max_ = y2 + h;
    valid_ = true;
}

void QTW_box2::set_box(double x, double y, const QTW_resolution& res)
{
    set_box(x, y, x, y, res);
}

void QTW_box2::reset()
{
    x_min_ = box_infinity;
    x_max_ = -box_infinity;
    y_min_ = box_infinity;
    y_max_ = -box_infinity;
    valid_ = false;
}

void QTW_box2::set_infinite()
{
    x_min_ = -box_infinity;
    x_max_ = box_infinity;
    y_min_ = -box_infinity;
    y_max_ = box_infinity;
    valid_ = true;
}

void QTW_box2::take_min_max(double x1, double y1, double x2, double y2)
{
    x_min_ = std::min(x_min_, std::min(x1, x2));
    x_max_ = std::max(x_max_, std::max(x1, x2));
    y_min_ = std::min(y_min_, std::min(y1, y2));
    y_max_ = std::max(y_max_, std::max(y1, y2));
    valid_ = true;
}

void QTW_box2::add(const QTW_vec2& p) { take_min_max(p.x, p.y, p.x, p.y); }

void QTW_box2::extend_box(const QTW_vec2& p, const QTW_resolution& res)
{
    extend_box(p.x, p.y, res);
}

void QTW_box2::extend_box(double x, double y, const QTW_resolution& res)
{
    const double h = res.resabs() / 2.0;
    take_min_max(x - h, y - h, x + h, y + h);
}

void QTW_box2::extend_box(const QTW_cir2& c, const QTW_resolution& res)
{
    const double h = c.radius + res.resabs() / 2.0;
    take_min_max(c.centre.x - h, c.centre.y - h, c.centre.x + h, c.centre.y + h);
}

void QTW_box2::extend_box(const QTW_box2& b)
{
    // Bound by bound, so that an unset (inverted) b changes nothing.
    x_min_ = std::min(x_min_, b.x_min_);
    x_max_ = std::max(x_max_, b.x_max_);
    y_min_ = std::min(y_min_, b.y_min_);
    y_max_ = std::max(y_max_, b.y_max_);
    valid_ = true;
}

void QTW_box2::extend_box(double d)
{
    x_min_ -= d;
    x_max_ += d;
    y_min_ -= d;
    y_max_ += d;
}

void QTW_box2::extend_box(const QTW_resolution& res) { extend_box(res.resabs() / 2.0); }

QTW_box2& QTW_box2::operator+=(const QTW_box2& b)
{
    if (!valid_) {
        if (b.valid_)
            *this = b;
        return *this;
    }
    if (b.valid_)
        extend_box(b);
    return *this;
}

QTW_box2 operator+(const QTW_box2& a, const QTW_box2& b)
{
    QTW_box2 r(a);
    r += b;
    return r;
}

QTW_box2& QTW_box2::operator*=(double f)
{
    if (!valid_)
        return *this;
    const QTW_vec2 c = centre();
    const double hw = f * width() / 2.0;
    const double hh = f * height() / 2.0;
    x_min_ = c.x - hw;
    x_max_ = c.x + hw;
    y_min_ = c.y - hh;
    y_max_ = c.y + hh;
    return *this;
}

bool QTW_box2::set_intersect_box(const QTW_box2& a, const QTW_box2& b)
{
    if (a.x_min_ > b.x_max_ || b.x_min_ > a.x_max_ || a.y_min_ > b.y_max_ || b.y_min_ > a.y_max_) {
        reset();
        return false;
    }
    const double x0 = std::max(a.x_min_, b.x_min_);
    const double x1 = std::min(a.x_max_, b.x_max_);
    const double y0 = std::max(a.y_min_, b.y_min_);
    const double y1 = std::min(a.y_max_, b.y_max_);
    x_min_ = x0;
    x_max_ = x1;
    y_min_ = y0;
    y_max_ = y1;
    valid_ = true;
    return true;
}

void QTW_box2::square_box()
{
    const double w = width();
    const double h = height();
    if (w < h) {
        const double g = (h - w) / 2.0;
        x_min_ -= g;
        x_max_ += g;
    } else {
        const double g = (w - h) / 2.0;
        y_min_ -= g;
        y_max_ += g;
    }
}

bool QTW_box2::contains(const QTW_vec2& p, const QTW_resolution& res) const
{
    const double r = res.resabs();
    return x_min_ - r < p.x && p.x < x_max_ + r && y_min_ - r < p.y && p.y < y_max_ + r;
}

bool QTW_box2::contains_exact(const QTW_vec2& p) const
{
    return x_min_ <= p.x && p.x <= x_max_ && y_min_ <= p.y && p.y <= y_max_;
}

bool QTW_box2::contains_box(const QTW_box2& b, const QTW_resolution& res) const
{
    const double r = res.resabs();
    return b.x_min_ - x_min_ > r && x_max_ - b.x_max_ > r && b.y_min_ - y_min_ > r &&
           y_max_ - b.y_max_ > r;
}

bool QTW_box2::almost_contains_box(const QTW_box2& b, const QTW_resolution& res) const
{
    const double r = -res.resabs();
    return b.x_min_ - x_min_ > r && x_max_ - b.x_max_ > r && b.y_min_ - y_min_ > r &&
           y_max_ - b.y_max_ > r;
}

bool QTW_box2::intersect_box(const QTW_box2& b) const
{
    return x_max_ > b.x_min_ && b.x_max_ > x_min_ && y_max_ > b.y_min_ && b.y_max_ > y_min_;
}

bool QTW_box2::intersect_point(double x, double y) const
{
    return x_min_ < x && x < x_max_ && y_min_ < y && y < y_max_;
}

bool QTW_box2::intersect_vec(const QTW_vec2& p) const { return intersect_point(p.x, p.y); }

QTW_vec2 QTW_box2::centre() const
{
    return QTW_vec2((x_min_ + x_max_) / 2.0, (y_min_ + y_max_) / 2.0);
}

double QTW_box2::max_side() const { return std::max(width(), height()); }
double QTW_box2::min_side() const { return std::min(width(), height()); }

double QTW_box2::diagonal_length() const { return QTW_root_of_sum_squares(width(), height()); }
