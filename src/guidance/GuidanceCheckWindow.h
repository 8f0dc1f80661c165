#pragma once

#include "sheets/check/SheetCheckForm.h"

namespace vemor {

// The check windows of the guidance answer sheets: members of the sheet-check family, modal
// over the questionnaire window, leaving the main panels alone.
class GuidanceCheckWindow : public SheetCheckWindow {
  Q_OBJECT

 public:
  enum class Kind { AbkoKde, Sko, Cddo };
  GuidanceCheckWindow(AppState& state, Database* rehber, QWidget* owner, Kind kind);

  Kind kind() const { return kind_; }

 protected:
  bool storeAnswerKey(const QString&) override { return false; }
  bool bookletAllowsKey() const override { return false; }
  bool runPicker(bool*) override { return false; }  // "Tablo" does nothing
  void beforeLoad() override;

 private:
  void setColour(const QColor& c);
  Kind kind_;
};

// ABKÖ, PTE and KDE: caption and colour by the chosen test at the first activation.
class frmOSGECICIr : public GuidanceCheckWindow {
  Q_OBJECT
 public:
  frmOSGECICIr(AppState& state, Database* rehber, QWidget* owner)
      : GuidanceCheckWindow(state, rehber, owner, Kind::AbkoKde) {}
};

class frmSKO : public GuidanceCheckWindow {
  Q_OBJECT
 public:
  frmSKO(AppState& state, Database* rehber, QWidget* owner)
      : GuidanceCheckWindow(state, rehber, owner, Kind::Sko) {}
};

class frmCDDO : public GuidanceCheckWindow {
  Q_OBJECT
 public:
  frmCDDO(AppState& state, Database* rehber, QWidget* owner)
      : GuidanceCheckWindow(state, rehber, owner, Kind::Cddo) {}
};

// The check window of guidance test `testIndex` (0, 1, 3: frmOSGECICIr; 2: frmSKO; 4:
// frmCDDO), shown modal over `owner` with its first activation run: nullptr when none
// belongs to the test or no file was loaded.
GuidanceCheckWindow* openGuidanceCheckWindow(AppState& state, Database* rehber, QWidget* owner,
                                             int testIndex);

}  // namespace vemor
