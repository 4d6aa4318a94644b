// Qt's own standard texts (context menus of edit fields, buttons of message
// boxes, file dialogs) in the program's language, from Qt's translations
// where they are installed, and the language chosen at start.
#pragma once

#include <string>
#include <vector>

class QCoreApplication;

// Installs the translations of Qt's standard texts for a language ("de",
// "en", …; English is Qt's own) in place of those before, and makes it the
// default locale. Returns false where the translations are missing; the
// program then shows Qt's English texts and works as before.
bool installQtTranslations(QCoreApplication& app, const std::string& code);
inline bool installGermanTranslations(QCoreApplication& app)
{
    return installQtTranslations(app, "de");
}

// The language at start: "--lang xx" (or "--lang=xx") among the arguments,
// else the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, in gettext's
// order) where the program has it, else German.
std::string startLanguage(const std::vector<std::string>& arguments);
