#pragma once

#include <QChar>
#include <QString>
#include <array>

namespace vemor {

// The pictures beside the ÖSS (0 to 7) and FEN/SBS (8 to 12) key boxes that open the grid:
// the box, the lesson title and whether the key has four options (A to D).
struct KeyGridPicture {
  int box;
  const char16_t* title;
  bool fourOptions;
};
const std::array<KeyGridPicture, 13>& keyGridPictures();
// Every picture opens the grid with 30 questions, the width of its box.
inline constexpr int kKeyGridQuestions = 30;

// The choices of the key grid: one option A to E per question row, or none. A key code the
// grid cannot show (the two-option codes F to O and X) is kept for its row until the user
// changes that row.
class KeyGridModel {
 public:
  static constexpr int kRows = 50;
  KeyGridModel() { reset(); }

  // The first `questionCount` characters of the box's key.
  void fill(const QString& key, int questionCount);
  void choose(int row, int option);  // 0..4 = A..E
  void clearRow(int row);
  int chosen(int row) const { return chosen_.at(row); }
  QChar kept(int row) const { return kept_.at(row); }
  // The key line: one character a row; empty until something was chosen or kept.
  QString keyText() const;

 private:
  std::array<int, kRows> chosen_{};
  std::array<QChar, kRows> kept_{};
  bool built_ = false;
  void reset();
};

}  // namespace vemor
