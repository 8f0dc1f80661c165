// The program's process is Turkish whatever the machine's locale: Qt's file dialog shows Turkish
// dates and type names, and the C library keeps writing numbers with a point. Qt reads the
// locale only as the application is made, so each machine is a child process: this same test
// program run again with TurkishLocaleChild.DISABLED_FileDialog, under the machine's
// environment made Turkish as the program makes its own.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <clocale>
#include <cstdio>

#include "base/process_locale.h"

namespace {

const char* const kChild = "TurkishLocaleChild.DISABLED_FileDialog";

// The locale variables a machine may set; each machine below sets its own.
const char* const kLocaleVariables[] = {"LC_ALL", "LC_CTYPE", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES",
                                        "LC_COLLATE", "LC_MONETARY", "LANG", "LANGUAGE", "LOCPATH"};

QString runChild(const QProcessEnvironment& env, const QString& folder, int* exitCode) {
  QProcess child;
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(folder);  // a test before may have left the current one removed
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=%1").arg(kChild)});
  child.waitForFinished(120000);
  *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
  return QString::fromUtf8(child.readAll());
}

}  // namespace

TEST(TurkishLocale, FileDialogAndNumbersWhateverTheMachineSays) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A C library that knows Turkish, as on a Turkish machine: glibc takes its locales from LOCPATH.
  const QString locales = dir.filePath(QStringLiteral("locales"));
  ASSERT_TRUE(QDir().mkpath(locales));
  QProcess localedef;
  localedef.setProcessChannelMode(QProcess::MergedChannels);
  localedef.setWorkingDirectory(dir.path());
  localedef.start(QStringLiteral("localedef"),
                  {"-i", "tr_TR", "-f", "UTF-8", QDir(locales).filePath(QStringLiteral("tr_TR.UTF-8"))});
  ASSERT_TRUE(localedef.waitForFinished(120000) && localedef.exitCode() == 0)
      << "localedef (package locales, installed by tools/setup): "
      << localedef.readAll().toStdString();

  const struct {
    const char* machine;
    QList<std::pair<QString, QString>> variables;
  } machines[] = {
      {"English", {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en_US:en"}}},
      {"Turkish C library", {{"LANG", "tr_TR.UTF-8"}, {"LOCPATH", locales}}},
  };
  for (const auto& m : machines) {
    SCOPED_TRACE(m.machine);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : kLocaleVariables) env.remove(QString::fromLatin1(name));
    for (const auto& [name, value] : m.variables) env.insert(name, value);
    int exitCode = 0;
    const QString out = runChild(vemor::turkishLocaleEnvironment(env), dir.path(), &exitCode);
    EXPECT_EQ(exitCode, 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
  }
}

// In the child: the program's settling after the application was made, then a folder and a file
// of 15 December 2009 ("Dec" in English, "Ara" in Turkish) in the file dialog's detail view.
TEST(TurkishLocaleChild, DISABLED_FileDialog) {
  vemor::settleTurkishLocale();

  char number[16];
  std::snprintf(number, sizeof number, "%.1f", 1.5);
  EXPECT_STREQ(number, "1.5");
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_EQ(QLocale::system().monthName(12, QLocale::ShortFormat).toStdString(), "Ara");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sinavlar")));
  QFile file(dir.filePath(QStringLiteral("liste.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1500, 'x'));
  file.flush();
  const QDateTime modified(QDate(2009, 12, 15), QTime(10, 30));
  ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
  file.close();

  QFileDialog dialog(nullptr, QStringLiteral("Dosya Aç"), dir.path());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.show();
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_TRUE(view);
  // The rows of the view's folder by name, columns name, size, type and date, once the model
  // has read them.
  QHash<QString, QStringList> rows;
  const auto read = [&] {
    rows.clear();
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r) {
      QStringList cells;
      for (int c = 0; c < 4; ++c) cells << model->index(r, c, root).data().toString();
      rows[cells[0]] = cells;
    }
    return rows.size() == 2 && !rows.value(QStringLiteral("liste.txt")).value(3).isEmpty() &&
           !rows.value(QStringLiteral("sinavlar")).value(2).isEmpty();
  };
  ASSERT_TRUE(QTest::qWaitFor(read, 20000)) << rows.keys().join(u',').toStdString();
  EXPECT_EQ(rows[QStringLiteral("sinavlar")][2].toStdString(), "Klasör");
  EXPECT_EQ(rows[QStringLiteral("liste.txt")][2].toStdString(), "düz metin belgesi");
  EXPECT_EQ(rows[QStringLiteral("liste.txt")][1].toStdString(), "1,46 KiB");
  EXPECT_EQ(rows[QStringLiteral("liste.txt")][3].toStdString(), "15.12.2009 10:30");
}
