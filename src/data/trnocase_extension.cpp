// The Turkish collation as a loadable SQLite extension, laid beside the program: in the sqlite3
// tool ".load ./trnocase", in Python load_extension("./trnocase"). SQLite finds the entry point
// by the file's name (sqlite3_trnocase_init).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "data/trnocase.h"

#if defined(_WIN32)
#define VEMOR_EXPORT __declspec(dllexport)
#else
#define VEMOR_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VEMOR_EXPORT int sqlite3_trnocase_init(sqlite3* db, char**,
                                                  const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  return sqlite3_create_collation(db, vemor::kTurkishCollationName, SQLITE_UTF8, nullptr,
                                  &vemor::turkishCollation);
}
