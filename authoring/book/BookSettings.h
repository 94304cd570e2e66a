// A book's settings without the dialog: the "Settings" section and the
// banner sections of a settings file, with load, save, settings templates
// (".qzt") and the defaults, all walking the key table of BookSettingsKeys.
#pragma once

#include "book/BookSettingsKeys.h"

#include <QHash>
#include <QList>
#include <QString>

class IniFile;

// One banner: a section "TopBanner<n>" / "RightBanner<n>". The numbers are
// kept as text, as the banner sections store them.
struct BannerRow
{
    QString ImageFile;
    QString URL;
    QString Duration = QStringLiteral("5");  // seconds in slideshow mode
    QString Width = QStringLiteral("0");
    QString Height = QStringLiteral("0");

    bool operator==(const BannerRow &) const = default;
};

class BookSettings
{
public:
    BookSettings();  // every key at its default, no banners

    void RestoreDefaults();

    // Missing file, section or key: the key's default. Integers come back
    // clamped to their range, list indexes outside their list as -1, an
    // unknown Language as the first language. Banner keys and rows are read
    // only while their show option is on, and then replace the rows held.
    void Load(const IniFile &ini);
    // The book's settings file: as Load, and the PDF to offer for download is
    // the stored PDFFileName while it exists, else the last imported PDF
    // (Options LastPDFFileName) when that exists.
    void LoadBook(const QString &settingsFile);
    // A template never brings a password: the book keeps its own. False (and
    // nothing changes) when the file does not exist.
    bool LoadTemplate(const QString &templateFile);

    // Writes every key in table order; conditional keys only while their
    // option is on (otherwise the file keeps its old values). One write of
    // the file; false with *errorText "Unable to write to <file>" when it fails.
    bool Save(IniFile &ini, QString *errorText = nullptr) const;
    bool Save(const QString &fileName, QString *errorText = nullptr) const;
    // The book's own save: as Save, then, with "Download Entire PDF" off, the
    // book's copy of the PDF (<projectFolder>content/<name>) is deleted.
    bool SaveBook(const QString &settingsFile, const QString &projectFolder, QString *errorText = nullptr) const;
    // A new file of only the Settings and banner sections, without the book password.
    bool SaveTemplate(const QString &templateFile, QString *errorText = nullptr) const;

    // Values by key name (see BookSettingKeys). Int serves Int, ListIndex
    // and Colour keys; Text serves Text, Base64Text (decoded) and ListText keys.
    bool Bool(const QString &key) const { return Int(key) != 0; }
    int Int(const QString &key) const;
    QString Text(const QString &key) const;
    // Setters apply the same limits as Load.
    void SetBool(const QString &key, bool value) { SetInt(key, value ? 1 : 0); }
    void SetInt(const QString &key, int value);
    void SetText(const QString &key, const QString &value);

    QList<BannerRow> &Banners(BannerPlace place) { return place == BannerPlace::Top ? m_topBanners : m_rightBanners; }
    const QList<BannerRow> &Banners(BannerPlace place) const
    {
        return place == BannerPlace::Top ? m_topBanners : m_rightBanners;
    }

private:
    enum class Source { Book, Template };
    void load(const IniFile &ini, Source source);
    bool save(IniFile &ini, Source source, QString *errorText) const;
    bool isOn(WriteCondition condition) const;
    void setFromFile(const SettingKey &key, const IniFile &ini);
    void writeToFile(const SettingKey &key, IniFile &ini) const;

    QHash<QString, int> m_numbers;  // Bool, Int, ListIndex, Colour; by table name
    QHash<QString, QString> m_texts;
    QList<BannerRow> m_topBanners;
    QList<BannerRow> m_rightBanners;
};
