#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/database.h"
#include "data/layout.h"

namespace vemor {

inline constexpr char16_t kVemorDb[] = u"vemor.mdb";
inline constexpr char16_t kDbsDb[] = u"dbs.mdb";
inline constexpr char16_t kVeliDb[] = u"veli.mdb";
inline constexpr char16_t kRehberDb[] = u"rehber.mdb";

// Layouts shared by several tables.
TableLayout frequencyTableLayout(const QString& name, bool byGroup);
// The across-booklet tables Frekans2 and Frekans3: the frequency record with a 50-character
// label and the question numbers of booklets B to E, indexed by each booklet's number.
TableLayout mixedFrequencyTableLayout(const QString& name, bool byGroup);
// AnalizKaydi: which exam each frequency table of the database holds.
TableLayout analysisRegisterLayout();
// `S_No` T4 then one text field of `size` per name, with the index `S_No` (key tables).
TableLayout keyTableLayout(const QString& name, const QString& noField, const QStringList& keys,
                           int size);
// Names "<stem><letter>" for each stem and each booklet letter: {"Tur1", "Sos1"} x "AB".
QStringList perBooklet(const QStringList& stems, const QString& letters);

// Topic catalogues (Konular, KonularY) and the DBS question points table.
TableLayout topicCatalogueLayout(const QString& name);
TableLayout dbsPointsLayout();
// A per-exam topic results table (Madde, MaddeT, MaddeY + exam number).
TableLayout topicResultsLayout(const QString& name);
// A default topic of a catalogue: its code, name (padded to 25 when stored) and subject.
struct TopicDefault {
  const char* code;
  const char* name;
  const char* subject;
};
// Adds each default topic whose code the catalogue lacks, in the order given.
bool addTopicDefaults(Database& db, const QString& table, const QList<TopicDefault>& topics,
                      QString* error = nullptr);
// The four default YGS topics, added where their code is missing.
bool addYgsTopicDefaults(Database& db, QString* error = nullptr);
// The DBS student register Ogrenci of dbs.mdb.
TableLayout studentRegisterLayout();

// The tables each delivered database holds.
QList<TableLayout> shippedVemorTables();
QList<TableLayout> shippedDbsTables();
QList<TableLayout> shippedRehberTables();
QList<TableLayout> shippedVeliTables();

// The delivered tables each subsystem adds to a database, by its file name.
using ShippedPart = QList<TableLayout> (*)(const QString& dbFile);
QList<TableLayout> examShippedTables(const QString& dbFile);        // schema_exams.cpp
QList<TableLayout> sheetShippedTables(const QString& dbFile);       // schema_sheets.cpp
QList<TableLayout> evaluationShippedTables(const QString& dbFile);  // schema_evaluation.cpp
QList<TableLayout> masterShippedTables(const QString& dbFile);      // schema_masterdata.cpp
QList<TableLayout> guidanceShippedTables(const QString& dbFile);    // schema_guidance.cpp
QList<TableLayout> analysisShippedTables(const QString& dbFile);    // schema_analysis.cpp

// The delivered tables of one database (by its file name), and one of them by name. The
// all-exams tables are laid out by the evaluation's plans, above data: `above` gives them, in
// their place after the evaluation's own (maintenance/delivered_databases.h passes it).
QList<TableLayout> shippedTables(const QString& fileName, ShippedPart above = nullptr);
std::optional<TableLayout> shippedLayout(const QString& fileName, const QString& table,
                                         ShippedPart above = nullptr);

// Creates the missing tables and indexes of one delivered database, and its delivered rows;
// `above` as for shippedTables().
bool createShippedTables(Database& db, const QString& fileName, ShippedPart above = nullptr,
                         QString* error = nullptr);
// Creates the four delivered databases in `folder` (an existing file is completed, never
// emptied).
bool createShippedDatabases(const QString& folder, ShippedPart above = nullptr,
                            QString* error = nullptr);

}  // namespace vemor
