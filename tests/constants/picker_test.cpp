/*
 * Tests the dialog that links an exam to exams already stored in the registers. PickerEnv fills
 * the registers and the links; a test then sets the exam type, builds the dialog on env.state,
 * fills the combo boxes and calls takeChoice() or closes the window. Results are read back from
 * the links in env.state and from the messages collected in env.messages. The rows and the exam
 * type are set before the dialog is built, because the lists are read straight after construction.
 */
#include <QComboBox>
#include <QLabel>

#include "constants/SinavAlimi.h"
#include "constants/related_exams.h"
#include "constants_env.h"
#include "data/exam_tables.h"
#include "support/typing.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// The rows are added out of date order and with gaps, so sorting and formatting both show. "eski"
// matches no stored exam: a link that still holds it has not been written.
struct PickerEnv : ConstantsEnv {
  PickerEnv() {
    addRow(*vemor, "sabit2", {{"S_No", "12"}, {"tarih", QDate(2010, 3, 15)}, {"Aciklama", "Deneme 3"}});
    addRow(*vemor, "sabit2", {{"S_No", "5"}, {"tarih", QDate(2009, 1, 2)}});
    addRow(*vemor, "sabit2", {{"S_No", "77"}, {"Aciklama", "Tarihsiz"}});
    addRow(*vemor, "sabit2", {{"tarih", QDate(2008, 1, 1)}});  // no number: not listed
    addRow(*vemor, "sabit3", {{"S_NO", "3"}, {"TARIH", QDate(2010, 5, 1)}});
    addRow(*vemor, "sabit5", {{"S_NO", "1234"}});
    state.linkedYgsExamNo = "eski";
    state.linkedLys1ExamNo = "eski";
    state.linkedLys2ExamNo = "eski";
  }
};

QComboBox* combo(QWidget* w, const char* name) { return child<QComboBox>(w, name); }
QStringList items(QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}

}  // namespace

// Undated exams come first, then the dated ones in ascending order. The number is padded to six
// characters, so 12 is followed by four blanks and 5 by five; without a date the dash is left out
// too.
TEST(SinavAlimi, ListsTheRegistersByDate) {
  PickerEnv env;
  env.state.examType = ExamType::Lys2;
  env.state.currentLysType = 2;
  SinavAlimi d(env.state, nullptr);
  EXPECT_EQ(items(combo(&d, "Combo12")),
            (QStringList{"Veri tabanı", "77    Tarihsiz", "5     - 02.01.2009",
                         "12    - 15.03.2010  Deneme 3"}));
  EXPECT_EQ(items(combo(&d, "Combo1")), QStringList{"3     - 01.05.2010"});
  EXPECT_EQ(child<QLabel>(&d, "Label1_1")->text(), QStringLiteral("LYS1"));
  EXPECT_TRUE(combo(&d, "Combo2")->isHidden());
  EXPECT_TRUE(child<QLabel>(&d, "Label1_2")->isHidden());
  EXPECT_EQ(d.palette().color(QPalette::Window), QColor(192, 0, 192));
  EXPECT_EQ(combo(&d, "Combo12")->currentText(), QString());
}

// "#3" links exam 12 because the list runs Veri tabanı, 77, 5, 12 from index 0. With "12" and
// "1234" the first box is good, yet both links stay "eski": one refused box keeps the other from
// being written. 1234 is stored in sabit5 only, so the LYS1 check does not find it.
TEST(SinavAlimi, ChoicesAreTrimmedAndChecked) {
  const struct {
    const char* ygs;   // typed, or "#n" to pick entry n
    const char* lys1;
    bool accepted;
    const char* linkedYgs;
    const char* linkedLys1;
    const char* message;
  } cases[] = {
      {"#0", "", true, "....", "", ""},
      {"Veri", "#0", true, "....", "3", ""},
      {"#3", " 3 ", true, "12", "3", ""},
      {" 12  ", "", true, "12", "", ""},
      {"", "", true, "", "", ""},
      {"99", "", false, "eski", "eski", "YGS listesine yazılan 99 numaralı sınavın sabit değerleri girilmemiş."},
      {"12", "1234", false, "eski", "eski", "LYS1 listesine yazılan 1234 numaralı sınavın sabit değerleri girilmemiş."},
      {"12345", "", false, "eski", "eski", nullptr},
  };
  for (const auto& c : cases) {
    PickerEnv env;
    env.state.examType = ExamType::Lys2;
    SinavAlimi d(env.state, nullptr);
    auto choose = [](QComboBox* box, const char* what) {
      const QString s = QString::fromUtf8(what);
      if (s.startsWith(u'#')) box->setCurrentIndex(s.mid(1).toInt());
      else box->setEditText(s);
    };
    choose(combo(&d, "Combo12"), c.ygs);
    choose(combo(&d, "Combo1"), c.lys1);
    EXPECT_EQ(d.takeChoice(), c.accepted) << c.ygs << "/" << c.lys1;
    EXPECT_EQ(env.state.linkedYgsExamNo, QString::fromUtf8(c.linkedYgs)) << c.ygs;
    EXPECT_EQ(env.state.linkedLys1ExamNo, QString::fromUtf8(c.linkedLys1)) << c.ygs;
    if (c.accepted) {
      EXPECT_TRUE(env.messages.shown.isEmpty());
      EXPECT_EQ(env.state.linkedLys2ExamNo, QString());  // links the type does not use are emptied
    } else {
      // A null message stands for kExamNoMessage behind the list's name: 12345 is refused as a
      // number, not reported as an exam lacking constants.
      const QString expected = c.message ? QString::fromUtf8(c.message)
                                         : QStringLiteral("YGS: ") + kExamNoMessage;
      EXPECT_EQ(env.messages.shown, QStringList{expected});
    }
  }
}

TEST(SinavAlimi, TypedNumberIsNotCompleted) {
  PickerEnv env;
  env.state.examType = ExamType::Lys2;
  SinavAlimi d(env.state, nullptr);
  // "1" while exam 12 is listed stays "1": the register has no exam 1.
  test::typeInto(combo(&d, "Combo12"), QStringLiteral("1"));
  EXPECT_EQ(combo(&d, "Combo12")->currentText(), QStringLiteral("1"));
  EXPECT_FALSE(d.takeChoice());
  EXPECT_EQ(env.messages.shown,
            QStringList{"YGS listesine yazılan 1 numaralı sınavın sabit değerleri girilmemiş."});
  EXPECT_EQ(env.state.linkedYgsExamNo, QStringLiteral("eski"));
  // An entry's text pasted stands for its exam.
  combo(&d, "Combo12")->setEditText(QStringLiteral("5     - 02.01.2009"));
  EXPECT_TRUE(d.takeChoice());
  EXPECT_EQ(env.state.linkedYgsExamNo, QStringLiteral("5"));
}

TEST(SinavAlimi, CloseBoxActsAsCancel) {
  PickerEnv env;
  env.state.examType = ExamType::Lys1;
  SinavAlimi d(env.state, nullptr);
  d.show();
  // Taking this choice would turn the link into "....", so an unchanged "eski" proves that closing
  // discards it.
  combo(&d, "Combo12")->setCurrentIndex(0);
  d.close();
  EXPECT_EQ(env.state.relatedExamsCancelled, 1);
  EXPECT_EQ(env.state.linkedYgsExamNo, QStringLiteral("eski"));
  EXPECT_EQ(child<QLabel>(&d, "Label1_2")->text(), QStringLiteral("LYS3"));
}
