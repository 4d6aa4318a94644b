// The look and the key rules the program's modeless dialogs share: a dialog
// of the main window (it stays above it), teal with the designed fonts, an
// apply and a cancel button (Enter applies, Escape cancels, Enter on the
// focused cancel button cancels, the focused button shows a frame), the
// designed size as the outer size centred on the screen at the first
// opening, and the close box hiding the dialog with the edits kept.
#pragma once

#include "platform/designscale.h"

#include <QDialog>

#include <functional>

class QPushButton;

class ProgramDialog : public QDialog
{
    Q_OBJECT
public:
    using Handler = std::function<void(QObject* sender)>;

    ProgramDialog(QWidget* mainWindow, const QString& caption, const DesignScale& scale,
                  QSize designSize, Qt::WindowFlags buttons);

    // Shows the dialog on top with the keyboard focus; the first time placed.
    void showOnTop();

public slots:
    void reject() override;

protected:
    // The two buttons at their designed places; a click runs the handler with
    // the button as sender, its errors shown in the error box.
    QPushButton* makeApplyButton(const DesignScale& scale, QRect designed, Handler onClick);
    QPushButton* makeCancelButton(const DesignScale& scale, QRect designed, Handler onClick);
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* m_cancel = nullptr;
    QSize m_designSize;
    bool m_placed = false;
    int m_spare; // below and right of the lowest and rightmost control
};
