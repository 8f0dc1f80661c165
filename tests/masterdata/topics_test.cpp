/*
 * Drives the topic entry windows through their own widgets and checks what reaches the database.
 * The fixture sets the exam number and creates that exam's topic map; a test then lays in
 * catalogue rows, opens a window, picks topics by code, clicks Image8 to save and reads the map's
 * columns back through a separate connection. A stored topic has three forms the tests tell apart:
 * null for a column no save has touched, a single blank for a question saved without a topic, and
 * otherwise the topic's code.
 */
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include "data/schema.h"
#include "exams/topic_maps.h"
#include "masterdata/TopicEntryForm.h"
#include "masterdata/masterdata_fixture.h"

namespace vemor::test {
namespace {

// The event is sent straight to the widget, so its focus handling runs at once and does not depend
// on the platform giving the test window real focus. The application's focus widget does not
// change.
void focusIn(QWidget* w) {
  QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w, &e);
}

// setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so the signal
// is emitted by hand. A missing code fails the test but only leaves this helper: the caller runs
// on.
void choose(QComboBox* c, const QString& code) {
  const int i = c->findData(code);
  ASSERT_GE(i, 0) << code.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// A list with nothing selected gives an empty string, which the tests compare with "" to mean no
// topic.
QString code(QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }

// The map must exist before a window is opened on it. It is created under the trimmed number,
// while the state keeps the number as given, blanks included.
struct TopicFixture : MasterFixture {
  explicit TopicFixture(ExamType type, const QString& no = "12") {
    state.setExamNo(type, no);
    auto db = folder.open(type == ExamType::Dbs ? "dbs.mdb" : "vemor.mdb");
    createTopicMap(*db, type, no.trimmed());
  }
  // The number is fixed at 12, so a fixture built with a number that does not trim to 12 would
  // look up a different map from the one it created.
  QString map(ExamType type) const { return topicMapName(type, "12"); }
};

const QStringList kCatalogueFields{"E_GrNo", "E_GrAd", "E_Ders"};

// The catalogue holds a padded name, one name under two subjects (codes 3 and 4) and a name with
// an apostrophe, so a lookup by name alone would store a wrong code.
TEST(TopicEntry, TaniRoundTripStoresCodes) {
  TopicFixture fx(ExamType::Tani);
  fx.addRows("vemor.mdb", "Konular", kCatalogueFields,
             {{"1", "Sözcük", "Türkçe"}, {"2", "Cümle     ", "Türkçe"}, {"3", "Ortak", "Türkçe"},
              {"4", "Ortak", "Matematik"}, {"5", "O'nun", "Matematik"}, {"6", "Başka", "Sosyal"}});
  auto* w = new KonuGiris(fx.state);
  w->show();
  EXPECT_EQ(w->subjectList()->currentText(), "Türkçe");
  EXPECT_EQ(w->bookletList()->currentText(), "A");
  QComboBox* q1 = w->topicList(0);
  QStringList names;
  for (int i = 0; i < q1->count(); ++i) names << q1->itemText(i);
  EXPECT_EQ(names, (QStringList{"Cümle", "Ortak", "Sözcük"}));  // trimmed, sorted, one subject
  EXPECT_TRUE(child<QWidget>(w, "Image8")->isHidden());

  choose(q1, "2");
  EXPECT_FALSE(child<QWidget>(w, "Image8")->isHidden());
  focusIn(w->topicList(1));  // the previous question's topic on entry
  EXPECT_EQ(code(w->topicList(1)), "2");
  choose(w->topicList(1), "3");
  click(w, "Image8");
  EXPECT_EQ(child<QLabel>(w, "Label4")->text(), "Kaydedildi");
  EXPECT_TRUE(child<QWidget>(w, "Image8")->isHidden());
  QStringList turA = fx.column("vemor.mdb", fx.map(ExamType::Tani), "TurA");
  ASSERT_EQ(turA.size(), 30);
  // Question 3 was left alone, yet the save gives it a row with a blank.
  EXPECT_EQ(turA.mid(0, 3), (QStringList{"2", "3", " "}));
  EXPECT_EQ(fx.column("vemor.mdb", fx.map(ExamType::Tani), "SoruNo").last(), "30");

  // A name of two subjects keeps its own subject's code; an apostrophe is a letter.
  w->subjectList()->setCurrentIndex(1);
  EXPECT_EQ(code(w->topicList(0)), "");  // MatA was never written
  choose(w->topicList(0), "4");
  choose(w->topicList(2), "5");
  click(w, "Image8");
  const QStringList matA = fx.column("vemor.mdb", fx.map(ExamType::Tani), "MatA");
  EXPECT_EQ(matA.mid(0, 3), (QStringList{"4", " ", "5"}));
  EXPECT_EQ(fx.column("vemor.mdb", fx.map(ExamType::Tani), "TurA"), turA);  // a save adds no row
  w->subjectList()->setCurrentIndex(0);
  EXPECT_EQ(code(w->topicList(0)), "2");
  EXPECT_EQ(code(w->topicList(1)), "3");
  EXPECT_EQ(w->topicList(1)->currentText(), "Ortak");
  w->bookletList()->setCurrentIndex(1);  // TurB: never written, so no topics
  EXPECT_EQ(code(w->topicList(0)), "");

  // Space clears a list; Temizle clears them all.
  w->bookletList()->setCurrentIndex(0);
  QTest::keyClick(w->topicList(0), Qt::Key_Space);
  EXPECT_EQ(code(w->topicList(0)), "");
  click(w, "Image9");
  EXPECT_EQ(code(w->topicList(1)), "");
  w->close();
  delete w;
}

TEST(TopicEntry, FailedWriteSaysWhyAndNeverKaydedildi) {
  TopicFixture fx(ExamType::Tani);
  fx.addRows("vemor.mdb", "Konular", kCatalogueFields, {{"1", "Sözcük", "Türkçe"}});
  // The trigger refuses the last of the 30 rows. SQLite's ABORT undoes just the failing statement,
  // so the 29 rows before it would stay unless the whole save is one transaction; the empty column
  // at the end proves that it is.
  ASSERT_TRUE(fx.exec("vemor.mdb", QStringLiteral("CREATE TRIGGER no_add BEFORE INSERT ON %1 "
                                                  "WHEN NEW.SoruNo = '30' BEGIN "
                                                  "SELECT RAISE(ABORT, 'dolu'); END")
                                       .arg(quoteIdent(fx.map(ExamType::Tani)))));
  KonuGiris w(fx.state);
  w.show();
  choose(w.topicList(0), "1");
  click(&w, "Image8");
  ASSERT_EQ(fx.messages.shown.size(), 1);
  EXPECT_TRUE(fx.messages.last().startsWith("Konu bilgileri kaydedilemedi.\r"));
  EXPECT_NE(child<QLabel>(&w, "Label4")->text(), "Kaydedildi");
  EXPECT_TRUE(fx.column("vemor.mdb", fx.map(ExamType::Tani), "SoruNo").isEmpty());  // whole or nothing
}

TEST(TopicEntry, YgsPaddedNamesAndTheLastQuestion) {
  // The leading blank in the number must not reach the database: the window has to find the map
  // made for 12, and s_No is read back as 12.
  TopicFixture fx(ExamType::Ygs, " 12");
  {
    auto db = fx.folder.open("vemor.mdb");
    ASSERT_TRUE(addYgsTopicDefaults(*db));
  }
  fx.addRows("vemor.mdb", "KonularY", kCatalogueFields, {{"X", "Başka", "Tarih"}});
  {
    KonuGirisY w(fx.state);
    w.show();
    // The row added under Tarih must not show up under the first subject, which lists its default
    // topic alone.
    EXPECT_EQ(w.topicList(0)->count(), 1);
    EXPECT_EQ(w.topicList(0)->itemText(0), "Türkçe Diğer");
    w.subjectList()->setCurrentText("Sosyal");
    w.bookletList()->setCurrentText("E");
    EXPECT_EQ(w.column(), "SosE");
    // Lists count from 0, so index 39 is question 40, the last one of this map.
    choose(w.topicList(39), "S");
    click(&w, "Image8");
  }
  const QStringList sosE = fx.column("vemor.mdb", fx.map(ExamType::Ygs), "SosE");
  ASSERT_EQ(sosE.size(), 40);
  EXPECT_EQ(sosE.last(), "S");
  EXPECT_EQ(fx.column("vemor.mdb", fx.map(ExamType::Ygs), "s_No").first(), "12");
  // A second window can only show these choices by loading them from the saved rows.
  KonuGirisY again(fx.state);
  again.show();
  again.subjectList()->setCurrentText("Sosyal");
  again.bookletList()->setCurrentText("E");
  EXPECT_EQ(again.topicList(39)->currentText(), "Sosyal Diğer");
  EXPECT_EQ(code(again.topicList(38)), "");
}

TEST(TopicEntry, DbsPaging) {
  TopicFixture fx(ExamType::Dbs);
  fx.addRows("dbs.mdb", "Konular", kCatalogueFields, {{"1", "Kesir", ""}, {"2", "Oran", ""}});
  KonuDBS w(fx.state);
  w.show();
  QScrollBar* bar = w.scrollBar();
  const struct {
    int value, top, bottom;
  } pages[] = {{1, 1, 20}, {21, 21, 40}, {101, 101, 120}, {150, 101, 120}};
  for (const auto& p : pages) {
    bar->setValue(p.value);
    EXPECT_EQ(child<QLabel>(&w, "Label2_0")->text(), QString::number(p.top));
    EXPECT_EQ(child<QLabel>(&w, "Label2_19")->text(), QString::number(p.bottom));
  }
  // Tab from the last row: one question on, the last row takes the topic above when empty.
  bar->setValue(1);
  // Row 19 is question 20 here. Focus on the bar moves the page on by one, so question 20 goes up
  // to row 18 and the empty question 21, now last, copies its code 2.
  choose(w.topicList(19), "2");
  focusIn(bar);
  EXPECT_EQ(bar->value(), 2);
  EXPECT_EQ(child<QLabel>(&w, "Label2_19")->text(), "21");
  EXPECT_EQ(code(w.topicList(19)), "2");
  bar->setValue(101);
  // The last page has no further question to move to, so the bar stays where it is.
  focusIn(bar);
  EXPECT_EQ(bar->value(), 101);
  // Entering a row with a topic keeps it; the top row copies nothing.
  choose(w.topicList(5), "1");
  focusIn(w.topicList(5));
  EXPECT_EQ(code(w.topicList(5)), "1");
  // Row 0 shows question 101 here, and no row stands above it to copy from.
  focusIn(w.topicList(0));
  EXPECT_EQ(code(w.topicList(0)), "");
  // Space clears; paging away and back keeps the choices.
  choose(w.topicList(1), "1");
  QTest::keyClick(w.topicList(1), Qt::Key_Space);
  bar->setValue(1);
  bar->setValue(101);
  // Row 1 is question 102 and row 5 question 106: the cleared one must come back empty and the
  // chosen one with its code.
  EXPECT_EQ(code(w.topicList(1)), "");
  EXPECT_EQ(code(w.topicList(5)), "1");
}

TEST(TopicEntry, DbsRoundTripAndTheStoreAcrossOpenings) {
  TopicFixture fx(ExamType::Dbs);
  fx.addRows("dbs.mdb", "Konular", kCatalogueFields, {{"1", "Kesir", ""}, {"2", "Kesir", ""}});
  {
    KonuDBS w(fx.state);
    w.show();
    // This window offers the save from the start, whereas the Tani window hides it until a topic
    // is chosen.
    EXPECT_FALSE(child<QWidget>(&w, "Image8")->isHidden());
    EXPECT_EQ(w.topicList(0)->count(), 2);  // a name of two rows is listed twice
    choose(w.topicList(4), "2");  // question 5, not yet saved
    w.close();
  }
  KonuDBS w(fx.state);
  w.show();
  EXPECT_EQ(code(w.topicList(4)), "2");  // kept for the run while the map has no rows
  w.bookletList()->setCurrentText("F");
  // Asking for booklet F leaves the column at MatA, so the save below writes there.
  EXPECT_EQ(w.column(), "MatA");
  click(&w, "Image8");
  const QStringList matA = fx.column("dbs.mdb", fx.map(ExamType::Dbs), "MatA");
  ASSERT_EQ(matA.size(), 120);
  EXPECT_EQ(matA[4], "2");  // the second row of that name, not the first
  EXPECT_EQ(matA[0], " ");
  EXPECT_EQ(fx.column("dbs.mdb", fx.map(ExamType::Dbs), "TurA")[4], "<null>");
  EXPECT_TRUE(child<QWidget>(&w, "Image8")->isHidden());
  click(&w, "Image9");
  focusIn(w.topicList(0));  // entering a row offers the save again
  click(&w, "Image8");
  // The second save overwrites the first one's rows: the code at question 5 becomes a blank and
  // the map still has 120 rows.
  EXPECT_EQ(fx.column("dbs.mdb", fx.map(ExamType::Dbs), "MatA")[4], " ");
  EXPECT_EQ(fx.column("dbs.mdb", fx.map(ExamType::Dbs), "SoruNo").size(), 120);
}

TEST(TopicEntry, OpenerTestsTheNumberAndGivesThePanelsBack) {
  TopicFixture fx(ExamType::Tani);
  fx.state.setExamNo(ExamType::Dbs, "");
  openTopicEntry(fx.state, ExamType::Dbs, true);
  EXPECT_EQ(fx.messages.last(), "Sınav no girilmedi");
  // An empty number is refused before the main window's panels are disabled.
  EXPECT_EQ(fx.main.disabled, 0);
  for (bool disable : {true, false}) {
    openTopicEntry(fx.state, ExamType::Tani, disable);
    QWidget* w = nullptr;
    // The window is found by its object name among the top-level widgets; the visibility test
    // passes over one that is already closed.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == "KonuGiris" && t->isVisible()) w = t;
    ASSERT_NE(w, nullptr);
    // Counted just before closing, so the difference below comes from the close alone: one more
    // when the opener disabled the panels, none when it did not.
    const int enabled = fx.main.enabled;
    w->close();
    flushDeletes();
    EXPECT_EQ(fx.main.enabled, enabled + (disable ? 1 : 0));
  }
  // Over both passes the panels were disabled once, by the pass that asked for it.
  EXPECT_EQ(fx.main.disabled, 1);
}

}  // namespace
}  // namespace vemor::test
