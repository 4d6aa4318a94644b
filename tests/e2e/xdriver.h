// Drives the real program in a real X server: starts Xvfb (and, when asked, a
// window manager), runs X tools against it, clicks and types with xdotool and
// reads the screen with the small grabber.
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The first display number from `first` on that no X server holds: no lock
// file, no socket, no abstract socket (which every container on the same
// network shares, and which clients try first).
int freeDisplay(int first);

// The ball's angle in degrees (0 to 360), from the pure red pixels near the
// circle of radius r about centre. With `solid`, only the middles of 7 x 7
// squares of red count: the red ball of a running animation, not red curves
// or the pointer, which are at most five pixels wide.
std::optional<double> ballAngle(const QImage& shot, QPoint centre, int r, bool solid = false);

class XDriver
{
public:
    ~XDriver() { stop(); }

    // Starts an X server of the given size; with a window manager (openbox)
    // when `windowManager` is set. The display is the first free one, or the
    // first free one from `firstDisplay` on. False when either does not start.
    bool start(QSize screen, bool windowManager = false, int firstDisplay = -1);
    void stop();
    const QString& display() const { return m_display; }
    qint64 serverPid() const { return m_xvfb.processId(); }
    void setDisplay(const QString& display) { m_display = display; }

    // Runs an X tool on this display; its standard output, trimmed.
    QString run(const QString& program, const QStringList& args, int timeoutMs = 10000) const;
    void xdo(const QStringList& args) const { run(QStringLiteral("xdotool"), args); }
    void click(QPoint p, int button = 1) const;
    // The screen, or the rectangle of it when one is given.
    QImage screenshot(const QRect& region = QRect()) const;
    // The first visible window whose name matches, waiting for it.
    QString windowId(const QString& name) const;
    // A window's client rectangle on the screen.
    QRect windowRect(const QString& id) const;
    // How fast the ball turns, from looks at the screen region every `pauseMs`
    // for `durationMs`; the pause keeps the turn between two looks clear.
    double degreesPerSecond(const QRect& region, QPoint centre, int r, qint64 durationMs,
                            int pauseMs) const;

private:
    QProcess m_xvfb;
    QProcess m_wm;
    QString m_display;
};
