/*
 * Defines the column plans of three answer sheet kinds and carries the user's plan between its
 * file, the dialog boxes and the sheet lines. The kind picks the rows, captions and answer rows.
 * SheetLayout keeps the boxes as text, two to a row, and turns them into numbers only when
 * start(), end() or cut() asks. Writing runs checkSheetLayout first, but reading takes the file as
 * it stands, so a plan just read has not been checked.
 */
#include "sheets/sheet_layout.h"

#include <algorithm>

#include "base/files.h"
#include "base/messages.h"
#include "base/numbers.h"

namespace vemor {

QString sheetLayoutFileName(SheetLayoutKind kind) {
  switch (kind) {
    case SheetLayoutKind::Sbs: return QStringLiteral("DegSBS.ini");
    case SheetLayoutKind::Ygs: return QStringLiteral("DegYGS.ini");
    case SheetLayoutKind::Dbs: return QStringLiteral("DegDBS.ini");
  }
  return {};
}

int sheetLayoutBoxCount(SheetLayoutKind kind) { return kind == SheetLayoutKind::Dbs ? 12 : 26; }

// Each preset start is the previous start plus the previous width: for SBS the name takes columns
// 1 to 20, the group 21 to 23, and the number starts at 24. The surname has start 0 because the
// joined name covers it. The starts match sbsSheetRecord, ygsSheetRecord and dbsSheetRecord, so a
// width changed here has to change there too.
QList<SheetLayoutRow> sheetLayoutRows(SheetLayoutKind kind, int n) {
  switch (kind) {
    case SheetLayoutKind::Sbs:
      return {{"Ad Soyad", 3, 20, 1},   {"Soyad", 4, 10, 0},        {"Grup No", 1, 3, 21},
              {"Öğrenci No", 2, 5, 24}, {"Telefon", 5, 10, 29},     {"TC Kimlik No", 6, 11, 39},
              {"Kitapçık", 7, 1, 50},   {"Türkçe", 8, 30, 51},      {"Matematik", 9, 30, 81},
              {"Fen", 10, 30, 111},     {"Sosyal", 11, 30, 141},    {"Yabancı Dil", 12, 30, 171},
              {"Grup 2", 13, 3, 201}};
    case SheetLayoutKind::Ygs:
      return {{"Ad Soyad", 3, 18, 1},    {"Soyad", 4, 9, 0},          {"Grup No", 1, 3, 19},
              {"Öğrenci No", 2, 5, 22},  {"Kitapçık", 5, 1, 27},      {"Bölüm", 6, 1, 28},
              {"TC Kimlik No", 7, 11, 29}, {"Türkçe", 8, 50, 40},     {"Matematik", 9, 50, 90},
              {"Sosyal", 10, 50, 140},   {"Fen", 11, 50, 190},        {"Ev Telefonu", 12, 10, 240},
              {"Cep Telefonu", 13, 10, 250}};
    case SheetLayoutKind::Dbs:
      // With n = 5 the number takes columns 24 to 28, the booklet 29 and the answers 30 to 149.
      return {{"Ad Soyad", 3, 20, 1},  {"Soyad", 4, 10, 0},          {"Grup No", 1, 3, 21},
              {"Öğrenci No", 2, n, 24}, {"Kitapçık Türü", 5, 1, 24 + n}, {"Türkçe", 8, 120, 25 + n}};
  }
  return {};
}

int separateNameWidth(SheetLayoutKind kind) { return kind == SheetLayoutKind::Ygs ? 9 : 10; }

QStringList sheetLayoutCaptions(SheetLayoutKind kind, int nameOption, int n) {
  QStringList out;
  for (const SheetLayoutRow& r : sheetLayoutRows(kind, n)) out << r.caption;
  if (nameOption == 1) out[0] = QStringLiteral("Ad");
  return out;
}

// The order is that of the dialog, so science comes before social for SBS and after it for YGS.
QList<int> sheetLayoutAnswerRows(SheetLayoutKind kind) {
  switch (kind) {
    case SheetLayoutKind::Sbs: {
      using R = SbsLayoutRow;
      return {R::Turkish, R::Math, R::Science, R::Social, R::Language};
    }
    case SheetLayoutKind::Ygs: {
      using R = YgsLayoutRow;
      return {R::Turkish, R::Math, R::Social, R::Science};
    }
    case SheetLayoutKind::Dbs: return {DbsLayoutRow::Answers};
  }
  return {};
}

int SheetLayout::boxValue(int box) const {
  // value() gives an empty text for an index past the list. The limits below keep the result in 16
  // bits: a box of 40000 counts as 32767.
  const double v = roundHalfEven(numericValue(boxes.value(box)));
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return int(v);
}

QString cutColumns(const QString& line, int start, int end) {
  // An end of start - 1 passes and gives length 0. An end of start - 2 would give -1, which mid()
  // takes as the whole rest of the line.
  if (start < 1 || end < start - 1 || start - 1 >= line.size()) return {};
  return line.mid(start - 1, end - start + 1);
}

QString SheetLayout::cut(const QString& line, int row) const {
  return cutColumns(line, start(row), end(row));
}

SheetLayout readSheetLayoutFile(const QString& path, int boxCount) {
  SheetLayout l;
  const QStringList lines = readWindows1254Lines(path).value_or(QStringList());
  // Filled before the early return, so that an empty file still gives a layout with all its rows.
  for (int i = 0; i < boxCount; ++i) l.boxes << QString();
  if (lines.isEmpty()) return l;
  l.nameOption = roundHalfEven(numericValue(lines[0])) == 1 ? 1 : 0;
  // With three lines in the file, box 0 takes the second and every later box the third.
  QString held = lines[0];
  for (int i = 0; i < boxCount; ++i) {
    if (i + 1 < lines.size()) held = lines[i + 1];
    l.boxes[i] = held.trimmed();
  }
  return l;
}

std::optional<QString> checkSheetLayout(const SheetLayout& layout,
                                        const QStringList& rowCaptions) {
  QStringList bad;
  for (int r = 0; r < layout.rowCount(); ++r) {
    if (r == 1 && layout.nameOption == 0) continue;
    qint64 v[2] = {0, 0};
    bool ok = true;
    for (int k = 0; k < 2; ++k) {
      // An empty box leaves v[k] at 0 and so counts as column 0, not as an error.
      const QString t = layout.boxes[2 * r + k].trimmed();
      if (!t.isEmpty() && !parseWholeNumber(t, 0, 32767, &v[k])) ok = false;
    }
    // A start of 24 accepts an end of 23, a field of no width, but not 22.
    if (ok && v[0] >= 1 && v[1] < v[0] - 1) ok = false;
    if (!ok) bad << QStringLiteral("\"%1\"").arg(rowCaptions.value(r, QString::number(r + 1)));
  }
  if (bad.isEmpty()) return std::nullopt;
  return QStringLiteral("Şu satırların sütun değerleri geçersiz: %1.").arg(bad.join(", ")) +
         kLineBreak +
         QStringLiteral("Başlangıç ve bitiş 0 ya da daha büyük tam sayı olmalıdır; bitiş "
                        "başlangıçtan önce olamaz (başlangıcı 0 olan alan kağıtta yoktur).");
}

std::optional<QString> missingSheetLayoutColumns(SheetLayoutKind kind, const SheetLayout& layout,
                                                 const QStringList& rowCaptions) {
  // Stricter than checkSheetLayout: at least one column must be covered, so 24 to 23 does not
  // count as read.
  const auto reads = [&](int r) {
    return r < layout.rowCount() && layout.start(r) >= 1 && layout.end(r) >= layout.start(r);
  };
  QStringList empty;
  if (!reads(kStudentNoLayoutRow)) empty << rowCaptions.value(kStudentNoLayoutRow);
  const QList<int> answers = sheetLayoutAnswerRows(kind);
  if (std::none_of(answers.begin(), answers.end(), reads))
    for (int r : answers) empty << rowCaptions.value(r);
  if (empty.isEmpty()) return std::nullopt;
  return QStringLiteral("Sütun planı eksik: ") + empty.join(QStringLiteral(", "));
}

QStringList sheetLayoutFileLines(const SheetLayout& layout) {
  QStringList lines;
  lines << countText(QVariant(double(layout.nameOption == 1 ? 1 : 0))) + u' ';
  for (const QString& box : layout.boxes) lines << countText(QVariant(numericValue(box))) + u' ';
  return lines;
}

bool writeSheetLayoutFile(const QString& path, const SheetLayout& layout,
                          const QStringList& rowCaptions, QString* error) {
  if (auto why = checkSheetLayout(layout, rowCaptions)) {
    if (error) *error = *why;
    return false;
  }
  return writeWindows1254Lines(path, sheetLayoutFileLines(layout), error);
}

}  // namespace vemor
