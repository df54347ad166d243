/*
 * Converts between UTF-16 text and Windows-1252 bytes, one unit at a time. One table serves both
 * directions: decode() indexes it by byte and encodeOne() searches it by character.
 */
#include "platform/codepage.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80..0x9F differ from Latin-1; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  // The position gives the byte: U+20AC is at index 0 and becomes 0x80, U+0178 at index 31 becomes
  // 0x9F.
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c && c != 0)
      return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

QString decode(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0x80 && b < 0xA0) {
      const char16_t mapped = kHighControls[b - 0x80];
      // An undefined byte keeps its value: 0x81 becomes U+0081.
      text.append(QChar(mapped ? mapped : char16_t(b)));
    } else {
      text.append(QChar(char16_t(b)));
    }
  }
  return text;
}

QByteArray encode(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  // Works on UTF-16 units, so a surrogate pair yields two "?".
  for (QChar c : text)
    bytes.append(encodeOne(c.unicode()));
  return bytes;
}

}  // namespace cp1252
