/*
 * Builds a list that gives each student a page with seven categories, each with a caption, a score
 * and a comment in a box. The definition creates the objects at provisional places, and a format
 * handler on the detail section stacks them once the comment texts are known. Object names made
 * from the letters A to G link the two steps. The title is set separately on the finished Report.
 */
#include "reports/cddo_list.h"

#include <QFontMetricsF>

#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "reports/header_logo.h"
#include "reports/report_style.h"

namespace vemor {
namespace {

using namespace style;

constexpr int kCommentLeft = 120;
// The least height of a comment box, text and padding together; longer comments make it grow.
constexpr int kCommentBox = 960;

// The category labels as stored: the first six end with a blank.
const char* const kCategories[7] = {"A - Çalışmaya başlamak ve sürdürmek ",
                                    "B - Bilinçli çalışmak ve öğrendiğini kullanmak ",
                                    "C - Not tutmak ve dersi dinlemek ",
                                    "D - Okuma alışkanlığı ",
                                    "E - Ödev hazırlamak ",
                                    "F - Okula karşı tutum ",
                                    "G - Sınavlara hazırlanmak ve sınava girmek"};

// The height a comment needs in its box, in twips (the engine's fonts measure in twips).
int commentHeight(const QString& text, int width) {
  if (text.isEmpty()) return 0;
  QFont f(kTextFont.family);
  // A point is 20 twips, so a 9 point font becomes 180 pixels and one measured pixel equals one
  // twip. The family and size must stay those of the comment fields, or the boxes won't fit their
  // text.
  f.setPixelSize(qRound(kTextFont.pointSize * 20));
  f.setHintingPreference(QFont::PreferNoHinting);
  // The width is binding and the height practically unlimited, so the result is the full height of
  // the wrapped text.
  const QRectF r = QFontMetricsF(f).boundingRect(QRectF(0, 0, width, 1e7),
                                                 Qt::TextWordWrap | Qt::AlignLeft, text);
  // The 40 makes up for the fraction cut off by int() and leaves some slack.
  return int(r.height()) + 40;
}

}  // namespace

std::shared_ptr<const ReportDefinition> ListeDReh(const AppState* state) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("ListeDReh");
  d->heading = QStringLiteral("Text19");
  const int width = pageWidth();
  const int commentWidth = width - 2 * kCommentLeft;

  // The heading names the student of the page: every student's block starts a page.
  ReportSection& ph = d->pageHeader;
  ph.name = QStringLiteral("PageHeader");
  ph.height = 1650;
  ph.add(textObject(QStringLiteral("Text19"), {}, {0, 0, width - 1600, 320}, kTitleFont));
  ph.add(pictureObject(QStringLiteral("Picture1"), {width - 1400, 0, 1400, 900}));
  int y = 760;
  // The first pair is spelled out so that the list's element type can be deduced from it.
  for (const auto& [label, field] : {std::pair{"Grup", "Grno"}, {"No", "DERNO"}, {"Adı Soyadı", "Adi"}}) {
    ph.add(textObject(QStringLiteral("Label") + QString::fromLatin1(field), QString::fromUtf8(label), cell(0, y, 1200), kBoldFont));
    ph.add(fieldObject(QString::fromLatin1(field), cell(1300, y, 4400), {}, kTextFont));
    y += kLine;
  }
  ph.add(lineObject(QStringLiteral("Line1"), {0, y + 40, width, 1}));
  // The handler keeps the bare pointer, so the state must outlive the definition. With a null
  // state no logo handler is set.
  if (state) ph.onFormat = [state](SectionFormat& f) { ApplyHeaderLogo(f, *state); };

  // The order matters: group first, then student number within it, both ascending.
  for (const char* field : {"Grno", "DERNO"}) {
    ReportGroup g;
    g.field = QString::fromLatin1(field);
    g.ascending = true;
    g.header.name = QStringLiteral("GroupHeader_%1").arg(QLatin1String(field));
    g.footer.name = QStringLiteral("GroupFooter_%1").arg(QLatin1String(field));
    d->groups << g;
  }

  // One student: per category its caption, score and comment; each comment box grows to
  // hold its text.
  ReportSection& det = d->detail;
  det.name = QStringLiteral("Detail");
  det.newPageBefore = true;
  for (int c = 0; c < 7; ++c) {
    const QString letter(QChar(u'A' + c));
    // The vertical positions of 0 here are placeholders; widths and left edges count. The caption
    // ends 100 short of the score.
    det.add(textObject(QStringLiteral("Kategori") + letter, QString::fromUtf8(kCategories[c]),
                       cell(kCommentLeft, 0, width - kCommentLeft - 900), kBoldFont));
    det.add(fieldObject(letter + QStringLiteral("PUAN"), cell(width - 800, 0, 800), kPlainWhole, kTextFont,
                        TextAlign::Right));
    det.add(boxObject(QStringLiteral("Kutu") + letter, {0, 0, width, kCommentBox}));
    ReportObject comment = fieldObject(letter + QStringLiteral("Yorum"), {kCommentLeft, 0, commentWidth, kLine},
                                       {}, kTextFont);
    comment.wordWrap = true;
    det.add(comment);
  }
  det.add(lineObject(QStringLiteral("LineSon"), {0, 0, width, 1}));
  // A provisional height, replaced by the handler for each student.
  det.height = 400 + 7 * 2 * kLine;
  // commentWidth is captured by value because the handler runs after this function has returned.
  det.onFormat = [commentWidth](SectionFormat& f) {
    int top = 60;
    for (int c = 0; c < 7; ++c) {
      const QString letter(QChar(u'A' + c));
      f.move(QStringLiteral("Kategori") + letter, kCommentLeft, top);
      f.move(letter + QStringLiteral("PUAN"), f.object(letter + QStringLiteral("PUAN"))->rect.left(), top);
      top += kLine;
      // The comment's box: about 1.7 cm, taller when the comment needs it, also when empty.
      ObjectState* o = f.object(letter + QStringLiteral("Yorum"));
      // The box is 80 higher than its text, 40 above and 40 below. A comment needing 500 gets 880
      // and a box of 960; one needing 1300 gets a box of 1380.
      const int h = qMax(kCommentBox - 80, commentHeight(o ? o->text : QString(), commentWidth));
      if (o) o->rect = QRect(kCommentLeft, top + 40, commentWidth, h);
      if (ObjectState* box = f.object(QStringLiteral("Kutu") + letter)) box->rect = QRect(0, top, box->rect.width(), h + 80);
      // Moves past the box plus a gap of 60, so a tall comment pushes the later categories down.
      top += h + 80 + 60;
    }
    // The closing line and the section height come last, since both depend on the sum of the
    // comment heights.
    f.move(QStringLiteral("LineSon"), 0, top);
    f.setHeight(top + 60);
  };

  addPageFooter(*d, width);
  return d;
}

// Text19 is also the definition's heading and is empty until this call. The title is fixed, so
// nothing is read from the state.
void fillCddoListTexts(Report& report, const AppState&) {
  report.setText(QStringLiteral("Text19"), QStringLiteral("Çalışma Davranışını Değerlendirme Ölçeği"));
}

}  // namespace vemor
