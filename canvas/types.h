// The plain value types of the drawing: points, sizes, rectangles whose right
// and bottom edges are the last pixels inside them, colours as 0xAARRGGBB,
// and regions as lists of rectangles. Free of any toolkit, so that the same
// drawing code runs in every front-end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

using Rgb = std::uint32_t; // 0xAARRGGBB

constexpr Rgb rgb(int r, int g, int b)
{
    return 0xFF000000u | (Rgb(r & 0xFF) << 16) | (Rgb(g & 0xFF) << 8) | Rgb(b & 0xFF);
}
constexpr int redOf(Rgb c)
{
    return int((c >> 16) & 0xFF);
}
constexpr int greenOf(Rgb c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Rgb c)
{
    return int(c & 0xFF);
}

class Point
{
public:
    constexpr Point() = default;
    constexpr Point(int x, int y) : m_x(x), m_y(y) {}
    constexpr int x() const { return m_x; }
    constexpr int y() const { return m_y; }
    constexpr bool isNull() const { return m_x == 0 && m_y == 0; }
    constexpr void setX(int x) { m_x = x; }
    constexpr void setY(int y) { m_y = y; }
    constexpr Point& operator+=(Point p)
    {
        m_x += p.m_x;
        m_y += p.m_y;
        return *this;
    }
    constexpr Point& operator-=(Point p)
    {
        m_x -= p.m_x;
        m_y -= p.m_y;
        return *this;
    }
    friend constexpr Point operator+(Point a, Point b) { return a += b; }
    friend constexpr Point operator-(Point a, Point b) { return a -= b; }
    friend constexpr Point operator-(Point a) { return Point(-a.m_x, -a.m_y); }
    friend constexpr bool operator==(Point, Point) = default;

private:
    int m_x = 0, m_y = 0;
};

class Size
{
public:
    constexpr Size() = default;
    constexpr Size(int w, int h) : m_w(w), m_h(h) {}
    constexpr int width() const { return m_w; }
    constexpr int height() const { return m_h; }
    constexpr bool isEmpty() const { return m_w <= 0 || m_h <= 0; }
    friend constexpr bool operator==(Size, Size) = default;

private:
    int m_w = -1, m_h = -1;
};

// Left, top, right and bottom are pixels inside the rectangle: a rectangle at
// (0, 0) of width 10 has right() 9. Empty when right < left or bottom < top.
class Rect
{
public:
    constexpr Rect() = default;
    constexpr Rect(int x, int y, int w, int h) : m_x1(x), m_y1(y), m_x2(x + w - 1), m_y2(y + h - 1)
    {
    }
    constexpr Rect(Point topLeft, Point bottomRight)
        : m_x1(topLeft.x()), m_y1(topLeft.y()), m_x2(bottomRight.x()), m_y2(bottomRight.y())
    {
    }
    constexpr int left() const { return m_x1; }
    constexpr int top() const { return m_y1; }
    constexpr int right() const { return m_x2; }
    constexpr int bottom() const { return m_y2; }
    constexpr int x() const { return m_x1; }
    constexpr int y() const { return m_y1; }
    constexpr int width() const { return m_x2 - m_x1 + 1; }
    constexpr int height() const { return m_y2 - m_y1 + 1; }
    constexpr Point topLeft() const { return Point(m_x1, m_y1); }
    constexpr Size size() const { return Size(width(), height()); }
    constexpr bool isEmpty() const { return m_x2 < m_x1 || m_y2 < m_y1; }
    constexpr bool contains(int x, int y) const
    {
        return x >= m_x1 && x <= m_x2 && y >= m_y1 && y <= m_y2;
    }
    constexpr bool contains(Point p) const { return contains(p.x(), p.y()); }
    constexpr Rect intersected(const Rect& r) const
    {
        if (isEmpty() || r.isEmpty())
            return Rect();
        Rect i;
        i.m_x1 = std::max(m_x1, r.m_x1);
        i.m_y1 = std::max(m_y1, r.m_y1);
        i.m_x2 = std::min(m_x2, r.m_x2);
        i.m_y2 = std::min(m_y2, r.m_y2);
        return i.isEmpty() ? Rect() : i;
    }
    constexpr Rect operator&(const Rect& r) const { return intersected(r); }
    constexpr Rect translated(Point d) const
    {
        return Rect(Point(m_x1 + d.x(), m_y1 + d.y()), Point(m_x2 + d.x(), m_y2 + d.y()));
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

private:
    int m_x1 = 0, m_y1 = 0, m_x2 = -1, m_y2 = -1;
};

// Rectangles that do not overlap, row by row and left to right in a row.
using Region = std::vector<Rect>;
