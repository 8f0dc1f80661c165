#pragma once

// The Turkish collation every text field of the databases compares by. The program's
// connections and the loadable extension (trnocase_extension.cpp) register this one function
// under this one name, so another tool orders and finds exactly as the program does.

#include "base/turkish_order.h"

namespace vemor {

inline constexpr char kTurkishCollationName[] = "TRNOCASE";

// SQLite's collation callback (UTF-8 text).
inline int turkishCollation(void*, int aBytes, const void* a, int bBytes, const void* b) {
  return turkish_order::compareUtf8(static_cast<const char*>(a), aBytes,
                                    static_cast<const char*>(b), bBytes);
}

}  // namespace vemor
