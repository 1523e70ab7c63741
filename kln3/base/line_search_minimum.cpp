#include "kln3/base/line_search_minimum.h"

#include <algorithm>
#include <cmath>

namespace {
// The golden section: the fraction of the larger side a golden step covers.
constexpr double golden = 0.6180339887498949;
} // namespace

KLN3_line_search_minimum::~KLN3_line_search_minimum() = default;

bool KLN3_line_search_minimum::minimise(int max_iterations)
{
    if (!bracket(&a_, &fa_, &b_, &fb_))
        return false;
    if (fa_ > fb_)
        return true;
    tol_ = tolerance();
    if (tol_ > std::fabs(b_ - a_))
        return true;

    // Halve the full step until the function falls below its start value,
    // remembering the longest step at which it merely equals it.
    x_ = b_;
    fx_ = evaluate(b_);
    double best_equal = -1.0;
    int halvings = 0;
    for (; halvings < max_iterations; ++halvings) {
        if (fx_ < fa_)
            break;
        if (fx_ == fa_)
            best_equal = std::max(best_equal, x_);
        x_ = x_ / 2;
        fx_ = evaluate(x_);
    }

    if (fx_ < fa_) {
        u_ = v_ = w_ = x_;
        fu_ = fv_ = fw_ = fx_;
        for (int i = halvings; i < max_iterations; ++i) {
            step();
            if (std::max(std::fabs(a_ - x_), std::fabs(b_ - x_)) < 2 * tol_)
                break;
        }
        // The last evaluation must be at the best point.
        if (std::fabs(u_ - x_) > tol_)
            evaluate(x_);
    } else if (best_equal >= 0) {
        x_ = best_equal;
        fx_ = evaluate(best_equal);
    }
    return true;
}

void KLN3_line_search_minimum::step()
{
    bool parabolic = false;
    if (std::fabs(x_ - w_) > tol_ && std::fabs(x_ - v_) > tol_ && std::fabs(w_ - v_) > tol_) {
        const double p = (fx_ - fv_) * (x_ - w_) - (fx_ - fw_) * (x_ - v_);
        if (p != 0.0) {
            const double t = x_ - ((x_ - w_) * (x_ - w_) * (fx_ - fv_) -
                                   (x_ - v_) * (x_ - v_) * (fx_ - fw_)) / 2 / p;
            if (a_ < t && t < b_) {
                parabolic = true;
                u_ = t;
                // Keep the trial at least tol away from the ends and from x.
                if (std::fabs(u_ - a_) < tol_)
                    u_ = a_ + tol_;
                else if (std::fabs(u_ - b_) < tol_)
                    u_ = b_ - tol_;
                else if (std::fabs(u_ - x_) < tol_)
                    u_ = std::fabs(b_ - x_) < std::fabs(a_ - x_) ? x_ - tol_ : x_ + tol_;
            }
        }
    }
    if (!parabolic) {
        if (std::fabs(a_ - x_) <= std::fabs(b_ - x_))
            u_ = x_ + golden * std::fabs(b_ - x_);
        else
            u_ = a_ + golden * std::fabs(a_ - x_);
    }

    fu_ = evaluate(u_);

    if (fu_ <= fx_) {
        if (a_ < v_ && v_ < u_) {
            a_ = v_;
            fa_ = fv_;
        }
        if (a_ < w_ && w_ < u_) {
            a_ = w_;
            fa_ = fw_;
        }
        if (u_ < v_ && v_ < b_) {
            b_ = v_;
            fb_ = fv_;
        }
        if (u_ < w_ && w_ < b_) {
            b_ = w_;
            fb_ = fw_;
        }
        v_ = w_;
        fv_ = fw_;
        w_ = x_;
        fw_ = fx_;
        x_ = u_;
        fx_ = fu_;
    } else {
        if (fu_ <= fw_) {
            v_ = w_;
            fv_ = fw_;
            w_ = u_;
            fw_ = fu_;
        }
        if (u_ < x_) {
            a_ = u_;
            fa_ = fu_;
        } else {
            b_ = u_;
            fb_ = fu_;
        }
    }
}
