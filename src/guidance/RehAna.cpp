/*
 * Lets the user choose a guidance test from a toolbar or from a panel of buttons. Both ways lead
 * to the same steps: the title and index of the test go into AppState, askExamNo() asks for the
 * test number, and openQuestionnaire opens the next window, which reads the choice from AppState.
 * The toolbar works by key and the panel by index, and kTests joins the two. The panel shrinks
 * when the pointer moves over the bare window and grows when it moves over the panel.
 */
#include "guidance/RehAna.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

#include "ui/glyph_picture.h"
#include "ui/twips.h"
#include "base/app_state.h"
#include "base/exam_type.h"
#include "base/messages.h"
#include "data/exam_tables.h"
#include "guidance/frmABKO.h"
#include "ui/WindowColours.h"
#include "ui/screen_fit.h"

namespace vemor {
namespace {

struct Test {
  const char* key;
  const char* caption;  // the panel button's
  const char* title;    // the toolbar's title; nullptr: none
  unsigned int bgr;     // the toolbar picture's colour
  const char* glyph;
};

// The position in this table is the test index that goes into AppState, and the questionnaire and
// check windows switch on the same numbers, so the rows must keep their order. The last row has no
// key and is reached from the panel alone.
const Test kTests[6] = {
    {"abko", "&Akademik Benlik Kavramı Ölçeği (ABKÖ)", "Akademik Benlik Kavramı Ölçeği (ABKÖ)",
     0x0080FF, "ABKÖ"},
    {"pte", "&Problem Tarama Envanteri (PTE)", nullptr, 0x4040C0, "PTE"},
    {"sko", "&Sınav Kaygısı Ölçeği (SKÖ)", "Sınav Kaygısı Ölçeği (SKÖ)", 0xC06040, "SKÖ"},
    {"kde", "K&endini Değerlendirme Envanteri (KDE)", "Kendini Değerlendirme Envanteri (KDE)",
     0xC040C0, "KDE"},
    {"cddo", "Çalışma &Davranışını Değerlendirme Ölçeği (ÇDDÖ)",
     "Çalışma Davranışını Değerlendirme Ölçeği (ÇDDÖ)", 0x40A040, "ÇDDÖ"},
    {nullptr, "Öğretmen Değerlendirme &Raporu (ÖDR)", nullptr, 0, ""}};

// A caption without its first "&".
QString withoutAmpersand(QString caption) {
  const int at = int(caption.indexOf(u'&'));
  // A mark at position 0, as in "&Akademik", counts too, hence >= 0. "K&endini" becomes "Kendini".
  if (at >= 0) caption.remove(at, 1);
  return caption;
}

// The panel of test buttons: it grows when the pointer comes over it.
class TestPanel : public QFrame {
 public:
  TestPanel(RehAna* owner, QWidget* parent) : QFrame(parent), owner_(owner) {
    // Without tracking, Qt sends move events only while a mouse button is held, and pointing at
    // the panel would not grow it.
    setMouseTracking(true);
  }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override {
    // An ignored move event would go on to the parent, where RehAna::mouseMoveEvent() shrinks the
    // panel again.
    e->accept();
    owner_->GrowTestPanel();
  }

 private:
  RehAna* owner_;
};

}  // namespace

QIcon RehAna::toolbarIcon(const QString& key) {
  // These defaults stay for "cikis" and for a key that kTests does not have.
  unsigned int bgr = 0x404040;
  QString glyph = QStringLiteral("Çıkış");
  for (const Test& t : kTests)
    if (t.key && key == QLatin1String(t.key)) {
      bgr = t.bgr;
      glyph = QString::fromUtf8(t.glyph);
    }
  GlyphStyle style;
  style.size = QSize(64, 48);
  // The five letters of "Çıkış" get the smaller size 13, the four of "ÇDDÖ" still get 16.
  style.pixelSize = glyph.size() > 4 ? 13 : 16;
  return QIcon(glyphPicture(style, windowsColour(bgr), glyph));
}

RehAna::RehAna(AppState& state, QWidget* owner) : QDialog(owner), state_(state) {
  setObjectName(QStringLiteral("RehAna"));
  setWindowTitle(QStringLiteral("Rehberlik Sistemi"));
  setFixedSize(twips(12000), twips(8910));
  setAutoFillBackground(true);
  setWindowColours(this, windowsColour(0x80C0FF));
  setMouseTracking(true);
  // The evaluations' open dialog offers the data files first.
  state_.dataFileExtension = QStringLiteral("dat");

  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  // The row of pictures ends above the test panel's design top.
  toolbar_->setIconSize(QSize(48, 32));
  toolbar_->setGeometry(0, 0, width(), twips(600));
  for (const char* key : {"abko", "pte", "sko", "kde", "cddo", "cikis"}) {
    const QString k = QString::fromLatin1(key);
    QAction* a = toolbar_->addAction(toolbarIcon(k), QString());
    a->setObjectName(k);
    a->setToolTip(k == QLatin1String("cikis") ? QStringLiteral("Çıkış") : k.toUpper());
    // The key is captured by value because k ends with each pass of the loop.
    connect(a, &QAction::triggered, this, [this, k] { OpenGuidanceTest(k); });
  }

  auto* footer = new QFrame(this);
  footer->setObjectName(QStringLiteral("Picture1"));
  footer->setFrameShape(QFrame::StyledPanel);
  footer->setGeometry(0, height() - twips(360), width(), twips(360));
  auto* version = new QLabel(QStringLiteral("Sürüm 1.02"), footer);
  version->setObjectName(QStringLiteral("Label1"));
  version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  version->setGeometry(0, 0, footer->width() - twips(120), footer->height());

  testPanel_ = new TestPanel(this, this);
  testPanel_->setObjectName(QStringLiteral("Frame1"));
  testPanel_->setFrameShape(QFrame::StyledPanel);
  placeTwips(testPanel_, 0, 600, 5535, 5415);
  for (int i = 0; i < 6; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kTests[i].caption), testPanel_);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // one.
    b->setAutoDefault(false);
    // 480 twips wider than designed: the ÇDDÖ caption is wider than 4215 twips.
    placeTwips(b, 480, 480 + 600 * i, 4695, 495);
    connect(b, &QPushButton::clicked, this, [this, i] { OpenPanelTest(i); });
  }
  auto* exit = new QPushButton(QStringLiteral("Çı&kış"), testPanel_);
  exit->setObjectName(QStringLiteral("Command2"));
  exit->setAutoDefault(false);
  placeTwips(exit, 480, 4080, 4695, 495);
  connect(exit, &QPushButton::clicked, this, [this] {
    if (exitProgram) exitProgram();
  });

  openQuestionnaire = [this] { runQuestionnaireWindow(state_, this); };
}

void RehAna::CollapseTestPanel() {
  testPanel_->resize(twips(615), twips(615));
  collapsed_ = true;
}

// The flag lets the growth run once per collapse; without it every move over the panel would
// restart it from 615 twips. Both sides grow to 4935, then the width goes on alone to 5175.
void RehAna::GrowTestPanel() {
  if (!collapsed_) return;
  collapsed_ = false;
  for (int v = 615; v <= 5175; v += 5)
    testPanel_->resize(twips(v), v <= 4935 ? twips(v) : testPanel_->height());
}

void RehAna::mouseMoveEvent(QMouseEvent* event) {
  // collapsed_ starts out true while the panel still has its full size, so the width is tested
  // here and not the flag.
  if (testPanel_->width() != twips(615)) CollapseTestPanel();
  QDialog::mouseMoveEvent(event);
}

// Returns false on a cancelled prompt, a blank answer or a number validExamNo() rejects; the last
// also brings a message. Indexes 1 and 5 need just a non-blank answer, which is not stored. For
// the others the number goes into the test's own slot, where the evaluation looks it up.
bool RehAna::askExamNo(int index) {
  QString answer;
  if (!state_.messages->input(QStringLiteral("Sınav No giriniz"), QString(), QString(), &answer))
    return false;
  answer = answer.trimmed();
  if (answer.isEmpty()) return false;
  if (index == 1 || index == 5) return true;  // no test number
  const auto no = validExamNo(answer);
  if (!no) {
    state_.messages->show(kExamNoMessage);
    return false;
  }
  state_.guidanceExamNo[index] = *no;
  return true;
}

void RehAna::OpenGuidanceTest(const QString& key) {
  if (key == QLatin1String("pte")) {
    state_.messages->show(QStringLiteral("Bu bölüm henüz hazırlanmamıştır."));
    return;
  }
  if (key == QLatin1String("cikis")) {
    close();
    return;
  }
  for (int i = 0; i < 6; ++i) {
    const Test& t = kTests[i];
    if (!t.key || !t.title || key != QLatin1String(t.key)) continue;
    // The questionnaire takes its window title from here while it is constructed, so this has to
    // come before the call. A cancelled question leaves the new title and index in place.
    state_.guidanceTestTitle = QString::fromUtf8(t.title);
    state_.guidanceTestIndex = i;
    if (askExamNo(i) && openQuestionnaire) openQuestionnaire();
    return;
  }
}

void RehAna::OpenPanelTest(int index) {
  if (index < 0 || index > 5) return;
  // The title comes from the caption because rows 1 and 5 have no title of their own.
  state_.guidanceTestTitle = withoutAmpersand(QString::fromUtf8(kTests[index].caption));
  CollapseTestPanel();
  state_.guidanceTestIndex = index;
  if (askExamNo(index) && openQuestionnaire) openQuestionnaire();
}

void runGuidanceWindow(AppState& state, QWidget* owner, std::function<void()> exitProgram) {
  RehAna w(state, owner);
  // Handed over before exec(), which returns only when the window closes; the exit button does
  // nothing while the function is empty.
  w.exitProgram = std::move(exitProgram);
  centreOnScreen(&w);
  w.exec();
}

}  // namespace vemor
