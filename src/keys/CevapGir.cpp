/*
 * Lets the user build an answer key by clicking one option per question. runKeyGrid() puts title,
 * text and question count into AppState and runs the dialog modally. The constructor fills model_
 * from that text, each click changes model_, and the key line is rebuilt from it. send() puts the
 * line back into AppState and sets keyEntryAccepted, which runKeyGrid() checks after the dialog
 * has closed before it calls writeBack.
 */
#include "keys/CevapGir.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "base/app_state.h"
#include "keys/answer_keys.h"
#include "ui/twips.h"

namespace vemor {

namespace {

// Three columns of 20 hold 60 rows. A larger KeyGridModel::kRows would index past both arrays.
constexpr int kColumnLeft[] = {240, 3120, 6000};
constexpr int kHeaderLeft[] = {720, 3600, 6480};
constexpr int kRowsPerColumn = 20;

// Both rulers and the key line share this left edge and font, so that each digit stands over its
// answer.
QLabel* lineLabel(QWidget* parent, const QString& name, int top) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::TypeWriter);
  f.setPointSizeF(9.75);
  l->setFont(f);
  placeTwips(l, 240, top, 7000, 240);
  return l;
}

}  // namespace

CevapGir::CevapGir(AppState& state, QWidget* owner) : QDialog(owner), state_(state) {
  setObjectName(QStringLiteral("CevapGir"));
  setWindowTitle(state_.keyEntryLessonTitle + QStringLiteral(" Cevap Anahtarları"));
  setModal(true);
  // 15 twips short of its design height: with the title bar it fits a screen 768 high.
  resize(twips(9885), twips(10935));

  // A negative count becomes 0 and shows no rows, and a count above the grid is cut to its size.
  const int count = std::clamp(state_.keyEntryQuestionCount, 0, int(KeyGridModel::kRows));
  const bool four = state_.keyEntryFourOptions == 1;

  for (int r = 0; r < KeyGridModel::kRows; ++r) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1_%1").arg(r));
    frame->setFrameShape(QFrame::Box);
    // Row 25 goes to column 25 / 20 = 1 at left 3120, and as its row 5 to top 360 + 480 * 5 =
    // 2760.
    placeTwips(frame, kColumnLeft[r / kRowsPerColumn], 360 + 480 * (r % kRowsPerColumn),
               four ? 1920 : 2295, 495);
    frame->setVisible(r < count);

    auto* number = new QLabel(QString::number(r + 1), frame);
    number->setObjectName(QStringLiteral("Label1_%1").arg(r));
    placeTwips(number, 120, 120, 255, 255);
    number->setProperty("row", r);
    // A QLabel has no click signal, so eventFilter() catches the mouse on the number and reads the
    // row from this property.
    number->installEventFilter(this);

    groups_[r] = new QButtonGroup(this);
    for (int o = 0; o < 5; ++o) {
      auto* option = new QRadioButton(frame);
      // Row 3 with option 4 is named Option1_19. The fifth option exists even with four options,
      // so numbering and button ids stay the same.
      option->setObjectName(QStringLiteral("Option1_%1").arg(5 * r + o));
      placeTwips(option, 480 + 360 * o, 120, 255, 255);
      groups_[r]->addButton(option, o);
      if (o == 4 && four) option->hide();
    }
    // idClicked comes from clicks and not from setChecked(), so ticking the stored answers below
    // does not run this.
    connect(groups_[r], &QButtonGroup::idClicked, this, [this, r](int o) {
      model_.choose(r, o);
      rebuildKeyText();
    });
  }

  const QString header = four ? QStringLiteral("A      B      C      D")
                              : QStringLiteral("A      B      C      D     E");
  for (int c = 0; c < 3; ++c) {
    auto* h = new QLabel(header, this);
    h->setObjectName(QStringLiteral("Label2_%1").arg(c));
    placeTwips(h, kHeaderLeft[c], 120, 1815, 240);
    // Each letter stands over its option, 360 twips apart: the spaces of Arial 8 keep that pitch.
    h->setFont(QFont(QStringLiteral("Arial"), 8));
    // A column's header shows once the count reaches the column's first question.
    h->setVisible(count > c * kRowsPerColumn);
  }
  lineLabel(this, QStringLiteral("Label4_1"), 10020)->setText(tensRuler(50).left(count));
  lineLabel(this, QStringLiteral("Label2_3"), 10230)->setText(unitsRuler(50).left(count));
  keyLine_ = lineLabel(this, QStringLiteral("Label4_0"), 10440);

  auto* sendButton = new QPushButton(QStringLiteral("&Gönder ve Çık"), this);
  sendButton->setObjectName(QStringLiteral("Command1"));
  placeTwips(sendButton, 6000, 5640, 1815, 495);
  connect(sendButton, &QPushButton::clicked, this, &CevapGir::send);
  auto* cancel = new QPushButton(QStringLiteral("İ&ptal"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  placeTwips(cancel, 6000, 6600, 1815, 495);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Needs the finished button groups. A negative chosen() means the question has no answer, and
  // its row stays empty.
  model_.fill(state_.keyEntryText, count);
  for (int r = 0; r < KeyGridModel::kRows; ++r)
    if (model_.chosen(r) >= 0) groups_[r]->button(model_.chosen(r))->setChecked(true);
  rebuildKeyText();
}

void CevapGir::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // At its design place, unless that leaves part of it off a narrow screen.
  QPoint place(twips(9195), 0);
  if (const QScreen* s = screen()) {
    const QRect room = s->availableGeometry();
    const QSize outer = frameGeometry().size();
    // QRect::right() is the last pixel inside, hence the + 1: in a room from 0 to 799 a window 660
    // wide starts at 140 at most. The outer qMax keeps the left edge visible when the window is
    // wider than the room.
    place.setX(qMax(room.left(), qMin(place.x(), room.right() + 1 - outer.width())));
    place.setY(qMax(room.top(), place.y()));
  }
  move(place);
}

bool CevapGir::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && watched->property("row").isValid()) {
    const int r = watched->property("row").toInt();
    QButtonGroup* g = groups_[r];
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop. The model is cleared separately, because setChecked() does not reach choose().
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons()) b->setChecked(false);
    g->setExclusive(true);
    model_.clearRow(r);
    rebuildKeyText();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void CevapGir::rebuildKeyText() { keyLine_->setText(model_.keyText()); }

void CevapGir::send() {
  // Only this path sets the flag. Cancelling leaves it at 0 and keyEntryText as it was handed
  // over.
  state_.keyEntryAccepted = 1;
  state_.keyEntryText = keyLine_->text();
  accept();
}

void runKeyGrid(AppState& state, int picture, const QString& boxText, QWidget* owner,
                const std::function<void()>& writeBack) {
  const auto& pictures = keyGridPictures();
  if (picture < 0 || picture >= int(pictures.size())) return;
  const KeyGridPicture& p = pictures[picture];
  state.keyEntryLessonTitle = QString::fromUtf16(p.title);
  state.keyEntryText = boxText;
  state.keyEntryQuestionCount = kKeyGridQuestions;
  state.keyEntryFourOptions = p.fourOptions ? 1 : 0;
  // Reset before the dialog runs, so that a cancelled grid cannot pass for an accepted one.
  state.keyEntryAccepted = 0;
  {
    CevapGir dialog(state, owner);
    dialog.exec();
  }
  // Must be set before writeBack, since KeyPanel::writeBackOwnBox() finds its box through it.
  state.keyEntryTargetBox = picture;
  if (state.keyEntryAccepted == 1) {
    state.keyEntryText = state.keyEntryText.left(kKeyGridQuestions);
    if (writeBack) writeBack();
  }
  // Also covers an empty writeBack or one that leaves the flag set.
  state.keyEntryAccepted = 0;
}

}  // namespace vemor
