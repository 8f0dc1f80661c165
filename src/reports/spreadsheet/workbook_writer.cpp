#include "reports/spreadsheet/workbook_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/failure_reason.h"

#if __has_include(<xlsxwriter.h>)
#include <xlsxwriter.h>
#include <zip.h>
#define VEMOR_HAS_XLSXWRITER 1
#endif

namespace vemor {

QString sheetColumnLetters(int column) {
  QString out;
  for (int c = column; c > 0; c = (c - 1) / 26) out.prepend(QChar(u'A' + (c - 1) % 26));
  return out;
}

QByteArray shortestSingleText(double value) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value)).ptr;
  return QByteArray(buf, end - buf);
}

void writeFieldNumber(WorkbookWriter& book, int row, int column, FieldType type, double value,
                      const CellStyle& style) {
  if (type == FieldType::Single)
    book.single(row, column, value, style);
  else
    book.number(row, column, value, style);
}

QString workbookFailure(const QString& path, const QString& reason) {
  QString text = QStringLiteral("Excel dosyası yazılamadı: %1").arg(QDir::toNativeSeparators(path));
  if (!reason.isEmpty()) text += QStringLiteral("\n") + reason;
  return text;
}

QString newWorkbookPath(const QString& programFolder, const QString& stem, const QDateTime& now, QString* error) {
  const QDir program(programFolder);
  const QString folder = program.filePath(QStringLiteral("Excel"));
  if (!QFileInfo(folder).isDir() && !program.mkpath(QStringLiteral("Excel"))) {
    if (error) *error = QStringLiteral("Excel klasörü oluşturulamadı: %1").arg(QDir::toNativeSeparators(folder));
    return {};
  }
  const QDir dir(folder);
  const QString base = QStringLiteral("%1_%2").arg(stem, now.toString(QStringLiteral("yyyyMMdd_HHmmss")));
  QString path = dir.filePath(base + QStringLiteral(".xlsx"));
  for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1_%2.xlsx").arg(base).arg(n));
  return path;
}

#ifdef VEMOR_HAS_XLSXWRITER

namespace {

// A text as a cell shows it: without the blanks that pad a fixed-width field on the right.
// Leading blanks are the text's own and stay.
QString cellText(const QString& value) {
  qsizetype end = value.size();
  while (end > 0 && value.at(end - 1) == u' ') --end;
  return value.left(end);
}

// The width in points a column of `characters` takes on screen and on paper: the
// spreadsheet's 7 pixels a character of its default font, 5 pixels of padding, 96 pixels an
// inch.
double columnPoints(double characters) {
  const double pixels = characters < 1 ? std::round(characters * 12) : std::round(characters * 7) + 5;
  return pixels * 0.75;
}

constexpr double kA4WidthPoints = 210 / 25.4 * 72;
constexpr uint8_t kA4Paper = 9;  // the spreadsheet's paper code
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kDefaultSideMargin = 0.7 * 72;

}  // namespace

struct WorkbookWriter::Impl {
  QTemporaryDir temp;
  QString file;
  lxw_workbook* book = nullptr;
  lxw_worksheet* sheet = nullptr;
  QHash<QString, lxw_format*> formats;
  int pictures = 0;
  // The writer prints every number with 16 digits; the cells of Singles get their own text
  // once the workbook is closed.
  QHash<QByteArray, QByteArray> singles;  // cell reference ("B5") -> text
  // What decides the page's orientation: the columns up to the last one holding a cell,
  // their widths and the side margins.
  int lastColumn = -1;
  QHash<int, double> widths;
  double leftMargin = kDefaultSideMargin, rightMargin = kDefaultSideMargin;

  void used(int column) { lastColumn = std::max(lastColumn, column); }
  double sheetWidth() const {
    double points = 0;
    for (int c = 0; c <= lastColumn; ++c) points += columnPoints(widths.value(c, kDefaultColumnWidth));
    return points;
  }
  // A sheet too wide for a portrait page goes on landscape pages. Every sheet prints one page
  // wide: a spreadsheet whose font is a little wider than the one measured here (LibreOffice
  // without Calibri) shrinks the page instead of carrying the last column onto a page of its
  // own, and one that fits is not scaled. The paper is the A4 measured against: a page setup
  // that names none is Letter.
  void setPageSetup() {
    if (sheetWidth() > kA4WidthPoints - leftMargin - rightMargin) worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);
    worksheet_set_paper(sheet, kA4Paper);
  }

  lxw_format* format(const Style& s) {
    if (!s.bold && s.numberFormat.isEmpty()) return nullptr;
    const QString key = (s.bold ? QStringLiteral("b|") : QStringLiteral("|")) + s.numberFormat;
    auto it = formats.constFind(key);
    if (it != formats.constEnd()) return it.value();
    lxw_format* f = workbook_add_format(book);
    if (s.bold) format_set_bold(f);
    if (!s.numberFormat.isEmpty()) format_set_num_format(f, s.numberFormat.toUtf8().constData());
    formats.insert(key, f);
    return f;
  }
  ~Impl() {
    if (book) workbook_close(book);
  }
};

WorkbookWriter::WorkbookWriter(const QString& sheetName) : d_(std::make_unique<Impl>()) {
  if (!d_->temp.isValid()) return;
  d_->file = QDir(d_->temp.path()).filePath(QStringLiteral("book.xlsx"));
  lxw_workbook_options options = {};
  options.constant_memory = LXW_FALSE;
  const QByteArray tempDir = QFile::encodeName(d_->temp.path());
  options.tmpdir = const_cast<char*>(tempDir.constData());
  d_->book = workbook_new_opt(QFile::encodeName(d_->file).constData(), &options);
  if (d_->book) d_->sheet = workbook_add_worksheet(d_->book, sheetName.toUtf8().constData());
}

WorkbookWriter::~WorkbookWriter() = default;

void WorkbookWriter::text(int row, int column, const QString& value, const Style& style) {
  const QString text = cellText(value);
  if (!d_->sheet || text.isEmpty()) return;
  worksheet_write_string(d_->sheet, row, column, text.toUtf8().constData(), d_->format(style));
  d_->used(column);
}

void WorkbookWriter::number(int row, int column, double value, const Style& style) {
  if (!d_->sheet) return;
  worksheet_write_number(d_->sheet, row, column, value, d_->format(style));
  d_->used(column);
}

void WorkbookWriter::single(int row, int column, double value, const Style& style) {
  if (!d_->sheet) return;
  d_->used(column);
  const QByteArray text = shortestSingleText(value);
  worksheet_write_number(d_->sheet, row, column, std::strtod(text.constData(), nullptr), d_->format(style));
  d_->singles.insert(sheetColumnLetters(column + 1).toLatin1() + QByteArray::number(row + 1), text);
}

void WorkbookWriter::formula(int row, int column, const QString& formula, double value, const Style& style) {
  if (!d_->sheet) return;
  worksheet_write_formula_num(d_->sheet, row, column, formula.toUtf8().constData(), d_->format(style), value);
  d_->used(column);
}

void WorkbookWriter::formulaError(int row, int column, const QString& formula, const QString& error,
                                  const Style& style) {
  if (!d_->sheet) return;
  worksheet_write_formula_str(d_->sheet, row, column, formula.toUtf8().constData(), d_->format(style),
                              error.toUtf8().constData());
  d_->used(column);
}

void WorkbookWriter::columnWidth(int firstColumn, int lastColumn, double width) {
  if (!d_->sheet) return;
  worksheet_set_column(d_->sheet, firstColumn, lastColumn, width, nullptr);
  for (int c = firstColumn; c <= lastColumn; ++c) d_->widths.insert(c, width);
}

void WorkbookWriter::margins(double left, double right, double top, double bottom) {
  if (!d_->sheet) return;
  worksheet_set_margins(d_->sheet, left / 72, right / 72, top / 72, bottom / 72);
  d_->leftMargin = left;
  d_->rightMargin = right;
}

bool WorkbookWriter::picture(int row, int column, const QString& file, double left, double top, double width,
                             double height) {
  if (!d_->sheet) return false;
  // The writer knows a few picture formats: every picture goes in as PNG at 96 dpi, so that a
  // point is 4/3 of a pixel.
  QImage image(file);
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return false;
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  const QString png = QDir(d_->temp.path()).filePath(QStringLiteral("picture%1.png").arg(++d_->pictures));
  if (!image.save(png, "PNG")) return false;
  lxw_image_options options = {};
  options.x_offset = qRound(left * 4 / 3);
  options.y_offset = qRound(top * 4 / 3);
  options.x_scale = width * 4 / 3 / image.width();
  options.y_scale = height * 4 / 3 / image.height();
  return worksheet_insert_image_opt(d_->sheet, row, column, QFile::encodeName(png).constData(), &options) ==
         LXW_NO_ERROR;
}

QString workbookCloseReason(int closeError, int systemError) {
  switch (closeError) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return QStringLiteral("Bellek yetersiz.");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      // These fail on a file operation, which leaves the system's cause behind.
      if (systemError != 0) {
        const QString cause =
            failureCauseText(failureCauseOf(QString::fromLocal8Bit(std::strerror(systemError))));
        if (!cause.isEmpty()) return cause;
      }
      break;
    default:
      break;
  }
  return QStringLiteral("Çalışma kitabı oluşturulamadı (%1).")
      .arg(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(closeError))));
}

namespace {

// The sheet's XML with the value of every cell named in `texts` replaced by its text.
QByteArray withCellTexts(const QByteArray& xml, const QHash<QByteArray, QByteArray>& texts) {
  QByteArray out;
  out.reserve(xml.size() + xml.size() / 8);
  qsizetype at = 0;
  for (;;) {
    const qsizetype cell = xml.indexOf("<c r=\"", at);
    if (cell < 0) break;
    const qsizetype refStart = cell + 6;
    const qsizetype refEnd = xml.indexOf('"', refStart);
    if (refEnd < 0) break;
    const auto text = texts.constFind(xml.mid(refStart, refEnd - refStart));
    const qsizetype cellEnd = xml.indexOf("</c>", refEnd);
    const qsizetype value = xml.indexOf("<v>", refEnd);
    if (text == texts.constEnd() || cellEnd < 0 || value < 0 || value > cellEnd) {
      out += xml.mid(at, refEnd - at);
      at = refEnd;
      continue;
    }
    const qsizetype valueEnd = xml.indexOf("</v>", value);
    if (valueEnd < 0) break;
    out += xml.mid(at, value + 3 - at);
    out += *text;
    at = valueEnd;
  }
  out += xml.mid(at);
  return out;
}

// Puts the texts of the Single cells into the closed workbook's one sheet.
bool writeSingleTexts(const QString& file, const QHash<QByteArray, QByteArray>& texts) {
  int zerr = 0;
  zip_t* z = zip_open(QFile::encodeName(file).constData(), 0, &zerr);
  if (!z) return false;
  const char* entry = "xl/worksheets/sheet1.xml";
  zip_stat_t st;
  zip_stat_init(&st);
  const zip_int64_t index = zip_name_locate(z, entry, 0);
  if (index < 0 || zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    zip_discard(z);
    return false;
  }
  QByteArray xml(qsizetype(st.size), Qt::Uninitialized);
  zip_file_t* f = zip_fopen_index(z, index, 0);
  const zip_int64_t got = f ? zip_fread(f, xml.data(), st.size) : -1;
  if (f) zip_fclose(f);
  if (got != zip_int64_t(st.size)) {
    zip_discard(z);
    return false;
  }
  // The source reads the buffer when the archive is closed.
  const QByteArray changed = withCellTexts(xml, texts);
  zip_source_t* source = zip_source_buffer(z, changed.constData(), changed.size(), 0);
  if (!source || zip_file_replace(z, index, source, 0) != 0) {
    if (source) zip_source_free(source);
    zip_discard(z);
    return false;
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    return false;
  }
  return true;
}

}  // namespace

bool WorkbookWriter::save(const QString& path, QString* error) {
  auto fail = [&](const QString& reason) {
    if (error) *error = workbookFailure(path, reason);
    return false;
  };
  if (!d_->book) return fail({});
  if (d_->sheet) d_->setPageSetup();
  errno = 0;
  const lxw_error closed = workbook_close(d_->book);
  const int systemError = errno;
  d_->book = nullptr;
  d_->sheet = nullptr;
  if (closed != LXW_NO_ERROR) return fail(workbookCloseReason(closed, systemError));
  if (!d_->singles.isEmpty() && !writeSingleTexts(d_->file, d_->singles))
    return fail(QStringLiteral("Çalışma kitabı oluşturulamadı."));
  QFile built(d_->file);
  if (!built.open(QIODevice::ReadOnly)) return fail(fileFailureReason(built));
  const QByteArray bytes = built.readAll();
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return fail(fileFailureReason(out));
  if (out.write(bytes) != bytes.size() || !out.commit()) return fail(fileFailureReason(out));
  return true;
}

#else

struct WorkbookWriter::Impl {};
WorkbookWriter::WorkbookWriter(const QString&) : d_(std::make_unique<Impl>()) {}
WorkbookWriter::~WorkbookWriter() = default;
void WorkbookWriter::text(int, int, const QString&, const Style&) {}
void WorkbookWriter::number(int, int, double, const Style&) {}
void WorkbookWriter::single(int, int, double, const Style&) {}
void WorkbookWriter::formula(int, int, const QString&, double, const Style&) {}
void WorkbookWriter::formulaError(int, int, const QString&, const QString&, const Style&) {}
void WorkbookWriter::columnWidth(int, int, double) {}
void WorkbookWriter::margins(double, double, double, double) {}
bool WorkbookWriter::picture(int, int, const QString&, double, double, double, double) { return false; }
QString workbookCloseReason(int, int) { return {}; }
bool WorkbookWriter::save(const QString& path, QString* error) {
  if (error) *error = workbookFailure(path, QStringLiteral("Excel dosyaları bu kurulumda yazılamıyor."));
  return false;
}

#endif

}  // namespace vemor
