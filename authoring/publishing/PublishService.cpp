/*
 * Builds and runs one publication. pages.xml goes into the book's data folder before the options
 * are made. The caller's WorkFolder and SourcePdf replace the defaults. request.Run then gets the
 * options together with hooks for the e-book exporter and the data documents.
 */
#include "publishing/PublishService.h"

#include "book/BookState.h"
#include "book/ImportSettings.h"
#include "book/PagesXml.h"
#include "common/AppPaths.h"
#include "publishing/EbookExport.h"
#include "publishing/PublishRequest.h"
#include "publishing/PublishedDocuments.h"

bool PublishBook(const TPublishServiceRequest &request, TPublishResult *result, QString *errorText)
{
    const BookState &book = *request.Book;
    const QString settingsFile = ImportSettingsFile(book);
    // Written before the choices are checked, so pages.xml is refreshed even when
    // PublishOptionsFromChoices refuses them.
    WritePagesXml(book, settingsFile, book.DataFolder() + "pages.xml");

    TPublishOptions options;
    if (!PublishOptionsFromChoices(book, request.BookName, request.OutputFolder, request.Choices,
                                   request.CommandLineMode, &options, errorText))
        return false;
    if (!request.WorkFolder.isEmpty())
        options.WorkFolder = request.WorkFolder;

    QString sourcePdf;
    if (request.SourcePdf)
        sourcePdf = *request.SourcePdf;
    else
        LoadLastSourceFileName(settingsFile, sourcePdf);
    TTomeforgeExporter ebooks(TomeforgeLibraryFile(), ProgramFolder(), sourcePdf);
    TPublishHooks hooks;
    hooks.Ebooks = &ebooks;
    const BookConfigContext context = request.BookConfig;
    const int pageWidth = request.PageWidth;
    // The lambda keeps book by reference and copies context and pageWidth, so book must outlive
    // the run. hooks.Ebooks likewise points at the local exporter, which lives only while
    // request.Run executes here.
    hooks.WriteDataDocuments = [&book, context, pageWidth](const QString &out, QString *error) {
        return WritePublishedDocuments(book, context, pageWidth, out, error);
    };
    *result = request.Run(options, hooks);
    return true;
}
