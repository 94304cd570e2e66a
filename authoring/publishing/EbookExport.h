// The e-book hand-off: the publication's e-books are written by the export
// library libtomeforge.so, loaded for each export with QLibrary and called
// through its C interface (ebookexport/tomeforge.h) with UTF-8 paths and a
// progress callback. A failed export gives the library's own failure text.
#pragma once

#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <utility>

class IEbookExporter
{
public:
    virtual ~IEbookExporter() = default;
    // step is called once per export step (the gauge advances by one).
    // epubName: the text-based EPUB; the fixed-layout one gets "_Fixed.epub".
    // False with the failures' texts when either export failed.
    virtual bool ExportEpub(const QString &bookFolder, const QString &epubName, const std::function<void()> &step,
                            QString *errorText) = 0;
    // mobiName: the text-based MOBI; the fixed-layout one gets "_Fixed.mobi".
    virtual bool ExportMobi(const QString &bookFolder, const QString &mobiName, const std::function<void()> &step,
                            QString *errorText) = 0;
    // Asked while an export waits for an outside converter; true ends the
    // converter and fails the export as cancelled.
    virtual void SetCancelCheck(std::function<bool()> cancelled) { (void)cancelled; }
};

// "<folder>/<name>_Fixed.epub" for "<folder>/<name>.epub" (and likewise .mobi).
QString FixedLayoutName(const QString &fileName);

class TTomeforgeExporter : public IEbookExporter
{
public:
    // libraryFile: libtomeforge.so; programFolder holds epubTemplate/ and
    // mobiTemplate/; sourcePdf: the PDF of the text-based e-books (empty for
    // a book without one: those e-books then fail saying so).
    // The outside converters of all its exports share one time limit,
    // counted from the first export: a converter still running when it is
    // spent is ended, and a MOBI export that would start one after it is
    // not started; either fails saying so.
    TTomeforgeExporter(QString libraryFile, QString programFolder, QString sourcePdf,
                       int converterTimeLimitSeconds = kEbookConverterTimeLimit);
    static constexpr int kEbookConverterTimeLimit = 600;
    bool ExportEpub(const QString &bookFolder, const QString &epubName, const std::function<void()> &step,
                    QString *errorText) override;
    bool ExportMobi(const QString &bookFolder, const QString &mobiName, const std::function<void()> &step,
                    QString *errorText) override;
    void SetCancelCheck(std::function<bool()> cancelled) override { m_cancelled = std::move(cancelled); }

private:
    bool Export(bool epub, const QString &bookFolder, const QString &outputName, const std::function<void()> &step,
                QString *errorText);
    QString m_libraryFile;
    QString m_programFolder;
    QString m_sourcePdf;
    std::function<bool()> m_cancelled;
    int m_timeLimitSeconds;
    QDeadlineTimer m_timeLeft{QDeadlineTimer::Forever};
    bool m_timeStarted = false;
};

// The library beside the program: ProgramFileFolder() + "libtomeforge.so".
QString TomeforgeLibraryFile();
