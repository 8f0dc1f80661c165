/*
 * Makes the record windows' buttons, taking each icon from the standard pixmaps of the Qt style in
 * use, so no image files are needed here.
 */
#include "ui/record_pictures.h"

#include <QToolButton>

namespace vemor {

QStyle::StandardPixmap recordPictureIcon(int number) {
  switch (number) {
    case 1: return QStyle::SP_DialogCloseButton;
    case 2: return QStyle::SP_MediaSkipBackward;
    case 3: return QStyle::SP_MediaSeekBackward;
    case 4: return QStyle::SP_MediaSeekForward;
    case 5: return QStyle::SP_MediaSkipForward;
    case 6:
    case 12: return QStyle::SP_FileDialogContentsView;
    case 7: return QStyle::SP_FileDialogNewFolder;
    case 8: return QStyle::SP_DialogSaveButton;
    case 9: return QStyle::SP_DialogResetButton;
    case 10: return QStyle::SP_TrashIcon;
    // Number 11 comes here, as does any number without a case.
    default: return QStyle::SP_FileDialogDetailedView;
  }
}

QToolButton* newRecordPicture(QWidget* parent, int number, const QString& caption) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("Image%1").arg(number));
  // The button's own style supplies the icon, so the button must exist first.
  b->setIcon(b->style()->standardIcon(recordPictureIcon(number)));
  b->setAutoRaise(true);
  // A click leaves the keyboard focus in the field being edited.
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolTip(caption);
  return b;
}

}  // namespace vemor
