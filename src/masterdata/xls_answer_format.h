#pragma once

// What the .xls reader (xls_reader.cpp, a program of its own without Qt) hands back over its
// standard output. Numbers are little-endian:
//
//   the 8 bytes of kMark
//   'S' u32 rows, u32 columns                  the first sheet's dimensions
//   'N' u32 row, u32 column, f64 value         a number cell
//   'T' u32 row, u32 column, u32 n, n bytes    a text cell in UTF-8
//   'E' u32 cells                              the end, after that many cells
// or, in place of 'S' and what follows, 'F' u8 why: FreeXL could not open the file (1) or its
// first sheet (2). Cells come row by row, each after the one before.

#include <cstdint>

namespace vemor::xls_answer {

inline constexpr char kMark[8] = {'V', 'X', 'L', 'S', '1', '\r', '\n', '\x1a'};
enum Tag : char { kSheet = 'S', kNumber = 'N', kText = 'T', kEnd = 'E', kFailure = 'F' };
enum Failure : std::uint8_t { kNotOpened = 1, kNoSheet = 2 };

}  // namespace vemor::xls_answer

