// The channel on which importers and their render jobs say which pages they
// made. Whoever counts the pages (the import completion) connects to it
// queued, so a report is counted after the reporter's step has returned to
// the event loop, whichever thread it came from.
#pragma once

#include <QObject>

class TPageReports : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Safe from any thread.
    void Report(int before, int last) { emit pagesRendered(before, last); }

signals:
    // The pages after `before` up to `last` (book page numbers) were made:
    // a picture reports (0, 1), a render job (its first index, the index
    // after its last page made), direct rendering (0, pages made).
    void pagesRendered(int before, int last);
};
