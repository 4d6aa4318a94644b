// The drawing as a picture for worksheets: an image of what the screen shows
// below the header (for the clipboard and PNG files), and a PDF page that
// draws the same scene as vector lines, printable at any size.
#pragma once

#include <QImage>
#include <QString>

class TMainForm;

// The drawing as it is on screen, ball included, without the header bar.
QImage drawingPicture(TMainForm& form);
// Writes the picture to `path`: a PDF when the name ends in .pdf, otherwise a
// PNG. The file is written whole or not at all; a failure throws a UserError
// naming the path and the reason.
void savePicture(TMainForm& form, const QString& path);
