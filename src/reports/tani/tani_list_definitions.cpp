/*
 * Builds the page layouts of the TANI lists and the functions that fill their header texts.
 * taniOneLessonList and taniSeveralLessonsList each return a pair: `make` lays out a definition
 * with empty text objects such as SoruSayisi, and `fill` sets those texts by the same names. Rows
 * depend on the filled header, because their handlers read the question count back from it to work
 * out the blank answers. Averages are defined per lesson score and placed by addGrouping, whose
 * group positions have to agree with averageLevel.
 */
#include "reports/tani/tani_list_definitions.h"

#include <QVector>

#include "base/app_state.h"
#include "base/numbers.h"
#include "exams/tani_lessons.h"
#include "report_engine/report_engine.h"
#include "reports/preview_descriptor.h"
#include "reports/report_style.h"
#include "reports/tani/tani_list_order.h"

namespace vemor {

namespace {

using namespace style;

// The rule under a row sits 5 above its bottom, at 275 of 280, and the vertical block lines take
// this full height, so a change here moves them too.
constexpr int kRowHeight = 280;

using Grouping = TaniListGrouping;

// Gives the position in d.groups of the group an average covers, with -1 for the whole report. It
// must agree with addGrouping: the gender block is the second group, hence 1, while Group and
// Institution add a single group at 0. If they disagree, a footer prints an average over rows
// other than its own.
int averageLevel(Grouping g) {
  switch (g) {
    case Grouping::None: return -1;
    case Grouping::GroupGender: return 1;
    default: return 0;
  }
}

// A tt of exactly 1 reads as Kızlar and any other value as Erkekler. The layouts place a Cinsiyeti
// object for GroupGender, and addGrouping adds this formula in the same case, so the two
// conditions have to change together.
ReportFormula genderLabel() {
  return valueFormula(QStringLiteral("Cinsiyeti"), [](const ReportEval& e) {
    return QVariant(e.number(QStringLiteral("tt")) == 1 ? QStringLiteral("Kızlar") : QStringLiteral("Erkekler"));
  });
}

// Title, exam sentence, sort order and logo: the top of every TANI list's page header.
void addHeaderTop(ReportSection& ph, int width, const AppState* state) {
  ph.name = QStringLiteral("PageHeader");
  HeadingBlock block;
  // The fill functions set their texts under these object names, and Baslik is also named as the
  // definition's heading.
  block.title = QStringLiteral("Baslik");
  block.examLine = QStringLiteral("SinavMetni");
  block.sortLabelName = QStringLiteral("Text5");
  block.sortLabel = QStringLiteral("SIRALAMA ŞEKLİ  :");
  block.sortOrder = QStringLiteral("Siralama");
  block.logo = {1400, 900};
  block.logoGap = 200;
  block.sortLabelWidth = 1900;
  block.sortOrderWidth = 3000;
  addHeadingBlock(ph, width, block, state);
}

// The averages close the list, each group, or each gender block of a group; a group or
// block ends its page.
void addGrouping(ReportDefinition& d, Grouping g, ReportSection averages) {
  // `level` counts from 0 like the positions in d.groups, while section names count from 1: level
  // 1 gives GroupHeader2 and GroupFooter2.
  auto group = [](const char* field, int level) {
    ReportGroup gr;
    gr.field = QString::fromLatin1(field);
    gr.ascending = true;
    gr.newPageAfter = true;
    gr.header.name = QStringLiteral("GroupHeader%1").arg(level + 1);
    gr.footer.name = QStringLiteral("GroupFooter%1").arg(level + 1);
    return gr;
  };
  switch (g) {
    case Grouping::None:
      averages.name = QStringLiteral("ReportFooter");
      d.reportFooter = averages;
      return;
    case Grouping::Group:
    case Grouping::Institution: {
      ReportGroup gr = group(g == Grouping::Group ? "E_Grno" : "E_Kurum", 0);
      // The assignment below replaces the whole footer, name included, so the name is carried over
      // to the averages first.
      averages.name = gr.footer.name;
      gr.footer = averages;
      d.groups << gr;
      return;
    }
    case Grouping::GroupGender: {
      // The outer group keeps a footer without averages; they go to the gender block inside it. It
      // has to be added first, since the position in the list is the level averageLevel returns.
      d.groups << group("E_Grno", 0);
      ReportGroup gr = group("tt", 1);
      averages.name = gr.footer.name;
      gr.footer = averages;
      d.groups << gr;
      d.formulas << genderLabel();
      return;
    }
  }
}

// Returns the section still unnamed, as addGrouping names it by where it lands. Callers add their
// score averages at the same top of 100, which puts them on one line with the caption.
ReportSection averagesSection(int width, int labelLeft) {
  ReportSection s;
  s.height = 420;
  s.add(lineObject(QStringLiteral("LineOrt"), hLine(0, 20, width)));
  s.add(textObject(QStringLiteral("TextOrt"), QStringLiteral("ORTALAMALAR"), cell(labelLeft, 100, 2500), kBoldFont));
  return s;
}

ReportObject hidden(ReportObject o) {
  o.visible = false;
  return o;
}

// --- One lesson: plain, by group, by group and gender (portrait). ---

struct Column {
  // Holds UTF-8, since headings such as "Sıra" have Turkish letters; it has to be read with
  // fromUtf8.
  const char* heading;
  int left;
  int width;
  TextAlign align;
};

// Lays out the list of one lesson. `lesson` must be 1 to 6, because it indexes taniLessons()
// unchecked. The header grows downward through `y`, and one column table supplies both the
// headings and the row fields, so they stay aligned.
std::shared_ptr<ReportDefinition> oneLessonList(const QString& name, int lesson, Grouping g, const AppState* state) {
  const TaniLesson& l = taniLessons()[lesson - 1];
  auto d = std::make_shared<ReportDefinition>();
  d->name = name;
  d->heading = QStringLiteral("Baslik");
  d->orientation = PaperOrientation::Portrait;
  const int width = 10400;

  ReportSection& ph = d->pageHeader;
  addHeaderTop(ph, pageWidth(d->orientation), state);
  ph.add(textObject(QStringLiteral("Text6"), QStringLiteral("SORU SAYISI  :"), cell(5600, 640, 1600), kBoldFont));
  // Stays empty until fillOneLessonTexts sets it; the row handler below reads it back by this
  // name.
  ph.add(textObject(QStringLiteral("SoruSayisi"), {}, cell(7200, 640, 1000), kTextFont));
  ph.add(textObject(QStringLiteral("Text7"), QStringLiteral("DERS ADI                :"), cell(0, 900, 1900), kBoldFont));
  ph.add(textObject(QStringLiteral("DersAdi"), {}, cell(1900, 900, 5000), kTextFont));
  // Top of whatever follows the fixed lines. Ungrouped, the headings stand at 1200, the rule at
  // 1490 and the header ends at 1540; a group line moves all three down by kLine.
  int y = 1160;
  if (g != Grouping::None) {
    ph.add(textObject(QStringLiteral("Text8"), QStringLiteral("Grup                         :"), cell(0, y, 1900), kBoldFont));
    ph.add(fieldObject(QStringLiteral("E_Grno"), cell(1900, y, 600), {}, kTextFont));
    ph.add(fieldObject(QStringLiteral("GrupAdi"), cell(2550, y, 4000), {}, kTextFont));
    if (g == Grouping::GroupGender) ph.add(formulaObject(QStringLiteral("Cinsiyeti"), cell(6600, y, 1500), {}, kBoldFont));
    y += kLine;
  }
  // Lefts and widths fit the 10400 of the page: the last column ends at 9750 + 600 = 10350. The
  // switch below picks fields by position, so moving a column here means moving its case too.
  static const Column columns[] = {
      {"Sıra", 0, 440, TextAlign::Right},     {"No", 560, 1100, TextAlign::Left},
      {"Adı Soyadı", 1700, 3100, TextAlign::Left}, {"TC Kimlik No", 4850, 1300, TextAlign::Left},
      {"D", 6200, 500, TextAlign::Right},     {"Y", 6750, 500, TextAlign::Right},
      {"B", 7300, 500, TextAlign::Right},     {"N", 7850, 800, TextAlign::Right},
      {"P", 8700, 1000, TextAlign::Right},    {"S", 9750, 600, TextAlign::Right},
  };
  ReportSection& dt = d->detail;
  dt.name = QStringLiteral("Detail");
  dt.height = kRowHeight;
  int i = 0;
  for (const Column& c : columns) {
    ph.add(textObject(QStringLiteral("Head%1").arg(i), QString::fromUtf8(c.heading), cell(c.left, y + 40, c.width), kBoldFont, c.align));
    const QRect r = cell(c.left, 20, c.width);
    // The heading above used `i` before it is raised here, so case 0 belongs to Head0.
    switch (i++) {
      case 0: dt.add(specialObject(SpecialField::RecordNumber, r, kTextFont, c.align)); break;
      case 1: dt.add(fieldObject(QStringLiteral("E_DERNO"), r, {}, kTextFont)); break;
      case 2: dt.add(fieldObject(QStringLiteral("E_Adi"), r, {}, kTextFont)); break;
      case 3: dt.add(fieldObject(QStringLiteral("E_TC"), r, {}, kTextFont)); break;
      case 4: dt.add(fieldObject(l.correct, r, kPlainWhole, kTextFont, c.align)); break;
      case 5: dt.add(fieldObject(l.wrong, r, kPlainWhole, kTextFont, c.align)); break;
      // The blanks are not a field of the row, so this is an empty text that onFormat sets.
      case 6: dt.add(textObject(QStringLiteral("Bos"), {}, r, kTextFont, c.align)); break;
      case 7: dt.add(fieldObject(l.net, r, kPlainTwo, kTextFont, c.align)); break;
      case 8: dt.add(fieldObject(l.score, r, kPlainTwo, kTextFont, c.align)); break;
      default: dt.add(fieldObject(l.rank, r, kPlainWhole, kTextFont, c.align)); break;
    }
  }
  ph.add(lineObject(QStringLiteral("Line1"), hLine(0, y + 330, width)));
  ph.height = y + 380;
  // Starts where the row's rule ends and is not shown; it carries the sum the handler subtracts
  // from the question count.
  dt.add(hidden(formulaObject(QStringLiteral("BosSayi"), cell(10400, 20, 300))));
  dt.add(lineObject(QStringLiteral("LineRow"), hLine(0, kRowHeight - 5, width), 5));
  dt.onFormat = [](SectionFormat& f) {
    f.setText(QStringLiteral("Bos"), taniBlankCount(f.eval().reportText(QStringLiteral("SoruSayisi")),
                                                    f.eval().formula(QStringLiteral("BosSayi")).toDouble()));
  };

  // The value is the number of answered questions, correct plus wrong, from which the blanks are
  // derived. The field names are captured by copy, so the formula does not lean on the local
  // reference `l`.
  d->formulas << valueFormula(QStringLiteral("BosSayi"), [correct = l.correct, wrong = l.wrong](const ReportEval& e) {
    return QVariant(e.number(correct) + e.number(wrong));
  });
  d->formulas << summaryFormula(QStringLiteral("PuanOrt"), ReportFormula::Kind::Average, l.score, averageLevel(g));
  ReportSection averages = averagesSection(width, 1700);
  // Same left and width as the score column, so the average stands under the scores.
  averages.add(formulaObject(QStringLiteral("PuanOrt"), cell(8700, 100, 1000), kPlainTwo, kBoldFont, TextAlign::Right));
  addGrouping(*d, g, averages);
  addPageFooter(*d, width);
  return d;
}

// DersAdi takes the text in taniListLesson, while the question count is looked up by `lesson`; the
// two have to mean the same lesson for the header to be consistent.
void fillOneLessonTexts(Report& r, const AppState& s, int lesson) {
  r.setText(QStringLiteral("Baslik"), s.examTitle.value(ExamType::Tani));
  r.setText(QStringLiteral("SinavMetni"), examSentence(s.examDate.value(ExamType::Tani), s.examNo(ExamType::Tani)));
  r.setText(QStringLiteral("Siralama"), s.reportSortCaption);
  r.setText(QStringLiteral("DersAdi"), s.taniListLesson);
  r.setText(QStringLiteral("SoruSayisi"), taniQuestionCount(s, lesson));
}

// --- Several lessons side by side (landscape). ---

struct SeveralLessons {
  QVector<int> lessons;   // lessons of the exam, left to right
  QStringList suffixes;   // of the block formulas: BosSayiT, PuanOrtM ...
  bool allLessons;        // total score, no blank column, "SORU :" and the group line on top
};

// The sets are statics, which lets taniSeveralLessonsList keep a reference to one. Lessons and
// suffixes are read with the same index, so both lists need the same length. A suffix follows the
// set and not the lesson: T is lesson 1 in firstThree but lesson 4 in lastThree.
const SeveralLessons& lessonsOf(TaniLessonSet set) {
  static const SeveralLessons four{{1, 2, 4, 5}, {"T", "M", "F", "S"}, false};
  static const SeveralLessons firstThree{{1, 2, 3}, {"T", "M", "F"}, false};
  static const SeveralLessons lastThree{{4, 5, 6}, {"T", "M", "F"}, false};
  static const SeveralLessons all{{1, 2, 3, 4, 5, 6}, {"T", "M", "5", "F", "S", "6"}, true};
  switch (set) {
    case TaniLessonSet::FourLessons: return four;
    case TaniLessonSet::FirstThree: return firstThree;
    case TaniLessonSet::LastThree: return lastThree;
    default: return all;
  }
}

// T, the suffix of the first block, is dropped: T gives PuanOrt and M gives PuanOrtM. The formula
// and the object that prints it both get their name here, so they match.
QString averageName(const QString& suffix) {
  return suffix == QLatin1String("T") ? QStringLiteral("PuanOrt") : QStringLiteral("PuanOrt") + suffix;
}

// Columns are told apart by kind and not by position, which lets the sets with and without blanks
// share one switch.
enum class BlockField { Correct, Wrong, Blank, Score, Rank };
struct BlockColumn {
  const char* heading;
  BlockField field;
  // Share of the block's width relative to the sum of the weights in use: 1.5 out of 5.6 is about
  // 27 percent.
  double weight;
};

// Lays out the lessons as equal blocks to the right of the identity columns. The horizontal
// positions are fixed first, because header, rows and averages share them; the loop then adds each
// block to all three sections together with its formulas. The row handler keeps `state` as a
// pointer, so a state that is passed has to outlive the definition.
std::shared_ptr<ReportDefinition> severalLessonsList(const QString& name, const SeveralLessons& family, Grouping g,
                                                     const AppState* state) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = name;
  d->heading = QStringLiteral("Baslik");
  d->orientation = PaperOrientation::Landscape;
  const int width = pageWidth(d->orientation) - 100;

  static const QList<BlockColumn> withBlanks = {{"D", BlockField::Correct, 1},
                                                {"Y", BlockField::Wrong, 1},
                                                {"B", BlockField::Blank, 1},
                                                {"P", BlockField::Score, 1.5},
                                                {"S", BlockField::Rank, 1.1}};
  // Six blocks share the page: the score and a rank of four digits get what the counts can
  // spare, so that neither runs up to its neighbour.
  static const QList<BlockColumn> withoutBlanks = {{"D", BlockField::Correct, 1},
                                                   {"Y", BlockField::Wrong, 1.05},
                                                   {"P", BlockField::Score, 1.7},
                                                   {"S", BlockField::Rank, 1.33}};
  const QList<BlockColumn>& blockColumns = family.allLessons ? withoutBlanks : withBlanks;
  const int idLeft = 500, nameLeft = 1800;
  const int nameWidth = family.allLessons ? 2300 : 2900;
  const int ospLeft = nameLeft + nameWidth + 50;
  // With six lessons the total score stands before the blocks, which start at 1800 + 2300 + 50 +
  // 950 = 5100. In the other lists they start at 4750, directly after the wider name.
  const int blocksLeft = family.allLessons ? ospLeft + 950 : ospLeft;
  // Whole-number division may leave a few units over at the right, so the closing lines use `end`,
  // computed from the blocks, and not `width`.
  const int blockWidth = (width - blocksLeft) / family.lessons.size();
  double weights = 0;
  for (const BlockColumn& c : blockColumns) weights += c.weight;

  ReportSection& ph = d->pageHeader;
  addHeaderTop(ph, pageWidth(d->orientation), state);
  int y = 920;
  // The six-lesson list gives the group a line of its own and pushes the rest down. The other
  // lists fit the group left of the blocks, beside the counts and lesson names, and need no extra
  // height.
  if (family.allLessons && g != Grouping::None) {
    const bool institution = g == Grouping::Institution;
    ph.add(textObject(QStringLiteral("Text8"), institution ? QStringLiteral("KURUM KODU  :") : QStringLiteral("GRUP :"),
                      cell(0, y, 1500), kBoldFont));
    ph.add(fieldObject(institution ? QStringLiteral("E_Kurum") : QStringLiteral("E_Grno"), cell(1500, y, 1200), {}, kTextFont));
    y += kLine;
  }
  const int countTop = y, nameTop = y + kLine, headTop = y + 2 * kLine + 20;
  if (!family.allLessons && g != Grouping::None) {
    ph.add(textObject(QStringLiteral("Text8"), QStringLiteral("Grup                         :"), cell(0, countTop, 1900), kBoldFont));
    ph.add(fieldObject(QStringLiteral("E_Grno"), cell(1900, countTop, 600), {}, kTextFont));
    // The group name takes the line up to the blocks, less the gender beside it: a name of 50
    // letters stays readable.
    const bool gender = g == Grouping::GroupGender;
    // With blocks at 4750 the line ends at 4650. If the gender is shown, it runs from 3600 to 4650
    // and the name gets 3550, leaving 50 between them.
    const int nameEnd = blocksLeft - 100, genderWidth = 1050;
    ph.add(fieldObject(QStringLiteral("GrupAdi"), cell(0, nameTop, nameEnd - (gender ? genderWidth + 50 : 0)), {}, kTextFont));
    if (gender) ph.add(formulaObject(QStringLiteral("Cinsiyeti"), cell(nameEnd - genderWidth, nameTop, genderWidth), {}, kBoldFont));
  }
  // The running number ends a clear gap before the number or identity beside it.
  ph.add(textObject(QStringLiteral("Head0"), QStringLiteral("Sıra"), cell(0, headTop, 400), kBoldFont, TextAlign::Right));
  // This default agrees with the row handler, which shows E_TC when there is no state; the fill
  // function replaces it by the setting.
  ph.add(textObject(QStringLiteral("KimlikBaslik"), QStringLiteral("TC Kimlik No"), cell(idLeft, headTop, 1250), kBoldFont));
  ph.add(textObject(QStringLiteral("Head2"), QStringLiteral("Adı Soyadı"), cell(nameLeft, headTop, nameWidth), kBoldFont));

  ReportSection& dt = d->detail;
  dt.name = QStringLiteral("Detail");
  dt.height = kRowHeight;
  dt.add(specialObject(SpecialField::RecordNumber, cell(0, 20, 400), kTextFont, TextAlign::Right));
  // Shares its place with E_TC below; onFormat hides one of the two, or they would print over each
  // other.
  dt.add(fieldObject(QStringLiteral("E_DERNO"), cell(idLeft, 20, 1250), {}, kTextFont));
  dt.add(fieldObject(QStringLiteral("E_TC"), cell(idLeft, 20, 1250), {}, kTextFont));
  dt.add(fieldObject(QStringLiteral("E_Adi"), cell(nameLeft, 20, nameWidth), {}, kTextFont));
  if (family.allLessons) {
    ph.add(textObject(QStringLiteral("Head3"), QStringLiteral("OSP"), cell(ospLeft, headTop, 900), kBoldFont, TextAlign::Right));
    dt.add(fieldObject(QStringLiteral("E_TOPPUAN"), cell(ospLeft, 20, 900), kPlainFour, kTextFont, TextAlign::Right));
  }

  const QString countLabel = family.allLessons ? QStringLiteral("SORU :") : QStringLiteral("SORU SAYISI  :");
  const int countLabelWidth = family.allLessons ? 650 : 1350;
  ReportSection averages = averagesSection(width, nameLeft);
  // Names one block's header count, its correct-plus-wrong formula and its blank text. The handler
  // keeps copies of these, as the locals of the build are gone when rows are formatted.
  struct Blank {
    QString count, sum, text;
  };
  QList<Blank> blanks;
  for (int b = 0; b < family.lessons.size(); ++b) {
    const TaniLesson& l = taniLessons()[family.lessons[b] - 1];
    // Object names count blocks by position, not by lesson: in lastThree, lesson 4 fills DersAdi1.
    // fillSeveralLessonsTexts has to count the same way.
    const QString n = QString::number(b + 1);
    const QString suffix = family.suffixes[b];
    const int left = blocksLeft + b * blockWidth;
    // Stands 30 left of the block, in the middle of the 60 that the block before leaves free.
    ph.add(lineObject(QStringLiteral("LineBlock") + n, vLine(left - 30, countTop, headTop + kLine + 60 - countTop)));
    dt.add(lineObject(QStringLiteral("LineBlock") + n, vLine(left - 30, 0, kRowHeight)));
    ph.add(textObject(QStringLiteral("TextSoru") + n, countLabel, cell(left, countTop, countLabelWidth), kSmallBoldFont));
    ph.add(textObject(QStringLiteral("SoruSayisi") + n, {}, cell(left + countLabelWidth, countTop, blockWidth - countLabelWidth - 60), kSmallFont));
    ph.add(textObject(QStringLiteral("DersAdi") + n, {}, cell(left, nameTop, blockWidth - 60), kSmallBoldFont));
    int x = left;
    for (int c = 0; c < blockColumns.size(); ++c) {
      const BlockColumn& col = blockColumns[c];
      // Cutting to a whole number keeps the columns together within the block less 60. In a block
      // of 2000 with blanks, the score gets 1940 * 1.5 / 5.6 = 519, of which 30 is the gap to its
      // neighbour.
      const int w = int((blockWidth - 60) * col.weight / weights);
      ph.add(textObject(QStringLiteral("Head%1_%2").arg(n).arg(c), QString::fromLatin1(col.heading), cell(x, headTop, w - 30),
                        kSmallBoldFont, TextAlign::Right));
      const QRect r = cell(x, 20, w - 30);
      switch (col.field) {
        case BlockField::Correct: dt.add(fieldObject(l.correct, r, kPlainWhole, kSmallFont, TextAlign::Right)); break;
        case BlockField::Wrong: dt.add(fieldObject(l.wrong, r, kPlainWhole, kSmallFont, TextAlign::Right)); break;
        case BlockField::Blank: dt.add(textObject(QStringLiteral("Bos") + n, {}, r, kSmallFont, TextAlign::Right)); break;
        case BlockField::Score:
          dt.add(fieldObject(l.score, r, kPlainTwo, kSmallFont, TextAlign::Right));
          averages.add(formulaObject(averageName(suffix), cell(x, 100, w - 30), kPlainTwo, kSmallBoldFont, TextAlign::Right));
          break;
        case BlockField::Rank: dt.add(fieldObject(l.rank, r, kPlainWhole, kSmallFont, TextAlign::Right)); break;
      }
      x += w;
    }
    d->formulas << summaryFormula(averageName(suffix), ReportFormula::Kind::Average, l.score, averageLevel(g));
    // Without a blank column there is nothing to derive, so `blanks` stays empty for six lessons
    // and the handler merely picks the identity field.
    if (!family.allLessons) {
      const QString sum = QStringLiteral("BosSayi") + suffix;
      d->formulas << valueFormula(sum, [correct = l.correct, wrong = l.wrong](const ReportEval& e) {
        return QVariant(e.number(correct) + e.number(wrong));
      });
      dt.add(hidden(formulaObject(sum, cell(width, 20, 300))));
      blanks.append({QStringLiteral("SoruSayisi") + n, sum, QStringLiteral("Bos") + n});
    }
  }
  const int end = blocksLeft + family.lessons.size() * blockWidth - 30;
  ph.add(lineObject(QStringLiteral("LineBlockEnd"), vLine(end, countTop, headTop + kLine + 60 - countTop)));
  dt.add(lineObject(QStringLiteral("LineBlockEnd"), vLine(end, 0, kRowHeight)));
  ph.add(lineObject(QStringLiteral("Line1"), hLine(0, headTop + kLine + 40, end)));
  ph.height = headTop + kLine + 80;
  dt.add(lineObject(QStringLiteral("LineRow"), hLine(0, kRowHeight - 5, end), 5));

  // Exactly one of the two identity fields shows, as the heading says; then the blanks.
  dt.onFormat = [state, blanks](SectionFormat& f) {
    // Read again for each formatted row, while the heading was set once by the fill function; a
    // change of the setting in between would make them differ.
    const bool studentNo = state && state->idColumnIsStudentNo == 1;
    f.hide(studentNo ? QStringLiteral("E_TC") : QStringLiteral("E_DERNO"));
    for (const Blank& b : blanks)
      f.setText(b.text, taniBlankCount(f.eval().reportText(b.count), f.eval().formula(b.sum).toDouble()));
  };
  addGrouping(*d, g, averages);
  addPageFooter(*d, end);
  return d;
}

// Expects the `family` the definition was built with, since the numbered names it sets exist once
// per block.
void fillSeveralLessonsTexts(Report& r, const AppState& s, const SeveralLessons& family) {
  r.setText(QStringLiteral("Baslik"), s.examTitle.value(ExamType::Tani));
  r.setText(QStringLiteral("Siralama"), s.reportSortCaption);
  for (int b = 0; b < family.lessons.size(); ++b)
    r.setText(QStringLiteral("DersAdi%1").arg(b + 1), taniLessonName(s, family.lessons[b]));
  for (int b = 0; b < family.lessons.size(); ++b)
    r.setText(QStringLiteral("SoruSayisi%1").arg(b + 1), taniQuestionCount(s, family.lessons[b]));
  r.setText(QStringLiteral("SinavMetni"), examSentence(s.examDate.value(ExamType::Tani), s.examNo(ExamType::Tani)));
  r.setText(QStringLiteral("KimlikBaslik"),
            s.idColumnIsStudentNo == 1 ? QStringLiteral("Öğrenci No") : QStringLiteral("TC Kimlik No"));
}

}  // namespace

// With 20 questions, 12 correct and 5 wrong, the result is 3; 15 correct and 7 wrong would give -2
// and is held at 0. A header that was not filled counts as 0 questions, so its rows show 0.
QString taniBlankCount(const QString& questionCountText, double correctPlusWrong) {
  return formatNumber(qMax(0.0, numericValue(questionCountText) - correctPlusWrong), {-1, false});
}

TaniListReport taniOneLessonList(int listNumber, TaniListGrouping g) {
  // Turns the list number back into a lesson by searching taniListNumber: list 3 is lesson 4 and
  // list 5 is lesson 3. The search stops at the last lesson, so a number that matches none ends up
  // as lesson 6.
  int lesson = 1;
  while (lesson < kTaniLessons && taniListNumber(lesson) != listNumber) ++lesson;
  return {[lesson, g](const QString& name, const AppState* s) -> std::shared_ptr<const ReportDefinition> {
            return oneLessonList(name, lesson, g, s);
          },
          [lesson](Report& r, const AppState& s) { fillOneLessonTexts(r, s, lesson); }};
}

TaniListReport taniSeveralLessonsList(TaniLessonSet set, TaniListGrouping g) {
  const SeveralLessons& family = lessonsOf(set);
  // Capturing `family` by reference works because lessonsOf returns statics; a set built locally
  // would have to be copied.
  return {[&family, g](const QString& name, const AppState* s) -> std::shared_ptr<const ReportDefinition> {
            return severalLessonsList(name, family, g, s);
          },
          [&family](Report& r, const AppState& s) { fillSeveralLessonsTexts(r, s, family); }};
}

}  // namespace vemor
