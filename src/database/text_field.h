// What the record files need of Shift-JIS text beyond model/text_helpers.h (which fills
// and reads the fixed fields: TextToField, BufferToText): where a field cut falls, and
// finding a word only where a character starts. Characters are counted by IsLeadByte.
#pragma once

#include <cstddef>
#include <string_view>

namespace sorvi {

// The length of the longest prefix of `text` of at most `width` bytes that ends on a
// character boundary: the bytes TextToField copies into a field of that width.
std::size_t CutLength(std::string_view text, std::size_t width);

// Byte offset of the first occurrence of `word` in `text` that starts on a character
// boundary, or npos.
std::size_t FindOnCharBoundary(std::string_view text, std::string_view word);

}  // namespace sorvi
