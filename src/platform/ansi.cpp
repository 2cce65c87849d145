/*
 * Converts between UTF-16 text and Windows-1252 bytes. Both directions use kSpecials, where a
 * character's position plus 0x80 is its byte.
 */
#include "platform/ansi.h"

#include <string_view>

namespace selvanix {
namespace {

// The code page differs from Latin-1 only in these 32 bytes.
constexpr char16_t kFirstSpecialByte = 0x80;
// The five bytes without a character stand for themselves, which keeps the later positions right.
constexpr std::u16string_view kSpecials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(kSpecials.size() == 32);

bool IsSpecialByte(char16_t code) {
  return code >= kFirstSpecialByte && code < kFirstSpecialByte + kSpecials.size();
}

char AnsiByte(char16_t code) {
  // U+0080 to U+009F go through the table too: U+0081 is found and kept, U+0080 is not and becomes
  // "?".
  if (code <= 0xFF && !IsSpecialByte(code)) return static_cast<char>(code);
  const std::size_t index = kSpecials.find(code);
  return index == std::u16string_view::npos ? '?' : static_cast<char>(kFirstSpecialByte + index);
}

}  // namespace

QString FromAnsi(QByteArrayView bytes) {
  QString text = QString::fromLatin1(bytes);
  for (QChar& c : text) {
    if (IsSpecialByte(c.unicode())) c = kSpecials[c.unicode() - kFirstSpecialByte];
  }
  return text;
}

QByteArray ToAnsi(QStringView text) {
  QByteArray bytes(text.size(), Qt::Uninitialized);
  char* next = bytes.data();
  for (const QChar c : text) *next++ = AnsiByte(c.unicode());
  return bytes;
}

}  // namespace selvanix
