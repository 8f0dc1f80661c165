#pragma once

#include <QStringList>

#include "base/app_state.h"
#include "base/progress.h"

namespace vemor::test {

// The main window as the evaluations see it: panels, status line, percent panel.
class RecordingMainWindow : public MainWindowLink {
 public:
  void disableMainFrames() override { enabled = false; }
  void enableMainFrames() override { enabled = true; }
  void setStatusText(const QString& text) override { status << text; }
  bool enabled = true;
  QStringList status;
};

class ProgressPanel : public ProgressView {
 public:
  void setDigits(int, int) override {}
  void setPanelColour(const QColor&) override {}
  void setPanelVisible(bool v) override { visible = v; }
  bool visible = false;
};

}  // namespace vemor::test
