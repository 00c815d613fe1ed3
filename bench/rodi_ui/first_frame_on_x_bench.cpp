// The program's first frame on a real X server, as a cashier sees it: from
// the spawn of `pos_app` (a new machine's folders, nobody signed in, so the
// first frame is the splash) to the first pixels the X server draws into its
// window, beside a bare Qt window (this program itself, run with
// --bare-window) spawned and watched the same way as the anchor.
//
// The watcher is an X client of its own on a private Xvfb (1366 x 768 x 24,
// no window manager): it listens for the windows made on the root, puts a
// damage watch on each, and takes the first damage report of a mapped
// window as its first frame. So the time counts everything the program
// does before its first frame: loading and relocating the libraries, its
// start-up work, and the drawing itself.
//
// Counters, in milliseconds, medians over the iterations with min and max:
// - program_frame_ms / bare_frame_ms: spawn to the first frame;
// - program_map_ms / bare_map_ms: spawn to the window's mapping;
// - frame_over_bare_ms: the program's median minus the bare window's.
// BM_FirstFrameOnX/1 starts the program each time on folders it used
// before (its database made and upgraded by the first start), as a till's
// every start after the first.
//
// Without Xvfb on the path the program says so and measures nothing.
//   build/release/bench/rodi_first_frame_x_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench_smoke.h"

extern char** environ;

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

std::string selfPath() {
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), std::size_t(length)) : std::string();
}

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all(path);
    for (std::size_t from = 0; from <= all.size();) {
        const std::size_t to = std::min(all.find(':', from), all.size());
        const std::string candidate = all.substr(from, to - from) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        from = to + 1;
    }
    return false;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's own output is not what is measured.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A private Xvfb and the watcher's connection to it.
class PrivateX {
public:
    PrivateX() {
        int ready[2];
        if (pipe(ready) != 0) return;
        const std::string fd = std::to_string(ready[1]);
        // -displayfd: the server picks a free display and writes its number
        // when it accepts clients, so nothing waits on a guess.
        std::vector<std::string> argv{"Xvfb", "-displayfd", fd, "-screen", "0", "1366x768x24", "-nolisten", "tcp"};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&server_, "Xvfb", &actions, nullptr, args.data(), envp.data()) != 0) server_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ready[1]);
        std::string number;
        char c = 0;
        pollfd wait{ready[0], POLLIN, 0};
        while (server_ > 0 && poll(&wait, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) {
            error = "Xvfb did not start";
            return;
        }
        display = ":" + number;
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) {
            error = "no connection to Xvfb";
            return;
        }
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) {
            error = "the X server has no DAMAGE extension";
            return;
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
    }

    ~PrivateX() {
        if (connection_) xcb_disconnect(connection_);
        stop(server_);
    }

    struct Start {
        std::optional<double> mappedMs, frameMs;
    };

    // Spawns argv and watches its windows until the first frame (or 30 s).
    Start watch(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        drain();
        Start start;
        std::set<xcb_window_t> made, mapped;
        const double spawned = monotonicMs();
        const pid_t child = spawn(argv, env);
        if (child < 0) return start;
        const int fd = xcb_get_file_descriptor(connection_);
        while (!start.frameMs && monotonicMs() - spawned < 30000) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                pollfd wait{fd, POLLIN, 0};
                if (poll(&wait, 1, 100) < 0 || xcb_connection_has_error(connection_)) break;
                continue;
            }
            const double at = monotonicMs() - spawned;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                made.insert(created->window);
                // Input-only windows refuse the watch; the error is dropped.
                xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection_);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* shown = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (made.count(shown->window)) {
                    mapped.insert(shown->window);
                    if (!start.mappedMs) start.mappedMs = at;
                }
            } else if (type == damageEvent_) {
                const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (mapped.count(drawn->drawable)) start.frameMs = at;
            }
            free(event);
        }
        stop(child);
        return start;
    }

    std::string display, error;

private:
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) free(event);
    }

    pid_t server_ = -1;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageEvent_ = 0;
};

PrivateX& privateX() {
    static PrivateX x;
    return x;
}

// The child's environment: the private display, the X platform, and a home of
// the run's own so the program starts on a new machine's folders; the back
// office is this machine's ("dev": loopback addresses only).
std::vector<std::string> childEnvironment(const QString& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const auto name = entry.substr(0, entry.find('='));
        if (name == "DISPLAY" || name == "QT_QPA_PLATFORM" || name == "HOME" || name.rfind("XDG_", 0) == 0 ||
            name == "SELLORY_ENVIRONMENT") {
            continue;
        }
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + privateX().display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("HOME=" + home.toStdString());
    env.push_back("XDG_RUNTIME_DIR=" + home.toStdString() + "/run");
    env.push_back("SELLORY_ENVIRONMENT=dev");
    return env;
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Samples {
    std::vector<double> frame, map;
};

// One start of argv on a home: a new one each time, or one kept over the run.
bool sample(const std::vector<std::string>& argv, bool keepFolders, QTemporaryDir& kept, Samples& into,
            std::string& failure) {
    QTemporaryDir fresh;
    const QString home = keepFolders ? kept.path() : fresh.path();
    QDir(home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
    const auto start = privateX().watch(argv, childEnvironment(home));
    if (!start.frameMs) {
        failure = "no frame of " + argv[0] + " in 30 s";
        return false;
    }
    into.frame.push_back(*start.frameMs);
    into.map.push_back(start.mappedMs.value_or(-1));
    return true;
}

void BM_FirstFrameOnX(benchmark::State& state) {
    const bool keepFolders = state.range(0) == 1;
    const std::vector<std::string> program{POS_APP_PROGRAM};
    const std::vector<std::string> bare{selfPath(), "--bare-window"};
    QTemporaryDir kept;
    Samples programs, bares;
    std::string failure;
    // The kept folders are made by a start before the timed ones.
    if (keepFolders) {
        Samples first;
        sample(program, true, kept, first, failure);
    }
    for (auto _ : state) {
        // Alternated, so both see the machine's same moments.
        if (!sample(bare, false, kept, bares, failure) || !sample(program, keepFolders, kept, programs, failure)) {
            state.SkipWithError(failure.c_str());
            break;
        }
        state.SetIterationTime(programs.frame.back() / 1e3);
    }
    if (programs.frame.empty()) return;
    const auto [programMin, programMax] = std::minmax_element(programs.frame.begin(), programs.frame.end());
    const auto [bareMin, bareMax] = std::minmax_element(bares.frame.begin(), bares.frame.end());
    state.counters["program_frame_ms"] = median(programs.frame);
    state.counters["program_frame_min_ms"] = *programMin;
    state.counters["program_frame_max_ms"] = *programMax;
    state.counters["program_map_ms"] = median(programs.map);
    state.counters["bare_frame_ms"] = median(bares.frame);
    state.counters["bare_frame_min_ms"] = *bareMin;
    state.counters["bare_frame_max_ms"] = *bareMax;
    state.counters["bare_map_ms"] = median(bares.map);
    state.counters["frame_over_bare_ms"] = median(programs.frame) - median(bares.frame);
}
BENCHMARK(BM_FirstFrameOnX)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(zt_bench::benchIterations(15))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The anchor: the least a Qt program does for a window of the program's size.
int bareWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 768);
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return bareWindow(argc, argv);
    if (!onPath("Xvfb")) {
        std::printf("rodi_first_frame_x_bench: no Xvfb on this machine; nothing measured\n");
        return 0;
    }
    if (!privateX().error.empty()) {
        std::printf("rodi_first_frame_x_bench: %s; nothing measured\n", privateX().error.c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
