// Program start: the application's title, the main window, then the hidden
// settings dialog, and the event loop until the main window is closed.
#include "language/translate.h"
#include "mainwindow/icons.h"
#include "mainwindow/tmainform.h"
#include "platform/designscale.h"
#include "platform/errorbox.h"
#include "platform/translations.h"
#include "platform/windowframe.h"
#include "settings/secondoscillationdialog.h"
#include "settings/toptionen.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

// Wires the windows together around one DiagramState, which the main window and both dialogs work
// on. The dialogs never call the drawing logic directly: their callbacks go through MainForm.act,
// and the main window opens them through the functions handed to it here. The language is set
// before any window is built.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(applicationTitle));
    QApplication::setDesktopFileName(QStringLiteral("pendelbild"));
    QApplication::setWindowIcon(icons::application()); // for every window of the program
    std::vector<std::string> arguments;
    // Qt has already taken out the options it handles itself, such as -platform; the program's
    // name is still the first entry.
    for (const QString& a : QCoreApplication::arguments())
        arguments.push_back(a.toStdString());
    language::set(startLanguage(arguments));
    installQtTranslations(app, language::current());
    // Qt would otherwise end the loop by itself once the last visible window closes; here the main
    // window's closed signal does it.
    QApplication::setQuitOnLastWindowClosed(false);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    const DesignScale scale = DesignScale::forScreen();

    // Declared before the windows, so it is destroyed after them; the lambdas' references to
    // locals likewise hold until exec returns.
    DiagramState state;
    TMainForm MainForm(state, scale, availableScreenArea());
    TOptionen Optionen(state, &MainForm, scale, [&MainForm](const TypedSettings& typed) {
        MainForm.act(&MainLogic::applySettings, typed);
    });
    MainForm.setSettingsDialog([&Optionen] {
        Optionen.fillControls();
        Optionen.showOnTop();
    });
    SecondOscillationDialog Zweite(
        state, &MainForm, scale,
        [&MainForm](const std::string& delta, const std::string& amplitude,
                    const std::string& ratio) {
            MainForm.act(&MainLogic::applyTypedSecondOscillation, delta, amplitude, ratio);
        });
    MainForm.setSecondDialog([&Zweite] { Zweite.fillAndShow(); });
    QObject::connect(&MainForm, &TMainForm::languageChanged, &app, [&app, &Optionen, &Zweite] {
        // Uses the current language, so it must already be switched when languageChanged is
        // emitted.
        installQtTranslations(app, language::current());
        Optionen.retranslate();
        Zweite.retranslate();
    });
    QObject::connect(&MainForm, &TMainForm::closed, &app, &QApplication::quit);

    // The text of the task bar's button is the application's title.
    MainForm.setWindowIconText(QString::fromUtf8(applicationTitle));
    MainForm.showOnScreen();
    return QApplication::exec();
}
