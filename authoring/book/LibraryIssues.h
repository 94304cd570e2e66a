// The book library: a tree of titled links to other issues, stored in the
// settings file (section "Issues" and one section per row with children) and
// written for the player as data/issues.xml.
//
// Settings layout: section "Issues" holds the top-level rows as Note0,
// Note1, ...; a row's value is its title, or the title, the byte 01 and the
// URL when it has one. The children of a row are in the section named
// "Issues" followed by the values of its ancestors and its own value,
// without separators, again as Note0, Note1, ...
#pragma once

#include "book/TreeRowProblem.h"

#include <QString>

#include <vector>

class IniFile;

struct IssueRow
{
    QString Title;
    QString Url;
    std::vector<IssueRow> Children;

    friend bool operator==(const IssueRow &, const IssueRow &) = default;
};

// The stored value of a row, and a row from a stored value (split at the
// first byte 01, both parts trimmed).
QString IssueValue(const IssueRow &row);
IssueRow IssueFromValue(const QString &value);

// The stored library (a section met twice on one path is not read again).
std::vector<IssueRow> LoadIssues(const IniFile &settings);
// Removes the stored library: "Issues" and every section below it.
[[nodiscard]] bool EraseIssues(IniFile &settings);
// Erases the stored library and writes rows in its place, in one write.
[[nodiscard]] bool SaveIssues(IniFile &settings, const std::vector<IssueRow> &rows);

// The input check of OK: a top-level row without a title ("Please input
// Title!"); a title or URL holding "]", a line break or the byte 01, which
// the stored layout cannot hold; and two rows whose children's sections
// would have the same name (compared without regard to case, as the settings
// file compares them), which would mix their children.
TreeRowProblem ValidateIssues(const std::vector<IssueRow> &rows);

// data/issues.xml: root "issues", an "issue" element per row with "title" and
// "url", children nested, in list order.
[[nodiscard]] bool WriteIssuesXml(const std::vector<IssueRow> &rows, const QString &fileName,
                                  QString *errorText = nullptr);

// The sample library of Show Sample: 2008, 2009 and 2010, each with January
// to March, links below siteAddress.
std::vector<IssueRow> SampleIssues(const QString &siteAddress);
