// The desktop program in English and in the pseudo-language: the menu item
// "Sprache / Language" switches at once and keeps the picture, the English
// texts and messages, the amplitude with a decimal point, and in the
// pseudo-language (every text 40 % longer) no text cut in the header, the
// dialogs, the menu, the help and the splash at 1024 x 768 and 1366 x 768.
// Screenshots of each go to the build's artefacts folder.
#include "language/catalogue.h"
#include "language/translate.h"
#include "mainwindow/picture.h"
#include "platform/canvasimage.h"
#include "platform/errorbox.h"
#include "platform/menuitem.h"
#include "platform/textfit.h"
#include "platform/translations.h"
#include "program/helptext.h"
#include "support/fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>

namespace {
// The form with its dialogs following the language, as the program wires them.
void followLanguage(FormFixture& fx)
{
    QObject::connect(fx.form.get(), &TMainForm::languageChanged, fx.form.get(), [&fx] {
        installQtTranslations(*qApp, language::current());
        fx.optionen->retranslate();
        fx.zweite->retranslate();
    });
}

// Finds the submenu by its bilingual title, which is the same in every language, and in it the
// entry with the given name. The result is null if either is not there.
QAction* languageChoice(TMainForm& f, const QString& name)
{
    for (QAction* item : f.PopupIGraph->actions())
        if (item->menu() && item->text() == QStringLiteral("Sprache / Language"))
            for (QAction* choice : item->menu()->actions())
                if (choice->text() == name)
                    return choice;
    return nullptr;
}

// The language as the menu sets it (the pseudo-language, which the menu
// does not offer, the same way by its code).
void switchTo(FormFixture& fx, const char* code)
{
    fx.f().act(&MainLogic::setLanguage, std::string(code));
    emit fx.f().languageChanged();
    fx.f().retranslate();
}

// Every text of the window that does not fit its control: a label narrower
// than its text's ink, a button narrower than its text, a wrapped label lower than its lines, a
// group box narrower than its title and buttons, a control outside its window.
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    // In the window's own coordinates. Only a direct child's geometry is given in the same
    // coordinates, which is why the check for controls outside the window is limited to direct
    // children.
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // True for a control that would show if the window did, so the check also works on a
        // window not yet shown and passes over whatever is hidden on purpose.
        if (!w->isVisibleTo(window))
            continue;
        const QString name = w->metaObject()->className() + QStringLiteral(" ");
        if (w->parentWidget() == window && !inside.contains(w->geometry()))
            cut << name + QStringLiteral("outside its window at %1,%2 %3x%4")
                              .arg(w->x())
                              .arg(w->y())
                              .arg(w->width())
                              .arg(w->height());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->inherits("FittingLabel"))
                continue;
            // A line's ink (what shows of its glyphs) within the label.
            const int ink = label->fontMetrics().boundingRect(label->text()).width();
            // A wrapped label may break its text into lines, so what counts is the height those
            // lines need at the present width. An unwrapped one has to hold the ink of its single
            // line between its margins.
            if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                  : ink > label->contentsRect().width())
                cut << name + label->text() +
                           QStringLiteral(" (%1 > %2)").arg(ink).arg(label->width());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            if (neededWidth(box) > box->width())
                cut << name + box->title();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            // The size hint includes the button's frame and margins, so a text that would touch
            // the edge counts as cut. Buttons with only an icon have no text to lose.
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width())
                cut << name + button->text();
        }
    }
    return cut;
}

// In the pseudo-language every text a window shows or names comes from the
// catalogue (and so has accents); the names "Pendelbild" and "Varnkolleg" stay.
QStringList notFromCatalogue(QWidget* window)
{
    // Two neighbouring plain letters make a text worth checking, so numbers and single symbols
    // such as "0,5" or "v" pass. "Pen width:" would be listed, "Pén wídth:" would not.
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2}")),
        accented(QStringLiteral("[áéíóúñšçžÁÉÍÓÚÑŠÇŽ]"));
    QStringList left;
    auto look = [&](const QString& t) {
        if (t.contains(letters) && !t.contains(accented) && t != QStringLiteral("Pendelbild") &&
            t != QStringLiteral("Varnkolleg") && t != QStringLiteral("Sprache / Language"))
            left << t;
    };
    look(window->windowTitle());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            look(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            look(button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            look(box->title());
        // Hidden controls are included here, unlike in cutTexts: their texts need a translation
        // too, even if their size does not matter yet.
        look(w->toolTip());
        look(w->accessibleName());
        look(w->accessibleDescription());
    }
    // The entries of a menu are actions, not child widgets, so the loop above does not reach them.
    // Entries inside a submenu are not looked at.
    if (auto* menu = qobject_cast<QMenu*>(window))
        for (QAction* a : menu->actions())
            look(a->text());
    return left;
}

void keep(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(PENDELBILD_ARTIFACTS);
    // Creates missing parent folders too and does no harm if the folder is already there.
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        language::set(language::german);
        installQtTranslations(*qApp, language::german);
    }
    void englishByTheMenuKeepingThePicture();
    void englishMessagesAndNumbers();
    void nothingCutInAnyLanguage_data();
    void nothingCutInAnyLanguage();
    void arabicMirrorsTheWindowsNotTheDrawing();
    void everyTextHasItsGlyphs();
};

void TestLanguage::englishByTheMenuKeepingThePicture()
{
    FormFixture fx;
    followLanguage(fx);
    TMainForm& f = fx.f();
    f.act(&MainLogic::vClick);
    f.act(&MainLogic::applySecondOscillation, 60, std::string("0,7"), FrequencyRatio{});
    typePhase(f, QStringLiteral("125"));
    const QImage before = canvasImage(fx.canvas());
    const Layer germanLayer = f.logic().layer();

    QAction* english = languageChoice(f, QStringLiteral("English"));
    QVERIFY(english);
    QVERIFY(languageChoice(f, QStringLiteral("Deutsch"))->isChecked());
    english->trigger();
    QVERIFY(english->isChecked());
    QCOMPARE(canvasImage(fx.canvas()), before); // not one pixel of the drawing changed
    VERIFY_ORACLE(f);
    QCOMPARE(f.AltePhase, 125);
    QVERIFY(f.v->checked() && f.ZweiteSchwingung->checked());
    QCOMPARE(f.windowTitle(), QStringLiteral("Pendelbild of a harmonic oscillation "));
    QCOMPARE(f.LPhase->text(), QStringLiteral("Phase angle in degrees:"));
    QCOMPARE(f.BPhase->toolTip(), QStringLiteral("redraw"));
    QCOMPARE(f.Bv->accessibleName(), QStringLiteral("Velocity on/off"));
    QCOMPARE(f.Animation1->action()->text(), QStringLiteral("Start animation"));
    QCOMPARE(f.Messwerte->action()->text(), QStringLiteral("Measured values"));
    QCOMPARE(fx.optionen->LStrich->text(), QStringLiteral("Pen width:"));
    QCOMPARE(fx.optionen->BOK->text(), QStringLiteral("Apply"));
    QCOMPARE(fx.zweite->LAmplitude->text(), QStringLiteral("Amplitude (fraction of the first):"));
    QCOMPARE(fx.zweite->CBAmplitude->itemText(4), QStringLiteral("0.5"));
    QCOMPARE(fx.zweite->windowTitle(), QStringLiteral("Second oscillation"));
    QVERIFY(f.logic().layer().texts.empty()); // labels off: nothing else in the layer changed
    QCOMPARE(f.logic().layer(), germanLayer);

    languageChoice(f, QStringLiteral("Deutsch"))->trigger();
    QCOMPARE(canvasImage(fx.canvas()), before);
    QCOMPARE(f.LPhase->text(), QStringLiteral("Phasenlage in Grad:"));
    QCOMPARE(f.Animation1->action()->text(), QStringLiteral("Animation ein"));
    QCOMPARE(fx.zweite->CBAmplitude->itemText(4), QStringLiteral("0,5"));
}

void TestLanguage::englishMessagesAndNumbers()
{
    FormFixture fx;
    followLanguage(fx);
    TMainForm& f = fx.f();
    switchTo(fx, "en");
    {
        ErrorCapture errors;
        typePhase(f, QStringLiteral("abc"));
        QCOMPARE(errors.messages, QStringList{QStringLiteral("'abc' is not a valid whole number")});
    }
    fx.zweite->fillAndShow();
    fx.zweite->CBAmplitude->setEditText(QStringLiteral("0.5"));
    fx.zweite->BOK->click();
    QVERIFY(f.ZweiteSchwingung->checked());
    QCOMPARE(fx.state.second.amplitudeTenths, 5);
    fx.zweite->fillAndShow();
    QCOMPARE(fx.zweite->CBAmplitude->currentText(), QStringLiteral("0.5"));
    {
        ErrorCapture errors;
        fx.zweite->CBAmplitude->setEditText(QStringLiteral("0,7"));
        fx.zweite->BOK->click();
        QCOMPARE(
            errors.messages,
            QStringList{QStringLiteral(
                "'0,7' is not possible as amplitude: allowed are 0.1 to 1.0 in steps of 0.1")});
    }
    QCOMPARE(fx.state.second.amplitudeTenths, 5);
    f.act(&MainLogic::MesswerteClick);
    QVERIFY2(f.LMesswerte->text().contains(QStringLiteral("y₂ = ")) &&
                 f.LMesswerte->text().contains(QStringLiteral("0.00 ŷ")),
             qPrintable(f.LMesswerte->text()));
    f.act(&MainLogic::Animation1Click);
    QCOMPARE(f.Animation1->action()->text(), QStringLiteral("Stop animation"));
    f.act(&MainLogic::Animation1Click);
}

void TestLanguage::nothingCutInAnyLanguage_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QSize>("screen");
    std::vector<std::string> codes;
    for (const language::Info& l : language::available())
        codes.push_back(l.code);
    codes.push_back(language::pseudo);
    for (const std::string& code : codes)
        for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3")
                                         .arg(QString::fromStdString(code))
                                         .arg(screen.width())
                                         .arg(screen.height())))
                << QByteArray(code.c_str()) << screen;
}

void TestLanguage::nothingCutInAnyLanguage()
{
    QFETCH(QByteArray, code);
    QFETCH(QSize, screen);
    FormFixture fx(QSize(screen.width(), screen.height() - 36));
    followLanguage(fx);
    TMainForm& f = fx.f();
    switchTo(fx, code.constData());
    f.show();
    const QString tag = QStringLiteral("%1-%2x%3")
                            .arg(QString::fromLatin1(code))
                            .arg(screen.width())
                            .arg(screen.height());
    // The header, the splash, the menu, both dialogs and the help.
    QStringList cut = cutTexts(&f);
    const bool pseudo = code == language::pseudo;
    QStringList german =
        pseudo ? notFromCatalogue(&f) + notFromCatalogue(f.PopupIGraph) : QStringList();
    keep(&f, QStringLiteral("window-") + tag);
    f.act(&MainLogic::MesswerteClick);
    const QRect lastButton = f.BZweite->geometry();
    QVERIFY2(f.PKopf->rect().contains(lastButton), "the header's buttons inside the window");
    if (f.layoutDirection() == Qt::RightToLeft)
        QVERIFY2(f.LMesswerte->geometry().right() < lastButton.left(),
                 "the live values left of the buttons");
    else
        QVERIFY2(f.LMesswerte->x() > lastButton.right(), "the live values right of the buttons");
    f.PopupIGraph->popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(f.PopupIGraph));
    for (QAction* item : f.PopupIGraph->actions()) {
        const int needed = f.PopupIGraph->fontMetrics().horizontalAdvance(item->text());
        if (needed > f.PopupIGraph->actionGeometry(item).width())
            cut << QStringLiteral("menu item ") + item->text();
    }
    keep(f.PopupIGraph, QStringLiteral("menu-") + tag);
    f.PopupIGraph->hide();
    for (ProgramDialog* d : {static_cast<ProgramDialog*>(fx.optionen.get()),
                             static_cast<ProgramDialog*>(fx.zweite.get())}) {
        d->showOnTop();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        cut << cutTexts(d);
        if (pseudo)
            german << notFromCatalogue(d);
        keep(d, QStringLiteral("dialog-") + d->windowTitle().left(12) + QLatin1Char('-') + tag);
        QVERIFY2(d->width() <= screen.width(), "the dialog within the screen");
        // However wide its texts make it, it stands in the middle of the screen.
        const int off = d->geometry().center().x() - d->screen()->geometry().center().x();
        QVERIFY2(std::abs(off) <= 8,
                 qPrintable(QStringLiteral("the dialog %1 px off the middle").arg(off)));
        d->hide();
    }
    f.showKeyHelp();
    QWidget* help = nullptr;
    for (QDialog* d : f.findChildren<QDialog*>())
        if (d->isVisible() && d->windowTitle() == QString::fromStdString(helpTitle()))
            help = d;
    QVERIFY(help);
    QTest::qWait(50);
    cut << cutTexts(help);
    if (pseudo)
        german << notFromCatalogue(help);
    QVERIFY2(help->width() <= screen.width(),
             qPrintable(QStringLiteral("the help %1 px wide").arg(help->width())));
    keep(help, QStringLiteral("help-") + tag);
    help->hide();
    // The error box with the longest message.
    const auto box = makeErrorBox(
        QString::fromStdString(trf("Der Link ist zu lang: der Wert von „%1“ hat %2 Zeichen, "
                                   "erlaubt sind höchstens %3",
                                   {"phase", "4000", "1000"})),
        &f);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    cut << cutTexts(box.get());
    QVERIFY2(box->width() <= screen.width(), "the error box within the screen");
    keep(box.get(), QStringLiteral("error-") + tag);
    box->hide();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    QVERIFY2(german.isEmpty(), qPrintable(QStringLiteral("not from the catalogue: ") +
                                          german.join(QStringLiteral(" | "))));
}

// Where two layers may differ when only their language does: their texts'
// boxes with the halo, and their panels (the legend's, sized by its texts).
QRegion textsAndPanels(const Layer& layer, const QFont& font)
{
    QRegion region;
    const QFont f = layerFont(font, layer);
    const QFontMetricsF metrics(f);
    const int grow = std::max(2, layer.textPx / 6) + 3;
    for (const CanvasText& t : layer.texts)
        region += textBox(metrics, t).toAlignedRect().adjusted(-grow, -grow, grow, grow);
    for (const CanvasOp& op : layer.ops)
        if (op.kind == CanvasOp::Panel)
            region += QRect(QPoint(op.a, op.b), QPoint(op.c, op.d)).adjusted(-2, -2, 2, 2);
    return region;
}

// In Arabic the window mirrors: the header's controls run from the right
// (the phase label first, the live values last), a dialog's labels stand
// right of their fields. The drawing does not: not one of its pixels
// differs from German's, and the picture with its layer differs only in the
// texts' boxes and the legend's panel. A refused phase gets the Arabic
// message; the screen reader's description is Arabic.
void TestLanguage::arabicMirrorsTheWindowsNotTheDrawing()
{
    FormFixture fx;
    followLanguage(fx);
    TMainForm& f = fx.f();
    f.show();
    f.Timer2Timer(f.Timer2); // the splash is gone
    f.act(&MainLogic::vClick);
    f.act(&MainLogic::aClick);
    f.act(&MainLogic::applySecondOscillation, 60, std::string("0,7"), FrequencyRatio{5, 4});
    f.act(&MainLogic::BeschriftungClick);
    typePhase(f, QStringLiteral("125"));
    const QImage drawing = canvasImage(fx.canvas());
    const QImage picture = drawingPicture(f);
    const Layer germanLayer = f.logic().layer();

    switchTo(fx, "ar");
    QCOMPARE(f.layoutDirection(), Qt::RightToLeft);
    f.act(&MainLogic::MesswerteClick);
    QCOMPARE(canvasImage(fx.canvas()), drawing);
    VERIFY_ORACLE(f);
    const QImage arabic = drawingPicture(f);
    QCOMPARE(arabic.size(), picture.size());
    const QRegion mayDiffer = textsAndPanels(germanLayer, f.IGraph->font()) +
                              textsAndPanels(f.logic().layer(), f.IGraph->font());
    int outside = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != arabic.pixel(x, y) && !mayDiffer.contains(QPoint(x, y)))
                ++outside;
    if (outside) {
        QImage shown = arabic.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != arabic.pixel(x, y) && !mayDiffer.contains(QPoint(x, y)))
                    shown.setPixel(x, y, qRgb(255, 0, 255));
        keep(&f, QStringLiteral("arabic-window"));
        shown.save(QStringLiteral(PENDELBILD_ARTIFACTS "/arabic-differs-from-german.png"));
        picture.save(QStringLiteral(PENDELBILD_ARTIFACTS "/arabic-as-german.png"));
    }
    QCOMPARE(outside, 0);
    QVERIFY(!f.logic().layer().texts.empty());
    keep(&f, QStringLiteral("arabic-window"));

    // The header from the right.
    const std::vector<QWidget*> order = {f.LPhase, f.EPhase, f.BPhase,    f.Bv,
                                         f.Ba,     f.BLinie, f.BLinieAus, f.BAnimation,
                                         f.BEnde,  f.S,      f.BZweite,   f.LMesswerte};
    for (std::size_t i = 1; i < order.size(); ++i)
        QVERIFY2(order[i]->geometry().right() < order[i - 1]->x(),
                 qPrintable(QStringLiteral("control %1 left of the one before").arg(i)));
    QVERIFY(f.PKopf->width() - 1 - f.LPhase->geometry().right() <= 2);
    // A dialog's label right of its field.
    fx.optionen->showOnTop();
    QVERIFY(QTest::qWaitForWindowExposed(fx.optionen.get()));
    QVERIFY(fx.optionen->LStrich->x() > fx.optionen->CBStrich->geometry().right());
    QVERIFY(cutTexts(fx.optionen.get()).isEmpty());
    fx.optionen->hide();

    {
        ErrorCapture errors;
        typePhase(f, QStringLiteral("abc"));
        QCOMPARE(errors.messages, QStringList{QStringLiteral("'abc' ليس عددًا صحيحًا")});
    }
    typePhase(f, QStringLiteral("90"));
    const QString description = f.IGraph->accessibleDescription();
    QVERIFY2(description.contains(QStringLiteral("الطور 90 درجة")), qPrintable(description));
    QVERIFY2(!description.contains(QStringLiteral("Phase")), qPrintable(description));

    // Back in German, left to right as designed.
    switchTo(fx, "de");
    QCOMPARE(f.layoutDirection(), Qt::LeftToRight);
    QCOMPARE(f.LPhase->x(), 1);
    QVERIFY(f.BZweite->x() > f.BPhase->x());
}

// No text of any language is drawn with the missing glyph's box: every
// catalogue text, laid out in the fonts the program shows texts in, has a
// glyph for each of its characters (from the font or its fallback).
void TestLanguage::everyTextHasItsGlyphs()
{
    FormFixture fx;
    const QList<QFont> fonts = {fx.f().EPhase->font(), fx.f().font(), fx.optionen->font(),
                                fx.f().IGraph->font()};
    // Every text, as the English catalogue (complete, as its test holds) names them.
    QFile po(QStringLiteral(PENDELBILD_PO_DIR "/en.po"));
    QVERIFY(po.open(QIODevice::ReadOnly));
    const Catalogue every = readCatalogue(po.readAll().toStdString());
    QVERIFY(every.texts.size() > 100);
    QStringList missing;
    for (const language::Info& l : language::available()) {
        language::set(l.code);
        QStringList texts;
        for (const auto& [key, english] : every.texts)
            texts << QString::fromStdString(trc(key.first.c_str(), key.second.c_str()));
        texts << QString::fromStdString(l.name);
        for (const QFont& font : fonts)
            for (const QString& text : texts) {
                QTextLayout layout(text, font);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                for (const QGlyphRun& run : layout.glyphRuns())
                    for (const quint32 glyph : run.glyphIndexes())
                        if (glyph == 0) {
                            missing
                                << QStringLiteral("%1 in %2: %3")
                                       .arg(QString::fromStdString(l.code), font.family(), text);
                            break;
                        }
            }
    }
    language::set(language::german);
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
