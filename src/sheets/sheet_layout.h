#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vemor {

// The three column plans the layout dialogs keep between runs.
enum class SheetLayoutKind { Sbs, Ygs, Dbs };

QString sheetLayoutFileName(SheetLayoutKind kind);  // DegSBS.ini, DegYGS.ini, DegDBS.ini
int sheetLayoutBoxCount(SheetLayoutKind kind);      // 26, 26, 12

// One field row of a layout dialog: its caption (under "Bitişik"), the index of its caption
// label, its default width and the start column of the preset plan ("&Tarvok Kağıdı").
struct SheetLayoutRow {
  QString caption;
  int labelIndex = 0;
  int width = 0;
  int presetStart = 0;
};
// The rows of each dialog, top to bottom; n = StudentNoWidth (DBS only).
QList<SheetLayoutRow> sheetLayoutRows(SheetLayoutKind kind, int n = 5);
// Those rows by what they hold, in that order.
struct SbsLayoutRow {
  enum : int { Name, Surname, Group, Number, Phone, Identity, Booklet, Turkish, Math, Science, Social,
               Language, Group2, Count };
};
struct YgsLayoutRow {
  enum : int { Name, Surname, Group, Number, Booklet, Department, Identity, Turkish, Math, Social, Science,
               HomePhone, MobilePhone, Count };
};
struct DbsLayoutRow {
  enum : int { Name, Surname, Group, Number, Booklet, Answers, Count };
};
// The widths of rows 0 and 1 under "Ayrı".
int separateNameWidth(SheetLayoutKind kind);
// Captions of the rows as they stand under the name option (row 0 is "Ad" under "Ayrı").
QStringList sheetLayoutCaptions(SheetLayoutKind kind, int nameOption, int n = 5);
// The rows that hold the answers, top to bottom, and the student-number row.
QList<int> sheetLayoutAnswerRows(SheetLayoutKind kind);
// Rows every dialog has at the same place.
constexpr int kNameLayoutRow = SbsLayoutRow::Name, kSurnameLayoutRow = SbsLayoutRow::Surname;
constexpr int kStudentNoLayoutRow = SbsLayoutRow::Number;
static_assert(YgsLayoutRow::Name == kNameLayoutRow && DbsLayoutRow::Name == kNameLayoutRow);
static_assert(YgsLayoutRow::Surname == kSurnameLayoutRow && DbsLayoutRow::Surname == kSurnameLayoutRow);
static_assert(YgsLayoutRow::Number == kStudentNoLayoutRow && DbsLayoutRow::Number == kStudentNoLayoutRow);

// The name option and the start and end boxes of every field row, as the dialog holds them:
// box 2r is the start column of row r, box 2r + 1 its end (texts, as typed).
struct SheetLayout {
  int nameOption = 0;  // 0 "Bitişik" (row 1, the surname, plays no part), 1 "Ayrı"
  QStringList boxes;

  int rowCount() const { return int(boxes.size() / 2); }
  // The numeric value of a box ("21a" counts as 21, an empty box as 0), as a whole number.
  int boxValue(int box) const;
  int start(int row) const { return boxValue(2 * row); }
  int end(int row) const { return boxValue(2 * row + 1); }
  // The characters of `line` from the row's start to its end: fewer when the line ends
  // earlier, none when the start is below 1 or the end below start - 1.
  QString cut(const QString& line, int row) const;
};

QString cutColumns(const QString& line, int start, int end);

// Reads a layout file: line 1 the name option, then one box per line. A missing line gives
// its box the text of the last line read; a missing or empty file gives "Bitişik" and empty
// boxes.
SheetLayout readSheetLayoutFile(const QString& path, int boxCount);

// Why the plan cannot be kept, or nullopt: every box a whole number, not negative, and an end
// not below its start - 1 (a start of 0 marks a field that is not on the sheet). The surname
// row is not looked at under "Bitişik". `rowCaptions` names the rows in the message.
std::optional<QString> checkSheetLayout(const SheetLayout& layout, const QStringList& rowCaptions);

// A plan that would read every line as a blank sheet: "Sütun planı eksik: " and the captions
// of the student-number row when it reads no column and of every answer row when none of them
// reads one, joined by ", "; nullopt when both read something.
std::optional<QString> missingSheetLayoutColumns(SheetLayoutKind kind, const SheetLayout& layout,
                                                 const QStringList& rowCaptions);

// The file's lines: the name option and the numeric value of every box, each in print form
// (" 20 ").
QStringList sheetLayoutFileLines(const SheetLayout& layout);
// Checks the plan, then writes it through a temporary file. False with a message in *error.
bool writeSheetLayoutFile(const QString& path, const SheetLayout& layout,
                          const QStringList& rowCaptions, QString* error);

}  // namespace vemor
