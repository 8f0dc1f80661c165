#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vemor {

// Windows-1254: the code page of the settings files.
QString decodeWindows1254(const QByteArray& bytes);
QByteArray encodeWindows1254(const QString& text);  // unmappable characters become '?'

// DOS code page 857: the code page of optical data files and student lists.
QString decodeCp857(const QByteArray& bytes);
QByteArray encodeCp857(const QString& text);

// The Turkish letters of code page 857 as they look after a Windows-1254 reading, mapped to
// the letters they stand for; every other character stays as it is, so Windows-1254 text
// passes unchanged.
QString convertOemTurkishText(const QString& text);
QByteArray convertOemTurkishBytes(const QByteArray& bytes);

// The bytes of a text that is UTF-8, without its byte-order mark: a text that starts with the
// mark, or that is valid UTF-8 and holds multi-byte sequences, which a code-page text with
// Turkish letters practically never is. Nullopt for any other text (plain ASCII among them).
std::optional<QByteArrayView> utf8Body(QByteArrayView bytes);

// A data-file text field: Windows-1254 reading followed by the Turkish-letter conversion.
inline QString decodeDataFileText(const QByteArray& bytes) {
  return convertOemTurkishText(decodeWindows1254(bytes));
}

}  // namespace vemor
