/*
 * The line edit's text is the only store of the value: reading it, stepping it and leaving the
 * field each parse that text anew against m_min and m_max. Keys are filtered in keyPressEvent, the
 * range is enforced in focusOutEvent, and validate accepts everything in between.
 */
#include "platform/spinedit.h"

#include "language/translate.h"
#include "program/wholenumber.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), m_min(minimum), m_max(maximum)
{
    setValue(minimum);
}

// Needs m_min <= m_max, as std::clamp is undefined otherwise. With a range of 1 to 20, 35 becomes
// 20.
int SpinEdit::clamp(long long value) const
{
    return int(std::clamp<long long>(value, m_min, m_max));
}

int SpinEdit::value() const
{
    return spinEditValue(text().toStdString(), m_min);
}

void SpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(clamp(value)));
}

void SpinEdit::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void SpinEdit::stepBy(int steps)
{
    setValue(spinEditStepped(text().toStdString(), m_min, m_max, steps));
    // Selected, so that the next digit typed replaces the number.
    selectAll();
}

// Every text is kept: the field checks keys as they are typed and the range
// only when it loses the focus.
QValidator::State SpinEdit::validate(QString&, int&) const
{
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Arrows, Backspace and Ctrl or Alt combinations are not filtered and reach the base class.
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        for (const char32_t c : text.toUcs4()) {
            if (!spinEditTakes(c, language::decimalSign())) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    // Corrected before the base class runs, as that emits editingFinished and its receivers should
    // read the final text.
    const QString left = QString::fromStdString(spinEditLeft(text().toStdString(), m_min, m_max));
    if (left != text())
        lineEdit()->setText(left);
    QAbstractSpinBox::focusOutEvent(event);
}
