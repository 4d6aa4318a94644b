// The main window. Every change of the picture is a call of Zeichnen that
// removes the figure on screen, made with the values it was drawn with, and a
// call that draws the new one; the canvas pen is in not-xor mode throughout.
#include "mainwindow/tmainform.h"

#include "canvas/canvas.h"
#include "diagram/geometry.h"
#include "diagram/livevalues.h"
#include "mainwindow/icons.h"
#include "mainwindow/picture.h"
#include "platform/canvasimage.h"
#include "platform/colorvalue.h"
#include "platform/controls.h"
#include "platform/conversion.h"
#include "platform/errorbox.h"
#include "platform/frametimer.h"
#include "platform/menuitem.h"
#include "platform/windowframe.h"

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
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

namespace {
const QString windowCaption = QStringLiteral("Pendelbild einer harmonischen Schwingung ");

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
      m_state(state), m_scale(scale), m_screenArea(screenArea)
{
    setWindowTitle(windowCaption);
    setFont(m_scale.font(QStringLiteral("MS Sans Serif"), 13));
    setBackground(this, Qt::white);
    // The designed client area, until the window is sized to the screen.
    setFixedSize(m_scale(738), m_scale(614));
    createControls();
    IGraph->setCanvasScale(canvasScale);
    connectHandlers();
    Timer2->start();
    m_frame = frameMarginsInAdvance(this);
    if (m_frame) {
        FormCreate(this);
    } else {
        // Measured once the window manager has given the window its size;
        // until then nothing stands on the drawing.
        Kugel->hide();
        Info->hide();
    }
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

    LPhase = makeLabel(PKopf, QStringLiteral("Phasenlage in Grad:"),
                       m_scale.font(QStringLiteral("Arial"), 27), Qt::black);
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

    auto button = [this](const QIcon& icon, int left, const QString& hint) {
        QToolButton* b = makeSpeedButton(PKopf, icon, m_scale.rect(left, 2, 32, 32));
        // Only buttons whose hint is shown get a tooltip; the others keep it
        // as their accessible description.
        b->setAccessibleDescription(hint);
        return b;
    };
    BPhase = button(icons::paintBrush(), 328, QStringLiteral("neu zeichnen"));
    Bv = button(icons::letterV(), 368, QStringLiteral("ein/aus"));
    Ba = button(icons::letterA(), 401, QStringLiteral("ein/aus"));
    BLinie = button(icons::sineThroughAxes(), 441, QStringLiteral("Linie durchgehend"));
    BLinieAus = button(icons::sineFromAxis(), 474, QStringLiteral("Linie ab Zeiger"));
    BAnimation = button(icons::filmStrip(), 514, QStringLiteral("Animation"));
    BEnde = button(icons::walkOut(), 554, QStringLiteral("Ende"));
    S = button(icons::tools(), 594, QString());
    BZweite = button(icons::twoPointers(), 634, QStringLiteral("Zweite Schwingung"));
    for (QToolButton* shown : {BPhase, Bv, Ba, BAnimation, BEnde, BZweite})
        shown->setToolTip(shown->accessibleDescription());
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

    Label1 = makeLabel(Info,
                       QStringLiteral("Ein Lehrprogramm der Fachgruppe Physik, "
                                      "geschrieben für den Unterricht an unserer Schule"),
                       m_scale.font(QStringLiteral("Arial"), 18), QColor(0, 0, 128));
    Label1->setWordWrap(true);
    place(Label1, m_scale(64));

    Label2 = makeLabel(Info, QStringLiteral("für die Schülerinnen und Schüler der"),
                       m_scale.font(QStringLiteral("MS Sans Serif"), 17), Qt::black);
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
    Animation1 = new MenuItem(QStringLiteral("Animation ein"), this);
    Animation1->action()->setCheckable(true);
    Neustart1 = new MenuItem(QStringLiteral("Neustart"), this);
    Liniedurchgehend1 = new MenuItem(QStringLiteral("Linie durchgehend"), this);
    LinieabZeiger1 = new MenuItem(QStringLiteral("Linie ab Zeiger"), this);
    auto* lineModes = new QActionGroup(this);
    for (MenuItem* item : {Liniedurchgehend1, LinieabZeiger1}) {
        item->action()->setCheckable(true);
        lineModes->addAction(item->action());
    }
    Liniedurchgehend1->setChecked(true);
    v = new MenuItem(QStringLiteral("Geschwindigkeit"), this);
    a = new MenuItem(QStringLiteral("Beschleunigung"), this);
    for (MenuItem* item : {v, a})
        item->action()->setCheckable(true);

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
    Messwerte = new MenuItem(QStringLiteral("Messwerte"), this);
    Messwerte->action()->setCheckable(true);
    BildKopieren = new MenuItem(QStringLiteral("Bild kopieren"), this);
    BildSpeichern = new MenuItem(QString::fromUtf8("Bild speichern …"), this);
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(Messwerte->action());
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(BildKopieren->action());
    PopupIGraph->addAction(BildSpeichern->action());
    ZweiteSchwingung = new MenuItem(QStringLiteral("Zweite Schwingung"), this);
    ZweiteSchwingung->action()->setCheckable(true);
    PopupIGraph->addSeparator();
    PopupIGraph->addAction(ZweiteSchwingung->action());
}

void TMainForm::connectHandlers()
{
    // Every handler runs inside the guard, so that what it throws is shown
    // in the error box and never crosses the event loop.
    auto on = [this](auto* sender, auto signal, void (TMainForm::*handler)(QObject*)) {
        connect(sender, signal, this,
                [this, sender, handler] { guarded([&] { (this->*handler)(sender); }); });
    };
    on(BPhase, &QToolButton::clicked, &TMainForm::BPhaseClick);
    on(Bv, &QToolButton::clicked, &TMainForm::vClick);
    on(Ba, &QToolButton::clicked, &TMainForm::aClick);
    on(BLinie, &QToolButton::clicked, &TMainForm::Liniedurchgehend1Click);
    on(BLinieAus, &QToolButton::clicked, &TMainForm::LinieabZeiger1Click);
    on(BAnimation, &QToolButton::clicked, &TMainForm::Animation1Click);
    on(BEnde, &QToolButton::clicked, &TMainForm::BEndeClick);
    on(S, &QToolButton::clicked, &TMainForm::SClick);
    on(Animation1, &MenuItem::clicked, &TMainForm::Animation1Click);
    on(Neustart1, &MenuItem::clicked, &TMainForm::Neustart1Click);
    on(Liniedurchgehend1, &MenuItem::clicked, &TMainForm::Liniedurchgehend1Click);
    on(LinieabZeiger1, &MenuItem::clicked, &TMainForm::LinieabZeiger1Click);
    on(v, &MenuItem::clicked, &TMainForm::vClick);
    on(a, &MenuItem::clicked, &TMainForm::aClick);
    on(Messwerte, &MenuItem::clicked, &TMainForm::MesswerteClick);
    on(BildKopieren, &MenuItem::clicked, &TMainForm::BildKopierenClick);
    on(BildSpeichern, &MenuItem::clicked, &TMainForm::BildSpeichernClick);
    on(ZweiteSchwingung, &MenuItem::clicked, &TMainForm::ZweiteSchwingungClick);
    on(BZweite, &QToolButton::clicked, &TMainForm::BZweiteClick);
    on(Kugel, &Shape::mousePressed, &TMainForm::KugelMouseDown);
    on(Timer1, &FrameTimer::timeout, &TMainForm::Timer1Timer);
    on(Timer2, &QTimer::timeout, &TMainForm::Timer2Timer);
    connect(IGraph, &ImageView::mouseMoved, this,
            [this](int x, int y) { guarded([&] { IGraphMouseMove(IGraph, x, y); }); });
    connect(PKopf, &Panel::mouseMoved, this,
            [this](int x, int y) { guarded([&] { PKopfMouseMove(PKopf, x, y); }); });
    connect(IGraph, &ImageView::contextMenuRequested, this,
            [this](const QPoint& pos) { PopupIGraph->popup(pos); });
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EPhase && event->type() == QEvent::MouseButtonRelease && EPhase->isEnabled())
        guarded([&] { EPhaseClick(EPhase); });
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

// ---- Start-up and end -------------------------------------------------------

void TMainForm::FormCreate(QObject* Sender)
{
    DiagramState& s = m_state;
    Ziehen = false;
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
        PKopf->setGeometry(0, 0, width(), PKopf->height());
        placeLiveValues();
        IGraph->setGeometry(0, PKopf->height(), width(), height() - PKopf->height());

        s.Bildbreite = IGraph->width();
        s.Bildhoehe = IGraph->height();
        const CircleGeometry g = circleGeometry(s.Bildhoehe);
        s.Radius = g.Radius;
        s.MitteX = g.MitteX;
        s.MitteY = g.MitteY;
        Info->move(s.Bildbreite / 2 - Info->width() / 2, s.Bildhoehe / 2 - Info->height() / 2);
        Info->setVisible(Timer2->isActive());
        Kugel->show();
        // Timer2 already runs since the window's creation.
    }

    Canvas& canvas = IGraph->canvas();
    drawStaticScene(canvas, s);
    Kugel->move(2 * s.Radius + 15, s.MitteY - 5 + PKopf->height());
    canvas.setPenMode(PenMode::NotXor);

    if (!Initialisiert) {
        s.Schrittweite = 10;
        s.Frequenz = 1.0;
        Initialisiert = true;
    }
    Zeichnen(Sender, 0);
    drawPointer(canvas, s, toPoint(ballCentre()));
    s.Phase = 0;
    AltePhase = 0;
    canvas.setPenWidth(s.Strichstaerke);
    ModusWechsel = false;
    showLiveValues(); // the figure on screen is that of phase 0 now
}

void TMainForm::Timer2Timer(QObject*)
{
    const int n = splashSlideSteps(m_state.Bildhoehe, Info->height());
    for (int i = 0; i < n; ++i)
        Info->move(Info->x(), Info->y() + 2);
    Info->hide();
    Timer2->stop();
}

void TMainForm::BEndeClick(QObject*)
{
    close();
}

// ---- The figure -------------------------------------------------------------

QPoint TMainForm::ballCentre() const
{
    return QPoint(Kugel->x() + kugelHalf, Kugel->y() + kugelHalf - PKopf->height());
}

FigureFrame TMainForm::currentFrame() const
{
    return figureFrame(m_state, IGraph->width(), Kugel->x(), ballCentre().y());
}

bool TMainForm::lineModeTest() const
{
    return Liniedurchgehend1->checked() != ModusWechsel;
}

FigureCurves TMainForm::figureCurves() const
{
    return FigureCurves{lineModeTest(), v->checked(), a->checked(),
                        ZweiteSchwingung->checked() ? &m_state.second : nullptr};
}

void TMainForm::placeBall(const PhaseAngle& angle)
{
    const DiagramState& s = m_state;
    Kugel->move(kugelLeft(angle, s.Radius, s.MitteX),
                kugelTop(angle, s.Radius, s.MitteY, PKopf->height()));
}

void TMainForm::showPhase(int phase)
{
    EPhase->setText(QStringLiteral("  ") + QString::number(phase));
}

void TMainForm::Zeichnen(QObject* Sender, int Winkel)
{
    DiagramState& s = m_state;
    Canvas& canvas = IGraph->canvas();
    AltX = Kugel->x() + kugelHalf;
    AltY = Kugel->y() + kugelHalf;
    const PhaseAngle angle(Winkel); // the radians, once for the whole call
    placeBall(angle);

    drawPhaseFigure(canvas, currentFrame(), angle, figureCurves(), &m_curvePoints);
    ModusWechsel = false;

    drawPointer(canvas, s, Point(AltX, AltY - PKopf->height()));
    drawPointer(canvas, s, toPoint(ballCentre()));

    if (Sender != BPhase)
        showPhase(s.Phase);
    AltePhase = s.Phase;
    showLiveValues();
}

// ---- Velocity and acceleration curves ----------------------------------------

void TMainForm::toggleCurve(MenuItem* item, Curve curve)
{
    item->setChecked(!item->checked());
    drawCurve(IGraph->canvas(), currentFrame(), curve, m_state.Phase, Liniedurchgehend1->checked(),
              &m_curvePoints);
}

void TMainForm::vClick(QObject*)
{
    toggleCurve(v, Curve::Velocity);
}

void TMainForm::aClick(QObject*)
{
    toggleCurve(a, Curve::Acceleration);
}

// ---- Phase control ------------------------------------------------------------

void TMainForm::KugelMouseDown(QObject*)
{
    Ziehen = !Ziehen;
    Kugel->setBrushValue(~Kugel->brushValue());
}

void TMainForm::IGraphMouseMove(QObject* Sender, int X, int Y)
{
    if (!Ziehen)
        return;
    const DiagramState& s = m_state;
    const std::optional<int> phase = dragPhase(X, Y, s.Radius, s.MitteX, s.MitteY);
    if (!phase)
        return;
    Zeichnen(Sender, AltePhase);
    m_state.Phase = *phase;
    Zeichnen(Sender, m_state.Phase);
}

void TMainForm::PKopfMouseMove(QObject*, int, int)
{
    EPhase->setEnabled(true);
}

void TMainForm::EPhaseClick(QObject*)
{
    BPhase->setEnabled(true);
}

void TMainForm::BPhaseClick(QObject* Sender)
{
    Zeichnen(Sender, AltePhase);
    const QString text = EPhase->text();
    const std::optional<int> value = parseWholeNumber(text);
    if (!value) {
        Zeichnen(Sender, AltePhase); // put back what was removed, then report
        throw ConversionError(text);
    }
    m_state.Phase = *value;
    Zeichnen(Sender, m_state.Phase);
    EPhase->setEnabled(false);
}

// The two line-mode handlers read the mark of the other item: a click on a
// menu item has already passed through Qt, and both marks always disagree.
void TMainForm::Liniedurchgehend1Click(QObject* Sender)
{
    ModusWechsel = LinieabZeiger1->checked();
    LinieabZeiger1->setChecked(false);
    Liniedurchgehend1->setChecked(true);
    BPhaseClick(Sender);
}

void TMainForm::LinieabZeiger1Click(QObject* Sender)
{
    ModusWechsel = !LinieabZeiger1->checked();
    Liniedurchgehend1->setChecked(false);
    LinieabZeiger1->setChecked(true);
    BPhaseClick(Sender);
}

// ---- Animation and restart --------------------------------------------------

void TMainForm::Timer1Timer(QObject* Sender)
{
    Zeichnen(Sender, m_state.Phase);
    m_state.Phase = nextPhase(m_state.Phase, m_state.Winkelschritt);
    Zeichnen(Sender, m_state.Phase);
}

void TMainForm::Animation1Click(QObject*)
{
    Ziehen = false;
    Kugel->setBrushValue(colorValueRed);
    Timer1->setEnabled(!Timer1->isEnabled());
    Animation1->setChecked(!Animation1->checked());
    Neustart1->setEnabled(!Animation1->checked());
    Animation1->setCaption(Timer1->isEnabled() ? QStringLiteral("Animation anhalten")
                                               : QStringLiteral("Animation ein"));
}

void TMainForm::Neustart1Click(QObject* Sender)
{
    Canvas& canvas = IGraph->canvas();
    canvas.setBrushColor(colorWhite);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenColor(colorWhite);
    canvas.setPenMode(PenMode::Copy);
    canvas.rectangle(0, 0, m_state.Bildbreite, m_state.Bildhoehe);
    IGraph->repaintNow();
    FormCreate(Sender);
    Animation1Click(Sender);
}

// ---- Settings -------------------------------------------------------------------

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
    const int step = shift ? 1 : m_state.Winkelschritt;
    auto handle = [&](auto&& handler) {
        guarded(handler);
        event->accept();
    };
    if (event->matches(QKeySequence::Copy))
        return handle([&] { BildKopierenClick(BildKopieren); });
    if (event->matches(QKeySequence::Save))
        return handle([&] { BildSpeichernClick(BildSpeichern); });
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        if (plain || shift)
            return handle([&] { stepPhase(this, step); });
        break;
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        if (plain || shift)
            return handle([&] { stepPhase(this, -step); });
        break;
    default:
        break;
    }
    if (!plain)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Space:
        return handle([&] { Animation1Click(Animation1); });
    case Qt::Key_Home:
        return handle([&] {
            EPhase->setText(QStringLiteral("0"));
            BPhaseClick(BPhase);
        });
    case Qt::Key_V:
        return handle([&] { vClick(v); });
    case Qt::Key_A:
        return handle([&] { aClick(a); });
    case Qt::Key_L:
        return handle([&] {
            if (Liniedurchgehend1->checked())
                LinieabZeiger1Click(LinieabZeiger1);
            else
                Liniedurchgehend1Click(Liniedurchgehend1);
        });
    case Qt::Key_Escape:
        return handle([&] {
            if (Ziehen)
                KugelMouseDown(Kugel);
        });
    case Qt::Key_F1:
        return handle([&] { showKeyHelp(); });
    default:
        return QWidget::keyPressEvent(event);
    }
}

// What one animation tick does, by the given degrees: a running animation
// stops first, so that the step is not followed by more.
void TMainForm::stepPhase(QObject* Sender, int degrees)
{
    if (Timer1->isEnabled())
        Animation1Click(Animation1);
    Zeichnen(Sender, m_state.Phase);
    m_state.Phase = nextPhase(m_state.Phase, degrees);
    Zeichnen(Sender, m_state.Phase);
}

void TMainForm::MesswerteClick(QObject*)
{
    Messwerte->setChecked(!Messwerte->checked());
    LMesswerte->setVisible(Messwerte->checked());
    showLiveValues();
}

// Right of the buttons to the header's right edge.
void TMainForm::placeLiveValues()
{
    const int left = m_scale(678);
    LMesswerte->setGeometry(left, m_scale(1), std::max(0, PKopf->width() - left - m_scale(1)),
                            m_scale(34));
}

void TMainForm::showLiveValues()
{
    if (Messwerte->checked())
        LMesswerte->setFittingText(QString::fromStdString(liveValuesText(
            m_state.Phase, ZweiteSchwingung->checked() ? &m_state.second : nullptr)));
}

// Like a curve switch: the second oscillation's part of the figure is drawn
// once, which shows it when hidden and removes it when shown.
void TMainForm::ZweiteSchwingungClick(QObject*)
{
    ZweiteSchwingung->setChecked(!ZweiteSchwingung->checked());
    drawSecondOscillation(IGraph->canvas(), currentFrame(), m_state.Phase,
                          Liniedurchgehend1->checked(), m_state.second);
    showLiveValues();
    if (ZweiteSchwingung->checked() && m_showSecondDialog)
        m_showSecondDialog();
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
    QFileDialog dialog(this, QString::fromUtf8("Bild speichern"),
                       QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        {QStringLiteral("PNG-Bild (*.png)"), QStringLiteral("PDF-Dokument, druckbar (*.pdf)")});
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
        help->setWindowTitle(QStringLiteral("Tasten und Maus"));
        auto* grid = new QGridLayout(help);
        const std::pair<const char*, const char*> rows[] = {
            {"Leertaste", "Animation ein und aus"},
            {"Pfeil rechts, Bild ab", "einen Winkelschritt vor"},
            {"Pfeil links, Bild auf", "einen Winkelschritt zurück"},
            {"mit Umschalttaste", "ein Grad statt eines Winkelschritts"},
            {"Pos1", "Phasenlage 0°"},
            {"V / A", "Geschwindigkeit / Beschleunigung ein und aus"},
            {"L", "Linie durchgehend oder ab Zeiger"},
            {"Esc", "Ziehen beenden"},
            {"Strg+C / Strg+S", "Bild kopieren / Bild speichern"},
            {"F1", "diese Hilfe"},
            {"Maus über der oberen Leiste", "Phasenlage eintippen, dann Pinsel klicken"},
            {"Klick auf die Kugel", "Kugel ziehen ein und aus"},
            {"rechte Maustaste", "Menü"}};
        int row = 0;
        for (const auto& [key, what] : rows) {
            auto* k = new QLabel(QString::fromUtf8(key), help);
            QFont bold = k->font();
            bold.setBold(true);
            k->setFont(bold);
            grid->addWidget(k, row, 0);
            grid->addWidget(new QLabel(QString::fromUtf8(what), help), row, 1);
            ++row;
        }
        auto* close = new QPushButton(QString::fromUtf8("Schließen"), help);
        connect(close, &QPushButton::clicked, help, &QDialog::hide);
        grid->addWidget(close, row, 1, Qt::AlignRight);
        m_keyHelp = help;
    }
    m_keyHelp->show();
    m_keyHelp->raise();
    m_keyHelp->activateWindow();
}
