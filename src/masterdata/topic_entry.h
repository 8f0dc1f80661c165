#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vemor {

class Database;

// A topic of a catalogue as the topic lists offer it: its code and its name without
// surrounding blanks.
struct CatalogueTopic {
  QString code;
  QString name;
};

// The topics of a catalogue in code order; with a subject, only those whose E_Ders is exactly
// that subject. Rows without a name are left out: they cannot be chosen.
QList<CatalogueTopic> catalogueTopics(Database& db, const QString& table,
                                      const std::optional<QString>& subject = std::nullopt);

// The stored topic code of each question 1..count in one column of a question-to-topic map,
// trimmed; nullopt for a question without a row. nullopt as a whole when the map cannot be read.
std::optional<QList<std::optional<QString>>> loadTopicCodes(Database& db, const QString& mapTable,
                                                            const QString& examNo,
                                                            const QString& column, int count);

// Writes the code of every question 1..count (" " for none) into one column, adding the rows
// that are missing, in one transaction; the other columns keep their values. False with the
// reason in *error, and the map as it was.
bool saveTopicCodes(Database& db, const QString& mapTable, const QString& examNo,
                    const QString& column, const QStringList& codes, QString* error);

}  // namespace vemor
