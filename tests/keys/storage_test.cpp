// Keys typed into each editor, stored, loaded back, and the report cards' copies.
#include "keys/AnswerKeyPanels.h"
#include "keys/answer_keys.h"
#include "keys_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// Checks that answer keys typed into the exam editors survive the way from box to database row and
// back. A test builds a KeysFixture, takes the key table and widget names for an exam type from
// editorOf, and lets openEditor show the window for exam 12. It then types, clicks save and
// compares the stored row, the box text and, for some types, the report cards' copy. Key rows that
// a test seeds must be in the table before the editor opens, because opening loads them.
struct Editor {
  const KeyTable* keys;
  const char* combo;
  const char* save;
};

// FEN and SBS share one editor and one table. TANI takes the default branch and has the same combo
// and save button names as FEN/SBS, so a lookup has to start from the right window, which is why
// the tests pass w to the fixture's calls.
Editor editorOf(ExamType type) {
  switch (type) {
    case ExamType::Oss:
      return {&ossKeyTable(), "Combo1", "Command1"};
    case ExamType::Fen:
    case ExamType::Sbs:
      return {&fenSbsKeyTable(), "Combo3", "Command10"};
    case ExamType::Dbs:
      return {&dbsKeyTable(), "Combo5", "Command18"};
    case ExamType::Ygs:
      return {&ygsKeyTable(), "ComboYgs", "CommandYgs_0"};
    default:
      return {&taniKeyTable(), "Combo3", "Command10"};
  }
}

// Opens the type's editor for exam "12" the way "Cevap" does; the TANI window is a window
// of its own.
QWidget* openEditor(KeysFixture& f, ExamType type) {
  // The type and number go into the state first, since openAnswerKeyPanel is given nothing else
  // that tells it which exam to show.
  f.state.examType = type;
  f.state.setExamNo(type, QStringLiteral("12"));
  openAnswerKeyPanel(f.state, &f.client);
  if (type == ExamType::Tani) {
    // Searching by name and visibility passes over a closed TANI window that Qt still lists. No
    // match gives null.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("TaniCevap") && w->isVisible()) return w;
    return nullptr;
  }
  for (QWidget* w : f.client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisible()) return w;
  return nullptr;
}

// A TANI window left visible could be found by a later openEditor, which returns the first visible
// one of that name. Null and the panels of the other types pass through untouched.
void closeTani(QWidget* w) {
  if (w && w->objectName() == QLatin1String("TaniCevap")) w->close();
}

QString key(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// A save puts the typed key in upper case and pads it with blanks to its field's length: "abcde"
// in an ÖSS box is stored as ABCDE and 25 blanks, 30 characters in total. Fields of the booklets
// not chosen must stay Null, not blank.
TEST(KeyStorage, EachEditorFillsUpAndStoresOnlyTheChosenBooklet) {
  const QString full30 = key("ABCDEFGHIJKLMNOXABCDEABCDEABCD");
  struct Case {
    const char* what;
    ExamType type;
    QChar booklet;
    const char* box;
    QString typed;
    const char* field;
    QString stored;
    QString boxAfter;
  };
  // The expected lengths are 30 for ÖSS and FEN/SBS, 50 for TANI and YGS and 120 for DBS. After
  // saving, the ÖSS and DBS boxes keep the text without padding while the others show the padded
  // key, so boxAfter may differ from stored for those two.
  const Case cases[] = {
      {"ÖSS: short key, box keeps it as typed", ExamType::Oss, u'B', "txtFields_0", key("abcde"),
       "Tur1B", key("ABCDE") + blanks(25), key("ABCDE")},
      {"ÖSS: an untouched box is 30 blanks",
       ExamType::Oss,
       u'A',
       "txtFields_0",
       {},
       "Fen2A",
       blanks(30),
       {}},
      {"ÖSS: a full key is stored as it is", ExamType::Oss, u'E', "txtFields_9", full30, "Fen2E",
       full30, full30},
      {"FEN/SBS: 12 characters and 18 blanks, box shows them", ExamType::Sbs, u'A', "txtFields_4",
       key("abcdefghijkl"), "TurCevA", key("ABCDEFGHIJKL") + blanks(18),
       key("ABCDEFGHIJKL") + blanks(18)},
      {"FEN/SBS: an empty box is 30 blanks",
       ExamType::Fen,
       u'B',
       "txtFields_14",
       {},
       "IngCevB",
       blanks(30),
       blanks(30)},
      {"TANI: a key of 30 gets 20 blanks", ExamType::Tani, u'B', "txtFields_4", full30, "TurCevB",
       full30 + blanks(20), full30 + blanks(20)},
      {"TANI: lesson 6 of booklet D", ExamType::Tani, u'D', "txtFields_0", key("x"), "Cev6D",
       key("X") + blanks(49), key("X") + blanks(49)},
      {"DBS: question 61 is always character 61", ExamType::Dbs, u'B', "txtFields_10", key("ABCDE"),
       "sozel_b", key("ABCDE") + blanks(55) + key("AB") + blanks(58), key("ABCDE")},
      {"DBS: booklet F lives in sozel_a1", ExamType::Dbs, u'F', "txtFields_11", key("fx"),
       "sozel_a1", blanks(60) + key("FX") + blanks(58), key("FX")},
      {"YGS: a Sosyal key of 40 gets 10 blanks", ExamType::Ygs, u'C', "txtFields_17",
       full30 + key("ABCDEABCDE"), "Sos1C", full30 + key("ABCDEABCDE") + blanks(10),
       full30 + key("ABCDEABCDE") + blanks(10)},
      {"YGS: an empty Fen box of booklet E is 50 blanks", ExamType::Ygs, u'E', "txtFields_19",
       {}, "Fen1E", blanks(50), blanks(50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeysFixture f;
    const Editor e = editorOf(c.type);
    Database& d = f.db(e.keys->db == KeyTable::Db::Dbs);
    QWidget* w = openEditor(f, c.type);
    ASSERT_NE(w, nullptr);
    // The booklet is chosen before typing, because switching booklets throws away what the boxes
    // hold.
    f.chooseBooklet(QString::fromLatin1(e.combo), c.booklet, w);
    // The DBS key of 120 is split over two boxes of 60. Filling the lower one as well shows that
    // the upper part is padded on its own: 5 letters and 55 blanks, then AB at characters 61 and
    // 62, then 58 blanks.
    if (c.type == ExamType::Dbs && QLatin1String(c.box) == QLatin1String("txtFields_10") &&
        c.booklet == u'B')
      f.type(QStringLiteral("txtFields_11"), key("ab"), w);
    f.type(QString::fromLatin1(c.box), c.typed, w);
    f.click(QString::fromLatin1(e.save), w);

    EXPECT_TRUE(f.messages.shown.isEmpty()) << f.messages.last().toStdString();
    const auto rows = f.rowsOf(d, e.keys->table, e.keys->noField, QStringLiteral("12"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].text(QString::fromLatin1(c.field)), c.stored);
    EXPECT_EQ(f.text(QString::fromLatin1(c.box), w), c.boxAfter);
    // Null in the other booklets' fields proves that the save wrote one booklet and did not fill
    // the rest with blanks.
    for (QChar other : e.keys->booklets) {
      if (other == c.booklet) continue;
      for (const QString& field : e.keys->fields(other))
        EXPECT_TRUE(rows[0].value(field).isNull()) << field.toStdString();
    }
    // The report cards read the copies.
    if (c.type == ExamType::Oss || c.type == ExamType::Dbs) {
      EXPECT_EQ(f.copyRow(d).text(QString::fromLatin1(c.field)), c.stored);
    }
    // The YGS keys the loader handed out follow the save.
    if (c.type == ExamType::Ygs) {
      const QVariantMap loaded = f.state.values.value("YgsAnswerKeys").toMap();
      EXPECT_EQ(loaded.value(QString::fromLatin1(c.field)).toString(), c.stored);
    }
    closeTani(w);
  }
}

TEST(KeyStorage, StoredKeysLoadUnchangedAndShortKeysAreAccepted) {
  struct Case {
    const char* what;
    ExamType type;
    const char* field;
    QVariant stored;
    QList<QPair<const char*, QString>> boxes;
  };
  const QString k50 = key("ABCDEFGHIJ").repeated(5);
  // 50 + 15 + 10 gives 75 characters, so the DBS split at 60 leaves 15 for the lower box.
  const QString k75 = k50 + key("KLMNOXABCDEABCD") + key("ABCDEFGHIJ");
  const Case cases[] = {
      {"DBS key of 50 fills the upper box only",
       ExamType::Dbs,
       "sozel_a",
       k50,
       {{"txtFields_10", k50}, {"txtFields_11", {}}}},
      {"DBS key of 75 puts 61 to 75 into the lower box",
       ExamType::Dbs,
       "sozel_a",
       k75.left(75),
       {{"txtFields_10", k75.left(60)}, {"txtFields_11", k75.mid(60, 15)}}},
      {"DBS key of 120 blanks gives 60 blanks twice",
       ExamType::Dbs,
       "sozel_a",
       blanks(120),
       {{"txtFields_10", blanks(60)}, {"txtFields_11", blanks(60)}}},
      {"DBS Null key gives two empty boxes",
       ExamType::Dbs,
       "sozel_a",
       QVariant(),
       {{"txtFields_10", {}}, {"txtFields_11", {}}}},
      {"ÖSS key shorter than 30 loads as it is",
       ExamType::Oss,
       "Mat1A",
       key("ABC"),
       {{"txtFields_2", key("ABC")}}},
      {"TANI key of 30 written by the sheet check",
       ExamType::Tani,
       "SosCevA",
       k50.left(30),
       {{"txtFields_1", k50.left(30)}}},
      {"FEN/SBS key of blanks loads unchanged",
       ExamType::Fen,
       "SosCevA",
       blanks(30),
       {{"txtFields_5", blanks(30)}}},
      {"YGS Matematik key of 40 loads as it is",
       ExamType::Ygs,
       "Mat1A",
       k50.left(40),
       {{"txtFields_18", k50.left(40)}, {"txtFields_16", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeysFixture f;
    const Editor e = editorOf(c.type);
    Database& d = f.db(e.keys->db == KeyTable::Db::Dbs);
    // The row must exist before the editor opens, since opening is what loads the key and adds a
    // row where none is found.
    f.addKeyRow(d, e.keys->table, e.keys->noField, QStringLiteral("12"),
                {{QString::fromLatin1(c.field), c.stored.toString()}});
    QWidget* w = openEditor(f, c.type);
    ASSERT_NE(w, nullptr);
    for (const auto& [box, expected] : c.boxes)
      EXPECT_EQ(f.text(QString::fromLatin1(box), w), expected) << box;
    // A reader of the key sees every missing question as cancelled.
    EXPECT_EQ(answerKeyChar(c.stored.toString(), 119), u' ');
    closeTani(w);
  }
}

TEST(KeyStorage, OpeningAddsTheExamRowOnceAndShowsBookletA) {
  for (ExamType type : {ExamType::Oss, ExamType::Fen, ExamType::Dbs, ExamType::Tani, ExamType::Ygs}) {
    KeysFixture f;
    const Editor e = editorOf(type);
    Database& d = f.db(e.keys->db == KeyTable::Db::Dbs);
    // Another exam's key is in the table, so a new row for exam 12 that borrowed its values would
    // fail the Null checks below.
    f.addKeyRow(d, e.keys->table, e.keys->noField, QStringLiteral("3"),
                {{e.keys->field(0, u'A'), key("ABC")}});
    QWidget* w = openEditor(f, type);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.find<QComboBox>(QString::fromLatin1(e.combo), w)->currentText(), "A");
    closeTani(w);
    openEditor(f, type);
    const auto rows = f.rowsOf(d, e.keys->table, e.keys->noField, QStringLiteral("12"));
    ASSERT_EQ(rows.size(), 1);
    for (const QString& field : e.keys->allFields()) EXPECT_TRUE(rows[0].value(field).isNull());
    EXPECT_EQ(f.window.disabled, 2);
    // The second window's pointer was not kept, so a TANI window still open is closed by its name.
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->objectName() == QLatin1String("TaniCevap")) t->close();
  }
}

TEST(KeyStorage, EditsOfAnotherBookletAreDroppedAndTheStoredKeyShown) {
  KeysFixture f;
  QWidget* w = openEditor(f, ExamType::Oss);
  f.type("txtFields_0", "ABC", w);
  f.click("Command1", w);
  f.type("txtFields_0", "EEE", w);
  f.chooseBooklet("Combo1", u'B', w);
  EXPECT_EQ(f.text("txtFields_0", w), "");
  f.chooseBooklet("Combo1", u'A', w);
  // Coming back reloads the stored key, so the box now shows the padded form, 3 letters and 27
  // blanks, and not the EEE that was typed without saving.
  EXPECT_EQ(f.text("txtFields_0", w), key("ABC") + blanks(27));
}

TEST(KeyStorage, DbsExitRefreshesTheProgramKeysAndTheCopy) {
  KeysFixture f;
  {
    Table copy(*f.dbs, "GeciciCevap");
    // S_No gets a value of its own first, to show further down that refreshing the copy replaces
    // the keys and leaves this field alone.
    Row r = copy.rows().first();
    r.set("S_No", "77");
    ASSERT_TRUE(copy.update(r));
  }
  QWidget* w = openEditor(f, ExamType::Dbs);
  f.type("txtFields_10", "ABCDE", w);
  f.click("Command18", w);
  f.type("txtFields_10", "EEEEE", w);  // not saved
  f.click("Command19", w);

  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(f.window.enabled, 1);
  const QString a = key("ABCDE") + blanks(115);
  EXPECT_EQ(f.state.value("DbsAnswerKeyA"), a);
  // A Null key of a stored row becomes 100 blanks here, whereas a saved one has 120 characters.
  EXPECT_EQ(f.state.value("DbsAnswerKeyC"), blanks(100));
  const Row copy = f.copyRow(*f.dbs);
  EXPECT_EQ(copy.text("sozel_a"), a);
  EXPECT_EQ(copy.text("sozel_c"), blanks(100));
  EXPECT_EQ(copy.text("sozel_a1"), blanks(100));
  EXPECT_EQ(copy.text("S_No"), "77");

  // Without a row for the exam every program-wide key and copy key is empty.
  f.state.setExamNo(ExamType::Dbs, "99");
  ASSERT_TRUE(refreshDbsProgramKeys(f.state).ok);
  EXPECT_EQ(f.state.value("DbsAnswerKeyA"), "");
  EXPECT_TRUE(f.copyRow(*f.dbs).value("sozel_a1").isNull());
}

TEST(KeyStorage, ASaveThatFailsSaysSoAndKeepsTheStoredKey) {
  for (ExamType type : {ExamType::Oss, ExamType::Fen, ExamType::Dbs, ExamType::Tani, ExamType::Ygs}) {
    KeysFixture f;
    const Editor e = editorOf(type);
    Database& d = f.db(e.keys->db == KeyTable::Db::Dbs);
    f.addKeyRow(d, e.keys->table, e.keys->noField, "12", {{e.keys->field(0, u'A'), "ABC"}});
    QWidget* w = openEditor(f, type);
    // The trigger is made after opening, and makes the save's UPDATE abort inside SQLite while
    // reads still work.
    ASSERT_TRUE(d.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 BEGIN "
                                      "SELECT RAISE(ABORT, 'disk I/O error'); END")
                           .arg(quoteIdent(e.keys->table))));
    const QString box = QStringLiteral("txtFields_%1")
                            .arg(type == ExamType::Oss   ? 0
                                 : type == ExamType::Dbs ? 10
                                 : type == ExamType::Fen ? 6
                                 : type == ExamType::Ygs ? 16
                                                         : 4);
    f.type(box, "E", w);
    f.click(QString::fromLatin1(e.save), w);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.last().startsWith(kKeySaveFailed));
    EXPECT_EQ(f.stored(d, e.keys->table, e.keys->noField, "12", e.keys->field(0, u'A')), "ABC");
    closeTani(w);
  }
}
