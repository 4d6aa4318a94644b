// xgrab DISPLAY [X Y WIDTH HEIGHT]: writes the pixels of the screen (or of the
// rectangle) as a binary PPM to standard output. It reads only the pixels
// asked for, so that a look at a small part of a 4K screen leaves the
// program under test the processor time it needs.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage: xgrab DISPLAY [X Y WIDTH HEIGHT]\n");
        return 2;
    }
    Display* display = XOpenDisplay(argv[1]);
    if (!display) {
        std::fprintf(stderr, "xgrab: cannot open display %s\n", argv[1]);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    int x = 0, y = 0, w = attributes.width, h = attributes.height;
    if (argc == 6) {
        x = std::atoi(argv[2]);
        y = std::atoi(argv[3]);
        w = std::atoi(argv[4]);
        h = std::atoi(argv[5]);
    }
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > attributes.width ||
        y + h > attributes.height) {
        std::fprintf(stderr, "xgrab: the rectangle is not on the screen\n");
        return 1;
    }
    XImage* image = XGetImage(display, root, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "xgrab: no image\n");
        return 1;
    }
    std::vector<unsigned char> row(std::size_t(w) * 3);
    std::printf("P6\n%d %d\n255\n", w, h);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const unsigned long pixel = XGetPixel(image, i, j);
            row[std::size_t(i) * 3] = (pixel & image->red_mask) >> 16;
            row[std::size_t(i) * 3 + 1] = (pixel & image->green_mask) >> 8;
            row[std::size_t(i) * 3 + 2] = pixel & image->blue_mask;
        }
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
