#include "common/OutsideAddress.h"

bool IsOutsideAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (((scheme == "http" || scheme == "https") && !url.host().isEmpty()) || IsMailAddress(url));
}

bool IsMailAddress(const QUrl &url) { return url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0; }
