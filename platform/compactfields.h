// Small number fields whose value stays readable: the drop-down arrow of a
// combo box and the arrow buttons of a spin field are narrowed to a share of
// the field's height, and a field too narrow for its widest text even then is
// widened by what it lacks.
#pragma once

#include <QString>

class QWidget;

// Narrows the arrows of `field` (a QComboBox or QAbstractSpinBox) and widens
// it, as little as needed, so that `widestText` shows whole.
void makeCompact(QWidget* field, const QString& widestText);
