/*
 * Makes an e-book from a book folder through a library loaded at run time. Each export loads the
 * library and resolves a fixed-layout export and a text-based export for the chosen format. It
 * then tries both parts independently, writing the fixed one under the "_Fixed" name beside the
 * given file. Progress and cancel reach the library through one callback context, where the cancel
 * is either the caller's cancel check or a time limit. That limit starts at the first export of an
 * exporter object and spans all its later ones. Every failed part adds one line to the error text.
 */
#include "publishing/EbookExport.h"

#include "common/AppPaths.h"
#include "ebookexport/tomeforge.h"

#include <QFileInfo>
#include <QLibrary>

#include <utility>

QString FixedLayoutName(const QString &fileName)
{
    const QFileInfo info(fileName);
    // Example: "/out/book.epub" becomes "/out/book_Fixed.epub"; completeBaseName keeps inner dots,
    // so "a.b.epub" becomes "a.b_Fixed.epub".
    return info.path() + "/" + info.completeBaseName() + "_Fixed." + info.suffix();
}

QString TomeforgeLibraryFile()
{
    return ProgramFileFolder() + "libtomeforge.so";
}

TTomeforgeExporter::TTomeforgeExporter(QString libraryFile, QString programFolder, QString sourcePdf,
                                       int converterTimeLimitSeconds)
    : m_libraryFile(std::move(libraryFile)), m_programFolder(std::move(programFolder)), m_sourcePdf(std::move(sourcePdf)),
      m_timeLimitSeconds(converterTimeLimitSeconds)
{
}

bool TTomeforgeExporter::ExportEpub(const QString &bookFolder, const QString &epubName,
                                    const std::function<void()> &step, QString *errorText)
{
    return Export(true, bookFolder, epubName, step, errorText);
}

bool TTomeforgeExporter::ExportMobi(const QString &bookFolder, const QString &mobiName,
                                    const std::function<void()> &step, QString *errorText)
{
    return Export(false, bookFolder, mobiName, step, errorText);
}

namespace {

// What the library's one callback context carries: the step and the cancel check.
struct ExportCallbacks
{
    // The members are references, so the struct is valid only while the step and stop objects of
    // Export are alive, which is until Export returns.
    const std::function<void()> &step;
    const std::function<bool()> &cancelled;
};

void OnProgress(void *context, int)
{
    // The number the library reports is ignored; each report counts as one step.
    const auto *callbacks = static_cast<const ExportCallbacks *>(context);
    if (callbacks->step)
        callbacks->step();
}

int OnCancelCheck(void *context)
{
    const auto *callbacks = static_cast<const ExportCallbacks *>(context);
    return callbacks->cancelled && callbacks->cancelled() ? 1 : 0;
}

QString LastError(QLibrary &library, const QString &what)
{
    // A missing getErrorMessage export or an empty message falls back to a general text.
    const auto message = reinterpret_cast<TomeforgeGetErrorMessageFn>(library.resolve("getErrorMessage"));
    const QString text = message ? QString::fromUtf8(message()) : QString();
    return what + ": " + (text.isEmpty() ? QStringLiteral("the export failed") : text);
}

} // namespace

bool TTomeforgeExporter::Export(bool epub, const QString &bookFolder, const QString &outputName,
                                const std::function<void()> &step, QString *errorText)
{
    QLibrary library(m_libraryFile);
    if (!library.load()) {
        *errorText = "The e-book library cannot be loaded: " + library.errorString();
        return false;
    }
    const auto fixedExport = reinterpret_cast<TomeforgeEpubExportFn>(library.resolve(epub ? "epub_export" : "mobi_export"));
    const auto textExport = reinterpret_cast<TomeforgeTextbaseExportFn>(library.resolve("textbase_export"));
    if (!fixedExport || !textExport) {
        *errorText = "The e-book library lacks its exports: " + library.errorString();
        return false;
    }
    // One limit for the converters of all the e-books: two that never end
    // must not hold the publication for twice the time.
    if (!m_timeStarted) {
        // Example: a limit of 300 s gives 300000 ms. m_timeStarted keeps a later export from
        // restarting the clock.
        m_timeLeft.setRemainingTime(qint64(m_timeLimitSeconds) * 1000);
        m_timeStarted = true;
    }
    // Whether the limit, not the user, ended the export's converter.
    bool stoppedAtLimit = false;
    // The user's cancel is checked first. Once the limit has stopped a converter, stoppedAtLimit
    // stays true, so the failure text blames the limit.
    const std::function<bool()> stop = [this, &stoppedAtLimit] {
        if (m_cancelled && m_cancelled())
            return true;
        stoppedAtLimit = stoppedAtLimit || m_timeLeft.hasExpired();
        return stoppedAtLimit;
    };
    // A MOBI export runs a converter: none is started once the time is spent.
    const auto runs = [&] {
        // Before each part, this resets stoppedAtLimit, so a stop in the fixed part does not mark
        // the text part. An EPUB part is always started, and a MOBI part is not started once the
        // time is spent.
        stoppedAtLimit = !epub && m_timeLeft.hasExpired();
        return !stoppedAtLimit;
    };
    const auto failure = [&](const QString &name) {
        const QString file = QFileInfo(name).fileName();
        if (stoppedAtLimit)
            return file + QStringLiteral(": the converter was stopped at the time limit of %1 s of the e-books")
                              .arg(m_timeLimitSeconds);
        return LastError(library, file);
    };
    ExportCallbacks callbacks{step, stop};
    TomeforgeProgress progress{&OnProgress, &callbacks, &OnCancelCheck};
    // The library gets the progress struct's address as an integer handle, which is valid only for
    // the export calls below.
    const auto handle = reinterpret_cast<intptr_t>(&progress);
    const QByteArray book = bookFolder.toUtf8();
    const QByteArray epubRoot = (m_programFolder + "epubTemplate").toUtf8();
    const QByteArray mobiRoot = (m_programFolder + "mobiTemplate").toUtf8();
    const QByteArray fixedName = FixedLayoutName(outputName).toUtf8();
    const QByteArray textName = outputName.toUtf8();
    const QByteArray pdf = m_sourcePdf.toUtf8();
    QStringList failures;
    // Each export counts as successful only when it returns 1; a failed fixed part does not keep
    // the text part from being tried.
    if (!runs() ||
        fixedExport(1, book.constData(), (epub ? epubRoot : mobiRoot).constData(), fixedName.constData(), handle) != 1)
        failures << failure(FixedLayoutName(outputName));
    // A book of pictures alone has no text to reflow.
    if (m_sourcePdf.isEmpty())
        failures << QFileInfo(outputName).fileName() +
                        QStringLiteral(": the text-based e-book is made from the text of the book's PDF, and this "
                                       "book has no PDF");
    else if (!runs() ||
             textExport(epub ? TextBaseEPUB : TextBaseMOBI, pdf.constData(), "", book.constData(),
                        epubRoot.constData(), mobiRoot.constData(), epub ? textName.constData() : "",
                        epub ? "" : textName.constData(), handle) != 1)
        failures << failure(outputName);
    library.unload();
    *errorText = failures.join("\n");
    // True only when both the fixed-layout part and the text-based part succeeded.
    return failures.isEmpty();
}
