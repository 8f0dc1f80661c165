#pragma once

#include <QPixmap>

namespace vemor {

// A digit of the percent displays: 43 x 65 pixels, yellow on blue.
QPixmap percentDigitPicture(int digit);

}  // namespace vemor
