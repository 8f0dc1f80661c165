/*
 * Two frames that work out scores from typed nets without storing anything. Each calculation reads
 * the exam's constants from the database anew, gathers the nets as text in the order the
 * calculator expects and writes the results into read-only boxes. Box numbers tie it together: the
 * row tables lay the boxes out, boxes_ finds them by number, and the same tables or the ÖSS arrays
 * map them to the calculator's indexes.
 */
#include "constants/ScorePanels.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "constants/constants_rules.h"
#include "constants/constants_windows.h"
#include "constants/score_calculators.h"
#include "ui/box_text.h"

namespace vemor {
namespace {

QLabel* panelLabel(QWidget* parent, int index, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QStringLiteral("Label1_%1").arg(index));
  return l;
}

// Makes a box and files it under its number. A score box is read-only and takes 10 characters, a
// net box can be typed in and takes 5. The parent owns the box; the map only points to it.
QLineEdit* panelBox(QWidget* parent, QMap<int, QLineEdit*>& boxes, int index, bool score) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QStringLiteral("Text1_%1").arg(index));
  e->setMaxLength(score ? 10 : 5);
  e->setReadOnly(score);
  boxes.insert(index, e);
  return e;
}

QPushButton* panelButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

void warn(AppState& state, const QString& text) {
  // Without a message service the warning is dropped and the caller simply stops.
  if (state.messages) state.messages->show(text, MsgButtons::Ok, MsgIcon::Warning);
}

// FEN/SBS rows: caption label, net box, MF box, TM box.
constexpr struct {
  int label;
  const char* caption;
  int net, mf, tm;
} kFenRows[FsSubjectCount] = {{15, "TÜRKÇE", 2, 7, 27},
                              {16, "MATEMATİK", 1, 6, 26},
                              {17, "FEN", 0, 5, 25},
                              {18, "SOSYAL BİLGİLER", 3, 8, 28},
                              {38, "YABANCI DİL", 32, 31, 30}};

// ÖSS boxes: nets by test, scores by score.
constexpr int kOssNetBoxes[OssTestCount] = {19, 18, 17, 16, 24, 23, 22, 21};
// The first three are the scores of part 1 and the last three those of part 2, both in the order
// SÖZEL, SAYISAL, E.A.: index 4 is box 15, the SAYISAL score of part 2.
constexpr int kOssScoreBoxes[OssScoreCount] = {14, 13, 12, 11, 15, 20};

}  // namespace

FenSbsScorePanel::FenSbsScorePanel(AppState& state, QWidget* parent)
    : QFrame(parent), state_(state) {
  setObjectName(QStringLiteral("Frame10"));
  setFrameShape(QFrame::Box);
  auto* g = new QGridLayout(this);
  g->addWidget(panelLabel(this, 0, QStringLiteral("Puan Hesabı")), 0, 0, 1, 4);
  g->addWidget(panelLabel(this, 20, QStringLiteral("NET")), 1, 1);
  g->addWidget(panelLabel(this, 21, QStringLiteral("MF PUAN")), 1, 2);
  g->addWidget(panelLabel(this, 37, QStringLiteral("TM PUAN")), 1, 3);
  int r = 2;
  for (const auto& row : kFenRows) {
    g->addWidget(panelLabel(this, row.label, QString::fromUtf8(row.caption)), r, 0);
    g->addWidget(panelBox(this, boxes_, row.net, false), r, 1);
    g->addWidget(panelBox(this, boxes_, row.mf, true), r, 2);
    // The row number moves on only with the last cell, so all four cells share one row.
    g->addWidget(panelBox(this, boxes_, row.tm, true), r++, 3);
  }
  g->addWidget(panelLabel(this, 19, QStringLiteral("TOPLAM PUAN")), r, 0);
  // The totals have no net, so column 1 stays empty in this row.
  g->addWidget(panelBox(this, boxes_, 4, true), r, 2);
  g->addWidget(panelBox(this, boxes_, 29, true), r++, 3);
  auto* close = panelButton(this, QStringLiteral("Command30"), QStringLiteral("Kapat"));
  auto* compute = panelButton(this, QStringLiteral("Command31"), QStringLiteral("Hesapla"));
  g->addWidget(close, r, 0);
  g->addWidget(compute, r, 3);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  connect(compute, &QPushButton::clicked, this, &FenSbsScorePanel::calculate);
  // Hidden until placedPanel shows it. "Kapat" only hides it again, so the panel stays a child of
  // its parent and is found at the next opening.
  hide();
}

void FenSbsScorePanel::clearBoxes() {
  for (QLineEdit* e : boxes_) e->clear();
}

// Works in stages, each ending with a warning when it fails: exam number, constants, nets. Boxes
// are written only after all three have passed, so until then they keep what they showed before.
void FenSbsScorePanel::calculate() {
  const QString no = state_.examNo(ExamType::Fen);
  if (no.isEmpty()) {
    warn(state_, kNoExamNumberMessage);
    return;
  }
  QString message;
  const auto constants = calculatorConstants(state_.mainDb, QStringLiteral("sabit1"), no, &message);
  if (!constants) {
    warn(state_, message);
    return;
  }
  std::array<QString, FsSubjectCount> nets;
  // The place in kFenRows is the subject's index for the calculator: index 1 reads the MATEMATİK
  // net from box 1, and its scores go to boxes 6 and 26 below. Reordering the table would reorder
  // the nets passed on.
  for (int i = 0; i < FsSubjectCount; ++i) nets[i] = boxes_[kFenRows[i].net]->text();
  const FenSbsScores s = fenSbsScores(nets, *constants);
  if (!s.message.isEmpty()) {
    warn(state_, s.message);
    return;
  }
  for (int i = 0; i < FsSubjectCount; ++i) {
    setBoxText(boxes_[kFenRows[i].mf], scoreText(s.mf[i]));
    setBoxText(boxes_[kFenRows[i].tm], scoreText(s.tm[i]));
  }
  setBoxText(boxes_[4], scoreText(s.mfTotal));
  setBoxText(boxes_[29], scoreText(s.tmTotal));
}

OssScorePanel::OssScorePanel(AppState& state, QWidget* parent) : QFrame(parent), state_(state) {
  setObjectName(QStringLiteral("Frame16"));
  setFrameShape(QFrame::Box);
  auto* g = new QGridLayout(this);
  g->addWidget(panelLabel(this, 27, QStringLiteral("Puan Hesabı")), 0, 0, 1, 3);
  g->addWidget(panelLabel(this, 29, QStringLiteral("1. Bölüm")), 1, 1);
  g->addWidget(panelLabel(this, 30, QStringLiteral("2. Bölüm")), 1, 2);
  // One flag serves both boxes of a row, since a row holds either two nets or two scores.
  const struct {
    int label;
    const char* caption;
    int part1, part2;
    bool score;
  } rows[] = {{28, "TÜRKÇE", 19, 24, false},      {31, "SOSYAL BİLGİLER", 18, 23, false},
              {32, "MATEMATİK", 17, 22, false},   {33, "FEN", 16, 21, false},
              {34, "SÖZEL PUAN", 14, 11, true},   {35, "SAYISAL PUAN", 13, 15, true},
              {36, "E.A. PUAN", 12, 20, true}};
  int r = 2;
  for (const auto& row : rows) {
    g->addWidget(panelLabel(this, row.label, QString::fromUtf8(row.caption)), r, 0);
    g->addWidget(panelBox(this, boxes_, row.part1, row.score), r, 1);
    g->addWidget(panelBox(this, boxes_, row.part2, row.score), r++, 2);
  }
  // Runs after the rows are built, because operator[] on a QMap would insert a null pointer for a
  // missing number. Read-only boxes could still take the focus; disabled ones cannot.
  for (int b : kOssScoreBoxes) boxes_[b]->setEnabled(false);
  auto* close = panelButton(this, QStringLiteral("Command54"), QStringLiteral("Kapat"));
  auto* compute = panelButton(this, QStringLiteral("Command46"), QStringLiteral("Hesapla"));
  auto* clear = panelButton(this, QStringLiteral("Command55"), QStringLiteral("Temizle"));
  g->addWidget(close, r, 0);
  g->addWidget(compute, r, 1);
  g->addWidget(clear, r, 2);
  connect(close, &QPushButton::clicked, this, &QWidget::hide);
  connect(compute, &QPushButton::clicked, this, &OssScorePanel::calculate);
  connect(clear, &QPushButton::clicked, this, &OssScorePanel::clearBoxes);
  hide();
}

void OssScorePanel::clearBoxes() {
  for (QLineEdit* e : boxes_) e->clear();
  // Box 19 is the TÜRKÇE net of part 1, where typing starts.
  boxes_[19]->setFocus();
}

void OssScorePanel::calculate() {
  if (state_.mainWindow) state_.mainWindow->setStatusText(QString());
  QString message;
  const auto constants = calculatorConstants(state_.mainDb, QStringLiteral("sabit"),
                                             state_.examNo(ExamType::Oss), &message);
  if (!constants) {
    warn(state_, message);
    // Leads the user straight to entering the constants. window() is the top-level window around
    // the panel, and it becomes the owner among whose direct children an open constants window is
    // sought. The calculation is not resumed afterwards; "Hesapla" has to be pressed again.
    openConstantsWindow(state_, window());
    return;
  }
  std::array<QString, OssTestCount> nets;
  for (int i = 0; i < OssTestCount; ++i) nets[i] = boxes_[kOssNetBoxes[i]]->text();
  const OssScores s = ossScores(nets, *constants);
  // Each score is optional by itself: one without a value empties its box, so no earlier result
  // stays there, while the others are still shown. The problems follow in a single message once
  // the boxes are filled.
  for (int i = 0; i < OssScoreCount; ++i)
    setBoxText(boxes_[kOssScoreBoxes[i]], s.scores[i] ? scoreText(*s.scores[i]) : QString());
  if (!s.problems.isEmpty()) warn(state_, s.problems.join(kLineBreak));
}

}  // namespace vemor
