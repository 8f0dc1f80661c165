#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "support/program_state.h"

namespace vemor::test {

struct FakeMainWindow : MainWindowLink {
  int disabled = 0, enabled = 0;
  void disableMainFrames() override { ++disabled; }
  void enableMainFrames() override { ++enabled; }
  void setStatusText(const QString&) override {}
};

// A program folder with its databases open as the main window keeps them.
struct CheckFixture : ProgramState {
  FakeMainWindow main;

  CheckFixture() { wireState({.dbs = true, .mainWindow = &main}); }

  // Writes a data file with an old time stamp, so that a rewrite shows in its mtime.
  QString dataFile(const QByteArray& content, const QString& name = "veri.dat") {
    folder.write(name, content);
    QFile f(folder.file(name));
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), QFileDevice::FileModificationTime);
    return folder.file(name);
  }
  QDateTime mtime(const QString& name = "veri.dat") const {
    return QFileInfo(folder.file(name)).lastModified();
  }
};

// Text fields laid one after another, each filled with blanks to its width.
inline QByteArray cols(std::initializer_list<std::pair<QByteArray, int>> parts) {
  QByteArray out;
  for (const auto& [text, width] : parts) out += text.leftJustified(width, ' ', true);
  return out;
}

template <typename W>
W* child(QWidget* parent, const QString& name) {
  W* w = parent->findChild<W*>(name);
  if (!w) ADD_FAILURE() << "no control " << name.toStdString();
  return w;
}

// Clicks a picture; a hidden one cannot be clicked.
inline void click(QWidget* form, const QString& picture) {
  QToolButton* b = child<QToolButton>(form, picture);
  if (!b) return;
  if (!b->isVisibleTo(form)) {
    ADD_FAILURE() << picture.toStdString() << " is hidden";
    return;
  }
  QTest::mouseClick(b, Qt::LeftButton);
}

inline bool shown(QWidget* form, const QString& name) {
  QWidget* w = child<QWidget>(form, name);
  return w && w->isVisibleTo(form);
}

inline QLineEdit* box(QWidget* form, int index, const QString& prefix = "txtFields") {
  return child<QLineEdit>(form, QStringLiteral("%1_%2").arg(prefix).arg(index));
}

// Replaces the text of a box by typing.
inline void type(QLineEdit* b, const QString& text) {
  b->clear();
  QTest::keyClicks(b, text);
}

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace vemor::test

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace vemor::test {

// Runs `f` on the modal dialog that the next step opens.
inline void whenModal(std::function<void(QDialog*)> f) {
  QTimer::singleShot(0, [f] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no modal dialog";
      return;
    }
    f(d);
  });
}

}  // namespace vemor::test
