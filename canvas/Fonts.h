#pragma once

#include <QString>

// Makes the program's faces available: the Windows-compatible faces shipped
// outside the font configuration's search path are registered with Qt, and
// the Windows face names map to installed faces of the same kind.
void registerFaces();

// The family that actually draws text asked for in the named face.
QString drawingFace(const QString& name = QStringLiteral("Tahoma"));
