/*
 * Builds and opens the windows in which read-in guidance sheets are checked. A table of box rows
 * for each kind drives the constructor, which makes a caption and an edit box per row and binds
 * the box to its part of a sheet field. The kind also picks the file format, title and colour. The
 * AbkoKde kind serves several tests, so beforeLoad() settles its caption and colour from the test
 * index in AppState. openGuidanceCheckWindow() turns a test index into a window, shows it and
 * activates it, and hands it back if it still exists with a file loaded.
 */
#include "guidance/GuidanceCheckWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "ui/twips.h"
#include "base/app_state.h"
#include "base/exam_type.h"
#include "data/sheet_tables.h"
#include "sheets/check/sheet_file.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

// One edit box and its slice of a stored field, with the offset counted in characters from 0. Rows
// naming the same field share one stored text: "51 - 100" has offset 50 and width 50, so it covers
// characters 51 to 100 of E_CevFen.
struct BoxRow {
  int index;
  const char* caption;
  std::string_view field;
  int width;   // characters
  int offset;  // the part of the field the box shows
  int twipsWide;
  bool required;
  bool fillWhenEmpty;
};

constexpr const SheetTable& kAbko = sheet_tables::rehberFNGECICI;
constexpr const SheetTable& kSko = sheet_tables::skoGecici;
constexpr const SheetTable& kCddo = sheet_tables::Gecici;

// The row order sets the place on the window, while the index names the box, so answers 1 to 50
// come first although their index is 6. The slices of E_CevFen must join without gap or overlap:
// 50 + 50 + 50 + 50 + 30 = 230.
const BoxRow kAbkoBoxes[] = {
    {0, "Soyadı Adı", kAbko.field("E_Adi"), 19, 0, 3375, true, false},
    {1, "Grup No", kAbko.field("E_Grno"), 3, 0, 735, true, false},
    {2, "Öğrenci No", kAbko.field("E_DERNO"), 5, 0, 975, true, false},
    {9, "Telefon ", kAbko.field("E_TelNo"), 10, 0, 1575, false, true},
    {8, "TC Kimlik No", kAbko.field("E_TC"), 11, 0, 1695, false, true},
    {3, "Cinsiyet", kAbko.field("E_Cins"), 1, 0, 495, true, false},
    {6, "1 - 50", kAbko.field("E_CevFen"), 50, 0, 5415, false, true},
    {5, "51 - 100", kAbko.field("E_CevFen"), 50, 50, 5415, false, true},
    {4, "101 - 150", kAbko.field("E_CevFen"), 50, 100, 5415, false, true},
    {7, "151 - 200", kAbko.field("E_CevFen"), 50, 150, 5415, false, true},
    {10, "201 - 230", kAbko.field("E_CevFen"), 30, 200, 3255, false, true}};

const BoxRow kSkoBoxes[] = {{0, "Soyadı Adı", kSko.field("AdSoyad"), 19, 0, 3375, true, false},
                            {1, "Grup No", kSko.field("Grup"), 3, 0, 735, true, false},
                            {2, "Öğrenci No", kSko.field("Numara"), 5, 0, 975, true, false},
                            {9, "Telefon ", kSko.field("Telefon"), 10, 0, 1575, false, true},
                            {6, "1 - 50", kSko.field("Cevap"), 50, 0, 5415, false, true}};

const BoxRow kCddoBoxes[] = {{0, "Soyadı Adı", kCddo.field("AdSoyad"), 19, 0, 3375, true, false},
                             {1, "Grup No", kCddo.field("Grup"), 3, 0, 735, true, false},
                             {2, "Öğrenci No", kCddo.field("Numara"), 5, 0, 975, true, false},
                             {9, "Telefon ", kCddo.field("Telefon"), 10, 0, 1575, false, true},
                             {6, "1 - 50", kCddo.field("Cevap"), 50, 0, 5415, false, true},
                             {5, "51 - 73", kCddo.field("Cevap"), 23, 50, 2535, false, true}};

const QColor kAbkoColour(255, 192, 128), kKdeColour(255, 128, 255), kSkoColour(128, 128, 255),
    kCddoColour(192, 255, 192);

// Called while the base class is being constructed, when kind_ has no value yet, so it takes the
// kind as an argument.
SheetFileFormat formatOf(GuidanceCheckWindow::Kind k) {
  switch (k) {
    case GuidanceCheckWindow::Kind::Sko: return skoSheetFile();
    case GuidanceCheckWindow::Kind::Cddo: return cddoSheetFile();
    default: return abkoKdeSheetFile();
  }
}

}  // namespace

GuidanceCheckWindow::GuidanceCheckWindow(AppState& state, Database* rehber, QWidget* owner,
                                         Kind kind)
    : SheetCheckWindow(state, rehber, formatOf(kind), owner), kind_(kind) {
  setFixedSize(twips(9165), twips(7725));
  setWindowModality(Qt::WindowModal);
  enablesMainFrames_ = false;
  traits_.nameSearchAlwaysShown = true;
  traits_.clearEndsNameSearch = false;
  traits_.emptyShowIsIdle = false;
  traits_.hasPicker = false;
  assignAsKeyButton_->hide();

  const bool abko = kind == Kind::AbkoKde;
  const BoxRow* first = abko ? kAbkoBoxes : kind == Kind::Sko ? kSkoBoxes : kCddoBoxes;
  const int n = abko ? int(std::size(kAbkoBoxes))
                     : kind == Kind::Sko ? int(std::size(kSkoBoxes)) : int(std::size(kCddoBoxes));
  // Rows of the boxes from the top; the ruler stands above the first answers box.
  const int headTops[6] = {240, 600, 960, 1320, 1680, 2040};
  // The two ruler lines stand 240 twips apart and the answers follow 480 below the first: 2520 +
  // 480 = 3000, or 1800 + 480 = 2280. The smaller values suit the kinds with four head rows, the
  // last of them at 1320.
  const int rulerTop = abko ? 2520 : 1800;
  const int answersTop = abko ? 3000 : 2280;
  QFont mono(QStringLiteral("Courier New"));
  mono.setPointSizeF(8.25);
  addRuler(QStringLiteral("Label4"), QStringLiteral("         1         2         3         4         5"),
           2100, rulerTop, 5415, 8.25);
  addRuler(QStringLiteral("Label2"), QStringLiteral("12345678901234567890123456789012345678901234567890"),
           2100, rulerTop + 240, 5415, 8.25);
  int head = 0, answers = 0;
  for (int i = 0; i < n; ++i) {
    const BoxRow& r = first[i];
    // The widest head box has 19 characters, so a width of 23 or more marks an answers box. The
    // first answers box has offset 0 and is recognised by its width of 50 alone. A head field of
    // 23 characters or more would land among the answers.
    const bool answerBox = r.offset > 0 || r.width >= 23;
    // Each group counts its own rows: the fifth answers box of AbkoKde stands at 3000 + 360 * 4 =
    // 4440. The six head rows of that kind use up headTops, so a seventh would need another entry
    // there.
    const int top = answerBox ? answersTop + 360 * answers++ : headTops[head++];
    addCaption(QStringLiteral("lblLabels_%1").arg(r.index), QString::fromUtf8(r.caption), 120, top,
               1900);
    SheetBox* b = addBox(r.index, r.width, 2040, top, r.twipsWide);
    if (answerBox) b->setFont(mono);
    bindings_ << Binding{b, sheetText(r.field), r.offset, r.width, true};
    if (r.required) requiredBoxes_ << b;
    if (r.fillWhenEmpty) fillWhenEmpty_ << std::pair{b, r.width};
  }
  // In all three tables index 0 is the name and index 2 the student number, so these two picks
  // hold for every kind and must survive a change to the tables.
  nameBox_ = boxes_[0];
  nameBox_->turkishCase = true;
  numberBox_ = boxes_[2];

  if (!abko) {
    // What the optical reader's format must produce, in order.
    const bool sko = kind == Kind::Sko;
    // SKÖ has one answers box at 2280; ÇDDÖ has a second at 2280 + 360 = 2640, so its guide starts
    // lower.
    const int top = sko ? 3240 : 3360, left = sko ? 0 : 120, widthsLeft = sko ? 1800 : 1920;
    // One line each, 240 twips apart.
    addCaption(QStringLiteral("Label3"), QStringLiteral("FMT için alan sırası:"), left, top, 3000, 240);
    // The widths repeat kSkoBoxes and kCddoBoxes as text and must change with them. The 73 of ÇDDÖ
    // is the sum of its two answers boxes, 50 + 23.
    const char* guide[5][2] = {{"Adı Soyadı", "19 karakter"},
                               {"Grup No", "3 karakter"},
                               {"Öğrenci No", "5 karakter"},
                               {"Telefon", "10 karakter"},
                               {"Cevaplar", sko ? "50 karakter" : "73 karakter"}};
    for (int i = 0; i < 5; ++i) {
      addCaption(QStringLiteral("Label%1").arg(5 + i), QString::fromUtf8(guide[i][0]), left,
                 top + 240 * (i + 1), 1700, 240);
      addCaption(QStringLiteral("Label%1").arg(10 + i), QString::fromUtf8(guide[i][1]), widthsLeft,
                 top + 240 * (i + 1), 1500, 240);
    }
  }

  placePicture(12, 5520, 180);
  placePicture(6, 3240, 840);  // beside the number box, above the phone box
  const int lefts[5] = {120, 2160, 3840, 5760, 7560};
  const int nav[4] = {2, 3, 4, 5}, commands[5] = {9, 7, 8, 10, 1};
  for (int i = 0; i < 4; ++i) placePicture(nav[i], lefts[i], 6240);
  placePicture(11, 7560, 6360);
  for (int i = 0; i < 5; ++i) placePicture(commands[i], lefts[i], 6960);

  // Stored hidden and never shown.
  auto* command1 = new QPushButton(QStringLiteral("Kaydetmeden Çık"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  // A child widget appears together with its parent unless it was hidden explicitly.
  command1->hide();

  switch (kind) {
    case Kind::AbkoKde:
      setWindowTitle(QStringLiteral("Okunan Kağıtların Kontrolü (ABKÖ)"));
      setColour(kAbkoColour);
      break;
    case Kind::Sko:
      setWindowTitle(QStringLiteral("Okunan Kağıtların Kontrolü (SKÖ)"));
      setColour(kSkoColour);
      break;
    case Kind::Cddo:
      setWindowTitle(QStringLiteral("Okunan Kağıtların Kontrolü (ÇDDÖ)"));
      setColour(kCddoColour);
      break;
  }
  ClearSheetFields();
}

void GuidanceCheckWindow::setColour(const QColor& c) {
  setWindowColours(this, c, Qt::black);
}

// The index comes from the state, not from the argument of openGuidanceCheckWindow(), so both must
// name the same test.
void GuidanceCheckWindow::beforeLoad() {
  if (kind_ != Kind::AbkoKde) return;
  // PTE keeps the stored ABKÖ caption and colour.
  if (state_.guidanceTestIndex == 3) {
    setWindowTitle(QStringLiteral("Okunan Kağıtların Kontrolü (KDE)"));
    setColour(kKdeColour);
  } else if (state_.guidanceTestIndex == 0) {
    setWindowTitle(QStringLiteral("Okunan Kağıtların Kontrolü (ABKÖ)"));
    setColour(kAbkoColour);
  }
}

GuidanceCheckWindow* openGuidanceCheckWindow(AppState& state, Database* rehber, QWidget* owner,
                                             int testIndex) {
  GuidanceCheckWindow* w = nullptr;
  switch (testIndex) {
    case 0:
    case 1:
    case 3: w = new frmOSGECICIr(state, rehber, owner); break;
    case 2: w = new frmSKO(state, rehber, owner); break;
    case 4: w = new frmCDDO(state, rehber, owner); break;
    default: return nullptr;
  }
  w->setObjectName(testIndex == 2 ? QStringLiteral("frmSKO")
                                  : testIndex == 4 ? QStringLiteral("frmCDDO")
                                                   : QStringLiteral("frmOSGECICIr"));
  w->show();
  w->raise();
  // Should the window be deleted during activate(), the guard turns null while w would dangle.
  // That is why the code below goes through the guard and tests it for null before asking about
  // the file.
  QPointer<GuidanceCheckWindow> guard(w);
  w->activate();
  if (!guard || guard->noFileLoaded()) return nullptr;
  guard->activateWindow();
  return guard;
}

}  // namespace vemor
