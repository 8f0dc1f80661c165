#pragma once

#include <QList>

#include "keys/KeyBox.h"

namespace vemor {

// The key window of an LYS exam ("LYS1 Cevap Anahtarları" ...), for CurrentLysType: booklets
// A to E of cevap3 to cevap6, a box per subject as wide as the questions it is scored at
// (txtFields_0 on, top to bottom).
class LysCevap : public KeyPanel {
  Q_OBJECT

 public:
  explicit LysCevap(AppState& state, QWidget* parent = nullptr);
  int lysType() const { return type_; }

  void save();
  void closePanel() override;

 protected:
  void loadBooklet() override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  int type_;
  QList<int> boxes_;
  bool firstActivation_ = true;
};

}  // namespace vemor
