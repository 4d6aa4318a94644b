// Test helpers: a main window (and settings dialog) on a drawing of a chosen
// size, the canvas oracle, error capture and a recorder of canvas operations.
#pragma once

#include "canvas/canvas.h"
#include "diagram/diagramstate.h"
#include "mainwindow/tmainform.h"
#include "platform/canvasimage.h"
#include "platform/controls.h"
#include "settings/secondoscillationdialog.h"
#include "settings/toptionen.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

struct FormFixture
{
    // drawing: the size of the drawing below the header; scale 1 gives a 36-pixel header.
    // canvasScale: device pixels per drawing pixel.
    explicit FormFixture(QSize drawing = QSize(738, 578), double scale = 1.0,
                         bool withDialog = true, double canvasScale = 1.0);
    ~FormFixture();

    DiagramState state;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<TOptionen> optionen;
    std::unique_ptr<SecondOscillationDialog> zweite;
    TMainForm& f() { return *form; }
    Canvas& canvas() { return form->IGraph->canvas(); }
};

// The live values as the header shows them.
QString liveText(int phase, const SecondOscillation* second = nullptr);

// What the drawing must show for the state on screen, drawn afresh.
QImage oracleImage(TMainForm& form);
// True when the live drawing equals the oracle and the ball stands where it
// belongs; otherwise the reason.
bool matchesOracle(TMainForm& form, QString* why = nullptr);

// Collects reported errors instead of showing the error box.
struct ErrorCapture
{
    ErrorCapture();
    ~ErrorCapture();
    QStringList messages;
};

// Checks the oracle inside a test function, with the reason on failure.
#define VERIFY_ORACLE(form)                                                                        \
    do {                                                                                           \
        QString why_;                                                                              \
        QVERIFY2(matchesOracle(form, &why_), qPrintable(why_));                                    \
    } while (false)

// Types a phase as a user does: a move over the header enables the field,
// then the text and a click on the redraw button.
void typePhase(TMainForm& form, const QString& text);

// A run of line segments: one moveTo and the lineTo calls after it.
struct Polyline
{
    QRgb color;
    int width;
    std::vector<QPoint> points; // the moveTo point first
};
std::vector<Polyline> polylines(const std::vector<CanvasOp>& ops);
