#include "app/Ana.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>

#include "app/GenSabit.h"
#include "app/twips.h"
#include "base/messages.h"
#include "data/schema.h"

namespace vemor {

Ana::Ana(const QString& programFolder, MessageSink& messages, FileChooser& files, QWidget* parent)
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("Ana"));
  state_.programFolder = QDir(programFolder).absolutePath();
  state_.messages = &messages;
  state_.files = &files;
  state_.mainWindow = this;
  state_.progress.view = this;
  buildWindow();
}

Ana::~Ana() = default;

void Ana::buildWindow() {
  resize(twips(12690), twips(9060));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, windowsColour(0x00C00000));
  setPalette(pal);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("AnaClient"));
  setCentralWidget(central);

  frame18_ = new QFrame(central);
  frame18_->setObjectName(QStringLiteral("Frame18"));
  placeTwips(frame18_, 0, 0, 10080, 1950);
  frame20_ = new QFrame(central);
  frame20_->setObjectName(QStringLiteral("Frame20"));
  placeTwips(frame20_, 10080, 0, 2610, 1950);

  // Percent panel with its two digit slots.
  frame5_ = new QFrame(central);
  frame5_->setObjectName(QStringLiteral("Frame5"));
  placeTwips(frame5_, 360, 2640, 1815, 2175);
  frame5_->setAutoFillBackground(true);
  setPanelColour(windowsColour(0x00C00000));
  for (int i = 0; i < 10; ++i) {
    image13_[i] = new QLabel(central);
    image13_[i]->setObjectName(QStringLiteral("Image13_%1").arg(i));
    image13_[i]->setPixmap(digitPicture(i));
    image13_[i]->hide();
  }
  image13_[11] = new QLabel(frame5_);
  image13_[11]->setObjectName(QStringLiteral("Image13_11"));
  placeTwips(image13_[11], 240, 480, 645, 975);
  image13_[10] = new QLabel(frame5_);
  image13_[10]->setObjectName(QStringLiteral("Image13_10"));
  placeTwips(image13_[10], 840, 480, 645, 975);
  for (int i : {10, 11}) image13_[i]->setScaledContents(true);
  frame5_->hide();

  staLabel_ = new QLabel(this);
  staLabel_->setObjectName(QStringLiteral("staLabel"));
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("Picture1"));
  bar->addWidget(staLabel_, 1);
  setStatusBar(bar);

  auto* pelk1 = menuBar()->addAction(QStringLiteral("Vemor Sınav"));
  pelk1->setObjectName(QStringLiteral("Pelk1"));
  auto* settings = menuBar()->addAction(QStringLiteral("Genel Sa&bitler"));
  settings->setObjectName(QStringLiteral("GenelSabitlerMenu"));
  connect(settings, &QAction::triggered, this, &Ana::openGeneralSettings);
}

QPixmap Ana::digitPicture(int digit) {
  // 43 x 65 pixels, yellow on blue.
  QPixmap pm(43, 65);
  pm.fill(QColor(0, 0, 160));
  QPainter p(&pm);
  p.setPen(QColor(255, 255, 0));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(58);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, QString::number(digit));
  return pm;
}

bool Ana::load() {
  QDir::setCurrent(state_.programFolder);
  state_.dataFileHasTcNo = 0;
  state_.settings.taniLessonCount = 6;
  ilkGecis_ = true;
  state_.settings.studentNoWidth = 5;
  move(0, 0);
  panelTop_ = 2100;
  state_.pendingNotice.clear();
  state_.dataFileExtension = QStringLiteral("dat");

  const QDir folder(state_.programFolder);
  mainDb_ = Database::open(folder.filePath(QString::fromUtf16(kVemorDb)));
  dbsDb_ = Database::open(folder.filePath(QString::fromUtf16(kDbsDb)));
  state_.mainDb = mainDb_.get();
  state_.dbsDb = dbsDb_.get();

  auto openOn = [](Database* db, const char* name) {
    return db ? Table(*db, QString::fromLatin1(name)) : Table();
  };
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
  rs_.dbsSheets = openOn(dbsDb_.get(), "OSGECICI");
  rs_.dbsStudents = openOn(dbsDb_.get(), "Ogrenci");
  rs_.taniSheets = openOn(mainDb_.get(), "TGecici");
  rs_.dbsAnswerKeys = openOn(dbsDb_.get(), "Cevap");
  rs_.dbsConstants = openOn(dbsDb_.get(), "sabit");
  rs_.dbsTempAnswerKeys = openOn(dbsDb_.get(), "GeciciCevap");

  ilkGecis_ = true;
  answerCodeTable_ = {"A",  "B",  "C",  "D",  "E",  "AB", "AC", "AD",
                      "AE", "BC", "BD", "BE", "CD", "CE", "DE"};
  state_.settings = readInstitutionSettings(state_.programFolder, state_.settings);
  return true;
}

void Ana::activate() {
  QDir::setCurrent(state_.programFolder);
  if (ilkGecis_) {
    ilkGecis_ = false;
    // The stored theme, the start page and the TANI exam type come with the window's panels.
    state_.examType = ExamType::Tani;
  } else if (state_.themeAtSettingsOpen != state_.settings.themeName) {
    // The main window's theme chooser follows ThemeName; it comes with the side panel.
  }
  refreshVisiblePanels();
}

bool Ana::event(QEvent* e) {
  const bool r = QMainWindow::event(e);
  if (e->type() == QEvent::WindowActivate) activate();
  return r;
}

void Ana::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  if (!ilkGecis_) layoutMainWindow();
}

void Ana::layoutMainWindow() {
  const int w = width();
  const int sideWidth = w - twips(10080);
  if (sideWidth >= 0) frame20_->resize(sideWidth, frame20_->height());
  refreshVisiblePanels();
}

void Ana::refreshVisiblePanels() {
  for (QWidget* w : findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if ((n.startsWith(QLatin1String("Frame")) || n.startsWith(QLatin1String("Comma"))) &&
        w->isVisible())
      w->update();
  }
}

void Ana::disableMainFrames() {
  frame18_->setEnabled(false);
  frame20_->setEnabled(false);
}

void Ana::enableMainFrames() {
  frame18_->setEnabled(true);
  frame20_->setEnabled(true);
}

void Ana::setStatusText(const QString& text) { staLabel_->setText(text); }

void Ana::setDigits(int tens, int units) {
  if (units >= 0 && units <= 9) image13_[10]->setPixmap(image13_[units]->pixmap());
  if (tens >= 0 && tens <= 9) image13_[11]->setPixmap(image13_[tens]->pixmap());
}

void Ana::setPanelColour(const QColor& colour) {
  QPalette pal = frame5_->palette();
  pal.setColor(QPalette::Window, colour);
  frame5_->setPalette(pal);
}

void Ana::setPanelVisible(bool visible) {
  frame5_->setVisible(visible);
  if (visible) frame5_->raise();
}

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
  state_.keyEntryAccepted = 0;
  if (!accepted || target < 0 || target > 12) return;
  auto* panel = findChild<QWidget*>(QString::fromLatin1(targets[target].panel));
  auto* box = findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(targets[target].box));
  if (panel && box && panel->isVisible()) box->setText(state_.keyEntryText);
}

void Ana::ExitProgram() { QApplication::exit(0); }

void Ana::openGeneralSettings() {
  state_.themeAtSettingsOpen = state_.settings.themeName;
  if (!genSabit_) {
    genSabit_ = new GenSabit(state_);
    genSabit_->setAttribute(Qt::WA_DeleteOnClose);
    connect(genSabit_, &QObject::destroyed, this, [this] { genSabit_ = nullptr; });
  }
  genSabit_->show();
  genSabit_->raise();
}

}  // namespace vemor
