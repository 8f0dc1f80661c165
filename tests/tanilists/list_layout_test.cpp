// The TANI lists laid out on a small evaluated exam.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include "report_engine/report_painter.h"
#include "reports/preview_windows.h"
#include "reports/tani/tani_list_definitions.h"
#include "tani_lists_fixture.h"

namespace vemor {
namespace {

using test::TaniListsTest;

// Opens the TANI lists over five evaluated students and compares the text of the laid-out items,
// found by page index and field name, with expected values. A test puts sort index, caption and
// list type into the shared state with order(), changes the lesson or ID column choice where
// needed, then calls open(). The pages are built from the state as it stands at that moment, so a
// change has to come before its open(). Texts are compared in print order, which checks content
// and row order together. The last tests cover an exam without results and a PDF read back through
// command-line tools.
QStringList column(const ReportPages& pages, int page, const QString& name) { return pages.texts(page, name); }

// The count comes in as text, the answered sum as a number. 15 correct and 7 wrong out of 20 would
// give -2 and is held at 0. A leading blank still reads as 20, while an empty text or letters
// count as 0 questions, which leaves 0 blanks.
TEST(TaniBlankCount, QuestionCountLessCorrectAndWrongNeverBelowZero) {
  struct Case {
    QString count;
    double answered;
    QString blank;
  } cases[] = {
      {"20", 12 + 5, "3"}, {"20", 15 + 7, "0"}, {"", 5, "0"},    {" 20", 0, "20"},
      {"abc", 0, "0"},     {"10", 4 + 4, "2"},  {"20", 0 + 3, "17"},  // a missing correct count is 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(taniBlankCount(c.count, c.answered), c.blank) << c.count.toStdString() << " " << c.answered;
}

// The lists below are parallel columns in name order: the first entry of each belongs to student
// 105, the second to 101, and so on. A new student in the fixture shifts all of them and the
// average.
TEST_F(TaniListsTest, OneLessonListPrintsItsHeaderRowsBlanksAndAverage) {
  order("E_Adi", "Adı Soyadı");
  state.taniListLesson = "Türkçe";
  const auto pages = open("PreListeT1");
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->count(), 1);
  EXPECT_EQ(pages->orientation, PaperOrientation::Portrait);
  EXPECT_EQ(column(*pages, 0, "Baslik"), QStringList{"Özel Işık Dershanesi"});
  EXPECT_EQ(column(*pages, 0, "SinavMetni"), QStringList{"12.05.2010 tarihinde yapılan 7 numaralı sınav"});
  EXPECT_EQ(column(*pages, 0, "Siralama"), QStringList{"Adı Soyadı"});
  EXPECT_EQ(column(*pages, 0, "DersAdi"), QStringList{"Türkçe"});
  EXPECT_EQ(column(*pages, 0, "SoruSayisi"), QStringList{"20"});
  EXPECT_EQ(column(*pages, 0, "E_DERNO"), QStringList({"105", "101", "103", "102", "104"}));
  EXPECT_EQ(column(*pages, 0, "E_TC").size(), 5) << "the TC column is always there";
  EXPECT_EQ(column(*pages, 0, "RecordNumber"), QStringList({"1", "2", "3", "4", "5"}));
  // Worked out against the 20 questions of the lesson. Student 101 has 15 correct and 7 wrong, 22
  // in all, so the second row shows 0 and not -2.
  EXPECT_EQ(column(*pages, 0, "Bos"), QStringList({"3", "0", "1", "10", "17"}));
  // Ranks go by score and not by row: 95,00 is rank 1 in the third row, 40,00 is rank 5 in the
  // last.
  EXPECT_EQ(column(*pages, 0, "der_tur"), QStringList({"2", "3", "1", "4", "5"}));
  EXPECT_EQ(column(*pages, 0, "E_TURPUAN"), QStringList({"80,00", "75,00", "95,00", "60,00", "40,00"}));
  // (80 + 75 + 95 + 60 + 40) / 5 = 70.
  EXPECT_EQ(column(*pages, 0, "PuanOrt"), QStringList{"70,00"});
  EXPECT_TRUE(pages->find(0, "BosSayi").isEmpty()) << "the correct-plus-wrong sum stays hidden";
  EXPECT_TRUE(pages->find(0, "Picture1").isEmpty()) << "no logo with the setting off";

  // An empty question count: every blank cell shows 0.
  state.values[taniQuestionCountName(1)] = QString();
  // Pages that are already laid out keep their texts, so the list is opened again to pick up the
  // changed count.
  const auto empty = open("PreListeT1");
  ASSERT_TRUE(empty);
  EXPECT_EQ(column(*empty, 0, "Bos"), QStringList({"0", "0", "0", "0", "0"}));
}

// der_tur runs by rank, so the scores 95, 80, 75, 60 and 40 give 103, 105, 101, 102, 104. GrupTur
// and Kurum2 sort by a key first: the three students of 10A by rank and then the two of 9A; the
// three of K1 by name and then the two of K2.
TEST_F(TaniListsTest, RowsComeInTheOrderOfTheSortIndex) {
  struct Case {
    QString index;
    QStringList numbers;
  } cases[] = {
      {"E_Adi", {"105", "101", "103", "102", "104"}},   {"E_DERNO", {"101", "102", "103", "104", "105"}},
      {"der_tur", {"103", "105", "101", "102", "104"}}, {"E_TC", {"101", "102", "105", "104", "103"}},
      {"GrupTur", {"105", "101", "102", "103", "104"}}, {"Kurum2", {"101", "103", "104", "105", "102"}},
  };
  for (const Case& c : cases) {
    // The caption is a dummy, because the row order has to follow from the index alone.
    order(c.index, "x");
    const auto pages = open("PreListeT1");
    ASSERT_TRUE(pages) << c.index.toStdString();
    EXPECT_EQ(pages->allTexts("E_DERNO"), c.numbers) << c.index.toStdString();
  }
}

// The second case uses the plain name index, which knows nothing of groups, and must still come
// out grouped. By name the students run 105, 101, 103, 102, 104; pulling 10A together leaves 105,
// 101, 102 for the first page and 103, 104 for the second, the same as by rank.
TEST_F(TaniListsTest, ListByGroupPrintsEachGroupOnItsPagesWithItsAverage) {
  struct Case {
    QString index;
    QStringList first, second;
  } cases[] = {
      {"GrupTur", {"105", "101", "102"}, {"103", "104"}},
      {"E_Adi", {"105", "101", "102"}, {"103", "104"}},  // groups ascending even so
  };
  for (const Case& c : cases) {
    order(c.index, "Puan (Grup)", 1);
    const auto pages = open("PreListeT1G");
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->count(), 2) << c.index.toStdString();
    EXPECT_EQ(column(*pages, 0, "E_Grno"), QStringList{"10A"}) << "10A sorts before 9A as text";
    EXPECT_EQ(column(*pages, 0, "GrupAdi"), QStringList{"6-A"});
    EXPECT_EQ(column(*pages, 0, "E_DERNO"), c.first);
    EXPECT_EQ(column(*pages, 0, "RecordNumber"), QStringList({"1", "2", "3"}));
    // (80 + 75 + 60) / 3 = 71.666..., rounded to two decimals.
    EXPECT_EQ(column(*pages, 0, "PuanOrt"), QStringList{"71,67"});
    EXPECT_EQ(column(*pages, 1, "E_Grno"), QStringList{"9A"});
    EXPECT_EQ(column(*pages, 1, "E_DERNO"), c.second);
    // Row numbers run on from the page before and do not start again with the group.
    EXPECT_EQ(column(*pages, 1, "RecordNumber"), QStringList({"4", "5"}));
    EXPECT_EQ(column(*pages, 1, "der_tur"), QStringList({"1", "5"})) << "ranks over the whole exam";
    EXPECT_EQ(column(*pages, 1, "PuanOrt"), QStringList{"67,50"});
    EXPECT_EQ(pages->allTexts("PageNumber"), QStringList({"1", "2"}));
    EXPECT_EQ(pages->allTexts("PuanOrt").size(), 2) << "no average over the whole exam";
  }
}

// The label Erkekler comes up twice within 10A, on the first and third page, so group and label
// together do not identify a block. With one student on each page, the average is that student's
// own score and the row number equals the page number.
TEST_F(TaniListsTest, ListByGroupAndGenderPrintsEveryGenderBlockOnItsOwnPage) {
  order("GrupTur", "Cinsiyet", 2);
  const auto pages = open("PreListeT1GC");
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->count(), 5);
  // The four arrays are parallel and indexed by page, so a change in the fixture's groups or
  // genders has to be carried through all of them.
  const char* labels[] = {"Erkekler", "Kızlar", "Erkekler", "Kızlar", "Erkekler"};
  const char* numbers[] = {"102", "105", "101", "103", "104"};
  const char* groups[] = {"10A", "10A", "10A", "9A", "9A"};
  const char* averages[] = {"60,00", "80,00", "75,00", "95,00", "40,00"};
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(column(*pages, p, "Cinsiyeti"), QStringList{QString::fromUtf8(labels[p])}) << p;
    EXPECT_EQ(column(*pages, p, "E_DERNO"), QStringList{numbers[p]}) << p;
    EXPECT_EQ(column(*pages, p, "E_Grno"), QStringList{groups[p]}) << p;
    EXPECT_EQ(column(*pages, p, "PuanOrt"), QStringList{averages[p]}) << p;
    EXPECT_EQ(column(*pages, p, "RecordNumber"), QStringList{QString::number(p + 1)}) << p;
    EXPECT_EQ(column(*pages, p, "Siralama"), QStringList{"Cinsiyet"}) << p;
  }
}

// Both runs use the same sort index. The choice of ID column changes the heading and the field
// that is printed, but must leave the row order alone.
TEST_F(TaniListsTest, SeveralLessonListsShowOneIdColumnUnderItsHeading) {
  const auto all = students();
  for (int studentNo : {1, 0}) {
    state.idColumnIsStudentNo = studentNo;
    order("E_DERNO", "Öğrenci No");
    const auto pages = open("PreListe2T");
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->orientation, PaperOrientation::Landscape);
    EXPECT_EQ(column(*pages, 0, "KimlikBaslik"), QStringList{studentNo ? "Öğrenci No" : "TC Kimlik No"});
    const QStringList numbers = pages->allTexts("E_DERNO"), tcs = pages->allTexts("E_TC");
    // The TC numbers are not ascending because the rows stay in student-number order: 103 has
    // 55555555555 and comes before 104 with 44444444444.
    EXPECT_EQ(studentNo ? numbers : tcs, studentNo ? QStringList({"101", "102", "103", "104", "105"})
                                                   : QStringList({"11111111111", "22222222222", "55555555555",
                                                                  "44444444444", "33333333333"}));
    EXPECT_TRUE((studentNo ? tcs : numbers).isEmpty()) << "a row never shows both";
    EXPECT_EQ(column(*pages, 0, "DersAdi3"), QStringList{"Din Kültürü"});
    EXPECT_EQ(column(*pages, 0, "SoruSayisi3"), QStringList{"10"});
    // Each block's blanks against its own count, rows in student-number order.
    const int counts[] = {20, 20, 10};
    // The expected blanks are computed from the fixture's answers with the same floor at 0. For
    // 101 in the first block that is 20 - 15 - 7 = -2, hence 0.
    for (int b = 0; b < 3; ++b) {
      QStringList expected;
      // Having the numbers in the outer loop puts the expected values in printed order, whatever
      // order students() returns.
      for (const char* no : {"101", "102", "103", "104", "105"})
        for (const auto& s : all)
          if (s.no == no)
            expected << QString::number(qMax(0.0, counts[b] - s.correct[b].toDouble() - s.wrong[b].toDouble()));
      EXPECT_EQ(pages->allTexts(QStringLiteral("Bos%1").arg(b + 1)), expected) << b;
    }
    EXPECT_EQ(column(*pages, 0, "PuanOrt"), QStringList{"70,00"});
    EXPECT_TRUE(pages->allTexts("E_TN").isEmpty()) << "no net column";
  }
}

// A block number is a position on the sheet and not a lesson number. PreListe3T starts with the
// fourth lesson, and PreListeT leaves out the third, so its block 3 is Fen Bilimleri. The score
// fields are named after the lesson instead, which is what shows that a block got the right data.
TEST_F(TaniListsTest, BlocksOfTheWideListsBelongToTheirLessons) {
  order("E_DERNO", "Öğrenci No");
  struct Case {
    QString window;
    QStringList names, counts, scoreFields;
  } cases[] = {
      {"PreListe3T", {"Fen Bilimleri", "İnkılap Tarihi", ""}, {"20", "10", ""}, {"E_FENPUAN", "E_SOSPUAN", "E_6PUAN"}},
      {"PreListeT", {"Türkçe", "Matematik", "Fen Bilimleri", "İnkılap Tarihi"}, {"20", "20", "20", "10"},
       {"E_TURPUAN", "E_MATPUAN", "E_FENPUAN", "E_SOSPUAN"}},
      {"PreListeT11", {"Türkçe", "Matematik", "Din Kültürü", "Fen Bilimleri", "İnkılap Tarihi", ""},
       {"20", "20", "10", "20", "10", ""}, {"E_TURPUAN", "E_MATPUAN", "E_5PUAN", "E_FENPUAN", "E_SOSPUAN", "E_6PUAN"}},
  };
  for (const Case& c : cases) {
    const auto pages = open(c.window);
    ASSERT_TRUE(pages) << c.window.toStdString();
    // One index serves names, counts and scoreFields, so the three lists of a case need the same
    // length.
    for (int b = 0; b < c.names.size(); ++b) {
      const QString n = QString::number(b + 1);
      // An empty expected text means the heading item is placed but has no text. A list without
      // that item would give no entry at all and fail here.
      EXPECT_EQ(column(*pages, 0, "DersAdi" + n), QStringList{c.names[b]}) << c.window.toStdString() << b;
      EXPECT_EQ(column(*pages, 0, "SoruSayisi" + n), QStringList{c.counts[b]}) << c.window.toStdString() << b;
      // The block's score column stands right of the one before.
      const auto here = pages->find(0, c.scoreFields[b]);
      // Stops the test before first() is called on an empty list. The next block relies on this
      // too when it looks back at this one.
      ASSERT_EQ(here.size(), 5) << c.window.toStdString() << b;
      if (b > 0) {
        EXPECT_GT(here.first()->rect.left(), pages->find(0, c.scoreFields[b - 1]).first()->rect.left());
      }
    }
  }
  // A lesson without a question count: every blank of its block is 0.
  const auto pages = open("PreListe3T");
  ASSERT_TRUE(pages);
  // The third block of this list is the lesson whose heading and question count were both empty
  // above.
  EXPECT_EQ(pages->allTexts("Bos3"), QStringList({"0", "0", "0", "0", "0"}));
  // The all-lesson lists: total score with four decimals, no blank columns.
  const auto all = open("PreListeT11");
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->allTexts("Bos1").isEmpty());
  // Anchored at both ends: 356,2500 fits, while two decimals, a decimal point or a thousands
  // separator do not.
  const QRegularExpression four(QStringLiteral("^\\d+,\\d{4}$"));
  for (const QString& osp : all->allTexts("E_TOPPUAN")) EXPECT_TRUE(four.match(osp).hasMatch()) << osp.toStdString();
}

TEST_F(TaniListsTest, AllLessonListsAverageEveryLessonPerGroupOrInstitution) {
  const auto all = students();
  // Expected average of one lesson over the given students. The lesson counts from 0, and the list
  // must not be empty because its size is the divisor.
  auto mean = [&all](int lesson, const QStringList& numbers) {
    double sum = 0;
    for (const auto& s : all)
      if (numbers.contains(s.no)) sum += s.score[lesson];
    return formatNumber(sum / numbers.size(), {2, false});
  };
  // In lesson order, so that k picks the average field and the matching score in mean() alike.
  const char* averages[] = {"PuanOrt", "PuanOrtM", "PuanOrt5", "PuanOrtF", "PuanOrtS", "PuanOrt6"};
  struct Case {
    QString window, index, caption, label, keyField;
    QStringList keys;
    // Where exact is false the numbers must be written in ascending order, since the printed ones
    // are sorted before they are compared.
    QList<QStringList> rows;
    bool exact;  // in this order, else as a set
  } cases[] = {
      {"PreListeTGrup", "GrupTop", "Puan (Grup)", "GRUP :", "E_Grno", {"10A", "9A"},
       {{"101", "102", "105"}, {"103", "104"}}, false},
      {"PreListeTKurum", "Kurum2", "Adı Soyadı", "KURUM KODU  :", "E_Kurum", {"K1", "K2"},
       {{"101", "103", "104"}, {"105", "102"}}, true},
  };
  for (const Case& c : cases) {
    order(c.index, c.caption, 1);
    const auto pages = open(c.window);
    ASSERT_TRUE(pages) << c.window.toStdString();
    ASSERT_EQ(pages->count(), 2) << c.window.toStdString();
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(column(*pages, p, "Text8"), QStringList{c.label});
      EXPECT_EQ(column(*pages, p, c.keyField), QStringList{c.keys[p]});
      QStringList shown;
      // Rows are recognised by name and turned into student numbers, which needs names that are
      // unique and printed in full. A name that matches no student adds nothing, and the list then
      // comes out too short.
      for (const PlacedItem* it : pages->find(p, "E_Adi"))
        for (const auto& s : all)
          if (s.name == it->text) shown << s.no;
      QStringList members = shown;
      if (!c.exact) members.sort();
      EXPECT_EQ(members, c.rows[p]) << c.window.toStdString() << p;
      // The averages are checked against the students found on this page, so an average taken over
      // the whole exam would fail.
      for (int k = 0; k < 6; ++k)
        EXPECT_EQ(column(*pages, p, averages[k]), QStringList{mean(k, shown)}) << c.window.toStdString() << p << k;
    }
    EXPECT_EQ(pages->allTexts("RecordNumber"), QStringList({"1", "2", "3", "4", "5"}));
  }
}

TEST_F(TaniListsTest, EveryListLoadsInItsOrientationWithTheLogo) {
  QImage logo(40, 40, QImage::Format_RGB32);
  logo.fill(Qt::red);
  // The picture takes both the file in the fixture's folder and the setting below; the one-lesson
  // test checks that no picture is placed with the setting off.
  ASSERT_TRUE(logo.save(folder.file("logo.bmp"), "BMP"));
  state.settings.showLogo = true;
  int lists = 0;
  for (const PreviewDescriptor& d : previewWindows()) {
    if (!d.window.startsWith("PreListe") || d.resultsPrefix != "vem") continue;  // the TANI lists
    ++lists;
    order("GrupTop", "Puan (Grup)", 1);
    // Cleared for each list, so that a message is reported against the list that caused it.
    messages.clear();
    const auto pages = open(d.window);
    ASSERT_TRUE(pages) << d.window.toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << d.window.toStdString();
    EXPECT_EQ(pages->recordCount, 5) << d.window.toStdString();
    // One digit with an optional G or GC marks a one-lesson list: PreListeT5G matches. PreListeT11
    // has two digits, and PreListeTGC and PreListe2T have no digit after the T, so they count as
    // wide.
    const bool oneLesson = QRegularExpression(QStringLiteral("^PreListeT\\d(G|GC)?$")).match(d.window).hasMatch();
    EXPECT_EQ(pages->orientation, oneLesson ? PaperOrientation::Portrait : PaperOrientation::Landscape)
        << d.window.toStdString();
    EXPECT_EQ(d.orientation, pages->orientation) << d.window.toStdString() << ": prints as it shows";
    for (int p = 0; p < pages->count(); ++p)
      EXPECT_EQ(pages->find(p, "Picture1").size(), 1) << d.window.toStdString() << " page " << p;
  }
  // Guards the filter above: if no window passed it, the loop would check nothing and still
  // succeed. The number has to change when a list is added or removed.
  EXPECT_EQ(lists, 28);
}

// Exam 8 has no results here. Opening must then yield no pages at all and exactly one message.
TEST_F(TaniListsTest, NeverEvaluatedExamGivesTheMessageAndNoPages) {
  state.setExamNo(ExamType::Tani, "8");
  order("E_Adi", "Adı Soyadı");
  EXPECT_FALSE(open("PreListeTGrup"));
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
}

// Returns what the program printed, or an empty text if it cannot start, takes longer than 30
// seconds or ends with an error code. A machine without the PDF tools therefore fails the checks
// below instead of skipping them.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(TaniListsTest, AWideListWritesToPdfWithItsTurkishText) {
  order("GrupTop", "Puan (Grup)", 1);
  const auto pages = open("PreListeTGrup");
  ASSERT_TRUE(pages);
  const QString path = folder.file("liste.pdf");
  QString error;
  ASSERT_TRUE(writeReportPdf(*pages, path, &error)) << error.toStdString();
  const QString info = run("pdfinfo", {path});
  // One page for each of the two groups. The word boundary keeps 20 or more pages from passing as
  // 2.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
  // The final dash sends the text to standard output, where run() collects it.
  const QString text = run("pdftotext", {"-layout", path, "-"});
  // A name with Ç, ğ and Ş shows that the letters can be read back as text and are not merely
  // drawn. The failure message is cut to 600 characters.
  EXPECT_TRUE(text.contains("Çağla Şahin")) << text.left(600).toStdString();
  EXPECT_EQ(text.count("ORTALAMALAR"), 2);
}

}  // namespace
}  // namespace vemor
