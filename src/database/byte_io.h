// Little-endian field access for the fixed-size database records. Every record is read
// and written through these, so the files stay the same on any host byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace sorvi {

inline std::uint16_t GetU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline void PutU16(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::int8_t GetI8(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::int8_t>(bytes[offset]);
}

inline void PutI8(std::span<std::uint8_t> bytes, std::size_t offset, std::int8_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value);
}

}  // namespace sorvi
