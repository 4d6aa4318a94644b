// Where a top-level window's frame goes. A window manager adds a frame (border
// and title bar) around the client area; the program sizes its windows so
// that the frame fits the screen's work area. Where the frame can be known
// before the window is shown (X11 window managers that answer
// _NET_REQUEST_FRAME_EXTENTS), the program sizes the window itself; where not
// (Wayland, where the toolkit or the compositor draws it, and window managers
// without that request), the window manager places and maximises the window.
#pragma once

#include <QMargins>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// The frame's margins in logical pixels from the window manager's
// _NET_FRAME_EXTENTS: left, right, top, bottom, in device pixels.
QMargins marginsFromFrameExtents(const std::array<std::uint32_t, 4>& extents, double ratio);

// The frame the window manager will put around the window, asked of it before
// the window is shown. No margins when nothing frames the window (no window
// manager, or a platform without frames such as offscreen). Nothing when the
// frame cannot be known in advance: under Wayland, when the window manager
// does not list _NET_REQUEST_FRAME_EXTENTS among what it supports, or does not
// answer within timeoutMs.
std::optional<QMargins> frameMarginsInAdvance(QWidget* window, int timeoutMs = 500);

// Shows a window whose frame is not known in advance so that it fills the
// work area: maximised by the window manager, or full screen where the window
// manager does not maximise it. Calls settled once, when the window has its
// final size (no further resize for a moment).
void showFillingWorkArea(QWidget* window, std::function<void()> settled);

// The frame a window will get around its client area, for sizing it before
// it is shown: as asked in advance where the window manager answers; under
// Wayland, the frame Qt draws around `shown`, a window of the program already
// on screen (Qt draws the same around every window); otherwise none, as a
// window manager that cannot tell its frame in advance (XWayland's) adds
// it to the size asked for.
QMargins likelyFrameMargins(QWidget* window, const QWidget* shown);

// The screen area the program's windows may cover: the primary screen's work
// area, which leaves the desktop's panels free.
QRect availableScreenArea();
