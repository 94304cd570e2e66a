// A fresh temporary folder for each test, with helpers that write files into
// it and list a folder tree with its contents, for the folder-walk and
// archive tests.
#pragma once

#include "common/Formats.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Writes bytes as the file path, creating its folders.
inline void put(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteBytesFile(path, bytes));
}

// Relative paths of every file, folder ("sub/") and link ("name -> link")
// below root, files with their content ("a.txt=text"), sorted.
inline QStringList tree(const QString &root)
{
    QStringList out;
    const QDir base(root);
    std::function<void(const QString &)> walk = [&](const QString &folder) {
        for (const QFileInfo &e : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString rel = base.relativeFilePath(e.filePath());
            if (e.isSymLink())
                out << rel + " -> link";
            else if (e.isDir()) {
                out << rel + "/";
                walk(e.filePath());
            } else
                out << rel + "=" + QString::fromUtf8(ReadBytesFile(e.filePath()));
        }
    };
    walk(root);
    out.sort();
    return out;
}

class FolderTreeTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString p(const QString &rel) const { return dir.path() + "/" + rel; }
};
