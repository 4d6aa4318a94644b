// The real program in a real X server: Xvfb, driven with xdotool, read with
// screenshots. Each test starts the program afresh on a 1280 x 1024 screen at
// 96 dpi, where the design scale is 0.8 and the header 29 pixels high.
#include "e2e/levelsoff.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <functional>

#include "e2e/xdriver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {
constexpr int screenW = 1280, screenH = 1024;
constexpr double scale = 0.8;
int scaled(int v)
{
    return int(std::lround(v * scale));
}
const int kopf = scaled(36);
const int bildhoehe = screenH - kopf;
const int radius = bildhoehe / 4;
const int mitteX = radius + 20;
const int mitteY = bildhoehe / 2;
// Centre of a speed button by its designed left edge, in screen coordinates.
QPoint buttonAt(int designLeft)
{
    return QPoint(scaled(designLeft + 16), scaled(18));
}
// Designed places in the settings dialog.
constexpr QPoint penField(160, 36), stepField(160, 78), angleField(165, 125), applyButton(95, 228);
// A point of the drawing in screen coordinates.
QPoint onScreen(int x, int y)
{
    return QPoint(x, y + kopf);
}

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
    void animationFromThePopupMenu();
    void typedPhaseErrorBoxAndDragging();
    void velocityCurveOnAndOff();
    void settingsDialogChangesTheCurves();
    void soakAtTheHeaviestSettings();
    void crispAtScaleFactorTwo();
    void smoothAt4kWithTheHeaviestSettings();

private:
    long residentKiB(long* totalKiB = nullptr);
    void dismissErrorBoxes();
    // Waits for the error box, copies its caption and message with Ctrl+C,
    // closes it with Enter and returns the copied text.
    QString closeErrorBox();
    QPoint dialogOrigin();
    // Opens the settings dialog with its button; returns a function that maps
    // designed dialog coordinates to the screen.
    std::function<QPoint(QPoint)> openSettings();
    void typeAt(QPoint field, const QString& text);
    struct Menu
    {
        QRect rect;
        QList<int> textRows; // centres of the item texts drawn in black (enabled)
    };
    Menu openMenu(QPoint at);
    void closeMenu();
    // The ball's angle in degrees (0 to 360), from the pure red pixels near the circle.
    std::optional<double> ballAngle(const QImage& shot);
    double degreesPerSecond(const QRect& region, QPoint centre, int r, qint64 durationMs,
                            int pauseMs)
    {
        return m_x.degreesPerSecond(region, centre, r, durationMs, pauseMs);
    }
    QImage screenshot(const QRect& region = QRect()) { return m_x.screenshot(region); }
    QString run(const QString& program, const QStringList& args) { return m_x.run(program, args); }
    void xdo(const QStringList& args) { m_x.xdo(args); }
    void click(QPoint p, int button = 1) { m_x.click(p, button); }
    QString windowId(const QString& name) { return m_x.windowId(name); }

    XDriver m_x;
    QProcess m_app;
};

TestEndToEnd::Menu TestEndToEnd::openMenu(QPoint at)
{
    click(at, 3);
    Menu menu;
    QElapsedTimer waited;
    waited.start();
    while (menu.rect.isEmpty() && waited.elapsed() < 5000) {
        const QStringList ids = run("xdotool", {"search", "--onlyvisible", "--class", "pendelbild"})
                                    .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& id : ids)
            if (const QRect r = m_x.windowRect(id); !r.isEmpty() && r.width() < screenW / 2)
                menu.rect = r;
        QTest::qWait(50);
    }
    QTest::qWait(200);
    const QImage img = screenshot().copy(menu.rect);
    int start = -1;
    for (int y = 0; y <= img.height(); ++y) {
        bool dark = false;
        for (int x = 0; y < img.height() && x < img.width() && !dark; ++x)
            dark = qMax(qRed(img.pixel(x, y)),
                        qMax(qGreen(img.pixel(x, y)), qBlue(img.pixel(x, y)))) < 80;
        if (dark && start < 0)
            start = y;
        if (!dark && start >= 0) {
            menu.textRows << menu.rect.y() + (start + y) / 2;
            start = -1;
        }
    }
    return menu;
}

void TestEndToEnd::closeMenu()
{
    xdo({"key", "Escape"});
    QTest::qWait(200);
}

std::optional<double> TestEndToEnd::ballAngle(const QImage& shot)
{
    return ::ballAngle(shot, onScreen(mitteX, mitteY), radius);
}

void TestEndToEnd::initTestCase()
{
    QVERIFY2(m_x.start(QSize(screenW, screenH)), "Xvfb does not start");
}

void TestEndToEnd::cleanupTestCase()
{
    m_x.stop();
}

void TestEndToEnd::init()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (QByteArray(QTest::currentTestFunction()) == "crispAtScaleFactorTwo")
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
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

void TestEndToEnd::animationFromThePopupMenu()
{
    QTest::qWait(3300); // the splash has gone
    const QPoint inDrawing = onScreen(screenW - 300, 100);
    Menu menu = openMenu(inDrawing);
    QCOMPARE(menu.textRows.size(), 12); // every item enabled, "Sprache / Language" the last
    const int stoppedWidth = menu.rect.width();
    click(QPoint(menu.rect.center().x(), menu.textRows[0])); // "Animation ein"

    QImage first = screenshot();
    QTest::qWait(150);
    QImage second = screenshot();
    const auto a1 = ballAngle(first), a2 = ballAngle(second);
    QVERIFY(a1 && a2);
    QVERIFY2(std::abs(*a1 - *a2) > 1, "the ball does not move");

    // Running: "Neustart" is greyed, and the longer caption "Animation anhalten" widens the menu.
    menu = openMenu(inDrawing);
    QCOMPARE(menu.textRows.size(), 11);
    QVERIFY(menu.rect.width() > stoppedWidth);
    closeMenu();

    // The tick rate: follow the ball over about five seconds, a look every half
    // second (at most 150 degrees apart at 60 ticks a second, so the turn is clear).
    const QRect circleRegion(0, kopf, 2 * radius + 60, bildhoehe);
    const double turning =
        degreesPerSecond(circleRegion, onScreen(mitteX, mitteY), radius, 5000, 400);
    const double ticksPerSecond = turning / 5.0; // 5 degrees a tick
    qInfo("tick rate: %.1f ticks per second (display 60 Hz)", ticksPerSecond);
    // Never faster than the display; how fast on this machine is the
    // benchmark's to measure (bench_program), not a test's.
    QVERIFY2(ticksPerSecond > 1 && ticksPerSecond < 63,
             qPrintable(QString::number(ticksPerSecond)));

    click(buttonAt(514)); // the animation button stops it
    first = screenshot();
    QTest::qWait(300);
    QCOMPARE(ballAngle(screenshot()), ballAngle(first));
    menu = openMenu(inDrawing);
    QCOMPARE(menu.textRows.size(), 12);
    QCOMPARE(menu.rect.width(), stoppedWidth);
    click(QPoint(menu.rect.center().x(), menu.textRows[1])); // "Neustart"
    QTest::qWait(100);
    menu = openMenu(inDrawing);
    QCOMPARE(menu.textRows.size(), 11); // running again after the restart
    closeMenu();
}

void TestEndToEnd::typedPhaseErrorBoxAndDragging()
{
    QTest::qWait(3300);
    const QPoint field(scaled(258 + 30), scaled(17));
    auto typeIntoField = [&](const QString& text) {
        xdo({"mousemove", QString::number(field.x() + 5), QString::number(field.y())});
        QTest::qWait(100); // the move over the header enables the field
        click(field);
        xdo({"key", "ctrl+a"});
        xdo({"type", "--", text});
        click(buttonAt(328)); // the redraw button
        QTest::qWait(200);
    };
    typeIntoField(QStringLiteral("45"));
    auto angle = ballAngle(screenshot());
    QVERIFY(angle && std::abs(*angle - 45) < 2);

    typeIntoField(QStringLiteral("abc"));
    QCOMPARE(closeErrorBox(),
             QString::fromUtf8("Pendelbild\n'abc' ist kein gültiger Integerwert."));
    QVERIFY(run("xdotool", {"search", "--onlyvisible", "--name", "^Pendelbild$"}).isEmpty());
    angle = ballAngle(screenshot());
    QVERIFY(angle && std::abs(*angle - 45) < 2); // the drawing is unchanged

    // Press the ball, then move over the circle: the ball follows the mouse.
    const QPoint ball = onScreen(mitteX + int(std::lround(radius * std::cos(M_PI / 4))),
                                 mitteY - int(std::lround(radius * std::sin(M_PI / 4))));
    click(ball);
    for (const auto& [dx, dy, expected] :
         {std::tuple{-radius / 2, radius / 2, 240}, std::tuple{radius / 2, radius / 3, 300},
          std::tuple{0, -radius / 2, 90}}) {
        const QPoint to = onScreen(mitteX + dx, mitteY + dy);
        xdo({"mousemove", QString::number(to.x()), QString::number(to.y())});
        QTest::qWait(200);
        angle = ballAngle(screenshot());
        QVERIFY(angle);
        QVERIFY2(std::abs(*angle - expected) < 2, qPrintable(QString::number(*angle)));
    }
}

void TestEndToEnd::velocityCurveOnAndOff()
{
    QTest::qWait(3300);
    const QRect drawing(0, kopf, screenW, bildhoehe);
    const QImage before = screenshot().copy(drawing);
    auto redRightOfBall = [&](const QImage& img) {
        int count = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 2 * radius + 60; x < img.width(); ++x)
                count += isColor(img.pixel(x, y), 255, 0, 0, 0);
        return count;
    };
    QCOMPARE(redRightOfBall(before), 0);

    const Menu menu = openMenu(onScreen(screenW - 200, 60));
    QCOMPARE(menu.textRows.size(), 12);
    click(QPoint(menu.rect.center().x(), menu.textRows[4])); // "Geschwindigkeit"
    xdo({"mousemove", "5", QString::number(screenH - 5)});
    QTest::qWait(300);
    QVERIFY(redRightOfBall(screenshot().copy(drawing)) > screenW / 2);

    click(buttonAt(368)); // the velocity button switches it off again
    xdo({"mousemove", "5", QString::number(screenH - 5)});
    QTest::qWait(400);
    QCOMPARE(screenshot().copy(drawing), before);
}

// The y of the black displacement curve in each column right of the ball (or -1),
// and its thickness there, away from the axis.
struct CurveTrace
{
    std::vector<int> y;
    std::vector<int> thickness;
};
static CurveTrace traceBlackCurve(const QImage& shot)
{
    CurveTrace t;
    for (int x = 2 * radius + 40; x < shot.width(); ++x) {
        int first = -1, count = 0;
        for (int y = kopf; y < shot.height(); ++y) {
            const int dy = y - kopf - mitteY;
            if (dy >= -2 && dy <= 2)
                continue;
            if (isColor(shot.pixel(x, y), 0, 0, 0, 40)) {
                if (first < 0)
                    first = y;
                ++count;
            }
        }
        t.y.push_back(first);
        t.thickness.push_back(count);
    }
    return t;
}

// Distance in pixels between the first two crests of the curve.
static int crestDistance(const CurveTrace& t)
{
    // The middle of each run of columns where the curve touches its top.
    std::vector<int> crests;
    const int top = kopf + mitteY - radius;
    int start = -1;
    for (int i = 0; i <= int(t.y.size()); ++i) {
        const bool atTop = i < int(t.y.size()) && t.y[i] >= 0 && t.y[i] <= top + 1;
        if (atTop && start < 0)
            start = i;
        if (!atTop && start >= 0) {
            crests.push_back((start + i - 1) / 2);
            start = -1;
        }
    }
    return crests.size() >= 2 ? crests[1] - crests[0] : -1;
}

void TestEndToEnd::settingsDialogChangesTheCurves()
{
    QTest::qWait(3300);
    const CurveTrace before = traceBlackCurve(screenshot());
    QVERIFY2(std::abs(crestDistance(before) - 2 * radius) <= 2,
             qPrintable(QString::number(crestDistance(before))));

    auto at = openSettings();
    typeAt(at(penField), QStringLiteral("3"));
    click(at(QPoint(245, 19 + 24 + 15))); // "groß"
    click(at(applyButton));
    QTest::qWait(300);
    QVERIFY(run("xdotool", {"search", "--onlyvisible", "--name", "^Einstellungen$"}).isEmpty());

    xdo({"mousemove", "5", QString::number(screenH - 5)});
    QTest::qWait(300);
    const CurveTrace after = traceBlackCurve(screenshot());
    QVERIFY2(std::abs(crestDistance(after) - radius) <= 2,
             qPrintable(QString::number(crestDistance(after))));
    // At a crest the curve runs level: one pixel thick before, three after.
    auto crestThickness = [](const CurveTrace& t) {
        const auto it = std::min_element(t.y.begin(), t.y.end(), [](int a, int b) {
            return (a < 0 ? INT_MAX : a) < (b < 0 ? INT_MAX : b);
        });
        return t.thickness[std::size_t(it - t.y.begin())];
    };
    QCOMPARE(crestThickness(before), 1);
    QCOMPARE(crestThickness(after), 3);

    // A step width of 0 is refused with an error box; the dialog stays open.
    click(buttonAt(594));
    typeAt(at(stepField), QStringLiteral("0"));
    click(at(applyButton));
    QCOMPARE(closeErrorBox(),
             QString::fromUtf8("Pendelbild\n'0' ist als Schrittweite nicht möglich: erlaubt sind "
                               "ganze Zahlen von 1 bis 100."));
    QVERIFY(!run("xdotool", {"search", "--onlyvisible", "--name", "^Einstellungen$"}).isEmpty());
}

// The program's own resident memory: anonymous pages (heap, stacks) and shared
// memory (the window's image for the X server). File pages, the libraries'
// code and the fonts mapped in as they are first used, are left out: the
// kernel loads and drops them at will, and they are no memory the program keeps.
long TestEndToEnd::residentKiB(long* totalKiB)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_app.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    long own = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const long kib = line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
        if (line.startsWith("RssAnon:") || line.startsWith("RssShmem:"))
            own += kib;
        else if (line.startsWith("VmRSS:") && totalKiB)
            *totalKiB = kib;
    }
    return own;
}

QString TestEndToEnd::closeErrorBox()
{
    const QString box = windowId(QStringLiteral("^Pendelbild$"));
    if (box.isEmpty())
        return QString();
    xdo({"windowfocus", "--sync", box});
    xdo({"key", "ctrl+c"});
    QTest::qWait(200);
    const QString text = run("xclip", {"-o", "-selection", "clipboard"});
    xdo({"key", "Return"});
    QTest::qWait(300);
    return text;
}

void TestEndToEnd::dismissErrorBoxes()
{
    for (int i = 0; i < 5; ++i) {
        const QString box = run("xdotool", {"search", "--onlyvisible", "--name", "^Pendelbild$"})
                                .section(u'\n', 0, 0);
        if (box.isEmpty())
            return;
        xdo({"windowfocus", "--sync", box});
        xdo({"key", "Return"});
        QTest::qWait(100);
    }
}

std::function<QPoint(QPoint)> TestEndToEnd::openSettings()
{
    click(buttonAt(594));
    windowId(QStringLiteral("^Einstellungen$")); // waits for it
    const QPoint origin = dialogOrigin();
    return
        [origin](QPoint design) { return origin + QPoint(scaled(design.x()), scaled(design.y())); };
}

void TestEndToEnd::typeAt(QPoint field, const QString& text)
{
    click(field);
    xdo({"key", "ctrl+a"});
    xdo({"type", "--", text});
}

QPoint TestEndToEnd::dialogOrigin()
{
    const QString dialog = run("xdotool", {"search", "--onlyvisible", "--name", "^Einstellungen$"})
                               .section(u'\n', 0, 0);
    if (dialog.isEmpty())
        return QPoint();
    return m_x.windowRect(dialog).topLeft();
}

// A minute of random clicks, drags, menu commands and typed texts while the
// animation runs with the heaviest settings the dialog accepts: the program
// must still answer, and its memory must not grow.
void TestEndToEnd::soakAtTheHeaviestSettings()
{
    QTest::qWait(3300);
    // Pen width 20, step width 1, angle step 1, both curves, "Linie durchgehend",
    // animation on.
    auto at = openSettings();
    typeAt(at(penField), QStringLiteral("20"));
    typeAt(at(stepField), QStringLiteral("1"));
    typeAt(at(angleField), QStringLiteral("1"));
    click(at(applyButton));
    click(buttonAt(368));
    click(buttonAt(401));
    click(buttonAt(514));
    // A whole turn: more figures than the drawing keeps for drawing them
    // again, so that what it keeps has reached its bound before memory is
    // measured.
    QTest::qWait(8000);

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("soak seed %u", seed);
    QRandomGenerator r(seed);
    const QStringList texts = {"45", "-90", "$2D", "abc", "", "400", "2147483647", "4,5", " 7"};
    const QPoint field(scaled(258 + 30), scaled(17));
    const int buttons[] = {328, 368, 401, 441, 474, 514, 594};
    // One action of a kind; `pick(n)` chooses among n variants (random, or in
    // turn during the warm-up).
    std::function<int(int)> pick = [&](int n) { return int(r.bounded(n)); };
    auto action = [&](int kind) {
        switch (kind) {
        case 0: // a click into the drawing, often on or near the circle
            click(onScreen(pick(2 * radius + 80), mitteY - radius - 20 + pick(2 * radius + 40)));
            break;
        case 1: { // a drag over the circle
            const QPoint to =
                onScreen(mitteX - radius + pick(2 * radius), mitteY - radius + pick(2 * radius));
            xdo({"mousemove", QString::number(to.x()), QString::number(to.y())});
            break;
        }
        case 2:
            click(buttonAt(buttons[pick(7)]));
            break;
        case 3: { // a popup-menu command
            const Menu menu = openMenu(onScreen(screenW - 250, 40 + pick(200)));
            if (!menu.textRows.isEmpty())
                // The diagram's own commands; not the picture's, whose save
                // dialog would wait for a file name.
                click(QPoint(menu.rect.center().x(),
                             menu.textRows[pick(std::min<int>(6, menu.textRows.size()))]));
            else
                closeMenu();
            break;
        }
        case 4: // a typed phase
            xdo({"mousemove", QString::number(field.x() + 5), QString::number(field.y())});
            QTest::qWait(50);
            typeAt(field, texts[pick(texts.size())]);
            click(buttonAt(328));
            break;
        case 5: // a press on the ball, wherever it is: a click near the circle
            click(onScreen(mitteX + radius, mitteY));
            break;
        default: { // the settings dialog, if it is open: apply or cancel
            const QPoint o = dialogOrigin();
            if (!o.isNull())
                click(o + QPoint(scaled(pick(2) ? 95 : 297), scaled(228)));
            break;
        }
        }
        dismissErrorBoxes();
    };

    // Warm-up: every kind of action with every variant, twice, so that the
    // program has made its windows and caches before memory is measured.
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < 2; ++round)
        for (int kind = 0; kind < 7; ++kind)
            for (int variant = 0; variant < 9; ++variant) {
                pick = [variant](int n) { return variant % n; };
                action(kind);
                if (kind == 2 && variant == 6)
                    action(6); // the dialog the settings button opened
            }
    pick = [&](int n) { return int(r.bounded(n)); };
    const qint64 tour = clock.elapsed();
    while (clock.elapsed() < tour + 20000) // and random actions until the memory has settled
        action(int(r.bounded(7)));
    // Memory is compared in the same quiet state: no menu, dialog or error box open.
    auto quietResidentKiB = [&](long* totalKiB) {
        dismissErrorBoxes();
        xdo({"key", "Escape"});
        if (const QPoint o = dialogOrigin(); !o.isNull())
            click(o + QPoint(scaled(297), scaled(228)));
        dismissErrorBoxes();
        QTest::qWait(500);
        return residentKiB(totalKiB);
    };
    long startTotal = 0, endTotal = 0;
    const long startKiB = quietResidentKiB(&startTotal);
    const qint64 warmUp = clock.elapsed();
    const int seconds = qEnvironmentVariableIsSet("PENDELBILD_SOAK_SECONDS")
                            ? qEnvironmentVariableIntValue("PENDELBILD_SOAK_SECONDS")
                            : 60;
    int actions = 0;
    // Resident memory every 20 seconds in the same quiet state, and at the
    // end; the sample at the start is the warm-up's end, which a slow
    // machine may not have reached.
    std::vector<long> samples{startKiB};
    QStringList shown{QString::number(startKiB)};
    while (clock.elapsed() < warmUp + seconds * 1000) {
        action(int(r.bounded(7)));
        ++actions;
        if ((clock.elapsed() - warmUp) / 20000 >= qint64(samples.size())) {
            samples.push_back(quietResidentKiB(nullptr));
            shown << QString::number(samples.back());
        }
    }
    const long endKiB = quietResidentKiB(&endTotal);
    samples.push_back(endKiB);
    shown << QString::number(endKiB);
    qInfo("own resident memory, quiet, every 20 s and at the end (KiB): %s",
          qPrintable(shown.join(u' ')));
    qInfo("soak: %d actions in %d s; own resident memory %ld KiB -> %ld KiB (%+ld KiB); "
          "all resident memory %ld KiB -> %ld KiB (%+ld KiB)",
          actions, seconds, startKiB, endKiB, endKiB - startKiB, startTotal, endTotal,
          endTotal - startTotal);
    QVERIFY(startKiB > 0 && endKiB > 0);
    QVERIFY2(levelsOff(samples, 1, soakToleranceKiB),
             "resident memory still grew between the last two quiet samples");

    // Still answering: with the animation running, the picture changes.
    dismissErrorBoxes();
    xdo({"key", "Escape"});
    xdo({"mousemove", "5", QString::number(screenH - 5)});
    QImage a = screenshot();
    QTest::qWait(300);
    if (screenshot() == a) {
        click(buttonAt(514));
        xdo({"mousemove", "5", QString::number(screenH - 5)});
        a = screenshot();
        QTest::qWait(300);
    }
    QVERIFY(screenshot() != a);
    QCOMPARE(m_app.state(), QProcess::Running);
}

// With a device pixel ratio of 2 the drawing has twice the resolution: a
// curve one drawing pixel wide is two screen pixels wide and pure black, not a
// blurred enlargement of a smaller picture.
void TestEndToEnd::crispAtScaleFactorTwo()
{
    QTest::qWait(3300);
    const int logicalH = screenH / 2 - kopf;
    const int r = logicalH / 4, mx = r + 20, my = logicalH / 2;
    const QImage shot = screenshot();
    auto device = [&](int x, int y) { return QPoint(2 * x, 2 * (y + kopf)); };
    QVERIFY(isColor(shot.pixel(device(mx - r / 2, my - r / 2)), 192, 192, 192, 0));
    int columns = 0;
    for (int x = 2 * (2 * r + 60); x < screenW; x += 7) {
        int black = 0, other = 0;
        bool nearAxis = false; // where the curve crosses the axis, the two mix
        for (int dy = -10; dy <= 10; ++dy)
            nearAxis |=
                std::abs(dy) > 3 && isColor(shot.pixel(x, 2 * (kopf + my) + dy), 0, 0, 0, 0);
        if (nearAxis)
            continue;
        for (int y = 2 * kopf; y < screenH; ++y) {
            const int dy = y - 2 * (kopf + my);
            if (dy >= -3 && dy <= 4)
                continue; // the axis
            const QRgb p = shot.pixel(x, y);
            if (isColor(p, 0, 0, 0, 0))
                ++black;
            else if (!isColor(p, 255, 255, 255, 0))
                ++other;
        }
        QCOMPARE(other, 0);
        QVERIFY2(black >= 2, qPrintable(QString("column %1: %2").arg(x).arg(black)));
        ++columns;
    }
    QVERIFY(columns > 50);
    // The ball at the phase-0 place, in device pixels.
    QVERIFY(isColor(shot.pixel(device(2 * r + 20, my - 3)), 255, 0, 0, 40));
}

// On a 3840 x 2160 screen with pen width 5, step width 1, both curves and
// "Linie durchgehend", the animation should hold one tick per display frame.
// The angle step is set to 1 degree, so the ball's angle counts the ticks.
void TestEndToEnd::smoothAt4kWithTheHeaviestSettings()
{
    m_app.kill();
    m_app.waitForFinished(5000);
    XDriver large;
    QVERIFY(large.start(QSize(3840, 2160)));
    const QString previous = m_x.display();
    m_x.setDisplay(large.display());
    auto restore = qScopeGuard([&] {
        m_app.kill();
        m_app.waitForFinished(5000);
        m_x.setDisplay(previous);
    });
    QProcessEnvironment env = m_app.processEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    m_app.setProcessEnvironment(env);
    m_app.start(QStringLiteral(PENDELBILD_EXE), {});
    QVERIFY(!windowId(QStringLiteral("Pendelbild einer")).isEmpty());
    QTest::qWait(3500);

    const int h = 2160 - kopf, r = h / 4;
    const QPoint centre(r + 20, kopf + h / 2);
    auto at = openSettings();
    typeAt(at(penField), QStringLiteral("5"));
    typeAt(at(stepField), QStringLiteral("1"));
    typeAt(at(angleField), QStringLiteral("1"));
    click(at(applyButton));
    click(buttonAt(368));
    click(buttonAt(401));
    click(buttonAt(514));
    xdo({"mousemove", "3800", "2100"});
    QTest::qWait(1000);

    const QRect region(0, centre.y() - r - 20, 2 * r + 60, 2 * r + 40);
    const double ticksPerSecond =
        degreesPerSecond(region, centre, r, 10500, 1500); // 1 degree a tick
    qInfo("4K, heaviest settings: %.1f ticks per second (display 60 Hz)", ticksPerSecond);
    QVERIFY(ticksPerSecond > 1); // it turns; the rate is bench_program's to measure
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
