/*
 * Stores the library tree in an INI file, converts rows to and from stored values, checks rows
 * before a save and writes them as XML with tinyxml2. A row with children gets its own section,
 * named by joining the root name with the stored values along its path. Loading, erasing and
 * saving all walk these sections recursively from the root. Load and erase keep a set of
 * lower-cased section names already visited, so no section is walked twice. SaveIssues erases the
 * old tree before writing inside one BeginUpdate/EndUpdate pair.
 */
#include "book/LibraryIssues.h"

#include "book/XmlDocumentFile.h"
#include "common/IniFile.h"

#include <QSet>

#include <tinyxml2.h>

namespace {

const QString kRootSection = QStringLiteral("Issues");
// The separator between title and URL in a stored value; a title or URL holding it would split at
// the wrong place on loading.
const QChar kUrlMark = QChar(0x01);

// Keys are numbered from zero in list order, e.g. the third row is "Note2".
QString keyOf(int index) { return QStringLiteral("Note%1").arg(index); }

void loadChildren(const IniFile &settings, const QString &section, std::vector<IssueRow> &rows, QSet<QString> &seen)
{
    // Lower-cased because section names are compared without regard to case. An empty stored value
    // names the same section again, and without this check the walk would never end.
    if (seen.contains(section.toLower()))
        return;
    seen.insert(section.toLower());
    for (const QString &key : settings.ReadSection(section)) {
        const QString value = settings.ReadString(section, key, QString());
        IssueRow row = IssueFromValue(value);
        // Every row's child section is looked up, whether or not the row has children.
        loadChildren(settings, section + value, row.Children, seen);
        rows.push_back(std::move(row));
    }
}

void eraseSections(IniFile &settings, const QString &section, QSet<QString> &seen)
{
    if (seen.contains(section.toLower()))
        return;
    seen.insert(section.toLower());
    // Child section names are read from the parent's values, so the children go before their
    // parent's section is erased.
    for (const QString &key : settings.ReadSection(section))
        eraseSections(settings, section + settings.ReadString(section, key, QString()), seen);
    settings.EraseSection(section);
}

void saveChildren(IniFile &settings, const QString &section, const std::vector<IssueRow> &rows)
{
    QStringList lines;
    for (size_t i = 0; i < rows.size(); ++i)
        lines << keyOf(int(i)) + '=' + IssueValue(rows[i]);
    settings.WriteSection(section, lines);
    for (const IssueRow &row : rows)
        if (!row.Children.empty())
            saveChildren(settings, section + IssueValue(row), row.Children);
}

bool holdsBadCharacter(const QString &text)
{
    // "]" and line breaks cannot appear in a section name of the settings file.
    return text.contains(']') || text.contains('\r') || text.contains('\n') || text.contains(kUrlMark);
}

// Every row's section name (that of its children), depth first; the first
// row whose name another row has already, or a bad character, is the problem.
TreeRowProblem checkNames(const std::vector<IssueRow> &rows, const QString &section, std::vector<int> &path,
                          QSet<QString> &seen)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        path.push_back(int(i));
        const IssueRow &row = rows[i];
        // Column 0 is the title and column 1 the URL, as the problem reports them.
        for (int column : {0, 1}) {
            if (holdsBadCharacter(column == 0 ? row.Title : row.Url))
                return {path, column, QStringLiteral("Title and Page/URL cannot hold \"]\" or line breaks!")};
        }
        // A row without title and URL would store its subitems in its parent's section.
        if (IssueValue(row).isEmpty())
            return {path, 0, QStringLiteral("Please input Title!")};
        // e.g. under "Issues", row "News" without URL gives "IssuesNews", and its child "May"
        // gives "IssuesNewsMay".
        const QString name = section + IssueValue(row);
        // e.g. a top row "AB" and a child "B" of a top row "A" both give "IssuesAB", so their
        // children would share a section.
        if (seen.contains(name.toLower()))
            return {path, 0, QStringLiteral("\"%1\" is stored under the same name as another item, so their "
                                            "subitems would mix. Please change its Title or Page/URL!")
                                 .arg(row.Title)};
        seen.insert(name.toLower());
        // path holds the index at each level. On a problem it is returned as it stands; otherwise
        // the level is popped below.
        const TreeRowProblem inner = checkNames(row.Children, name, path, seen);
        if (inner.Found())
            return inner;
        path.pop_back();
    }
    return {};
}

void writeChildren(tinyxml2::XMLElement *parent, const std::vector<IssueRow> &rows)
{
    for (const IssueRow &row : rows) {
        tinyxml2::XMLElement *e = parent->InsertNewChildElement("issue");
        SetXmlAttribute(e, "title", row.Title);
        SetXmlAttribute(e, "url", row.Url);
        writeChildren(e, row.Children);
    }
}

} // namespace

QString IssueValue(const IssueRow &row)
{
    const QString title = row.Title.trimmed();
    const QString url = row.Url.trimmed();
    // Without a URL the value is the title alone and holds no mark.
    return url.isEmpty() ? title : title + kUrlMark + url;
}

IssueRow IssueFromValue(const QString &value)
{
    const int mark = value.indexOf(kUrlMark);
    // Without a mark the whole value becomes the title, untrimmed.
    if (mark < 0)
        return {value, QString(), {}};
    return {value.left(mark).trimmed(), value.mid(mark + 1).trimmed(), {}};
}

std::vector<IssueRow> LoadIssues(const IniFile &settings)
{
    std::vector<IssueRow> rows;
    QSet<QString> seen;
    loadChildren(settings, kRootSection, rows, seen);
    return rows;
}

bool EraseIssues(IniFile &settings)
{
    settings.BeginUpdate();
    QSet<QString> seen;
    eraseSections(settings, kRootSection, seen);
    return settings.EndUpdate();
}

bool SaveIssues(IniFile &settings, const std::vector<IssueRow> &rows)
{
    settings.BeginUpdate();
    QSet<QString> seen;
    eraseSections(settings, kRootSection, seen);
    if (!rows.empty())
        saveChildren(settings, kRootSection, rows);
    return settings.EndUpdate();
}

TreeRowProblem ValidateIssues(const std::vector<IssueRow> &rows)
{
    // Only top-level titles are checked here. Deeper rows with neither title nor URL are caught by
    // checkNames.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Title.isEmpty())
            return {{int(i)}, 0, QStringLiteral("Please input Title!")};
    std::vector<int> path;
    // Seeding with the root name keeps every child section distinct from the root section.
    QSet<QString> seen{kRootSection.toLower()};
    return checkNames(rows, kRootSection, path, seen);
}

bool WriteIssuesXml(const std::vector<IssueRow> &rows, const QString &fileName, QString *errorText)
{
    tinyxml2::XMLDocument document;
    writeChildren(StartXmlDocument(document, "issues"), rows);
    return SaveXmlDocument(document, fileName, errorText);
}

std::vector<IssueRow> SampleIssues(const QString &siteAddress)
{
    static const char *const months[] = {"January", "February", "March"};
    std::vector<IssueRow> rows;
    for (int year = 2008; year <= 2010; ++year) {
        // Each top row's URL is siteAddress, "/" and its number.
        IssueRow yearRow{QString::number(year), siteAddress + '/' + QString::number(year), {}};
        for (int m = 0; m < 3; ++m)
            yearRow.Children.push_back({QStringLiteral("%1 %2").arg(QLatin1String(months[m])).arg(year),
                                        QStringLiteral("%1/%2-%3").arg(yearRow.Url).arg(year).arg(m + 1, 2, 10,
                                                                                               QChar('0')),
                                        {}});
        rows.push_back(std::move(yearRow));
    }
    return rows;
}
