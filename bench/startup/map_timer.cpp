// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times programs from exec to their first window on the X display, told by the X server itself:
// the MapNotify of a top-level window whose _NET_WM_PID is the started process. No polling, so
// the figure is not rounded up to a polling step. Where the X server has the DAMAGE extension
// (built with libxcb-damage0-dev), it also times the window's first drawing after its map: the
// moment the pupil sees the window with its content, which a bare window reaches only after
// loading its fonts. The programs are started in turn, RUNS times
// each after one start each not counted (to have the libraries in the page cache), so a slow
// moment of the machine weighs on all alike; it prints the median time and peak memory (VmHWM at
// the moment of the map) of each, and the ratio of each to the first, each time with the middle
// half of the figures (from the first to the third quartile) to tell how much the starts spread.
//
//   map_timer RUNS GOAL DIR:PROGRAM [DIR:PROGRAM ...]
//
// Each program is started in its DIR. The exit status is 1 when a ratio is above GOAL.
// Linux only (fork, exec and /proc): a benchmark tool, not part of the program.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#ifdef HPM_DAMAGE
#include <xcb/damage.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string dir;
    std::string exe;
    std::vector<double> ms;
    std::vector<double> kib;
    std::vector<double> painted_ms;  // to the first drawing after the map
};

// The first event number of the DAMAGE extension, 0 when the server has none.
uint8_t damage_events = 0;

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The process id a window says it belongs to, or -1.
long window_pid(xcb_connection_t* x, xcb_window_t w, xcb_atom_t net_wm_pid) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x, 0, w, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4)
        return -1;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

double peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6);
    }
    return 0;
}

// One start: true with the milliseconds to the map and the peak memory then, and those to the
// first drawing after it (-1 when not seen).
bool start_once(xcb_connection_t* x, xcb_atom_t net_wm_pid, const Program& p, double& ms,
                double& kib, double& painted) {
    // Each start has a runtime folder of its own: the last start was killed, and what it left
    // there (its single-instance lock) is not what a normal start finds. It lies in memory, as
    // a desktop session's does (/run/user/ID), where there is a tmpfs for it.
    std::error_code none;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", none)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string runtime = (base / "map_timer.XXXXXX").string();
    if (mkdtemp(runtime.data()) == nullptr)
        return false;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::filesystem::remove_all(runtime, none);
        return false;
    }
    if (pid == 0) {
        if (chdir(p.dir.c_str()) != 0 || setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) != 0)
            _exit(127);
        (void)std::freopen("/dev/null", "w", stdout);
        (void)std::freopen("/dev/null", "w", stderr);
        execl(p.exe.c_str(), p.exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    bool mapped = false;
    xcb_window_t window = XCB_WINDOW_NONE;
    painted = -1;
    // Every new top-level window is watched for drawing from its creation on, so a drawing
    // soon after the map is not missed; once mapped, the first drawing of the program's window
    // is waited for, at most two seconds.
    const int fd = xcb_get_file_descriptor(x);
    while (!mapped || (damage_events != 0 && painted < 0)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x),
                                                                         &std::free);
        if (!event) {
            if (xcb_connection_has_error(x) != 0)
                break;
            pollfd wait{fd, POLLIN, 0};
            if (poll(&wait, 1, 2000) <= 0 && mapped)
                break;
            continue;
        }
        const Clock::time_point at = Clock::now();
        const uint8_t type = event->response_type & 0x7f;
#ifdef HPM_DAMAGE
        if (damage_events != 0 && type == XCB_CREATE_NOTIFY) {
            const auto* made = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            xcb_damage_create(x, xcb_generate_id(x), made->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x);
            continue;
        }
        if (damage_events != 0 && type == damage_events + XCB_DAMAGE_NOTIFY) {
            const auto* drawn = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
            if (mapped && drawn->drawable == window)
                painted = std::chrono::duration<double, std::milli>(at - start).count();
            continue;
        }
#endif
        if (mapped || type != XCB_MAP_NOTIFY)
            continue;
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (window_pid(x, map->window, net_wm_pid) != pid)
            continue;
        ms = std::chrono::duration<double, std::milli>(at - start).count();
        kib = peak_kib(pid);
        window = map->window;
        mapped = true;
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::filesystem::remove_all(runtime, none);
    return mapped;
}

// The value below which the fraction q of v lies (linear between neighbours); 0.5 is the median.
double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto below = static_cast<size_t>(at);
    if (below + 1 >= v.size())
        return v.back();
    return v[below] + (at - static_cast<double>(below)) * (v[below + 1] - v[below]);
}

double median(const std::vector<double>& v) {
    return quantile(v, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS GOAL DIR:PROGRAM [DIR:PROGRAM ...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const double goal = std::atof(argv[2]);
    std::vector<Program> programs;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t colon = arg.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "%s: %s is not DIR:PROGRAM\n", argv[0], argv[i]);
            return 2;
        }
        programs.push_back({arg.substr(0, colon), arg.substr(colon + 1), {}, {}, {}});
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x) != 0) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    // Without a window manager every top-level window is a child of the root: its map is told
    // to whoever listens to the root's substructure.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t net_wm_pid = atom(x, "_NET_WM_PID");
#ifdef HPM_DAMAGE
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage != nullptr && damage->present != 0) {
        std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
            xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr),
            &std::free);
        if (version)
            damage_events = damage->first_event;
    }
#endif
    xcb_flush(x);

    for (int run = -1; run < runs; ++run) {
        for (Program& p : programs) {
            double ms = 0;
            double kib = 0;
            double painted = -1;
            if (!start_once(x, net_wm_pid, p, ms, kib, painted)) {
                std::fprintf(stderr, "%s: %s ended before its window was mapped\n", argv[0],
                             p.exe.c_str());
                return 1;
            }
            if (run >= 0) {
                p.ms.push_back(ms);
                p.kib.push_back(kib);
                if (painted >= 0)
                    p.painted_ms.push_back(painted);
            }
        }
    }
    xcb_disconnect(x);

    std::printf(
        "medians of %d starts each, exec to the window's MapNotify; in brackets the middle "
        "half of the starts, and of the ratios within a round:\n",
        runs);
    const Program& bare = programs.front();
    const double base = median(bare.ms);
    bool within = true;
    for (const Program& p : programs) {
        const double ms = median(p.ms);
        const double ratio = ms / base;
        // A round starts every program once, one after the other, so a slow moment of the
        // machine weighs on the programs of one round alike: its ratio shows the spread.
        std::vector<double> rounds;
        for (size_t i = 0; i < p.ms.size(); ++i) rounds.push_back(p.ms[i] / bare.ms[i]);
        std::printf("  %-14s %7.1f ms [%.1f-%.1f]  %6.1f MiB  ratio %5.2f [%.2f-%.2f]\n",
                    p.exe.substr(p.exe.rfind('/') + 1).c_str(), ms, quantile(p.ms, 0.25),
                    quantile(p.ms, 0.75), median(p.kib) / 1024, ratio, quantile(rounds, 0.25),
                    quantile(rounds, 0.75));
        within = within && ratio <= goal;
    }
    std::printf("  goal: ratio at most %.2f: %s\n", goal, within ? "met" : "NOT MET");
    // The first drawing, where every start showed one: what the pupil sees, beside the goal.
    const bool all_painted = std::all_of(programs.begin(), programs.end(), [&](const Program& p) {
        return static_cast<int>(p.painted_ms.size()) == runs;
    });
    if (all_painted) {
        std::printf("medians to the window's first drawing after its map:\n");
        const double painted_base = median(bare.painted_ms);
        for (const Program& p : programs) {
            std::vector<double> rounds;
            for (size_t i = 0; i < p.painted_ms.size(); ++i)
                rounds.push_back(p.painted_ms[i] / bare.painted_ms[i]);
            std::printf("  %-14s %7.1f ms [%.1f-%.1f]  ratio %5.2f [%.2f-%.2f]\n",
                        p.exe.substr(p.exe.rfind('/') + 1).c_str(), median(p.painted_ms),
                        quantile(p.painted_ms, 0.25), quantile(p.painted_ms, 0.75),
                        median(p.painted_ms) / painted_base, quantile(rounds, 0.25),
                        quantile(rounds, 0.75));
        }
    }
    return within ? 0 : 1;
}
