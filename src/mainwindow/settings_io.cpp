/*
 * Reads and writes Settings in the INI file by walking every key through a SettingsVisitor. The
 * Visit functions fix each key's section, name and order in one place. Reader fills each field
 * from the file and passes the field's current value as the fallback, and Writer writes the fields
 * back, so one walk serves both directions. ReadSettings then derives the keys that depend on
 * others and repairs the diagram texts. SettingsFile loads, changes and saves the file on disk.
 */
#include "mainwindow/settings_io.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "model/sjis.h"

namespace sorvi {

namespace {

// Builds key names such as Recent3. twoDigits pads 1 to 9 with a zero, so ("html", 1, true) gives
// html01; 10 and above get no pad.
std::string Numbered(std::string_view prefix, int n, bool twoDigits = false) {
  std::string key(prefix);
  if (twoDigits && n < 10) key += '0';
  return key + std::to_string(n);
}

// These calls run in the order the keys are written. The last argument of Text asks for quoted
// writing, which only LastKifFile and the Recent keys use.
void VisitShogi(ShogiSettings& s, SettingsVisitor& v) {
  constexpr std::string_view kS = "Shogi";
  v.Text(kS, "Drive", s.drive, false);
  v.Text(kS, "Koma", s.koma, false);
  v.Bool(kS, "Onsei", s.onsei);
  v.Bool(kS, "Volquen", s.volquen);
  v.Bool(kS, "Yomiage", s.yomiage);
  v.Bool(kS, "YomiWait", s.yomiWait);
  v.Bool(kS, "AutoCom", s.autoCom);
  v.Bool(kS, "ComWait", s.comWait);
  v.Bool(kS, "TimeDisp", s.timeDisp);
  v.Bool(kS, "WarekiDisp", s.warekiDisp);
  v.Bool(kS, "Multi", s.multi);
  v.Bool(kS, "Smooth", s.smooth);
  v.Bool(kS, "Save", s.save);
  v.Int(kS, "VoiceType", s.voiceType);
  v.Int(kS, "KsOrder", s.ksOrder);
  v.Int(kS, "Speed", s.speed);
  v.Int(kS, "TumeTesu", s.tumeTesu);
  v.Int(kS, "LastKifMode", s.lastKifMode);
  v.Text(kS, "LastKifFile", s.lastKifFile, true);
  v.Text(kS, "LastKkmFile", s.lastKkmFile, false);
  v.Int(kS, "LastKkmPage", s.lastKkmPage);
  v.Text(kS, "DatPath", s.datPath, false);
  v.Bool(kS, "DateUp", s.dateUp);
  // Recent1 to Recent10 map to recent[0] to recent[9].
  for (int i = 0; i < kRecentFileCount; ++i)
    v.Text(kS, Numbered("Recent", i + 1), s.recent[i], true);
}

void VisitForm(FormSettings& f, SettingsVisitor& v) {
  constexpr std::string_view kF = "Form";
  v.Int(kF, "Left", f.left);
  v.Int(kF, "Top", f.top);
  v.Int(kF, "ComLeft", f.comLeft);
  v.Int(kF, "ComTop", f.comTop);
  v.Bool(kF, "Comment", f.comment);
  v.Bool(kF, "DateType", f.dateType);
  v.Bool(kF, "WinType", f.winType);
  v.Int(kF, "WebLeft", f.webLeft);
  v.Int(kF, "WebTop", f.webTop);
  v.Int(kF, "WebWidth", f.webWidth);
  v.Int(kF, "WebHeight", f.webHeight);
  v.Int(kF, "Color", f.color);
  for (int i = 0; i < 4; ++i) v.Int(kF, Numbered("KsTopRow", i + 1), f.ksTopRow[i]);
  v.Bool(kF, "FitWindow", f.fitWindow);
}

// The three sections differ only in spelling. Most keys are in Btimap, MKChar is in Bitmap and
// KmGaiji is in BtiMap, so each key must stay in its own section to match existing files.
void VisitDiagram(DiagramSettings& d, SettingsVisitor& v) {
  constexpr std::string_view kB = "Btimap";
  v.Int(kB, "Size", d.size);
  v.Int(kB, "Color", d.color);
  v.Int(kB, "TitleNo", d.titleNo);
  v.Int(kB, "TitleNo2", d.titleNo2);
  v.Int(kB, "TNameNo", d.tNameNo);
  v.Int(kB, "BmpZoom", d.bmpZoom);
  v.Int(kB, "MtKoma", d.mtKoma);
  v.Int(kB, "MKDisp", d.mkDisp);
  for (int i = 0; i < 6; ++i) v.Text(kB, Numbered("Title", i + 1), d.titles[i], false);
  v.Text(kB, "TNameS", d.tNameS, false);
  v.Text(kB, "TNameG", d.tNameG, false);
  v.Text(kB, "MNameS", d.mNameS, false);
  v.Text(kB, "MNameG", d.mNameG, false);
  v.Text("Bitmap", "MKChar", d.mkChar, false);
  v.Bool("BtiMap", "KmGaiji", d.kmGaiji);
}

void VisitSearch(SearchSettings& k, SettingsVisitor& v) {
  constexpr std::string_view kK = "Kensaku";
  v.Int(kK, "KsMode", k.ksMode);
  v.Int(kK, "Sente", k.sente);
  v.Int(kK, "Gote", k.gote);
  v.Int(kK, "Sorvi", k.sorvi);
  v.Int(kK, "Sorvi2", k.sorvi2);
  v.Int(kK, "Senkei", k.senkei);
  v.Int(kK, "Shohai", k.shohai);
  v.Int(kK, "Teai", k.teai);
  v.Int(kK, "FromYY", k.fromYY);
  v.Int(kK, "FromMM", k.fromMM);
  v.Int(kK, "ToYY", k.toYY);
  v.Int(kK, "ToMM", k.toMM);
}

void VisitDetailSearch(DetailSearchSettings& d, SettingsVisitor& v) {
  constexpr std::string_view kK = "Kensaku2";
  // Each row key is the prefix, an underscore and a two-digit number, from Kishi1_01 to Kishi1_09
  // for the first list.
  const auto rows = [&](std::string_view prefix, DetailSearchSettings::Rows& texts) {
    for (int i = 0; i < kKensaku2Rows; ++i) {
      v.Text(kK, Numbered(std::string(prefix) + "_", i + 1, true), texts[i], false);
    }
  };
  rows("Kishi1", d.kishi1);
  rows("Kishi2", d.kishi2);
  rows("Sorvi", d.sorvi);
  rows("Place", d.place);
  rows("Kiroku", d.kiroku);
  rows("Bikou", d.bikou);
  v.Text(kK, "Rating1F", d.rating1F, false);
  v.Text(kK, "Rating1T", d.rating1T, false);
  v.Text(kK, "Rating2F", d.rating2F, false);
  v.Text(kK, "Rating2T", d.rating2T, false);
  v.Bool(kK, "Rating1", d.rating1);
  v.Bool(kK, "Rating2", d.rating2);
}

// These keys are visited only for kDialogOwned, so the exit write never touches them; ReadSettings
// still reads them.
void VisitDialogOwned(DialogOwnedSettings& d, SettingsVisitor& v) {
  v.Bool("Import", "SubFldr", d.subFldr);
  v.Bool("Export", "Kakinoki", d.kakinoki);
  v.Bool("FTP", "Func", d.ftpFunc);
  v.Bool("FTP", "UseTime", d.ftpUseTime);
  v.Bool("FTP", "Auto", d.ftpAuto);
  v.Text("Tool", "Editor", d.editor, false);
  for (int i = 0; i < 5; ++i)
    v.Text("i_mode01", Numbered("html", i + 1, true), d.iModeHtml[i], false);
  constexpr std::string_view kH = "HTML";
  for (int i = 0; i < 3; ++i) v.Text(kH, Numbered("i_html", i + 1, true), d.iHtml[i], false);
  for (int i = 0; i < 3; ++i) v.Text(kH, Numbered("i_Path", i + 1, true), d.iPath[i], false);
  for (int i = 0; i < 2; ++i) v.Text(kH, Numbered("i_BmpPath", i + 1, true), d.iBmpPath[i], false);
  v.Text(kH, "GixConv", d.gixConv, false);
  for (int i = 0; i < 3; ++i) v.Text(kH, Numbered("source", i + 1, true), d.source[i], false);
  for (int i = 0; i < 3; ++i) v.Text(kH, Numbered("OutPath", i + 1, true), d.outPath[i], false);
  v.Int(kH, "i_BmpSize02", d.iBmpSize02);
  v.Text(kH, "KifTime", d.kifTime, false);
  v.Text("JAVA", "source", d.javaSource, false);
  v.Text("JAVA", "OutPath", d.javaOutPath, false);
  v.Text("JAVA", "OutPathAp", d.javaOutPathAp, false);
  v.Text("JAVA", "OutPathE", d.javaOutPathE, false);
}

class Reader : public SettingsVisitor {
 public:
  explicit Reader(const IniFile& ini) : ini_(ini) {}
  void Int(std::string_view section, std::string_view key, int& field) override {
    field = ini_.ReadInteger(section, key, field);
  }
  void Bool(std::string_view section, std::string_view key, bool& field) override {
    field = ini_.ReadBool(section, key, field);
  }
  // The quoting flag matters only when writing and is ignored here.
  void Text(std::string_view section, std::string_view key, std::string& field, bool) override {
    field = ini_.ReadString(section, key, field);
  }

 private:
  const IniFile& ini_;
};

// Writes each field as it stands. The non-const references come from the visitor interface, and
// nothing here changes them.
class Writer : public SettingsVisitor {
 public:
  explicit Writer(IniFile& ini) : ini_(ini) {}
  void Int(std::string_view section, std::string_view key, int& field) override {
    ini_.WriteInteger(section, key, field);
  }
  void Bool(std::string_view section, std::string_view key, bool& field) override {
    ini_.WriteBool(section, key, field);
  }
  void Text(std::string_view section, std::string_view key, std::string& field,
            bool quoted) override {
    if (quoted) {
      ini_.WriteQuoted(section, key, field);
    } else {
      ini_.WriteString(section, key, field);
    }
  }

 private:
  IniFile& ini_;
};

// Earlier builds wrote the diagram texts' defaults as UTF-8 into an otherwise Shift-JIS
// file. Such a value is valid UTF-8 with multi-byte characters, which Shift-JIS text of
// these keys practically never is (its lead and trail bytes break UTF-8's patterns), so
// it is converted back; anything else is kept as it stands.
void RepairUtf8Text(std::string& text) {
  // Pure ASCII is the same in both encodings and is left alone. Otherwise a text that Utf8ToSjis
  // converts is replaced, and a text it returns nothing for is kept as read.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return;
  if (std::optional<std::string> sjis = Utf8ToSjis(text)) text = std::move(*sjis);
}

// Only the six titles and the two hand names are repaired; these are the fields whose defaults
// hold non-ASCII text.
void RepairUtf8DiagramTexts(DiagramSettings& d) {
  for (std::string& title : d.titles) RepairUtf8Text(title);
  RepairUtf8Text(d.mNameS);
  RepairUtf8Text(d.mNameG);
}

}  // namespace

// kDialogOwned visits only the dialog keys; any other group visits the five groups saved at exit,
// in file order.
void VisitSettings(Settings& settings, SettingsGroup group, SettingsVisitor& visitor) {
  if (group == SettingsGroup::kDialogOwned) {
    VisitDialogOwned(settings.dialogs, visitor);
    return;
  }
  VisitShogi(settings.shogi, visitor);
  VisitForm(settings.form, visitor);
  VisitDiagram(settings.diagram, visitor);
  VisitSearch(settings.search, visitor);
  VisitDetailSearch(settings.detail, visitor);
}

Settings ReadSettings(const IniFile& ini) {
  Settings settings;
  Reader reader(ini);
  // Both groups are read, because the dialog-owned keys are needed from start-up even though only
  // their dialogs write them.
  VisitSettings(settings, SettingsGroup::kSavedAtExit, reader);
  VisitSettings(settings, SettingsGroup::kDialogOwned, reader);
  // These derived defaults must run after reading so they use the Left and Top actually read. With
  // Left 2 and no ComLeft key, ComLeft becomes 12.
  if (!ini.Value("Form", "ComLeft")) settings.form.comLeft = settings.form.left + 10;
  if (!ini.Value("Form", "ComTop")) settings.form.comTop = settings.form.top + 32;
  // The rating flags start off whatever the file holds.
  settings.detail.rating1 = false;
  settings.detail.rating2 = false;
  // The repair runs after every read field is in place, so each caller of ReadSettings gets the
  // diagram texts in Shift-JIS.
  RepairUtf8DiagramTexts(settings.diagram);
  return settings;
}

void WriteExitSettings(const Settings& settings, IniFile& ini) {
  Settings copy = settings;  // the visitor takes fields by reference
  Writer writer(ini);
  // Only the exit group is written; the dialog-owned keys in `ini` are not touched here.
  VisitSettings(copy, SettingsGroup::kSavedAtExit, writer);
}

// Writes only TimeDisp, WarekiDisp and Multi, leaving every other key in `ini` as it is.
void WriteEnvironmentKeys(const Settings& settings, IniFile& ini) {
  ini.WriteBool("Shogi", "TimeDisp", settings.shogi.timeDisp);
  ini.WriteBool("Shogi", "WarekiDisp", settings.shogi.warekiDisp);
  ini.WriteBool("Shogi", "Multi", settings.shogi.multi);
}

Settings SettingsFile::Read() const {
  // A missing or unreadable file gives an empty IniFile, so each field keeps its built-in default,
  // with ComLeft and ComTop derived from Left and Top.
  return ReadSettings(IniFile::Load(path_).value_or(IniFile{}));
}

bool SettingsFile::Update(const std::function<void(IniFile&)>& change) const {
  // The file is loaded again for every change, so keys that `change` does not touch stay as the
  // file has them. The result is false when the file exists but cannot be loaded, or when saving
  // fails.
  std::optional<IniFile> ini = IniFile::Load(path_);
  if (!ini) {
    // A file that exists but cannot be read must not be replaced by our keys alone.
    std::error_code ec;
    // An error while testing existence counts as a refusal too, since the file might exist. Only a
    // file known to be absent starts from an empty IniFile.
    if (std::filesystem::exists(path_, ec) || ec) return false;
    ini.emplace();
  }
  change(*ini);
  return ini->Save(path_);
}

}  // namespace sorvi
