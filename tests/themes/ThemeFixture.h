// A temporary program folder and user folder with a small shipped theme
// catalogue (Default, Light, Classic), each theme a theme.xml and pictures.
#pragma once

#include "FolderListing.h"
#include "book/ThemeCatalogue.h"
#include "common/Formats.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// Builds theme.xml text with fixed colours, background and position. leftmenu replaces the side
// menu's content, so tests can put in their own icon elements. The "<!-- kept -->" comment lets
// tests see that untouched parts of the document survive a rewrite.
inline QByteArray ThemeXmlText(const QByteArray &name, const QByteArray &leftmenu = "<toc icon=\"toc.png\"/>")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<bookinfo themeName=\"" + name + "\" bgColor=\"#102030\" windowColor=\"#405060\" bgImage=\"bg.png\""
           " bgPosition=\"center\">\n"
           "  <!-- kept -->\n"
           "  <leftmenu showTabBackground=\"true\">" + leftmenu + "</leftmenu>\n"
           "  <bottommenu iconSameSize=\"false\">\n"
           "    <zoom icon=\"zoom.png\" dicon=\"zoomout.png\"/>\n"
           "    <prevpage icon=\"prevpage.png\"/>\n"
           "  </bottommenu>\n"
           "</bookinfo>\n";
}

// Each test gets a new QTemporaryDir holding program images, user images and an outside folder.
// Tests check outside to see whether any write escaped a theme folder.
class ThemeFixture : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ThemeRoots roots;
    QString outside;

    void SetUp() override
    {
        roots = {dir.path() + "/program/images/", dir.path() + "/user/images/"};
        outside = dir.path() + "/outside/";
        QDir().mkpath(outside);
        for (const char *name : {"Default", "Light", "Classic"})
            makeTheme(roots.ProgramImages + "theme/" + QString(name).toLower() + "/", name);
        // The catalogue uses CRLF line ends and spells Light's path with a backslash, so both
        // separators are read. The shipped entries carry no EnableChange key.
        put(roots.ProgramImages + "theme/theme.ini", "[Themes]\r\nCount=3\r\n"
                                                     "[Theme0]\r\nName=Default\r\nPath=theme/default\r\n"
                                                     "[Theme1]\r\nName=Light\r\nPath=theme\\light\r\n"
                                                     "[Theme2]\r\nName=Classic\r\nPath=theme/classic\r\n");
    }

    // A failed ASSERT here returns only from put, but gtest still records the fatal failure
    // against the test.
    static void put(const QString &path, const QByteArray &bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(WriteBytesFile(path, bytes));
    }
    static void makeTheme(const QString &folder, const QByteArray &name)
    {
        put(folder + "theme.xml", ThemeXmlText(name));
        for (const char *file : {"bg.png", "toc.png", "zoom.png", "zoomout.png", "prevpage.png"})
            put(folder + file, name + ":" + file);
    }
    QString catalogue() const { return ThemeCatalogueFile(roots); }
    QString entry(int index, const char *key) const
    {
        return IniFile(catalogue()).ReadString(QStringLiteral("Theme%1").arg(index), key, "<none>");
    }
    // Returns -1 when the catalogue or its Count is missing.
    int count() const { return IniFile(catalogue()).ReadInteger("Themes", "Count", -1); }
    QString userTheme(const QString &relative) const { return roots.UserImages + relative; }
};
