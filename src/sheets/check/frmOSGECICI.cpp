/*
 * Builds the window for checking SBS sheets and stores a shown sheet as the answer key of an exam.
 * A single table of rows drives the layout: the constructor walks it from top to bottom, creates
 * each box and puts it into the binding, required and fill lists that the shared commands of the
 * base class work on. Key storage reads the boxes back by their index, so those indexes tie the
 * table to the code below it.
 */
#include "sheets/check/frmOSGECICI.h"

#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/sheet_tables.h"
#include "data/table.h"
#include "sheets/check/RecordPicker.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

// `index` is the box's key in boxes_ and part of its name; it is independent of the position on
// screen. `width` is the maximum number of characters, and 30 also marks an answer box.
struct BoxRow {
  int index;
  const char* caption;
  std::string_view field;
  int width;
};

constexpr const SheetTable& kSheets = sheet_tables::FNGECICI;

// The boxes from top to bottom, in the columns of the line.
const BoxRow kBoxes[] = {{0, "Soyadı Adı", kSheets.field("E_Adi"), 20},
                         {1, "Grup No", kSheets.field("E_Grno"), 3},
                         {2, "Öğrenci No", kSheets.field("E_DERNO"), 5},
                         {9, "Telefon ", kSheets.field("E_TelNo"), 10},
                         {8, "TC Kimlik No", kSheets.field("E_TC"), 11},
                         {3, "Kitapçık Türü", kSheets.field("E_Kt"), 1},
                         {6, "Türkçe", kSheets.field("E_CEVTUR"), 30},
                         {5, "Matematik", kSheets.field("E_CEVMAT"), 30},
                         {4, "Fen Bilgisi", kSheets.field("E_CevFen"), 30},
                         {7, "Sosyal", kSheets.field("E_CEVSOS"), 30},
                         {10, "Yabancı Dil", kSheets.field("E_CEVING"), 30},
                         {11, "Okul Kodu (Grup 2)", kSheets.field("E_Gr2"), 3}};

}  // namespace

frmOSGECICI::frmOSGECICI(AppState& state)
    : SheetCheckWindow(state, state.mainDb, sbsSheetFile()) {
  setObjectName(QStringLiteral("frmOSGECICI"));
  setFixedSize(twips(9165), twips(7725));
  setWindowColours(this, QColor(192, 0, 0), QColor(255, 255, 0));
  traits_.nameSearchAlwaysShown = true;
  traits_.clearEndsNameSearch = false;
  traits_.emptyShowIsIdle = false;
  traits_.pickerWhenEmpty = false;
  traits_.keyExamType = ExamType::Fen;
  escapeCloses_ = true;

  int top = 120;
  int label = 0;
  // Rows are 390 twips apart. The caption names count in screen order through `label`, while the
  // boxes keep their own index, so lblLabels_3 belongs to box 9.
  for (const BoxRow& r : kBoxes) {
    // Box 6 is the first answer box, so the two ruler lines go above it. They start at 2460 and
    // 2700, and the box follows at 2940.
    if (r.index == 6) {
      addRuler(QStringLiteral("Label4"), QStringLiteral("         1         2         3"), 2040, top,
               3800);
      addRuler(QStringLiteral("Label2"), QStringLiteral("123456789012345678901234567890"), 2040,
               top + 240, 3800);
      top += 480;
    }
    addCaption(QStringLiteral("lblLabels_%1").arg(label++), QString::fromUtf8(r.caption), 120, top,
               1900);
    // The name box ends before the name search "Ara" at 5100, which is always shown.
    const int boxWidth = r.width >= 30 ? 3800 : r.index == 0 ? 3000 : 400 + r.width * 150;
    // Short boxes grow with their text: width 3 gives 850 twips. By that formula the name box
    // would be 3400 wide and end at 5440; with 3000 it ends at 5040. Only the answer boxes use the
    // fixed-pitch font, which keeps them under the ruler.
    SheetBox* b = addBox(r.index, r.width, 2040, top, boxWidth, r.width == 30);
    bindings_ << Binding{b, sheetText(r.field)};
    // Indexes 0 to 3 are the name, group, student number and booklet.
    if (r.index <= 3) requiredBoxes_ << b;
    // Besides the answers this range takes in the telephone (9) and the TC number (8). Box 11 is
    // in neither list.
    if (r.index >= 4 && r.index <= 10) fillWhenEmpty_ << std::pair{b, r.width};
    top += 390;
  }
  nameBox_ = boxes_[0];
  numberBox_ = boxes_[2];

  placeTwips(assignAsKeyButton_, 6000, 120, 3000, 495);
  auto* frame1 = new QFrame(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  placeTwips(frame1, 6240, 720, 2760, 3000);
  auto* legend = new QLabel(
      QStringLiteral("SBS\nAd Soyad.......20\nGrup No.........3\nÖğr. No.........5\n"
                     "Telefon........10\nTC Kimlik......11\nKitapçık........1\n"
                     "Türkçe.........30\nMatematik......30\nFen............30\n"
                     "Sosyal.........30\nYabancı Dil....30\nGrup 2..........3"),
      frame1);
  legend->setObjectName(QStringLiteral("Label3"));
  legend->setFont(QFont(QStringLiteral("Courier New"), 8));
  legend->setGeometry(frame1->rect());

  placePicture(12, 5100, 60);
  placePicture(6, 5100, 840);
  const int upper[5] = {2, 3, 4, 5, 11}, lower[5] = {9, 7, 8, 10, 1};
  for (int i = 0; i < 5; ++i) {
    placePicture(upper[i], 120 + i * 1800, 6360);
    placePicture(lower[i], 120 + i * 1800, 6960);
  }

  // Stored hidden; it closes the window as the close box does.
  auto* command1 = new QPushButton(QStringLiteral("Kaydetmeden Çık"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setAutoDefault(false);
  command1->hide();
  connect(command1, &QPushButton::clicked, this, [this] { close(); });
  // Comes last, once the boxes, the bindings and the pictures are in place.
  ClearSheetFields();
}

// Whole-text comparison: an empty box or a lower-case letter is refused.
bool frmOSGECICI::bookletAllowsKey() const {
  const QString b = boxes_[3]->text();
  return b == QLatin1String("A") || b == QLatin1String("B");
}

// Keeps one row per exam number. The existing row is loaded and changed, or a new one is added,
// and only the five columns of the shown booklet are set. A key for booklet B therefore leaves the
// booklet A columns of the same exam as they were.
bool frmOSGECICI::storeAnswerKey(const QString& examNo) {
  if (!state_.mainDb) return false;
  Table keys(*state_.mainDb, QStringLiteral("Cevap1"));
  // The letter becomes the end of the column names, such as FenCevA, so it has to be one that
  // bookletAllowsKey accepts.
  const QString b = boxes_[3]->text();
  // Preset for the case that the table does not open; it is cleared before the write so that a
  // failed write shows its own text.
  QString error = QStringLiteral("Cevap1 tablosu açılamadı.");
  bool stored = false;
  if (keys.isOpen()) {
    std::optional<Row> row = keys.seek(QStringLiteral("S_No"), {examNo});
    const bool found = row.has_value();
    if (!found) row = keys.newRow();
    row->set(QStringLiteral("S_No"), examNo);
    row->set(QStringLiteral("FenCev") + b, boxes_[4]->text());
    row->set(QStringLiteral("MatCev") + b, boxes_[5]->text());
    row->set(QStringLiteral("TurCev") + b, boxes_[6]->text());
    row->set(QStringLiteral("SosCev") + b, boxes_[7]->text());
    row->set(QStringLiteral("IngCev") + b, boxes_[10]->text());
    error.clear();
    // The choice follows the seek: a row that was found is updated, a new one is added.
    stored = found ? keys.update(*row, &error) : keys.add(*row, &error);
  }
  if (!stored)
    state_.messages->show(QStringLiteral("Cevap anahtarı kaydedilmedi.") + kLineBreak + error,
                          MsgButtons::Ok, MsgIcon::Critical);
  return stored;
}

// The picker can edit the table itself, so its flag is read after exec() has returned and handed
// to the caller.
bool frmOSGECICI::runPicker(bool* changedRows) {
  FrmGridF picker(state_, this);
  picker.exec();
  *changedRows = picker.changedRows();
  return true;
}

}  // namespace vemor
