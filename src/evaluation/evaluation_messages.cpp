/*
 * Turns what an evaluation finds wrong or worth telling into message boxes and status text.
 * ConstantsCheck gathers faults while the constants are read and speaks once, in passes(), so one
 * box names them together. RepeatedNumbers and OtherBooklets are filled sheet by sheet during a
 * run and stay silent until notice() is called, and then speak only if they hold something. The
 * boxes go through evaluationMessage(), which also decides the answer when there is no message
 * seam.
 */
#include "evaluation/evaluation_messages.h"

#include "base/app_state.h"
#include "data/table.h"
#include "evaluation/scoring.h"

namespace vemor {
namespace {

const QString kEnterAndRetry = QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.");
constexpr int kListedNumbers = 10;
constexpr int kListedRepeats = 20;

}  // namespace

// Without a seam a question is answered Cancel, so confirmMissingLinks() refuses to go on unasked,
// while a plain OK notice counts as read.
MsgAnswer evaluationMessage(AppState& state, const QString& text, MsgButtons buttons) {
  if (!state.messages) return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
  return state.messages->show(text, buttons, MsgIcon::None);
}

void evaluationStatus(AppState& state, const QString& text) {
  if (state.mainWindow) state.mainWindow->setStatusText(text);
}

// A field the row lacks and a field left empty look the same to the caller; a stored 0 is a value,
// and refusing it is left to notZero().
std::optional<double> ConstantsCheck::value(const QString& field) const {
  if (!row_.has(field) || row_.isEmpty(field)) return std::nullopt;
  return row_.number(field);
}

std::optional<double> ConstantsCheck::need(const QString& field, const QString& caption) {
  const auto v = value(field);
  if (!v) missing_ << caption;
  return v;
}

// A missing value passes here, because need() has noted it already and would otherwise be reported
// twice.
void ConstantsCheck::notZero(std::optional<double> v, const QString& caption) {
  if (v && *v == 0) unusable_ << caption + QStringLiteral(" 0 olamaz");
}

void ConstantsCheck::notEqual(std::optional<double> a, std::optional<double> b,
                              const QString& captionA, const QString& captionB) {
  if (a && b && *a == *b)
    unusable_ << captionA + QStringLiteral(" ile ") + captionB + QStringLiteral(" eşit olamaz");
}

QString missingConstantsMessage(const QStringList& captions) {
  return QStringLiteral("Bu sınava ait sabit değerler eksik: ") + captions.join(QStringLiteral(", ")) +
         kLineBreak + kEnterAndRetry;
}

// Unusable values stay unmentioned while something is missing; they come up at the next run, once
// the gaps are filled.
QString ConstantsCheck::message() const {
  if (!missing_.isEmpty()) return missingConstantsMessage(missing_);
  if (!unusable_.isEmpty())
    return QStringLiteral("Bu sınava ait sabit değerlerle puan hesaplanamıyor: ") +
           unusable_.join(QStringLiteral(", ")) + kLineBreak +
           QStringLiteral("Bilgileri düzelttikten sonra tekrar değerlendirin.");
  return {};
}

bool ConstantsCheck::passes(AppState& state, const std::function<void()>& openWindow) const {
  if (ok()) return true;
  evaluationMessage(state, message());
  if (openWindow) openWindow();
  return false;
}

// X and the blank are let through before the rule is asked. For other characters, 0 from
// checkAnswer() means that it cannot score against that key.
bool isKeyLetter(QChar k) { return k == u'X' || k == u' ' || checkAnswer(k, QChar(u'A')) != 0; }

void reportKeyFault(AppState& state, const QString& place) {
  evaluationMessage(state, keyFaultMessage(place));
}

QString missingSheetTableMessage(const QString& table) {
  return QStringLiteral("Okunan kağıtların tablosu (%1) veri tabanında bulunamadı.").arg(table) +
         kLineBreak + QStringLiteral("Sınav değerlendirilmedi.");
}

void reportWriteFailure(AppState& state, const QString& reason) {
  evaluationMessage(state, QStringLiteral("Değerlendirme sonuçları kaydedilemedi.") + kLineBreak + reason +
                               kLineBreak + QStringLiteral("Önceki sonuçlar değiştirilmedi."));
}

// Most numbers are digits alone: they are counted by value, without a key text made and kept
// for every sheet.
void RepeatedNumbers::add(QStringView studentNo) {
  const QStringView t = studentNo.trimmed();
  if (t.isEmpty()) return;
  if (const auto v = digitsValue(t)) {
    // The number joins the list at its second sheet and not again at the third, so order_ holds it
    // once, in the order the repeats showed up. The # form must be one that valueOfLookupKey()
    // reads back, since sheets() finds the count through it.
    if (++numbers_[*v] == 2) order_ << u'#' + QString::number(*v);
    return;
  }
  const QString key = lookupKey(t.toString());
  const auto v = valueOfLookupKey(key);
  // A text that is not digits alone can still have a key that stands for a value. It is then
  // counted in the same slot as the plain digits, so both spellings add up to one student.
  if (++(v ? numbers_[*v] : sheets_[key]) == 2) order_ << key;
}

int RepeatedNumbers::sheets(const QString& key) const {
  const auto v = valueOfLookupKey(key);
  return v ? numbers_.value(*v) : sheets_.value(key);
}

void RepeatedNumbers::notice(AppState& state, const QString& lastLine) const {
  if (order_.isEmpty()) return;
  QStringList lines;
  // With 25 repeated numbers, 20 get a line and the closing line says that 5 more exist. The # is
  // cut from the shown text alone; the count is looked up by the whole key.
  for (int i = 0; i < order_.size() && i < kListedRepeats; ++i) {
    QString shown = order_[i];
    if (shown.startsWith(u'#')) shown.remove(0, 1);
    lines << QStringLiteral("%1 (%2 kağıt)").arg(shown).arg(sheets(order_[i]));
  }
  if (order_.size() > kListedRepeats)
    lines << QStringLiteral("... ve %1 numara daha").arg(order_.size() - kListedRepeats);
  QString text = QStringLiteral("Aynı öğrenci numarası birden fazla kağıtta var:") + kLineBreak +
                 lines.join(kLineBreak);
  if (!lastLine.isEmpty()) text += kLineBreak + lastLine;
  evaluationMessage(state, text);
}

void OtherBooklets::notice(AppState& state, const QString& booklets) const {
  if (numbers_.isEmpty()) return;
  // The count covers all such sheets though at most ten numbers follow: 14 sheets are announced as
  // 14, with the first ten named.
  evaluationMessage(state, QStringLiteral("Kitapçık türü ") + booklets +
                               QStringLiteral(" dışında olan ") + QString::number(numbers_.size()) +
                               QStringLiteral(" kağıt A kitapçığına göre değerlendirildi: ") +
                               numbers_.mid(0, kListedNumbers).join(QStringLiteral(", ")));
}

bool confirmMissingLinks(AppState& state, const QStringList& lines) {
  if (lines.isEmpty()) return true;
  return evaluationMessage(state,
                           lines.join(kLineBreak) + kLineBreak +
                               QStringLiteral("Devam etmek için Tamam'ı vazgeçmek için İptal'i tıklatın."),
                           MsgButtons::OkCancel) == MsgAnswer::Ok;
}

void noticeMissingLinkedRows(AppState& state, const QList<std::pair<QString, int>>& perSource) {
  QStringList lines;
  // Sources with nothing missing are left out, and when none remains no box appears.
  for (const auto& [source, count] : perSource)
    if (count > 0) lines << source + QStringLiteral(": ") + QString::number(count);
  if (lines.isEmpty()) return;
  evaluationMessage(state, QStringLiteral("Bağlı sınavlarda bulunamayan öğrenciler (netleri 0 sayıldı):") +
                               kLineBreak + lines.join(kLineBreak));
}

}  // namespace vemor
