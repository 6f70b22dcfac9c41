#include "mainwindow/ui/main_window_marks_font.h"

#include <QAction>
#include <QMenu>
#include <cstdlib>

#include "fontreg/marks_font_install.h"
#include "fontreg/ui/marks_font.h"
#include "mainwindow/close_query.h"
#include "model/user_messages.h"

namespace sorvi {

void ConnectMarksFont(QMenu* settings, const std::string& programFolder, UserMessages& messages,
                      Questions& questions) {
  // A missing font is reported by 外字登録 when asked for; until then diagrams draw the
  // marks themselves.
  LoadMarksFont(programFolder);
  QAction* item = settings->findChild<QAction*>(QString::fromLatin1(kMarksFontItem));
  if (item == nullptr) return;
  QObject::connect(item, &QAction::triggered, settings, [programFolder, &messages, &questions] {
    const std::filesystem::path fonts =
        UserFontsFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    InstallMarksFont(programFolder, fonts, messages, questions,
                     [](const std::filesystem::path& folder) { RefreshFontCache(folder); });
  });
}

}  // namespace sorvi
