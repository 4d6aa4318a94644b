#include "platform/errorbox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

namespace {
// Ctrl+C copies the caption and the message, as the standard error boxes of
// classroom desktops do, so that a message can be passed on as text.
class ErrorBox : public QMessageBox
{
public:
    ErrorBox(const QString& message, QWidget* parent)
        : QMessageBox(QMessageBox::Critical, QString::fromUtf8(applicationTitle), message,
                      QMessageBox::Ok, parent)
    {
        // The message holds text the user typed: shown as typed, never read as
        // rich text (which would render markup and load images from paths).
        setTextFormat(Qt::PlainText);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(windowTitle() + u'\n' + text() + u'\n');
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> instance;
    return instance;
}
} // namespace

std::unique_ptr<QMessageBox> makeErrorBox(const QString& message, QWidget* parent)
{
    return std::make_unique<ErrorBox>(message + u'.', parent);
}

void showErrorBox(const QString& message)
{
    makeErrorBox(message, QApplication::activeWindow())->exec();
}

void setErrorReporter(std::function<void(const QString&)> r)
{
    reporter() = std::move(r);
}

void reportError(const QString& message)
{
    if (reporter())
        reporter()(message);
    else
        showErrorBox(message);
}
