/* Tells whether the pointer image the X server shows right now is fully
 * transparent: exit status 0 when it is, 1 when any pixel can be seen, 2
 * when the display or the XFixes extension cannot be used. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
        fprintf(stderr, "no XFixes extension\n");
        return 2;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == NULL) {
        fprintf(stderr, "no cursor image\n");
        return 2;
    }
    /* Each pixel is ARGB in an unsigned long; alpha in bits 24-31. */
    unsigned long visible = 0;
    for (unsigned long i = 0; i < (unsigned long)image->width * image->height; ++i)
        if ((image->pixels[i] >> 24 & 0xFF) != 0) ++visible;
    printf("%ux%u pointer image, %lu visible pixels\n", image->width, image->height, visible);
    XFree(image);
    XCloseDisplay(display);
    return visible == 0 ? 0 : 1;
}
