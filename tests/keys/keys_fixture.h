/*
 * Gives the key tests a running program in miniature: databases, program state wired to a fake
 * main window, and a shown parent widget for the panels. A test sets the exam type and number on
 * the state, opens an editor, drives it by object name through real mouse and key events, then
 * reads the tables directly, so screen and storage are checked apart.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "support/program_state.h"

namespace vemor::test {

struct FakeMainWindow : MainWindowLink {
  int disabled = 0;
  int enabled = 0;
  // Starts non-empty so that a test expecting "" proves that opening a panel cleared the status
  // line.
  QString status = QStringLiteral("önceki");
  void disableMainFrames() override { ++disabled; }
  void enableMainFrames() override { ++enabled; }
  void setStatusText(const QString& text) override { status = text; }
};

// A program folder with fresh databases, the program-wide values over them, and a stand-in
// for the main window's client widget.
struct KeysFixture : ProgramState {
  std::unique_ptr<Database>& main = vemor;
  FakeMainWindow window;
  QWidget client;

  KeysFixture() {
    wireState({.dbs = true, .mainWindow = &window});
    client.setObjectName(QStringLiteral("AnaClient"));
    client.resize(900, 700);
    // A child widget reports isVisible() only while its ancestors are shown, so the panel checks
    // depend on this call.
    client.show();
  }

  Database& db(bool dbsDb) { return dbsDb ? *dbs : *main; }

  // The row of a key table whose exam-number field holds `no`, all rows matching.
  QList<Row> rowsOf(Database& d, const QString& table, const QString& noField, const QString& no) {
    QList<Row> out;
    for (const Row& r : Table(d, table).rows())
      if (r.text(noField) == no) out << r;
    return out;
  }
  QVariant stored(Database& d, const QString& table, const QString& noField, const QString& no,
                  const QString& field) {
    const auto rows = rowsOf(d, table, noField, no);
    return rows.isEmpty() ? QVariant() : rows.first().value(field);
  }
  // The first (only) row of a GeciciCevap copy.
  Row copyRow(Database& d) { return Table(d, QStringLiteral("GeciciCevap")).rows().value(0); }

  void addKeyRow(Database& d, const QString& table, const QString& noField, const QString& no,
                 const QList<QPair<QString, QString>>& keys) {
    Table t(d, table);
    Row r = t.newRow();
    r.set(noField, no);
    for (const auto& [f, v] : keys) r.set(f, v);
    // ASSERT_* leaves only this helper, not the calling test, and it compiles only because the
    // function returns void.
    ASSERT_TRUE(t.add(r));
  }

  template <typename W = QWidget>
  W* find(const QString& name, QWidget* in = nullptr) {
    return (in ? in : &client)->findChild<W*>(name);
  }
  void click(const QString& name, QWidget* in = nullptr) {
    auto* b = find<QAbstractButton>(name, in);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void type(const QString& box, const QString& text, QWidget* in = nullptr) {
    auto* e = find<QLineEdit>(box, in);
    ASSERT_NE(e, nullptr) << box.toStdString();
    e->setFocus();
    e->selectAll();
    // The selected old text goes first, then the new text arrives as key presses, so the box's own
    // key handling sees each character; setText would bypass it.
    QTest::keyClick(e, Qt::Key_Delete);
    typeInto(e, text);
  }
  // Key presses carrying each character, Turkish letters included.
  static void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
  QString text(const QString& box, QWidget* in = nullptr) {
    auto* e = find<QLineEdit>(box, in);
    // A missing box yields a marker text, so the comparison fails readably instead of
    // dereferencing null.
    return e ? e->text() : QStringLiteral("<kutu yok>");
  }
  void chooseBooklet(const QString& combo, QChar booklet, QWidget* in = nullptr) {
    auto* c = find<QComboBox>(combo, in);
    ASSERT_NE(c, nullptr);
    // findText returns -1 for a booklet that is not listed, which would leave the combo without a
    // selection.
    c->setCurrentIndex(c->findText(QString(booklet)));
  }
};

inline QString blanks(int n) { return QString(n, u' '); }

}  // namespace vemor::test
