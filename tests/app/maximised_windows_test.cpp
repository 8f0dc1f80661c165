// The windows the program shows maximised restore, or open where nothing maximises them, at a
// size that shows what they hold, inside the screen: a preview its page, a record picker its
// grid, a constants window every control. The offscreen platform takes its screen when the
// program starts, so each screen size is tried in a run of this program of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "constants/frmSABITLER.h"
#include "constants/frmSabitSBS.h"
#include "masterdata/frmDatabase.h"
#include "reports/ReportPreviewForm.h"
#include "reports/ReportViewer.h"
#include "sheets/check/RecordPicker.h"
#include "started_program.h"
#include "ui/screen_fit.h"

using namespace vemor;

namespace {

QString where(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Controls a user works with; the parts of a list or a combo are its own.
bool isControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Every shown control lies inside the window, scrolled into sight where it stands in a
// scrolled area.
QStringList unreachableControls(QWidget* window) {
  QStringList faults;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!isControl(w) || !w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0) continue;
    bool part = false;
    QScrollArea* area = nullptr;
    for (QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget()) {
      if (isControl(a)) part = true;
      if (!area) area = qobject_cast<QScrollArea*>(a);
    }
    if (part) continue;
    QRect seen = window->rect();
    if (area) {
      // The whole control; ensureWidgetVisible brings a box's cursor only.
      const QRect onPage(w->mapTo(area->widget(), QPoint()), w->size());
      area->ensureVisible(onPage.center().x(), onPage.center().y(), onPage.width() / 2 + 1, onPage.height() / 2 + 1);
      seen &= QRect(area->viewport()->mapTo(window, QPoint()), area->viewport()->size());
    }
    const QRect r(w->mapTo(window, QPoint()), w->size());
    if (!seen.contains(r))
      faults << QStringLiteral("%1 at %2 out of %3").arg(w->objectName(), where(r), where(seen));
  }
  return faults;
}

// A view shows what it holds, in each direction, or its window is as large as the screen lets it.
void expectShows(QWidget* window, const QSize& view, const QSize& content, const char* what) {
  const QSize room = window->screen()->availableGeometry().size().shrunkBy(kWindowFrameAllowance);
  EXPECT_TRUE(view.width() >= content.width() || window->width() >= room.width())
      << what << ": " << view.width() << " px of " << content.width() << " across, window "
      << window->width() << " of " << room.width();
  EXPECT_TRUE(view.height() >= content.height() || window->height() >= room.height())
      << what << ": " << view.height() << " px of " << content.height() << " down, window "
      << window->height() << " of " << room.height();
}

// Shown maximised, then restored: the window lies inside the screen, centred on it, and every
// control is within reach.
void restoreAndCheck(QWidget* w, const std::function<void(QWidget*)>& content = {}) {
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(w->isMaximized());
  w->setWindowState(Qt::WindowNoState);
  QApplication::processEvents();
  const QRect room = w->screen()->availableGeometry();
  const QRect outer = w->frameGeometry();
  EXPECT_TRUE(room.contains(outer)) << where(outer).toStdString() << " on a screen of " << where(room).toStdString();
  // Centred as far as the frame the window is given differs from the one allowed for.
  const QMargins gaps(outer.left() - room.left(), outer.top() - room.top(), room.right() - outer.right(),
                      room.bottom() - outer.bottom());
  EXPECT_LE(std::abs(gaps.left() - gaps.right()), kWindowFrameAllowance.left() + kWindowFrameAllowance.right());
  EXPECT_LE(std::abs(gaps.top() - gaps.bottom()), kWindowFrameAllowance.top() + kWindowFrameAllowance.bottom());
  const QStringList faults = unreachableControls(w);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  if (content) content(w);
}

void pageShown(QWidget* w) {
  auto* preview = qobject_cast<ReportPreviewForm*>(w);
  ASSERT_TRUE(preview && preview->pages());
  auto* view = preview->viewer()->findChild<QScrollArea*>();
  ASSERT_TRUE(view);
  expectShows(w, view->viewport()->size(), view->widget()->size(), "page");
}

void gridShown(QWidget* w) {
  QTableView* grid = static_cast<RecordPickerGrid*>(w)->grid();
  constexpr int kRows = 10;
  expectShows(w, grid->viewport()->size(),
              {grid->horizontalHeader()->length(), kRows * grid->verticalHeader()->defaultSectionSize()},
              "grid");
}

struct Program : test::StartedProgram {
  Program() {
    // An evaluated TANI exam for its lists, with the toolbar, and an evaluated DBS exam for
    // its report card, without.
    choose(ExamType::Tani, QStringLiteral("12"));
    addSixLessonTaniExam();
    files.next = QStringList{folder.file("sinav.dat")};
    ana->run("RunEvaluation");
    addEvaluatedDbsExam();
    state().setExamNo(ExamType::Dbs, QStringLiteral("7"));
    messages.clear();
  }
};

}  // namespace

// Run by the test below, once for each screen.
TEST(MaximisedWindowsChild, DISABLED_RestoreToTheirContentOnTheScreen) {
  Program p;
  AppState& s = p.state();
  {
    SCOPED_TRACE("PreListeT1");
    s.reportSortIndex = QStringLiteral("der_tur");
    bool seen = false;
    // The lists open modally over their opener.
    QTimer::singleShot(0, [&seen] {
      QPointer<QWidget> w = QApplication::activeModalWidget();
      ASSERT_TRUE(w);
      seen = true;
      restoreAndCheck(w, pageShown);
      if (w) w->close();
    });
    ReportPreviewForm::showPreview(s, QStringLiteral("PreListeT1"), p.ana.get());
    EXPECT_TRUE(seen) << p.messages.last().toStdString();
  }
  {
    SCOPED_TRACE("PreKarneD");
    p.ana->SelectExamType(ExamType::Dbs);
    s.reportSortIndex = QStringLiteral("E_Adi");
    ReportPreviewForm::showPreview(s, QStringLiteral("PreKarneD"), nullptr);
    QPointer<ReportPreviewForm> card;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<ReportPreviewForm*>(w); f && f->isVisible()) card = f;
    ASSERT_TRUE(card) << p.messages.last().toStdString();
    restoreAndCheck(card, pageShown);
    if (card) card->close();
  }
  const struct {
    const char* name;
    ExamType type;
    std::function<QWidget*()> make;
    std::function<void(QWidget*)> content;
  } windows[] = {
      {"FrmGrid", ExamType::Oss, [&s] { return new FrmGrid(s, nullptr); }, gridShown},
      {"FrmGridD", ExamType::Dbs, [&s] { return new FrmGridD(s, nullptr); }, gridShown},
      {"FrmGridF", ExamType::Fen, [&s] { return new FrmGridF(s, nullptr); }, gridShown},
      {"FrmGridDB", ExamType::Tani, [&s] { return new FrmGridDB(s, s.mainDb, nullptr); }, gridShown},
      {"frmSABITLER", ExamType::Oss, [&s] { return new frmSABITLER(s, nullptr); }, {}},
      {"frmSabitSBS", ExamType::Fen, [&s] { return new frmSabitSBS(s, nullptr); }, {}},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.name);
    p.ana->SelectExamType(c.type);
    std::unique_ptr<QWidget> w(c.make());
    w->show();
    QApplication::processEvents();
    restoreAndCheck(w.get(), c.content);
  }
  // A window of its designed size opens centred; one larger than a small screen keeps its
  // title bar and left edge on it, where it can be taken hold of.
  {
    SCOPED_TRACE("frmDatabase");
    p.ana->SelectExamType(ExamType::Tani);
    frmDatabase w(s);
    w.show();
    QApplication::processEvents();
    const QRect room = w.screen()->availableGeometry();
    const QRect outer = w.frameGeometry();
    EXPECT_GE(outer.top(), room.top()) << where(outer).toStdString();
    EXPECT_GE(outer.left(), room.left()) << where(outer).toStdString();
    if (outer.height() <= room.height()) {
      EXPECT_LE(std::abs((outer.top() - room.top()) - (room.bottom() - outer.bottom())),
                kWindowFrameAllowance.top() + kWindowFrameAllowance.bottom());
    }
  }
}

// The smallest screen the program meets, and the common one.
TEST(MaximisedWindows, RestoreToTheirContentOn800x600And1024x768) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const QSize screen : {QSize(800, 600), QSize(1024, 768)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
    const QString config = dir.filePath(QStringLiteral("screen%1.json").arg(screen.width()));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2,
                                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screen.width()).arg(screen.height()).toUtf8());
    file.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());  // ours may be a folder a finished test removed
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=") + config,
               QStringLiteral("--gtest_also_run_disabled_tests"),
               QStringLiteral("--gtest_filter=MaximisedWindowsChild.DISABLED_RestoreToTheirContentOnTheScreen")});
    ASSERT_TRUE(run.waitForFinished(300000));
    const QString out = QString::fromUtf8(run.readAll());
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
  }
}
