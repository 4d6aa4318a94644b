#include "platform/translations.h"

#include "language/translate.h"

#include <QCoreApplication>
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
        if (a == "--lang" && i + 1 < arguments.size())
            return language::chosenFor({arguments[i + 1]});
        if (a.rfind("--lang=", 0) == 0)
            return language::chosenFor({a.substr(7)});
    }
    std::vector<std::string> system;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string all = list;
        for (std::size_t from = 0; from <= all.size();) {
            const std::size_t to = std::min(all.find(':', from), all.size());
            system.push_back(all.substr(from, to - from));
            from = to + 1;
        }
    }
    // The first of these that is set names the locale; "C" and "POSIX" are German here.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            system.push_back(value);
            break;
        }
    // gettext ignores LANGUAGE where the locale is "C".
    if (!system.empty() &&
        (system.back() == "C" || system.back() == "POSIX" || system.back().rfind("C.", 0) == 0))
        return language::german;
    return language::chosenFor(system);
}
