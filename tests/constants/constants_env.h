#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "base/app_state.h"
#include "base/institution_settings.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "support/program_state.h"

namespace vemor::test {

struct FakeMainWindow : MainWindowLink {
  int disabled = 0;
  int enabled = 0;
  // Starts non-empty so that a test can see the status being cleared.
  QString status = QStringLiteral("eski");
  void disableMainFrames() override { ++disabled; }
  void enableMainFrames() override { ++enabled; }
  void setStatusText(const QString& text) override { status = text; }
};

// A program folder with both databases open and the default sinav.ini.
struct ConstantsEnv : ProgramState {
  FakeMainWindow main;

  ConstantsEnv() {
    wireState({.dbs = true, .mainWindow = &main});
    writeDefaultSettingsFile(folder.path());
  }
  Table table(Database& db, const QString& name) { return Table(db, name); }
  // Adds a row of `fields` to a table.
  void addRow(Database& db, const QString& name, const QVariantMap& fields) {
    // Fields not given keep what newRow() set. A failed ASSERT leaves only this function, and the
    // test goes on.
    Table t(db, name);
    Row r = t.newRow();
    for (auto it = fields.begin(); it != fields.end(); ++it) r.set(it.key(), it.value());
    QString error;
    ASSERT_TRUE(t.add(r, &error)) << error.toStdString();
  }
};

template <class T = QWidget>
T* child(QWidget* w, const QString& name) {
  // findChild searches nested children too, and finds nothing if the name fits but the type does
  // not.
  T* c = w->findChild<T*>(name);
  EXPECT_NE(c, nullptr) << name.toStdString();
  return c;
}

inline QLineEdit* boxOf(QWidget* w, int index) {
  return child<QLineEdit>(w, QStringLiteral("txtFields_%1").arg(index));
}
inline QString boxText(QWidget* w, int index) { return boxOf(w, index)->text(); }
inline void setBox(QWidget* w, int index, const QString& text) { boxOf(w, index)->setText(text); }
inline QPushButton* button(QWidget* w, const QString& name) { return child<QPushButton>(w, name); }

}  // namespace vemor::test
