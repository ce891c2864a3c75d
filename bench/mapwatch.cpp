// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-mapwatch: the microseconds from just before a command starts until a new
// top-level window is mapped on an X server without a window manager; then it ends it.
// Usage: zentiq-mapwatch [-t SECONDS] COMMAND [ARGUMENT...]; status 1 if none in time (20 s).
#include "commandstart.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Ends the command's process group and reaps everything this subreaper has
// inherited, so that no window or reader of one run is left for the next.
void endCommand(pid_t group)
{
    kill(-group, SIGTERM);
    const long long deadline = ZentiqBench::monotonicNs() + 2000000000LL;
    bool killed = false;
    for (;;) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, WNOHANG);
        if (pid < 0 && errno == ECHILD)
            return;
        if (pid > 0)
            continue;
        if (!killed && ZentiqBench::monotonicNs() > deadline) {
            kill(-group, SIGKILL);
            killed = true;
        }
        usleep(1000);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    int first = 1;
    double limit = 20;
    if (argc > 2 && std::strcmp(argv[1], "-t") == 0) {
        limit = std::atof(argv[2]);
        first = 3;
    }
    if (argc <= first) {
        std::fputs("usage: zentiq-mapwatch [-t SECONDS] COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fputs("zentiq-mapwatch: cannot connect to the X server\n", stderr);
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server has applied the mask before the command starts.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::fprintf(stderr, "zentiq-mapwatch: cannot watch the root window (X error %d)\n",
                     error->error_code);
        return 1;
    }

    const ZentiqBench::StartedCommand command = ZentiqBench::startCommand(argv + first, true);
    if (command.error != 0) {
        std::fprintf(stderr, "zentiq-mapwatch: cannot run %s: %s\n", argv[first],
                     std::strerror(command.error));
        return 1;
    }
    const long long start = command.startNs;
    const pid_t child = command.pid;

    // Only windows created after the start count: one that was there before
    // belongs to someone else.
    std::set<xcb_window_t> created;
    long long mapped = 0;
    bool ended = false;
    const long long deadline = start + static_cast<long long>(limit * 1e9);
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mapped == 0 && !ended && ZentiqBench::monotonicNs() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (create->parent == root)
                    created.insert(create->window);
            } else if (type == XCB_MAP_NOTIFY && mapped == 0) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                // Override-redirect windows are menus and tooltips, not the
                // program's window.
                if (map->event == root && !map->override_redirect && created.count(map->window))
                    mapped = ZentiqBench::monotonicNs();
            }
            std::free(event);
        }
        if (mapped != 0)
            break;
        if (xcb_connection_has_error(connection)) {
            std::fputs("zentiq-mapwatch: lost the X server\n", stderr);
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        poll(&watch, 1, 5);
    }
    // Even a command that ended by itself may have left helpers running.
    endCommand(child);
    xcb_disconnect(connection);
    if (mapped == 0) {
        std::fprintf(stderr, "zentiq-mapwatch: %s mapped no window %s\n", argv[first],
                     ended ? "before it ended" : "in time");
        return 1;
    }
    std::printf("%lld\n", (mapped - start) / 1000);
    return 0;
}
