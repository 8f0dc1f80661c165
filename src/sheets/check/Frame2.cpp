/*
 * Lays out the panel for checking the sheets of table OSGECICI on top of the shared
 * SheetCheckForm. The constructor walks kBoxes to create captions, boxes and bindings, so that
 * table decides which field a box belongs to and where it stands. openOn starts the check of a
 * loaded file; WriteSheetFile ends it, writes back and enables the main panels again. Storing a
 * sheet as answer key is left to a command set from outside.
 */
#include "sheets/check/Frame2.h"

#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "data/sheet_tables.h"
#include "sheets/check/RecordPicker.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

// `index` is the number used with boxes_, for example 3 for the booklet and 4 to 11 for the tests.
// `offset` and `width` mark the part of the field shown: two tests share one field, the first at
// offset 0 and the second at 30.
struct BoxRow {
  int index;
  const char* caption;
  std::string_view field;
  int offset;
  int width;
};

constexpr const SheetTable& kSheets = sheet_tables::OSGECICI;
// The order is the order on screen and differs from the index: the first six entries form the left
// column, the other eight the test groups. The layout loop depends on this split and on the count
// of 14.
const BoxRow kBoxes[] = {{0, "Soyadı Adı", kSheets.field("E_Adi"), 0, 18},
                         {1, "Grup No", kSheets.field("E_Grno"), 0, 3},
                         {2, "Öğrenci No", kSheets.field("E_DERNO"), 0, 5},
                         {12, "TC Kimlik No", kSheets.field("E_Kimlik"), 0, 11},
                         {13, "Bölümü", kSheets.field("E_Bolum"), 0, 1},
                         {3, "Kitapçık Türü", kSheets.field("E_Kt"), 0, 1},
                         {4, "Türkçe - 1", kSheets.field("E_CevSoz1"), 0, 30},
                         {5, "Sosyal - 1", kSheets.field("E_CevSoz1"), 30, 30},
                         {6, "Matematik - 1", kSheets.field("E_CevSay1"), 0, 30},
                         {7, "Fen - 1", kSheets.field("E_CevSay1"), 30, 30},
                         {8, "Türkçe - 2", kSheets.field("E_CEVSOZ2"), 0, 30},
                         {9, "Sosyal - 2", kSheets.field("E_CEVSOZ2"), 30, 30},
                         {10, "Matematik - 2", kSheets.field("E_CEVSAY2"), 0, 30},
                         {11, "Fen - 2", kSheets.field("E_CEVSAY2"), 30, 30}};

}  // namespace

Frame2::Frame2(AppState& state, QWidget* parent)
    : SheetCheckForm(state, state.mainDb, ossSheetFile(), parent) {
  setObjectName(QStringLiteral("Frame2"));
  boxPrefix_ = QStringLiteral("txtFi");
  traits_.keyExamType = ExamType::Oss;
  setFrameShape(QFrame::Box);
  setWindowColours(this, QColor(255, 128, 0), QColor(0, 255, 255));
  // 15 twips short of its design height, so that it ends above the main window's status line.
  resize(twips(11400), twips(6585));

  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("Frame2Caption"));
  placeTwips(caption_, 120, 0, 11000, 240);

  int label = 0;
  for (int i = 0; i < 14; ++i) {
    const BoxRow& r = kBoxes[i];
    int left, top;
    if (i < 6) {
      left = 120;
      top = 360 + i * 390;
    } else {
      // Two groups of four tests, each under its rulers.
      const int k = i - 6, group = k / 4;
      left = 4200 + group * 0;
      // Entry 10 gives k = 4 and group 1, so top = 720 + 2280 + 0 + 480 = 3480, just below the
      // rulers of that group at 3000 and 3240.
      top = 720 + group * 2280 + (k % 4) * 390 + (group ? 480 : 0);
    }
    const int boxLeft = left + 1800;
    addCaption(QStringLiteral("lblLabels_%1").arg(label++), QString::fromUtf8(r.caption), left,
               top, 1700);
    SheetBox* b = addBox(r.index, r.width, boxLeft, top, r.width == 30 ? 3800 : 400 + r.width * 150,
                         r.width == 30);
    bindings_ << Binding{b, sheetText(r.field), r.offset, r.width == 30 ? 30 : 0,
                         r.width == 30};
    // Each box goes into exactly one of the two lists: the tests of 30 columns into the first, the
    // others into the second.
    if (r.width == 30)
      fillWhenEmpty_ << std::pair{b, 30};
    else
      requiredBoxes_ << b;
  }
  for (int g = 0; g < 2; ++g) {
    const int top = 240 + g * 2760;
    addRuler(QStringLiteral("Label4_%1").arg(g), QStringLiteral("         1         2         3"), 6000,
             top, 3800);
    addRuler(QStringLiteral("Label2_%1").arg(g), QStringLiteral("123456789012345678901234567890"),
             6000, top + 240, 3800);
  }
  nameBox_ = boxes_[0];
  numberBox_ = boxes_[2];

  placeTwips(assignAsKeyButton_, 120, 2820, 3000, 495);
  placePicture(12, 5100, 240);  // beside the name box, above the rulers' captions
  placePicture(6, 3300, 1080);
  const int upper[5] = {2, 3, 4, 5, 11}, lower[5] = {9, 7, 8, 10, 1};
  for (int i = 0; i < 5; ++i) {
    placePicture(upper[i], 120 + i * 2200, 5400);
    placePicture(lower[i], 120 + i * 2200, 5940);
  }
  ClearSheetFields();
  hide();
}

void Frame2::setCaption(const QString& path) {
  caption_->setText(path);
  setWindowTitle(path);
}

void Frame2::openOn(const QString& path, const SheetOriginals& originals) {
  setCaption(path);
  placeTwips(this, 10, 2100, 11400, 6585);
  show();
  raise();
  beginCheck(path, originals);
}

// The path is taken from state_.dataFilePath at closing time, not from the one given to openOn.
// Enabling the main panels is the counterpart of disabling them in CheckOpticalDataFile.
void Frame2::WriteSheetFile() {
  ClearSheetFields();
  sheetFilePath_ = state_.dataFilePath;
  writeBack();
  if (state_.mainWindow) state_.mainWindow->enableMainFrames();
  hide();
  if (updateCaption_) updateCaption_();
}

// Without a command nothing is stored and the answer is false. The exam number is not used.
bool Frame2::storeAnswerKey(const QString&) {
  if (!sheetAsKey_) return false;
  QStringList tests;
  // Brings each test to exactly 30 characters: 4 answers get 26 blanks, and a longer text is cut.
  for (int i = 4; i <= 11; ++i) tests << boxes_[i]->text().leftJustified(30, u' ', true);
  return sheetAsKey_(state_, boxes_[3]->text(), tests);
}

bool Frame2::runPicker(bool* changedRows) {
  // The picker belongs to the main window.
  FrmGrid picker(state_, window());
  picker.exec();
  *changedRows = false;
  return true;
}

}  // namespace vemor
