#include "guidance_fixture.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "guidance/GuidanceCheckWindow.h"
#include "guidance/frmABKO.h"

using namespace vemor;
using namespace vemor::test;

namespace {

struct CheckWindowFixture : GuidanceFixture {
  int enabled = 0;
  struct Main : MainWindowLink {
    int* enabled;
    void disableMainFrames() override {}
    void enableMainFrames() override { ++*enabled; }
    void setStatusText(const QString&) override {}
  } main;
  CheckWindowFixture() {
    main.enabled = &enabled;
    state.mainWindow = &main;
  }
  QPointer<GuidanceCheckWindow> open(int testIndex, const QString& path) {
    state.guidanceTestIndex = testIndex;
    files.next = {path};
    return openGuidanceCheckWindow(state, rehber.get(), nullptr, testIndex);
  }
};

QLineEdit* box(QWidget* w, int i) {
  auto* b = w->findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(i));
  if (!b) ADD_FAILURE() << "no box " << i;
  return b;
}

void click(QWidget* w, const QString& picture) {
  auto* b = w->findChild<QToolButton*>(picture);
  ASSERT_TRUE(b) << picture.toStdString();
  ASSERT_TRUE(b->isVisibleTo(w)) << picture.toStdString() << " hidden";
  QTest::mouseClick(b, Qt::LeftButton);
}

// Types every character as a key press of its own (letters beyond ASCII included).
void type(QLineEdit* b, const QString& text) {
  b->clear();
  b->setFocus();
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(b, &press);
  }
}

void closeAndFlush(QWidget* w) {
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QByteArray> lines(const QByteArray& content) {
  QList<QByteArray> out = content.split('\n');
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  for (QByteArray& l : out)
    if (l.endsWith('\r')) l.chop(1);
  return out;
}

// One member of the family: its number, its line width, the boxes that hold the sheet.
struct Member {
  int testIndex;
  int width;
  QByteArray (*line)(const QByteArray& name, const QByteArray& answers);
  QList<int> required;
  QList<std::pair<int, int>> filled;  // box, width
  QString caption;
};

QByteArray abkoSheet(const QByteArray& n, const QByteArray& a) { return abkoLine(n, a); }

const QList<Member>& members() {
  static const QList<Member> m = {
      {0, 279, abkoSheet, {0, 1, 2, 3}, {{9, 10}, {8, 11}, {6, 50}, {5, 50}, {4, 50}, {7, 50}, {10, 30}},
       "Okunan Kağıtların Kontrolü (ABKÖ)"},
      {2, 87, skoLine, {0, 1, 2}, {{9, 10}, {6, 50}}, "Okunan Kağıtların Kontrolü (SKÖ)"},
      {4, 110, cddoLine, {0, 1, 2}, {{9, 10}, {6, 50}, {5, 23}}, "Okunan Kağıtların Kontrolü (ÇDDÖ)"}};
  return m;
}

}  // namespace

// Each member: an unchanged file is not rewritten; after a change every line comes back at
// full width with CR LF, an empty line gone, a short line padded, a long one cut, a lone LF
// read as a line end, the untouched fields byte for byte and a changed one in Windows-1254.
TEST(GuidanceCheckWindows, RoundTripOfEveryMember) {
  for (const Member& m : members()) {
    SCOPED_TRACE(m.caption.toStdString());
    CheckWindowFixture f;
    const QByteArray full = m.line("AYDIN \x80\xD0", "ABCD");  // a byte 0x80 stays as it was
    const QByteArray shortLine = QByteArray("BAYRAK").leftJustified(30, ' ');
    const QByteArray longLine = m.line("AYHAN", QByteArray(300, 'C')) + "FAZLA";
    const QByteArray content = full + "\r\n\r\n" + shortLine + "\n" + longLine + "\r\n";
    const QString path = f.file(content, "kontrol.dat");
    QPointer<GuidanceCheckWindow> w = f.open(m.testIndex, path);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), m.caption);
    EXPECT_EQ(w->records().count(), 3);
    closeAndFlush(w);
    EXPECT_EQ(f.folder.read("kontrol.dat"), content);
    EXPECT_EQ(f.enabled, 0);  // the main panels are left alone

    w = f.open(m.testIndex, path);
    ASSERT_TRUE(w);
    click(w, "Image4");  // "Sonraki": the short sheet
    type(box(w, 0), "çiğ");
    EXPECT_EQ(box(w, 0)->text(), "ÇİĞ");
    type(box(w, 1), "i");
    EXPECT_EQ(box(w, 1)->text(), "I");  // the other boxes by the key rule
    for (int i : m.required)
      if (box(w, i)->text().isEmpty()) type(box(w, i), "E");
    click(w, "Image8");
    click(w, "Image1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    const QList<QByteArray> out = lines(f.folder.read("kontrol.dat"));
    ASSERT_EQ(out.size(), 3);
    EXPECT_TRUE(f.folder.read("kontrol.dat").endsWith("\r\n"));
    for (const QByteArray& l : out) EXPECT_EQ(l.size(), m.width);
    EXPECT_EQ(out[0], full);
    EXPECT_EQ(out[1].left(22), QByteArray("\xC7\xDD\xD0").leftJustified(19, ' ') + "I  ");
    EXPECT_EQ(out[1].mid(22, 15), QByteArray(15, ' '));  // the short line's number and telephone
    EXPECT_EQ(out[2], longLine.left(m.width));
  }
}

TEST(GuidanceCheckWindows, RefusedSaveFillsSpacesAndNewSheetIsPadded) {
  for (const Member& m : members()) {
    SCOPED_TRACE(m.caption.toStdString());
    CheckWindowFixture f;
    const QString path = f.file(crlf({m.line("AYDIN", "A")}), "yeni.dat");
    QPointer<GuidanceCheckWindow> w = f.open(m.testIndex, path);
    ASSERT_TRUE(w);
    click(w, "Image7");  // "Yeni Kayıt"
    EXPECT_FALSE(w->findChild<QToolButton*>("Image10")->isVisibleTo(w));
    const int lastRequired = m.required.last();
    for (int i : m.required)
      if (i != lastRequired) type(box(w, i), i == 0 ? "yeni" : "1");
    click(w, "Image8");
    EXPECT_EQ(f.messages.last(), "Eksik bilgi girişi yaptınız");
    EXPECT_EQ(w->records().count(), 1);
    for (const auto& [b, width] : m.filled) EXPECT_EQ(box(w, b)->text(), QString(width, u' ')) << b;
    type(box(w, lastRequired), "E");
    click(w, "Image8");
    ASSERT_EQ(w->records().count(), 2);
    closeAndFlush(w);
    const QList<QByteArray> out = lines(f.folder.read("yeni.dat"));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[1].size(), m.width);
    EXPECT_TRUE(out[1].startsWith(QByteArray("YEN\xDD").leftJustified(19, ' ')));
    EXPECT_EQ(out[1].mid(37 + (m.testIndex == 0 ? 12 : 0)).trimmed(), QByteArray());
  }
}

// AYDIN, BAYRAK, AYHAN and "AY": AYDIN, then AYHAN, then not found; the fourth click starts a
// new search with what the name box shows.
TEST(GuidanceCheckWindows, NameSearchContinuesAndNumberSearchComparesWhole) {
  for (const Member& m : members()) {
    SCOPED_TRACE(m.caption.toStdString());
    CheckWindowFixture f;
    QPointer<GuidanceCheckWindow> w = f.open(
        m.testIndex,
        f.file(crlf({m.line("AYDIN", "A"), m.line("BAYRAK", "B"), m.line("AYHAN", "C")})));
    ASSERT_TRUE(w);
    type(box(w, 0), "ay");
    QStringList found;
    for (int i = 0; i < 4; ++i) {
      f.messages.clear();
      click(w, "Image12");
      found << (f.messages.shown.isEmpty() ? box(w, 0)->text().trimmed() : f.messages.last());
    }
    EXPECT_EQ(found, QStringList({"AYDIN", "AYHAN", "Aradığınız Kayıt Bulunamadı", "AYHAN"}));
    click(w, "Image9");  // "Temizle"
    type(box(w, 2), "12");
    f.messages.clear();
    click(w, "Image6");
    EXPECT_EQ(f.messages.last(), "Aradığınız Kayıt Bulunamadı");  // "00012" is stored
    type(box(w, 2), "00012");
    click(w, "Image6");
    EXPECT_EQ(box(w, 0)->text().trimmed(), "AYDIN");
    closeAndFlush(w);
  }
}

// A failed write offers the way out: No leaves without writing, the corrections stay in the
// sheet table; Yes writes to another file.
TEST(GuidanceCheckWindows, FailedWriteOffersTheWayOut) {
  for (const Member& m : members()) {
    SCOPED_TRACE(m.caption.toStdString());
    CheckWindowFixture f;
    const QByteArray content = crlf({m.line("AYDIN", "A"), m.line("BAYRAK", "B")});
    const QString path = f.file(content, "kilitli.dat");
    QPointer<GuidanceCheckWindow> w = f.open(m.testIndex, path);
    ASSERT_TRUE(w);
    w->setFileWriter([](const QString&, const QByteArray&, QString* e) {
      *e = QStringLiteral("Dosya yazılamadı.");
      return false;
    });
    f.messages.answers = {MsgAnswer::Ok};
    click(w, "Image10");  // "Sil" the first sheet
    f.messages.answers = {MsgAnswer::No};
    click(w, "Image1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_TRUE(f.messages.last().contains("Düzeltmeler başka bir dosyaya yazılsın mı?"));
    EXPECT_EQ(f.folder.read("kilitli.dat"), content);
    const QString table = m.testIndex == 0 ? "FNGECICI" : m.testIndex == 2 ? "skoGecici" : "Gecici";
    EXPECT_EQ(f.rows(table).size(), 1);

    w = f.open(m.testIndex, path);
    ASSERT_TRUE(w);
    const QString other = f.folder.file("baska.dat");
    w->setFileWriter([path](const QString& p, const QByteArray& d, QString* e) {
      if (p == path) {
        *e = QStringLiteral("Dosya yazılamadı.");
        return false;
      }
      QFile out(p);
      return out.open(QIODevice::WriteOnly) && out.write(d) == d.size();
    });
    f.messages.answers = {MsgAnswer::Ok};
    click(w, "Image10");
    f.messages.answers = {MsgAnswer::Yes};
    f.files.next = {other};
    click(w, "Image1");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lines(f.folder.read("baska.dat")).size(), 1);
    EXPECT_EQ(f.folder.read("kilitli.dat"), content);
  }
}

TEST(GuidanceCheckWindows, CaptionsByTestAndTheCddoSplitAnswers) {
  CheckWindowFixture f;
  const QString path = f.file(crlf({abkoLine("A", "A")}));
  for (const auto& [index, caption, colour] :
       {std::tuple{1, "Okunan Kağıtların Kontrolü (ABKÖ)", QColor(255, 192, 128)},
        std::tuple{3, "Okunan Kağıtların Kontrolü (KDE)", QColor(255, 128, 255)},
        std::tuple{0, "Okunan Kağıtların Kontrolü (ABKÖ)", QColor(255, 192, 128)}}) {
    QPointer<GuidanceCheckWindow> w = f.open(index, path);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "frmOSGECICIr");
    EXPECT_EQ(w->windowTitle(), QString(caption));
    EXPECT_EQ(w->palette().color(QPalette::Window), colour);
    EXPECT_FALSE(w->findChild<QPushButton*>("Command24")->isVisibleTo(w));
    click(w, "Image11");  // "Tablo" does nothing
    closeAndFlush(w);
  }
  EXPECT_FALSE(f.open(5, path));  // ÖDR has no check window
  // A cancelled dialog and a missing file close at once and leave the table alone.
  EXPECT_FALSE(f.open(2, ""));
  f.messages.clear();
  EXPECT_FALSE(f.open(4, f.folder.file("yok.dat")));
  EXPECT_EQ(f.messages.last(), f.folder.file("yok.dat") + " isimli dosya bulunamadı");

  // ÇDDÖ: a 60-character answer text shows 50 and 10; saved it becomes 73.
  QPointer<GuidanceCheckWindow> w =
      f.open(4, f.file(crlf({cddoLine("AYDIN", QByteArray(60, 'B'))}).left(19 + 3 + 5 + 10 + 60),
                       "cddo.dat"));
  ASSERT_TRUE(w);
  EXPECT_EQ(box(w, 6)->text(), QString(50, u'B'));
  EXPECT_EQ(box(w, 5)->text(), QString(10, u'B'));
  click(w, "Image8");
  EXPECT_EQ(w->records().rows()[0].text("Cevap"), QString(60, u'B') + QString(13, u' '));
  closeAndFlush(w);
}

// "K&ontrol" of the questionnaire window opens the test's check window modal over it.
TEST(GuidanceCheckWindows, OpenedModalByTheQuestionnaireWindow) {
  CheckWindowFixture f;
  f.state.guidanceTestIndex = 2;
  frmABKO owner(f.state, nullptr);
  ASSERT_TRUE(owner.loaded());
  f.files.next = {f.file(crlf({skoLine("AYDIN", "D")}))};
  QString seen;
  QTimer::singleShot(0, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<GuidanceCheckWindow*>(top); w && w->isVisible()) {
        seen = w->objectName() + (w->windowModality() == Qt::WindowModal ? " modal" : "");
        w->close();
      }
  });
  owner.runCheckWindow();
  EXPECT_EQ(seen, "frmSKO modal");
  EXPECT_EQ(f.rows("skoGecici").size(), 1);
}
