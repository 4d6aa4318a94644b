// The main window: header bar, drawing, ball, splash panel, popup menu and
// timers. Each handler forwards to the window's logic (program/mainlogic),
// which computes everything, and then shows the logic's state in the widgets.
#pragma once

#include "diagram/diagramstate.h"
#include "diagram/figure.h"
#include "platform/designscale.h"
#include "program/mainlogic.h"

#include <QWidget>

#include <functional>
#include <optional>

class FittingLabel;
class FrameTimer;
class ImageView;
class MenuItem;
class Panel;
class Shape;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;

class TMainForm : public QWidget
{
    Q_OBJECT
    MainLogic m_logic; // first: the fields below refer to it

public:
    // screenArea is what the window with its frame covers: the screen's work
    // area in the program. canvasScale: device pixels per drawing pixel; 0
    // takes the screen's ratio.
    TMainForm(DiagramState& state, const DesignScale& scale, const QRect& screenArea,
              double canvasScale = 0.0, QWidget* parent = nullptr);
    ~TMainForm() override;

    DiagramState& state() { return m_logic.state(); }
    MainLogic& logic() { return m_logic; }
    const DesignScale& scale() const { return m_scale; }
    // How the settings dialog is filled from the settings and shown (set where
    // the windows are wired; the dialog is a sibling, not known here).
    void setSettingsDialog(std::function<void()> fillAndShow)
    {
        m_showSettings = std::move(fillAndShow);
    }

    // Shows the window over the work area. Where the frame is not known in
    // advance, the window manager places and maximises the window, and
    // FormCreate measures the drawing once its size is final.
    void showOnScreen();

    // What the settings dialogs hand over on "Übernehmen".
    void applySettings(const TypedSettings& typed);
    void applySecondOscillation(int phaseDifference, const std::string& amplitude);

    // Toggles the figure for the angle Winkel: see the file's source.
    void Zeichnen(QObject* Sender, int Winkel);
    // The line-mode test: true when the curves' part left of the ball is drawn.
    bool lineModeTest() const;
    // The curves the figure on screen includes, second oscillation too.
    FigureCurves figureCurves() const;
    // The frame the figure is drawn in with the ball where it stands now.
    FigureFrame currentFrame() const;
    QPoint ballCentre() const; // drawing coordinates
    // What a tick changes besides the drawing: the ball to its place on the
    // circle, the phase field's text.
    void placeBall(const PhaseAngle& angle);
    void showPhase(int phase);

    // Handlers.
    void FormCreate(QObject* Sender);
    void Timer2Timer(QObject* Sender);
    void BEndeClick(QObject* Sender);
    void vClick(QObject* Sender);
    void aClick(QObject* Sender);
    void KugelMouseDown(QObject* Sender);
    // Press, drag and release on the ball (or on the drawing near it).
    void KugelPressed(QObject* Sender);
    void drawingPressed(int X, int Y, bool touch);
    void pressedMove(int X, int Y);
    void released();
    void IGraphMouseMove(QObject* Sender, int X, int Y);
    void PKopfMouseMove(QObject* Sender, int X, int Y);
    void EPhaseClick(QObject* Sender);
    void BPhaseClick(QObject* Sender);
    void Liniedurchgehend1Click(QObject* Sender);
    void LinieabZeiger1Click(QObject* Sender);
    void Timer1Timer(QObject* Sender);
    void Animation1Click(QObject* Sender);
    void Neustart1Click(QObject* Sender);
    void SClick(QObject* Sender);

    // Additions for the classroom: keys, live values, the picture.
    // One step of the phase as a tick makes it, by `degrees` (negative: back).
    void stepPhase(QObject* Sender, int degrees);
    void MesswerteClick(QObject* Sender);
    void BildKopierenClick(QObject* Sender);
    void BildSpeichernClick(QObject* Sender);
    void showKeyHelp();
    void ZweiteSchwingungClick(QObject* Sender);
    void BeschriftungClick(QObject* Sender);
    void BZweiteClick(QObject* Sender);
    // How the second oscillation's dialog is shown (set where the windows are wired).
    void setSecondDialog(std::function<void()> show) { m_showSecondDialog = std::move(show); }

    // Controls, bottom of the stacking order first.
    ImageView* IGraph;
    Shape* Kugel;
    Panel* PKopf;
    QLabel* LPhase;
    QLineEdit* EPhase;
    QToolButton* BPhase;
    QToolButton* Bv;
    QToolButton* Ba;
    QToolButton* BLinie;
    QToolButton* BLinieAus;
    QToolButton* BAnimation;
    QToolButton* BEnde;
    QToolButton* S;
    Panel* Info;
    QLabel* LTitel;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QMenu* PopupIGraph;
    MenuItem* Animation1;
    MenuItem* Neustart1;
    MenuItem* Liniedurchgehend1;
    MenuItem* LinieabZeiger1;
    MenuItem* v;
    MenuItem* a;
    MenuItem* Messwerte;
    MenuItem* BildKopieren;
    MenuItem* BildSpeichern;
    MenuItem* ZweiteSchwingung;
    MenuItem* Beschriftung;
    QToolButton* BZweite;
    FittingLabel* LMesswerte;
    FrameTimer* Timer1;
    QTimer* Timer2;

    // Fields, the logic's.
    bool& ModusWechsel;
    bool& Initialisiert;
    int& AltePhase;
    int& AltX;
    int& AltY;
    bool& Ziehen;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createHeader();
    void createSplash();
    void createMenu();
    void connectHandlers();
    // The keys to the window again (from the phase field), the field's text kept.
    void takeKeysBack();
    void placeLiveValues();
    // Before a handler: what the user typed into the phase field. After it:
    // the logic's state in the widgets.
    void takeInput();
    void showState();
    // Runs a handler of the logic between the two.
    // The state is shown also when the handler fails, for what it changed
    // before. Input before the drawing exists (the window manager has not yet
    // given the window its size) is left alone.
    template <typename Handler> void run(Handler&& handler, bool needsDrawing = true)
    {
        if (needsDrawing && !m_logic.hasDrawing())
            return;
        takeInput();
        struct ShowAfter
        {
            TMainForm* form;
            ~ShowAfter() { form->showState(); }
        } showAfter{this};
        handler();
    }
    Sender senderOf(QObject* sender) const;

    DesignScale m_scale;
    QRect m_screenArea;
    // The frame around the client area, when known before the window is shown.
    std::optional<QMargins> m_frame;
    std::function<void()> m_showSettings;
    QWidget* m_keyHelp = nullptr;
    std::function<void()> m_showSecondDialog;
};
