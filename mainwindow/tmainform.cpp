// The main window's widgets: they forward input to the window's logic
// (program/mainlogic), which draws and decides, and show its state after each
// handler.
#include "mainwindow/tmainform.h"
#include "program/helptext.h"

#include "mainwindow/icons.h"
#include "mainwindow/picture.h"
#include "platform/canvasimage.h"
#include "platform/colorvalue.h"
#include "platform/controls.h"
#include "platform/errorbox.h"
#include "platform/frametimer.h"
#include "platform/menuitem.h"
#include "platform/text.h"
#include "platform/windowframe.h"

#include <QAccessible>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace {

void setTextColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // A label takes its parent's background role, and with it the text role
    // that goes with it: on a panel (button face) that is the button text,
    // which would leave every label black.
    label->setForegroundRole(QPalette::WindowText);
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// The 3-D light colour: lighter than the face of a panel. Styles differ in
// which role holds it; the first that differs from the face is taken.
QColor lightShade(const QPalette& palette)
{
    const QColor face = palette.color(QPalette::Button);
    for (auto role : {QPalette::Midlight, QPalette::Light})
        if (palette.color(role) != face)
            return palette.color(role);
    return face.lighter(110);
}

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Explicitly: a child of a panel would otherwise fill with the panel's role.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}
} // namespace

TMainForm::TMainForm(DiagramState& state, const DesignScale& scale, const QRect& screenArea,
                     double canvasScale, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_logic(state, scale(36), Size(scale(431), scale(246))), ModusWechsel(m_logic.ModusWechsel),
      Initialisiert(m_logic.Initialisiert), AltePhase(m_logic.AltePhase), AltX(m_logic.AltX),
      AltY(m_logic.AltY), Ziehen(m_logic.Ziehen), m_scale(scale), m_screenArea(screenArea)
{
    setWindowTitle(qtr("Pendelbild einer harmonischen Schwingung "));
    setFont(m_scale.font(QStringLiteral("MS Sans Serif"), 13));
    setBackground(this, Qt::white);
    // The designed client area, until the window is sized to the screen.
    setFixedSize(m_scale(738), m_scale(614));
    createControls();
    IGraph->setCanvasScale(canvasScale);
    // The labels in the layer are set in the header's font.
    IGraph->setFont(EPhase->font());
    m_logic.labelPx = EPhase->font().pixelSize();
    connectHandlers();
    m_logic.showDrawingNow = [this] { IGraph->repaintNow(); };
    m_logic.showSecondDialog = [this] {
        if (m_showSecondDialog)
            m_showSecondDialog();
    };
    m_logic.copyPicture = [this] { BildKopierenClick(BildKopieren); };
    m_logic.savePicture = [this] { BildSpeichernClick(BildSpeichern); };
    m_logic.showKeyHelp = [this] { showKeyHelp(); };
    Timer2->start();
    m_frame = frameMarginsInAdvance(this);
    if (m_frame)
        FormCreate(this);
    else
        showState(); // measured once the window manager has given the window its size
}

void TMainForm::showOnScreen()
{
    if (m_frame)
        show();
    else
        showFillingWorkArea(this, [this] { guarded([this] { FormCreate(this); }); });
}

TMainForm::~TMainForm() = default;

void TMainForm::createControls()
{
    IGraph = new ImageView(this);
    IGraph->setGeometry(0, m_scale(36), width(), height() - m_scale(36));
    Kugel = new Shape(this);
    Kugel->resize(kugelSize, kugelSize);
    Kugel->setCursor(Qt::SizeFDiagCursor);
    createHeader();
    createSplash();
    createMenu();
    retranslate();

    Timer1 = new FrameTimer(this);
    Timer1->setInterval(1);
    if (QScreen* sc = screen())
        Timer1->setRefreshRate(sc->refreshRate());
    Timer2 = new QTimer(this);
    Timer2->setInterval(3000);
}

void TMainForm::createHeader()
{
    PKopf = new Panel(Panel::Bevel::None, Panel::Bevel::Lowered, 1, this);
    PKopf->setGeometry(0, 0, width(), m_scale(36));

    LPhase = makeLabel(PKopf, QString(), m_scale.font(QStringLiteral("Arial"), 27), Qt::black);
    LPhase->setAlignment(Qt::AlignCenter);
    setBackground(LPhase, lightShade(PKopf->palette()));
    LPhase->setGeometry(m_scale.rect(1, 1, 247, 34));

    EPhase = new QLineEdit(QStringLiteral("0"), PKopf);
    EPhase->setFrame(false);
    EPhase->setFont(m_scale.font(QStringLiteral("Arial"), 27));
    // White in every state; black text while enabled, the platform's greyed
    // text while disabled, so that the user sees when typing will work.
    QPalette palette = EPhase->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::white);
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, Qt::black);
    EPhase->setPalette(palette);
    EPhase->setGeometry(m_scale.rect(258, 3, 65, 28));
    EPhase->setEnabled(false);
    EPhase->installEventFilter(this);

    // The name is what a screen reader says (the browser page's); where none
    // is given, it is the hint.
    // The texts are set by retranslate.
    auto button = [this](const QIcon& icon, int left, const char* hint,
                         const char* name = nullptr) {
        QToolButton* b = makeSpeedButton(PKopf, icon, m_scale.rect(left, 2, 32, 32));
        m_buttonTexts.push_back({b, hint, name});
        return b;
    };
    BPhase = button(icons::paintBrush(), 328, N_("neu zeichnen"));
    Bv = button(icons::letterV(), 368, N_("ein/aus"), N_("Geschwindigkeit ein/aus"));
    Ba = button(icons::letterA(), 401, N_("ein/aus"), N_("Beschleunigung ein/aus"));
    BLinie = button(icons::sineThroughAxes(), 441, N_("Linie durchgehend"));
    BLinieAus = button(icons::sineFromAxis(), 474, N_("Linie ab Zeiger"));
    BAnimation = button(icons::filmStrip(), 514, N_("Animation"));
    BEnde = button(icons::walkOut(), 554, N_("Ende"));
    S = button(icons::tools(), 594, "", N_("Einstellungen"));
    BZweite = button(icons::twoPointers(), 634, N_("Zweite Schwingung"),
                     N_("Zweite Schwingung einstellen"));
    LPhase->setBuddy(EPhase); // the field's label, for screen readers
    // The switches look pressed while on: the curves, the line modes, the
    // running animation (their state is the logic's, shown after each handler).
    for (QToolButton* state : {Bv, Ba, BLinie, BLinieAus, BAnimation})
        state->setCheckable(true);
    // The live values, right of the buttons, shown when switched on.
    LMesswerte = new FittingLabel(m_scale.font(QStringLiteral("Arial"), 27), PKopf);
    setTextColor(LMesswerte, Qt::black);
    placeLiveValues();
    LMesswerte->hide();
    // The label and the buttons take their own mouse moves; only the bar itself
    // (and the phase field while it is disabled) passes them to the bar.
    for (QWidget* own : std::initializer_list<QWidget*>{LPhase, BPhase, Bv, Ba, BLinie, BLinieAus,
                                                        BAnimation, BEnde, S, BZweite})
        own->setAttribute(Qt::WA_NoMousePropagation);
}

void TMainForm::createSplash()
{
    Info = new Panel(Panel::Bevel::Raised, Panel::Bevel::Lowered, m_scale(10), this);
    Info->resize(m_scale(431), m_scale(246));
    const int inner = m_scale(20);
    const int innerWidth = Info->width() - 2 * inner;
    int top = inner;
    auto place = [&](QLabel* label, int height) {
        label->setGeometry(inner, top, innerWidth, height);
        label->setAlignment(Qt::AlignCenter);
        top += height;
    };

    QFont titleFont = m_scale.font(QStringLiteral("Times New Roman"), 33);
    titleFont.setUnderline(true);
    LTitel = makeLabel(Info, QStringLiteral("Pendelbild"), titleFont, Qt::red);
    setBackground(LTitel, palette().color(QPalette::Window));
    place(LTitel, m_scale(53));

    Label1 =
        makeLabel(Info, QString(), m_scale.font(QStringLiteral("Arial"), 18), QColor(0, 0, 128));
    Label1->setWordWrap(true);
    place(Label1, m_scale(64));

    Label2 =
        makeLabel(Info, QString(), m_scale.font(QStringLiteral("MS Sans Serif"), 17), Qt::black);
    Label2->setWordWrap(true);
    place(Label2, m_scale(22));

    QFont schoolFont = m_scale.font(QStringLiteral("Courier New"), 47);
    schoolFont.setBold(true);
    schoolFont.setUnderline(true);
    Label3 = makeLabel(Info, QStringLiteral("Varnkolleg"), schoolFont, Qt::red);
    place(Label3, Info->height() - inner - top);
}

void TMainForm::createMenu()
{
    PopupIGraph = new QMenu(this);
    Animation1 = new MenuItem(QString::fromStdString(m_logic.Animation1Caption), this);
    Animation1->action()->setCheckable(true);
    auto item = [this](const char* caption) {
        auto* made = new MenuItem(QString(), this);
        m_menuTexts.push_back({made, caption});
        return made;
    };
    Neustart1 = item(N_("Neustart"));
    Liniedurchgehend1 = item(N_("Linie durchgehend"));
    LinieabZeiger1 = item(N_("Linie ab Zeiger"));
    auto* lineModes = new QActionGroup(this);
    for (MenuItem* mode : {Liniedurchgehend1, LinieabZeiger1}) {
        mode->action()->setCheckable(true);
        lineModes->addAction(mode->action());
    }
    Liniedurchgehend1->setChecked(true);
    v = item(N_("Geschwindigkeit"));
    a = item(N_("Beschleunigung"));
    for (MenuItem* curve : {v, a})
        curve->action()->setCheckable(true);

    PopupIGraph->addAction(Animation1->action());
    PopupIGraph->addAction(Neustart1->action());
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(Liniedurchgehend1->action());
    PopupIGraph->addAction(LinieabZeiger1->action());
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(v->action());
    PopupIGraph->addAction(a->action());
    PopupIGraph->setDefaultAction(Animation1->action());

    // Additions, after the items above.
    Messwerte = item(N_("Messwerte"));
    Messwerte->action()->setCheckable(true);
    BildKopieren = item(N_("Bild kopieren"));
    BildSpeichern = item(N_("Bild speichern …"));
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(Messwerte->action());
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(BildKopieren->action());
    PopupIGraph->addAction(BildSpeichern->action());
    ZweiteSchwingung = item(N_("Zweite Schwingung"));
    ZweiteSchwingung->action()->setCheckable(true);
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(ZweiteSchwingung->action());
    Beschriftung = item(N_("Beschriftung"));
    Beschriftung->action()->setCheckable(true);
    PopupIGraph->addAction(Beschriftung->action());
    createLanguageMenu();
}

// "Sprache / Language": the languages by their own names; one switches at
// once, the picture and every setting kept. Its title is the same in every
// language, so that a user who cannot read the one in force finds it.
void TMainForm::createLanguageMenu()
{
    PopupIGraph->addSeparator();
    m_languageMenu = PopupIGraph->addMenu(QStringLiteral("Sprache / Language"));
    auto* languages = new QActionGroup(this);
    for (const language::Info& info : language::available()) {
        QAction* choice = m_languageMenu->addAction(QString::fromStdString(info.name));
        choice->setCheckable(true);
        choice->setData(QString::fromStdString(info.code));
        languages->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, code = info.code] {
            guarded([&] {
                act(&MainLogic::setLanguage, code);
                emit languageChanged(); // Qt's texts and the windows' direction first
                retranslate();
            });
        });
    }
}

void TMainForm::retranslate()
{
    setWindowTitle(qtr("Pendelbild einer harmonischen Schwingung "));
    IGraph->setAccessibleName(qtr("Zeigerdiagramm mit Kreis und Liniendiagramm der Schwingung"));
    LPhase->setText(qtr("Phasenlage in Grad:"));
    EPhase->setAccessibleName(qtr("Phasenlage in Grad"));
    LMesswerte->setAccessibleName(qtr("Messwerte"));
    // A button's accessible name is its hint unless it has a name of its
    // own; only the buttons whose hint is shown get a tooltip, the others
    // keep it as their accessible description.
    for (const ButtonText& t : m_buttonTexts) {
        const QString hint = *t.hint ? qtr(t.hint) : QString();
        t.button->setAccessibleDescription(hint);
        t.button->setAccessibleName(t.name ? qtr(t.name) : hint);
    }
    for (QToolButton* shown : {BPhase, Bv, Ba, BAnimation, BEnde, BZweite})
        shown->setToolTip(shown->accessibleDescription());
    for (const auto& [menuItem, caption] : m_menuTexts)
        menuItem->setCaption(qtr(caption));
    Animation1->setCaption(QString::fromStdString(m_logic.Animation1Caption));
    for (QAction* choice : m_languageMenu->actions())
        choice->setChecked(choice->data().toString().toStdString() == language::current());
    // The splash's texts; outside German, smaller where they need more lines
    // than the panel has.
    Label1->setText(qtr("Ein Lehrprogramm der Fachgruppe Physik, geschrieben für den Unterricht an "
                        "unserer Schule"));
    Label2->setText(qtr("für die Schülerinnen und Schüler der"));
    for (auto [label, size] : {std::pair<QLabel*, int>{Label1, 18}, {Label2, 17}}) {
        QFont font = label->font();
        font.setPixelSize(m_scale.font(font.family(), size).pixelSize());
        label->setFont(font);
        while (language::current() != language::german && font.pixelSize() > 8 &&
               label->heightForWidth(label->width()) > label->height()) {
            font.setPixelSize(font.pixelSize() - 1);
            label->setFont(font);
        }
    }
    // The header: the phase label as wide as its text needs, the buttons after it.
    if (!m_headerFit)
        m_headerFit = std::make_unique<TextFit>(PKopf, std::vector<QWidget*>{LPhase});
    m_headerFit->apply();
    placeLiveValues();
    m_headerFit->mirror();
    delete m_keyHelp; // made again, in the new language, when next asked for
    m_keyHelp = nullptr;
}

void TMainForm::connectHandlers()
{
    // Every handler runs inside the guard, so that what it throws is shown
    // in the error box and never crosses the event loop. Most controls call
    // a handler of the logic straight (through act); a few have the window's
    // own.
    auto own = [this](auto* sender, auto signal, void (TMainForm::*handler)(QObject*)) {
        connect(sender, signal, this,
                [this, sender, handler] { guarded([&] { (this->*handler)(sender); }); });
    };
    auto logic = [this](auto* sender, auto signal, auto handler, auto... args) {
        connect(sender, signal, this,
                [this, handler, args...] { guarded([&] { act(handler, args...); }); });
    };
    // The signal's own values (a point of the drawing) passed on to the handler.
    auto forward = [this](auto* sender, auto signal, auto handler) {
        connect(sender, signal, this,
                [this, handler](auto... values) { guarded([&] { act(handler, values...); }); });
    };
    logic(BPhase, &QToolButton::clicked, &MainLogic::BPhaseClick, Sender::BPhase);
    logic(Bv, &QToolButton::clicked, &MainLogic::vClick);
    logic(Ba, &QToolButton::clicked, &MainLogic::aClick);
    logic(BLinie, &QToolButton::clicked, &MainLogic::Liniedurchgehend1Click, Sender::Other);
    logic(BLinieAus, &QToolButton::clicked, &MainLogic::LinieabZeiger1Click, Sender::Other);
    logic(BAnimation, &QToolButton::clicked, &MainLogic::Animation1Click);
    own(BEnde, &QToolButton::clicked, &TMainForm::BEndeClick);
    own(S, &QToolButton::clicked, &TMainForm::SClick);
    logic(Animation1, &MenuItem::clicked, &MainLogic::Animation1Click);
    logic(Neustart1, &MenuItem::clicked, &MainLogic::Neustart1Click);
    logic(Liniedurchgehend1, &MenuItem::clicked, &MainLogic::Liniedurchgehend1Click, Sender::Other);
    logic(LinieabZeiger1, &MenuItem::clicked, &MainLogic::LinieabZeiger1Click, Sender::Other);
    logic(v, &MenuItem::clicked, &MainLogic::vClick);
    logic(a, &MenuItem::clicked, &MainLogic::aClick);
    logic(Messwerte, &MenuItem::clicked, &MainLogic::MesswerteClick);
    own(BildKopieren, &MenuItem::clicked, &TMainForm::BildKopierenClick);
    own(BildSpeichern, &MenuItem::clicked, &TMainForm::BildSpeichernClick);
    logic(ZweiteSchwingung, &MenuItem::clicked, &MainLogic::ZweiteSchwingungClick);
    logic(Beschriftung, &MenuItem::clicked, &MainLogic::BeschriftungClick);
    own(BZweite, &QToolButton::clicked, &TMainForm::BZweiteClick);
    // A press on the drawing or the ball hands the keys back to the window.
    connect(Kugel, &Shape::mousePressed, this, &TMainForm::takeKeysBack);
    connect(IGraph, &ImageView::pressed, this, &TMainForm::takeKeysBack);
    logic(Kugel, &Shape::mousePressed, &MainLogic::ballPressed);
    connect(Kugel, &Shape::draggedTo, this, [this](const QPoint& p) {
        guarded([&] { act(&MainLogic::pressedMove, p.x() - IGraph->x(), p.y() - IGraph->y()); });
    });
    logic(Kugel, &Shape::released, &MainLogic::released);
    forward(IGraph, &ImageView::pressed, &MainLogic::drawingPressed);
    forward(IGraph, &ImageView::draggedTo, &MainLogic::pressedMove);
    logic(IGraph, &ImageView::released, &MainLogic::released);
    // Enter in the phase field applies the phase, as the redraw button does.
    logic(EPhase, &QLineEdit::returnPressed, &MainLogic::BPhaseClick, Sender::BPhase);
    logic(Timer1, &FrameTimer::timeout, &MainLogic::Timer1Timer);
    own(Timer2, &QTimer::timeout, &TMainForm::Timer2Timer);
    forward(IGraph, &ImageView::mouseMoved, &MainLogic::IGraphMouseMove);
    logic(PKopf, &Panel::mouseMoved, &MainLogic::PKopfMouseMove);
    connect(IGraph, &ImageView::contextMenuRequested, this,
            [this](const QPoint& pos) { PopupIGraph->popup(pos); });
}

void TMainForm::takeKeysBack()
{
    // The field keeps its text; only the keys go back to the window. The
    // window holds the focus itself, so that it has the keys again when a
    // dialog, the help or the error box closes (with no focus at all, Qt
    // would give it to the first field).
    setFocus(Qt::OtherFocusReason);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the phase field leaves it: the keys act on the window again.
    if (watched == EPhase && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        takeKeysBack();
        return true;
    }
    if (watched == EPhase && event->type() == QEvent::MouseButtonRelease && EPhase->isEnabled())
        guarded([&] { act(&MainLogic::EPhaseClick); });
    // Ctrl+C in the phase field copies its selected text, and the picture
    // when nothing is selected.
    if (watched == EPhase && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && !EPhase->hasSelectedText()) {
        guarded([&] { BildKopierenClick(BildKopieren); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

// ---- Between the widgets and the logic ------------------------------------------

void TMainForm::takeInput()
{
    m_logic.phaseField = EPhase->text().toStdString();
}

void TMainForm::showState()
{
    const MainLogic& l = m_logic;
    Kugel->move(toQPoint(l.kugel));
    Kugel->setVisible(l.kugelShown);
    if (Kugel->brushValue() != l.kugelBrush)
        Kugel->setBrushValue(l.kugelBrush);
    const QString phase = QString::fromStdString(l.phaseField);
    if (EPhase->text() != phase)
        EPhase->setText(phase);
    EPhase->setEnabled(l.phaseFieldEnabled);
    BPhase->setEnabled(l.redrawEnabled);
    Animation1->setChecked(l.Animation1);
    Animation1->setCaption(QString::fromStdString(l.Animation1Caption));
    Neustart1->setEnabled(l.Neustart1Enabled);
    Liniedurchgehend1->setChecked(l.Liniedurchgehend1);
    LinieabZeiger1->setChecked(l.LinieabZeiger1);
    v->setChecked(l.v);
    a->setChecked(l.a);
    Messwerte->setChecked(l.Messwerte);
    ZweiteSchwingung->setChecked(l.ZweiteSchwingung);
    Beschriftung->setChecked(l.Beschriftung);
    Bv->setChecked(l.v);
    Ba->setChecked(l.a);
    BLinie->setChecked(l.Liniedurchgehend1);
    BLinieAus->setChecked(l.LinieabZeiger1);
    BAnimation->setChecked(l.Timer1);
    Timer1->setEnabled(l.Timer1);
    if (!l.Timer2 && Timer2->isActive())
        Timer2->stop();
    Info->move(toQPoint(l.info));
    Info->setVisible(l.infoShown);
    IGraph->setLayer(l.layer());
    describePicture();
    LMesswerte->setVisible(l.Messwerte);
    if (l.Messwerte && LMesswerte->text().toStdString() != l.liveValues)
        LMesswerte->setFittingText(QString::fromStdString(l.liveValues),
                                   QString::fromStdString(l.liveValuesLayout));
}

// The drawing in words for screen readers: its description follows the
// picture once it has settled (not every tick of the animation, not during
// a drag), and the change is sent as an accessibility event.
void TMainForm::describePicture()
{
    const MainLogic& l = m_logic;
    if (l.Timer1 || l.Ziehen || l.pressHeld())
        return; // described when the animation or the drag ends, not on every tick or move
    const Announcer::Update said = m_announcer.settled(l.pictureView());
    if (!said.description)
        return;
    IGraph->setAccessibleDescription(QString::fromStdString(*said.description));
    QAccessibleEvent changed(IGraph, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

// ---- Start-up and end -------------------------------------------------------

void TMainForm::FormCreate(QObject* Sender)
{
    if (Sender != Neustart1) {
        // The window with its frame covers the screen's work area; the header
        // keeps its height and the drawing fills the rest of the client area.
        if (m_frame) {
            const QRect client = m_screenArea.marginsRemoved(*m_frame);
            setFixedSize(client.size());
            setGeometry(client); // the client area; the frame goes around it
        } else {
            setFixedSize(size()); // as the window manager placed and sized it
        }
        m_headerFit->unmirror();
        PKopf->setGeometry(0, 0, width(), PKopf->height());
        placeLiveValues();
        m_headerFit->mirror();
        IGraph->setGeometry(0, PKopf->height(), width(), height() - PKopf->height());
        m_logic.setCanvas(&IGraph->canvas()); // made now, at the drawing's size
    }
    run([&] {
        m_logic.FormCreate(Sender == Neustart1 ? Sender::Neustart1 : Sender::Other,
                           Size(IGraph->width(), IGraph->height()));
    });
}

void TMainForm::Timer2Timer(QObject*)
{
    run([&] { m_logic.Timer2Timer(); }, false); // the splash goes even before the drawing is made
}

void TMainForm::BEndeClick(QObject*)
{
    close();
}

// ---- Settings ------------------------------------------------------------------

void TMainForm::SClick(QObject*)
{
    if (m_showSettings)
        m_showSettings();
}

// ---- Keys, live values and the picture ---------------------------------------

// Keys the phase field or the settings dialog take stay theirs: this runs only
// for keys that no control with the focus has used.
void TMainForm::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    // The menu by keyboard: the context-menu key or Shift+F10 opens it at
    // the ball, its first item chosen for the arrows and Enter.
    if ((event->key() == Qt::Key_Menu && plain) || (event->key() == Qt::Key_F10 && shift)) {
        const QList<QAction*> actions = PopupIGraph->actions();
        PopupIGraph->popup(Kugel->mapToGlobal(Kugel->rect().center()));
        for (QAction* first : actions)
            if (!first->isSeparator() && first->isEnabled()) {
                PopupIGraph->setActiveAction(first);
                break;
            }
        event->accept();
        return;
    }
    std::optional<Key> key;
    if (event->matches(QKeySequence::Copy))
        key = Key::Copy;
    else if (event->matches(QKeySequence::Save))
        key = Key::Save;
    else if (plain || shift) {
        static const std::pair<int, Key> keys[] = {
            {Qt::Key_Right, Key::Right},   {Qt::Key_PageDown, Key::PageDown},
            {Qt::Key_Left, Key::Left},     {Qt::Key_PageUp, Key::PageUp},
            {Qt::Key_Space, Key::Space},   {Qt::Key_Home, Key::Home},
            {Qt::Key_V, Key::V},           {Qt::Key_A, Key::A},
            {Qt::Key_L, Key::L},           {Qt::Key_B, Key::B},
            {Qt::Key_Escape, Key::Escape}, {Qt::Key_F1, Key::F1}};
        for (const auto& [code, k] : keys)
            if (event->key() == code)
                key = k;
    }
    bool handled = false;
    if (key)
        guarded([&] { run([&] { handled = m_logic.keyPressed(*key, shift); }); });
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Right of the buttons to the header's right edge.
void TMainForm::placeLiveValues()
{
    // Right of the last button (further right where a language's label needs more room).
    const int left = std::max(m_scale(678), BZweite->geometry().right() + 1 + m_scale(678 - 666));
    LMesswerte->setGeometry(left, m_scale(1), std::max(0, PKopf->width() - left - m_scale(1)),
                            m_scale(34));
}

void TMainForm::BZweiteClick(QObject*)
{
    if (m_showSecondDialog)
        m_showSecondDialog();
}

void TMainForm::BildKopierenClick(QObject*)
{
    QGuiApplication::clipboard()->setImage(drawingPicture(*this));
}

void TMainForm::BildSpeichernClick(QObject*)
{
    QFileDialog dialog(this, qtr("Bild speichern"),
                       QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({qtr("PNG-Bild (*.png)"), qtr("PDF-Dokument, druckbar (*.pdf)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(QStringLiteral("Pendelbild.png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("pdf")) ? QStringLiteral("pdf")
                                                                       : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    savePicture(*this, dialog.selectedFiles().constFirst());
}

void TMainForm::showKeyHelp()
{
    if (!m_keyHelp) {
        auto* help = new QDialog(this, Qt::Dialog | Qt::WindowCloseButtonHint);
        help->setWindowTitle(QString::fromStdString(helpTitle()));
        // The text and the keys scroll where the screen is too small for
        // them; the close button stays in view below.
        auto* outer = new QVBoxLayout(help);
        auto* scroll = new QScrollArea(help);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget(scroll);
        auto* grid = new QGridLayout(content);
        auto* about = new QLabel(QString::fromStdString(pictureExplanation()), content);
        about->setWordWrap(true);
        grid->addWidget(about, 0, 0, 1, 2);
        const auto rows = keyHelpRows();
        int row = 1;
        for (const auto& [key, what] : rows) {
            auto* k = new QLabel(QString::fromUtf8(key), content);
            QFont bold = k->font();
            bold.setBold(true);
            k->setFont(bold);
            grid->addWidget(k, row, 0);
            auto* w = new QLabel(QString::fromUtf8(what), content);
            w->setWordWrap(true); // on a small screen, within its width
            grid->addWidget(w, row, 1);
            ++row;
        }
        scroll->setWidget(content);
        outer->addWidget(scroll);
        auto* close = new QPushButton(qtr("Schließen"), help);
        connect(close, &QPushButton::clicked, help, &QDialog::hide);
        outer->addWidget(close, 0, Qt::AlignRight);
        // As large as its content, within nine tenths of the screen.
        const QRect screenArea = screen()->availableGeometry();
        const int gap = scroll->verticalScrollBar()->sizeHint().width();
        const int width = std::min(content->sizeHint().width() + gap, screenArea.width() * 9 / 10);
        const int textHeight = content->hasHeightForWidth() ? content->heightForWidth(width - gap)
                                                            : content->sizeHint().height();
        const QMargins m = outer->contentsMargins();
        help->resize(width + m.left() + m.right(),
                     std::min(textHeight + outer->spacing() + close->sizeHint().height() + m.top() +
                                  m.bottom(),
                              screenArea.height() * 9 / 10));
        m_keyHelp = help;
    }
    m_keyHelp->show();
    m_keyHelp->raise();
    m_keyHelp->activateWindow();
}
