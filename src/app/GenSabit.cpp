/*
 * Builds the general settings form, fills it from the settings file in the program folder and
 * writes the whole file back on request. load() and save() are mirror images that pass through a
 * GeneralSettingsForm, so a field added to one must be added to the other. Both also update the
 * shared AppState, which the rest of the program reads while running. The theme is the exception:
 * choosing one takes effect immediately, without waiting for the save.
 */
#include "app/GenSabit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/app_state.h"
#include "base/files.h"
#include "base/institution_settings.h"
#include "base/messages.h"
#include "base/themes.h"
#include "ui/box_text.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

// The index serves only as part of the object name; where the box appears is decided by the
// caller. A box holds at most 50 characters, so a longer value from the file would come back
// shortened at the next save.
QLineEdit* box(QWidget* parent, int index) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QStringLiteral("txtFields_%1").arg(index));
  e->setMaxLength(50);
  return e;
}

}  // namespace

GenSabit::GenSabit(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("GenSabit"));
  setWindowTitle(QStringLiteral("Genel Sabitler"));
  auto* outer = new QVBoxLayout(this);

  auto* frame8 = new QGroupBox(QStringLiteral("Vemor Sınav"), this);
  frame8->setObjectName(QStringLiteral("Frame8"));
  auto* g8 = new QGridLayout(frame8);
  g8->addWidget(new QLabel(QStringLiteral("Varsayılan 1"), frame8), 0, 1);
  g8->addWidget(new QLabel(QStringLiteral("Varsayılan 2"), frame8), 0, 3);
  // These numbers only name the boxes and follow no order: lesson 1 gets 66 on the left and 72 on
  // the right. What ties a box to its lesson is its place in lessons1_ and lessons2_, which load()
  // and save() use.
  const int left[6] = {66, 65, 68, 67, 73, 74};
  const int right[6] = {72, 71, 70, 69, 75, 76};
  for (int i = 0; i < 6; ++i) {
    const QString caption = QStringLiteral("%1. Ders").arg(i + 1);
    g8->addWidget(new QLabel(caption, frame8), i + 1, 0);
    lessons1_[i] = box(frame8, left[i]);
    g8->addWidget(lessons1_[i], i + 1, 1);
    g8->addWidget(new QLabel(caption, frame8), i + 1, 2);
    lessons2_[i] = box(frame8, right[i]);
    g8->addWidget(lessons2_[i], i + 1, 3);
  }
  g8->addWidget(new QLabel(QStringLiteral("Öğr. No Karakter 3 ile 16 arası"), frame8), 7, 0, 1, 2);
  width_ = box(frame8, 56);
  width_->setMaximumWidth(60);
  g8->addWidget(width_, 7, 2);
  outer->addWidget(frame8);

  auto* frame4 = new QGroupBox(QStringLiteral("Bilgiler"), this);
  frame4->setObjectName(QStringLiteral("Frame4"));
  auto* g4 = new QGridLayout(frame4);
  g4->addWidget(new QLabel(QStringLiteral("Kurum Adı"), frame4), 0, 0);
  institution_ = box(frame4, 18);
  g4->addWidget(institution_, 0, 1, 1, 2);
  logo_ = new QCheckBox(QStringLiteral("Listelerde Logo olsun"), frame4);
  logo_->setObjectName(QStringLiteral("Check1"));
  g4->addWidget(logo_, 1, 0, 1, 2);
  auto* frame25 = new QGroupBox(frame4);
  frame25->setObjectName(QStringLiteral("Frame25"));
  auto* g25 = new QVBoxLayout(frame25);
  theme_ = new QComboBox(frame25);
  theme_->setObjectName(QStringLiteral("Combo15"));
  theme_->addItems(themeNames());
  // Filling the list selects its first entry. Going back to no selection makes the choice in
  // load() a real change, even when the theme is the first one, so the signal reaches
  // themeChosen().
  theme_->setCurrentIndex(-1);
  g25->addWidget(theme_);
  g4->addWidget(frame25, 1, 2, 2, 1);
  names_ = new QCheckBox(QStringLiteral("İsimler dosyadan alınsın"), frame4);
  names_->setObjectName(QStringLiteral("Check2"));
  g4->addWidget(names_, 2, 0, 1, 2);
  auto* frame1 = new QGroupBox(QStringLiteral("Form Üzerinde"), frame4);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* g1 = new QHBoxLayout(frame1);
  // The order 6, 3, 1 is relied on by index in load() and save(); reordering the captions alone
  // would store the wrong count.
  const char* captions[3] = {"6 Ders Var", "3 Ders Var", "1 Ders Var"};
  for (int i = 0; i < 3; ++i) {
    lessonCount_[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame1);
    lessonCount_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
    g1->addWidget(lessonCount_[i]);
  }
  g4->addWidget(frame1, 3, 0, 1, 3);
  outer->addWidget(frame4);

  auto* ok = new QPushButton(QStringLiteral("&Tamam"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  outer->addWidget(ok, 0, Qt::AlignRight);
  connect(ok, &QPushButton::clicked, this, [this] {
    // After a failed write the window stays open with the entries still in it.
    if (save()) close();
  });
  // Connected after the list is filled, so building it copies no pictures, but before load(),
  // whose selection must trigger themeChosen().
  connect(theme_, &QComboBox::currentTextChanged, this, &GenSabit::themeChosen);

  load();
  adjustSize();
  centreOnScreen(this);
}

// Runs on selection by the user and also from load(), so merely opening the form copies the
// pictures of the stored theme. save() only records the name in the file.
void GenSabit::themeChosen(const QString& theme) {
  copyThemePictures(state_.programFolder, theme);
  state_.settings.themeName = theme;
}

void GenSabit::load() {
  // This changes the working directory of the whole process, not just of this form.
  QDir::setCurrent(state_.programFolder);
  // A file that can't be read counts as one without lines, so the form still opens.
  const QStringList lines =
      readWindows1254Lines(QDir(state_.programFolder).filePath(QString::fromUtf16(kSettingsFileName)))
          .value_or(QStringList());
  const GeneralSettingsForm f = generalSettingsFromLines(lines);
  setBoxText(institution_, f.institutionName);
  logo_->setChecked(f.logoChecked);
  state_.settings.showLogo = f.logoChecked;
  names_->setChecked(f.namesChecked);
  setBoxText(width_, f.widthText);
  // Without a theme line "Doga" is used. A name that isn't in the list leaves the selection and
  // the running theme as they are.
  const QString theme = f.hasThemeLine ? f.themeLine : QStringLiteral("Doga");
  const int ti = themeNames().indexOf(theme);
  if (ti >= 0) {
    // Selecting the index that is already current emits no signal, so a repeated load() has to
    // call themeChosen() itself.
    if (theme_->currentIndex() == ti) themeChosen(theme);
    else theme_->setCurrentIndex(ti);
  }
  for (int i = 0; i < 6; ++i) {
    setBoxText(lessons1_[i], f.lessons1[i]);
    setBoxText(lessons2_[i], f.lessons2[i]);
  }
  // A missing line shows 6 lessons but leaves the running count alone. A count of 3 picks button
  // 1, and one that is neither 6 nor 3 picks button 2.
  const int count = f.hasLessonCountLine ? f.lessonCount : 6;
  lessonCount_[count == 6 ? 0 : count == 3 ? 1 : 2]->setChecked(true);
  if (f.hasLessonCountLine) state_.settings.taniLessonCount = count;
}

// The file is written first and the running settings follow only on success, so a failed write
// leaves showLogo, the name source, the lesson count and the number width unchanged.
bool GenSabit::save() {
  GeneralSettingsForm f;
  f.institutionName = institution_->text();
  f.logoChecked = logo_->isChecked();
  f.namesChecked = names_->isChecked();
  f.widthText = width_->text();
  // With no theme selected an empty theme line is handed on.
  f.themeLine = theme_->currentIndex() >= 0 ? theme_->currentText() : QString();
  for (int i = 0; i < 6; ++i) {
    f.lessons1 << lessons1_[i]->text();
    f.lessons2 << lessons2_[i]->text();
  }
  f.lessonCount = lessonCount_[0]->isChecked() ? 6 : lessonCount_[1]->isChecked() ? 3 : 1;
  QString error;
  if (!writeWindows1254Lines(
          QDir(state_.programFolder).filePath(QString::fromUtf16(kSettingsFileName)),
          generalSettingsToLines(f), &error)) {
    state_.messages->show(error + kLineBreak + QStringLiteral("Ayarlar kaydedilmedi."),
                          MsgButtons::Ok, MsgIcon::Critical);
    return false;
  }
  state_.settings.showLogo = f.logoChecked;
  state_.settings.namesFromStudentTable = f.namesChecked;
  state_.settings.taniLessonCount = f.lessonCount;
  // The file keeps the width as typed, while the running settings get the number
  // studentNoWidthFromBox() makes of it.
  state_.settings.studentNoWidth = studentNoWidthFromBox(f.widthText);
  return true;
}

}  // namespace vemor
