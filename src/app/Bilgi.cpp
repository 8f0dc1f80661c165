/*
 * Builds a fixed Turkish text about exam sessions, scoring and lesson weights, and shows it in a
 * modal dialog with one button. The text comes from a static function that needs no dialog and
 * ends its lines with CR LF; the constructor reduces those to LF for the text box. Nothing here
 * reads or changes program settings, so the dialog can be built with or without an owner.
 */
#include "app/Bilgi.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "base/exam_type.h"
#include "ui/twips.h"
#include "ui/WindowColours.h"
#include "ui/screen_fit.h"

namespace vemor {

QString Bilgi::text() {
  // Each array entry is one line of output. Adjacent literals without a comma between them join
  // into one entry, as in the long paragraph on the questions, so a lost comma merges two lines
  // without an error. The figures are plain text and nothing computes them: the example's 340 +
  // 140 + 360 + 170 + 120 + 150 = 1280, then 1280 / 18 / 100 x 700 = 497.7778, must be reworked by
  // hand when a weight changes.
  static const char* const lines[] = {
      "Sayın Kullanıcı,",
      "",
      "Yeni değerlendirme sistemi ile ilgili kısa bilgiler aşağıdadır:",
      "",
      "MEB İletişim Merkezi   “Alo 147”",
      "",
      "VEMOR SINAVLAR 1. GÜN OTURUMLARI",
      "DERS ADI       BAŞLAMA SAATİ SORU SAYISI SÜRESİ",
      "Türkçe         09.00         20          40 DAKİKA",
      "Matematik      10.30         20          40 DAKİKA",
      "D.K.ve A. B.   12.00         20          40 DAKİKA",
      "",
      "VEMOR SINAVLAR 2. GÜN OTURUMLARI",
      "DERS ADI       BAŞLAMA SAATİ SORU SAYISI SÜRESİ",
      "Fen ve Tek.    09.00         20          40 DAKİKA",
      "T.C. İ.T.ve A. 10.30         20          40 DAKİKA",
      "Yabancı Dil    12.00         20          40 DAKİKA ",
      "",
      "Vemor sınavlarda her ders için çoktan seçmeli 20 soru sorulacak, değerlendirmede yanlış "
      "cevap sayısı doğru cevap sayısını etkilemeyecektir. Vemor sınavlarda A ve B kitapçığı "
      "olmak üzere iki çeşit kitapçık verilecektir. Sınav süresi her ders için 40 dakika "
      "olacaktır.",
      "",
      "DEĞERLENDİRME:",
      "",
      "Dönem puanı hesaplamasında kullanılacak olan sınav puanı;",
      "[(Doğru Sayısı / Soru Sayısı) x 100] formülü ile hesaplanacaktır. ",
      "Diğer bir deyişle her soru 5 puan olacaktır.",
      "",
      "Vemor sınavlarda sınavı yapılan derslerin ağırlık katsayıları aşağıda yer almaktadır.",
      "Ders Adı       Ağırlık Katsayıları",
      "Türkçe         4",
      "Matematik      4",
      "Fen ve Tek.    4",
      "D.K.ve A.B.    2",
      "T.C.İ.T.ve A.  2",
      "Yabancı Dil    2",
      "TOPLAM        18",
      "",
      "Açıklama:",
      "SP   = Sınav Puanı",
      "AK   = Ağırlıklı Katsayı",
      "OSP1 = 1. Dönem Vemor Sınav Puanı",
      "",
      "OSP1 = ((((SPTürkçe x AKTürkçe + SPMat x AKMat + SPFen x AKFen + SPİnk.Tar.x ",
      "AKİnk.Tar. + SPYab.Dil x AKYab.Dil + SPDin x AKDin) / AKTop.) / 100) x 700)",
      "",
      "Örnek:",
      "= ((((85x4 + 35x4 + 90x4 + 85x2 + 60x2 + 75x2) /18) / 100) x 700)",
      "= 497.7778",
      "",
      "Vemor Sınav'ı kullandığınız için teşekkür ederiz.",
  };
  QString out;
  // An empty entry becomes a blank line, and the last entry gets a line end too.
  for (const char* l : lines) out += QString::fromUtf8(l) + QStringLiteral("\r\n");
  return out;
}

Bilgi::Bilgi(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Bilgi"));
  setWindowTitle(QStringLiteral("Sınav açıklaması"));
  setModal(true);
  setAutoFillBackground(true);
  setWindowColours(this, windowsColour(0x00808000));
  resize(twips(12330), twips(7545));
  auto* text1 = new QPlainTextEdit(this);
  text1->setObjectName(QStringLiteral("Text1"));
  // The tables are lined up with spaces, so their columns hold only in a fixed-width font.
  QFont f(QStringLiteral("Courier New"));
  f.setPointSize(12);
  f.setBold(true);
  text1->setFont(f);
  text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1->setPlainText(text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  placeTwips(text1, 120, 120, 12015, 6735);
  auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
  ok->setObjectName(QStringLiteral("Command1"));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  placeTwips(ok, 5040, 7080, 2175, 375);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // The text box was created first and would otherwise take the focus; with it on the button,
  // Enter closes the dialog at once.
  ok->setFocus();
  centreOnScreen(this);
}

}  // namespace vemor
