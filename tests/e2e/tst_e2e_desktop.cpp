// The real program on a desktop with a window manager: openbox in Xvfb frames,
// stacks and focuses the windows as a classroom desktop does. The screen is
// 1280 x 800 at 96 dpi, where the design scale is 0.8 and the header 29
// pixels high.
#include "e2e/xdriver.h"

#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int screenW = 1280, screenH = 800;
int scaled(int v)
{
    return int(std::lround(v * 0.8));
}
const int kopf = scaled(36);
} // namespace

class TestDesktopEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowFitsTheScreenWithItsFrame();
    void toolsButtonBringsTheDialogBackOnTop();
    void enterOnTheFocusedCancelButtonChangesNothing();
    void keysHelpAndClipboard();
    void secondOscillationAndItsSum();
    void clickOnTheDrawingHandsTheKeysBack();
    void keysBackAfterEveryWindow_data();
    void keysBackAfterEveryWindow();
    void dialogsOpenReadyForTyping_data();
    void dialogsOpenReadyForTyping();
    void noMaximiseAction();

private:
    // The frame the window manager put around a window: left, top, right, bottom.
    QMargins frameExtents(const QString& id);
    QStringList stacking(); // bottom first
    QString activeWindow();
    QString hex(const QString& id) { return QStringLiteral("0x%1").arg(id.toULongLong(), 0, 16); }
    QString openSettings();
    QString openSecond();
    // Whether the ball turns between two looks at the circle.
    bool turning();
    bool visible(const QString& name)
    {
        return !m_x.run("xdotool", {"search", "--onlyvisible", "--name", name}).isEmpty();
    }
    // Whether the red ball stands at that angle of the circle at start-up's layout.
    bool ballAt(double degrees);

    XDriver m_x;
    QProcess m_app;
    QString m_main;
    QRect m_client; // the main window's client area on the screen
};

void TestDesktopEndToEnd::initTestCase()
{
    QVERIFY2(m_x.start(QSize(screenW, screenH), true), "Xvfb or openbox does not start");
}

void TestDesktopEndToEnd::init()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    m_app.setProcessEnvironment(env);
    m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_app.start(QStringLiteral(PENDELBILD_EXE), {});
    QVERIFY(m_app.waitForStarted(5000));
    m_main = m_x.windowId(QStringLiteral("Pendelbild einer"));
    QVERIFY(!m_main.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!frameExtents(m_main).isNull(), 5000);
    QTest::qWait(3300); // the splash has gone
    m_client = m_x.windowRect(m_main);
}

void TestDesktopEndToEnd::cleanup()
{
    if (m_app.state() != QProcess::NotRunning) {
        m_app.kill();
        m_app.waitForFinished(5000);
    }
}

QMargins TestDesktopEndToEnd::frameExtents(const QString& id)
{
    static const QRegularExpression re(R"(= (\d+), (\d+), (\d+), (\d+))");
    const auto m = re.match(m_x.run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    return m.hasMatch() ? QMargins(m.captured(1).toInt(), m.captured(3).toInt(),
                                   m.captured(2).toInt(), m.captured(4).toInt())
                        : QMargins();
}

QStringList TestDesktopEndToEnd::stacking()
{
    const QString line = m_x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    return line.section(u'#', 1)
        .split(u',', Qt::SkipEmptyParts)
        .replaceInStrings(QStringLiteral(" "), QString());
}

QString TestDesktopEndToEnd::activeWindow()
{
    return m_x.run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).section(u'#', 1).trimmed();
}

bool TestDesktopEndToEnd::ballAt(double degrees)
{
    const int bildhoehe = m_client.height() - kopf;
    const int radius = bildhoehe / 4, mitteX = radius + 20, mitteY = bildhoehe / 2;
    const double phi = degrees * M_PI / 180;
    const QPoint c(m_client.x() + mitteX + int(std::lround(radius * std::cos(phi))),
                   m_client.y() + kopf + mitteY - int(std::lround(radius * std::sin(phi))));
    const QRgb p = m_x.screenshot(QRect(c, QSize(1, 1))).pixel(0, 0);
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

QString TestDesktopEndToEnd::openSettings()
{
    m_x.click(m_client.topLeft() + QPoint(scaled(594 + 16), scaled(18)));
    return m_x.windowId(QStringLiteral("^Einstellungen$"));
}

QString TestDesktopEndToEnd::openSecond()
{
    m_x.click(m_client.topLeft() + QPoint(scaled(634 + 16), scaled(18)));
    return m_x.windowId(QStringLiteral("^Zweite Schwingung$"));
}

bool TestDesktopEndToEnd::turning()
{
    const int bildhoehe = m_client.height() - kopf;
    const QRect circle(m_client.x(), m_client.y() + kopf, bildhoehe / 2 + 40, bildhoehe);
    const QImage a = m_x.screenshot(circle);
    QTest::qWait(300);
    return m_x.screenshot(circle) != a;
}

// The window with its frame covers the screen exactly, and the drawing's last
// row is on it: the projection line through the ball runs down to the
// screen's bottom row less the frame. The task bar names the program.
void TestDesktopEndToEnd::windowFitsTheScreenWithItsFrame()
{
    const QMargins frame = frameExtents(m_main);
    QVERIFY(frame.top() > 0);
    QCOMPARE(m_client.marginsAdded(frame), QRect(0, 0, screenW, screenH));

    const int bildhoehe = m_client.height() - kopf;
    const int radius = bildhoehe / 4;
    const QImage shot = m_x.screenshot();
    const int ballX = m_client.x() + 2 * radius + 20;
    const int lastRow = screenH - 1 - frame.bottom();
    QCOMPARE(m_client.bottom(), lastRow);
    const QRgb bottom = shot.pixel(ballX, lastRow);
    QVERIFY2(qRed(bottom) < 40 && qGreen(bottom) < 40 && qBlue(bottom) < 40,
             qPrintable(QColor(bottom).name()));

    QVERIFY(m_x.run("xprop", {"-id", m_main, "_NET_WM_ICON_NAME"}).endsWith("\"Pendelbild\""));
    QVERIFY(m_x.run("xprop", {"-id", m_main, "WM_CLASS"}).contains("\"pendelbild\""));
}

// The dialog stays above the main window when the main window is clicked, and
// the tools button raises it and gives it the focus; the main window's parts
// stay inside the main window's own X window. Its outer size is the
// designed 400 x 300, scaled, centred on the screen with its frame.
void TestDesktopEndToEnd::toolsButtonBringsTheDialogBackOnTop()
{
    const QString dialog = openSettings();
    QVERIFY(!dialog.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!frameExtents(dialog).isNull(), 5000);
    const QRect outer = m_x.windowRect(dialog).marginsAdded(frameExtents(dialog));
    QCOMPARE(outer.size(), QSize(scaled(400), scaled(300)));
    QVERIFY2(std::abs(outer.center().x() - screenW / 2) <= 1 &&
                 std::abs(outer.center().y() - screenH / 2) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(outer.center().x()).arg(outer.center().y())));

    auto dialogShows = [&] {
        const QImage shot = m_x.screenshot(outer);
        int teal = 0;
        for (int y = 0; y < shot.height(); y += 4)
            for (int x = 0; x < shot.width(); x += 4)
                teal += shot.pixel(x, y) == qRgb(0, 128, 128);
        return teal > (shot.width() / 4) * (shot.height() / 4) / 4;
    };
    QVERIFY(dialogShows());
    m_x.click(QPoint(screenW - 100, screenH - 100)); // into the main window
    QTest::qWait(300);
    QCOMPARE(stacking().last(), hex(dialog));
    QVERIFY(dialogShows());

    openSettings();
    QTest::qWait(300);
    QCOMPARE(stacking().last(), hex(dialog));
    QCOMPARE(activeWindow(), hex(dialog));
    QVERIFY(dialogShows());

    // Showing the dialog left the main window's parts drawn in it, not in X
    // windows of their own (moving the ball would cost a round trip a tick).
    const QString tree = m_x.run("xwininfo", {"-children", "-id", m_main});
    QVERIFY2(tree.contains(QRegularExpression(QStringLiteral("\\s0 children"))), qPrintable(tree));
}

// With the focus on "Abbrechen" (shown by a frame), Enter cancels: a pen
// width typed before is not applied and the drawing stays as it was.
void TestDesktopEndToEnd::enterOnTheFocusedCancelButtonChangesNothing()
{
    const QRect drawing(m_client.x(), m_client.y() + kopf, m_client.width(),
                        m_client.height() - kopf);
    const QImage before = m_x.screenshot(drawing.adjusted(m_client.width() / 2, 0, 0, 0));
    const QString dialog = openSettings();
    const QPoint origin = m_x.windowRect(dialog).topLeft();
    auto at = [&](int x, int y) { return origin + QPoint(scaled(x), scaled(y)); };
    const QRect cancel(at(222, 207), QSize(scaled(150), scaled(43)));
    const QImage unfocused = m_x.screenshot(cancel);
    m_x.click(at(160, 36)); // the pen width field
    m_x.xdo({"key", "ctrl+a"});
    m_x.xdo({"type", "5"});
    m_x.xdo({"key", "Tab", "Tab", "Tab"}); // step width, "Übernehmen", "Abbrechen"
    QTest::qWait(200);
    QVERIFY(m_x.screenshot(cancel) != unfocused);
    m_x.xdo({"key", "Return"});
    QTest::qWait(400);
    QVERIFY(m_x.run("xdotool", {"search", "--onlyvisible", "--name", "^Einstellungen$"}).isEmpty());
    m_x.xdo({"mousemove", "5", QString::number(screenH - 5)});
    QTest::qWait(200);
    QCOMPARE(m_x.screenshot(drawing.adjusted(m_client.width() / 2, 0, 0, 0)), before);
}

// From the front of the room: Space starts and stops the animation, Page Down
// moves the ball by the angle step, F1 opens the help, Ctrl+C copies the
// drawing to the clipboard.
void TestDesktopEndToEnd::keysHelpAndClipboard()
{
    const int bildhoehe = m_client.height() - kopf;
    const int radius = bildhoehe / 4;
    const QRect circle(m_client.x(), m_client.y() + kopf, 2 * radius + 40, bildhoehe);
    m_x.xdo({"mousemove", QString::number(screenW - 50), QString::number(screenH - 50)});
    m_x.xdo({"windowactivate", "--sync", m_main});
    QVERIFY(ballAt(0));
    m_x.xdo({"key", "Next"}); // Page Down
    QTest::qWait(300);
    QVERIFY(ballAt(5));
    QVERIFY(!ballAt(0));

    m_x.xdo({"key", "space"});
    QTest::qWait(300);
    const QImage a = m_x.screenshot(circle);
    QTest::qWait(300);
    QVERIFY(m_x.screenshot(circle) != a); // turning
    m_x.xdo({"key", "space"});
    QTest::qWait(300);
    const QImage b = m_x.screenshot(circle);
    QTest::qWait(300);
    QCOMPARE(m_x.screenshot(circle), b); // stopped

    m_x.xdo({"key", "F1"});
    const QString help = m_x.windowId(QStringLiteral("^Tasten und Maus$"));
    QVERIFY(!help.isEmpty());
    m_x.xdo({"key", "Escape"});
    QTest::qWait(300);
    QVERIFY(
        m_x.run("xdotool", {"search", "--onlyvisible", "--name", "^Tasten und Maus$"}).isEmpty());

    m_x.xdo({"windowactivate", "--sync", m_main});
    m_x.xdo({"key", "ctrl+c"});
    QTest::qWait(500);
    QProcess xclip;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_x.display());
    xclip.setProcessEnvironment(env);
    xclip.start(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "image/png", "-o"});
    QVERIFY(xclip.waitForFinished(10000));
    const QImage copied = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
    QCOMPARE(copied.size(), QSize(m_client.width(), bildhoehe));
    // The copy is the drawing drawn afresh; the screen shows what the window
    // painted tick by tick, the help window over it and away again: the same
    // pixels.
    const QImage shown =
        m_x.screenshot(QRect(m_client.x(), m_client.y() + kopf, m_client.width(), bildhoehe));
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             copied.convertToFormat(QImage::Format_RGB32));
}

// Two oscillations: with a phase difference of 180 degrees and equal
// amplitudes the violet sum lies on the axis; with 0 degrees its crest is
// twice as high as the black curve's.
void TestDesktopEndToEnd::secondOscillationAndItsSum()
{
    const int bildhoehe = m_client.height() - kopf;
    const int radius = bildhoehe / 4, mitteY = bildhoehe / 2;
    const QRect right(m_client.x() + 2 * radius + 60, m_client.y() + kopf,
                      m_client.width() - 2 * radius - 60, bildhoehe);
    // The tenth item from the top, "Zweite Schwingung", turns it on and
    // opens its dialog (counted from the top: passing over the last item,
    // "Sprache / Language", may open its languages).
    m_x.click(QPoint(screenW - 300, m_client.y() + kopf + 40), 3);
    QTest::qWait(300);
    m_x.xdo({"key", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down",
             "Return"});
    const QString dialog = m_x.windowId(QStringLiteral("^Zweite Schwingung$"));
    QVERIFY(!dialog.isEmpty());
    auto apply = [&](const QString& delta) {
        if (m_x.run("xdotool", {"search", "--onlyvisible", "--name", "^Zweite Schwingung$"})
                .isEmpty())
            m_x.click(m_client.topLeft() + QPoint(scaled(634 + 16), scaled(18))); // its button
        const QPoint origin =
            m_x.windowRect(m_x.windowId(QStringLiteral("^Zweite Schwingung$"))).topLeft();
        auto at = [&](int x, int y) { return origin + QPoint(scaled(x), scaled(y)); };
        m_x.click(at(320, 35));
        m_x.xdo({"key", "ctrl+a"});
        m_x.xdo({"type", "--", delta});
        m_x.click(at(315, 80));
        m_x.xdo({"key", "ctrl+a"});
        m_x.xdo({"type", "1,0"});
        m_x.click(at(95, 189)); // "Übernehmen"
        m_x.xdo({"mousemove", QString::number(screenW - 5), QString::number(screenH - 5)});
        QTest::qWait(400);
        return m_x.screenshot(right);
    };
    auto violetRows = [](const QImage& img) {
        std::vector<int> rows;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(128, 0, 128))
                    rows.push_back(y);
        return rows;
    };

    QImage shot = apply(QStringLiteral("180"));
    // The sum lies flat on the axis, painted over it in its own colour.
    for (int y : violetRows(shot))
        QVERIFY2(std::abs(y - mitteY) <= 2, "violet away from the axis");
    int onAxis = 0;
    for (int x = 0; x < shot.width(); ++x)
        onAxis += shot.pixel(x, mitteY) == qRgb(128, 0, 128);
    QVERIFY2(onAxis > shot.width() / 2, qPrintable(QString::number(onAxis)));

    shot = apply(QStringLiteral("0"));
    const std::vector<int> violet = violetRows(shot);
    QVERIFY(!violet.empty());
    // With a phase difference of 0 the green second curve lies over the
    // displacement curve; the sum's crest is twice as high.
    auto greenish = [](QRgb p) {
        return std::abs(qRed(p)) + std::abs(qGreen(p) - 128) + std::abs(qBlue(p)) < 60;
    };
    int greenTop = shot.height();
    for (int y = 0; y < shot.height() && greenTop == shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (greenish(shot.pixel(x, y)) && std::abs(y - mitteY) > 3) {
                greenTop = y;
                break;
            }
    const int violetCrest = mitteY - *std::min_element(violet.begin(), violet.end());
    const int greenCrest = mitteY - greenTop;
    QVERIFY2(std::abs(violetCrest - 2 * greenCrest) <= 2,
             qPrintable(QStringLiteral("%1 and %2").arg(violetCrest).arg(greenCrest)));
}

// A teacher who typed into the phase field and changed their mind: a click
// on the drawing, or Esc in the field, gives the keys back to the window, so
// that Space starts the animation and Home sets the phase to 0 (and no blank
// goes into the field).
void TestDesktopEndToEnd::clickOnTheDrawingHandsTheKeysBack()
{
    const int bildhoehe = m_client.height() - kopf;
    const int radius = bildhoehe / 4;
    const QRect circle(m_client.x(), m_client.y() + kopf, 2 * radius + 40, bildhoehe);
    auto turning = [&] {
        const QImage a = m_x.screenshot(circle);
        QTest::qWait(300);
        return m_x.screenshot(circle) != a;
    };
    const QPoint field = m_client.topLeft() + QPoint(scaled(290), scaled(18));
    const QPoint drawing =
        m_client.topLeft() + QPoint(m_client.width() - 60, m_client.height() - 60);
    auto typeIntoField = [&](const QString& text) {
        m_x.xdo({"mousemove", QString::number(field.x()), QString::number(field.y() + 8)});
        QTest::qWait(100);
        m_x.click(field);
        m_x.xdo({"key", "End"});
        m_x.xdo({"type", text});
    };

    // "abc", Enter, the message box closed with Enter: the field keeps the keys.
    typeIntoField(QStringLiteral("abc"));
    m_x.xdo({"key", "Return"});
    QVERIFY(!m_x.windowId(QStringLiteral("^Pendelbild$")).isEmpty());
    m_x.xdo({"key", "Return"});
    QTest::qWait(300);
    // A click on the drawing, away from the ball, then Space: the animation.
    m_x.click(drawing);
    QTest::qWait(200);
    m_x.xdo({"key", "space"});
    QTest::qWait(300);
    QVERIFY2(turning(), "Space after a click on the drawing does not start the animation");
    m_x.xdo({"key", "space"});
    QTest::qWait(300);
    QVERIFY(!turning());
    m_x.xdo({"key", "Home"});
    QTest::qWait(300);
    QVERIFY(ballAt(0));

    // Esc in the field, then Page Down and Home act on the window.
    typeIntoField(QStringLiteral("7"));
    m_x.xdo({"key", "Escape"});
    QTest::qWait(200);
    m_x.xdo({"key", "Next"});
    QTest::qWait(300);
    QVERIFY2(ballAt(5), "Page Down after Esc in the field does not step the phase");
    m_x.xdo({"key", "Home"});
    QTest::qWait(300);
    QVERIFY(ballAt(0));
    // No message: the field's text was not taken as a phase with a blank in it.
    QVERIFY(m_x.run("xdotool", {"search", "--onlyvisible", "--name", "^Pendelbild$"}).isEmpty());
}

void TestDesktopEndToEnd::keysBackAfterEveryWindow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("closer");
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"settings", {"Escape", "mouse cancel", "Enter", "error box"}},
        {"second", {"Escape", "mouse cancel", "Enter"}},
        {"help", {"Escape", "mouse close"}},
        {"menu", {"Escape"}},
    };
    for (const auto& [opener, closers] : rows)
        for (const char* closer : closers)
            QTest::newRow(qPrintable(
                QStringLiteral("%1, %2").arg(QLatin1String(opener), QLatin1String(closer))))
                << QString::fromLatin1(opener) << QString::fromLatin1(closer);
}

// After a dialog, the help, the error box or the menu closes, the keys act
// on the window as before it opened: a phase typed, the drawing clicked,
// the window opened and closed, then Space starts the animation (no blank
// goes into the phase field).
void TestDesktopEndToEnd::keysBackAfterEveryWindow()
{
    QFETCH(QString, opener);
    QFETCH(QString, closer);
    const QPoint field = m_client.topLeft() + QPoint(scaled(290), scaled(18));
    m_x.xdo({"mousemove", QString::number(field.x()), QString::number(field.y() + 8)});
    QTest::qWait(100);
    m_x.click(field);
    m_x.xdo({"key", "ctrl+a"});
    m_x.xdo({"type", "45"});
    m_x.xdo({"key", "Return"});
    QTest::qWait(200);
    const QPoint drawing =
        m_client.topLeft() + QPoint(m_client.width() - 60, m_client.height() - 60);
    m_x.click(drawing);
    QTest::qWait(200);

    QString window, name, cancelAt;
    QPoint cancel;
    if (opener == "settings") {
        window = openSettings();
        name = QStringLiteral("^Einstellungen$");
        cancel = m_x.windowRect(window).topLeft() + QPoint(scaled(222 + 75), scaled(207 + 20));
    } else if (opener == "second") {
        window = openSecond();
        name = QStringLiteral("^Zweite Schwingung$");
        cancel = m_x.windowRect(window).topLeft() + QPoint(scaled(222 + 75), scaled(168 + 20));
    } else if (opener == "help") {
        m_x.xdo({"key", "F1"});
        name = QStringLiteral("^Tasten und Maus$");
        window = m_x.windowId(name);
    } else { // the menu
        m_x.click(drawing, 3);
        QTest::qWait(300);
    }
    if (!name.isEmpty())
        QVERIFY2(!window.isEmpty(), qPrintable(opener + " does not open"));
    QTest::qWait(300);
    if (closer == "Escape") {
        m_x.xdo({"key", "Escape"});
    } else if (closer == "Enter") {
        m_x.xdo({"key", "Return"});
    } else if (closer == "mouse cancel") {
        m_x.click(cancel);
    } else if (closer == "mouse close") {
        const QRect r = m_x.windowRect(window);
        m_x.click(r.bottomRight() - QPoint(40, 15)); // "Schließen"
    } else if (closer == "error box") {
        // A pen width that is no number: the error box over the dialog,
        // closed by Enter, then the dialog by Escape.
        const QPoint origin = m_x.windowRect(window).topLeft();
        m_x.click(origin + QPoint(scaled(160), scaled(36)));
        m_x.xdo({"key", "ctrl+a"});
        m_x.xdo({"type", "x"});
        m_x.xdo({"key", "Return"});
        QVERIFY(!m_x.windowId(QStringLiteral("^Pendelbild$")).isEmpty());
        m_x.xdo({"key", "Return"});
        QTest::qWait(300);
        if (visible(name))
            m_x.xdo({"key", "Escape"});
    }
    QTest::qWait(400);
    if (!name.isEmpty())
        QVERIFY2(!visible(name), qPrintable(opener + " still open"));
    m_x.xdo({"key", "space"});
    QTest::qWait(300);
    QVERIFY2(turning(),
             "Space does not start the animation: the keys did not go back to the window");
    m_x.xdo({"key", "space"});
}

void TestDesktopEndToEnd::dialogsOpenReadyForTyping_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("settings") << false;
    QTest::newRow("second oscillation") << true;
}

// However a dialog was closed before (a mouse click on "Abbrechen"), it
// opens with its first field ready for typing, and Enter applies: the pen
// width 5 or the phase difference 0 (the sum then twice as high as the
// first curve, far above it).
void TestDesktopEndToEnd::dialogsOpenReadyForTyping()
{
    QFETCH(bool, second);
    const QString name =
        second ? QStringLiteral("^Zweite Schwingung$") : QStringLiteral("^Einstellungen$");
    const int bildhoehe = m_client.height() - kopf;
    const QRect right(m_client.x() + bildhoehe / 2 + 60, m_client.y() + kopf,
                      m_client.width() - bildhoehe / 2 - 60, bildhoehe);
    const QImage before = m_x.screenshot(right);
    for (int round = 0; round < 2; ++round) {
        const QString window = second ? openSecond() : openSettings();
        QVERIFY(!window.isEmpty());
        QTest::qWait(300);
        m_x.click(m_x.windowRect(window).topLeft() +
                  QPoint(scaled(222 + 75), scaled((second ? 168 : 207) + 20)));
        QTest::qWait(300);
        QVERIFY(!visible(name));
    }
    QVERIFY(!(second ? openSecond() : openSettings()).isEmpty());
    QTest::qWait(300);
    m_x.xdo({"type", second ? "0" : "5"});
    m_x.xdo({"key", "Return"});
    QTest::qWait(400);
    QVERIFY2(!visible(name), "Enter did not close the dialog");
    const QImage after = m_x.screenshot(right);
    QVERIFY2(after != before, "Enter did not apply the typed value");
    // The typed value taken, not the one before: wide curves or the sum's
    // crest at twice the first curve's height (the violet at its top).
    int dark = 0, darkBefore = 0;
    for (const auto& [img, n] : {std::pair{&before, &darkBefore}, std::pair{&after, &dark}})
        for (int y = 0; y < img->height(); ++y)
            for (int x = 0; x < img->width(); ++x)
                *n += qGray(img->pixel(x, y)) < 100;
    if (!second)
        QVERIFY2(dark > 2 * darkBefore,
                 qPrintable(QStringLiteral("%1 dark pixels, %2 before").arg(dark).arg(darkBefore)));
}

// The window cannot be maximised: the window manager offers no such action
// (openbox draws its button for every normal window, and it does nothing).
void TestDesktopEndToEnd::noMaximiseAction()
{
    const QString actions = m_x.run("xprop", {"-id", m_main, "_NET_WM_ALLOWED_ACTIONS"});
    QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")), qPrintable(actions));
    QVERIFY2(!actions.contains(QStringLiteral("MAXIMIZE")), qPrintable(actions));
}

QTEST_GUILESS_MAIN(TestDesktopEndToEnd)
#include "tst_e2e_desktop.moc"
