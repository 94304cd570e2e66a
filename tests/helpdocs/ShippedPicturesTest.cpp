// Every picture the programs name in their sources is shipped in the
// program folder that the build makes: a name the code uses and the folder
// lacks shows as a blank icon to the user.
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Names in string literals that end in a picture extension, with the
// source file that names each ("images/music32.ico", "logo48.ico").
QMap<QString, QString> PictureNamesInSources()
{
    static const QRegularExpression literal(QStringLiteral("\"([A-Za-z0-9_./-]+\\.(?:ico|bmp|png|jpg|jpeg|gif))\""));
    QMap<QString, QString> names;
    for (const char *folder : {"authoring", "common", "player"}) {
        QDirIterator it(testpaths::sourceDir() + "/" + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile source(it.next());
            if (!source.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(source.readAll());
            for (auto m = literal.globalMatch(text); m.hasNext();) {
                const QString name = m.next().captured(1);
                // Made or chosen at run time, not shipped: names of book
                // files, user files and temporary files.
                if (name.startsWith('/') || name.startsWith('.') || name.contains("XXXXXX") ||
                    name == "offlineicon.ico" || name.startsWith("my"))
                    continue;
                names.insert(name, QFileInfo(source.fileName()).fileName());
            }
        }
    }
    return names;
}

// A name with a folder is a path in the program folder or in the book
// template; a bare name is one of the interface pictures.
bool Shipped(const QString &name)
{
    const QString program = testpaths::programFolder();
    const QStringList places = name.contains('/')
                                   ? QStringList{program + name, program + "template/" + name}
                                   : QStringList{program + "images/" + name, program + "images/ui/" + name};
    for (const QString &place : places)
        if (QFileInfo(place).isFile() && QFileInfo(place).size() > 0)
            return true;
    return false;
}

TEST(ShippedPictures, EveryPictureTheCodeNamesIsInTheProgramFolder)
{
    const QMap<QString, QString> names = PictureNamesInSources();
    // The walk finds the names it must: the page-sound icon among them.
    ASSERT_TRUE(names.contains("images/music32.ico"));
    ASSERT_TRUE(names.contains("logo48.ico"));
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        EXPECT_TRUE(Shipped(it.key())) << it.key().toStdString() << " (named in " << it.value().toStdString()
                                       << ") is not in " << testpaths::programFolder().toStdString();
}

} // namespace
