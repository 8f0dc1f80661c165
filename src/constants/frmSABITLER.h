#pragma once

#include "constants/ConstantsWindow.h"
#include "constants/oss_constants.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace vemor {

// "Sabitlerin Girilmesi" of an ÖSS exam: its sabit row, the score bounds calculator, the
// defaults of varsayilan.ini and the saved part-2 constants of konu.ini.
class frmSABITLER : public ConstantsWindow {
  Q_OBJECT

 public:
  explicit frmSABITLER(AppState& state, QWidget* parent = nullptr);

 private:
  void build(QWidget* page);
  void load();
  OssForm form() const;
  void totalsRule();
  void showShortcuts(bool on);
  void allowExtraPoints(bool on);
  void save();
  void fillBoxes(const QMap<int, QString>& texts);
  void loadDefaults();
  void loadSnapshot();
  void computeBounds();

  QLabel* caption(const QString& text, QWidget* parent, int left, int top, int width,
                  int height = 285);
  QLineEdit* placedBox(int index, int limit, QWidget* parent, int left, int top, int width);

  QPushButton* save_ = nullptr;
  QCheckBox* shortcut_ = nullptr;     // Check1
  QCheckBox* extraPoints_ = nullptr;  // Check2
  QFrame* meansPanel_ = nullptr;
  QFrame* shortcutPanel_ = nullptr;
  int nextLabel_ = 0;
  bool inTotals_ = false;
};

}  // namespace vemor
