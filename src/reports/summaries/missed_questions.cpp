/*
 * Turns the choices and typed numbers of the missed-question panels into list requests, and writes
 * a DBS workbook for a range of questions. The request builders check the question first, then
 * fill in the answer and key fields that belong to the exam type or the chosen lesson or section.
 * The workbook export fetches the result rows once and goes through them again for each question.
 * Both ways read numbers with leadingNumber, but a single question out of range is refused while a
 * range is cut to fit.
 */
#include "reports/summaries/missed_questions.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <QFileInfo>

#include "base/app_state.h"
#include "reports/lists/list_exports.h"
#include "reports/preview_descriptor.h"
#include "reports/spreadsheet/workbook_writer.h"

namespace vemor {

namespace {

constexpr int kDbsQuestions = 120;

// The leading number of a text: blanks skipped, digits with at most one decimal point, up to
// the first character that cannot continue it; 0 without one. `whole` tells whether it has
// no fraction.
double leadingNumber(const QString& text, bool* whole = nullptr) {
  // No sign is accepted, so "-5" stops at once and reads as 0.
  int i = 0;
  while (i < text.size() && text.at(i) == u' ') ++i;
  QString digits;
  bool point = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0 to 9.
    if (c.isDigit() && c.unicode() < 128) digits += c;
    else if (c == u'.' && !point) {
      // A second point ends the number: "1.2.3" reads as 1.2.
      point = true;
      digits += c;
    } else
      break;
  }
  // Without digits the conversion yields 0, which also counts as whole, so callers have to check
  // the range themselves.
  const double v = digits.toDouble();
  if (whole) *whole = v == std::floor(v);
  return v;
}

QString subtitle(const QString& lead, int question) {
  return lead + QStringLiteral("   ") + QString::number(question);
}

}  // namespace

std::optional<int> questionOfText(const QString& text, int last) {
  bool whole = false;
  const double v = leadingNumber(text, &whole);
  // Compared as a double before the cast, so a very long number is refused here instead of
  // overflowing the int.
  if (!whole || v < 1 || v > last) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<MissedQuestionRequest> taniMissedQuestion(const QString& lesson, const QString& booklet,
                                                    const QString& questionText) {
  // The names are compared exactly, so they must match the lesson texts handed in, letter for
  // letter; any other text gives no request.
  static const struct {
    const char* lesson;
    const char* answers;
    const char* key;
  } lessons[] = {{"Türkçe", "E_CEVTUR", "DTUR"},     {"Matematik", "E_CEVMAT", "DMAT"},
                 {"Din Kül.", "E_CEV5", "DCE5"},     {"Fen Bilgisi", "E_CEVFEN", "DFEN"},
                 {"TC İnkılap", "E_CEVSOS", "DSOS"}, {"Yab. Dil", "E_CEV6", "DCE6"}};
  const auto q = questionOfText(questionText, 30);
  if (!q) return std::nullopt;
  // Lesson "Matematik" with question "12" gives the subtitle "Matematik   12", the fields E_CEVMAT
  // and DMAT, and question 12 counted within that lesson.
  for (const auto& l : lessons)
    if (lesson == QString::fromUtf8(l.lesson))
      return MissedQuestionRequest{MissedQuestionKind::Tani, subtitle(lesson, *q), booklet, QStringLiteral("E_KT"),
                               QString::fromLatin1(l.answers), QString::fromLatin1(l.key), *q};
  return std::nullopt;
}

std::optional<MissedQuestionRequest> dbsMissedQuestion(const QString& examTitle, const QString& booklet,
                                                   const QString& questionText) {
  const auto q = questionOfText(questionText, kDbsQuestions);
  if (!q) return std::nullopt;
  // One field pair serves all 120 questions. E_CEVFEN stands in the key's place here, whereas for
  // TANI it holds the answers of a lesson.
  return MissedQuestionRequest{MissedQuestionKind::Dbs, subtitle(examTitle, *q), booklet, QStringLiteral("E_KT"),
                           QStringLiteral("E_CEVSOS"), QStringLiteral("E_CEVFEN"), *q};
}

std::optional<MissedQuestionRequest> ossMissedQuestion(const QString& section, const QString& booklet,
                                                   const QString& questionText) {
  static const struct {
    const char* section;
    const char* answers;
    const char* key;
  } sections[] = {{"Sayısal - 1", "C_SAY1", "D_SAY1"},
                  {"Sözel - 1", "C_SOZ1", "D_SOZ1"},
                  {"Sayısal - 2", "C_SAY2", "D_SAY2"},
                  {"Sözel - 2", "C_SOZ2", "D_SOZ2"}};
  // The limit applies within the chosen section, and is the same for all four.
  const auto q = questionOfText(questionText, 90);
  if (!q) return std::nullopt;
  for (const auto& s : sections)
    if (section == QString::fromUtf8(s.section))
      return MissedQuestionRequest{MissedQuestionKind::Oss, subtitle(section, *q), booklet, QStringLiteral("KT"),
                               QString::fromLatin1(s.answers), QString::fromLatin1(s.key), *q};
  return std::nullopt;
}

QuestionRange questionRangeOfText(const QString& text) {
  // Without a dash both halves are the whole text, so "15" becomes 15 to 15.
  const int dash = text.indexOf(u'-');
  const QString before = dash < 0 ? text : text.left(dash);
  const QString after = dash < 0 ? text : text.mid(dash + 1);
  QuestionRange r;
  // Cut in doubles first: a typed number of any length stays in range.
  r.first = static_cast<int>(std::clamp(leadingNumber(before), 1.0, double(kDbsQuestions + 1)));
  r.last = static_cast<int>(std::clamp(leadingNumber(after), 0.0, double(kDbsQuestions)));
  return r;
}

MissedSheetOutcome ExportMissedQuestionSheet(const AppState& state, Database& dbs, const QString& rangeText,
                                             const QDateTime& now) {
  const auto rows = dbsResultRows(state, dbs, QStringLiteral("GrupNo"), true);
  if (!rows) return {false, {}, kNotEvaluatedMessage};
  MissedSheetOutcome out;
  const QString examNo = state.examNo(ExamType::Dbs);
  const QString path = newWorkbookPath(state.programFolder, QStringLiteral("Yapamayan_") + examNo, now, &out.message);
  if (path.isEmpty()) return out;

  WorkbookWriter book(QStringLiteral("Tarvok"));
  book.margins(35, 25, 40, 35);
  const QString logo = QDir(state.programFolder).filePath(QStringLiteral("logo.bmp"));
  // The logo is optional; without the file the sheet is written without a picture.
  if (QFileInfo::exists(logo)) book.picture(0, 0, logo, 250, 13, 75, 75);
  const CellStyle bold{true, {}};
  book.text(1, 0,
            state.examDate.value(ExamType::Dbs) + QStringLiteral(" tarihinde yapılan ") + examNo +
                QStringLiteral(" numaralı DBS Deneme Sınavı"),
            bold);
  static const struct {
    const char* heading;
    double width;
  } columns[] = {{"Sıra", 5.86}, {"Grup", 5.86}, {"No", 17.86}, {"Ad Soyad", 27.86}};
  for (int c = 0; c < 4; ++c) book.columnWidth(c, c, columns[c].width);

  const QuestionRange range = questionRangeOfText(rangeText);
  int r = 3;  // row 4
  // With an empty range the loop does not run, and the workbook is saved with its title alone.
  for (int q = range.first; q <= range.last; ++q) {
    book.text(r, 0, QString::number(q) + QStringLiteral(". soruyu yapamayan öğrenci listesi"), bold);
    for (int c = 0; c < 4; ++c) book.text(r + 2, c, QString::fromUtf8(columns[c].heading), bold);
    int listed = 0;
    for (const Row& row : *rows) {
      // The rows keep the order they were fetched in, so each block is in GrupNo order without
      // sorting again.
      if (!missesQuestion(row.text(QStringLiteral("E_CEVFEN")), row.text(QStringLiteral("E_CEVSOS")), q)) continue;
      // Taken before the counter goes up: the first student stands at r + 3 and gets the number 1.
      const int at = r + 3 + listed;
      book.number(at, 0, ++listed);
      book.text(at, 1, row.text(QStringLiteral("E_Grno")));
      book.text(at, 2, row.text(QStringLiteral("E_DERNO")));
      book.text(at, 3, row.text(QStringLiteral("E_Adi")));
    }
    // A block takes its heading, an empty row, the column headings, the students and one empty
    // row. With r = 3 and two students, the headings are at 5, the students at 6 and 7, and the
    // next block starts at 9.
    r += listed + 4;
  }
  if (!book.save(path, &out.message)) return out;
  return {true, path, {}};
}

}  // namespace vemor
