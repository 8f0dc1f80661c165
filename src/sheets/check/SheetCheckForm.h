#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <functional>
#include <memory>

#include "base/exam_type.h"
#include "sheets/check/sheet_file.h"
#include "sheets/check/sheet_record_set.h"
#include "ui/clsDialog.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace vemor {

struct AppState;
class Database;

// A box of a sheet: typed letters are upper-cased by the key rule, or the Turkish way in a
// name box that asks for it.
class SheetBox : public QLineEdit {
 public:
  explicit SheetBox(QWidget* parent = nullptr) : QLineEdit(parent) {}
  bool turkishCase = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Writes a file; the failure text in *error. The default writes through a temporary file.
using SheetFileWriter = std::function<bool(const QString& path, const QByteArray& data, QString* error)>;

inline const QString kKeyAssignedNotice = QStringLiteral("Cevap Anahtarı olarak atama tamam.");
inline const QString kDeleteQuestion = QStringLiteral("Bu kayıt silinecek");
inline const QString kMissingEntryMessage = QStringLiteral("Eksik bilgi girişi yaptınız");
inline const QString kNoExamNoForKeyMessage =
    QStringLiteral("Cevap anahtarı için önce bu sınav türünün sınav numarasını seçiniz.");
inline const QString kNoShownSheetMessage = QStringLiteral(
    "Cevap anahtarı olarak atamak için önce kayıtlı bir kağıdı gösteriniz.");

// The frame shared by the sheet check windows and the ÖSS sheet browser: browsing, searches by
// number and name, new, save, clear, delete, the record picker, the answer-key assignment and
// the write-back of the data file, which happens only when a sheet was changed, added or
// deleted.
class SheetCheckForm : public QFrame {
  Q_OBJECT

 public:
  enum class PictureState { Idle, Shown, Browsing, New };

  SheetCheckForm(AppState& state, Database* db, const SheetFileFormat& format, QWidget* parent);
  ~SheetCheckForm() override;

  // The shared operations.
  void ClearSheetFields();
  void ShowSheetRecord();
  void SaveSheetRecord();
  void AssignSheetAsAnswerKey();

  // The pictures' commands.
  void firstRecord();
  void previousRecord();
  void nextRecord();
  void lastRecord();
  void searchByNumber();
  void searchByName();
  void newSheet();
  void clearBoxes();
  void deleteSheet();
  void openPicker();

  bool newSheetMode() const { return newSheetMode_; }
  bool nameSearchActive() const { return nameSearchActive_; }
  QString nameSearchText() const { return nameSearchText_; }
  bool sheetsChanged() const { return changed_; }
  PictureState pictureState() const { return pictureState_; }
  QString sheetFilePath() const { return sheetFilePath_; }
  SheetRecordSet& records() { return records_; }
  const SheetFileFormat& format() const { return format_; }
  void setFileWriter(SheetFileWriter writer) { writer_ = std::move(writer); }

  // Begins the check of a file that is already in the sheet table.
  void beginCheck(const QString& path, const SheetOriginals& originals);

 protected:
  // A box and the part of a table field it shows: characters offset+1 to offset+width
  // (width 0: all of it). `pad` fills the box with blanks to its width when the parts of a
  // field are joined again.
  struct Binding {
    SheetBox* box = nullptr;
    QString field;
    int offset = 0;
    int width = 0;
    bool pad = false;
  };

  struct Traits {
    bool nameSearchAlwaysShown = false;
    bool clearEndsNameSearch = true;
    bool emptyShowIsIdle = true;
    bool pickerWhenEmpty = true;
    bool hasPicker = true;  // without one, runPicker only says so
    ExamType keyExamType = ExamType::None;
  };

  // Creates the box `txtFields_<index>` (or the member's prefix) with its caption label.
  SheetBox* addBox(int index, int maxLength, int left, int top, int width, bool fixedPitch = false);
  QLabel* addCaption(const QString& name, const QString& text, int left, int top, int width,
                     int height = 285);
  // A ruler line over the answer boxes, in their fixed-pitch font and one line high, so that two
  // ruler lines and the box under them stand 240 twips apart without covering each other.
  QLabel* addRuler(const QString& name, const QString& text, int left, int top, int width,
                   double pointSize = 10);
  // The twelve pictures with their captions and the key button, placed by the member.
  void placePicture(int number, int left, int top, const QString& caption = {});
  QToolButton* picture(int number) const { return pictures_.value(number); }

  // Reads the data file into the sheet table (the first activation's work); false when no file
  // was loaded (the caller closes).
  bool loadSheetFile(clsDialog& dialog);
  // Writes the sheet table back when a sheet changed; on failure asks for the way out. True when
  // the file holds the sheets (or nothing needed writing), false when the user left without
  // writing.
  bool writeBack();
  // Runs a key assignment: the silent checks of the member, then the shown sheet and the exam
  // number, then `store`; the delete question follows only once the key is stored.
  void runKeyAssignment(const std::function<bool()>& silentCheck,
                        const std::function<bool(const QString& examNo)>& store);

  // Member parts.
  virtual bool storeAnswerKey(const QString& examNo) = 0;
  virtual bool bookletAllowsKey() const = 0;
  // Opens the member's picker; true when it returned. *changedRows: the picker changed rows of
  // the table itself.
  virtual bool runPicker(bool* changedRows) = 0;
  virtual void afterClear() {}
  // "Çıkış".
  virtual void exitCommand() = 0;

  AppState& state_;
  Database* db_;
  SheetFileFormat format_;
  SheetRecordSet records_;
  SheetOriginals originals_;
  Traits traits_;
  QList<Binding> bindings_;
  QMap<int, SheetBox*> boxes_;
  QList<SheetBox*> requiredBoxes_;
  QList<std::pair<SheetBox*, int>> fillWhenEmpty_;
  SheetBox* nameBox_ = nullptr;
  SheetBox* numberBox_ = nullptr;
  QString boxPrefix_ = QStringLiteral("txtFields");
  QPushButton* assignAsKeyButton_ = nullptr;
  QString sheetFilePath_;
  std::unique_ptr<clsDialog> sheetFileDialog_;

  bool newSheetMode_ = false;
  bool nameSearchActive_ = false;
  QString nameSearchText_;
  bool changed_ = false;
  qint64 shownId_ = -1;  // the stored sheet the boxes show; -1 when they show none

 private:
  void setPictureState(PictureState s);
  void fillBoxes(const Row& row);

  QMap<int, QToolButton*> pictures_;
  PictureState pictureState_ = PictureState::Idle;
  SheetFileWriter writer_;
};

// The check windows: modeless, top level; the file is chosen at the first activation and the
// main panels are enabled again when the window unloads.
class SheetCheckWindow : public SheetCheckForm {
  Q_OBJECT

 public:
  // `owner`: a window the check window stays above (it is then a window of its own all the
  // same).
  SheetCheckWindow(AppState& state, Database* db, const SheetFileFormat& format,
                   QWidget* owner = nullptr);
  ~SheetCheckWindow() override;

  // Form_Activate: the first time it loads the data file and closes the window without one.
  void activate();
  bool noFileLoaded() const { return noFileLoaded_; }
  // "Çıkış": writes the file (when a sheet changed) and closes.
  void WriteSheetFile();

 protected:
  void exitCommand() override { WriteSheetFile(); }
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Lays the window out before the file is chosen (the TANI lesson count).
  virtual void beforeLoad() {}

  bool writesOnClose_ = true;   // a close request writes the file as the exit does
  bool enablesMainFrames_ = true;  // unloading gives the main panels back
  bool escapeCloses_ = false;
  bool firstActivation_ = true;
  bool noFileLoaded_ = false;
  bool leaving_ = false;
  bool unloaded_ = false;
  bool centred_ = false;
};

}  // namespace vemor
