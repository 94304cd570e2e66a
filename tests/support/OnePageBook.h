// A book folder of the program's template with one white page picture, and
// the publish options that publish it below a test's folder.
#pragma once

#include "TestPaths.h"
#include "common/Folders.h"
#include "publishing/PublishPipeline.h"

#include <QImage>

// Makes root/book/ and returns the options (output root/out/, work root/work/);
// a book that cannot be made fails the test.
inline TPublishOptions OnePageBookOptions(const QString &root, const QString &title)
{
    const QString source = root + "/book/";
    EXPECT_TRUE(CopyFolder(testpaths::programFolder() + "template", source));
    QImage page(40, 60, QImage::Format_RGB32);
    page.fill(Qt::white);
    EXPECT_TRUE(page.save(source + "content/design/page1.jpg", "JPEG"));
    TPublishOptions options;
    options.SourceFolder = source;
    options.OutputFolder = root + "/out/";
    options.BookTitle = title;
    options.SettingsFile = root + "/book.qlp";
    options.PageCount = 1;
    options.ProgramFolder = testpaths::programFolder();
    options.WorkFolder = root + "/work/";
    return options;
}
