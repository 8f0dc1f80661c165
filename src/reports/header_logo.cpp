#include "reports/header_logo.h"

#include <QDir>
#include <QImage>

#include "base/app_state.h"
#include "reports/engine/report_engine.h"

namespace vemor {

void ApplyHeaderLogo(SectionFormat& format, const AppState& state, const QString& pictureObject) {
  if (!state.settings.showLogo) {
    format.hide(pictureObject);
    return;
  }
  const QImage logo(QDir(state.programFolder).filePath(QStringLiteral("logo.bmp")));
  if (!logo.isNull()) format.setPicture(pictureObject, logo);
}

}  // namespace vemor
