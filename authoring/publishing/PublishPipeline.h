// The publishing pipeline: a book folder becomes a publication that any
// browser opens. It runs without a window: the caller gives the book, the
// output folder and the choices, the main window's document writers as a
// hook, the process launcher and the e-book exporter, and an IProgress for
// the step texts, the gauge and the cancel.
//
// The publication is made in a staging folder on the output folder's own
// file system (PublicationStaging.h) and moved into place only when every
// stage has run; what it replaces is removed only once it is complete, so a
// cancel or any failure leaves the output folder as it was. A run holds a
// lock on the output folder: a second run into it fails at once, with a
// message, and touches nothing. The output folder must be empty, missing,
// or an earlier publication of the same book (its list of what the pipeline
// made, PublicationList.h, names the book by its title); re-publishing
// replaces only what that list names, and puts the new files beside the
// user's own, in the publication's folders too (PublicationMerge.h). A
// user's file where the publication puts one of its own stops the run
// before anything is moved, and the error names it.
//
// Stages, in order: copy of the book folder, the data documents, the search
// pages (setting GenerateSEFiles), index.html, the MP4 videos prepared for
// streaming, the mobile images (else the mobile pages are removed), the
// offline archive and package, the e-books, then content/design/ and the
// authoring files of assets/ are removed (the web player's scripts there
// stay) and the Mac application folder is made. A part of the web book
// that fails (the data documents, index.html, the mobile images, the
// joined player scripts) stops the run: nothing is committed. A failed
// separate part (the search pages, an offline file, an e-book, the Mac
// application) does not stop the others; the result lists it, and the
// publication keeps the earlier publication's copy of it.
//
// The move into place is journalled (PublicationCommit.h): a run killed in
// the middle of it is finished or rolled back by the next run.
#pragma once

#include "common/MadeFolders.h"
#include "publishing/EbookExport.h"
#include "publishing/PublicationCopy.h"
#include "publishing/PublicationList.h"
#include "publishing/Streamprep.h"

#include <QString>
#include <QStringList>

#include <functional>

class IProgress;

struct TPublishOptions
{
    QString SourceFolder;   // the book folder
    QString OutputFolder;   // the publication folder
    QString BookTitle;
    QString SettingsFile;   // Settings keys: StartPageNumber, GenerateSEFiles, DownloadButton, ...
    QString IconFile;       // custom icon of the offline package, empty for none
    int Mode = 0;           // the command-line mode, passed through
    bool MakeExe = false;
    bool MakeMacApp = false;
    bool IncludeMobile = true;
    bool MakeEpub = false;
    bool MakeMobi = false;
    int PageCount = 0;
    QString ProgramFolder;  // empty: ProgramFolder()
    QString PlayerProgram;  // empty: the offline player beside the program
    QString WorkFolder;     // empty: RunFolder() + "quillora/offlinefolder/"
    int MobileThreads = 0;  // 0: one per usable core
};

struct TPublishHooks
{
    // Writes the book's data documents (sounds, hotlinks, videos, buttons,
    // bookinfo.xml) into outputFolder + "data/": the main window's writers.
    std::function<bool(const QString &outputFolder, QString *errorText)> WriteDataDocuments;
    TProcessLauncher Launch = RunProcessToEnd;
    IEbookExporter *Ebooks = nullptr;  // null: the e-books are reported as not made
    TRenameEntry Rename = RenameEntry;  // moves the publication into the output folder
};

enum class TPublishStage { Copy, Documents, SearchPages, IndexHtml, Videos, MobileImages, Offline, Ebooks, Finish };

struct TPublishResult
{
    bool Published = false;  // the publication is in the output folder
    bool Cancelled = false;
    QString ErrorText;       // why nothing was published
    QStringList Failures;    // parts of a made publication that failed
    QString OutputFolder;
    QString ZipFile;         // offline files really made, empty otherwise
    QString ExeFile;
    QString MacAppFolder;
    bool Succeeded() const { return Published && Failures.isEmpty(); }
};

class TPublishPipeline
{
public:
    TPublishPipeline(TPublishOptions options, TPublishHooks hooks, IProgress *progress);
    TPublishResult Run();

    // Called as each stage starts (tests cancel there).
    std::function<void(TPublishStage)> OnStage;

private:
    bool Stage(TPublishStage stage, const QString &text, int percent);
    bool Cancelled() const;
    // Lets the window run its events (a Cancel click), then whether to stop.
    bool PollCancel();
    bool CheckOutputPath(QString *errorText) const;
    bool CheckOutputContents(QString *errorText);
    void MakePublication();
    bool Commit(QString *errorText);
    // Puts the earlier publication's copy of relative (a file or folder,
    // with what the earlier publication made inside it) into the staging
    // folder in place of this run's, when the earlier publication's list
    // names it. False, with the result's error, when it cannot.
    bool KeepEarlierCopy(const QString &relative);
    void Discard();

    TPublishOptions m_options;
    TPublishHooks m_hooks;
    IProgress *m_progress;
    QString m_staging;
    TMadeFolders m_madeFolders;  // the output folder and its parents, when this run made them
    bool m_keepStaging = false;  // it holds what could not be put back
    TPublicationList m_earlier;  // what the earlier publication made
    TPublishResult m_result;
};
