// Outside programs named in the settings (the image converter, the text editor) are
// started directly with an argument list, never through a shell, and only when they
// name an existing executable file.
#pragma once

#include <QString>
#include <QStringList>

namespace sorvi {

bool IsExecutableFile(const QString& program);
// False when the program is not an executable file or could not be started.
bool StartProgram(const QString& program, const QStringList& arguments);

}  // namespace sorvi
