/*
 * Describes the DBS and ÖSS result lists as data and turns such a description into a report
 * definition. dbsListShape and ossListShape fill a ListShape with columns, blocks and grouping;
 * buildResultList sets the columns out from left to right in twips and derives the heading, row
 * and averages sections from those positions. The exam's own texts come later: fillDbsListTexts
 * and fillOssListTexts put them into a Report by object name, so the names used there and in the
 * definition must agree. resultListDefinition finds the shape for a report name.
 */
#include "reports/lists/list_shapes.h"

#include "base/app_state.h"
#include "constants/dbs_constants.h"
#include "report_engine/report_engine.h"
#include "report_engine/text_fit.h"
#include "reports/report_style.h"

namespace vemor {

namespace {

using namespace style;

// A number ends at its box's right edge and a text begins at its box's left edge: between two
// such columns the gap is wider, or "3" and "1" read "31".
constexpr int kNumberTextGap = 140;

// Text goes left, and so does a column with no field, formula or heading; the rest goes right. The
// running number has no field either, but its heading "Sıra" keeps it on the right.
TextAlign alignOf(const ListColumn& c) {
  return c.isText || (c.field.isEmpty() && c.formula.isEmpty() && c.heading.isEmpty()) ? TextAlign::Left
                                                                                      : TextAlign::Right;
}

// One more than the line breaks of the tallest heading: "Grup\nSıra" makes 2 for the whole row of
// headings.
int headingLines(const QList<ListColumn>& columns) {
  int lines = 1;
  for (const ListColumn& c : columns) lines = qMax(lines, int(c.heading.count(u'\n')) + 1);
  return lines;
}

// With headings set it looks for a second heading, otherwise for a second field or a second
// average. One such column is enough to give the whole section its second line.
bool hasSecondLine(const QList<ListColumn>& columns, bool headings) {
  for (const ListColumn& c : columns)
    if (headings ? !c.heading2.isEmpty() : (!c.field2.isEmpty() || !c.average2.isEmpty())) return true;
  return false;
}

}  // namespace

ListColumn numberColumn(const QString& heading, const QString& field, NumberFormat format, int width,
                        const QString& average, NumberFormat averageFormat) {
  ListColumn c;
  c.heading = heading;
  c.field = field;
  c.format = format;
  c.width = width;
  c.average = average;
  c.averageFormat = averageFormat;
  return c;
}

// isText does more than align: it picks the column under which "Ortalamalar" stands and makes the
// numbers-only workbook write text cells.
ListColumn textColumn(const QString& heading, const QString& field, int width) {
  ListColumn c;
  c.heading = heading;
  c.field = field;
  c.width = width;
  c.isText = true;
  return c;
}

// Leaves field and formula empty, which is how buildResultList knows to print the record number
// and writeNumberListWorkbook to count the rows itself.
ListColumn runningNumberColumn(int width) {
  ListColumn c;
  c.heading = QStringLiteral("Sıra");
  c.width = width;
  return c;
}

// Returns the height at which the caller may go on, with 40 twips of air under the heading block.
int addListHeading(ReportSection& s, int width, const QString& sortLabel, const AppState* state) {
  HeadingBlock block;
  block.sortLabel = sortLabel;
  return addHeadingBlock(s, width, block, state) + 40;
}

void fillListHeading(Report& report, const QString& title, const QString& examLine, const QString& sortCaption) {
  report.setText(QStringLiteral("Text19"), title);
  report.setText(QStringLiteral("Text23"), examLine);
  report.setText(QStringLiteral("Text25"), sortCaption);
}

// Works in a fixed order: the left edges, then the block rules, then the boxes moved clear of
// those rules, and last the sections. Headings, rows and averages take their columns from the same
// boxes, which keeps them under one another; a new object for a column should use box and not
// left.
std::shared_ptr<ReportDefinition> buildResultList(const ListShape& shape, const AppState* state) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = shape.name;
  d->heading = QStringLiteral("Text19");
  d->orientation = shape.orientation;
  d->links = shape.links;
  const bool grouped = !shape.groupField.isEmpty();
  const int width = pageWidth(shape.orientation);
  const double size = shape.orientation == PaperOrientation::Landscape ? 8 : 9;

  QVector<int> left;
  int x = 0;
  for (int i = 0; i < shape.columns.size(); ++i) {
    const ListColumn& c = shape.columns[i];
    left << x;
    // In the plain DBS list with names the running number, 440 wide, is followed by the text
    // column "Grp", so that one starts at 440 + 140 = 580; "No" follows a text and starts at 580 +
    // 450 + 60 = 1090.
    const bool numberThenText = i + 1 < shape.columns.size() && alignOf(c) == TextAlign::Right &&
                                alignOf(shape.columns[i + 1]) == TextAlign::Left;
    x += c.width + (numberThenText ? kNumberTextGap : kGap);
  }
  // Takes off the gap added after the last column, so the horizontal lines end at that column's
  // right edge, or at the page's if that comes first.
  const int end = qMin(width, x - kGap);
  // The columns beside a block's rule stand clear of it in every section, so that the averages
  // under them, which have no rules, keep to their columns.
  QVector<QRect> rules;
  // Each rule stands kGap / 2 = 30 twips outside its block, in the middle of a normal gap. The
  // same sums are made again where the rules are drawn, and both must change together.
  for (const ListBlock& b : shape.blocks)
    for (int edge : {left.value(b.firstColumn) - kGap / 2,
                     left.value(b.lastColumn) + shape.columns.value(b.lastColumn).width + kGap / 2})
      rules << vLine(edge, 0, kLine);
  QVector<QRect> box;  // of each column, at the top of a line
  for (int i = 0; i < shape.columns.size(); ++i)
    box << clearOfRules({left[i], 0, shape.columns[i].width, kLine}, rules);

  ReportSection heading;
  heading.name = grouped ? QStringLiteral("GroupHeader1") : QStringLiteral("PageHeader");
  int y = addListHeading(heading, width, shape.sortLabel, state);
  // Made without text, which fillDbsListTexts sets later under the name Text17. It begins at the
  // first score column and ends 1110 twips before the right edge; the size test keeps left[]
  // inside the list when firstScoreColumn names no column.
  if (shape.lessonNames && shape.firstScoreColumn < left.size()) {
    const int l = left[shape.firstScoreColumn];
    ReportObject lessons = textObject(QStringLiteral("Text17"), {}, {l, 640, width - 1110 - l, 2 * kLine - 20},
                                      arial(size, true));
    lessons.wordWrap = true;
    heading.add(lessons);
  }
  if (grouped) {
    heading.add(textObject(QStringLiteral("LabelGrubu"), QStringLiteral("Grubu"), {0, y, 700, kLine - 20}, arial(size, true)));
    heading.add(fieldObject(shape.groupField, {720, y, 600, kLine - 20}, {}, arial(size, true)));
    if (!shape.groupNameField.isEmpty())
      heading.add(fieldObject(shape.groupNameField, {1360, y, 5000, kLine - 20}, {}, arial(size, true)));
    y += kLine + 40;
  }
  // Kept before y moves on, because the block rules have to start at the labels and not at the
  // column headings.
  const int blocksTop = y;
  if (!shape.blocks.isEmpty()) {
    for (const ListBlock& b : shape.blocks) {
      const int l = left.value(b.firstColumn), r = left.value(b.lastColumn) + shape.columns.value(b.lastColumn).width;
      ReportObject label = textObject(b.name, b.label, {l, y, r - l, kLine - 20}, arial(size, true), TextAlign::Center);
      heading.add(label);
    }
    y += kLine;
  }
  const int lines = headingLines(shape.columns);
  for (int i = 0; i < shape.columns.size(); ++i) {
    const ListColumn& c = shape.columns[i];
    const QRect& b = box[i];
    // Each heading box gets the height of the tallest one, so two lines make 2 * 260 - 20 = 500
    // twips, and a second heading starts below that height.
    ReportObject h = textObject(QStringLiteral("Head%1").arg(i), c.heading, {b.left(), y, b.width(), lines * kLine - 20},
                                arial(size, true), alignOf(c));
    h.wordWrap = lines > 1;
    heading.add(h);
    if (!c.heading2.isEmpty())
      heading.add(textObject(QStringLiteral("HeadB%1").arg(i), c.heading2, {b.left(), y + lines * kLine, b.width(), kLine - 20},
                             arial(size, true), alignOf(c)));
  }
  // The plain ÖSS list has one heading line and a second heading, the DBS lists have two heading
  // lines and no second one: y moves on by 520 in both.
  y += (lines + (hasSecondLine(shape.columns, true) ? 1 : 0)) * kLine;
  heading.add(lineObject(QStringLiteral("LineHead"), hLine(0, y + 10, end)));
  heading.height = y + 60;

  // Counts for the rows and for the averages alike, so a column with field2 but no average2 still
  // makes the averages section two lines high.
  const int rows = hasSecondLine(shape.columns, false) ? 2 : 1;
  ReportSection& dt = d->detail;
  dt.name = QStringLiteral("Detail");
  dt.height = rows * kLine + 40;
  for (int i = 0; i < shape.columns.size(); ++i) {
    const ListColumn& c = shape.columns[i];
    const ReportFont f = arial(size, c.bold);
    const QRect r{box[i].left(), 20, box[i].width(), kLine - 20};
    // The order decides: a formula goes before a field, and with neither the column is the running
    // number, unless it is a text column without a heading, which prints nothing.
    if (!c.formula.isEmpty())
      dt.add(formulaObject(c.formula, r, c.format, f, alignOf(c)));
    else if (!c.field.isEmpty())
      dt.add(fieldObject(c.field, r, c.format, f, alignOf(c)));
    else if (c.heading.isEmpty() && c.isText)
      ;  // an empty column
    else
      dt.add(specialObject(SpecialField::RecordNumber, r, f, TextAlign::Right));
    if (!c.field2.isEmpty()) dt.add(fieldObject(c.field2, r.translated(0, kLine), c.format, f, alignOf(c)));
  }
  dt.add(lineObject(QStringLiteral("LineRow"), hLine(0, dt.height - 5, end), 5));

  // Rules at the sides of the blocks, through the headings and every row.
  for (int b = 0; b < shape.blocks.size(); ++b) {
    const ListBlock& block = shape.blocks[b];
    const int l = left.value(block.firstColumn) - kGap / 2;
    const int r = left.value(block.lastColumn) + shape.columns.value(block.lastColumn).width + kGap / 2;
    // The heading's piece runs down to the section's bottom and the row's piece over its full
    // height, so the pieces meet and read as one rule down the page.
    for (int edge : {l, r}) {
      const QString n = QStringLiteral("LineBlock%1_%2").arg(b).arg(edge == l ? 0 : 1);
      heading.add(lineObject(n, vLine(edge, blocksTop, heading.height - blocksTop)));
      dt.add(lineObject(n, vLine(edge, 0, dt.height)));
    }
  }

  ReportSection averages;
  averages.name = grouped ? QStringLiteral("GroupFooter1") : QStringLiteral("ReportFooter");
  averages.height = rows * kLine + 120;
  int labelColumn = 0;
  // The label goes under the first text column, or at column 0 if there is none. It is 2000 wide
  // and may run past that column.
  for (int i = 0; i < shape.columns.size(); ++i)
    if (shape.columns[i].isText) {
      labelColumn = i;
      break;
    }
  if (shape.averagesLabel)
    averages.add(textObject(QStringLiteral("TextOrt"), QStringLiteral("Ortalamalar"),
                            {left.value(labelColumn), 60, 2000, kLine - 20}, arial(size, true)));
  // The level goes with the section: 0 when the averages land in the group's footer, -1 when they
  // land in the report footer.
  const int level = grouped ? 0 : -1;
  for (int i = 0; i < shape.columns.size(); ++i) {
    const ListColumn& c = shape.columns[i];
    const QRect r{box[i].left(), 60, box[i].width(), kLine - 20};
    // The formula and the object that prints it are tied by name, so both are added together. The
    // average is taken over c.field, even where the column prints a formula.
    if (!c.average.isEmpty()) {
      d->formulas << summaryFormula(c.average, ReportFormula::Kind::Average, c.field, level);
      averages.add(formulaObject(c.average, r, c.averageFormat, arial(size, true), TextAlign::Right));
    }
    if (!c.average2.isEmpty()) {
      d->formulas << summaryFormula(c.average2, ReportFormula::Kind::Average, c.field2, level);
      averages.add(formulaObject(c.average2, r.translated(0, kLine), c.averageFormat, arial(size, true), TextAlign::Right));
    }
  }

  // The sections are copied here and must be complete by now. Grouped, the heading and the
  // averages belong to the group, with a new page after each one, and the page header keeps only
  // its name so that the heading is not printed twice.
  if (grouped) {
    ReportGroup g;
    g.field = shape.groupField;
    g.ascending = shape.sortGroups;
    g.newPageAfter = true;
    g.header = heading;
    g.footer = averages;
    d->groups << g;
    d->pageHeader.name = QStringLiteral("PageHeader");
  } else {
    d->pageHeader = heading;
    d->reportFooter = averages;
  }
  addPageFooter(*d, width);
  return d;
}

// --- DBS ---

ListShape dbsListShape(bool withNames, bool grouped) {
  // The two flags give ListeD, ListeD1, ListeDNo and ListeD1No. resultListDefinition compares
  // against these names, so they must stay distinct.
  ListShape s;
  s.name = QStringLiteral("ListeD") + (grouped ? QStringLiteral("1") : QString()) +
           (withNames ? QString() : QStringLiteral("No"));
  s.orientation = PaperOrientation::Portrait;
  s.lessonNames = true;
  // Averages of correct and wrong answers: one decimal in the plain list with names, whole
  // numbers in the others.
  const NumberFormat counts = withNames && !grouped ? kPlainOne : kPlainWhole;
  auto score = [](const char* heading, const char* field, NumberFormat f, int width, const char* average = nullptr,
                  NumberFormat averageFormat = {}) {
    return numberColumn(QString::fromUtf8(heading), QString::fromLatin1(field), f, width,
                        average ? QString::fromLatin1(average) : QString(), averageFormat);
  };
  auto text = [](const char* heading, const char* field, int width) {
    return textColumn(QString::fromUtf8(heading), QString::fromLatin1(field), width);
  };
  // Four digits wide: the wider gap after it keeps the list on the page.
  s.columns << runningNumberColumn(440);
  if (!grouped) s.columns << text(withNames ? "Grp" : "Grup", "E_Grno", 450);
  s.columns << text("No", "E_DERNO", withNames ? 1300 : 2400);
  if (withNames) s.columns << text("Adı Soyadı", "E_Adi", grouped ? 3450 : 3000);
  // Taken before the score columns are added, so it is the index of "Doğru": 4 in the plain list
  // with names, 2 in the grouped one without.
  s.firstScoreColumn = s.columns.size();
  s.columns << score("Doğru", "E_SD", kPlainWhole, 650, "sozdogort", counts)
            << score("Yanlış", "E_SY", kPlainWhole, 650, "sozyanort", counts) << score("Boş", "tt", kPlainWhole, 550)
            << score("Net", "E_SN", kPlainTwo, 750, "soznetort", kPlainTwo)
            << score("Puan", "E_SOSPUAN", kPlainThree, 950, "sozpuanort", kPlainThree)
            << score("Grup\nSıra", "gder_sos", kPlainWhole, 650) << score("Genel\nSıra", "der_sos", kPlainWhole, 700);
  // The group's number moves from its column into the heading. The link to Gruplar is there for
  // the group's name, so the list without names does without it; that list also drops the word
  // "Ortalamalar" but keeps the averages.
  if (grouped) {
    s.groupField = QStringLiteral("E_Grno");
    if (withNames) {
      s.groupNameField = QStringLiteral("Gruplar.E_GrAd");
      s.links << TableLink{QStringLiteral("Gruplar"), QStringLiteral("E_Grno"), QStringLiteral("E_Grno")};
    } else {
      s.averagesLabel = false;
    }
  }
  return s;
}

QString dbsExamLine(const AppState& state, bool withDescription) {
  QString line = state.examDate.value(ExamType::Dbs) + QStringLiteral(" Tarihinde yapılan ");
  if (withDescription) line += state.value(QStringLiteral("DbsExamDescription")) + QStringLiteral(" ");
  return line + state.examNo(ExamType::Dbs).trimmed() + QStringLiteral(" numaralı Ders Başarı Sınavı");
}

// A row in the constants table wins over the names in state, even when its Ders1 is blank: the
// result is then empty, and Ders2 is not looked at. Otherwise the two texts are joined with
// nothing between them. state.dbsLessonNames serves when there is no database or no row.
QString dbsLessonNamesOf(const AppState& state, const QString& examNo) {
  if (state.dbsDb) {
    if (const auto row = findDbsConstants(*state.dbsDb, examNo))
      return row->text(QStringLiteral("Ders1")).trimmed().isEmpty()
                 ? QString()
                 : row->text(QStringLiteral("Ders1")) + row->text(QStringLiteral("Ders2"));
  }
  return state.dbsLessonNames;
}

void fillDbsListTexts(Report& report, const AppState& state, bool withDescription) {
  fillListHeading(report, state.examTitle.value(ExamType::Dbs), dbsExamLine(state, withDescription),
                  state.reportSortCaption);
  report.setText(QStringLiteral("Text17"), dbsLessonNamesOf(state, state.examNo(ExamType::Dbs)));
}

// --- ÖSS ---

ListShape ossListShape(bool grouped) {
  ListShape s;
  s.name = grouped ? QStringLiteral("Liste1") : QStringLiteral("Liste");
  s.orientation = PaperOrientation::Landscape;
  s.sortLabel = grouped ? QStringLiteral("Sıralama Şekli") : QStringLiteral("Sıralama Şekli:");
  // Part 2 stands under part 1: SAY1D under SAY2D, gder_say1 under gder_say2.
  auto number = [](const QString& heading, const QString& field, NumberFormat f, int width, const QString& average = {},
                   NumberFormat averageFormat = {}) {
    // Derives the second line from the first: SAY1PUAN gives SAY2PUAN, and saydogort gives
    // say2dogort by a "2" after the third letter. Since each "1" in the field is replaced, a field
    // passed here may have no other "1" in its name.
    ListColumn c = numberColumn(heading, field, f, width, average, averageFormat);
    c.field2 = QString(field).replace(QLatin1Char('1'), QLatin1Char('2'));
    if (!average.isEmpty()) c.average2 = average.left(3) + QStringLiteral("2") + average.mid(3);
    return c;
  };
  auto text = [](const char* heading, const char* field, int width) {
    return textColumn(QString::fromUtf8(heading), QString::fromLatin1(field), width);
  };
  s.columns << runningNumberColumn(450);
  if (!grouped) s.columns << text("Grup", "Grno", 450);
  s.columns << text("No", "DERNO", 650);
  // Kimlik prints under the name in both lists, but only the plain one has a heading for it.
  ListColumn name = text("Adı Soyadı", "Adi", grouped ? 3100 : 2650);
  name.field2 = QStringLiteral("Kimlik");
  if (!grouped) name.heading2 = QStringLiteral("T.C. Kimlik No");
  s.columns << name;
  const QString groupRank = grouped ? QStringLiteral("Grup Sıra") : QStringLiteral("Gr. Sıra");
  const QString rank = grouped ? QStringLiteral("Genel Sıra") : QStringLiteral("Gen. Sıra");
  // Wide enough for the rank headings at the list's size and clear of the blocks' rules; the
  // landscape page has the room.
  const int groupRankWidth = grouped ? 740 : 580, rankWidth = grouped ? 830 : 740;
  struct Part {
    const char* label;
    const char* key;  // SAY, SOZ
    const char* lower;
    const char* avg;  // say, soz
  };
  for (const Part& p : {Part{"SAYISAL", "SAY", "say", "say"}, Part{"SÖZEL", "SOZ", "soz", "soz"}}) {
    // The block spans what is added between here and the end of the loop body. In the plain list,
    // with four columns before it, SAYISAL covers columns 4 to 9 and SÖZEL 10 to 15.
    const int first = s.columns.size();
    const QString k = QString::fromLatin1(p.key), a = QString::fromLatin1(p.avg), l = QString::fromLatin1(p.lower);
    s.columns << number(QStringLiteral("Doğru"), k + QStringLiteral("1D"), kPlainWhole, 510, a + QStringLiteral("dogort"), kPlainTwo)
              << number(QStringLiteral("Yanlış"), k + QStringLiteral("1Y"), kPlainWhole, 480, a + QStringLiteral("yanort"), kPlainTwo)
              << number(QStringLiteral("Net"), k + QStringLiteral("1N"), kPlainTwo, 620, a + QStringLiteral("netort"), kPlainTwo)
              << number(QStringLiteral("Puan"), k + QStringLiteral("1PUAN"), kPlainThree, 820, a + QStringLiteral("puanort"), kPlainThree)
              << number(groupRank, QStringLiteral("gder_") + l + QStringLiteral("1"), kPlainWhole, groupRankWidth)
              << number(rank, QStringLiteral("der_") + l + QStringLiteral("1"), kPlainWhole, rankWidth);
    s.blocks << ListBlock{QStringLiteral("Blok") + k, QString::fromUtf8(p.label), first, int(s.columns.size()) - 1};
  }
  const int first = s.columns.size();
  // number() puts its "2" after three letters and would make "eap2uanort" here, so average2 is set
  // by hand afterwards.
  s.columns << number(QStringLiteral("Puan"), QStringLiteral("EA1PUAN"), kPlainThree, 820, QStringLiteral("eapuanort"), kPlainThree)
            << number(groupRank, QStringLiteral("gder_ea1"), kPlainWhole, groupRankWidth)
            << number(rank, QStringLiteral("der_ea1"), kPlainWhole, rankWidth);
  // "eapuanort" and "ea2puanort".
  s.columns[first].average2 = QStringLiteral("ea2puanort");
  s.blocks << ListBlock{QStringLiteral("BlokEA"), QStringLiteral("EŞİT AĞ."), first, int(s.columns.size()) - 1};
  // The results name the group Grno and Gruplar names it E_Grno, so the two ends of the link
  // differ, unlike in the DBS list.
  if (grouped) {
    s.groupField = QStringLiteral("Grno");
    s.groupNameField = QStringLiteral("Gruplar.E_GrAd");
    s.links << TableLink{QStringLiteral("Gruplar"), QStringLiteral("E_Grno"), QStringLiteral("Grno")};
  }
  return s;
}

QString ossExamLine(const AppState& state) {
  return state.examDate.value(ExamType::Oss) + QStringLiteral(" Tarihinde yapılan ") +
         state.examNo(ExamType::Oss).trimmed() + QStringLiteral(" numaralı ÖSS Deneme Sınavı");
}

void fillOssListTexts(Report& report, const AppState& state) {
  fillListHeading(report, state.examTitle.value(ExamType::Oss), ossExamLine(state), state.reportSortCaption);
}

// --- By name ---

std::shared_ptr<const ReportDefinition> resultListDefinition(const QString& name, const AppState* state) {
  // Compares with the names the shapes give themselves, so a renamed shape is found without a
  // change here. The match is exact, and a name that fits nothing gives nullptr, which the caller
  // has to expect.
  for (bool names : {true, false})
    for (bool grouped : {false, true})
      if (name == dbsListShape(names, grouped).name) return buildResultList(dbsListShape(names, grouped), state);
  for (bool grouped : {false, true})
    if (name == ossListShape(grouped).name) return buildResultList(ossListShape(grouped), state);
  if (name == QLatin1String("ListeD1Ikili")) return twoExamListDefinition(state);
  return nullptr;
}

}  // namespace vemor
