// A book folder with a few media files and a project file beside it, for
// the tests of the page-object records.
#pragma once

#include "book/BookDocument.h"

#include "FakePrompter.h"
#include "common/Formats.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class BookFixture : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    BookDocument book;
    FakePrompter prompts;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        book.MoveTo(dir.filePath("Book.qlp"));  // the folder Book beside it
        for (const char *f : {"content/audios/song.mp3", "content/images/icon.png", "content/images/a.jpg",
                              "content/images/b.jpg", "content/images/gallerythumb-1.jpg", "content/videos/clip.mp4"})
            touch(book.ProjectFolder() + f);
    }
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QString bytes() const { return QString::fromUtf8(ReadBytesFile(book.ProjectFile())); }
    void put(const QByteArray &text) { ASSERT_TRUE(WriteBytesFile(book.ProjectFile(), text)); }
};
