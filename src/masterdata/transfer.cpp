/*
 * Builds the student import window and runs the import from a text file or from a workbook in the
 * program folder. For a text file, check() reads the first line, and the rulers and samples show
 * what the chosen columns cut from it. import() tests the settings, keeps them in Aktar.ini, reads
 * the source whole and then stores it in the database. Window events run during the workbook read
 * and the store, so importing_ and closeAsked_ hold back a second import and put off closing. The
 * window is also a progress view, passing each change on to the view in the shared state.
 */
#include "masterdata/transfer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <utility>

#include "ui/box_text.h"
#include "ui/percent_panel.h"
#include "ui/twips.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "data/database.h"
#include "data/schema.h"
#include "masterdata/student_import.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

// The number of characters the preview shows at once; the scroll bar moves this window along the
// sample line.
constexpr int kPreviewWidth = 70;
// Bounds the sample line, and with it the rulers and the scroll range, even if the file has no
// line ends.
constexpr int kMaxSampleLine = 1000;

QLabel* caption(QWidget* parent, const QString& name, const QString& text, int left, int top,
                int width, int height = 255) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  placeTwips(l, left, top, width, height);
  return l;
}

QLineEdit* lineBox(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  placeTwips(e, left, top, width, 315);
  return e;
}

// Column checks, samples and the import all take a box's value through here, so they agree on what
// was typed. A fraction is dropped.
int numberOf(const QLineEdit* box) { return int(numericValue(box->text())); }

// "Numarası okunamadığı için aktarılmayan satırlar: 5, 7", the first twenty lines named.
QString namedLines(const QString& why, const QList<int>& lines) {
  // With 23 lines, the first twenty are named and " ve 3 satır daha" follows, which keeps the
  // message box to a readable size.
  const int shown = 20;
  QStringList named;
  for (int line : lines.mid(0, shown)) named << QString::number(line);
  QString text = why + named.join(QStringLiteral(", "));
  if (lines.size() > shown) text += QStringLiteral(" ve %1 satır daha").arg(lines.size() - shown);
  return text;
}

}  // namespace

// The widgets are created first and filled from Aktar.ini afterwards, because the handlers reach
// across groups: applyOptions, for one, needs both layouts, the samples and the check button.
transfer::transfer(AppState& state) : QWidget(nullptr, Qt::Window), state_(state) {
  setObjectName(QStringLiteral("transfer"));
  setWindowTitle(QStringLiteral("Dosya Aktarımı"));
  setFixedSize(twips(13710), twips(6600));

  caption(this, QStringLiteral("Label1_0"), QStringLiteral("Dosya Adı "), 120, 180, 1000);
  fileNameBox_ = lineBox(this, QStringLiteral("Text1"), 1140, 150, 3600);
  connect(fileNameBox_, &QLineEdit::textChanged, this, [this] { fileNameChanged_ = true; });
  // Return does nothing while the workbook option hides the check button.
  connect(fileNameBox_, &QLineEdit::returnPressed, this, [this] {
    if (check_->isVisible()) check();
  });
  check_ = new QPushButton(QStringLiteral("Ko&ntrol"), this);
  check_->setObjectName(QStringLiteral("Command1"));
  check_->setDefault(true);
  placeTwips(check_, 4860, 120, 1140, 375);
  connect(check_, &QPushButton::clicked, this, &transfer::check);
  auto* note = caption(this, QStringLiteral("Label5"),
                       QStringLiteral("Özellikle i ve ı harflerine dikkat ediniz."), 1140, 600, 4860);
  note->setWordWrap(true);

  // The three pairs of options; one handler for all six.
  const struct {
    const char* frame;
    const char* title;
    int left, width;
    // Indexes into options_, on which the rest of the class relies: 0 joined name, 1 separate
    // surname, 2 delete the old records, 3 add to them, 4 Excel, 5 text. The first of a pair
    // stands on top, so 3 is above 2 and 5 above 4.
    int first, second;
    const char* firstCaption;
    const char* secondCaption;
  } frames[] = {{"Frame1", "Adı Soyadı", 6120, 1800, 0, 1, "Bitişik", "Ayrı"},
                {"Frame2", "Eski ve Yeni Bilgiler", 8040, 3300, 3, 2, "Yeni Bilgiler İlave Edilsin",
                 "Eski Bilgiler Silinsin"},
                {"Frame5", "Excel veya Metin", 11460, 2160, 5, 4, "Metin", "Excel"}};
  // Six places are made beforehand because the buttons are created in the order 0, 1, 3, 2, 5, 4
  // and each is put at its own index.
  for (int i = 0; i < 6; ++i) options_ << nullptr;
  for (const auto& f : frames) {
    auto* g = new QGroupBox(QString::fromUtf8(f.title), this);
    g->setObjectName(QString::fromLatin1(f.frame));
    placeTwips(g, f.left, 60, f.width, 1140);
    auto* group = new QButtonGroup(g);
    int top = 330;
    for (auto [index, text] : {std::pair{f.first, f.firstCaption}, std::pair{f.second, f.secondCaption}}) {
      auto* o = new QRadioButton(QString::fromUtf8(text), g);
      o->setObjectName(QStringLiteral("Option1_%1").arg(index));
      placeTwips(o, 120, top, f.width - 240, 300);
      group->addButton(o);
      options_[index] = o;
      // Connected to clicked, which setChecked does not emit; that is why the constructor calls
      // applyOptions itself after setting the options.
      connect(o, &QRadioButton::clicked, this, &transfer::applyOptions);
      top += 360;
    }
  }

  // The text layout.
  textLayoutGroup_ = new QGroupBox(QStringLiteral("Metin"), this);
  textLayoutGroup_->setObjectName(QStringLiteral("Frame3"));
  placeTwips(textLayoutGroup_, 360, 1320, 12960, 4440);
  caption(textLayoutGroup_, QStringLiteral("Label1_5"), QStringLiteral("Şube Sıralaması"), 240, 360, 1600);
  sectionOrderBox_ = lineBox(textLayoutGroup_, QStringLiteral("Text3"), 1900, 330, 3000);
  setBoxText(sectionOrderBox_, kDefaultSectionOrder);
  sectionOrderBox_->setToolTip(QStringLiteral("Kutu boş olur ise A'dan Z'ye alfabe kabul edilir."));
  QFont fixed(QStringLiteral("Courier New"), 10);
  fixed.setBold(true);
  const int previewTops[3] = {1095, 1350, 840};  // Label2_0 units, Label2_1 sample, Label2_2 tens
  for (int i = 0; i < 3; ++i) {
    preview_[i] = caption(textLayoutGroup_, QStringLiteral("Label2_%1").arg(i), QString(), 240,
                          previewTops[i], 12480);
    preview_[i]->setFont(fixed);
  }
  scroll_ = new QScrollBar(Qt::Horizontal, textLayoutGroup_);
  scroll_->setObjectName(QStringLiteral("HScroll1"));
  // A single position until check() has found a line and knows its length.
  scroll_->setRange(1, 1);
  placeTwips(scroll_, 240, 1650, 12480, 255);
  connect(scroll_, &QScrollBar::valueChanged, this, &transfer::ShowLinePreview);
  caption(textLayoutGroup_, QStringLiteral("Label4_0"), QStringLiteral("Başlangıç"), 1900, 2040, 1100);
  caption(textLayoutGroup_, QStringLiteral("Label4_1"), QStringLiteral("Bitiş"), 3100, 2040, 1100);
  caption(textLayoutGroup_, QStringLiteral("Label4_2"), QStringLiteral("Örnek"), 4300, 2040, 1100);
  const char* rowCaptions[4] = {"Grup", "Numara", "Ad Soyad", "Soyad"};
  for (int i = 0; i < 4; ++i) {
    const int top = 2340 + i * 480;
    auto* c = caption(textLayoutGroup_, QStringLiteral("Label1_%1").arg(i + 1),
                      QString::fromUtf8(rowCaptions[i]), 240, top + 30, 1600);
    // These two captions are kept because the name option changes the one and hides the other.
    if (i == 2) nameCaption_ = c;
    if (i == 3) surnameCaption_ = c;
    for (int k = 0; k < 2; ++k) {
      // Row i owns boxes 2i and 2i + 1 for its first and last column: the number row, i = 1, has
      // boxes 2 and 3.
      auto* e = lineBox(textLayoutGroup_, QStringLiteral("Text2_%1").arg(2 * i + k), 1900 + k * 1200, top, 1000);
      connect(e, &QLineEdit::textChanged, this, &transfer::refreshSamples);
      textColumnBoxes_ << e;
    }
    auto* sample = caption(textLayoutGroup_, QStringLiteral("Label3_%1").arg(i), QString(), 4300, top + 30,
                           8400);
    sample->setFont(fixed);
    samples_ << sample;
  }

  // The workbook layout.
  sheetLayoutGroup_ = new QGroupBox(QStringLiteral("Excel"), this);
  sheetLayoutGroup_->setObjectName(QStringLiteral("Frame4"));
  // The same rectangle as the text layout; applyOptions shows one of the two.
  placeTwips(sheetLayoutGroup_, 360, 1320, 12960, 4440);
  const char* sheetCaptions[4] = {"Numara sütunu", "Grup sütunu", "Adı sütunu", "Soyadı sütunu"};
  for (int i = 0; i < 4; ++i) {
    caption(sheetLayoutGroup_, QStringLiteral("Label6_%1").arg(i), QString::fromUtf8(sheetCaptions[i]), 240,
            390 + i * 480, 1800);
    auto* e = lineBox(sheetLayoutGroup_, QStringLiteral("Text4_%1").arg(i), 2100, 360 + i * 480, 600);
    // Two characters limit a column number to 99.
    e->setMaxLength(2);
    sheetColumnBoxes_ << e;
  }
  // Beside the column boxes, in the main window's colour at its start.
  percentPanel_ = buildPercentPanel(sheetLayoutGroup_, 3300, 360, 1815, 2175, percentDigits_);
  setPercentPanelColour(percentPanel_, windowsColour(0x00C00000));
  // Progress steps made by the reader and the store come back to this window through setDigits,
  // setPanelColour and setPanelVisible.
  progress_.view = this;

  auto* run = new QPushButton(QStringLiteral("&Aktar"), this);
  run->setObjectName(QStringLiteral("Command2"));
  placeTwips(run, 4800, 5940, 1500, 420);
  connect(run, &QPushButton::clicked, this, &transfer::import);
  auto* leave = new QPushButton(QStringLiteral("Çı&kış"), this);
  leave->setObjectName(QStringLiteral("Command3"));
  placeTwips(leave, 7200, 5940, 1500, 420);
  connect(leave, &QPushButton::clicked, this, &QWidget::close);

  // The layout kept from the last import.
  const StudentImportLayout layout =
      readImportLayout(QDir(state.programFolder).filePath(QStringLiteral("Aktar.ini")));
  // nameLayout is 0 or 1 and so serves directly as the index of its option.
  options_[layout.nameLayout]->setChecked(true);
  // The other two choices are not kept from the last import: the window starts with adding to the
  // records and with a text file.
  options_[3]->setChecked(true);
  options_[5]->setChecked(true);
  // A change in a column box runs refreshSamples, which reads all eight boxes and writes four
  // samples, so the boxes are filled once these exist.
  for (int i = 0; i < 8; ++i) setBoxText(textColumnBoxes_[i], layout.textColumns[i]);
  for (int i = 0; i < 4; ++i) setBoxText(sheetColumnBoxes_[i], layout.sheetColumns[i]);
  applyOptions();
  // From here on, a changed file name asks for a new check before a text import.
  fileNameChanged_ = false;

  centreOnScreen(this);
}

void transfer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Goes through closeEvent, so Escape during an import also waits for it to end.
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void transfer::applyOptions() {
  const bool separate = options_[1]->isChecked();
  surnameCaption_->setVisible(separate);
  // Boxes 6 and 7 are the surname's column pair. Hidden boxes keep their values, and import()
  // still writes them to Aktar.ini.
  textColumnBoxes_[6]->setVisible(separate);
  textColumnBoxes_[7]->setVisible(separate);
  samples_[3]->setVisible(separate);
  nameCaption_->setText(separate ? QStringLiteral("Ad") : QStringLiteral("Ad Soyad"));
  const bool sheet = options_[4]->isChecked();
  textLayoutGroup_->setVisible(!sheet);
  sheetLayoutGroup_->setVisible(sheet);
  check_->setVisible(!sheet);
  // The workbook's name is fixed, so the box is locked. Going back to text leaves that name in it,
  // and as a changed name it has to be checked before an import.
  fileNameBox_->setEnabled(!sheet);
  if (sheet) setPathBoxText(fileNameBox_, QStringLiteral("Okul.xls"));  // a change of name like any other
}

// A relative name is taken from the program folder; an absolute path typed into the box is used as
// it is.
QString transfer::filePath() const { return QDir(state_.programFolder).filePath(fileNameBox_->text()); }

void transfer::ClearLinePreview() {
  for (QLabel* l : preview_) l->clear();
  for (QLabel* l : samples_) l->clear();
}

void transfer::check() {
  fileNameChanged_ = false;
  // Cleared before the tests, so that after a failed check neither scrolling nor editing a column
  // brings the former file's line back.
  sampleLine_.clear();
  if (fileNameBox_->text().isEmpty()) {
    state_.messages->show(QStringLiteral("Dosya adını giriniz"));
    ClearLinePreview();
    fileNameBox_->setFocus();
    return;
  }
  if (!QFileInfo(filePath()).isFile()) {
    state_.messages->show(QStringLiteral("Dosya bulunamadı"));
    ClearLinePreview();
    fileNameBox_->setFocus();
    return;
  }
  // A file that cannot be read ends as an empty line here and gets the same message as one whose
  // first line is empty.
  sampleLine_ = studentListFirstLine(filePath(), kMaxSampleLine).value_or(QString());
  if (sampleLine_.isEmpty()) {
    state_.messages->show(QStringLiteral("Dosya bilgi içermemektedir."));
    ClearLinePreview();
    return;
  }
  const int length = int(sampleLine_.size());
  // The rulers are made before the scroll range is set, since a new range can move the slider and
  // so call ShowLinePreview at once.
  rulerDigits_ = rulerDigits(length);
  rulerTens_ = rulerTens(length);
  scroll_->setRange(1, length);
  scroll_->setSingleStep(10);
  scroll_->setPageStep(10);
  refreshSamples();
  // Called directly because valueChanged stays silent when the slider keeps its position, though
  // the line under it is new.
  ShowLinePreview(scroll_->value());
}

void transfer::ShowLinePreview(int first) {
  // The preview runs to the end of the line.
  if (sampleLine_.isEmpty() || sampleLine_.size() < first) {
    for (QLabel* l : preview_) l->clear();
    return;
  }
  // `first` is the 1-based column at the left edge: 11 shows columns 11 to 80. All three labels
  // are cut at the same place, which keeps the rulers aligned with the sample.
  preview_[2]->setText(rulerTens_.mid(first - 1, kPreviewWidth));
  preview_[0]->setText(rulerDigits_.mid(first - 1, kPreviewWidth));
  preview_[1]->setText(sampleLine_.mid(first - 1, kPreviewWidth));
}

void transfer::refreshSamples() {
  for (int i = 0; i < 4; ++i) {
    // A pair that is no field, as while a number is still being typed, gives an empty sample and
    // no message.
    const auto s = fieldSample(sampleLine_, numberOf(textColumnBoxes_[2 * i]), numberOf(textColumnBoxes_[2 * i + 1]));
    samples_[i]->setText(s.value_or(QString()));
  }
}

void transfer::closeEvent(QCloseEvent* event) {
  // The read or the store in progress ends first; the window closes once it has.
  if (importing_) {
    // The running import asks for this flag through `stopped`; once it has returned, import()
    // closes the window itself.
    closeAsked_ = true;
    event->ignore();
  } else {
    QWidget::closeEvent(event);
  }
}

// The digits appear here and, if the shared progress has a view, there as well. The colour and the
// visibility are passed on in the same way.
void transfer::setDigits(int tens, int units) {
  showPercentDigits(percentDigits_, tens, units);
  if (state_.progress.view) state_.progress.view->setDigits(tens, units);
}

void transfer::setPanelColour(const QColor& colour) {
  setPercentPanelColour(percentPanel_, colour);
  if (state_.progress.view) state_.progress.view->setPanelColour(colour);
}

void transfer::setPanelVisible(bool visible) {
  showPercentPanel(percentPanel_, visible);
  if (state_.progress.view) state_.progress.view->setPanelVisible(visible);
}

void transfer::import() {
  // The button can be pressed again while events are let through, and a second run would share the
  // progress and flags of the first.
  if (importing_) return;
  const QString sections = sectionOrderBox_->text().isEmpty() ? kTurkishAlphabet : sectionOrderBox_->text();
  const bool sheet = options_[4]->isChecked();
  const bool separate = options_[1]->isChecked();
  // Column numbers are chosen against the sample line, so they count only for the file that was
  // last checked. A workbook has no such preview.
  if (!sheet && fileNameChanged_) {
    state_.messages->show(
        QStringLiteral("Kontrol düğmesine bastıktan sonra dosya adını değiştirdiniz.") + kLineBreak +
        QStringLiteral("Lütfen Kontrol düğmesine tekrar basınız"));
    return;
  }
  if (state_.importStudentNoWidth <= 0) {
    state_.messages->show(kImportNeedsExamType);
    return;
  }
  QList<std::pair<int, int>> pairs;
  // In the order of the rows on the window: class, number, name, surname, as readTextStudents and
  // invalidColumnPair expect.
  for (int i = 0; i < 4; ++i) pairs << std::pair{numberOf(textColumnBoxes_[2 * i]), numberOf(textColumnBoxes_[2 * i + 1])};
  QList<int> sheetColumns;
  for (QLineEdit* e : sheetColumnBoxes_) sheetColumns << numberOf(e);
  const QString refused = QStringLiteral("Sütun bilgilerini kontrol ediniz: ");
  if (!sheet) {
    const QString bad = invalidColumnPair(pairs, separate);
    if (!bad.isEmpty()) {
      state_.messages->show(refused + bad);
      return;
    }
  } else {
    const char* captions[4] = {"Numara sütunu", "Grup sütunu", "Adı sütunu", "Soyadı sütunu"};
    // The surname column has to be valid only when the surname is kept apart; otherwise it is not
    // read.
    for (int i = 0; i < 4; ++i)
      if (sheetColumns[i] < 1 && (i < 3 || separate)) {
        state_.messages->show(refused + QString::fromUtf8(captions[i]));
        return;
      }
  }

  // Saved before the source is read, so the settings are kept even if the import then fails. A
  // failure to write them gives a warning and the import goes on.
  StudentImportLayout layout;
  layout.nameLayout = separate ? 1 : 0;
  for (int i = 0; i < 8; ++i) layout.textColumns[i] = textColumnBoxes_[i]->text();
  for (int i = 0; i < 4; ++i) layout.sheetColumns[i] = sheetColumnBoxes_[i]->text();
  QString error;
  const QDir folder(state_.programFolder);
  if (!writeImportLayout(folder.filePath(QStringLiteral("Aktar.ini")), layout, &error))
    state_.messages->show(QStringLiteral("Aktar.ini yazılamadı.") + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Warning);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the pointer on each of the many returns below; the override cursors are stacked, so
  // every set needs its restore.
  struct Pointer {
    ~Pointer() { QApplication::restoreOverrideCursor(); }
  } pointer;
  // The window's events are let through while a workbook is read and while the students are
  // stored: no second import starts, and closing the window, or leaving the program, ends the
  // import first.
  const auto stopped = [this] { return closeAsked_ || state_.leaving; };
  // Left meanwhile: nothing is stored and nothing said.
  const auto left = [&] {
    if (!stopped()) return false;
    // The flag is cleared before closing, so that it cannot end a later import from this window at
    // once. When the program is being left without a close request, nothing is closed here.
    if (std::exchange(closeAsked_, false)) close();
    return true;
  };
  // The source is read whole before the register is touched.
  std::optional<StudentList> students;
  QString bookNote;
  if (sheet) {
    // Okul.xls first, as always; the message says which one was read.
    const QString xls = QStringLiteral("Okul.xls"), xlsx = QStringLiteral("Okul.xlsx");
    const bool xlsThere = QFileInfo::exists(folder.filePath(xls));
    // With neither workbook present the .xlsx name goes to the reader, whose error then reports
    // the failure.
    const QString book = xlsThere ? xls : xlsx;
    bookNote = QStringLiteral("Okunan dosya: ") + book;
    if (xlsThere && QFileInfo::exists(folder.filePath(xlsx)))
      bookNote += QStringLiteral(" (program klasöründeki %1 okunmadı)").arg(xlsx);
    importing_ = true;
    students = readSheetStudents(folder.filePath(book), sheetColumns, separate, &error, &progress_,
                                 state_.examType, stopped);
    // Reset before left() is asked: while importing_ is set, close() would be refused and would
    // only raise closeAsked_ again.
    importing_ = false;
    if (left()) return;
  } else {
    // importing_ is not set here because the text reader takes neither a progress nor a stop
    // function and is not interrupted by events.
    students = readTextStudents(filePath(), pairs, separate, &error);
  }
  if (!students) {
    // The text reader's error is this very sentence, so it is shown once; a different reason goes
    // on a line below it.
    state_.messages->show(error == kImportFileError ? kImportFileError
                                                    : kImportFileError + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  // Opened after the source has been read, so a file that cannot be read does not involve the
  // database.
  auto dbs = Database::open(folder.filePath(QString::fromUtf16(kDbsDb)), &error);
  if (!dbs) {
    state_.messages->show(QStringLiteral("dbs.mdb veri tabanı açılamadı.") + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  ImportOptions options;
  options.numberWidth = state_.importStudentNoWidth;
  options.intoDbs = state_.importIntoDbs == 1;
  // Option 2 is the one that deletes the old records; even then they go only once a student with a
  // fitting number is found.
  options.emptyFirst = options_[2]->isChecked();
  options.sectionOrder = sections;
  options.progress = &progress_;
  options.examType = state_.examType;
  options.stopped = stopped;
  importing_ = true;
  const ImportResult result = storeStudents(*dbs, *students, options);
  importing_ = false;
  // Asked before any result is looked at, so an import ended by closing the window shows no
  // message, not even an error.
  if (left()) return;
  // What was read and what was left out, under the first line of either closing message.
  QString notes;
  if (!bookNote.isEmpty()) notes += kLineBreak + bookNote;
  if (!students->unreadNumbers().isEmpty())
    notes += kLineBreak + namedLines(QStringLiteral("Numarası okunamadığı için aktarılmayan satırlar: "),
                                     students->unreadNumbers());
  if (!result.overWidth.isEmpty())
    notes += kLineBreak + namedLines(QStringLiteral("Numarası %1 karaktere sığmadığı için aktarılmayan "
                                                    "satırlar: ").arg(options.numberWidth),
                                     result.overWidth);
  // Told apart from the other errors by its text. It is a warning that carries the notes, since
  // the lines left out often explain why no student remained.
  if (result.error == kImportFoundNoStudent) {
    if (sheet)
      notes += kLineBreak + QStringLiteral("Öğrenciler çalışma kitabının ilk sayfasında, 3. satırdan "
                                           "başlayarak bulunmalıdır.");
    state_.messages->show(kImportFoundNoStudent + notes, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  if (!result.ok) {
    state_.messages->show(QStringLiteral("Öğrenciler aktarılamadı.") + kLineBreak + result.error,
                          MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  // Classes sharing a code are named only after a successful import: the students are stored, and
  // the note tells which classes can no longer be told apart by their code.
  for (const QString& s : result.sharedCodes)
    notes += kLineBreak + QStringLiteral("Aynı grup kodunu alan sınıflar: ") + s;
  state_.messages->show(kImportEnded + notes);
}

}  // namespace vemor
