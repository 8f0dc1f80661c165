#pragma once

#include <QString>
#include <QStringList>

namespace vemor::snapshot {

// Every exam type's evaluation, each in a program folder of its own over a small fixture
// (several students, groups, booklets, topic maps, linked exams), then the dump of every
// table of that folder's databases: one block per run.
QStringList evaluatedExamTables();
// The guidance questionnaires ABKÖ, KDE, SKO and ÇDDÖ, all in one rehber.mdb.
QStringList evaluatedGuidanceTables();

// Messages or status texts on one line, line breaks written as \r and \n.
QString noteText(const QStringList& texts);

// What a run showed and wrote on the status line, and every table afterwards.
QStringList runBlock(const QString& name, const QString& folder, const QString& outcome,
                     const QStringList& messages, const QStringList& prompts, const QStringList& status);

}  // namespace vemor::snapshot
