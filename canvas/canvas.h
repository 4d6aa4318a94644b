// The drawing canvas: a retained image with a pen (colour, width, copy or not-xor
// mode), a brush, a current position and the four drawing operations the
// diagram needs. Lines are rasterised here, not by QPainter, so that toggling
// in not-xor mode is exact and a run of lineTo calls covers each pixel once.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include "canvas/changedregion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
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
    void forgetKeptStrokes();
    std::uint64_t toggledPixels();

    void record(CanvasOp::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0)
    {
        if (m_recorder)
            m_recorder->push_back({kind, a, b, c, d});
    }
    void newStroke();
    void detach();
    void prepareSeen();
    // A line between two points of the drawing, in device pixels.
    void segment(QPoint from, QPoint to, bool joinsPrevious = false);
    // The device pixel at the centre of a drawing pixel.
    std::int64_t toDevice(std::int64_t v) const
    {
        return m_scale == 1.0 ? v : std::int64_t(std::floor(double(v) * m_scale + m_scale / 2));
    }
    template <PenMode Mode, bool XMajor>
    void run(std::int64_t us, std::int64_t ue, std::int64_t v, std::int64_t q, std::int64_t r,
             std::int64_t den, int stepQ, std::int64_t stepR, int w, int before, bool whole);
    void markDirty(int x0, int y0, int x1, int y1); // device pixels, inclusive, inside the image
    void notifyChange()
    {
        if (!m_dirty)
            firstChange();
    }
    void firstChange();

    QImage m_image;
    QRgb* m_bits = nullptr;
    int m_w = 0; // device pixels
    int m_h = 0;
    int m_logicalW = 0;
    int m_logicalH = 0;
    double m_scale = 1.0;
    QRgb m_penColor = qRgb(0, 0, 0);
    int m_penWidth = 1;
    int m_deviceWidth = 1; // of the runs, in device pixels
    PenMode m_penMode = PenMode::Copy;
    QRgb m_brushColor = qRgb(255, 255, 255);
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QPoint m_pos;

    // A pixel is changed at most once per stroke (one moveTo and the lineTo
    // calls after it): m_seen has a bit for every pixel the stroke changed,
    // cleared along the stroke's runs when it ends. One bit a pixel keeps
    // this small enough to stay in the processor's cache.
    std::vector<std::uint64_t> m_seen;

    // The runs of pixels of the stroke. They are collected first and toggled
    // together when the stroke ends or the image is needed, so that the
    // memory of the runs ahead can be fetched while the current one is
    // toggled: the rows of a steep curve lie far apart, and fetching them one
    // after the other would leave the processor waiting.
    struct Run
    {
        Run() {} // left unset: the vector of runs is grown, then written
        Run(std::uint32_t i, std::uint32_t n, bool v) : index(i), count(n), vertical(v) {}
        std::uint32_t index;
        std::uint32_t count : 31;
        std::uint32_t vertical : 1;
    };
    // A growing array of runs that leaves new runs unset until written.
    class RunList
    {
    public:
        std::size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        void clear() { m_size = 0; }
        const Run& operator[](std::size_t i) const { return m_data[i]; }
        Run& operator[](std::size_t i) { return m_data[i]; }
        const Run* begin() const { return m_data.get(); }
        const Run* end() const { return m_data.get() + m_size; }
        // Room for n more runs, to be written by the caller.
        Run* grow(std::size_t n)
        {
            if (m_size + n > m_capacity) {
                const std::size_t capacity = std::max(m_size + n, 2 * m_capacity);
                std::unique_ptr<Run[]> data(new Run[capacity]);
                std::copy(begin(), end(), data.get());
                m_data = std::move(data);
                m_capacity = capacity;
            }
            Run* first = m_data.get() + m_size;
            m_size += n;
            return first;
        }

    private:
        std::unique_ptr<Run[]> m_data;
        std::size_t m_size = 0, m_capacity = 0;
    };
    RunList m_runs;            // of the stroke
    std::size_t m_flushed = 0; // how many of them are toggled
    int m_strokeSegments = 0;
    void flushRuns(bool strokeEnds);
    void showPending();

    // The points of the stroke drawn in not-xor mode; its segments are
    // stepped when it ends or the image is needed.
    std::vector<QPoint> m_strokePoints;
    std::size_t m_rasterized = 0; // points whose segment to the next is stepped
    bool m_strokeShown = false;   // part of the stroke was toggled before it ended
    void rasterizePending();
    bool m_onlyJointsRepeat = false; // the stroke being stepped needs no bits
    bool m_lastXMajor = false;       // the axis of the segment stepped last
    bool onlyJointsRepeat() const;

    // Strokes drawn before, with the runs of pixels they changed. Every change
    // of the picture removes the figure drawn before, with the same strokes,
    // and an animation draws the same figures turn after turn; such a stroke
    // is toggled from here, without stepping its segments again.
    struct KeptStroke
    {
        QRgb mask = 0;
        int width = 0;
        std::vector<QPoint> points;
        std::vector<Run> runs;
        std::vector<std::uint32_t> tiles; // of the changed region
        std::uint64_t pixels = 0;
        std::uint64_t used = 0;
    };
    // A running animation comes back to the same phases turn after turn, so
    // the strokes of a whole turn are kept, as many as fit into the budget of
    // three times the memory of the picture; the one used longest ago goes
    // first.
    std::size_t m_keptBudget = 0; // bytes
    static constexpr std::size_t keptMost = 1024;
    std::vector<KeptStroke> m_kept;
    std::vector<std::uint64_t> m_keptHashes; // of m_kept, looked through for a stroke
    std::size_t m_keptBytes = 0;
    static std::size_t bytesOf(const KeptStroke& kept);
    std::uint64_t m_keptClock = 0;
    bool m_keep = false; // the stroke being toggled is being kept
    std::vector<Run> m_changedRuns;
    std::vector<std::uint32_t> m_keepTiles;
    std::uint64_t strokeHash() const;
    bool replayKept(std::uint64_t hash);
    void keepStroke(std::uint64_t hash);
    QRgb m_xorMask = 0;
    QRgb m_copyPixel = 0;

    std::uint64_t m_toggled = 0;
    ChangedRegion m_changed; // in drawing pixels
    bool m_dirty = false;
    std::vector<CanvasOp>* m_recorder = nullptr;
    std::function<void()> m_onChange;
};
