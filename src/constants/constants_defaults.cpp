/*
 * Turns the lines of two text files into box texts keyed by box number, leaving it to the caller
 * to put them into a window. Each reader first gets its lines through fileLines(), which reports a
 * missing, unreadable or too short file. The varsayilan.ini readers then pass them through one
 * DefaultsRun, whose working text and last taken value carry over from line to line, so the order
 * of reads can affect the result.
 */
#include "constants/constants_defaults.h"

#include <QDir>
#include <QFileInfo>

#include "base/files.h"
#include "constants/fen_sbs_constants.h"

namespace vemor {

void DefaultsRun::read(int line) {
  if (line >= 1 && line <= lines_.size()) working_ = lines_.at(line - 1);
}

// With n = 3, "X=1;2;3" gives 1, 2, 3, while "X=1;2" gives 1, 1, 2: the second cut finds no ";"
// and repeats the 1. If the first cut already fails, the repeated value comes from an earlier row,
// or is empty at the start of a run.
QStringList DefaultsRun::row(int n) {
  const int eq = working_.indexOf(u'=');
  if (eq >= 0) working_ = working_.mid(eq + 1);
  QStringList values;
  for (int k = 1; k < n; ++k) {
    const int semicolon = working_.indexOf(u';');
    if (semicolon < 0) {
      values << lastTaken_;
      continue;
    }
    lastTaken_ = working_.left(semicolon).trimmed();
    values << lastTaken_;
    // The last cut leaves its ";" in the working text, because the final value below is found by
    // searching for that same ";" again.
    if (k < n - 1) working_ = working_.mid(semicolon + 1);
  }
  const int semicolon = working_.indexOf(u';');
  values << (semicolon >= 0 ? working_.mid(semicolon + 1) : working_);
  return values;
}

namespace {

// The lines of a file of the program folder; nullopt with the message naming the file when it
// is missing, unreadable or shorter than `needed` lines.
std::optional<QStringList> fileLines(const QString& folder, const QString& name, int needed,
                                     QString* message) {
  const QString path = QDir(folder).filePath(name);
  auto fail = [&](const QString& text) -> std::optional<QStringList> {
    if (message) *message = text;
    return std::nullopt;
  };
  if (!QFileInfo::exists(path))
    return fail(QStringLiteral("%1 dosyası program klasöründe bulunamadı.").arg(name));
  auto lines = readWindows1254Lines(path);
  if (!lines) return fail(QStringLiteral("%1 dosyası okunamadı.").arg(name));
  // The varsayilan.ini readers pass the highest line number they use, so their later read() calls
  // stay inside the list.
  if (lines->size() < needed)
    return fail(QStringLiteral("%1 dosyasında en az %2 satır olmalı; dosyada %3 satır var.")
                    .arg(name)
                    .arg(needed)
                    .arg(lines->size()));
  return lines;
}

// The number of boxes sets how many values are cut, and their order must be the order of the
// values in the line.
void putRow(DefaultsRun& run, int line, const QList<int>& boxes, QMap<int, QString>& into) {
  run.read(line);
  const QStringList values = run.row(boxes.size());
  for (int i = 0; i < boxes.size(); ++i) into[boxes[i]] = values[i];
}

void putPlain(DefaultsRun& run, int line, int box, QMap<int, QString>& into) {
  run.read(line);
  into[box] = run.plain();
}

}  // namespace

std::optional<BoxTexts> readOssDefaults(const QString& folder, QString* message) {
  auto lines = fileLines(folder, kDefaultsFileName, 24, message);
  if (!lines) return std::nullopt;
  DefaultsRun run(*lines);
  BoxTexts out;
  // Means then deviations of Sözel, Sayısal, Türkçe, Sosyal, Matematik, Fen Bilgisi.
  const QList<QList<int>> tableA = {{16, 15}, {18, 17}, {20, 19}, {24, 23}, {22, 21}, {26, 25},
                                    {63, 62}, {65, 64}, {67, 66}, {71, 70}, {69, 68}, {73, 72}};
  for (int i = 0; i < tableA.size(); ++i) putRow(run, 2 + i, tableA[i], out.fields);
  putRow(run, 18, {27, 28, 29, 30, 31, 32}, out.fields);
  putRow(run, 19, {74, 75, 76, 77, 78, 79}, out.fields);
  putPlain(run, 20, 12, out.fields);
  putRow(run, 22, {33, 34, 35, 36, 37}, out.fields);
  putRow(run, 23, {38, 39, 40, 41, 42}, out.fields);
  putRow(run, 24, {43, 44, 45, 46, 47}, out.fields);
  return out;
}

std::optional<BoxTexts> readFenSbsDefaults(const QString& folder, int grade, QString* message) {
  struct Set {
    int needed;
    QList<int> rows;  // Fen Bilgisi, Matematik, Türkçe, Sosyal, Yabancı Dil
    int firstBound;
  };
  const Set set = grade == 8   ? Set{47, {35, 36, 37, 38, 39}, 44}
                  : grade == 7 ? Set{43, {30, 31, 32, 33, 34}, 40}
                               : Set{28, {14, 15, 16, 17, 28}, 23};
  auto lines = fileLines(folder, kDefaultsFileName, set.needed, message);
  if (!lines) return std::nullopt;
  DefaultsRun run(*lines);
  BoxTexts out;
  auto gridRow = [&](int lesson) {
    QList<int> boxes;
    for (int c = 0; c < FenSbsBoxCount; ++c) boxes << kFenSbsGrid[lesson][c];
    putRow(run, set.rows[lesson], boxes, out.grid);
  };
  auto bounds = [&] {
    for (int i = 0; i < 4; ++i) putPlain(run, set.firstBound + i, kFenSbsBoundBoxes[i], out.fields);
  };
  // The lines are read in file order: grade 6 has its Yabancı Dil row after its bounds.
  if (grade != 7 && grade != 8) {
    // Keep this order: a row with a missing ";" repeats a value from the row read before it.
    for (int l = FbFen; l <= FbSosyal; ++l) gridRow(l);
    putPlain(run, 20, FbBoxInstitution, out.fields);
    bounds();
    gridRow(FbYabanciDil);
  } else {
    putPlain(run, 20, FbBoxInstitution, out.fields);
    for (int l = 0; l < FenSbsLessonCount; ++l) gridRow(l);
    bounds();
  }
  return out;
}

std::optional<BoxTexts> readOssSnapshot(const QString& folder, QString* message) {
  // A needed count of 0 accepts a file of any length. Boxes without a line get no entry in the
  // map, rather than an empty text.
  auto lines = fileLines(folder, kSnapshotFileName, 0, message);
  if (!lines) return std::nullopt;
  BoxTexts out;
  for (int k = 1; k <= 34 && k <= lines->size(); ++k) out.fields[47 + k] = lines->at(k - 1);
  return out;
}

}  // namespace vemor
