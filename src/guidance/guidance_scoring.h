#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>
#include <vector>

#include "data/layout.h"

namespace vemor {

class Database;

// The guidance tests by their index in the guidance window.
enum class GuidanceTest { Abko = 0, Pte = 1, Sko = 2, Kde = 3, Cddo = 4, Odr = 5 };

// The value 0 to 4 of one ABKÖ or KDE answer; nullopt for an invalid answer. A blank and "*"
// count as "A".
std::optional<int> GuidanceAnswerValue(QChar c);

// One scale of ABKÖ or KDE: the items (1-based answer positions) whose values add up to it,
// its bounds, the norm column that converts it and the results field that receives it.
struct GuidanceScale {
  QString name;
  int group = 0;
  QString normColumn;
  QString resultField;
  int lower = 0;
  int upper = 0;
  QList<int> items;
};

// A scale questionnaire: its scales in order, the answers read, the fields of the best names
// (one per group), its norm table and its results table's prefix.
struct ScaleInventory {
  QList<GuidanceScale> scales;
  int answersRead = 0;
  QStringList bestFields;
  QString normTable;
  QString resultsPrefix;
};
const ScaleInventory& abkoInventory();
const ScaleInventory& kdeInventory();

// A norm table read once per run: for every whole raw score the first row that holds it, and
// in it the value of every scale's column (nullopt for an empty value).
class NormTable {
 public:
  NormTable() = default;
  // Reads `inventory.normTable`; a table that does not open gives no rows.
  static NormTable read(Database& db, const ScaleInventory& inventory);
  bool opened() const { return opened_; }
  int rowCount() const { return int(rows_.size()); }
  // False when no row holds the raw score; otherwise *value is that row's value of the scale.
  bool lookup(int rawScore, int scale, std::optional<double>* value) const;

 private:
  bool opened_ = false;
  QHash<int, QVector<std::optional<double>>> rows_;
  // The rows of the raw scores a sheet can reach, looked up per scale of every sheet.
  static constexpr int kDenseScores = 256;
  int width_ = 0;
  std::vector<bool> held_ = std::vector<bool>(kDenseScores, false);
  std::vector<std::optional<double>> dense_;
};

struct ScaleSheetScores {
  std::optional<int> invalidPosition;  // the first answer that is not valid, 1-based
  QList<int> rawSums;
  QList<int> boundedSums;
  QList<std::optional<double>> scores;
  QStringList best;  // the leading scale's name per group
};
// Scores one sheet. An answer position beyond the end of the text counts as a blank.
ScaleSheetScores scoreScaleSheet(const ScaleInventory& inventory, const QString& answers,
                                 const NormTable& norms);
// The same into `out`, whose lists keep their room from sheet to sheet.
void scoreScaleSheet(const ScaleInventory& inventory, QStringView answers, const NormTable& norms,
                     ScaleSheetScores& out);

// ÇDDÖ: the seven categories with their list captions and level thresholds.
struct CddoCategory {
  QChar letter;
  QString caption;
  int high = 0;
  int low = 0;
};
const QList<CddoCategory>& cddoCategories();
// Level 1 at or above the upper threshold, 2 from the lower one, 3 below it.
int cddoLevel(const CddoCategory& category, int score);

// Kategori and Yorum, read once per run.
class CddoKeys {
 public:
  static CddoKeys read(Database& db);
  int questionRows() const { return questionRows_; }
  // Category index 0 to 6 of question i (1 to 63), or -1 when it counts nowhere.
  int category(int question) const { return questions_[question].category; }
  const std::optional<QString>& answer(int question) const { return questions_[question].answer; }
  int answerCode(int question) const { return questions_[question].answerCode; }
  // The comment of a key such as "A1"; nullopt when Yorum has no row for it.
  std::optional<QString> comment(const QString& key) const;
  // The comment of a category's level 1 to 3, as comment() finds it for "A1" to "G3".
  const std::optional<QString>& levelComment(int category, int level) const {
    return levelComments_[category][level - 1];
  }

  static constexpr int kQuestions = 63;
  void setQuestion(int i, int category, std::optional<QString> answer);
  void setComment(const QString& key, const QString& text);

 private:
  struct Question {
    int category = -1;
    std::optional<QString> answer;
    int answerCode = -1;  // the one character an answer matches, -1 for none
  };
  std::array<Question, kQuestions + 1> questions_{};
  int questionRows_ = 0;
  QHash<QString, QString> comments_;
  std::array<std::array<std::optional<QString>, 3>, 7> levelComments_{};  // looked up per sheet
};

struct CategoryScores {
  std::array<int, 7> match{};   // the fields ending in D
  std::array<int, 7> differ{};  // the fields ending in Y
  std::array<std::optional<QString>, 7> comments;
};
CategoryScores scoreCddoSheet(const CddoKeys& keys, QStringView answers);

// SKÖ: the category of every item ("CBAFEDGCBG..."), the thresholds and the two texts of
// each category.
const QString& skoItemCategories();
int skoThreshold(int category);
QString skoComment(int category, bool atOrAboveThreshold);
CategoryScores scoreSkoSheet(QStringView answers);

// Results tables: "abko", "kde", "reh" (ÇDDÖ) and "sko" followed by the test number.
TableLayout abkoResultsLayout(const QString& name);
TableLayout kdeResultsLayout(const QString& name);
TableLayout cddoResultsLayout(const QString& name);
TableLayout skoResultsLayout(const QString& name);
bool CreateAbkoResultsTable(Database& db, const QString& name, QString* error = nullptr);
bool CreateKdeResultsTable(Database& db, const QString& name, QString* error = nullptr);
bool CreateCddoResultsTable(Database& db, const QString& name, QString* error = nullptr);
bool CreateSkoResultsTable(Database& db, const QString& name, QString* error = nullptr);

}  // namespace vemor
