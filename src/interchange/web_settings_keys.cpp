/*
 * Writes the web dialog's values to their [FTP], [HTML] and [JAVA] keys: the two switches as
 * booleans, some paths quoted and the rest plain. Only the listed array elements are written:
 * iBmpPath[1], source[0], outPath[0], and iHtml and iPath at 1 and 2.
 */
#include "interchange/web_settings_keys.h"

namespace sorvi {

void WriteWebSettingsKeys(const DialogOwnedSettings& d, IniFile& ini) {
  ini.WriteBool("FTP", "Auto", d.ftpAuto);
  ini.WriteBool("FTP", "UseTime", d.ftpUseTime);
  ini.WriteQuoted("HTML", "GixConv", d.gixConv);
  ini.WriteQuoted("JAVA", "OutPathAp", d.javaOutPathAp);
  ini.WriteQuoted("HTML", "i_BmpPath02", d.iBmpPath[1]);
  ini.WriteQuoted("HTML", "source01", d.source[0]);
  ini.WriteQuoted("HTML", "OutPath01", d.outPath[0]);
  ini.WriteString("HTML", "i_html02", d.iHtml[1]);
  ini.WriteString("HTML", "i_html03", d.iHtml[2]);
  ini.WriteString("HTML", "i_Path02", d.iPath[1]);
  ini.WriteString("HTML", "i_Path03", d.iPath[2]);
}

}  // namespace sorvi
