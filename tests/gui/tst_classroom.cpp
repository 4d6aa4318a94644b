// Additions for the classroom: keys on the main window, the live values in
// the header, and the picture copied or saved for worksheets.
#include "support/fixture.h"

#include "diagram/livevalues.h"
#include "language/translate.h"
#include "mainwindow/picture.h"
#include "platform/conversion.h"
#include "platform/frametimer.h"
#include "platform/menuitem.h"
#include "platform/spinedit.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestClassroom : public QObject
{
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void phaseFieldKeepsItsKeys();
    void liveValuesText_data();
    void liveValuesText();
    void liveValuesFollowEveryRedraw();
    void screenReaderSeesNamesAndThePicture();
    void copiedPictureIsTheDrawing();
    void savedPngEqualsTheDrawing();
    void savedPdfDrawsTheScene();
    void failedSaveLeavesNoFile();
    void saveDialogWritesOnlyWhenAccepted_data();
    void saveDialogWritesOnlyWhenAccepted();
    void savedPdfShowsTheSecondOscillation();
    void labelsOnScreenAndInEveryPicture();
    void everyOutputShowsTheScreen_data();
    void everyOutputShowsTheScreen();
};

namespace {
// The PDF's one page as an image at 72 dpi, after checking it has one page.
QImage pdfPage(const QString& path, const QTemporaryDir& dir)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(10000) || info.exitCode() != 0 ||
        !QString::fromUtf8(info.readAllStandardOutput())
             .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        return {};
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {"-png", "-r", "72", "-singlefile", path, dir.filePath(QStringLiteral("page"))});
    render.waitForFinished(20000);
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

// Answers the save dialog that the picture menu item opens: the file name
// typed, then "Speichern" or "Abbrechen".
void answerSaveDialog(const QString& path, bool accept)
{
    QTimer::singleShot(0, [path, accept] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        dialog->selectFile(path);
        if (accept)
            static_cast<QDialog*>(dialog)->accept(); // as the save button does
        else
            dialog->reject();
    });
}
} // namespace

void TestClassroom::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("startPhase");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("phase");      // after the key
    QTest::addColumn<QString>("effect"); // what else must hold
    QTest::newRow("Page Down 0 -> 5") << int(Qt::Key_PageDown) << false << 0 << false << 5 << "";
    QTest::newRow("Right 0 -> 5") << int(Qt::Key_Right) << false << 0 << false << 5 << "";
    QTest::newRow("Page Up 5 -> 0") << int(Qt::Key_PageUp) << false << 5 << false << 0 << "";
    QTest::newRow("Left 5 -> 0") << int(Qt::Key_Left) << false << 5 << false << 0 << "";
    QTest::newRow("Left 0 -> -5") << int(Qt::Key_Left) << false << 0 << false << -5 << "";
    QTest::newRow("Shift+Right 1 degree") << int(Qt::Key_Right) << true << 0 << false << 1 << "";
    QTest::newRow("Shift+Page Up 1 degree")
        << int(Qt::Key_PageUp) << true << 10 << false << 9 << "";
    QTest::newRow("Page Down 355 -> 0")
        << int(Qt::Key_PageDown) << false << 355 << false << 0 << "";
    QTest::newRow("Page Down stops the animation")
        << int(Qt::Key_PageDown) << false << 0 << true << 5 << "stopped";
    QTest::newRow("Space starts") << int(Qt::Key_Space) << false << 45 << false << 45 << "running";
    QTest::newRow("Space stops") << int(Qt::Key_Space) << false << 45 << true << 45 << "stopped";
    QTest::newRow("Home") << int(Qt::Key_Home) << false << 135 << false << 0 << "home";
    QTest::newRow("V") << int(Qt::Key_V) << false << 30 << false << 30 << "v";
    QTest::newRow("A") << int(Qt::Key_A) << false << 30 << false << 30 << "a";
    QTest::newRow("L") << int(Qt::Key_L) << false << 30 << false << 30 << "line";
    QTest::newRow("B") << int(Qt::Key_B) << false << 30 << false << 30 << "labels";
    QTest::newRow("Escape ends dragging")
        << int(Qt::Key_Escape) << false << 0 << false << 0 << "drag off";
}

// Each key reaches its handler; a step is what one tick does.
void TestClassroom::keys()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, startPhase);
    QFETCH(bool, running);
    QFETCH(int, phase);
    QFETCH(QString, effect);
    FormFixture fx;
    TMainForm& f = fx.f();
    typePhase(f, QString::number(startPhase));
    if (running)
        f.BAnimation->click();
    if (effect == "drag off")
        f.act(&MainLogic::KugelMouseDown);
    QTest::keyClick(&f, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(fx.state.Phase, phase);
    QCOMPARE(f.Timer1->isEnabled(), effect == "running");
    QCOMPARE(f.Animation1->checked(), effect == "running");
    QCOMPARE(f.v->checked(), effect == "v");
    QCOMPARE(f.a->checked(), effect == "a");
    QCOMPARE(f.LinieabZeiger1->checked(), effect == "line");
    QCOMPARE(f.Beschriftung->checked(), effect == "labels");
    QVERIFY(!f.Ziehen);
    if (effect == "home")
        QCOMPARE(f.EPhase->text(), QStringLiteral("0"));
    VERIFY_ORACLE(f);
}

// Keys typed into the enabled phase field go into the field.
void TestClassroom::phaseFieldKeepsItsKeys()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.act(&MainLogic::PKopfMouseMove);
    f.EPhase->setFocus();
    f.EPhase->clear();
    QTest::keyClicks(f.EPhase, QStringLiteral("1 2"));
    QTest::keyClick(f.EPhase, Qt::Key_Home);
    QTest::keyClick(f.EPhase, Qt::Key_V);
    QCOMPARE(f.EPhase->text(), QStringLiteral("v1 2"));
    QVERIFY(!f.Timer1->isEnabled());
    QVERIFY(!f.v->checked());
    QCOMPARE(fx.state.Phase, 0);
    VERIFY_ORACLE(f);
}

void TestClassroom::liveValuesText_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("text");
    auto row = [](int phase, const char* text) {
        QTest::addRow("%d", phase) << phase << QString::fromUtf8(text);
    };
    row(0, "φ = 0° = 0,00 π   y = 0,00 ŷ   v = 1,00 v̂   a = 0,00 â");
    row(30, "φ = 30° = 0,17 π   y = 0,50 ŷ   v = 0,87 v̂   a = −0,50 â");
    row(90, "φ = 90° = 0,50 π   y = 1,00 ŷ   v = 0,00 v̂   a = −1,00 â");
    row(135, "φ = 135° = 0,75 π   y = 0,71 ŷ   v = −0,71 v̂   a = −0,71 â");
    row(180, "φ = 180° = 1,00 π   y = 0,00 ŷ   v = −1,00 v̂   a = 0,00 â");
    row(-30, "φ = −30° = −0,17 π   y = −0,50 ŷ   v = 0,87 v̂   a = 0,50 â");
    row(400, "φ = 400° = 2,22 π   y = 0,64 ŷ   v = 0,77 v̂   a = −0,64 â");
}

void TestClassroom::liveValuesText()
{
    QFETCH(int, phase);
    QTEST(liveText(phase), "text");
}

// What a screen reader reads through Qt's accessibility interface: every
// control's German name (the browser page's), the phase field labelled, and
// the drawing described as the core describes the picture on screen; the
// description follows a key step and a curve switched on, stays during the
// animation and follows its end; the menu opens by key.
void TestClassroom::screenReaderSeesNamesAndThePicture()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    auto text = [](QObject* o, QAccessible::Text t) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        return i ? i->text(t) : QStringLiteral("(none)");
    };
    const std::pair<QWidget*, const char*> names[] = {
        {f.BPhase, "neu zeichnen"},
        {f.Bv, "Geschwindigkeit ein/aus"},
        {f.Ba, "Beschleunigung ein/aus"},
        {f.BLinie, "Linie durchgehend"},
        {f.BLinieAus, "Linie ab Zeiger"},
        {f.BAnimation, "Animation"},
        {f.BEnde, "Ende"},
        {f.S, "Einstellungen"},
        {f.BZweite, "Zweite Schwingung einstellen"},
        {f.EPhase, "Phasenlage in Grad"},
        {f.IGraph, "Zeigerdiagramm mit Kreis und Liniendiagramm der Schwingung"},
        {f.LMesswerte, "Messwerte"}};
    for (auto [widget, name] : names)
        QCOMPARE(text(widget, QAccessible::Name), QString::fromUtf8(name));
    QCOMPARE(QAccessible::queryAccessibleInterface(f.BPhase)->role(), QAccessible::Button);
    QVERIFY(QAccessible::queryAccessibleInterface(f.BLinie)->state().checked); // a switch's state
    QVERIFY(!QAccessible::queryAccessibleInterface(f.Bv)->state().checked);
    QCOMPARE(f.LPhase->buddy(), f.EPhase);
    auto described = [&] {
        return text(f.IGraph, QAccessible::Description).toStdString() ==
               longDescription(f.logic().pictureView());
    };
    QVERIFY(described());
    QVERIFY(text(f.IGraph, QAccessible::Description).contains(QStringLiteral("Phase 0 Grad")));
    QTest::keyClick(&f, Qt::Key_PageDown);
    QVERIFY(described());
    QVERIFY(text(f.IGraph, QAccessible::Description).contains(QStringLiteral("Phase 5 Grad")));
    f.Bv->click();
    QVERIFY(text(f.IGraph, QAccessible::Description).contains(QStringLiteral("Geschwindigkeit v")));
    QTest::keyClick(&f, Qt::Key_Space); // the animation: the description waits for its end
    const QString during = text(f.IGraph, QAccessible::Description);
    for (int i = 0; i < 10; ++i)
        f.act(&MainLogic::Timer1Timer);
    QCOMPARE(text(f.IGraph, QAccessible::Description), during);
    QTest::keyClick(&f, Qt::Key_Space);
    QVERIFY(described());
    QVERIFY(text(f.IGraph, QAccessible::Description) != during);

    // The dialogs' fields labelled by their labels (a screen reader reads
    // the label with the field; an editable list's own name is its text).
    const std::pair<QWidget*, const char*> fields[] = {
        {fx.optionen->CBStrich, "Strichstärke:"},
        {fx.optionen->CBSchritt, "Schrittweite:"},
        {fx.optionen->EWinkel, "Winkelschritt:"},
        {fx.zweite->EDelta, "Phasendifferenz Δφ in Grad:"},
        {fx.zweite->CBAmplitude, "Amplitude (Anteil der ersten):"}};
    for (auto [widget, name] : fields) {
        QStringList labels;
        for (const auto& [other, relation] :
             QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label))
            labels << other->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{QString::fromUtf8(name)});
    }

    // The menu with no mouse: the context-menu key and Shift+F10 open it at
    // the ball with its first item chosen; Esc closes it.
    for (const auto& [key, mods] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        QTest::keyClick(&f, key, mods);
        QTRY_VERIFY(f.PopupIGraph->isVisible());
        QVERIFY(f.PopupIGraph->activeAction());
        QCOMPARE(f.PopupIGraph->activeAction()->text(), f.PopupIGraph->actions().first()->text());
        QVERIFY(
            f.PopupIGraph->geometry().contains(f.Kugel->mapToGlobal(f.Kugel->rect().center())) ||
            f.PopupIGraph->geometry().topLeft() == f.Kugel->mapToGlobal(f.Kugel->rect().center()));
        f.PopupIGraph->close();
        QTRY_VERIFY(!f.PopupIGraph->isVisible());
    }
}

// Off at start; when on, every redraw shows the phase on screen; off again,
// the header is as before. On a full-HD drawing the read-out has room for the
// header's font.
void TestClassroom::liveValuesFollowEveryRedraw()
{
    FormFixture fx(QSize(1920, 578));
    TMainForm& f = fx.f();
    QVERIFY(!f.Messwerte->checked());
    QVERIFY(f.LMesswerte->isHidden());
    f.Messwerte->click();
    QVERIFY(!f.LMesswerte->isHidden());
    QCOMPARE(f.LMesswerte->font(), f.LPhase->font());
    QVERIFY(f.LMesswerte->x() >= f.S->geometry().right());
    QCOMPARE(f.LMesswerte->text(), liveText(0));
    f.act(&MainLogic::Timer1Timer);
    QCOMPARE(f.LMesswerte->text(), liveText(5));
    QTest::keyClick(&f, Qt::Key_PageDown);
    QCOMPARE(f.LMesswerte->text(), liveText(10));
    typePhase(f, QStringLiteral("135"));
    QCOMPARE(f.LMesswerte->text(), liveText(135));
    f.act(&MainLogic::KugelMouseDown);
    f.act(&MainLogic::IGraphMouseMove, fx.state.MitteX, fx.state.MitteY - 10);
    QCOMPARE(f.LMesswerte->text(), liveText(90));
    f.Neustart1->click();
    QCOMPARE(f.LMesswerte->text(), liveText(0));
    f.Messwerte->click();
    QVERIFY(f.LMesswerte->isHidden());
    VERIFY_ORACLE(f);
}

void TestClassroom::copiedPictureIsTheDrawing()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    typePhase(f, QStringLiteral("45"));
    f.BildKopieren->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), f.IGraph->size());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             f.grab(f.IGraph->geometry()).toImage().convertToFormat(QImage::Format_RGB32));
    // With nothing selected in the phase field, Ctrl+C there copies the picture too.
    QGuiApplication::clipboard()->clear();
    f.act(&MainLogic::PKopfMouseMove);
    f.EPhase->deselect();
    QTest::keyClick(f.EPhase, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), f.IGraph->size());
}

void TestClassroom::savedPngEqualsTheDrawing()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    f.act(&MainLogic::vClick);
    typePhase(f, QStringLiteral("60"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.png"));
    savePicture(f, path);
    QImage saved(path);
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
             f.grab(f.IGraph->geometry()).toImage().convertToFormat(QImage::Format_RGB32));
    // The drawing itself is the canvas, wherever the ball does not cover it.
    const QImage canvas = canvasImage(fx.canvas());
    QCOMPARE(saved.pixel(5, 5), canvas.pixel(5, 5));
    QCOMPARE(saved.pixel(600, 400), canvas.pixel(600, 400));
}

// A valid PDF whose page shows the silver circle and the red ball where the
// drawing has them.
void TestClassroom::savedPdfDrawsTheScene()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    typePhase(f, QStringLiteral("90"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.pdf"));
    savePicture(f, path);
    const QImage page = pdfPage(path, dir);
    QVERIFY(!page.isNull());
    // The drawing as large as fits inside 10 mm margins (A4 landscape at 72
    // dpi), centred on the page.
    const double margin = 10 / 25.4 * 72;
    const double scale = std::min((page.width() - 2 * margin) / fx.state.Bildbreite,
                                  (page.height() - 2 * margin) / fx.state.Bildhoehe);
    const double left = (page.width() - scale * fx.state.Bildbreite) / 2;
    const double top = (page.height() - scale * fx.state.Bildhoehe) / 2;
    auto onPage = [&](double x, double y) {
        return page.pixelColor(int(left + x * scale), int(top + y * scale));
    };
    // Centred, read from the page itself: the axis spans the drawing's
    // width, the projection line its height; the margins around them equal.
    auto dark = [&](int x, int y) { return page.pixelColor(x, y).lightness() < 100; };
    const int axisY = int(top + fx.state.MitteY * scale);
    const int lineX = int(left + toQPoint(f.logic().ballCentre()).x() * scale);
    int x0 = 0, x1 = page.width() - 1, y0 = 0, y1 = page.height() - 1;
    while (x0 < x1 && !dark(x0, axisY) && !dark(x0, axisY + 1))
        ++x0;
    while (x1 > x0 && !dark(x1, axisY) && !dark(x1, axisY + 1))
        --x1;
    while (y0 < y1 && !dark(lineX, y0) && !dark(lineX + 1, y0))
        ++y0;
    while (y1 > y0 && !dark(lineX, y1) && !dark(lineX + 1, y1))
        --y1;
    QVERIFY2(std::abs(x0 - (page.width() - 1 - x1)) <= 3, qPrintable(QString::number(x0)));
    QVERIFY2(std::abs(y0 - (page.height() - 1 - y1)) <= 3, qPrintable(QString::number(y0)));
    const DiagramState& s = fx.state;
    const QColor silver = onPage(s.MitteX - s.Radius / 2.0, s.MitteY + s.Radius / 2.0);
    QVERIFY2(silver == QColor(192, 192, 192), qPrintable(silver.name()));
    const QColor ball = onPage(s.MitteX + 1.5, s.MitteY - s.Radius); // the ball at 90 degrees
    QVERIFY2(ball.red() > 200 && ball.green() < 60 && ball.blue() < 60, qPrintable(ball.name()));
    QVERIFY(onPage(s.Bildbreite - 20, 20) == QColor(Qt::white));
}

// A target that cannot be written is reported with its path and the reason,
// and no file appears.
void TestClassroom::failedSaveLeavesNoFile()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("datei")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QImage before = canvasImage(fx.canvas());
    for (const QString& path : {dir.filePath(QStringLiteral("datei/bild.png")), dir.path()}) {
        try {
            savePicture(f, path);
            QFAIL("no error");
        } catch (const UserError& error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(path), error.what());
        }
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("datei")});
    QCOMPARE(canvasImage(fx.canvas()), before);
}

void TestClassroom::saveDialogWritesOnlyWhenAccepted_data()
{
    QTest::addColumn<bool>("earlierFile");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("name");
    QTest::newRow("cancel, no file") << false << false << QStringLiteral("bild.png");
    QTest::newRow("cancel, earlier file untouched") << true << false << QStringLiteral("bild.png");
    QTest::newRow("accept, PNG") << false << true << QStringLiteral("bild.png");
    QTest::newRow("accept, PDF") << false << true << QStringLiteral("bild.pdf");
}

// "Abbrechen" in the save dialog writes nothing and leaves an earlier picture
// as it was; "Speichern" writes the picture.
void TestClassroom::saveDialogWritesOnlyWhenAccepted()
{
    QFETCH(bool, earlierFile);
    QFETCH(bool, accept);
    QFETCH(QString, name);
    FormFixture fx;
    TMainForm& f = fx.f();
    f.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray earlier("an earlier picture");
    if (earlierFile) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    answerSaveDialog(path, accept);
    f.BildSpeichern->click();
    QVERIFY(!QApplication::activeModalWidget());
    QFile file(path);
    if (!accept) {
        QCOMPARE(file.exists(), earlierFile);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), earlierFile ? 1 : 0);
        if (earlierFile) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), earlier);
        }
        return;
    }
    QVERIFY(file.exists());
    if (name.endsWith(QStringLiteral(".png")))
        QCOMPARE(QImage(path).size(), f.IGraph->size());
    else
        QVERIFY(!pdfPage(path, dir).isNull());
    VERIFY_ORACLE(f);
}

// The PDF draws the second oscillation's green and violet lines when it is on,
// and none without it.
void TestClassroom::savedPdfShowsTheSecondOscillation()
{
    auto countNear = [](const QImage& page, QColor c) {
        int n = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor p = page.pixelColor(x, y);
                n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                         std::abs(p.blue() - c.blue()) <
                     60;
            }
        return n;
    };
    std::pair<int, int> counts[2];
    for (bool second : {false, true}) {
        FormFixture fx;
        TMainForm& f = fx.f();
        if (second) {
            fx.state.second = SecondOscillation{90, 10};
            f.ZweiteSchwingung->click();
            fx.zweite->hide();
        }
        typePhase(f, QStringLiteral("30"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bild.pdf"));
        savePicture(f, path);
        const QImage page = pdfPage(path, dir);
        QVERIFY(!page.isNull());
        const int green = countNear(page, QColor(0, 128, 0));
        const int violet = countNear(page, QColor(128, 0, 128));
        counts[second] = {green, violet};
    }
    const QString why = QStringLiteral("without: %1 green, %2 violet; with: %3, %4")
                            .arg(counts[0].first)
                            .arg(counts[0].second)
                            .arg(counts[1].first)
                            .arg(counts[1].second);
    // A few pixels of the edges of other lines come near the two colours.
    QVERIFY2(counts[1].first > counts[0].first + 300, qPrintable(why));
    QVERIFY2(counts[1].second > counts[0].second + 300, qPrintable(why));
}

// "Beschriftung" paints the labels over the drawing, which stays as it was:
// the legend's red "v Geschwindigkeit" in the top right corner, in the
// window, the copied picture and the PDF; in the header's font size.
void TestClassroom::labelsOnScreenAndInEveryPicture()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.v->click();
    const QImage drawing = canvasImage(fx.canvas());
    // Red pixels in the drawing's top right quarter, above the curves.
    auto redInCorner = [](const QImage& img, QRect corner) {
        int n = 0;
        for (int y = corner.top(); y <= corner.bottom(); ++y)
            for (int x = corner.left(); x <= corner.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                n += c.red() > 200 && c.green() < 90 && c.blue() < 90;
            }
        return n;
    };
    const QRect corner(fx.state.Bildbreite / 2, 0, fx.state.Bildbreite / 2,
                       fx.state.MitteY - fx.state.Radius - 4);
    auto pdfCorner = [&](QImage& page) {
        const QImage pdf = page;
        const double k = double(pdf.width()) / fx.state.Bildbreite;
        return QRect(int(corner.left() * k), 0, int(corner.width() * k) - 40,
                     int(corner.height() * k));
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bild.pdf"));
    savePicture(f, path);
    QImage pageWithout = pdfPage(path, dir);
    QCOMPARE(redInCorner(drawingPicture(f), corner), 0);
    QCOMPARE(redInCorner(pageWithout, pdfCorner(pageWithout)), 0);

    f.Beschriftung->click();
    QVERIFY(f.Beschriftung->checked());
    VERIFY_ORACLE(f);
    QCOMPARE(canvasImage(fx.canvas()), drawing);
    QCOMPARE(f.IGraph->layer().textPx, f.EPhase->font().pixelSize());
    QVERIFY(redInCorner(drawingPicture(f), corner) > 50);
    savePicture(f, path);
    QImage page = pdfPage(path, dir);
    QVERIFY(redInCorner(page, pdfCorner(page)) > 20);

    f.Beschriftung->click();
    QCOMPARE(canvasImage(fx.canvas()), drawing);
    QVERIFY(f.IGraph->layer().empty());
    QCOMPARE(redInCorner(drawingPicture(f), corner), 0);
}

namespace {
// The share of blocks of block x block pixels whose mean colours differ by
// more than tolerance (the sum of the three channels' differences): a
// picture drawn by another rasteriser differs at the edges of lines, not in
// what a block shows.
double differingBlocks(const QImage& a, const QImage& b, int block, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int blocks = 0, differ = 0;
    for (int by = 0; by + block <= x.height(); by += block)
        for (int bx = 0; bx + block <= x.width(); bx += block) {
            long sum[2][3] = {};
            for (int j = by; j < by + block; ++j)
                for (int i = bx; i < bx + block; ++i)
                    for (int k = 0; k < 2; ++k) {
                        const QRgb p = (k ? y : x).pixel(i, j);
                        sum[k][0] += qRed(p);
                        sum[k][1] += qGreen(p);
                        sum[k][2] += qBlue(p);
                    }
            long d = 0;
            for (int c = 0; c < 3; ++c)
                d += std::abs(sum[0][c] - sum[1][c]);
            ++blocks;
            differ += d / (block * block) > tolerance;
        }
    return blocks ? double(differ) / blocks : 1.0;
}
} // namespace

// Everything a teacher takes away shows what the screen shows, with every
// addition on: the copied picture and the saved PNG pixel for pixel, the
// PDF (drawn by another rasteriser) block by block.
void TestClassroom::everyOutputShowsTheScreen_data()
{
    QTest::addColumn<int>("f2");
    QTest::addColumn<int>("f1");
    QTest::addColumn<QByteArray>("code"); // the language
    QTest::newRow("the same frequency") << 1 << 1 << QByteArray("de");
    QTest::newRow("a beat, its envelope dashed") << 5 << 4 << QByteArray("de");
    QTest::newRow("in Arabic, its labels right to left") << 5 << 4 << QByteArray("ar");
}

void TestClassroom::everyOutputShowsTheScreen()
{
    QFETCH(int, f2);
    QFETCH(int, f1);
    QFETCH(QByteArray, code);
    FormFixture fx;
    TMainForm& f = fx.f();
    f.act(&MainLogic::setLanguage, code.toStdString());
    f.retranslate();
    f.show();
    fx.state.second = SecondOscillation{60, 7, FrequencyRatio{f2, f1}};
    f.ZweiteSchwingung->click();
    fx.zweite->hide();
    f.v->click();
    f.a->click();
    f.Beschriftung->click();
    typePhase(f, QStringLiteral("135"));
    f.Timer2Timer(f.Timer2); // the splash is gone
    VERIFY_ORACLE(f);
    const QImage screen =
        f.grab(f.IGraph->geometry()).toImage().convertToFormat(QImage::Format_RGB32);

    f.BildKopieren->click();
    QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), screen);

    QTemporaryDir dir;
    savePicture(f, dir.filePath(QStringLiteral("bild.png")));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("bild.png"))).convertToFormat(QImage::Format_RGB32),
             screen);

    // The PDF rendered at four times the page's resolution, its drawing cut
    // out and brought to the screen's size.
    const QString pdf = dir.filePath(QStringLiteral("bild.pdf"));
    savePicture(f, pdf);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {"-png", "-r", "288", "-singlefile", pdf, dir.filePath(QStringLiteral("page"))});
    QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    QVERIFY(!page.isNull());
    const double margin = 10 / 25.4 * 288;
    const double scale = std::min((page.width() - 2 * margin) / screen.width(),
                                  (page.height() - 2 * margin) / screen.height());
    const QRectF onPage((page.width() - scale * screen.width()) / 2,
                        (page.height() - scale * screen.height()) / 2, scale * screen.width(),
                        scale * screen.height());
    const QImage drawn =
        page.copy(onPage.toAlignedRect())
            .scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Blocks of 8 x 8 pixels whose mean colours differ by more than 64:
    // 0.3 % here (the PDF's lines are smooth and its pointer a little wider).
    const double differ = differingBlocks(screen, drawn, 8, 64);
    QVERIFY2(
        differ < 0.01,
        qPrintable(
            QStringLiteral("%1 % of the PDF's blocks differ from the screen").arg(100 * differ)));
    // The measure tells the screen from the layer alone on white, as a
    // picture whose drawing was cleared would show it.
    QImage layerOnly(screen.size(), QImage::Format_RGB32);
    layerOnly.fill(Qt::white);
    {
        QPainter p(&layerOnly);
        paintLayer(p, f.logic().layer(), f.IGraph->font());
    }
    QVERIFY(differingBlocks(screen, layerOnly, 8, 64) > 0.1);
    language::set(language::german);
}

QTEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
