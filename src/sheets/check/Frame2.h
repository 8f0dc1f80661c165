#pragma once

#include <functional>

#include "sheets/check/SheetCheckForm.h"

class QLabel;

namespace vemor {

// The read-sheet-as-key command of the answer keys: stores the eight tests of the shown ÖSS
// sheet (each filled with blanks to 30) as the key of its booklet for the current ÖSS exam,
// with its own checks and messages. True once the key is stored; the panel then asks whether
// the key sheet is to be deleted.
using OssSheetAsKeyCommand =
    std::function<bool(AppState& state, const QString& booklet, const QStringList& tests)>;

// The ÖSS sheet browser panel of the main window: OSGECICI of vemor.mdb, loaded by "Kontrol",
// written back to DataFilePath by "Çıkış", which also closes the panel.
class Frame2 : public SheetCheckForm {
  Q_OBJECT

 public:
  Frame2(AppState& state, QWidget* parent);

  void setSheetAsKeyCommand(OssSheetAsKeyCommand command) { sheetAsKey_ = std::move(command); }
  void setUpdateExamCaption(std::function<void()> update) { updateCaption_ = std::move(update); }

  // Shows the panel on the first sheet of the file just loaded into OSGECICI.
  void openOn(const QString& path, const SheetOriginals& originals);
  void setCaption(const QString& path);
  // "Çıkış": writes the data file (when a sheet changed), closes the panel and enables the main
  // panels again.
  void WriteSheetFile();
  void leaveNewSheetMode() { newSheetMode_ = false; }

 protected:
  bool storeAnswerKey(const QString& examNo) override;
  bool bookletAllowsKey() const override { return true; }
  bool runPicker(bool* changedRows) override;
  void exitCommand() override { WriteSheetFile(); }

 private:
  OssSheetAsKeyCommand sheetAsKey_;
  std::function<void()> updateCaption_;
  QLabel* caption_ = nullptr;
};

}  // namespace vemor
