// The main window: header bar, drawing, ball, splash panel, popup menu and
// timers. Its controls call the window's logic (program/mainlogic), which
// computes everything, and the window then shows the logic's state.
#pragma once

#include "diagram/diagramstate.h"
#include "diagram/figure.h"
#include "platform/designscale.h"
#include "platform/textfit.h"
#include "program/mainlogic.h"

#include <QWidget>

#include <functional>
#include <memory>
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
    MainLogic m_logic;     // first: the fields below refer to it
    Announcer m_announcer; // when the drawing's description follows the picture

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

    // Runs a handler of the logic as the window's controls do: with the
    // phase field's typed text handed over before it, and the logic's state
    // shown in the widgets after it (also when it fails, for what it changed
    // before). Input before the drawing exists (the window manager has not
    // yet given the window its size) is left alone. The controls connect
    // straight to the logic's handlers through it; the dialogs hand over
    // their values through it.
    template <typename... Params, typename... Args>
    void act(void (MainLogic::*handler)(Params...), Args&&... args)
    {
        run([&] { (m_logic.*handler)(std::forward<Args>(args)...); });
    }

    // The window's own handlers: what is more than a call of the logic.
    void FormCreate(QObject* Sender);
    void Timer2Timer(QObject* Sender);
    void BEndeClick(QObject* Sender);
    void SClick(QObject* Sender);
    void BildKopierenClick(QObject* Sender);
    void BildSpeichernClick(QObject* Sender);
    void showKeyHelp();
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

    // Every text in the language in force (the menu item "Sprache /
    // Language" sets it): Qt's texts, the direction and the dialogs' by languageChanged, then the
    // window's.
    void retranslate();

signals:
    void closed();
    void languageChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createHeader();
    void createSplash();
    void createMenu();
    void createLanguageMenu();
    void connectHandlers();
    // The keys to the window again (from the phase field), the field's text kept.
    void takeKeysBack();
    void placeLiveValues();
    // Before a handler: what the user typed into the phase field. After it:
    // the logic's state in the widgets.
    void takeInput();
    void showState();
    void describePicture();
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
    // The texts of the header's buttons (hint, and name where it differs)
    // and of the menu's items, German, shown in the language in force.
    struct ButtonText
    {
        QToolButton* button;
        const char* hint;
        const char* name;
    };
    std::vector<ButtonText> m_buttonTexts;
    std::vector<std::pair<MenuItem*, const char*>> m_menuTexts;
    std::unique_ptr<TextFit> m_headerFit;
    QMenu* m_languageMenu = nullptr;
};
