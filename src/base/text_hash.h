#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <cstring>
#include <utility>

namespace vemor {

// Qt's seeded hash of a text shorter than eight characters takes over 100 ns on processors
// where its AES path switches between SSE and AVX code, and the evaluations look up every
// sheet's number, group and topic code. Such texts are hashed here with a seeded multiply
// and shift mix, as Qt itself hashes short keys on processors without AES; longer texts still
// go to Qt.
inline size_t textHash(QStringView text, size_t seed) noexcept {
  const size_t bytes = size_t(text.size()) * sizeof(char16_t);
  if (bytes >= 16) return qHash(text, seed);
  quint64 words[2] = {0, 0};
  if (bytes > 0) std::memcpy(words, text.utf16(), bytes);  // an empty view may have no data
  const auto mix = [](quint64 h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
  };
  quint64 h = mix(quint64(seed) ^ (bytes * 0x9E3779B97F4A7C15ULL) ^ words[0]);
  h = mix(h ^ words[1]);
  return size_t(h);
}

// A text as a hash key (hashed by textHash); it stands in for the QString wherever one is
// asked for.
struct TextKey {
  QString text;
  TextKey() = default;
  TextKey(const QString& t) : text(t) {}
  TextKey(QString&& t) : text(std::move(t)) {}
  operator const QString&() const { return text; }
  friend bool operator==(const TextKey& a, const TextKey& b) { return a.text == b.text; }
};
inline size_t qHash(const TextKey& key, size_t seed) noexcept { return textHash(key.text, seed); }

// A view of a text kept elsewhere as a hash key, to look up a piece of a line without making
// a text of it.
struct TextViewKey {
  QStringView view;
  TextViewKey() = default;
  TextViewKey(QStringView v) : view(v) {}
  friend bool operator==(const TextViewKey& a, const TextViewKey& b) { return a.view == b.view; }
};
inline size_t qHash(const TextViewKey& key, size_t seed) noexcept { return textHash(key.view, seed); }

template <typename T>
using TextHash = QHash<TextKey, T>;

// Texts that repeat from sheet to sheet (groups, booklets) handed back as one shared copy each,
// for what is held for every sheet until the rows are written.
class SharedTexts {
 public:
  QString operator()(QString text) {
    auto it = seen_.constFind(text);
    if (it == seen_.constEnd()) it = seen_.insert(std::move(text));
    return *it;
  }

 private:
  QSet<QString> seen_;
};

}  // namespace vemor
