/*
 * Builds and drives the main window: command strip, side panel, start page, percent display,
 * analysis panel, menus and status line. Clicks carry a command name to run, which finds the
 * opener in openers_ and calls it with this window; the same names are shared through
 * state_.commands. The constructor fills the state and builds the widgets, load then opens the
 * databases, and the first activation applies the theme, loads the start page and selects TANI.
 * SelectExamType is the centre of later changes: it stores the type, recolours and lays out the
 * window and enables the commands that type has. The window owns both database connections, while
 * state_ only borrows pointers to them.
 */
#include "app/Ana.h"
#include "ui/digit_picture.h"
#include "ui/glyph_picture.h"

#include "constants/constants_windows.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>

#include "app/Bilgi.h"
#include "app/GenSabit.h"
#include "base/messages.h"
#include "base/themes.h"
#include "data/schema.h"
#include "data/sheet_tables.h"
#include "exams/ExamNumberPanel.h"
#include "exams/exam_caption.h"
#include "exams/exam_deletion.h"
#include "exams/exam_types.h"
#include "reports/ListsPanels.h"
#include "sheets/check/Frame2.h"
#include "ui/Picture.h"
#include "ui/box_text.h"
#include "ui/percent_panel.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"

namespace vemor {
namespace {

// Heights in twips, like the other designed positions here; placeTwips and twips turn them into
// pixels.
constexpr int kStripHeight = 1950;
constexpr int kStatusHeight = 375;
const char* const kStartPage = "baslangic.htm";

// Draws a sunken rule centred on the given coordinate. The frame is 30 twips thick, so a
// horizontal rule at top 960 covers 945 to 975.
QFrame* line(QWidget* parent, bool horizontal, int left, int top, int length) {
  auto* l = new QFrame(parent);
  l->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
  l->setFrameShadow(QFrame::Sunken);
  if (horizontal) placeTwips(l, left, top - 15, length, 30);
  else placeTwips(l, left - 15, top, 30, length);
  return l;
}

// The panels keep the system's face colour over the exam type's background.
QPalette panelPalette() {
  QPalette pal = QApplication::palette();
  // The panels fill themselves with the Window role, so that role is given the button colour.
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  return pal;
}

// The command strip and the side panel: raised, in the face colour, the pointer over them
// watched by the main window.
QFrame* raisedPanel(QWidget* central, const QString& name, QObject* pointerWatcher) {
  auto* f = new QFrame(central);
  f->setObjectName(name);
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Raised);
  // Without this the panel would not paint its own palette and the coloured background would show
  // through.
  f->setAutoFillBackground(true);
  f->setPalette(panelPalette());
  // Qt reports pointer moves without a pressed button only when tracking is on; the event filter
  // needs them to clear the status text.
  f->setMouseTracking(true);
  f->installEventFilter(pointerWatcher);
  return f;
}

// The per-type commands a switch of exam type enables. FEN takes SBS's.
struct ExamTypeCommands {
  // The rows in examTypeCommands fill these fields by position, so a new or moved field means
  // changing every row there.
  bool allExamsLists;           // every exam's list by group and by student
  int studentQuestionAnalysis;  // 1 on, 0 off, -1 unchanged
  bool groupEntry, topicCodeEntry, topicItemEntry, graphs, mailSending, detailedReportCard,
      questionAnalyses, missedQuestionList;
};

// Returns the command switches for one type, in the field order of ExamTypeCommands. The YGS row,
// for example, turns the student analysis off (0), group entry off, topic codes, topic items and
// graphs on, mail and the detailed report card off, question analyses on and the missed-question
// list off.
ExamTypeCommands examTypeCommands(ExamType type) {
  switch (type) {
    case ExamType::Oss: return {true, 1, false, false, false, true, false, true, true, true};
    case ExamType::Ygs: return {false, 0, false, true, true, true, false, false, true, false};
    case ExamType::Lys1:
    case ExamType::Lys2:
    case ExamType::Lys3:
    case ExamType::Lys4:
      return {false, -1, false, false, false, false, false, false, false, false};
    case ExamType::Fen:
    case ExamType::Sbs: return {true, 1, true, true, true, true, true, true, true, true};
    case ExamType::Dbs: return {false, 1, true, true, true, true, false, false, true, true};
    case ExamType::Tani:
      return {false, -1, false, true, true, true, false, false, true, true};
    case ExamType::None: break;
  }
  // Reached for None: everything is off, and the student analysis button keeps the state it had.
  return {false, -1, false, false, false, false, false, false, false, false};
}

}  // namespace

void Ana::setBackgroundColour(const QColor& colour) {
  QWidget* c = centralWidget();
  setWindowColours(c, colour);
}

QColor Ana::backgroundColour() const { return centralWidget()->palette().color(QPalette::Window); }

// Fills the state before any widget exists, because the exam number panel is built on it. The
// message sink and file chooser are kept by address only, so the caller must keep both alive as
// long as the window uses them. No database is opened here; that is left to load, which can fail.
Ana::Ana(const QString& programFolder, MessageSink& messages, FileChooser& files, QWidget* parent)
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("Ana"));
  state_.programFolder = QDir(programFolder).absolutePath();
  state_.messages = &messages;
  state_.files = &files;
  state_.mainWindow = this;
  state_.openConstantsWindow = [this] { openConstantsWindow(state_, this); };
  state_.printerDialog = &printerDialog_;
  state_.progress.view = this;
  openers_ = mainWindowOpeners();
  // Publishes every opener by name, so that other windows can run it through state_.commands.
  for (auto it = openers_.constBegin(); it != openers_.constEnd(); ++it) shareCommand(it.key());
  buildWindow();
}

Ana::~Ana() = default;

// Creates the widgets once. Qt stacks a later sibling above an earlier one, so the background
// picture comes first and the panels that may cover it come after.
void Ana::buildWindow() {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  setFont(f);
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("AnaClient"));
  central->setAutoFillBackground(true);
  setCentralWidget(central);
  // Starting colour only; SelectExamType replaces it with the colour of the chosen type.
  setBackgroundColour(windowsColour(0x00C00000));

  // Background picture, under everything; Image15 is the empty picture it falls back to.
  backgroundPicture_ = new QLabel(central);
  backgroundPicture_->setObjectName(QStringLiteral("Image14"));
  backgroundPicture_->setScaledContents(true);
  placeTwips(backgroundPicture_, 0, 600, 9015, 6855);
  backgroundPicture_->hide();
  emptyPicture_ = new QLabel(central);
  emptyPicture_->setObjectName(QStringLiteral("Image15"));
  placeTwips(emptyPicture_, 9840, 840, 255, 255);
  emptyPicture_->hide();

  buildMainPanel(central);
  buildSidePanel(central);

  startPage_ = new QTextBrowser(central);
  startPage_->setObjectName(QStringLiteral("WebBrowser1"));
  startPage_->setOpenLinks(false);  // the start page never leads the program elsewhere
  placeTwips(startPage_, 360, 6120, 3855, 1935);

  // Percent panel with its two digit slots.
  percentPanel_ = buildPercentPanel(central, 360, 2640, 1815, 2175, percentDigits_.data());
  setPanelColour(windowsColour(0x00C00000));

  buildAnalysisPanel(central);
  examPanel_ = new ExamNumberPanel(state_, central);
  // The exam number panel can also end the first pass; from then on resizing and theme changes lay
  // the window out.
  connect(examPanel_, &ExamNumberPanel::firstPassDone, this, [this] { firstPassPending_ = false; });
  // A stored number changes the window title and puts the choices in the lists panels back to
  // their starting values.
  connect(examPanel_, &ExamNumberPanel::examNoStored, this, [this] {
    UpdateExamCaption();
    resetListChoices();
  });

  // Status panel: the status text and the version.
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("Picture1"));
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(twips(kStatusHeight));
  statusText_ = new QLabel(bar);
  statusText_->setObjectName(QStringLiteral("staLabel"));
  statusText_->setFixedWidth(twips(6975));
  bar->addWidget(statusText_);
  auto* version = new QLabel(QStringLiteral("Sürüm 1.27"), bar);
  version->setObjectName(QStringLiteral("Label33"));
  bar->addPermanentWidget(version);
  setStatusBar(bar);

  // The menus must exist before the resize below, which adds the menu bar's height at the designed
  // width.
  buildMenus();
  // The designed client area lies below the menu bar: a panel at the common top then ends
  // above the status line.
  resize(twips(12690), twips(9060) + menuBar()->heightForWidth(twips(12690)));
}

// Makes a clickable picture of 480 by 480 twips. The object name also selects the drawing in
// commandPicture, so name and table entry must agree. The command is looked up at the click, not
// here, and an empty hover text installs no hover handler.
Picture* Ana::addPicture(QWidget* parent, const QString& name, int left, int top,
                         const QString& command, const QString& hover) {
  auto* p = new Picture(parent);
  p->setObjectName(name);
  p->setPixmap(commandPicture(name));
  p->setScaledContents(true);
  p->setMouseTracking(true);
  p->setCursor(Qt::PointingHandCursor);
  placeTwips(p, left, top, 480, 480);
  p->onClick = [this, command] { run(command); };
  if (!hover.isEmpty()) p->onHover = [this, hover] { setStatusText(hover); };
  return p;
}

// Makes a text command from a flat push button. A button is used like a label here, but it also
// turns an "&" in the caption into a keyboard shortcut, greys out when disabled and reacts to the
// pointer.
QAbstractButton* Ana::addLabel(QWidget* parent, const QString& name, const QString& caption,
                               int left, int top, int width, int height, const QString& command) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFlat(true);
  // A click leaves the keyboard focus in the field that had it.
  b->setFocusPolicy(Qt::NoFocus);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 0; }"
                                  "QPushButton:hover { color: #00007f; text-decoration: underline; }"));
  placeTwips(b, left, top, width, height);
  connect(b, &QPushButton::clicked, this, [this, command] { run(command); });
  return b;
}

// Fills the command strip: the exam type pictures and the picture commands on the left, and three
// columns of text commands to the right. Each separator lies 120 twips before a column, for
// instance 2520 before the column at 2640.
void Ana::buildMainPanel(QWidget* central) {
  commandStrip_ = raisedPanel(central, QStringLiteral("Frame18"), this);
  placeTwips(commandStrip_, 0, 0, 10080, kStripHeight);
  line(commandStrip_, true, 0, 960, 10080);
  for (int x : {2520, 5040, 7560}) line(commandStrip_, false, x, 120, 1800);

  addPicture(commandStrip_, "Image19", 240, 240, "SelectTaniExamType", {});
  addPicture(commandStrip_, "Image20", 1080, 240, "SelectDbsExamType", {});
  struct Cmd {
    const char* picture;
    int px, py;
    const char* hover;
    const char* label;
    const char* caption;
    int lx, ly, lw, lh;
    const char* command;
  };
  // Each row describes a picture and the caption under it, which run the same command. The first
  // position belongs to the picture, the second position and size to the caption, whose spaces are
  // where it may wrap.
  const Cmd cmds[] = {
      {"Image23", 270, 1050, "Cevap Anahtarları", "Label46", "Cevap", 240, 1560, 600, 255,
       "OpenAnswerKeyPanel"},
      {"Image22", 1020, 1050, "Sabitler", "Label48", "Sabit", 960, 1560, 600, 255,
       "OpenConstantsForm"},
      {"Image21", 1770, 1050, "Optik Okuyucu", "Label54", "Optik Okuyucu", 1680, 1500, 840, 375,
       "StartOpticalReader"},
      // 60 twips left of its picture, so that it ends where "Değer lendirme" begins.
      {"Image25", 2760, 1050, "Kontrol", "Label55", "Kontrol", 2700, 1560, 660, 255,
       "CheckOpticalDataFile"},
      {"Image26", 3540, 1050, "Değerlendirme", "Label56", "Değer lendirme", 3360, 1500, 840,
       375, "RunEvaluation"},
      {"Image27", 4290, 1050, "Karne ve Listeler", "Label57", "Listeler", 4320, 1560, 660, 255,
       "OpenListsPanel"},
  };
  for (const Cmd& c : cmds) {
    addPicture(commandStrip_, c.picture, c.px, c.py, c.command, QString::fromUtf8(c.hover));
    auto* l = new Picture(QString::fromUtf8(c.caption), commandStrip_);
    l->setObjectName(QString::fromLatin1(c.label));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setCursor(Qt::PointingHandCursor);
    // The command is copied into a QString owned by the handler, since the handler outlives this
    // loop and its row variable.
    l->onClick = [this, cmd = QString::fromLatin1(c.command)] { run(cmd); };
    placeTwips(l, c.lx, c.ly, c.lw, c.lh);
  }

  struct Entry {
    const char* name;
    const char* caption;
    int left, top;
    const char* command;
  };
  // The names here are more than labels: SelectExamType finds several of these entries by them and
  // uses the result directly, so a rename must be made in both places. Within a group the rows lie
  // 240 twips apart, as in 180, 420 and 660.
  const Entry entries[] = {
      {"Label9", "&Grup Bilgi Girişi", 2640, 180, "OpenGroupEditor"},
      {"Label15", "K&onu Maddeleri Kod Girişi", 2640, 420, "OpenTopicCodeEntry"},
      {"Label40", "K&onu Madde Girişi", 2640, 660, "OpenTopicItemEntry"},
      {"Label17", "Dosya Dü&zenleme", 5160, 180, "CompactAndBackupDatabases"},
      {"Label18", "&Yedekten Geri Yükle", 5160, 420, "RestoreDatabasesFromBackup"},
      {"Label19", "Sınav &No Değiştir", 5160, 660, "ShowExamList"},
      {"Label52", "&Soru Analizleri", 5160, 1020, "RunQuestionAnalyses"},
      {"Label53", "&Belli soruyu yapamayan", 5160, 1260, "MissedQuestionList"},
      {"Label51", "&Detaylı Karne", 5160, 1500, "ShowDetailedReportCard"},
      {"Label20", "Sına&v Sil", 7680, 180, "DeleteExam"},
      {"Label21", "Genel Sa&bitler", 7680, 420, "OpenGeneralSettings"},
      {"Label38", "Öğrenci &Aktar", 7680, 660, "ImportStudents"},
      {"Label50_0", "Grafik", 7680, 1020, "preGenel"},
      {"Label50_1", "e-Posta gönderimi", 7680, 1260, "OpenMailWindow"},
      {"Label50_2", "Öğrenci Bilgi Girişi", 7680, 1500, "frmDatabase"},
  };
  for (const Entry& e : entries)
    addLabel(commandStrip_, QString::fromLatin1(e.name), QString::fromUtf8(e.caption), e.left, e.top,
             2280, 255, QString::fromLatin1(e.command));
  // Topic item entry starts disabled and becomes available when SelectExamType meets a type that
  // has it, such as TANI.
  commandStrip_->findChild<QWidget*>(QStringLiteral("Label40"))->setEnabled(false);
}

// Builds the panel to the right of the strip, with the theme box above and the exit and
// information commands below. It starts at 10080 twips, where the strip ends; LayoutMainWindow
// later stretches it to the window's edge.
void Ana::buildSidePanel(QWidget* central) {
  sidePanel_ = raisedPanel(central, QStringLiteral("Frame20"), this);
  placeTwips(sidePanel_, 10080, 0, 2610, kStripHeight);

  auto* frame25 = new QFrame(sidePanel_);
  frame25->setObjectName(QStringLiteral("Frame25"));
  frame25->setFrameShape(QFrame::StyledPanel);
  placeTwips(frame25, 0, 0, 2655, 975);
  themeCombo_ = new QComboBox(frame25);
  themeCombo_->setObjectName(QStringLiteral("Combo15"));
  themeCombo_->addItems(themeNames());
  // Adding items selects the first one, so the choice is cleared again. Otherwise applying the
  // theme at index 0 would change nothing, send no signal and leave its pictures uncopied.
  themeCombo_->setCurrentIndex(-1);
  placeTwips(themeCombo_, 120, 360, 2415, 315);
  // Connected after the box is filled, so that filling it does not count as choosing a theme.
  connect(themeCombo_, &QComboBox::currentIndexChanged, this, &Ana::themeChosen);

  addPicture(sidePanel_, "Image17", 120, 1080, "ExitProgram", QStringLiteral("Çıkış"));
  addPicture(sidePanel_, "Image18", 1920, 1080, "Bilgi", {});
  for (const auto& [name, caption, left, command] :
       {std::tuple{"Label45_0", "Çıkış", 180, "ExitProgram"},
        std::tuple{"Label45_1", "Bilgi", 1980, "Bilgi"}}) {
    auto* l = new Picture(QString::fromUtf8(caption), sidePanel_);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setCursor(Qt::PointingHandCursor);
    l->onClick = [this, cmd = QString::fromLatin1(command)] { run(cmd); };
    // "Bilgi" ends at the panel's edge, not past the window's.
    placeTwips(l, left, 1560, 630, 255);
  }
}

// Builds the question analysis panel, which stays hidden until a command shows it. Its buttons are
// made from one table of name, caption, place, width and command.
void Ana::buildAnalysisPanel(QWidget* central) {
  analysisPanel_ = new QFrame(central);
  analysisPanel_->setObjectName(QStringLiteral("Frame21"));
  analysisPanel_->setFrameShape(QFrame::Box);
  analysisPanel_->setAutoFillBackground(true);
  analysisPanel_->setPalette(panelPalette());
  placeTwips(analysisPanel_, 60, panelTop_, 4560, 1860);
  auto* title = new QLabel(QStringLiteral("Soru Analizleri"), analysisPanel_);
  title->setStyleSheet(QStringLiteral("font-weight: bold;"));
  placeTwips(title, 120, 60, 4200, 255);
  // Each button hides the panel before its command runs.
  for (const auto& [name, caption, left, top, width, command] :
       {std::tuple{"Command71", "Genel", 120, 420, 1380, "RunGeneralQuestionAnalysis"},
        std::tuple{"Command72", "Grup", 1590, 420, 1380, "RunGroupQuestionAnalysis"},
        std::tuple{"Command73", "Öğrenci", 3060, 420, 1380, "ShowStudentQuestionAnalysis"},
        std::tuple{"Command74_0", "Karışık Genel", 120, 900, 2115, "RunMixedGeneralAnalysis"},
        std::tuple{"Command74_1", "Karışık Grup", 2325, 900, 2115, "RunMixedGroupAnalysis"},
        std::tuple{"Command81", "Kapat", 3060, 1380, 1380, ""}}) {
    auto* b = new QPushButton(QString::fromUtf8(caption), analysisPanel_);
    b->setObjectName(QString::fromLatin1(name));
    placeTwips(b, left, top, width, 375);
    // The command text is converted to an owned copy in the capture, because the handler runs long
    // after the loop variables are gone.
    connect(b, &QPushButton::clicked, this, [this, cmd = QString::fromLatin1(command)] {
      analysisPanel_->hide();
      // "Kapat" has an empty command: hiding the panel is all it does.
      if (!cmd.isEmpty()) run(cmd);
    });
  }
  addLabel(analysisPanel_, "Label50_3", "Sıralama", 120, 1440, 1215, 255, "NoAction");
  auto* booklet = new QComboBox(analysisPanel_);
  booklet->setObjectName(QStringLiteral("Combo6_1"));
  booklet->addItems({"A", "B", "C", "D", "E"});
  // No booklet is chosen at first; resetListChoices selects "A" once an exam number is stored.
  booklet->setCurrentIndex(-1);
  placeTwips(booklet, 1400, 1380, 1200, 375);
  analysisPanel_->hide();
}

// Builds the exam type menu, the list and graph items below it, and the menu for functions without
// a panel. Apart from the exam types, which call SelectExamType, the items go through run by
// command name.
void Ana::buildMenus() {
  auto* pelk1 = menuBar()->addAction(QStringLiteral("Vemor Sınav"));
  pelk1->setObjectName(QStringLiteral("Pelk1"));
  connect(pelk1, &QAction::triggered, this, [this] { run("Bilgi"); });

  examMenu_ = menuBar()->addMenu(QStringLiteral("Sinav"));
  examMenu_->setObjectName(QStringLiteral("Sinav"));
  // Runs parallel to menuExamTypes(): caption i belongs to type i, so both need the same order and
  // there must be a caption for every type.
  const QStringList captions = {"OSS", "YGS",  "LYS1", "LYS2", "LYS3",
                                "LYS4", "Fen", "SBS",  "DBS",  "TANI"};
  const QList<ExamType>& types = menuExamTypes();
  for (int i = 0; i < types.size(); ++i) {
    QAction* a = examMenu_->addAction(captions[i]);
    a->setObjectName(examTypeMenuName(types[i]));
    a->setCheckable(true);
    const ExamType t = types[i];
    // A click toggles the item's own check mark, but SelectExamType then sets all of them again,
    // so choosing the current type a second time leaves it checked.
    connect(a, &QAction::triggered, this, [this, t] { SelectExamType(t); });
    typeActions_[t] = a;
  }
  examMenu_->addSeparator();
  struct Item {
    const char* name;
    const char* caption;
    const char* command;
  };
  // The hidden item has no command: run says it is not built yet.
  const Item items[] = {
      {"pugrgraf", "Puanlara Göre Karşılaştırmalı Grup &Grafiği", "ShowScoreGroupGraph"},
      {"degrgraf", "Derslere Göre Karşılaştırmalı Gru&p Grafiği", "ShowLessonGroupGraph"},
      {"DersGraf", "Sı&navlara Göre Grup-Ders Grafiği", "ShowExamLessonGroupGraph"},
      {"grbbaz_tum", "Grup Bazında Tüm Sınavlar Listesi", "ListAllExamsPerGroup"},
      {"ogrbaztum", "Öğrenci &Bazında Tüm Sınavlar Listesi", "ListAllExamsPerStudent"},
      {"grbaztum", "Grup Ba&zında Tüm Sınavlar Listesi", ""},
      {"yapama", "Belli Bir Soruyu &Yapamayan Öğrenciler", "MissedQuestionListFromMenu"}};
  for (const Item& it : items) {
    QAction* a = examMenu_->addAction(QString::fromUtf8(it.caption));
    const QString name = QString::fromLatin1(it.name);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, command = QString::fromLatin1(it.command)] { run(command); });
    if (name == QLatin1String("grbaztum")) a->setVisible(false);  // no action of its own
    // This item and the next are remembered, because SelectExamType enables them only for types
    // with lists over all exams.
    if (name == QLatin1String("grbbaz_tum")) allExamsByGroupItem_ = a;
    if (name == QLatin1String("ogrbaztum")) allExamsByStudentItem_ = a;
  }

  // Functions no panel places: one menu for them, each item captioned as its window.
  QMenu* other = menuBar()->addMenu(QStringLiteral("Diğer İşlemler"));
  other->setObjectName(QStringLiteral("DigerIslemler"));
  QAction* analyses = other->addAction(QStringLiteral("Soru Analizleri"));
  analyses->setObjectName(QStringLiteral("mnuFrame21"));
  connect(analyses, &QAction::triggered, this, [this] { run("ShowQuestionAnalysesPanel"); });
  // Each item is named "mnu" and its command, the graphs panel's by the panel's own name.
  const struct {
    const char* caption;
    const char* command;
    // Left null by most rows, which then take a name derived from the command.
    const char* name = nullptr;
  } otherItems[] = {{"Puan Hesabı", "ScoreCalculator"},
               {"Cevap", "AnswerKeyRecordForm"},
               {"Değerlendirme", "transferS"},
               {"Cevap Kağıdı", "AnswerSheetReport"},
               {"Grafik ve Diğer Listeler", "ShowGraphsPanel", "mnuFrame22"},
               {"Konu Madde Girişi", "KonuGirisY"},
               {"Rehberlik Sistemi", "RehAna"},
               {"Dört Ders Soru Analizi", "RunFourLessonTaniAnalysis"},
               {"Tablo Güncelleme", "UpgradeTables"},
               {"Tablo Oluşturma", "CreateYgsLysTables"}};
  for (const auto& it : otherItems) {
    QAction* a = other->addAction(QString::fromUtf8(it.caption));
    const QString command = QString::fromLatin1(it.command);
    // "ScoreCalculator" has no name of its own and becomes "mnuScoreCalculator", while the graphs
    // item keeps "mnuFrame22".
    a->setObjectName(it.name ? QString::fromLatin1(it.name) : QStringLiteral("mnu") + command);
    connect(a, &QAction::triggered, this, [this, command] { run(command); });
  }
}

QPixmap Ana::digitPicture(int digit) { return percentDigitPicture(digit); }

// Draws the picture for a command from a colour and one glyph; no image file is involved. The
// style is shared by all, so only the table tells the pictures apart.
QPixmap Ana::commandPicture(const QString& name) {
  struct Look {
    const char* name;
    unsigned int bgr;
    const char* glyph;
  };
  static const Look looks[] = {
      {"Image19", 0xC00000, "T"}, {"Image20", 0xC0C000, "D"}, {"Image23", 0x0080FF, "A"},
      {"Image22", 0x808000, "S"}, {"Image21", 0x404040, "O"}, {"Image25", 0x00A000, "K"},
      {"Image26", 0x0000C0, "%"}, {"Image27", 0xA000A0, "L"}, {"Image17", 0x0000A0, "X"},
      {"Image18", 0xA06000, "i"}};
  // A name that is not in the table gets the first entry's drawing instead of no picture.
  const Look* look = &looks[0];
  for (const Look& l : looks)
    if (name == QLatin1String(l.name)) look = &l;
  GlyphStyle style;
  style.size = QSize(64, 64);
  style.diagonalShade = true;
  style.lighter = 170;
  style.penWidth = 3;
  style.margin = 3;
  style.radius = 14;
  style.pixelSize = 38;
  return glyphPicture(style, windowsColour(look->bgr), QString::fromLatin1(look->glyph));
}

// Prepares the state and opens the databases; it returns false when a needed table cannot be
// opened, after the user has been told. Call it before the window is shown, since the first
// activation relies on the values set here.
bool Ana::load() {
  // From here on relative file names resolve against the program folder; activate sets it again
  // each time the window becomes active.
  QDir::setCurrent(state_.programFolder);
  state_.dataFileHasTcNo = 0;
  state_.settings.taniLessonCount = 6;
  // While this is set, resizing does not lay the window out, and the next activation does the
  // start-up work.
  firstPassPending_ = true;
  state_.settings.studentNoWidth = 5;
  move(0, 0);
  panelTop_ = 2100;
  state_.pendingNotice.clear();
  state_.dataFileExtension = QStringLiteral("dat");

  if (!openMainDatabases()) return false;

  firstPassPending_ = true;
  answerCodeTable_ = {"A",  "B",  "C",  "D",  "E",  "AB", "AC", "AD",
                      "AE", "BC", "BD", "BE", "CD", "CE", "DE"};
  // The defaults set above are passed in with the current settings, so they must be in place
  // before this call.
  state_.settings = readInstitutionSettings(state_.programFolder, state_.settings);
  return true;
}

// Opens both databases and the tables the window keeps open. Six tables are required, and the
// first one found closed ends the attempt with a message; the connections opened so far stay in
// the members. Used at start-up and again by ReattachMainDatabases.
bool Ana::openMainDatabases() {
  const QDir folder(state_.programFolder);
  mainDb_ = Database::open(folder.filePath(QString::fromUtf16(kVemorDb)));
  dbsDb_ = Database::open(folder.filePath(QString::fromUtf16(kDbsDb)));
  // The state gets plain pointers; ownership stays with the window's own members, so these must be
  // cleared whenever those are reset.
  state_.mainDb = mainDb_.get();
  state_.dbsDb = dbsDb_.get();

  // A database that failed to open is not dereferenced: its tables are default ones, and the check
  // below then covers a missing database and a missing table alike.
  auto openOn = [](Database* db, const QString& name) { return db ? Table(*db, name) : Table(); };
  rs_.taniConstants = openOn(mainDb_.get(), "sabit7");
  rs_.taniAnswerKeys = openOn(mainDb_.get(), "cevap7");
  rs_.ossFrequency = openOn(mainDb_.get(), "Frekans");
  rs_.ossGroupFrequency = openOn(mainDb_.get(), "frekans1");
  rs_.dbsFrequency = openOn(dbsDb_.get(), "Frekans");
  rs_.dbsGroupFrequency = openOn(dbsDb_.get(), "frekans1");
  for (const Table* t : {&rs_.taniConstants, &rs_.taniAnswerKeys, &rs_.ossFrequency,
                         &rs_.ossGroupFrequency, &rs_.dbsFrequency, &rs_.dbsGroupFrequency}) {
    if (!t->isOpen()) {
      state_.messages->show(QStringLiteral("Önemli Bir dosya silinmiş"), MsgButtons::Ok,
                            MsgIcon::Critical);
      return false;
    }
  }

  // Optional: a missing one stays unset and start-up goes on.
  rs_.dbsSheets = openOn(dbsDb_.get(), sheet_tables::dbsOSGECICI.tableName());
  rs_.dbsStudents = openOn(dbsDb_.get(), "Ogrenci");
  rs_.taniSheets = openOn(mainDb_.get(), sheet_tables::TGecici.tableName());
  rs_.dbsAnswerKeys = openOn(dbsDb_.get(), "Cevap");
  rs_.dbsConstants = openOn(dbsDb_.get(), "sabit");
  rs_.dbsTempAnswerKeys = openOn(dbsDb_.get(), "GeciciCevap");
  return true;
}

// Lets go of both databases, so that ReattachMainDatabases can open them again. The order matters:
// tables built on a connection go first, then the pointers in the state, and the connections last.
// Until they are attached again, state_.mainDb and state_.dbsDb are null.
void Ana::ReleaseMainDatabases() {
  rs_ = MainRecordsets();
  // The ÖSS sheet browser keeps a table of the main connection between its uses.
  qDeleteAll(client()->findChildren<Frame2*>(QString(), Qt::FindDirectChildrenOnly));
  state_.mainDb = nullptr;
  state_.dbsDb = nullptr;
  mainDb_.reset();
  dbsDb_.reset();
}

// Opens the databases again after a release. If that fails the program is told to quit, but
// control still comes back here, so the caller must stop on false.
bool Ana::ReattachMainDatabases() {
  if (openMainDatabases()) return true;
  ExitProgram();
  return false;
}

// Runs each time the window becomes active. The first time it does the start-up work; later it
// picks up a theme changed in the settings window. Both ways end with a repaint of the visible
// panels.
void Ana::activate() {
  QDir::setCurrent(state_.programFolder);
  auto applyTheme = [this] {
    const int i = themeNames().indexOf(state_.settings.themeName);
    // A theme name that is not in the list gives -1 and leaves the box as it is.
    if (i >= 0) themeCombo_->setCurrentIndex(i);
  };
  if (firstPassPending_) {
    // Cleared before the theme is applied, because themeChosen lays the window out only when no
    // first pass is pending. It also keeps a further activation from repeating the start-up work.
    firstPassPending_ = false;
    applyTheme();
    loadStartPage();
    SelectExamType(ExamType::Tani);
  } else if (state_.themeAtSettingsOpen != state_.settings.themeName) {
    // The remembered name is not updated here, so this can run on several activations; choosing
    // the index already shown sends no signal, and nothing is copied twice.
    applyTheme();
  }
  RefreshVisiblePanels();
}

// Shows the local start page when the file exists; otherwise the browser stays empty and start-up
// goes on.
void Ana::loadStartPage() {
  const QString page = QDir(state_.programFolder).filePath(QString::fromLatin1(kStartPage));
  if (QFileInfo(page).isFile()) startPage_->setSource(QUrl::fromLocalFile(page));
}

// Copies the pictures of the chosen theme and shows them. The copy comes first, because
// LayoutMainWindow loads the background from the program folder. Clearing the box arrives as -1
// and is ignored.
void Ana::themeChosen(int index) {
  if (index < 0) return;
  copyThemePictures(state_.programFolder, themeCombo_->itemText(index));
  if (!firstPassPending_) LayoutMainWindow();
}

// The base class handles the event first, so activate works on a window whose own state is already
// up to date.
bool Ana::event(QEvent* e) {
  const bool r = QMainWindow::event(e);
  if (e->type() == QEvent::WindowActivate) activate();
  return r;
}

void Ana::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // The resize made while the window is being built comes before a type is chosen, so layout waits
  // until the first pass is over.
  if (!firstPassPending_) LayoutMainWindow();
}

bool Ana::eventFilter(QObject* watched, QEvent* e) {
  // The pointer over the free surface of the two panels clears the status text.
  if (e->type() == QEvent::MouseMove && (watched == commandStrip_ || watched == sidePanel_))
    setStatusText(QString());
  // The move is only observed and goes on to the panel as usual.
  return QMainWindow::eventFilter(watched, e);
}

// Fits the background picture, the side panel and the theme box to the current window size and
// type. It runs after a resize, a theme change and a change of type, so it must give the same
// result when repeated.
void Ana::LayoutMainWindow() {
  const QRect outer = frameGeometry();
  // With panelTop_ at 2100 the picture starts at 1920 twips, just above the strip's lower edge at
  // 1950, which leaves no gap between them.
  backgroundPicture_->move(0, twips(panelTop_ - 180));
  const char* picture = state_.examType == ExamType::Oss   ? "resim2.jpg"
                        : state_.examType == ExamType::Ygs ? "resim3.jpg"
                        : state_.examType == ExamType::Tani ? "resim1.jpg"
                                                            : nullptr;
  // Types without a picture skip this, and the picture shown before stays.
  if (picture) {
    QPixmap pm;
    // A missing or unreadable file falls back to the empty picture's pixmap, so the previous
    // type's picture does not remain.
    if (!pm.load(QDir(state_.programFolder).filePath(QString::fromLatin1(picture))))
      pm = emptyPicture_->pixmap();
    backgroundPicture_->setPixmap(pm);
  }
  // What is left under the strip: with panelTop_ at 2100, the frame height less 2655 twips (2100 +
  // 180 + 375). In a very low window this turns negative, and the picture then keeps its height.
  const int height = outer.height() - twips(panelTop_ + 180 + kStatusHeight);
  backgroundPicture_->resize(outer.width(), height >= 0 ? height : backgroundPicture_->height());
  // The side panel reaches the right edge of the window's inside, not of its frame, which
  // would cut its border; the theme box, a little wider than the panel at the designed size,
  // ends at the panel's edge.
  const int sideWidth = width() - twips(10080);
  // A window narrower than the strip gives a negative width, and the panel then keeps its last
  // size.
  if (sideWidth >= 0) sidePanel_->resize(sideWidth, sidePanel_->height());
  QWidget* themeBox = themeCombo_->parentWidget();
  themeBox->resize(qMin(twips(2655), sidePanel_->width()), themeBox->height());
  backgroundPicture_->show();
  // Sends the picture behind its siblings, so that it cannot cover a panel.
  backgroundPicture_->lower();
  RefreshVisiblePanels();
  // An open panel gets its command run again for the new layout. Asking for visibility relative to
  // this window gives the right answer even while the window itself is not on screen.
  if (examPanel_->isVisibleTo(this)) run("ShowExamList");
  for (const char* panel : {"Frame3", "Frame9"}) {
    auto* w = centralWidget()->findChild<QWidget*>(QString::fromLatin1(panel));
    if (w && w->isVisibleTo(this)) run("OpenListsPanel");
  }
}

// Schedules a repaint of each visible widget whose name starts with "Frame" or "Comma", the second
// covering buttons such as Command71. It moves nothing, and a widget named otherwise is not
// reached by it.
void Ana::RefreshVisiblePanels() {
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if ((n.startsWith(QLatin1String("Frame")) || n.startsWith(QLatin1String("Comma"))) &&
        w->isVisible())
      w->update();
  }
}

void Ana::UpdateExamCaption() { setWindowTitle(examCaption(state_)); }

// Makes a type the current one and brings the window in line with it. The type is stored before
// the caption and the layout are refreshed, since both read it from the state. If the type has no
// exam number yet, the exam list is filled so that one can be chosen.
void Ana::SelectExamType(ExamType type) {
  for (auto it = typeActions_.begin(); it != typeActions_.end(); ++it)
    it.value()->setChecked(it.key() == type);
  state_.examType = type;
  // Maps Lys1 to 1 and so on up to Lys4 to 4, which requires the four values to be consecutive in
  // the enum. Other types leave the last LYS number alone.
  if (type >= ExamType::Lys1 && type <= ExamType::Lys4)
    state_.currentLysType = 1 + static_cast<int>(type) - static_cast<int>(ExamType::Lys1);
  UpdateExamCaption();
  setBackgroundColour(examTypeColour(type));
  const ExamTypeCommands commands = examTypeCommands(type);
  allExamsByGroupItem_->setEnabled(commands.allExamsLists);
  allExamsByStudentItem_->setEnabled(commands.allExamsLists);
  statusText_->update();
  LayoutMainWindow();
  if (state_.examNo(type).isEmpty()) {
    examPanel_->FillExamList();
  } else if (examPanel_->isVisibleTo(this)) {
    // The type already has a number, so an open exam list is no longer needed; it is closed and
    // the panels can be used again.
    examPanel_->hide();
    enableMainFrames();
  }
  // With -1 the button is not touched and stays as the previous type left it: coming from YGS to
  // TANI it is off, from DBS to TANI it is on.
  if (commands.studentQuestionAnalysis >= 0)
    analysisPanel_->findChild<QWidget*>(QStringLiteral("Command73"))
        ->setEnabled(commands.studentQuestionAnalysis == 1);
  // Pairs each strip label with its switch. The names must match those given in buildMainPanel,
  // because the lookup below uses its result directly.
  const std::pair<const char*, bool> labels[] = {
      {"Label9", commands.groupEntry},          {"Label15", commands.topicCodeEntry},
      {"Label40", commands.topicItemEntry},     {"Label50_0", commands.graphs},
      {"Label50_1", commands.mailSending},      {"Label51", commands.detailedReportCard},
      {"Label52", commands.questionAnalyses},   {"Label53", commands.missedQuestionList}};
  for (const auto& [name, on] : labels)
    commandStrip_->findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(on);
  update();
  RefreshVisiblePanels();
}

// Puts the lists panels and the choice boxes back to their starting values after an exam number is
// stored.
void Ana::resetListChoices() {
  // The lists panels are made on their first use; the choice a confirmed number sets must
  // already be in them then.
  if (!client()->findChild<DbsListsPanel*>(QStringLiteral("Frame9"))) new DbsListsPanel(state_, client());
  // Made only when no panel of that name exists, so repeated calls add no second one; the client
  // widget is its parent and deletes it.
  if (!client()->findChild<OssListsPanel*>(QStringLiteral("Frame3"))) new OssListsPanel(state_, client());
  if (!client()->findChild<FenListsPanel*>(QStringLiteral("Frame7"))) new FenListsPanel(state_, client());
  for (ListsPanel* p : client()->findChildren<ListsPanel*>()) p->resetSortChoice();
  // Each text must be spelled as in its box, because a box that cannot be edited ignores a text it
  // does not hold. Boxes that do not exist yet are skipped below.
  const std::pair<const char*, const char*> combos[] = {{"Combo4", "Adı Soyadı"},
                                                        {"Combo6_1", "A"},
                                                        {"Combo11", "Fen Bilgisi"}};
  for (const auto& [name, text] : combos)
    if (auto* c = findChild<QComboBox*>(QString::fromLatin1(name)))
      c->setCurrentText(QString::fromUtf8(text));
  for (const char* name : {"List1", "List2"})
    if (auto* l = findChild<QListWidget*>(QString::fromLatin1(name))) l->clear();
  if (auto* f = findChild<QWidget*>(QStringLiteral("Frame26"))) f->move(twips(2880), twips(2640));
}

// Adds a command or replaces its opener. Clicks and shared commands that were set up earlier use
// the new one at once, since they hold only the name.
void Ana::setOpener(const QString& command, Opener opener) {
  openers_[command] = std::move(opener);
  shareCommand(command);
}

// Windows below the main window reach its commands through the state, by name; the entry
// looks the opener up when it runs, so a replaced opener is the one that runs.
void Ana::shareCommand(const QString& command) {
  state_.commands.set(command, [this, command] { run(command); });
}

// The common way from a command name to its action; the opener receives this window. A name that
// is unknown, empty or has an empty opener shows the "not built yet" message, so a mistyped
// command appears at the first click and not when building.
void Ana::run(const QString& command) {
  const auto it = openers_.constFind(command);
  if (it != openers_.constEnd() && it.value()) it.value()(*this);
  else state_.messages->show(kNotBuiltYet, MsgButtons::Ok, MsgIcon::Information);
}

// Guard for commands that need an exam number: it shows the message itself, so the caller only has
// to return on false.
bool Ana::requireExamNo(ExamType type) {
  if (!state_.examNo(type).isEmpty()) return true;
  state_.messages->show(QStringLiteral("Sınav no girilmedi"), MsgButtons::Ok);
  return false;
}

// Blocks the strip and the side panel while something else needs the user's attention. The calls
// are not counted: a single enableMainFrames undoes any number of them.
void Ana::disableMainFrames() {
  commandStrip_->setEnabled(false);
  sidePanel_->setEnabled(false);
}

// Counterpart of disableMainFrames; it also reloads the start page.
void Ana::enableMainFrames() {
  commandStrip_->setEnabled(true);
  sidePanel_->setEnabled(true);
  startPage_->reload();
}

void Ana::setStatusText(const QString& text) { statusText_->setText(text); }

void Ana::setDigits(int tens, int units) { showPercentDigits(percentDigits_.data(), tens, units); }
void Ana::setPanelColour(const QColor& colour) { setPercentPanelColour(percentPanel_, colour); }
void Ana::setPanelVisible(bool visible) { showPercentPanel(percentPanel_, visible); }

// Puts the text of an accepted key entry into the field it was made for. state_.keyEntryTargetBox
// is an index into the table below, not the field number: 4 means txtFields_12 on Frame1_0, and 8
// means txtFields_4 on Frame6.
void Ana::writeBackKeyEntry() {
  struct Target {
    int box;
    const char* panel;
  };
  static const Target targets[] = {{0, "Frame1_0"},  {1, "Frame1_0"}, {2, "Frame1_0"},
                                   {3, "Frame1_0"},  {12, "Frame1_0"}, {8, "Frame1_0"},
                                   {13, "Frame1_0"}, {9, "Frame1_0"}, {4, "Frame6"},
                                   {7, "Frame6"},    {6, "Frame6"},   {5, "Frame6"},
                                   {14, "Frame6"}};
  const int target = state_.keyEntryTargetBox;
  const bool accepted = state_.keyEntryAccepted == 1;
  // Cleared before any check, so that an acceptance is used at most once, even when the target
  // turns out not to be usable.
  state_.keyEntryAccepted = 0;
  // The table has 13 rows, so 0 to 12 are the valid targets; the limit must follow when a row is
  // added.
  if (!accepted || target < 0 || target > 12) return;
  auto* panel = findChild<QWidget*>(QString::fromLatin1(targets[target].panel));
  auto* box = findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(targets[target].box));
  // The text is dropped when the panel or field does not exist or the panel is hidden, so no
  // unseen field changes.
  if (panel && box && panel->isVisibleTo(this)) setBoxText(box, state_.keyEntryText);
}

// Asks the event loop to end. The call returns, so code after it still runs; state_.leaving is set
// first for whatever runs in the meantime.
void Ana::ExitProgram() {
  state_.leaving = true;
  QApplication::exit(0);
}

// Shows the settings window, of which there is at most one; a second call brings the open one to
// the front. The theme name is noted first, so that activate can tell whether it was changed
// there.
void Ana::openGeneralSettings() {
  state_.themeAtSettingsOpen = state_.settings.themeName;
  if (!genSabit_) {
    genSabit_ = new GenSabit(state_);
    genSabit_->setAttribute(Qt::WA_DeleteOnClose);
    // The window deletes itself when closed, so the pointer is cleared here; otherwise the next
    // call would use a deleted window.
    connect(genSabit_, &QObject::destroyed, this, [this] { genSabit_ = nullptr; });
  }
  genSabit_->show();
  genSabit_->raise();
}

void Ana::showInformation() {
  Bilgi dlg(this);
  // Modal: the call returns only when the dialog is closed, which is why it can live on the stack.
  dlg.exec();
}

// Keeps the strip and the side panel disabled during the deletion, so that no other command can be
// started from them before it ends.
void Ana::DeleteExam() {
  disableMainFrames();
  deleteExam(state_);
  enableMainFrames();
}

}  // namespace vemor
