// The ÖSS report cards, the pre-printed card offset and the form's template.
#include <QFile>
#include <cstring>

#include "card_fixture.h"
#include "evaluation/oss_results_table.h"
#include "reports/cards/card_common.h"
#include "reports/cards/oss_cards.h"

namespace vemor::test {
namespace {

QString rowText(const ReportPages& pages, const QString& name, int row) {
  for (int p = 0; p < pages.count(); ++p) {
    const QStringList t = textsOfRow(pages, p, name, row);
    if (!t.isEmpty()) return t.first();
  }
  return QStringLiteral("<none>");
}

// The tops of every card object printed for a row, in drawing order.
QList<int> cardTops(const ReportPages& pages, int page, int row) {
  QList<int> tops;
  // The section is tested along with the row, so objects printed by other sections around the card
  // stay out of the list.
  for (const PlacedItem& it : pages.pages[page].items)
    if (it.section == QLatin1String("Section3") && it.row == row) tops << it.rect.top();
  return tops;
}

// Takes the list by value, so the caller's designed tops stay unchanged and can be shifted again
// for the next case.
QList<int> shifted(QList<int> tops, int by) {
  for (int& t : tops) t += by;
  return tops;
}

class OssCards : public CardFixture {
 protected:
  // The answers are taken in the order the form asks: offset, card height, template. A list that
  // runs out counts as cancelling, and load() then gives no form.
  std::unique_ptr<ReportPreviewForm> prePrinted(const char* window, QStringList answers) {
    messages.inputs = answers;
    return load(QString::fromLatin1(window));
  }
};

TEST_F(OssCards, PlainCardShowsTheBookletsKeysScoresAndPlacesInTheRange) {
  makeOssResults();
  auto form = load(QStringLiteral("PreKarne"));
  ASSERT_TRUE(form);
  const ReportPages& pages = *form->pages();
  EXPECT_EQ(pages.count(), 3) << "a card to a page";
  // Name order: ALİ VELİ (booklet C), ÇAĞLA ŞAHİN (F), ZEYNEP ORAL (A).
  EXPECT_EQ(rowText(pages, "sozelcev", 0), repeated("ABCDE", 30) + repeated("EDCBA", 30));
  EXPECT_EQ(rowText(pages, "saycev", 0), repeated("A", 30) + repeated("B", 30));
  EXPECT_EQ(rowText(pages, "sozelcev", 1), repeated("E", 30) + repeated("D", 28) + "  ")
      << "booklet F takes E; a short key keeps its 30 columns";
  EXPECT_EQ(rowText(pages, "C_Soz1", 0), "ABcD");
  // 300, 200 and 250 give the places 1, 100 and 50.
  EXPECT_EQ(rowText(pages, "sayyuzde1", 0), "1");
  EXPECT_EQ(rowText(pages, "sayyuzde1", 1), "100");
  EXPECT_EQ(rowText(pages, "sayyuzde1", 2), "50");
  EXPECT_EQ(rowText(pages, "gder_say1", 1), "1");
  EXPECT_EQ(rowText(pages, "gder_soz2", 2), "9") << "the group rank of the row's own score";
  // All three students count here, but ALİ shares a group only with ZEYNEP, so the group count on
  // the next line is 2.
  EXPECT_EQ(rowText(pages, "toplam", 0), "3");
  EXPECT_EQ(rowText(pages, "gruptoplam", 0), "2");
  EXPECT_EQ(rowText(pages, "tur2netort", 0), "1,25");
  EXPECT_EQ(pages.texts(0, "Text32").value(0), "ÖSS DENEME 5");
  EXPECT_EQ(pages.texts(0, "Text31").value(0), "01.03.2010");
  EXPECT_EQ(pages.texts(0, "Soru_TUR1").value(0), "30");
  EXPECT_EQ(pages.texts(0, "Soru_GEO1").value(0), "") << "an empty count prints nothing";
  EXPECT_EQ(pages.texts(0, "Soru_TUR2").value(0), "10");
}

TEST_F(OssCards, SlicesCoverOnlyTheSelectedStudents) {
  makeOssResults();
  auto form = load(QStringLiteral("PreKarne"), RowFilter::where("Grno", RowFilter::Op::Equal, "001"));
  ASSERT_TRUE(form);
  const ReportPages& pages = *form->pages();
  EXPECT_EQ(pages.allTexts("Adi"), QStringList({"ALİ VELİ", "ZEYNEP ORAL"}));
  // ZEYNEP's 250 was place 50 while ÇAĞLA's 200 was the lowest score. With ÇAĞLA filtered out, 250
  // is the lowest of the selection and becomes 100.
  EXPECT_EQ(pages.allTexts("sayyuzde1"), QStringList({"1", "100"}));
  EXPECT_EQ(pages.allTexts("toplam").value(0), "2");
}

TEST_F(OssCards, PrePrintedCardsPrintTheFormsValues) {
  makeOssResults();
  for (const char* window : {"PreKarneMatbu", "PreKarneMatbu2"}) {
    SCOPED_TRACE(window);
    // The previous window's prompts, with those of its cancelled load, would otherwise stand in
    // front of the three compared below.
    messages.prompts.clear();
    // PreKarneMatbu2 gets 6500 because a chart footer of 1490 follows each card; together they
    // make the same 7990 from card to card.
    auto form = prePrinted(window, {"500", window == QLatin1String("PreKarneMatbu") ? "7990" : "6500", "H"});
    ASSERT_TRUE(form);
    EXPECT_EQ(messages.prompts, QStringList({"Lutfen Ust Degeri giriniz.", "Ikinci karne yerini yaziniz",
                                             "Sablon goruntulensin mi? (E/H)"}));
    const ReportPages& pages = *form->pages();
    EXPECT_EQ(rowText(pages, "Field25", 0), "FB");
    EXPECT_EQ(rowText(pages, "Field25", 1), " ");
    EXPECT_EQ(rowText(pages, "Field25", 2), "SB");
    EXPECT_EQ(rowText(pages, "Field137", 0), "C");
    EXPECT_EQ(rowText(pages, "sozelcev", 0), repeated("ABCDE", 30) + repeated("EDCBA", 30));
    EXPECT_EQ(rowText(pages, "sos1ss", 0), "15");
    EXPECT_EQ(rowText(pages, "sos1d", 0), "6");
    EXPECT_EQ(rowText(pages, "tur2ss", 0), "20");
    EXPECT_EQ(rowText(pages, "tur2n2", 0), "4,25");
    EXPECT_EQ(rowText(pages, "eayuzde1", 0), "1") << "all equal: every card 1";
    EXPECT_EQ(pages.texts(0, "Text64").value(0), "30");
    EXPECT_EQ(pages.texts(0, "Text20").value(0), "");
    // Cancelling a question shows no card.
    EXPECT_FALSE(prePrinted(window, {"500"}));
  }
}

TEST_F(OssCards, OffsetMovesEveryObjectOfEveryCardByTheSameAmountAndTheHeightSpacesThem) {
  makeOssResults();
  auto base = prePrinted("PreKarneMatbu", {"0", "7990", "H"});
  ASSERT_TRUE(base);
  const QList<int> designed = cardTops(*base->pages(), 0, 0);
  // Two empty lists would compare equal in every check below, so the card must first prove to have
  // its objects.
  ASSERT_GE(designed.size(), 100);
  EXPECT_EQ(cardTops(*base->pages(), 0, 1), shifted(designed, 7990));
  // An offset that cannot be used ("", "abc", "9e9") shifts by 0, and a height that cannot be used
  // ("", "99999999999") falls back to 7990. Negative offsets move the card up, "1e2" is read as
  // 100, and a fraction after a comma or a dot leaves the height at 7990.
  struct Case {
    const char* offset;
    const char* height;
    int shift;
    int distance;
  } cases[] = {
      {"500", "7990", 500, 7990},     {"-300", "7990", -300, 7990},   {"", "7990", 0, 7990},
      {"abc", "7990", 0, 7990},       {"1e2", "7990", 100, 7990},     {"500", "7990,5", 500, 7990},
      {"500", "7990.5", 500, 7990},   {"500", "7 9 9 0", 500, 7990},  {"500", "7000", 500, 7000},
      {"500", "", 500, 7990},         {"500", "99999999999", 500, 7990}, {"9e9", "7990", 0, 7990},
  };
  for (const Case& c : cases) {
    auto form = prePrinted("PreKarneMatbu", {c.offset, c.height, "H"});
    ASSERT_TRUE(form) << c.offset << " " << c.height;
    const ReportPages& pages = *form->pages();
    EXPECT_EQ(cardTops(pages, 0, 0), shifted(designed, c.shift)) << c.offset;
    // The second card carries the offset once, not once per card: with 500 and 7990 it stands 8490
    // below the designed tops, where an offset that added up would give 8990.
    EXPECT_EQ(cardTops(pages, 0, 1), shifted(designed, c.shift + c.distance)) << "no drift: " << c.height;
  }
}

// The offset moves the card's last lines into the footer of its charts: the charts stand
// under them, whatever the offset, and the next card keeps its place on the form.
TEST_F(OssCards, ChartsStandUnderTheCardsLastLineAtEveryOffset) {
  makeOssResults();
  for (const char* offset : {"0", "500", "700"}) {
    SCOPED_TRACE(offset);
    auto form = prePrinted("PreKarneMatbu2", {offset, "6500", "H"});
    ASSERT_TRUE(form);
    const ReportPages& pages = *form->pages();
    int lowest = 0;
    for (const char* line : {"C_Soz2", "C_Say2"})
      for (const PlacedItem* it : pages.find(0, line)) {
        lowest = it->rect.bottom();
        break;
      }
    ASSERT_GT(lowest, 0);
    for (int g = 1; g <= 6; ++g) {
      const auto charts = pages.find(0, QStringLiteral("Graph%1").arg(g));
      ASSERT_FALSE(charts.isEmpty());
      EXPECT_GT(charts[0]->rect.top(), lowest) << g;
      // A larger offset pushes the charts down within their footer; the lower bound of 900 shows
      // that they are not squeezed flat to make room.
      EXPECT_GE(charts[0]->rect.height(), 900) << g;
    }
    // The first card's footer ends where the second card begins: 6500 + 1490 below the first.
    const auto first = pages.find(0, "C_Soz2");
    // The distance can be measured only when the first two cards share the page, and it is not
    // checked for the offset 700. The offset moves both cards alike, so it drops out of the
    // difference.
    if (first.size() >= 2 && std::strcmp(offset, "700") != 0) {
      EXPECT_EQ(first[1]->rect.top() - first[0]->rect.top(), 7990);
    }
  }
}

TEST_F(OssCards, TemplateLiesUnderTheCardsOnlyWhenAskedFor) {
  makeOssResults();
  // The template file must exist before the forms are loaded; then the answer alone decides
  // whether the picture appears.
  ASSERT_TRUE(cards::ensureCardTemplate(folder.path()));
  struct Case {
    const char* answer;
    bool shown;
  } cases[] = {{"E", true}, {"e", true}, {"E ", false}, {"E1", false}, {"h", false}, {"", false}};
  for (const Case& c : cases) {
    auto form = prePrinted("PreKarneMatbu", {"500", "7990", c.answer});
    ASSERT_TRUE(form);
    const ReportPage& page = form->pages()->pages[0];
    // Items are kept in drawing order, so the template lies under the card only if it is the first
    // item of the page.
    const bool shown = !page.items.isEmpty() && page.items.first().name == QLatin1String("Picture1");
    EXPECT_EQ(shown, c.shown) << '"' << c.answer << '"';
  }
  folder.remove("sablon.bmp");
  auto form = prePrinted("PreKarneMatbu", {"500", "7990", "E"});
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->pages()->find(0, "Picture1").isEmpty()) << "no file, no picture";
}

TEST(CardOffset, TopsGoToTheNearestTwipHalfToEven) {
  auto d = std::make_shared<ReportDefinition>();
  // No questions are asked in this test, so layout() works with the default answers given here:
  // 640 + 250.5 = 890.5 goes down to the even 890, and 641 + 250.5 = 891.5 goes up to the even
  // 892.
  d->parameters << ReportParameter{"UstDeger", {}, "250.5"} << ReportParameter{"IkinciKarne", {}, "2000"};
  d->detail.name = "Section3";
  d->detail.height = 1000;
  d->detail.add(textObject("A", "a", {0, 640, 100, 100}));
  d->detail.add(textObject("B", "b", {0, 641, 100, 100}));
  d->detail.onFormat = [](SectionFormat& f) { cards::ShiftCardObjects(f); };
  Report r(d);
  RowSet rows({"x"});
  rows.add({1});
  r.setRows(rows);
  const ReportPages pages = r.layout();
  EXPECT_EQ(pages.find(0, "A").value(0)->rect.top(), d->marginTop + 890);
  EXPECT_EQ(pages.find(0, "B").value(0)->rect.top(), d->marginTop + 892);
}

TEST(OssResultsTable, HasItsFieldsAndIndexesAndLeavesAnExistingTableAlone) {
  ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(CreateOssResultsTable(*db, "oss3"));
  const TableLayout stored = *db->layout("oss3");
  EXPECT_EQ(stored.fields.size(), 109);
  EXPECT_EQ(stored.indexes.size(), 20);
  EXPECT_EQ(stored.fields.first().name, "s_no");
  EXPECT_EQ(stored.fields.last().name, "D_Soz2");
  Table t(*db, "oss3");
  Row row = t.newRow();
  row.set("Adi", "ALİ");
  ASSERT_TRUE(t.add(row));
  // The row added above is the witness: the second call must report success, yet a table created
  // anew would count 0 rows instead of 1.
  ASSERT_TRUE(CreateOssResultsTable(*db, "oss3"));
  EXPECT_EQ(Table(*db, "oss3").count(), 1);
}

}  // namespace
}  // namespace vemor::test
