/*
 * Any other address is dropped without notice or error.
 */
#include "player/OutsideAddresses.h"

#include <QDesktopServices>

void OpenOutsideAddress(const QUrl &url)
{
    if (IsOutsideAddress(url))
        QDesktopServices::openUrl(url);
}
