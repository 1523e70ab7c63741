#ifndef KLN2_GEOMETRY_CYCLE_COUNTER_H
#define KLN2_GEOMETRY_CYCLE_COUNTER_H

// A counter that runs from 1 to its period and round again.
class KLN2_cycle_counter {
public:
    // Position, start and the spare field 1; a period of 0 means 10.
    explicit KLN2_cycle_counter(int period) : period_(period != 0 ? period : 10) {}

    double fraction() const { return static_cast<double>(position_) / period_; }
    // One on, minus the period when that passes it; answers the new position.
    int advance() {
        position_ += 1;
        if (position_ > period_)
            position_ -= period_;
        return position_;
    }
    void reset(int period) {
        position_ = 1;
        period_ = period;
    }
    // Start and position become p; answers the previous start.
    int restart_at(int p) {
        const int previous = start_;
        start_ = p;
        position_ = p;
        return previous;
    }
    // The new period; the position p modulo it, or 1 when that is 0.
    void set_period(int period, int p) {
        period_ = period;
        position_ = period != 0 ? p % period : 0;
        if (position_ == 0)
            position_ = 1;
    }
    void rewind() { position_ = start_; }

    int position() const { return position_; }
    int period() const { return period_; }
    int start() const { return start_; }
    int flag() const { return flag_; }

private:
    int position_ = 1;
    int period_;
    int start_ = 1;
    int flag_ = 1;
};

#endif
