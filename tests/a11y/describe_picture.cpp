// Prints the core's description of the drawing at a phase (the other marks
// as at start-up), for the screen-reader test to compare with what the
// program tells the accessibility bus.
//   describe_picture PHASE
#include "diagram/description.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    PictureView view;
    view.phase = argc > 1 ? std::atoi(argv[1]) : 0;
    std::fputs(longDescription(view).c_str(), stdout);
    return 0;
}
