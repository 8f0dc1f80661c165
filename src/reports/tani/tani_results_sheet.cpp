#include "reports/tani/tani_results_sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <array>

#include "base/app_state.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "evaluation/tani_lessons.h"
#include "reports/preview_windows.h"

#if __has_include(<xlsxwriter.h>)
#include <xlsxwriter.h>
#define VEMOR_HAS_XLSXWRITER 1
#endif

namespace vemor {

QString sheetColumnLetters(int column) {
  QString out;
  for (int c = column; c > 0; c = (c - 1) / 26) out.prepend(QChar(u'A' + (c - 1) % 26));
  return out;
}

#ifdef VEMOR_HAS_XLSXWRITER

namespace {

constexpr int kHeadingRow = 7;  // row 8
constexpr int kFirstDataRow = 8;
constexpr int kFirstLessonColumn = 3;  // D
constexpr int kLastColumn = 27;        // AB
const char* kMoney = "#,##0.00";

QString uniquePath(const QDir& folder, const QString& examNo, const QDateTime& now) {
  const QString stem = QStringLiteral("TANI_%1_%2").arg(examNo, now.toString(QStringLiteral("yyyyMMdd_HHmmss")));
  QString path = folder.filePath(stem + QStringLiteral(".xlsx"));
  for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(QStringLiteral("%1_%2.xlsx").arg(stem).arg(n));
  return path;
}

// libxlsxwriter takes the picture formats it knows; the logo is handed over as PNG at 96 dpi
// so 75 points come out as 100 pixels.
bool logoAsPng(const QString& bmp, const QString& png, QSize* size) {
  QImage image(bmp);
  if (image.isNull()) return false;
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  *size = image.size();
  return image.save(png, "PNG");
}

struct Workbook {
  lxw_workbook* book = nullptr;
  ~Workbook() {
    if (book) workbook_close(book);
  }
};

}  // namespace

TaniSheetOutcome writeTaniResultsSheet(const AppState& state, Database& db, const QDateTime& now) {
  TaniSheetOutcome out;
  const QString examNo = state.examNo(ExamType::Tani);
  const auto tableName = perExamTable(QStringLiteral("vem"), examNo);
  if (!tableName || !db.tableExists(*tableName)) {
    out.message = kNotEvaluatedMessage;
    return out;
  }
  const Table results(db, *tableName);
  const QList<Row> rows = results.rows(QStringLiteral("E_DERNO"));

  const QDir program(state.programFolder);
  if (!program.mkpath(QStringLiteral("Excel"))) {
    out.message = QStringLiteral("Excel klasörü oluşturulamadı: %1").arg(program.filePath(QStringLiteral("Excel")));
    return out;
  }
  const QString path = uniquePath(QDir(program.filePath(QStringLiteral("Excel"))), examNo, now);
  const QString failed = QStringLiteral("Excel dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path));
  const QByteArray file = QFile::encodeName(path);

  QTemporaryDir temp;
  Workbook wb;
  lxw_workbook_options options = {};
  options.constant_memory = LXW_FALSE;
  const QByteArray tempDir = QFile::encodeName(temp.path());
  options.tmpdir = const_cast<char*>(tempDir.constData());
  wb.book = workbook_new_opt(file.constData(), &options);
  if (!wb.book) {
    out.message = failed;
    return out;
  }
  lxw_worksheet* ws = workbook_add_worksheet(wb.book, kSheetName.toUtf8().constData());
  lxw_format* bold = workbook_add_format(wb.book);
  format_set_bold(bold);
  lxw_format* money = workbook_add_format(wb.book);
  format_set_num_format(money, kMoney);

  worksheet_set_margins(ws, 35.0 / 72, 25.0 / 72, 40.0 / 72, 35.0 / 72);

  const QString logo = program.filePath(QStringLiteral("logo.bmp"));
  const QString png = QDir(temp.path()).filePath(QStringLiteral("logo.png"));
  QSize logoSize;
  const QByteArray pngFile = QFile::encodeName(png);
  if (QFileInfo::exists(logo) && temp.isValid() && logoAsPng(logo, png, &logoSize)) {
    lxw_image_options image = {};
    image.x_offset = 17;  // 13 points
    image.y_offset = 17;
    image.x_scale = 100.0 / logoSize.width();
    image.y_scale = 100.0 / logoSize.height();
    worksheet_insert_image_opt(ws, 0, 0, pngFile.constData(), &image);
  }

  worksheet_set_column(ws, 1, 1, 10.29, nullptr);
  worksheet_set_column(ws, 2, 2, 20.29, nullptr);
  worksheet_set_column(ws, kFirstLessonColumn, kLastColumn, 5.86, nullptr);

  // Texts from the sheets and the constants are always string cells, never formulas.
  auto text = [ws](int row, int col, const QString& value, lxw_format* format = nullptr) {
    if (!value.isEmpty()) worksheet_write_string(ws, row, col, value.toUtf8().constData(), format);
  };
  text(3, 2, examSentence(state.examDate.value(ExamType::Tani), examNo));
  for (int k = 0; k < kTaniLessons; ++k)
    text(6, kFirstLessonColumn + 4 * k, state.value(QStringLiteral("TaniLessonName%1").arg(k + 1)));

  // Columns A to AB: institution, number, name, then correct, wrong, net, score of each lesson, total.
  struct Column {
    QString field;
    QString heading;
    bool number;
    bool money;
  };
  QList<Column> columns = {{QStringLiteral("E_Kurum"), QStringLiteral("Kurum"), false, false},
                           {QStringLiteral("E_DERNO"), QStringLiteral("No"), false, false},
                           {QStringLiteral("E_Adi"), QStringLiteral("Ad Soyad"), false, false}};
  for (const TaniLesson& l : taniLessons()) {
    columns << Column{l.correct, QStringLiteral("D"), true, false} << Column{l.wrong, QStringLiteral("Y"), true, false}
            << Column{l.net, QStringLiteral("N"), true, false} << Column{l.score, QStringLiteral("P"), true, true};
  }
  columns << Column{QStringLiteral("E_TOPPUAN"), QStringLiteral("OSP"), true, true};

  for (int c = 0; c < columns.size(); ++c) text(kHeadingRow, c, columns[c].heading, bold);

  std::array<double, kLastColumn + 1> sums{};
  int r = kFirstDataRow;
  for (const Row& row : rows) {
    for (int c = 0; c < columns.size(); ++c) {
      const QVariant v = row.value(columns[c].field);
      if (!v.isValid() || v.isNull()) continue;
      if (columns[c].number) {
        worksheet_write_number(ws, r, c, v.toDouble(), columns[c].money ? money : nullptr);
        sums[c] += v.toDouble();
      } else {
        text(r, c, v.toString());
      }
    }
    ++r;
  }

  // The averages: the sum of the rows written divided by their number, empty cells included.
  const int n = rows.size();
  text(r, 2, QStringLiteral("Ortalamalar"));
  for (int c = kFirstLessonColumn; c <= kLastColumn; ++c) {
    const QString letters = sheetColumnLetters(c + 1);
    const QByteArray formula = QStringLiteral("=SUM(%1%2:%1%3)/%4").arg(letters).arg(kFirstDataRow + 1).arg(r).arg(n).toUtf8();
    if (n > 0)
      worksheet_write_formula_num(ws, r, c, formula.constData(), money, sums[c] / n);
    else
      worksheet_write_formula_str(ws, r, c, formula.constData(), money, "#DIV/0!");
  }

  const lxw_error closed = workbook_close(wb.book);
  wb.book = nullptr;
  if (closed != LXW_NO_ERROR) {
    QFile::remove(path);
    out.message = failed;
    return out;
  }
  out.ok = true;
  out.path = path;
  return out;
}

#else

TaniSheetOutcome writeTaniResultsSheet(const AppState&, Database&, const QDateTime&) {
  return {false, {}, QStringLiteral("Excel dosyaları bu kurulumda yazılamıyor.")};
}

#endif

}  // namespace vemor
