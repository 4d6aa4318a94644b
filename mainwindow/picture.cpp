/*
 * Delivers the drawing in two ways: as a grab of the window's pixels, or painted anew from the
 * diagram's state onto a PDF page. savePicture chooses by the file name and builds the whole file
 * in memory before it touches the disk, so one check covers the writing of both formats.
 */
#include "mainwindow/picture.h"
#include "language/translate.h"

#include "canvas/canvas.h"
#include "diagram/figure.h"
#include "diagram/geometry.h"
#include "mainwindow/tmainform.h"
#include "platform/canvasimage.h"
#include "platform/controls.h"
#include "platform/conversion.h"
#include "platform/errorbox.h"
#include "platform/menuitem.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <vector>

namespace {
QByteArray pdfOf(TMainForm& form)
{
    const DiagramState& s = form.state();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(QStringLiteral("Pendelbild"));
    pdf.setCreator(QStringLiteral("Pendelbild"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter p(&pdf);
    p.setRenderHint(QPainter::Antialiasing);
    // The part of the page inside the margins, in the writer's own dots; the smaller of the two
    // ratios below lets the drawing fit both ways.
    const QRect page = p.viewport();
    const double scale =
        std::min(double(page.width()) / s.Bildbreite, double(page.height()) / s.Bildhoehe);
    // Centred on the page: the margins equal, the spare room shared.
    p.translate((page.width() - scale * s.Bildbreite) / 2,
                (page.height() - scale * s.Bildhoehe) / 2);
    p.scale(scale, scale);
    const QRect drawing(0, 0, s.Bildbreite, s.Bildhoehe);
    p.fillRect(drawing, Qt::white);
    // Set after scaling, so the clip is in the drawing's units and cuts off curves that run past
    // its edge.
    p.setClipRect(drawing);
    const MainLogic& logic = form.logic();
    paintOperations(
        p, sceneOperations(s, logic.currentFrame(), logic.AltePhase, logic.figureCurves()));
    paintLayer(p, form.logic().layer(), form.IGraph->font()); // over the drawing
    // The ball, a control on screen, at its place on the drawing.
    const QPoint ball = toQPoint(form.logic().ballCentre());
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(form.Kugel->fillColor());
    // Drawn in by half the pen's width, so that the outline stays within the ball's square.
    p.drawEllipse(QRectF(ball.x() - kugelHalf, ball.y() - kugelHalf, 2 * kugelHalf, 2 * kugelHalf)
                      .adjusted(0.5, 0.5, -0.5, -0.5));
    // Finishes the document; before this the bytes are not a complete PDF.
    p.end();
    return bytes;
}
} // namespace

QImage drawingPicture(TMainForm& form)
{
    // Grabs from the form, not from IGraph, because the ball is a sibling lying over it and would
    // be missing.
    return form.grab(form.IGraph->geometry()).toImage();
}

void savePicture(TMainForm& form, const QString& path)
{
    const bool pdf = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    QByteArray bytes;
    if (pdf) {
        bytes = pdfOf(form);
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        drawingPicture(form).save(&buffer, "PNG");
    }
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure; until commit succeeds, an
    // existing file at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw UserError(
            QString::fromStdString(trf("Das Bild konnte nicht als „%1“ gespeichert werden: %2",
                                       {path.toStdString(), file.errorString().toStdString()})));
}
