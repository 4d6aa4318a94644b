// Push buttons that show the keyboard focus with a dotted frame inside their
// edge, as classroom desktops do, whether the focus came by mouse or keyboard:
// Enter acts on the button that has the focus, so the user must see which.
#pragma once

class QPushButton;

void showFocusFrame(QPushButton* button);
