#pragma once

#include "mail/result_page.h"

namespace vemor {

// The five pictures of the chart drawn as PNG and written as data: addresses, so the page
// needs no web folder and tells no server when it is read: a white spacer of 89 x 1, and red,
// blue, yellow and green bars of 89 x 350 with a darker outline.
ChartPictures drawChartPictures();

}  // namespace vemor
