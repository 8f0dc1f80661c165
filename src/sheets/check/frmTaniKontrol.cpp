/*
 * Builds the window for checking TANI sheets with one, three or six lessons and stores answer keys
 * from them. All controls are created once from a table of rows, and beforeLoad then shows those
 * that fit the lesson count. With six lessons a sheet is assigned as a whole; with fewer, each
 * answer block is assigned to a lesson chosen from a list. Both ways end in storeKeyFields, which
 * writes the columns into the exam's row.
 */
#include "sheets/check/frmTaniKontrol.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/sheet_tables.h"
#include "data/table.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

// Settles the count to 1, 3 or 6; any other setting, such as 0 or 2, counts as 6. The file format
// and lessons_ both take it from here, so the column plan and the visible boxes agree.
int lessonCountOf(const AppState& s) {
  const int l = s.settings.taniLessonCount;
  return l == 1 || l == 3 ? l : 6;
}

// `index` is the box's key in boxes_, independent of the screen order. A width of 30 marks an
// answer box.
struct BoxRow {
  int index;
  const char* caption;
  std::string_view field;
  int width;
  bool required;
};

constexpr const SheetTable& kSheets = sheet_tables::TGecici;

// The boxes from top to bottom, in the columns of the line (width 0: the student number).
const BoxRow kBoxes[] = {
    {0, "Adı Soyadı ", kSheets.field("E_Adi"), 20, true},
    {12, "Kurum Kodu", kSheets.field("E_Kurum"), 8, false},
    {2, "Öğrenci No", kSheets.field("E_DERNO"), 0, true},
    {13, "Sınav No", kSheets.field("E_Gr2"), 3, false},
    {1, "Sınıf - Şube", kSheets.field("E_Grno"), 3, true},
    {9, "Cinsiyet", kSheets.field("E_Cins"), 1, false},
    {3, "Kitapçık Türü", kSheets.field("E_Kt"), 1, true},
    {6, "Ders 1", kSheets.field("E_CEVTUR"), 30, false},
    {5, "Ders 2", kSheets.field("E_CEVMAT"), 30, false},
    {4, "Ders 3", kSheets.field("E_Cev5"), 30, false},
    {7, "Ders 4", kSheets.field("E_CevFen"), 30, false},
    {11, "Ders 5", kSheets.field("E_CEVSOS"), 30, false},
    {10, "Ders 6", kSheets.field("E_Cev6"), 30, false},
    {14, "Telefon  No", kSheets.field("E_TelNo"), 10, false},
    {8, "TC Kimlik No", kSheets.field("E_TC"), 11, false}};

// The lessons of the lists, with the stem of their key fields.
const char* kLessons[6] = {"Türkçe", "Matematik", "Din Kültürü", "Fen ve Teknoloji",
                           "TC İnkılap Tarihi", "Yabancı Dil"};
// Runs parallel to kLessons, so an index in a lesson list is also an index here. The booklet
// letter completes the column name: "MatCev" and "B" give MatCevB. Reordering one array requires
// the same change in the other.
const char* kStems[6] = {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"};

// Describes the line for a lesson count. The telephone shares the line of the last lesson, so one
// lesson gives a single "Ders1" line that ends with "Tel.No".
QString legend(int lessons) {
  QString t = QStringLiteral("VEMOR \r\nAd..........20 Kurum........8 \r\n"
                             "Öğr. No......6 Sınav No.....3 Sınıf-Şube...3 Cinsiyet.....1 "
                             "Kitapçık.....1 \r\n");
  for (int i = 1; i <= lessons; ++i) {
    t += QStringLiteral("Ders%1.......30 ").arg(i);
    if (i == lessons) t += QStringLiteral("Tel.No......10");
    t += QStringLiteral("\r\n");
  }
  return t + QStringLiteral("TC Kimlik...11 \r\n");
}

}  // namespace

// The count is taken twice by the same function because the base class needs its format before
// lessons_ is initialised.
frmTaniKontrol::frmTaniKontrol(AppState& state)
    : SheetCheckWindow(state, state.mainDb,
                       taniSheetFile(state.settings.taniStudentNoWidth, lessonCountOf(state))),
      lessons_(lessonCountOf(state)) {
  setObjectName(QStringLiteral("frmTaniKontrol"));
  // 1080 twips narrower than its design, its layout panels with it: it fits a screen 1024 wide.
  setFixedSize(twips(15120), twips(8400));
  setWindowColours(this, QColor(0, 0, 192), QColor(255, 255, 0));
  traits_.nameSearchAlwaysShown = true;
  traits_.clearEndsNameSearch = false;
  traits_.emptyShowIsIdle = false;
  traits_.keyExamType = ExamType::Tani;
  traits_.hasPicker = false;
  // A plain close leaves the file unwritten; leaveWithoutWriting depends on this.
  writesOnClose_ = false;
  escapeCloses_ = true;

  int top = 120, label = 0;
  for (const BoxRow& r : kBoxes) {
    // Box 6 is the first answer box. The rulers take 2850 and 3090, which puts the box at 3330.
    if (r.index == 6) {
      // The ruler numbers the 30 characters of an answer box.
      addRuler(QStringLiteral("Label4"), QStringLiteral("         1         2         3"), 2040, top,
               3800);
      addRuler(QStringLiteral("Label2"), QStringLiteral("123456789012345678901234567890"), 2040,
               top + 240, 3800);
      top += 480;
    }
    QLabel* caption = addCaption(QStringLiteral("lblLabels_%1").arg(label++),
                                 QString::fromUtf8(r.caption), 120, top, 1900);
    // The student-number box takes the whole width of the number on the line.
    const int width = r.width > 0 ? r.width : state.settings.taniStudentNoWidth;
    // The name box ends before the name search "Ara" at 5100, which is always shown.
    const int boxWidth = r.width >= 30 ? 3800 : r.index == 0 ? 3000 : 400 + width * 150;
    // The student number uses the width from the settings: 6 characters give a box of 1300 twips.
    // The fixed-pitch test looks at the table's width, so this row, with its 0, is not taken for
    // an answer box.
    SheetBox* b = addBox(r.index, width, 2040, top, boxWidth, r.width == 30);
    bindings_ << Binding{b, sheetText(r.field)};
    // Every box goes into exactly one of the two lists.
    if (r.required)
      requiredBoxes_ << b;
    else
      fillWhenEmpty_ << std::pair{b, width};
    // Collected in table order, Ders 1 to Ders 6 (boxes 6, 5, 4, 7, 11, 10). storeAnswerKey and
    // beforeLoad rely on that order.
    if (r.width == 30) {
      answerBoxes_ << b;
      answerCaptions_ << caption;
    }
    top += 390;
  }
  nameBox_ = boxes_[0];
  numberBox_ = boxes_[2];

  placeTwips(assignAsKeyButton_, 9000, 120, 3000, 495);
  // Three panels lie on the same spot, for 6, 3 and 1 lessons; beforeLoad shows one of them.
  for (int i = 0; i < 3; ++i) {
    auto* f = new QFrame(this);
    f->setObjectName(QStringLiteral("Frame1_%1").arg(i));
    auto* l = new QLabel(legend(i == 0 ? 6 : i == 1 ? 3 : 1), f);
    l->setObjectName(QStringLiteral("Label3_%1").arg(i));
    l->setFont(QFont(QStringLiteral("Courier New"), 8));
    // A line longer than the panel is wide goes on at the next line, not past the window's edge.
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(f, 11400, 1560, 3600, 3600);
    l->setGeometry(f->rect());
    layoutPanels_ << f;
  }
  // The lesson lists and their buttons beside the first three answer blocks.
  for (int i = 0; i < 3; ++i) {
    auto* c = new QComboBox(this);
    c->setObjectName(QStringLiteral("Combo13_%1").arg(i));
    for (const char* lesson : kLessons) c->addItem(QString::fromUtf8(lesson));
    // Adding the first item to an empty list selects it. The selection is removed so that no
    // lesson counts as chosen until the user picks one.
    c->setCurrentIndex(-1);
    // y() is in pixels and placeTwips takes twips, hence the factor 15. Blocks 0, 1 and 2 stand
    // beside boxes 6, 5 and 4.
    placeTwips(c, 6000, boxes_[i == 0 ? 6 : i == 1 ? 5 : 4]->y() * 15, 2200, 300);
    lessonLists_ << c;
    auto* b = new QPushButton(QStringLiteral("Ata"), this);
    b->setObjectName(QStringLiteral("Command75_%1").arg(i));
    b->setAutoDefault(false);
    placeTwips(b, 8300, boxes_[i == 0 ? 6 : i == 1 ? 5 : 4]->y() * 15, 700, 300);
    connect(b, &QPushButton::clicked, this, [this, i] { AssignTaniKeyBySubjects(i); });
    // Positions 0 to 2 hold the "Ata" buttons and 3 and 4 the two presets added below; beforeLoad
    // goes by these positions.
    assignButtons_ << b;
  }
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(i == 0 ? QStringLiteral("T M D") : QStringLiteral("F İ İ"), this);
    b->setObjectName(QStringLiteral("Command75_%1").arg(3 + i));
    b->setAutoDefault(false);
    placeTwips(b, 6000 + i * 1100, boxes_[6]->y() * 15 - 360, 1000, 300);
    // A preset only selects lessons and stores nothing. The first sets the lists to lessons 0, 1,
    // 2 and the second to 3, 4, 5; each block still needs its "Ata".
    connect(b, &QPushButton::clicked, this, [this, i] {
      for (int k = 0; k < 3; ++k) lessonLists_[k]->setCurrentIndex(i * 3 + k);
    });
    assignButtons_ << b;
  }

  placePicture(12, 5100, 60);
  placePicture(6, 5100, 840);
  const int upper[5] = {2, 3, 4, 5, 11}, lower[5] = {9, 7, 8, 10, 1};
  for (int i = 0; i < 5; ++i) {
    placePicture(upper[i], 120 + i * 2100, 7200);
    // Picture 1 gets its own caption because here the exit command is what writes the file.
    placePicture(lower[i], 120 + i * 2100, 7740, lower[i] == 1 ? QStringLiteral("Kayıt ve Çıkış")
                                                               : QString());
  }
  auto* command1 = new QPushButton(QStringLiteral("Kaydetmeden Çık"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setAutoDefault(false);
  placeTwips(command1, 12600, 7740, 2000, 400);
  connect(command1, &QPushButton::clicked, this, &frmTaniKontrol::leaveWithoutWriting);
  ClearSheetFields();
  // Needs all the lists filled, since it goes through them by fixed positions. In a constructor
  // the call reaches this class's own version.
  beforeLoad();
}

// Fits the window to lessons_. It only switches visibility and the key button, so it can run again
// at loading without harm.
void frmTaniKontrol::beforeLoad() {
  const int l = lessons_;
  // The whole-sheet assignment writes six lessons at once, so it is open only when the sheet has
  // six.
  assignAsKeyButton_->setEnabled(l == 6);
  for (int i = 0; i < 3; ++i) layoutPanels_[i]->setVisible(i == (l == 6 ? 0 : l == 3 ? 1 : 2));
  for (int i = 0; i < 6; ++i) {
    answerBoxes_[i]->setVisible(i < l);
    answerCaptions_[i]->setVisible(i < l);
  }
  // Three lessons show all lists and buttons. One lesson shows the first list and its "Ata" but no
  // presets, as those fill three lists. Six lessons show none.
  for (int i = 0; i < 3; ++i) lessonLists_[i]->setVisible(l != 6 && i < l);
  for (int i = 0; i < 5; ++i) assignButtons_[i]->setVisible(l == 3 || (l == 1 && i == 0));
}

void frmTaniKontrol::leaveWithoutWriting() { close(); }

// The length is tested before b[0] is read; an empty box or a lower-case letter is refused.
bool frmTaniKontrol::bookletAllowsKey() const {
  const QString b = boxes_[3]->text();
  return b.size() == 1 && QStringLiteral("ABCD").contains(b[0]);
}

// Sets fields[i] to values[i], so `values` needs at least as many entries as `fields`. The exam's
// row is looked up first and extended if it exists, which lets the blocks of one exam be stored
// one after another in the same row. Assigning the same lesson and booklet again replaces the
// earlier answers.
bool frmTaniKontrol::storeKeyFields(const QString& examNo, const QStringList& fields,
                                    const QStringList& values) {
  // Also the text shown when there is no database; it is cleared before the write so that a write
  // error can take its place.
  QString error = QStringLiteral("cevap7 tablosu açılamadı.");
  bool stored = false;
  if (state_.mainDb) {
    Table keys(*state_.mainDb, QStringLiteral("cevap7"));
    if (keys.isOpen()) {
      std::optional<Row> row = keys.seek(QStringLiteral("S_NO"), {examNo});
      const bool found = row.has_value();
      if (!found) row = keys.newRow();
      row->set(QStringLiteral("S_NO"), examNo);
      for (int i = 0; i < fields.size(); ++i) row->set(fields[i], values[i]);
      error.clear();
      stored = found ? keys.update(*row, &error) : keys.add(*row, &error);
    }
  }
  if (!stored)
    state_.messages->show(QStringLiteral("Cevap anahtarı kaydedilmedi.") + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
  return stored;
}

// Pairs the stems with the answer boxes by position: for booklet A, Ders 1 goes to TurCevA, Ders 2
// to MatCevA and Ders 3 to Cev5A.
bool frmTaniKontrol::storeAnswerKey(const QString& examNo) {
  const QString b = boxes_[3]->text();
  QStringList fields, values;
  for (int i = 0; i < 6; ++i) {
    fields << QString::fromLatin1(kStems[i]) + b;
    values << answerBoxes_[i]->text();
  }
  return storeKeyFields(examNo, fields, values);
}

// Stores one answer block under the lesson chosen beside it. With booklet C, block 1 and the
// fourth lesson selected, the text of Ders 2 goes to FenCevC. Blocks outside 0 to 2 are ignored.
void frmTaniKontrol::AssignTaniKeyBySubjects(int block) {
  if (block < 0 || block > 2) return;
  QComboBox* list = lessonLists_[block];
  // Without an accepted booklet or a chosen lesson the assignment stops here and stores nothing.
  runKeyAssignment([this, list] { return bookletAllowsKey() && list->currentIndex() >= 0; },
                   [this, list, block](const QString& no) {
                     const QString field =
                         QString::fromLatin1(kStems[list->currentIndex()]) + boxes_[3]->text();
                     return storeKeyFields(no, {field}, {answerBoxes_[block]->text()});
                   });
}

// There is no picker to open, so the caller's flag is left untouched and false is returned.
bool frmTaniKontrol::runPicker(bool*) {
  state_.messages->show(QStringLiteral("Bu bölüm henüz hazırlanmadı"));
  return false;
}

}  // namespace vemor
