// A box asked from a window belongs to that window: it is centred over it, and once answered that
// window is in front and active again, not the main window that a box of its own would raise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "support/enter_on_box.h"
#include "started_program.h"
#include "ui/QtMessages.h"

#ifdef VEMOR_TEST_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#endif

using namespace vemor;
using vemor::test::onModal;

namespace {

QWidget* topLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// The program with the boxes and file dialogs of the screen, as main() wires them.
struct OnScreen : test::StartedProgram {
  QtMessages screen;
  QtFileChooser chooser;

  OnScreen() {
    screen.setMainWindow(ana.get());
    chooser.setMainWindow(ana.get());
    state().messages = &screen;
    state().files = &chooser;
    ana->show();
    activate(ana.get());
  }
  ~OnScreen() {
    state().messages = &messages;
    state().files = &files;
  }

  static bool activate(QWidget* w) {
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
  }

  // "Öğrenci Aktar" of an SBS exam: a window of its own beside the main window.
  QWidget* importWindow() {
    choose(ExamType::Sbs, QStringLiteral("1"));
    ana->run(QStringLiteral("ImportStudents"));
    QWidget* w = topLevel(QStringLiteral("transfer"));
    if (w && !activate(w)) ADD_FAILURE() << "the import window did not become active";
    return w;
  }
};

// Whom a box belonged to, and where it stood.
struct SeenBox {
  QPointer<QWidget> owner;
  QRect frame;
  QString text;
};

SeenBox see(QWidget* box) {
  return {box->parentWidget(), box->frameGeometry(),
          qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : QString()};
}

// Centred over `w`, as far as the screen lets it.
void expectCentredOver(const SeenBox& box, const QWidget* w) {
  const QRect screen = w->screen()->availableGeometry();
  QRect wanted = box.frame;
  wanted.moveCenter(w->frameGeometry().center());
  const QPoint clamped(std::clamp(wanted.x(), screen.left(), std::max(screen.left(), screen.right() - wanted.width())),
                       std::clamp(wanted.y(), screen.top(), std::max(screen.top(), screen.bottom() - wanted.height())));
  EXPECT_LE((box.frame.topLeft() - clamped).manhattanLength(), 4)
      << "box at " << box.frame.x() << "," << box.frame.y() << ", window centre "
      << w->frameGeometry().center().x() << "," << w->frameGeometry().center().y();
}

TEST(BoxOwner, BoxesAskedFromTheImportWindowBelongToIt) {
  struct Case {
    const char* what;
    std::function<void(OnScreen&, QWidget*)> ask;
    std::function<void(QWidget*)> answer;
  };
  const auto enter = [](QWidget* box) { test::pressEnterOn(qobject_cast<QMessageBox*>(box)); };
  const auto cancel = [](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); };
  const Case cases[] = {
      {"its column message",
       [](OnScreen&, QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("Command2"), Qt::LeftButton); },
       enter},
      {"an input box",
       [](OnScreen& p, QWidget*) {
         QString text;
         p.screen.input(QStringLiteral("Numara"), {}, {}, &text);
       },
       cancel},
      {"an open dialog",
       [](OnScreen& p, QWidget*) { p.chooser.chooseOpen(QStringLiteral("Dosya Aç"), p.folder.path(), {}, true); },
       cancel},
      {"a save dialog",
       [](OnScreen& p, QWidget*) { p.chooser.chooseSave(QStringLiteral("Kaydet"), p.folder.path(), {}, {}); },
       cancel},
      {"a folder dialog",
       [](OnScreen& p, QWidget*) { p.chooser.chooseFolder(QStringLiteral("Klasör"), p.folder.path()); },
       cancel},
  };
  OnScreen p;
  QWidget* w = p.importWindow();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OnScreen::activate(w));
    SeenBox seen;
    onModal([&](QWidget* box) {
      seen = see(box);
      c.answer(box);
    });
    c.ask(p, w);
    EXPECT_EQ(seen.owner.data(), w) << (seen.owner ? seen.owner->objectName().toStdString() : "no box");
    expectCentredOver(seen, w);
    EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none active");
  }
  // The message and its texts are the window's own, unchanged.
  SeenBox seen;
  onModal([&](QWidget* box) {
    seen = see(box);
    test::pressEnterOn(qobject_cast<QMessageBox*>(box));
  });
  QTest::mouseClick(w->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  EXPECT_EQ(seen.text, QStringLiteral("Sütun bilgilerini kontrol ediniz: Grup"));
}

// The program in the background (a long import ends while the user is in another program): the
// box goes to the window the user last worked in, not to the main window.
TEST(BoxOwner, ABoxAskedWhileTheProgramIsInTheBackgroundGoesToTheLastActiveWindow) {
  OnScreen p;
  QWidget* w = p.importWindow();
  ASSERT_TRUE(w);
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  SeenBox seen;
  onModal([&](QWidget* box) {
    seen = see(box);
    test::pressEnterOn(qobject_cast<QMessageBox*>(box));
  });
  p.state().messages->show(QStringLiteral("Dosya aktarma işlemi sona erdi"));
  EXPECT_EQ(seen.owner.data(), w);
}

// A modal dialog's box is its own, and the dialog is active again after it.
TEST(BoxOwner, ABoxAskedFromAModalDialogBelongsToTheDialog) {
  OnScreen p;
  // Read while the dialog stands: it goes when the editor closes.
  const QWidget* dialog = nullptr;
  const QWidget* owner = nullptr;
  QString text;
  bool activeAgain = false;
  onModal([&](QWidget* d) {
    dialog = d;
    onModal(
        [&](QWidget* box) {
          owner = box->parentWidget();
          text = qobject_cast<QMessageBox*>(box)->text();
          test::pressEnterOn(qobject_cast<QMessageBox*>(box));
        },
        d);
    // "İlk Kayıt" of an empty group table.
    QTest::mouseClick(d->findChild<QToolButton*>("Image2"), Qt::LeftButton);
    activeAgain = QTest::qWaitFor([d] { return QApplication::activeWindow() == d; });
    qobject_cast<QDialog*>(d)->reject();
  });
  p.ana->run(QStringLiteral("frmGruplar"));
  ASSERT_TRUE(dialog) << "the group editor did not open";
  EXPECT_EQ(dialog->objectName(), QStringLiteral("frmGruplar"));
  EXPECT_EQ(text, QStringLiteral("Dosyada Kayıt Bulunmamaktadır"));
  EXPECT_EQ(owner, dialog);
  EXPECT_TRUE(activeAgain);
}

#ifdef VEMOR_TEST_XCB

// The root window's properties that the window manager keeps.
struct Root {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;

  Root() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return;
    c = x11->connection();
    root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  }
  xcb_atom_t atom(const char* name) const {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
  }
  QList<quint32> windows(const char* property) const {
    QList<quint32> out;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom(property), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (r) {
      const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
      for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) out << ids[i];
    }
    free(r);
    return out;
  }
  quint32 active() const {
    const auto w = windows("_NET_ACTIVE_WINDOW");
    return w.isEmpty() ? 0 : w.first();
  }
  quint32 top() const {
    const auto w = windows("_NET_CLIENT_LIST_STACKING");
    return w.isEmpty() ? 0 : w.last();
  }
};

// Real windows under a window manager: tests/app/under_window_manager runs this.
TEST(BoxOwnerUnderAWindowManager, TheImportWindowIsActiveAndOnTopAfterItsColumnMessage) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb"))
    GTEST_SKIP() << "needs real windows: tests/app/under_window_manager <this program>";
  Root x;
  ASSERT_TRUE(x.c);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !x.windows("_NET_SUPPORTING_WM_CHECK").isEmpty(); }, 10000))
      << "no window manager runs";
  OnScreen p;
  QWidget* w = p.importWindow();
  ASSERT_TRUE(w);
  const quint32 id = quint32(w->winId());
  ASSERT_TRUE(QTest::qWaitFor([&] { return x.active() == id; }, 5000));
  quint32 boxActive = 0;
  QString text;
  onModal([&](QWidget* box) {
    // Answered once the window manager has given it the focus, as a user answers it.
    const quint32 boxId = quint32(box->winId());
    if (QTest::qWaitFor([&] { return x.active() == boxId; }, 5000)) boxActive = boxId;
    text = qobject_cast<QMessageBox*>(box)->text();
    test::pressEnterOn(qobject_cast<QMessageBox*>(box));
  });
  QTest::mouseClick(w->findChild<QPushButton*>("Command2"), Qt::LeftButton);
  EXPECT_EQ(text, QStringLiteral("Sütun bilgilerini kontrol ediniz: Grup"));
  EXPECT_NE(boxActive, 0u) << "the box never had the focus";
  // The window manager settles after the box is gone; what it settled on is read then.
  (void)QTest::qWaitFor([&] { return x.active() == id && x.top() == id; }, 5000);
  EXPECT_EQ(x.active(), id) << "main window " << quint32(p.ana->winId());
  EXPECT_EQ(x.top(), id) << "main window " << quint32(p.ana->winId());
}

#endif

}  // namespace
