// Qt's own standard texts (context menus of edit fields, buttons of message
// boxes, tooltips) in German, from Qt's translations where they are installed.
#pragma once

class QCoreApplication;

// Installs the German translations of Qt's standard texts and makes German
// the default locale. Returns false where the translations are missing; the
// program then shows Qt's English texts and works as before.
bool installGermanTranslations(QCoreApplication& app);
