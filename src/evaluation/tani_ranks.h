#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vemor {

inline constexpr int kTaniRankScores = 7;  // the scores ranked overall
inline constexpr int kTaniGroupRanks = 6;  // the lessons' ranks within each group
inline constexpr int kTaniRanks = kTaniRankScores + kTaniGroupRanks;

// What the ranking reads of one results row, and the thirteen ranks it gives.
struct TaniRankRow {
  long long rowId = 0;
  // E_FENPUAN, E_SOSPUAN, E_MATPUAN, E_TURPUAN, E_5PUAN, E_6PUAN, E_TOPPUAN, as stored.
  std::array<std::optional<float>, kTaniRankScores> score;
  std::optional<QString> studentNo, group;
  // der_fen, der_sos, der_mat, der_tur, der_5, der_6, der_top, then gder_fen, gder_mat,
  // gder_tur, gder_sos, gder_5, gder_6.
  std::array<int, kTaniRanks> rank{};
};

// The score fields read and the rank fields written, in the order of TaniRankRow.
const QStringList& taniRankScoreFields();
const QStringList& taniRankFields();

// Overall ranks: descending score, equal scores in descending student number (as the score
// indexes hold them), no shared positions. Group ranks restart at 1 in every group and follow
// the lesson's overall rank.
void rankTaniResults(std::vector<TaniRankRow>& rows);

}  // namespace vemor
