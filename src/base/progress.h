#pragma once

#include <QColor>

#include "base/exam_type.h"

namespace vemor {

// What the main window's percent panel shows.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void setDigits(int tens, int units) = 0;  // -1 keeps a slot's picture
  virtual void setPanelColour(const QColor& colour) = 0;
  virtual void setPanelVisible(bool visible) = 0;
};

// The percentage shown for `done` of `total` records, rounded down; -1 when nothing new is
// shown (100 or more). A total of 0 shows 0.
int progressPercent(double done, double total);

// The panel colour ResetProgress sets for a type; invalid when the panel keeps its colour.
QColor progressColour(ExamType type);

// Long jobs report through this: set total, done = 0, reset(); ++done and step() per record;
// hide() at the end. It never yields to the event loop itself.
class Progress {
 public:
  double total = 0;
  double done = 0;
  ProgressView* view = nullptr;

  void reset(ExamType type);
  void step();
  void hide();
};

}  // namespace vemor
