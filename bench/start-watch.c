// start-watch RESULT PROGRAM [ARGUMENT...]
//
// Starts PROGRAM and times its way to the screen, from just before the
// exec: "mapped" when the first top-level window that the window manager
// lists for it (_NET_CLIENT_LIST) becomes viewable, "drawn" when that
// window also shows ink, meaning that some of 48 rows sampled across it hold
// pixels other than the row's leftmost (background) pixel. Every program
// measured draws all its texts in one paint, so the first ink is the first
// complete picture. Writes "PID MAPPED_MS DRAWN_MS" to RESULT (through a
// rename, so a reader never sees half a line), then waits for the program
// to end, so that whoever ends it does not leave it unreaped.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { SAMPLED_ROWS = 48, INK_PIXELS = 16, MAX_CLIENTS = 256, GIVE_UP_SECONDS = 60 };

static double now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// A window may vanish or be unmapped between two requests; that is no error
// here, only a window not ready yet.
static int ignore_error(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static int client_list(Display* display, Window* clients) {
    Atom type;
    int format;
    unsigned long count = 0;
    unsigned long left;
    unsigned char* data = NULL;
    Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, MAX_CLIENTS, False,
                           XA_WINDOW, &type, &format, &count, &left, &data) != Success ||
        data == NULL)
        return 0;
    if (count > MAX_CLIENTS) count = MAX_CLIENTS;
    for (unsigned long index = 0; index < count; index++) clients[index] = ((Window*)data)[index];
    XFree(data);
    return (int)count;
}

static int listed(const Window* clients, int count, Window window) {
    for (int index = 0; index < count; index++)
        if (clients[index] == window) return 1;
    return 0;
}

static Window new_client(Display* display, const Window* before, int before_count) {
    Window clients[MAX_CLIENTS];
    int count = client_list(display, clients);
    for (int index = 0; index < count; index++)
        if (!listed(before, before_count, clients[index])) return clients[index];
    return None;
}

static int viewable(Display* display, Window window, XWindowAttributes* attributes) {
    return XGetWindowAttributes(display, window, attributes) && attributes->map_state == IsViewable;
}

static int has_ink(Display* display, Window window, const XWindowAttributes* attributes) {
    int ink = 0;
    for (int row = 0; row < SAMPLED_ROWS && ink < INK_PIXELS; row++) {
        int y = (2 * row + 1) * attributes->height / (2 * SAMPLED_ROWS);
        XImage* image =
            XGetImage(display, window, 0, y, (unsigned)attributes->width, 1, AllPlanes, ZPixmap);
        if (image == NULL) return 0;
        unsigned long background = XGetPixel(image, 0, 0);
        for (int x = 1; x < attributes->width; x++)
            if (XGetPixel(image, x, 0) != background) ink++;
        XDestroyImage(image);
    }
    return ink >= INK_PIXELS;
}

static void write_result(const char* path, pid_t pid, double mapped, double drawn) {
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.part", path);
    FILE* file = fopen(temporary, "w");
    if (file == NULL) return;
    fprintf(file, "%d %.1f %.1f\n", (int)pid, mapped, drawn);
    fclose(file);
    rename(temporary, path);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s RESULT PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "start-watch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    Window before[MAX_CLIENTS];
    int before_count = client_list(display, before);

    double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    double mapped = -1;
    double drawn = -1;
    Window window = None;
    struct timespec pause = {0, 1000000};
    while (drawn < 0 && now_ms() - start < GIVE_UP_SECONDS * 1e3) {
        XWindowAttributes attributes;
        if (window == None) window = new_client(display, before, before_count);
        if (window != None && viewable(display, window, &attributes)) {
            if (mapped < 0) mapped = now_ms() - start;
            if (has_ink(display, window, &attributes)) drawn = now_ms() - start;
        }
        if (drawn < 0) nanosleep(&pause, NULL);
    }
    XCloseDisplay(display);
    write_result(argv[1], pid, mapped, drawn);

    int status = 0;
    waitpid(pid, &status, 0);
    return 0;
}
