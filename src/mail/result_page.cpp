/*
 * Builds one student's result as an HTML page and, separately, the bar chart that goes below its
 * table. buildResultMailPage writes the head and opens a single large table; scoreTable continues
 * it and answerRows closes it, so the two must run in that order. buildResultChart looks the
 * student up in up to three other exams and returns markup fit for the page's chart argument.
 * Stored text passes through htmlEscaped, and a missing value leaves its cell empty instead of
 * showing a zero.
 */
#include "mail/result_page.h"

#include <cmath>

#include "base/codepages.h"
#include "base/numbers.h"
#include "data/exam_tables.h"
#include "report_engine/report_definition.h"

namespace vemor {
namespace {

bool hasValue(const QVariant& v) { return v.isValid() && !v.isNull(); }

// A missing field and a null one both come out as empty text.
QString fieldValue(const Row& row, const char* field) {
  const QVariant v = row.value(QString::fromLatin1(field));
  return hasValue(v) ? v.toString() : QString();
}

// "#0.00" and "#0.000" with the Turkish comma and no grouping; no value gives nothing.
QString fixed(const QVariant& v, int decimals) {
  if (!hasValue(v)) return {};
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? formatNumber(d, NumberFormat{decimals, false}) : QString();
}

QString single(const QVariant& v) { return hasValue(v) ? countText(v, 7) : QString(); }

const QString kValueCell = QStringLiteral("<TD ALIGN=RIGHT COLSPAN=6 NOWRAP><FONT SIZE=2 FACE='Arial'><B>");
const QString kCountCell = QStringLiteral("<TD ALIGN=RIGHT COLSPAN=6><FONT SIZE=2 FACE='Arial'><B>");
const QString kBoldEnd = QStringLiteral("</B></FONT></TD>");
const QString kGap = QStringLiteral("<TD COLSPAN=2> </TD>");
// Closes the current row and opens the next with its blank first cell, so whatever is added after
// it starts in the second column. In the score and answer rows the left half then fills 42 columns
// (6 + 6 x 6, or 12 + 30) before kGap; a changed span shifts the right half.
const QString kRowEnd = QStringLiteral("</TR><TR VALIGN=TOP><TD> </TD>");

// The text goes in as markup, which is what lets "&nbsp" work; callers pass fixed captions only.
QString label(int span, const QString& text) {
  return QStringLiteral("<TD COLSPAN=%1><FONT SIZE=2 FACE='Arial'>%2</FONT></TD>").arg(span).arg(text);
}
// Does not escape the value: callers pass stored text through htmlEscaped first.
QString bold(int span, const QString& value) {
  return QStringLiteral("<TD COLSPAN=%1><FONT SIZE=2 FACE='Arial'><B>").arg(span) + value + kBoldEnd;
}

// Fen, Matematik, Türkçe, Sosyal, Yabancı Dil.
const char* const kCorrect[] = {"E_FD", "E_MD", "E_TD", "E_SD", "E_ID"};
// The lesson order must match the captions of scoreTable and the order of questionCounts, since
// columns are paired by position alone.
const char* const kWrong[] = {"E_FY", "E_MY", "E_TY", "E_SY", "E_IY"};
const char* const kNet[] = {"E_FN", "E_MN", "E_TN", "E_SN", "E_IN"};

// One row of five lesson cells and their total; the total is empty when a field is.
template <typename Format, typename Sum>
QString lessonCells(const Row& row, const char* const (&fields)[5], Format format, Sum sum) {
  QString out;
  QList<QVariant> values;
  for (const char* f : fields) {
    values << row.value(QString::fromLatin1(f));
    out += kValueCell + format(values.last()) + kBoldEnd;
  }
  bool complete = true;
  for (const QVariant& v : values) complete = complete && hasValue(v);
  // sum runs only on a complete list, so the sums need no null check of their own: 10, 12, 8, 5
  // and a null give an empty total, not 35.
  return out + kValueCell + (complete ? sum(values) : QString()) + kBoldEnd;
}

// Writes two tables side by side: lesson counts on the left and, in the same rows, the score of
// one lesson after another on the right. The last row is left open, and answerRows closes it.
QString scoreTable(const Row& row, const ResultPageExam& exam) {
  auto score = [&row](const char* field) {
    return kValueCell + fixed(row.value(QString::fromLatin1(field)), 3) + kBoldEnd;
  };
  QString p;
  p += label(6, "DERS ADI");
  for (const char* caption : {"Fen Bil.", "Mat.", "Türkçe", "Sosyal", "Yab.Dil.", "Genel"})
    p += QStringLiteral("<TD ALIGN=RIGHT COLSPAN=6><FONT SIZE=2 FACE='Arial'>") +
         QString::fromUtf8(caption) + QStringLiteral("</FONT></TD>");
  p += kGap + label(6, "Fen Bilgisi") + score("E_FENPUAN") + kRowEnd;

  p += label(6, QStringLiteral("Soru Sayısı"));
  // Unlike the student's totals further down, this one survives a gap: counts of 20, 20, null, 20
  // and 20 show 80.
  double questions = 0;
  for (const QVariant& count : exam.questionCounts) {
    p += kCountCell + (hasValue(count) ? countText(count) : QString()) + kBoldEnd;
    // The total takes each count by its leading number; a missing one adds 0.
    if (hasValue(count)) questions += numericValue(count.toString());
  }
  p += kCountCell + countText(questions) + kBoldEnd;
  p += kGap + label(6, "Matematik") + score("E_MATPUAN") + kRowEnd;

  auto countSum = [](const QList<QVariant>& v) {
    double s = 0;
    for (const QVariant& x : v) s += x.toDouble();
    return countText(s, 7);
  };
  p += label(6, QStringLiteral("Doğru Sayısı")) + lessonCells(row, kCorrect, single, countSum);
  p += kGap + label(6, QStringLiteral("Türkçe")) + score("E_TURPUAN") + kRowEnd;
  p += label(6, QStringLiteral("Yanlış Sayısı")) + lessonCells(row, kWrong, single, countSum);
  p += kGap + label(6, "Sosyal") + score("E_SOSPUAN") + kRowEnd;
  auto net = [](const QVariant& v) { return fixed(v, 2); };
  // Adding in double could round the second decimal differently from a sum of Singles.
  auto netSum = [](const QList<QVariant>& v) {
    float s = 0;  // the nets are Singles and add up as Singles
    for (const QVariant& x : v) s += static_cast<float>(x.toDouble());
    return formatNumber(s, NumberFormat{2, false});
  };
  p += label(6, "Net") + lessonCells(row, kNet, net, netSum);
  p += kGap + label(6, "Yab.Dil.") + score("E_INGPUAN") + kRowEnd;

  // The blank cell of 42 columns stands in for the left half, so the total falls under the lesson
  // scores.
  p += label(42, "&nbsp") + kGap + label(6, "Toplam") + score("E_TOPPUANT") +
       QStringLiteral("<TD COLSPAN=6> </TD>");
  return p;
}

// Uses the same fixed-pitch face as the ruler in answerRows, so that answers can be read against
// the question digits.
QString answerCell(const Row& row, const char* field) {
  return QStringLiteral("<TD COLSPAN=30><FONT SIZE=2 FACE='Courier New'>") +
         htmlEscaped(fieldValue(row, field)) + QStringLiteral("</FONT></TD>");
}

// Begins with kRowEnd to end the row scoreTable left open, and closes the table itself, so nothing
// that belongs in the table may be added after it.
QString answerRows(const Row& row) {
  QString p;
  // Thirty digits for up to thirty questions; the digits restart after each 0, so the second 3
  // marks question 13.
  const QString ruler = QStringLiteral(
      "<TD COLSPAN=30><FONT SIZE=2 FACE='Courier New'>123456789012345678901234567890</FONT></TD>");
  p += kRowEnd + label(12, "Soru No") + ruler + kGap + label(12, "Soru No") + ruler;
  const struct {
    const char *left, *leftField, *right, *rightField;
  } pairs[] = {{"Fen Bilgisi (Doğru)", "DFEN", "Türkçe (Doğru)", "DTUR"},
               {"Fen Bilgisi (Öğrenci)", "E_CEVFEN", "Türkçe (Öğrenci)", "E_CEVTUR"},
               {"Matematik (Doğru)", "DMAT", "Sosyal (Doğru)", "DSOS"},
               {"Matematik (Öğrenci)", "E_CEVMAT", "Sosyal (Öğrenci)", "E_CEVSOS"}};
  for (const auto& r : pairs)
    p += kRowEnd + label(12, QString::fromUtf8(r.left)) + answerCell(row, r.leftField) + kGap +
         label(12, QString::fromUtf8(r.right)) + answerCell(row, r.rightField);
  p += kRowEnd + label(12, QStringLiteral("Yab.Dil. (Doğru)")) + answerCell(row, "DING");
  p += kRowEnd + label(12, QStringLiteral("Yab.Dil. (Öğrenci)")) + answerCell(row, "E_CEVING");
  p += kRowEnd + label(6, QStringLiteral("Baş. Yüzde")) + kGap;
  // The first entry spells out std::pair because the list's element type is deduced from it; the
  // bare braces after it give the compiler no type.
  for (const auto& [caption, field] :
       {std::pair{"Fen Bil.", "fenbas"}, {"Mat.", "matbas"}, {"Türkçe", "turbas"},
        {"Sosyal", "sosbas"}, {"Yab Dil.", "ingbas"}, {"Toplam", "topbas"}})
    p += label(6, QString::fromUtf8(caption)) + kValueCell +
         fixed(row.value(QString::fromLatin1(field)), 2) + kBoldEnd;
  return p + QStringLiteral("</TR></TABLE>");
}

// Holds the same width of 89 as a bar, so it can take the place of one without moving its
// neighbours.
QString spacerCell(const ChartPictures& pictures) {
  return QStringLiteral("<td><img src='") + pictures.spacer + QStringLiteral("' width = 89></td>");
}

QString barCell(const QString& picture, const QVariant& total, const QString& caption) {
  QString height;
  // The bar is half the total high, rounded down: 431.7 gives 215, and 700 gives 350, the height
  // set for the chart table.
  if (hasValue(total)) height = u' ' + QString::number(static_cast<qint64>(std::floor(total.toDouble() / 2)));
  return QStringLiteral("<td valign='bottom'><img src='") + picture + QStringLiteral("' height=") +
         height + QStringLiteral(" width = 89><center>") + fixed(total, 3) + QStringLiteral("<p>") +
         htmlEscaped(caption) + QStringLiteral("</center></td>");
}

}  // namespace

QString htmlEscaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  // Works on whole code points, so a character stored as two UTF-16 units becomes one reference
  // and not two broken halves.
  for (char32_t c : text.toUcs4()) {
    switch (c) {
      // Here continue moves on to the next character; only the default case reaches the code page
      // test below the switch.
      case U'&': out += QStringLiteral("&amp;"); continue;
      case U'<': out += QStringLiteral("&lt;"); continue;
      case U'>': out += QStringLiteral("&gt;"); continue;
      case U'"': out += QStringLiteral("&quot;"); continue;
      case U'\'': out += QStringLiteral("&#39;"); continue;
      default: break;
    }
    const QString one = QString::fromUcs4(&c, 1);
    // A character stays as it is when it survives the trip to code page 1254 and back: "ş" does,
    // while "α" becomes "&#945;". ASCII skips the trip.
    if (c < 0x80 || decodeWindows1254(encodeWindows1254(one)) == one)
      out += one;
    else
      out += QStringLiteral("&#%1;").arg(static_cast<quint32>(c));
  }
  return out;
}

// The chart is added as it stands, so it must be finished markup; it follows the table that
// answerRows has closed.
QString buildResultMailPage(const Row& row, const ResultPageExam& exam, const QString& chart) {
  const QString crLf = QStringLiteral("\r\n");
  QString p;
  for (const char* line :
       {"<HTML>", "<HEAD>", "<title>Sınav Sonucu</title>",
        "<html xmlns='http://www.w3.org/1999/xhtml' dir='ltr' lang='tr-TR'>",
        "<meta http-equiv='Content-Type' content='text/html; charset=windows-1254' />",
        "<meta http-equiv='Content-Type' content='text/html; charset=ISO-8859-9' />",
        "<meta http-equiv='content-language' content='TR'>", "</HEAD>", "<BODY BGCOLOR='FFFFFF'>"})
    p += QString::fromUtf8(line) + crLf;
  auto stored = [&row](const char* field) { return htmlEscaped(fieldValue(row, field)); };

  p += QStringLiteral("<TABLE ALIGN=BLEEDLEFT WIDTH=100% CELLSPACING=2 CELLPADDING=4 BORDER=1>");
  p += QStringLiteral("<TR VALIGN=TOP><TD> </TD>");
  p += QStringLiteral("<TD COLSPAN=42><FONT SIZE=3 FACE='Arial'><B>") + htmlEscaped(exam.title) + kBoldEnd;
  p += kGap + bold(29, stored("GrupAdi")) + kGap + label(8, QStringLiteral("Kitapçık")) +
       bold(3, stored("E_Kt"));
  p += QStringLiteral("<TD> </TD>") + kRowEnd;
  p += label(6, "GRUP NO") + bold(6, stored("E_Grno")) + QStringLiteral("<TD COLSPAN=3> </TD>");
  p += label(6, "DERSANE NO") + bold(6, stored("E_DERNO")) + QStringLiteral("<TD COLSPAN=3> </TD>");
  p += label(6, "SINAV NO") + bold(6, stored("S_No")) + kGap;
  p += label(12, QStringLiteral("SINAV TARİHİ")) + bold(6, htmlEscaped(exam.date)) +
       QStringLiteral("<TD COLSPAN=13> </TD>");
  p += label(6, "TOPLAM") + QStringLiteral("<TD ALIGN=RIGHT COLSPAN=5 NOWRAP><FONT SIZE=2 FACE='Arial'><B>") +
       countText(exam.studentCount) + kBoldEnd + kRowEnd;
  p += label(6, QStringLiteral("Soyadı Adı")) + bold(36, stored("E_Adi"));
  // These two cells head the right half of scoreTable, which has the same spans of 6 and 6 for
  // lesson and score.
  p += kGap + label(6, "&nbsp") + label(6, QStringLiteral("Puanı"));
  p += QStringLiteral("<TD COLSPAN=30> </TD>") + kRowEnd;
  p += scoreTable(row, exam);
  p += answerRows(row);
  p += chart;
  return p + QStringLiteral("</BODY></HTML>");
}

// Lays out nine cells: a spacer, three comparison positions each followed by a spacer, then the
// current exam's bar and a last spacer. At 89 each they make 801, the width of the table. A
// position without an exam, database, table or matching student gets a spacer in place of its bar,
// so the count holds and the current exam stays in its place.
QString buildResultChart(const Row& row, const QList<ComparisonExam>& exams, Database* db,
                         const QString& currentDate, const ChartPictures& pictures) {
  // The colour belongs to the position, not to the bars drawn: when the second exam is missing,
  // the third is still yellow.
  const QString* colours[] = {&pictures.red, &pictures.blue, &pictures.yellow};
  QString c = QStringLiteral("<center><table height=350 width=801 border=1><tr>") + spacerCell(pictures);
  const QString studentNo = fieldValue(row, "E_DERNO");
  for (int k = 0; k < 3; ++k) {
    std::optional<Row> found;
    if (k < exams.size() && db) {
      // Opened afresh for every position and page: a failed open never shows an earlier table.
      const auto name = perExamTable(QStringLiteral("fen"), exams[k].examNo);
      if (name && db->tableExists(*name)) {
        const Table comparison(*db, *name);
        // The seek goes by E_DERNO, so it is tried only when the table opened and its layout knows
        // that index.
        if (comparison.isOpen() && comparison.layout().index(QStringLiteral("E_DERNO")))
          found = comparison.seek(QStringLiteral("E_DERNO"), {studentNo});
      }
    }
    c += found ? barCell(*colours[k], found->value(QStringLiteral("E_TOPPUAN")), exams[k].caption)
               : spacerCell(pictures);
    c += spacerCell(pictures);
  }
  // Every bar takes its height from E_TOPPUAN, whereas the score table prints E_TOPPUANT; they are
  // separate fields.
  c += barCell(pictures.green, row.value(QStringLiteral("E_TOPPUAN")), currentDate) + spacerCell(pictures);
  return c + QStringLiteral("</Tr></TABLE></center>");
}

}  // namespace vemor
