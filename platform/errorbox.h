// The standard error box and the guard that keeps exceptions out of Qt's
// event loop: a handler that can fail runs inside guarded(), and what it
// throws is shown to the user, after which the program goes on.
#pragma once

#include "platform/text.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

// The application's title, caption of every error box.
inline constexpr const char* applicationTitle = "Pendelbild";

// The box for the message with a full stop, a stop icon, an OK button and
// the application's title as caption; the message is plain text.
std::unique_ptr<QMessageBox> makeErrorBox(const QString& message, QWidget* parent = nullptr);
// Shows that box, modal.
void showErrorBox(const QString& message);

// Replaces how errors are reported (tests capture the message); an empty
// function restores the error box.
void setErrorReporter(std::function<void(const QString&)> reporter);
void reportError(const QString& message);

// Runs the handler and reports any exception it throws.
template <typename Handler> void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        reportError(QString::fromStdString(error.what()));
    } catch (...) {
        reportError(qtr("Unbekannter Fehler"));
    }
}
