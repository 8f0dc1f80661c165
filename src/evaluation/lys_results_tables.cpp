#include "evaluation/lys_results_tables.h"

#include <QStringList>

namespace vemor {
namespace {

struct Family {
  QStringList stems;    // subject count stems: MAT, GEO ...
  QList<int> widths;    // marks and key widths by subject
  QString letters;      // subject rank letters
  QStringList scores;   // score types the evaluation ranks: MF1 ...
  bool rankIndexes;     // LYS1 also indexes each overall rank on its own
};

const Family& family(int type) {
  static const Family f[4] = {
      {{"MAT", "GEO"}, {50, 30}, "MG", {"MF1", "MF2", "MF3", "MF4", "TM1", "TM2", "TM3"}, true},
      {{"Fiz", "Kim", "Biy"}, {30, 30, 30}, "FKB", {"MF1", "MF2", "MF3", "MF4"}, false},
      {{"TDE", "Cog"}, {56, 24}, "TC", {"TS1", "TS2", "TM1", "TM2", "TM3"}, false},
      {{"Tar", "Cog2", "Fel"}, {44, 44, 44}, "TCF", {"TS1", "TS2"}, false},
  };
  return f[qBound(1, type, 4) - 1];
}

const QStringList& allScores() {
  static const QStringList s = {"MF1", "MF2", "MF3", "MF4", "TS1", "TS2", "TM1", "TM2", "TM3"};
  return s;
}

bool create(Database& db, int type, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(lysResultsLayout(type, name), error);
}

}  // namespace

TableLayout lysResultsLayout(int type, const QString& name) {
  const Family& f = family(type);
  TableLayout t{name,
                {textField("s_no", 4), textField("Adi", 22), textField("Grno", 4),
                 textField("DERNO", 5), textField("KT", 1), textField("Bolum", 1),
                 textField("Kimlik", 11)},
                {}};
  for (const QString& stem : f.stems)
    addFields(t, FieldType::Single, {stem + u'D', stem + u'Y', stem + u'N'});
  addFields(t, FieldType::Single,
            {"der_say1", "der_soz1", "der_ea1", "gder_say1", "gder_soz1", "gder_ea1"});
  static const char* const marks[3] = {"Say1", "Soz1", "Soz2"};
  for (int s = 0; s < f.widths.size(); ++s)
    t.fields << textField(QStringLiteral("C_") + QLatin1String(marks[s]), f.widths[s]);
  t.fields << singleField("tt");
  for (int s = 0; s < f.widths.size(); ++s)
    t.fields << textField(QStringLiteral("D_") + QLatin1String(marks[s]), f.widths[s]);
  for (const QString& s : allScores()) t.fields << doubleField(QStringLiteral("LYS") + s);
  t.fields << doubleField("Dil1") << doubleField("Dil2");
  for (const char* prefix : {"der", "gder"})
    for (QChar letter : f.letters) t.fields << singleField(QLatin1String(prefix) + letter);
  for (const char* prefix : {"der", "gder"})
    for (const QString& s : allScores()) t.fields << singleField(QLatin1String(prefix) + s);

  auto single = [&t](const QString& field) { t.indexes << indexOn(field, {field}); };
  auto grouped = [&t](const QString& index, const QString& rank) {
    t.indexes << indexOn(index, {QStringLiteral("Grno"), rank});
  };
  single("Adi");
  for (int n = 1; n <= 4; ++n) single(QStringLiteral("LYSMF%1").arg(n));
  single("DERNO");
  for (const char* prefix : {"der", "gder"})
    for (QChar letter : f.letters) single(QLatin1String(prefix) + letter);
  for (QChar letter : f.letters) grouped(QStringLiteral("G") + letter, QStringLiteral("der") + letter);
  // The rank indexes of the scores this family's evaluation ranks: the score orders (the MF
  // ones are in the head already), then the group orders; LYS1 puts its group orders first.
  QStringList own;
  for (const QString& s : f.scores)
    if (!s.startsWith(QLatin1String("MF"))) own << QStringLiteral("LYS") + s;
  if (!f.rankIndexes)
    for (const QString& s : own) single(s);
  for (const QString& s : f.scores) grouped(QStringLiteral("gder") + s, QStringLiteral("der") + s);
  if (f.rankIndexes) {
    for (const QString& s : f.scores) single(QStringLiteral("der") + s);
    for (const QString& s : own) single(s);
  }
  return t;
}

bool CreateLys1ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 1, name, error);
}
bool CreateLys2ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 2, name, error);
}
bool CreateLys3ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 3, name, error);
}
bool CreateLys4ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 4, name, error);
}

}  // namespace vemor
