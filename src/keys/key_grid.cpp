/*
 * Holds the key grid's state in two parallel arrays with one entry a row: an option index in
 * chosen_, or a code the grid cannot show in kept_, never both. fill() reads a box's key into
 * them, choose() and clearRow() change one row, and keyText() turns them back into a key.
 */
#include "keys/key_grid.h"

namespace vemor {

const std::array<KeyGridPicture, 13>& keyGridPictures() {
  static const std::array<KeyGridPicture, 13> p{{
      {0, u"Türkçe - 1", false},
      {1, u"Sosyal - 1", false},
      {2, u"Matematik- 1", false},
      {3, u"Fen - 1", false},
      {12, u"Türkçe - 2", false},
      {8, u"Sosyal - 2", false},
      {13, u"Matematik- 2", false},
      {9, u"Fen - 2", false},
      {4, u"Türkçe", true},
      {7, u"Matematik", true},
      {6, u"Fen Bilgisi", true},
      {5, u"Sosyal", true},
      {14, u"Yabancı Dil", true},
  }};
  return p;
}

namespace {

bool isTwoOptionOrAll(QChar c) { return (c >= u'F' && c <= u'O') || c == u'X'; }

}  // namespace

void KeyGridModel::reset() {
  chosen_.fill(-1);
  kept_.fill(QChar());
  built_ = false;
}

void KeyGridModel::fill(const QString& key, int questionCount) {
  reset();
  // Stops at the shortest of the three limits. "AF B" gives chosen_ 0, -1, -1, 1 and keeps 'F' in
  // row 1; a key of blanks alone leaves built_ false.
  for (int i = 0; i < questionCount && i < kRows && i < key.size(); ++i) {
    const QChar c = key.at(i);
    if (c >= u'A' && c <= u'E') {
      chosen_[i] = c.unicode() - u'A';
      built_ = true;
    } else if (isTwoOptionOrAll(c)) {
      kept_[i] = c;
      built_ = true;
    }
  }
}

void KeyGridModel::choose(int row, int option) {
  if (row < 0 || row >= kRows) return;
  chosen_[row] = option;
  kept_[row] = QChar();
  built_ = true;
}

void KeyGridModel::clearRow(int row) {
  if (row < 0 || row >= kRows) return;
  chosen_[row] = -1;
  kept_[row] = QChar();
  // Clearing counts as a change, so keyText() then returns 50 characters instead of an empty text.
  built_ = true;
}

QString KeyGridModel::keyText() const {
  if (!built_) return {};
  QString out;
  for (int r = 0; r < kRows; ++r) {
    if (chosen_[r] >= 0)
      out += QChar(u'A' + chosen_[r]);
    else if (!kept_[r].isNull())
      out += kept_[r];
    else
      out += u' ';
  }
  return out;
}

}  // namespace vemor
