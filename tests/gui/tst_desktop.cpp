// The program on a German desktop: Qt's standard texts in German.
#include "platform/errorbox.h"
#include "platform/translations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void standardTextsAreGerman();
    void errorBoxShowsTextAsTyped_data();
    void errorBoxShowsTextAsTyped();
};

void TestDesktop::standardTextsAreGerman()
{
    QVERIFY2(installGermanTranslations(*qApp), "Qt's German translations are not installed");
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    QVERIFY2(texts.contains(QString::fromUtf8("&Rückgängig")) ||
                 texts.join(u' ').contains(QString::fromUtf8("Rückgängig")),
             qPrintable(texts.join(u',')));
    QVERIFY2(texts.join(u' ').contains(QStringLiteral("Einf")), qPrintable(texts.join(u',')));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pendelbild"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

void TestDesktop::errorBoxShowsTextAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("bold") << QStringLiteral("<b>x</b>");
    QTest::newRow("image") << QStringLiteral("<img src=x>");
    QTest::newRow("heading") << QStringLiteral("'<h1>x</h1>' ist kein gültiger Integerwert");
}

// Markup the user typed is shown character for character, never rendered
// (and an image path is never loaded).
void TestDesktop::errorBoxShowsTextAsTyped()
{
    QFETCH(QString, typed);
    const std::unique_ptr<QMessageBox> box = makeErrorBox(typed);
    box->show();
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->text(), typed + u'.');
    QCOMPARE(box->windowTitle(), QStringLiteral("Pendelbild"));
    // Rendered as plain text, the label is as wide as the characters typed.
    QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(typed));
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
