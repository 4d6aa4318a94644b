#include "platform/programdialog.h"

#include "platform/errorbox.h"
#include "platform/focusframe.h"
#include "platform/text.h"
#include "platform/windowframe.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

ProgramDialog::ProgramDialog(QWidget* mainWindow, const char* caption, const DesignScale& scale,
                             QSize designSize, Qt::WindowFlags buttons)
    // A dialog of the main window (transient for it): it stays above it as a
    // window of the program does, and a click into the main window does not
    // hide it.
    : QDialog(mainWindow, Qt::Dialog | buttons), m_caption(caption), m_designSize(designSize),
      m_spare(scale(8))
{
    setWindowTitle(qtr(caption));
    setModal(false);
    resize(m_designSize);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);
    setAutoFillBackground(true);
    setFont(scale.font(QStringLiteral("MS Sans Serif"), 13));
}

namespace {
void runOnClick(QPushButton* button, ProgramDialog::Handler onClick)
{
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, onClick = std::move(onClick)] { guarded([&] { onClick(button); }); });
}
} // namespace

QPushButton* ProgramDialog::makeApplyButton(const DesignScale& scale, QRect designed,
                                            Handler onClick)
{
    auto* b =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), qtr("Übernehmen"), this);
    m_apply = b;
    b->setFont(scale.font(QStringLiteral("Arial"), 20));
    b->setGeometry(scale.rect(designed.x(), designed.y(), designed.width(), designed.height()));
    b->setDefault(true);
    b->setAutoDefault(true);
    showFocusFrame(b);
    runOnClick(b, std::move(onClick));
    return b;
}

QPushButton* ProgramDialog::makeCancelButton(const DesignScale& scale, QRect designed,
                                             Handler onClick)
{
    m_cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                               qtr("Abbrechen"), this);
    m_cancel->setFont(scale.font(QStringLiteral("Arial"), 20));
    m_cancel->setGeometry(
        scale.rect(designed.x(), designed.y(), designed.width(), designed.height()));
    // With the focus on it, Enter cancels; anywhere else Enter applies.
    m_cancel->setAutoDefault(true);
    showFocusFrame(m_cancel);
    runOnClick(m_cancel, std::move(onClick));
    return m_cancel;
}

void ProgramDialog::showOnTop()
{
    if (!m_placed) {
        // The number fields complete nothing: an inline completion takes the
        // first Enter for itself while its text is selected (so Enter would
        // not apply), and it would turn a typed "0" into "0,1".
        for (QComboBox* combo : findChildren<QComboBox*>())
            combo->setCompleter(nullptr);
        // The designed size is the outer size, frame included, and the frame
        // is centred on the screen.
        QRect outer(QPoint(), m_designSize);
        if (QScreen* sc = screen())
            outer.moveCenter(sc->geometry().center());
        if (m_fit)
            m_fit->unmirror(); // measured as designed, left to right
        QRect client = outer.marginsRemoved(likelyFrameMargins(this, parentWidget()));
        // Where the frame takes more than the design allowed for (a title bar
        // that Qt draws on Wayland), the client area still holds every control.
        const QRect content = childrenRect();
        const int designedWidth = client.width();
        client.setSize(
            client.size().expandedTo(QSize(content.right() + m_spare, content.bottom() + m_spare)));
        // Wider for a language's longer texts, still centred across.
        client.moveLeft(client.left() - (client.width() - designedWidth) / 2);
        setGeometry(client);
        m_placedClient = client.size();
        m_placed = true;
        if (m_fit)
            m_fit->mirror();
    }
    // A cancel button that had the focus when the dialog was closed stays
    // Enter's button otherwise, and the focus would stay on it.
    if (m_cancel)
        m_cancel->setDefault(false);
    if (m_apply) { // set anew: setting what a button already holds tells the dialog nothing
        m_apply->setDefault(false);
        m_apply->setDefault(true);
    }
    if (m_firstField) { // its text selected, so that typing replaces it
        m_firstField->setFocus(Qt::TabFocusReason);
        if (auto* edit = m_firstField->findChild<QLineEdit*>())
            edit->selectAll();
    }
    show();
    raise();
    activateWindow();
}

void ProgramDialog::retranslate()
{
    retranslateAndFit({});
}

void ProgramDialog::retranslateAndFit(std::vector<QWidget*> texts)
{
    setWindowTitle(qtr(m_caption));
    if (m_apply)
        m_apply->setText(qtr("Übernehmen"));
    if (m_cancel)
        m_cancel->setText(qtr("Abbrechen"));
    for (QWidget* b : {static_cast<QWidget*>(m_apply), static_cast<QWidget*>(m_cancel)})
        if (b)
            texts.push_back(b);
    if (!m_fit)
        m_fit = std::make_unique<TextFit>(this, texts);
    m_fit->apply();
    if (m_placed) { // grown or shrunk about the same centre across
        const QRect content = childrenRect();
        const int before = width();
        resize(m_placedClient.expandedTo(
            QSize(content.right() + m_spare, content.bottom() + m_spare)));
        move(x() - (width() - before) / 2, y());
    }
    m_fit->mirror(); // right to left where the language is written so
}

// The close box and the window menu hide the dialog and keep the edits.
void ProgramDialog::reject()
{
    hide();
}

void ProgramDialog::keyPressEvent(QKeyEvent* event)
{
    if (m_cancel && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
