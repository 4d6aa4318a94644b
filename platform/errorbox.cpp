#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
std::function<void(const QString&)>& reporter()
{
    static std::function<void(const QString&)> instance;
    return instance;
}
} // namespace

void showErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(applicationTitle), message + u'.',
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void setErrorReporter(std::function<void(const QString&)> r) { reporter() = std::move(r); }

void reportError(const QString& message)
{
    if (reporter())
        reporter()(message);
    else
        showErrorBox(message);
}
