// The mobile-phone pages of a book's diagram: the bitmap's proposed name from the title,
// the title and hint texts kept in the comment ("%T…", "%H…"), and the page written from
// each template of [i_mode01]. Names are file-system (UTF-8) names unless said otherwise.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/page_template.h"

namespace sorvi {

// A name typed or imported as a bare file name: any folder part ("/" or "\") is dropped,
// so that a title cannot send a file elsewhere; "." and ".." give an empty name.
std::string BareFileName(std::string_view name);

// The bitmap's proposed file name when the title (Shift-JIS) holds ";" among its first
// 11 characters: the part before it + ".bmp", as a bare UTF-8 file name. nullopt when
// there is no ";" there or nothing usable before it.
std::optional<std::string> PhoneBitmapName(std::string_view title);

// The text after "%<letter>" in the comment up to the next "%" (or the end); empty when
// the comment has no such mark.
std::string CommentMarkedText(std::string_view comment, char letter);

// The page's file name for a template: its first "imode_" replaced by the bitmap's stem,
// or the stem put in front when there is none.
std::string PhonePageName(std::string_view templateName, std::string_view bitmapStem);

struct PhonePageResult {
  std::vector<std::string> written;  // paths
  std::vector<std::string> failed;   // paths that could not be written
};

// For each template name (of the settings, in order) that names an existing file in the
// program folder: the template filled and written into `outputFolder`.
PhonePageResult WritePhonePages(const std::vector<std::string>& templateNames,
                                const std::string& programFolder, const std::string& outputFolder,
                                const std::string& bitmapPath, const PageTemplateValues& values);

}  // namespace sorvi
