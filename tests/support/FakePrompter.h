// A prompter for tests: records every message box and answers from queues.
#pragma once

#include "book/Prompter.h"

#include <QList>

struct ShownMessage
{
    QString text;
    QString caption;
    TMsgButtons buttons;
    TMsgIcon icon;
};

class FakePrompter : public Prompter
{
public:
    FakePrompter() { SetPrompter(this); }
    ~FakePrompter() override { SetPrompter(nullptr); }

    QList<ShownMessage> messages;
    QList<TMsgResult> answers;          // next answers; Ok/Yes when empty
    QList<QStringList> openAnswers;     // next open-dialog choices; cancel when empty
    QStringList saveAnswers;            // next save-dialog choices; cancel when empty
    QStringList saveStartPaths;         // where each save dialog opened
    QStringList folderAnswers;          // next folder choices; cancel when empty
    QStringList openStartFolders;       // where each open dialog opened
    QStringList folderStartFolders;     // where each folder dialog opened
    QList<QUrl> openedUrls;
    QList<QUrl> browserUrls;            // the ones opened in the web browser

    TMsgResult MessageBox(const QString &text, const QString &caption, TMsgButtons buttons, TMsgIcon icon) override
    {
        messages.append({text, caption, buttons, icon});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == TMsgButtons::Ok || buttons == TMsgButtons::OkCancel ? TMsgResult::Ok : TMsgResult::Yes;
    }
    QStringList OpenFiles(const QString &, const QString &folder, const QString &, bool) override
    {
        openStartFolders.append(folder);
        return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
    }
    QString SaveFile(const QString &, const QString &startPath, const QString &, const QString &) override
    {
        saveStartPaths.append(startPath);
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    QString BrowseFolder(const QString &, const QString &startFolder) override
    {
        folderStartFolders.append(startFolder);
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    bool OpenUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return true;
    }
    // Recorded in openedUrls too.
    bool OpenInBrowser(const QUrl &url) override
    {
        browserUrls.append(url);
        return OpenUrl(url);
    }
};
