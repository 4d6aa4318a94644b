// The program on a German desktop: Qt's standard texts in German.
#include "errorbox.h"
#include "translations.h"

#include <QApplication>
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

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
