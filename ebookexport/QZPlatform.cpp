/*
 * Keeps the registered platform pointer with a Linux fallback, builds work folders holding a
 * template copy, and turns a converter result into the text an export reports.
 */
#include "QZPlatform.h"

#include "QZLinuxPlatform.h"
#include "privatefolders.h"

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
    // A function-local static, made on first use and kept until the process ends, so the pointer
    // handed out never dangles.
    static QZLinuxPlatform fallback;
    return &fallback;
}

std::string copyTemplateToNewWorkFolder(QZPlatform &platform, const std::string &templateFolder,
                                        const std::string &prefix, const std::string &title)
{
    const std::string temp = platform.tempFolder();
    // The title is tried first, then "badtitle"; a folder whose copy failed is removed before the
    // next try, so a total failure leaves no folder behind.
    for (const std::string &name : {title, std::string("badtitle")}) {
        const std::string folder = makeUniqueWorkFolder(temp, prefix, name);
        if (folder.empty())
            continue;
        if (platform.copyDirectory(templateFolder, folder))
            return folder;
        platform.removePath(folder);
    }
    return std::string();
}

std::string converterFailureText(int result, int timeLimitSeconds, const std::string &reason)
{
    std::string text;
    switch (result) {
    case kConverterNotStarted:
        text = "the converter could not be started or did not end normally";
        break;
    case kConverterTimedOut:
        text = "the converter was stopped at its time limit of " + std::to_string(timeLimitSeconds) + " s";
        break;
    case kConverterCancelled:
        // Returns at once, so no system reason is ever appended to a cancellation.
        return "the converter was cancelled";
    default:
        text = "the converter ended with " + std::to_string(result);
        break;
    }
    return reason.empty() ? text : text + ": " + reason;
}
