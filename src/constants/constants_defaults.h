#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace vemor {

// The default constants of the ÖSS and SBS/FEN windows, and the saved part-2 constants of
// the ÖSS window; both Windows-1254 text in the program folder.
inline const QString kDefaultsFileName = QStringLiteral("varsayilan.ini");
inline const QString kSnapshotFileName = QStringLiteral("konu.ini");

// One run of a default command over the lines of varsayilan.ini: the working text the last
// line read left, and the last value a row gave.
class DefaultsRun {
 public:
  explicit DefaultsRun(QStringList lines) : lines_(std::move(lines)) {}

  // Line n (from 1) becomes the working text; a line past the end leaves it as it was.
  void read(int line);
  // The working text as a plain line gives it: whole.
  const QString& plain() const { return working_; }
  // The working text as a row of n values: after the first "=", n − 1 values cut at ";" and
  // trimmed (a missing ";" repeats the last value taken), then the rest untouched.
  QStringList row(int n);

 private:
  QStringList lines_;
  QString working_;
  QString lastTaken_;
};

// What a command puts into the boxes: txtFields by index, and Text1 by index.
struct BoxTexts {
  QMap<int, QString> fields;
  QMap<int, QString> grid;
};

// "&Varsayılan" of the ÖSS window: lines 2 to 13, 18 to 20 and 22 to 24.
std::optional<BoxTexts> readOssDefaults(const QString& programFolder, QString* message);
// "&Varsayılan 6", "V&arsayılan 7" and "Va&rsayılan 8" of the SBS/FEN window.
std::optional<BoxTexts> readFenSbsDefaults(const QString& programFolder, int grade,
                                           QString* message);
// "Son Kaydedilen Konular": line k of konu.ini into box 47 + k, for the lines the file has
// up to 34.
std::optional<BoxTexts> readOssSnapshot(const QString& programFolder, QString* message);

}  // namespace vemor
