// The databases in the tools a school's IT person has beside the program: the sqlite3 tool and
// Python's sqlite3, each loading the Turkish collation from the program folder as the README says.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QStandardPaths>
#include <iterator>

#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

const QString kProgramDir = QStringLiteral(VEMOR_PROGRAM_DIR);

struct ToolRun {
  int exitCode = -1;
  QString out;
  QString err;
};

ToolRun run(const QString& program, const QStringList& args, const QString& input = {}) {
  QProcess p;
  p.setWorkingDirectory(kProgramDir);  // where ".load ./trnocase" finds the extension
  p.start(program, args);
  if (!p.waitForStarted()) return {};
  p.write(input.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(120000);
  ToolRun r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// The sqlite3 tool on `file`, the extension loaded first; stops at the first failing statement.
ToolRun sqliteTool(const QString& file, const QString& commands) {
  return run(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
             {QStringLiteral("-bail"), QStringLiteral("-batch"), file},
             QStringLiteral(".load ./trnocase\n") + commands);
}

// Rows of a query on the program's own connection, as the sqlite3 tool prints them.
QString programRows(Database& db, const QString& sql) {
  auto q = db.exec(sql);
  if (!q) return QStringLiteral("failed: ") + sql;
  QString out;
  while (q->next()) {
    QStringList values;
    for (int i = 0; i < q->record().count(); ++i) values << q->value(i).toString();
    out += values.join(u'|') + u'\n';
  }
  return out;
}

// Everything a database holds, read by the program: each entry of its schema and each table's
// rows in the order they were written.
QString everything(Database& db) {
  QString all = programRows(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
  for (const QString& table : db.tableNames())
    all += table + u'\n' + programRows(db, "SELECT * FROM " + quoteIdent(table) + " ORDER BY rowid");
  return all;
}

// One field of the row the program's seek finds, or "(none)".
QString sought(const Table& table, const QString& index, const QVariant& key, const QString& field) {
  const auto row = table.seek(index, {key});
  return row ? row->text(field) : QStringLiteral("(none)");
}

// Names whose order is the Turkish alphabet's and neither the bytes' nor ASCII's without case:
// dotted and dotless I in both cases, the letters beyond ASCII, case variants that are one
// name, a head that is a whole name, letters outside the alphabet, digits and signs.
const char* const kNames[] = {
    "Zeynep Şahin", "çağla Ak",    "Cem Öztürk",  "Irmak Işık",  "ırmak Ilgaz", "İlker Ünal",
    "ilknur Çelik", "ÖMER İNCE",   "Oya Gündüz",  "Şule Yıldız", "Sude Şen",    "Uğur Can",
    "Ümit Öz",      "Gül Ertürk",  "Gülşen Ağa",  "AYŞE GÜNEŞ",  "ayşe güneş",  "Ali Kaya",
    "ALİ KAYA",     "ALI KAYA",    "José Müller", "Ab",          "Abc",         "O'Brien",
    "Öğrenci 12",   "ÖĞRENCİ 2",   "Hans Weiß",   "Ñandú",       "Ege 😀",      "8-A Grubu"};

class SqliteTool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
      GTEST_SKIP() << "the sqlite3 tool is not installed (tools/setup installs it)";
    ASSERT_TRUE(QFileInfo::exists(kProgramDir + "/trnocase.so")) << "the build lays it out";
    auto db = folder.open("dbs.mdb");
    ASSERT_TRUE(db);
    Table students(*db, "Ogrenci");
    int n = 0;
    for (const char* name : kNames) {
      Row r = students.newRow();
      r.set("s_no", "1");
      r.set("E_Adi", QString::fromUtf8(name));
      r.set("E_Grno", n % 3 == 0 ? "8A" : n % 3 == 1 ? "8a" : "8B");
      r.set("E_DERNO", QString::number(101 + n).rightJustified(5, u'0'));
      ASSERT_TRUE(students.add(r));
      ++n;
    }
  }

  QString file(const char* name) const { return folder.file(QString::fromUtf8(name)); }

  test::ProgramFolder folder;
};

}  // namespace

TEST_F(SqliteTool, ChecksSortsFindsAndGroupsAsTheProgramDoes) {
  for (const char* db : {"vemor.mdb", "dbs.mdb", "rehber.mdb", "veli.mdb"}) {
    const ToolRun check = sqliteTool(file(db), "PRAGMA integrity_check;\n");
    EXPECT_EQ(check.out, "ok\n") << db << ": " << check.err.toStdString();
  }
  // Each through the indexes the program wrote and, NOT INDEXED, compared by the tool alone.
  const QStringList queries{
      "SELECT E_Adi FROM %1 ORDER BY E_Adi, rowid",
      "SELECT E_Adi FROM %1 ORDER BY E_Adi DESC, rowid",
      "SELECT E_Adi FROM %1 WHERE E_Adi = 'ali kaya' ORDER BY rowid",
      "SELECT E_Adi FROM %1 WHERE E_Adi > 'irmak' AND E_Adi < 'OZ' ORDER BY E_Adi, rowid",
      "SELECT E_Adi FROM %1 WHERE E_DERNO = '00102'",
      "SELECT count(*) FROM %1 GROUP BY E_Grno ORDER BY E_Grno",
      "SELECT count(*) FROM %1",
  };
  auto db = folder.open("dbs.mdb");
  for (const char* from : {"Ogrenci", "Ogrenci NOT INDEXED"})
    for (const QString& q : queries) {
      const QString query = q.arg(from);
      const QString program = programRows(*db, query);
      const ToolRun tool = sqliteTool(file("dbs.mdb"), query + ";\n");
      EXPECT_EQ(tool.out, program) << query.toStdString() << "\n" << tool.err.toStdString();
    }
  EXPECT_EQ(programRows(*db, queries[2].arg("Ogrenci")), "Ali Kaya\nALİ KAYA\n");  // not ALI KAYA
}

TEST_F(SqliteTool, ChangesMadeWithTheToolAreFoundByTheProgram) {
  // The tool writes the indexes in its order and the program seeks in its own: a row the
  // program finds through every index shows both orders are one.
  const QString change =
      "BEGIN;\n"
      "INSERT INTO Ogrenci (s_no, E_Adi, E_Grno, E_DERNO) VALUES "
      "('1', 'IŞIL İNAN', '8C', '00201'), ('1', 'ışıl inan 2', '8c', '00202'), "
      "('1', 'Çiğdem Ünlü', '8C', '00203'), ('1', 'ÜMRAN ÖZ', '8C', '00204');\n"
      "DELETE FROM Ogrenci WHERE E_Adi = 'zeynep şahin';\n"
      "UPDATE Ogrenci SET E_Adi = 'Ömer İnce' WHERE E_DERNO = '00108';\n"
      "COMMIT;\nVACUUM;\nREINDEX;\nPRAGMA integrity_check;\n";
  const ToolRun tool = sqliteTool(file("dbs.mdb"), change);
  ASSERT_EQ(tool.out, "ok\n") << tool.err.toStdString();

  auto db = folder.open("dbs.mdb");
  ASSERT_TRUE(db);
  Table students(*db, "Ogrenci");
  EXPECT_EQ(students.count(), int(std::size(kNames)) + 4 - 1);
  EXPECT_FALSE(students.seek("E_Adi", {QStringLiteral("ZEYNEP ŞAHİN")}));
  for (const Row& r : students.rows()) {
    const QString name = r.text("E_Adi");
    ASSERT_TRUE(students.seek("E_Adi", {name})) << name.toStdString();
    ASSERT_TRUE(students.seek("E_DERNO", {r.text("E_DERNO")})) << name.toStdString();
    ASSERT_TRUE(students.seek("E_Grno", {r.text("E_Grno").toLower(), r.text("E_DERNO")}))
        << name.toStdString();
  }
  EXPECT_EQ(sought(students, "E_Adi", QStringLiteral("ışıl İnan"), "E_DERNO"), "00201");
  EXPECT_EQ(sought(students, "E_DERNO", "00108", "E_Adi"), QStringLiteral("Ömer İnce"));
}

TEST_F(SqliteTool, ADumpReadBackMakesADatabaseTheProgramOpens) {
  for (const char* name : {"vemor.mdb", "dbs.mdb"}) {
    const ToolRun dump = sqliteTool(file(name), ".dump\n");
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    folder.write("dump.sql", dump.out.toUtf8());
    const QString copy = folder.file("kopya.mdb");
    QFile::remove(copy);
    const ToolRun read =
        sqliteTool(copy, ".read '" + folder.file("dump.sql") + "'\nPRAGMA integrity_check;\n");
    ASSERT_EQ(read.out, "ok\n") << name << ": " << read.err.toStdString();

    QString error;
    auto original = folder.open(name);
    auto restored = Database::open(copy, &error);
    ASSERT_TRUE(restored) << error.toStdString();
    EXPECT_EQ(everything(*restored), everything(*original)) << name;
    restored.reset();
    QFile::remove(copy);
  }
  // One table dumped with its indexes, as the README says, makes a register the program finds
  // its students in.
  const ToolRun dump = sqliteTool(file("dbs.mdb"), ".dump Ogrenci 'Ogrenci__%'\n");
  folder.write("dump.sql", dump.out.toUtf8());
  ASSERT_EQ(sqliteTool(file("kopya.mdb"), ".read '" + folder.file("dump.sql") + "'\n").exitCode, 0);
  auto db = folder.open("kopya.mdb");
  ASSERT_TRUE(db);
  Table students(*db, "Ogrenci");
  ASSERT_EQ(students.count(), int(std::size(kNames)));
  EXPECT_EQ(sought(students, "E_Adi", QStringLiteral("IRMAK ILGAZ"), "E_DERNO"), "00105");
  EXPECT_EQ(students.rows("E_Adi").first().text("E_Adi"), QStringLiteral("8-A Grubu"));
}

TEST_F(SqliteTool, PythonLoadsTheExtensionAndSortsAsTheProgramDoes) {
  // Python's sqlite3 as Debian builds it can load extensions; some other builds cannot.
  const QString script = QStringLiteral(
      "import sqlite3, sys\n"
      "c = sqlite3.connect(sys.argv[1])\n"
      "if not hasattr(c, 'enable_load_extension'): sys.exit(77)\n"
      "c.enable_load_extension(True)\n"
      "c.load_extension('./trnocase')\n"
      "for (name,) in c.execute(sys.argv[2]):\n"
      "    sys.stdout.buffer.write((name + '\\n').encode('utf-8'))\n");
  QStringList pythons;
  for (const QStringList& paths : {QStringList{"/usr/bin"}, QStringList{}}) {
    const QString p = QStandardPaths::findExecutable(QStringLiteral("python3"), paths);
    if (!p.isEmpty() && !pythons.contains(p)) pythons << p;
  }
  const QString query = QStringLiteral("SELECT E_Adi FROM Ogrenci NOT INDEXED ORDER BY E_Adi, rowid");
  auto db = folder.open("dbs.mdb");
  const QString program = programRows(*db, query);
  for (const QString& python : pythons) {
    const ToolRun r = run(python, {"-c", script, file("dbs.mdb"), query});
    if (r.exitCode == 77) continue;
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, program);
    return;
  }
  GTEST_SKIP() << "no python3 whose sqlite3 loads extensions";
}
