/*
 * Fits a container's controls to the text they show by moving and resizing its direct children.
 * Each pass goes back to the geometry recorded on the first one, so growth never adds up from one
 * language to the next. Controls that are too small then grow and push their neighbours right or
 * down. Mirroring for right-to-left languages is a separate last step, since the fitting reckons
 * left to right and the flip needs the container's final width.
 */
#include "platform/textfit.h"

#include "language/translate.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <climits>

int neededWidth(QWidget* control)
{
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        // The title with the room the style keeps around it, and each button inside.
        int need =
            box->fontMetrics().horizontalAdvance(box->title()) + 2 * box->fontMetrics().height();
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            need = std::max(need, b->x() + b->sizeHint().width() + box->fontMetrics().height() / 2);
        return need;
    }
    return control->sizeHint().width();
}

// The widgets are held as plain pointers, so they must outlive this object.
TextFit::TextFit(QWidget* container, std::vector<QWidget*> texts)
    : m_container(container), m_texts(std::move(texts))
{
}

QSize TextFit::apply()
{
    const auto children = m_container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<QAbstractButton*> inBoxes; // a group box's buttons
    for (QWidget* t : m_texts)
        if (auto* box = qobject_cast<QGroupBox*>(t))
            for (QAbstractButton* b :
                 box->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
                inBoxes.push_back(b);
    // Recorded once, so the first call must find the layout as designed and not mirrored.
    if (m_designed.empty()) {
        for (QWidget* w : children)
            m_designed[w] = w->geometry();
        for (QWidget* b : inBoxes)
            m_designed[b] = b->geometry();
    }
    for (auto& [w, designed] : m_designed)
        w->setGeometry(designed);
    // The restored geometry is unmirrored, so a later unmirror() must not flip it again.
    m_mirroredAt = -1;
    const QRect before = m_container->childrenRect();
    // German keeps its designed layout, but for a label whose glyphs would
    // be cut (a font a pixel wider than the designed one).
    const bool german = language::current() == language::german;
    // The group boxes' buttons keep their places; their width follows their text.
    if (!german)
        for (QAbstractButton* b : inBoxes)
            b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
    std::vector<QWidget*> order = m_texts;
    // Left to right, so that a control already pushed by its left neighbour is measured where it
    // now stands.
    std::sort(order.begin(), order.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    for (QWidget* t : order) {
        const QRect was = t->geometry();
        auto* label = qobject_cast<QLabel*>(t);
        if (german && !(label && !label->wordWrap()))
            continue;
        if (label && label->wordWrap()) {
            const int lacking = label->heightForWidth(label->width()) - label->height();
            if (lacking <= 0)
                continue;
            t->resize(t->width(), t->height() + lacking);
            // Only what starts below the label and overlaps it across moves down; a column beside
            // it stays.
            for (QWidget* w : children)
                if (w != t && w->y() >= was.bottom() && w->x() < was.right() &&
                    w->geometry().right() > was.x())
                    w->move(w->x(), w->y() + lacking);
            continue;
        }
        const int ink = label ? label->fontMetrics().boundingRect(label->text()).width() + 1 : 0;
        const int lacking = (german ? ink : std::max(ink, neededWidth(t))) - t->width();
        if (lacking <= 0)
            continue;
        t->resize(t->width() + lacking, t->height());
        // What lies right of it in its row moves together, as far as it must
        // for a small gap after the text.
        std::vector<QWidget*> row;
        int nearest = INT_MAX;
        for (QWidget* w : children)
            if (w != t && w->x() >= was.right() - 1 && w->y() < was.bottom() &&
                w->geometry().bottom() > was.y()) {
                row.push_back(w);
                nearest = std::min(nearest, w->x());
            }
        const int gap = german ? 0 : std::max(2, t->fontMetrics().height() / 5);
        // One shift for the whole row keeps its spacing. A text grown to end at 79 with a gap of 3
        // and the nearest neighbour at 64 gives 79 + 1 + 3 - 64 = 19, so that neighbour lands at
        // 83.
        const int by = row.empty() ? 0 : std::max(0, t->geometry().right() + 1 + gap - nearest);
        for (QWidget* w : row)
            w->move(w->x() + by, w->y());
    }
    const QRect after = m_container->childrenRect();
    return QSize(std::max(0, after.right() - before.right()),
                 std::max(0, after.bottom() - before.bottom()));
}

// Its own inverse at the same width: in 300, a control at 10 that is 50 wide goes to 240, and a
// second flip brings it back to 10.
void TextFit::flip(int width)
{
    for (QWidget* w : m_container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->move(width - w->x() - w->width(), w->y());
        if (qobject_cast<QGroupBox*>(w))
            for (QWidget* b : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                b->move(w->width() - b->x() - b->width(), b->y());
    }
}

void TextFit::mirror()
{
    unmirror();
    if (m_container->layoutDirection() != Qt::RightToLeft)
        return;
    m_mirroredAt = m_container->width();
    flip(m_mirroredAt);
}

void TextFit::unmirror()
{
    if (m_mirroredAt < 0)
        return;
    // Uses the width of the flip being undone, as the container may have been resized since.
    flip(m_mirroredAt);
    m_mirroredAt = -1;
}
