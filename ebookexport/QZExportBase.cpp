/*
 * Implements what every exporter shares. reset removes the work folder and drops the book, and
 * loadBook moves the loader's book into m_book. The template helpers rewrite files inside the work
 * folder. Every failure goes through fail, so m_errorText and the log always agree. loadBook must
 * run before copyTemplateToWorkFolder, which reads m_book's title to name the new folder.
 */
#include "QZExportBase.h"

#include "QZPlatform.h"
#include "packagefiles.h"
#include "qzlog.h"
#include "qzutils.h"

#include <algorithm>

namespace QZEPUB {

QZExportBase::QZExportBase()
    : m_platform(currentPlatform())
{
}

QZExportBase::~QZExportBase()
{
    // The destructor resets too, so the work folder is removed even when no further export call
    // comes.
    reset();
}

void QZExportBase::reset()
{
    // Any nonzero flag removes the folder. Clearing the path keeps a second reset from removing it
    // again.
    if (m_removeWorkFolder != 0 && !m_workFolder.empty()) {
        m_platform->removePath(m_workFolder);
        m_workFolder.clear();
    }
    m_book.reset();
}

void QZExportBase::startSteps(float total)
{
    m_totalSteps = total;
    m_doneSteps = 0;
}

void QZExportBase::progressStep(const char *text)
{
    if (!m_progressCallback)
        return;
    m_doneSteps += 1;
    // Example: with a total of 12, the 13th step gives 13/12, which is reported as 1.
    m_progressCallback(text, std::min(m_doneSteps / m_totalSteps, 1.0f));
}

bool QZExportBase::loadBook()
{
    logMessage("load book from: %s", m_bookFolder.c_str());
    if (!m_loader.load(m_bookFolder.c_str())) {
        fail(m_loader.errorText());
        logMessage("load book error %s", m_errorText.c_str());
        return false;
    }
    m_book = m_loader.takeBook();
    return true;
}

bool QZExportBase::fail(const std::string &text)
{
    m_errorText = text;
    appendLogLine(m_errorText);
    return false;
}

bool QZExportBase::copyTemplateToWorkFolder(const std::string &prefix, const std::string &failure)
{
    m_workFolder = copyTemplateToNewWorkFolder(*m_platform, m_templateFolder, prefix, m_book->title);
    logMessage("prepare template from: %s, at: %s", m_templateFolder.c_str(), m_workFolder.c_str());
    // fail returns false, so an empty folder name gives false with failure as the error text.
    return !m_workFolder.empty() || fail(failure);
}

bool QZExportBase::fillTemplate(const std::string &name, const std::vector<std::pair<std::string, std::string>> &values)
{
    const std::string path = m_workFolder + "/" + name;
    std::string text = readWholeFile(path);
    // An empty text is taken as a failed read.
    if (text.empty())
        return fail("load " + fileNameOf(name) + " error");
    for (const auto &[from, to] : values)
        replaceAll(text, from, to);
    if (!writeUtf8File(path, text))
        return fail("save " + fileNameOf(name) + " error");
    return true;
}

bool QZExportBase::dropCreatorElement(const std::string &name)
{
    const std::string path = m_workFolder + "/" + name;
    std::string text = readWholeFile(path);
    if (text.empty())
        return fail("load " + fileNameOf(name) + " error");
    eraseElementHolding(text, "dc:creator", "$authorName");
    return writeUtf8File(path, text) || fail("save " + fileNameOf(name) + " error");
}

} // namespace QZEPUB
