#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "keys/key_grid.h"

class QButtonGroup;
class QFrame;
class QLabel;
class QRadioButton;

namespace vemor {

struct AppState;

// The key grid: one option a question, clicked instead of typed. Reads the hand-over values
// of AppState (title, key, question count, four options) and hands the built key back.
class CevapGir : public QDialog {
  Q_OBJECT

 public:
  CevapGir(AppState& state, QWidget* owner);

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void rebuildKeyText();
  void send();

  AppState& state_;
  KeyGridModel model_;
  std::array<QButtonGroup*, KeyGridModel::kRows> groups_{};
  QLabel* keyLine_ = nullptr;
};

// Opens the grid for the box of picture `picture` holding `boxText`, modal over `owner`.
// An accepted key, cut to the box's width, is written back by `writeBack` right after the
// dialog closed, once; the hand-over is then cleared.
void runKeyGrid(AppState& state, int picture, const QString& boxText, QWidget* owner,
                const std::function<void()>& writeBack);

}  // namespace vemor
