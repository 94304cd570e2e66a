/*
 * Turns off Chromium's sandbox through its flags variable when the effective user is root.
 */
#include "common/WebEngineSandbox.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

void LeaveWebEngineSandboxForRoot()
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
}
