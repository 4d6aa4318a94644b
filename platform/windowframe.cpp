#include "platform/windowframe.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of a window property (up to `most` of them), or nothing.
std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                     xcb_atom_t type, std::uint32_t most = 16)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, most), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values,
                                      values + xcb_get_property_value_length(reply.get()) / 4);
}
} // namespace

QMargins marginsFromFrameExtents(const std::array<std::uint32_t, 4>& extents, double ratio)
{
    // A device pixel of the frame covers part of a logical one: round up, so
    // that the frame never reaches past the work area.
    auto logical = [ratio](std::uint32_t d) { return int(std::ceil(d / ratio - 1e-9)); };
    const auto [left, right, top, bottom] = extents;
    return QMargins(logical(left), logical(top), logical(right), logical(bottom));
}

std::optional<QMargins> frameMarginsInAdvance(QWidget* window, int timeoutMs)
{
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return std::nullopt; // decorations drawn by Qt or the compositor, after the first configure
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window || platform != QLatin1String("xcb"))
        return QMargins();
    xcb_connection_t* c = x11->connection();
    if (!c)
        return QMargins();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // No window manager at all: nobody will answer, and nothing frames the window.
    if (cardinals(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty())
        return QMargins();
    // A window manager that does not support the request would never answer.
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const std::vector<std::uint32_t> supported =
        cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt;

    // Asking for the window's id marks it native, and Qt then makes every
    // child of its parent a window of its own unless told not to: for a
    // dialog of the main window, the drawing and the ball, whose every move
    // would then be a round trip to the X server.
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    const xcb_window_t w = xcb_window_t(window->winId());
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);

    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    QElapsedTimer waited;
    waited.start();
    do {
        const std::vector<std::uint32_t> v = cardinals(c, w, extents, XCB_ATOM_CARDINAL);
        if (v.size() == 4)
            return marginsFromFrameExtents({v[0], v[1], v[2], v[3]}, window->devicePixelRatioF());
        QThread::msleep(5);
    } while (waited.elapsed() < timeoutMs);
    return std::nullopt;
}

namespace {
// Watches a window shown maximised until its size has settled; falls back to
// full screen when the window manager leaves it as it was.
class FillWatcher : public QObject
{
public:
    FillWatcher(QWidget* window, std::function<void()> settled)
        : QObject(window), m_window(window), m_start(window->size()), m_settled(std::move(settled))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &FillWatcher::quiet);
        window->installEventFilter(this);
        m_timer.start(unansweredMs);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_window->size() != m_start)
            m_timer.start(settleMs); // wait for the window manager's last word
        return false;
    }

private:
    // A window manager may send more than one size; the last one counts.
    static constexpr int settleMs = 60;
    // How long a window manager may take to maximise the window.
    static constexpr int unansweredMs = 1000;

    void quiet()
    {
        if (m_window->size() == m_start && !m_fullScreen) {
            m_fullScreen = true;
            m_window->showFullScreen();
            m_timer.start(unansweredMs);
            return;
        }
        m_window->removeEventFilter(this);
        const std::function<void()> settled = std::move(m_settled);
        deleteLater();
        settled();
    }

    QWidget* m_window;
    QSize m_start;
    std::function<void()> m_settled;
    QTimer m_timer;
    bool m_fullScreen = false;
};
} // namespace

void showFillingWorkArea(QWidget* window, std::function<void()> settled)
{
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    new FillWatcher(window, std::move(settled));
    window->showMaximized();
}

QMargins likelyFrameMargins(QWidget* window, const QWidget* shown)
{
    if (const std::optional<QMargins> frame = frameMarginsInAdvance(window))
        return *frame;
    const QWindow* handle = shown ? shown->windowHandle() : nullptr;
    if (handle && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return handle->frameMargins();
    return QMargins();
}

QRect availableScreenArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}
