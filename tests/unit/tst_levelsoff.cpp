// The rule by which the soak judges memory: growth that levels off passes,
// growth that goes on fails, the warm-up does not count.
#include "e2e/levelsoff.h"

#include <QtTest>

class TestLevelsOff : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

void TestLevelsOff::rule_data()
{
    QTest::addColumn<QList<long>>("samples");
    QTest::addColumn<bool>("passes");
    // Resident memory in KiB, one sample every 20 s; the first is the warm-up.
    QTest::newRow("growth in the warm-up, then flat (a CI run seen)")
        << QList<long>{35728, 38124, 38812, 38812} << true;
    QTest::newRow("growth into the second sample, then flat")
        << QList<long>{35000, 36000, 38000, 38100} << true;
    QTest::newRow("flat throughout") << QList<long>{40000, 40000, 40010, 40000} << true;
    QTest::newRow("shrinking") << QList<long>{40000, 39000, 38000, 37000} << true;
    QTest::newRow("the state's spread, up and down (a CI run seen)")
        << QList<long>{38824, 37748, 35992, 38272, 35808} << true;
    QTest::newRow("the state's spread, up at the end")
        << QList<long>{38824, 37748, 35808, 35992, 38272} << true;
    QTest::newRow("steady growth of 5 MiB every sample")
        << QList<long>{35000, 40120, 45240, 50360} << false;
    QTest::newRow("flat, then a jump of 6 MiB") << QList<long>{35000, 35000, 35000, 41144} << false;
    QTest::newRow("too few samples to tell") << QList<long>{35000, 35000} << false;
}

void TestLevelsOff::rule()
{
    QFETCH(QList<long>, samples);
    QFETCH(bool, passes);
    const std::vector<long> v(samples.begin(), samples.end());
    QCOMPARE(levelsOff(v, 1, soakToleranceKiB), passes);
}

QTEST_GUILESS_MAIN(TestLevelsOff)
#include "tst_levelsoff.moc"
