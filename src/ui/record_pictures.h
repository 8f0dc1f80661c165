#pragma once

#include <QString>
#include <QStyle>

class QToolButton;
class QWidget;

namespace vemor {

// The picture buttons of the record windows, by their number: 1 Çıkış, 2 İlk Kayıt,
// 3 Önceki, 4 Sonraki, 5 Son Kayıt, 6 and 12 Ara, 7 Yeni Kayıt, 8 Kaydet, 9 Temizle, 10 Sil,
// 11 Tablo.
QStyle::StandardPixmap recordPictureIcon(int number);

// Picture `number` as a flat button "Image<number>" that takes no focus, `caption` as its tip.
QToolButton* newRecordPicture(QWidget* parent, int number, const QString& caption);

}  // namespace vemor
