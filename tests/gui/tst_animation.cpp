// Animation and restart: the tick, the on/off state table, the restart, and
// the frame-paced animation timer.
#include "support/fixture.h"

#include "platform/colorvalue.h"
#include "platform/frametimer.h"
#include "platform/menuitem.h"

#include "settings/toptionen.h"
#include <QBackingStore>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
struct AnimationState
{
    bool timer, checked, restartEnabled;
    QString caption;
};
AnimationState animationState(TMainForm& f)
{
    return {f.Timer1->isEnabled(), f.Animation1->checked(), f.Neustart1->enabled(),
            f.Animation1->caption()};
}
} // namespace

class TestAnimation : public QObject
{
    Q_OBJECT
private slots:
    void tickAdvancesThePhase_data();
    void tickAdvancesThePhase();
    void startAndStopFollowTheStateTable();
    void startingOrStoppingEndsDragMode();
    void ticksKeepTheDrawingExact();
    void longAnimationAtTheHeaviestSettingsStaysExact();
    void restartDrawsPhaseZeroAndRuns();
    void restartKeepsSettingsMarksAndMode();
    void restartInDragMode();
    void repaintAfterTicksCoversTheChange_data();
    void repaintAfterTicksCoversTheChange();
    void timerTicksAtMostOncePerFrame_data();
    void timerTicksAtMostOncePerFrame();
};

void TestAnimation::tickAdvancesThePhase_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("355 + 5") << 355 << 5 << QList<int>{0, 5};
    QTest::newRow("350 + 90") << 350 << 90 << QList<int>{80};
    QTest::newRow("-30 climbs through zero")
        << -30 << 5 << QList<int>{-25, -20, -15, -10, -5, 0, 5};
    QTest::newRow("1000") << 1000 << 5 << QList<int>{285};
    QTest::newRow("largest phase wraps") << 2147483647 << 5 << QList<int>{-124, -119};
}

void TestAnimation::tickAdvancesThePhase()
{
    QFETCH(int, phase);
    QFETCH(int, step);
    QFETCH(QList<int>, expected);
    FormFixture fx;
    TMainForm& f = fx.f();
    // Put the phase on screen as a typed phase would.
    f.act(&MainLogic::Zeichnen, Sender::Other, f.AltePhase);
    fx.state.Phase = phase;
    f.act(&MainLogic::Zeichnen, Sender::Other, phase);
    fx.state.Winkelschritt = step;
    for (int next : expected) {
        f.act(&MainLogic::Timer1Timer);
        QCOMPARE(fx.state.Phase, next);
        QCOMPARE(f.EPhase->text(), QStringLiteral("  %1").arg(next));
        VERIFY_ORACLE(f);
    }
}

void TestAnimation::startAndStopFollowTheStateTable()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    const AnimationState start = animationState(f);
    QVERIFY(!start.timer && !start.checked && start.restartEnabled);
    QCOMPARE(start.caption, QStringLiteral("Animation ein"));

    f.BAnimation->click();
    AnimationState running = animationState(f);
    QVERIFY(running.timer && running.checked && !running.restartEnabled);
    QCOMPARE(running.caption, QStringLiteral("Animation anhalten"));
    QVERIFY(f.Animation1->action()->isChecked());
    QVERIFY(!f.Neustart1->action()->isEnabled());

    f.Animation1->click(); // the menu item stops it, and its mark follows the state
    const AnimationState stopped = animationState(f);
    QVERIFY(!stopped.timer && !stopped.checked && stopped.restartEnabled);
    QCOMPARE(stopped.caption, QStringLiteral("Animation ein"));
    QVERIFY(!f.Animation1->action()->isChecked());
}

void TestAnimation::startingOrStoppingEndsDragMode()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    for (int round = 0; round < 2; ++round) {
        f.act(&MainLogic::KugelMouseDown);
        QVERIFY(f.Ziehen);
        QVERIFY(f.Kugel->brushValue() != colorValueRed);
        f.act(&MainLogic::Animation1Click);
        QVERIFY(!f.Ziehen);
        QCOMPARE(f.Kugel->brushValue(), colorValueRed);
    }
}

void TestAnimation::ticksKeepTheDrawingExact()
{
    FormFixture fx(QSize(900, 701));
    TMainForm& f = fx.f();
    f.act(&MainLogic::Animation1Click);
    for (int i = 0; i < 100; ++i)
        f.act(&MainLogic::Timer1Timer);
    QCOMPARE(fx.state.Phase, 140); // 100 ticks of 5 degrees, modulo 360
    VERIFY_ORACLE(f);
    f.v->click();
    for (int i = 0; i < 37; ++i)
        f.act(&MainLogic::Timer1Timer);
    f.act(&MainLogic::Animation1Click);
    VERIFY_ORACLE(f);
}

// A turn of one-degree ticks with the heaviest settings on a 4K drawing is
// more figures than the canvas keeps for drawing them again: it forgets the
// oldest while the animation runs on.
void TestAnimation::longAnimationAtTheHeaviestSettingsStaysExact()
{
    FormFixture fx(QSize(3840, 2124), 1.0, false);
    TMainForm& f = fx.f();
    f.act(&MainLogic::Zeichnen, Sender::Other, fx.state.Phase);
    fx.state.Strichstaerke = 5;
    fx.state.Schrittweite = 1;
    fx.state.Winkelschritt = 1;
    f.act(&MainLogic::Zeichnen, Sender::Other, fx.state.Phase);
    f.v->click();
    f.a->click();
    f.act(&MainLogic::Animation1Click);
    for (int i = 0; i < 400; ++i) {
        f.act(&MainLogic::Timer1Timer);
        if (i == 200)
            VERIFY_ORACLE(f);
    }
    VERIFY_ORACLE(f);
}

void TestAnimation::restartDrawsPhaseZeroAndRuns()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.Timer2Timer(f.Timer2); // the splash is gone
    f.act(&MainLogic::Animation1Click);
    for (int i = 0; i < 27; ++i)
        f.act(&MainLogic::Timer1Timer);
    QCOMPARE(fx.state.Phase, 135);
    f.act(&MainLogic::Animation1Click);
    QVERIFY(f.Neustart1->enabled());

    f.Neustart1->click();
    QCOMPARE(fx.state.Phase, 0);
    QCOMPARE(f.AltePhase, 0);
    QVERIFY(!f.ModusWechsel);
    QCOMPARE(fx.state.Radius, 144);    // geometry kept
    QVERIFY(!f.Info->isVisibleTo(&f)); // the splash does not return
    QVERIFY(f.Timer1->isEnabled() && !f.Neustart1->enabled());
    QCOMPARE(f.IGraph->canvas().penMode(), PenMode::NotXor);
    VERIFY_ORACLE(f);
    for (int i = 0; i < 10; ++i) {
        f.act(&MainLogic::Timer1Timer);
        VERIFY_ORACLE(f);
    }
}

void TestAnimation::restartKeepsSettingsMarksAndMode()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.act(&MainLogic::Zeichnen, Sender::Neustart1, fx.state.Phase);
    fx.state.Schrittweite = 4;
    fx.state.Frequenz = 0.5;
    fx.state.Strichstaerke = 3;
    fx.state.Winkelschritt = 7;
    f.act(&MainLogic::Zeichnen, Sender::Neustart1, fx.state.Phase);
    f.v->click();
    f.a->click();
    f.LinieabZeiger1->click();
    for (int i = 0; i < 5; ++i)
        f.act(&MainLogic::Timer1Timer);

    f.Neustart1->click();
    QCOMPARE(fx.state.Schrittweite, 4);
    QCOMPARE(fx.state.Frequenz, 0.5);
    QCOMPARE(fx.state.Strichstaerke, 3);
    QCOMPARE(fx.state.Winkelschritt, 7);
    QVERIFY(f.v->checked() && f.a->checked() && f.LinieabZeiger1->checked());
    QCOMPARE(f.IGraph->canvas().penWidth(), 3);
    VERIFY_ORACLE(f);
    f.act(&MainLogic::Timer1Timer);
    VERIFY_ORACLE(f);
}

void TestAnimation::restartInDragMode()
{
    FormFixture fx;
    TMainForm& f = fx.f();
    f.act(&MainLogic::KugelMouseDown);
    f.act(&MainLogic::IGraphMouseMove, 170, 150);
    QVERIFY(fx.state.Phase != 0);
    f.Neustart1->click();
    QVERIFY(!f.Ziehen);
    QCOMPARE(f.Kugel->brushValue(), colorValueRed);
    f.act(&MainLogic::IGraphMouseMove, 100, 250); // no longer follows the mouse
    QCOMPARE(fx.state.Phase, 0);
    VERIFY_ORACLE(f);
}

void TestAnimation::repaintAfterTicksCoversTheChange_data()
{
    QTest::addColumn<bool>("heavy");
    QTest::newRow("default") << false;
    QTest::newRow("pen 5, step 1, both curves") << true;
}

// After every tick the window shows the canvas (the repainted region covers
// every changed pixel), and the region repainted is a small multiple of the
// pixels that changed, not the whole drawing.
void TestAnimation::repaintAfterTicksCoversTheChange()
{
    QFETCH(bool, heavy);
    FormFixture fx;
    TMainForm& f = fx.f();
    if (heavy) {
        fx.optionen->CBStrich->setEditText(QStringLiteral("5"));
        fx.optionen->CBSchritt->setEditText(QStringLiteral("1"));
        fx.optionen->BOK->click();
        f.Bv->click();
        f.Ba->click();
    }
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.Timer2Timer(f.Timer2); // the splash has gone
    QCoreApplication::processEvents();
    QBackingStore* store = f.backingStore();
    QVERIFY(store && store->paintDevice()->devType() == QInternal::Image);
    const QImage& backing = *static_cast<QImage*>(store->paintDevice());
    const QRect drawing = f.IGraph->geometry();
    long changed = 0, repainted = 0;
    for (int tick = 0; tick < 24; ++tick) {
        const QImage before = canvasImage(fx.canvas()).copy();
        f.act(&MainLogic::Timer1Timer);
        const QImage& after = canvasImage(fx.canvas());
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        // What the drawing repaints, taken as its update takes it.
        const QRegion region = toQRegion(fx.canvas().takeDirty());
        for (const QRect& r : region)
            repainted += qint64(r.width()) * r.height();
        f.IGraph->update(region);
        QTest::qWait(20); // the window repaints at its next frame
        const QImage shown = backing.copy(drawing);
        const QRect ball = f.Kugel->geometry().translated(-drawing.topLeft());
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (!ball.contains(x, y) &&
                    (shown.pixel(x, y) & 0xFFFFFF) != (after.pixel(x, y) & 0xFFFFFF))
                    QFAIL(qPrintable(
                        QStringLiteral("tick %1: (%2, %3) not repainted").arg(tick).arg(x).arg(y)));
    }
    qInfo("changed %ld pixels, repainted %ld (%.1f times)", changed, repainted,
          double(repainted) / double(changed));
    // Tiles of 32 x 32: a one-pixel curve of a small drawing is repainted
    // with about 21 times its pixels, the heaviest figure with about 5; a
    // repaint of the whole drawing would be 70 times.
    QVERIFY(repainted <= 25 * changed);
}

void TestAnimation::timerTicksAtMostOncePerFrame_data()
{
    QTest::addColumn<double>("refreshRate");
    QTest::newRow("60 Hz") << 60.0;
    // A faster display gets no more than 60 ticks a second, so the pointer
    // turns as fast as on a 60 Hz display.
    QTest::newRow("144 Hz") << 144.0;
}

// A tick at most once per display frame and at most 60 a second, whatever
// the interval asks for.
void TestAnimation::timerTicksAtMostOncePerFrame()
{
    QFETCH(double, refreshRate);
    FrameTimer timer;
    timer.setInterval(1);
    timer.setRefreshRate(refreshRate);
    int ticks = 0;
    connect(&timer, &FrameTimer::timeout, [&] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    QTest::qWait(400);
    timer.setEnabled(false);
    const double frames = clock.nsecsElapsed() / (1e9 / 60);
    QVERIFY2(ticks <= int(frames) + 1,
             qPrintable(QString("%1 ticks in %2 frames").arg(ticks).arg(frames)));
    QVERIFY(ticks > 0);
    const int stopped = ticks;
    QTest::qWait(100);
    QCOMPARE(ticks, stopped);

    // After one slow handler the timer does not catch up with a burst: the
    // ticks after it come at most one per frame.
    FrameTimer late;
    late.setInterval(1);
    late.setRefreshRate(refreshRate);
    std::vector<qint64> after; // when the ticks after the slow one came
    bool slowDone = false;
    connect(&late, &FrameTimer::timeout, [&] {
        if (!slowDone) {
            slowDone = true;
            QTest::qSleep(100);
            clock.restart();
            return;
        }
        after.push_back(clock.nsecsElapsed());
    });
    late.setEnabled(true);
    QTRY_VERIFY(after.size() >= 3);
    late.setEnabled(false);
    // A timer that caught up would deliver about six ticks at once.
    const qint64 frame = qint64(1e9 / 60);
    QVERIFY2(after[2] >= frame,
             qPrintable(QString("third tick %1 ms after the slow one").arg(after[2] / 1e6)));
}

QTEST_MAIN(TestAnimation)
#include "tst_animation.moc"
