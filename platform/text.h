// The program's texts as Qt's strings, in the language in force (a QObject's
// own tr() is Qt's catalogue, not ours).
#pragma once

#include "language/translate.h"

#include <QString>

inline QString qtr(const char* german)
{
    return QString::fromStdString(tr(german));
}
inline QString qtrc(const char* context, const char* german)
{
    return QString::fromStdString(trc(context, german));
}
