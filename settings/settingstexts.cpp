/*
 * Converts Qt's strings to UTF-8 for the program's own judgePenAndStep().
 */
#include "settings/settingstexts.h"

PenAndStep judgePenAndStep(const QString& pen, const QString& step)
{
    return judgePenAndStep(std::string_view(pen.toStdString()),
                           std::string_view(step.toStdString()));
}
