// The real program in a real X server: Xvfb, driven with xdotool, read with
// screenshots. Each test starts the program afresh on a 1280 x 1024 screen at
// 96 dpi, where the design scale is 0.8 and the header 29 pixels high.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {
constexpr int screenW = 1280, screenH = 1024;
constexpr double scale = 0.8;
int scaled(int v) { return int(std::lround(v * scale)); }
const int kopf = scaled(36);
const int bildhoehe = screenH - kopf;
const int radius = bildhoehe / 4;
const int mitteX = radius + 20;
const int mitteY = bildhoehe / 2;
// Centre of a speed button by its designed left edge, in screen coordinates.
QPoint buttonAt(int designLeft) { return QPoint(scaled(designLeft + 16), scaled(18)); }
// A point of the drawing in screen coordinates.
QPoint onScreen(int x, int y) { return QPoint(x, y + kopf); }

bool isColor(QRgb pixel, int r, int g, int b, int tolerance = 12)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}
} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void startsCoveringTheScreenAndEndsWithTheEndButton();

private:
    QString run(const QString& program, const QStringList& args, int timeoutMs = 10000);
    void xdo(const QStringList& args) { run(QStringLiteral("xdotool"), args); }
    void click(QPoint p, int button = 1);
    QImage screenshot();
    QString windowId(const QString& name);

    QProcess m_xvfb;
    QString m_display;
    QProcess m_app;
};

QString TestEndToEnd::run(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs))
        p.kill();
    const QByteArray err = p.readAllStandardError();
    if (!err.isEmpty())
        qWarning() << program << args << err;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void TestEndToEnd::click(QPoint p, int button)
{
    xdo({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(50);
    xdo({"click", QString::number(button)});
    QTest::qWait(150);
}

QImage TestEndToEnd::screenshot()
{
    QProcess p;
    p.start(QStringLiteral("import"), {"-display", m_display, "-window", "root", "png:-"});
    p.waitForFinished(15000);
    return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QString TestEndToEnd::windowId(const QString& name)
{
    return run(QStringLiteral("xdotool"), {"search", "--sync", "--onlyvisible", "--name", name})
        .section(u'\n', 0, 0);
}

void TestEndToEnd::initTestCase()
{
    m_xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0",
                                          QStringLiteral("%1x%2x24").arg(screenW).arg(screenH),
                                          "-nolisten", "tcp", "-noreset"});
    QVERIFY2(m_xvfb.waitForStarted(5000), "Xvfb does not start");
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), 10000);
    m_display = u':' + QString::fromUtf8(m_xvfb.readLine()).trimmed();
}

void TestEndToEnd::cleanupTestCase()
{
    m_xvfb.terminate();
    m_xvfb.waitForFinished(5000);
}

void TestEndToEnd::init()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    m_app.setProcessEnvironment(env);
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(QStringLiteral(PENDELBILD_EXE), {});
    QVERIFY(m_app.waitForStarted(5000));
    QVERIFY(!windowId(QStringLiteral("Pendelbild einer")).isEmpty());
    QTest::qWait(300);
}

void TestEndToEnd::cleanup()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.kill();
        m_app.waitForFinished(5000);
    }
}

void TestEndToEnd::startsCoveringTheScreenAndEndsWithTheEndButton()
{
    const QString id = windowId(QStringLiteral("Pendelbild einer"));
    QCOMPARE(run("xdotool", {"getwindowname", id}),
             QStringLiteral("Pendelbild einer harmonischen Schwingung"));
    const QString geometry = run("xdotool", {"getwindowgeometry", id});
    QVERIFY2(geometry.contains(QStringLiteral("Geometry: %1x%2").arg(screenW).arg(screenH)),
             qPrintable(geometry));

    // The splash covers the middle of the drawing at first ...
    const QPoint splash = onScreen(screenW / 2, bildhoehe / 2 - 1 - kopf);
    QImage shot = screenshot();
    QVERIFY(!isColor(shot.pixel(splash), 255, 255, 255, 0));
    // ... and is gone after three seconds.
    QTest::qWait(3300);
    shot = screenshot();
    QVERIFY(isColor(shot.pixel(splash), 255, 255, 255, 0));

    // Silver circle, black axis, the red ball at the phase-0 place.
    QVERIFY(isColor(shot.pixel(onScreen(mitteX - radius / 2, mitteY - radius / 2)), 192, 192, 192));
    QVERIFY(isColor(shot.pixel(onScreen(screenW - 5, mitteY)), 0, 0, 0));
    QVERIFY(isColor(shot.pixel(onScreen(2 * radius + 20, mitteY - 3)), 255, 0, 0, 40));
    QVERIFY(isColor(shot.pixel(onScreen(2 * radius + 20 + 3, mitteY + 2)), 255, 0, 0, 40));

    click(buttonAt(554)); // the end button
    QTRY_COMPARE_WITH_TIMEOUT(m_app.state(), QProcess::NotRunning, 5000);
    QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_app.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
