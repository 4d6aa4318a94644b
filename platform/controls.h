// The few controls the windows need beyond Qt's own: an image control that
// shows a retained Canvas, a shape control (the ball), a panel with bevels,
// and speed buttons.
#pragma once

#include "canvas/canvas.h"
#include "canvas/layer.h"
#include "platform/canvasimage.h"

#include <QIcon>
#include <QLabel>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

// Shows its Canvas and repaints only the region that changed. The canvas is
// created on first use, white, with the widget's size at that moment.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    Canvas& canvas();
    // Device pixels per drawing pixel of the canvas made on first use; by
    // default the screen's device pixel ratio, so that lines are crisp.
    void setCanvasScale(double scale) { m_canvasScale = scale; }
    // Shows what changed on the canvas at once, not when the loop gets to it.
    void repaintNow();
    // What is painted over the canvas, smooth and in its own colours (the
    // canvas operations and texts of the layer), repainted where it changed.
    void setLayer(Layer layer);
    const Layer& layer() const { return m_layer; }

signals:
    void mouseMoved(int x, int y);
    // A press of the primary button or a finger; moves with it held; its release.
    void pressed(int x, int y, bool touch);
    void draggedTo(int x, int y);
    void released();
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void scheduleUpdate();

    std::unique_ptr<Canvas> m_canvas;
    Layer m_layer;
    Layer m_painted; // the layer thinned for painting
    LayerTextImages m_textImages;
    double m_canvasScale = 0.0;
    bool m_updatePending = false;
};

// A circle filled with a 32-bit colour value and outlined in a fixed colour.
class Shape : public QWidget
{
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);

    std::uint32_t brushValue() const { return m_brush; }
    void setBrushValue(std::uint32_t value);
    QColor fillColor() const;

signals:
    void mousePressed();
    // Moves with the button held after a press, in the parent's coordinates.
    void draggedTo(const QPoint& inParent);
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::uint32_t m_brush;
};

// A panel in the button-face colour with an outer and an inner bevel.
class Panel : public QWidget
{
    Q_OBJECT
public:
    enum class Bevel { None, Raised, Lowered };
    Panel(Bevel outer, Bevel inner, int bevelWidth, QWidget* parent = nullptr);

signals:
    void mouseMoved(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Bevel m_outer;
    Bevel m_inner;
    int m_bevelWidth;
};

// A label that shows its whole text in the space it has: in its base font
// where one line of it fits, else in a smaller font, on two lines (split at
// the gap that leaves the longer line shortest) when that allows a larger
// font; never cut. Given a layout text (the text at its widest), the font and
// the break are decided on that and kept while only the text changes.
// text() is the text as given.
class FittingLabel : public QLabel
{
    Q_OBJECT
public:
    FittingLabel(const QFont& base, QWidget* parent = nullptr);
    void setFittingText(const QString& text, const QString& layout = {});
    // The lines as shown and the size they take.
    const QStringList& lines() const { return m_lines; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    void splitText();

    QFont m_base;
    QString m_layout;
    int m_splitAt = -1; // the gap the text breaks at, or -1 for one line
    QStringList m_lines;
};

// A flat button with a picture and no text that never takes the focus.
QToolButton* makeSpeedButton(QWidget* parent, const QIcon& icon, const QRect& geometry);
