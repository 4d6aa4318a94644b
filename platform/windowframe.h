// Where a top-level window's frame goes. A window manager adds a frame (border
// and title bar) around the client area; the program sizes its windows so
// that the frame fits the screen's work area, which the frame's extents tell.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// The frame the window manager will put around the window, asked of it before
// the window is shown (X11's _NET_REQUEST_FRAME_EXTENTS). Empty when there is
// no window manager, when it does not answer within timeoutMs, or when the
// platform is not X11: the client area is then the whole outer size.
QMargins expectedFrameMargins(QWidget* window, int timeoutMs = 500);

// The screen area the program's windows may cover: the primary screen's work
// area, which leaves the desktop's panels free.
QRect availableScreenArea();
