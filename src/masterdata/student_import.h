#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

#include "base/exam_type.h"

namespace vemor {

class Database;
class Progress;

// The 29 letters of the Turkish alphabet: the section order when the window's box is empty.
inline const QString kTurkishAlphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
inline const QString kDefaultSectionOrder = QStringLiteral("ABCDEFGHKLMNPRST");
inline const QString kImportFileError = QStringLiteral("Dosya Hatası   !!!");
inline const QString kImportEnded = QStringLiteral("Dosya aktarma işlemi sona erdi");
inline const QString kImportFoundNoStudent =
    QStringLiteral("Dosyada aktarılacak öğrenci bulunamadı; öğrenci kayıtları değiştirilmedi.");
inline const QString kImportNeedsExamType =
    QStringLiteral("Öğrenci aktarımı için önce SBS veya DBS sınav türünü seçiniz.");

// A class name as a 3-character group code: digits stay, a letter of the section order
// becomes its 2-digit position, everything else goes; cut or zero-filled to 3.
QString groupCodeFromClassName(const QString& className, const QString& sectionOrder);

// Aktar.ini: the import layout, 13 lines of numbers.
struct StudentImportLayout {
  int nameLayout = 0;  // 0 "Bitişik", 1 "Ayrı"
  QStringList textColumns = QStringList(8);  // first/last column of class, number, name, surname
  QStringList sheetColumns{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                           QStringLiteral("5")};  // number, class, name, surname
};
// A missing file gives the defaults; unreadable sheet columns give 2, 3, 4, 5.
StudentImportLayout readImportLayout(const QString& path);
bool writeImportLayout(const QString& path, const StudentImportLayout& layout, QString* error);

// The two rulers over a sample line of `length` columns.
QString rulerDigits(int length);
QString rulerTens(int length);
// The characters from column `first` to `last` (1-based, both included); nullopt for a pair
// that is no field (first below 1, last below first − 1).
std::optional<QString> fieldSample(const QString& line, int first, int last);

// One student of a source. Its texts live until the call that hands it over returns.
struct ImportedStudent {
  QStringView number;
  QStringView className;
  // Joined by one blank into the register's 20 characters.
  QStringView name, surname;
  int line = 0;  // the file's line or the sheet's row, from 1
};

// The students of a source, read whole before the register is touched and handed over one by
// one, as often as asked: a text file's lines are cut anew each time, so that a list holds no
// more than its file.
class StudentList {
 public:
  using Each = std::function<bool(const ImportedStudent&)>;  // false stops
  using Source = std::function<void(const Each&)>;
  StudentList(Source source, int rows, QList<int> unreadNumbers = {})
      : source_(std::move(source)), rows_(rows), unreadNumbers_(std::move(unreadNumbers)) {}

  // Every student in order, until `each` returns false.
  void forEach(const Each& each) const { source_(each); }
  // The lines or rows the students come from, for the progress display.
  int rows() const { return rows_; }
  // Sheet rows left out: no number could be read from them.
  const QList<int>& unreadNumbers() const { return unreadNumbers_; }

 private:
  Source source_;
  int rows_ = 0;
  QList<int> unreadNumbers_;
};

struct ImportOptions {
  int numberWidth = 0;        // the width of the stored number
  bool intoDbs = false;       // E_OgrNo rather than E_DERNO
  bool emptyFirst = false;
  QString sectionOrder = kDefaultSectionOrder;
  Progress* progress = nullptr;  // the main window's percent display, per student written
  ExamType examType = ExamType::None;
  // Asked as the students are written, the window's events let through meanwhile: true ends
  // the store, the register as it was.
  std::function<bool()> stopped;
};

struct ImportResult {
  bool ok = false;
  QString error;          // why nothing was written
  int added = 0;
  QList<int> overWidth;   // lines not imported: their number does not fit the width
  QStringList sharedCodes;  // class texts that gave one code ("10A, 10B: 100")
};

// The number at the register's width: zero-filled when shorter. A longer one may lose leading
// zeros only, and only when it is all digits; any other cut would make it another student's
// number: nullopt.
std::optional<QString> fittedStudentNumber(const QString& number, int width);
// The same, zero-filled in `buffer` (kept from row to row by an import), which the result may
// view.
std::optional<QStringView> fittedStudentNumber(QStringView number, int width, QString& buffer);
// Name, one blank and the surname, blank-filled or cut to 20.
QString registerName(const QString& name, const QString& surname);

// The first line of a student list as the import reads it (in the encoding the whole file
// tells), up to its first CR or LF and at most `maxLength` characters; nullopt when the file
// cannot be read.
std::optional<QString> studentListFirstLine(const QString& path, int maxLength);
// Reads the students of a fixed-column text file: UTF-8 when the file is, else code page 857,
// its columns counted in characters. Every line gives a student but the empty and blank ones
// and those whose fields are all empty. The column pairs are the numeric values of the eight
// boxes. nullopt with the reason in *error.
std::optional<StudentList> readTextStudents(const QString& path,
                                            const QList<std::pair<int, int>>& columns,
                                            bool separateSurname, QString* error);
// Reads the students of a workbook's first sheet from its third row on; columns 1-based
// (number, class, name, surname). Rows without a usable number are left out and named. While
// the file is read, `progress` (in the colour of `type`) shows how far, and the window's events
// are let through; `stopped`, asked meanwhile, ends the read of an .xls when it turns true.
std::optional<StudentList> readSheetStudents(const QString& path, const QList<int>& columns,
                                             bool separateSurname, QString* error,
                                             Progress* progress = nullptr, ExamType type = ExamType::None,
                                             std::function<bool()> stopped = {});

// Writes the students into the register Ogrenci in one transaction (emptying it first when
// asked): all or nothing. A student whose number does not fit the width is left out; when
// none is left, nothing is written or deleted and the error is kImportFoundNoStudent. The
// window's events go through while it writes.
ImportResult storeStudents(Database& dbs, const StudentList& list, const ImportOptions& options);

// The check of the column pairs that are used; the failing row's caption, or empty.
QString invalidColumnPair(const QList<std::pair<int, int>>& columns, bool separateSurname);

}  // namespace vemor
