/*
 * Builds the window from which the lists, result documents and workbook of a TANI exam are
 * produced. A list or document button first stores the chosen order in the shared AppState, then
 * has taniListWindow name the preview and passes that name to openPreview. The window opens its
 * own database connection in the constructor and uses it for the constants at the first activation
 * and for the export. Leaving the window releases the connection and enables the main window's
 * frames again.
 */
#include "reports/tani/TaniListe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "reports/preview_descriptor.h"
#include "reports/preview_opener.h"
#include "reports/spreadsheet/open_workbook.h"
#include "reports/tani/tani_results_sheet.h"
#include "ui/WrappedButton.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"
#include "ui/screen_fit.h"

namespace vemor {

namespace {

// In twips, like the positions handed to placeTwips.
constexpr int kButtonWidth = 1455, kButtonHeight = 975;
const QColor kBackground(0, 0, 0xC0);
const QColor kLabelText(0xFF, 0xFF, 0);

// The hourglass while a handler works; always the default pointer afterwards.
struct BusyPointer {
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  // Removes every override cursor, not just the one set here, so an inner BusyPointer that ends
  // also takes away the cursor of an outer one.
  ~BusyPointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
};

// Lesson buttons in lesson order, with the text they show without a lesson name.
struct LessonButton {
  const char* name;
  const char* fallback;
  int left, top;
};
// The position in this table is the lesson number less one; the constructor and activate both rely
// on that order.
constexpr LessonButton kLessonButtons[] = {
    {"Command48", "1.Ders", 240, 840},  {"Command12", "2.Ders", 1800, 840},  {"Command15", "3.Ders", 3360, 840},
    {"Command29", "4.Ders", 240, 1920}, {"Command1", "5.Ders", 1800, 1920},  {"Command2", "6.Ders", 3360, 1920},
};

}  // namespace

TaniListe::TaniListe(AppState& state, QWidget* owner) : QDialog(owner), state_(state) {
  setObjectName(QStringLiteral("TaniListe"));
  setWindowTitle(QStringLiteral("Vemor Sınav Listeler"));
  setFixedSize(twips(9330), twips(8595));
  setWindowColours(this, kBackground);
  setAutoFillBackground(true);
  QPalette yellow = palette();
  yellow.setColor(QPalette::WindowText, kLabelText);

  auto* label = new QLabel(QStringLiteral("Sıralama Şeklini Seçin :"), this);
  label->setObjectName(QStringLiteral("Label1_13"));
  label->setPalette(yellow);
  placeTwips(label, 240, 260, 2400, 300);
  sort_ = new QComboBox(this);
  sort_->setObjectName(QStringLiteral("Combo4"));
  sort_->setEditable(false);
  sort_->addItems(taniSortEntries());
  placeTwips(sort_, 2700, 220, 3000, 330);

  auto button = [this](QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* b = new WrappedButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default, so Enter could otherwise press one of them.
    b->setAutoDefault(false);
    placeTwips(b, left, top, kButtonWidth, kButtonHeight);
    return b;
  };
  for (int k = 0; k < 6; ++k) {
    const LessonButton& l = kLessonButtons[k];
    lessonButtons_[k] = button(this, l.name, (QStringLiteral("&Liste") + kLineBreak) + QLatin1String(l.fallback), l.left, l.top);
    // k is captured by value because the loop is over by the time of a click. Lessons are numbered
    // from 1, so the first button opens lesson 1.
    connect(lessonButtons_[k], &QPushButton::clicked, this, [this, k] { openLessonList(k + 1); });
  }
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setPalette(yellow);
  placeTwips(frame, 120, 3060, 9000, 2760);
  studentNo_ = new QCheckBox(QStringLiteral("Öğrenci No"), frame);
  studentNo_->setObjectName(QStringLiteral("Check1"));
  studentNo_->setPalette(yellow);
  placeTwips(studentNo_, 240, 300, 2000, 300);

  // The result documents on the window, the lists of several lessons in Frame1.
  struct Opener {
    const char* name;
    const char* text;
    int left, top;
    TaniListButton button;
    bool severalLessons;
  };
  const Opener openers[] = {
      {"Command16", "&Sonuç Belgesi (Karne - A4)", 4920, 840, TaniListButton::DocumentA4, false},
      {"Command7", "Sonuç &Belgesi (Karne - A5)", 6480, 840, TaniListButton::DocumentA5, false},
      {"Command61", "&Matbu Sonuç Belgesi (Karne - Madde)", 4920, 1920, TaniListButton::DocumentTopicsPrinted, false},
      {"Command9", "Sonuç &Belgesi (Karne - Madde)", 6480, 1920, TaniListButton::DocumentTopics, false},
      {"Command3", "&Liste Tüm Dersler", 120, 840, TaniListButton::AllLessons, true},
      {"Command5", "Liste &Tüm Dersler (Tür, Mat, Din)", 1680, 840, TaniListButton::FirstThree, true},
      {"Command6", "Liste Tüm Dersler (&Fen, İnk, Yab)", 3240, 840, TaniListButton::LastThree, true},
      {"Command8", "Liste Tüm &Dersler (Kuruma Göre)", 4800, 840, TaniListButton::ByInstitution, true},
      // Stored hidden in the original window; shown so its lists can be reached.
      {"Command32", "Liste &Tüm Dersler (ilk 4 ders)", 6360, 840, TaniListButton::FourLessons, true},
  };
  for (const Opener& o : openers) {
    // The parent also decides what left and top are measured from: Frame1 for the lists of several
    // lessons, the window for the documents.
    QPushButton* b = button(o.severalLessons ? static_cast<QWidget*>(frame) : this, o.name, QString::fromUtf8(o.text),
                            o.left, o.top);
    // The entry is copied into the handler, since a reference would dangle once the loop has
    // ended. Its text pointers refer to string literals and stay valid.
    connect(b, &QPushButton::clicked, this, [this, o] {
      if (o.severalLessons) openSeveralLessons(o.button);
      else openDocument(o.button);
    });
  }

  QPushButton* excel = button(this, "Command4", QStringLiteral("E&xcel"), 240, 6240);
  connect(excel, &QPushButton::clicked, this, [this] { exportSheet(); });
  QPushButton* close = button(this, "Command17", QStringLiteral("&Kapat"), 7560, 6240);
  connect(close, &QPushButton::clicked, this, [this] { this->close(); });

  // Set as a default that can be replaced after construction; the handlers reach the preview only
  // through this function.
  openPreview = [this](const QString& window) { openPreviewWindow(state_, window, this); };

  // The window keeps its own connection; a results table evaluated before the lists knew
  // an index gets it now, so every sort order finds its index.
  db_ = Database::open(QDir(state_.programFolder).filePath(QStringLiteral("vemor.mdb")));
  // If the database does not open, db_ stays null and the window still appears; activate and
  // exportSheet test for that.
  if (db_) ensureTaniListIndexes(*db_, state_.examNo(ExamType::Tani));
}

// Defined here because the header only declares Database, and unique_ptr needs the complete type
// to delete it.
TaniListe::~TaniListe() = default;

bool TaniListe::event(QEvent* e) {
  // Arrives each time the window becomes active again, for example after another window over it
  // has closed, not only at the start.
  if (e->type() == QEvent::WindowActivate) activate();
  return QDialog::event(e);
}

void TaniListe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Does the first-time work at showing if no activation has come before; whichever of the two
  // events is first does it, and the flag stops the other from repeating it.
  if (firstActivation_) activate();
}

void TaniListe::activate() {
  // Stands before the test for the first activation, so the frames are disabled again at each one.
  if (state_.mainWindow) state_.mainWindow->disableMainFrames();
  if (!firstActivation_) return;
  // Cleared before the work, so that an activation arriving meanwhile does not start it a second
  // time.
  firstActivation_ = false;
  sort_->setCurrentIndex(0);
  if (db_) loadTaniListConstants(state_, *db_);
  for (int k = 0; k < 6; ++k) {
    const QString name = taniLessonName(state_, k + 1);
    // A lesson whose name is empty or blank keeps its numbered text, such as "3.Ders".
    lessonButtons_[k]->setText((QStringLiteral("&Liste") + kLineBreak) +
                               (name.trimmed().isEmpty() ? QString::fromLatin1(kLessonButtons[k].fallback) : name));
  }
}

// Hands the chosen order to the previews through the shared state. Lesson 0 stands for outputs
// that are not tied to one lesson. It has to run before taniListWindow is called, because the list
// type stored here is one of that call's arguments.
void TaniListe::setOrder(int lesson) {
  const TaniListOrder order = taniListOrder(sort_->currentText(), lesson);
  state_.reportSortIndex = order.index;
  state_.taniListType = order.listType;
  state_.reportSortCaption = sort_->currentText();
}

// Hides QWidget::show within this class, so a call without an argument needs the base class named.
// An empty openPreview makes this do nothing.
void TaniListe::show(const QString& window) {
  if (openPreview) openPreview(window);
}

void TaniListe::openLessonList(int lesson) {
  BusyPointer busy;
  setOrder(lesson);
  // Stored before the preview opens, together with the order.
  state_.taniListLesson = taniLessonName(state_, lesson);
  show(taniListWindow(TaniListButton::Lesson, lesson, state_.taniListType));
}

void TaniListe::openSeveralLessons(TaniListButton button) {
  // Set by this group of lists only; the lesson lists and documents leave the last value as it is.
  state_.idColumnIsStudentNo = studentNo_->isChecked() ? 1 : 0;
  BusyPointer busy;
  setOrder(0);
  // Must follow setOrder: it reads the caption stored there and replaces the index stored there.
  if (button == TaniListButton::ByInstitution) state_.reportSortIndex = taniInstitutionIndex(state_.reportSortCaption);
  show(taniListWindow(button, 0, state_.taniListType));
}

void TaniListe::openDocument(TaniListButton button) {
  BusyPointer busy;
  setOrder(0);
  show(taniListWindow(button, 0, state_.taniListType));
}

void TaniListe::exportSheet() {
  TaniSheetOutcome outcome;
  {
    // The inner block ends the hourglass before a message is shown or the workbook is opened.
    BusyPointer busy;
    if (db_) {
      outcome = writeTaniResultsSheet(state_, *db_, QDateTime::currentDateTime());
    } else {
      outcome.message = kNotEvaluatedMessage;
    }
  }
  if (!outcome.ok) {
    if (state_.messages) state_.messages->show(outcome.message);
    return;
  }
  openWrittenWorkbook(state_, outcome.path);
}

// "&Kapat", the close box and Escape all leave through here, once.
void TaniListe::unload() {
  // Closing gets here twice, since QDialog's closeEvent rejects the dialog and so calls done; the
  // flag makes the second call do nothing.
  if (unloaded_) return;
  unloaded_ = true;
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  db_.reset();
}

void TaniListe::closeEvent(QCloseEvent* e) {
  unload();
  QDialog::closeEvent(e);
}

// Escape rejects the dialog without a close event, so the clean-up has to be here as well as in
// closeEvent.
void TaniListe::done(int result) {
  unload();
  QDialog::done(result);
}

void openTaniListWindow(AppState& state, QWidget* owner) {
  TaniListe window(state, owner);
  centreOnScreen(&window);
  // exec returns only when the dialog has finished, so the window can live on the stack and is
  // destroyed on return.
  window.exec();
}

}  // namespace vemor
