// The canvas's smooth ellipse next to QPainter's: the one test of the canvas
// that needs Qt, as its reference.
#include "canvas/canvas.h"
#include "platform/canvasimage.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>

class TestEllipse : public QObject
{
    Q_OBJECT
private slots:
    void ellipseAsQPainterDrawsIt_data();
    void ellipseAsQPainterDrawsIt();
};

// The smooth ellipse of copy mode (the silver circle with its blue rim, the
// blue centre dot) next to QPainter's anti-aliased ellipse in the same
// rectangle: every pixel within 2/5 of a pixel's coverage (102 of 255 in
// each channel), and the rim within 1/20 (13 of 255) on average.
void TestEllipse::ellipseAsQPainterDrawsIt_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("pen");
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 1.5, 2.0})
        for (int radius : {3, 20, 144, 401})
            for (int pen : {3}) // the pen of the program's circle and centre dot
                QTest::addRow("radius %d, pen %d, ratio %g", radius, pen, ratio)
                    << radius << pen << ratio;
}

void TestEllipse::ellipseAsQPainterDrawsIt()
{
    QFETCH(int, radius);
    QFETCH(int, pen);
    QFETCH(double, ratio);
    const int size = 2 * radius + 40;
    const int x1 = 20, y1 = 20, x2 = 20 + 2 * radius, y2 = 20 + 2 * radius;
    Canvas c(size, size, ratio);
    c.setPenColor(qRgb(0, 0, 255));
    c.setPenWidth(pen);
    c.setBrushColor(qRgb(192, 192, 192));
    c.ellipse(x1, y1, x2, y2);
    const QImage ours = canvasImage(c);

    QImage theirs(ours.size(), QImage::Format_RGB32);
    theirs.setDevicePixelRatio(ratio);
    theirs.fill(Qt::white);
    QPainter p(&theirs);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 255), pen));
    p.setBrush(QColor(192, 192, 192));
    p.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1, y2 - y1));
    p.end();

    // QPainter's own coverage is not exact (curves are flattened and the
    // pen's outline approximated; a pen of one device pixel is drawn as a
    // smoothed line, and is left out here), so single pixels of the rim
    // differ by up to 2/5 of a pixel's coverage; over the whole rim the two
    // agree within 1/20 on average.
    constexpr int tolerance = 102, meanTolerance = 13;
    int worst = 0, rim = 0;
    long long sum = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = theirs.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            worst = std::max(worst, d);
            const bool onRim = (a != qRgb(255, 255, 255) && a != qRgb(192, 192, 192)) ||
                               (b != qRgb(255, 255, 255) && b != qRgb(192, 192, 192));
            rim += onRim;
            sum += onRim ? d : 0;
        }
    QVERIFY2(worst <= tolerance, qPrintable(QStringLiteral("worst %1").arg(worst)));
    QVERIFY2(
        sum <= meanTolerance * rim,
        qPrintable(QStringLiteral("mean %1 over %2 rim pixels").arg(double(sum) / rim).arg(rim)));
}

QTEST_GUILESS_MAIN(TestEllipse)
#include "tst_ellipse.moc"
