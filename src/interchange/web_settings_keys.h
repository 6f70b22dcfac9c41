// The keys the web settings dialog writes to SORVIWIN.INI on OK.
#pragma once

#include "mainwindow/ini_file.h"
#include "mainwindow/settings.h"

namespace sorvi {

// [FTP] Auto and UseTime; [HTML] GixConv, i_BmpPath02, source01, OutPath01 and [JAVA]
// OutPathAp between double quotes; [HTML] i_html02, i_html03, i_Path02, i_Path03 plain.
void WriteWebSettingsKeys(const DialogOwnedSettings& d, IniFile& ini);

}  // namespace sorvi
