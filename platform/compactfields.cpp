#include "platform/compactfields.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOptionComplex>

#include <algorithm>

namespace {
// What a QLineEdit keeps free left and right of its text.
constexpr int lineEditMargin = 2;

// The style in use, with arrows two fifths as wide as the field is high.
class NarrowArrowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const QRect r = option->rect;
        const int arrow = std::max(8, r.height() * 2 / 5);
        const int frame = 1;
        if (control == CC_ComboBox) {
            if (sub == SC_ComboBoxArrow)
                return QRect(r.right() - arrow + 1, r.top(), arrow, r.height());
            if (sub == SC_ComboBoxEditField)
                return QRect(r.left() + frame, r.top() + frame, r.width() - arrow - 2 * frame,
                             r.height() - 2 * frame);
        }
        if (control == CC_SpinBox) {
            const int half = r.height() / 2;
            if (sub == SC_SpinBoxUp)
                return QRect(r.right() - arrow + 1, r.top(), arrow, half);
            if (sub == SC_SpinBoxDown)
                return QRect(r.right() - arrow + 1, r.top() + half, arrow, r.height() - half);
            if (sub == SC_SpinBoxEditField)
                return QRect(r.left() + frame, r.top() + frame, r.width() - arrow - 2 * frame,
                             r.height() - 2 * frame);
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
};

QLineEdit* editOf(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field))
        return combo->lineEdit();
    return field->findChild<QLineEdit*>();
}

// The edit area of a field of the given width, as its style lays it out.
QRect editArea(QWidget* field, int width)
{
    const bool combo = qobject_cast<QComboBox*>(field);
    QStyleOptionComplex option;
    option.initFrom(field);
    option.rect = QRect(0, 0, width, field->height());
    return field->style()->subControlRect(
        combo ? QStyle::CC_ComboBox : QStyle::CC_SpinBox, &option,
        combo ? QStyle::SC_ComboBoxEditField : QStyle::SC_SpinBoxEditField, field);
}

// The width a text needs in the field's edit control, the cursor included.
int neededTextWidth(QWidget* field, const QString& text)
{
    const QLineEdit* edit = editOf(field);
    return edit ? edit->fontMetrics().horizontalAdvance(text) + 1 : 0;
}
} // namespace

void makeCompact(QWidget* field, const QString& widestText)
{
    auto* style = new NarrowArrowStyle(); // a proxy of the application's style
    style->setParent(field);
    field->setStyle(style);
    const int room = editArea(field, field->width()).width() - 2 * lineEditMargin;
    const int lacking = neededTextWidth(field, widestText) - room;
    if (lacking > 0)
        field->resize(field->width() + lacking, field->height());
}

void showInCombo(QComboBox* combo, const QString& text)
{
    if (const int offered = combo->findText(text, Qt::MatchExactly); offered >= 0)
        combo->setCurrentIndex(offered);
    combo->setEditText(text);
}
