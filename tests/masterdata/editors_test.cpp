/*
 * Drives the record editor windows for groups, parents, topics and students the way a user would:
 * tests click the named pictures, type into boxes, and then compare boxes, state, messages and
 * stored columns. A fixture supplies the databases, and its scripted messages take queued answers
 * and record what was shown, so an answer has to be queued before the click that asks. Group
 * editing runs as a table of step sequences, the other windows as single tests. Modal windows are
 * handled by a callback registered before the call that opens them.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <QTableView>

#include "masterdata/frmDatabase.h"
#include "masterdata/frmGruplar.h"
#include "masterdata/frmKodGrid.h"
#include "masterdata/frmKonular.h"
#include "masterdata/frmVeli.h"
#include "masterdata/masterdata_fixture.h"

namespace vemor::test {
namespace {

using State = RecordEditorForm::PictureState;

// The order matches the rows handed to addRows: code first, then name.
const QStringList kGroupFields{"E_Grno", "E_GrAd"};

// One step on an editor: a picture, typing into the key box, or setting the name box.
struct Step {
  enum Kind { First, Prev, Next, Last, Ara, New, Save, Clear, Del, DelCancel, TypeKey, SetName };
  Kind kind;
  // Used by TypeKey and SetName alone; the other steps leave it empty.
  QString text = {};
};

// Translates a step into the click or input it stands for, so that the cases below need no picture
// names.
void run(RecordEditorForm& f, ScriptedMessages& m, const Step& s) {
  switch (s.kind) {
    case Step::First: click(&f, "Image2"); break;
    case Step::Prev: click(&f, "Image3"); break;
    case Step::Next: click(&f, "Image4"); break;
    case Step::Last: click(&f, "Image5"); break;
    case Step::Ara: click(&f, "Image6"); break;
    case Step::New: click(&f, "Image7"); break;
    case Step::Save: click(&f, "Image8"); break;
    case Step::Clear: click(&f, "Image9"); break;
    case Step::Del:
      // The question comes up inside the click, so its answer must already be waiting. The same
      // holds for the Cancel step.
      m.answers << MsgAnswer::Ok;
      click(&f, "Image10");
      break;
    case Step::DelCancel:
      m.answers << MsgAnswer::Cancel;
      click(&f, "Image10");
      break;
    // The key goes through type() because input there can set off a lookup, while the name is
    // simply placed in its box.
    case Step::TypeKey: type(f.keyBox(), s.text); break;
    case Step::SetName: f.box(0)->setText(s.text); break;
  }
}

// One row of the sequence table: the rows laid in, the steps to take, and then what the boxes, the
// state, the messages and the table must hold.
struct GroupCase {
  const char* name;
  QList<QStringList> rows;
  QList<Step> steps;
  QString key, groupName;
  State state;
  QStringList messages;
  // No value and an empty list mean different things: no value expects the codes as laid in,
  // whereas an empty list expects a table with no rows left.
  std::optional<QStringList> storedCodes;  // none: the rows as laid in
  // Empty means that the names are not checked at all.
  QStringList storedNames = {};
};

// Two rows share code 05, which separates finding by code, giving the first of them, from moving
// by row, which can reach the second.
const QList<QStringList> kFour{{"01", "Bir"}, {"02", "İki"}, {"05", "A"}, {"05", "B"}};

class GroupSequences : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupSequences, RowBoxesPicturesAndMessages) {
  const GroupCase& c = GetParam();
  MasterFixture fx;
  fx.addRows("vemor.mdb", "Gruplar", kGroupFields, c.rows);
  frmGruplar f(fx.state, nullptr);
  // A window that could not open its table is not ready, and the steps would then have nothing to
  // work on.
  ASSERT_TRUE(f.isReady());
  f.show();
  for (const Step& s : c.steps) run(f, fx.messages, s);
  EXPECT_EQ(f.keyBox()->text(), c.key);
  EXPECT_EQ(f.box(0)->text(), c.groupName);
  // Compared as numbers so that a failure prints readable values.
  EXPECT_EQ(int(f.pictureState()), int(c.state));
  EXPECT_EQ(fx.messages.shown, c.messages);
  // Sil and Kaydet follow the state.
  EXPECT_EQ(shown(&f, "Image10"), c.state == State::Showing || c.state == State::Browsing);
  // Search and delete overlap: Showing has both pictures, Idle just the search, Browsing just the
  // delete, and NewRow neither.
  EXPECT_EQ(shown(&f, "Image6"), c.state == State::Idle || c.state == State::Showing);
  QStringList codes, names;
  for (const QStringList& r : c.rows) codes << r[0], names << r[1];
  // Read from the table and not from the window, so a change that reached only the boxes is
  // caught.
  EXPECT_EQ(fx.column("vemor.mdb", "Gruplar", "E_Grno"), c.storedCodes.value_or(codes));
  if (!c.storedNames.isEmpty()) {
    EXPECT_EQ(fx.column("vemor.mdb", "Gruplar", "E_GrAd"), c.storedNames);
  }
}

// Three results need a closer look. Last on the four rows gives 05/A, not the last row B, because
// the first row with that code is shown; Next then reaches B, and another Next reports the end.
// Typing an existing code into a new row changes the state to Showing, yet saving is still refused
// as a duplicate. Saving a row that already shares its code with another is allowed as long as the
// code stays the same, so renaming A to AA passes.
INSTANTIATE_TEST_SUITE_P(
    Editors, GroupSequences,
    ::testing::Values(
        GroupCase{"NextAfterOpeningShowsSecond", kFour, {{Step::Next}}, "02", "İki", State::Browsing, {}, {}},
        GroupCase{"PreviousAfterOpeningKeepsEmptyBoxes", kFour, {{Step::Prev}}, "", "",
                  State::Browsing, {"Dosyadaki İlk Kayıt"}, {}},
        GroupCase{"LastShowsFirstRowOfItsCode", kFour, {{Step::Last}}, "05", "A", State::Browsing, {}, {}},
        GroupCase{"NextFromSameCodeShowsSecondOfIt", kFour, {{Step::Last}, {Step::Next}}, "05", "B",
                  State::Browsing, {}, {}},
        GroupCase{"NextOnLastRowSays", kFour, {{Step::Last}, {Step::Next}, {Step::Next}}, "05", "B",
                  State::Browsing, {"Dosyadaki Son Kayıt"}, {}},
        GroupCase{"TypingFindsWholeCodeSilently", kFour, {{Step::TypeKey, "05"}}, "05", "A",
                  State::Showing, {}, {}},
        GroupCase{"CaseFoldedSearch", {{"ab", "Küçük"}}, {{Step::TypeKey, "AB"}}, "ab", "Küçük",
                  State::Showing, {}, {}},
        GroupCase{"QuoteIsALetter", {{"a'b", "Tırnak"}, {"ab", "Düz"}}, {{Step::TypeKey, "a'b"}},
                  "a'b", "Tırnak", State::Showing, {}, {}},
        GroupCase{"AraWithoutMatchKeepsTyping", kFour,
                  {{Step::Next}, {Step::Clear}, {Step::TypeKey, "9"}, {Step::Ara}, {Step::Next}},
                  "05", "A", State::Browsing, {"Aradığınız Kayıt Bulunamadı"}, {}},
        GroupCase{"FailedSearchThenSaveChangesShownCode", kFour,
                  {{Step::First}, {Step::TypeKey, "07"}, {Step::Save}}, "07", "Bir", State::Idle, {},
                  QStringList{"07", "02", "05", "05"}},
        GroupCase{"NewRowOnExistingCodeIsRefused", kFour,
                  {{Step::New}, {Step::TypeKey, "01"}, {Step::SetName, "Yeni"}, {Step::Save}}, "01",
                  "Yeni", State::Showing, {"Bu kod başka bir kayıtta var."}, {}},
        GroupCase{"ChangingOneOfTwoSharedCodesIsAllowed", kFour,
                  {{Step::Last}, {Step::SetName, "AA"}, {Step::Save}}, "05", "AA", State::Idle, {},
                  {}, {"Bir", "İki", "AA", "B"}},
        GroupCase{"SaveWithoutNameStaysInNewRow", kFour,
                  {{Step::New}, {Step::TypeKey, "09"}, {Step::Save}}, "09", "", State::NewRow,
                  {"Eksik bilgi girişi yaptınız"}, {}},
        GroupCase{"NewRowSaved", kFour, {{Step::New}, {Step::TypeKey, "09"}, {Step::SetName, "Dokuz"}, {Step::Save}},
                  "09", "Dokuz", State::Idle, {}, QStringList{"01", "02", "05", "05", "09"}},
        GroupCase{"ClearKeepsCurrentRow", kFour, {{Step::Next}, {Step::Clear}, {Step::Next}}, "05", "A",
                  State::Browsing, {}, {}},
        GroupCase{"DeleteLastShowsNewLast", {{"01", "Bir"}, {"02", "İki"}}, {{Step::Last}, {Step::Del}},
                  "01", "Bir", State::Showing, {"Bu kayıt silinecek"}, QStringList{"01"}},
        GroupCase{"DeleteOnlyRowEmpties", {{"01", "Bir"}}, {{Step::First}, {Step::Del}}, "", "",
                  State::Idle, {"Bu kayıt silinecek"}, QStringList{}},
        GroupCase{"CancelDeletesNothing", kFour, {{Step::First}, {Step::DelCancel}}, "01", "Bir",
                  State::Browsing, {"Bu kayıt silinecek"}, {}},
        GroupCase{"EmptyTableMovesWarn", {}, {{Step::First}, {Step::Next}}, "", "", State::Idle,
                  {"Dosyada Kayıt Bulunmamaktadır", "Dosyada Kayıt Bulunmamaktadır"}, {}},
        GroupCase{"EmptyTableAraEmptiesBoxes", {}, {{Step::TypeKey, "12"}, {Step::Ara}}, "", "",
                  State::Idle, {"Dosyada kayıt bulunmamaktadır"}, {}},
        GroupCase{"EmptyTableFirstRow", {},
                  {{Step::New}, {Step::TypeKey, "1"}, {Step::SetName, "Bir"}, {Step::Save}}, "1",
                  "Bir", State::Idle, {}, QStringList{"1"}}),
    [](const ::testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.name); });

// The window is not shown here, and the pictures work all the same. The check goes to the table
// itself.
TEST(Editors, DeleteOnlyRowLeavesTableEmpty) {
  MasterFixture fx;
  fx.addRows("vemor.mdb", "Gruplar", kGroupFields, {{"01", "Bir"}});
  frmGruplar f(fx.state, nullptr);
  click(&f, "Image2");
  fx.messages.answers << MsgAnswer::Ok;
  click(&f, "Image10");
  EXPECT_TRUE(fx.column("vemor.mdb", "Gruplar", "E_Grno").isEmpty());
}

TEST(Editors, CloseStoresNothingAndAsksNothing) {
  MasterFixture fx;
  fx.addRows("vemor.mdb", "Gruplar", kGroupFields, {{"01", "Bir"}});
  // Three ways out: the close picture, the Escape key and close(). Each pass uses a new window on
  // the same data, so a name stored by one pass would show in the final check.
  for (int way = 0; way < 3; ++way) {
    frmGruplar f(fx.state, nullptr);
    f.show();
    click(&f, "Image2");
    f.box(0)->setText("Değişti");
    if (way == 0) click(&f, "Image1");
    if (way == 1) QTest::keyClick(&f, Qt::Key_Escape);
    if (way == 2) f.close();
    EXPECT_FALSE(f.isVisible());
    // Closing also empties the boxes, not just hides the window.
    EXPECT_TRUE(f.keyBox()->text().isEmpty());
  }
  EXPECT_TRUE(fx.messages.shown.isEmpty());
  EXPECT_EQ(fx.column("vemor.mdb", "Gruplar", "E_GrAd"), QStringList{"Bir"});
}

TEST(Editors, FailedStoreAndDeleteSayWhyAndKeepTheRow) {
  MasterFixture fx;
  fx.addRows("vemor.mdb", "Gruplar", kGroupFields, {{"01", "Bir"}});
  // The triggers let the table be read but make SQLite abort each update or delete, which forces
  // the failure path without touching the window.
  ASSERT_TRUE(fx.exec("vemor.mdb",
                      "CREATE TRIGGER no_change BEFORE UPDATE ON Gruplar BEGIN "
                      "SELECT RAISE(ABORT, 'kilitli'); END"));
  ASSERT_TRUE(fx.exec("vemor.mdb",
                      "CREATE TRIGGER no_delete BEFORE DELETE ON Gruplar BEGIN "
                      "SELECT RAISE(ABORT, 'kilitli'); END"));
  frmGruplar f(fx.state, nullptr);
  click(&f, "Image2");
  f.box(0)->setText("Yeni ad");
  click(&f, "Image8");
  ASSERT_EQ(fx.messages.shown.size(), 1);
  // Just the start is compared: the fixed sentence and a carriage return, after which the reason
  // follows.
  EXPECT_TRUE(fx.messages.last().startsWith("Kayıt kaydedilemedi.\r")) << fx.messages.last().toStdString();
  // The failed save leaves the row current, which the delete below relies on.
  EXPECT_EQ(int(f.pictureState()), int(State::Browsing));
  fx.messages.answers << MsgAnswer::Ok;
  click(&f, "Image10");
  EXPECT_TRUE(fx.messages.last().startsWith("Kayıt silinemedi.\r"));
  // Both the window's own record set and the table must still hold the row.
  EXPECT_EQ(f.records().count(), 1);
  EXPECT_EQ(fx.column("vemor.mdb", "Gruplar", "E_GrAd"), QStringList{"Bir"});
}

TEST(Editors, MissingDatabaseOrTableIsNamedAndTheWindowNotReady) {
  MasterFixture fx;
  // Removed before the window is created, since opening takes place in the constructor.
  fx.folder.remove("veli.mdb");
  frmVeli v(fx.state, nullptr);
  EXPECT_FALSE(v.isReady());
  EXPECT_TRUE(fx.messages.last().startsWith("veli.mdb veri tabanı açılamadı."));
  // Both databases have a Konular table, so the message has to name the database as well as the
  // table.
  ASSERT_TRUE(fx.exec("dbs.mdb", "DROP TABLE Konular"));
  frmKonularDBS k(fx.state, nullptr);
  EXPECT_FALSE(k.isReady());
  EXPECT_EQ(fx.messages.last(), "dbs.mdb veri tabanındaki Konular tablosu açılamadı.");
}

// Parents: the lookup at exactly five characters, the e-mail space, the number refusal.
TEST(Editors, ParentsLookUpAtFiveCharacters) {
  MasterFixture fx;
  // The second and third rows share a number, so a lookup by number and a move by row can lead to
  // different parents.
  fx.addRows("veli.mdb", "Veli", {"Derno", "Adi", "Soyadi", "ePostasi"},
             {{"00001", "Ali", "Kaya", "a@b.tr"}, {"12345", "Ayşe", "Tan", "x@y.tr"},
              {"12345", "İkinci", "Aynı", " "}});
  frmVeli f(fx.state, nullptr);
  f.show();
  click(&f, "Image4");  // the second row; its five characters look up the first of that number
  EXPECT_EQ(f.box(0)->text(), "Ayşe");
  // The number stays 12345 on this move, and the third row remains on show instead of giving way
  // to the first one with that number.
  click(&f, "Image4");
  EXPECT_EQ(f.box(0)->text(), "İkinci");
  click(&f, "Image9");
  // Four characters are too few for the lookup, so the boxes stay empty. The fifth, typed below,
  // completes the number and brings up the first match.
  type(f.keyBox(), "1234");
  EXPECT_EQ(f.box(0)->text(), "");
  EXPECT_EQ(int(f.pictureState()), int(State::Idle));
  QTest::keyClicks(f.keyBox(), "5");
  EXPECT_EQ(f.box(0)->text(), "Ayşe");
  EXPECT_EQ(f.box(3)->text(), "x@y.tr");
  type(f.keyBox(), "99999");  // not found: silent, the row shown before stays current
  // Positions count from 0, so 1 is the second row.
  EXPECT_EQ(f.records().position(), 1);
  // Three characters start no lookup of their own; the search picture does, and it reports a miss.
  type(f.keyBox(), "777");
  click(&f, "Image6");
  // A single message proves that the failed automatic lookup of 99999 said nothing.
  EXPECT_EQ(fx.messages.shown, QStringList{"Aradığınız Kayıt Bulunamadı"});
  EXPECT_EQ(f.records().position(), 1);
}

TEST(Editors, ParentsSaveRules) {
  MasterFixture fx;
  fx.addRows("veli.mdb", "Veli", {"Derno", "Adi", "Soyadi", "ePostasi"},
             {{"00001", "Ali", "Kaya", "a@b.tr"}});
  frmVeli f(fx.state, nullptr);
  f.show();
  click(&f, "Image7");
  type(f.keyBox(), "00002");
  click(&f, "Image8");  // no given name: refused, the e-mail box untouched
  EXPECT_EQ(fx.messages.last(), "Eksik bilgi girişi yaptınız");
  EXPECT_EQ(f.box(3)->text(), "");
  f.box(0)->setText("Veli");
  click(&f, "Image8");
  // Once the name check passes, an empty e-mail box is filled with a space, and that space is
  // stored.
  EXPECT_EQ(f.box(3)->text(), " ");
  EXPECT_EQ(fx.column("veli.mdb", "Veli", "ePostasi"), (QStringList{"a@b.tr", " "}));
  // The surname, left empty in the same way, is stored as NULL instead, so the space is particular
  // to the e-mail.
  EXPECT_EQ(fx.column("veli.mdb", "Veli", "Soyadi"), (QStringList{"Kaya", "<null>"}));
  click(&f, "Image7");
  type(f.keyBox(), "00001");  // shows that parent; still a new row
  // The lookup fills in the other parent's data but must not turn the new row into an edit of that
  // parent.
  EXPECT_TRUE(f.newRecordMode());
  click(&f, "Image8");
  EXPECT_EQ(fx.messages.last(), "Bu numara başka bir kayıtta var.");
  // The refused save added no third row.
  EXPECT_EQ(fx.column("veli.mdb", "Veli", "Derno").size(), 2);
}

// Topics: the subject list, a subject the list does not hold, the DBS editor's E_Ders.
TEST(Editors, TopicSubjects) {
  MasterFixture fx;
  // Three kinds of subject: one in the list, one the list lacks, and none.
  fx.addRows("vemor.mdb", "Konular", {"E_GrNo", "E_GrAd", "E_Ders"},
             {{"1", "Sözcük", "Türkçe"}, {"2", "Harita", "Sosyal"}, {"3", "Boş", ""}});
  frmKonular f(fx.state, nullptr);
  f.show();
  QComboBox* subject = f.subjectList();
  EXPECT_EQ(subject->count(), 7);
  click(&f, "Image2");
  EXPECT_EQ(subject->currentText(), "Türkçe");
  click(&f, "Image4");  // unlisted: no entry, kept by a save
  EXPECT_EQ(subject->currentIndex(), -1);
  f.box(0)->setText("Harita bilgisi");
  click(&f, "Image8");
  click(&f, "Image4");  // a topic without subject shows no entry whatever came before
  EXPECT_EQ(subject->currentIndex(), -1);
  click(&f, "Image2");
  subject->setFocus();
  QTest::keyClick(subject, Qt::Key_Space);  // Space removes the choice
  EXPECT_EQ(subject->currentIndex(), -1);
  click(&f, "Image8");
  // Removing the choice stores NULL in the first row. The second keeps Sosyal although the list
  // could not show it, because the user did not touch the list there.
  EXPECT_EQ(fx.column("vemor.mdb", "Konular", "E_Ders"), (QStringList{"<null>", "Sosyal", "<null>"}));
  click(&f, "Image4");
  subject->setCurrentIndex(4);
  // Setting the index from code does not emit activated in Qt, which reserves it for a choice by
  // the user. The signal is sent by hand so that the choice counts as the user's.
  emit subject->activated(4);
  click(&f, "Image8");
  EXPECT_EQ(fx.column("vemor.mdb", "Konular", "E_Ders"), (QStringList{"<null>", "Fen", "<null>"}));
  EXPECT_TRUE(fx.messages.shown.isEmpty());
}

TEST(Editors, DbsTopicEditorNeverWritesSubject) {
  MasterFixture fx;
  // The subject is laid in directly, as this editor offers no way to set it.
  fx.addRows("dbs.mdb", "Konular", {"E_GrNo", "E_GrAd", "E_Ders"}, {{"1", "Kesir", "Mat"}});
  frmKonularDBS f(fx.state, nullptr);
  click(&f, "Image2");
  f.box(0)->setText("Kesirler");
  click(&f, "Image8");
  click(&f, "Image7");
  type(f.keyBox(), "2");
  f.box(0)->setText("Oran");
  click(&f, "Image8");
  EXPECT_EQ(fx.column("dbs.mdb", "Konular", "E_GrAd"), (QStringList{"Kesirler", "Oran"}));
  // The renamed topic keeps Mat, and the new one gets NULL rather than an empty text.
  EXPECT_EQ(fx.column("dbs.mdb", "Konular", "E_Ders"), (QStringList{"Mat", "<null>"}));
  // Image11 opens the code grid in the other topic editor; this one has no such picture.
  EXPECT_EQ(f.findChild<QWidget*>("Image11"), nullptr);
}

// The code grid opens on the handed code, as text.
TEST(Editors, CodeGridOpensOnTheHandedCode) {
  MasterFixture fx;
  fx.addRows("vemor.mdb", "Konular", {"E_GrNo", "E_GrAd"},
             {{"005", "Beş sıfırlı"}, {"5", "Beş"}, {"7", "Yedi"}});
  // The codes are compared as text: "5" finds row 1 and "005" row 0, although both are the number
  // 5. An empty code starts at the first row, and the unknown "9" ends on the last of the three,
  // row 2.
  const struct {
    QString code;
    int row;
  } cases[] = {{"", 0}, {"5", 1}, {"005", 0}, {"9", 2}};
  for (const auto& c : cases) {
    // Starts at -2 because an invalid index in Qt has row -1; a callback that did not run can thus
    // be told from a grid without a current row.
    int row = -2;
    QStringList headers;
    QString title;
    // Registered before showCodeTable, which returns only after the window closes. The callback
    // reads what it needs and then closes the window with Escape.
    whenModal([&](QDialog* d) {
      auto* grid = d->findChild<QTableView*>("grdDataGrid");
      row = grid->currentIndex().row();
      for (int i = 0; i < grid->model()->columnCount(); ++i)
        headers << grid->model()->headerData(i, Qt::Horizontal).toString();
      title = d->windowTitle();
      QTest::keyClick(d, Qt::Key_Escape);
    });
    // A marker value that must still be there after the grid closes.
    fx.state.pickedRecordPosition = 42;
    EXPECT_TRUE(frmKodGrid::showCodeTable(fx.state, "Konular", c.code, nullptr));
    EXPECT_EQ(row, c.row) << c.code.toStdString();
    EXPECT_EQ(headers, (QStringList{"Kodu", "Karşılık"}));
    EXPECT_EQ(title, "Tablo");
    EXPECT_EQ(fx.state.pickedRecordPosition.toInt(), 42);  // it hands nothing back
  }
  // A table the grid cannot open gives false and a message with the table's name, and no window
  // appears, so no callback is registered.
  EXPECT_FALSE(frmKodGrid::showCodeTable(fx.state, "Gruplar", "5", nullptr));
  EXPECT_EQ(fx.messages.last(), "Kod tablosu açılamadı: Gruplar");
}

TEST(Editors, TopicEditorOpensTheGridOnItsTopic) {
  MasterFixture fx;
  fx.addRows("vemor.mdb", "Konular", {"E_GrNo", "E_GrAd"}, {{"1", "Bir"}, {"2", "İki"}, {"3", "Üç"}});
  frmKonular f(fx.state, nullptr);
  f.show();
  click(&f, "Image4");
  int row = -1;
  // The callback notes the starting row, moves the grid to the third topic and closes it. The move
  // must have no effect on the editor.
  whenModal([&](QDialog* d) {
    row = d->findChild<QTableView*>("grdDataGrid")->currentIndex().row();
    d->findChild<QTableView*>("grdDataGrid")->setCurrentIndex(
        d->findChild<QTableView*>("grdDataGrid")->model()->index(2, 0));
    d->reject();
  });
  click(&f, "Image11");
  EXPECT_EQ(row, 1);
  EXPECT_EQ(f.keyBox()->text(), "2");  // the editor stays where it was
  EXPECT_EQ(f.records().position(), 1);
}

// Students.
const QStringList kStudentFields{"E_Soyadi", "E_Adi", "E_GrNo", "E_Derno"};

TEST(Editors, StudentNets) {
  // A net is the correct count less a quarter of the wrong ones, and not below zero. 10 and 3 give
  // 10 - 0.75 = 9.25, shown with a decimal comma; 3 and 20 would give -2 and show 0; 7 and 2 give
  // 6.5. Reading stops at the first character that is no digit, so "1a" counts as 1.
  const struct {
    QString correct, wrong, shown;
  } cases[] = {{"10", "3", "9,25"}, {"3", "20", "0"}, {"", "", "0"}, {"1a", "", "1"},
               {"40", "0", "40"},   {"7", "2", "6,5"}};
  MasterFixture fx;
  frmDatabase f(fx.state, nullptr);
  f.show();
  for (const auto& c : cases) {
    // Boxes 8 and 9 hold the correct and wrong counts behind net label 4, which follows the typing
    // without a save.
    type(box(&f, 8, "txtFi"), c.correct);
    type(box(&f, 9, "txtFi"), c.wrong);
    EXPECT_EQ(f.netLabel(4)->text(), c.shown) << c.correct.toStdString() << "/" << c.wrong.toStdString();
  }
  // The calculation by itself returns a number; the comma belongs to the label.
  EXPECT_DOUBLE_EQ(frmDatabase::Net(10, 3), 9.25);
  click(&f, "Image9");
  EXPECT_EQ(f.netLabel(4)->text(), "0");
}

TEST(Editors, StudentSaveStoresNetsSpacesAndZeros) {
  MasterFixture fx;
  frmDatabase f(fx.state, nullptr);
  f.show();
  click(&f, "Image7");
  box(&f, 0, "txtFi")->setText("Yılmaz");
  box(&f, 1, "txtFi")->setText("801");
  box(&f, 2, "txtFi")->setText("00123");
  click(&f, "Image8");  // the given name is missing: refused, but the optional boxes get a space
  EXPECT_EQ(fx.messages.last(), "Eksik bilgi girişi yaptınız");
  EXPECT_EQ(box(&f, 5, "txtFi")->text(), " ");
  // The refused save put spaces in the boxes but no row in the table.
  EXPECT_TRUE(fx.column("vemor.mdb", "OgrenciDB", "E_Derno").isEmpty());
  // Eleven characters are typed and the box takes ten, so the X is dropped.
  type(box(&f, 4, "txtFi"), "Mehmetcan1X");
  EXPECT_EQ(box(&f, 4, "txtFi")->text(), "Mehmetcan1");  // as E_Adi holds
  // Saving is stricter than the running net: text that is no whole number is refused, with the box
  // named in the message.
  type(box(&f, 10, "txtFi"), "x");
  click(&f, "Image8");
  EXPECT_EQ(fx.messages.last(), "Mat. Doğru bir tam sayı olmalıdır.");
  type(box(&f, 8, "txtFi"), "10");
  type(box(&f, 9, "txtFi"), "3");
  type(box(&f, 10, "txtFi"), "");
  click(&f, "Image8");
  auto db = fx.folder.open("vemor.mdb");
  // Reads the whole row at once, so that stored numbers, spaces and NULLs can be told apart.
  const QList<Row> rows = Table(*db, "OgrenciDB").rows();
  ASSERT_EQ(rows.size(), 1);
  const Row& r = rows[0];
  EXPECT_EQ(r.text("E_Adi"), "Mehmetcan1");
  EXPECT_EQ(r.text("E_Bolum"), " ");
  EXPECT_EQ(r.text("E_CepNo"), " ");
  EXPECT_DOUBLE_EQ(r.number("TUR1D"), 10);
  // Nobody typed this value: the net of 10 and 3 is stored along with the counts.
  EXPECT_DOUBLE_EQ(r.number("TUR1N"), 9.25);
  EXPECT_FALSE(r.value("MAT1D").isNull());  // an empty count box stores 0
  EXPECT_DOUBLE_EQ(r.number("MAT1D"), 0);
  // Nets whose counts were left empty must be stored as 0, not NULL. A NULL might also read as 0,
  // so it is ruled out first.
  for (const char* n : {"GEO1N", "KIM1N", "BIY1N", "COG1N", "FEL1N"}) {
    EXPECT_FALSE(r.value(n).isNull()) << n;
    EXPECT_DOUBLE_EQ(r.number(n), 0) << n;
  }
  click(&f, "Image7");
  // Surname, given name and group are filled so that the check for missing data passes and the
  // repeated number is the reason for the refusal.
  for (int i : {0, 4, 1}) box(&f, i, "txtFi")->setText("X");
  box(&f, 2, "txtFi")->setText("00123");
  click(&f, "Image8");
  EXPECT_EQ(fx.messages.last(), "Bu numara başka bir kayıtta var.");
}

TEST(Editors, StudentSurnameWalk) {
  MasterFixture fx;
  // Three surnames begin with Ak, at positions 0, 1 and 3. Balcı between them shows that the walk
  // skips rows that do not match.
  fx.addRows("vemor.mdb", "OgrenciDB", kStudentFields,
             {{"Akın", "A", "801", "1"}, {"Aksoy", "B", "801", "2"}, {"Balcı", "C", "801", "3"},
              {"Akgül", "D", "801", "4"}});
  frmDatabase f(fx.state, nullptr);
  f.show();
  // First and then next puts the window on position 1, so the walk below does not begin at the
  // top.
  click(&f, "Image2");
  click(&f, "Image4");
  box(&f, 0, "txtFi")->clear();
  click(&f, "Image12");  // nothing to look for: nothing moves
  EXPECT_EQ(f.records().position(), 1);
  type(box(&f, 0, "txtFi"), "Ak");
  QStringList seen;
  // The clicks give positions 0, 1 and 3. The fourth finds nothing more, reports it and leaves
  // Akgül on show. Typing the text again before the fifth starts a new search, which gives Akın.
  // The first hit lies before the current row, so a new search begins at the top.
  for (int i = 0; i < 5; ++i) {
    if (i == 4) type(box(&f, 0, "txtFi"), "Ak");  // after the end a click starts again
    click(&f, "Image12");
    seen << box(&f, 0, "txtFi")->text();
    if (i == 0) box(&f, 0, "txtFi")->setText("Ba");  // the walk keeps its own text
  }
  EXPECT_EQ(seen, (QStringList{"Akın", "Aksoy", "Akgül", "Akgül", "Akın"}));
  EXPECT_EQ(fx.messages.shown, QStringList{"Aradığınız Kayıt Bulunamadı"});
  EXPECT_TRUE(f.surnameSearchActive());
  // Clearing the boxes also ends the walk.
  click(&f, "Image9");
  EXPECT_FALSE(f.surnameSearchActive());
}

TEST(Editors, StudentWindowKeepsTypingAcrossActivations) {
  MasterFixture fx;
  fx.addRows("vemor.mdb", "OgrenciDB", kStudentFields,
             {{"Akın", "A", "801", "1"}, {"Balcı", "B", "801", "2"}, {"Can", "C", "801", "3"}});
  // On the heap because WA_DeleteOnClose makes Qt delete the window after closing; a window on the
  // stack would be destroyed twice.
  auto* f = new frmDatabase(fx.state, nullptr);
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->show();
  EXPECT_EQ(box(f, 0, "txtFi")->text(), "Akın");  // the first activation shows the first row
  click(f, "Image7");
  box(f, 0, "txtFi")->setText("Yazılan");
  // A picked position lies ready although this window opened no picker. Activating the window
  // again must neither move to it nor wipe the typed surname.
  fx.state.pickedRecordPosition = 2;
  // The events are sent directly, so the test does not depend on a window manager changing the
  // focus.
  QEvent deactivate(QEvent::WindowDeactivate), activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(f, &deactivate);
  QCoreApplication::sendEvent(f, &activate);
  EXPECT_EQ(box(f, 0, "txtFi")->text(), "Yazılan");
  EXPECT_TRUE(f->newRecordMode());

  // The return from the picker moves to the picked row.
  click(f, "Image9");
  // Clearing leaves the first row current, so this moves to the second, and the picker must open
  // on row 1.
  click(f, "Image4");
  QString title;
  int startRow = -1;
  whenModal([&](QDialog* d) {
    title = d->windowTitle();
    auto* grid = d->findChild<QTableView*>("grdDataGrid");
    startRow = grid->currentIndex().row();
    // Unlike the code grid, the picker hands its row back: choosing the third row and closing by
    // its button brings up Can.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    d->findChild<QPushButton*>("cmdClose")->click();
  });
  click(f, "Image11");
  EXPECT_EQ(title, "Son Kontrol");
  EXPECT_EQ(startRow, 1);
  EXPECT_EQ(box(f, 0, "txtFi")->text(), "Can");
  EXPECT_FALSE(f->newRecordMode());

  // The waiting notice is put in front of the next question and then emptied, so it appears once.
  // The Cancel keeps the row.
  fx.state.pendingNotice = "Not. ";
  fx.messages.answers << MsgAnswer::Cancel;
  click(f, "Image10");
  EXPECT_EQ(fx.messages.last(), "Not. Bu kayıt silinecek");
  EXPECT_TRUE(fx.state.pendingNotice.isEmpty());
  // Counted before and after, so that earlier calls do not matter: closing must enable the main
  // window exactly once.
  const int enabledBefore = fx.main.enabled;
  click(f, "Image1");
  EXPECT_EQ(fx.main.enabled, enabledBefore + 1);
  // Carries out the pending deletion while the fixture, whose state the window uses, still exists.
  // f must not be used after this.
  flushDeletes();
}

TEST(Editors, StudentPickerPositionBeyondTheEndGivesLastRow) {
  MasterFixture fx;
  fx.addRows("vemor.mdb", "OgrenciDB", kStudentFields,
             {{"Akın", "A", "801", "1"}, {"Balcı", "B", "801", "2"}});
  frmDatabase f(fx.state, nullptr);
  f.show();
  whenModal([&](QDialog* d) {
    d->reject();
    // Set after the picker is rejected, so that 9 is what the editor finds on return. With two
    // rows the last position is 1, and the editor goes there.
    fx.state.pickedRecordPosition = 9;
  });
  click(&f, "Image11");
  EXPECT_EQ(box(&f, 0, "txtFi")->text(), "Balcı");
}

}  // namespace
}  // namespace vemor::test
