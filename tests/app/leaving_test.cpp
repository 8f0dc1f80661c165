#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "data/table.h"
#include "masterdata/transfer.h"
#include "started_program.h"

namespace vemor::test {
namespace {

// "Çıkış" while the student import reads Okul.xls ends the read at once: the program's event
// loop ends with nothing stored and nothing said. Run inside the loop, as the program runs it.
TEST(Leaving, ProgramLeftDuringAWorkbookReadEndsTheRead) {
  StartedProgram p;
  p.state().importStudentNoWidth = 5;
  ASSERT_TRUE(QFile::copy(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/sound.xls", p.folder.file("Okul.xls")));
  p.ana->run("ShowStudentImport");
  transfer* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<transfer*>(t)) w = found;
  ASSERT_TRUE(w);
  w->findChild<QRadioButton*>("Option1_4")->click();
  for (int i = 0; i < 4; ++i) w->findChild<QLineEdit*>(QStringLiteral("Text4_%1").arg(i))->setText(QString::number(i + 1));
  const qsizetype said = p.messages.shown.size();
  bool ended = false;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] { p.ana->run("ExitProgram"); });
    w->import();
    ended = true;
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(ended);
  EXPECT_EQ(p.messages.shown.size(), said) << p.messages.last().toStdString();
  EXPECT_EQ(Table(*p.state().dbsDb, "Ogrenci").count(), 0);
  delete w;
}

}  // namespace
}  // namespace vemor::test
