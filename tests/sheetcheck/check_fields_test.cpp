#include "check_fixture.h"

#include <QLabel>
#include <functional>

#include "guidance/GuidanceCheckWindow.h"
#include "sheets/check/Frame2.h"
#include "sheets/check/OpticalCheck.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// A box by its caption and the columns of the sheet line it shows (counted from 1). The columns
// are written out as the reader's lines lay them, not taken from the program's tables, so that
// a box bound to the right table but the wrong field fails.
struct Column {
  const char* caption;  // null: the box right below the previous one, which has no caption
  int start;
  int width;
};

struct FieldsFixture : CheckFixture {
  std::unique_ptr<Database> rehber = folder.open("rehber.mdb");
  QWidget client;  // the main window's client area, home of the ÖSS panel
  CheckHost host;
};

using Opener = std::function<QWidget*(FieldsFixture&, const QString& path)>;

struct WindowCase {
  const char* name;
  Opener open;
  QList<Column> columns;  // in the order of the line, the whole line
  const char* edited;     // the caption of the box typed into; null: the uncaptioned one
};

QRect placeIn(QWidget* w, QWidget* child) { return {child->mapTo(w, QPoint(0, 0)), child->size()}; }

QList<QLineEdit*> shownBoxes(QWidget* w) {
  QList<QLineEdit*> out;
  for (QLineEdit* b : w->findChildren<QLineEdit*>())
    if (b->isVisibleTo(w)) out << b;
  return out;
}

// The box on the caption's row, the nearest to the right of it. Exactly one shown label with
// that text may have one: a format guide repeats some captions, with no box beside them.
QLineEdit* boxBeside(QWidget* w, const QString& caption) {
  QLineEdit* found = nullptr;
  int labels = 0;
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (l->text() != caption || !l->isVisibleTo(w)) continue;
    const QRect at = placeIn(w, l);
    QLineEdit* nearest = nullptr;
    for (QLineEdit* b : shownBoxes(w)) {
      const QRect r = placeIn(w, b);
      if (r.left() <= at.left() || r.top() > at.bottom() || r.bottom() < at.top()) continue;
      if (!nearest || r.left() < placeIn(w, nearest).left()) nearest = b;
    }
    if (nearest) {
      found = nearest;
      ++labels;
    }
  }
  if (labels != 1)
    ADD_FAILURE() << labels << " captions \"" << caption.toStdString() << "\" with a box";
  return labels == 1 ? found : nullptr;
}

QLineEdit* boxBelow(QWidget* w, QLineEdit* above) {
  const QRect a = placeIn(w, above);
  QLineEdit* nearest = nullptr;
  for (QLineEdit* b : shownBoxes(w)) {
    const QRect r = placeIn(w, b);
    if (r.left() == a.left() && r.top() > a.bottom() &&
        (!nearest || r.top() < placeIn(w, nearest).top()))
      nearest = b;
  }
  if (!nearest) ADD_FAILURE() << "no box below " << above->objectName().toStdString();
  return nearest;
}

// Every field its own text: a letter of its own, then digits that show a slice begun too early
// or too late.
QByteArray valueOf(int column, int width) {
  QByteArray v(1, char('A' + column));
  for (int j = 1; j < width; ++j) v += char('0' + j % 10);
  return v;
}

Opener throughDispatcher(ExamType type, std::function<void(AppState&)> settings = {}) {
  return [type, settings](FieldsFixture& f, const QString& path) {
    f.state.examType = type;
    if (settings) settings(f.state);
    f.files.next = {path};
    return CheckOpticalDataFile(f.state);
  };
}

Opener ossPanel() {
  return [](FieldsFixture& f, const QString& path) -> QWidget* {
    f.client.resize(1000, 800);
    f.client.show();
    auto* panel = new Frame2(f.state, &f.client);
    f.host.ossPanel = panel;
    f.state.examType = ExamType::Oss;
    f.files.next = {path};
    CheckOpticalDataFile(f.state, f.host);
    return panel->isVisible() ? panel : nullptr;
  };
}

Opener guidance(int testIndex) {
  return [testIndex](FieldsFixture& f, const QString& path) -> QWidget* {
    f.state.guidanceTestIndex = testIndex;
    f.files.next = {path};
    return openGuidanceCheckWindow(f.state, f.rehber.get(), nullptr, testIndex);
  };
}

Opener tani(int lessons, int n) {
  return throughDispatcher(ExamType::Tani, [lessons, n](AppState& s) {
    s.settings.taniLessonCount = lessons;
    s.settings.taniStudentNoWidth = n;
  });
}

Opener dbs(int n) {
  return throughDispatcher(ExamType::Dbs, [n](AppState& s) { s.settings.studentNoWidth = n; });
}

const QList<Column> kOss = {
    {"Soyadı Adı", 1, 18},      {"Grup No", 19, 3},         {"Öğrenci No", 22, 5},
    {"Kitapçık Türü", 27, 1},   {"Bölümü", 28, 1},          {"TC Kimlik No", 29, 11},
    {"Türkçe - 1", 40, 30},     {"Sosyal - 1", 70, 30},     {"Matematik - 1", 100, 30},
    {"Fen - 1", 130, 30},       {"Türkçe - 2", 160, 30},    {"Sosyal - 2", 190, 30},
    {"Matematik - 2", 220, 30}, {"Fen - 2", 250, 30}};

const QList<Column> kSbs = {
    {"Soyadı Adı", 1, 20},   {"Grup No", 21, 3},      {"Öğrenci No", 24, 5},
    {"Telefon ", 29, 10},    {"TC Kimlik No", 39, 11}, {"Kitapçık Türü", 50, 1},
    {"Türkçe", 51, 30},      {"Matematik", 81, 30},   {"Fen Bilgisi", 111, 30},
    {"Sosyal", 141, 30},     {"Yabancı Dil", 171, 30}, {"Okul Kodu (Grup 2)", 201, 3}};

const QList<Column> kTaniSixLessons = {
    {"Adı Soyadı ", 1, 20},   {"Kurum Kodu", 21, 8}, {"Öğrenci No", 29, 6},
    {"Sınav No", 35, 3},      {"Sınıf - Şube", 38, 3}, {"Cinsiyet", 41, 1},
    {"Kitapçık Türü", 42, 1}, {"Ders 1", 43, 30},    {"Ders 2", 73, 30},
    {"Ders 3", 103, 30},      {"Ders 4", 133, 30},   {"Ders 5", 163, 30},
    {"Ders 6", 193, 30},      {"Telefon  No", 223, 10}, {"TC Kimlik No", 233, 11}};

const QList<Column> kTaniThreeLessonsN8 = {
    {"Adı Soyadı ", 1, 20},   {"Kurum Kodu", 21, 8}, {"Öğrenci No", 29, 8},
    {"Sınav No", 37, 3},      {"Sınıf - Şube", 40, 3}, {"Cinsiyet", 43, 1},
    {"Kitapçık Türü", 44, 1}, {"Ders 1", 45, 30},    {"Ders 2", 75, 30},
    {"Ders 3", 105, 30},      {"Telefon  No", 135, 10}, {"TC Kimlik No", 145, 11}};

const QList<Column> kTaniOneLesson = {
    {"Adı Soyadı ", 1, 20},   {"Kurum Kodu", 21, 8}, {"Öğrenci No", 29, 6},
    {"Sınav No", 35, 3},      {"Sınıf - Şube", 38, 3}, {"Cinsiyet", 41, 1},
    {"Kitapçık Türü", 42, 1}, {"Ders 1", 43, 30},    {"Telefon  No", 73, 10},
    {"TC Kimlik No", 83, 11}};

const QList<Column> kDbsN5 = {{"Soyadı Adı", 1, 20},    {"Grup No", 21, 3}, {"Öğrenci No", 24, 5},
                              {"Kitapçık Türü", 29, 1}, {"Test", 30, 60},   {nullptr, 90, 60}};
const QList<Column> kDbsN7 = {{"Soyadı Adı", 1, 20},    {"Grup No", 21, 3}, {"Öğrenci No", 24, 7},
                              {"Kitapçık Türü", 31, 1}, {"Test", 32, 60},   {nullptr, 92, 60}};

const QList<Column> kAbkoKde = {
    {"Soyadı Adı", 1, 19},  {"Grup No", 20, 3},       {"Öğrenci No", 23, 5},
    {"Telefon ", 28, 10},   {"TC Kimlik No", 38, 11}, {"Cinsiyet", 49, 1},
    {"1 - 50", 50, 50},     {"51 - 100", 100, 50},    {"101 - 150", 150, 50},
    {"151 - 200", 200, 50}, {"201 - 230", 250, 30}};
const QList<Column> kSko = {{"Soyadı Adı", 1, 19}, {"Grup No", 20, 3}, {"Öğrenci No", 23, 5},
                            {"Telefon ", 28, 10}, {"1 - 50", 38, 50}};
const QList<Column> kCddo = {{"Soyadı Adı", 1, 19}, {"Grup No", 20, 3}, {"Öğrenci No", 23, 5},
                             {"Telefon ", 28, 10}, {"1 - 50", 38, 50}, {"51 - 73", 88, 23}};

const QList<WindowCase>& windowCases() {
  static const QList<WindowCase> cases = {
      {"ÖSS Frame2", ossPanel(), kOss, "Sosyal - 1"},
      {"SBS frmOSGECICI", throughDispatcher(ExamType::Sbs), kSbs, "Okul Kodu (Grup 2)"},
      {"FEN frmOSGECICI", throughDispatcher(ExamType::Fen), kSbs, "Telefon "},
      {"TANI frmTaniKontrol, 6 lessons, number 6", tani(6, 6), kTaniSixLessons, "Sınav No"},
      {"TANI frmTaniKontrol, 3 lessons, number 8", tani(3, 8), kTaniThreeLessonsN8,
       "Sınıf - Şube"},
      {"TANI frmTaniKontrol, 1 lesson, number 6", tani(1, 6), kTaniOneLesson, "Telefon  No"},
      {"DBS frmDBSGECICI, number 5", dbs(5), kDbsN5, "Grup No"},
      {"DBS frmDBSGECICI, number 7", dbs(7), kDbsN7, nullptr},
      {"ABKÖ frmOSGECICIr", guidance(0), kAbkoKde, "Cinsiyet"},
      {"SKÖ frmSKO", guidance(2), kSko, "Telefon "},
      {"ÇDDÖ frmCDDO", guidance(4), kCddo, "51 - 73"}};
  return cases;
}

}  // namespace

// Each check window over one sheet whose every field holds its own text: the box beside each
// caption shows the columns of the field that caption names; a box typed into and saved comes
// back in the file in those columns alone.
TEST(CheckWindowFields, EveryCaptionShowsAndWritesItsColumns) {
  for (const WindowCase& c : windowCases()) {
    SCOPED_TRACE(c.name);
    QByteArray line;
    for (int i = 0; i < c.columns.size(); ++i) {
      ASSERT_EQ(c.columns[i].start, line.size() + 1) << "columns out of step at " << i;
      line += valueOf(i, c.columns[i].width);
    }
    FieldsFixture f;
    const QString path = f.dataFile(line + "\r\n");
    QPointer<QWidget> w = c.open(f, path);
    ASSERT_TRUE(w);

    QLineEdit* edited = nullptr;
    const Column* editedColumn = nullptr;
    QLineEdit* previous = nullptr;
    for (int i = 0; i < c.columns.size(); ++i) {
      const Column& col = c.columns[i];
      const QString caption = col.caption ? QString::fromUtf8(col.caption) : QString();
      QLineEdit* b = col.caption ? boxBeside(w, caption) : boxBelow(w, previous);
      ASSERT_TRUE(b) << i;
      EXPECT_EQ(b->text(), QString::fromLatin1(valueOf(i, col.width)))
          << "\"" << caption.toStdString() << "\" " << b->objectName().toStdString();
      if (c.edited ? caption == QString::fromUtf8(c.edited) : !col.caption) {
        edited = b;
        editedColumn = &col;
      }
      previous = b;
    }
    ASSERT_TRUE(edited);

    const QByteArray typed(editedColumn->width, 'Z');
    type(edited, QString::fromLatin1(typed));
    click(w, "Image8");  // "Kaydet"
    click(w, "Image1");  // the exit that writes the file
    flushDeletes();
    QByteArray expected = line;
    expected.replace(editedColumn->start - 1, editedColumn->width, typed);
    EXPECT_EQ(f.folder.read("veri.dat"), expected + "\r\n");
  }
}
