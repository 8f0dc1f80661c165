#include "base/turkish_order.h"

#include <algorithm>
#include <array>

namespace vemor::turkish_order {
namespace {

constexpr int kTableSize = 0x180;

constexpr std::array<int, kTableSize> makeWeights() {
  std::array<int, kTableSize> t{};
  for (int i = 0; i < kTableSize; ++i) t[i] = i < 0x80 ? i : 0x10000 + i;
  const char16_t upper[] = {u'A', u'B', u'C', 0x00C7, u'D', u'E', u'F', u'G', 0x011E, u'H',
                            u'I', 0x0130, u'J', u'K', u'L', u'M', u'N', u'O', 0x00D6, u'P',
                            u'Q', u'R', u'S', 0x015E, u'T', u'U', 0x00DC, u'V', u'W', u'X',
                            u'Y', u'Z'};
  const char16_t lower[] = {u'a', u'b', u'c', 0x00E7, u'd', u'e', u'f', u'g', 0x011F, u'h',
                            0x0131, u'i', u'j', u'k', u'l', u'm', u'n', u'o', 0x00F6, u'p',
                            u'q', u'r', u's', 0x015F, u't', u'u', 0x00FC, u'v', u'w', u'x',
                            u'y', u'z'};
  for (int k = 0; k < 32; ++k) {
    t[upper[k]] = 0x1000 + k;
    t[lower[k]] = 0x1000 + k;
  }
  return t;
}

// Made at compile time: nothing to set up when the extension is loaded, no guard on each call.
constexpr std::array<int, kTableSize> kWeights = makeWeights();

int weight(char16_t c) { return c < kTableSize ? kWeights[c] : 0x10000 + c; }

// Next code point of UTF-8 text; a malformed byte stands for itself.
char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
  const unsigned char c = *p++;
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
  return cp;
}

int weight32(char32_t c) { return c < 0x10000 ? weight(static_cast<char16_t>(c)) : 0x20000 + c; }

}  // namespace

int compareUtf16(const char16_t* a, std::ptrdiff_t aLen, const char16_t* b, std::ptrdiff_t bLen) {
  const std::ptrdiff_t n = std::min(aLen, bLen);
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const int wa = weight(a[i]);
    const int wb = weight(b[i]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (aLen == bLen) return 0;
  return aLen < bLen ? -1 : 1;
}

int compareUtf8(const char* a, std::ptrdiff_t aLen, const char* b, std::ptrdiff_t bLen) {
  auto* pa = reinterpret_cast<const unsigned char*>(a);
  auto* pb = reinterpret_cast<const unsigned char*>(b);
  const unsigned char* ea = pa + aLen;
  const unsigned char* eb = pb + bLen;
  // Keys of an index often share a long head ("ÖĞRENCİ ..."): equal bytes weigh the same, so
  // the head is skipped at once, back to where a character starts in both texts.
  std::ptrdiff_t i = 0;
  const std::ptrdiff_t n = std::min(aLen, bLen);
  while (i < n && pa[i] == pb[i]) ++i;
  if (i == aLen && i == bLen) return 0;
  const auto inside = [](const unsigned char* p, std::ptrdiff_t len, std::ptrdiff_t at) {
    return at < len && (p[at] & 0xC0) == 0x80;
  };
  while (i > 0 && (inside(pa, aLen, i) || inside(pb, bLen, i))) --i;
  pa += i;
  pb += i;
  while (pa < ea && pb < eb) {
    if (*pa == *pb && *pa < 0x80) {
      ++pa;
      ++pb;
      continue;
    }
    const int wa = weight32(nextCodePoint(pa, ea));
    const int wb = weight32(nextCodePoint(pb, eb));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (pa == ea && pb == eb) return 0;
  return pa == ea ? -1 : 1;
}

}  // namespace vemor::turkish_order
