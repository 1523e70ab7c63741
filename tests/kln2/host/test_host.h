#ifndef KLN2_TESTS_HOST_TEST_HOST_H
#define KLN2_TESTS_HOST_TEST_HOST_H

// The kln2lib test host, shared by every 2D test: an in-memory model of
// points, lines, circles, ellipses and dimensions behind a host callback
// table, with sinks that record what the solver tells the host (transforms,
// new radii, statuses, erased nodes, debug messages), an abort switch and a
// task runner that runs task arrays serially or on a small thread pool.
//
// The application pointer of a geometry or dimension is the address of its
// record; the application pointer of the system should be the host itself
// (`application()`), which the abort, task and message callbacks receive.
// Header only, so that any test program can include it.

#include "kln2_frustum.h"

#include <atomic>
#include <cmath>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kln2_test {

class test_host;

struct host_geometry {
    test_host* host = nullptr;
    KLN_g_type type = KLN_POINT;
    // Point position, line base point, circle or ellipse centre.
    double x = 0.0;
    double y = 0.0;
    // Line or ellipse major-axis direction.
    double dx = 1.0;
    double dy = 0.0;
    // Circle radius or ellipse major radius; ellipse minor radius.
    double r1 = 0.0;
    double r2 = 0.0;
    // Every transform the solver handed back for this geometry.
    std::vector<std::vector<double>> transforms;
    int status = -1;
};

struct host_dimension {
    test_host* host = nullptr;
    KLN_d_type type = KLN_DISTANCE;
    double value = 0.0;
    int status = -1;
};

struct host_message {
    KLN_debug_message_type kind;
    std::string message;
    std::string detail;
    // Arrived through the callback that carries the application pointer.
    bool with_application;
};

class test_host {
public:
    enum class task_mode { not_registered, serial, pool };
    // Runs task `index` of a task array handed to run_multiple_tasks; the
    // public handle's run_single_task in a full system.
    using task_runner = std::function<KLN_task_outcome(void* tasks, int index)>;

    test_host() { last() = this; }
    ~test_host() {
        if (last() == this)
            last() = nullptr;
    }
    test_host(const test_host&) = delete;
    test_host& operator=(const test_host&) = delete;

    void* application() { return this; }

    // --- The in-memory model ------------------------------------------------
    void* add_point(double x, double y) {
        host_geometry& g = add(KLN_POINT);
        g.x = x;
        g.y = y;
        return &g;
    }
    void* add_line(double x, double y, double dx, double dy) {
        host_geometry& g = add(KLN_LINE);
        g.x = x;
        g.y = y;
        g.dx = dx;
        g.dy = dy;
        return &g;
    }
    void* add_circle(double x, double y, double radius) {
        host_geometry& g = add(KLN_CIRCLE);
        g.x = x;
        g.y = y;
        g.r1 = radius;
        return &g;
    }
    void* add_ellipse(double x, double y, double dx, double dy, double major, double minor) {
        host_geometry& g = add(KLN_ELLIPSE);
        g.x = x;
        g.y = y;
        g.dx = dx;
        g.dy = dy;
        g.r1 = major;
        g.r2 = minor;
        return &g;
    }
    void* add_dimension(KLN_d_type type, double value) {
        dimensions_.emplace_back();
        host_dimension& d = dimensions_.back();
        d.host = this;
        d.type = type;
        d.value = value;
        return &d;
    }
    static host_geometry& geometry(void* g) { return *static_cast<host_geometry*>(g); }
    static host_dimension& dimension(void* d) { return *static_cast<host_dimension*>(d); }

    // --- Sinks ----------------------------------------------------------------
    std::vector<host_message> messages;
    std::vector<std::pair<KLN_node_type, void*>> erased;
    int abort_questions = 0;
    int tasks_runs = 0;

    // --- Abort ----------------------------------------------------------------
    // The answer to the abort question; `abort_after` questions answered
    // false first when it is positive.
    bool abort_answer = false;
    int abort_after = 0;

    // --- Tasks ----------------------------------------------------------------
    task_mode mode = task_mode::serial;
    int pool_threads = 4;
    task_runner runner;

    // The callback table of this host, every slot that it implements filled.
    KLN_frustum_functions table() const {
        KLN_frustum_functions t{};
        t.g_identify = [](void* g) { return geometry(g).type; };
        t.point_point = [](double* p, void* g) { get_point(p, geometry(g)); };
        t.line_point = [](double* p, void* g) { get_point(p, geometry(g)); };
        t.line_direction = [](double* d, void* g) { get_direction(d, geometry(g)); };
        t.circle_center = [](double* p, void* g) { get_point(p, geometry(g)); };
        t.circle_radius = [](void* g) { return geometry(g).r1; };
        t.ellipse_center = [](double* p, void* g) { get_point(p, geometry(g)); };
        t.ellipse_direction = [](double* d, void* g) { get_direction(d, geometry(g)); };
        t.ellipse_major_radius = [](void* g) { return geometry(g).r1; };
        t.ellipse_minor_radius = [](void* g) { return geometry(g).r2; };
        t.dimension_type = [](void* d) { return dimension(d).type; };
        t.dimension_value = [](void* d) { return dimension(d).value; };
        t.transform = [](KLN_const_matrix3 m, void* g) { apply_transform(geometry(g), m); };
        t.set_radius = [](double r, void* g) { geometry(g).r1 = r; };
        t.set_major_radius = [](double r, void* g) { geometry(g).r1 = r; };
        t.set_minor_radius = [](double r, void* g) { geometry(g).r2 = r; };
        t.g_status = [](g_node_status, g_node_status s, void* g) { geometry(g).status = s; };
        t.d_status = [](d_node_status, d_node_status s, void* d) { dimension(d).status = s; };
        t.erased_node = [](KLN_node_type kind, void*, void* application) {
            if (test_host* h = last())
                h->erased.emplace_back(kind, application);
        };
        t.abort_kln = [](void* application) { return static_cast<test_host*>(application)->ask_abort(); };
        if (mode != task_mode::not_registered)
            t.run_multiple_tasks = [](void* application, int count, void* tasks) {
                return static_cast<test_host*>(application)->run_tasks(count, tasks);
            };
        t.integration_debug_message = [](void* application, KLN_debug_message_type kind, const char* message,
                                         const char* detail) {
            static_cast<test_host*>(application)->record_message(kind, message, detail, true);
        };
        return t;
    }

    // The deprecated message callback, which carries no application pointer:
    // it records into the host made last.
    static void deprecated_debug_message(KLN_debug_message_type kind, const char* message, const char* detail) {
        if (test_host* h = last())
            h->record_message(kind, message, detail, false);
    }
    // The deprecated abort callback, likewise.
    static int deprecated_abort() {
        test_host* h = last();
        return h != nullptr ? h->ask_abort() : 0;
    }

    int ask_abort() {
        ++abort_questions;
        if (abort_after > 0) {
            --abort_after;
            return 0;
        }
        return abort_answer ? 1 : 0;
    }

    // Runs the tasks of an array: serially, or spread over a small pool of
    // threads that take task indices from a shared counter. Without a runner
    // the host asks the caller to run them itself.
    KLN_f_outcome run_tasks(int count, void* tasks) {
        ++tasks_runs;
        if (mode == task_mode::not_registered || !runner)
            return KLN_F_OUTCOME_NOT_IMPLEMENTED;
        std::atomic<bool> failed{false};
        if (mode == task_mode::serial || pool_threads <= 1) {
            for (int i = 0; i < count; ++i)
                if (runner(tasks, i) != KLN_TASK_OUTCOME_OK)
                    failed = true;
        } else {
            std::atomic<int> next{0};
            std::vector<std::thread> workers;
            for (int t = 0; t < pool_threads; ++t)
                workers.emplace_back([&] {
                    for (int i = next++; i < count; i = next++)
                        if (runner(tasks, i) != KLN_TASK_OUTCOME_OK)
                            failed = true;
                });
            for (std::thread& w : workers)
                w.join();
        }
        return failed ? KLN_F_OUTCOME_ERROR : KLN_F_OUTCOME_OK;
    }

    void record_message(KLN_debug_message_type kind, const char* message, const char* detail, bool with_app) {
        std::lock_guard<std::mutex> lock(mutex_);
        messages.push_back({kind, message != nullptr ? message : "", detail != nullptr ? detail : "", with_app});
    }

    static test_host*& last() {
        static test_host* host = nullptr;
        return host;
    }

private:
    host_geometry& add(KLN_g_type type) {
        geometries_.emplace_back();
        host_geometry& g = geometries_.back();
        g.host = this;
        g.type = type;
        return g;
    }
    static void get_point(double* p, const host_geometry& g) {
        p[0] = g.x;
        p[1] = g.y;
    }
    static void get_direction(double* d, const host_geometry& g) {
        d[0] = g.dx;
        d[1] = g.dy;
    }
    // Moves the geometry by a matrix record (c, s, tx; -s, c, ty; 0, 0, 1):
    // a point p goes to (c px + s py + tx, -s px + c py + ty).
    static void apply_transform(host_geometry& g, KLN_const_matrix3 m) {
        g.transforms.push_back({m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]});
        const double x = m[0][0] * g.x + m[0][1] * g.y + m[0][2];
        const double y = m[1][0] * g.x + m[1][1] * g.y + m[1][2];
        const double dx = m[0][0] * g.dx + m[0][1] * g.dy;
        const double dy = m[1][0] * g.dx + m[1][1] * g.dy;
        g.x = x;
        g.y = y;
        g.dx = dx;
        g.dy = dy;
    }

    std::deque<host_geometry> geometries_;
    std::deque<host_dimension> dimensions_;
    std::mutex mutex_;
};

} // namespace kln2_test

#endif
