// The drawing canvas: a retained image with a pen (colour, width, copy or not-xor
// mode), a brush, a current position and the four drawing operations the
// diagram needs. Lines and ellipses are rasterised here, so that toggling in
// not-xor mode is exact, a run of lineTo calls covers each pixel once, and
// every front-end shows the same pixels. The pixels are 32-bit values in the
// byte order the front-end shows without converting them: B, G, R, A (Qt's
// RGB32 on little-endian machines) by default, R, G, B, A (an HTML canvas's
// ImageData) when PENDELBILD_PIXELS_RGBA is defined.
#pragma once

#include "canvas/changedregion.h"
#include "canvas/keptstrokes.h"
#include "canvas/strokepixels.h"
#include "canvas/types.h"

#include <cstdint>
#include <functional>
#include <vector>

// A colour as a pixel of the canvas, and back.
constexpr std::uint32_t pixelOf(Rgb c)
{
#ifdef PENDELBILD_PIXELS_RGBA
    return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
#else
    return c;
#endif
}
constexpr Rgb rgbOfPixel(std::uint32_t p)
{
    return pixelOf(p); // swapping red and blue is its own inverse
}

enum class PenMode { Copy, NotXor };
enum class BrushStyle { Solid, Clear };

// One recorded canvas operation, for tests that check what was drawn rather
// than which pixels changed.
struct CanvasOp
{
    enum Kind {
        PenColor,
        PenWidth,
        PenMode,
        BrushColor,
        BrushStyle,
        MoveTo,
        LineTo,
        Ellipse,
        Rectangle,
        // In a layer only, never on the canvas: a box (a, b)-(c, d), right
        // and bottom exclusive, filled white, slightly transparent, with a
        // thin grey border, under what the layer paints after it.
        Panel
    };
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0;
    bool operator==(const CanvasOp&) const = default;
};

// Coordinates, sizes and pen widths are those of the drawing. On a screen
// with a device pixel ratio the image holds `scale` device pixels for each
// drawing pixel, and lines are rasterised at that resolution.
class Canvas
{
public:
    Canvas(int width, int height, double scale = 1.0);

    int width() const { return m_logicalW; }
    int height() const { return m_logicalH; }
    double scale() const { return m_scale; }
    // The picture in device pixels: deviceWidth() pixels to a row, row after
    // row, in the canvas's byte order; valid until the next drawing call.
    int deviceWidth() const { return m_deviceW; }
    int deviceHeight() const { return m_deviceH; }
    const std::uint32_t* bits();
    // One device pixel's colour.
    Rgb pixel(int x, int y);

    void setPenColor(Rgb color);
    void setPenWidth(int width);
    void setPenMode(PenMode mode);
    void setBrushColor(Rgb color);
    void setBrushStyle(BrushStyle style);
    Rgb penColor() const { return m_penColor; }
    int penWidth() const { return m_penWidth; }
    PenMode penMode() const { return m_penMode; }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // Both take the bounding rectangle from (x1, y1) up to, not including, (x2, y2).
    void ellipse(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);

    // Every operation is appended to the recorder while one is set.
    void setRecorder(std::vector<CanvasOp>* recorder) { m_recorder = recorder; }
    // The same, and nothing drawn: for what only the operations are wanted of.
    void recordOnly(std::vector<CanvasOp>* recorder)
    {
        m_recorder = recorder;
        m_onlyRecording = true;
    }

    // Called once when the first pixel changes after the last takeDirty().
    void setChangeListener(std::function<void()> listener) { m_onChange = std::move(listener); }
    // The region changed since the last call, in drawing pixels, and forget it.
    Region takeDirty();

private:
    friend struct CanvasProbe; // what tests and benchmarks look at, in canvas/canvasprobe.h

    void record(CanvasOp::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0)
    {
        if (m_recorder)
            m_recorder->push_back({kind, a, b, c, d});
    }
    // The pixels, for writing: the one way to them, so that a copy of the
    // image handed out earlier keeps its own.
    std::uint32_t* pixels() { return m_pixels.data(); }
    Rect deviceRect() const { return Rect(0, 0, m_deviceW, m_deviceH); }
    DevicePoint toDevice(Point p) const;
    // A line between two points of the drawing.
    void segment(Point from, Point to, bool joinsPrevious = false);
    void markChanged(const Rect& device);
    void notifyChange();

    // The stroke: a moveTo and the lineTo calls after it.
    void endStroke();
    void stepPending();
    void togglePending(bool strokeEnds, bool coveredOnce = false,
                       std::vector<Run>* changed = nullptr);
    void showPending();
    bool onlyJointsRepeat() const;

    int m_deviceW = 0;
    int m_deviceH = 0;
    std::vector<std::uint32_t> m_pixels;
    int m_logicalW = 0;
    int m_logicalH = 0;
    double m_scale = 1.0;

    Rgb m_penColor = rgb(0, 0, 0);
    std::uint32_t m_xorMask = 0; // of the pen colour, as a pixel
    int m_penWidth = 1;
    int m_deviceWidth = 1; // of the runs, in device pixels
    PenMode m_penMode = PenMode::Copy;
    Rgb m_brushColor = rgb(255, 255, 255);
    BrushStyle m_brushStyle = BrushStyle::Solid;
    Point m_pos;

    // The points of the stroke drawn in not-xor mode; its segments are
    // stepped when it ends or the image is needed.
    std::vector<Point> m_strokePoints;
    std::size_t m_stepped = 0;  // points whose segment to the next is stepped
    int m_strokeSegments = 0;   // stepped inside the image
    bool m_strokeShown = false; // part of the stroke was toggled before it ended
    bool m_lastXMajor = false;  // the axis of the segment stepped last
    StrokePixels m_stroke;
    RunList m_copyRuns; // of a line in copy mode

    KeptStrokes m_kept;
    std::vector<Run> m_keptRuns; // of the stroke being kept, reused
    std::vector<std::uint32_t> m_keptTiles;

    ChangedRegion m_changed;
    bool m_dirty = false;
    std::uint64_t m_toggled = 0; // pixels changed since the canvas was made
    std::vector<CanvasOp>* m_recorder = nullptr;
    bool m_onlyRecording = false;
    std::function<void()> m_onChange;
};
