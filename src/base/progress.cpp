#include "base/progress.h"

#include <cmath>

namespace vemor {

int progressPercent(double done, double total) {
  if (total == 0 || std::isnan(total)) return 0;
  const double p = std::floor((done / total) * 100.0);
  if (p >= 100) return -1;
  return static_cast<int>(p);
}

QColor progressColour(ExamType type) {
  switch (type) {
    case ExamType::Oss: return windowsColour(0x80FF);
    case ExamType::Fen:
    case ExamType::Sbs: return windowsColour(0xC0);
    case ExamType::Dbs: return windowsColour(0xC0C000);
    case ExamType::Ygs: return windowsColour(0x808000);
    case ExamType::Lys1: return windowsColour(0xC000);
    default: return {};
  }
}

void Progress::reset(ExamType type) {
  if (!view) return;
  view->setDigits(0, 0);
  const QColor c = progressColour(type);
  if (c.isValid()) view->setPanelColour(c);
  view->setPanelVisible(true);
}

void Progress::step() {
  if (!view) return;
  const int p = progressPercent(done, total);
  if (p < 0) return;
  const int tens = p / 10;
  view->setDigits(tens, p - 10 * tens);
}

void Progress::hide() {
  if (view) view->setPanelVisible(false);
}

}  // namespace vemor
