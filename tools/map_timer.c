/* Times a program's start as the X server sees it, for tools/bench_startup.sh.
 *
 *   map_timer [-s SAMPLE_MS] [-c X,Y [-b BOARD_MS]] [-m SMAPS_FILE] -- PROGRAM [ARGS...]
 *
 * Watches the root window for windows being mapped (SubstructureNotify), starts PROGRAM, and
 * reports the time from the fork to the first map of a window whose _NET_WM_PID is the
 * program's. SAMPLE_MS after the fork (default 3000) it reads the program's memory, shared
 * objects and threads from /proc. With -c it then clicks at X,Y inside that first window
 * (XTEST: the pointer moves there, settles, then a press and a release of button 1) and
 * reports the time from the click to the map of the program's next window, and BOARD_MS (default
 * 2000) after that map reads the memory again: the program as a player sees it, with its main
 * window up. With -m the program's /proc/PID/smaps at the last reading is copied to SMAPS_FILE,
 * to see what each library costs. The program is then ended with SIGTERM. Besides each map it reports the first drawing into that window
 * (DAMAGE extension): the moment the window shows its content rather than an empty frame.
 * It also reads the processor time the program has used (all its threads, from
 * /proc/PID/task/.../schedstat) as soon as its first window is mapped: unlike the times on the
 * clock, that figure hardly moves when other programs load the machine. One line on stdout:
 *
 *   map_ms=.. paint_ms=.. cpu_ms=.. rss_kb=.. pss_kb=.. so=.. threads=.. click_ms=.. click_paint_ms=..
 *   board_rss_kb=.. board_pss_kb=..
 *
 * Figures that could not be taken read -1. Exit status 1 when the program showed no window.
 * Build: cc -O2 map_timer.c -o map_timer -lxcb -lxcb-xtest -lxcb-damage
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

static xcb_connection_t* conn;
static xcb_window_t root;
static xcb_atom_t pid_atom;
static uint8_t damage_event = 0;

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Drawing seen in windows, newest last, so that a window's first drawing can be found after its map. */
#define MAX_DRAWN 256
static struct {
    xcb_window_t window;
    double when;
} drawn[MAX_DRAWN];
static int n_drawn;

static void note_event(xcb_generic_event_t* e, double t) {
    const uint8_t type = e->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY && damage_event) {
        /* Every new top-level window is watched from its creation on, before anything is drawn. */
        xcb_damage_create(conn, xcb_generate_id(conn), ((xcb_create_notify_event_t*)e)->window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(conn);
    } else if (damage_event && type == damage_event + XCB_DAMAGE_NOTIFY) {
        xcb_window_t w = ((xcb_damage_notify_event_t*)e)->drawable;
        for (int i = 0; i < n_drawn; ++i)
            if (drawn[i].window == w) return;
        if (n_drawn < MAX_DRAWN) drawn[n_drawn].window = w, drawn[n_drawn++].when = t;
    }
}

/* Waits until `deadline` for the first drawing into `w`; returns its time, or -1. */
static double wait_drawn(xcb_window_t w, double deadline) {
    for (;;) {
        for (int i = 0; i < n_drawn; ++i)
            if (drawn[i].window == w) return drawn[i].when;
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(conn))) {
            note_event(e, now_ms());
            free(e);
        }
        for (int i = 0; i < n_drawn; ++i)
            if (drawn[i].window == w) return drawn[i].when;
        if (xcb_connection_has_error(conn)) return -1;
        double left = deadline - now_ms();
        if (left <= 0) return -1;
        struct pollfd p = {xcb_get_file_descriptor(conn), POLLIN, 0};
        poll(&p, 1, left < 50 ? (int)left + 1 : 50);
    }
}

static long window_pid(xcb_window_t w) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, w, pid_atom, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
        pid = *(const unsigned int*)xcb_get_property_value(r);
    free(r);
    return pid;
}

/* Waits until `deadline` (ms on the monotonic clock) for a window of `pid` other than `other`
 * to be mapped. Returns the window (0 on time-out) and the time its MapNotify was read. */
static xcb_window_t wait_map(pid_t pid, xcb_window_t other, double deadline, double* when) {
    for (;;) {
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(conn))) {
            double t = now_ms();
            note_event(e, t);
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                xcb_window_t w = ((xcb_map_notify_event_t*)e)->window;
                if (w != other && window_pid(w) == pid) {
                    free(e);
                    *when = t;
                    return w;
                }
            }
            free(e);
        }
        if (xcb_connection_has_error(conn)) return 0;
        double left = deadline - now_ms();
        if (left <= 0) return 0;
        struct pollfd p = {xcb_get_file_descriptor(conn), POLLIN, 0};
        poll(&p, 1, left < 50 ? (int)left + 1 : 50);
    }
}

static void sleep_until(double t) {
    double left = t - now_ms();
    if (left <= 0) return;
    struct timespec d = {(time_t)(left / 1e3), (long)((left - (time_t)(left / 1e3) * 1e3) * 1e6)};
    while (nanosleep(&d, &d) && errno == EINTR) {
    }
}

static long status_field(pid_t pid, const char* name) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    long v = -1;
    size_t n = strlen(name);
    while (f && fgets(line, sizeof line, f))
        if (!strncmp(line, name, n) && line[n] == ':') v = atol(line + n + 1);
    if (f) fclose(f);
    return v;
}

static long pss_kb(pid_t pid) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
    FILE* f = fopen(path, "r");
    long v = -1;
    while (f && fgets(line, sizeof line, f))
        if (!strncmp(line, "Pss:", 4)) v = atol(line + 4);
    if (f) fclose(f);
    return v;
}

/* Processor time used by all threads of `pid`, in ms. */
static double cpu_ms(pid_t pid) {
    char path[320];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* d = opendir(path);
    if (!d) return -1;
    double ns = 0;
    struct dirent* t;
    while ((t = readdir(d))) {
        if (t->d_name[0] == '.') continue;
        snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", (int)pid, t->d_name);
        FILE* f = fopen(path, "r");
        unsigned long long run = 0;
        if (f && fscanf(f, "%llu", &run) == 1) ns += run;
        if (f) fclose(f);
    }
    closedir(d);
    return ns / 1e6;
}

static int cmp_str(const void* a, const void* b) {
    return strcmp(*(char* const*)a, *(char* const*)b);
}

/* Distinct shared objects mapped: paths with ".so" in their last component. */
static int shared_objects(pid_t pid) {
    char path[64], line[4096];
    snprintf(path, sizeof path, "/proc/%d/maps", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    char* names[4096];
    int n = 0;
    while (fgets(line, sizeof line, f) && n < 4096) {
        char* p = strchr(line, '/');
        if (!p) continue;
        p[strcspn(p, "\n")] = 0;
        const char* base = strrchr(p, '/');
        if (!strstr(base, ".so")) continue;
        names[n++] = strdup(p);
    }
    fclose(f);
    qsort(names, n, sizeof *names, cmp_str);
    int distinct = 0;
    for (int i = 0; i < n; ++i)
        if (i == 0 || strcmp(names[i], names[i - 1])) ++distinct;
    for (int i = 0; i < n; ++i)
        free(names[i]);
    return distinct;
}

static void copy_smaps(pid_t pid, const char* to) {
    char path[64], buf[65536];
    snprintf(path, sizeof path, "/proc/%d/smaps", (int)pid);
    FILE* in = fopen(path, "r");
    FILE* out = fopen(to, "w");
    size_t n;
    while (in && out && (n = fread(buf, 1, sizeof buf, in)) > 0)
        fwrite(buf, 1, n, out);
    if (in) fclose(in);
    if (out) fclose(out);
}

static void end_child(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char** argv) {
    int sample = 3000, board_sample = 2000, click = 0, cx = 0, cy = 0, opt;
    const char* smaps = NULL;
    while ((opt = getopt(argc, argv, "+s:c:b:m:")) != -1) {
        if (opt == 's')
            sample = atoi(optarg);
        else if (opt == 'b')
            board_sample = atoi(optarg);
        else if (opt == 'm')
            smaps = optarg;
        else if (opt == 'c' && sscanf(optarg, "%d,%d", &cx, &cy) == 2)
            click = 1;
        else {
            fprintf(stderr, "usage: map_timer [-s SAMPLE_MS] [-c X,Y [-b BOARD_MS]] [-m SMAPS_FILE] -- PROGRAM "
                            "[ARGS...]\n");
            return 2;
        }
    }
    if (optind >= argc) return 2;

    conn = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(conn)) {
        fprintf(stderr, "map_timer: cannot open the display\n");
        return 2;
    }
    root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, 11, "_NET_WM_PID"), NULL);
    pid_atom = a ? a->atom : XCB_NONE;
    free(a);
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &xcb_damage_id);
    if (ext && ext->present) {
        free(xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), NULL));
        damage_event = ext->first_event;
    }
    free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), NULL)); /* selection in force */

    fflush(NULL);
    const double t0 = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        close(xcb_get_file_descriptor(conn));
        execvp(argv[optind], argv + optind);
        _exit(127);
    }

    double mapped = 0, clicked = -1, shown = 0, painted = -1, click_painted = -1;
    xcb_window_t first = wait_map(pid, XCB_NONE, t0 + 20000, &mapped);
    const double cpu = first ? cpu_ms(pid) : -1;
    if (first) {
        const double t = wait_drawn(first, mapped + 10000);
        if (t >= 0) painted = t - t0;
    }
    long rss = -1, pss = -1, threads = -1, board_rss = -1, board_pss = -1;
    int so = -1;
    if (first) {
        sleep_until(t0 + sample);
        rss = status_field(pid, "VmRSS");
        threads = status_field(pid, "Threads");
        pss = pss_kb(pid);
        so = shared_objects(pid);
        if (click) {
            xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
                conn, xcb_translate_coordinates(conn, first, root, cx, cy), NULL);
            if (r) {
                xcb_test_fake_input(conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, r->dst_x, r->dst_y,
                                    0);
                xcb_flush(conn);
                free(r);
                sleep_until(now_ms() + 200); /* the pointer's arrival is not part of the click */
                const double tc = now_ms();
                xcb_test_fake_input(conn, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                xcb_test_fake_input(conn, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                xcb_flush(conn);
                xcb_window_t board = wait_map(pid, first, tc + 10000, &shown);
                if (board) {
                    clicked = shown - tc;
                    const double t = wait_drawn(board, shown + 10000);
                    if (t >= 0) click_painted = t - tc;
                    sleep_until(shown + board_sample);
                    board_rss = status_field(pid, "VmRSS");
                    board_pss = pss_kb(pid);
                }
            }
        }
    }
    if (first && smaps) copy_smaps(pid, smaps);
    end_child(pid);
    printf("map_ms=%.1f paint_ms=%.1f cpu_ms=%.1f rss_kb=%ld pss_kb=%ld so=%d threads=%ld click_ms=%.1f "
           "click_paint_ms=%.1f board_rss_kb=%ld board_pss_kb=%ld\n",
           first ? mapped - t0 : -1.0, painted, cpu, rss, pss, so, threads, clicked, click_painted, board_rss,
           board_pss);
    xcb_disconnect(conn);
    return first ? 0 : 1;
}
