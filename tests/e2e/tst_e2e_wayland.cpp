// The real program under a Wayland compositor: weston nested in Xvfb (its
// output is a window of the X server, read with screenshots), with the
// program native and through weston's XWayland. weston's panel takes the top
// of the output, and neither way tells the program the frame before the
// window is shown: the window must still lie inside the work area, with the
// drawing measured from what is shown. The output is 1280 x 800 at 96 dpi,
// where the design scale is 0.8 and the header 29 pixels high.
#include "e2e/xdriver.h"

#include "canvas/canvas.h"
#include "diagram/figure.h"
#include "diagram/geometry.h"
#include "platform/canvasimage.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <vector>

namespace {
constexpr int outputW = 1280, outputH = 800;
// The X screen is a little higher than weston's output, so that the pointer
// can leave the output and enter it again: weston takes pointer moves only
// after the pointer has entered its window.
constexpr int screenH = outputH + 32;
int scaled(int v)
{
    return int(std::lround(v * 0.8));
}
const int kopf = scaled(36);
constexpr int panelH = 32; // weston's panel at the output's top

bool isBlack(QRgb p)
{
    return (p & 0xFFFFFFu) == 0;
}
bool isTeal(QRgb p)
{
    return (p & 0xFFFFFFu) == 0x008080u;
}

// weston with its desktop shell and XWayland, on an X display. Its runtime
// folder is private, and its XWayland display is above the X server's, so that
// it takes neither :0 nor another test's display: weston gives XWayland the
// first display without a lock file, and the displays below are held by lock
// files of this process until weston has taken its own.
class Weston
{
public:
    ~Weston() { stop(); }

    bool start(const QString& xDisplay)
    {
        if (!m_runtime.isValid())
            return false;
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString ini = m_runtime.filePath(QStringLiteral("weston.ini"));
        QFile config(ini);
        if (!config.open(QIODevice::WriteOnly))
            return false;
        // No on-screen keyboard: weston's would cover the lower part of the
        // screen whenever a text field gets the focus (the second dialog's
        // first field does), depending on when the keyboard's process is up.
        config.write("[core]\nxwayland=true\nidle-time=0\n[shell]\npanel-position=top\n"
                     "locking=false\n[input-method]\npath=\n");
        config.close();
        const int above = xDisplay.mid(1).toInt();
        holdDisplaysBelow(above + 1);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), xDisplay);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_log = m_runtime.filePath(QStringLiteral("weston.log"));
        m_process.start(QStringLiteral("weston"),
                        {"--backend=x11-backend.so", "--use-pixman", "--socket=" + socket(),
                         QStringLiteral("--width=%1").arg(outputW),
                         QStringLiteral("--height=%1").arg(outputH), "--xwayland",
                         "--config=" + ini, "--log=" + m_log});
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer waited;
        waited.start();
        const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        while (waited.elapsed() < 15000 && m_xwayland.isEmpty()) {
            QTest::qWait(100);
            QFile log(m_log);
            if (log.open(QIODevice::ReadOnly))
                m_xwayland = listening.match(QString::fromUtf8(log.readAll())).captured(1);
        }
        releaseDisplays();
        return !m_xwayland.isEmpty() && QFile::exists(m_runtime.filePath(socket()));
    }

    void stop()
    {
        releaseDisplays();
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
        }
    }

    QString socket() const
    {
        return QStringLiteral("pendelbild-e2e-%1").arg(QCoreApplication::applicationPid());
    }
    QString runtimeDir() const { return m_runtime.path(); }
    QString xwaylandDisplay() const { return m_xwayland; }
    QString log() const
    {
        QFile f(m_log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    void holdDisplaysBelow(int end)
    {
        const QByteArray pid = QByteArray::number(qint64(getpid())).rightJustified(10) + '\n';
        for (int n = 0; n < end; ++n) {
            const QByteArray path = QStringLiteral("/tmp/.X%1-lock").arg(n).toLocal8Bit();
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0444);
            if (fd < 0)
                continue; // held by a server, or not ours to take
            const bool written = ::write(fd, pid.constData(), pid.size()) == pid.size();
            ::close(fd);
            m_held.push_back(QString::fromLocal8Bit(path));
            if (!written)
                break;
        }
    }

    void releaseDisplays()
    {
        for (const QString& path : m_held)
            QFile::remove(path);
        m_held.clear();
    }

    QTemporaryDir m_runtime;
    QProcess m_process;
    QString m_log;
    QString m_xwayland;
    std::vector<QString> m_held;
};

// Where the drawing is on the screen and its size, read from the axis (the
// drawing's whole width) and the projection line at phase 0 (its whole height).
struct ShownDrawing
{
    QRect rect;
    int axisRow = -1;
    int lineColumn = -1;
};

ShownDrawing findDrawing(const QImage& shot)
{
    ShownDrawing d;
    const int lastRow = std::min(shot.height(), outputH);
    int best = 0;
    for (int y = panelH; y < lastRow; ++y) {
        int count = 0;
        for (int x = 0; x < shot.width(); ++x)
            count += isBlack(shot.pixel(x, y));
        if (count > best) {
            best = count;
            d.axisRow = y;
        }
    }
    if (d.axisRow < 0)
        return d;
    int left = -1, right = -1;
    for (int x = 0; x < shot.width(); ++x)
        if (isBlack(shot.pixel(x, d.axisRow))) {
            left = left < 0 ? x : left;
            right = x;
        }
    // The projection line: the column right of the circle that is black
    // above and below the ball, away from the circle's rim, which it touches.
    for (int x = left; x <= right && d.lineColumn < 0; ++x) {
        bool through = true;
        for (int dy : {-60, -90, 60, 90})
            through = through && d.axisRow + dy >= 0 && d.axisRow + dy < lastRow &&
                      isBlack(shot.pixel(x, d.axisRow + dy));
        if (through && x > left + 40)
            d.lineColumn = x;
    }
    if (d.lineColumn < 0)
        return d;
    int top = d.axisRow - 60, bottom = d.axisRow + 60;
    while (top > 0 && isBlack(shot.pixel(d.lineColumn, top - 1)))
        --top;
    while (bottom + 1 < lastRow && isBlack(shot.pixel(d.lineColumn, bottom + 1)))
        ++bottom;
    d.rect = QRect(QPoint(left, top), QPoint(right, bottom));
    return d;
}

// The drawing at phase 0 that a drawing of this size shows after start-up
// (default settings, splash gone), and the ball's box on it.
QImage startupDrawing(QSize size, QRect* ball)
{
    DiagramState s;
    setDrawingSize(s, size.width(), size.height());
    s.Strichstaerke = 1;
    s.Schrittweite = 10;
    s.Frequenz = 1.0;
    Canvas c(size.width(), size.height(), 1.0);
    drawScene(c, s, 0, FigureCurves{true, false, false});
    *ball = QRect(kugelLeft(0, s.Radius, s.MitteX), s.MitteY - kugelHalf, kugelSize, kugelSize);
    return canvasImage(c);
}
} // namespace

class TestWaylandEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void fitsTheOutput_data();
    void fitsTheOutput();

private:
    void movePointer(QPoint p);

    XDriver m_x;
    Weston m_weston;
    QProcess m_app;
};

void TestWaylandEndToEnd::initTestCase()
{
    QVERIFY2(m_x.start(QSize(outputW, screenH), false, 140), "Xvfb does not start");
    QVERIFY2(m_weston.start(m_x.display()), qPrintable(m_weston.log().right(2000)));
    QVERIFY(m_weston.xwaylandDisplay() != QStringLiteral(":0"));
    QVERIFY(m_weston.xwaylandDisplay() != m_x.display());
    QTRY_VERIFY_WITH_TIMEOUT(m_weston.log().contains(QStringLiteral("weston-desktop-shell")),
                             10000);
    QTest::qWait(1500); // the shell draws its panel
}

void TestWaylandEndToEnd::cleanup()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.kill();
        m_app.waitForFinished(5000);
    }
    QTest::qWait(300);
}

void TestWaylandEndToEnd::movePointer(QPoint p)
{
    // Out of weston's window and in again, so that weston follows the pointer.
    m_x.xdo({"mousemove", QString::number(outputW / 2), QString::number(screenH - 8)});
    QTest::qWait(150);
    m_x.xdo({"mousemove", QString::number(p.x()), QString::number(outputH - 10)});
    QTest::qWait(150);
    m_x.xdo({"mousemove", QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(150);
}

void TestWaylandEndToEnd::fitsTheOutput_data()
{
    QTest::addColumn<bool>("native");
    QTest::newRow("Wayland, native") << true;
    QTest::newRow("XWayland") << false;
}

// The whole window lies inside the work area below the panel; the drawing's
// last row, its axis and its circle are on the output, and what is shown is
// exactly the start-up drawing for the size shown, with the ball where the
// geometry puts it. The settings dialog opens over the main window, its
// frame within the designed outer size where Qt draws it.
void TestWaylandEndToEnd::fitsTheOutput()
{
    QFETCH(bool, native);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (native) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_weston.socket());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_weston.runtimeDir());
        env.remove(QStringLiteral("DISPLAY"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), m_weston.xwaylandDisplay());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_weston.runtimeDir());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    m_app.setProcessEnvironment(env);
    m_app.setProcessChannelMode(QProcess::ForwardedChannels);
    // weston draws the pointer where it last saw it: on the panel, clear of the window.
    movePointer(QPoint(outputW / 2, panelH / 2));
    m_app.start(QStringLiteral(PENDELBILD_EXE), {});
    QVERIFY(m_app.waitForStarted(5000));

    // The circle is drawn, then the splash goes.
    auto bluePixels = [this] {
        const QImage shot = m_x.screenshot(QRect(0, 0, outputW, outputH));
        int n = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width() / 2; x += 2)
                n += (shot.pixel(x, y) & 0xFFFFFFu) == 0x0000FFu;
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(bluePixels() > 100, 15000);
    QTest::qWait(3500);
    const QImage shot = m_x.screenshot(QRect(0, 0, outputW, outputH));
    const ShownDrawing d = findDrawing(shot);
    QVERIFY2(d.rect.isValid(), "no axis and projection line found");
    const QRect r = d.rect;
    const QString where =
        QStringLiteral("drawing %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());

    // Inside the work area: below the panel a title bar, then the header;
    // right of the drawing and below its last row the window's frame, all on
    // the output.
    QVERIFY2(r.top() - kopf >= panelH + 20, qPrintable(where));
    QVERIFY2(r.right() + 1 < outputW && r.bottom() + 1 < outputH, qPrintable(where));
    QVERIFY2(r.left() > 0, qPrintable(where));
    QVERIFY2(r.width() > outputW - 40 && r.height() > outputH - panelH - 60 - kopf,
             qPrintable(where));

    // Exactly the drawing for the size shown; the geometry comes from it.
    QRect ball;
    const QImage expected = startupDrawing(r.size(), &ball);
    const QImage shown = shot.copy(r);
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (!ball.contains(x, y) &&
                (shown.pixel(x, y) & 0xFFFFFFu) != (expected.pixel(x, y) & 0xFFFFFFu)) {
                if (differing++ == 0)
                    first = QPoint(x, y);
            }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ, first at %3,%4")
                                            .arg(where)
                                            .arg(differing)
                                            .arg(first.x())
                                            .arg(first.y())));
    const QPoint ballCentre = r.topLeft() + ball.topLeft() + QPoint(kugelHalf, kugelHalf);
    QCOMPARE(shot.pixel(ballCentre) & 0xFFFFFFu, 0xFF0000u);

    // The settings dialog over the main window.
    const QPoint tools(r.left() + scaled(594 + 16), r.top() - kopf / 2);
    movePointer(tools);
    m_x.click(tools);
    QRect teal;
    // The dialog's client area: the teal on the screen (looked at anew, or in `seen`).
    auto findTeal = [&](QImage seen = QImage()) {
        const QImage s = seen.isNull() ? m_x.screenshot(QRect(0, 0, outputW, outputH)) : seen;
        teal = QRect();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (isTeal(s.pixel(x, y)))
                    teal |= QRect(x, y, 1, 1);
        return teal.width() > 100;
    };
    QTRY_VERIFY_WITH_TIMEOUT(findTeal(), 5000);
    const QString dialog = QStringLiteral("dialog client %1,%2 %3x%4")
                               .arg(teal.x())
                               .arg(teal.y())
                               .arg(teal.width())
                               .arg(teal.height());
    QVERIFY2(QRect(r.left(), r.top() - kopf, r.width(), r.height() + kopf).contains(teal),
             qPrintable(dialog));
    if (native) {
        // Qt draws the frame: the client is the designed outer size less it.
        QVERIFY2(teal.width() <= scaled(400) && teal.width() >= scaled(400) - 12,
                 qPrintable(dialog));
        QVERIFY2(teal.height() <= scaled(300) - 20 && teal.height() >= scaled(300) - 50,
                 qPrintable(dialog));
    } else {
        // XWayland's window manager cannot tell its frame: the client keeps the designed size.
        QCOMPARE(teal.size(), QSize(scaled(400), scaled(300)));
    }

    // Both dialogs hold their buttons whole: below "Übernehmen" and
    // "Abbrechen" (designed 43 high, their centres 95 and 297 from the left)
    // the dialog's teal shows again before its edge.
    auto buttonsWhole = [&](const QString& which) {
        // A look at a dialog not yet shown whole (a teal area of one row once
        // made "button spans 548..547") is no verdict: looked at again.
        const QImage s = m_x.screenshot(QRect(0, 0, outputW, outputH));
        if (!findTeal(s) || teal.height() < scaled(100))
            return QStringLiteral("%1: not shown whole yet (teal %2,%3 %4x%5)")
                .arg(which)
                .arg(teal.x())
                .arg(teal.y())
                .arg(teal.width())
                .arg(teal.height());
        for (const int designX : {95, 297}) {
            const int x = teal.left() + scaled(designX);
            int y = teal.bottom();
            while (y > teal.top() && isTeal(s.pixel(x, y)))
                --y;
            const int margin = teal.bottom() - y; // teal rows below the button
            int top = y;
            while (top > teal.top() && !isTeal(s.pixel(x, top)))
                --top;
            if (margin < 3 || y - top < scaled(43) - 2) {
                // The screen as it was, for whoever reads the failure.
                const QString file =
                    QDir::temp().filePath(QStringLiteral("pendelbild-wayland-dialog.png"));
                s.save(file);
                return QStringLiteral("%1: button at x %2 spans %3..%4, %5 rows below; dialog "
                                      "client %6,%7 %8x%9; screen in %10")
                    .arg(which)
                    .arg(x)
                    .arg(top + 1)
                    .arg(y)
                    .arg(margin)
                    .arg(teal.x())
                    .arg(teal.y())
                    .arg(teal.width())
                    .arg(teal.height())
                    .arg(file);
            }
        }
        return QString();
    };
    QString why; // the dialog may still be painting when its teal first shows
    QTRY_VERIFY2_WITH_TIMEOUT((why = buttonsWhole(QStringLiteral("Einstellungen"))).isEmpty(),
                              qPrintable(why), 10000);
    m_x.xdo({"key", "Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(!findTeal(), 5000);
    const QPoint second(r.left() + scaled(634 + 16), r.top() - kopf / 2);
    movePointer(second);
    m_x.click(second);
    QTRY_VERIFY_WITH_TIMEOUT(findTeal(), 5000);
    QTRY_VERIFY2_WITH_TIMEOUT((why = buttonsWhole(QStringLiteral("Zweite Schwingung"))).isEmpty(),
                              qPrintable(why), 10000);
}

QTEST_MAIN(TestWaylandEndToEnd)
#include "tst_e2e_wayland.moc"
