#include "platform/spinedit.h"

#include "platform/conversion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <algorithm>

SpinEdit::SpinEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), m_min(minimum), m_max(maximum)
{
    setValue(minimum);
}

int SpinEdit::clamp(long long value) const
{
    return int(std::clamp<long long>(value, m_min, m_max));
}

int SpinEdit::value() const
{
    return parseWholeNumber(text()).value_or(m_min);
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
    setValue(clamp(static_cast<long long>(value()) + steps));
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
    const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        const QChar decimal = QLocale().decimalPoint().at(0);
        for (QChar c : text) {
            if (!(c.unicode() >= '0' && c.unicode() <= '9') && c != u'+' && c != u'-' &&
                c != decimal) {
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
    if (const auto typed = parseWholeNumber(text()); typed && clamp(*typed) != *typed)
        setValue(*typed);
    QAbstractSpinBox::focusOutEvent(event);
}
