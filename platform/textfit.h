// Room for texts longer than the German ones the windows are laid out for.
// The designed geometry of a window's controls is kept at the first call;
// every call restores it, and outside German widens each named control
// whose text does not fit (moving what lies right of it in its row), and
// lets a wrapped label grow downwards (moving what lies below it). German
// keeps its layout exactly.
#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

#include <map>
#include <vector>

class TextFit
{
public:
    // The container whose direct children are laid out, and those whose text
    // is to fit.
    TextFit(QWidget* container, std::vector<QWidget*> texts);
    // Returns how much the children's extent grew (zero in German). The
    // children are left in the designed direction, left to right.
    QSize apply();
    // For a language written from right to left (the container's layout
    // direction), mirrors the children across the container's width as it
    // is now, and a group box's buttons across the box; else leaves them.
    // Undone by apply, or by unmirror (before the container's width changes).
    void mirror();
    void unmirror();

private:
    void flip(int width);

    QWidget* m_container;
    std::vector<QWidget*> m_texts;
    std::map<QWidget*, QRect> m_designed;
    int m_mirroredAt = -1; // the container's width when mirrored, else -1
};

// The width a control's text needs: a label's or a button's size hint, a
// group box's title and its buttons.
int neededWidth(QWidget* control);
