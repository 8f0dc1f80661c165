#pragma once

#include <QChar>
#include <QLocale>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace vemor {

// The program is Turkish whatever the machine says: dates, decimal comma, sorting.
const QLocale& turkishLocale();

// Upper and lower case the Turkish way (i -> İ, ı -> I, I -> ı, İ -> i).
QString upperTr(const QString& text);
QString lowerTr(const QString& text);
QChar upperTrChar(QChar c);

// Text compared without regard to case, the Turkish way, in the order of the Turkish
// alphabet. Returns <0, 0, >0.
int compareTr(const QString& a, const QString& b);
int compareTr(const char16_t* a, qsizetype aLen, const char16_t* b, qsizetype bLen);
// The same order on UTF-8 text, as the database stores it.
int compareTrUtf8(const char* a, qsizetype aLen, const char* b, qsizetype bLen);

// A date typed the Turkish way: day, month and year separated by ".", "/" or "-"
// (15.03.2010, 1.3.2010, 15/03/10). nullopt for anything that names no real day.
std::optional<QDate> parseTurkishDate(const QString& text);
// A stored date as the boxes and lists show it (15.03.2010); empty for Null.
QString turkishDateText(const QVariant& stored);

// Typed characters of key and sheet boxes: a to z become A to Z ("i" gives "I"), so keys
// stay within their codes; other characters are upper-cased the Turkish way.
QChar upperCaseKey(QChar c);
int upperCaseKey(int windows1254Code);

}  // namespace vemor
