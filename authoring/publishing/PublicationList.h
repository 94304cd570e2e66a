// The list of what a publication made, at the top of its output folder: the
// book's identity, then every file and folder the publication put there
// (folders with a trailing "/"). A re-publish sets aside only what the list
// names, so that the user's own files stay, inside the publication's
// folders too. Lists of earlier versions name only the top-level entries.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

inline constexpr const char *kPublicationListName = ".quillora-publication";

class TPublicationList
{
public:
    // The list in folder when it names the book bookTitle (or, in a list of
    // an earlier version, its book folder sourceFolder) and is a plain file
    // of this user's; IsPublication() false otherwise.
    static TPublicationList Read(const QString &folder, const QString &bookTitle, const QString &sourceFolder);

    // The list of a publication of bookTitle that holds paths (relative,
    // folders ending in "/").
    static QByteArray Text(const QString &bookTitle, const QStringList &paths);

    bool IsPublication() const { return m_isPublication; }

    // Whether the publication made the file or folder at relative. A list of
    // an earlier version names only the top-level entries: what lies below
    // them may as well be the user's.
    bool Made(const QString &relative, bool folder) const;

    // Whether the entry at relative may give way to the new publication's
    // entry of the same path: what the publication made, and under an
    // earlier version's list anything below the entries it names, which is
    // all that such a list tells of them.
    bool Covers(const QString &relative, bool folder) const;

    // Whether the list names anything inside the folder relative.
    bool MadeInside(const QString &relative) const;

private:
    bool m_isPublication = false;
    bool m_topOnly = false;
    QSet<QString> m_paths;
    QSet<QString> m_holding;  // the folders that hold a named path
};
