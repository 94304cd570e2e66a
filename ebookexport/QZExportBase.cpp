#include "QZExportBase.h"

#include "QZPlatform.h"
#include "qzlog.h"

#include <algorithm>

namespace QZEPUB {

QZExportBase::QZExportBase()
    : m_platform(currentPlatform())
{
}

QZExportBase::~QZExportBase()
{
    reset();
}

void QZExportBase::reset()
{
    if (m_removeWorkFolder != 0 && !m_workFolder.empty())
        m_platform->removePath(m_workFolder);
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

} // namespace QZEPUB
