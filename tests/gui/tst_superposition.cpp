// The second oscillation and its sum: switched on and off, changed in its
// dialog, and carried along by every way the phase changes, always exactly
// as the figure drawn afresh shows it.
#include "support/fixture.h"

#include "diagram/geometry.h"
#include "diagram/livevalues.h"
#include "platform/controls.h"
#include "platform/conversion.h"
#include "platform/frametimer.h"
#include "platform/menuitem.h"
#include "platform/spinedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(FrequencyRatio)

class TestSuperposition : public QObject
{
    Q_OBJECT
private slots:
    void offAndOnAgainRestoresEveryPixel();
    void followsEveryWayThePhaseChanges();
    void dialogAppliesAndRefuses_data();
    void dialogAppliesAndRefuses();
    void strokesHaveTheirColoursAndEnds_data();
    void strokesHaveTheirColoursAndEnds();
    void layerKeepsItsColours_data();
    void layerKeepsItsColours();
    void liveValuesShowTheSum();
    void liveValuesWholeAtEveryWidth_data();
    void liveValuesWholeAtEveryWidth();
    void layerRepaintedOnlyWhereItChanged_data();
    void layerRepaintedOnlyWhereItChanged();
};

// The second oscillation lies in a layer over the drawing, the drawing laid
// out with room for the sum while it is on: turning it off gives back the
// drawing as it was, pixel for pixel, and the layer empty; on screen the
// layer shows over the drawing.
void TestSuperposition::offAndOnAgainRestoresEveryPixel()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    const QImage off = canvasImage(fx.canvas());
    QVERIFY(!f.ZweiteSchwingung->checked());
    QVERIFY(f.IGraph->layer().empty());
    f.ZweiteSchwingung->click();
    QVERIFY(f.ZweiteSchwingung->checked());
    QVERIFY(fx.zweite->isVisible()); // turning it on opens its dialog
    VERIFY_ORACLE(f);
    QVERIFY(canvasImage(fx.canvas()) != off); // the circle made room for the sum
    QVERIFY(!f.IGraph->layer().empty());
    auto violetPixels = [&f] {
        const QImage shown = f.IGraph->grab().toImage();
        int n = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                n += (shown.pixel(x, y) & 0xFFFFFFu) == 0x800080u;
        return n;
    };
    QVERIFY(violetPixels() > 100);
    f.ZweiteSchwingung->click();
    QCOMPARE(canvasImage(fx.canvas()), off);
    QVERIFY(f.IGraph->layer().empty());
    QCOMPARE(violetPixels(), 0);
    f.ZweiteSchwingung->click();
    VERIFY_ORACLE(f);
    f.ZweiteSchwingung->click();
    QCOMPARE(canvasImage(fx.canvas()), off);
    f.BZweite->click();
    QVERIFY(fx.zweite->isVisible());
}

// Ticks, steps, dragging, typed phases, line modes, curves, settings and a
// restart, with the second oscillation on: the oracle after each.
void TestSuperposition::followsEveryWayThePhaseChanges()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.ZweiteSchwingung->click();
    fx.zweite->hide();
    const std::function<void()> actions[] = {
        [&] { f.act(&MainLogic::Timer1Timer); },
        [&] { QTest::keyClick(&f, Qt::Key_PageDown); },
        [&] { QTest::keyClick(&f, Qt::Key_Left, Qt::ShiftModifier); },
        [&] { typePhase(f, QStringLiteral("135")); },
        [&] { typePhase(f, QStringLiteral("-400")); },
        [&] {
            f.act(&MainLogic::KugelMouseDown);
            f.act(&MainLogic::IGraphMouseMove, fx.state.MitteX - 50, fx.state.MitteY + 30);
            f.act(&MainLogic::KugelMouseDown);
        },
        [&] { f.BLinieAus->click(); },
        [&] { f.Bv->click(); },
        [&] { f.Ba->click(); },
        [&] {
            fx.optionen->CBStrich->setEditText(QStringLiteral("3"));
            fx.optionen->CBSchritt->setEditText(QStringLiteral("4"));
            fx.optionen->RGFrequenzButtons[0]->click();
            fx.optionen->BOK->click();
        },
        [&] { f.BLinie->click(); },
        [&] { f.Neustart1->click(); }, // greyed while the animation runs
        [&] { f.act(&MainLogic::Animation1Click); },
        [&] { f.act(&MainLogic::Timer1Timer); },
        [&] { f.act(&MainLogic::Animation1Click); },
        [&] { f.Neustart1->click(); },
        [&] { f.act(&MainLogic::Timer1Timer); },
        [&] { f.ZweiteSchwingung->click(); },
        [&] { f.act(&MainLogic::Timer1Timer); },
        [&] { f.ZweiteSchwingung->click(); },
    };
    int step = 0;
    for (const auto& action : actions) {
        action();
        fx.zweite->hide();
        QString why;
        QVERIFY2(matchesOracle(f, &why),
                 qPrintable(QStringLiteral("after action %1: %2").arg(step).arg(why)));
        ++step;
    }
}

void TestSuperposition::dialogAppliesAndRefuses_data()
{
    QTest::addColumn<QString>("delta");
    QTest::addColumn<QString>("amplitude");
    QTest::addColumn<int>("appliedDelta"); // -1000: refused
    QTest::addColumn<int>("appliedTenths");
    QTest::addColumn<QString>("ratio"); // chosen in the list
    QTest::newRow("180, 1,0") << "180"
                              << "1,0" << 180 << 10 << "1 : 1";
    QTest::newRow("0, 0,5") << "0"
                            << "0,5" << 0 << 5 << "1 : 1";
    QTest::newRow("-90, 0.3") << "-90"
                              << "0.3" << -90 << 3 << "1 : 1";
    QTest::newRow("45, 1") << "45"
                           << "1" << 45 << 10 << "1 : 1";
    QTest::newRow("amplitude 0") << "45"
                                 << "0" << -1000 << 0 << "1 : 1";
    QTest::newRow("amplitude 1,1") << "45"
                                   << "1,1" << -1000 << 0 << "1 : 1";
    QTest::newRow("amplitude letters") << "45"
                                       << "abc" << -1000 << 0 << "1 : 1";
    QTest::newRow("amplitude empty") << "45"
                                     << "" << -1000 << 0 << "1 : 1";
    QTest::newRow("delta letters refused") << "x"
                                           << "0,2" << -1000 << 0 << "1 : 1";
    QTest::newRow("delta beyond 180 refused") << "181"
                                              << "0,2" << -1000 << 0 << "1 : 1";
    QTest::newRow("beat 5 : 4") << "0"
                                << "0,8" << 0 << 8 << "5 : 4";
    QTest::newRow("harmonic 3 : 1") << "-90"
                                    << "0,3" << -90 << 3 << "3 : 1";
    QTest::newRow("beat refused with its amplitude") << "0"
                                                     << "2" << -1000 << 0 << "6 : 5";
}

void TestSuperposition::dialogAppliesAndRefuses()
{
    QFETCH(QString, delta);
    QFETCH(QString, amplitude);
    QFETCH(int, appliedDelta);
    QFETCH(int, appliedTenths);
    QFETCH(QString, ratio);
    FormFixture fx;
    TMainForm& f = fx.f();
    ErrorCapture errors;
    typePhase(f, QStringLiteral("60"));
    f.ZweiteSchwingung->click();
    SecondOscillationDialog& d = *fx.zweite;
    QVERIFY(d.isVisible());
    QCOMPARE(d.EDelta->value(), 90);
    QCOMPARE(d.CBAmplitude->currentText(), QStringLiteral("1,0"));
    const QImage before = canvasImage(fx.canvas()).copy();
    d.EDelta->setText(delta);
    d.CBAmplitude->setEditText(amplitude);
    QCOMPARE(d.CBRatio->currentText(), QStringLiteral("1 : 1"));
    d.CBRatio->setCurrentText(ratio);
    QCOMPARE(d.CBRatio->currentText(), ratio);
    d.BOK->click();
    if (appliedDelta == -1000) {
        QCOMPARE(errors.messages.size(), 1);
        // The refused field's text, the phase difference's first.
        const bool deltaRefused =
            !parseWholeNumber(delta) || std::abs(*parseWholeNumber(delta)) > 180;
        QVERIFY2(errors.messages[0].startsWith(u'\'' + (deltaRefused ? delta : amplitude) + u'\''),
                 qPrintable(errors.messages[0]));
        QVERIFY(d.isVisible());
        QCOMPARE(fx.state.second, SecondOscillation{});
        QCOMPARE(canvasImage(fx.canvas()), before);
    } else {
        QVERIFY(errors.messages.isEmpty());
        QVERIFY(!d.isVisible());
        QCOMPARE(fx.state.second.phaseDifference, appliedDelta);
        QCOMPARE(fx.state.second.amplitudeTenths, appliedTenths);
        QCOMPARE(QString::fromStdString(frequencyRatioText(fx.state.second.frequency)), ratio);
    }
    VERIFY_ORACLE(f);
    // Cancel discards edits; Escape is cancel.
    f.BZweite->click();
    d.CBAmplitude->setEditText(QStringLiteral("0,1"));
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    f.BZweite->click();
    QVERIFY(d.CBAmplitude->currentText() != QStringLiteral("0,1") ||
            fx.state.second.amplitudeTenths == 1);
    // Reopened, the list shows the ratio in force; another chosen and
    // cancelled leaves it.
    const FrequencyRatio inForce = fx.state.second.frequency;
    QCOMPARE(d.CBRatio->currentText(), QString::fromStdString(frequencyRatioText(inForce)));
    d.CBRatio->setCurrentText(QStringLiteral("4 : 3"));
    d.BCancel->click();
    QCOMPARE(fx.state.second.frequency, inForce);
    f.BZweite->click();
    QCOMPARE(d.CBRatio->currentText(), QString::fromStdString(frequencyRatioText(inForce)));
    VERIFY_ORACLE(f);
}

void TestSuperposition::strokesHaveTheirColoursAndEnds_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QPoint>("end");        // of the second pointer, drawn from the ball
    QTest::addColumn<QList<int>>("curves"); // second curve at i = 0, 1; sum curve at i = 0, 1
    // Worked out independently of the program for the 738 x 578 drawing laid
    // out with room for the sum (Radius (289 - 12) / 2 = 138, MitteX 296,
    // MitteY 289, step width 10); rows where the sum and the second curve
    // start at different heights.
    QTest::newRow("90, 90, 0.5") << 90 << 90 << 5 << QPoint(227, 151)
                                 << QList<int>{289, 305, 151, 170};
    QTest::newRow("135, 180, 0.5")
        << 135 << 180 << 5 << QPoint(247, 240) << QList<int>{338, 326, 240, 252};
    QTest::newRow("135, 90, 0.5") << 135 << 90 << 5 << QPoint(149, 240)
                                  << QList<int>{338, 348, 240, 275};
    QTest::newRow("120, -90, 1.0")
        << 120 << -90 << 10 << QPoint(347, 100) << QList<int>{220, 195, 100, 94};
}

// What the second oscillation draws, read from the layer's operations and
// checked against worked numbers rather than the drawing routine: the second
// curve green and the sum violet through their first points; the second
// pointer green from the ball and the resultant violet from the centre, both
// towards the pointer's end; the links at the projection line, green at the
// second curve's height and violet at the sum's.
void TestSuperposition::strokesHaveTheirColoursAndEnds()
{
    QFETCH(int, phase);
    QFETCH(int, delta);
    QFETCH(int, tenths);
    QFETCH(QPoint, end);
    QFETCH(QList<int>, curves);
    FormFixture fx;
    TMainForm& f = fx.f();
    typePhase(f, QString::number(phase));
    fx.state.second = SecondOscillation{delta, tenths};
    f.act(&MainLogic::ZweiteSchwingungClick);
    fx.zweite->hide();
    const std::vector<Polyline> lines =
        polylines(f.IGraph->layer().ops);           // painted over the drawing
    const QRgb green = 0x008000, violet = 0x800080; // as recorded: red, green, blue
    const QPoint centre(296, 289);
    const QPoint ball(kugelLeft(phase, 138, 296) + kugelHalf,
                      kugelTop(phase, 138, 289, 0) + kugelHalf);
    const int bx = ball.x();

    auto curveThrough = [&](QRgb color, QPoint a, QPoint b) {
        for (const Polyline& l : lines)
            if ((l.color & 0xFFFFFFu) == color && l.points.size() > 2)
                for (std::size_t i = 0; i + 1 < l.points.size(); ++i)
                    if ((l.points[i] == a && l.points[i + 1] == b) ||
                        (l.points[i] == b && l.points[i + 1] == a))
                        return true;
        return false;
    };
    QVERIFY(curveThrough(green, QPoint(bx, curves[0]), QPoint(bx + 10, curves[1])));
    QVERIFY(curveThrough(violet, QPoint(bx, curves[2]), QPoint(bx + 10, curves[3])));
    QVERIFY(!curveThrough(green, QPoint(bx, curves[2]), QPoint(bx + 10, curves[3])));

    // A pointer of width 3 from `from` that stops short of `to` on the line to it.
    auto pointer = [&](QRgb color, QPoint from, QPoint to) {
        for (const Polyline& l : lines) {
            if ((l.color & 0xFFFFFFu) != color || l.width != 3 || l.points.size() != 2 ||
                l.points[0] != from)
                continue;
            const QPointF d = to - from, e = l.points[1] - from;
            const double length = std::hypot(d.x(), d.y()), reach = std::hypot(e.x(), e.y());
            const double off = std::abs(d.x() * e.y() - d.y() * e.x()) / length;
            if (off <= 1.0 && d.x() * e.x() + d.y() * e.y() > 0 && reach < length &&
                reach > length - 8)
                return true;
        }
        return false;
    };
    QVERIFY(pointer(green, ball, end));
    QVERIFY(pointer(violet, centre, end));

    auto linkTo = [&](QRgb color, int y) {
        for (const Polyline& l : lines)
            if ((l.color & 0xFFFFFFu) == color && l.width == 1 && l.points.size() == 2 &&
                l.points[0].y() == y && l.points[1] == QPoint(bx, y))
                return true;
        return false;
    };
    QVERIFY(linkTo(green, curves[0]));
    QVERIFY(linkTo(violet, curves[2]));
    QVERIFY(!linkTo(green, curves[2]));
}

void TestSuperposition::layerKeepsItsColours_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<QPoint>("from"); // the pointer sampled, in drawing pixels
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QColor>("color");
    // Phase 0 on the 738 x 578 drawing with room for the sum: centre
    // (296, 289), ball (434, 289). At 180 degrees the second pointer runs
    // back from the ball to the centre over the red pointer; at 0 the
    // resultant runs from the centre over the red pointer and the ball to
    // (572, 289).
    QTest::newRow("180, second pointer green over the red one")
        << 180 << QPoint(434, 289) << QPoint(296, 289) << QColor(0, 128, 0);
    QTest::newRow("0, resultant violet over the red pointer")
        << 0 << QPoint(296, 289) << QPoint(572, 289) << QColor(128, 0, 128);
}

// Where the second oscillation's pointers lie on the first pointer and the
// axis, each keeps its own colour on screen: nothing mixes.
void TestSuperposition::layerKeepsItsColours()
{
    QFETCH(int, delta);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QColor, color);
    FormFixture fx;
    TMainForm& f = fx.f();
    fx.state.second = SecondOscillation{delta, 10};
    f.ZweiteSchwingung->click();
    fx.zweite->hide();
    VERIFY_ORACLE(f);
    const QImage shown = f.IGraph->grab().toImage();
    for (int k = 2; k <= 8; ++k) {
        const QPoint p = from + (to - from) * k / 10;
        QCOMPARE(QColor(shown.pixel(p)), color);
    }
}

void TestSuperposition::liveValuesShowTheSum()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.Messwerte->click();
    f.ZweiteSchwingung->click();
    QCOMPARE(f.LMesswerte->text(), liveText(0, &fx.state.second));
    QVERIFY2(f.LMesswerte->text().endsWith(
                 QString::fromUtf8("y₂ = 1,00 ŷ   y + y₂ = 1,00 ŷ   φ(Summe) = 45°")),
             qPrintable(f.LMesswerte->text()));
    fx.state.second = SecondOscillation{180, 10};
    f.act(&MainLogic::Timer1Timer); // phase 5: the two cancel
    QVERIFY2(f.LMesswerte->text().endsWith(QString::fromUtf8("y + y₂ = 0,00 ŷ   φ(Summe) = –")),
             qPrintable(f.LMesswerte->text()));
}

void TestSuperposition::liveValuesWholeAtEveryWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("lines");
    QTest::newRow("1024 at 96 dpi") << 1024 << 0.8 << 2;
    QTest::newRow("1024 at 120 dpi") << 1024 << 1.0 << 2;
    QTest::newRow("1366 at 96 dpi") << 1366 << 0.8 << 1;
    QTest::newRow("1920 at 120 dpi") << 1920 << 1.0 << 1;
    QTest::newRow("3840 at 240 dpi") << 3840 << 2.0 << 1;
}

// With the second oscillation on, the read-out is the longest; it is shown
// whole inside the header, never cut, in a font still readable.
void TestSuperposition::liveValuesWholeAtEveryWidth()
{
    QFETCH(int, width);
    QFETCH(double, scale);
    QFETCH(int, lines);
    FormFixture fx(QSize(width, 600), scale);
    TMainForm& f = fx.f();
    f.show();
    f.Messwerte->click();
    f.ZweiteSchwingung->click();
    fx.zweite->hide();
    typePhase(f, QStringLiteral("-135"));
    const FittingLabel* label = f.LMesswerte;
    QCOMPARE(label->text(), liveText(-135, &fx.state.second));
    QCOMPARE(label->lines().join(QStringLiteral("   ")), label->text());
    QCOMPARE(int(label->lines().size()), lines);
    const QSize hint = label->sizeHint();
    QVERIFY2(hint.width() <= label->width() && hint.height() <= label->height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(hint.width())
                            .arg(hint.height())
                            .arg(label->width())
                            .arg(label->height())));
    QVERIFY(label->geometry().right() < f.PKopf->width());
    QVERIFY(label->x() > f.BZweite->geometry().right());
    const int px = QFontInfo(label->font()).pixelSize();
    QVERIFY2(px >= 11 * scale, qPrintable(QString::number(px)));
    // Through a whole turn, every value changing: the font and the break
    // hold, and the text stays whole.
    const QString firstLine = label->lines().constFirst();
    const auto valuesIn = [](const QString& line) { return line.count(QStringLiteral("   ")); };
    for (int tick = 0; tick < 80; ++tick) {
        f.act(&MainLogic::Timer1Timer);
        QCOMPARE(label->text(), liveText(fx.state.Phase, &fx.state.second));
        QCOMPARE(label->lines().join(QStringLiteral("   ")), label->text());
        QCOMPARE(QFontInfo(label->font()).pixelSize(), px);
        QCOMPARE(int(label->lines().size()), lines);
        QCOMPARE(valuesIn(label->lines().constFirst()), valuesIn(firstLine));
        const QSize now = label->sizeHint();
        QVERIFY(now.width() <= label->width() && now.height() <= label->height());
    }
}

// The window repaints the layer only where it changed (the drawing beneath
// where the canvas changed): after every step of the animation with every
// addition on, what that partial repaint leaves on screen equals the whole
// picture painted afresh, pixel for pixel. A change the layer's region
// misses would leave a trace of the pointers, curves or labels. On a large
// drawing the window paints in bands on several threads: the whole picture
// so painted equals the same picture painted in strips too small for bands.
void TestSuperposition::layerRepaintedOnlyWhereItChanged_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<FrequencyRatio>("ratio");
    QTest::newRow("one painter") << QSize(900, 560) << FrequencyRatio{};
    QTest::newRow("in bands") << QSize(1920, 1080) << FrequencyRatio{};
    QTest::newRow("beating, one painter") << QSize(900, 560) << FrequencyRatio{5, 4};
    QTest::newRow("beating, in bands") << QSize(1920, 1080) << FrequencyRatio{6, 5};
}

void TestSuperposition::layerRepaintedOnlyWhereItChanged()
{
    QFETCH(QSize, size);
    QFETCH(FrequencyRatio, ratio);
    FormFixture fx(size);
    TMainForm& f = fx.f();
    f.logic().applySettings(TypedSettings{"5", "1", 7, 1});
    f.logic().vClick();
    f.logic().aClick();
    f.logic().applySecondOscillation(60, "0,7", ratio);
    f.logic().BeschriftungClick();
    f.logic().ZweiteSchwingungClick();
    f.logic().ZweiteSchwingungClick(); // off and on again: the layout with room for the sum
    fx.zweite->hide();
    f.logic().Animation1Click();
    f.act(&MainLogic::Timer1Timer); // shows the state: the layer and the ball in the widgets
    ImageView& view = *f.IGraph;
    size = view.size();
    QImage shown(size, QImage::Format_ARGB32_Premultiplied);
    view.render(&shown);
    for (int tick = 0; tick < 40; ++tick) {
        const QImage canvasBefore = canvasImage(fx.canvas());
        const Layer layerBefore = view.layer();
        f.act(&MainLogic::Timer1Timer);
        const QImage canvasAfter = canvasImage(fx.canvas());
        // Where the window repaints: the canvas's changed tiles and the layer's.
        QRegion changed =
            toQRegion(layerChange(thinnedForPainting(layerBefore), thinnedForPainting(view.layer()),
                                  Size(size.width(), size.height())));
        for (int y = 0; y < size.height(); y += 16)
            for (int x = 0; x < size.width(); x += 16) {
                const QRect tile = QRect(x, y, 16, 16) & QRect(QPoint(), size);
                bool differs = false;
                for (int ty = tile.top(); ty <= tile.bottom() && !differs; ++ty)
                    for (int tx = tile.left(); tx <= tile.right() && !differs; ++tx)
                        differs = canvasBefore.pixel(tx, ty) != canvasAfter.pixel(tx, ty);
                if (differs)
                    changed |= tile;
            }
        QVERIFY2(!changed.isEmpty(), "a tick changes the picture");
        view.render(&shown, changed.boundingRect().topLeft(), changed);
        QImage fresh(size, QImage::Format_ARGB32_Premultiplied);
        view.render(&fresh);
        if (tick % 10 == 0) {
            QImage inStrips(size, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < size.height(); y += 64) // a region lands at the offset given
                view.render(&inStrips, QPoint(0, y), QRegion(0, y, size.width(), 64));
            QVERIFY2(inStrips == fresh, qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
        if (shown != fresh) {
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (shown.pixel(x, y) != fresh.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("tick %1: pixel %2,%3 left over")
                                             .arg(tick)
                                             .arg(x)
                                             .arg(y)));
        }
    }
}

QTEST_MAIN(TestSuperposition)
#include "tst_superposition.moc"
