#include "platform/translations.h"

#include "language/translate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

bool installQtTranslations(QCoreApplication& app, const std::string& code)
{
    static QTranslator* installed = nullptr;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    const QLocale locale = code == language::german   ? QLocale(QLocale::German, QLocale::Germany)
                           : code == language::pseudo ? QLocale(QLocale::English)
                                                      : QLocale(QString::fromStdString(code));
    QLocale::setDefault(locale);
    // The windows' direction follows the language; set here, not left to
    // what Qt's own catalogue says, so that it holds for every language.
    QGuiApplication::setLayoutDirection(language::rightToLeft() ? Qt::RightToLeft
                                                                : Qt::LeftToRight);
    if (locale.language() == QLocale::English)
        return true; // Qt's own texts
    auto* translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

std::string startLanguage(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A "--lang" at the very end has no value and is passed over; the first usable argument
        // wins.
        if (a == "--lang" && i + 1 < arguments.size())
            return language::chosenFor({arguments[i + 1]});
        if (a.rfind("--lang=", 0) == 0)
            return language::chosenFor({a.substr(7)});
    }
    const auto variable = [](const char* name) {
        // getenv gives null for an unset variable, from which a string_view must not be built.
        const char* value = std::getenv(name);
        return std::string_view(value ? value : "");
    };
    return language::systemLanguage(variable("LANGUAGE"), variable("LC_ALL"),
                                    variable("LC_MESSAGES"), variable("LANG"));
}
