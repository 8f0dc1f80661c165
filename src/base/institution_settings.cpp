/*
 * Reads and writes a settings file in which a value is known by its line number, not by a key.
 * Start-up turns the lines into checked values, while the settings window takes them into a form
 * and turns that form back into lines. The default lines, both readers and the writer must
 * therefore agree on the same positions.
 */
#include "base/institution_settings.h"

#include <QDir>

#include "base/files.h"
#include "base/numbers.h"

namespace vemor {

QStringList defaultSettingsLines() {
  return {QStringLiteral("Tarvok"),
          QStringLiteral("Logo = 1"),
          QStringLiteral("Isim = 0"),
          QStringLiteral("6"),
          QStringLiteral("Ressamlar"),
          QStringLiteral("Türkçe"),
          QStringLiteral("Matematik"),
          QStringLiteral("Din Kültürü ve Ahlak Bilgisi"),
          QStringLiteral("Fen ve Teknoloji"),
          QStringLiteral("T.C. İnkılâp Tarihi ve Berviliçülük"),
          QStringLiteral("Yabancı Dil"),
          QStringLiteral("Türkçe"),
          QStringLiteral("Fen ve Teknoloji"),
          QStringLiteral("Din Kültürü ve Ahlak Bilgisi"),
          QStringLiteral("Matematik"),
          QStringLiteral("T.C. İnkılâp Tarihi ve Berviliçülük"),
          QStringLiteral("Yabancı Dil"),
          QStringLiteral("6")};
}

bool writeDefaultSettingsFile(const QString& folder, QString* error) {
  return writeWindows1254Lines(QDir(folder).filePath(QString::fromUtf16(kSettingsFileName)),
                               defaultSettingsLines(), error);
}

// Blanks are kept, so "Logo = 1" gives " 1". Only the first "=" splits: "a=b=1" gives "b=1".
QString settingsValueText(const QString& line) {
  const int eq = line.indexOf(u'=');
  return eq < 0 ? line : line.mid(eq + 1);
}

InstitutionSettings readInstitutionSettings(const QString& folder, InstitutionSettings s) {
  const QString path = QDir(folder).filePath(QString::fromUtf16(kSettingsFileName));
  auto lines = readWindows1254Lines(path);
  // The write's result is not needed: the second read shows whether a file is there now, and the
  // built-in lines serve if it is not.
  if (!lines) {
    writeDefaultSettingsFile(folder);
    lines = readWindows1254Lines(path);
    if (!lines) lines = defaultSettingsLines();  // an unwritable folder still starts
  }
  // Line numbers count from 1 as in the file; a line past the end reads as empty text.
  auto line = [&](int n) { return n <= lines->size() ? lines->at(n - 1) : QString(); };
  s.showLogo = numericValue(settingsValueText(line(2))) != 0;
  s.namesFromStudentTable = numericValue(settingsValueText(line(3))) != 0;
  const double width = numericValue(line(4));
  // Within 6 to 16 both widths are the same, so 8 gives 8 and 8. Outside it they part: 5 or 17
  // gives 5 for the ordinary width and 6 for the tani one.
  if (width < 6 || width > 16) {
    s.taniStudentNoWidth = 6;
    s.studentNoWidth = 5;
  } else {
    s.studentNoWidth = s.taniStudentNoWidth = static_cast<int>(roundHalfEven(width));
  }
  s.themeName = line(5);
  if (lines->size() < 18) {
    s.taniLessonCount = 6;
  } else {
    const double v = roundHalfEven(numericValue(line(18)));
    // Only 6, 3 and 1 are accepted; a 2, for example, becomes 6.
    s.taniLessonCount = (v == 6 || v == 3 || v == 1) ? static_cast<int>(v) : 6;
  }
  return s;
}

// The has... flags let the window tell an absent line from an empty one. Absent lesson lines read
// as "0", so a file of five lines still gives two full lists of six.
GeneralSettingsForm generalSettingsFromLines(const QStringList& lines) {
  GeneralSettingsForm f;
  auto has = [&](int n) { return n <= lines.size(); };
  auto line = [&](int n) { return has(n) ? lines.at(n - 1) : QString(); };
  f.institutionName = line(1);
  f.logoChecked = has(2) && numericValue(settingsValueText(line(2))) == 1;
  f.namesChecked = has(3) && numericValue(settingsValueText(line(3))) == 1;
  f.widthText = plainNumber(numericValue(line(4)));
  f.hasThemeLine = has(5);
  f.themeLine = line(5);
  for (int i = 0; i < 6; ++i) {
    f.lessons1.append(has(6 + i) ? line(6 + i) : QStringLiteral("0"));
    f.lessons2.append(has(12 + i) ? line(12 + i) : QStringLiteral("0"));
  }
  f.hasLessonCountLine = has(18);
  if (has(18)) {
    const double v = numericValue(line(18));
    f.lessonCount = (v == 6 || v == 3 || v == 1) ? static_cast<int>(v) : 6;
  }
  return f;
}

// The order here must match the positions the two readers use: 5 + 6 + 6 + 1 = 18 lines.
QStringList generalSettingsToLines(const GeneralSettingsForm& f) {
  QStringList out;
  out << f.institutionName.trimmed()
      << QStringLiteral("Logo=%1").arg(f.logoChecked ? 1 : 0)
      << QStringLiteral("Isim=%1").arg(f.namesChecked ? 1 : 0) << f.widthText.trimmed()
      << f.themeLine;
  // value(i) gives an empty text past the end of a short list, so the lines after it keep their
  // numbers.
  for (int i = 0; i < 6; ++i) out << f.lessons1.value(i).trimmed();
  for (int i = 0; i < 6; ++i) out << f.lessons2.value(i).trimmed();
  out << QString::number(f.lessonCount);
  return out;
}

// The limits are tested before rounding, so 2.9 gives 5 and not 3.
int studentNoWidthFromBox(const QString& widthText) {
  const double v = numericValue(widthText);
  if (v >= 3 && v <= 16) return static_cast<int>(roundHalfEven(v));
  return 5;
}

}  // namespace vemor
