#include "QZPlatform.h"

#include "QZLinuxPlatform.h"

namespace {
QZPlatform *registeredPlatform = nullptr;
}

void setCurrentPlatform(QZPlatform *platform)
{
    registeredPlatform = platform;
}

QZPlatform *currentPlatform()
{
    if (registeredPlatform)
        return registeredPlatform;
    static QZLinuxPlatform fallback;
    return &fallback;
}
