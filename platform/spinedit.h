// A spin edit as classroom programs know it: typed text is kept as it is
// until the field loses the focus, only then is a value outside the range
// replaced by the nearer bound; reading a text that is not a whole number
// gives the minimum, without a message.
#pragma once

#include <QAbstractSpinBox>

class SpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    SpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    // The text as a whole number, or the minimum.
    int value() const;
    // Shows the value limited to the range.
    void setValue(int value);
    // Replaces the text as typing would, without any check.
    void setText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int clamp(long long value) const;
    int m_min;
    int m_max;
};
