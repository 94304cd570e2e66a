#include "publishing/PublishPipeline.h"

#include "book/BookRollback.h"
#include "book/PlayerDocumentsScript.h"
#include "book/ProgressSink.h"
#include "common/ConvertPublic.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/RunOwnedEntries.h"
#include "common/TerminationSignals.h"
#include "publishing/IndexHtml.h"
#include "publishing/KeepFiles.h"
#include "publishing/MobileImages.h"
#include "publishing/OfflineEdition.h"
#include "publishing/PlayerScriptJoin.h"
#include "publishing/PublicationCommit.h"
#include "publishing/PublicationCopy.h"
#include "publishing/PublicationMerge.h"
#include "publishing/PublicationStaging.h"
#include "publishing/WebSearchPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <utility>

namespace {

QString CleanFolder(const QString &folder)
{
    return IncludeTrailingSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

QString CreateDirectoryError(const QString &folder, const QString &reason)
{
    return "Create directory error!\r\n\r\n\"" + ExcludeTrailingSlash(folder) + "\"" +
           (reason.isEmpty() ? QString() : ": " + reason);
}

bool IsInside(const QString &folder, const QString &parent)
{
    return folder.startsWith(parent);
}

// assets/ of a book holds files of the authoring side and the web player's
// own scripts and libraries (player/, vendor/), which the published pages
// load: only the former go.
void RemoveAuthoringAssets(const QString &assets)
{
    const QStringList playerFolders = {QStringLiteral("player"), QStringLiteral("vendor")};
    const QFileInfoList entries =
        QDir(assets).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        if (!(entry.isDir() && !entry.isSymLink() && playerFolders.contains(entry.fileName())))
            RemoveEntry(entry.filePath());
    QDir().rmdir(assets);  // only when nothing is left
}

} // namespace

TPublishPipeline::TPublishPipeline(TPublishOptions options, TPublishHooks hooks, IProgress *progress)
    : m_options(std::move(options)), m_hooks(std::move(hooks)), m_progress(progress)
{
    m_options.SourceFolder = CleanFolder(m_options.SourceFolder);
    m_options.OutputFolder = CleanFolder(m_options.OutputFolder);
    // A link to a folder is a folder the user chose: the run works in the
    // folder it names, so that nothing is ever moved or removed through it.
    const QFileInfo output(ExcludeTrailingSlash(m_options.OutputFolder));
    if (output.isSymLink() && output.isDir())
        m_options.OutputFolder = IncludeTrailingSlash(output.canonicalFilePath());
    if (m_options.ProgramFolder.isEmpty())
        m_options.ProgramFolder = ProgramFolder();
    m_options.ProgramFolder = IncludeTrailingSlash(m_options.ProgramFolder);
    if (m_options.PlayerProgram.isEmpty())
        m_options.PlayerProgram = ProgramFileFolder() + "vornel";
    // Without a run folder it stays empty, and the offline edition fails.
    if (m_options.WorkFolder.isEmpty()) {
        const QString run = RunFolder();
        if (!run.isEmpty())
            m_options.WorkFolder = run + "quillora/offlinefolder/";
    }
    if (!m_hooks.Rename)
        m_hooks.Rename = RenameEntry;
    m_result.OutputFolder = m_options.OutputFolder;
}

bool TPublishPipeline::Cancelled() const
{
    return m_progress && m_progress->Cancelled();
}

bool TPublishPipeline::PollCancel()
{
    if (m_progress)
        m_progress->LetEventsRun();
    return Cancelled();
}

bool TPublishPipeline::Stage(TPublishStage stage, const QString &text, int percent)
{
    if (OnStage)
        OnStage(stage);
    if (m_progress)
        m_progress->ShowProgress(text, percent);
    if (Cancelled())
        m_result.Cancelled = true;
    return !m_result.Cancelled;
}

bool TPublishPipeline::CheckOutputPath(QString *errorText) const
{
    const QString &output = m_options.OutputFolder;
    const QString &source = m_options.SourceFolder;
    if (IsInside(output, source) || IsInside(source, output)) {
        *errorText = "The output folder \"" + output + "\" and the book folder \"" + source +
                     "\" lie inside each other. Please choose another output folder.";
        return false;
    }
    const QFileInfo info(ExcludeTrailingSlash(output));
    if ((info.exists() || info.isSymLink()) && (!info.isDir() || info.isSymLink())) {
        *errorText = "\"" + output + "\" is no folder.";
        return false;
    }
    return true;
}

bool TPublishPipeline::CheckOutputContents(QString *errorText)
{
    const QString &output = m_options.OutputFolder;
    QStringList entries =
        QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries.removeIf(IsStagingFolderName);
    m_earlier = TPublicationList();
    if (entries.isEmpty())
        return true;
    m_earlier = TPublicationList::Read(output, m_options.BookTitle, m_options.SourceFolder);
    if (m_earlier.IsPublication())
        return true;
    *errorText = "The folder \"" + output + "\" is not empty and holds no earlier publication of this book. "
                 "Please choose an empty folder.";
    return false;
}

TPublishResult TPublishPipeline::Run()
{
    m_result = TPublishResult();
    m_result.OutputFolder = m_options.OutputFolder;
    m_keepStaging = false;
    m_staging.clear();
    if (!CheckOutputPath(&m_result.ErrorText))
        return m_result;
    // Empty folders that killed runs made go first: this run may be given one.
    SweepFoldersOfEndedRuns();
    // A run killed before it has published leaves no empty folder behind:
    // the next run removes it.
    QString reason;
    if (!m_madeFolders.Make(m_options.OutputFolder, &reason)) {
        m_result.ErrorText = CreateDirectoryError(m_options.OutputFolder, reason);
        return m_result;
    }
    // Held to the end of the run; the folder is the other run's when it is
    // busy, so nothing here touches it then.
    TOutputFolderLock lock;
    bool busy = false;
    if (!lock.Acquire(m_options.OutputFolder, &busy, &reason)) {
        m_result.ErrorText = busy ? "Another run is publishing into \"" + m_options.OutputFolder +
                                        "\" now. Please wait until it has ended, or choose another output folder."
                                  : "Cannot open \"" + m_options.OutputFolder + "\": " + reason;
        return m_result;
    }
    // Commits that runs did not end are finished first: the checks look at
    // a whole publication. What those runs left goes with them, and then
    // the folders they made that held it.
    FinishCommitsUnderLock(m_options.OutputFolder);
    SweepFoldersOfEndedRuns();
    if (!CheckOutputContents(&m_result.ErrorText)) {
        Discard();
        return m_result;
    }
    // The trust list is harmless bookkeeping of the old player; its failure stops nothing.
    AddFlashTrustFolder(ExcludeTrailingSlash(m_options.OutputFolder));
    m_staging = MakeStagingFolder(m_options.OutputFolder, &reason);
    if (m_staging.isEmpty()) {
        m_result.ErrorText = CreateDirectoryError(m_options.OutputFolder, reason);
        Discard();
        return m_result;
    }
    MakePublication();
    if (m_result.Cancelled || !m_result.ErrorText.isEmpty() || !Commit(&m_result.ErrorText)) {
        Discard();
        m_result.ZipFile.clear();
        m_result.ExeFile.clear();
        m_result.MacAppFolder.clear();
        return m_result;
    }
    RemoveStagingFolder(m_staging);
    // Leftovers found only by their names go once nothing can refuse the
    // run any more: a refused run changes nothing.
    SweepEndedStagingFolders(m_options.OutputFolder);
    m_result.Published = true;
    if (m_progress)
        m_progress->ShowProgress(QStringLiteral("Publishing..."), 100);
    return m_result;
}

void TPublishPipeline::MakePublication()
{
    const QString &out = m_staging;
    TPublishResult &r = m_result;

    if (!Stage(TPublishStage::Copy, QStringLiteral("Generating publication..."), 0))
        return;
    QString error;
    const QStringList notPublished = {BookRollback::FolderName(),
                                      BookRollback::StagingFolderName(),
                                      kPublicationListName,
                                      QStringLiteral(".quillora-publishing"),
                                      kCommitJournalName,
                                      QString(kCommitJournalName) + ".partial",
                                      kEarlierPublicationName};
    if (!CopyPublicationEntries(m_options.SourceFolder, out, notPublished, &error, [this] { return PollCancel(); })) {
        if (error.isEmpty())
            r.Cancelled = true;
        else
            r.ErrorText = "The book folder cannot be copied: " + error;
        return;
    }
    RemoveKeepFiles(out);

    if (!Stage(TPublishStage::Documents, QStringLiteral("Generating publication..."), 30))
        return;
    // The web book's own parts: without any of them it is not whole, and
    // nothing is committed.
    if (!m_hooks.WriteDataDocuments) {
        r.ErrorText = "Data documents: no writer";
        return;
    }
    if (!m_hooks.WriteDataDocuments(out, &error)) {
        r.ErrorText = "Data documents: " + error;
        return;
    }

    const IniFile settings(m_options.SettingsFile);
    const int startPage = settings.ReadInteger("Settings", "StartPageNumber", 1);
    if (!Stage(TPublishStage::SearchPages, QStringLiteral("Generating web search files..."), 40))
        return;
    if (settings.ReadBool("Settings", "GenerateSEFiles", true)) {
        const TWebSearchResult pages = MakeWebSearchPages(
            {out, m_options.ProgramFolder, m_options.BookTitle, m_options.PageCount, m_options.IncludeMobile},
            m_progress);
        if (pages.Cancelled) {
            r.Cancelled = true;
            return;
        }
        if (!pages.ErrorText.isEmpty()) {
            r.Failures << "Search pages: " + pages.ErrorText;
            if (!KeepEarlierCopy("WebSearch"))
                return;
        }
    }

    if (!Stage(TPublishStage::IndexHtml, QStringLiteral("Generating publication..."), 50))
        return;
    if (!FillIndexHtml(out, m_options.ProgramFolder, m_options.BookTitle, startPage, m_options.IncludeMobile, &error)) {
        r.ErrorText = "index.html: " + error;
        return;
    }

    if (!Stage(TPublishStage::Videos, QStringLiteral("Preparing videos..."), 50))
        return;
    const TStreamprepResult videos =
        PrepareMp4Videos(out + "content/videos/", m_hooks.Launch, [this] { return PollCancel(); });
    if (videos.Cancelled) {
        r.Cancelled = true;
        return;
    }
    for (const QString &failure : videos.Failures)
        r.Failures << "Video " + failure;

    const QString mobileText = QStringLiteral("Generating files for iPad/iPhone/Android, please wait...");
    if (!Stage(TPublishStage::MobileImages, mobileText, 50))
        return;
    if (m_options.IncludeMobile) {
        const TMobileImagesResult images =
            MakeMobileImages(m_options.SourceFolder + "content/design/", out + "content/medium/", 768,
                             m_options.MobileThreads, m_progress, mobileText);
        if (images.Cancelled) {
            r.Cancelled = true;
            return;
        }
        if (!images.ErrorText.isEmpty()) {
            r.ErrorText = "Mobile images: " + images.ErrorText;
            return;
        }
    } else {
        for (const char *page : {"html5.html", "html5.js", "zoom.html"})
            QFile::remove(out + page);
    }

    if (!Stage(TPublishStage::Offline, QStringLiteral("Generating offline version..."), 60))
        return;
    // The published pages load the player's scripts as one file.
    if (!JoinPlayerScripts(out, &error)) {
        r.ErrorText = "Player scripts: " + error;
        return;
    }
    // The player pages opened from disk read the documents from this script.
    QStringList linksLeftOut;
    if (!WritePlayerDocumentsScript(out, &error, &linksLeftOut)) {
        r.ErrorText = "data/documents.js: " + error;
        return;
    }
    for (const QString &link : std::as_const(linksLeftOut))
        r.Failures << "Links: " + link;
    bool wantExe = m_options.MakeExe;
    bool wantZip = m_options.MakeExe;
    if (!m_options.MakeExe && settings.ReadBool("Settings", "DownloadButton", false)) {
        wantExe = settings.ReadBool("Settings", "DownloadExe", false);
        wantZip = settings.ReadBool("Settings", "DownloadZip", false);
    }
    if (wantExe || wantZip) {
        const TOfflineResult offline = MakeOfflineVersion(
            {out, m_options.WorkFolder, m_options.BookTitle, m_options.PlayerProgram, m_options.IconFile, wantExe,
             wantZip},
            m_progress);
        if (offline.Cancelled) {
            r.Cancelled = true;
            return;
        }
        r.Failures << offline.Failures;
        r.ZipFile = offline.ZipFile.isEmpty() ? QString() : m_options.OutputFolder + "offline/" + QFileInfo(offline.ZipFile).fileName();
        r.ExeFile = offline.ExeFile.isEmpty() ? QString() : m_options.OutputFolder + "offline/" + QFileInfo(offline.ExeFile).fileName();
        // What this run could not make, the earlier publication keeps, and
        // the download button links it.
        const QString exeName = "offline/" + MakeValidFileName(m_options.BookTitle);
        const QString zipName = exeName + ".zip";
        bool keptEarlier = false;
        for (const auto &[wanted, name] : {std::pair(wantZip, zipName), std::pair(wantExe, exeName)}) {
            if (!wanted || QFileInfo::exists(out + name))
                continue;
            if (!KeepEarlierCopy(name))
                return;
            keptEarlier = keptEarlier || QFileInfo::exists(out + name);
        }
        if (keptEarlier) {
            const auto linked = [&](bool wanted, const QString &name) {
                return wanted && QFileInfo::exists(out + name) ? out + name : QString();
            };
            if (!SetDownloadLinks(out + "data/bookinfo.xml", linked(wantZip, zipName), linked(wantExe, exeName)))
                r.Failures << "The download links could not be written into data/bookinfo.xml";
        }
        if (!WritePlayerDocumentsScript(out, &error)) {
            r.ErrorText = "data/documents.js: " + error;
            return;
        }
    }

    if (!Stage(TPublishStage::Ebooks, QStringLiteral("Generating publication..."), 60))
        return;
    if (m_options.MakeEpub || m_options.MakeMobi) {
        const QString epubName = out + "ebook/" + MakeValidFileName(m_options.BookTitle) + ".epub";
        const QString mobiName = out + "ebook/" + MakeValidFileName(m_options.BookTitle) + ".mobi";
        // Each export step moves the gauge on by one, up to the next stage's value.
        int gauge = 60;
        const auto step = [this, &gauge] {
            if (m_progress)
                m_progress->ShowProgress(QString(), gauge = std::min(gauge + 1, 79));
        };
        if (!MakeFolderPath(out + "ebook", &error)) {
            r.Failures << "E-books: " + CreateDirectoryError(out + "ebook", error);
        } else if (!m_hooks.Ebooks) {
            r.Failures << "E-books: the e-book library is not available";
        } else {
            // A converter that runs for minutes still hears a cancel, and
            // ends when the program is asked to end (SIGTERM, SIGINT).
            m_hooks.Ebooks->SetCancelCheck([this] { return PollCancel() || TerminationRequested(); });
            if (m_options.MakeEpub) {
                if (m_progress)
                    m_progress->ShowProgress(QStringLiteral("Generating epub..."), 60);
                if (!m_hooks.Ebooks->ExportEpub(out, epubName, step, &error))
                    r.Failures << "EPUB: " + error;
            }
            if (m_options.MakeMobi && !Cancelled()) {
                if (m_progress)
                    m_progress->ShowProgress(QStringLiteral("Generating mobi..."), 70);
                if (!m_hooks.Ebooks->ExportMobi(out, mobiName, step, &error))
                    r.Failures << "MOBI: " + error;
            }
            m_hooks.Ebooks->SetCancelCheck({});
        }
        // An e-book this run could not make stays as the earlier publication has it.
        QStringList wanted;
        if (m_options.MakeEpub)
            wanted << epubName << FixedLayoutName(epubName);
        if (m_options.MakeMobi)
            wanted << mobiName << FixedLayoutName(mobiName);
        for (const QString &name : std::as_const(wanted))
            if (!QFileInfo::exists(name) && !KeepEarlierCopy("ebook/" + QFileInfo(name).fileName()))
                return;
    }

    if (!Stage(TPublishStage::Finish, QStringLiteral("Generating publication..."), 80))
        return;
    RemoveFolder(out + "content/design");
    RemoveAuthoringAssets(out + "assets/");
    if (m_options.MakeMacApp) {
        const QString app = "offline/" + MakeValidFileName(m_options.BookTitle) + ".app";
        if (MakeMacApp(out, m_options.ProgramFolder, m_options.BookTitle, &error)) {
            r.MacAppFolder = m_options.OutputFolder + app + "/";
        } else {
            r.Failures << "Mac application: " + error;
            if (!KeepEarlierCopy(app))
                return;
        }
    }
    // ClearFlashStorage has nothing to clear: the web player keeps no Flash
    // Player data, so the folder it would empty does not exist on Linux.
    if (Cancelled())
        r.Cancelled = true;
}

bool TPublishPipeline::Commit(QString *errorText)
{
    const TMergePlan merge = PlanPublicationMerge(m_options.OutputFolder, m_staging, m_earlier);
    if (!merge.Blocking.isEmpty()) {
        constexpr qsizetype shown = 10;
        QString names = merge.Blocking.mid(0, shown).join(", ");
        if (merge.Blocking.size() > shown)
            names += QString(" and %1 more").arg(merge.Blocking.size() - shown);
        *errorText = "The folder \"" + m_options.OutputFolder + "\" holds files the publication did not make "
                     "where it puts its own: " + names + ". Nothing was changed. Please move them away, or choose another "
                     "output folder.";
        return false;
    }
    TCommitPlan plan;
    plan.Output = m_options.OutputFolder;
    plan.Staging = m_staging;
    // What the publication replaces is moved aside, on the same file system,
    // and goes with the staging folder only once the publication is in place.
    plan.Replaced = merge.Replaced;
    plan.Made = merge.Made;
    plan.ListName = kPublicationListName;
    plan.ListText = TPublicationList::Text(m_options.BookTitle, merge.Listed);
    return CommitPublication(plan, m_hooks.Rename, errorText, &m_keepStaging);
}

bool TPublishPipeline::KeepEarlierCopy(const QString &relative)
{
    const QString earlier = m_options.OutputFolder + relative;
    const QFileInfo there(earlier);
    const bool folder = there.isDir() && !there.isSymLink();
    // Only what the earlier publication's list names is its own. Of a
    // folder, only what the list names inside it is kept: under a list of
    // an earlier version none, and the folder stays where it is as it is.
    if (!there.exists() || there.isSymLink() || !m_earlier.Covers(relative, folder))
        return true;
    const QString copy = m_staging + relative;
    RemoveEntry(copy);
    const auto made = [this](const QFileInfo &entry) {
        return m_earlier.Made(entry.filePath().mid(m_options.OutputFolder.size()), entry.isDir() && !entry.isSymLink());
    };
    QString reason;
    if (MakeFolderPath(QFileInfo(copy).path(), &reason) && LinkOrCopyEntry(earlier, copy, &reason, made))
        return true;
    RemoveEntry(copy);
    m_result.ErrorText = "The earlier publication's " + relative + " cannot be kept: " + reason;
    return false;
}

void TPublishPipeline::Discard()
{
    if (!m_staging.isEmpty() && !m_keepStaging)
        RemoveStagingFolder(m_staging);
    m_madeFolders.RemoveEmpty();
}
