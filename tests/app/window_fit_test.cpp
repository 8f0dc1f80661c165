// Every window of the program, opened offscreen: each caption fits its control (a label or
// button may wrap where it is made to), no shown control covers another or a frame's border,
// every control is whole inside its window and the frame it stands on, every caption can be read
// on its background, every window fits a 1024×768 screen, every panel of the main window lies
// inside its client area, a lists panel and the graphs panel shown at once keep apart, and a box
// filled with a text wider than itself shows the text's start, or its end when the box holds a
// file's or folder's path.
//
// A window joins by a line in windows() below: its name and how to make it over the program's
// state. Windows not in the list are left to their own tests.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QMenuBar>
#include <QAbstractScrollArea>
#include <cmath>
#include <functional>

#include "app/Ana.h"
#include "app/Bilgi.h"
#include "app/GenSabit.h"
#include "app/frmPrinterSetUp.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "constants/ScorePanels.h"
#include "constants/SinavAlimi.h"
#include "constants/TaniSabit.h"
#include "constants/frmDBSPuan.h"
#include "constants/frmSABITY.h"
#include "constants/frmSABITLER.h"
#include "constants/frmSABITd.h"
#include "constants/frmSabitSBS.h"
#include "data/table.h"
#include "evaluation/Frame26.h"
#include "exams/ExamNumberPanel.h"
#include "exams/SecondExamPanel.h"
#include "guidance/GuidanceCheckWindow.h"
#include "guidance/RehAna.h"
#include "guidance/frmABKO.h"
#include "keys/CevapGir.h"
#include "keys/DbsKeyPanel.h"
#include "keys/FenSbsKeyPanel.h"
#include "keys/OssKeyPanel.h"
#include "keys/TaniCevap.h"
#include "keys/YgsKeyPanel.h"
#include "keys/sallamasyon.h"
#include "mail/ePosta.h"
#include "masterdata/RecordEditorForm.h"
#include "masterdata/TopicEntryForm.h"
#include "masterdata/frmDatabase.h"
#include "masterdata/frmGruplar.h"
#include "masterdata/frmKodGrid.h"
#include "masterdata/frmKonular.h"
#include "masterdata/frmVeli.h"
#include "masterdata/transfer.h"
#include "reports/DetailedCardPanel.h"
#include "reports/ListsPanels.h"
#include "constants/frmSABITLYS.h"
#include "keys/LysCevap.h"
#include "reports/ReportPreviewForm.h"
#include "reports/summaries/SummaryPanels.h"
#include "reports/tani/TaniListe.h"
#include "sheets/check/Frame2.h"
#include "sheets/check/RecordPicker.h"
#include "sheets/check/frmDBSGECICI.h"
#include "sheets/check/frmOSGECICI.h"
#include "sheets/DataFileLayoutDialog.h"
#include "sheets/check/frmTaniKontrol.h"
#include "sheets/transferD.h"
#include "sheets/transferS.h"
#include "sheets/transferS2.h"
#include "sheets/transferY.h"
#include "started_program.h"
#include "ui/WrappedButton.h"
#include "ui/twips.h"

using namespace vemor;

namespace {

// The started program with an exam number for every exam type the windows look at.
struct Program : test::StartedProgram {
  PrinterChoice printerChoice;
  std::unique_ptr<Database> rehber = folder.open(QStringLiteral("rehber.mdb"));
  Program() {
    for (ExamType t : {ExamType::Tani, ExamType::Dbs, ExamType::Oss, ExamType::Fen, ExamType::Ygs})
      state().setExamNo(t, QStringLiteral("12"));
  }
};

// A panel of the main window, opened by the command that places it; without a command it is
// made on the main window's client area at the place it gives itself.
template <class Panel>
std::function<QWidget*(Program&)> panel(const char* command = nullptr) {
  return [command](Program& p) -> QWidget* {
    QWidget* client = p.ana->client();
    if constexpr (std::is_constructible_v<Panel, AppState&, QWidget*>)
      if (!command) return new Panel(p.state(), client);
    p.ana->run(QString::fromLatin1(command));
    for (Panel* w : client->findChildren<Panel*>())
      if (w->isVisibleTo(client)) return w;
    return nullptr;
  };
}
template <class Window>
std::function<QWidget*(Program&)> window() {
  return [](Program& p) -> QWidget* { return new Window(p.state()); };
}
template <class Window>
std::function<QWidget*(Program&)> owned() {
  return [](Program& p) -> QWidget* { return new Window(p.state(), nullptr); };
}
template <class Window>
std::function<QWidget*(Program&)> layoutDialog() {
  return [](Program& p) -> QWidget* { return new Window(p.state(), p.state().dataFilePath, nullptr); };
}
template <class Window>
std::function<QWidget*(Program&)> guidance() {
  return [](Program& p) -> QWidget* { return new Window(p.state(), p.rehber.get(), nullptr); };
}

struct WindowCase {
  const char* name;
  ExamType type;  // the exam type checked while it is open
  std::function<QWidget*(Program&)> make;
};

QList<WindowCase> windows() {
  return {
      {"Ana", ExamType::Tani, [](Program& p) -> QWidget* { return p.ana.get(); }},
      {"Bilgi", ExamType::Tani, [](Program&) -> QWidget* { return new Bilgi(nullptr); }},
      {"GenSabit", ExamType::Tani, owned<GenSabit>()},
      {"frmPrinterSetUp", ExamType::Tani,
       [](Program& p) -> QWidget* { return new frmPrinterSetUp(p.state(), p.printerChoice, nullptr); }},
      {"TaniSabit", ExamType::Tani, owned<TaniSabit>()},
      {"frmSABITd", ExamType::Dbs, owned<frmSABITd>()},
      {"frmSABITY", ExamType::Ygs, owned<frmSABITY>()},
      {"frmDBSPuan", ExamType::Dbs, owned<frmDBSPuan>()},
      {"SinavAlimi", ExamType::Oss, owned<SinavAlimi>()},
      {"ExamNumberPanel", ExamType::Tani, panel<ExamNumberPanel>("ShowExamList")},
      {"SecondExamPanel", ExamType::Dbs,
       [](Program& p) -> QWidget* {
         // On a host of its own: on the DBS lists panel it covers that panel's buttons while
         // it is open, which is how it is meant.
         auto* host = new QWidget;
         host->resize(twips(4815), twips(1335));
         (new SecondExamPanel(p.state(), host))->Fill();
         return host;
       }},
      {"Frame26", ExamType::Tani, panel<Frame26>()},
      {"DbsListsPanel", ExamType::Dbs, panel<DbsListsPanel>("OpenListsPanel")},
      {"OssListsPanel", ExamType::Oss, panel<OssListsPanel>("OpenListsPanel")},
      {"FenListsPanel", ExamType::Fen, panel<FenListsPanel>("OpenListsPanel")},
      {"DetailedCardPanel", ExamType::Fen, panel<DetailedCardPanel>("ShowDetailedReportCard")},
      {"MissedQuestionPanel", ExamType::Tani, panel<MissedQuestionPanel>("MissedQuestionList")},
      {"MissedQuestionPanel ÖSS", ExamType::Oss, panel<MissedQuestionPanel>("MissedQuestionList")},
      {"GraphsPanel", ExamType::Tani, panel<GraphsPanel>("ShowGraphsPanel")},
      {"TaniCevap", ExamType::Tani, owned<TaniCevap>()},
      {"DbsKeyPanel", ExamType::Dbs, panel<DbsKeyPanel>("OpenAnswerKeyPanel")},
      {"OssKeyPanel", ExamType::Oss, panel<OssKeyPanel>("OpenAnswerKeyPanel")},
      {"FenSbsKeyPanel", ExamType::Fen, panel<FenSbsKeyPanel>("OpenAnswerKeyPanel")},
      {"YgsKeyPanel", ExamType::Ygs, panel<YgsKeyPanel>("OpenAnswerKeyPanel")},
      {"CevapGir", ExamType::Oss, owned<CevapGir>()},
      {"sallamasyon", ExamType::Oss, owned<sallamasyon>()},
      {"transferD", ExamType::Dbs, layoutDialog<transferD>()},
      {"transferS", ExamType::Fen, layoutDialog<transferS>()},
      {"transferS2", ExamType::Fen, layoutDialog<transferS2>()},
      {"transferY", ExamType::Ygs, layoutDialog<transferY>()},
      {"frmTaniKontrol", ExamType::Tani, window<frmTaniKontrol>()},
      {"frmDBSGECICI", ExamType::Dbs, window<frmDBSGECICI>()},
      {"frmOSGECICI", ExamType::Oss, window<frmOSGECICI>()},
      {"Frame2", ExamType::Oss,
       [](Program& p) -> QWidget* {
         // Where the ÖSS check opens it over a read file.
         auto* w = new Frame2(p.state(), p.ana->client());
         w->move(twips(10), twips(p.ana->panelTop()));
         return w;
       }},
      {"FrmGrid", ExamType::Oss, owned<FrmGrid>()},
      {"FrmGridD", ExamType::Dbs, owned<FrmGridD>()},
      {"TaniListe", ExamType::Tani, owned<TaniListe>()},
      {"ReportPreviewForm", ExamType::Tani,
       [](Program& p) -> QWidget* {
         // Shown maximized, as every preview is.
         auto* w = new ReportPreviewForm(p.state(), *findPreviewWindow(QStringLiteral("PreListeT1")));
         w->setWindowState(Qt::WindowMaximized);
         return w;
       }},
      {"frmSABITLER", ExamType::Oss, owned<frmSABITLER>()},
      {"frmSabitSBS", ExamType::Fen, owned<frmSabitSBS>()},
      {"frmSABITLYS LYS1", ExamType::Lys1, owned<frmSABITLYS>()},
      {"frmSABITLYS LYS2", ExamType::Lys2, owned<frmSABITLYS>()},
      {"frmSABITLYS LYS3", ExamType::Lys3, owned<frmSABITLYS>()},
      {"frmSABITLYS LYS4", ExamType::Lys4, owned<frmSABITLYS>()},
      {"LysCevap LYS1", ExamType::Lys1, owned<LysCevap>()},
      {"LysCevap LYS2", ExamType::Lys2, owned<LysCevap>()},
      {"LysCevap LYS3", ExamType::Lys3, owned<LysCevap>()},
      {"LysCevap LYS4", ExamType::Lys4, owned<LysCevap>()},
      {"FenSbsScorePanel", ExamType::Fen, panel<FenSbsScorePanel>("ScoreCalculator")},
      {"OssScorePanel", ExamType::Oss, panel<OssScorePanel>("ScoreCalculator")},
      {"RehAna", ExamType::Tani, owned<RehAna>()},
      {"frmABKO", ExamType::Tani, owned<frmABKO>()},
      {"frmOSGECICIr", ExamType::Tani, guidance<frmOSGECICIr>()},
      {"frmSKO", ExamType::Tani, guidance<frmSKO>()},
      {"frmCDDO", ExamType::Tani, guidance<frmCDDO>()},
      {"ePosta", ExamType::Fen,
       [](Program& p) -> QWidget* {
         // At the size its opener gives it.
         auto* w = new ePosta(p.state(), nullptr);
         w->adjustSize();
         return w;
       }},
      {"frmDatabase", ExamType::Tani, owned<frmDatabase>()},
      {"FrmGridDB", ExamType::Tani,
       [](Program& p) -> QWidget* { return new FrmGridDB(p.state(), p.state().mainDb, nullptr); }},
      {"frmGruplar", ExamType::Tani, owned<frmGruplar>()},
      {"frmKonular", ExamType::Tani, owned<frmKonular>()},
      {"frmKonularDBS", ExamType::Dbs, owned<frmKonularDBS>()},
      {"frmVeli", ExamType::Tani, owned<frmVeli>()},
      {"frmKodGrid", ExamType::Tani,
       [](Program& p) -> QWidget* {
         return new frmKodGrid(p.state(), p.state().mainDb, QStringLiteral("Konular"), {}, nullptr);
       }},
      {"KonuGiris", ExamType::Tani, window<KonuGiris>()},
      {"KonuDBS", ExamType::Dbs, window<KonuDBS>()},
      {"KonuGirisY", ExamType::Ygs, window<KonuGirisY>()},
      {"transfer", ExamType::Tani, window<transfer>()},
  };
}

QString plainCaption(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(u'&');
  text.replace(u'\x01', u'&');
  return text;
}

// A caption's lines: a newline or the program's line break (kLineBreak) starts one.
QStringList linesOf(const QString& text) {
  return QString(text).replace(kLineBreak, QStringLiteral("\n")).split(u'\n');
}

double widestLine(const QFontMetricsF& fm, const QString& text) {
  double w = 0;
  for (const QString& line : linesOf(text)) w = qMax(w, fm.horizontalAdvance(line.trimmed()));
  return w;
}

// Controls that show something of their own; what stands inside one of them is its own part.
bool isControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QProgressBar*>(w);
}

QList<QWidget*> shownControls(QWidget* top) {
  QList<QWidget*> out;
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!isControl(w) || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0) continue;
    bool inner = false;
    for (QWidget* a = w->parentWidget(); a && a != top; a = a->parentWidget())
      if (isControl(a)) inner = true;
    if (!inner) out << w;
  }
  return out;
}

// A picture without a caption: a background that controls may stand on.
bool isBackdrop(const QWidget* w) {
  auto* l = qobject_cast<const QLabel*>(w);
  return l && l->text().isEmpty();
}

// Whether `a` is drawn under `b`: the later of two siblings stands on top.
bool isBelow(const QWidget* a, const QWidget* b) {
  QList<const QWidget*> chainA, chainB;
  for (const QWidget* w = a; w; w = w->parentWidget()) chainA.prepend(w);
  for (const QWidget* w = b; w; w = w->parentWidget()) chainB.prepend(w);
  int k = 0;
  while (k < chainA.size() && k < chainB.size() && chainA[k] == chainB[k]) ++k;
  if (k == 0 || k >= chainA.size() || k >= chainB.size()) return false;
  const QObjectList& siblings = chainA[k - 1]->children();
  return siblings.indexOf(chainA[k]) < siblings.indexOf(chainB[k]);
}

QString nameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Why the control's caption does not fit it; empty when it does.
QString captionFault(QWidget* w) {
  const QFontMetricsF fm(w->font());
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty() || Qt::mightBeRichText(l->text()) || l->textFormat() == Qt::RichText) return {};
    const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    if (l->wordWrap()) {
      const int needed = l->heightForWidth(l->width());
      if (needed > l->height() + 1) return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(l->height());
      return {};
    }
    const double needed = widestLine(fm, plainCaption(l->text()));
    if (needed > room.width() + 1) return QStringLiteral("needs %1 px, has %2").arg(needed).arg(room.width());
    return {};
  }
  if (auto* b = dynamic_cast<WrappedButton*>(w)) {
    // Wrapped over its lines: every word within the width, every line within the height.
    const QRect room = b->textRect();
    const QRectF used = fm.boundingRect(QRectF(room), WrappedButton::kTextFlags, b->shownText());
    if (used.width() > room.width() + 1 || used.height() > room.height() + 1)
      return QStringLiteral("wrapped needs %1 x %2 px, has %3 x %4")
          .arg(used.width()).arg(used.height()).arg(room.width()).arg(room.height());
    return {};
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    const QString text = plainCaption(b->text());
    if (text.isEmpty()) return {};
    if (auto* t = qobject_cast<QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
    double needed = widestLine(fm, text);
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
      needed += b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    else
      needed += 6;  // the button's frame and a little air
    if (!b->icon().isNull()) needed += b->iconSize().width() + 4;
    const int lines = int(linesOf(text).size());
    if (needed > b->width() + 1) return QStringLiteral("needs %1 px, has %2").arg(needed).arg(b->width());
    if (lines * fm.lineSpacing() > b->height() + 1)
      return QStringLiteral("%1 lines need %2 px of height, has %3").arg(lines).arg(lines * fm.lineSpacing()).arg(b->height());
    return {};
  }
  return {};
}

QStringList faultsOf(QWidget* top) {
  QStringList faults;
  const QList<QWidget*> controls = shownControls(top);
  for (QWidget* w : controls)
    if (const QString f = captionFault(w); !f.isEmpty())
      faults << QStringLiteral("%1 \"%2\": %3").arg(nameOf(w), w->property("text").toString(), f);
  for (QGroupBox* g : top->findChildren<QGroupBox*>()) {
    if (!g->isVisibleTo(top) || g->title().isEmpty()) continue;
    const double needed = QFontMetricsF(g->font()).horizontalAdvance(plainCaption(g->title())) + 16;
    if (needed > g->width() + 1)
      faults << QStringLiteral("%1 title \"%2\": needs %3 px, has %4").arg(nameOf(g), g->title()).arg(needed).arg(g->width());
  }
  QList<QRect> rects;
  for (QWidget* w : controls) rects << QRect(w->mapTo(top, QPoint(0, 0)), w->size());
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j) {
      const QRect both = rects[i].intersected(rects[j]);
      if (both.width() <= 2 || both.height() <= 2) continue;
      if ((isBackdrop(controls[i]) && rects[i].contains(rects[j]) && isBelow(controls[i], controls[j])) ||
          (isBackdrop(controls[j]) && rects[j].contains(rects[i]) && isBelow(controls[j], controls[i])))
        continue;
      faults << QStringLiteral("%1 and %2 cover each other").arg(nameOf(controls[i]), nameOf(controls[j]));
    }
  return faults;
}

// A frame whose border is drawn: a control standing on the border hides it.
bool hasBorder(const QWidget* w) {
  if (qobject_cast<const QGroupBox*>(w)) return true;
  auto* f = qobject_cast<const QFrame*>(w);
  return f && !qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QLabel*>(w) &&
         f->frameShape() != QFrame::NoFrame && f->frameWidth() > 0;
}

// The part of a bordered frame that its border leaves free, in its own coordinates.
QRect insideBorder(QWidget* w) {
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect frame = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, g);
    QRect inner = frame.adjusted(1, 1, -1, -1);
    if (!g->title().isEmpty()) {
      const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
      inner.setTop(qMax(inner.top(), label.bottom() + 1));
    }
    return inner;
  }
  const int fw = static_cast<QFrame*>(w)->frameWidth();
  return w->rect().adjusted(fw, fw, -fw, -fw);
}

// Whether a view that scrolls lies between the widget and the window: what it holds may be
// scrolled out of sight. A view that shows all it holds keeps it in place.
bool scrolled(const QWidget* w, const QWidget* top) {
  for (const QWidget* a = w->parentWidget(); a && a != top; a = a->parentWidget())
    if (auto* view = qobject_cast<const QAbstractScrollArea*>(a);
        view && (view->horizontalScrollBar()->maximum() > 0 || view->verticalScrollBar()->maximum() > 0))
      return true;
  return false;
}

// Why a control is cut or hides a border: every shown control lies whole inside its window,
// and a control beside a bordered frame, not in it, keeps off the frame's border.
QStringList placeFaults(QWidget* top) {
  QStringList faults;
  QList<QWidget*> placed = shownControls(top);
  for (QWidget* w : placed) {
    if (scrolled(w, top) || isBackdrop(w)) continue;
    const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
    if (!top->rect().contains(r))
      faults << QStringLiteral("%1 is cut by the edge of the window (%2,%3 %4x%5 in %6x%7)")
                    .arg(nameOf(w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                    .arg(top->width()).arg(top->height());
  }
  for (QWidget* w : top->findChildren<QWidget*>())
    if ((hasBorder(w) || qobject_cast<QToolBar*>(w)) && w->isVisibleTo(top) && !placed.contains(w))
      placed << w;
  // Inside the window a control or frame may still reach past the frame or panel it stands on,
  // which cuts it there.
  for (QWidget* w : placed) {
    QWidget* parent = w->parentWidget();
    if (!parent || parent == top || w->isWindow() || scrolled(w, top) || isBackdrop(w)) continue;
    if (!parent->rect().contains(w->geometry()))
      faults << QStringLiteral("%1 reaches past the edge of %2 (%3,%4 %5x%6 in %7x%8)")
                    .arg(nameOf(w), nameOf(parent)).arg(w->x()).arg(w->y()).arg(w->width())
                    .arg(w->height()).arg(parent->width()).arg(parent->height());
  }
  for (QWidget* b : placed) {
    if (!hasBorder(b) || b == top || scrolled(b, top)) continue;
    if (auto* f = qobject_cast<QFrame*>(b); f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine))
      continue;
    const QRect outer(b->mapTo(top, QPoint(0, 0)), b->size());
    const QRect inner = insideBorder(b).translated(outer.topLeft());
    for (QWidget* w : placed) {
      if (w == b || b->isAncestorOf(w) || w->isAncestorOf(b) || scrolled(w, top)) continue;
      if (isBackdrop(w) && isBelow(w, b)) continue;
      const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
      const QRect both = r.intersected(outer);
      if (both.isEmpty() || inner.contains(both)) continue;
      // Two frames side by side may share a line.
      if (both.width() <= 2 || both.height() <= 2) continue;
      faults << QStringLiteral("%1 covers the border of %2").arg(nameOf(w), nameOf(b));
    }
  }
  return faults;
}

// The boxes that hold a file's or folder's path: the layout dialogs' data file and the student
// import's file.
bool holdsPath(const QWidget* top, const QLineEdit* e) {
  return e->objectName() == QStringLiteral("Text1") &&
         (qobject_cast<const DataFileLayoutDialog*>(top) || qobject_cast<const transfer*>(top));
}

// Why a box shows another part of its text than it should: a text wider than the box with the
// cursor away from position 0, or away from the end in a box that holds a path. QLineEdit
// keeps its scroll offset to itself but scrolls only as far as its cursor needs, so a cursor at
// 0 shows the start, and a cursor at the end shows the end.
QStringList boxStartFaults(QWidget* top) {
  QStringList faults;
  for (QLineEdit* e : top->findChildren<QLineEdit*>()) {
    if (!e->isVisibleTo(top) || e->displayText().isEmpty()) continue;
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    // Qt keeps 2 px of air on either side of the text.
    const int room = e->contentsRect().width() - m.left() - m.right() - 2 * frame - 4;
    const double needed = QFontMetricsF(e->font()).horizontalAdvance(e->displayText());
    const int shownFrom = holdsPath(top, e) ? int(e->text().size()) : 0;
    if (needed <= room || e->cursorPosition() == shownFrom) continue;
    // A combo's own box has no name: the combo's.
    const QString name = e->objectName().isEmpty() && e->parentWidget() ? nameOf(e->parentWidget()) : nameOf(e);
    faults << QStringLiteral("%1 \"%2\" (%3 px in %4) shows it to character %5, not %6")
                  .arg(name, e->text()).arg(needed).arg(room).arg(e->cursorPosition()).arg(shownFrom);
  }
  return faults;
}

// A screen of 1024×768 with a window's title bar and borders as Windows draws them at 96 dpi.
constexpr int kScreenWidth = 1024, kScreenHeight = 768, kBorders = 16, kTitleAndBorder = 39;

// Opens every window of the table over the program in turn, hands each one that opened to
// `check` and puts it away again.
void openEachWindow(Program& p, const std::function<void(QWidget*)>& check) {
  for (const WindowCase& c : windows()) {
    SCOPED_TRACE(c.name);
    p.ana->SelectExamType(c.type);
    p.messages.clear();
    QPointer<QWidget> w = c.make(p);
    ASSERT_TRUE(w);
    w->show();
    QApplication::processEvents();
    if (w && w->isWindow() && (w->windowState() & Qt::WindowMaximized)) {
      // A maximized window takes what the screen gives it; the offscreen screen is not
      // 1024×768, so it is measured at the size that screen would give.
      w->setWindowState(Qt::WindowNoState);
      w->resize(kScreenWidth - kBorders, kScreenHeight - kTitleAndBorder);
      QApplication::processEvents();
    }
    // Every window of the table opens over the program's state; one that closed at once would
    // hide its faults.
    EXPECT_TRUE(w && w->isVisible()) << "did not open";
    if (w && w->isVisible()) check(w);
    if (w && w->window() == p.ana.get()) {
      // Panels stay on the main window, where their openers find them again.
      QWidget* shown = w;
      while (shown != p.ana.get() && shown->parentWidget() != p.ana->client()) shown = shown->parentWidget();
      if (shown != p.ana.get()) shown->hide();
      p.ana->enableMainFrames();
    } else if (w) {
      w->hide();
      delete w;
    }
    QApplication::processEvents();
  }
}

}  // namespace

TEST(WindowFit, EveryWindowKeepsItsCaptionsInsideAndItsControlsApart) {
  Program p;
  openEachWindow(p, [&p](QWidget* w) {
    const QStringList faults = faultsOf(w) + placeFaults(w) + boxStartFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    if (w->isWindow()) {
      // The offscreen platform's own frame is not the one Windows draws: the window's size
      // with Windows' borders.
      EXPECT_LE(w->width() + kBorders, kScreenWidth) << "wider than the screen";
      EXPECT_LE(w->height() + kTitleAndBorder, kScreenHeight) << "higher than the screen";
    } else {
      // A panel of the main window lies in the free area between the menu bar and the
      // status line.
      QWidget* client = p.ana->client();
      const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
      EXPECT_TRUE(client->rect().contains(r))
          << "lies at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
          << " of a client area of " << client->width() << "x" << client->height();
    }
  });
}

// Texts longer than their boxes, as a user stores them: the lesson names and the institution
// in "Genel Sabitler" (which the constants windows take for a new exam), a TANI exam's lessons
// and a parent's address, and a data file deep in the folders. Every window that fills a box
// with one of them, a record window at its first record, shows the text's start, and the file's
// name where it shows the path.
TEST(WindowFit, EveryFilledBoxShowsItsTextFromItsStartAndAPathItsName) {
  Program p;
  const QString deep = p.folder.path() + QStringLiteral("/Deneme Sınavları/2026 Güz Dönemi/8. Sınıflar");
  ASSERT_TRUE(QDir().mkpath(deep));
  p.state().dataFilePath = deep + QStringLiteral("/data.dat");
  {
    QFile data(p.state().dataFilePath);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write(QByteArray("ALI VELI").leftJustified(60, ' ') + "\r\n");
  }
  const QString religion = QStringLiteral("Din Kültürü ve Ahlak Bilgisi");
  const QString history = QStringLiteral("T.C. İnkılap Tarihi ve Atatürkçülük");
  const QString institution = QStringLiteral("Özel Vemor Anadolu Lisesi ve Fen Lisesi Kursu");
  {
    GenSabit g(p.state());
    auto type = [&g](int box, const QString& text) {
      auto* e = g.findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(box));
      ASSERT_TRUE(e);
      e->clear();
      // Key by key with the letter as its text: QTest's own names no key for "ü" or "İ".
      for (QChar ch : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      ASSERT_EQ(e->text(), text);
    };
    type(18, institution);
    for (int box : {66, 72}) type(box, religion);
    for (int box : {65, 71}) type(box, history);
    QTest::mouseClick(g.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
  }
  Table tani(*p.state().mainDb, "sabit7");
  Row t = tani.newRow();
  t.set("S_NO", "12");
  t.set("DER_ADI", institution);
  t.set("DY", 4);
  t.set("TurSS", 20);
  for (int i = 1; i <= 6; ++i) t.set(QStringLiteral("Ders%1").arg(i), i % 2 ? religion : history);
  ASSERT_TRUE(tani.add(t));
  const std::unique_ptr<Database> veli = p.folder.open(QStringLiteral("veli.mdb"));
  Table parents(*veli, "Veli");
  Row v = parents.newRow();
  v.set("Derno", "101");
  v.set("Adi", QStringLiteral("Ayşe"));
  v.set("Soyadi", QStringLiteral("Yılmaz"));
  v.set("ePostasi", QStringLiteral("ayse.yilmaz.veli.toplantisi@ornek-anadolu-lisesi.k12.tr"));
  ASSERT_TRUE(parents.add(v));

  QStringList reached;
  openEachWindow(p, [&reached](QWidget* w) {
    if (dynamic_cast<RecordEditorForm*>(w))
      if (auto* first = w->findChild<QToolButton*>(QStringLiteral("Image2"))) {
        first->click();
        QApplication::processEvents();
      }
    const QStringList faults = boxStartFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      if (e->isVisibleTo(w) && QFontMetricsF(e->font()).horizontalAdvance(e->text()) > e->width())
        reached << nameOf(w);
  });
  // The long texts reached the windows that show them.
  for (const char* name : {"GenSabit", "TaniSabit", "frmSABITY", "frmVeli", "transferD", "transferS",
                           "transferS2", "transferY"})
    EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name;
}

// The area below the menu bar, status line included, is the designed client area, so that a
// panel placed at the common top fits above the status line.
TEST(WindowFit, MainWindowAreaBelowTheMenuBarIsItsClientArea) {
  Program p;
  p.ana->show();
  QApplication::processEvents();
  EXPECT_EQ(p.ana->client()->width(), twips(12690));
  EXPECT_EQ(p.ana->client()->height() + p.ana->statusBar()->height(), twips(9060));
  EXPECT_EQ(p.ana->client()->y(), p.ana->menuBar()->geometry().bottom() + 1);
  EXPECT_LE(p.ana->height() + kTitleAndBorder, kScreenHeight);
}

// A caption on the dark red of the FEN/SBS lists panel is light; black on it cannot be read.
TEST(WindowFit, ListsPanelCaptionReadsOnItsColour) {
  Program p;
  for (ExamType type : {ExamType::Fen, ExamType::Oss, ExamType::Dbs}) {
    p.ana->SelectExamType(type);
    p.ana->run("OpenListsPanel");
    QWidget* panel = nullptr;
    for (ListsPanel* w : p.ana->client()->findChildren<ListsPanel*>())
      if (w->isVisibleTo(p.ana->client())) panel = w;
    ASSERT_TRUE(panel);
    SCOPED_TRACE(panel->objectName().toStdString());
    auto* label = panel->findChild<QLabel*>(QStringLiteral("LabelSiralama"));
    ASSERT_TRUE(label);
    const int text = qGray(label->palette().color(QPalette::WindowText).rgb());
    const int back = qGray(panel->palette().color(QPalette::Window).rgb());
    EXPECT_GE(std::abs(text - back), 100) << "caption " << text << " on panel " << back;
    panel->hide();
    p.ana->enableMainFrames();
  }
}

// The answer-key grid stands at its design place by the screen's top, moved left only as far
// as a narrower screen needs to show it whole.
TEST(WindowFit, KeyGridStaysOnTheScreen) {
  Program p;
  p.ana->SelectExamType(ExamType::Oss);
  CevapGir grid(p.state(), nullptr);
  grid.show();
  QApplication::processEvents();
  const QRect room = grid.screen()->availableGeometry();
  const QRect outer = grid.frameGeometry();
  EXPECT_TRUE(room.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                    << outer.height() << " on a screen of " << room.width() << "x"
                                    << room.height();
  EXPECT_EQ(outer.x(), qMin(twips(9195), room.right() + 1 - outer.width()));
  EXPECT_EQ(outer.y(), room.top());
}

// The graphs and other lists panel, opened from the menu while a lists panel is open or before
// "Listeler" opens one, stands beside that panel: neither hides the other's controls.
TEST(WindowFit, ListsPanelAndGraphsPanelShownAtOnceKeepApart) {
  Program p;
  p.ana->show();
  QWidget* client = p.ana->client();
  for (ExamType type : {ExamType::Fen, ExamType::Oss, ExamType::Dbs}) {
    for (const bool graphsFirst : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1%2").arg(int(type)).arg(graphsFirst ? " graphs first" : "").toStdString());
      p.ana->SelectExamType(type);
      const QStringList commands = graphsFirst ? QStringList{"ShowGraphsPanel", "OpenListsPanel"}
                                               : QStringList{"OpenListsPanel", "ShowGraphsPanel"};
      for (const QString& c : commands) p.ana->run(c);
      QApplication::processEvents();
      QWidget* graphs = client->findChild<GraphsPanel*>(QStringLiteral("Frame22"));
      QWidget* lists = nullptr;
      for (ListsPanel* w : client->findChildren<ListsPanel*>())
        if (w->isVisibleTo(client)) lists = w;
      ASSERT_TRUE(graphs && graphs->isVisibleTo(client) && lists);
      const QRect both = graphs->geometry().intersected(lists->geometry());
      EXPECT_TRUE(both.isEmpty()) << nameOf(lists).toStdString() << " and Frame22 share " << both.width() << "x"
                                  << both.height() << " px at " << both.x() << "," << both.y();
      graphs->hide();
      lists->hide();
      p.ana->enableMainFrames();
    }
  }
}
