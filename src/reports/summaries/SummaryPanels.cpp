/*
 * Builds the missed-question and graphs panels and starts the lists, workbooks and previews behind
 * them. A panel is created at its first opening, hidden on closing and found again by object name,
 * so those names tie construction to later use. The exam type in the state is read when a panel
 * opens or a button is clicked, and it decides which boxes and which list apply. Long exports run
 * under a wait cursor that is removed before their outcome is shown.
 */
#include "reports/summaries/SummaryPanels.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/app_state.h"
#include "base/messages.h"
#include "reports/preview_opener.h"
#include "reports/spreadsheet/open_workbook.h"
#include "reports/summaries/all_exams.h"
#include "reports/summaries/missed_questions.h"
#include "ui/WrappedButton.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {

namespace {

const QString kMissedCaption = QStringLiteral("Belli Bir Soruyu Yapamayan Öğrenciler");
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kTaniColour(0xC0, 0x00, 0x00);
const QColor kDbsColour(0x00, 0xC0, 0xC0);
const QColor kOrange(0xFF, 0x80, 0x00);

// Qt keeps override cursors on a stack, so one restore would only uncover the cursor beneath. The
// loop empties the stack, including cursors set by callers.
void restorePointer() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Also called on a panel that already exists, because Frame11 changes its colour with the exam
// type.
void paint(QWidget* w, const QColor& back) {
  w->setAutoFillBackground(true);
  setWindowColours(w, back, kYellow);
}

// The text is read as UTF-8 because the captions hold Turkish letters; object names are plain
// ASCII.
QLabel* label(QWidget* parent, const char* name, const char* text, int left, int top) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  placeTwips(l, left, top, 1215, 255);
  return l;
}

// Qt selects the first item when items go into an empty box. Resetting the index to -1 makes the
// box start blank, so nothing counts as chosen until the user or the opening code picks it.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, bool editable, int left, int top,
                 int width) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(editable);
  c->addItems(items);
  c->setCurrentIndex(-1);
  if (editable) c->setEditText(QString());
  placeTwips(c, left, top, width, 315);
  return c;
}

// Twelve ranges of ten: i = 0 gives "1 - 10" and i = 11 gives "111 - 120". The hyphen matters,
// since listTaniOrDbs recognises a range by it.
QStringList questionRanges() {
  QStringList r;
  for (int i = 0; i < 12; ++i) r << QStringLiteral("%1 - %2").arg(10 * i + 1).arg(10 * i + 10);
  return r;
}

// Booklet letters from A on: letters(4) gives A to D. The letters are counted up from 'A', so n
// must not exceed 26.
QStringList letters(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QString(QChar(u'A' + i));
  return l;
}

// findText returns -1 for a text that is not in the box, which clears the selection instead of
// keeping the old one.
void select(QComboBox* c, const QString& text) { c->setCurrentIndex(c->findText(text)); }

// Drops the selection and any typed text along with the old items. With an empty list an editable
// box remains usable for typing.
void refill(QComboBox* c, const QStringList& items) {
  c->clear();
  c->addItems(items);
  c->setCurrentIndex(-1);
  if (c->isEditable()) c->setEditText(QString());
}

// The search covers all descendants of the client and needs both the type and the name to match; a
// null client gives null.
template <class Panel>
Panel* findPanel(QWidget* client, const char* name) {
  return client ? client->findChild<Panel*>(QString::fromLatin1(name)) : nullptr;
}

void hideGraphsPanel(QWidget* client) {
  if (auto* f = findPanel<GraphsPanel>(client, "Frame22")) f->hide();
}

}  // namespace

// The flag fixes for good which frame this is: Frame12 for ÖSS, or Frame11, which TANI and DBS
// share. Each has its own child names, and the list methods look up exactly those, so a renamed
// box must be renamed there too. The items set here are only the starting ones;
// openMissedQuestionPanel may refill Frame11's boxes.
MissedQuestionPanel::MissedQuestionPanel(AppState& state, QWidget* parent, bool oss)
    : QGroupBox(kMissedCaption, parent), state_(state), oss_(oss) {
  auto* close = new QPushButton(QStringLiteral("Kapat"), this);
  auto* list = new QPushButton(QStringLiteral("Liste"), this);
  if (oss) {
    setObjectName(QStringLiteral("Frame12"));
    setFixedSize(twips(4575), twips(2535));
    paint(this, kOrange);
    label(this, "Label1_25", "Ders Seçin", 120, 480);
    combo(this, "Combo8", {QStringLiteral("Sözel - 1"), QStringLiteral("Sayısal - 1"), QStringLiteral("Sözel - 2"),
                           QStringLiteral("Sayısal - 2")},
          false, 1560, 480, 2655);
    label(this, "Label1_24", "Kitapçık", 120, 840);
    combo(this, "Combo9", letters(5), false, 1560, 840, 855);
    label(this, "Label1_26", "Soru No", 120, 1200);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("Text1_10"));
    // Limits only the length; the entry is passed on as text, and ossMissedQuestion decides
    // whether it makes a question.
    box->setMaxLength(3);
    placeTwips(box, 1560, 1200, 855, 285);
    list->setObjectName(QStringLiteral("Command35"));
    close->setObjectName(QStringLiteral("Command36"));
    placeTwips(close, 3000, 1800, 1335, 615);
  } else {
    setObjectName(QStringLiteral("Frame11"));
    setFixedSize(twips(4455), twips(2655));
    paint(this, kTaniColour);
    label(this, "Label1_22", "Ders Seçin", 120, 480);
    combo(this, "Combo7", {QStringLiteral("Türkçe"), QStringLiteral("Matematik"), QStringLiteral("Din Kül."),
                           QStringLiteral("Fen Bilgisi"), QStringLiteral("TC İnkılap"), QStringLiteral("Yab. Dil")},
          false, 1560, 480, 2655);
    label(this, "Label1_23", "Kitapçık", 120, 840);
    combo(this, "Combo10", letters(2), false, 1560, 840, 975);
    label(this, "Label1_27", "Soru No", 120, 1200);
    combo(this, "Combo16", questionRanges(), true, 1560, 1200, 1215);
    list->setObjectName(QStringLiteral("Command34"));
    close->setObjectName(QStringLiteral("Command33"));
    placeTwips(close, 2760, 1800, 1335, 615);
  }
  placeTwips(list, 120, 1800, 1335, 615);
  connect(list, &QPushButton::clicked, this, &MissedQuestionPanel::List);
  connect(close, &QPushButton::clicked, this, [this] {
    if (state_.mainWindow) state_.mainWindow->enableMainFrames();
    hide();
  });
  hide();
}

// Goes by the frame's own kind, not the current exam type, because each frame holds only the boxes
// its own method reads.
void MissedQuestionPanel::List() {
  if (oss_) listOss();
  else listTaniOrDbs();
}

// Reads boxes that exist only in Frame11 and uses them without a null check, so it must not run on
// the ÖSS frame. When the entries yield no question, nothing is shown and the panel stays as it
// is.
void MissedQuestionPanel::listTaniOrDbs() {
  auto text = [this](const char* name) { return findChild<QComboBox*>(QString::fromLatin1(name))->currentText(); };
  const QString question = text("Combo16");
  if (state_.examType == ExamType::Tani) {
    if (const auto ask = taniMissedQuestion(text("Combo7"), text("Combo10"), question))
      showMissedQuestionList(state_, *ask);
    return;
  }
  if (state_.examType != ExamType::Dbs) return;
  // For DBS the question text picks the output: "11 - 20" exports a workbook for the range,
  // without regard to the booklet, while "15" shows the list for one question and booklet.
  if (question.contains(u'-')) {
    if (!state_.dbsDb) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const MissedSheetOutcome out = ExportMissedQuestionSheet(state_, *state_.dbsDb, question, QDateTime::currentDateTime());
    restorePointer();
    if (!out.ok) {
      if (state_.messages) state_.messages->show(out.message);
      return;
    }
    openWrittenWorkbook(state_, out.path);
    return;
  }
  // No lesson is passed for DBS, which is why its box is hidden when the panel opens.
  if (const auto ask = dbsMissedQuestion(state_.examTitle.value(ExamType::Dbs), text("Combo10"), question))
    showMissedQuestionList(state_, *ask);
}

void MissedQuestionPanel::listOss() {
  const QString section = findChild<QComboBox*>(QStringLiteral("Combo8"))->currentText();
  const QString booklet = findChild<QComboBox*>(QStringLiteral("Combo9"))->currentText();
  const QString question = findChild<QLineEdit*>(QStringLiteral("Text1_10"))->text();
  if (const auto ask = ossMissedQuestion(section, booklet, question)) showMissedQuestionList(state_, *ask);
}

// Both frames are made at the first opening, whatever the exam type, and then one is prepared and
// shown. Refilling comes before the default selections, because refill clears them.
void openMissedQuestionPanel(AppState& state, QWidget* client, int panelTop, MissedEntry entry) {
  auto* frame11 = findPanel<MissedQuestionPanel>(client, "Frame11");
  if (!frame11) frame11 = new MissedQuestionPanel(state, client, false);
  auto* frame12 = findPanel<MissedQuestionPanel>(client, "Frame12");
  if (!frame12) frame12 = new MissedQuestionPanel(state, client, true);
  auto* questions = frame11->findChild<QComboBox*>(QStringLiteral("Combo16"));
  auto* booklets = frame11->findChild<QComboBox*>(QStringLiteral("Combo10"));
  const ExamType type = state.examType;

  // From the menu the boxes keep the items of the last opening. The other entries reset the
  // question box, and only the command strip also resets the booklets: A to D for TANI, A to F for
  // DBS.
  if (entry != MissedEntry::Menu) {
    hideGraphsPanel(client);
    if (type == ExamType::Tani) {
      // TANI asks for a single question, so the ranges go and the number is typed in.
      refill(questions, {});
      if (entry == MissedEntry::CommandStrip) refill(booklets, letters(4));
    } else if (type == ExamType::Dbs) {
      refill(questions, questionRanges());
      if (entry == MissedEntry::CommandStrip) refill(booklets, letters(6));
    }
  }

  // yapama_Click
  restorePointer();
  // panelTop is in twips and is converted here. Raising puts the panel above siblings that cover
  // the same area.
  auto place = [panelTop](QWidget* panel) {
    panel->move(twips(60), twips(panelTop));
    panel->show();
    panel->raise();
  };
  auto* lessons = frame11->findChild<QComboBox*>(QStringLiteral("Combo7"));
  auto* lessonLabel = frame11->findChild<QLabel*>(QStringLiteral("Label1_22"));
  // Since TANI and DBS share Frame11, each branch sets the colour and the lesson box's visibility
  // anew; otherwise the look of the previous exam type would remain.
  if (type == ExamType::Tani) {
    paint(frame11, kTaniColour);
    lessons->show();
    lessonLabel->show();
    // Defaults are chosen by text, so this must stay spelled as in the constructor's item list, or
    // the box would come up blank.
    select(lessons, QStringLiteral("Fen Bilgisi"));
    select(booklets, QStringLiteral("A"));
    place(frame11);
  } else if (type == ExamType::Oss) {
    select(frame12->findChild<QComboBox*>(QStringLiteral("Combo8")), QStringLiteral("Sözel - 1"));
    select(frame12->findChild<QComboBox*>(QStringLiteral("Combo9")), QStringLiteral("A"));
    place(frame12);
  } else if (type == ExamType::Dbs) {
    paint(frame11, kDbsColour);
    lessons->hide();
    lessonLabel->hide();
    select(booklets, QStringLiteral("A"));
    place(frame11);
  }
}

// The check comes first, so a window that is not ready leads to a message under a normal pointer
// and no attempt to open it.
void openSummaryPreview(AppState& state, const QString& window) {
  if (!previewWindowReady(window)) {
    restorePointer();
    if (state.messages) state.messages->show(kNotBuiltYet, MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  openPreviewWindow(state, window);
}

// Builds its buttons from one table and starts hidden; showGraphsPanel brings it up.
GraphsPanel::GraphsPanel(AppState& state, QWidget* parent)
    : QGroupBox(QStringLiteral("Grafik ve Diğer Listeler"), parent), state_(state) {
  setObjectName(QStringLiteral("Frame22"));
  setAutoFillBackground(true);
  setWindowColours(this, kOrange);
  // 285 twips left of its design place, so that its right edge is the main window's.
  placeTwips(this, 5355, 5400, 7335, 2895);
  // The captions wrap over two lines; the graphs' column is as wide as its longest line.
  const struct {
    const char* name;
    const char* caption;
    int left, top, width;
    // The name run through the state's commands; empty marks the button that only closes the
    // panel.
    const char* command;
  } buttons[] = {{"Command76_0", "Puanlara Göre Karşılaştırmalı Grup &Grafiği", 360, 360, 2700, "ShowScoreGroupGraph"},
                 {"Command76_1", "Derslere Göre Karşılaştırmalı Gru&p Grafiği", 360, 1080, 2700, "ShowLessonGroupGraph"},
                 {"Command76_2", "Sı&navlara Göre Grup-Ders Grafiği", 360, 1800, 2700, "ShowExamLessonGroupGraph"},
                 {"Command77", "Grup Bazında Tüm Sınavlar Listesi", 3120, 360, 2175, "ListAllExamsPerGroup"},
                 {"Command78", "Öğrenci &Bazında Tüm Sınavlar Listesi", 3120, 1080, 2175, "ListAllExamsPerStudent"},
                 {"Command79", "Belli Bir Soruyu &Yapamayan Öğrenciler", 3120, 1800, 2175, "MissedQuestionListFromGraphs"},
                 {"Command80", "Kapat", 5760, 1080, 1455, ""}};
  for (const auto& b : buttons) {
    // An empty command has a null first character, so "Kapat" becomes a plain button 495 twips
    // high, while the others wrap their captions at 600.
    QPushButton* button = b.command[0] ? new WrappedButton(QString::fromUtf8(b.caption), this)
                                       : new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    placeTwips(button, b.left, b.top, b.width, b.command[0] ? 600 : 495);
    // The command is captured as its own string because b ends with the constructor, long before a
    // click.
    connect(button, &QPushButton::clicked, this, [this, command = QString::fromLatin1(b.command)] {
      hide();
      if (!command.isEmpty()) state_.commands.run(command);
    });
  }
  hide();
}

void showGraphsPanel(AppState& state, QWidget* client) {
  auto* panel = findPanel<GraphsPanel>(client, "Frame22");
  if (!panel) panel = new GraphsPanel(state, client);
  panel->show();
  panel->raise();
}

// An empty result means the exam type has no such graph: DBS with graph 1 gives one, and so does
// graph 2 for every type.
QString groupGraphWindow(ExamType type, int graph) {
  // ÖSS: the score graph and the current TANI exam's lessons graph; DBS: its score graph.
  if (type == ExamType::Oss && graph == 0) return QStringLiteral("preToplam");
  if (type == ExamType::Oss && graph == 1) return QStringLiteral("preGenel");
  if (type == ExamType::Dbs && graph == 0) return QStringLiteral("preToplamD");
  return {};
}

// Clears the old status text and pointer even when no window fits; in that case nothing opens and
// no message appears.
void ShowGroupGraph(AppState& state, int graph) {
  if (state.mainWindow) state.mainWindow->setStatusText(QString());
  restorePointer();
  const QString window = groupGraphWindow(state.examType, graph);
  if (!window.isEmpty()) openSummaryPreview(state, window);
}

// Merges the exams first and opens a preview only if that succeeded. An exam type without a source
// ends quietly, with the status text already cleared. byGroup matters only for ÖSS, where it picks
// PreListe3 over PreListe2; DBS has one window for both.
void ListAllExamsPerStudent(AppState& state, bool byGroup) {
  if (state.mainWindow) state.mainWindow->setStatusText(QString());
  restorePointer();
  if (!allExamsSource(state.examType)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const AllExamsOutcome out = mergeAllExams(state, state.examType);
  restorePointer();
  if (!out.ok) {
    if (state.messages) state.messages->show(out.message, MsgButtons::Ok, MsgIcon::Critical);
    return;
  }
  // Set only after a successful merge, so a failed one leaves the status line blank beside its
  // message.
  if (state.mainWindow) state.mainWindow->setStatusText(allExamsStatus(out));
  if (state.examType == ExamType::Oss)
    openSummaryPreview(state, byGroup ? QStringLiteral("PreListe3") : QStringLiteral("PreListe2"));
  else if (state.examType == ExamType::Dbs)
    openSummaryPreview(state, QStringLiteral("PreListeDTum"));
}

}  // namespace vemor
