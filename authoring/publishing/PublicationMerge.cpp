#include "publishing/PublicationMerge.h"

#include "common/AppPaths.h"
#include "publishing/PublicationStaging.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

QMap<QString, QFileInfo> Entries(const QString &folder)
{
    QMap<QString, QFileInfo> entries;
    const QFileInfoList all =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : all)
        entries.insert(entry.fileName(), entry);
    return entries;
}

bool IsFolder(const QFileInfo &entry)
{
    return entry.isDir() && !entry.isSymLink();
}

class Planner
{
public:
    Planner(const QString &output, const QString &staging, const TPublicationList &earlier)
        : m_output(IncludeTrailingSlash(output)), m_staging(IncludeTrailingSlash(staging)), m_earlier(earlier)
    {
    }

    // Plans the entries of the folder relative ("" for the top, else ending in "/").
    void Folder(const QString &relative)
    {
        QMap<QString, QFileInfo> there = Entries(m_output + relative);
        if (relative.isEmpty())
            for (const QString &name : there.keys())
                if (name == kPublicationListName || IsStagingFolderName(name))
                    there.remove(name);
        const QMap<QString, QFileInfo> made = Entries(m_staging + relative);
        QStringList names = there.keys() + made.keys();
        names.removeDuplicates();
        names.sort();
        for (const QString &name : std::as_const(names)) {
            const QString path = relative + name;
            const bool isMade = made.contains(name);
            if (!there.contains(name)) {
                MoveIn(path);
            } else if (EarlierWhole(path, there[name]) || (isMade && WrittenOver(path, there[name]))) {
                plan.Replaced << path;
                if (isMade)
                    MoveIn(path);
            } else if (IsFolder(there[name]) && isMade && IsFolder(made[name])) {
                // Holds the user's files: the new entries go in beside them.
                if (m_earlier.Covers(path, true))
                    plan.Listed << path + "/";
                Folder(path + "/");
            } else if (IsFolder(there[name]) && !isMade) {
                if (m_earlier.MadeInside(path))
                    Folder(path + "/");
            } else if (isMade) {
                const int before = int(plan.Blocking.size());
                UsersEntries(path, there[name]);
                if (plan.Blocking.size() == before)
                    plan.Blocking << path;
            }
        }
    }

    TMergePlan plan;

private:
    // Whether the earlier publication made the entry and all it holds.
    bool EarlierWhole(const QString &path, const QFileInfo &entry) const
    {
        if (entry.isSymLink())
            return false;  // the publication never makes links
        if (!IsFolder(entry))
            return m_earlier.Made(path, false);
        if (!m_earlier.Made(path, true))
            return false;
        const QMap<QString, QFileInfo> inside = Entries(entry.filePath());
        for (auto it = inside.cbegin(); it != inside.cend(); ++it)
            if (!EarlierWhole(path + "/" + it.key(), it.value()))
                return false;
        return true;
    }

    // Whether a file at path gives way to the new publication's entry of the
    // same path. Under a list of an earlier version, which names only the
    // top-level entries, that is all that goes of what lies below them.
    bool WrittenOver(const QString &path, const QFileInfo &entry) const
    {
        return !entry.isSymLink() && entry.isFile() && m_earlier.Covers(path, false);
    }

    void MoveIn(const QString &path)
    {
        plan.Made << path;
        ListMade(path, QFileInfo(m_staging + path));
    }

    void ListMade(const QString &path, const QFileInfo &entry)
    {
        if (!IsFolder(entry)) {
            plan.Listed << path;
            return;
        }
        plan.Listed << path + "/";
        const QMap<QString, QFileInfo> inside = Entries(entry.filePath());
        for (auto it = inside.cbegin(); it != inside.cend(); ++it)
            ListMade(path + "/" + it.key(), it.value());
    }

    // The entries at or below path that the earlier publication did not make.
    void UsersEntries(const QString &path, const QFileInfo &entry)
    {
        if (!IsFolder(entry)) {
            if (entry.isSymLink() || !m_earlier.Made(path, false))
                plan.Blocking << path;
            return;
        }
        const QMap<QString, QFileInfo> inside = Entries(entry.filePath());
        for (auto it = inside.cbegin(); it != inside.cend(); ++it)
            UsersEntries(path + "/" + it.key(), it.value());
    }

    QString m_output;
    QString m_staging;
    const TPublicationList &m_earlier;
};

} // namespace

TMergePlan PlanPublicationMerge(const QString &output, const QString &staging, const TPublicationList &earlier)
{
    Planner planner(output, staging, earlier);
    planner.Folder(QString());
    planner.plan.Listed.sort();
    return std::move(planner.plan);
}
