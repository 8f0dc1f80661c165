/*
 * Builds the window for checking the sheets of the DBS data file and turns a shown sheet into an
 * answer key. The constructor places the boxes and registers them in the lists of the base class,
 * whose shared commands do the browsing and saving through those bindings. One answer field of 120
 * characters is shown in two boxes of 60, split by the bindings and joined again when a key is
 * stored. The overrides supply the booklet check, the key storage and the picker.
 */
#include "sheets/check/frmDBSGECICI.h"

#include <QLabel>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/sheet_tables.h"
#include "sheets/check/RecordPicker.h"
#include "sheets/dbs_key_sheet.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

// Pads with blanks and also cuts, so the result has exactly `width` characters whatever the box
// holds.
QString filled(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

}  // namespace

frmDBSGECICI::frmDBSGECICI(AppState& state)
    : SheetCheckWindow(state, state.dbsDb, dbsSheetFile(state.settings.studentNoWidth)) {
  setObjectName(QStringLiteral("frmDBSGECICI"));
  setFixedSize(twips(11205), twips(5070));
  setWindowColours(this, QColor(0, 192, 192));
  traits_.keyExamType = ExamType::Dbs;

  // The same setting gives the width of the number in the file format passed to the base class, so
  // the box and the line agree.
  const int n = state.settings.studentNoWidth;
  const char* captions[5] = {"Soyadı Adı", "Grup No", "Öğrenci No", "Kitapçık Türü", "Test"};
  const int lengths[4] = {20, 3, n, 1};
  constexpr const SheetTable& t = sheet_tables::dbsOSGECICI;
  const std::string_view fields[4] = {t.field("E_ADI"), t.field("E_GRNO"), t.field("E_DERNO"),
                                      t.field("E_KT")};
  for (int i = 0; i < 4; ++i) {
    addCaption(QStringLiteral("lblLabels_%1").arg(i), QString::fromUtf8(captions[i]), 120,
               120 + i * 390, 1600);
    SheetBox* b = addBox(i, lengths[i], 1800, 120 + i * 390, i == 0 ? 2700 : 1200);
    // Offset and width stay 0, so each of these boxes shows its whole field.
    bindings_ << Binding{b, sheetText(fields[i])};
    requiredBoxes_ << b;
  }
  nameBox_ = boxes_[0];
  numberBox_ = boxes_[2];

  auto ruler = [&](const char* name, const char* text, int top) {
    addRuler(QString::fromLatin1(name), QString::fromLatin1(text), 1800, top, 7400);
  };
  addCaption(QStringLiteral("lblLabels_4"), QString::fromUtf8(captions[4]), 120, 2460, 1600);
  ruler("Label4", "         1         2         3         4         5         6", 1860);
  ruler("Label2", "123456789012345678901234567890123456789012345678901234567890", 2100);
  SheetBox* a1 = addBox(4, 60, 1800, 2400, 7400, true);
  ruler("Label7", "6         7         8         9       10        11        12", 2760);
  ruler("Label6", "123456789012345678901234567890123456789012345678901234567890", 3000);
  SheetBox* a2 = addBox(5, 60, 1800, 3300, 7400, true);
  const QString answers = sheetText(t.field("E_CEVSOS"));
  // The first part is padded when the field is joined. With 45 answers in a1, 15 blanks follow, so
  // a2 still begins at character 61.
  bindings_ << Binding{a1, answers, 0, 60, true} << Binding{a2, answers, 60, 60, false};
  fillWhenEmpty_ << std::pair{a1, 60} << std::pair{a2, 60};

  placeTwips(assignAsKeyButton_, 7680, 120, 3200, 495);
  auto* frame1 = new QFrame(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  placeTwips(frame1, 9360, 720, 1725, 1560);
  auto* legend = new QLabel(QStringLiteral("DBS \nAd Soyad.......20 \nGrup No.........3 \n"
                                           "Öğr. No....3 - 11 \nKitapçık........1 \n"
                                           "Cevaplar....<=120 "),
                            frame1);
  legend->setObjectName(QStringLiteral("Label3"));
  legend->setFont(QFont(QStringLiteral("Courier New"), 8));
  QPalette lp = legend->palette();
  lp.setColor(QPalette::WindowText, QColor(255, 255, 0));
  legend->setPalette(lp);
  legend->setGeometry(frame1->rect());

  placePicture(12, 4620, 60);
  placePicture(6, 4620, 840);
  // Picture numbers by column: upper[i] stands above lower[i], and columns are 2160 twips apart.
  const int upper[5] = {2, 3, 4, 5, 11}, lower[5] = {9, 7, 8, 10, 1};
  for (int i = 0; i < 5; ++i) {
    placePicture(upper[i], 120 + i * 2160, 3780);
    placePicture(lower[i], 120 + i * 2160, 4320);
  }
  ClearSheetFields();
}

void frmDBSGECICI::beforeLoad() { numberBox_->setMaxLength(state_.settings.studentNoWidth); }

// The size test comes first because b[0] needs a character. The comparison is case-sensitive.
bool frmDBSGECICI::bookletAllowsKey() const {
  const QString b = boxes_[3]->text();
  return b.size() == 1 && QStringLiteral("ABCDEF").contains(b[0]);
}

bool frmDBSGECICI::storeAnswerKey(const QString& examNo) {
  if (!state_.dbsDb) return false;
  QString error;
  // Both halves are filled, so the key has 120 characters and the second block starts at offset 60
  // even when the first box is short.
  const QString key = filled(boxes_[4]->text(), 60) + filled(boxes_[5]->text(), 60);
  if (assignSheetAsAnswerKey(*state_.dbsDb, examNo, boxes_[3]->text(), key, &error) ==
      KeyAssignment::Stored)
    return true;
  // Reached when the assignment did not store the key; a missing database has already returned
  // false without a message.
  state_.messages->show(error, MsgButtons::Ok, MsgIcon::Critical);
  return false;
}

// Blocks until the picker is closed and reports no changed rows.
bool frmDBSGECICI::runPicker(bool* changedRows) {
  FrmGridD picker(state_, this);
  picker.exec();
  *changedRows = false;
  return true;
}

}  // namespace vemor
