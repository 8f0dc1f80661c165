#pragma once

#include <QColor>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QSize>
#include <QStringList>
#include <memory>

#include "sheets/check/sheet_record_set.h"
#include "ui/box_text.h"

class QLabel;
class QToolButton;

namespace vemor {

struct AppState;
class Database;

inline const QString kEditorNoRowsMove = QStringLiteral("Dosyada Kayıt Bulunmamaktadır");
inline const QString kEditorNoRowsSearch = QStringLiteral("Dosyada kayıt bulunmamaktadır");
inline const QString kEditorFirstRow = QStringLiteral("Dosyadaki İlk Kayıt");
inline const QString kEditorLastRow = QStringLiteral("Dosyadaki Son Kayıt");
inline const QString kEditorNotFound = QStringLiteral("Aradığınız Kayıt Bulunamadı");
inline const QString kEditorMissingEntry = QStringLiteral("Eksik bilgi girişi yaptınız");
inline const QString kEditorDeleteQuestion = QStringLiteral("Bu kayıt silinecek");
inline const QString kEditorDuplicateCode = QStringLiteral("Bu kod başka bir kayıtta var.");
inline const QString kEditorDuplicateNumber = QStringLiteral("Bu numara başka bir kayıtta var.");

// A text box of an editor: it keeps no more characters than its field, also when the window
// sets its text.
class EditorBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  void setFitted(const QString& text) { setBoxText(this, text.left(maxLength())); }
};

// The record editors of groups, topic codes, parents and students: one row of one table in
// edit boxes, the four moves, clear, new row, save, delete, search by the key box, close.
class RecordEditorForm : public QDialog {
  Q_OBJECT

 public:
  enum class PictureState { Idle, Showing, Browsing, NewRow };

  ~RecordEditorForm() override;

  // The database and its table are open; otherwise the window has said so and is not shown.
  bool isReady() const { return ready_; }

  // The pictures' commands.
  void firstRecord();
  void previousRecord();
  void nextRecord();
  void lastRecord();
  void searchByKey();
  virtual void newRecord();
  void saveRecord();
  virtual void clearCommand();
  void deleteRecord();
  void exitCommand();

  void ClearFields();
  void ShowRecord();

  bool newRecordMode() const { return newRecordMode_; }
  PictureState pictureState() const { return pictureState_; }
  SheetRecordSet& records() { return records_; }
  EditorBox* box(int index) const { return boxes_.value(index); }
  EditorBox* keyBox() const { return boxes_.value(keyIndex_); }
  QToolButton* picture(int number) const { return pictures_.value(number); }

 public:
  struct Setup {
    QString name;
    QString caption;
    QString dbFile;
    QString table;
    QString boxPrefix = QStringLiteral("txtFields");
    int keyIndex = 1;
    QString keyField;
    QString duplicateMessage = kEditorDuplicateCode;
    QSize twipsSize;
    QColor background;
    QColor captions;
  };

 protected:
  RecordEditorForm(AppState& state, const Setup& setup, QWidget* owner);

  // A box bound to a field; boxes are filled in the order they are added.
  EditorBox* addBox(int index, const QString& field, int maxLength, int captionIndex,
                    const QString& caption, int left, int top, int width,
                    int captionWidth = 1440);
  QLabel* addCaption(const QString& name, const QString& text, int left, int top, int width);
  // Places picture `number` with its caption label Label1_<captionIndex> on its right.
  void placePicture(int number, int captionIndex, const QString& caption, int left, int top);
  // The moves in a row at `top`, Temizle, Yeni Kayıt, Kaydet and Sil below, Çıkış under them
  // on the right; `exitLeft` moves Çıkış.
  void placeStandardPictures(int top, int exitLeft = 5640);
  void setPictureState(PictureState s);
  void runSearch(bool silent);
  // The boxes' texts by field, for a store.
  void boundValues(QStringList* fields, QStringList* values) const;
  // Sizes the window (a fixed dialog or a sizable window), centres it on the screen and
  // empties the boxes.
  void finishLayout(bool fixedDialog);

  // Member parts.
  virtual bool keyChangeSearches(const QString& text) const { return !text.isEmpty(); }
  // After the bound boxes have been shown, before the pictures.
  virtual void showExtra() {}
  virtual void clearExtra() {}
  // Save: checks and fills boxes; false stops the save (the member has said why).
  virtual bool prepareSave() = 0;
  // Fields beyond the bound boxes that a save writes.
  virtual void extraValues(QStringList* fields, QStringList* values) const {}
  virtual QString deleteQuestion() const { return kEditorDeleteQuestion; }
  virtual void afterDelete() {}
  virtual void afterExit() {}
  virtual PictureState stateAfterSave() const { return PictureState::Idle; }

  void reject() override;

  AppState& state_;
  Setup setup_;
  std::unique_ptr<Database> db_;
  SheetRecordSet records_;
  bool ready_ = false;
  bool newRecordMode_ = false;
  bool silentSearch_ = false;
  int keyIndex_ = 1;

  struct Binding {
    EditorBox* box;
    QString field;
  };
  QList<Binding> bindings_;
  QMap<int, EditorBox*> boxes_;
  QMap<int, QToolButton*> pictures_;
  QList<int> alwaysShown_;  // pictures outside the states (Çıkış and the members' own)

 private:
  bool exiting_ = false;
  PictureState pictureState_ = PictureState::Idle;
};

}  // namespace vemor
