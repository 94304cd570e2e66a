/*
 * Centres kPanel in the view, clamping each coordinate at zero when the view is smaller.
 */
#include "book/WelcomePanelLayout.h"

#include <algorithm>

namespace welcomepanel {

QPoint PanelPlace(QSize view)
{
    return QPoint(std::max(0, (view.width() - kPanel.width()) / 2), std::max(0, (view.height() - kPanel.height()) / 2));
}

} // namespace welcomepanel
