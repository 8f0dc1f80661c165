/*
 * Checks that student lists from text files and workbooks reach the Ogrenci table of dbs.mdb with
 * the right numbers, group codes and names, and that a refused, failed or abandoned import leaves
 * the table as it was. The first tests call helper functions directly. Most of the others drive a
 * transfer window as a user would: fill the folder, open the window, click options, enter columns,
 * import, then read back rows, labels and the last message. A text list needs check() before
 * import(), while a workbook is imported without it. Folder, state, messages and windows live in
 * the fixture, so a new fixture starts a new register.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include "base/codepages.h"
#include "masterdata/masterdata_fixture.h"
#include "masterdata/student_import.h"
#include "masterdata/transfer.h"
#include "masterdata/workbook_files.h"
#include "masterdata/workbook_reader.h"

namespace vemor::test {
namespace {

// The code is the class number followed by the letter's two-digit place in the given order: "8A"
// gives 8 and 01, "7T" gives 7 and 16. Blanks and hyphens are passed over. A letter the order
// lacks adds nothing, and the number is then padded to three digits: "7Ç" is "007" in the default
// order but "704" in the Turkish alphabet, where Ç is fourth. "10A" gives "100", which leaves no
// digit to tell it from "10B".
TEST(StudentImport, GroupCodes) {
  const QString order = kDefaultSectionOrder;
  const struct {
    QString cls, order, code;
  } cases[] = {{"8A", order, "801"},  {"8-B", order, "802"}, {"9 K", order, "909"},
               {"5L", order, "510"},  {"7T", order, "716"},  {"10A", order, "100"},
               {"12", order, "012"},  {"A", order, "001"},   {"6c", order, "006"},
               {"7Ç", order, "007"},  {"7Ç", kTurkishAlphabet, "704"},
               {"9K", kTurkishAlphabet, "914"}, {"", order, "000"}};
  for (const auto& c : cases)
    EXPECT_EQ(groupCodeFromClassName(c.cls, c.order), c.code) << c.cls.toStdString();
}

// The helpers are checked at their limits here, because the window tests below meet only a few of
// these values.
TEST(StudentImport, NumbersNamesRulersAndSamples) {
  // A longer number loses leading zeros only: any other cut would make it another number.
  const struct {
    QString number;
    int width;
    // Holds nullopt when the number cannot be stored. At width 5, "010001" may lose its one
    // leading zero, but "100000" would have to lose its 1. "00A12" is refused at width 4 although
    // it starts with zeros, so the cut is made only in numbers written wholly in digits.
    std::optional<QString> stored;
  } numbers[] = {{"123", 5, "00123"},       {"1234567", 5, std::nullopt}, {"12345", 5, "12345"},
                 {"", 5, "00000"},          {"123456", 8, "00123456"},    {"010001", 5, "10001"},
                 {"0000123", 5, "00123"},   {"100000", 5, std::nullopt},  {"A1", 5, "000A1"},
                 {"A12345", 5, std::nullopt}, {"00A12", 4, std::nullopt}};
  for (const auto& n : numbers)
    EXPECT_EQ(fittedStudentNumber(n.number, n.width), n.stored) << n.number.toStdString();
  // A register name is 20 characters wide: shorter ones are filled with blanks and longer ones are
  // cut. An empty surname gives the same result as a name with blanks after it, which is how whole
  // names in one field are stored.
  EXPECT_EQ(registerName("Ece", "Tan"), QString("Ece Tan").leftJustified(20));
  EXPECT_EQ(registerName("Ece Tan", ""), QString("Ece Tan ").leftJustified(20));
  EXPECT_EQ(registerName("Abdurrahmangazi Sultan", "X").size(), 20);

  EXPECT_EQ(rulerDigits(25), "1234567890123456789012345");
  // Each count of tens ends on the column it names: the 1 stands in column 10 and the 2 in column
  // 20, with five blanks up to column 25.
  EXPECT_EQ(rulerTens(25), QString(9, ' ') + "1" + QString(9, ' ') + "2" + QString(5, ' '));
  const QString tens = rulerTens(1000);
  // mid() counts from 0, so this takes columns 98 to 100. A count of two digits must still end on
  // its column, with the 0 of "10" in column 100; the next check does the same for "100" at column
  // 1000.
  EXPECT_EQ(tens.mid(97, 3), " 10");
  EXPECT_EQ(tens.mid(997, 3), "100");

  // Columns count from 1 and both ends belong to the field. An end just before the start (5, 4) is
  // an accepted empty field, while an end further back (5, 3) or a start of 0 is an error, told by
  // nullopt. A field running past the text is cut, so 4 to 9 of seven letters gives "defg", and
  // one wholly beyond it is empty.
  const struct {
    int first, last;
    std::optional<QString> sample;
  } samples[] = {{5, 4, QString()}, {5, 3, std::nullopt}, {0, 3, std::nullopt},
                 {1, 3, "abc"},     {4, 9, "defg"},       {9, 12, QString()}};
  for (const auto& s : samples) EXPECT_EQ(fieldSample("abcdefg", s.first, s.last), s.sample);
}

// A fixed-column student list: class 1-4, number 5-11, name 12-31 (code page 857).
QByteArray studentLine(const QString& cls, const QString& no, const QString& name) {
  // leftJustified() pads but does not cut, so a class over 4 or a number over 7 characters would
  // push the later fields out of their columns. The name is not padded, so the line ends with it.
  return encodeCp857(cls.leftJustified(4) + no.leftJustified(7) + name);
}

// Adds the import settings and the transfer windows to the master data fixture. The settings stay
// open to change after a window is opened: one test sets the number width to 0 later and the same
// window then refuses to import.
struct ImportFixture : MasterFixture {
  // By default numbers are stored five wide in E_DERNO. With intoDbs they go to E_OgrNo instead,
  // and the column not used stays null.
  ImportFixture(int width = 5, bool intoDbs = false) {
    state.importStudentNoWidth = width;
    state.importIntoDbs = intoDbs ? 1 : 0;
  }
  // The fixture owns the window, so the pointer stays valid until the fixture ends, and several
  // windows can be open at once over the same state.
  transfer* open() {
    auto* w = new transfer(state);
    windows.emplace_back(w);
    return w;
  }
  // The columns come in pairs of first and last: class, number, name and, where the surname is
  // separate, a fourth pair for it. Boxes beyond the end of the list keep what they held.
  void layout(transfer* w, const QList<int>& columns) {
    for (int i = 0; i < columns.size(); ++i)
      child<QLineEdit>(w, QStringLiteral("Text2_%1").arg(i))->setText(QString::number(columns[i]));
  }
  // The order matters: import() refuses a file name that was changed after the last check(), so
  // the name is entered first and checked before importing.
  void textImport(transfer* w, const QString& file) {
    child<QLineEdit>(w, "Text1")->setText(file);
    w->check();
    w->import();
  }
  QStringList names() { return column("dbs.mdb", "Ogrenci", "E_Adi"); }
  // Members of a derived struct are destroyed before its base, so the windows go while the state
  // they were opened on still exists.
  std::vector<std::unique_ptr<transfer>> windows;
};

// One file mixes CR LF, a lone CR and a lone LF, holds an empty line and a line of blanks, and
// ends without a line end. Five students must still come out, the last one included.
TEST(StudentImport, TextFileWithEveryLineEnd) {
  ImportFixture fx;
  fx.folder.write("liste.txt", studentLine("8A", "00123", "Ece Tan") + "\r\n" +
                                   studentLine("8-B", "0012345", "Ali Veli") + "\r" +
                                   studentLine("9 K", "123", "Ayşe Öz") + "\n\n   \n" +
                                   studentLine("10A", "7", "Can") + "\n" +
                                   studentLine("10B", "8", "Cem"));
  transfer* w = fx.open();
  fx.layout(w, {1, 4, 5, 11, 12, 31});
  fx.textImport(w, "liste.txt");
  // This line holds only ASCII characters, which are the same bytes in code page 857 and Latin-1,
  // so fromLatin1() gives the expected text.
  EXPECT_EQ(w->sampleLine(), QString::fromLatin1(studentLine("8A", "00123", "Ece Tan")));
  // The preview shows the field as it stands in columns 5 to 11, with its two filling blanks; they
  // are dropped only when the number is stored.
  EXPECT_EQ(child<QLabel>(w, "Label3_1")->text(), "00123  ");
  // "0012345" fills its seven columns and loses two zeros to fit into five, while "7" gains four.
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_DERNO"),
            (QStringList{"00123", "12345", "00123", "00007", "00008"}));
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_Grno"), (QStringList{"801", "802", "909", "100", "100"}));
  EXPECT_EQ(fx.names()[2], QString("Ayşe Öz ").leftJustified(20));
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_OgrNo").first(), "<null>");
  // 10A and 10B share the code 100. Both are still imported, and the closing message names the
  // classes that fell together.
  EXPECT_EQ(fx.messages.last(), "Dosya aktarma işlemi sona erdi\rAynı grup kodunu alan sınıflar: 10A, 10B: 100");

  // Again, adding: every student twice; then emptying first: once.
  w->import();
  // No new check() is needed because the file name has not changed. The import adds without
  // looking for students already there, so five become ten; with Option1_2 the old rows go first
  // and five remain.
  EXPECT_EQ(fx.names().size(), 10);
  child<QRadioButton>(w, "Option1_2")->click();
  w->import();
  EXPECT_EQ(fx.names().size(), 5);
}

TEST(StudentImport, SeparateSurnameAndDbsNumbers) {
  ImportFixture fx(8, true);
  fx.folder.write("liste.txt", encodeCp857("8A  123456 Ece       Tan      \r\n"));
  transfer* w = fx.open();
  child<QRadioButton>(w, "Option1_1")->click();
  EXPECT_EQ(child<QLabel>(w, "Label1_3")->text(), "Ad");
  // The window was never shown, so isVisible() would be false for every widget in it. isHidden()
  // tells whether the box itself was hidden.
  EXPECT_FALSE(child<QWidget>(w, "Text2_6")->isHidden());
  // "Ece" with its blanks fills columns 12 to 21 and "Tan" with its own fills 22 to 30. The
  // filling is dropped and the two are joined by one blank.
  fx.layout(w, {1, 4, 5, 11, 12, 21, 22, 30});
  fx.textImport(w, "liste.txt");
  EXPECT_EQ(fx.names(), QStringList{QString("Ece Tan").leftJustified(20)});
  // At width 8 the six digits gain two zeros.
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_OgrNo"), QStringList{"00123456"});
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_DERNO"), QStringList{"<null>"});
}

// The same list saved as code page 857 (the reader's), Windows-1254, UTF-8 and UTF-8 with a
// byte-order mark gives the same register and the same preview: a field after a Turkish name
// stays in its columns.
TEST(StudentImport, SameListInEveryEncoding) {
  // The number stands after the name on purpose. The name has 19 characters but five of them take
  // two bytes in UTF-8, so a reader that counted bytes would look for the number five places too
  // early.
  const QString first = QString("8A").leftJustified(4) + QString("Gülşen Çağlayanoğlu").leftJustified(20) + "00123";
  const QString text = first + "\r\n" + QString("8-B").leftJustified(4) +
                       QString("İsmail Işık").leftJustified(20) + "456\r\n";
  const struct {
    const char* encoding;
    QByteArray bytes;
  } files[] = {{"857", encodeCp857(text)},
               {"1254", encodeWindows1254(text)},
               {"UTF-8", text.toUtf8()},
               {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()}};
  // Each encoding gets a fixture of its own; otherwise the rows of one would be added to those of
  // the one before.
  for (const auto& f : files) {
    SCOPED_TRACE(f.encoding);
    ImportFixture fx;
    fx.folder.write("liste.txt", f.bytes);
    transfer* w = fx.open();
    fx.layout(w, {1, 4, 25, 29, 5, 24});
    fx.textImport(w, "liste.txt");
    EXPECT_EQ(w->sampleLine(), first);
    EXPECT_EQ(child<QLabel>(w, "Label2_1")->text(), first);
    EXPECT_EQ(child<QLabel>(w, "Label3_0")->text(), "8A  ");
    EXPECT_EQ(child<QLabel>(w, "Label3_1")->text(), "00123");
    EXPECT_EQ(child<QLabel>(w, "Label3_2")->text(), "Gülşen Çağlayanoğlu ");
    EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_DERNO"), (QStringList{"00123", "00456"}));
    EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_Grno"), (QStringList{"801", "802"}));
    EXPECT_EQ(fx.names(), (QStringList{"Gülşen Çağlayanoğlu ", QString("İsmail Işık").leftJustified(20)}));
    EXPECT_EQ(fx.messages.last(), "Dosya aktarma işlemi sona erdi");
  }
}

// What tells a UTF-8 list: its mark, or valid UTF-8 with multi-byte sequences. Code-page texts
// with Turkish letters, plain ASCII and UTF-8 broken further on are read in the code page.
TEST(StudentImport, Utf8Recognised) {
  const QString turkish = "ŞÜKRÜ ÇAĞLAYAN, ayşe yılmaz";
  // The body is the text without its mark, and nullopt means that the code page applies. A mark
  // alone is still UTF-8, with an empty body. The mark's literal is kept apart from "8A" because a
  // hex escape takes in every hex digit that follows it, and 8 and A are both hex digits.
  const struct {
    QByteArray bytes;
    std::optional<QByteArray> body;
  } cases[] = {{"\xEF\xBB\xBF" "8A", QByteArray("8A")},
               {"\xEF\xBB\xBF", QByteArray()},
               {turkish.toUtf8(), turkish.toUtf8()},
               {encodeCp857(turkish), std::nullopt},
               {encodeWindows1254(turkish), std::nullopt},
               {"8A  00123 Ali Veli", std::nullopt},
               {turkish.toUtf8() + "\r\n" + encodeCp857("Öz"), std::nullopt}};
  for (const auto& c : cases) {
    const auto body = utf8Body(c.bytes);
    EXPECT_EQ(body.has_value(), c.body.has_value()) << c.bytes.toHex().toStdString();
    // has_value() was compared with EXPECT, which does not stop the test, so both sides are tested
    // again before they are read.
    if (body && c.body) {
      EXPECT_EQ(body->toByteArray(), *c.body);
    }
  }
}

// A number that cutting to the width would change is not imported and its line is named (blank
// lines count); one whose cut drops only leading zeros keeps its value.
TEST(StudentImport, NumbersThatCuttingWouldChange) {
  const QByteArray list = studentLine("8A", "010001", "Ece") + "\r\n\r\n" + studentLine("8A", "1234567", "Can") +
                          "\r\n" + studentLine("8B", "A12345", "Cem") + "\r\n" + studentLine("8B", "00123", "Ata") +
                          "\r\n";
  const struct {
    int width;
    bool intoDbs;
    QStringList stored;
    QString message;
  } cases[] = {
      {5, false, {"10001", "00123"},
       "Dosya aktarma işlemi sona erdi\rNumarası 5 karaktere sığmadığı için aktarılmayan satırlar: 3, 4"},
      {6, true, {"010001", "A12345", "000123"},
       "Dosya aktarma işlemi sona erdi\rNumarası 6 karaktere sığmadığı için aktarılmayan satırlar: 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    ImportFixture fx(c.width, c.intoDbs);
    fx.folder.write("liste.txt", list);
    transfer* w = fx.open();
    fx.layout(w, {1, 4, 5, 11, 12, 31});
    fx.textImport(w, "liste.txt");
    EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", c.intoDbs ? "E_OgrNo" : "E_DERNO"), c.stored);
    EXPECT_EQ(fx.messages.last(), c.message);
  }
}

// A list or workbook that yields no student stores and deletes nothing, "Eski Bilgiler
// Silinsin" ticked, and says so.
TEST(StudentImport, SourceWithoutStudentsChangesNothing) {
  // Each message begins with this text instead of the usual closing one, followed by the reason
  // where there is one to give.
  const QString none = kImportFoundNoStudent;
  const struct {
    const char* file;
    QByteArray text;   // a text list, or empty for the workbook below
    QString message;
  } cases[] = {
      {"bos.txt", "   \r\n\r\n\t\r\n", none},
      {"isaret.txt", "\xEF\xBB\xBF\r\n", none},
      {"kisa.txt", "8\r\n", none},  // the fields lie beyond the line
      {"uzun.txt", studentLine("8A", "1234567", "Ece") + "\r\n",
       none + "\rNumarası 5 karaktere sığmadığı için aktarılmayan satırlar: 1"},
      {"Okul.xlsx", {},
       none + "\rOkunan dosya: Okul.xlsx\rNumarası okunamadığı için aktarılmayan satırlar: 5\r"
              "Öğrenciler çalışma kitabının ilk sayfasında, 3. satırdan başlayarak bulunmalıdır."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ImportFixture fx;
    // An old student is there from the start. If the register were emptied before the source
    // proved to hold a student, this row would be lost.
    fx.addRows("dbs.mdb", "Ogrenci", {"E_Adi", "E_Grno", "E_DERNO"}, {{"Eski", "801", "00001"}});
    transfer* w = fx.open();
    child<QRadioButton>(w, "Option1_2")->click();
    if (!c.text.isEmpty()) {
      fx.folder.write(c.file, c.text);
      // The class is looked for in columns 3 and 4, so the line "8" has nothing in any field.
      fx.layout(w, {3, 4, 5, 11, 12, 31});
      fx.textImport(w, c.file);
    } else {
      // A cover page first; the students stand on the second sheet.
      if (!writeWorkbook("import openpyxl\nb = openpyxl.Workbook()\ns = b.active\ns.title = 'Kapak'\n"
                         "s['A1'] = 'Öğrenci Listesi'\ns['B5'] = 'Hazırlayan: Müdür Yardımcısı'\n"
                         "t = b.create_sheet('Liste')\nt['B3'] = 123\nt['C3'] = '8A'\nt['D3'] = 'Ece'\n"
                         "b.save('Okul.xlsx')\n",
                         fx.folder.path()))
        GTEST_SKIP() << "no openpyxl";
      // The sheet columns keep their defaults, with the number in the second. On the cover sheet
      // B5 holds words there, so row 5 is named as unreadable; the heading in A1 lies above the
      // third row, where reading starts. The good student on the second sheet must not be found.
      child<QRadioButton>(w, "Option1_4")->click();
      w->import();
    }
    EXPECT_EQ(fx.messages.last(), c.message);
    EXPECT_EQ(fx.names(), QStringList{"Eski"});
    // The usual closing message must not have appeared at any time, not only not last.
    EXPECT_FALSE(fx.messages.shown.contains(kImportEnded));
  }
}

// With Okul.xls and Okul.xlsx side by side the .xls is read, and the closing message says so.
TEST(StudentImport, BothWorkbooksNamed) {
  ImportFixture fx;
  // xlwt counts rows and columns from 0 and openpyxl uses cell names, so write(2, 1) and B3 are
  // the same cell. The two files hold different numbers, which shows which one was read.
  if (!writeWorkbook("import xlwt\nb = xlwt.Workbook()\ns = b.add_sheet('Liste')\n"
                     "s.write(2, 1, 111)\ns.write(2, 2, '8A')\ns.write(2, 3, 'Xls')\nb.save('Okul.xls')\n",
                     fx.folder.path()) ||
      !writeWorkbook("import openpyxl\nb = openpyxl.Workbook()\ns = b.active\n"
                     "s['B3'] = 222\ns['C3'] = '8A'\ns['D3'] = 'Xlsx'\nb.save('Okul.xlsx')\n",
                     fx.folder.path()))
    GTEST_SKIP() << "no python3 workbook writer";
  transfer* w = fx.open();
  child<QRadioButton>(w, "Option1_4")->click();
  w->import();
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_DERNO"), QStringList{"00111"});
  EXPECT_EQ(fx.messages.last(),
            "Dosya aktarma işlemi sona erdi\rOkunan dosya: Okul.xls (program klasöründeki Okul.xlsx okunmadı)");
  ASSERT_TRUE(QFile::remove(fx.folder.file("Okul.xls")));
  // The file is chosen anew at each import, so the same open window now takes the .xlsx. Emptying
  // was not asked for, and its student is added to the first.
  w->import();
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_DERNO"), (QStringList{"00111", "00222"}));
  EXPECT_EQ(fx.messages.last(), "Dosya aktarma işlemi sona erdi\rOkunan dosya: Okul.xlsx");
}

// One window goes through a chain of refusals with emptying switched on, each step leaning on the
// state left by the one before. The old student must outlast them all.
TEST(StudentImport, RefusalsAndFailuresKeepTheRegister) {
  ImportFixture fx;
  fx.addRows("dbs.mdb", "Ogrenci", {"E_Adi", "E_Grno", "E_DERNO"}, {{"Eski", "801", "00001"}});
  fx.folder.write("liste.txt", studentLine("8A", "1", "Ece") + "\r\n");
  transfer* w = fx.open();
  child<QRadioButton>(w, "Option1_2")->click();  // empty first
  const QStringList kept{"Eski"};

  // Columns count from 1, so a start of 0 is refused. The next layout ends two columns before it
  // starts, which is refused as well, and both messages name the field at fault.
  fx.layout(w, {1, 4, 0, 11, 12, 31});
  fx.textImport(w, "liste.txt");
  EXPECT_EQ(fx.messages.last(), "Sütun bilgilerini kontrol ediniz: Numara");
  fx.layout(w, {1, 4, 5, 3, 12, 31});
  w->import();
  EXPECT_EQ(fx.messages.last(), "Sütun bilgilerini kontrol ediniz: Numara");
  fx.layout(w, {1, 4, 5, 11, 12, 31});
  child<QLineEdit>(w, "Text1")->setText("yok.txt");
  w->import();
  EXPECT_EQ(fx.messages.last(),
            "Kontrol düğmesine bastıktan sonra dosya adını değiştirdiniz.\rLütfen Kontrol düğmesine "
            "tekrar basınız");
  // The missing file is reported here, yet its name now counts as the checked one. The next import
  // therefore gets past the changed name refusal and fails on opening the file instead.
  w->check();
  EXPECT_EQ(fx.messages.last(), "Dosya bulunamadı");
  w->import();
  EXPECT_EQ(fx.messages.last(), "Dosya Hatası   !!!");
  EXPECT_EQ(fx.names(), kept);

  // A width of 0 means that no exam type has been chosen. The window is already open, so the
  // import must read the width from the state when it runs.
  fx.state.importStudentNoWidth = 0;
  fx.textImport(w, "liste.txt");
  EXPECT_EQ(fx.messages.last(), "Öğrenci aktarımı için önce SBS veya DBS sınav türünü seçiniz.");
  fx.state.importStudentNoWidth = 5;

  // The trigger makes every insert fail after the old rows were due to be deleted. ABORT undoes
  // only the failing statement in SQLite, so the old student is kept only if the deletion is taken
  // back along with the inserts.
  ASSERT_TRUE(fx.exec("dbs.mdb", "CREATE TRIGGER full BEFORE INSERT ON Ogrenci BEGIN "
                                 "SELECT RAISE(ABORT, 'disk dolu'); END"));
  w->import();
  EXPECT_TRUE(fx.messages.last().startsWith("Öğrenciler aktarılamadı.\r"));
  EXPECT_EQ(fx.names(), kept);
  EXPECT_FALSE(fx.messages.shown.contains("Dosya aktarma işlemi sona erdi"));
}

// The three messages and previews come from check() alone; nothing is imported in this test.
TEST(StudentImport, CheckAndPreview) {
  ImportFixture fx;
  transfer* w = fx.open();
  w->check();
  EXPECT_EQ(fx.messages.last(), "Dosya adını giriniz");
  fx.folder.write("bos.txt", "");
  child<QLineEdit>(w, "Text1")->setText("bos.txt");
  w->check();
  EXPECT_EQ(fx.messages.last(), "Dosya bilgi içermemektedir.");

  // The first line is longer than the sample may be: 1000 of its 1200 characters are kept, and the
  // label shows 70 at a time.
  fx.folder.write("uzun.txt", QByteArray(1200, 'x') + "\r\nikinci");
  child<QLineEdit>(w, "Text1")->setText("uzun.txt");
  w->check();
  EXPECT_EQ(w->sampleLine().size(), 1000);
  EXPECT_EQ(child<QScrollBar>(w, "HScroll1")->maximum(), 1000);
  EXPECT_EQ(child<QLabel>(w, "Label2_1")->text().size(), 70);

  fx.folder.write("lf.txt", "abcdefghijklmnopqrstuvwxy\nikinci\n");
  child<QLineEdit>(w, "Text1")->setText("lf.txt");
  w->check();
  EXPECT_EQ(w->sampleLine(), "abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(child<QLabel>(w, "Label2_0")->text(), "1234567890123456789012345");
  // The argument is the column the preview starts from, counted from 1: t is the 20th letter.
  // Column 26 is one past the end of the 25 letters and gives an empty label.
  w->ShowLinePreview(20);  // the preview runs to the end of the line
  EXPECT_EQ(child<QLabel>(w, "Label2_1")->text(), "tuvwxy");
  w->ShowLinePreview(26);
  EXPECT_EQ(child<QLabel>(w, "Label2_1")->text(), "");
}

TEST(StudentImport, LayoutFileRoundTrip) {
  ImportFixture fx;
  {
    // There is no layout file yet, so these are the defaults: empty text columns, and sheet
    // columns 2 to 5.
    transfer* w = fx.open();
    EXPECT_TRUE(child<QRadioButton>(w, "Option1_0")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(w, "Option1_5")->isChecked());
    EXPECT_EQ(child<QLineEdit>(w, "Text2_0")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "Text4_0")->text(), "2");
    EXPECT_EQ(child<QLineEdit>(w, "Text4_3")->text(), "5");
    fx.folder.write("liste.txt", "8A  1      Ece\r\n");
    fx.layout(w, {1, 4, 5, 11, 12, 31});
    fx.textImport(w, "liste.txt");
  }
  // The first window still exists here, so the file is written by check() or import() and not on
  // closing. The first value is the choice between Option1_0 and Option1_1, then come the eight
  // text columns, with empty boxes saved as 0, and the four sheet columns.
  EXPECT_EQ(fx.folder.read("Aktar.ini"),
            " 0\r\n 1\r\n 4\r\n 5\r\n 11\r\n 12\r\n 31\r\n 0\r\n 0\r\n 2\r\n 3\r\n 4\r\n 5\r\n");
  transfer* again = fx.open();
  EXPECT_EQ(child<QLineEdit>(again, "Text2_6")->text(), "0");
  EXPECT_EQ(child<QLineEdit>(again, "Text2_5")->text(), "31");
  fx.folder.write("Aktar.ini", " 1\r\n 1\r\n");  // too short: the sheet columns take 2 to 5
  transfer* third = fx.open();
  EXPECT_TRUE(child<QRadioButton>(third, "Option1_1")->isChecked());
  EXPECT_EQ(child<QLineEdit>(third, "Text4_1")->text(), "3");
}

// A Python list that both workbook writers share. Row 1 is the heading and row 2 lies above the
// first row read. Rows 5 and 7 have no usable number, one missing and one with a fraction, row 6
// is blank and passed over without a word, and the number in row 9 is too long.
const char* kRows = R"(rows = [
  ["No", "Sinif", "Ad", "Soyad"],
  ["", "", "atlanir", ""],
  [123, "8A", "Ece", "Tan"],
  ["00456", "8-B", "Ali ", " Veli"],
  ["", "9K", "Numarasiz", "Biri"],
  ["", "", "", ""],
  [7.5, "9K", "Kesirli", "No"],
  [89, 10, "Şule", "Öztürk"],
  [1234567, "8A", "Uzun", "Numara"],
]
)";

// The parameter is the file ending, which also picks the Python library that writes the workbook.
class SheetImport : public ::testing::TestWithParam<const char*> {};

TEST_P(SheetImport, FromTheThirdRow) {
  ImportFixture fx;
  const QString kind = GetParam();
  // Empty strings are not written, so those cells are missing from the file and do not hold an
  // empty text. The .xlsx also gets a second sheet with a number in row 3, which must not turn up
  // among the students.
  const QString script =
      QString::fromUtf8(kRows) +
      (kind == "xls"
           ? "import xlwt\nb = xlwt.Workbook()\ns = b.add_sheet('Liste')\n"
             "for r, row in enumerate(rows):\n  for c, v in enumerate(row):\n"
             "    if v != '': s.write(r, c, v)\nb.save('Okul.xls')\n"
           : "import openpyxl\nb = openpyxl.Workbook()\ns = b.active\n"
             "for r, row in enumerate(rows):\n  for c, v in enumerate(row):\n"
             "    if v != '': s.cell(row=r + 1, column=c + 1, value=v)\n"
             "b.create_sheet('Ikinci').cell(row=3, column=1, value=999)\n"
             "b.save('Okul.xlsx')\n");
  if (!writeWorkbook(script, fx.folder.path())) GTEST_SKIP() << "no python3 workbook writer";
  transfer* w = fx.open();
  child<QRadioButton>(w, "Option1_1")->click();
  child<QRadioButton>(w, "Option1_4")->click();
  // The disabled box shows Okul.xls for both kinds; the closing message tells which file was read.
  EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), "Okul.xls");
  EXPECT_FALSE(child<QLineEdit>(w, "Text1")->isEnabled());
  EXPECT_TRUE(child<QWidget>(w, "Command1")->isHidden());
  for (int i = 0; i < 4; ++i) child<QLineEdit>(w, QStringLiteral("Text4_%1").arg(i))->setText(QString::number(i + 1));
  w->import();
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_DERNO"), (QStringList{"00123", "00456", "00089"}));
  // The class of the third student is the number 10 and not a text. It has no letter, so its code
  // is "010".
  EXPECT_EQ(fx.column("dbs.mdb", "Ogrenci", "E_Grno"), (QStringList{"801", "802", "010"}));
  EXPECT_EQ(fx.names(), (QStringList{QString("Ece Tan").leftJustified(20),
                                     QString("Ali  Veli").leftJustified(20),
                                     QString("Şule Öztürk").leftJustified(20)}));
  EXPECT_EQ(fx.messages.last(), "Dosya aktarma işlemi sona erdi\rOkunan dosya: Okul." + kind +
                                    "\rNumarası okunamadığı için aktarılmayan satırlar: 5, 7"
                                    "\rNumarası 5 karaktere sığmadığı için aktarılmayan satırlar: 9");
}

// What the percent display is told; `onShown` is told each time the display shows, with how
// many times it has.
struct RecordedProgress : ProgressView {
  // Holds the calls in order: two digits such as "42" for setDigits(4, 2), and "shown" or "hidden"
  // for the panel.
  QStringList calls;
  std::function<void(int times)> onShown;
  void setDigits(int tens, int units) override { calls << QStringLiteral("%1%2").arg(tens).arg(units); }
  // Not recorded, so a change of colour cannot upset the sequences compared below.
  void setPanelColour(const QColor&) override {}
  // The call is recorded before onShown runs, so the first showing is told as 1.
  void setPanelVisible(bool visible) override {
    calls << (visible ? "shown" : "hidden");
    if (visible && onShown) onShown(int(calls.count("shown")));
  }
};

// While the workbook is read, in this process or by the .xls reader, the window's events go on
// (a timer fires) and the percent display follows the read to its end, before the students are
// written under a display of their own, the events going on then too.
TEST_P(SheetImport, EventsAndProgressWhileReadingAndStoring) {
  ImportFixture fx;
  RecordedProgress shown;
  fx.state.progress.view = &shown;
  const QString kind = GetParam();
  ASSERT_TRUE(QFile::copy(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/sound." + kind,
                          fx.folder.file("Okul." + kind)));
  transfer* w = fx.open();
  child<QRadioButton>(w, "Option1_1")->click();
  child<QRadioButton>(w, "Option1_4")->click();
  for (int i = 0; i < 4; ++i) child<QLineEdit>(w, QStringLiteral("Text4_%1").arg(i))->setText(QString::number(i + 1));
  // On a small screen the window stands over the main window's panel: the read shows on a panel
  // of the window's own too.
  w->show();
  auto* own = child<QFrame>(w, "Frame5");
  ASSERT_TRUE(own);
  QStringList atTimer;
  bool ownShown = false;
  // import() does not return until it has ended, so this timer can fire before the checks only if
  // the import lets events run. Otherwise atTimer would stay empty and ownShown false.
  QTimer::singleShot(0, [&] {
    atTimer = shown.calls;
    // The panel's corner is mapped to the window's coordinates, so this asks for the whole panel
    // to lie inside the window and not merely to be shown.
    ownShown = own->isVisible() && w->rect().contains(QRect(own->mapTo(w, QPoint()), own->size()));
  });
  QStringList atStoreTimer;
  shown.onShown = [&](int times) {
    // The second showing belongs to the storing phase. The timer takes its copy of the calls from
    // an event handled within that phase.
    if (times == 2) QTimer::singleShot(0, w, [&] { atStoreTimer = shown.calls; });
  };
  w->import();
  // The digits are set to 00 before the panel shows, so a value left from an earlier run is never
  // seen.
  EXPECT_EQ(atTimer.mid(0, 2), (QStringList{"00", "shown"}));
  EXPECT_FALSE(atTimer.contains("hidden"));
  EXPECT_TRUE(ownShown);
  EXPECT_FALSE(own->isVisible());
  ASSERT_GE(shown.calls.size(), 4);
  const QStringList read = shown.calls.mid(0, shown.calls.indexOf("hidden") + 1);
  EXPECT_EQ(read.mid(0, 2), (QStringList{"00", "shown"}));
  EXPECT_EQ(read.last(), "hidden");
  EXPECT_EQ(shown.calls.count("shown"), 2);
  EXPECT_EQ(atStoreTimer.count("shown"), 2);
  EXPECT_EQ(atStoreTimer.count("hidden"), 1);  // the read's
  // One more call would be only the closing "hidden". More than that proves that the percentage
  // still moved after the events had run.
  EXPECT_GT(shown.calls.size(), atStoreTimer.size() + 1);  // the store's steps after the timer
  EXPECT_EQ(fx.names().size(), 2);
  EXPECT_TRUE(fx.messages.last().startsWith("Dosya aktarma işlemi sona erdi")) << fx.messages.last().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Workbooks, SheetImport, ::testing::Values("xls", "xlsx"));

// Leaving while an .xls is read, or while the students of any list are stored, by the window's
// "Çıkış" or the program's, ends the import at once: the register as it was, even with "Eski
// Bilgiler Silinsin", nothing said, and the window closes once the import has ended. The leave
// comes through the window's events once the phase's display is shown.
TEST(StudentImport, LeavingDuringAReadOrAStoreEndsIt) {
  // The window's own button closes it when the import ends. Setting the leaving flag only stops
  // the import, and the window stays open here.
  const struct {
    const char* what;
    std::function<void(ImportFixture&, transfer*)> leave;
    bool closes;
  } ways[] = {
      {"the window's Çıkış", [](ImportFixture&, transfer* w) { child<QPushButton>(w, "Command3")->click(); }, true},
      {"the program left", [](ImportFixture& fx, transfer*) { fx.state.leaving = true; }, false},
  };
  // A workbook shows the display once for reading and once for storing, while a text list shows it
  // only for storing. The same showing number therefore means another phase for each kind of
  // source.
  const struct {
    const char* what;
    QString file;  // empty: a text list
    int shown;     // the showing of the display at which the import is left
  } phases[] = {{"reading an .xls", "Okul.xls", 1},
                {"storing from an .xls", "Okul.xls", 2},
                {"storing from an .xlsx", "Okul.xlsx", 2},
                {"storing from a text list", "", 1}};
  for (const auto& way : ways)
    for (const auto& phase : phases) {
      SCOPED_TRACE(std::string(way.what) + ", " + phase.what);
      ImportFixture fx;
      RecordedProgress shown;
      fx.state.progress.view = &shown;
      fx.addRows("dbs.mdb", "Ogrenci", {"E_Adi", "E_Grno", "E_DERNO"}, {{"Eski", "801", "00001"}});
      transfer* w = fx.open();
      w->show();
      child<QRadioButton>(w, "Option1_1")->click();
      child<QRadioButton>(w, "Option1_2")->click();
      if (phase.file.isEmpty()) {
        fx.folder.write("liste.txt", studentLine("8A", "123", "Ece") + "\r\n" + studentLine("8B", "456", "Ali"));
        // Option1_1 asks for a surname field as well. Columns 32 to 31 make an empty one, which is
        // allowed, and the whole name stays in columns 12 to 31.
        fx.layout(w, {1, 4, 5, 11, 12, 31, 32, 31});
        child<QLineEdit>(w, "Text1")->setText("liste.txt");
        w->check();
      } else {
        ASSERT_TRUE(QFile::copy(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/sound." + QFileInfo(phase.file).suffix(),
                                fx.folder.file(phase.file)));
        child<QRadioButton>(w, "Option1_4")->click();
        for (int i = 0; i < 4; ++i) child<QLineEdit>(w, QStringLiteral("Text4_%1").arg(i))->setText(QString::number(i + 1));
      }
      shown.onShown = [&](int times) {
        // The leave is put in the event queue and not called here, so it arrives while the import
        // is handling events, as a click would.
        if (times == phase.shown) QTimer::singleShot(0, w, [&] { way.leave(fx, w); });
      };
      // Counted just before the import, so that a message from the preparation is not taken for
      // one of its own.
      const qsizetype said = fx.messages.shown.size();
      w->import();
      EXPECT_EQ(fx.messages.shown.size(), said) << fx.messages.last().toStdString();
      EXPECT_EQ(fx.names(), QStringList{"Eski"});
      EXPECT_EQ(w->isVisible(), !way.closes);
      // After a leave in the reading phase the storing display must not show. In each case the
      // display that was up is hidden again.
      EXPECT_EQ(shown.calls.count("shown"), phase.shown);
      EXPECT_EQ(shown.calls.last(), "hidden");
    }
}

TEST(StudentImport, WorkbookToldByItsBytes) {
  ProgramFolder folder(false);
  // An .xlsx is saved under the .xls name on purpose. It must be read all the same, which shows
  // that the bytes decide and not the ending.
  if (!writeWorkbook("import openpyxl\nb = openpyxl.Workbook()\nb.active['B2'] = 'metin'\n"
                     "b.active['A1'] = 12.5\nb.save('Okul.xls')\n",
                     folder.path()))
    GTEST_SKIP() << "no openpyxl";
  QString error;
  const auto sheet = WorkbookSheet::read(folder.file("Okul.xls"), &error);
  ASSERT_TRUE(sheet) << error.toStdString();
  // cell() counts from 0, so (0, 0) is A1 and (1, 1) is B2. A place outside the used cells gives
  // an empty cell and not an error.
  EXPECT_EQ(sheet->cell(0, 0).kind, WorkbookCell::Kind::Number);
  EXPECT_DOUBLE_EQ(sheet->cell(0, 0).number, 12.5);
  EXPECT_EQ(sheet->cell(1, 1).text, "metin");
  EXPECT_TRUE(sheet->cell(5, 5).isEmpty());
  // This one starts with the four bytes of a zip file but has no archive behind them, so a
  // matching start is not enough.
  folder.write("bozuk.xlsx", "PK\x03\x04 bu bir zip değil");
  EXPECT_FALSE(WorkbookSheet::read(folder.file("bozuk.xlsx"), &error));
  folder.write("metin.xls", "No;Ad\r\n");
  EXPECT_FALSE(WorkbookSheet::read(folder.file("metin.xls"), &error));
  EXPECT_EQ(error, "Dosya bir Excel çalışma kitabı değil.");
}

// A sheet holds 1,048,576 rows and 16,384 columns (XFD): its last cell is read, and a file that
// names a place beyond is damaged.
TEST(StudentImport, WorkbookWithinTheSheetsBounds) {
  ProgramFolder folder(false);
  // One step past the edge is tried in each way a place can be given: the column letters, the row
  // in a cell's name, and the row element's own number for a cell without a name. The 20-digit row
  // would overflow even a 64-bit integer.
  const struct {
    const char* sheetData;
    bool read;
  } cases[] = {
      {R"(<row r="1048576"><c r="XFD1048576" t="inlineStr"><is><t>son</t></is></c></row>)", true},
      {R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", false},
      {R"(<row r="1"><c r="A1048577"><v>1</v></c></row>)", false},
      {R"(<row r="1048577"><c><v>1</v></c></row>)", false},
      {R"(<row r="1"><c r="A99999999999999999999"><v>1</v></c></row>)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheetData);
    if (!writeSheetData(folder.path(), "Okul.xlsx", QString::fromLatin1(c.sheetData)))
      GTEST_SKIP() << "no python3";
    QString error;
    const auto sheet = WorkbookSheet::read(folder.file("Okul.xlsx"), &error);
    ASSERT_EQ(bool(sheet), c.read) << error.toStdString();
    if (sheet) {
      // Only one cell is filled, in the last row, and the count still reaches that row.
      EXPECT_EQ(sheet->rowCount(), WorkbookSheet::kMaxRows);
      EXPECT_EQ(sheet->cell(WorkbookSheet::kMaxRows - 1, WorkbookSheet::kMaxColumns - 1).text, "son");
    } else {
      EXPECT_EQ(error, "Çalışma kitabının ilk sayfası, bir sayfanın alabileceği 1.048.576 satırı "
                       "veya 16.384 sütunu aşıyor.");
    }
  }
}

// Damaged workbooks as a user may be handed them (an entry claiming 3.7 GB, column letters past
// any int, row 2,000,000,000, a directory FreeXL would read past, .xls files on which FreeXL
// reads past its buffers or dies, sheets inflating to 3.5 GiB): the Part's message with the
// reason, no row added, the register kept even with "Eski Bilgiler Silinsin".
TEST(StudentImport, DamagedWorkbooksAddNoRow) {
  const QDir damaged(QStringLiteral(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/damaged"));
  QStringList files;
  for (const QString& name : damaged.entryList(QDir::Files)) files << damaged.filePath(name);
  // An empty or missing folder would leave the loop below without its stored files and the test
  // would pass unnoticed.
  ASSERT_FALSE(files.isEmpty());
  // Sheets inflating to 3.5 GiB of blanks or of small elements, each ended in a moment.
  const QString sheet = "Çalışma kitabının ilk sayfası bozuk: ";
  const QString order = sheet + "satırları veya bir satırın hücreleri sırayla gelmiyor.";
  const QString markup = sheet + "tuttuğu değerlere göre bir Excel dosyasında bulunmayacak kadar çok XML öğesi içeriyor.";
  // unit and head are Python bytes literals: the head is written once and the unit is repeated
  // after it. Repeating row 3 breaks the order of rows, while the <x/> elements follow a good row
  // and so reach the limit on markup.
  const struct {
    QString unit, head, reason;
  } inflating[] = {
      {"b' '", "b''", sheet + "bir hücrenin alabileceğinden çok daha uzun, bölünmemiş bir bölüm içeriyor."},
      {"b'<row r=\"3\"/>'", "b''", order},
      {"b'<row r=\"3\"><c r=\"A3\"><v>1</v></c></row>'", "b''", order},
      {"b'<x/>'", "b'<row r=\"3\"><c r=\"B3\"><v>1</v></c></row>'", markup},
      {"b'<!-- -->'", "b''", markup},
  };
  QHash<QString, QString> reasons;
  ProgramFolder made(false);
  for (const auto& [unit, head, reason] : inflating) {
    // The size of reasons serves as a running number. It grows by one in each round, also when a
    // workbook could not be written, so no name is used twice.
    const QString name = QStringLiteral("inflating-%1.xlsx").arg(reasons.size());
    if (writeInflatingWorkbook(made.path(), name, unit, head)) files << made.file(name);
    else ADD_FAILURE() << "python3 could not write the inflating workbook " << unit.toStdString();
    reasons[made.file(name)] = reason;
  }
  // FreeXL ends its own process on this one.
  reasons[damaged.filePath("workbook-xls-freexl-row-length-segv.xls")] =
      "Excel dosyası okunamadı: okuyucu program dosyayı okurken durdu; dosya bozuk olabilir.";
  for (const QString& path : files) {
    SCOPED_TRACE(path.toStdString());
    ImportFixture fx;
    fx.addRows("dbs.mdb", "Ogrenci", {"E_Adi", "E_Grno", "E_DERNO"}, {{"Eski", "801", "00001"}});
    // ".xlsx" does not end with ".xls", so each file keeps its kind under the name the import
    // looks for.
    ASSERT_TRUE(QFile::copy(path, fx.folder.file(path.endsWith(".xls") ? "Okul.xls" : "Okul.xlsx")));
    transfer* w = fx.open();
    child<QRadioButton>(w, "Option1_1")->click();
    child<QRadioButton>(w, "Option1_2")->click();
    child<QRadioButton>(w, "Option1_4")->click();
    for (int i = 0; i < 4; ++i) child<QLineEdit>(w, QStringLiteral("Text4_%1").arg(i))->setText(QString::number(i + 1));
    w->import();
    // The return at the end of the prefix means that a reason must follow. The exact words are
    // compared only for files with an entry in reasons.
    EXPECT_TRUE(fx.messages.last().startsWith("Dosya Hatası   !!!\r")) << fx.messages.last().toStdString();
    if (reasons.contains(path)) {
      EXPECT_EQ(fx.messages.last(), "Dosya Hatası   !!!\r" + reasons[path]);
    }
    EXPECT_EQ(fx.names(), QStringList{"Eski"});
  }
}

}  // namespace
}  // namespace vemor::test
