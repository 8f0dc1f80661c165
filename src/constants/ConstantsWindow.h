#pragma once

#include <QColor>
#include <QLineEdit>
#include <QMap>
#include <QWidget>
#include <initializer_list>

#include "constants/constants_store.h"
#include "ui/box_text.h"

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;

namespace vemor {

struct AppState;

// The boxes of a window's heading (constants_heading.h); the YGS, LYS and DBS windows' by
// default.
struct HeadingBoxes {
  int number = 14;
  int date = 13;
  int institution = 12;
  int divisor = 10;
  int description = 15;
};

// A text box of the constants windows: every typed letter becomes its capital, the Turkish
// way; text put there by the window itself stays as it is (cut to the box's limit).
class UpperLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// What the three constants windows share: the boxes `txtFields_N` with their labels
// `lblLabels_N`, the window colours, Esc to leave, Enter to save while saving is allowed,
// and the main panels enabled again however the window closes.
class ConstantsWindow : public QWidget {
  Q_OBJECT

 public:
  ConstantsWindow(AppState& state, QWidget* parent, const QString& name, QColor back);

 protected:
  UpperLineEdit* addBox(int index, int maxLength, QWidget* parent = nullptr);
  QLabel* addLabel(int index, const QString& text, QWidget* parent = nullptr);
  // Rows of label and box into a grid, from row `first` on; returns the next free row.
  struct BoxRow {
    int box;
    int limit;
    const char* label;
  };
  int addBoxRows(QGridLayout* grid, std::initializer_list<BoxRow> rows, int first = 0,
                 QWidget* parent = nullptr, int boxColumns = 1);
  QLineEdit* box(int index) const { return boxes_.value(index); }
  QString text(int index) const;
  // Enter in any box presses `save` while it is enabled.
  void setSaveButton(QPushButton* save);
  void showMessage(const QString& text);

  template <class Form>
  void readHeadingBoxes(Form& f, const HeadingBoxes& b = {}) const {
    f.number = text(b.number);
    f.date = text(b.date);
    f.institution = text(b.institution);
    f.divisor = text(b.divisor);
    f.description = text(b.description);
  }
  template <class Form>
  void showHeadingBoxes(const Form& f, const HeadingBoxes& b = {}) {
    setBoxText(box(b.number), f.number);
    setBoxText(box(b.date), f.date);
    setBoxText(box(b.institution), f.institution);
    setBoxText(box(b.divisor), f.divisor);
    setBoxText(box(b.description), f.description);
  }
  // An exam with no stored row yet: its number, and sinav.ini's institution name.
  void showNewExam(const QString& examNo, const HeadingBoxes& b = {});
  // "Kay&det" (Command1) and "Çı&kış" (Command2), which closes the window, in a row of
  // their own under `outer`; returns "Kay&det".
  QPushButton* addSaveAndLeave(QBoxLayout* outer);
  // True when the save stored the row; otherwise shows `message`, which says why not.
  bool stored(SaveOutcome out, const QString& message);
  void closeEvent(QCloseEvent* event) override;

  AppState& state_;
  QMap<int, UpperLineEdit*> boxes_;

 private:
  bool panelsGiven_ = false;
};

// The button of a window, named and captioned.
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);

}  // namespace vemor
