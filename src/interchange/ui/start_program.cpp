/*
 * Starts a program named in the settings only when it is an existing executable file, detached, by
 * its absolute path, with the given arguments.
 */
#include "interchange/ui/start_program.h"

#include <QFileInfo>
#include <QProcess>

namespace sorvi {

bool IsExecutableFile(const QString& program) {
  const QFileInfo info(program);
  return !program.isEmpty() && info.isFile() && info.isExecutable();
}

bool StartProgram(const QString& program, const QStringList& arguments) {
  if (!IsExecutableFile(program)) return false;
  return QProcess::startDetached(QFileInfo(program).absoluteFilePath(), arguments);
}

}  // namespace sorvi
