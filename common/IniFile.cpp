#include "common/IniFile.h"

#include "common/Formats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file as lines, without their line ends. A missing file is empty.
QStringList readLines(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = f.readAll();
    if (data.startsWith(Utf8Bom()))
        data.remove(0, Utf8Bom().size());
    QStringList lines = QString::fromUtf8(data).split('\n');
    for (QString &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A text as one line of the file: a line break inside a value would end the
// entry there and let the rest of the text read as keys and sections (a
// memo holding "[Options]"). Each break (CR LF, CR or LF) becomes a space.
QString oneLine(QString text)
{
    if (text.contains('\r') || text.contains('\n'))
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\r', ' ').replace('\n', ' ');
    return text;
}

bool writeLines(const QString &fileName, const QStringList &lines)
{
    if (!QFileInfo(fileName).absoluteDir().exists())
        return false;
    return WriteBytesFile(fileName, JoinCrLf(lines));
}

// An exclusive lock (flock) on the file for as long as the object lives,
// for one reading and writing of it. The file is replaced as a whole by each
// writer, so the lock taken on a file that was replaced meanwhile is taken
// again on the new one, for as often as that happens: each time, another
// writer has finished. Where the file cannot be opened or locked, nothing
// is held (the write then fails or goes unguarded).
class SettingsFileLock
{
public:
    explicit SettingsFileLock(const QString &fileName)
    {
        if (!QFileInfo(fileName).absoluteDir().exists())
            return;
        const QByteArray path = QFile::encodeName(fileName);
        for (;;) {
            // Non-blocking: a named pipe in the file's place must not hold the run.
            m_fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
            if (m_fd < 0)
                return;
            int locked;
            do
                locked = ::flock(m_fd, LOCK_EX);
            while (locked != 0 && errno == EINTR);
            struct stat held, named;
            if (locked != 0 || (::fstat(m_fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
                                held.st_dev == named.st_dev && held.st_ino == named.st_ino))
                return;
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~SettingsFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SettingsFileLock(const SettingsFileLock &) = delete;
    SettingsFileLock &operator=(const SettingsFileLock &) = delete;

private:
    int m_fd = -1;
};

// "[Name]" -> "Name" (the text up to the first "]", trimmed); false when the
// line is not a section header.
bool sectionName(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith('['))
        return false;
    int close = t.indexOf(']');
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

bool isComment(const QString &trimmed) { return trimmed.startsWith(';'); }

// Splits "key=value"; lines without "=" are no entries.
bool splitEntry(const QString &line, QString *key, QString *value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || isComment(t))
        return false;
    int eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first header line of the section, or -1.
int findSection(const QStringList &lines, const QString &section)
{
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (sectionName(lines[i], &name) && sameName(name, section))
            return i;
    }
    return -1;
}

// One past the last line that belongs to the section starting at header.
int sectionEnd(const QStringList &lines, int header)
{
    int i = header + 1;
    QString name;
    while (i < lines.size() && !sectionName(lines[i], &name))
        ++i;
    return i;
}

// Line index of the first entry of key in the section, or -1; *value gets
// its value as written.
int findEntry(const QStringList &lines, const QString &section, const QString &key, QString *value = nullptr)
{
    const int header = findSection(lines, section);
    if (header < 0)
        return -1;
    const int end = sectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        if (splitEntry(lines[i], &k, &v) && sameName(k, key)) {
            if (value)
                *value = v;
            return i;
        }
    }
    return -1;
}

// Like GetPrivateProfileString, one pair of matching quotes around a value is dropped.
QString unquote(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == '"' || first == '\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

namespace {

// The bytes of text whose lines keep() accepts; it gets the name of the
// section the line is in (empty before the first header), the line without
// its line end, and whether the line is a section header.
QByteArray keptLines(const QByteArray &text,
                     const std::function<bool(const QString &section, const QString &line, bool header)> &keep)
{
    QByteArray out;
    QString section;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        const QByteArray line = text.mid(start, end - start);
        QString decoded = QString::fromUtf8(line);
        if (start == 0 && decoded.startsWith(QChar(0xFEFF)))
            decoded.remove(0, 1);
        while (decoded.endsWith('\n') || decoded.endsWith('\r'))
            decoded.chop(1);
        QString name;
        const bool header = sectionName(decoded, &name);
        if (header)
            section = name;
        if (keep(section, decoded, header))
            out += line;
        start = end;
    }
    return out;
}

} // namespace

QByteArray IniFile::WithoutSections(const QByteArray &text, const std::function<bool(const QString &name)> &drop)
{
    return keptLines(text, [&drop](const QString &section, const QString &, bool) {
        return section.isEmpty() || !drop(section);
    });
}

QByteArray IniFile::WithoutKeys(const QByteArray &text, const QString &section, const QStringList &keys)
{
    return keptLines(text, [&](const QString &in, const QString &line, bool header) {
        QString key, value;
        return header || !sameName(in, section) || !splitEntry(line, &key, &value)
               || !keys.contains(key, Qt::CaseInsensitive);
    });
}

QStringList IniFile::load() const
{
    return m_pending ? *m_pending : readLines(m_fileName);
}

bool IniFile::apply(const Edit &edit)
{
    if (!m_pending)
        return Change([this, &edit] { apply(edit); });
    edit(*m_pending);
    m_edits.push_back(edit);
    return true;
}

bool IniFile::Change(const std::function<void()> &edit)
{
    if (m_pending) {
        edit();
        return true;
    }
    // Runs side by side share the file: each writes its own edits into what
    // is on disk now, one run at a time, and replaces the file as a whole.
    const SettingsFileLock lock(m_fileName);
    m_pending = readLines(m_fileName);
    m_edits.clear();
    ++m_updateDepth;
    edit();
    --m_updateDepth;
    const QStringList lines = std::move(*m_pending);
    m_pending.reset();
    const bool changed = !m_edits.empty();
    m_edits.clear();
    return !changed || writeLines(m_fileName, lines);
}

void IniFile::BeginUpdate()
{
    if (m_updateDepth++ == 0) {
        m_pending = readLines(m_fileName);
        m_edits.clear();
    }
}

bool IniFile::EndUpdate()
{
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return true;
    m_pending.reset();
    const std::vector<Edit> edits = std::move(m_edits);
    m_edits.clear();
    if (edits.empty())
        return true;
    // Only this update's own edits go into the file as it is now: what
    // another run wrote since BeginUpdate stays.
    return Change([this, &edits] {
        for (const Edit &edit : edits)
            apply(edit);
    });
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return ReadLongString(section, key, defaultValue).left(MaxValueLength);
}

QString IniFile::ReadLongString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QString value;
    if (findEntry(load(), section, key, &value) < 0)
        return defaultValue;
    return unquote(value);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    return ParseInteger(ReadString(section, key, QString()), defaultValue);
}

int IniFile::ParseInteger(const QString &s, int defaultValue)
{
    if (s.isEmpty())
        return defaultValue;
    bool ok = false;
    int v;
    if (s.startsWith("0x", Qt::CaseInsensitive))
        v = s.mid(2).toInt(&ok, 16);
    else if (s.startsWith('$'))
        v = s.mid(1).toInt(&ok, 16);
    else
        v = s.toInt(&ok, 10);
    return ok ? v : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    QString s = ReadString(section, key, QString());
    if (s.isEmpty())
        return defaultValue;
    return StrToFloatDef(s, defaultValue);
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    return apply([section, key, value](QStringList &lines) {
        const QString entry = oneLine(key + "=" + value);
        int header = findSection(lines, section);
        if (header < 0) {
            lines << "[" + section + "]" << entry;
            return;
        }
        int end = sectionEnd(lines, header);
        int lastEntry = header;
        for (int i = header + 1; i < end; ++i) {
            QString k, v;
            if (splitEntry(lines[i], &k, &v) && sameName(k, key)) {
                lines[i] = k + "=" + oneLine(value);
                return;
            }
            if (!lines[i].trimmed().isEmpty())
                lastEntry = i;
        }
        // New keys go after the section's last non-blank line, before blank lines.
        lines.insert(lastEntry + 1, entry);
    });
}

bool IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    return WriteString(section, key, FloatToStr(value));
}

bool IniFile::SectionExists(const QString &section) const
{
    return findSection(load(), section) >= 0;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return findEntry(load(), section, key) >= 0;
}

QStringList IniFile::ReadSections() const
{
    QStringList result;
    for (const QString &l : load()) {
        QString name;
        if (sectionName(l, &name))
            result << name;
    }
    return result;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList result;
    for (const QString &line : ReadSectionValues(section))
        result << line.left(line.indexOf('='));
    return result;
}

QStringList IniFile::ReadSectionValues(const QString &section) const
{
    const QStringList lines = load();
    QStringList result;
    int header = findSection(lines, section);
    if (header < 0)
        return result;
    int end = sectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        QString k, v;
        if (splitEntry(lines[i], &k, &v))
            result << k + "=" + unquote(v).left(MaxValueLength);
    }
    return result;
}

bool IniFile::EraseSection(const QString &section)
{
    if (!SectionExists(section))
        return true;
    return apply([section](QStringList &lines) {
        for (int header = findSection(lines, section); header >= 0; header = findSection(lines, section))
            lines.erase(lines.begin() + header, lines.begin() + sectionEnd(lines, header));
    });
}

bool IniFile::WriteSection(const QString &section, const QStringList &entries)
{
    QStringList keyValueLines;
    for (const QString &entry : entries)
        keyValueLines << oneLine(entry);
    return apply([section, keyValueLines](QStringList &lines) {
        int header = findSection(lines, section);
        if (header < 0) {
            lines << "[" + section + "]" << keyValueLines;
            return;
        }
        // The old entries go; blank lines that close the section stay.
        int end = sectionEnd(lines, header);
        while (end > header + 1 && lines[end - 1].trimmed().isEmpty())
            --end;
        lines.erase(lines.begin() + header + 1, lines.begin() + end);
        for (int i = 0; i < keyValueLines.size(); ++i)
            lines.insert(header + 1 + i, keyValueLines[i]);
    });
}

bool IniFile::DeleteKey(const QString &section, const QString &key)
{
    if (!ValueExists(section, key))
        return true;
    return apply([section, key](QStringList &lines) {
        const int entry = findEntry(lines, section, key);
        if (entry >= 0)
            lines.removeAt(entry);
    });
}
