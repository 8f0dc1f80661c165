// The grouped DBS list ListeD1 for 10,000 students in 40 groups, with the logo, laid out and
// written to PDF, paired with a bare QPainter drawing the same texts, headings, footers, rules
// and logo on the same number of pages; and the same for the DBS all-exams list ListeDTum.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "paired.h"

#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_painter.h"
#include "reports/lists/list_shapes.h"
#include "reports/lists/other_lists.h"

namespace vemor {
namespace {

// Must divide evenly by kGroups: 10,000 / 40 gives 250 rows a group, and the bare painter finds a
// group's first row at g * 250.
constexpr int kStudents = 10000;
constexpr int kGroups = 40;

// Only the first list uses the rows and groups here; both lists share the state, the logo file and
// the PDF path. The page counts are overwritten by each run.
struct Fixture {
  QTemporaryDir dir;
  AppState state;
  // The bare painter reads these cells by position, so a change of column order must be carried
  // over to its value(n) calls.
  RowSet rows{QStringList{"E_Adi", "E_Grno", "E_DERNO", "E_SD", "E_SY", "tt", "E_SN", "E_SOSPUAN", "gder_sos",
                          "der_sos"}};
  RowSet groups{QStringList{"E_Grno", "E_GrAd"}};
  QImage logo;
  int pages = 0, barePages = 0;

  Fixture() {
    state.programFolder = dir.path();
    state.settings.showLogo = true;
    // The logo is saved in the program folder, from where the bare painter loads it again on each
    // run.
    logo = QImage(120, 120, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    logo.save(QDir(dir.path()).filePath(QStringLiteral("logo.bmp")), "BMP");
    state.setExamNo(ExamType::Dbs, QStringLiteral("5"));
    state.examTitle[ExamType::Dbs] = QStringLiteral("2010-2011 1. DÖNEM DERS BAŞARI SINAVI");
    state.examDate[ExamType::Dbs] = QStringLiteral("12.03.2006");
    state.values[QStringLiteral("DbsExamDescription")] = QStringLiteral("Matematik");
    state.dbsLessonNames = QStringLiteral("Matematik ve Geometri");
    state.reportSortCaption = QStringLiteral("Grup No - Puan");
    const int perGroup = kStudents / kGroups;
    for (int g = 0; g < kGroups; ++g) {
      // Padded to three digits, so group 1 is "001" and text order equals number order. The same
      // text is the key in both row sets.
      const QString group = QStringLiteral("%1").arg(g + 1, 3, 10, QLatin1Char('0'));
      groups.add({group, QStringLiteral("%1. SINIF ŞUBESİ").arg(g + 1)});
      for (int i = 0; i < perGroup; ++i) {
        // For i = 1 this gives 17 correct, 3 wrong, 20 blank, a net of 17 - 0.75 = 16.25 and 262.5
        // points. Correct and wrong always add up to 10, 20, 30 or 40, so the blanks never go
        // below zero. They are doubles so that wrong / 4 keeps its fraction.
        const double correct = 10 + (i * 7) % 30, wrong = (i * 3) % 10;
        // The last two cells number the rows within the group and over the whole list, by position
        // and not by points: the second group starts with 1 and 251.
        rows.add({QStringLiteral("ÖĞRENCİ ADI SOYADI %1").arg(g * perGroup + i), group,
                  QString::number(100000 + g * perGroup + i), correct, wrong, 40 - correct - wrong,
                  correct - wrong / 4, 100 + correct * 10 - wrong * 2.5, double(i + 1), double(g * perGroup + i + 1)});
      }
    }
  }
  // All four drawing functions write to this one path, each run replacing the file of the run
  // before.
  QString pdf() const { return QDir(dir.path()).filePath(QStringLiteral("liste.pdf")); }
};

// Built on the first call, which comes from a running benchmark and so after main() has created
// the application.
Fixture& fixture() {
  static Fixture f;
  return f;
}

bool listeD1Once() {
  Fixture& f = fixture();
  // The rows, the group table and the texts have to be in the report before layout(), which turns
  // them into pages; the PDF is written from those pages alone.
  Report r(resultListDefinition(QStringLiteral("ListeD1"), &f.state));
  r.setRows(f.rows);
  r.setTable(QStringLiteral("Gruplar"), f.groups);
  fillDbsListTexts(r, f.state, true);
  const ReportPages pages = r.layout();
  f.pages = pages.count();
  return writeReportPdf(pages, f.pdf());
}

// One QPainter into a QPdfWriter: per group the heading lines, the logo, the column
// headings and a rule, per student a line of ten texts and a rule, the averages, page numbers.
bool bareListeD1Once() {
  Fixture& f = fixture();
  const int perGroup = kStudents / kGroups;
  {
    QPdfWriter writer(f.pdf());
    // At 1440 dots an inch one unit is a twentieth of a point, so A4 is 11906 by 16838 units, 567
    // is a margin of one centimetre and a pixel size of 180 is 9 points.
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&writer);
    QFont text(QStringLiteral("Arial")), bold(QStringLiteral("Arial")), title(QStringLiteral("Arial"));
    text.setPixelSize(180);
    bold.setPixelSize(180);
    bold.setBold(true);
    title.setPixelSize(240);
    title.setBold(true);
    const QImage logo(QDir(f.dir.path()).filePath(QStringLiteral("logo.bmp")));
    // Left margin, width and right margin add up to 567 + 10772 + 567 = 11906, the page width. The
    // 300 units kept free under bottom hold the page number.
    const int left = 567, width = 10772, bottom = 16838 - 567 - 300;
    const int columns[] = {0, 560, 1920, 5430, 6140, 6850, 7460, 8270, 9280, 9990};
    int page = 1, y = 567;
    // Leaves the text font set, which the student lines rely on when a page break falls between
    // them.
    auto footer = [&] { p.setFont(text); p.drawText(QRect(left + width - 1000, bottom + 40, 1000, 240), Qt::AlignRight, QString::number(page)); };
    // The number goes onto the page being left, so it must be drawn before writer.newPage(); the
    // painter cannot return to an earlier page.
    auto newPage = [&] {
      footer();
      writer.newPage();
      ++page;
      y = 567;
    };
    for (int g = 0; g < kGroups; ++g) {
      // Each group starts on a page of its own; the first uses the page the writer opens with.
      if (g > 0) newPage();
      p.setFont(title);
      p.drawText(QRect(left, y, width - 1110, 320), Qt::AlignLeft, f.state.examTitle.value(ExamType::Dbs));
      p.drawImage(QRect(left + width - 990, y, 990, 990), logo);
      p.setFont(text);
      p.drawText(QRect(left, y + 360, width - 1110, 240), Qt::AlignLeft,
                 QStringLiteral("12.03.2006 Tarihinde yapılan Matematik 5 numaralı Ders Başarı Sınavı"));
      p.setFont(bold);
      p.drawText(QRect(left, y + 640, 1500, 240), Qt::AlignLeft, QStringLiteral("Sıralama Şekli"));
      p.drawText(QRect(left + 1500, y + 640, 4000, 240), Qt::AlignLeft, f.state.reportSortCaption);
      p.drawText(QRect(left + 5430, y + 640, 4200, 500), Qt::AlignLeft | Qt::TextWordWrap, f.state.dbsLessonNames);
      // Any row of the group would do for its number; the first is found by position, as the
      // fixture adds the groups one after another.
      const ReportRow& first = f.rows.row(g * perGroup);
      p.drawText(QRect(left, y + 1030, 700, 240), Qt::AlignLeft, QStringLiteral("Grubu"));
      p.drawText(QRect(left + 720, y + 1030, 600, 240), Qt::AlignLeft, first.value(1).toString());
      p.drawText(QRect(left + 1360, y + 1030, 5000, 240), Qt::AlignLeft, f.groups.row(g).value(1).toString());
      const char* headings[] = {"Sıra", "No", "Adı Soyadı", "Doğru", "Yanlış", "Boş", "Net", "Puan", "Grup\nSıra", "Genel\nSıra"};
      for (int c = 0; c < 10; ++c)
        p.drawText(QRect(left + columns[c], y + 1330, 650, 500), Qt::AlignLeft | Qt::TextWordWrap, QString::fromUtf8(headings[c]));
      p.drawLine(left, y + 1860, left + width, y + 1860);
      y += 1910;
      double sums[4] = {};
      p.setFont(text);
      for (int i = 0; i < perGroup; ++i) {
        // After the heading y is 2477, so 44 lines fit the first page and 51 each following one. A
        // group's 250 lines therefore take 44 + 4 * 51 + 2, six pages, and the 40 groups 240.
        if (y + 300 > bottom) newPage();
        const int n = g * perGroup + i;
        const ReportRow& row = f.rows.row(n);
        // Puts the stored cells into printing order: the running number, then student number
        // before name, then the figures with 0, 2 or 3 decimals.
        const QString cells[] = {QString::number(n + 1), row.value(2).toString(), row.value(0).toString(),
                                 QString::number(row.value(3).toDouble(), 'f', 0), QString::number(row.value(4).toDouble(), 'f', 0),
                                 QString::number(row.value(5).toDouble(), 'f', 0), QString::number(row.value(6).toDouble(), 'f', 2),
                                 QString::number(row.value(7).toDouble(), 'f', 3), QString::number(row.value(8).toDouble(), 'f', 0),
                                 QString::number(row.value(9).toDouble(), 'f', 0)};
        for (int c = 0; c < 10; ++c) p.drawText(QRect(left + columns[c], y + 20, 650, 240), c == 2 || c == 1 ? Qt::AlignLeft : Qt::AlignRight, cells[c]);
        p.drawLine(left, y + 295, left + width, y + 295);
        // Sums correct, wrong, net and points, stored cells 3, 4, 6 and 7; the blanks in cell 5
        // get no average.
        for (int k = 0; k < 4; ++k) sums[k] += row.value(k == 0 ? 3 : k == 1 ? 4 : k == 2 ? 6 : 7).toDouble();
        y += 300;
      }
      // The averages need 640 units and move to a new page as a whole. The bold font is set after
      // this check because newPage() switches to the text font.
      if (y + 640 > bottom) newPage();
      p.setFont(bold);
      p.drawText(QRect(left + 1920, y + 60, 2000, 240), Qt::AlignLeft, QStringLiteral("Ortalamalar"));
      // The same offsets as columns 3, 4, 6 and 7 above, so that each average stands under its
      // figures. The decimals follow from k: none for the first two, then 2 and 3.
      const int at[] = {5430, 6140, 7460, 8270};
      for (int k = 0; k < 4; ++k)
        p.drawText(QRect(left + at[k], y + 60, 650, 240), Qt::AlignRight, QString::number(sums[k] / perGroup, 'f', k < 2 ? 0 : k + 0));
      y += 640;
    }
    // newPage() numbers only the pages it leaves, so the last one gets its number here.
    footer();
    f.barePages = page;
    // Ends the painter while the writer still exists, which completes the PDF, and reports whether
    // that worked.
    return p.end();
  }
}

// Timed in pairs, the order alternating; the list is to take at most twice the bare painter's time.
void BM_ListeD1_AgainstBarePainter(benchmark::State& bs) {
  bench::runPaired(bs, "ListeD1 (10,000 students, 40 groups, logo)", {{}, listeD1Once}, {{}, bareListeD1Once}, 2);
  // Read after the runs, since these fill in the page counts.
  bs.counters["pages"] = fixture().pages;
  bs.counters["bare_pages"] = fixture().barePages;
}

BENCHMARK(BM_ListeD1_AgainstBarePainter)->Unit(benchmark::kMillisecond)->Iterations(1);

// ListeDTum: the DBS all-exams list over 10,000 rows (1,000 students, ten exams, 40 groups),
// stored exam after exam as the merge leaves them, beside a bare QPainter drawing the same
// headings, framed student blocks, exam lines and rules on the same number of pages.
constexpr int kAllStudents = 1000;
// Ten exams for each of 1,000 students give the 10,000 rows; each of the 40 groups has 25
// students.
constexpr int kAllExams = 10;

struct AllExamsFixture {
  RowSet rows{QStringList{"s_no", "E_DERNO", "E_Adi", "E_Grno", "E_SD", "E_SY", "tt", "E_SN", "E_SOSPUAN"}};
  RowSet groups{QStringList{"E_Grno", "E_GrAd"}};
  RowSet constants{QStringList{"S_No", "TARIH", "DER_ADI"}};
  QVector<int> order;  // by group, then student, each student's exams as stored
  int pages = 0, barePages = 0;

  AllExamsFixture() {
    for (int g = 0; g < kGroups; ++g)
      groups.add({QStringLiteral("%1").arg(g + 1, 3, 10, QLatin1Char('0')), QStringLiteral("%1. SINIF ŞUBESİ").arg(g + 1)});
    // Exam number n sits at row n - 1, which the bare painter uses to look it up. The dates are 14
    // days apart, from 1 September 2010 to 5 January 2011.
    for (int e = 0; e < kAllExams; ++e)
      constants.add({QString::number(e + 1), QDate(2010, 9, 1).addDays(14 * e), QStringLiteral("%1. DERS BAŞARI SINAVI").arg(e + 1)});
    for (int e = 0; e < kAllExams; ++e)
      for (int s = 0; s < kAllStudents; ++s) {
        // Student 1 in the third exam (s = 1, e = 2) gets 19 correct, 5 wrong, 16 blank, a net of
        // 17.75 and 277.5 points.
        const double correct = 10 + (s * 7 + e) % 30, wrong = (s * 3 + e) % 10;
        rows.add({QString::number(e + 1), QString::number(100000 + s), QStringLiteral("ÖĞRENCİ ADI SOYADI %1").arg(s),
                  QStringLiteral("%1").arg(s % kGroups + 1, 3, 10, QLatin1Char('0')), correct, wrong, 40 - correct - wrong,
                  correct - wrong / 4, 100 + correct * 10 - wrong * 2.5});
      }
    // Group g holds students g, g + 40, g + 80 and so on, matching s % kGroups above. Exam e of
    // student s is row e * 1000 + s, so the order begins 0, 1000, 2000 up to 9000 and goes on with
    // student 40.
    for (int g = 0; g < kGroups; ++g)
      for (int s = g; s < kAllStudents; s += kGroups)
        for (int e = 0; e < kAllExams; ++e) order << e * kAllStudents + s;
  }
};

AllExamsFixture& allExams() {
  static AllExamsFixture f;
  return f;
}

bool listeDTumOnce() {
  Fixture& f = fixture();
  AllExamsFixture& a = allExams();
  {
    Report r(allExamsListDefinition(QStringLiteral("ListeDTum"), &f.state));
    // The report receives the rows in stored order, exam after exam, whereas the bare painter
    // walks them through the ready-made order.
    r.setRows(a.rows);
    r.setTable(QStringLiteral("Gruplar"), a.groups);
    r.setTable(QStringLiteral("sabit"), a.constants);
    fillListHeading(r, f.state.examTitle.value(ExamType::Dbs), {}, {});
    r.setText(QStringLiteral("Text17"), f.state.dbsLessonNames);
    const ReportPages pages = r.layout();
    a.pages = pages.count();
    return writeReportPdf(pages, f.pdf());
  }
}

bool bareAllExamsOnce() {
  Fixture& f = fixture();
  AllExamsFixture& a = allExams();
  {
    QPdfWriter writer(f.pdf());
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&writer);
    QFont small(QStringLiteral("Arial")), bold(QStringLiteral("Arial")), title(QStringLiteral("Arial"));
    small.setPixelSize(160);
    bold.setPixelSize(180);
    bold.setBold(true);
    title.setPixelSize(240);
    title.setBold(true);
    const QImage logo(QDir(f.dir.path()).filePath(QStringLiteral("logo.bmp")));
    // Same units and margins as in the first list; end is the right edge of the student frames,
    // measured from left.
    const int left = 567, width = 10772, bottom = 16838 - 567 - 300, end = 10160;
    const int at[] = {5600, 6460, 7320, 8180, 9040};
    int page = 1, y = 567;
    // Numbers and closes the current page, then repeats the "s_no" line on the next, so content
    // resumes at 867. It leaves the small font set, and callers that need another must set it
    // afterwards.
    auto newPage = [&] {
      p.setFont(small);
      p.drawText(QRect(left + width - 1000, bottom + 40, 1000, 240), Qt::AlignRight, QString::number(page));
      writer.newPage();
      ++page;
      y = 567;
      p.drawText(QRect(left, y, 640, 240), Qt::AlignLeft, QStringLiteral("s_no"));
      y += 300;
    };
    // The first page gets its top line by hand, since newPage() would first number and close a
    // page.
    p.setFont(small);
    p.drawText(QRect(left, y, 640, 240), Qt::AlignLeft, QStringLiteral("s_no"));
    y += 300;
    // Empty means that nothing has been drawn yet: no frame to close and no page to leave.
    QString group, student;
    for (int k = 0; k < a.order.size(); ++k) {
      const ReportRow& row = a.rows.row(a.order[k]);
      const QString g = row.value(3).toString(), s = row.value(1).toString();
      if (g != group || s != student) {
        // Closes the frame of the student before. This has to precede the group's page break, or
        // the line would land on the new page.
        if (!student.isEmpty()) p.drawLine(left, y, left + end, y), y += 120;
        if (g != group) {
          if (!group.isEmpty()) newPage();
          group = g;
          p.setFont(title);
          p.drawText(QRect(left, y, width - 1110, 320), Qt::AlignLeft, f.state.examTitle.value(ExamType::Dbs));
          p.drawImage(QRect(left + width - 990, y, 990, 990), logo);
          p.setFont(bold);
          p.drawText(QRect(left, y + 640, 1500, 240), Qt::AlignLeft, QStringLiteral("Sıralama Şekli"));
          p.drawText(QRect(left + 5600, y + 640, 4000, 500), Qt::AlignLeft | Qt::TextWordWrap, f.state.dbsLessonNames);
          p.drawText(QRect(left, y + 1030, 700, 240), Qt::AlignLeft, QStringLiteral("Grubu"));
          p.drawText(QRect(left + 720, y + 1030, 600, 240), Qt::AlignLeft, g);
          // "001" becomes 1 and so row 0 of the groups; toInt() reads base 10, so the leading
          // zeros do no harm.
          p.drawText(QRect(left + 1360, y + 1030, 5000, 240), Qt::AlignLeft, a.groups.row(g.toInt() - 1).value(1).toString());
          const char* headings[] = {"Doğru", "Yanlış", "Boş", "Net", "Puan"};
          p.drawText(QRect(left, y + 1330, 640, 240), Qt::AlignLeft, QStringLiteral("No"));
          p.drawText(QRect(left + 700, y + 1330, 3000, 240), Qt::AlignLeft, QStringLiteral("Adı Soyadı"));
          for (int c = 0; c < 5; ++c) p.drawText(QRect(left + at[c], y + 1330, 800, 240), Qt::AlignRight, QString::fromUtf8(headings[c]));
          p.drawLine(left, y + 1600, left + end, y + 1600);
          y += 1670;
        }
        student = s;
        // Only the name line has to fit here, as each exam line checks for its own room. A whole
        // student takes 320 + 10 * 300 + 120 = 3440 units, so about four fit on a page.
        if (y + 320 > bottom) newPage();
        p.setFont(bold);
        p.drawLine(left, y, left + end, y);
        p.drawText(QRect(left + 40, y + 40, 620, 240), Qt::AlignLeft, s);
        p.drawText(QRect(left + 700, y + 40, 4800, 240), Qt::AlignLeft, row.value(2).toString());
        // The frame's sides are drawn piece by piece with each line, so a student split over two
        // pages has them on both.
        p.drawLine(left, y, left, y + 320);
        p.drawLine(left + end, y, left + end, y + 320);
        y += 320;
        p.setFont(small);
      }
      if (y + 300 > bottom) newPage();
      const ReportRow& exam = a.constants.row(row.value(0).toInt() - 1);
      p.drawText(QRect(left + 40, y + 20, 620, 240), Qt::AlignLeft, row.value(0).toString());
      p.drawText(QRect(left + 700, y + 20, 1240, 240), Qt::AlignLeft, exam.value(1).toDate().toString(QStringLiteral("dd.MM.yyyy")));
      p.drawText(QRect(left + 2000, y + 20, 3540, 240), Qt::AlignLeft, exam.value(2).toString());
      // Cells 4 to 8 in stored order; the net has 2 decimals, the points 3 and the counts none.
      for (int c = 0; c < 5; ++c)
        p.drawText(QRect(left + at[c], y + 20, 800, 240), Qt::AlignRight,
                   QString::number(row.value(4 + c).toDouble(), 'f', c == 3 ? 2 : c == 4 ? 3 : 0));
      p.drawLine(left, y + 295, left + end, y + 295);
      p.drawLine(left, y, left, y + 300);
      p.drawLine(left + end, y, left + end, y + 300);
      y += 300;
    }
    // The loop closes a frame only when another student follows, so the last one is closed here,
    // and the last page numbered below.
    p.drawLine(left, y, left + end, y);
    p.setFont(small);
    p.drawText(QRect(left + width - 1000, bottom + 40, 1000, 240), Qt::AlignRight, QString::number(page));
    // Called before the writer goes out of scope, as a painter must not outlive the device it
    // draws on.
    p.end();
    a.barePages = page;
  }
  return true;
}

// Timed in pairs, the order alternating, so that the shared machine's load weighs on both.
void BM_ListeDTum_AgainstBarePainter(benchmark::State& bs) {
  // Unlike the first list, this one passes no limit for the ratio.
  bench::runPaired(bs, "ListeDTum (10,000 rows, 1,000 students, 10 exams, 40 groups)", {{}, listeDTumOnce},
                   {{}, bareAllExamsOnce});
  bs.counters["pages"] = allExams().pages;
  bs.counters["bare_pages"] = allExams().barePages;
}

BENCHMARK(BM_ListeDTum_AgainstBarePainter)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vemor

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is built, so this must come first;
  // offscreen lets the benchmark run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Needed before any font or text is used. It takes Qt's own options out of argv, and the
  // benchmark library then parses what remains.
  QGuiApplication app(argc, argv);
  // Where Arial is not installed, both sides of each pair draw with the same replacement. It has
  // to be set before the first text is laid out.
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
