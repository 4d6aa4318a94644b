/*
 * Builds a main window with its two dialogs for tests and checks what it shows. The dialogs hand
 * their input to the form through act, and the form opens them through callbacks. The picture
 * check redraws the scene from the form's state and controls on a new canvas, then compares it
 * with the live one pixel by pixel. Other helpers type a phase, collect error messages and turn
 * recorded canvas operations into polylines.
 */
#include "support/fixture.h"

#include "diagram/figure.h"
#include "diagram/geometry.h"
#include "diagram/livevalues.h"
#include "platform/errorbox.h"
#include "platform/menuitem.h"

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

FormFixture::FormFixture(QSize drawing, double scale, bool withDialog, double canvasScale)
{
    const DesignScale ds(scale);
    // The header's height is added to the drawing's: 738 x 578 at scale 1 gives a form of 738 x
    // 614.
    form = std::make_unique<TMainForm>(
        state, ds, QRect(0, 0, drawing.width(), drawing.height() + ds(36)), canvasScale);
    if (withDialog) {
        optionen = std::make_unique<TOptionen>(
            state, form.get(), ds,
            [f = form.get()](const TypedSettings& t) { f->act(&MainLogic::applySettings, t); });
        form->setSettingsDialog([o = optionen.get()] {
            o->fillControls();
            o->showOnTop();
        });
        zweite = std::make_unique<SecondOscillationDialog>(
            state, form.get(), ds,
            [f = form.get()](const std::string& delta, const std::string& amplitude,
                             const std::string& ratio) {
                f->act(&MainLogic::applyTypedSecondOscillation, delta, amplitude, ratio);
            });
        form->setSecondDialog([d = zweite.get()] { d->fillAndShow(); });
    }
}

FormFixture::~FormFixture()
{
    // The form's callbacks hold raw pointers to the dialogs, and the dialogs, declared after the
    // form, are destroyed before it. Emptying the callbacks first leaves the form none that points
    // to a destroyed dialog.
    if (form) {
        form->setSettingsDialog({});
        form->setSecondDialog({});
    }
}

QString liveText(int phase, const SecondOscillation* second)
{
    return QString::fromStdString(liveValuesText(phase, second));
}

QImage oracleImage(TMainForm& form)
{
    const DiagramState& s = form.state();
    const Canvas& live = form.IGraph->canvas();
    // Same size and scale as the live canvas, so that the two images can be compared pixel for
    // pixel.
    Canvas c(live.width(), live.height(), live.scale());
    drawScene(c, s, form.AltePhase,
              FigureCurves{form.Liniedurchgehend1->checked(), form.v->checked(), form.a->checked(),
                           form.ZweiteSchwingung->checked() ? &s.second : nullptr});
    return canvasImage(c);
}

bool matchesOracle(TMainForm& form, QString* why)
{
    const DiagramState& s = form.state();
    const QPoint ball(kugelLeft(form.AltePhase, s.Radius, s.MitteX),
                      kugelTop(form.AltePhase, s.Radius, s.MitteY, form.PKopf->height()));
    // The ball is a control of its own and not part of the canvas image, so its position is
    // compared separately.
    if (form.Kugel->pos() != ball) {
        if (why)
            *why = QStringLiteral("ball at (%1, %2), expected (%3, %4)")
                       .arg(form.Kugel->x())
                       .arg(form.Kugel->y())
                       .arg(ball.x())
                       .arg(ball.y());
        return false;
    }
    const QImage expected = oracleImage(form);
    const QImage& actual = canvasImage(form.IGraph->canvas());
    if (expected == actual)
        return true;
    if (why) {
        int count = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    // Rows are scanned from the top, so this keeps the topmost differing pixel,
                    // the leftmost in its row.
                    if (count++ == 0)
                        first = QPoint(x, y);
                }
        *why = QStringLiteral("%1 pixels differ from the oracle, first at (%2, %3), phase %4")
                   .arg(count)
                   .arg(first.x())
                   .arg(first.y())
                   .arg(form.AltePhase);
    }
    return false;
}

void typePhase(TMainForm& form, const QString& text)
{
    form.act(&MainLogic::PKopfMouseMove);
    form.EPhase->setText(text);
    form.BPhase->click();
}

ErrorCapture::ErrorCapture()
{
    // The reporter holds this object's address, so the capture must stay where it is until its
    // destructor clears the reporter.
    setErrorReporter([this](const QString& message) { messages << message; });
}

ErrorCapture::~ErrorCapture()
{
    setErrorReporter({});
}

std::vector<Polyline> polylines(const std::vector<CanvasOp>& ops)
{
    std::vector<Polyline> result;
    QRgb color = 0;
    int width = 1;
    for (const CanvasOp& op : ops) {
        switch (op.kind) {
        case CanvasOp::PenColor:
            color = QRgb(op.a);
            break;
        case CanvasOp::PenWidth:
            width = op.a;
            break;
        case CanvasOp::MoveTo:
            // Colour and width are fixed here: a pen change after this MoveTo shows only in the
            // next polyline. PenWidth 3, MoveTo (1, 2), LineTo (3, 4) gives one polyline of width
            // 3 with two points.
            result.push_back({color, width, {QPoint(op.a, op.b)}});
            break;
        case CanvasOp::LineTo:
            // A LineTo before the first MoveTo has no polyline to extend and is dropped.
            if (!result.empty())
                result.back().points.push_back(QPoint(op.a, op.b));
            break;
        default:
            break;
        }
    }
    return result;
}
