#include "check_fixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "sheets/check/Frame2.h"
#include "sheets/check/OpticalCheck.h"

using namespace vemor;
using namespace vemor::test;

namespace {

QByteArray ossLine(const QByteArray& name, const QByteArray& booklet, char answer) {
  return cols({{name, 18}, {"101", 3}, {"12345", 5}, {booklet, 1}, {"S", 1}, {"12345678901", 11}}) +
         QByteArray(240, answer);
}

const QString kQuestion = "Cevap Anahtarı olarak atama tamam.\rBu kayıt silinecek";

struct OssFixture : CheckFixture {
  QWidget client;
  Frame2* panel = new Frame2(state, &client);
  int captionUpdates = 0;
  QList<std::pair<QString, QStringList>> keyCalls;
  bool keyStores = true;
  CheckHost host;

  OssFixture() {
    state.examType = ExamType::Oss;
    client.setObjectName("AnaClient");
    client.resize(1000, 800);
    client.show();
    panel->setUpdateExamCaption([this] { ++captionUpdates; });
    panel->setSheetAsKeyCommand([this](AppState&, const QString& b, const QStringList& tests) {
      keyCalls << std::pair{b, tests};
      return keyStores;
    });
    host.ossPanel = panel;
    host.updateExamCaption = [this] { ++captionUpdates; };
  }
  void check(const QString& path) {
    files.next = {path};
    messages.clear();
    CheckOpticalDataFile(state, host);
  }
};

}  // namespace

// "Kontrol" replaces the sheet table only with the sheets of a file that has some; a missing
// file or one without sheets leaves the panel closed and the main panels enabled.
TEST(OssSheetBrowser, LoadsOnlyFilesWithSheets) {
  OssFixture f;
  const QByteArray content = ossLine("AYSE", " ", 'A') + "\r\n" + ossLine("CEVAP", "B", 'C');
  const QString path = f.dataFile(content);
  f.check(path);
  ASSERT_TRUE(f.panel->isVisible());
  EXPECT_EQ(child<QLabel>(f.panel, "Frame2Caption")->text(), path);
  EXPECT_EQ(f.state.dataFilePath, path);
  EXPECT_EQ(box(f.panel, 3, "txtFi")->text(), "A");
  EXPECT_EQ(f.main.enabled, 0);

  f.panel->hide();
  f.check(f.dataFile("\r\n\r\n", "bos.dat"));
  EXPECT_EQ(f.messages.shown, QStringList{"Dosyada bilgi bulunmamaktadır"});
  EXPECT_EQ(Table(*f.vemor, "OSGECICI").count(), 2);
  EXPECT_FALSE(f.panel->isVisible());

  f.check(f.folder.file("yok.dat"));
  EXPECT_EQ(f.messages.shown, QStringList{f.folder.file("yok.dat") + " isimli dosya bulunamadı"});
  f.check(QString());
  EXPECT_TRUE(f.messages.shown.isEmpty());
  EXPECT_EQ(f.main.enabled, 3);
  EXPECT_EQ(f.main.disabled, 4);
  EXPECT_EQ(f.captionUpdates, 3);
}

// The key command gets the booklet and the eight tests of the shown sheet; the delete question
// follows only when it stored the key. "Çıkış" writes the ÖSS columns and closes the panel.
TEST(OssSheetBrowser, KeyCommandAndExit) {
  OssFixture f;
  const QByteArray l1 = ossLine("AYSE", "A", 'A'), l2 = ossLine("CEVAP", "B", 'C');
  const QString path = f.dataFile(l1 + "\r\n" + l2 + "\r\n");
  f.check(path);
  box(f.panel, 0, "txtFi")->setText("CEV");
  click(f.panel, "Image12");
  ASSERT_EQ(box(f.panel, 3, "txtFi")->text(), "B");
  auto* command24 = child<QPushButton>(f.panel, "Command24");

  f.messages.clear();
  QTest::mouseClick(command24, Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{kNoExamNoForKeyMessage});
  EXPECT_TRUE(f.keyCalls.isEmpty());

  f.state.setExamNo(ExamType::Oss, "3");
  f.keyStores = false;
  type(box(f.panel, 11, "txtFi"), "ab");
  QTest::mouseClick(command24, Qt::LeftButton);
  ASSERT_EQ(f.keyCalls.size(), 1);
  EXPECT_EQ(f.keyCalls[0].first, "B");
  EXPECT_EQ(f.keyCalls[0].second.size(), 8);
  EXPECT_EQ(f.keyCalls[0].second[0], QString(30, u'C'));
  EXPECT_EQ(f.keyCalls[0].second[7], QString("AB").leftJustified(30));
  EXPECT_EQ(f.messages.shown, QStringList{kNoExamNoForKeyMessage});

  f.keyStores = true;
  f.messages.clear();
  f.messages.answers = {MsgAnswer::Ok};
  QTest::mouseClick(command24, Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{kQuestion});
  EXPECT_EQ(Table(*f.vemor, "OSGECICI").count(), 1);

  click(f.panel, "Image1");
  EXPECT_FALSE(f.panel->isVisible());
  EXPECT_EQ(f.main.enabled, 1);
  EXPECT_EQ(f.captionUpdates, 1);
  EXPECT_EQ(f.folder.read("veri.dat"), l1 + "\r\n");
}

// A data file whose folder has become a plain file cannot be written: the way out writes the
// corrections to another file.
TEST(OssSheetBrowser, UnwritableFolderOffersAnotherFile) {
  OssFixture f;
  QDir(f.folder.path()).mkdir("alt");
  const QByteArray l1 = ossLine("AYSE", "A", 'A');
  f.folder.write("alt/veri.dat", l1 + "\r\n");
  f.check(f.folder.file("alt/veri.dat"));
  ASSERT_TRUE(f.panel->isVisible());
  ASSERT_TRUE(QDir(f.folder.file("alt")).removeRecursively());
  f.folder.write("alt", "a plain file");

  click(f.panel, "Image2");
  type(box(f.panel, 2, "txtFi"), "99");
  click(f.panel, "Image8");
  f.messages.clear();
  f.messages.answers = {MsgAnswer::Yes};
  f.files.next = {f.folder.file("kopya.dat")};
  click(f.panel, "Image1");
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.shown[0].contains("yazılamadı"));
  EXPECT_EQ(f.folder.read("kopya.dat"),
            cols({{"AYSE", 18}, {"101", 3}, {"99", 5}}) + l1.mid(26) + "\r\n");
  EXPECT_EQ(f.folder.read("alt"), "a plain file");
}

// Types without a check window say so and give the main panels back; a cancelled notice or
// file choice opens nothing.
TEST(CheckDispatcher, TypesWithoutAWindowAndCancels) {
  struct Case {
    ExamType type;
    QList<MsgAnswer> answers;
    QStringList shown;
  };
  const QString notice = "Bu bölüm sadece Tarvok kağıtları içindir.";
  const QString none = "Bu sınav türü için kontrol penceresi yoktur.";
  const Case cases[] = {
      {ExamType::Ygs, {MsgAnswer::Ok}, {notice, none}},
      {ExamType::Ygs, {MsgAnswer::Cancel}, {notice}},
      {ExamType::Lys3, {}, {none}},
      {ExamType::Dbs, {MsgAnswer::Cancel}, {notice}},
      {ExamType::Fen, {MsgAnswer::Cancel}, {notice}},
      {ExamType::Tani, {}, {}},  // the file choice is cancelled
      {ExamType::Dbs, {MsgAnswer::Ok}, {notice}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(examTypeMenuName(c.type).toStdString());
    CheckFixture f;
    f.state.examType = c.type;
    f.messages.answers = c.answers;
    EXPECT_EQ(CheckOpticalDataFile(f.state), nullptr);
    flushDeletes();
    EXPECT_EQ(f.messages.shown, c.shown);
    EXPECT_EQ(f.main.disabled, 1);
    EXPECT_EQ(f.main.enabled, 1);
  }
}

// The reader program is started from the program folder by its full path, or its absence is
// reported.
TEST(CheckDispatcher, StartsTheReaderFromTheProgramFolder) {
  CheckFixture f;
  QStringList started;
  bool starts = true;
  const ProgramStarter starter = [&](const QString& program, const QString& folder) {
    started << program << folder;
    return starts;
  };
  EXPECT_FALSE(StartOpticalReader(f.state, starter));
  EXPECT_TRUE(started.isEmpty());
  EXPECT_EQ(f.messages.shown, QStringList{"Optik Okuyucu Programı bulunamadı."});

  f.folder.write("lumoka.exe", "MZ");
  EXPECT_TRUE(StartOpticalReader(f.state, starter));
  EXPECT_EQ(started, (QStringList{f.folder.file("lumoka.exe"), f.folder.path()}));
  starts = false;
  f.messages.clear();
  EXPECT_FALSE(StartOpticalReader(f.state, starter));
  EXPECT_EQ(f.messages.shown, QStringList{"Optik Okuyucu Programı bulunamadı."});
}

#include <QTableView>

#include "sheets/check/RecordPicker.h"

// Each picker lists its table in stored order under its own headers and hands back the row it
// stands on, -1 for an empty table; the ÖSS panel then shows the picked sheet.
TEST(RecordPickers, HandBackTheCurrentRow) {
  OssFixture f;
  {
    FrmGridD empty(f.state, nullptr);
    f.state.pickedRecordPosition = 3;
    empty.show();
    empty.done(QDialog::Accepted);
    EXPECT_EQ(f.state.pickedRecordPosition.toInt(), -1);
    FrmGridF sbs(f.state, nullptr);
    EXPECT_EQ(sbs.grid()->model()->headerData(0, Qt::Horizontal).toString(), "Dersane No");
  }

  f.check(f.dataFile(ossLine("AYSE", "A", 'A') + "\r\n" + ossLine("CEVAP", "B", 'C') + "\r\n"));
  ASSERT_TRUE(f.panel->isVisible());
  whenModal([&](QDialog* d) {
    EXPECT_EQ(d->objectName(), "FrmGrid");
    auto* grid = child<QTableView>(d, "grdDataGrid");
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Dersane No");
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "No");
    EXPECT_EQ(m->data(m->index(1, 0)), m->data(m->index(1, 3)));
    EXPECT_EQ(m->data(m->index(1, 1)).toString().trimmed(), "CEVAP");
    // A double click picks in this grid.
    grid->setCurrentIndex(m->index(1, 1));
    emit grid->doubleClicked(m->index(1, 1));
    EXPECT_FALSE(d->isVisible());
    if (d->isVisible()) d->reject();
  });
  click(f.panel, "Image11");
  EXPECT_EQ(f.state.pickedRecordPosition.toInt(), 1);
  EXPECT_EQ(box(f.panel, 0, "txtFi")->text().trimmed(), "CEVAP");
}
