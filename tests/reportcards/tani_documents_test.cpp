// The TANI result documents over a small evaluated exam.
#include "card_fixture.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/tani_results_table.h"

namespace vemor::test {
namespace {

class TaniDocuments : public CardFixture {
 protected:
  // Builds the tables of exam 4, whose number ends both table names, and then sets the state the
  // documents read: exam number, title, date, lesson names, question counts and sort index. The
  // ASSERTs leave only this function, so a test that calls it still runs on after a failure here.
  void makeTaniResults() {
    auto db = folder.open("vemor.mdb");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->createTable(taniResultsLayout("vem4")));
    ASSERT_TRUE(CreateTopicResultsTable(*db, "MaddeT4"));
    struct S { const char* name; const char* no; double total; double rank; };
    // The rows go in by name while their ranks are 2, 1 and 3. A document that ignored the sort
    // index would print ALİ first instead of ÇAĞLA.
    const S students[] = {{"ALİ VELİ", "12", 412.5, 2}, {"ÇAĞLA ŞAHİN", "11", 455.25, 1}, {"ZEYNEP ORAL", "13", 300, 3}};
    for (const S& s : students) {
      Table t(*db, "vem4");
      Row r = t.newRow();
      r.set("E_Adi", s.name);
      r.set("E_DERNO", s.no);
      r.set("E_TC", "12345678901");
      r.set("E_KT", "B");
      r.set("E_5D", 7);
      r.set("E_FD", 4);
      r.set("E_SD", 5);
      r.set("E_5PUAN", 81.123456);
      r.set("E_FENPUANT", 120);
      r.set("E_MATPUANT", 61.5);
      r.set("E_TOPPUAN", s.total);
      r.set("der_top", s.rank);
      r.set("DCE5", repeated("ABCD", 35));
      r.set("E_CEV5", repeated("ABcD", 35));
      ASSERT_TRUE(t.add(r));
    }
    Table m(*db, "MaddeT4");
    // Number 12 has two topics, one of them with no questions, number 11 has one, and number 13
    // has none, so the documents meet a full, a short and an empty topic list.
    for (const auto& [no, code, sor, dog] : {std::tuple{"12", "T01", 3, 2}, {"11", "T01", 3, 1}, {"12", "M01", 0, 0}}) {
      Row r = m.newRow();
      r.set("E_DERNO", no);
      r.set("Sec_Kod", code);
      r.set("Sor", sor);
      r.set("Dog", dog);
      r.set("Yan", 0);
      ASSERT_TRUE(m.add(r));
    }
    Table k(*db, "Konular");
    for (const auto& [code, name, lesson] : {std::tuple{"T01", "Sözcükte Anlam", "Türkçe"}, {"M01", "Kümeler", "Matematik"}}) {
      Row r = k.newRow();
      r.set("E_GrNo", code);
      r.set("E_GrAd", name);
      r.set("E_Ders", lesson);
      ASSERT_TRUE(k.add(r));
    }
    state.setExamNo(ExamType::Tani, "4");
    state.examTitle[ExamType::Tani] = "TANI SINAVI";
    state.examDate[ExamType::Tani] = "15.04.2011";
    const char* names[] = {"Türkçe", "Matematik", "Din Kültürü", "Fen ve Teknoloji", "TC İnkılap Tarihi", "Yabancı Dil"};
    // The lesson names are stored from 1 to 6, hence i + 1; document row 3 shows the third of
    // them.
    for (int i = 0; i < 6; ++i) state.values[QStringLiteral("TaniLessonName%1").arg(i + 1)] = QString::fromUtf8(names[i]);
    state.values[taniQuestionCountName(3)] = "10";
    state.values[taniQuestionCountName(4)] = "20";
    state.reportSortIndex = "der_top";
  }
};

TEST_F(TaniDocuments, EachDocumentShowsItsStudentsLessonRowsAndAnswerLines) {
  makeTaniResults();
  struct Case {
    const char* window;
    int pages;
    int lineWidth;
  } cases[] = {{"PreKarneT", 3, 40}, {"PreKarneTA5", 2, 30}, {"PreKarneTDuz", 3, 30}, {"PreKarneTMadde", 3, 30}};
  // Three students give three pages where each has a page, and two for PreKarneTA5. The name check
  // therefore collects over all pages, while the value checks take the first entry of page 0,
  // which is ÇAĞLA's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto form = load(QString::fromLatin1(c.window));
    ASSERT_TRUE(form);
    const ReportPages& pages = *form->pages();
    EXPECT_EQ(pages.count(), c.pages);
    EXPECT_EQ(pages.allTexts("E_Adi"), QStringList({"ÇAĞLA ŞAHİN", "ALİ VELİ", "ZEYNEP ORAL"})) << "sort order";
    EXPECT_EQ(pages.texts(0, "Baslik").value(0), "TANI SINAVI");
    EXPECT_EQ(pages.texts(0, "Tarih").value(0), "15.04.2011");
    // Row 3 is the family 5, row 4 the family F, with their question counts.
    EXPECT_EQ(pages.texts(0, "Ders_3").value(0), "Din Kültürü");
    EXPECT_EQ(pages.texts(0, "Soru_3").value(0), "10");
    EXPECT_EQ(pages.texts(0, "Soru_4").value(0), "20");
    EXPECT_EQ(pages.texts(0, "E_5D").value(0), "7");
    EXPECT_EQ(pages.texts(0, "E_5PUAN").value(0), "81,1235");
    EXPECT_EQ(pages.texts(0, "E_FENPUANT").value(0), "120") << "Toplam Soru";
    EXPECT_EQ(pages.texts(0, "E_MATPUANT").value(0), "61,50") << "Toplam Net";
    // qMin gives the expected length: 35 letters on the 40-letter line of PreKarneT, 30 on the
    // others.
    EXPECT_EQ(pages.texts(0, "Anahtar_3").value(0), repeated("ABCD", qMin(35, c.lineWidth))) << "35 stored, cut at the line";
    EXPECT_EQ(pages.texts(0, "Cevap_3").value(0), repeated("ABcD", qMin(35, c.lineWidth)));
    EXPECT_EQ(pages.texts(0, "Anahtar_1").value(0), "") << "no key stored for the lesson";
  }
}

TEST_F(TaniDocuments, TopicDocumentsListOnlyTheirStudentsTopicsAndThePlainOneItsLabels) {
  makeTaniResults();
  for (const char* window : {"PreKarneTDuz", "PreKarneTMadde"}) {
    SCOPED_TRACE(window);
    const bool plain = window == QLatin1String("PreKarneTDuz");
    auto form = load(QString::fromLatin1(window));
    ASSERT_TRUE(form);
    const ReportPages& pages = *form->pages();
    EXPECT_EQ(pages.texts(0, "Konular.E_GrAd"), QStringList{"Sözcükte Anlam"});
    // ÇAĞLA comes first by rank and has 1 of 3 right, which prints as 33. On the next page ALİ has
    // 2 of 3, printed as 67, and a topic with 0 questions, which prints 0 instead of dividing by
    // zero.
    EXPECT_EQ(pages.texts(0, "Yuzdesi"), QStringList{"33"});
    EXPECT_EQ(pages.texts(1, "Konular.E_GrAd"), QStringList({"Sözcükte Anlam", "Kümeler"}));
    EXPECT_EQ(pages.texts(1, "Yuzdesi"), QStringList({"67", "0"}));
    EXPECT_EQ(pages.texts(1, "Konular.E_Ders"), QStringList({"Türkçe", "Matematik"}));
    EXPECT_TRUE(pages.texts(2, "Konular.E_GrAd").isEmpty());
    // These labels and the booklet belong to the plain document alone, so each must be present
    // exactly when plain is true; Text2 is expected on both.
    for (const char* label : {"Text1", "Text3", "Text4", "E_KT"})
      EXPECT_EQ(!pages.texts(0, label).isEmpty(), plain) << label;
    EXPECT_EQ(pages.texts(0, "Text2").value(0), "TC Kimlik No");
  }
}

}  // namespace
}  // namespace vemor::test

namespace vemor::test {
namespace {

// The plain document's identity block: name, identity number, number and booklet each with
// its label in the left half, the date with its label on the first line of the right half.
TEST_F(TaniDocuments, PlainIdentityBlockKeepsEachValueBesideItsLabel) {
  makeTaniResults();
  auto form = load(QStringLiteral("PreKarneTDuz"));
  ASSERT_TRUE(form);
  const ReportPages& pages = *form->pages();
  // Gives a null rectangle when the object is not on the first page, which the isNull() check in
  // the loop reports under the label's name.
  auto rectOf = [&](const char* name) {
    const QList<const PlacedItem*> found = pages.find(0, QString::fromLatin1(name));
    return found.isEmpty() ? QRect() : found.first()->rect;
  };
  const int rule = rectOf("Line1").left();
  const QRect box = rectOf("Box1");
  // Line1 divides the two halves, so it has to stand right of the box's left edge. If both objects
  // were missing, both edges would be 0 and this would fail too.
  ASSERT_GT(rule, box.left());
  const struct {
    const char* label;
    const char* value;
    bool left;
  } pairs[] = {{"Text1", "E_Adi", true},  {"Text2", "E_TC", true},    {"Text5", "E_DERNO", true},
               {"Text4", "E_KT", true},   {"Text3", "Tarih", false},  {"Toplam_0", "E_FENPUANT", false}};
  for (const auto& p : pairs) {
    const QRect label = rectOf(p.label), value = rectOf(p.value);
    ASSERT_FALSE(label.isNull()) << p.label;
    EXPECT_EQ(label.top(), value.top()) << p.label << " stands on its value's line";
    EXPECT_LT(label.right(), value.left()) << p.label;
    // One edge is enough for each half, since the label is already known to end before its value:
    // on the left the value must end before the rule, on the right the label must start after it.
    if (p.left) EXPECT_LT(value.right(), rule) << p.value;
    else EXPECT_GT(label.left(), rule) << p.label;
  }
  EXPECT_EQ(rectOf("Text3").top(), rectOf("Text1").top()) << "the date on the first line";
}

}  // namespace
}  // namespace vemor::test
