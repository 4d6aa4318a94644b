// The canvas: exact toggling in not-xor mode, widths 0 and 1 alike, clean
// joints, clipping of far-away points, and the region it reports as changed.
#include "canvas/canvas.h"
#include "canvas/canvasprobe.h"
#include "canvas/lineraster.h"
#include "platform/canvasimage.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <set>

namespace {
// What a new canvas of that size shows: white.
QImage blankImage(int width, int height)
{
    QImage white(width, height, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}

std::set<std::pair<int, int>> changed(const QImage& a, const QImage& b)
{
    std::set<std::pair<int, int>> result;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                result.insert({x, y});
    return result;
}

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT
private slots:
    void segmentFollowsTheRasterRule_data();
    void segmentFollowsTheRasterRule();
    void notXorIsTheInverseOfXorWithThePen();
    void drawingTwiceRestores_data();
    void drawingTwiceRestores();
    void widthsZeroAndOneCoverTheSamePixels_data();
    void widthsZeroAndOneCoverTheSamePixels();
    void highResolutionImage();
    void runCoversEachPixelOnce_data();
    void runCoversEachPixelOnce();
    void thinCurveIsAnUnbrokenChain();
    void reversedLineCoversTheSamePixels();
    void farAwayPointsAreClippedNotStepped();
    void copyModeSetsThePenColour();
    void recorderSeesEveryOperation();
    void dirtyRegionCoversTheChange();
    void copiesOfTheImageKeepTheirPixels();
    void strokeDrawnAgainIsToggledExactly_data();
    void curveChangesEachPixelOnce_data();
    void curveChangesEachPixelOnce();
    void strokeDrawnAgainIsToggledExactly();
    void moreStrokesThanAreKeptStayExact_data();
    void moreStrokesThanAreKeptStayExact();
    void ellipseAsQPainterDrawsIt_data();
    void ellipseAsQPainterDrawsIt();
    void notXorEllipseTogglesExactly_data();
    void notXorEllipseTogglesExactly();
};

// The rasterisation rule, written pixel by pixel, independently of how the
// canvas steps a line:
// - a drawing point p lies at the device pixel floor(p * ratio + ratio / 2);
// - a pen of width w (0 counts as 1) is round(w * ratio) device pixels wide;
// - the major axis u is x when |dx| >= |dy|, else y; the line has one pixel v
//   in every column (row) u from one end to the other, both included: the v
//   nearest to the exact line, an exact half going to the larger v, that is
//   -du < 2 du (v - v0) - 2 (u - u0) dv <= du;
// - across the major axis the pen covers w pixels, floor(w / 2) of them
//   before the line's own pixel.
static bool inRasterRule(QPoint device, QPoint a, QPoint b, int w)
{
    const bool xMajor = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    auto u = [xMajor](QPoint p) { return std::int64_t(xMajor ? p.x() : p.y()); };
    auto v = [xMajor](QPoint p) { return std::int64_t(xMajor ? p.y() : p.x()); };
    QPoint from = a, to = b;
    if (u(to) < u(from) || (u(to) == u(from) && v(to) < v(from)))
        std::swap(from, to);
    const std::int64_t u0 = u(from), v0 = v(from), du = u(to) - u0, dv = v(to) - v0;
    const std::int64_t pu = u(device), pv = v(device);
    if (pu < u0 || pu > u0 + du)
        return false;
    for (std::int64_t k = 0; k < w; ++k) { // the line's own pixel is pv - k + floor(w/2)
        const std::int64_t line = pv - k + w / 2;
        if (du == 0 ? line == v0
                    : (-du < 2 * du * (line - v0) - 2 * (pu - u0) * dv &&
                       2 * du * (line - v0) - 2 * (pu - u0) * dv <= du))
            return true;
    }
    return false;
}

void TestCanvas::segmentFollowsTheRasterRule_data()
{
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("ratio");
    const std::pair<QPoint, QPoint> segments[] = {
        // the eight octants and the axes, from the middle of a 40 x 30 drawing
        {{20, 15}, {35, 19}},
        {{20, 15}, {24, 28}},
        {{20, 15}, {17, 27}},
        {{20, 15}, {3, 20}},
        {{20, 15}, {5, 11}},
        {{20, 15}, {18, 2}},
        {{20, 15}, {27, 1}},
        {{20, 15}, {38, 9}},
        {{2, 15}, {37, 15}},
        {{20, 2}, {20, 27}},
        {{3, 3}, {27, 27}},
        {{5, 25}, {25, 5}},
        // ties: half-way steps along the line
        {{2, 4}, {6, 5}},
        {{2, 4}, {6, 7}},
        {{10, 2}, {11, 6}},
        {{30, 20}, {2, 13}},
        // zero length, and ends outside the drawing (clipped)
        {{12, 9}, {12, 9}},
        {{-15, -7}, {55, 40}},
        {{45, 3}, {-8, 26}},
        {{20, -30}, {22, 60}},
        // far end points
        {{-1000000, 15}, {1000000, 16}},
        {{7, -999999}, {9, 999999}},
        {{-800000, -600000}, {800000, 600001}}};
    for (double ratio : {1.0, 1.25, 1.5, 2.0})
        for (int width = 1; width <= 5; ++width)
            for (const auto& [a, b] : segments)
                QTest::addRow("(%d,%d)-(%d,%d) w%d x%g", a.x(), a.y(), b.x(), b.y(), width, ratio)
                    << a << b << width << ratio;
}

// One line on a white canvas covers exactly the pixels the rule names, and
// so do the runs of the rasteriser.
void TestCanvas::segmentFollowsTheRasterRule()
{
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(int, width);
    QFETCH(double, ratio);
    Canvas c(40, 30, ratio);
    c.setPenMode(PenMode::NotXor);
    c.setPenColor(qRgb(0, 0, 0));
    c.setPenWidth(width);
    c.moveTo(a.x(), a.y());
    c.lineTo(b.x(), b.y());
    const QImage& img = canvasImage(c);
    auto device = [ratio](QPoint p) {
        return QPoint(int(std::floor(p.x() * ratio + ratio / 2)),
                      int(std::floor(p.y() * ratio + ratio / 2)));
    };
    const int w = std::max(1, int(std::lround(width * ratio)));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool covered = (img.pixel(x, y) & 0xFFFFFF) == 0;
            const bool rule = inRasterRule(QPoint(x, y), device(a), device(b), w);
            if (covered != rule)
                QFAIL(qPrintable(
                    QStringLiteral("device pixel (%1, %2): %3 by the canvas, %4 by the rule")
                        .arg(x)
                        .arg(y)
                        .arg(covered ? "covered" : "not covered")
                        .arg(rule ? "covered" : "not covered")));
        }

    // The rasteriser alone: its runs cover each pixel of the rule once and
    // no other, inside the box it reports.
    RunList runs;
    const QPoint da = device(a), db = device(b);
    const SteppedLine line =
        stepLine({da.x(), da.y()}, {db.x(), db.y()}, w, Size(img.width(), img.height()), runs);
    std::vector<int> times(std::size_t(img.width() * img.height()), 0);
    for (const Run& run : runs)
        for (std::uint32_t k = 0; k < run.count; ++k) {
            const std::size_t index = run.index + k * (run.vertical ? img.width() : 1);
            QVERIFY(index < times.size());
            QVERIFY(line.box.contains(int(index % img.width()), int(index / img.width())));
            ++times[index];
        }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QVERIFY2(times[std::size_t(y * img.width() + x)] ==
                         int(inRasterRule(QPoint(x, y), da, db, w)),
                     qPrintable(QStringLiteral("device pixel (%1, %2)").arg(x).arg(y)));
}

void TestCanvas::notXorIsTheInverseOfXorWithThePen()
{
    Canvas c(10, 10);
    c.setPenMode(PenMode::NotXor);
    c.setPenColor(qRgb(255, 0, 0));
    c.moveTo(2, 2);
    c.lineTo(2, 2);
    QCOMPARE(canvasImage(c).pixel(2, 2), qRgb(255, 0, 0)); // on white the pen colour shows
    c.setPenColor(qRgb(0x12, 0x34, 0x56));
    c.moveTo(2, 2);
    c.lineTo(2, 2);
    const QRgb expected = ~(0x123456u ^ 0xFF0000u) & 0xFFFFFFu;
    QCOMPARE(canvasImage(c).pixel(2, 2) & 0xFFFFFFu, expected);
}

void TestCanvas::drawingTwiceRestores_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.25, 1.5, 2.0})
        for (int w : {0, 1, 2, 3, 4, 5, 9})
            QTest::addRow("width %d at %g", w, scale) << w << scale;
}

void TestCanvas::drawingTwiceRestores()
{
    QFETCH(int, width);
    QFETCH(double, scale);
    Canvas c(200, 150, scale);
    c.setPenColor(qRgb(192, 192, 192));
    c.setBrushColor(qRgb(192, 192, 192));
    c.ellipse(20, 20, 140, 140);
    c.setPenColor(qRgb(0, 0, 255));
    c.setPenWidth(3);
    c.moveTo(0, 75);
    c.lineTo(200, 75); // a background with colours, not only white
    c.setPenMode(PenMode::NotXor);
    const QImage before = canvasImage(c);
    auto* rng = QRandomGenerator::global();
    const quint32 seed = rng->generate();
    auto figure = [&] {
        QRandomGenerator r(seed);
        for (int run = 0; run < 20; ++run) {
            c.setPenColor(r.bounded(0x1000000));
            c.setPenWidth(width);
            c.moveTo(r.bounded(-50, 250), r.bounded(-50, 200));
            for (int i = 0; i < 8; ++i)
                c.lineTo(r.bounded(-50, 250), r.bounded(-50, 200));
        }
    };
    figure();
    QVERIFY(canvasImage(c) != before);
    figure();
    QVERIFY2(canvasImage(c) == before, qPrintable(QString("seed %1").arg(seed)));
}

void TestCanvas::widthsZeroAndOneCoverTheSamePixels_data()
{
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.25, 1.5, 2.0})
        QTest::addRow("%g", scale) << scale;
}

void TestCanvas::widthsZeroAndOneCoverTheSamePixels()
{
    QFETCH(double, scale);
    auto draw = [scale](int width) {
        Canvas c(100, 100, scale);
        c.setPenMode(PenMode::NotXor);
        c.setPenWidth(width);
        c.moveTo(5, 90);
        for (int i = 1; i < 20; ++i)
            c.lineTo(5 + i * 5, 50 + int(40 * std::sin(i * 0.5)));
        return canvasImage(c);
    };
    QCOMPARE(draw(0), draw(1));
}

// At a device pixel ratio the image has that many pixels per drawing pixel,
// and lines get proportionally wider: crisp, not scaled up.
void TestCanvas::highResolutionImage()
{
    Canvas c(100, 80, 2.0);
    QCOMPARE(c.width(), 100);
    QCOMPARE(canvasImage(c).size(), QSize(200, 160));
    QCOMPARE(canvasImage(c).devicePixelRatio(), 2.0);
    c.setPenColor(qRgb(0, 0, 0));
    c.moveTo(10, 40);
    c.lineTo(90, 40); // one drawing pixel wide: two device pixels
    for (int y = 78; y <= 83; ++y)
        QCOMPARE(canvasImage(c).pixel(100, y),
                 y == 80 || y == 81 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QVERIFY(toQRegion(c.takeDirty()).boundingRect().contains(QRect(10, 40, 81, 1)));
    Canvas c15(101, 41, 1.5);
    QCOMPARE(canvasImage(c15).size(), QSize(152, 62));
}

void TestCanvas::runCoversEachPixelOnce_data()
{
    QTest::addColumn<int>("width");
    for (int w : {1, 2, 3, 4, 5})
        QTest::addRow("width %d", w) << w;
}

// A run toggles exactly the union of its segments: no pixel where two
// segments meet is switched back.
void TestCanvas::runCoversEachPixelOnce()
{
    QFETCH(int, width);
    const std::vector<QPoint> points = {{10, 80}, {20, 40}, {30, 20}, {40, 22}, {50, 60},
                                        {60, 90}, {70, 91}, {75, 30}, {90, 30}, {90, 70}};
    Canvas run(100, 100);
    run.setPenMode(PenMode::NotXor);
    run.setPenWidth(width);
    run.moveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i)
        run.lineTo(points[i].x(), points[i].y());

    Canvas unionOfSegments(100, 100);
    unionOfSegments.setPenWidth(width);
    unionOfSegments.setPenColor(qRgb(0, 0, 0));
    for (std::size_t i = 1; i < points.size(); ++i) {
        unionOfSegments.moveTo(points[i - 1].x(), points[i - 1].y());
        unionOfSegments.lineTo(points[i].x(), points[i].y());
    }
    QCOMPARE(canvasImage(run), canvasImage(unionOfSegments));
}

void TestCanvas::thinCurveIsAnUnbrokenChain()
{
    Canvas c(400, 200);
    c.setPenMode(PenMode::NotXor);
    c.setPenColor(qRgb(0, 0, 0));
    c.moveTo(0, 100);
    for (int x = 10; x <= 400; x += 10)
        c.lineTo(x, 100 + int(std::lround(90 * std::sin(x / 30.0))));
    // Every column holds at least one pixel, and each column's pixels touch the next column's.
    const QImage& img = canvasImage(c);
    auto rows = [&](int x) {
        std::vector<int> r;
        for (int y = 0; y < img.height(); ++y)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                r.push_back(y);
        return r;
    };
    for (int x = 0; x < 399; ++x) {
        const auto a = rows(x), b = rows(x + 1);
        QVERIFY2(!a.empty() && !b.empty(), qPrintable(QString("gap at x %1").arg(x)));
        const bool touch = a.front() <= b.back() + 1 && b.front() <= a.back() + 1;
        QVERIFY2(touch, qPrintable(QString("break between x %1 and %2").arg(x).arg(x + 1)));
    }
}

void TestCanvas::reversedLineCoversTheSamePixels()
{
    auto draw = [](QPoint a, QPoint b) {
        Canvas c(60, 60);
        c.setPenWidth(3);
        c.setPenColor(qRgb(0, 0, 0));
        c.moveTo(a.x(), a.y());
        c.lineTo(b.x(), b.y());
        return canvasImage(c);
    };
    QCOMPARE(draw({3, 5}, {50, 28}), draw({50, 28}, {3, 5}));
    QCOMPARE(draw({7, 2}, {20, 57}), draw({20, 57}, {7, 2}));
}

void TestCanvas::farAwayPointsAreClippedNotStepped()
{
    Canvas c(100, 100);
    c.setPenMode(PenMode::NotXor);
    c.setPenWidth(5);
    const QImage before = canvasImage(c);
    for (int pass = 0; pass < 2; ++pass) {
        c.moveTo(-2000000000, -1999999990);
        c.lineTo(2000000000, 2000000010); // crosses the image near its diagonal
        c.moveTo(-152, 206);
        c.lineTo(2147483647, -2147483647 - 1);
        c.setPenWidth(2147483647);
        c.moveTo(50, 50);
        c.lineTo(60, 60);
        c.setPenWidth(5);
    }
    QCOMPARE(canvasImage(c), before);
}

void TestCanvas::copyModeSetsThePenColour()
{
    Canvas c(20, 20);
    c.setPenColor(qRgb(0, 0, 255));
    c.setPenWidth(3);
    c.moveTo(0, 10);
    c.lineTo(19, 10);
    for (int y : {9, 10, 11})
        QCOMPARE(canvasImage(c).pixel(5, y), qRgb(0, 0, 255));
    QCOMPARE(canvasImage(c).pixel(5, 8), qRgb(255, 255, 255));
    QCOMPARE(canvasImage(c).pixel(5, 12), qRgb(255, 255, 255));
    c.setBrushColor(qRgb(255, 255, 255));
    c.setPenColor(qRgb(255, 255, 255));
    c.rectangle(0, 0, 20, 20);
    QCOMPARE(canvasImage(c), blankImage(20, 20));
}

void TestCanvas::recorderSeesEveryOperation()
{
    Canvas c(10, 10);
    std::vector<CanvasOp> ops;
    c.setRecorder(&ops);
    c.setPenColor(qRgb(255, 0, 0));
    c.setPenWidth(3);
    c.moveTo(1, 2);
    c.lineTo(3, 4);
    c.ellipse(0, 0, 5, 5);
    const std::vector<CanvasOp> expected = {{CanvasOp::PenColor, 0xFF0000},
                                            {CanvasOp::PenWidth, 3},
                                            {CanvasOp::MoveTo, 1, 2},
                                            {CanvasOp::LineTo, 3, 4},
                                            {CanvasOp::Ellipse, 0, 0, 5, 5}};
    QVERIFY(ops == expected);
}

void TestCanvas::dirtyRegionCoversTheChange()
{
    Canvas c(300, 200);
    c.setPenMode(PenMode::NotXor);
    (void)c.takeDirty();
    int notified = 0;
    c.setChangeListener([&] { ++notified; });
    const QImage before = canvasImage(c);
    c.setPenWidth(4);
    c.moveTo(0, 100);
    for (int x = 5; x <= 300; x += 5)
        c.lineTo(x, 100 + int(std::lround(80 * std::sin(x / 25.0))));
    const QRegion dirty = toQRegion(c.takeDirty());
    QCOMPARE(notified, 1);
    const auto pixels = changed(before, canvasImage(c));
    for (auto [x, y] : pixels)
        QVERIFY2(dirty.contains(QPoint(x, y)),
                 qPrintable(QString("(%1, %2) outside").arg(x).arg(y)));
    // Much less than the bounding box of the curve.
    qint64 area = 0;
    for (const QRect& r : dirty)
        area += qint64(r.width()) * r.height();
    const QRect box = dirty.boundingRect();
    QVERIFY2(area < qint64(box.width()) * box.height() * 7 / 10, qPrintable(QString::number(area)));
    // Rows of whole 32 x 32 tiles, one rectangle for each run of tiles in a
    // row, none split into bands of unequal heights.
    for (const QRect& r : dirty)
        QVERIFY2(r.top() % 32 == 0 && (r.height() == 32 || r.bottom() == c.height() - 1),
                 qPrintable(
                     QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
    QVERIFY(c.takeDirty().empty());
}

void TestCanvas::copiesOfTheImageKeepTheirPixels()
{
    Canvas c(50, 50);
    c.setPenMode(PenMode::NotXor);
    const QImage before = canvasImage(c);
    c.moveTo(0, 0);
    c.lineTo(49, 49);
    c.rectangle(5, 5, 20, 20);
    QCOMPARE(before.pixel(10, 10), qRgb(255, 255, 255));
    QCOMPARE(before, blankImage(50, 50));
    QVERIFY(canvasImage(c) != before);
}

// The smooth ellipse of copy mode (the silver circle with its blue rim, the
// blue centre dot) next to QPainter's anti-aliased ellipse in the same
// rectangle: every pixel within 2/5 of a pixel's coverage (102 of 255 in
// each channel), and the rim within 1/20 (13 of 255) on average.
void TestCanvas::ellipseAsQPainterDrawsIt_data()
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

void TestCanvas::ellipseAsQPainterDrawsIt()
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

void TestCanvas::notXorEllipseTogglesExactly_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 1.25, 2.0}) {
        QTest::addRow("filled, ratio %g", ratio) << true << ratio;
        QTest::addRow("outline, ratio %g", ratio) << false << ratio;
    }
}

// In not-xor mode an ellipse changes pixels and the same ellipse again puts
// every one back, over a picture of several colours.
void TestCanvas::notXorEllipseTogglesExactly()
{
    QFETCH(bool, filled);
    QFETCH(double, ratio);
    Canvas c(120, 90, ratio);
    c.setPenColor(qRgb(0, 0, 255));
    c.setPenWidth(3);
    c.setBrushColor(qRgb(192, 192, 192));
    c.ellipse(10, 10, 80, 80);
    c.setPenMode(PenMode::NotXor);
    c.setBrushStyle(filled ? BrushStyle::Solid : BrushStyle::Clear);
    c.setPenColor(qRgb(255, 0, 0));
    c.setBrushColor(qRgb(0, 128, 0));
    const QImage before = canvasImage(c);
    for (int w : {1, 2, 5}) {
        c.setPenWidth(w);
        c.ellipse(30, 5, 110, 61);
        QVERIFY(canvasImage(c) != before);
        c.ellipse(30, 5, 110, 61);
        QCOMPARE(canvasImage(c), before);
    }
}

QTEST_GUILESS_MAIN(TestCanvas)
void TestCanvas::strokeDrawnAgainIsToggledExactly_data()
{
    QTest::addColumn<QRgb>("color");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("moved");
    QTest::addColumn<double>("scale");
    for (double scale : {1.0, 1.5}) {
        QTest::addRow("the same stroke at %g", scale) << QRgb(0xFF0000) << 5 << 0 << scale;
        QTest::addRow("another colour at %g", scale) << QRgb(0x0000FF) << 5 << 0 << scale;
        QTest::addRow("another width at %g", scale) << QRgb(0xFF0000) << 4 << 0 << scale;
        QTest::addRow("one point moved at %g", scale) << QRgb(0xFF0000) << 5 << 1 << scale;
    }
}

// The second of two curves is drawn on the first: the picture is the first
// and the second drawn on their own, combined, and the changed region
// covers what the second changed, whether or not it repeats the first.
void TestCanvas::strokeDrawnAgainIsToggledExactly()
{
    QFETCH(QRgb, color);
    QFETCH(int, width);
    QFETCH(int, moved);
    QFETCH(double, scale);
    auto curve = [](Canvas& c, QRgb penColor, int penWidth, int shift) {
        c.setPenColor(penColor);
        c.setPenWidth(penWidth);
        c.moveTo(0, 50);
        for (int x = 1; x <= 200; ++x)
            c.lineTo(x, 50 + int(std::lround(40 * std::sin(x / 9.0))) + (x == 120 ? shift : 0));
        c.moveTo(0, 0); // ends the stroke
    };
    auto canvas = [scale] {
        Canvas c(200, 100, scale);
        c.setPenMode(PenMode::NotXor);
        return c;
    };
    Canvas both = canvas(), first = canvas(), second = canvas();
    curve(first, 0xFF0000, 5, 0);
    curve(second, color, width, moved);
    curve(both, 0xFF0000, 5, 0);
    (void)both.takeDirty();
    const QImage afterFirst = canvasImage(both);
    curve(both, color, width, moved);
    const QRegion dirty = toQRegion(both.takeDirty());

    const QImage& a = canvasImage(first);
    const QImage& b = canvasImage(second);
    QImage expected(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            expected.setPixel(x, y, (a.pixel(x, y) ^ b.pixel(x, y) ^ 0xFFFFFFu) | 0xFF000000u);
    expected.setDevicePixelRatio(scale);
    QCOMPARE(canvasImage(both), expected);
    QCOMPARE(CanvasProbe::toggledPixels(both),
             CanvasProbe::toggledPixels(first) + CanvasProbe::toggledPixels(second));
    for (auto [x, y] : changed(afterFirst, canvasImage(both)))
        QVERIFY2(dirty.contains(QPoint(int(x / scale), int(y / scale))),
                 qPrintable(QString("(%1, %2) outside").arg(x).arg(y)));
}

void TestCanvas::curveChangesEachPixelOnce_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("amplitude");
    QTest::addColumn<int>("width");
    for (int width : {1, 3})
        for (double scale : {1.0, 1.25})
            for (int step : {1, 3, 10, -7})
                for (int amplitude : {5, 60, 400})
                    QTest::addRow("width %d, scale %g, step %d, amplitude %d", width, scale, step,
                                  amplitude)
                        << scale << step << amplitude << width;
}

// A curve drawn as one stroke changes each pixel of the union of its
// segments once, whether it is drawn at once or in two parts with the
// picture asked for in between. The random jumps give joints where two
// steep segments turn back, and flat and steep segments meet.
void TestCanvas::curveChangesEachPixelOnce()
{
    QFETCH(double, scale);
    QFETCH(int, step);
    QFETCH(int, amplitude);
    QFETCH(int, width);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator r(seed);
    for (int stroke = 0; stroke < 6; ++stroke) {
        std::vector<QPoint> points;
        int x = step > 0 ? r.bounded(-20, 60) : r.bounded(240, 320);
        points.emplace_back(x, 100 + r.bounded(-amplitude, amplitude + 1));
        for (int i = 0; i < 40; ++i) {
            x += step;
            points.emplace_back(x, 100 + r.bounded(-amplitude, amplitude + 1));
        }
        auto draw = [&](Canvas& c, bool split) {
            c.setPenMode(PenMode::NotXor);
            c.setPenWidth(width);
            c.moveTo(points[0].x(), points[0].y());
            for (std::size_t i = 1; i < points.size(); ++i) {
                c.lineTo(points[i].x(), points[i].y());
                if (split && i == 1)
                    (void)canvasImage(c);
            }
            c.moveTo(0, 0);
        };
        Canvas whole(300, 200, scale), parts(300, 200, scale), unionOfSegments(300, 200, scale);
        draw(whole, false);
        draw(parts, true);
        unionOfSegments.setPenWidth(width);
        for (std::size_t i = 1; i < points.size(); ++i) {
            unionOfSegments.moveTo(points[i - 1].x(), points[i - 1].y());
            unionOfSegments.lineTo(points[i].x(), points[i].y());
        }
        const QString where = QString("seed %1, stroke %2").arg(seed).arg(stroke);
        QVERIFY2(canvasImage(whole) == canvasImage(unionOfSegments), qPrintable(where));
        QVERIFY2(canvasImage(parts) == canvasImage(unionOfSegments), qPrintable(where));
    }
}

// An animation draws each phase's strokes again turn after turn; with more
// strokes than the canvas keeps, the oldest are forgotten and stepped anew.
// After every turn of ticks (the figure before removed, the next one drawn)
// the picture is the last figure drawn on its own.
void TestCanvas::moreStrokesThanAreKeptStayExact_data()
{
    QTest::addColumn<int>("phases");
    QTest::addRow("a turn is kept") << 30;
    QTest::addRow("a turn is more than is kept") << 700;
}

void TestCanvas::moreStrokesThanAreKeptStayExact()
{
    QFETCH(int, phases);
    auto figure = [](Canvas& c, int phase) {
        c.setPenColor(phase % 2 ? 0xFF0000 : 0x0000FF);
        c.setPenWidth(phase % 3 + 1);
        c.moveTo(phase % 300, phase / 300);
        c.lineTo(299 - phase % 300, 199); // a stroke of one segment
        c.moveTo(phase / 200, phase % 200);
        for (int x = 10; x < 300; x += 10)
            c.lineTo(x, (phase * 7 + x) % 200);
        c.moveTo(0, 0);
    };
    auto canvas = [] {
        Canvas c(300, 200);
        c.setPenMode(PenMode::NotXor);
        return c;
    };
    Canvas c = canvas();
    figure(c, 0);
    for (int tick = 1; tick <= 3 * phases; ++tick) {
        figure(c, (tick - 1) % phases);
        figure(c, tick % phases);
        if (tick % phases == 1 || tick % phases == phases / 2) {
            Canvas fresh = canvas();
            figure(fresh, tick % phases);
            QVERIFY2(canvasImage(c) == canvasImage(fresh),
                     qPrintable(QString("tick %1").arg(tick)));
        }
    }
}

#include "tst_canvas.moc"
