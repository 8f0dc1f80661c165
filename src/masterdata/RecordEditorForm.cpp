/*
 * Runs a window that edits one row of one database table in text boxes, with picture buttons to
 * move, search, add, save and delete. The constructor opens the database and the record set; a
 * derived window then adds its boxes and pictures and calls finishLayout. The record set's current
 * row is the shared state: moves and searches set it, ShowRecord copies it into the boxes, and
 * saveRecord writes the boxes back to it unless newRecordMode_ asks for a new row. A change of the
 * key box's text can start a search too, whether it was typed or set by code.
 */
#include "masterdata/RecordEditorForm.h"

#include <QDir>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "ui/caption_width.h"
#include "ui/record_pictures.h"
#include "ui/twips.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "masterdata/record_rules.h"
#include "ui/WindowColours.h"
#include "ui/screen_fit.h"

namespace vemor {

// Each failure shows its message and returns with ready_ still false, so a caller has to ask
// isReady before showing the window.
RecordEditorForm::RecordEditorForm(AppState& state, const Setup& setup, QWidget* owner)
    : QDialog(owner), state_(state), setup_(setup), keyIndex_(setup.keyIndex) {
  setObjectName(setup.name);
  setWindowTitle(setup.caption);
  setAutoFillBackground(true);
  setWindowColours(this, setup.background, setup.captions);

  QString error;
  const QString path = QDir(state.programFolder).filePath(setup.dbFile);
  db_ = Database::open(path, &error);
  if (!db_) {
    state_.messages->show(QStringLiteral("%1 veri tabanı açılamadı.").arg(setup.dbFile) +
                              kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  records_ = SheetRecordSet(*db_, setup.table);
  if (!records_.isOpen()) {
    state_.messages->show(
        QStringLiteral("%1 veri tabanındaki %2 tablosu açılamadı.").arg(setup.dbFile, setup.table),
        MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  ready_ = true;
}

// Defaulted here because the header only forward-declares Database, and the unique_ptr needs the
// full type to delete it. Members go in reverse order of declaration, so records_ is destroyed
// before the database it was opened on.
RecordEditorForm::~RecordEditorForm() = default;

// Call it once the boxes and pictures are placed: ClearFields empties and hides only those that
// exist by then, and clearExtra reaches a derived class's override only when that class's
// constructor is already running.
void RecordEditorForm::finishLayout(bool fixedDialog) {
  const QSize size(twips(setup_.twipsSize.width()), twips(setup_.twipsSize.height()));
  if (fixedDialog) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size);
  } else {
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(size);
  }
  newRecordMode_ = false;
  ClearFields();
  if (auto* k = keyBox()) k->setFocus();
  centreOnScreen(this);
}

// The caption ends 60 twips left of the box: with left 2000 and captionWidth 1440 it starts at
// 2000 - 1440 - 60 = 500. A box with an empty field name gets no binding, so ShowRecord and
// boundValues pass it by and its text is left to the derived class.
EditorBox* RecordEditorForm::addBox(int index, const QString& field, int maxLength,
                                    int captionIndex, const QString& caption, int left, int top,
                                    int width, int captionWidth) {
  auto* b = new EditorBox(this);
  b->setObjectName(QStringLiteral("%1_%2").arg(setup_.boxPrefix).arg(index));
  b->setMaxLength(maxLength);
  placeTwips(b, left, top, width, 315);
  boxes_.insert(index, b);
  if (!field.isEmpty()) bindings_ << Binding{b, field};
  if (!caption.isEmpty())
    addCaption(QStringLiteral("lblLabels_%1").arg(captionIndex), caption,
               left - captionWidth - 60, top + 30, captionWidth);
  // The search is silent here, since a half-typed key would otherwise bring up a not-found message
  // at each character.
  if (index == keyIndex_) {
    connect(b, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (!keyChangeSearches(text)) return;
      silentSearch_ = true;
      runSearch(true);
      silentSearch_ = false;
    });
  }
  return b;
}

QLabel* RecordEditorForm::addCaption(const QString& name, const QString& text, int left, int top,
                                     int width) {
  auto* l = new QLabel(text, this);
  l->setObjectName(name);
  l->setWordWrap(true);
  placeTwips(l, left, top, width, 285);
  return l;
}

void RecordEditorForm::placePicture(int number, int captionIndex, const QString& caption,
                                    int left, int top) {
  QToolButton* b = newRecordPicture(this, number, caption);
  b->setIconSize(QSize(twips(420), twips(420)));
  placeTwips(b, left, top, 480, 480);
  pictures_.insert(number, b);
  narrowToText(addCaption(QStringLiteral("Label1_%1").arg(captionIndex), caption, left + 540, top + 120, 1260));
  switch (number) {
    case 1: connect(b, &QToolButton::clicked, this, &RecordEditorForm::exitCommand); break;
    case 2: connect(b, &QToolButton::clicked, this, &RecordEditorForm::firstRecord); break;
    case 3: connect(b, &QToolButton::clicked, this, &RecordEditorForm::previousRecord); break;
    case 4: connect(b, &QToolButton::clicked, this, &RecordEditorForm::nextRecord); break;
    case 5: connect(b, &QToolButton::clicked, this, &RecordEditorForm::lastRecord); break;
    case 6: connect(b, &QToolButton::clicked, this, &RecordEditorForm::searchByKey); break;
    case 7: connect(b, &QToolButton::clicked, this, &RecordEditorForm::newRecord); break;
    case 8: connect(b, &QToolButton::clicked, this, &RecordEditorForm::saveRecord); break;
    case 9: connect(b, &QToolButton::clicked, this, &RecordEditorForm::clearCommand); break;
    case 10: connect(b, &QToolButton::clicked, this, &RecordEditorForm::deleteRecord); break;
    default: break;  // the members connect their own
  }
}

void RecordEditorForm::placeStandardPictures(int top, int exitLeft) {
  placePicture(2, 0, QStringLiteral("İlk Kayıt"), 240, top);
  placePicture(3, 1, QStringLiteral("Önceki"), 2040, top);
  placePicture(4, 2, QStringLiteral("Sonraki"), 3840, top);
  placePicture(5, 3, QStringLiteral("Son Kayıt"), 5640, top);
  placePicture(9, 4, QStringLiteral("Temizle"), 240, top + 600);
  placePicture(7, 5, QStringLiteral("Yeni Kayıt"), 2040, top + 600);
  placePicture(8, 6, QStringLiteral("Kaydet"), 3840, top + 600);
  placePicture(10, 9, QStringLiteral("Sil"), 5640, top + 600);
  placePicture(1, 7, QStringLiteral("Çıkış"), exitLeft, top + 1200);
}

// Sil needs a row on show, Kaydet is hidden only in Idle, and search and new row go away while
// browsing. NewRow leaves just Kaydet of these pictures, so no move can abandon an unfinished row.
// A number the window never placed gives null and is skipped.
void RecordEditorForm::setPictureState(PictureState s) {
  pictureState_ = s;
  auto show = [this](std::initializer_list<int> numbers, bool visible) {
    for (int n : numbers)
      if (auto* p = pictures_.value(n)) p->setVisible(visible);
  };
  const bool idle = s == PictureState::Idle, showing = s == PictureState::Showing,
             browsing = s == PictureState::Browsing;
  show({10}, showing || browsing);
  show({8}, !idle);
  show({6, 7}, idle || showing);
  show({2, 3, 4, 5}, s != PictureState::NewRow);
}

void RecordEditorForm::ClearFields() {
  // The key box last: its change then searches for an empty text, which does nothing.
  for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
    if (it.key() != keyIndex_) it.value()->clear();
  if (auto* k = keyBox()) k->clear();
  clearExtra();
  setPictureState(PictureState::Idle);
}

// Without a current row the bound boxes are emptied. The state ends as Showing, which is why the
// move commands set Browsing after this call.
void RecordEditorForm::ShowRecord() {
  // Each box reads the current row afresh: the key box's search may have moved it.
  for (const Binding& b : bindings_) {
    const Row* r = records_.current();
    b.box->setFitted(r ? r->text(b.field) : QString());
  }
  showExtra();
  setPictureState(PictureState::Showing);
}

void RecordEditorForm::firstRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(kEditorNoRowsMove, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  records_.moveFirst();
  ShowRecord();
  setPictureState(PictureState::Browsing);
}

void RecordEditorForm::previousRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(kEditorNoRowsMove, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  if (records_.position() <= 0) {
    records_.moveFirst();
    state_.messages->show(kEditorFirstRow);
  } else {
    records_.movePrevious();
    ShowRecord();
  }
  setPictureState(PictureState::Browsing);
}

void RecordEditorForm::nextRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(kEditorNoRowsMove, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  // With 5 rows the last position is 4, so 4 >= 5 - 1 stops the move there; the boxes are not
  // refilled, and unsaved typing stays in them.
  if (records_.position() >= records_.count() - 1) {
    records_.moveLast();
    state_.messages->show(kEditorLastRow);
  } else {
    records_.moveNext();
    ShowRecord();
  }
  setPictureState(PictureState::Browsing);
}

void RecordEditorForm::lastRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(kEditorNoRowsMove, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  records_.moveLast();
  ShowRecord();
  setPictureState(PictureState::Browsing);
}

// An empty key ends the search without a word. On an empty table or a miss, silent holds back the
// message, and on the empty table the clearing too; a hit moves the record set and shows the row
// either way. keyBox() is used unchecked, so the key box must exist.
void RecordEditorForm::runSearch(bool silent) {
  const QString wanted = keyBox()->text();
  if (wanted.isEmpty()) return;
  if (records_.isEmpty()) {
    if (!silent) {
      state_.messages->show(kEditorNoRowsSearch);
      ClearFields();
    }
    return;
  }
  const int at = records_.findEqual(setup_.keyField, wanted);
  if (at < 0) {
    // The row shown before stays current and the typing stays: Kaydet then changes that row.
    if (!silent) state_.messages->show(kEditorNotFound);
    return;
  }
  records_.moveTo(at);
  ShowRecord();
}

void RecordEditorForm::searchByKey() { runSearch(false); }

// ClearFields comes first because it sets the state to Idle, which NewRow then replaces. The
// record set is not told of the new row; newRecordMode_ alone makes the next save an add.
void RecordEditorForm::newRecord() {
  ClearFields();
  newRecordMode_ = true;
  setPictureState(PictureState::NewRow);
  if (auto* k = keyBox()) k->setFocus();
}

// The two lists run in parallel, values[i] belonging to fields[i], so an extraValues override must
// append to both in step.
void RecordEditorForm::boundValues(QStringList* fields, QStringList* values) const {
  for (const Binding& b : bindings_) {
    *fields << b.field;
    *values << b.box->text();
  }
}

// prepareSave runs first because it may still fill boxes, and the duplicate check must see the key
// as it will be stored.
void RecordEditorForm::saveRecord() {
  if (!prepareSave()) return;
  if (keyHeldElsewhere(records_, setup_.keyField, keyBox()->text(), newRecordMode_)) {
    state_.messages->show(setup_.duplicateMessage);
    return;
  }
  if (!newRecordMode_ && !records_.hasCurrent()) {
    state_.messages->show(QStringLiteral("Kayıt kaydedilemedi.") + kLineBreak +
                              QStringLiteral("Değiştirilecek bir kayıt gösterilmiyor."),
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  QStringList fields, values;
  boundValues(&fields, &values);
  extraValues(&fields, &values);
  QString error;
  const bool ok = newRecordMode_ ? records_.add(fields, values, &error)
                                 : records_.updateCurrent(fields, values, &error);
  // newRecordMode_ is left as it was on a failure, so a second try still adds or still changes,
  // and the boxes keep what was typed.
  if (!ok) {
    records_.reload();
    state_.messages->show(QStringLiteral("Kayıt kaydedilemedi.") + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  newRecordMode_ = false;
  setPictureState(stateAfterSave());
}

void RecordEditorForm::clearCommand() {
  newRecordMode_ = false;
  ClearFields();
}

void RecordEditorForm::deleteRecord() {
  if (!records_.hasCurrent()) return;
  const MsgAnswer answer =
      state_.messages->show(deleteQuestion(), MsgButtons::OkCancelDefaultCancel, MsgIcon::Warning);
  // Runs on either answer and before the row is removed, so an override cannot take the row as
  // gone.
  afterDelete();
  if (answer != MsgAnswer::Ok) return;
  QString error;
  if (!records_.removeCurrent(&error)) {
    records_.reload();
    state_.messages->show(QStringLiteral("Kayıt silinemedi.") + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  if (records_.isEmpty())
    ClearFields();
  else
    ShowRecord();
}

// reject leads here as well, so Esc takes the same path as Çıkış. exiting_ is never set back: a
// repeated call does nothing, and one window object serves one showing. QDialog::done is called
// directly because reject would only return here.
void RecordEditorForm::exitCommand() {
  if (exiting_) return;
  exiting_ = true;
  ClearFields();
  afterExit();
  QDialog::done(QDialog::Rejected);
}

void RecordEditorForm::reject() { exitCommand(); }

}  // namespace vemor
