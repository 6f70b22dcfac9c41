// The operation buttons: 25 function codes, each with a normal and a pressed face.
#pragma once

#include <QImage>
#include <QString>

namespace sorvi::artwork {

// 2 columns (normal, pressed) x 25 rows (function code) of faces of the given size.
// The 256-colour variant is the same picture with fewer colours.
QImage ButtonSheet(int faceWidth, int faceHeight, const QString& family);

}  // namespace sorvi::artwork
