#include "player/OutsideAddresses.h"

#include <QDesktopServices>

bool IsOutsideAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (((scheme == "http" || scheme == "https") && !url.host().isEmpty()) || scheme == "mailto");
}

void OpenOutsideAddress(const QUrl &url)
{
    if (IsOutsideAddress(url))
        QDesktopServices::openUrl(url);
}
