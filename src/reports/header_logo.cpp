/*
 * Swaps the logo file into a picture object while its section is formatted, fitting the object's
 * box to the image.
 */
#include "reports/header_logo.h"

#include <QDir>
#include <QImage>

#include "base/app_state.h"
#include "report_engine/report_engine.h"

namespace vemor {

void ApplyHeaderLogo(SectionFormat& format, const AppState& state, const QString& pictureObject) {
  if (!state.settings.showLogo) {
    format.hide(pictureObject);
    return;
  }
  const QImage logo(QDir(state.programFolder).filePath(QStringLiteral("logo.bmp")));
  if (logo.isNull()) return;
  format.setPicture(pictureObject, logo);
  // The picture keeps its proportions inside the designed box, centred in it.
  if (ObjectState* o = format.object(pictureObject)) {
    // A 200 by 100 logo in a 1400 by 900 box becomes 1400 by 700 and moves down by 100.
    const QSize fitted = logo.size().scaled(o->rect.size(), Qt::KeepAspectRatio);
    if (!fitted.isEmpty())
      o->rect = QRect(o->rect.left() + (o->rect.width() - fitted.width()) / 2,
                      o->rect.top() + (o->rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
  }
}

}  // namespace vemor
