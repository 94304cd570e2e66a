// INI files with the behaviour of the Windows profile functions: sections and
// keys match without regard to case, the first match wins, values read back
// at most 2,047 characters, no escaping, lines written with CR LF, UTF-8 text.
// Like the classic TIniFile, every call reads the file anew and every write
// saves it at once, so several objects on one path never disagree. Runs side
// by side share files: a write goes into the file as it is on disk at that
// moment, under a lock on the file, and replaces it as a whole; it changes
// only what it writes, so no run loses what another wrote.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // ReadString without the 2,047-character cut, for values that may be
    // longer (Base64 texts); everything else reads as ReadString does.
    QString ReadLongString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;

    // Writers return false when the file cannot be written.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value); // "1" / "0"
    bool WriteFloat(const QString &section, const QString &key, double value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;        // key names in file order
    QStringList ReadSectionValues(const QString &section) const;  // "key=value" lines
    bool EraseSection(const QString &section);
    // Like WritePrivateProfileSection: the section's entries become the given
    // "key=value" lines (a new section is added at the end), in one write.
    bool WriteSection(const QString &section, const QStringList &keyValueLines);
    bool DeleteKey(const QString &section, const QString &key);

    // The integer reading of ReadInteger for a value already read: decimal,
    // "0x" or "$" hexadecimal; the default for empty or other text.
    static int ParseInteger(const QString &text, int defaultValue);
    // The bytes of an INI text without the sections whose names drop()
    // accepts; every other byte (comments, line ends, a byte order mark)
    // stays as it was.
    static QByteArray WithoutSections(const QByteArray &text, const std::function<bool(const QString &name)> &drop);
    // The bytes of an INI text without the entries of section whose key is
    // one of keys (matched without regard to case); every other byte stays.
    static QByteArray WithoutKeys(const QByteArray &text, const QString &section, const QStringList &keys);

    // Many edits in one write: from BeginUpdate on, readers and writers work
    // on the file's lines in memory, and the EndUpdate that matches the first
    // BeginUpdate writes the edits into the file as it is then (false when
    // that fails; true when nothing changed). An IniFile destroyed inside an
    // update drops its edits.
    void BeginUpdate();
    bool EndUpdate();

    // An edit that writes from what it reads (a list that gains an entry):
    // edit runs with the file locked, and its reads and writes on this
    // object see the file as it is on disk then; they are saved in one
    // write. Inside an update, edit simply runs. edit must not write the
    // file through another object. False when the write fails.
    bool Change(const std::function<void()> &edit);

    // Longest value the readers hand back, as the 2,048-character buffer allows.
    static constexpr int MaxValueLength = 2047;

private:
    using Edit = std::function<void(QStringList &lines)>;

    QStringList load() const;
    // Applies edit to the lines of an update (and keeps it for its end), or
    // to the file at once.
    bool apply(const Edit &edit);

    QString m_fileName;
    std::optional<QStringList> m_pending;  // the lines while an update runs
    std::vector<Edit> m_edits;             // the update's edits, in order
    int m_updateDepth = 0;
};
