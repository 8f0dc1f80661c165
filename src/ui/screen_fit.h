#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace vemor {

// What a title bar and borders take around a client area before the window manager has drawn
// them: Windows' at 96 dpi, the widest the program meets.
inline constexpr QMargins kWindowFrameAllowance(8, 31, 8, 8);

// Gives a window the client size `content`, the size that holds what it shows, cut to what its
// screen's available area leaves beside the frame, and centres it there. A window keeps the
// geometry it had when it was maximised as the one it restores to: fit it first.
void fitToScreen(QWidget* window, QSize content);

// Centres a window, frame and all, on the available area of its screen (the primary screen
// before it has one). One taller or wider than that area keeps its title bar and left edge on
// the screen, where the user can still take hold of it.
void centreOnScreen(QWidget* window);

}  // namespace vemor
