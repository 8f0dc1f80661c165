/*
 * Runs the check of scanned sheets: a chosen file is loaded into a sheet table, its records are
 * shown one at a time in boxes, and the table is written back to the file if anything changed.
 * SheetCheckForm holds the record handling, SheetCheckWindow the life of a separate window: first
 * activation loads the file and closing may write it. The boxes and table fields are joined by
 * bindings, read by fillBoxes() and reversed by SaveSheetRecord(). The cursor in records_ and
 * shownId_ are separate: the cursor may stand on a record while the boxes are empty, so deleting
 * goes by shownId_. The flag changed_ decides whether writeBack() has work to do.
 */
#include "sheets/check/SheetCheckForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "base/app_state.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/exam_tables.h"
#include "ui/box_text.h"
#include "ui/caption_width.h"
#include "ui/record_pictures.h"
#include "ui/twips.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

// The hourglass while long work runs.
struct BusyPointer {
  // Qt keeps override cursors on a stack, so each push here needs the one pop in the destructor;
  // that also covers the early returns of the functions using it.
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// Numbers run from 0 to 12 without a check. The empty entry 0 is there so that the picture
// numbers, which start at 1, index the array directly.
QString pictureCaption(int number) {
  static const char* captions[13] = {"",        "Çıkış",      "İlk Kayıt", "Önceki", "Sonraki",
                                     "Son Kayıt", "Ara",       "Yeni Kayıt", "Kaydet", "Temizle",
                                     "Sil",      "Tablo",      "Ara"};
  return QString::fromUtf8(captions[number]);
}

// Text already as long as the width or longer is returned uncut. "AB" with width 5 becomes "AB"
// and three blanks.
QString padded(const QString& text, int width) {
  return text.size() >= width ? text : text + QString(width - text.size(), u' ');
}

}  // namespace

// Upper-cases typed text by passing QLineEdit a changed copy of the event, which keeps cursor,
// selection and length limit in its hands. Characters that cannot be printed, such as those of
// control keys, pass as they are; turkishCase chooses the mapping for the others.
void SheetBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  QString upper;
  for (QChar c : typed) upper += !c.isPrint() ? c : turkishCase ? upperTrChar(c) : upperCaseKey(c);
  if (!typed.isEmpty() && upper != typed) {
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), upper, event->isAutoRepeat(),
                   ushort(event->count()));
    QLineEdit::keyPressEvent(&copy);
    // The line edit has judged the copy, not the original. Its verdict is carried over so that Qt
    // passes an unused key on to the parent as usual.
    event->setAccepted(copy.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

SheetCheckForm::SheetCheckForm(AppState& state, Database* db, const SheetFileFormat& format,
                               QWidget* parent)
    : QFrame(parent), state_(state), db_(db), format_(format), writer_([](const QString& p,
                                                                          const QByteArray& d,
                                                                          QString* e) {
        return writeFileAtomically(p, d, e);
      }) {
  // Without a database the record set stays in its default state, and loadSheetFile() later
  // refuses to load.
  if (db_) records_ = SheetRecordSet(*db_, format_.table);
  setAutoFillBackground(true);
  // The numbers 1 to 12 are the keys used throughout: they select the caption, the connection
  // below and the visibility in setPictureState().
  for (int n = 1; n <= 12; ++n) pictures_.insert(n, newRecordPicture(this, n, pictureCaption(n)));
  connect(pictures_[1], &QToolButton::clicked, this, [this] { exitCommand(); });
  connect(pictures_[2], &QToolButton::clicked, this, &SheetCheckForm::firstRecord);
  connect(pictures_[3], &QToolButton::clicked, this, &SheetCheckForm::previousRecord);
  connect(pictures_[4], &QToolButton::clicked, this, &SheetCheckForm::nextRecord);
  connect(pictures_[5], &QToolButton::clicked, this, &SheetCheckForm::lastRecord);
  connect(pictures_[6], &QToolButton::clicked, this, &SheetCheckForm::searchByNumber);
  connect(pictures_[7], &QToolButton::clicked, this, &SheetCheckForm::newSheet);
  connect(pictures_[8], &QToolButton::clicked, this, &SheetCheckForm::SaveSheetRecord);
  connect(pictures_[9], &QToolButton::clicked, this, &SheetCheckForm::clearBoxes);
  connect(pictures_[10], &QToolButton::clicked, this, &SheetCheckForm::deleteSheet);
  connect(pictures_[11], &QToolButton::clicked, this, &SheetCheckForm::openPicker);
  connect(pictures_[12], &QToolButton::clicked, this, &SheetCheckForm::searchByName);

  assignAsKeyButton_ = new QPushButton(QStringLiteral("&Cevap Anahtarı Olarak Ata"), this);
  assignAsKeyButton_->setObjectName(QStringLiteral("Command24"));
  assignAsKeyButton_->setAutoDefault(false);
  connect(assignAsKeyButton_, &QPushButton::clicked, this, &SheetCheckForm::AssignSheetAsAnswerKey);
}

SheetCheckForm::~SheetCheckForm() = default;

// The index is both the key in boxes_ and the end of the object name, so it must be unique in a
// window: a second box with the same index would replace the first in the map, and clearing would
// pass over the first.
SheetBox* SheetCheckForm::addBox(int index, int maxLength, int left, int top, int width,
                                 bool fixedPitch) {
  auto* b = new SheetBox(this);
  b->setObjectName(QStringLiteral("%1_%2").arg(boxPrefix_).arg(index));
  b->setMaxLength(maxLength);
  if (fixedPitch) b->setFont(QFont(QStringLiteral("Courier New"), 10));
  placeTwips(b, left, top, width, 300);
  boxes_.insert(index, b);
  return b;
}

QLabel* SheetCheckForm::addCaption(const QString& name, const QString& text, int left, int top,
                                   int width, int height) {
  auto* l = new QLabel(text, this);
  l->setObjectName(name);
  placeTwips(l, left, top, width, height);
  return l;
}

// Uses the same typeface as the fixed pitch boxes of addBox(); the point size is passed in because
// it may be a fraction.
QLabel* SheetCheckForm::addRuler(const QString& name, const QString& text, int left, int top,
                                 int width, double pointSize) {
  QLabel* l = addCaption(name, text, left, top, width, 240);
  QFont mono(QStringLiteral("Courier New"));
  mono.setPointSizeF(pointSize);
  l->setFont(mono);
  return l;
}

// The caption is placed relative to the button in twips: a picture at 1000, 200 gets its text at
// 1510, 320, and the label is then narrowed to its text.
void SheetCheckForm::placePicture(int number, int left, int top, const QString& caption) {
  QToolButton* b = pictures_[number];
  placeTwips(b, left, top, 480, 480);
  auto* l = new QLabel(caption.isEmpty() ? pictureCaption(number) : caption, this);
  l->setObjectName(QStringLiteral("Label1_%1").arg(number));
  placeTwips(l, left + 510, top + 120, 1200, 285);
  narrowToText(l);
}

// Decides which pictures can be used. Idle hides save and delete, as no stored sheet is on show;
// New leaves save but hides delete, browsing and number search; Shown has everything; Browsing
// hides number search and new sheet. The name search follows Idle and Shown unless the window's
// traits keep it visible.
void SheetCheckForm::setPictureState(PictureState s) {
  pictureState_ = s;
  const bool idle = s == PictureState::Idle, shown = s == PictureState::Shown,
             browsing = s == PictureState::Browsing;
  pictures_[10]->setVisible(shown || browsing);
  pictures_[8]->setVisible(!idle);
  pictures_[6]->setVisible(idle || shown);
  pictures_[7]->setVisible(idle || shown);
  pictures_[12]->setVisible(traits_.nameSearchAlwaysShown || idle || shown);
  for (int n = 2; n <= 5; ++n) pictures_[n]->setVisible(!(s == PictureState::New));
}

void SheetCheckForm::ClearSheetFields() {
  if (traits_.clearEndsNameSearch) {
    nameSearchActive_ = false;
    nameSearchText_.clear();
  }
  for (SheetBox* b : boxes_) b->clear();
  // -1 means that the boxes show no stored sheet; deleteSheet() and runKeyAssignment() then refuse
  // to act. The cursor of records_ stays where it was.
  shownId_ = -1;
  setPictureState(PictureState::Idle);
  afterClear();
}

// Several boxes may share one field, each showing a slice. Offset 20 with width 20 takes
// characters 20 to 39; a width of 0 takes everything from the offset on.
void SheetCheckForm::fillBoxes(const Row& row) {
  for (const Binding& b : bindings_) {
    const QString v = row.text(b.field);
    setBoxText(b.box, b.width > 0 ? v.mid(b.offset, b.width) : v.mid(b.offset));
  }
}

void SheetCheckForm::ShowSheetRecord() {
  if (const Row* row = records_.current()) {
    fillBoxes(*row);
    shownId_ = row->rowId();
    // A stored sheet is on show: whatever is typed now changes it.
    newSheetMode_ = false;
    setPictureState(PictureState::Shown);
    return;
  }
  // With no current record the traits decide: either the form is emptied and idle, or just the
  // pictures change and the boxes keep their contents.
  if (traits_.emptyShowIsIdle) {
    for (SheetBox* b : boxes_) b->clear();
    shownId_ = -1;
    setPictureState(PictureState::Idle);
  } else {
    setPictureState(PictureState::Shown);
  }
}

void SheetCheckForm::firstRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosyada Kayıt Bulunmamaktadır"), MsgButtons::Ok,
                          MsgIcon::Warning);
    return;
  }
  records_.moveFirst();
  ShowSheetRecord();
  // Must follow ShowSheetRecord(), which sets Shown; the other browsing methods end the same way.
  setPictureState(PictureState::Browsing);
}

void SheetCheckForm::lastRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosyada Kayıt Bulunmamaktadır"), MsgButtons::Ok,
                          MsgIcon::Warning);
    return;
  }
  records_.moveLast();
  ShowSheetRecord();
  setPictureState(PictureState::Browsing);
}

// Stepping off the start puts the cursor back on the first record and says so; the boxes are
// refilled only when the step lands on a record. nextRecord() mirrors this at the other end.
void SheetCheckForm::previousRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosyada Kayıt Bulunmamaktadır"), MsgButtons::Ok,
                          MsgIcon::Warning);
    return;
  }
  records_.movePrevious();
  if (records_.beforeFirst()) {
    records_.moveFirst();
    state_.messages->show(QStringLiteral("Dosyadaki İlk Kayıt"));
  } else {
    ShowSheetRecord();
  }
  setPictureState(PictureState::Browsing);
}

void SheetCheckForm::nextRecord() {
  if (records_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosyada Kayıt Bulunmamaktadır"), MsgButtons::Ok,
                          MsgIcon::Warning);
    return;
  }
  records_.moveNext();
  if (records_.afterLast()) {
    records_.moveLast();
    state_.messages->show(QStringLiteral("Dosyadaki Son Kayıt"));
  } else {
    ShowSheetRecord();
  }
  setPictureState(PictureState::Browsing);
}

// The field to search is found through the binding of the number box, so each window can name its
// own. A failed search leaves the cursor and the boxes as they were.
void SheetCheckForm::searchByNumber() {
  const QString text = numberBox_->text();
  if (text.isEmpty()) return;
  if (records_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosyada kayıt bulunmamaktadır"));
    ClearSheetFields();
    return;
  }
  QString field;
  for (const Binding& b : bindings_)
    if (b.box == numberBox_) field = b.field;
  // Every window binds its number box to a field.
  Q_ASSERT(!field.isEmpty());
  // Q_ASSERT does nothing in release builds, so this return covers them.
  if (field.isEmpty()) return;
  const int at = records_.findEqual(field, text);
  if (at < 0) {
    state_.messages->show(QStringLiteral("Aradığınız Kayıt Bulunamadı"));
    return;
  }
  records_.moveTo(at);
  ShowSheetRecord();
}

// Finds names by their beginning, and repeated presses go on to the next match. The typed text is
// kept in nameSearchText_, because showing a match overwrites the name box with the full name.
// With "AL" found at position 3, the next press searches for "AL" from position 4. A miss ends the
// search, and the press after it reads the box again and starts from 0.
void SheetCheckForm::searchByName() {
  if (!nameSearchActive_) nameSearchText_ = nameBox_->text();
  const QString text = nameSearchText_;
  if (text.isEmpty()) return;
  const QString field = format_.record.fields.first().tableField;
  if (records_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosyada kayıt bulunmamaktadır"));
    // Reset by hand, since ClearSheetFields() ends the search only for windows whose traits say
    // so.
    nameSearchActive_ = false;
    ClearSheetFields();
    return;
  }
  int from = 0;
  if (nameSearchActive_)
    from = records_.position() + 1;
  else
    nameSearchActive_ = true;
  const int at = records_.findPrefix(field, text, from);
  if (at < 0) {
    state_.messages->show(QStringLiteral("Aradığınız Kayıt Bulunamadı"));
    nameSearchActive_ = false;
    return;
  }
  records_.moveTo(at);
  ShowSheetRecord();
}

// ClearSheetFields() sets Idle, so New has to be set after it. The cursor may still stand on a
// record; newSheetMode_ is what makes SaveSheetRecord() add a sheet instead of overwriting that
// one.
void SheetCheckForm::newSheet() {
  ClearSheetFields();
  newSheetMode_ = true;
  setPictureState(PictureState::New);
  if (nameBox_) nameBox_->setFocus();
}

void SheetCheckForm::clearBoxes() {
  nameSearchActive_ = false;
  nameSearchText_.clear();
  newSheetMode_ = false;
  ClearSheetFields();
  if (nameBox_) nameBox_->setFocus();
}

// Checks the required boxes, joins the boxes into table fields and then adds or updates a record.
// The check comes before the blank filling, because a box filled with blanks would no longer count
// as empty.
void SheetCheckForm::SaveSheetRecord() {
  bool missing = false;
  for (SheetBox* b : requiredBoxes_) missing = missing || b->text().isEmpty();
  for (const auto& [box, width] : fillWhenEmpty_)
    if (box->text().isEmpty()) setBoxText(box, QString(width, u' '));
  if (missing) {
    state_.messages->show(kMissingEntryMessage);
    return;
  }
  // The boxes joined per table field, in the order of the bindings.
  QStringList fields, values;
  for (const Binding& b : bindings_) {
    // Padding keeps the parts of a shared field at their offsets: if the first box has width 20
    // and holds "ABC", 17 blanks follow, and the next box still starts at character 20. The
    // bindings of one field must therefore stand in the order of their offsets.
    const QString text = b.pad ? padded(b.box->text(), b.width) : b.box->text();
    const int at = int(fields.indexOf(b.field));
    if (at < 0) {
      fields << b.field;
      values << text;
    } else {
      values[at] += text;
    }
  }
  QString error;
  bool stored = false;
  if (newSheetMode_ || !records_.hasCurrent()) {
    stored = records_.add(fields, values, &error);
    changed_ = changed_ || stored;
  } else {
    // A copy is needed, since the update changes the current record. Comparing both afterwards
    // means that saving a sheet without a real difference does not cause the file to be rewritten.
    const Row before = *records_.current();
    stored = records_.updateCurrent(fields, values, &error);
    if (stored)
      for (const QString& f : fields)
        if (before.text(f) != records_.current()->text(f)) changed_ = true;
  }
  if (!stored) {
    state_.messages->show(QStringLiteral("Kağıt kaydedilemedi.") +
                              (error.isEmpty() ? QString() : kLineBreak + error),
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  // The boxes keep their text after saving, and this id ties them to the stored record, so the
  // sheet can still be assigned as the answer key.
  shownId_ = records_.currentId();
  newSheetMode_ = false;
  setPictureState(PictureState::Idle);
}

// Any pending notice is put in front of the question, so that one message both reports the
// assigned key and offers the deletion. It is cleared whatever the answer is, or the next deletion
// would repeat it.
void SheetCheckForm::deleteSheet() {
  const QString question = state_.pendingNotice + kDeleteQuestion;
  const MsgAnswer answer = state_.messages->show(question, MsgButtons::OkCancelDefaultCancel, MsgIcon::Warning);
  state_.pendingNotice.clear();
  if (answer != MsgAnswer::Ok) return;
  // Only the sheet the boxes show is deleted.
  if (shownId_ < 0 || !records_.moveToId(shownId_)) return;
  QString error;
  if (!records_.removeCurrent(&error)) {
    state_.messages->show(QStringLiteral("Kağıt silinemedi.") + kLineBreak + error, MsgButtons::Ok,
                          MsgIcon::Critical);
    return;
  }
  changed_ = true;
  if (records_.isEmpty())
    ClearSheetFields();
  else
    ShowSheetRecord();
}

// Hands the cursor position to the picker through pickedRecordPosition, -1 if there is none, and
// moves to the position found there afterwards. A window without a picker just runs its
// runPicker() and ignores the result.
void SheetCheckForm::openPicker() {
  bool changedRows = false;
  if (!traits_.hasPicker) {
    runPicker(&changedRows);
    return;
  }
  if (records_.isEmpty() && !traits_.pickerWhenEmpty) return;
  state_.pickedRecordPosition = records_.hasCurrent() ? records_.position() : -1;
  if (!runPicker(&changedRows)) return;
  if (changedRows) {
    changed_ = true;
    // Reloaded before moving, because the returned position counts the rows as the picker left
    // them.
    records_.reload();
  }
  bool ok = false;
  const int pos = state_.pickedRecordPosition.toInt(&ok);
  // A position that is no number or that the record set refuses falls back to the last record.
  if (!ok || !records_.moveTo(pos)) records_.moveLast();
  if (records_.hasCurrent()) ShowSheetRecord();
}

void SheetCheckForm::AssignSheetAsAnswerKey() {
  runKeyAssignment([this] { return bookletAllowsKey(); },
                   [this](const QString& no) { return storeAnswerKey(no); });
}

// Each step may stop the run: the silent check and the store function without a message from here,
// a missing sheet or exam number with one. The cursor is moved to the shown sheet before store is
// called, so the current record is the one in the boxes. After a successful store the sheet is
// offered for deletion.
void SheetCheckForm::runKeyAssignment(const std::function<bool()>& silentCheck,
                                      const std::function<bool(const QString&)>& store) {
  if (!silentCheck()) return;
  if (shownId_ < 0 || !records_.moveToId(shownId_)) {
    state_.messages->show(kNoShownSheetMessage);
    return;
  }
  const auto no = validExamNo(state_.examNo(traits_.keyExamType));
  if (!no) {
    state_.messages->show(kNoExamNoForKeyMessage);
    return;
  }
  if (!store(*no)) return;
  state_.pendingNotice = kKeyAssignedNotice + kLineBreak;
  deleteSheet();
}

// Starts from a table that matches the file, hence changed_ is false. The reload brings in the
// rows just stored, and the originals are kept for sheetFileBytes() when the file is written.
void SheetCheckForm::beginCheck(const QString& path, const SheetOriginals& originals) {
  sheetFilePath_ = path;
  originals_ = originals;
  changed_ = false;
  records_.reload();
  records_.moveFirst();
  ShowSheetRecord();
}

// Asks for a file, reads it whole, stores its parsed sheets in the table and shows the first.
// False means that no check was started, whether the user cancelled or a step failed; the caller
// then closes the window.
bool SheetCheckForm::loadSheetFile(clsDialog& dialog) {
  sheetFilePath_ = dialog.ShowOpen(QStringLiteral("Dosya Aç"), QString(),
                                   QStringLiteral("Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|"),
                                   2048);
  if (sheetFilePath_.isEmpty()) return false;
  if (!QFileInfo(sheetFilePath_).isFile()) {
    state_.messages->show(sheetFilePath_ + QStringLiteral(" isimli dosya bulunamadı"));
    return false;
  }
  BusyPointer busy;
  const auto content = readWholeFile(sheetFilePath_);
  if (!content) {
    state_.messages->show(sheetFilePath_ + QStringLiteral(" isimli dosya okunamadı."),
                          MsgButtons::Ok, MsgIcon::Critical);
    return false;
  }
  QString error;
  SheetOriginals originals;
  if (!db_ || !storeSheetFile(*db_, format_, parseSheetFile(format_, *content), &originals,
                              &error)) {
    state_.messages->show(QStringLiteral("Kağıtlar tabloya aktarılamadı.") + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
    return false;
  }
  beginCheck(sheetFilePath_, originals);
  return true;
}

// Writes the table back to the sheet file and returns true also when there is nothing to do. The
// rows are reloaded and turned into bytes once, so a second attempt under another name writes the
// same contents. Text still in the boxes and not saved is not included.
bool SheetCheckForm::writeBack() {
  if (!changed_ || sheetFilePath_.isEmpty()) return true;
  BusyPointer busy;
  records_.reload();
  const QByteArray bytes = sheetFileBytes(format_, records_.rows(), originals_);
  QString target = sheetFilePath_;
  for (;;) {
    QString error;
    if (writer_(target, bytes, &error)) {
      changed_ = false;
      return true;
    }
    // The question needs the normal pointer. The wait cursor is set again right after it, so that
    // the stack still holds the one entry which the destructor of BusyPointer removes.
    QApplication::restoreOverrideCursor();
    const MsgAnswer a = state_.messages->show(
        error + kLineBreak + QStringLiteral("Düzeltmeler başka bir dosyaya yazılsın mı?") +
            kLineBreak +
            QStringLiteral("(Hayır: dosya yazılmadan çıkılır; düzeltmeler kağıt tablosunda kalır.)"),
        MsgButtons::YesNo, MsgIcon::Warning);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The corrections stay in the table and changed_ stays true, so a later call would try again.
    if (a != MsgAnswer::Yes) return false;
    if (!sheetFileDialog_) sheetFileDialog_ = std::make_unique<clsDialog>(state_);
    const QString other = sheetFileDialog_->ShowSave(
        QStringLiteral("Farklı Kaydet"), QString(),
        QStringLiteral("Veri Dosyaları") + QChar(0) + QStringLiteral("*.dat") + QChar(0) +
            QStringLiteral("Metin Dosyaları") + QChar(0) + QStringLiteral("*.txt") + QChar(0),
        QStringLiteral("dat"));
    // A cancelled dialog gives an empty name; the loop then tries the previous target once more
    // and asks again if that fails.
    if (!other.isEmpty()) target = other;
  }
}

// ---------------------------------------------------------------------------------------------

SheetCheckWindow::SheetCheckWindow(AppState& state, Database* db, const SheetFileFormat& format,
                                   QWidget* owner)
    : SheetCheckForm(state, db, format, owner) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // The window deletes itself after closing, so a pointer to it must not be used from then on
  // unless it is guarded.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Okunan Kağıtların Kontrolü"));
}

SheetCheckWindow::~SheetCheckWindow() = default;

void SheetCheckWindow::showEvent(QShowEvent* event) {
  SheetCheckForm::showEvent(event);
  // Showing the window again leaves it where the user has moved it.
  if (centred_) return;
  centred_ = true;
  centreOnScreen(this);
}

// Loads the file at the first activation; later calls return early. The flag is cleared before
// loading, because closing the file dialog activates this window again and would otherwise start a
// second load.
void SheetCheckWindow::activate() {
  noFileLoaded_ = false;
  if (!firstActivation_) return;
  firstActivation_ = false;
  beforeLoad();
  if (!sheetFileDialog_) sheetFileDialog_ = std::make_unique<clsDialog>(state_);
  if (!loadSheetFile(*sheetFileDialog_)) {
    // Set before close(), so that closeEvent() does not try to write a file that was not loaded.
    noFileLoaded_ = true;
    close();
  }
}

// The call is queued so that the file dialog, which runs its own event loop, opens after this
// event has been handled. Several calls may be queued before the first one runs; activate() lets
// just one of them load.
void SheetCheckWindow::changeEvent(QEvent* event) {
  SheetCheckForm::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && firstActivation_)
    QMetaObject::invokeMethod(this, &SheetCheckWindow::activate, Qt::QueuedConnection);
}

// Writes first and then closes; leaving_ keeps closeEvent() from writing a second time. The window
// closes even if writeBack() returns false.
void SheetCheckWindow::WriteSheetFile() {
  ClearSheetFields();
  writeBack();
  leaving_ = true;
  close();
}

// Writes on closing if the window is set to do so, a file was loaded and WriteSheetFile() has not
// done it already. leaving_ is set before writing, because the messages of writeBack() run an
// event loop in which another close could arrive.
void SheetCheckWindow::closeEvent(QCloseEvent* event) {
  if (writesOnClose_ && !leaving_ && !noFileLoaded_ && !firstActivation_) {
    leaving_ = true;
    ClearSheetFields();
    writeBack();
  }
  event->accept();
  // The main panels are enabled once, even if more than one close event comes in.
  if (!unloaded_) {
    unloaded_ = true;
    if (enablesMainFrames_ && state_.mainWindow) state_.mainWindow->enableMainFrames();
  }
}

// Escape goes through close(), so closeEvent() decides about writing just as it does for the close
// box.
void SheetCheckWindow::keyPressEvent(QKeyEvent* event) {
  if (escapeCloses_ && event->key() == Qt::Key_Escape) {
    ClearSheetFields();
    close();
    return;
  }
  SheetCheckForm::keyPressEvent(event);
}

}  // namespace vemor
