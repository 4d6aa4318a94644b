// The window frame's margins from what the window manager says, and the
// animation timer's period and next due time: pure functions, with tables.
#include "platform/frametimer.h"
#include "platform/windowframe.h"

#include <QtTest>

// Qt Test calls each slot once per row of the slot with the same name plus _data, so the two must
// be renamed together; column names are matched as strings at run time.
class TestWindowTiming : public QObject
{
    Q_OBJECT
private slots:
    void frameMargins_data();
    void frameMargins();
    void tickPeriod_data();
    void tickPeriod();
    void nextDue_data();
    void nextDue();
};

void TestWindowTiming::frameMargins_data()
{
    // The two orders differ: extents 2, 3, 4, 5 become QMargins(2, 4, 3, 5), a row that would
    // expose swapped sides.
    QTest::addColumn<QList<uint>>("extents"); // left, right, top, bottom
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QMargins>("margins"); // left, top, right, bottom
    QTest::newRow("openbox") << QList<uint>{1, 1, 20, 1} << 1.0 << QMargins(1, 20, 1, 1);
    QTest::newRow("all four differ") << QList<uint>{2, 3, 4, 5} << 1.0 << QMargins(2, 4, 3, 5);
    QTest::newRow("openbox, ratio 2") << QList<uint>{2, 2, 40, 2} << 2.0 << QMargins(1, 20, 1, 1);
    // Each side is divided by the ratio and rounded on its own: 1/2 = 0.5 gives 1, 41/2 = 20.5
    // gives 21, 3/2 = 1.5 gives 2 and 5/2 = 2.5 gives 3.
    QTest::newRow("odd pixels, ratio 2 rounds up")
        << QList<uint>{1, 3, 41, 5} << 2.0 << QMargins(1, 21, 2, 3);
    QTest::newRow("ratio 1.5") << QList<uint>{3, 3, 30, 3} << 1.5 << QMargins(2, 20, 2, 2);
    QTest::newRow("no frame") << QList<uint>{0, 0, 0, 0} << 1.25 << QMargins();
}

void TestWindowTiming::frameMargins()
{
    QFETCH(QList<uint>, extents);
    QFETCH(double, ratio);
    QTEST(marginsFromFrameExtents({extents[0], extents[1], extents[2], extents[3]}, ratio),
          "margins");
}

void TestWindowTiming::tickPeriod_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<double>("refresh");
    QTest::addColumn<qint64>("period");
    // Nanoseconds, 1e9/60 and 1e9/30 rounded; typed qint64 because a row's values must have
    // exactly the column's type.
    const qint64 at60 = 16666667, at30 = 33333333;
    QTest::newRow("1 ms at 60 Hz") << 1 << 60.0 << at60;
    // One tick a frame would be about 16393443 ns here, so the cap of 60 a second decides.
    QTest::newRow("1 ms at 61 Hz: still 60 a second") << 1 << 61.0 << at60;
    QTest::newRow("1 ms at 144 Hz: 60 a second") << 1 << 144.0 << at60;
    QTest::newRow("1 ms, refresh unknown (0)") << 1 << 0.0 << at60;
    QTest::newRow("1 ms, refresh out of range") << 1 << 5000.0 << at60;
    QTest::newRow("1 ms at 30 Hz: one a frame") << 1 << 30.0 << at30;
    // The interval wins when it is longer than the frame: 50 ms is 50000000 ns against 16666667.
    QTest::newRow("50 ms at 60 Hz: the interval") << 50 << 60.0 << qint64(50000000);
    QTest::newRow("0 ms at 144 Hz") << 0 << 144.0 << at60;
}

void TestWindowTiming::tickPeriod()
{
    QFETCH(int, interval);
    QFETCH(double, refresh);
    QTEST(tickPeriodNs(interval, refresh), "period");
}

void TestWindowTiming::nextDue_data()
{
    QTest::addColumn<qint64>("due");
    QTest::addColumn<qint64>("now"); // when the tick due at `due` ended
    QTest::addColumn<qint64>("next");
    // p must equal the period that nextDue() passes as a literal, or the expected times no longer
    // fit.
    const qint64 p = 16666667, t = 1000000000;
    QTest::newRow("on time") << t << t + 2000000 << t + p;
    QTest::newRow("exactly due") << t << t << t + p;
    QTest::newRow("slightly late") << t << t + p / 2 << t + p;
    QTest::newRow("ends just before the next") << t << t + p - 1 << t + p;
    QTest::newRow("ends when the next is due: that one is skipped") << t << t + p << t + 2 * p;
    QTest::newRow("a frame and a bit late") << t << t + p + 1 << t + 2 * p;
    // Due times stay on the grid t + k * p: at t + 3.5 p the ticks at p, 2 p and 3 p are dropped.
    QTest::newRow("several frames late: no burst") << t << t + 3 * p + p / 2 << t + 4 * p;
}

void TestWindowTiming::nextDue()
{
    QFETCH(qint64, due);
    QFETCH(qint64, now);
    const qint64 next = nextDueNs(due, now, 16666667);
    QTEST(next, "next");
    QVERIFY(next > now); // never due at once after a late tick
}

QTEST_MAIN(TestWindowTiming)
#include "tst_windowtiming.moc"
