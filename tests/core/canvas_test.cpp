// The canvas: exact toggling in not-xor mode, widths 0 and 1 alike, clean
// joints, clipping of far-away points, exact ellipses, and the region it
// reports as changed. Plain C++, no Qt.
#include "canvas/canvas.h"
#include "canvas/canvasprobe.h"
#include "canvas/changedregion.h"
#include "canvas/lineraster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr Rgb white = rgb(255, 255, 255), black = rgb(0, 0, 0);

// A copy of a canvas's picture, in colours.
struct Picture
{
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb pixel(int x, int y) const
    {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    bool operator==(const Picture&) const = default;
};

Picture picture(Canvas& c)
{
    Picture p{c.deviceWidth(), c.deviceHeight(), {}};
    const std::uint32_t* bits = c.bits();
    p.pixels.resize(std::size_t(p.width) * std::size_t(p.height));
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = rgbOfPixel(bits[i]) | 0xFF000000u;
    return p;
}

Picture blank(int width, int height)
{
    return Picture{width, height,
                   std::vector<Rgb>(std::size_t(width) * std::size_t(height), white)};
}

std::set<std::pair<int, int>> changed(const Picture& a, const Picture& b)
{
    std::set<std::pair<int, int>> result;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                result.insert({x, y});
    return result;
}

bool inRegion(const Region& region, int x, int y)
{
    for (const Rect& r : region)
        if (r.contains(x, y))
            return true;
    return false;
}

int randomIn(std::mt19937& rng, int low, int high) // high not included
{
    return std::uniform_int_distribution<int>(low, high - 1)(rng);
}

// The rasterisation rule, written pixel by pixel, independently of how the
// canvas steps a line:
// - a drawing point p lies at the device pixel floor(p * ratio + ratio / 2);
// - a pen of width w (0 counts as 1) is round(w * ratio) device pixels wide;
// - the major axis u is x when |dx| >= |dy|, else y; the line has one pixel v
//   in every column (row) u from one end to the other, both included: the v
//   with -du < 2 du (v - v0) - 2 (u - u0) dv <= du;
// - across the major axis the pen covers w pixels, floor(w / 2) of them
//   before the line's own pixel.
bool inRasterRule(Point device, Point a, Point b, int w)
{
    const bool xMajor = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    auto u = [xMajor](Point p) { return std::int64_t(xMajor ? p.x() : p.y()); };
    auto v = [xMajor](Point p) { return std::int64_t(xMajor ? p.y() : p.x()); };
    Point from = a, to = b;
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
} // namespace

// One line on a white canvas covers exactly the pixels the rule names, and
// so do the runs of the rasteriser: the eight octants and the axes, ties,
// zero length, clipped and far end points, widths 1 to 5, ratios 1 to 2.
TEST(Canvas, SegmentFollowsTheRasterRule)
{
    const std::pair<Point, Point> segments[] = {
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
            for (const auto& [a, b] : segments) {
                SCOPED_TRACE("(" + std::to_string(a.x()) + "," + std::to_string(a.y()) + ")-(" +
                             std::to_string(b.x()) + "," + std::to_string(b.y()) + ") w" +
                             std::to_string(width) + " x" + std::to_string(ratio));
                Canvas c(40, 30, ratio);
                c.setPenMode(PenMode::NotXor);
                c.setPenColor(black);
                c.setPenWidth(width);
                c.moveTo(a.x(), a.y());
                c.lineTo(b.x(), b.y());
                const Picture img = picture(c);
                auto device = [ratio](Point p) {
                    return Point(int(std::floor(p.x() * ratio + ratio / 2)),
                                 int(std::floor(p.y() * ratio + ratio / 2)));
                };
                const int w = std::max(1, int(std::lround(width * ratio)));
                int wrong = 0;
                for (int y = 0; y < img.height; ++y)
                    for (int x = 0; x < img.width; ++x) {
                        const bool covered = (img.pixel(x, y) & 0xFFFFFF) == 0;
                        const bool rule = inRasterRule(Point(x, y), device(a), device(b), w);
                        wrong += covered != rule;
                    }
                EXPECT_EQ(wrong, 0) << "pixels the canvas and the rule disagree on";

                // The rasteriser alone: its runs cover each pixel of the rule
                // once and no other, inside the box it reports.
                RunList runs;
                const Point da = device(a), db = device(b);
                const SteppedLine line = stepLine({da.x(), da.y()}, {db.x(), db.y()}, w,
                                                  Size(img.width, img.height), runs);
                std::vector<int> times(std::size_t(img.width * img.height), 0);
                bool inside = true;
                for (const ::Run& run : runs)
                    for (std::uint32_t k = 0; k < run.count; ++k) {
                        const std::size_t index =
                            run.index + k * (run.vertical ? std::size_t(img.width) : 1);
                        if (index >= times.size() ||
                            !line.box.contains(int(index % std::size_t(img.width)),
                                               int(index / std::size_t(img.width)))) {
                            inside = false;
                            continue;
                        }
                        ++times[index];
                    }
                EXPECT_TRUE(inside);
                int wrongRuns = 0;
                for (int y = 0; y < img.height; ++y)
                    for (int x = 0; x < img.width; ++x)
                        wrongRuns += times[std::size_t(y * img.width + x)] !=
                                     int(inRasterRule(Point(x, y), da, db, w));
                EXPECT_EQ(wrongRuns, 0) << "pixels the runs and the rule disagree on";
            }
}

TEST(Canvas, NotXorIsTheInverseOfXorWithThePen)
{
    Canvas c(10, 10);
    c.setPenMode(PenMode::NotXor);
    c.setPenColor(rgb(255, 0, 0));
    c.moveTo(2, 2);
    c.lineTo(2, 2);
    EXPECT_EQ(c.pixel(2, 2), rgb(255, 0, 0)); // on white the pen colour shows
    c.setPenColor(rgb(0x12, 0x34, 0x56));
    c.moveTo(2, 2);
    c.lineTo(2, 2);
    const Rgb expected = ~(0x123456u ^ 0xFF0000u) & 0xFFFFFFu;
    EXPECT_EQ(c.pixel(2, 2) & 0xFFFFFFu, expected);
}

TEST(Canvas, DrawingTwiceRestores)
{
    const unsigned seed = std::random_device{}();
    for (double scale : {1.0, 1.25, 1.5, 2.0})
        for (int width : {0, 1, 2, 3, 4, 5, 9}) {
            SCOPED_TRACE("width " + std::to_string(width) + " at " + std::to_string(scale) +
                         ", seed " + std::to_string(seed));
            Canvas c(200, 150, scale);
            c.setPenColor(rgb(192, 192, 192));
            c.setBrushColor(rgb(192, 192, 192));
            c.ellipse(20, 20, 140, 140);
            c.setPenColor(rgb(0, 0, 255));
            c.setPenWidth(3);
            c.moveTo(0, 75);
            c.lineTo(200, 75); // a background with colours, not only white
            c.setPenMode(PenMode::NotXor);
            const Picture before = picture(c);
            auto figure = [&] {
                std::mt19937 r(seed);
                for (int run = 0; run < 20; ++run) {
                    c.setPenColor(Rgb(randomIn(r, 0, 0x1000000)));
                    c.setPenWidth(width);
                    c.moveTo(randomIn(r, -50, 250), randomIn(r, -50, 200));
                    for (int i = 0; i < 8; ++i)
                        c.lineTo(randomIn(r, -50, 250), randomIn(r, -50, 200));
                }
            };
            figure();
            EXPECT_FALSE(picture(c) == before);
            figure();
            EXPECT_TRUE(picture(c) == before);
        }
}

TEST(Canvas, WidthsZeroAndOneCoverTheSamePixels)
{
    for (double scale : {1.0, 1.25, 1.5, 2.0}) {
        auto draw = [scale](int width) {
            Canvas c(100, 100, scale);
            c.setPenMode(PenMode::NotXor);
            c.setPenWidth(width);
            c.moveTo(5, 90);
            for (int i = 1; i < 20; ++i)
                c.lineTo(5 + i * 5, 50 + int(40 * std::sin(i * 0.5)));
            return picture(c);
        };
        EXPECT_TRUE(draw(0) == draw(1)) << scale;
    }
}

// At a device pixel ratio the picture has that many pixels per drawing pixel,
// and lines get proportionally wider: crisp, not scaled up.
TEST(Canvas, HighResolutionPicture)
{
    Canvas c(100, 80, 2.0);
    EXPECT_EQ(c.width(), 100);
    EXPECT_EQ(c.deviceWidth(), 200);
    EXPECT_EQ(c.deviceHeight(), 160);
    EXPECT_EQ(c.scale(), 2.0);
    c.setPenColor(black);
    c.moveTo(10, 40);
    c.lineTo(90, 40); // one drawing pixel wide: two device pixels
    for (int y = 78; y <= 83; ++y)
        EXPECT_EQ(c.pixel(100, y), y == 80 || y == 81 ? black : white) << y;
    const Region dirty = c.takeDirty();
    for (int x = 10; x <= 90; ++x)
        EXPECT_TRUE(inRegion(dirty, x, 40)) << x;
    Canvas c15(101, 41, 1.5);
    EXPECT_EQ(c15.deviceWidth(), 152);
    EXPECT_EQ(c15.deviceHeight(), 62);
}

// A run toggles exactly the union of its segments: no pixel where two
// segments meet is switched back.
TEST(Canvas, RunCoversEachPixelOnce)
{
    const std::vector<Point> points = {{10, 80}, {20, 40}, {30, 20}, {40, 22}, {50, 60},
                                       {60, 90}, {70, 91}, {75, 30}, {90, 30}, {90, 70}};
    for (int width : {1, 2, 3, 4, 5}) {
        Canvas run(100, 100);
        run.setPenMode(PenMode::NotXor);
        run.setPenWidth(width);
        run.moveTo(points[0].x(), points[0].y());
        for (std::size_t i = 1; i < points.size(); ++i)
            run.lineTo(points[i].x(), points[i].y());

        Canvas unionOfSegments(100, 100);
        unionOfSegments.setPenWidth(width);
        unionOfSegments.setPenColor(black);
        for (std::size_t i = 1; i < points.size(); ++i) {
            unionOfSegments.moveTo(points[i - 1].x(), points[i - 1].y());
            unionOfSegments.lineTo(points[i].x(), points[i].y());
        }
        EXPECT_TRUE(picture(run) == picture(unionOfSegments)) << "width " << width;
    }
}

TEST(Canvas, ThinCurveIsAnUnbrokenChain)
{
    Canvas c(400, 200);
    c.setPenMode(PenMode::NotXor);
    c.setPenColor(black);
    c.moveTo(0, 100);
    for (int x = 10; x <= 400; x += 10)
        c.lineTo(x, 100 + int(std::lround(90 * std::sin(x / 30.0))));
    // Every column holds at least one pixel, and each column's pixels touch the next column's.
    const Picture img = picture(c);
    auto rows = [&](int x) {
        std::vector<int> r;
        for (int y = 0; y < img.height; ++y)
            if (img.pixel(x, y) != white)
                r.push_back(y);
        return r;
    };
    for (int x = 0; x < 399; ++x) {
        const auto a = rows(x), b = rows(x + 1);
        ASSERT_TRUE(!a.empty() && !b.empty()) << "gap at x " << x;
        EXPECT_TRUE(a.front() <= b.back() + 1 && b.front() <= a.back() + 1)
            << "break between x " << x << " and " << x + 1;
    }
}

TEST(Canvas, ReversedLineCoversTheSamePixels)
{
    auto draw = [](Point a, Point b) {
        Canvas c(60, 60);
        c.setPenWidth(3);
        c.setPenColor(black);
        c.moveTo(a.x(), a.y());
        c.lineTo(b.x(), b.y());
        return picture(c);
    };
    EXPECT_TRUE(draw({3, 5}, {50, 28}) == draw({50, 28}, {3, 5}));
    EXPECT_TRUE(draw({7, 2}, {20, 57}) == draw({20, 57}, {7, 2}));
}

TEST(Canvas, FarAwayPointsAreClippedNotStepped)
{
    Canvas c(100, 100);
    c.setPenMode(PenMode::NotXor);
    c.setPenWidth(5);
    const Picture before = picture(c);
    for (int pass = 0; pass < 2; ++pass) {
        c.moveTo(-2000000000, -1999999990);
        c.lineTo(2000000000, 2000000010); // crosses the picture near its diagonal
        c.moveTo(-152, 206);
        c.lineTo(2147483647, -2147483647 - 1);
        c.setPenWidth(2147483647);
        c.moveTo(50, 50);
        c.lineTo(60, 60);
        c.setPenWidth(5);
    }
    EXPECT_TRUE(picture(c) == before);
}

TEST(Canvas, CopyModeSetsThePenColour)
{
    Canvas c(20, 20);
    c.setPenColor(rgb(0, 0, 255));
    c.setPenWidth(3);
    c.moveTo(0, 10);
    c.lineTo(19, 10);
    for (int y : {9, 10, 11})
        EXPECT_EQ(c.pixel(5, y), rgb(0, 0, 255));
    EXPECT_EQ(c.pixel(5, 8), white);
    EXPECT_EQ(c.pixel(5, 12), white);
    c.setBrushColor(white);
    c.setPenColor(white);
    c.rectangle(0, 0, 20, 20);
    EXPECT_TRUE(picture(c) == blank(20, 20));
}

// A solid rectangle over the whole drawing covers every device pixel, also
// where the device edge lies in the middle of a drawing pixel (41 x 1.5 =
// 61.5): a pen line along the last row or column leaves nothing behind.
TEST(Canvas, WholeRectangleReachesTheDeviceEdge)
{
    for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
        Canvas c(41, 27, ratio);
        c.setPenColor(rgb(0, 0, 255));
        c.setPenWidth(3);
        c.moveTo(40, 0);
        c.lineTo(40, 26);
        c.lineTo(0, 26);
        c.setBrushColor(white);
        c.setBrushStyle(BrushStyle::Solid);
        c.setPenColor(white);
        c.setPenWidth(1);
        c.rectangle(0, 0, 41, 27);
        const std::uint32_t* bits = c.bits();
        EXPECT_TRUE(std::all_of(bits, bits + c.deviceWidth() * c.deviceHeight(),
                                [&](std::uint32_t p) { return p == bits[0]; }))
            << "a trace left at ratio " << ratio;
    }
}

TEST(Canvas, RecorderSeesEveryOperation)
{
    Canvas c(10, 10);
    std::vector<CanvasOp> ops;
    c.setRecorder(&ops);
    c.setPenColor(rgb(255, 0, 0));
    c.setPenWidth(3);
    c.moveTo(1, 2);
    c.lineTo(3, 4);
    c.ellipse(0, 0, 5, 5);
    const std::vector<CanvasOp> expected = {{CanvasOp::PenColor, 0xFF0000},
                                            {CanvasOp::PenWidth, 3},
                                            {CanvasOp::MoveTo, 1, 2},
                                            {CanvasOp::LineTo, 3, 4},
                                            {CanvasOp::Ellipse, 0, 0, 5, 5}};
    EXPECT_TRUE(ops == expected);
}

TEST(Canvas, DirtyRegionCoversTheChange)
{
    Canvas c(300, 200);
    c.setPenMode(PenMode::NotXor);
    (void)c.takeDirty();
    int notified = 0;
    c.setChangeListener([&] { ++notified; });
    const Picture before = picture(c);
    c.setPenWidth(4);
    c.moveTo(0, 100);
    for (int x = 5; x <= 300; x += 5)
        c.lineTo(x, 100 + int(std::lround(80 * std::sin(x / 25.0))));
    const Region dirty = c.takeDirty();
    EXPECT_EQ(notified, 1);
    for (auto [x, y] : changed(before, picture(c)))
        EXPECT_TRUE(inRegion(dirty, x, y)) << "(" << x << ", " << y << ") outside";
    // Much less than the bounding box of the curve.
    long long area = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    for (const Rect& r : dirty) {
        area += (long long)r.width() * r.height();
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    EXPECT_LT(area, (long long)(right - left + 1) * (bottom - top + 1) * 7 / 10);
    // Rows of whole 32 x 32 tiles, one rectangle for each run of tiles in a
    // row, none split into bands of unequal heights.
    for (const Rect& r : dirty)
        EXPECT_TRUE(r.top() % 32 == 0 && (r.height() == 32 || r.bottom() == c.height() - 1))
            << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_TRUE(c.takeDirty().empty());
}

// The page's region: the same pixels in fewer rectangles, none twice. A
// vertical line's column of tiles becomes one rectangle.
TEST(Canvas, JoinedColumnsCoverTheSamePixels)
{
    Canvas c(300, 200);
    c.setPenMode(PenMode::NotXor);
    (void)c.takeDirty();
    c.setPenWidth(4);
    for (int x : {40, 250}) {
        c.moveTo(x, 0);
        c.lineTo(x, 199);
    }
    c.moveTo(100, 50);
    c.lineTo(180, 60);
    const Region rows = c.takeDirty();
    const Region joined = joinedColumns(rows);
    std::vector<int> inRows(300 * 200), inJoined(300 * 200);
    const auto mark = [](const Region& region, std::vector<int>& count) {
        for (const Rect& r : region)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ++count[std::size_t(y * 300 + x)];
    };
    mark(rows, inRows);
    mark(joined, inJoined);
    EXPECT_EQ(inJoined, inRows);
    EXPECT_EQ(*std::max_element(inJoined.begin(), inJoined.end()), 1);
    EXPECT_EQ(joined.size(), 3u) << rows.size() << " rows";
    EXPECT_EQ(std::count_if(joined.begin(), joined.end(),
                            [](const Rect& r) { return r.left() == 32 && r.height() == 200; }),
              1);
}

TEST(Canvas, CopiesOfThePictureKeepTheirPixels)
{
    Canvas c(50, 50);
    c.setPenMode(PenMode::NotXor);
    const Picture before = picture(c);
    c.moveTo(0, 0);
    c.lineTo(49, 49);
    c.rectangle(5, 5, 20, 20);
    EXPECT_EQ(before.pixel(10, 10), white);
    EXPECT_TRUE(before == blank(50, 50));
    EXPECT_FALSE(picture(c) == before);
}

// In not-xor mode an ellipse changes pixels and the same ellipse again puts
// every one back, over a picture of several colours.
TEST(Canvas, NotXorEllipseTogglesExactly)
{
    for (double ratio : {1.0, 1.25, 2.0})
        for (bool filled : {true, false}) {
            SCOPED_TRACE(std::string(filled ? "filled" : "outline") + ", ratio " +
                         std::to_string(ratio));
            Canvas c(120, 90, ratio);
            c.setPenColor(rgb(0, 0, 255));
            c.setPenWidth(3);
            c.setBrushColor(rgb(192, 192, 192));
            c.ellipse(10, 10, 80, 80);
            c.setPenMode(PenMode::NotXor);
            c.setBrushStyle(filled ? BrushStyle::Solid : BrushStyle::Clear);
            c.setPenColor(rgb(255, 0, 0));
            c.setBrushColor(rgb(0, 128, 0));
            const Picture before = picture(c);
            for (int w : {1, 2, 5}) {
                c.setPenWidth(w);
                c.ellipse(30, 5, 110, 61);
                EXPECT_FALSE(picture(c) == before);
                c.ellipse(30, 5, 110, 61);
                EXPECT_TRUE(picture(c) == before) << "width " << w;
            }
        }
}

// The second of two curves is drawn on the first: the picture is the first
// and the second drawn on their own, combined, and the changed region
// covers what the second changed, whether or not it repeats the first.
TEST(Canvas, StrokeDrawnAgainIsToggledExactly)
{
    struct Row
    {
        const char* name;
        Rgb color;
        int width, moved;
    };
    const Row rows[] = {{"the same stroke", 0xFF0000, 5, 0},
                        {"another colour", 0x0000FF, 5, 0},
                        {"another width", 0xFF0000, 4, 0},
                        {"one point moved", 0xFF0000, 5, 1}};
    for (double scale : {1.0, 1.5})
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(scale));
            auto curve = [](Canvas& c, Rgb penColor, int penWidth, int shift) {
                c.setPenColor(penColor);
                c.setPenWidth(penWidth);
                c.moveTo(0, 50);
                for (int x = 1; x <= 200; ++x)
                    c.lineTo(x, 50 + int(std::lround(40 * std::sin(x / 9.0))) +
                                    (x == 120 ? shift : 0));
                c.moveTo(0, 0); // ends the stroke
            };
            auto canvas = [scale] {
                Canvas c(200, 100, scale);
                c.setPenMode(PenMode::NotXor);
                return c;
            };
            Canvas both = canvas(), first = canvas(), second = canvas();
            curve(first, 0xFF0000, 5, 0);
            curve(second, row.color, row.width, row.moved);
            curve(both, 0xFF0000, 5, 0);
            (void)both.takeDirty();
            const Picture afterFirst = picture(both);
            curve(both, row.color, row.width, row.moved);
            const Region dirty = both.takeDirty();

            const Picture a = picture(first), b = picture(second);
            Picture expected = a;
            for (std::size_t i = 0; i < expected.pixels.size(); ++i)
                expected.pixels[i] = (a.pixels[i] ^ b.pixels[i] ^ 0xFFFFFFu) | 0xFF000000u;
            EXPECT_TRUE(picture(both) == expected);
            EXPECT_EQ(CanvasProbe::toggledPixels(both),
                      CanvasProbe::toggledPixels(first) + CanvasProbe::toggledPixels(second));
            for (auto [x, y] : changed(afterFirst, picture(both)))
                EXPECT_TRUE(inRegion(dirty, int(x / scale), int(y / scale)))
                    << "(" << x << ", " << y << ") outside";
        }
}

// A curve drawn as one stroke changes each pixel of the union of its
// segments once, whether it is drawn at once or in two parts with the
// picture asked for in between. The random jumps give joints where two
// steep segments turn back, and flat and steep segments meet.
TEST(Canvas, CurveChangesEachPixelOnce)
{
    const unsigned seed = std::random_device{}();
    for (int width : {1, 3})
        for (double scale : {1.0, 1.25})
            for (int step : {1, 3, 10, -7})
                for (int amplitude : {5, 60, 400}) {
                    SCOPED_TRACE("width " + std::to_string(width) + ", scale " +
                                 std::to_string(scale) + ", step " + std::to_string(step) +
                                 ", amplitude " + std::to_string(amplitude) + ", seed " +
                                 std::to_string(seed));
                    std::mt19937 r(seed);
                    for (int stroke = 0; stroke < 6; ++stroke) {
                        std::vector<Point> points;
                        int x = step > 0 ? randomIn(r, -20, 60) : randomIn(r, 240, 320);
                        points.emplace_back(x, 100 + randomIn(r, -amplitude, amplitude + 1));
                        for (int i = 0; i < 40; ++i) {
                            x += step;
                            points.emplace_back(x, 100 + randomIn(r, -amplitude, amplitude + 1));
                        }
                        auto draw = [&](Canvas& c, bool split) {
                            c.setPenMode(PenMode::NotXor);
                            c.setPenWidth(width);
                            c.moveTo(points[0].x(), points[0].y());
                            for (std::size_t i = 1; i < points.size(); ++i) {
                                c.lineTo(points[i].x(), points[i].y());
                                if (split && i == 1)
                                    (void)c.bits();
                            }
                            c.moveTo(0, 0);
                        };
                        Canvas whole(300, 200, scale), parts(300, 200, scale),
                            unionOfSegments(300, 200, scale);
                        draw(whole, false);
                        draw(parts, true);
                        unionOfSegments.setPenWidth(width);
                        for (std::size_t i = 1; i < points.size(); ++i) {
                            unionOfSegments.moveTo(points[i - 1].x(), points[i - 1].y());
                            unionOfSegments.lineTo(points[i].x(), points[i].y());
                        }
                        EXPECT_TRUE(picture(whole) == picture(unionOfSegments)) << stroke;
                        EXPECT_TRUE(picture(parts) == picture(unionOfSegments)) << stroke;
                    }
                }
}

// An animation draws each phase's strokes again turn after turn; with more
// strokes than the canvas keeps, the oldest are forgotten and stepped anew.
// After every turn of ticks (the figure before removed, the next one drawn)
// the picture is the last figure drawn on its own, and every tick's changed
// region holds every pixel it changed, kept strokes' among them.
TEST(Canvas, MoreStrokesThanAreKeptStayExact)
{
    for (int phases : {30, 700}) { // a turn is kept; a turn is more than is kept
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
            (void)c.takeDirty();
            const Picture before = picture(c);
            figure(c, (tick - 1) % phases);
            figure(c, tick % phases);
            const Region dirty = c.takeDirty();
            for (auto [x, y] : changed(before, picture(c)))
                ASSERT_TRUE(inRegion(dirty, x, y))
                    << "(" << x << ", " << y << ") outside, " << phases << " phases, tick " << tick;
            if (tick % phases == 1 || tick % phases == phases / 2) {
                Canvas fresh = canvas();
                figure(fresh, tick % phases);
                EXPECT_TRUE(picture(c) == picture(fresh)) << phases << " phases, tick " << tick;
            }
        }
    }
}
