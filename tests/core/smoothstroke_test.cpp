// The smooth line laid over pixels: the pen's width and its smooth edge,
// joins no darker than the line, the same pixels whatever the clip, and
// nothing outside it.
#include "canvas/smoothstroke.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr Rgb blue = 0xFF0000FFu;

struct Image
{
    int w, h;
    std::vector<std::uint32_t> px;
    Image(int width, int height) : w(width), h(height), px(std::size_t(width) * height, white) {}
    StrokeTarget target() { return {px.data(), w, h, w}; }
    std::uint32_t at(int x, int y) const { return px[std::size_t(y) * w + x]; }
    // The pen's share of a pixel laid over white: how much red went.
    int share(int x, int y) const { return 255 - int((at(x, y) >> 16) & 0xFF); }
};

std::vector<Rect> whole(const Image& i)
{
    return {Rect(0, 0, i.w, i.h)};
}

std::vector<StrokePoint> wave(int width)
{
    std::vector<StrokePoint> p;
    for (int x = 2; x < width - 2; x += 3)
        p.push_back({x + 0.5, 40.5 + 30 * std::sin(x / 17.0)});
    return p;
}
} // namespace

// A horizontal line through pixel centres, pen 5: two rows each side full,
// none beyond; pen 1: its own row only; a pen of 4 (edges on pixel centres)
// shares the rows at its edge half and half.
TEST(SmoothStroke, PenWidthAndEdge)
{
    struct Case
    {
        double pen;
        std::vector<int> shares; // rows 10 (the line) to 14
    } cases[] = {{5, {255, 255, 255, 0, 0}}, {1, {255, 0, 0, 0, 0}}, {4, {255, 255, 128, 0, 0}}};
    for (const Case& c : cases) {
        Image img(60, 30);
        strokeSmooth(img.target(), {{10.5, 10.5}, {50.5, 10.5}}, c.pen, blue, whole(img));
        for (int dy = 0; dy < 5; ++dy) {
            EXPECT_EQ(img.share(30, 10 + dy), c.shares[std::size_t(dy)])
                << "pen " << c.pen << " row +" << dy;
            EXPECT_EQ(img.share(30, 10 - dy), c.shares[std::size_t(dy)])
                << "pen " << c.pen << " row -" << dy;
        }
        EXPECT_EQ(img.at(30, 10), blue) << "the middle is the pen's colour";
        EXPECT_EQ(img.share(5, 10), 0) << "round ends, no further than the pen";
        EXPECT_GT(img.share(10, 10), 0);
    }
}

// Where pieces meet (a sharp bend), a pixel takes the larger of their
// shares, never both: the line through the bend equals the darker of its
// two pieces, pixel for pixel.
TEST(SmoothStroke, JoinsNoDarkerThanTheLine)
{
    const StrokePoint a{10.5, 50.5}, b{40.2, 12.7}, c{70.5, 48.5};
    Image both(80, 64), first(80, 64), second(80, 64);
    strokeSmooth(both.target(), {a, b, c}, 7, blue, whole(both));
    strokeSmooth(first.target(), {a, b}, 7, blue, whole(first));
    strokeSmooth(second.target(), {b, c}, 7, blue, whole(second));
    int overlap = 0;
    for (int y = 0; y < both.h; ++y)
        for (int x = 0; x < both.w; ++x) {
            ASSERT_EQ(both.share(x, y), std::max(first.share(x, y), second.share(x, y)))
                << x << "," << y;
            overlap += first.share(x, y) > 0 && second.share(x, y) > 0;
        }
    EXPECT_GT(overlap, 20) << "the pieces do overlap at the bend";
}

// The clip in tiles of any size gives the same pixels as no clip, and
// nothing is laid outside it; the alpha of an opaque picture stays whole.
TEST(SmoothStroke, SamePixelsWhateverTheClip)
{
    Image free(200, 80);
    strokeSmooth(free.target(), wave(200), 5, blue, whole(free));
    for (int tile : {1, 7, 32}) {
        Image tiled(200, 80), half(200, 80);
        std::vector<Rect> tiles, left;
        for (int y = 0; y < 80; y += tile)
            for (int x = 0; x < 200; x += tile) {
                const Rect t = Rect(x, y, tile, tile) & Rect(0, 0, 200, 80);
                tiles.push_back(t);
                if (x < 100)
                    left.push_back(t);
            }
        strokeSmooth(tiled.target(), wave(200), 5, blue, tiles);
        strokeSmooth(half.target(), wave(200), 5, blue, left);
        EXPECT_EQ(tiled.px, free.px) << "tiles of " << tile;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) {
                const int leftEdge = (100 + tile - 1) / tile * tile; // tiles reach past 100
                ASSERT_EQ(half.at(x, y), x < leftEdge ? free.at(x, y) : white) << x << "," << y;
                ASSERT_EQ(free.at(x, y) >> 24, 0xFFu);
            }
    }
}
