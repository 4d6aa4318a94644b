/*
 * Keeps an X server and, on request, a window manager as child processes, and measures what a
 * program draws there. start() learns the display name from the server, and run() and screenshot()
 * hand it to the tools they launch, so start() or setDisplay() has to come first. Pictures arrive
 * as PPM on the grabber's standard output. degreesPerSecond() takes one after another, lets
 * ballAngle() turn each into an angle, and divides the summed steps by the time between the first
 * and last sighting.
 */
#include "e2e/xdriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <cmath>

namespace {
// Leaves a little slack around pure red: (230, 20, 20) passes, while an even blend with white,
// (255, 128, 128), fails on green and blue.
bool isRed(QRgb p)
{
    return qRed(p) >= 225 && qGreen(p) <= 30 && qBlue(p) <= 30;
}
} // namespace

int freeDisplay(int first)
{
    QFile unix(QStringLiteral("/proc/net/unix"));
    const QByteArray sockets = unix.open(QIODevice::ReadOnly) ? unix.readAll() : QByteArray();
    int n = first;
    // The newline in the searched name ends it; without it, a socket of display 10 would make
    // display 1 look taken.
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
           QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
           sockets.contains(QStringLiteral("@/tmp/.X11-unix/X%1\n").arg(n).toUtf8()))
        ++n;
    return n;
}

bool XDriver::start(QSize screen, bool windowManager, int firstDisplay)
{
    // -displayfd 1 has the server write its display number to standard output once it is ready;
    // -noreset keeps it from resetting whenever the last client leaves, as the short-lived tools
    // do.
    QStringList args{"-displayfd",
                     "1",
                     "-screen",
                     "0",
                     QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                     "-nolisten",
                     "tcp",
                     "-noreset"};
    QElapsedTimer waited;
    // A display from firstDisplay on, where asked: another run may take the
    // one that looked free between the look and the start, so the next is
    // tried then.
    for (int attempt = 0;; ++attempt) {
        QStringList these = args;
        // With a negative firstDisplay no number is passed, and the server picks a free one
        // itself.
        if (firstDisplay >= 0) {
            const int display = freeDisplay(firstDisplay);
            these.prepend(QStringLiteral(":%1").arg(display));
            firstDisplay = display + 1;
        }
        m_xvfb.start(QStringLiteral("Xvfb"), these);
        if (!m_xvfb.waitForStarted(5000))
            return false;
        // Restarted for each attempt. The wait for the window manager further down reads the same
        // clock, so its 15 s include the server's start.
        waited.start();
        while (!m_xvfb.canReadLine() && m_xvfb.state() == QProcess::Running &&
               waited.elapsed() < 10000)
            m_xvfb.waitForReadyRead(100);
        if (m_xvfb.canReadLine())
            break;
        // The process object can only be started again once the old server has ended.
        m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
        // Only a requested display is worth another try, since the next one looks further on; the
        // tenth failure is final.
        if (firstDisplay < 0 || attempt == 9)
            return false;
    }
    m_display = u':' + QString::fromUtf8(m_xvfb.readLine()).trimmed();
    if (!windowManager)
        return true;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    m_wm.setProcessEnvironment(env);
    m_wm.start(QStringLiteral("openbox"), {"--sm-disable"});
    if (!m_wm.waitForStarted(5000))
        return false;
    // The window manager is ready when it has announced itself on the root window.
    while (waited.elapsed() < 15000) {
        if (run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"))
            return true;
        QTest::qWait(50);
    }
    return false;
}

void XDriver::stop()
{
    // The window manager goes first because it is a client of the server.
    for (QProcess* p : {&m_wm, &m_xvfb})
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
        }
}

QString XDriver::run(const QString& program, const QStringList& args, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        p.kill();
    // Error output becomes a warning and stays out of the result, so callers judge by standard
    // output alone.
    const QByteArray err = p.readAllStandardError();
    if (!err.isEmpty())
        qWarning() << program << args << err;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void XDriver::click(QPoint p, int button) const
{
    // No --sync: it would wait for ever when the pointer is already there.
    xdo({"mousemove", QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(80);
    xdo({"click", QString::number(button)});
    QTest::qWait(150);
}

QImage XDriver::screenshot(const QRect& r) const
{
    QStringList args{m_display};
    if (!r.isNull())
        args << QString::number(r.x()) << QString::number(r.y()) << QString::number(r.width())
             << QString::number(r.height());
    QProcess p;
    p.start(QStringLiteral(XGRAB_EXE), args);
    p.waitForFinished(15000);
    // Without a picture on standard output the result is a null image, in which ballAngle() finds
    // no ball.
    return QImage::fromData(p.readAllStandardOutput(), "PPM").convertToFormat(QImage::Format_RGB32);
}

QString XDriver::windowId(const QString& name) const
{
    // xdotool gives up with an X error when a window it is looking at goes
    // away meanwhile (the splash, a window being mapped): asked again then,
    // for up to 15 s.
    QElapsedTimer waited;
    waited.start();
    QString id;
    do {
        id = run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", name})
                 .section(u'\n', 0, 0)
                 .trimmed();
        if (id.isEmpty())
            QThread::msleep(100);
    } while (id.isEmpty() && waited.elapsed() < 15000);
    return id;
}

QRect XDriver::windowRect(const QString& id) const
{
    // xwininfo, not xdotool: under a window manager xdotool counts the frame twice.
    const QString info = run("xwininfo", {"-id", id});
    // Reads the number after a label and its colon; it may be negative for a window partly off the
    // screen. A label that is absent gives 0, so without any output the rectangle is null.
    auto field = [&info](const char* name) {
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return re.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}

// Takes the mean position of the counted pixels in a ring reaching 8 pixels to either side of the
// circle, and returns the direction from the centre to it.
std::optional<double> ballAngle(const QImage& shot, QPoint centre, int radius, bool solid)
{
    // A pixel outside the picture is not red, so ring and squares may reach past the edge.
    auto red = [&shot](int x, int y) {
        return shot.rect().contains(x, y) && isRed(shot.pixel(x, y));
    };
    const int half = solid ? 3 : 0; // of the square of red around a pixel that counts
    double sx = 0, sy = 0;
    int count = 0;
    for (int y = centre.y() - radius - 8; y <= centre.y() + radius + 8; ++y)
        for (int x = centre.x() - radius - 8; x <= centre.x() + radius + 8; ++x) {
            const double d = std::hypot(x - centre.x(), y - centre.y());
            if (d < radius - 8 || d > radius + 8 || !red(x, y))
                continue;
            bool counts = true;
            for (int j = -half; j <= half && counts; ++j)
                for (int i = -half; i <= half && counts; ++i)
                    counts = red(x + i, y + j);
            if (counts) {
                sx += x;
                sy += y;
                ++count;
            }
        }
    // Rejects a few stray red pixels, and also keeps the division by count below from meeting
    // zero.
    if (count < (solid ? 1 : 10))
        return std::nullopt;
    // Screen y grows downwards, hence the minus: a ball straight above the centre gives 90, one
    // straight below gives -90, returned as 270.
    double angle = std::atan2(-(sy / count - centre.y()), sx / count - centre.x()) * 180 / M_PI;
    return angle < 0 ? angle + 360 : angle;
}

double XDriver::degreesPerSecond(const QRect& region, QPoint centre, int r, qint64 durationMs,
                                 int pauseMs) const
{
    QElapsedTimer clock;
    clock.start();
    double turned = 0, previous = -1;
    qint64 firstAt = 0, lastAt = 0;
    while (clock.elapsed() < durationMs) {
        QTest::qWait(pauseMs);
        const qint64 before = clock.elapsed();
        const QImage shot = screenshot(region);
        const qint64 at = (before + clock.elapsed()) / 2; // the look is taken in between
        // The picture starts at the region's corner, so the centre is moved into its coordinates.
        const auto angle = ballAngle(shot, centre - region.topLeft(), r, true);
        // A look without the ball changes nothing; the next step then spans the gap in both angle
        // and time.
        if (!angle)
            continue;
        if (previous >= 0) {
            double step = *angle - previous;
            // Turning counts as forward only: from 350 to 10 the difference -340 becomes 20. A
            // full turn between two sightings would go unseen, and a small step back would count
            // as nearly a whole turn.
            while (step < 0)
                step += 360;
            turned += step;
            lastAt = at;
        } else {
            firstAt = at;
        }
        previous = *angle;
    }
    // Fewer than two sightings leave lastAt at 0 and give a speed of 0.
    return lastAt > firstAt ? turned / ((lastAt - firstAt) / 1000.0) : 0;
}
