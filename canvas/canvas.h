// The drawing canvas: a retained image with a pen (colour, width, copy or not-xor
// mode), a brush, a current position and the four drawing operations the
// diagram needs. Lines are rasterised here, not by QPainter, so that toggling
// in not-xor mode is exact and a run of lineTo calls covers each pixel once.
#pragma once

#include "canvas/changedregion.h"
#include "canvas/keptstrokes.h"
#include "canvas/strokepixels.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <vector>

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
        Rectangle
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
    const QImage& image();

    void setPenColor(QRgb color);
    void setPenWidth(int width);
    void setPenMode(PenMode mode);
    void setBrushColor(QRgb color);
    void setBrushStyle(BrushStyle style);
    QRgb penColor() const { return m_penColor; }
    int penWidth() const { return m_penWidth; }
    PenMode penMode() const { return m_penMode; }

    void moveTo(int x, int y);
    void lineTo(int x, int y);
    // Both take the bounding rectangle from (x1, y1) up to, not including, (x2, y2).
    void ellipse(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);

    // Every operation is appended to the recorder while one is set.
    void setRecorder(std::vector<CanvasOp>* recorder) { m_recorder = recorder; }

    // Called once when the first pixel changes after the last takeDirty().
    void setChangeListener(std::function<void()> listener) { m_onChange = std::move(listener); }
    // The region changed since the last call, in drawing pixels, and forget it.
    QRegion takeDirty();

private:
    friend struct CanvasProbe; // what tests and benchmarks look at, in canvas/canvasprobe.h

    void record(CanvasOp::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0)
    {
        if (m_recorder)
            m_recorder->push_back({kind, a, b, c, d});
    }
    // The pixels, for writing: the one way to them, so that a copy of the
    // image handed out earlier keeps its own.
    QRgb* pixels() { return reinterpret_cast<QRgb*>(m_image.bits()); }
    DevicePoint toDevice(QPoint p) const;
    // A line between two points of the drawing.
    void segment(QPoint from, QPoint to, bool joinsPrevious = false);
    void markChanged(const QRect& device);
    void notifyChange();

    // The stroke: a moveTo and the lineTo calls after it.
    void endStroke();
    void stepPending();
    void togglePending(bool strokeEnds, bool coveredOnce = false,
                       std::vector<Run>* changed = nullptr);
    void showPending();
    bool onlyJointsRepeat() const;

    QImage m_image;
    int m_logicalW = 0;
    int m_logicalH = 0;
    double m_scale = 1.0;

    QRgb m_penColor = qRgb(0, 0, 0);
    QRgb m_xorMask = 0;
    int m_penWidth = 1;
    int m_deviceWidth = 1; // of the runs, in device pixels
    PenMode m_penMode = PenMode::Copy;
    QRgb m_brushColor = qRgb(255, 255, 255);
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QPoint m_pos;

    // The points of the stroke drawn in not-xor mode; its segments are
    // stepped when it ends or the image is needed.
    std::vector<QPoint> m_strokePoints;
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
    std::function<void()> m_onChange;
};
