#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "reports/tani/tani_list_order.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vemor {

struct AppState;
class Database;

// "Vemor Sınav Listeler": every printed output of a TANI exam, in the chosen order.
class TaniListe : public QDialog {
  Q_OBJECT
 public:
  TaniListe(AppState& state, QWidget* owner = nullptr);
  ~TaniListe() override;

  // Runs at every activation; the first one reads the exam's constants and names the
  // lesson buttons.
  void activate();

  // Opens a preview window by name (the preview table's windows, modal over this one);
  // tests replace it.
  std::function<void(const QString& window)> openPreview;

  void openLessonList(int lesson);
  void openSeveralLessons(TaniListButton button);
  void openDocument(TaniListButton button);
  void exportSheet();

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 public slots:
  void done(int result) override;

 private:
  void unload();
  void setOrder(int lesson);
  void show(const QString& window);

  AppState& state_;
  std::unique_ptr<Database> db_;
  bool firstActivation_ = true;
  bool unloaded_ = false;
  QComboBox* sort_ = nullptr;
  QCheckBox* studentNo_ = nullptr;
  QPushButton* lessonButtons_[6] = {};
};

// The main window's "Listeler" for a TANI exam: the list window, modal over `owner`.
void openTaniListWindow(AppState& state, QWidget* owner);

}  // namespace vemor
