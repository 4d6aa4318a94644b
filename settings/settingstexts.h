// What "Übernehmen" makes of the typed pen width and step width, for Qt's
// strings; the rules are the program's (program/settingsrules).
#pragma once

#include "program/settingsrules.h"

#include <QString>

PenAndStep judgePenAndStep(const QString& pen, const QString& step);
