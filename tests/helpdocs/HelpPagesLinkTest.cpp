// The shipped help pages and FAQ (as the build copies them into the program
// folder) are self-contained: every local link and anchor resolves, nothing
// is loaded from the network and no script runs.
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QString ReadPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QSet<QString> Anchors(const QString &html)
{
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    QSet<QString> ids;
    for (auto it = id.globalMatch(html); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

// The faults of one page's links: missing files, missing anchors, remote
// resources, scripts.
QStringList LinkFaults(const QString &pagePath)
{
    QStringList faults;
    const QString html = ReadPage(pagePath);
    if (html.isEmpty())
        return {"cannot read " + pagePath};
    if (html.contains(QStringLiteral("<script"), Qt::CaseInsensitive))
        faults << "a script in " + pagePath;
    static const QRegularExpression ref(QStringLiteral("<(\\w+)[^>]*\\s(href|src)=\"([^\"]*)\""));
    const QDir folder = QFileInfo(pagePath).dir();
    for (auto it = ref.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString tag = m.captured(1).toLower(), target = m.captured(3);
        const QUrl url(target);
        if (!url.scheme().isEmpty() || target.startsWith(QLatin1String("//"))) {
            // Only a link the reader follows may leave the folder; nothing is fetched.
            if (tag != QLatin1String("a") || url.scheme() == QLatin1String("javascript"))
                faults << pagePath + ": remote resource " + target;
            continue;
        }
        const QString file = url.path().isEmpty() ? pagePath : folder.absoluteFilePath(url.path());
        if (!QFileInfo(file).isFile()) {
            faults << pagePath + ": missing " + target;
            continue;
        }
        if (url.hasFragment() && !Anchors(ReadPage(file)).contains(url.fragment()))
            faults << pagePath + ": missing anchor " + target;
    }
    return faults;
}

TEST(HelpPages, EveryLocalLinkAndAnchorResolves)
{
    const QString shipped = testpaths::programFolder();
    QStringList pages{shipped + "faq.htm"};
    for (const QFileInfo &page : QDir(shipped + "help").entryInfoList({"*.html"}, QDir::Files))
        pages << page.absoluteFilePath();
    ASSERT_GE(pages.size(), 2) << "no help pages in " << shipped.toStdString();
    ASSERT_TRUE(pages.contains(shipped + "help/index.html"));
    for (const QString &page : pages)
        EXPECT_EQ(LinkFaults(page), QStringList());
}

// The checker itself: a page with each kind of fault reports each one.
TEST(HelpPages, CheckerFindsBrokenLinks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.path() + "/page.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<h1 id=\"top\">x</h1><a href=\"#top\">ok</a><a href=\"#gone\">1</a>"
               "<a href=\"other.html\">2</a><img src=\"https://example.com/x.png\">"
               "<a href=\"page.html#top\">ok</a><a href=\"https://example.com/\">ok</a><script></script>");
    page.close();
    const QString path = dir.path() + "/page.html";
    EXPECT_EQ(LinkFaults(path), QStringList({"a script in " + path, path + ": missing anchor #gone",
                                             path + ": missing other.html",
                                             path + ": remote resource https://example.com/x.png"}));
}

} // namespace
