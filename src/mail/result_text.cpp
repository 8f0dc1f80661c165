/*
 * Turns a student's results row into the plain text of a message. The kLines table holds the
 * label, the field and the kind of formatting for each line, and buildResultMailText walks it from
 * top to bottom. The order of the table is therefore the order of the message, and a new line
 * needs only a new entry. Fields without a value are left out together with their labels.
 */
#include "mail/result_text.h"

#include "base/numbers.h"

namespace vemor {
namespace {

// The equal label width lines up the values in a fixed-pitch font. It counts letters, not bytes:
// in UTF-8 "Türkçe" has six letters but eight bytes.
struct TextLine {
  const char* label;  // 23 characters and the colon
  // Read as Latin-1 when the row is asked, unlike the UTF-8 label, so field names have to stay
  // plain ASCII.
  const char* field;
  // True sends the value through countText; false prints it as stored. Identifiers and answer
  // strings need false: an eleven-digit E_TC would not survive rounding to seven digits.
  bool number;
};

// Labels repeat on purpose: a count and an answer key share "Türkçe Doğru", two rank pairs
// share their labels.
const TextLine kLines[] = {
    {"Sınav No               :", "s_no", false},
    {"Adı Soyadı             :", "E_Adi", false},
    {"Grup                   :", "E_Grno", false},
    {"Grup Adı               :", "GrupAdi", false},
    {"No                     :", "E_DERNO", false},
    {"Kitapçık               :", "E_KT", false},
    {"TC Kimlik no           :", "E_TC", false},
    {"Türkçe Doğru           :", "E_TD", true},
    {"Türkçe Yanlış          :", "E_TY", true},
    {"Türkçe Net             :", "E_TN", true},
    {"Türkçe Puan            :", "E_TURPUAN", true},
    {"Sosyal Doğru           :", "E_SD", true},
    {"Sosyal Yanlış          :", "E_SY", true},
    {"Sosyal Puan            :", "E_SOSPUAN", true},
    {"Sosyal Net             :", "E_SN", true},
    {"Matematik Doğru        :", "E_MD", true},
    {"Matematik Yanlış       :", "E_MY", true},
    {"Matematik Net          :", "E_MN", true},
    {"Matematik Puan         :", "E_MATPUAN", true},
    {"Fen Doğru              :", "E_FD", true},
    {"Fen Yanlış             :", "E_FY", true},
    {"Fen Net                :", "E_FN", true},
    {"Fen Puan               :", "E_FENPUAN", true},
    {"Toplam Puan            :", "E_TOPPUANT", true},
    {"Fen Derece             :", "der_fen", true},
    {"Matematik Derece       :", "der_mat", true},
    {"Türkçe Derece          :", "der_tur", true},
    {"Sosyal Derece          :", "der_sos", true},
    {"Toplam Derece          :", "der_top", true},
    {"Fen Derece (Grup)      :", "gder_fen", true},
    {"Matematik Derece (Grup):", "gder_mat", true},
    {"Türkçe Derece (Grup)   :", "gder_tur", true},
    {"Sosyal Derece (Grup)   :", "gder_sos", true},
    {"Toplam Derece (Grup)   :", "gder_top", true},
    {"Öğr. Cevapları Tür     :", "E_CEVTUR", false},
    {"Türkçe Doğru           :", "DTUR", false},
    {"Tür Başarı Yüzdesi     :", "turbas", true},
    {"Öğr. Cevapları Sos     :", "E_CEVSOS", false},
    {"Sosyal Doğru           :", "DSOS", false},
    {"Sos Başarı Yüzdesi     :", "sosbas", true},
    {"Öğr. Cevapları Mat     :", "E_CEVMAT", false},
    {"Matematik Doğru        :", "DMAT", false},
    {"Mat Başarı Yüzdesi     :", "matbas", true},
    {"Öğr. Cevapları Fen     :", "E_CEVFEN", false},
    {"Fen Doğru              :", "DFEN", false},
    {"Fen Başarı Yüzdesi     :", "fenbas", true},
    {"Öğr. Cevapları İng.    :", "E_CEVING", false},
    {"İng Doğru              :", "DING", false},
    {"İng Başarı Yüzdesi     :", "ingbas", true},
    {"Toplam Başarı Yüzdesi  :", "topbas", true},
    {"Toplam Derece          :", "E_Top_Der", true},
    {"Toplam Derece (Grup)   :", "E_Top_Gr_Der", true},
    {"Yab. Dil Doğru         :", "E_ID", true},
    {"Yab. Dil Yanlış        :", "E_IY", true},
    {"Yab. Dil Net           :", "E_IN", true},
    {"Yab. Dil Puan          :", "E_INGPUAN", true},
    {"İng Derece             :", "der_ing", true},
    {"İng Derece (Grup)      :", "gder_ing", true},
};

}  // namespace

QString buildResultMailText(const Row& row) {
  const QString crLf = QStringLiteral("\r\n");
  QString text = crLf + crLf + crLf;
  for (const TextLine& line : kLines) {
    const QString field = QString::fromLatin1(line.field);
    // An invalid row is not asked for fields; every value then counts as missing, and the text is
    // just the empty lines and the closing mark.
    const QVariant v = row.isValid() ? row.value(field) : QVariant();
    // A count of 0 is a value and is printed; only a missing or null field drops its line.
    if (!v.isValid() || v.isNull()) continue;
    // Counts, nets and ranks are Singles: seven significant digits.
    text += QString::fromUtf8(line.label) + (line.number ? countText(v, 7) : v.toString()) + crLf;
  }
  // The mark comes even when no field had a value, and no CR LF follows it.
  return text + QStringLiteral("---Mesaj Sonu---");
}

}  // namespace vemor
