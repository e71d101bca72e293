/* paint_over_windows WIDTHxHEIGHT+X+Y...
 *
 * Fills each rectangle of the screen with pure red, drawn on the root
 * window through every window in the way, as a screen-grabbing or
 * annotating client does. The windows underneath get no expose for it:
 * the red stays until they draw there again of their own accord. Exit
 * status 0 when drawn, 1 on a bad rectangle, 2 when the display cannot be
 * used. */
#include <X11/Xlib.h>
#include <stdio.h>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int screen = DefaultScreen(display);
    XColor red;
    XColor exact;
    if (!XAllocNamedColor(display, DefaultColormap(display, screen), "red", &red, &exact)) {
        fprintf(stderr, "cannot allocate red\n");
        return 2;
    }
    Window root = RootWindow(display, screen);
    GC gc = XCreateGC(display, root, 0, NULL);
    XSetForeground(display, gc, red.pixel);
    XSetSubwindowMode(display, gc, IncludeInferiors);
    for (int i = 1; i < argc; ++i) {
        unsigned width = 0;
        unsigned height = 0;
        int x = 0;
        int y = 0;
        char end = 0;
        if (sscanf(argv[i], "%ux%u+%d+%d%c", &width, &height, &x, &y, &end) != 4) {
            fprintf(stderr, "not a rectangle: %s\n", argv[i]);
            return 1;
        }
        XFillRectangle(display, root, gc, x, y, width, height);
    }
    XSync(display, False);
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
