// The look and the key rules the program's modeless dialogs share: a dialog
// of the main window (it stays above it), teal with the designed fonts, an
// apply and a cancel button (Enter applies, Escape cancels, Enter on the
// focused cancel button cancels, the focused button shows a frame), the
// designed size as the outer size centred on the screen at the first
// opening, and the close box hiding the dialog with the edits kept.
#pragma once

#include "platform/designscale.h"
#include "platform/textfit.h"

#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;

class ProgramDialog : public QDialog
{
    Q_OBJECT
public:
    using Handler = std::function<void(QObject* sender)>;

    // caption: the German title, shown in the language in force.
    ProgramDialog(QWidget* mainWindow, const char* caption, const DesignScale& scale,
                  QSize designSize, Qt::WindowFlags buttons);

    // Shows the dialog on top with the keyboard focus in its first field and
    // the apply button as the one Enter presses (whatever had the focus when
    // it was last closed); the first time placed.
    void showOnTop();
    // Every text in the language in force, the controls fitted to them.
    virtual void retranslate();

public slots:
    void reject() override;

protected:
    // The two buttons at their designed places; a click runs the handler with
    // the button as sender, its errors shown in the error box.
    QPushButton* makeApplyButton(const DesignScale& scale, QRect designed, Handler onClick);
    QPushButton* makeCancelButton(const DesignScale& scale, QRect designed, Handler onClick);
    void keyPressEvent(QKeyEvent* event) override;
    // The field that has the focus whenever the dialog opens.
    void setFirstField(QWidget* field) { m_firstField = field; }
    // The title and the two buttons' texts in the language in force, then
    // the controls named here (and the two buttons) fitted to their texts
    // and the dialog grown to hold them.
    void retranslateAndFit(std::vector<QWidget*> texts);

private:
    const char* m_caption;
    QPushButton* m_apply = nullptr;
    std::unique_ptr<TextFit> m_fit;
    QSize m_placedClient; // the client size at the first opening
    QPushButton* m_cancel = nullptr;
    QWidget* m_firstField = nullptr;
    QSize m_designSize;
    bool m_placed = false;
    int m_spare; // below and right of the lowest and rightmost control
};
