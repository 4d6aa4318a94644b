// Whole numbers from text, and the message of the conversion error.
#include "platform/conversion.h"

#include <QtTest>

// Runs one table of strings through parseWholeNumber and toWholeNumber, so that both must agree on
// which texts are numbers. The first reports a rejected text as an empty optional, the second as a
// ConversionError. Qt Test calls converts once per row of converts_data, and columns are fetched
// by name and type. The last slot checks the wording of the error separately.
class TestConversion : public QObject
{
    Q_OBJECT
private slots:
    void converts_data();
    void converts();
    void errorNamesTheTextAsTyped();
};

void TestConversion::converts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Compared only where ok is true; in the rejected rows the 0 is filler.
    QTest::addColumn<int>("value");
    QTest::newRow("two blanks, 45") << "  45" << true << 45;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("minus") << "-90" << true << -90;
    QTest::newRow("hex") << "$2D" << true << 45;
    // Hex covers all 32 bits and is read as two's complement, so $ffffffff is -1, while decimal
    // 2147483648 is rejected.
    QTest::newRow("hex lower case all ones") << "$ffffffff" << true << -1;
    QTest::newRow("hex with blanks before") << " $3" << true << 3;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, even with a minus before
    // it.
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("field text of a phase") << "  -30" << true << -30;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "  " << false << 0;
    QTest::newRow("trailing blank") << "45 " << false << 0;
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("too small") << "-2147483649" << false << 0;
    QTest::newRow("hex too large") << "$100000000" << false << 0;
    QTest::newRow("sign before hex") << "-$1" << false << 0;
    QTest::newRow("bare dollar") << "$" << false << 0;
    QTest::newRow("bare sign") << "-" << false << 0;
    QTest::newRow("decimal comma") << "4,5" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("C hex") << "0x10" << false << 0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢") << false << 0;
    QTest::newRow("tab before") << "\t5" << false << 0;
    QTest::newRow("10000 digits") << QString(10000, u'9') << false << 0;
    // Length alone must not cause rejection: leading zeros add nothing to the value.
    QTest::newRow("10000 zeros then 1") << QString(10000, u'0') + u'1' << true << 1;
}

void TestConversion::converts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const std::optional<int> result = parseWholeNumber(text);
    QCOMPARE(result.has_value(), ok);
    if (ok) {
        QCOMPARE(*result, value);
        QCOMPARE(toWholeNumber(text), value);
    } else {
        QVERIFY_THROWS_EXCEPTION(ConversionError, toWholeNumber(text));
    }
}

void TestConversion::errorNamesTheTextAsTyped()
{
    try {
        toWholeNumber(QStringLiteral("  4x"));
        QFAIL("no error");
    } catch (const ConversionError& e) {
        // The quoted text keeps its two leading blanks, although blanks before a number are
        // otherwise skipped.
        QCOMPARE(e.message(), QString::fromUtf8("'  4x' ist kein gültiger Integerwert"));
    }
}

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
