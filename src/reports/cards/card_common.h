#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "report_engine/report_engine.h"

namespace vemor {

struct AppState;

namespace cards {

// Rulers of the answer rows: a character of question n stands under column n.
inline const QString kTensRuler60 =
    QStringLiteral("         1         2         3         4         5         6");
inline const QString kUnitsRuler60 =
    QStringLiteral("123456789012345678901234567890123456789012345678901234567890");
inline const QString kTensRuler61To120 =
    QStringLiteral("6        7         8         9        10        11        12");
inline const QString kMarksLegend =
    QStringLiteral("Doğru cevaplar büyük harfle, yanlış cevaplar küçük harfle gösterilmiştir.");

// Millimetres from a section's corner, in twips.
int mmTwips(double mm);
QRect mmRect(double left, double top, double width, double height);

// Characters `from` (1-based) to `from + count - 1` of a text; what lies past its end is
// missing.
QString chars(const QString& text, int from, int count);

// A formula: characters of a field of the row.
ReportFormula charsFormula(const QString& name, const QString& field, int from, int count);

// The place of a score in the range of the report's scores: 1 for the top of the range, 100
// for its bottom (a half going up); a range of no width, and a place of 0, give 1.
int scoreSlice(double score, double highest, double lowest);
// The slice formula `name` of `scoreField`, with the hidden highest and lowest it reads.
void addSliceFormulas(ReportDefinition& d, const QString& name, const QString& scoreField);

// The topic percentage: correct of questions, times 100; no question gives 0.
double topicPercent(double questions, double correct);

// The handler of the detail of a pre-printed card: the distance to the next card from
// `heightParameter`, and every object of the card `offsetParameter` twips lower than
// designed. A distance that does not read as a positive whole number of twips keeps the
// designed distance; a value past the 32-bit range leaves that one value as designed.
void ShiftCardObjects(SectionFormat& format, const QString& offsetParameter = QStringLiteral("UstDeger"),
                      const QString& heightParameter = QStringLiteral("IkinciKarne"));

// The handler of the page underlay of a pre-printed card: with "E" (either case) the template
// `sablon.bmp` of the program folder lies under the cards; a missing file shows nothing.
void ShowCardTemplate(SectionFormat& format, const QString& programFolder, const QString& picture = QStringLiteral("Picture1"),
                      const QString& parameter = QStringLiteral("SablonKoyulacakmi"));

// The template of the pre-printed card form, drawn by the program: frames and rules where
// the form carries them. `pixelsPerTwip` sets its resolution.
QImage cardTemplatePicture(double pixelsPerTwip = 1.0 / 15);
// Writes it as `sablon.bmp` into the program folder unless one is there already.
bool ensureCardTemplate(const QString& programFolder, QString* error = nullptr);

}  // namespace cards
}  // namespace vemor
