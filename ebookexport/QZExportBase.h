// What every exporter shares: the failure text, the progress steps, the work
// folder removed on reset, and the book loaded from its folder. One exporter
// serves one export call.
#pragma once

#include "QZBookLoader.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QZPlatform;

namespace QZEPUB {

// Called once per export step with the step's text and the fraction done.
using QZProgressCallback = int (*)(const char *stepText, float fraction);

class QZExportBase
{
public:
    QZExportBase(const QZExportBase &) = delete;
    QZExportBase &operator=(const QZExportBase &) = delete;

    const std::string &getError() const { return m_errorText; }
    void setProgressCallback(QZProgressCallback callback) { m_progressCallback = callback; }
    void setRemoveWorkFolder(int flag) { m_removeWorkFolder = flag; }

protected:
    QZExportBase();
    ~QZExportBase();

    // Removes the work folder (unless asked to keep it) and drops the book.
    void reset();
    // Counts the export's steps from none done out of total.
    void startSteps(float total);
    // One step done: the callback gets the fraction, never above 1 even
    // when the steps outrun the total.
    void progressStep(const char *text);
    // Loads the book from m_bookFolder; on failure m_errorText says why.
    bool loadBook();
    // Sets the failure text and writes it to the log; false.
    bool fail(const std::string &text);
    // Makes the work folder a copy of m_templateFolder in a new folder of
    // this run's own (copyTemplateToNewWorkFolder); on failure m_errorText is
    // failure.
    bool copyTemplateToWorkFolder(const std::string &prefix, const std::string &failure);
    // Replaces, in order, the placeholders of the work folder's file name by
    // their values (everywhere in the file); an empty or unwritable file fails.
    bool fillTemplate(const std::string &name, const std::vector<std::pair<std::string, std::string>> &values);
    // Removes the dc:creator element that holds "$authorName" from the work
    // folder's file name (for a book without an author); false when the
    // file cannot be read or written.
    bool dropCreatorElement(const std::string &name);

    QZBookLoader m_loader;
    std::string m_errorText;
    std::string m_bookFolder;
    std::string m_templateFolder;
    std::string m_outputFile;
    std::string m_workFolder;
    std::unique_ptr<QZBook> m_book;
    QZPlatform *m_platform;
    int m_type = 0;

private:
    QZProgressCallback m_progressCallback = nullptr;
    int m_removeWorkFolder = 1;
    float m_totalSteps = 0;
    float m_doneSteps = 0;
};

} // namespace QZEPUB
