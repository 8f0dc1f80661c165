/*
 * Builds the window from which exam results are mailed to parents and collects what a run needs.
 * openMailWindow() creates it, load() opens the databases and the password store, and the first
 * showing fills the settings boxes and the exam list. The lists themselves hold the user's
 * choices: sendResults() reads the chosen students and comparison exams straight from them, packs
 * them with the settings, and runs the mailing on the interface thread with callbacks that update
 * the status line and the unsent list.
 */
#include "mail/ePosta.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/files.h"
#include "base/messages.h"
#include "mail/mail_settings.h"
#include "mail/mail_tables.h"
#include "mail/password_store.h"
#include "ui/box_text.h"
#include "ui/WindowColours.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

const QString kDeletedFile = QStringLiteral("Önemli bir dosya silinmiş");
const QString kCountText = QStringLiteral("Gönderilecek e-Posta sayısı = ");
const QString kNoStoreNote =
    QStringLiteral("Not: Şifre her hangi bir yerde saklanmamaktadır. Lütfen her seferinde giriniz.");
const QString kStoreNote = QStringLiteral(
    "Not: Şifre yalnızca sistemin şifre deposunda saklanır. Kutu boş bırakılırsa kayıtlı şifre kullanılır.");

// The settings boxes in their order on the window (Text1_0 to Text1_5).
enum SettingBox { kUserBox, kPasswordBox, kServerBox, kPortBox, kSenderBox, kSubjectBox };

QLabel* yellow(const QString& text, QWidget* parent, const QString& name = {}, bool wrap = false) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: rgb(255,255,0);"));
  l->setWordWrap(wrap);
  // Notes wrap within 240: with the lists beside them the window fits a screen 1024 wide.
  if (wrap) l->setMinimumWidth(240);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

// The fixed-width font keeps the columns of an entry under each other; the minimum width is 18
// digits plus 30 pixels for frame and scroll bar.
QListWidget* list(const QString& name, QWidget* parent) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setFont(QFont(QStringLiteral("Courier New"), 9));
  l->setMinimumWidth(QFontMetrics(l->font()).horizontalAdvance(QString(18, u'0')) + 30);
  return l;
}

}  // namespace

ePosta::ePosta(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("ePosta"));
  setWindowTitle(QStringLiteral("e-Posta gönderimi"));
  // A closed window frees itself, so openMailWindow() keeps no pointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  setWindowColours(this, QColor(192, 0, 0));

  auto* grid = new QGridLayout(this);
  // Left: the settings boxes with their notes, and the comparison-exam picker.
  auto* left = new QGridLayout;
  // In the order of SettingBox; the loop index serves as caption, box and object-name number.
  const char* captions[] = {"Kullanıcı Adı", "Şifre", "Giden sunucu", "SMTP Port", "Gönderen adres", "Konu"};
  int row = 0;
  for (int i = 0; i < 6; ++i) {
    // The SSL box takes a row of its own before the sender: the first four boxes are in rows 0 to
    // 3, the check box in 4, sender and subject in 5 and 6, the message in 7.
    if (i == kSenderBox) {
      sslBox_ = new QCheckBox(QStringLiteral("SSL Kullanılsın"), this);
      sslBox_->setObjectName(QStringLiteral("Check1"));
      sslBox_->setStyleSheet(QStringLiteral("color: rgb(255,255,0);"));
      left->addWidget(sslBox_, row++, 1);
    }
    left->addWidget(yellow(QString::fromUtf8(captions[i]), this), row, 0);
    settingBoxes_[i] = new QLineEdit(this);
    settingBoxes_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    settingBoxes_[i]->setMinimumWidth(240);
    left->addWidget(settingBoxes_[i], row, 1);
    if (i == kPasswordBox) {
      settingBoxes_[i]->setEchoMode(QLineEdit::Password);
      settingBoxes_[i]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
      passwordNote_ = yellow(kNoStoreNote, this, QStringLiteral("PasswordNote"), true);
      left->addWidget(passwordNote_, row, 2);
    } else if (i == kServerBox) {
      left->addWidget(yellow(QStringLiteral("Not: Giden sunucunuzu Outlook ayarlarınızdan görebilirsiniz. "), this, {}, true), row, 2);
    } else if (i == kPortBox) {
      left->addWidget(yellow(QStringLiteral("İpucu: 25 veya 587 olabilir."), this, {}, true), row, 2);
    }
    ++row;
  }
  left->addWidget(yellow(QStringLiteral("Mesaj"), this), row, 0, Qt::AlignTop);
  message_ = new QPlainTextEdit(this);
  message_->setObjectName(QStringLiteral("Text1_6"));
  message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  left->addWidget(message_, row++, 1, 1, 2);

  auto* frame4 = new QFrame(this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  auto* f4 = new QGridLayout(frame4);
  otherExamsList_ = list(QStringLiteral("List2"), frame4);
  comparisonList_ = list(QStringLiteral("List3"), frame4);
  addComparisonButton_ = button(QStringLiteral("Command8"), QStringLiteral("&Ekle >>"), frame4);
  removeComparisonButton_ = button(QStringLiteral("Command6"), QStringLiteral("<< Çıka&r"), frame4);
  // Nothing can be removed until addComparison() has put an exam in the list.
  removeComparisonButton_->setEnabled(false);
  f4->addWidget(yellow(QStringLiteral("Sınav No     Tarih"), frame4), 0, 0);
  f4->addWidget(yellow(QStringLiteral("Sınav No     Tarih"), frame4), 0, 2);
  f4->addWidget(otherExamsList_, 1, 0, 3, 1);
  f4->addWidget(addComparisonButton_, 1, 1);
  f4->addWidget(removeComparisonButton_, 2, 1);
  f4->addWidget(comparisonList_, 1, 2, 3, 1);
  left->addWidget(frame4, row, 0, 1, 3);
  grid->addLayout(left, 0, 0);

  // Middle: the count, the commands and the status line.
  auto* middle = new QVBoxLayout;
  countLine_ = yellow(QString(), this, QStringLiteral("Label3"));
  // Leaves room for five digits, so the line need not widen when the count changes.
  countLine_->setMinimumWidth(QFontMetrics(countLine_->font()).horizontalAdvance(kCountText + QStringLiteral("00000")));
  middle->addWidget(countLine_);
  auto* command2 = button(QStringLiteral("Command2"), QStringLiteral("&Gönder"), this);
  auto* command3 = button(QStringLiteral("Command3"), QStringLiteral("&Veli Bilgi Girişi"), this);
  auto* command4 = button(QStringLiteral("Command4"), QStringLiteral("Öğrenci Seçimi"), this);
  auto* command1 = button(QStringLiteral("Command1"), QStringLiteral("Çı&kış"), this);
  for (QPushButton* b : {command2, command3, command4, command1}) middle->addWidget(b);
  statusLine_ = yellow(QString(), this, QStringLiteral("Label2"), true);
  statusLine_->setMinimumWidth(220);
  middle->addWidget(statusLine_);
  middle->addStretch();
  grid->addLayout(middle, 0, 1);

  // Right: the unsent list.
  auto* right = new QVBoxLayout;
  right->addWidget(yellow(QStringLiteral("Gönderilemeyen"), this));
  unsentList_ = list(QStringLiteral("List1"), this);
  right->addWidget(unsentList_);
  auto* command11 = button(QStringLiteral("Command11"), QStringLiteral("En Son Gönderilemeyen"), this);
  right->addWidget(command11);
  grid->addLayout(right, 0, 2);

  // Never shown; it holds the text the run passes through setHidden.
  lastWrittenFile_ = new QPlainTextEdit(this);
  lastWrittenFile_->setObjectName(QStringLiteral("Text2"));
  lastWrittenFile_->hide();

  // The student picker covers the window while it is open.
  studentPicker_ = new QFrame(this);
  studentPicker_->setObjectName(QStringLiteral("Frame1"));
  studentPicker_->setAutoFillBackground(true);
  auto* f1 = new QGridLayout(studentPicker_);
  pickerStudents_ = list(QStringLiteral("List5"), studentPicker_);
  pickerChosen_ = list(QStringLiteral("List6"), studentPicker_);
  // Sorted by the entry text, which starts with the student number, so a student moved back
  // returns to the old place.
  pickerStudents_->setSortingEnabled(true);
  pickerChosen_->setSortingEnabled(true);
  auto* command9 = button(QStringLiteral("Command9"), QStringLiteral("&Ekle >>"), studentPicker_);
  auto* command10 = button(QStringLiteral("Command10"), QStringLiteral("<< Çıka&r"), studentPicker_);
  auto* command7 = button(QStringLiteral("Command7"), QStringLiteral("&Tamam"), studentPicker_);
  auto* command5 = button(QStringLiteral("Command5"), QStringLiteral("İ&ptal"), studentPicker_);
  f1->addWidget(pickerStudents_, 0, 0, 4, 1);
  f1->addWidget(command9, 0, 1);
  f1->addWidget(command10, 1, 1);
  f1->addWidget(command7, 2, 1);
  f1->addWidget(command5, 3, 1);
  f1->addWidget(pickerChosen_, 0, 2, 4, 1);
  studentPicker_->hide();
  auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), studentPicker_);
  // Return and Escape act only while the focus is inside the picker, not in the settings boxes
  // behind it.
  enter->setContext(Qt::WidgetWithChildrenShortcut);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), studentPicker_);
  escape->setContext(Qt::WidgetWithChildrenShortcut);

  // The unsent-list viewer covers the middle and the right.
  unsentViewer_ = new QFrame(this);
  unsentViewer_->setObjectName(QStringLiteral("Frame2"));
  unsentViewer_->setAutoFillBackground(true);
  auto* f2 = new QVBoxLayout(unsentViewer_);
  unsentLogView_ = new QPlainTextEdit(unsentViewer_);
  unsentLogView_->setObjectName(QStringLiteral("Text3"));
  unsentLogView_->setReadOnly(true);
  unsentLogView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* command12 = button(QStringLiteral("Command12"), QStringLiteral("&Kapat"), unsentViewer_);
  f2->addWidget(unsentLogView_);
  f2->addWidget(command12);
  unsentViewer_->hide();

  connect(command2, &QPushButton::clicked, this, &ePosta::sendResults);
  connect(command3, &QPushButton::clicked, this, [this] {
    // run() returns false when no command of this name could be run; the user then gets a notice.
    if (!state_.commands.run(QStringLiteral("frmVeli")))
      state_.messages->show(kNotBuiltYet, MsgButtons::Ok, MsgIcon::Information);
  });
  connect(command4, &QPushButton::clicked, this, &ePosta::openStudentPicker);
  connect(command1, &QPushButton::clicked, this, &QWidget::close);
  connect(addComparisonButton_, &QPushButton::clicked, this, &ePosta::addComparison);
  connect(removeComparisonButton_, &QPushButton::clicked, this, &ePosta::removeComparison);
  connect(command9, &QPushButton::clicked, this, [this] { moveSelected(pickerStudents_, pickerChosen_); });
  connect(command10, &QPushButton::clicked, this, [this] { moveSelected(pickerChosen_, pickerStudents_); });
  // Closing with accept leaves the entries in pickerChosen_, where sendResults() reads them later.
  auto accept = [this] {
    countLine_->setText(kCountText + QString::number(pickerChosen_->count()));
    studentPicker_->hide();
  };
  // Cancelling empties the list, so the next run gets no chosen students.
  auto cancel = [this] {
    pickerChosen_->clear();
    studentPicker_->hide();
  };
  connect(command7, &QPushButton::clicked, this, accept);
  connect(enter, &QShortcut::activated, this, accept);
  connect(command5, &QPushButton::clicked, this, cancel);
  connect(escape, &QShortcut::activated, this, cancel);
  connect(command11, &QPushButton::clicked, this, &ePosta::showUnsentLog);
  connect(command12, &QPushButton::clicked, unsentViewer_, &QWidget::hide);
}

ePosta::~ePosta() = default;

bool ePosta::load() {
  // Other exam types are refused without a message; openMailWindow() just drops the window.
  if (state_.examType != ExamType::Sbs && state_.examType != ExamType::Fen) return false;
  auto tables = openMailTables(state_);
  if (tables) countLine_->setText(kCountText + QString::number(tables->resultCount));
  // Tables that cannot be opened and an empty result table end the same way, with one message.
  if (!tables || tables->resultCount <= 0) {
    state_.messages->show(kDeletedFile, MsgButtons::Ok, MsgIcon::Critical);
    return false;
  }
  // Taken over only after the checks, so a refused load leaves tables_ as it was.
  tables_ = std::move(*tables);
  // A store given through setSeams() before load() is kept; otherwise the window creates and owns
  // the system's store.
  if (!store_) {
    ownStore_ = std::make_unique<KeychainPasswordStore>();
    store_ = ownStore_.get();
  }
  updatePasswordNote();
  return true;
}

// The store is borrowed: the window does not delete it, so it must outlive its use here. A null
// store given before load() lets load() create its own.
void ePosta::setSeams(PasswordStore* store, const QString& caFile, const QList<int>& implicitTlsPorts) {
  store_ = store;
  caFile_ = caFile;
  implicitTlsPorts_ = implicitTlsPorts;
  updatePasswordNote();
}

void ePosta::updatePasswordNote() {
  // Promises storage only when a usable store exists; otherwise the password has to be typed for
  // each run.
  passwordNote_->setText(store_ && store_->available() ? kStoreNote : kNoStoreNote);
}

void ePosta::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Showing and activation both lead to firstActivation(), in whichever order they arrive; its
  // flag lets the first one through and ignores the rest.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) firstActivation();
}

void ePosta::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  firstActivation();
}

void ePosta::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  studentPicker_->setGeometry(rect());
  unsentViewer_->setGeometry(width() / 3, 0, width() - width() / 3, height());
}

void ePosta::firstActivation() {
  if (!firstActivation_) return;
  // Cleared before the work, so a further event cannot fill the lists twice or overwrite what the
  // user has typed since.
  firstActivation_ = false;
  unsentList_->clear();
  const MailSettings s = readMailSettings(QDir(state_.programFolder).filePath(kMailSettingsFile));
  // The password box is left out: the settings read here supply no password for it.
  setBoxText(settingBoxes_[kUserBox], s.user);
  setBoxText(settingBoxes_[kServerBox], s.server);
  setBoxText(settingBoxes_[kPortBox], s.port);
  setBoxText(settingBoxes_[kSenderBox], s.sender);
  setBoxText(settingBoxes_[kSubjectBox], s.subject);
  sslBox_->setChecked(s.ssl);

  // The settings are shown even without a database; just the exam list stays empty.
  if (!tables_.mainDb) return;
  for (const RegisterExam& exam : otherExamsByDate(*tables_.mainDb, state_.examNo(ExamType::Fen), 50)) {
    auto* item = new QListWidgetItem(exam.entryText, otherExamsList_);
    // The exam number travels with the entry, so it need not be cut out of the shown text.
    item->setData(Qt::UserRole, exam.examNo);
  }
}

void ePosta::moveSelected(QListWidget* from, QListWidget* to) {
  QListWidgetItem* item = from->currentItem();
  // The current item can be unselected, and then nothing moves.
  if (!item || !item->isSelected()) return;
  // takeItem() hands over ownership and addItem() passes it on, so the same item moves with its
  // student number in UserRole and needs no delete.
  to->addItem(from->takeItem(from->row(item)));
}

void ePosta::addComparison() {
  QListWidgetItem* item = otherExamsList_->currentItem();
  if (!item || !item->isSelected()) return;
  // Kept equal to the length of comparisonList_; the buttons' states follow from it.
  ++comparisonExamCount_;
  comparisonList_->addItem(otherExamsList_->takeItem(otherExamsList_->row(item)));
  // Three exams are the limit: the third addition turns "Ekle" off, and removeComparison() turns
  // it on again at two.
  if (comparisonExamCount_ >= 3) addComparisonButton_->setEnabled(false);
  if (comparisonExamCount_ > 0) removeComparisonButton_->setEnabled(true);
}

void ePosta::removeComparison() {
  QListWidgetItem* item = comparisonList_->currentItem();
  if (!item || !item->isSelected()) return;
  // Goes to the end of the list, which is not sorted, and not back to its former place.
  otherExamsList_->addItem(comparisonList_->takeItem(comparisonList_->row(item)));
  --comparisonExamCount_;
  if (comparisonExamCount_ <= 0) removeComparisonButton_->setEnabled(false);
  if (comparisonExamCount_ < 3) addComparisonButton_->setEnabled(true);
}

void ePosta::openStudentPicker() {
  // Each opening starts afresh: both lists are emptied, so an earlier choice is lost even if the
  // picker is then cancelled.
  pickerStudents_->clear();
  pickerChosen_->clear();
  if (tables_.mainDb)
    for (const ResultStudent& student : resultStudents(*tables_.mainDb, tables_.resultsTable)) {
      auto* item = new QListWidgetItem(student.studentNo + u' ' + student.name, pickerStudents_);
      item->setData(Qt::UserRole, student.studentNo);
    }
  // The size is set again before showing, and raise() puts the frame above the other controls of
  // the window.
  studentPicker_->setGeometry(rect());
  studentPicker_->show();
  studentPicker_->raise();
}

void ePosta::showUnsentLog() {
  unsentLogView_->clear();
  QString text;
  // A log that cannot be read gives an empty view and no message.
  if (const auto lines = readWindows1254Lines(QDir(state_.programFolder).filePath(kUnsentMailLog)))
    for (const QString& line : *lines) text += line + u'\n';
  unsentLogView_->setPlainText(text);
  // Leaves the left third uncovered: in a window 900 wide the viewer starts at 300 and is 600
  // wide. resizeEvent() uses the same sums.
  unsentViewer_->setGeometry(width() / 3, 0, width() - width() / 3, height());
  unsentViewer_->show();
  unsentViewer_->raise();
}

void ePosta::sendResults() {
  MailRunInput input;
  // Filled by position, so the order must stay user, server, port, sender, subject, SSL.
  input.settings = {settingBoxes_[kUserBox]->text(), settingBoxes_[kServerBox]->text(), settingBoxes_[kPortBox]->text(),
                    settingBoxes_[kSenderBox]->text(), settingBoxes_[kSubjectBox]->text(), sslBox_->isChecked()};
  // Kept apart from the settings and passed as typed, empty included; a stored password can then
  // take its place.
  input.typedPassword = settingBoxes_[kPasswordBox]->text();
  input.message = message_->toPlainText();
  // Reads every entry of the list, selected or not; the number comes from UserRole and the text is
  // passed as shown.
  for (int i = 0; i < pickerChosen_->count(); ++i)
    input.chosen << ChosenStudent{pickerChosen_->item(i)->data(Qt::UserRole).toString(), pickerChosen_->item(i)->text()};
  // The exam number comes from UserRole; mid(5) drops the first five characters of the entry text
  // and passes the rest.
  for (int i = 0; i < comparisonList_->count(); ++i)
    input.comparisons << ComparisonExam{comparisonList_->item(i)->data(Qt::UserRole).toString(), comparisonList_->item(i)->text().mid(5)};

  // Plain pointers are enough: tables_ keeps the databases open and the call below returns before
  // they could go.
  MailRunContext context;
  context.mainDb = tables_.mainDb.get();
  context.parentsDb = tables_.parentsDb.get();
  context.resultsTable = tables_.resultsTable;
  context.passwords = store_;
  context.caFile = caFile_;
  context.implicitTlsPorts = implicitTlsPorts_;

  MailRunView view;
  view.setStatus = [this](const QString& text) {
    statusLine_->setText(text);
    // The run does not return to the event loop, so setText() alone would not be painted until the
    // end; repaint() draws the line at once.
    statusLine_->repaint();
  };
  view.clearUnsent = [this] { unsentList_->clear(); };
  view.addUnsent = [this](const QString& no) { unsentList_->addItem(no); };
  view.setHidden = [this](const QString& text) { lastWrittenFile_->setPlainText(text); };

  // The run keeps the user-interface thread until it is done; the password store is waited
  // for without taking user input.
  mailResultsToParents(state_, context, input, view);
}

void openMailWindow(AppState& state) {
  // An open window is brought to the front instead of making a second one. Hidden ones are passed
  // over, as a closed window may still be waiting for its deletion.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<ePosta*>(w); open && !open->isHidden()) {
      open->raise();
      open->activateWindow();
      return;
    }
  auto* window = new ePosta(state);
  if (!window->load()) {
    // Deleted by hand, because a window that was never shown is not closed and so would not free
    // itself.
    delete window;
    return;
  }
  // The final size has to be known before the window can be centred.
  window->adjustSize();
  centreOnScreen(window);
  window->show();
}

}  // namespace vemor
