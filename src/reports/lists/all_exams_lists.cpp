#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "reports/lists/list_shapes.h"
#include "reports/lists/other_lists.h"
#include "reports/report_style.h"

namespace vemor {

namespace {

using namespace style;

// The groups the reports bring together: a level per key, in ascending order, so that rows of
// one key stand together while each key's rows keep the order the table holds them in.
ReportGroup groupOn(const QString& field, const QString& name) {
  ReportGroup g;
  g.field = field;
  g.ascending = true;
  g.header.name = QStringLiteral("GroupHeader_") + name;
  g.footer.name = QStringLiteral("GroupFooter_") + name;
  return g;
}

// --- ÖSS: three blocks of part 1 on the first line of an exam, part 2 under it ---

struct OssColumn {
  const char* heading;
  const char* field;  // part 1; part 2 has "2" for "1"
  NumberFormat format;
  int width;
};

struct OssBlock {
  const char* label;
  QList<OssColumn> columns;
};

const QList<OssBlock>& ossBlocks() {
  static const QList<OssBlock> blocks = {
      {"SAYISAL",
       {{"D", "SAY1D", kPlainWhole, 450}, {"Y", "SAY1Y", kPlainWhole, 450}, {"N", "SAY1N", kPlainTwo, 650},
        {"Puan", "SAY1PUAN", kPlainThree, 900}, {"Sıra", "der_say1", kPlainWhole, 550}}},
      {"SÖZEL",
       {{"D", "SOZ1D", kPlainWhole, 450}, {"Y", "SOZ1Y", kPlainWhole, 450}, {"N", "SOZ1N", kPlainTwo, 650},
        {"Puan", "SOZ1PUAN", kPlainThree, 900}, {"Sıra", "der_soz1", kPlainWhole, 550}}},
      {"EŞİT AĞIRLIKLI",
       {{"Puan", "EA1PUAN", kPlainThree, 900}, {"Grup", "gder_ea1", kPlainWhole, 550}, {"Sıra", "der_ea1", kPlainWhole, 550}}},
  };
  return blocks;
}

constexpr int kExamNoWidth = 700;

// Block labels and column headings from `top`; the block edges are returned for the rules.
QList<int> addOssHeadings(ReportSection& s, int top) {
  s.add(textObject(QStringLiteral("HeadSNo"), QStringLiteral("S No"), cell(0, top + kLine, kExamNoWidth), arial(8, true)));
  QList<int> edges;
  int x = kExamNoWidth + kGap;
  int b = 0;
  for (const OssBlock& block : ossBlocks()) {
    edges << x - kGap / 2;
    const int blockLeft = x;
    int c = 0;
    for (const OssColumn& col : block.columns) {
      s.add(textObject(QStringLiteral("Head%1_%2").arg(b).arg(c++), QString::fromUtf8(col.heading),
                       cell(x, top + kLine, col.width), arial(8, true), TextAlign::Right));
      x += col.width + kGap;
    }
    s.add(textObject(QStringLiteral("Blok%1").arg(b++), QString::fromUtf8(block.label),
                     cell(blockLeft, top, x - kGap - blockLeft), arial(8, true), TextAlign::Center));
  }
  edges << x - kGap / 2;
  return edges;
}

void addRules(ReportSection& s, const QList<int>& edges, int top, int height, const QString& prefix) {
  for (int i = 0; i < edges.size(); ++i)
    s.add(lineObject(prefix + QString::number(i), vLine(edges[i], top, height)));
}

// One exam on two lines: part 1, part 2 under it, the exam number between them.
void addOssDetail(ReportDefinition& d, const QList<int>& edges) {
  ReportSection& dt = d.detail;
  dt.name = QStringLiteral("Detail");
  dt.height = 2 * kLine + 40;
  dt.add(fieldObject(QStringLiteral("s_no"), cell(0, 20 + kLine / 2, kExamNoWidth), {}, arial(8)));
  int x = kExamNoWidth + kGap;
  for (const OssBlock& block : ossBlocks())
    for (const OssColumn& col : block.columns) {
      const QString first = QString::fromLatin1(col.field);
      const QString second = QString(first).replace(QLatin1Char('1'), QLatin1Char('2'));
      dt.add(fieldObject(first, cell(x, 20, col.width), col.format, arial(8), TextAlign::Right));
      dt.add(fieldObject(second, cell(x, 20 + kLine, col.width), col.format, arial(8), TextAlign::Right));
      x += col.width + kGap;
    }
  addRules(dt, edges, 0, dt.height, QStringLiteral("LineBlock"));
  dt.add(lineObject(QStringLiteral("LineExam"), hLine(0, dt.height - 5, edges.last()), 5));
}

void addTitle(ReportDefinition& d) {
  d.pageHeader.name = QStringLiteral("PageHeader");
  d.pageHeader.height = 460;
  d.pageHeader.add(textObject(QStringLiteral("Text4"), {}, {0, 0, pageWidth(), 320}, arial(12, true), TextAlign::Center));
}

std::shared_ptr<ReportDefinition> ogrenci(bool byGroup) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = byGroup ? QStringLiteral("Ogrenci1") : QStringLiteral("Ogrenci");
  d->heading = QStringLiteral("Text4");
  addTitle(*d);
  ReportGroup group = groupOn(QStringLiteral("Grno"), QStringLiteral("Grno"));
  ReportGroup student = groupOn(QStringLiteral("DERNO"), QStringLiteral("DERNO"));
  QList<int> edges;
  if (byGroup) {
    ReportSection& h = group.header;
    h.add(textObject(QStringLiteral("LabelGrubu"), QStringLiteral("Grubu :"), cell(0, 60, 800), arial(9, true)));
    h.add(fieldObject(QStringLiteral("Grno"), cell(820, 60, 800), {}, arial(9, true)));
    edges = addOssHeadings(h, 60 + kLine + 40);
    h.height = 60 + 3 * kLine + 80;
    addRules(h, edges, 60 + kLine + 40, h.height - 60 - kLine - 40, QStringLiteral("LineBlock"));
    h.add(lineObject(QStringLiteral("LineHead"), hLine(0, h.height - 5, edges.last())));
    ReportSection& s = student.header;
    s.height = kLine + 40;
    s.add(fieldObject(QStringLiteral("DERNO"), cell(0, 20, kExamNoWidth + 600), {}, arial(8, true)));
    s.add(fieldObject(QStringLiteral("Adi"), cell(edges[0] + kGap, 20, 3600), {}, arial(8, true)));
    addRules(s, edges.mid(1), 0, s.height, QStringLiteral("LineBlock"));
    student.footer.height = 40;
    student.footer.add(lineObject(QStringLiteral("LineStudent"), hLine(0, 10, edges.last())));
  } else {
    // A student's identity, then the blocks and headings of his exams.
    ReportSection& s = student.header;
    s.add(textObject(QStringLiteral("LabelNo"), QStringLiteral("Öğrenci No :"), cell(0, 60, 1250), arial(9, true)));
    s.add(fieldObject(QStringLiteral("DERNO"), cell(1270, 60, 1100), {}, arial(9)));
    s.add(textObject(QStringLiteral("LabelAd"), QStringLiteral("Ad Soyad :"), cell(2500, 60, 1100), arial(9, true)));
    s.add(fieldObject(QStringLiteral("Adi"), cell(3620, 60, 3400), {}, arial(9)));
    s.add(textObject(QStringLiteral("LabelGrubu"), QStringLiteral("Grubu :"), cell(7200, 60, 800), arial(9, true)));
    s.add(fieldObject(QStringLiteral("Grno"), cell(8020, 60, 800), {}, arial(9)));
    edges = addOssHeadings(s, 60 + kLine + 40);
    s.height = 60 + 3 * kLine + 80;
    addRules(s, edges, 60 + kLine + 40, s.height - 60 - kLine - 40, QStringLiteral("LineBlock"));
    s.add(lineObject(QStringLiteral("LineHead"), hLine(0, s.height - 5, edges.last())));
    student.footer.height = 120;
    student.footer.add(lineObject(QStringLiteral("LineStudent"), hLine(0, 20, edges.last()), 15));
  }
  d->groups << group << student;
  addOssDetail(*d, edges);
  return d;
}

// --- DBS: the heading block of the grouped DBS list, one framed block per student ---

struct DbsColumn {
  const char* heading;
  const char* field;
  NumberFormat format;
};

std::shared_ptr<ReportDefinition> listeDTum(const AppState* state) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("ListeDTum");
  d->heading = QStringLiteral("Text19");
  d->links << TableLink{QStringLiteral("Gruplar"), QStringLiteral("E_Grno"), QStringLiteral("E_Grno")}
           << TableLink{QStringLiteral("sabit"), QStringLiteral("S_No"), QStringLiteral("s_no")};
  const int width = pageWidth();
  // Exam number, date, title under "No" and "Adı Soyadı"; the counts to the right.
  constexpr int kNo = 0, kDate = 700, kTitle = 2000, kFirst = 5600, kCount = 800, kScore = 1100;
  // The student's number reaches into the date column of his exam lines, so that a number of
  // 16 characters stays readable; his name and its heading stand after it.
  constexpr int kStudentNo = 1250, kName = kStudentNo + 100;
  const DbsColumn counts[] = {{"Doğru", "E_SD", kPlainWhole}, {"Yanlış", "E_SY", kPlainWhole}, {"Boş", "tt", kPlainWhole},
                              {"Net", "E_SN", kPlainTwo}, {"Puan", "E_SOSPUAN", kPlainThree}};
  auto countLeft = [](int i) { return kFirst + i * (kCount + kGap); };
  const int end = countLeft(4) + kScore + kGap;  // the frame's right side, clear of the scores

  d->pageHeader.name = QStringLiteral("PageHeader");
  d->pageHeader.height = 300;
  // Over the exam-number column and on across the page: the window puts a title into it.
  d->pageHeader.add(textObject(QStringLiteral("Text4"), QStringLiteral("s_no"), cell(kNo, 0, width), arial(8)));

  ReportGroup group = groupOn(QStringLiteral("E_Grno"), QStringLiteral("E_Grno"));
  group.newPageAfter = true;
  ReportSection& h = group.header;
  // A list of every exam has no sort order of one exam: the sort line stays empty.
  int y = addListHeading(h, width, {}, state);
  ReportObject lessons = textObject(QStringLiteral("Text17"), {}, {kFirst, 640, width - 1110 - kFirst, 2 * kLine - 20},
                                    arial(9, true));
  lessons.wordWrap = true;
  h.add(lessons);
  h.add(textObject(QStringLiteral("LabelGrubu"), QStringLiteral("Grubu"), cell(0, y, 700), arial(9, true)));
  h.add(fieldObject(QStringLiteral("E_Grno"), cell(720, y, 600), {}, arial(9, true)));
  h.add(fieldObject(QStringLiteral("Gruplar.E_GrAd"), cell(1360, y, 5000), {}, arial(9, true)));
  y += kLine + 40;
  h.add(textObject(QStringLiteral("HeadNo"), QStringLiteral("No"), cell(kNo, y, kDate - kGap), arial(9, true)));
  h.add(textObject(QStringLiteral("HeadAd"), QStringLiteral("Adı Soyadı"), cell(kName, y, 3000), arial(9, true)));
  for (int i = 0; i < 5; ++i)
    h.add(textObject(QStringLiteral("Head%1").arg(i), QString::fromUtf8(counts[i].heading),
                     cell(countLeft(i), y, i == 4 ? kScore : kCount), arial(9, true), TextAlign::Right));
  y += kLine;
  h.add(lineObject(QStringLiteral("LineHead"), hLine(0, y + 10, end)));
  h.height = y + 80;

  // The frame of a student's block: its top and sides in the student's heading, its sides
  // along every exam line, its bottom after the last.
  ReportGroup student = groupOn(QStringLiteral("E_DERNO"), QStringLiteral("E_DERNO"));
  ReportSection& s = student.header;
  s.height = kLine + 60;
  s.add(lineObject(QStringLiteral("FrameTop"), hLine(0, 0, end)));
  s.add(fieldObject(QStringLiteral("E_DERNO"), cell(40, 40, kStudentNo), {}, arial(9, true)));
  s.add(fieldObject(QStringLiteral("E_Adi"), cell(kName, 40, 4800), {}, arial(9, true)));
  for (const auto& [n, x] : {std::pair{"FrameLeft", 0}, {"FrameRight", end}})
    s.add(lineObject(QString::fromLatin1(n), vLine(x, 0, s.height)));
  student.footer.height = 120;
  student.footer.add(lineObject(QStringLiteral("FrameBottom"), hLine(0, 0, end)));

  ReportSection& dt = d->detail;
  dt.name = QStringLiteral("Detail");
  dt.height = kLine + 40;
  dt.add(fieldObject(QStringLiteral("s_no"), cell(kNo + 40, 20, kDate - 80), {}, arial(8)));
  dt.add(fieldObject(QStringLiteral("sabit.TARIH"), cell(kDate, 20, kTitle - kDate - kGap), {}, arial(8)));
  dt.add(fieldObject(QStringLiteral("sabit.DER_ADI"), cell(kTitle, 20, kFirst - kTitle - kGap), {}, arial(8)));
  for (int i = 0; i < 5; ++i)
    dt.add(fieldObject(QString::fromLatin1(counts[i].field), cell(countLeft(i), 20, i == 4 ? kScore : kCount),
                       counts[i].format, arial(8), TextAlign::Right));
  dt.add(lineObject(QStringLiteral("LineRow"), hLine(0, dt.height - 5, end), 5));
  for (const auto& [n, x] : {std::pair{"FrameLeft", 0}, {"FrameRight", end}})
    dt.add(lineObject(QString::fromLatin1(n), vLine(x, 0, dt.height)));

  d->groups << group << student;
  addPageFooter(*d, width);
  return d;
}

}  // namespace

std::shared_ptr<const ReportDefinition> allExamsListDefinition(const QString& name, const AppState* state) {
  if (name == QLatin1String("Ogrenci")) return ogrenci(false);
  if (name == QLatin1String("Ogrenci1")) return ogrenci(true);
  if (name == QLatin1String("ListeDTum")) return listeDTum(state);
  return nullptr;
}

}  // namespace vemor
