#pragma once

// Qt's texts as a failing test prints them: the text in quotes, where gtest would show each
// character's bytes. Every test source is compiled with this header first, so every program
// prints them alike.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < list.size(); ++i) {
    *os << (i ? ", " : " ");
    PrintTo(list[i], os);
  }
  *os << (list.isEmpty() ? "}" : " }");
}
