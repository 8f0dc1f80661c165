/*
 * Checks the ÇDDÖ result list, first as laid-out pages and then through the report command of the
 * questionnaire window. The exam number stored under test index 4 picks the result table, so "3"
 * leads to reh3. Rows are written straight into that table, so no answer sheet is scored here.
 */
#include "guidance_fixture.h"

#include <QFontMetricsF>

#include "guidance/frmABKO.h"
#include "report_engine/report_pages.h"
#include "reports/ReportPreviewForm.h"
#include "reports/preview_windows.h"

using namespace vemor;
using namespace vemor::test;

namespace {

struct ListFixture : GuidanceFixture {
  // Returns the pages by value because the form ends with this call. An unknown window, a failed
  // load and a load without pages all give nullopt; the recorded message tells a refusal apart.
  std::optional<ReportPages> open() {
    const PreviewDescriptor* d = findPreviewWindow("PreListeDReh");
    if (!d) return std::nullopt;
    ReportPreviewForm form(state, *d);
    if (!form.load() || !form.pages()) return std::nullopt;
    return *form.pages();
  }
  void add(const QString& table, const QString& name, const QString& group, const QString& no,
           const QString& comment) {
    Table t(*rehber, table);
    Row r = t.newRow();
    r.set("s_no", "1");
    r.set("Adi", name);
    r.set("Grno", group);
    r.set("DERNO", no);
    // Scores run from 1 for A to 7 for G, which is why GPUAN is expected as "7". The caller's
    // comment lands in C only (c == 2); the others get texts such as "A yorumu".
    for (int c = 0; c < 7; ++c) {
      const QString l(QChar(u'A' + c));
      r.set(l + "PUAN", c + 1);
      r.set(l + "Yorum", c == 2 ? comment : l + " yorumu");
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(t.add(r));
  }
};

}  // namespace

// The ÇDDÖ list of the current ÇDDÖ test: students by group and number, the seven captions,
// scores and comments; a long comment wraps in a box that holds it, above the next caption.
TEST(StudyBehaviourList, ListsTheCurrentTestByGroupAndNumber) {
  ListFixture f;
  f.state.guidanceExamNo[4] = "3";
  EXPECT_FALSE(f.open());
  EXPECT_EQ(f.messages.last(), kNotEvaluatedMessage);

  ASSERT_TRUE(CreateCddoResultsTable(*f.rehber, "reh3"));
  const QString longComment = QString("Uzun bir yorum metni, satırlara bölünmesi gereken. ").repeated(12);
  // The rows go in out of order: 09A/00007 must come before 10B/00001 and 10B/00002, which neither
  // insertion order, number nor name alone would give.
  f.add("reh3", "ZEKİ", "10B", "00002", "kısa");
  f.add("reh3", "AYŞE", "10B", "00001", longComment);
  f.add("reh3", "BORA", "09A", "00007", "kısa");
  const auto pages = f.open();
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->texts(0, "Text19"), QStringList{"Çalışma Davranışını Değerlendirme Ölçeği"});
  QStringList names;
  for (const QString& n : pages->allTexts("Adi")) names << n.trimmed();
  EXPECT_EQ(names, QStringList({"BORA", "AYŞE", "ZEKİ"}));
  EXPECT_EQ(pages->allTexts("KategoriA").value(0), "A - Çalışmaya başlamak ve sürdürmek ");
  EXPECT_EQ(pages->allTexts("KategoriG").value(0), "G - Sınavlara hazırlanmak ve sınava girmek");
  EXPECT_EQ(pages->allTexts("GPUAN").value(0), "7");
  EXPECT_EQ(pages->allTexts("AYorum").value(0), "A yorumu");

  // AYŞE's long C comment: wrapped, tall enough for its lines, and D's caption below it.
  const PlacedItem* comment = nullptr;
  const PlacedItem* nextCaption = nullptr;
  // Every student has a D caption, so it is matched by row, and only on the comment's own page. If
  // it were placed on another page, nextCaption would stay null and the ASSERT below would stop
  // the test.
  for (int p = 0; p < pages->count(); ++p)
    for (const PlacedItem* it : pages->find(p, "CYorum"))
      if (it->text == longComment) {
        comment = it;
        for (const PlacedItem* d : pages->find(p, "KategoriD"))
          if (d->row == it->row) nextCaption = d;
      }
  ASSERT_TRUE(comment);
  ASSERT_TRUE(nextCaption);
  EXPECT_TRUE(comment->wordWrap);
  // The height of 1e7 is practically unlimited, so only the box width decides the wrapping and the
  // result is the height the text needs.
  const QRectF needed = QFontMetricsF(comment->font).boundingRect(
      QRectF(0, 0, comment->rect.width(), 1e7), Qt::TextWordWrap, comment->text);
  EXPECT_GE(comment->rect.height(), needed.height());
  EXPECT_GT(comment->rect.height(), 3 * comment->font.pixelSize());
  EXPECT_GE(nextCaption->rect.top(), comment->rect.bottom());
}

// "&Rapor" of the ÇDDÖ questionnaire window opens the list; before an evaluation it says so.
TEST(StudyBehaviourList, ReportCommandOfTheCddoWindow) {
  ListFixture f;
  f.state.guidanceTestIndex = 4;
  // No reh9 table is created, so the command has nothing to list.
  f.state.guidanceExamNo[4] = "9";
  frmABKO w(f.state, nullptr);
  ASSERT_TRUE(w.loaded());
  w.showReport();
  EXPECT_EQ(f.messages.shown, QStringList{kNotEvaluatedMessage});
}
