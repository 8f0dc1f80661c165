#pragma once

#include <QString>

#include "data/table.h"

namespace vemor {

// The plain result text of the student on `row` of the results table: three empty lines, one
// labelled line per field that holds a value, then "---Mesaj Sonu---" (lines end in CR LF).
QString buildResultMailText(const Row& row);

}  // namespace vemor
