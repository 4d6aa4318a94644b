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

class XDriver
{
public:
    ~XDriver() { stop(); }

    // Starts an X server of the given size; with a window manager (openbox)
    // when `windowManager` is set. False when either does not start.
    bool start(QSize screen, bool windowManager = false);
    void stop();
    const QString& display() const { return m_display; }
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

private:
    QProcess m_xvfb;
    QProcess m_wm;
    QString m_display;
};
