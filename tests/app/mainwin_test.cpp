/*
 * Drives the main window, the information window and the printer dialog without a user: controls
 * are found by object name, operated, and judged by their own state, the program state, the files
 * in the fixture's folder and the recorded messages. Tests build their own fixtures, so nothing
 * carries over between them. Main window tests write the files they need, run the first
 * activation, then select exam types and click, cancelling the exam-number panel where it would be
 * in the way. Printer tests store settings first, then build the dialog, print, and read the
 * returned choice.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

#include "app/Ana.h"
#include "app/Bilgi.h"
#include "app/frmPrinterSetUp.h"

#include <QPrinter>
#include "app/openers.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "exams/ExamNumberPanel.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "ui/twips.h"

using namespace vemor;

namespace {

// JPEG is lossy, so a colour may not come back exactly; the tests compare a channel with a
// threshold instead.
QByteArray jpeg(QColor colour) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray out;
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "JPG");
  return out;
}

struct Window {
  test::ProgramFolder folder;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  // Declared last and so destroyed first, while the folder, messages and file chooser it was built
  // with still exist.
  std::unique_ptr<Ana> ana;
  Window() {
    ana = std::make_unique<Ana>(folder.path(), messages, files);
    if (!ana->load()) throw std::runtime_error("start-up failed");
  }
  // The first activation opens the exam-number panel for TANI; close it.
  void firstActivation() {
    ana->activate();
    // Cancelled without a number, so a test goes on with TANI selected and no exam number set.
    ana->examNumberPanel()->Cancel();
  }
  // Finds by name and class together: a control of the right name but another class also throws.
  // Callers can therefore use the result without a null check.
  template <class T = QWidget>
  T* get(const char* name) {
    auto* w = ana->findChild<T*>(QString::fromLatin1(name));
    if (!w) throw std::runtime_error(std::string("no control ") + name);
    return w;
  }
  void click(const char* name) { get<QAbstractButton>(name)->click(); }
  QString status() { return get<QLabel>("staLabel")->text(); }
};

// The event is sent straight to the widget and handled before the call returns, so no real pointer
// is needed. Qt still drops a move without a pressed button when the widget has no mouse tracking,
// as with a real mouse.
void moveOver(QWidget* w) {
  QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(MainWindow, ControlsCarryTheirNames) {
  Window w;
  for (const char* name :
       {"Frame18", "Frame20", "Frame25", "Combo15", "Image14", "Image15", "Image17", "Image18",
        "Image19", "Image20", "Image21", "Image22", "Image23", "Image25", "Image26", "Image27",
        "Label45_0", "Label45_1", "Label9", "Label15", "Label40", "Label17", "Label18", "Label19",
        "Label20", "Label21", "Label38", "Label50_0", "Label50_1", "Label50_2", "Label51",
        "Label52", "Label53", "Label33", "staLabel", "Picture1", "WebBrowser1", "Frame5",
        "Frame13_0", "Frame21", "Command73"})
    EXPECT_NE(w.ana->findChild<QWidget*>(name), nullptr) << name;
  // The entries stored hidden are shown in their places.
  for (const char* name : {"Label38", "Label50_1", "Label50_2", "Label51"})
    EXPECT_FALSE(w.get(name)->isHidden()) << name;
  EXPECT_NE(w.ana->findChild<QMenu*>("Sinav"), nullptr);
  EXPECT_NE(w.ana->findChild<QMenu*>("DigerIslemler"), nullptr);
  EXPECT_EQ(w.ana->findChild<QAction*>("GenelSabitlerMenu"), nullptr);
}

TEST(MainWindow, LayoutOnAMaximisedWindow) {
  Window w;
  w.ana->showMaximized();
  // Lets the maximised size take effect before the layout computes from it.
  QApplication::processEvents();
  w.firstActivation();
  w.ana->LayoutMainWindow();
  const QRect outer = w.ana->frameGeometry();
  auto* image14 = w.get<QLabel>("Image14");
  EXPECT_TRUE(image14->isVisible());
  // The picture starts 1920 twips down while Frame18 is 1950 high, so they overlap by 30 twips and
  // leave no gap. Its width follows the outer frame, whereas Frame20 follows the inner width.
  EXPECT_EQ(image14->pos(), QPoint(0, twips(1920)));
  EXPECT_EQ(image14->width(), outer.width());
  EXPECT_EQ(image14->height(), outer.height() - twips(2655));
  // The side panel reaches the inner edge, where its border is not cut.
  EXPECT_EQ(w.get("Frame20")->width(), w.ana->width() - twips(10080));
  EXPECT_EQ(w.get("Frame18")->geometry(), twipsRect(0, 0, 10080, 1950));
}

TEST(MainWindow, BackgroundPictureFollowsTheExamType) {
  Window w;
  w.folder.write("resim1.jpg", jpeg(Qt::red));
  w.folder.write("resim2.jpg", jpeg(Qt::green));
  w.firstActivation();
  auto* image14 = w.get<QLabel>("Image14");
  // Reads the pixmap afresh on each call, so one lambda serves before and after a change of exam
  // type.
  auto colour = [&] { return image14->pixmap().toImage().pixelColor(4, 4); };
  EXPECT_GT(colour().red(), 200);
  w.ana->SelectExamType(ExamType::Dbs);  // keeps the TANI picture
  w.ana->examNumberPanel()->Cancel();
  EXPECT_GT(colour().red(), 200);
  w.ana->SelectExamType(ExamType::Oss);
  w.ana->examNumberPanel()->Cancel();
  EXPECT_GT(colour().green(), 200);
  // A missing picture file is not an error: the label is emptied and no message appears.
  w.folder.remove("resim1.jpg");
  w.ana->SelectExamType(ExamType::Tani);
  EXPECT_TRUE(image14->pixmap().isNull());
  EXPECT_TRUE(w.messages.shown.isEmpty());
}

TEST(MainWindow, HoverTexts) {
  Window w;
  w.firstActivation();
  const std::pair<const char*, const char*> cases[] = {
      {"Image23", "Cevap Anahtarları"}, {"Image22", "Sabitler"},
      {"Image21", "Optik Okuyucu"},     {"Image25", "Kontrol"},
      {"Image26", "Değerlendirme"},     {"Image27", "Karne ve Listeler"},
      {"Image17", "Çıkış"}};
  for (const auto& [picture, text] : cases) {
    moveOver(w.get(picture));
    EXPECT_EQ(w.status(), QString::fromUtf8(text)) << picture;
    // Leaving a picture is tested as a move over a panel. The seventh character picks which:
    // Image17 and Image27 have a 7 there and use Frame20, the others, such as Image23, use
    // Frame18.
    moveOver(w.get(picture[6] == '7' ? "Frame20" : "Frame18"));
    EXPECT_EQ(w.status(), QString()) << picture;
  }
  // Pictures without a text leave the status line as it is.
  w.ana->setStatusText("x");
  moveOver(w.get("Image19"));
  EXPECT_EQ(w.status(), QStringLiteral("x"));
}

TEST(MainWindow, OpenersNeedingAnExamNumber) {
  Window w;
  w.firstActivation();
  // TANI without a number: the topic entry refuses and the panels stay usable.
  w.click("Label40");
  EXPECT_EQ(w.messages.shown, QStringList{"Sınav no girilmedi"});
  EXPECT_TRUE(w.get("Frame18")->isEnabled());
  // With a number the TANI topic entry opens, with the panels off until it closes.
  w.ana->state().setExamNo(ExamType::Tani, "7");
  w.click("Label40");
  QWidget* topics = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->objectName() == "KonuGiris" && t->isVisible()) topics = t;
  ASSERT_NE(topics, nullptr);
  EXPECT_FALSE(w.get("Frame18")->isEnabled());
  // The panels must be on again as soon as close() returns, since the test processes no events in
  // between.
  topics->close();
  EXPECT_TRUE(w.get("Frame18")->isEnabled());
  // e-mail needs the FEN/SBS number.
  w.ana->SelectExamType(ExamType::Sbs);
  w.ana->examNumberPanel()->Cancel();
  w.messages.clear();
  w.click("Label50_1");
  EXPECT_EQ(w.messages.shown, QStringList{"Sınav no girilmedi"});
  w.ana->state().setExamNo(ExamType::Sbs, "3");
  w.click("Label50_1");
  EXPECT_EQ(w.messages.last(), "Önemli bir dosya silinmiş");  // exam 3 was never evaluated
  // The topic entry of a type without one does nothing at all.
  w.messages.clear();
  w.ana->SelectExamType(ExamType::Ygs);
  w.ana->examNumberPanel()->Cancel();
  w.click("Label40");
  EXPECT_TRUE(w.messages.shown.isEmpty());
}

TEST(MainWindow, OpenersCanBeReplacedAndStudentImportHandsOver) {
  Window w;
  w.firstActivation();
  QStringList ran;
  // These openers only record their call, which shows where a click leads without opening a
  // window. Label15 leads to frmKonular under TANI and to frmKonularDBS once DBS is selected.
  w.ana->setOpener("frmKonularDBS", [&](Ana&) { ran << "dbs"; });
  w.ana->setOpener("frmKonular", [&](Ana&) { ran << "main"; });
  w.ana->setOpener("ShowStudentImport", [&](Ana&) { ran << "import"; });
  w.click("Label15");
  w.ana->state().setExamNo(ExamType::Dbs, "1");
  w.ana->SelectExamType(ExamType::Dbs);
  w.click("Label15");
  w.ana->state().settings.studentNoWidth = 8;
  w.click("Label38");
  EXPECT_EQ(ran, (QStringList{"main", "dbs", "import"}));
  EXPECT_EQ(w.ana->state().importIntoDbs, 1);
  EXPECT_EQ(w.ana->state().importStudentNoWidth, 8);
  EXPECT_TRUE(w.messages.shown.isEmpty());
}

TEST(MainWindow, DisableAndEnableActOnThePanelsAndReloadTheStartPage) {
  Window w;
  w.firstActivation();
  auto* browser = w.get<QTextBrowser>("WebBrowser1");
  w.folder.write("baslangic.htm", "<html><body>ilk</body></html>");
  browser->setSource(QUrl::fromLocalFile(w.folder.file("baslangic.htm")));
  w.ana->disableMainFrames();
  EXPECT_FALSE(w.get("Frame18")->isEnabled());
  EXPECT_FALSE(w.get("Frame20")->isEnabled());
  // The file changes on disk while the panels are off; the new word can appear only if
  // enableMainFrames reads the page again.
  w.folder.write("baslangic.htm", "<html><body>yeni</body></html>");
  w.ana->enableMainFrames();
  EXPECT_TRUE(w.get("Frame18")->isEnabled());
  EXPECT_TRUE(w.get("Frame20")->isEnabled());
  EXPECT_TRUE(browser->toPlainText().contains("yeni"));
}

TEST(Themes, MainChooserCopiesAndActivationBringsBackTheStoredTheme) {
  Window w;
  // The contents are plain words, not pictures, because only the copied bytes are compared.
  // Ressamlar starts with resim1 alone and Kediler has resim2 alone, so after both have been
  // applied resim1 holds ressam1 and resim2 holds kedi2.
  w.folder.write("resim1.jpg", "old1");
  w.folder.write("resim2.jpg", "old2");
  w.folder.write("Temalar/Ressamlar/resim1.jpg", "ressam1");
  w.folder.write("Temalar/Kediler/resim2.jpg", "kedi2");
  w.ana->state().settings.themeName = "Ressamlar";
  w.firstActivation();
  EXPECT_EQ(w.folder.read("resim1.jpg"), QByteArray("ressam1"));
  EXPECT_EQ(w.folder.read("resim2.jpg"), QByteArray("old2"));
  auto* chooser = w.get<QComboBox>("Combo15");
  chooser->setCurrentText("Kediler");
  EXPECT_EQ(w.folder.read("resim2.jpg"), QByteArray("kedi2"));
  EXPECT_EQ(w.folder.read("resim1.jpg"), QByteArray("ressam1"));  // no resim1 in Kediler
  // A choice in the main window does not change the stored theme, which is why the next activation
  // goes back to Ressamlar.
  EXPECT_EQ(w.ana->state().settings.themeName, QStringLiteral("Ressamlar"));
  // Added only now so that the return to Ressamlar leaves a trace: resim2 changes from kedi2 to
  // ressam2.
  w.folder.write("Temalar/Ressamlar/resim2.jpg", "ressam2");
  w.ana->activate();  // the settings window was never opened
  EXPECT_EQ(chooser->currentText(), QStringLiteral("Ressamlar"));
  EXPECT_EQ(w.folder.read("resim2.jpg"), QByteArray("ressam2"));
  // A theme without a folder copies nothing.
  chooser->setCurrentText("Bervili");
  EXPECT_EQ(w.folder.read("resim2.jpg"), QByteArray("ressam2"));
}

TEST(Themes, UnknownStoredThemeSelectsNothing) {
  Window w;
  // An existing theme of another name, so that a fallback to it would show up as a copied
  // resim1.jpg.
  w.folder.write("Temalar/Doga/resim1.jpg", "doga");
  w.ana->state().settings.themeName = "Yok";
  w.firstActivation();
  EXPECT_EQ(w.get<QComboBox>("Combo15")->currentIndex(), -1);
  EXPECT_FALSE(w.folder.exists("resim1.jpg"));
}

TEST(Information, FixedText) {
  const QStringList lines = Bilgi::text().split("\r\n");
  EXPECT_EQ(lines[0], QStringLiteral("Sayın Kullanıcı,"));
  EXPECT_EQ(lines[4], QStringLiteral("MEB İletişim Merkezi   “Alo 147”"));
  for (int n : {17, 24, 42}) EXPECT_TRUE(lines[n - 1].endsWith(' ')) << n;
  EXPECT_EQ(lines[46], QStringLiteral("= 497.7778"));
  EXPECT_TRUE(Bilgi::text().endsWith("\r\n"));
  Bilgi b;
  auto* text = b.findChild<QPlainTextEdit*>("Text1");
  EXPECT_EQ(b.windowTitle(), QStringLiteral("Sınav açıklaması"));
  EXPECT_TRUE(text->toPlainText().startsWith("Sayın Kullanıcı,\n\nYeni"));
  EXPECT_TRUE(b.findChild<QPushButton*>("Command1")->isDefault());
}

namespace {

// The default printer is the second of three, so taking the first entry by mistake would be
// noticed. The printers and the settings file are the fixture's own, so the results do not depend
// on those of the machine.
struct PrinterDialog : test::ProgramState {
  FixedPrinters printers{{{"Lazer", "HP LaserJet 4", "lazer"},
                          {"Murekkep", "Canon iP", "murekkep"},
                          {"Ofis", "Kyocera FS", "ofis"}},
                         "Murekkep"};
  PrinterChoice choice;
  PrinterDialog() : ProgramState(false) {
    wireState({.vemor = false});
    state.printers = &printers;
    state.printerSettingsFile = folder.file("options.ini");
  }
  // Call it before the dialog is built, since the stored values are expected in its boxes right
  // after construction. The QSettings object writes the file at the latest when it goes out of
  // scope here.
  void settings(const QString& printer, const QString& copies) {
    QSettings s(state.printerSettingsFile, QSettings::IniFormat);
    s.setValue("Options/Printer", printer);
    s.setValue("Options/Copies", copies);
  }
};

}  // namespace

// Each row takes a new dialog from stored settings through typed input to the returned choice. An
// untouched page range comes back as 1 to 32767. The entry "3," splits into 3 and an empty text,
// so only the first box is typed into and the last page becomes 3 as well; "5,2" comes back as
// typed, not swapped. A typed 1500 copies is cut to 999.
TEST(PrinterSetUp, ReturnedValues) {
  struct Case {
    const char* name;
    const char* printer;  // "Printer" setting; null: none stored
    const char* pages;    // null: "Tümü"; else first,last as typed
    const char* copies;   // typed into the copies box; null: untouched
    const char* device;
    int first, last, copies_;
  };
  const Case cases[] = {
      {"defaults", nullptr, nullptr, nullptr, "Murekkep", 1, 32767, 1},
      {"stored printer", "Ofis", nullptr, nullptr, "Ofis", 1, 32767, 1},
      {"stored printer not installed", "Yok", nullptr, nullptr, "Murekkep", 1, 32767, 1},
      {"first page only", nullptr, "3,", nullptr, "Murekkep", 3, 3, 1},
      {"last below first", nullptr, "5,2", nullptr, "Murekkep", 5, 2, 1},
      {"too many copies", nullptr, nullptr, "1500", "Murekkep", 1, 32767, 999},
      {"some copies", nullptr, nullptr, "12", "Murekkep", 1, 32767, 12},
  };
  for (const Case& c : cases) {
    PrinterDialog d;
    if (c.printer) d.settings(c.printer, "1");
    // Set beforehand because the dialog has to hand it back unchanged.
    d.choice.orientation = 2;
    frmPrinterSetUp dlg(d.state, d.choice);
    if (c.pages) {
      const QStringList p = QString::fromLatin1(c.pages).split(',');
      QTest::keyClicks(dlg.findChild<QLineEdit*>("Text1_0"), p[0]);
      QTest::keyClicks(dlg.findChild<QLineEdit*>("Text1_1"), p[1]);
      // Nothing clicks this option: typing a page number must select it.
      EXPECT_TRUE(dlg.findChild<QRadioButton*>("Option1_1")->isChecked()) << c.name;
    }
    auto* copies = dlg.findChild<QLineEdit*>("txtCopies");
    if (c.copies) {
      // Selected so that typing replaces the preset number; otherwise 12 would be added to the 1
      // already there.
      copies->selectAll();
      QTest::keyClicks(copies, c.copies);
    }
    EXPECT_EQ(dlg.findChild<QScrollBar*>("VScroll")->value(), c.copies_) << c.name;
    ASSERT_TRUE(dlg.print()) << c.name;
    EXPECT_FALSE(d.choice.cancelled) << c.name;
    EXPECT_EQ(d.choice.deviceName, QString::fromLatin1(c.device)) << c.name;
    EXPECT_EQ(d.state.currentPrinter, QString::fromLatin1(c.device)) << c.name;
    EXPECT_EQ(d.choice.firstPage, c.first) << c.name;
    EXPECT_EQ(d.choice.lastPage, c.last) << c.name;
    EXPECT_EQ(d.choice.copies, c.copies_) << c.name;
    EXPECT_EQ(d.choice.orientation, 2) << c.name;
    EXPECT_TRUE(d.messages.shown.isEmpty()) << c.name;
  }
}

TEST(PrinterSetUp, DriverPortCopiesRulesAndRefusals) {
  PrinterDialog d;
  d.settings("Lazer", "7");
  frmPrinterSetUp dlg(d.state, d.choice);
  EXPECT_EQ(dlg.findChild<QLineEdit*>("txtDriver")->text(), QStringLiteral("HP LaserJet 4"));
  EXPECT_EQ(dlg.findChild<QLineEdit*>("txtPort")->text(), QStringLiteral("lazer"));
  auto* copies = dlg.findChild<QLineEdit*>("txtCopies");
  EXPECT_EQ(copies->text(), QStringLiteral("7"));
  QTest::keyClicks(copies, "x");  // only digits are typed
  EXPECT_EQ(copies->text(), QStringLiteral("7"));
  // An emptied box falls back to 1 at once and does not stay blank.
  copies->clear();
  EXPECT_EQ(copies->text(), QStringLiteral("1"));
  dlg.findChild<QComboBox*>("cboPrinter")->setCurrentIndex(2);
  EXPECT_EQ(dlg.findChild<QLineEdit*>("txtPort")->text(), QStringLiteral("ofis"));
  // "Sayfalar" without a first page: the message, and nothing returned.
  dlg.findChild<QRadioButton*>("Option1_1")->setChecked(true);
  EXPECT_FALSE(dlg.print());
  EXPECT_EQ(d.messages.shown, QStringList{"Lütfen sayfa numarasını yazın"});
  // The flag is still true after a refused print and after quitting, and false after a successful
  // one, so a caller can tell whether the choice was completed.
  EXPECT_TRUE(d.choice.cancelled);
  dlg.quit();
  EXPECT_TRUE(d.choice.cancelled);
  EXPECT_EQ(d.choice.copies, 1);
}

TEST(PrinterSetUp, WithoutPrintersItPrintsIntoAPdfFile) {
  PrinterDialog d;
  FixedPrinters none{{}, {}};
  d.state.printers = &none;
  frmPrinterSetUp dlg(d.state, d.choice);
  EXPECT_EQ(dlg.findChild<QComboBox*>("cboPrinter")->currentText(), kPdfPrinterEntry);
  // No path has been queued for the file chooser yet, which stands for a cancelled file dialog.
  // The same printer dialog then succeeds once a path is queued.
  EXPECT_FALSE(dlg.print());  // no file chosen: stays open
  d.files.next << d.folder.file("liste.pdf");
  ASSERT_TRUE(dlg.print());
  EXPECT_EQ(d.choice.pdfFile, d.folder.file("liste.pdf"));
  EXPECT_NE(printerFor(d.state, d.choice), nullptr);
}

TEST(PrinterSetUp, PrinterGoneBeforePrinting) {
  PrinterDialog d;
  frmPrinterSetUp dlg(d.state, d.choice);
  ASSERT_TRUE(dlg.print());
  FixedPrinters fewer{{{"Lazer", "HP LaserJet 4", "lazer"}}, "Lazer"};
  // The list is swapped after the dialog has accepted Murekkep, so printerFor must look the name
  // up again when it is called; it returns null and the message names the missing printer.
  d.state.printers = &fewer;
  EXPECT_EQ(printerFor(d.state, d.choice), nullptr);
  EXPECT_TRUE(d.messages.last().contains("Murekkep"));
}
