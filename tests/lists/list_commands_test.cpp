// The lists panels' buttons, the DBS list commands, the two-exam list and the workbooks.
#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QTest>

#include "lists_fixture.h"
#include "report_engine/report_pages.h"
#include "reports/ListsPanels.h"
#include "reports/lists/list_exports.h"
#include "reports/lists/list_shapes.h"
#include "reports/sort_orders.h"

namespace vemor::test {
namespace {

// Clicks the buttons of the FEN, ÖSS and DBS lists panels and checks what comes of them: messages,
// preview windows, text and PDF files, and Excel workbooks. A test fills the result tables, picks
// a sort order in the panel's box and calls click, with dialog answers queued beforehand in
// files.next or messages.inputs. Workbooks are read back by a Python script that turns them into
// JSON, and row picks one line out of it. Where a button hands its workbook to the system,
// recordOpenedFiles has to be called first, so that the path lands in opened and nothing is
// launched.
class ListCommands : public ListsTest {
 protected:
  // A fatal GoogleTest check in a helper leaves the helper, not the test, so after a missing
  // button the test goes on without a click.
  void click(ListsPanel& panel, const QString& button) {
    QPushButton* b = panel.button(button);
    ASSERT_NE(b, nullptr) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }
  QJsonObject sheet(const QString& path) { return runPython(kSheetReader, {path}); }
  // The workbooks handed to the system's handler, instead of opening them.
  void recordOpenedFiles() {
    // Returning true reports the file as opened. The lambda holds this, so it must not be used
    // after the fixture is gone.
    state.openWithSystem = [this](const QString& p) {
      opened << p;
      return true;
    };
  }
  // Takes Excel's row number, counted from 1, while the column index used on the result counts
  // from 0: row(book, 8)[6] is cell G8.
  static QJsonArray row(const QJsonObject& book, int excelRow) { return book["cells"].toArray()[excelRow - 1].toArray(); }

  QStringList opened;
};

TEST_F(ListCommands, FenSortChoicesAndTheButtonsWithoutAReport) {
  struct Case {
    const char* item;
    const char* index;
    int grouped;
  } cases[] = {{"Adı Soyadı", "E_Adi", 0},          {"Öğrenci No", "E_DERNO", 0},
               {"Grup No (Fen Bilgisi)", "GrupFen", 1}, {"Grup No (Matematik)", "GrupMat", 1},
               {"Grup No (Türkçe)", "GrupTur", 1},  {"Grup No (Sosyal Bilgiler)", "GrupSos", 1},
               {"Grup No (Toplam)", "GrupTop", 1},  {"Fen Bilgisi Puanı", "der_fen", 0},
               {"Grup 2 (Okul)", "E_Gr2", 1},       {"Matematik Puanı", "der_mat", 0},
               {"Türkçe Puanı", "der_tur", 0},      {"Sosyal Bilgiler Puanı", "der_sos", 0},
               {"Fen Ağırlıklı Toplam Puan", "der_top", 0}, {"Toplam Ağırlıklı Puan", "E_Top_Der", 0},
               {"", "önceki", 7}};
  for (const Case& c : cases) {
    // Both values are set to something no order produces, so the last case, an empty item, can
    // show that index and flag stay as they were while the caption still becomes empty.
    state.reportSortIndex = QStringLiteral("önceki");
    state.groupedListFlag = 7;  // no flag is set first
    SelectFenSortOrder(state, QString::fromUtf8(c.item));
    EXPECT_EQ(state.reportSortIndex, QString::fromUtf8(c.index)) << c.item;
    EXPECT_EQ(state.groupedListFlag, c.grouped) << c.item;
    EXPECT_EQ(state.reportSortCaption, QString::fromUtf8(c.item));
  }
  EXPECT_EQ(fenSortOrders().size(), 14);

  FenListsPanel fen(state, nullptr);
  EXPECT_EQ(fen.objectName(), "Frame7");
  EXPECT_EQ(fen.palette().color(QPalette::Window), QColor(0xC0, 0, 0));
  fen.sortBox()->setCurrentText(QStringLiteral("Grup 2 (Okul)"));
  const char* fenButtons[] = {"Command15", "Command16", "Command12", "Command29", "Command38", "Command39",
                              "Command40", "Command42", "Command47", "Command48", "Command57", "Command61",
                              "Command62", "Command67", "Command68", "Command69", "Command70"};
  for (const char* b : fenButtons) {
    messages.clear();
    // Cleared before the click, so E_Gr2 below can come from nothing but this button running the
    // mapping, even though it ends in a message.
    state.reportSortIndex.clear();
    click(fen, QString::fromLatin1(b));
    EXPECT_EQ(messages.shown, QStringList{kNotReadyMessage}) << b;
    EXPECT_EQ(state.reportSortIndex, "E_Gr2") << b << ": the mapping ran";
    // A busy cursor must not be left behind; null means no override cursor is set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << b;
  }
  EXPECT_EQ(fen.button("Command17")->text(), "&Kapat");

  OssListsPanel oss(state, nullptr);
  oss.sortBox()->setCurrentText(QStringLiteral("Sözel Puan - 1"));
  for (const char* b : {"Command13", "Command14", "Command25", "Command26", "Command27", "Command63", "Command64",
                        "Command66"}) {
    messages.clear();
    click(oss, QString::fromLatin1(b));
    EXPECT_EQ(messages.shown, QStringList{kNotReadyMessage}) << b;
    EXPECT_EQ(state.reportSortIndex, "der_soz1") << b;
  }
}

TEST_F(ListCommands, ListButtonsOpenTheVariantOfTheSortOrder) {
  makeDbs("5", twoGroups(2));
  ASSERT_TRUE(CreateOssResultsTable(*vemor, "oss3"));
  addRow(*vemor, "oss3", {{"Adi", "ALİ"}, {"Grno", "001"}, {"DERNO", "7"}});
  state.setExamNo(ExamType::Oss, QStringLiteral("3"));
  DbsListsPanel dbsPanel(state, nullptr);
  OssListsPanel ossPanel(state, nullptr);
  // The same button opens two windows: a plain order gives the ungrouped list, a group order the
  // one with 1 in its name.
  struct Case {
    bool oss;
    const char* button;
    const char* order;
    const char* window;
  } cases[] = {{false, "Command22", "Puan", "PreListeD"},          {false, "Command22", "Grup No - No", "PreListeD1"},
               {false, "Command37", "Adı Soyadı", "PreListeDNo"},   {false, "Command37", "Grup No - Puan", "PreListeD1No"},
               {true, "Command3", "Adı Soyadı", "PreListe"},        {true, "Command3", "Grup No (Sayısal - 1)", "PreListe1"}};
  for (const Case& c : cases) {
    // The cast gives both branches of the conditional the common base type, which the two sibling
    // panel classes do not have by themselves.
    ListsPanel& panel = c.oss ? static_cast<ListsPanel&>(ossPanel) : dbsPanel;
    panel.sortBox()->setCurrentText(QString::fromUtf8(c.order));
    messages.clear();
    click(panel, QString::fromLatin1(c.button));
    EXPECT_TRUE(messages.shown.isEmpty()) << c.window << ": " << messages.last().toStdString();
    bool open = false;
    // Previews of earlier cases may still be open; the six window names differ, so they cannot
    // satisfy this check.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(c.window) && w->isVisible()) open = true;
    EXPECT_TRUE(open) << c.button << " " << c.order;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(ListCommands, NumberScoreListLines) {
  // The number is cut to the width but not filled up, and the score is rounded to a whole number
  // with at least three digits. 8.5 tells the rounding apart: halves go up to 009, where rounding
  // to even would give 008. 1234 keeps its four digits.
  const std::tuple<const char*, double, int, const char*> cases[] = {
      {"4711", 0, 5, "4711=000"},   {"4711", 7.5, 5, "4711=008"},   {"4711", 8.5, 5, "4711=009"},
      {"4711", 99.5, 5, "4711=100"}, {"4711", 1234, 5, "4711=1234"}, {"123456789", 87.6, 5, "12345=088"},
      {"12", 5, 3, "12=005"}};
  for (const auto& [no, score, width, line] : cases)
    EXPECT_EQ(numberScoreLine(QString::fromLatin1(no), score, width), QString::fromLatin1(line)) << no << " " << score;
}

TEST_F(ListCommands, TextListIsCheckedFirstThenWrittenWholeInCodePage1254) {
  DbsListsPanel panel(state, nullptr);
  // Not evaluated: the message, and no dialog.
  click(panel, "Command28_2");
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
  EXPECT_TRUE(files.calls.isEmpty());

  makeDbs("5", {{"ŞULE", "0012345", "001", 1, 0, 1, 7.5}, {"İPEK", "9", "002", 1, 0, 1, 1234}});
  messages.clear();
  click(panel, "Command28_2");  // cancelled
  // The cancelled dialog is counted here, which proves that the evaluated exam got as far as
  // asking for a file.
  ASSERT_EQ(files.calls.size(), 1);
  EXPECT_EQ(files.calls.first().title, "Dosya Aç");
  EXPECT_EQ(files.calls.first().filters.first(), "Metin Dosyaları (*.txt)");
  const QString path = folder.file("liste.txt");
  files.next = QStringList{path};
  click(panel, "Command28_2");
  // 0012345 is cut to 00123 and 7.5 becomes 008; the lines follow the order of the table and both
  // end in CR LF, the last one too.
  EXPECT_EQ(folder.read("liste.txt"), QByteArray("00123=008\r\n9=1234\r\n")) << "stored order, cut to 5";
  EXPECT_TRUE(messages.shown.isEmpty());

  // A folder where the file goes: said, and nothing else changes.
  QDir(folder.path()).mkdir("klasor.txt");
  // A file cannot be opened for writing where a folder has the same name, which forces the failure
  // without touching permissions.
  files.next = QStringList{folder.file("klasor.txt")};
  click(panel, "Command28_2");
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown.first().contains("klasor.txt")) << messages.shown.first().toStdString();

  // An exam without students: an empty file.
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss6"));
  state.setExamNo(ExamType::Dbs, QStringLiteral("6"));
  files.next = QStringList{path};
  click(panel, "Command28_2");
  // The path still held the two lines of the earlier run, so reading nothing shows that the file
  // was replaced by an empty one.
  EXPECT_EQ(folder.read("liste.txt"), QByteArray());
}

TEST_F(ListCommands, ListFileWritesThePdfWithoutAPreview) {
  makeDbs("5", twoGroups(3));
  DbsListsPanel panel(state, nullptr);
  panel.sortBox()->setCurrentText(QStringLiteral("Puan"));
  files.next = QStringList{folder.file("liste")};
  click(panel, "Command28_0");
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  EXPECT_TRUE(QFileInfo::exists(folder.file("liste.pdf")));
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->isVisible() && qobject_cast<ReportPreviewForm*>(w)) << "no preview";
  // The test needs pdftotext on the PATH; if it cannot start, waitForFinished returns false and
  // the test stops there. The dash sends the text to standard output.
  QProcess p;
  p.start("pdftotext", {"-layout", folder.file("liste.pdf"), "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains("12.03.2006 Tarihinde yapılan 5 numaralı Ders Başarı Sınavı")) << "the plain list: no description";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ListCommands, TwoExamListWeighsTheFirstExamByThePercentage) {
  // The values are name, number, group, right, wrong, net and score. EFE has no row in exam 8, so
  // no combined score can be made for that student.
  makeDbs("5", {{"ALİ", "1", "002", 10, 2, 9.5, 80}, {"CAN", "2", "001", 8, 4, 7, 60}, {"EFE", "3", "001", 5, 1, 4.75, 40}});
  // Students are matched by the value of their number: 001 goes with 1, and 2 with a leading blank
  // goes with 2.
  makeDbs("8", {{"ALİ", "001", "002", 6, 0, 6, 50}, {"CAN", " 2", "001", 7, 3, 6.25, 70}});  // the same numbers
  addRow(*vemor, "Gruplar", {{"E_Grno", "001"}, {"E_GrAd", "5-A"}});
  state.secondDbsExamNo = QStringLiteral("8");
  state.reportSubtitle = QStringLiteral("Türkçe");
  state.reportSortIndex = QStringLiteral("E_DERNO");  // not a group order: groups by number all the same
  // The combined score is first * p / 100 + second * (100 - p) / 100. With 60, CAN gets 60 * 0.6 +
  // 70 * 0.4 = 64 and ALİ gets 80 * 0.6 + 50 * 0.4 = 68. In the last case abc and 150 are refused
  // with a message each, and the third answer counts.
  struct Case {
    QStringList answers;
    QStringList combined;  // CAN, EFE, ALİ
    int refusals;
  } cases[] = {{{"60"}, {"64,000", "", "68,000"}, 0},
               {{"100"}, {"60,000", "", "80,000"}, 0},
               {{"0"}, {"70,000", "", "50,000"}, 0},
               {{"abc", "150", "60"}, {"64,000", "", "68,000"}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.join(",").toStdString());
    messages.clear();
    messages.inputs = c.answers;
    auto form = load("PreListeD1Ikili");
    ASSERT_TRUE(form);
    EXPECT_EQ(messages.shown.size(), c.refusals);
    for (const QString& m : messages.shown) EXPECT_EQ(m, "Yüzde 0 ile 100 arasında bir sayı olmalıdır.");
    EXPECT_EQ(messages.prompts.first(), "Bu sınavın yüzdesini giriniz.");
    const ReportPages& pages = *form->pages();
    EXPECT_EQ(pages.allTexts("SonPuan"), c.combined);
    // Left the second exam, right the first; EFE has no second row.
    EXPECT_EQ(pages.allTexts("DBSMASTER1.e_sospuan"), QStringList({"70,000", "", "50,000"}));
    EXPECT_EQ(pages.allTexts("e_sospuan"), QStringList({"60,000", "40,000", "80,000"}));
    // An average with EFE counted as 0 would be 35,000 for group 001; 70,000 is CAN's score alone.
    EXPECT_EQ(pages.allTexts("soz2puanort"), QStringList({"70,000", "50,000"})) << "EFE is not in the average";
    EXPECT_EQ(pages.allTexts("Text17").first(), "Türkçe");
    EXPECT_EQ(pages.allTexts("Text16").first(), "Matematik ve Geometri");
    EXPECT_EQ(pages.allTexts("Text23").first(), "12.03.2006 tarihli sınav");
    EXPECT_EQ(pages.allTexts("RecordNumber"), QStringList({"1", "2", "3"}));
  }
  // A second exam that was never evaluated.
  state.secondDbsExamNo = QStringLiteral("9");
  messages.clear();
  messages.inputs = QStringList{"60"};
  EXPECT_FALSE(load("PreListeD1Ikili"));
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
}

TEST_F(ListCommands, MemWorkbookHasTheTwentySevenColumns) {
  QString marks = QStringLiteral("Ac @*");
  // 5 + 20 + 1 makes 26 marks, one more than the workbook takes: its 27 columns are the group, the
  // name and 25 questions.
  marks += QString(20, u'B') + QStringLiteral("y");  // question 26 does not reach the workbook
  makeDbs("5", {{"ALİ", "1", "002", 1, 1, 1, 10}, {"CAN", "2", "001", 1, 1, 1, 20}});
  {
    Table t(*dbs, "oss5");
    QList<Row> rows = t.rows();
    for (Row& r : rows) {
      r.set("E_CEVSOS", r.text("E_Adi") == "CAN" ? marks : QStringLiteral("A"));
      ASSERT_TRUE(t.update(r));
    }
  }
  DbsListsPanel panel(state, nullptr);
  click(panel, "Command28_1");
  EXPECT_EQ(messages.shown, QStringList{"MEM.xlsx isimli Excel dosyasi oluşturuldu"});
  const QJsonObject book = sheet(folder.file("MEM.xlsx"));
  ASSERT_EQ(book["columns"].toInt(), 27);
  ASSERT_EQ(book["cells"].toArray().size(), 3);
  const QJsonArray can = row(book, 2), ali = row(book, 3);  // group by group
  EXPECT_EQ(can[0].toString(), "001");
  EXPECT_EQ(can[1].toString(), "CAN");
  // Question by question: A gives D, the small c gives Y, a blank gives an empty cell, @ gives D
  // and * gives Y.
  const QJsonArray expected = {"D", "Y", QJsonValue(), "D", "Y"};
  for (int q = 0; q < 5; ++q) EXPECT_EQ(can[2 + q], expected[q]) << q + 1;
  EXPECT_EQ(can[26].toString(), "D") << "question 25";
  EXPECT_EQ(ali[2].toString(), "D");
  EXPECT_TRUE(ali[3].isNull()) << "past the end of the marks";
}

// The results hold names padded to their field's width and a group of three blanks; the
// workbooks hold the texts alone, and nothing where the results hold nothing.
TEST_F(ListCommands, WorkbookCellsLeaveTheFieldsPaddingOut) {
  makeDbs("5", {{QStringLiteral("AYŞE GÜNEŞ").leftJustified(20), "00102", "   ", 10, 2, 9.5, 50},
                {QStringLiteral("ALİ").leftJustified(20), "00101", "001", 11, 2, 10.5, 60}});
  {
    Table t(*dbs, "oss5");
    QList<Row> rows = t.rows();
    for (Row& r : rows) {
      r.set("E_CEVSOS", QStringLiteral("A C"));
      ASSERT_TRUE(t.update(r));
    }
  }
  recordOpenedFiles();
  DbsListsPanel panel(state, nullptr);
  panel.sortBox()->setCurrentText(QStringLiteral("Öğrenci No"));
  files.next = QStringList{folder.file("numaralar")};
  // One queued file name is enough, since of the three buttons Command28_4 is the one that asks;
  // the single opened path comes from Command28_5.
  for (const char* button : {"Command28_1", "Command28_5", "Command28_4"}) click(panel, button);
  ASSERT_EQ(opened.size(), 1);

  const QJsonObject mem = sheet(folder.file("MEM.xlsx"));  // in "GrupSos" order: the empty group first
  // A group of three blanks must become an empty cell, which the reader gives as null, and not a
  // text of blanks.
  EXPECT_EQ(row(mem, 2)[0], QJsonValue()) << "group";
  EXPECT_EQ(row(mem, 2)[1].toString(), "AYŞE GÜNEŞ");
  EXPECT_EQ(row(mem, 2)[3], QJsonValue()) << "question 2 left blank";
  EXPECT_EQ(row(mem, 3)[1].toString(), "ALİ");

  const QJsonObject list = sheet(opened.first());  // by student number
  EXPECT_EQ(row(list, 8)[2].toString(), "00101") << "the number keeps its zeros";
  EXPECT_EQ(row(list, 8)[3].toString(), "ALİ");
  EXPECT_EQ(row(list, 9)[1], QJsonValue()) << "group";
  EXPECT_EQ(row(list, 9)[3].toString(), "AYŞE GÜNEŞ");

  const QJsonObject numbers = sheet(folder.file("numaralar.xlsx"));
  EXPECT_EQ(row(numbers, 7)[2].toString(), "00101");
  EXPECT_EQ(row(numbers, 8)[1], QJsonValue()) << "group";
  // Runs through the cells of the three workbooks; a text ending in a blank would mean that
  // padding got through somewhere not checked by name above.
  for (const QJsonObject* book : {&mem, &list, &numbers})
    for (const QJsonValue& r : (*book)["cells"].toArray())
      for (const QJsonValue& cell : r.toArray())
        EXPECT_FALSE(cell.isString() && cell.toString().endsWith(u' ')) << cell.toString().toStdString();

  // The list fits a portrait page; MEM's 27 columns print landscape; both one page wide.
  EXPECT_FALSE(list["landscape"].toBool());
  EXPECT_TRUE(list["fitToPage"].toBool());
  EXPECT_TRUE(mem["landscape"].toBool());
  EXPECT_TRUE(mem["fitToPage"].toBool());
}

TEST_F(ListCommands, ExcelListOfThirtyStudents) {
  QList<DbsRow> rows;
  for (int i = 0; i < 30; ++i) rows << DbsRow{QStringLiteral("Ö%1").arg(i), QString::number(100 + i), "001", 20, 5, 18.75, 300.0 + i};
  makeDbs("5", rows);
  state.reportSortIndex = QStringLiteral("E_DERNO");
  recordOpenedFiles();
  DbsListsPanel panel(state, nullptr);
  panel.sortBox()->setCurrentText(QStringLiteral("Öğrenci No"));
  click(panel, "Command28_5");
  ASSERT_EQ(opened.size(), 1) << messages.last().toStdString();
  EXPECT_TRUE(opened.first().startsWith(QDir(folder.file("Excel")).absolutePath()));
  const QJsonObject book = sheet(opened.first());
  EXPECT_EQ(book["title"].toString(), "Tarvok");
  EXPECT_EQ(row(book, 2)[0].toString(), "12.03.2006 tarihinde yapılan Matematik");
  EXPECT_TRUE(book["bold"].toArray()[1].toArray()[0].toBool());
  EXPECT_EQ(row(book, 7)[6].toString(), "Boş");
  EXPECT_EQ(row(book, 8)[0].toDouble(), 1);
  EXPECT_EQ(row(book, 8)[2].toString(), "100");
  EXPECT_EQ(row(book, 8)[6].toDouble(), 15) << "40 - 20 - 5";
  // Students fill rows 8 to 37, so the thirtieth is in 37 and the averages follow in 38.
  EXPECT_EQ(row(book, 37)[0].toDouble(), 30);
  const QJsonArray averages = row(book, 38);
  EXPECT_EQ(averages[3].toString(), "ORTALAMALAR");
  for (int c = 4; c <= 8; ++c) {
    const QString letter = QString(QChar(u'A' + c));
    // For c = 4 the letter is E, giving =SUM(E8:E37)/30: the averages are formulas over the
    // student rows, not fixed values.
    EXPECT_EQ(averages[c].toString(), "=SUM(" + letter + "8:" + letter + "37)/30");
    EXPECT_EQ(book["formats"].toArray()[37].toArray()[c].toString(), "#0.00");
  }
  const double margins[] = {35, 25, 40, 35};
  // The sheet stores margins in inches, so 72 times the value gives points; 35 points are kept as
  // about 0.486.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(book["margins"].toArray()[i].toDouble() * 72, margins[i], 1e-6);
}

TEST_F(ListCommands, FenResultsWorkbookInTheChosenOrderOverTwoRuns) {
  ASSERT_TRUE(CreateFenResultsTable(*vemor, "fen4"));
  // The totals run against the order of insertion, so both sort orders have to move rows: by group
  // and total BORA (1) comes before ALİ (2), then CEM in group 002.
  for (const auto& [name, group, total] : {std::tuple{"CEM", "002", 3}, {"ALİ", "001", 2}, {"BORA", "001", 1}})
    addRow(*vemor, "fen4", {{"s_no", "4"}, {"E_Adi", name}, {"E_Grno", group}, {"E_DERNO", "0" + QString::number(total)},
                            {"E_FD", 10}, {"der_top", total}, {"gder_tur", 7}});
  state.setExamNo(ExamType::Fen, QStringLiteral("4"));
  FenListsPanel panel(state, nullptr);
  struct Run {
    const char* order;
    QStringList names;
  } runs[] = {{"Adı Soyadı", {"ALİ", "BORA", "CEM"}}, {"Grup No (Toplam)", {"BORA", "ALİ", "CEM"}}};
  for (const Run& r : runs) {
    messages.clear();
    panel.sortBox()->setCurrentText(QString::fromUtf8(r.order));
    click(panel, "Command32");
    EXPECT_EQ(messages.shown, QStringList{"Sonuc.xlsx isimli Excel dosyasi oluşturuldu"});
    const QJsonObject book = sheet(folder.file("sonuc.xlsx"));
    // A second run that appended to the earlier workbook would give seven rows here.
    ASSERT_EQ(book["cells"].toArray().size(), 4) << "the header row and three students, the earlier run gone";
    EXPECT_EQ(book["columns"].toInt(), 31);
    QStringList names;
    for (int i = 2; i <= 4; ++i) names << row(book, i)[0].toString();
    EXPECT_EQ(names, r.names) << r.order;
    // The leading 0 of E_DERNO would be lost if the cell were a number.
    EXPECT_EQ(row(book, 2)[2].toString().left(1), "0") << "numbers stay texts";
    EXPECT_EQ(row(book, 2)[6].toDouble(), 10) << "G is E_FD";
    EXPECT_EQ(row(book, 2)[30].toDouble(), 7) << "AE is gder_tur";
  }

  // Not evaluated, or the file cannot be written: said, and the earlier file stays.
  const QByteArray before = folder.read("sonuc.xlsx");
  state.setExamNo(ExamType::Fen, QStringLiteral("9"));
  messages.clear();
  click(panel, "Command32");
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
  EXPECT_EQ(folder.read("sonuc.xlsx"), before);
}

// The text of every number cell as the sheet's XML holds it ("G2": "70.71429").
const char* kCellTexts = R"py(
import json, re, sys, zipfile
x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()
print(json.dumps({m.group(1): m.group(2) for m in
                  re.finditer(r'<c r="([A-Z]+[0-9]+)"[^>]*>(?:<f>[^<]*</f>)?<v>([^<]*)</v>', x)}))
)py";

// A Single of the results is written as the shortest decimal that reads back as it, in each
// workbook the lists write; the cells stay numbers that the reader takes as that decimal.
TEST_F(ListCommands, SinglesAreWrittenAsTheirShortestDecimal) {
  ASSERT_TRUE(CreateFenResultsTable(*vemor, "fen4"));
  addRow(*vemor, "fen4", {{"s_no", "4"}, {"E_Adi", "ALİ"}, {"E_Grno", "001"}, {"E_DERNO", "00001"},
                          {"E_FD", 70.714287}, {"E_FY", 9.3}, {"E_FN", 0.1}, {"E_MD", 123456.7}, {"E_MY", 3}});
  state.setExamNo(ExamType::Fen, QStringLiteral("4"));
  FenListsPanel fen(state, nullptr);
  click(fen, "Command32");
  // Reads the raw text between the v tags, because a reader that turns cells into numbers would
  // hide how the digits stand in the file.
  const QJsonObject sonuc = runPython(kCellTexts, {folder.file("sonuc.xlsx")});
  struct Cell {
    const char* ref;
    const char* text;
  };
  // 70.714287 kept as a Single needs just seven digits to be told from its neighbours, hence
  // 70.71429; widened to a Double and written in full, it would show more. A whole number such as
  // 3 gets no decimal point.
  for (const Cell& c : {Cell{"G2", "70.71429"}, {"H2", "9.3"}, {"I2", "0.1"}, {"J2", "123456.7"}, {"K2", "3"}})
    EXPECT_EQ(sonuc[c.ref].toString(), c.text) << c.ref;
  const QJsonObject read = sheet(folder.file("sonuc.xlsx"));
  EXPECT_EQ(row(read, 2)[6].toDouble(), 70.71429);
  // Type n means a number cell; a text cell with the same digits would be passed over by SUM.
  EXPECT_EQ(read["types"].toArray()[1].toArray()[6].toString(), "n");

  makeDbs("5", {{"ALİ", "100", "001", 20.5, 2.3, 19.925, 70.714287}});
  DbsListsPanel dbsPanel(state, nullptr);
  recordOpenedFiles();
  click(dbsPanel, "Command28_5");
  ASSERT_EQ(opened.size(), 1);
  const QJsonObject excel = runPython(kCellTexts, {opened.first()});
  // Sıra, Grup, No, Adı Soyadı, Doğru, Yanlış, Boş (40 - 20.5 - 2.3), Net, Puan.
  for (const Cell& c : {Cell{"E8", "20.5"}, {"F8", "2.3"}, {"G8", "17.2"}, {"H8", "19.925"}, {"I8", "70.71429"}})
    EXPECT_EQ(excel[c.ref].toString(), c.text) << c.ref;

  files.next = QStringList{folder.file("numaralar")};
  click(dbsPanel, "Command28_4");
  // This workbook has no name column and its first student is in row 7, so Doğru is D7 here and E8
  // in the list above.
  const QJsonObject numbers = runPython(kCellTexts, {folder.file("numaralar.xlsx")});
  // Sıra, Grup, No, Doğru, Yanlış, Boş, Net, Puan.
  for (const Cell& c : {Cell{"D7", "20.5"}, {"E7", "2.3"}, {"F7", "17.2"}, {"G7", "19.925"}, {"H7", "70.71429"}})
    EXPECT_EQ(numbers[c.ref].toString(), c.text) << c.ref;
}

TEST_F(ListCommands, WorkbooksThatCannotBeWrittenKeepTheEarlierFile) {
  makeDbs("5", twoGroups(2));
  DbsListsPanel panel(state, nullptr);
  // MEM.xlsx: a folder stands where the file goes.
  QDir(folder.path()).mkdir("MEM.xlsx");
  // The folder made just before takes the file's name, so the write fails and the message has to
  // name the file.
  click(panel, "Command28_1");
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown.first().startsWith("Excel dosyası yazılamadı: ")) << messages.shown.first().toStdString();
  EXPECT_TRUE(messages.shown.first().contains("MEM.xlsx"));
  // The Excel list: a plain file named Excel.
  folder.write("Excel", "bir dosya");
  recordOpenedFiles();
  messages.clear();
  click(panel, "Command28_5");
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown.first().startsWith("Excel klasörü oluşturulamadı: "));
  EXPECT_EQ(folder.read("Excel"), QByteArray("bir dosya"));
  // Not evaluated: nothing written.
  state.setExamNo(ExamType::Dbs, QStringLiteral("6"));
  messages.clear();
  click(panel, "Command28_5");
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
}

TEST_F(ListCommands, NumberListWorkbookFollowsTheNumbersOnlyList) {
  makeDbs("5", twoGroups(2));
  DbsListsPanel panel(state, nullptr);
  panel.sortBox()->setCurrentText(QStringLiteral("Grup No - Puan"));
  // With no file name queued the chooser acts as if cancelled, and the button ends without a
  // message.
  click(panel, "Command28_4");  // cancelled: nothing
  EXPECT_TRUE(messages.shown.isEmpty());
  files.next = QStringList{folder.file("numaralar")};
  click(panel, "Command28_4");
  const QJsonObject book = sheet(folder.file("numaralar.xlsx"));
  ASSERT_FALSE(book.isEmpty());
  EXPECT_EQ(row(book, 1)[0].toString(), "1. DÖNEM DERS BAŞARI SINAVI");
  EXPECT_EQ(row(book, 2)[0].toString(), "12.03.2006 Tarihinde yapılan 5 numaralı Ders Başarı Sınavı");
  EXPECT_EQ(row(book, 3)[2].toString(), "Grup No - Puan");
  EXPECT_EQ(row(book, 4)[0].toString(), "Matematik ve Geometri");
  QStringList headings;
  for (const QJsonValue& v : row(book, 6)) headings << v.toString();
  EXPECT_EQ(headings, QStringList({"Sıra", "Grup", "No", "Doğru", "Yanlış", "Boş", "Net", "Puan", "Grup Sıra",
                                   "Genel Sıra"}));
  EXPECT_EQ(row(book, 7)[2].toString(), "1000");
  EXPECT_EQ(row(book, 11)[0].toString(), "Ortalamalar");
  // Two groups of two students fill rows 7 to 10, and H is the Puan column; the average is a
  // formula over those four rows.
  EXPECT_EQ(row(book, 11)[7].toString(), "=SUM(H7:H10)/4");

  // An index the results lack: the message, no dialog.
  files.calls.clear();
  // No item is selected, so the index set on the next line is what the button works with, and the
  // DBS results have no such index.
  panel.sortBox()->setCurrentIndex(-1);
  state.reportSortIndex = QStringLiteral("der_top");
  click(panel, "Command28_4");
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
  EXPECT_TRUE(files.calls.isEmpty());
}

}  // namespace
}  // namespace vemor::test
