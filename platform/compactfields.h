// Small number fields whose value stays readable: the drop-down arrow of a
// combo box and the arrow buttons of a spin field are narrowed to a share of
// the field's height, and a field too narrow for its widest text even then is
// widened by what it lacks.
#pragma once

#include <QString>

class QWidget;

class QComboBox;

// Narrows the arrows of `field` (a QComboBox or QAbstractSpinBox) and widens
// it, as little as needed, so that `widestText` shows whole.
void makeCompact(QWidget* field, const QString& widestText);

// Shows `text` in an editable combo box, its list opening on the same value
// where it offers it (not on the first item).
void showInCombo(QComboBox* combo, const QString& text);
