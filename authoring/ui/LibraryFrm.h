// "Archive Library": the book library, a tree of titled links to other
// issues, kept in the settings file and written to data/issues.xml.
#pragma once

#include "book/LibraryIssues.h"
#include "ui/TreeEditorForm.h"

class TLibraryForm : public TTreeEditorForm
{
    Q_OBJECT

public:
    explicit TLibraryForm(QWidget *parent = nullptr);

    QString FSettingsFile;
    QString FIssuesFile;
    QPushButton *btnAddItem = nullptr, *btnInsertItem = nullptr, *btnAddSubitem = nullptr;
    QPushButton *btnEdit = nullptr, *btnDelete = nullptr, *btnShowSample = nullptr;

    void LoadIssues(const QString &settingsFile);
    std::vector<IssueRow> Issues() const;
    void btnShowSampleClick();
    void btnOKClick();  // checks, rewrites the settings sections and issues.xml, closes with OK
};

// The web address below which the sample rows link.
inline constexpr char SampleLibraryAddress[] = "http://www.example.com/issues";

// Edits the library; true when it ended with OK (both stores were written).
bool ShowLibraryEditor(const QString &SettingsFile, const QString &IssuesFile);
