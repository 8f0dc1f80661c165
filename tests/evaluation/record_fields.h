#pragma once

#include <QByteArray>
#include <QString>

#include "base/codepages.h"

namespace vemor::test {

// One field of a data file's record: the text cut or filled out to the width, in code page 857.
inline QByteArray pad(const QString& text, int width) {
  return encodeCp857(text.leftJustified(width, u' ', true));
}

}  // namespace vemor::test
