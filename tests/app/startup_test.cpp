/*
 * Starts the main window on a program folder prepared by each test and checks what start-up
 * accepts, creates and reads, then the progress panel, the general settings window and the file
 * dialog. A test first changes the folder, then calls start(), and afterwards looks at the state,
 * the widgets, the scripted messages and the files on disk. The settings window is tested against
 * the same folder and state as the main window, so a save shows both in sinav.ini and in memory.
 * The file dialog needs no main window and runs on a bare AppState.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/Ana.h"
#include "app/GenSabit.h"
#include "base/codepages.h"
#include "base/file_chooser.h"
#include "base/files.h"
#include "base/messages.h"
#include "data/schema.h"
#include "support/program_folder.h"
#include "ui/clsDialog.h"

using namespace vemor;

namespace {

// Construction only makes the folder; the program is loaded by start(), so a test can drop tables
// or remove files in between. ana is declared last and so destroyed first, while the folder,
// messages and chooser it was given still exist.
struct Fixture {
  test::ProgramFolder folder;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  std::unique_ptr<Ana> ana;
  explicit Fixture(bool withDatabases = true) : folder(withDatabases) {}
  bool start() {
    ana = std::make_unique<Ana>(folder.path(), messages, files);
    return ana->load();
  }
};

}  // namespace

TEST(StartUp, MissingRequiredTableOrDatabaseEndsTheProgram) {
  {
    Fixture f;
    f.folder.open("vemor.mdb")->dropTable("cevap7");
    EXPECT_FALSE(f.start());
    EXPECT_EQ(f.messages.shown, QStringList{"Önemli Bir dosya silinmiş"});
  }
  {
    Fixture f;
    f.folder.remove("dbs.mdb");
    EXPECT_FALSE(f.start());
    EXPECT_EQ(f.messages.shown, QStringList{"Önemli Bir dosya silinmiş"});
    EXPECT_FALSE(f.folder.exists("dbs.mdb"));  // nothing created
  }
  {
    // A folder without databases: the start must fail without leaving a new vemor.mdb behind,
    // which a later start could take for the real one.
    Fixture f(false);
    EXPECT_FALSE(f.start());
    EXPECT_FALSE(f.folder.exists("vemor.mdb"));
  }
}

TEST(StartUp, MissingOptionalTablesAndSettingsFile) {
  Fixture f;
  {
    auto dbs = f.folder.open("dbs.mdb");
    dbs->dropTable("Ogrenci");
    dbs->dropTable("GeciciCevap");
  }
  // Unlike the loss of cevap7, the loss of these two tables neither stops the start nor shows a
  // message.
  ASSERT_TRUE(f.start());
  EXPECT_TRUE(f.messages.shown.isEmpty());
  EXPECT_FALSE(f.ana->recordsets().dbsStudents.isOpen());
  EXPECT_TRUE(f.ana->recordsets().dbsSheets.isOpen());
  // sinav.ini was missing: the default file was written and read.
  EXPECT_TRUE(f.folder.exists("sinav.ini"));
  const AppState& s = f.ana->state();
  EXPECT_TRUE(s.settings.showLogo);
  EXPECT_EQ(s.settings.studentNoWidth, 6);
  EXPECT_EQ(s.settings.themeName, QStringLiteral("Ressamlar"));
  EXPECT_EQ(s.dataFileExtension, QStringLiteral("dat"));
  // Five letters make ten pairs, as many as there are places from 5 to 14; the checks take the two
  // ends, AB and DE.
  EXPECT_EQ(f.ana->answerCodeTable()[5], QStringLiteral("AB"));
  EXPECT_EQ(f.ana->answerCodeTable()[14], QStringLiteral("DE"));
  // load() leaves the first pass pending and activate() ends it, so the exam type is checked after
  // both.
  EXPECT_TRUE(f.ana->firstPassPending());
  f.ana->activate();
  EXPECT_FALSE(f.ana->firstPassPending());
  EXPECT_EQ(s.examType, ExamType::Tani);
}

TEST(StartUp, ProgressPanelShowsDigitsOfTheRightColour) {
  Fixture f;
  ASSERT_TRUE(f.start());
  AppState& s = f.ana->state();
  auto* panel = f.ana->findChild<QWidget*>("Frame5");
  ASSERT_TRUE(panel);
  // The counts are set before reset(), which brings the panel up in the colour of the exam type.
  s.progress.total = 200;
  s.progress.done = 0;
  s.progress.reset(ExamType::Oss);
  EXPECT_FALSE(panel->isHidden());
  // Windows colours hold red in the lowest byte: 0x80FF is red 255, green 128, blue 0, an orange.
  EXPECT_EQ(panel->palette().color(QPalette::Window), windowsColour(0x80FF));
  // 37 of 200 is 18.5 per cent, and the panel must show 18: the half is not rounded up. Image13_10
  // carries the 8 and Image13_11 the 1.
  s.progress.done = 37;
  s.progress.step();
  auto* units = f.ana->findChild<QLabel*>("Image13_10");
  auto* tens = f.ana->findChild<QLabel*>("Image13_11");
  // Compared as images, since QPixmap has no comparison of its content.
  EXPECT_EQ(units->pixmap().toImage(), Ana::digitPicture(8).toImage());
  EXPECT_EQ(tens->pixmap().toImage(), Ana::digitPicture(1).toImage());
  s.progress.hide();
  EXPECT_TRUE(panel->isHidden());
}

TEST(GenSabitWindow, LoadsEditsAndWritesTheFile) {
  Fixture f;
  ASSERT_TRUE(f.start());
  // The picture and the changed settings go in after start(), which has already written and read
  // the default file. The window must therefore read sinav.ini itself to arrive at Kediler instead
  // of Ressamlar.
  f.folder.write("Temalar/Kediler/resim2.jpg", "kedi");
  QStringList lines = defaultSettingsLines();
  lines[4] = QStringLiteral("Kediler");
  ASSERT_TRUE(writeWindows1254Lines(f.folder.file("sinav.ini"), lines));

  GenSabit w(f.ana->state());
  // The theme of line 5 was selected and its pictures copied.
  EXPECT_EQ(f.folder.read("resim2.jpg"), QByteArray("kedi"));
  EXPECT_EQ(f.ana->state().settings.themeName, QStringLiteral("Kediler"));
  EXPECT_EQ(w.findChild<QLineEdit*>("txtFields_18")->text(), QStringLiteral("Tarvok"));
  EXPECT_EQ(w.findChild<QLineEdit*>("txtFields_69")->text(), QStringLiteral("Matematik"));
  EXPECT_TRUE(w.findChild<QRadioButton*>("Option1_0")->isChecked());

  auto* name = w.findChild<QLineEdit*>("txtFields_18");
  name->clear();
  // Sent as key events, so the field handles them as a user's typing. The spaces at both ends are
  // there to be trimmed: the file must hold "Deneme Kursu".
  QTest::keyClicks(name, QStringLiteral("  Deneme Kursu "));
  auto* width = w.findChild<QLineEdit*>("txtFields_56");
  width->clear();
  QTest::keyClicks(width, "4");
  w.findChild<QCheckBox*>("Check2")->setChecked(true);
  w.findChild<QRadioButton*>("Option1_1")->setChecked(true);
  QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);

  const QStringList written = *readWindows1254Lines(f.folder.file("sinav.ini"));
  ASSERT_EQ(written.size(), 18);
  EXPECT_EQ(written[0], QStringLiteral("Deneme Kursu"));
  EXPECT_EQ(written[2], QStringLiteral("Isim=1"));
  EXPECT_EQ(written[3], QStringLiteral("4"));
  EXPECT_EQ(written[4], QStringLiteral("Kediler"));
  // The last line comes from the radio buttons: Option1_1 stores 3, the lesson count the state
  // takes over below.
  EXPECT_EQ(written[17], QStringLiteral("3"));
  const AppState& s = f.ana->state();
  // The running program takes the typed values at once, without a new start.
  EXPECT_EQ(s.settings.studentNoWidth, 4);
  EXPECT_TRUE(s.settings.namesFromStudentTable);
  EXPECT_EQ(s.settings.taniLessonCount, 3);
  EXPECT_TRUE(f.folder.read("sinav.ini").endsWith("\r\n"));
  // The next start reads 5 and 6 for a width of 4.
  const InstitutionSettings next = readInstitutionSettings(f.folder.path(), {});
  // The file holds the typed 4, but reading it gives 5 here and 6 for TANI, so the width in use
  // changes between saving and the next start.
  EXPECT_EQ(next.studentNoWidth, 5);
  EXPECT_EQ(next.taniStudentNoWidth, 6);
}

TEST(GenSabitWindow, UnwritableFileKeepsTheWindowOpenAndTheOldFile) {
  Fixture f;
  ASSERT_TRUE(f.start());
  const QByteArray before = f.folder.read("sinav.ini");
  GenSabit w(f.ana->state());
  // Shown first, so that isVisible() below tells whether the failed save closed the window.
  w.show();
  // A folder in the file's place cannot be replaced, not even by root.
  f.folder.remove("sinav.ini");
  QDir(f.folder.path()).mkdir("sinav.ini");
  // Set after the window has filled its fields, so 9 stands in the state alone. A save that copied
  // the fields to the state before the file was written would replace it.
  f.ana->state().settings.studentNoWidth = 9;
  QTest::mouseClick(w.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.last().contains("sinav.ini"));
  EXPECT_EQ(f.ana->state().settings.studentNoWidth, 9);
  // The folder has to go before a file can take its name again.
  QDir(f.folder.path()).rmdir("sinav.ini");
  f.folder.write("sinav.ini", before);
}

TEST(FileDialog, FiltersRememberedPathAndLongPaths) {
  AppState state;
  ScriptedFileChooser files;
  state.files = &files;
  state.programFolder = QStringLiteral("/program");
  clsDialog dlg(state);
  files.next << "/data/sheets/a.dat";
  EXPECT_EQ(dlg.ShowOpen(), QStringLiteral("/data/sheets/a.dat"));
  EXPECT_EQ(files.calls[0].filters.first(), QStringLiteral("Veri Dosyaları (*.dat)"));
  EXPECT_EQ(files.calls[0].filters.last(), QStringLiteral("Tüm Dosyalar (*)"));
  // The chooser's queue is empty now, which counts as a cancel: the call returns an empty string,
  // but FileName() keeps the last choice, and its folder is where the dialog opened.
  EXPECT_EQ(dlg.ShowOpen(), QString());  // cancelled
  EXPECT_EQ(dlg.FileName(), QStringLiteral("/data/sheets/a.dat"));
  EXPECT_EQ(files.calls[1].initialDir, QStringLiteral("/data/sheets"));
  state.dataFileExtension = QStringLiteral("txt");
  // The longest path accepted is 254 characters; one of 255 comes back as an empty string, just
  // like a cancel.
  files.next << QString(254, u'x');
  EXPECT_EQ(dlg.ShowOpen().size(), 254);
  EXPECT_EQ(files.calls[2].filters.first(), QStringLiteral("Metin Dosyaları (*.txt)"));
  files.next << QString(255, u'x');
  EXPECT_EQ(dlg.ShowOpen(), QString());
}
