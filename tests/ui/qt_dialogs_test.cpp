// Qt's own dialogs as the program shows them: in Turkish, and the open dialog of a data file
// taking a typed name whose file is missing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "support/enter_on_box.h"
#include "base/app_state.h"
#include "base/process_locale.h"
#include "ui/QtMessages.h"
#include "ui/QtStartup.h"
#include "ui/clsDialog.h"

using namespace vemor;
using vemor::test::onModal;

namespace {

// Answers every box shown above `d` with its first button, noting its text.
void answerBoxes(QWidget* d, QStringList* texts) {
  onModal(
      [d, texts](QWidget* box) {
        auto* m = qobject_cast<QMessageBox*>(box);
        if (!m) {
          box->close();
          return;
        }
        *texts << m->text();
        m->buttons().first()->click();
        answerBoxes(d, texts);
      },
      d);
}

QStringList buttonTexts(QWidget* w) {
  QStringList out;
  for (QAbstractButton* b : w->findChild<QDialogButtonBox*>()->buttons()) out << b->text();
  out.sort();
  return out;
}

QString labelText(QWidget* w, const char* name) {
  const auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
  return l ? l->text() : QStringLiteral("<yok>");
}

void typeName(QFileDialog* d, const QString& name) {
  d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
}

// The accepting button ("Aç", "Kaydet", "Tamam"), as the user presses it.
void press(QDialog* d) {
  for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons())
    if (d->findChild<QDialogButtonBox*>()->buttonRole(b) == QDialogButtonBox::AcceptRole) {
      ASSERT_TRUE(b->isEnabled());
      b->click();
      return;
    }
  FAIL() << "no accept button";
}

void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(QtTranslation, ProgramFolderFirstThenQtsOwn) {
  QTemporaryDir own;
  ASSERT_TRUE(QDir(own.path()).mkpath(QStringLiteral("translations")));
  const QString carried = own.filePath(QStringLiteral("translations/qtbase_tr.qm"));
  touch(carried);
  EXPECT_EQ(qtTranslationFile(own.path()), carried);
  QTemporaryDir bare;
  EXPECT_EQ(qtTranslationFile(bare.path()),
            QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                .filePath(QStringLiteral("qtbase_tr.qm")));
  // The build lays the file into the program folder, where the test programs take it from.
  EXPECT_EQ(qtTranslationFile(QStringLiteral(VEMOR_PROGRAM_DIR)),
            QStringLiteral(VEMOR_PROGRAM_DIR "/translations/qtbase_tr.qm"));
}

TEST(QtDialogs, OpenDialogIsTurkishAndTakesAMissingFileOfAnExistingFolder) {
  QTemporaryDir dir;
  touch(dir.filePath(QStringLiteral("var.dat")));
  AppState state;
  QtFileChooser chooser;
  state.files = &chooser;
  state.programFolder = dir.path();
  clsDialog dialog(state);

  QStringList texts, buttons, refusals;
  bool stayedOpen = false;
  onModal([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d);
    texts << d->windowTitle() << labelText(d, "lookInLabel") << labelText(d, "fileNameLabel")
          << labelText(d, "fileTypeLabel");
    buttons = buttonTexts(d);
    // A name in a folder that does not exist: said in Turkish, the dialog stays.
    answerBoxes(d, &refusals);
    typeName(d, dir.filePath(QStringLiteral("yok/eksik.dat")));
    press(d);
    stayedOpen = d->isVisible();
    // A missing file of an existing folder is taken: the caller says it is missing.
    typeName(d, QStringLiteral("eksik.dat"));
    press(d);
    if (d->isVisible()) d->reject();
  });
  const QString chosen = dialog.ShowOpen();
  EXPECT_EQ(chosen, dir.filePath(QStringLiteral("eksik.dat")));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(refusals, QStringList{QDir::toNativeSeparators(dir.filePath(QStringLiteral("yok"))) +
                                  QStringLiteral(" isimli klasör bulunamadı.")});
  EXPECT_EQ(texts.join(u'|').toStdString(), "Dosya Aç|Arama konumu:|Dosya a&dı:|Dosyaların türü:");
  EXPECT_EQ(buttons.join(u'|').toStdString(), "&Aç|İptal");
}

TEST(QtDialogs, OverwriteQuestionIsTurkish) {
  QTemporaryDir dir;
  touch(dir.filePath(QStringLiteral("liste.txt")));
  QtFileChooser chooser;
  QString question, enter;
  QStringList answers;
  onModal([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d);
    typeName(d, QStringLiteral("liste.txt"));
    onModal(
        [&](QWidget* box) {
          auto* m = qobject_cast<QMessageBox*>(box);
          question = m->text();
          for (QAbstractButton* b : m->buttons()) answers << b->text();
          answers.sort();
          if (m->defaultButton()) enter = m->defaultButton()->text();
          m->button(QMessageBox::No)->click();
        },
        d);
    press(d);
    d->reject();
  });
  EXPECT_EQ(chooser.chooseSave(QStringLiteral("Kaydet"), dir.path(),
                               {QStringLiteral("Metin Dosyaları (*.txt)")}, QStringLiteral("txt")),
            QString());
  EXPECT_EQ(question.toStdString(), "liste.txt zaten var.\nDeğiştirmek istiyor musunuz?");
  EXPECT_EQ(answers.join(u'|').toStdString(), "&Evet|&Hayır");
  // Enter keeps the file.
  EXPECT_EQ(enter.toStdString(), "&Hayır");
}

TEST(QtDialogs, InputBoxIsTurkish) {
  QtMessages messages;
  QStringList buttons;
  onModal([&](QWidget* w) {
    auto* d = qobject_cast<QInputDialog*>(w);
    ASSERT_TRUE(d);
    buttons = buttonTexts(d);
    d->setTextValue(QStringLiteral("7"));
    press(d);
  });
  QString text;
  EXPECT_TRUE(messages.input(QStringLiteral("Sınav numarası"), QString(), QString(), &text));
  EXPECT_EQ(text, QStringLiteral("7"));
  EXPECT_EQ(buttons.join(u'|').toStdString(), "Tamam|İptal");
}

namespace {

const char* const kFitChild = "QtDialogsChild.DISABLED_DetailColumnsShowTheirTextsWhole";

// The text's width in `font` with the room a header section or a cell keeps beside it.
int roomFor(const QFont& font, const QString& text, int margins) {
  return QFontMetrics(font).horizontalAdvance(text) + margins;
}

}  // namespace

// Qt reads the locale only as the application is made: the Turkish dialog runs in a child,
// this same test program under the environment the program gives itself.
TEST(QtDialogs, DetailColumnsShowTheirHeadingsAndCellsWhole) {
  QTemporaryDir dir;
  QProcess child;
  QProcessEnvironment env = turkishLocaleEnvironment(QProcessEnvironment::systemEnvironment());
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());  // no widths Qt kept from before
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(dir.path());
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=%1").arg(kFitChild)});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString out = QString::fromUtf8(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

// A folder, a data file and an empty one, the files of a late hour of the year, in the open
// dialog as the program shows it.
TEST(QtDialogsChild, DISABLED_DetailColumnsShowTheirTextsWhole) {
  settleTurkishLocale();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sinavlar")));
  const QDateTime modified(QDate(2025, 12, 28), QTime(23, 58));
  for (const auto& [name, size] : {std::pair{"sinav.dat", 1500}, {"bos.dat", 0}}) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    file.flush();
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
  }
  AppState state;
  QtFileChooser chooser;
  state.files = &chooser;
  state.programFolder = dir.path();
  clsDialog dialog(state);

  QStringList cut;
  onModal([&](QWidget* w) {
    auto* d = qobject_cast<QFileDialog*>(w);
    ASSERT_TRUE(d);
    d->setViewMode(QFileDialog::Detail);
    auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(view);
    const QHeaderView* header = view->header();
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    const auto* model = qobject_cast<const QFileSystemModel*>(view->model());
    ASSERT_TRUE(model);
    // What does not show whole, once the three rows have their types and dates.
    const auto check = [&] {
      cut = QStringList{QStringLiteral("satırlar okunmadı")};
      const QModelIndex root = view->rootIndex();
      if (model->rowCount(root) != 3) return false;
      cut.clear();
      for (int c = 0; c < header->count(); ++c) {
        const QString heading = model->headerData(c, Qt::Horizontal).toString();
        if (header->sectionSize(c) < roomFor(header->font(), heading, headerMargins))
          cut << QStringLiteral("başlık %1").arg(heading);
      }
      for (int r = 0; r < model->rowCount(root); ++r)
        for (int c = 1; c < header->count(); ++c) {
          const QString cell = model->index(r, c, root).data().toString();
          if (c >= 2 && cell.isEmpty()) {
            cut << QStringLiteral("satır %1 sütun %2 boş").arg(r).arg(c);
            return false;
          }
          if (header->sectionSize(c) < roomFor(view->font(), cell, cellMargins)) cut << cell;
        }
      return cut.isEmpty();
    };
    (void)QTest::qWaitFor(check, 20000);  // what is still cut is reported below
    const QModelIndex list = model->index(dir.filePath(QStringLiteral("sinav.dat")), 3);
    EXPECT_EQ(list.data().toString().toStdString(), "28.12.2025 23:58");
    EXPECT_LE(d->frameGeometry().width(), d->screen()->availableGeometry().width());
    d->reject();
  });
  EXPECT_EQ(dialog.ShowOpen(), QString());
  EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}
