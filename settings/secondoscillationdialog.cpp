#include "settings/secondoscillationdialog.h"

#include "platform/compactfields.h"
#include "platform/conversion.h"
#include "platform/errorbox.h"
#include "platform/spinedit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

std::optional<int> parseAmplitudeTenths(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d+)(?:[,.](\d))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch() || m.captured(1).size() > 2)
        return std::nullopt;
    const int tenths =
        m.captured(1).toInt() * 10 + (m.captured(2).isEmpty() ? 0 : m.captured(2).toInt());
    if (tenths < 1 || tenths > 10)
        return std::nullopt;
    return tenths;
}

namespace {
QString amplitudeText(int tenths)
{
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}
} // namespace

SecondOscillationDialog::SecondOscillationDialog(DiagramState& state, QWidget* mainWindow,
                                                 const DesignScale& scale,
                                                 std::function<void(QObject*, int)> zeichnen)
    : ProgramDialog(mainWindow, QStringLiteral("Zweite Schwingung"), scale,
                    QSize(scale(400), scale(200)),
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_state(state), m_zeichnen(std::move(zeichnen))
{
    QPalette black = palette();
    black.setColor(QPalette::WindowText, Qt::black);
    setPalette(black);
    const QFont label = scale.font(QStringLiteral("Arial"), 20);
    const QFont field = scale.font(QStringLiteral("Arial"), 17);

    LDelta = new QLabel(QString::fromUtf8("Phasendifferenz Δφ in Grad:"), this);
    LDelta->setFont(label);
    LDelta->setGeometry(scale.rect(16, 25, 260, 23));
    EDelta = new SpinEdit(-180, 180, this);
    EDelta->setFont(field);
    EDelta->setGeometry(scale.rect(290, 21, 70, 29));
    makeCompact(EDelta, QStringLiteral("-180"));

    LAmplitude = new QLabel(QStringLiteral("Amplitude (Anteil der ersten):"), this);
    LAmplitude->setFont(label);
    LAmplitude->setGeometry(scale.rect(16, 71, 270, 23));
    CBAmplitude = new QComboBox(this);
    CBAmplitude->setEditable(true);
    CBAmplitude->setInsertPolicy(QComboBox::NoInsert);
    for (int tenths = 1; tenths <= 10; ++tenths)
        CBAmplitude->addItem(amplitudeText(tenths));
    CBAmplitude->setFont(field);
    CBAmplitude->setGeometry(scale.rect(290, 67, 70, 27));
    makeCompact(CBAmplitude, QStringLiteral("1,0"));

    BOK = makeApplyButton(scale, QRect(20, 122, 150, 43),
                          [this](QObject* sender) { BOKClick(sender); });
    BCancel = makeCancelButton(scale, QRect(222, 122, 150, 43),
                               [this](QObject* sender) { BCancelClick(sender); });
    setTabOrder(EDelta, CBAmplitude);
    setTabOrder(CBAmplitude, BOK);
    setTabOrder(BOK, BCancel);

    fillControls();
}

void SecondOscillationDialog::fillControls()
{
    EDelta->setValue(m_state.second.phaseDifference);
    CBAmplitude->setEditText(amplitudeText(m_state.second.amplitudeTenths));
}

void SecondOscillationDialog::fillAndShow()
{
    fillControls();
    showOnTop();
    EDelta->setFocus(Qt::OtherFocusReason); // the first field, as at the first opening
}

void SecondOscillationDialog::BOKClick(QObject* Sender)
{
    const QString typed = CBAmplitude->currentText();
    const std::optional<int> tenths = parseAmplitudeTenths(typed);
    if (!tenths) // refused before anything is removed or changed
        throw UserError(QStringLiteral("'%1' ist als Amplitude nicht möglich: erlaubt sind 0,1 "
                                       "bis 1,0 in Schritten von 0,1")
                            .arg(typed));
    m_zeichnen(Sender, m_state.Phase);
    m_state.second.phaseDifference = EDelta->value();
    m_state.second.amplitudeTenths = *tenths;
    m_zeichnen(Sender, m_state.Phase);
    hide();
}

void SecondOscillationDialog::BCancelClick(QObject*)
{
    fillControls();
    hide();
}
