#pragma once

// The order of the Turkish alphabet without regard to case, on UTF-16 and on UTF-8 text. No Qt
// and no other library here: the SQLite extension that lets other tools read the databases is
// built from this same source and must load into a plain sqlite3.

#include <cstddef>

namespace vemor::turkish_order {

// <0, 0, >0. Letters of the Turkish alphabet in its order, both cases alike (I/ı, İ/i); every
// other character by its code, below the letters when it is ASCII. A shorter head comes first.
int compareUtf16(const char16_t* a, std::ptrdiff_t aLen, const char16_t* b, std::ptrdiff_t bLen);
// The same order on UTF-8 text, as the database stores it; a malformed byte stands for itself.
int compareUtf8(const char* a, std::ptrdiff_t aLen, const char* b, std::ptrdiff_t bLen);

}  // namespace vemor::turkish_order
