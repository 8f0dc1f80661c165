// A question whose Yes (or Tamam) drops, empties or overwrites what is stored is answered "No"
// (or İptal) by Enter: a stray key keeps the data.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "support/enter_on_box.h"
#include "data/table.h"
#include "evaluation/table_dump.h"
#include "evaluation/tani_evaluation.h"
#include "exams/exam_deletion.h"
#include "keys/prepared_keys.h"
#include "masterdata/frmGruplar.h"
#include "started_program.h"
#include "ui/QtMessages.h"

using namespace vemor;

namespace {

// Adds to the started program what the question cases share: storing rows, taking a text image of
// tables, and an exam ready to be deleted. The helpers throw on failure because a gtest ASSERT in
// them would leave the helper alone and let the test go on with data missing.
struct Program : test::StartedProgram {
  void add(const QString& table, const QList<std::pair<QString, QVariant>>& values) {
    Table t(*state().mainDb, table);
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    if (!t.add(r)) throw std::runtime_error("row not stored");
  }
  // Each table's name goes in ahead of its content, so a difference between two dumps can be
  // traced to its table.
  QStringList dump(const QStringList& tables) {
    QStringList out;
    for (const QString& t : tables) out << t + u':' << test::dumpTable(*state().mainDb, t);
    return out;
  }
  // TANI exam 5 with its constants, key and results; exam 6 is the current one.
  void taniExamFive() {
    // Exam 6 gets no rows. It keeps the current number apart from the 5 that is to be deleted, so
    // that 5 has to come from the number prompt.
    choose(ExamType::Tani, QStringLiteral("6"));
    add("sabit7", {{"S_NO", "5"}});
    add("cevap7", {{"S_NO", "5"}, {"TurCevA", "ABC"}});
    // Constants and key are rows with S_NO 5 in shared tables, but the results are a table of
    // their own with the number in its name. One row is enough to tell an emptied table from an
    // untouched one.
    if (!state().mainDb->exec("CREATE TABLE vem5 (E_DERNO TEXT)") ||
        !state().mainDb->exec("INSERT INTO vem5 VALUES ('101')"))
      throw std::runtime_error("results not made");
  }
};

// One guarded question. The test runs arrange, dumps the tables, runs ask and dumps them again, so
// whatever arrange stores counts as the data to be kept. A table left out of the list is not
// compared.
struct QuestionCase {
  const char* name;
  const char* question;  // how it begins
  std::function<void(Program&)> arrange;
  std::function<void(Program&)> ask;
  QStringList tables;  // what a Yes would change
};

// Built once, at the first call, and returned by reference. The lambdas capture nothing and work
// on the Program handed to them, so no case sees another's data.
const QList<QuestionCase>& questionCases() {
  static const QList<QuestionCase> cases = {
      {"Sınav Sil", "TANI 5 numaralı sınavın sonuç tablosu, cevap anahtarı ve sabitleri silinecek.",
       [](Program& p) { p.taniExamFive(); },
       [](Program& p) {
         p.messages.inputs << QStringLiteral("5");
         deleteExam(p.state());
       },
       {"sabit7", "cevap7", "vem5"}},
      {"evaluating an exam again", "Bu sınav daha önceden değerlendirilmiş.",
       [](Program& p) {
         p.addSixLessonTaniExam();
         p.choose(ExamType::Tani, QStringLiteral("12"));
         p.files.next = {p.folder.file("sinav.dat")};
         // The first run must complete, as its stored results are what make the run in ask a
         // repeated one.
         if (EvaluateTaniExam(p.state()) != TaniRunResult::Completed) throw std::runtime_error("not evaluated");
       },
       [](Program& p) {
         // The first run took the file from the chooser's queue, so the second needs its own
         // entry.
         p.files.next = {p.folder.file("sinav.dat")};
         EvaluateTaniExam(p.state());
       },
       {"vem12", "MaddeT12", "TGecici"}},
      {"taking a prepared key over the exam's", "Daha önceden kayıtlı olan Cevap Anahtarı değiştirilsin mi?",
       [](Program& p) {
         p.choose(ExamType::Fen, QStringLiteral("12"));
         // Both keys stand in the same table: the exam's under "12", the prepared one under its
         // number with "#" in front. Their answers differ, so taking #3 over the exam's would show
         // as AAA turning into CCC.
         p.add("Cevap1", {{"S_No", "12"}, {"FenCevA", "AAA"}});
         p.add("Cevap1", {{"S_No", "#3"}, {"FenCevA", "CCC"}});
       },
       [](Program& p) { takePreparedAnswerKey(p.state(), fenSbsPreparedKeys(), QStringLiteral("3")); },
       {"Cevap1"}},
      {"storing the exam's key over a prepared one", "Daha önceden kayıtlı olan Cevap Anahtarı değiştirilsin mi?",
       [](Program& p) {
         p.choose(ExamType::Fen, QStringLiteral("12"));
         // The copy goes the other way here: row 12 is the source, and an overwrite would show as
         // FenCevA of #3 turning from CCC into AAA.
         p.add("Cevap1", {{"S_No", "12"}, {"FenCevA", "AAA"}, {"TurCevA", "BBB"}, {"MatCevA", "CCC"},
                          {"SosCevA", "DDD"}, {"IngCevA", "EEE"}});
         p.add("Cevap1", {{"S_No", "#3"}, {"FenCevA", "CCC"}});
       },
       [](Program& p) { storePreparedAnswerKey(p.state(), fenSbsPreparedKeys(), QStringLiteral("3")); },
       {"Cevap1"}},
      {"deleting a record", "Bu kayıt silinecek",
       [](Program& p) { p.add("Gruplar", {{"E_Grno", "01"}, {"E_GrAd", "Bir"}}); },
       [](Program& p) {
         // Built after arrange has stored the group. The window is not shown, since click() works
         // on a hidden button too; the buttons are found by their object names.
         frmGruplar f(p.state(), nullptr);
         f.findChild<QToolButton*>(QStringLiteral("Image2"))->click();
         f.findChild<QToolButton*>(QStringLiteral("Image10"))->click();
       },
       {"Gruplar"}},
  };
  return cases;
}

}  // namespace

// Each question left to its default, as Enter answers it: asked with the default on "Hayır" or
// "İptal", and nothing it guards changed.
TEST(Questions, EnterOnAQuestionWhoseYesDropsOrOverwritesKeepsTheData) {
  for (const QuestionCase& c : questionCases()) {
    SCOPED_TRACE(c.name);
    Program p;
    c.arrange(p);
    const QStringList before = p.dump(c.tables);
    // Arranging may have shown messages of its own. With these and any queued answers gone, the
    // question asked next falls to its default.
    p.messages.clear();
    p.messages.answers.clear();
    c.ask(p);
    // The question is searched for, as other messages may come before it. Its place in shown is
    // also its place in buttons; when it is missing the place equals the size, and the ASSERT
    // stops the test before buttons is indexed.
    const qsizetype at = std::find_if(p.messages.shown.begin(), p.messages.shown.end(),
                                      [&](const QString& s) { return s.startsWith(QString::fromUtf8(c.question)); }) -
                         p.messages.shown.begin();
    ASSERT_LT(at, p.messages.shown.size()) << "not asked; shown: " << p.messages.shown.join(" | ").toStdString();
    const MsgAnswer enter = defaultAnswer(p.messages.buttons[at]);
    EXPECT_TRUE(enter == MsgAnswer::No || enter == MsgAnswer::Cancel);
    // Joined into one string, so that gtest prints a line by line difference when they are not
    // equal.
    EXPECT_EQ(p.dump(c.tables).join("\n").toStdString(), before.join("\n").toStdString());
  }
}

// The real message box: Enter on the deletion question keeps the exam's tables.
TEST(Questions, EnterOnTheRealDeletionQuestionKeepsTheExam) {
  Program p;
  p.taniExamFive();
  const QStringList before = p.dump({"sabit7", "cevap7", "vem5"});
  // The number is typed into the input box; the question is the screen's own box.
  struct TypedNumberOnScreen : QtMessages {
    ScriptedMessages* typed;
    bool input(const QString& prompt, const QString& title, const QString& initial, QString* text) override {
      return typed->input(prompt, title, initial, text);
    }
  } screen;
  screen.typed = &p.messages;
  p.messages.inputs << QStringLiteral("5");
  p.state().messages = &screen;
  QString question, defaultCaption, focusCaption;
  QStringList later;  // boxes after the question: the report of a deletion
  // deleteExam does not return while its box is open. The timer fires inside the box's own event
  // loop, which lets the test reach it.
  QTimer boxes;
  QObject::connect(&boxes, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    // A question text already stored means this is a later box. It is noted and rejected, so that
    // an unexpected one fails the test instead of blocking it.
    if (!question.isEmpty()) {
      later << box->text();
      box->reject();
      return;
    }
    // Read before Enter is pressed, which closes the box.
    question = box->text();
    const auto met = vemor::test::pressEnterOn(box);
    defaultCaption = met.defaultCaption;
    focusCaption = met.focusCaption;
  });
  boxes.start(10);
  deleteExam(p.state());
  boxes.stop();
  // Put back before the test ends: screen is declared after p and destroyed first, which would
  // leave the state pointing at a dead object.
  p.state().messages = &p.messages;
  EXPECT_TRUE(question.startsWith("TANI 5 numaralı sınavın")) << question.toStdString();
  EXPECT_EQ(defaultCaption, "Hayır");
  // Enter goes to the push button that has the focus, so the default button alone would not prove
  // which answer it gives.
  EXPECT_EQ(focusCaption, "Hayır");
  EXPECT_TRUE(later.isEmpty()) << later.join(" | ").toStdString();
  EXPECT_EQ(p.dump({"sabit7", "cevap7", "vem5"}), before);
}
