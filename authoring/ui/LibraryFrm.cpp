/*
 * Edits the archive library as a two-column tree of titles and pages or addresses. Rows pass
 * between IssueRow records and tree texts through two recursive converters. Loading reads the
 * settings file. OK validates the rows, writes the settings file and then the issues XML, and
 * closes only if both writes succeed.
 */
#include "ui/LibraryFrm.h"

#include "book/Prompter.h"
#include "common/IniFile.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

namespace {

std::vector<TreeRowTexts> textsOf(const std::vector<IssueRow> &rows)
{
    std::vector<TreeRowTexts> out;
    for (const IssueRow &r : rows)
        out.push_back({{r.Title, r.Url}, textsOf(r.Children)});
    return out;
}

std::vector<IssueRow> issuesOf(const std::vector<TreeRowTexts> &rows)
{
    std::vector<IssueRow> out;
    for (const TreeRowTexts &r : rows)
        out.push_back({r.Cells.value(0), r.Cells.value(1), issuesOf(r.Children)});
    return out;
}

} // namespace

TLibraryForm::TLibraryForm(QWidget *parent) : TTreeEditorForm(QStringLiteral("TLibraryForm"), parent)
{
    setWindowTitle(QStringLiteral("Archive Library"));
    dxTreeList1->setColumnCount(2);
    dxTreeList1->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Page/URL")});
    dxTreeList1->setColumnWidth(0, 220);
    btnAddItem = SideButton(QStringLiteral("&Add Item"));
    btnInsertItem = SideButton(QStringLiteral("&Insert Item"));
    btnAddSubitem = SideButton(QStringLiteral("Add &Subitem"));
    btnEdit = SideButton(QStringLiteral("&Edit"));
    btnDelete = SideButton(QStringLiteral("&Delete"));
    btnShowSample = SideButton(QStringLiteral("&Show Sample"));
    LayOut();
    resize(600, 420);
    NewRowTexts = [] { return QStringList{QStringLiteral("New Item"), QStringLiteral("http://www.")}; };
    connect(btnAddItem, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(btnInsertItem, &QPushButton::clicked, this, [this] { InsertRow(); });
    connect(btnAddSubitem, &QPushButton::clicked, this, [this] { AddSubRow(); });
    connect(btnEdit, &QPushButton::clicked, this, &TLibraryForm::EditFocused);
    connect(btnDelete, &QPushButton::clicked, this, &TLibraryForm::DeleteFocused);
    connect(btnShowSample, &QPushButton::clicked, this, &TLibraryForm::btnShowSampleClick);
    connect(btnOK, &QPushButton::clicked, this, &TLibraryForm::btnOKClick);
}

void TLibraryForm::LoadIssues(const QString &settingsFile)
{
    // The global LoadIssues, not this member, reads the rows from the settings file.
    SetRows(textsOf(::LoadIssues(IniFile(settingsFile))));
}

std::vector<IssueRow> TLibraryForm::Issues() const
{
    return issuesOf(Rows());
}

void TLibraryForm::btnShowSampleClick()
{
    // This replaces the rows shown; nothing is written until OK.
    SetRows(textsOf(SampleIssues(QLatin1String(SampleLibraryAddress))));
}

void TLibraryForm::btnOKClick()
{
    const std::vector<IssueRow> rows = Issues();
    if (!Accepts(ValidateIssues(rows)))
        return;
    IniFile settings(FSettingsFile);
    // A failed step shows its reason and keeps the dialog open. When the XML write fails, the
    // settings file has already been rewritten.
    if (!SaveIssues(settings, rows)) {
        prompter().MessageBox(QStringLiteral("\"%1\" could not be written.").arg(FSettingsFile), windowTitle(),
                              TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    QString why;
    if (!WriteIssuesXml(rows, FIssuesFile, &why)) {
        prompter().MessageBox(why, windowTitle(), TMsgButtons::Ok, TMsgIcon::Error);
        return;
    }
    accept();
}

bool ShowLibraryEditor(const QString &SettingsFile, const QString &IssuesFile)
{
    TLibraryForm form(QApplication::activeWindow());
    form.FSettingsFile = SettingsFile;
    form.FIssuesFile = IssuesFile;
    // Both paths are set before the dialog runs because OK writes to them.
    form.LoadIssues(SettingsFile);
    return form.exec() == QDialog::Accepted;
}
