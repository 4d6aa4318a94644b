// The window system's share of a tick: the real main window, whose phase
// field and ball change every tick as they do while the animation runs, but
// with nothing drawn on the canvas. What the whole program costs above this
// is the drawing's: the canvas tick and copying its changed region.
#include "diagram/geometry.h"
#include "mainwindow/tmainform.h"
#include "platform/canvasimage.h"
#include "platform/controls.h"
#include "platform/designscale.h"
#include "platform/frametimer.h"
#include "platform/windowframe.h"
#include "settings/toptionen.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    DiagramState state;
    const DesignScale scale = DesignScale::forScreen();
    TMainForm form(state, scale, availableScreenArea());
    TOptionen settings(state, &form, scale,
                       [](const TypedSettings&) {}); // sets the default angle step
    form.show();

    FrameTimer ticks; // as the animation's timer
    ticks.setInterval(1);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        ticks.setRefreshRate(screen->refreshRate());
    int phase = 0;
    QObject::connect(&ticks, &FrameTimer::timeout, [&] {
        phase = nextPhase(phase, state.Winkelschritt);
        form.Kugel->move(toQPoint(form.logic().ballPlace(PhaseAngle(phase))));
        form.EPhase->setText(QString::fromStdString(MainLogic::phaseText(phase)));
    });
    // After the splash, as the animation starts at the earliest.
    QTimer::singleShot(3500, [&ticks] { ticks.setEnabled(true); });
    return QApplication::exec();
}
