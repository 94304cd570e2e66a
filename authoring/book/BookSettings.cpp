/*
 * Keeps a book's settings in two maps, numbers and texts, keyed by the names of BookSettingKeys,
 * plus the top and right banner rows. They are read from and written to the [Settings] section of
 * an INI file. Each set looks the key up with FindSettingKey and limits the value by the key's
 * kind, and unknown names are ignored. Loading and saving walk the key table in order. A template
 * skips BookOnly keys, and banner keys count only while isOn finds their switch on as the settings
 * hold it at that moment.
 */
#include "book/BookSettings.h"

#include "book/ImportSettings.h"
#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSettings = QStringLiteral("Settings");

// The number a key may hold: integers clamped to their range, list indexes
// outside their list as -1 (no entry chosen), Booleans as 0 / 1.
int limited(const SettingKey &key, int value)
{
    // Examples: an Int key with Min 0 and Max 100 turns 150 into 100. A ListIndex with three
    // entries turns 3 into -1. A Bool turns 5 into 1. A ListIndex with no entries accepts any
    // value from 0 up.
    switch (key.Kind) {
    case SettingKind::Bool:
        return value != 0 ? 1 : 0;
    case SettingKind::Int:
        return std::clamp(value, key.Min, key.Max);
    case SettingKind::ListIndex:
        if (value < 0 || (!key.Entries.isEmpty() && value >= key.Entries.size()))
            return -1;
        return value;
    default:
        return value;
    }
}

QString limitedText(const SettingKey &key, const QString &value)
{
    // A ListText value that is not among the entries becomes the first entry, or an empty text
    // when the list is empty.
    if (key.Kind == SettingKind::ListText && !key.Entries.contains(value))
        return key.Entries.value(0);
    return value;
}

// Base64 readers skip characters outside the alphabet, as fromBase64 does.
QString fromBase64(const QString &stored) { return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1())); }
QString toBase64(const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); }

BannerPlace bannerPlace(const SettingKey &key)
{
    // Every condition other than RightBanner maps to the top banner.
    return key.Condition == WriteCondition::RightBanner ? BannerPlace::Right : BannerPlace::Top;
}

QList<BannerRow> readBanners(const IniFile &ini, BannerPlace place, int count)
{
    QList<BannerRow> rows;
    // Keys missing from a row's section take the values of a default BannerRow.
    const BannerRow defaults;
    for (int i = 0; i < count; ++i) {
        const QString section = BannerSectionName(place, i);
        rows << BannerRow{ini.ReadString(section, "ImageFile", defaults.ImageFile),
                          ini.ReadString(section, "URL", defaults.URL),
                          ini.ReadString(section, "Duration", defaults.Duration),
                          ini.ReadString(section, "Width", defaults.Width),
                          ini.ReadString(section, "Height", defaults.Height)};
    }
    return rows;
}

// The sections of the rows the file had go first, so fewer rows leave no strays.
void writeBanners(IniFile &ini, const QString &countKey, BannerPlace place, const QList<BannerRow> &rows)
{
    // The old count is read from the same file before it is overwritten. With 3 rows in the file
    // and 1 now, sections 0 to 2 are erased and section 0 is written again.
    const int oldCount = ini.ReadInteger(kSettings, countKey, 0);
    for (int i = 0; i < oldCount; ++i)
        ini.EraseSection(BannerSectionName(place, i));
    ini.WriteInteger(kSettings, countKey, int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QString section = BannerSectionName(place, i);
        ini.WriteString(section, "ImageFile", rows[i].ImageFile);
        ini.WriteString(section, "URL", rows[i].URL);
        ini.WriteString(section, "Duration", rows[i].Duration);
        ini.WriteString(section, "Width", rows[i].Width);
        ini.WriteString(section, "Height", rows[i].Height);
    }
}

bool isTextKind(SettingKind kind)
{
    return kind == SettingKind::Text || kind == SettingKind::Base64Text || kind == SettingKind::ListText;
}

} // namespace

BookSettings::BookSettings() { RestoreDefaults(); }

void BookSettings::RestoreDefaults()
{
    // Both maps are cleared first, so no value outside the table survives. BannerCount keys get no
    // number: their count is the size of the row list.
    m_numbers.clear();
    m_texts.clear();
    for (const SettingKey &key : BookSettingKeys()) {
        if (isTextKind(key.Kind))
            m_texts[key.Name] = key.TextDefault;
        else if (key.Kind != SettingKind::BannerCount)
            m_numbers[key.Name] = key.IntDefault;
    }
    m_topBanners.clear();
    m_rightBanners.clear();
}

int BookSettings::Int(const QString &key) const
{
    const SettingKey *row = FindSettingKey(key);
    // An unknown key reads as 0. The table's own Name is the map key, whatever spelling the caller
    // used.
    return row ? m_numbers.value(row->Name) : 0;
}

QString BookSettings::Text(const QString &key) const
{
    const SettingKey *row = FindSettingKey(key);
    return row ? m_texts.value(row->Name) : QString();
}

void BookSettings::SetInt(const QString &key, int value)
{
    const SettingKey *row = FindSettingKey(key);
    // Names without a number slot (texts, banner counts) are ignored, so SetInt never adds
    // entries.
    if (!row || !m_numbers.contains(row->Name))
        return;
    const int number = limited(*row, value);
    // Another theme number without its name must not keep the old theme's name.
    if (row->Name == QLatin1String("Theme") && m_numbers[row->Name] != number)
        m_texts[QStringLiteral("ThemeName")].clear();
    m_numbers[row->Name] = number;
}

void BookSettings::SetText(const QString &key, const QString &value)
{
    const SettingKey *row = FindSettingKey(key);
    // Text keys only. A ListText value still goes through limitedText.
    if (row && m_texts.contains(row->Name))
        m_texts[row->Name] = limitedText(*row, value);
}

bool BookSettings::isOn(WriteCondition condition) const
{
    switch (condition) {
    case WriteCondition::Always: return true;
    case WriteCondition::ImportLinks: return Bool("ImportLinks");
    case WriteCondition::BackgroundMusic: return Bool("EnableBackgroundMusic");
    case WriteCondition::TopBanner: return Bool("ShowAdvertisingTopbar");
    case WriteCondition::RightBanner: return Bool("ShowRightBanner");
    case WriteCondition::SomeGutterPages: return Bool("GutterShadowGrayed");
    }
    // Reached only for a condition that no case above handles.
    return false;
}

void BookSettings::setFromFile(const SettingKey &key, const IniFile &ini)
{
    switch (key.Kind) {
    case SettingKind::Text:
    case SettingKind::ListText:
        // A missing value falls back to TextDefault, and SetText still limits it.
        SetText(key.Name, ini.ReadString(kSettings, key.Name, key.TextDefault));
        break;
    case SettingKind::Base64Text:
        // Read whole: a long About Us text is longer than the usual value limit.
        SetText(key.Name, fromBase64(ini.ReadLongString(kSettings, key.Name, toBase64(key.TextDefault))));
        break;
    case SettingKind::BannerCount: {
        // A negative count in the file reads as no rows.
        const int count = std::max(0, ini.ReadInteger(kSettings, key.Name, 0));
        Banners(bannerPlace(key)) = readBanners(ini, bannerPlace(key), count);
        break;
    }
    default:
        // Bool, Int and ListIndex keys are all stored as integers, and SetInt limits what the file
        // holds.
        SetInt(key.Name, ini.ReadInteger(kSettings, key.Name, key.IntDefault));
        break;
    }
}

void BookSettings::load(const IniFile &ini, Source source)
{
    for (const SettingKey &key : BookSettingKeys()) {
        if (source == Source::Template && key.BookOnly)
            continue;
        // Banners are read only while shown; the rollover and music keys always.
        const bool banner = key.Condition == WriteCondition::TopBanner || key.Condition == WriteCondition::RightBanner;
        // A banner whose switch is off keeps the rows it has in memory.
        if (banner && !isOn(key.Condition))
            continue;
        setFromFile(key, ini);
    }
    // The gutter shadow check box has one state: grayed (some pages) is not checked.
    if (Bool("GutterShadowGrayed"))
        SetBool("GutterShadow", false);
}

void BookSettings::Load(const IniFile &ini) { load(ini, Source::Book); }

void BookSettings::LoadBook(const QString &settingsFile)
{
    IniFile reading(settingsFile);
    reading.BeginUpdate();  // one reading of the file for every key
    load(reading, Source::Book);
    reading.EndUpdate();
    // A chosen PDF that still exists wins. Otherwise the last imported file is taken when it
    // exists. If neither exists, the old name stays.
    const QString chosen = Text("PDFFileName");
    if (!chosen.isEmpty() && QFileInfo::exists(chosen))
        return;
    QString lastImported;
    LoadLastSourceFileName(settingsFile, lastImported);
    if (!lastImported.isEmpty() && QFileInfo::exists(lastImported))
        SetText("PDFFileName", lastImported);
}

bool BookSettings::LoadTemplate(const QString &templateFile)
{
    // A missing template returns false and leaves the settings as they were.
    if (!QFileInfo::exists(templateFile))
        return false;
    IniFile reading(templateFile);
    reading.BeginUpdate();
    load(reading, Source::Template);
    reading.EndUpdate();
    return true;
}

void BookSettings::writeToFile(const SettingKey &key, IniFile &ini) const
{
    switch (key.Kind) {
    case SettingKind::Bool:
        ini.WriteBool(kSettings, key.Name, Bool(key.Name));
        break;
    case SettingKind::Text:
    case SettingKind::ListText:
        ini.WriteString(kSettings, key.Name, Text(key.Name));
        break;
    case SettingKind::Base64Text:
        ini.WriteString(kSettings, key.Name, toBase64(Text(key.Name)));
        break;
    case SettingKind::BannerCount:
        writeBanners(ini, key.Name, bannerPlace(key), Banners(bannerPlace(key)));
        break;
    default:
        ini.WriteInteger(kSettings, key.Name, Int(key.Name));
        break;
    }
}

bool BookSettings::save(IniFile &ini, Source source, QString *errorText) const
{
    // All writes are gathered between BeginUpdate and EndUpdate, and EndUpdate's result tells
    // whether the file was written.
    ini.BeginUpdate();
    for (const SettingKey &key : BookSettingKeys()) {
        if (source == Source::Template && key.BookOnly)
            continue;
        // A key whose switch is off is not written, so its old value in the file stays as it was.
        if (isOn(key.Condition))
            writeToFile(key, ini);
    }
    if (ini.EndUpdate())
        return true;
    if (errorText)
        *errorText = QStringLiteral("Unable to write to %1").arg(ini.FileName());
    return false;
}

bool BookSettings::Save(IniFile &ini, QString *errorText) const { return save(ini, Source::Book, errorText); }

bool BookSettings::Save(const QString &fileName, QString *errorText) const
{
    IniFile ini(fileName);
    return Save(ini, errorText);
}

bool BookSettings::SaveBook(const QString &settingsFile, const QString &projectFolder, QString *errorText) const
{
    if (!Save(settingsFile, errorText))
        return false;
    // The book configuration copies the PDF into the book only while it is
    // offered whole; without that the copy is stale.
    const QString name = QFileInfo(Text("PDFFileName")).fileName();
    // Example: with DownloadEntirePDF off and "C:/docs/x.pdf" chosen, "<project>/content/x.pdf" is
    // removed when it is a file.
    if (!Bool("DownloadEntirePDF") && !name.isEmpty() && !projectFolder.isEmpty()) {
        const QString copy = IncludeTrailingSlash(projectFolder) + "content/" + name;
        if (QFileInfo(copy).isFile())
            QFile::remove(copy);
    }
    return true;
}

bool BookSettings::SaveTemplate(const QString &templateFile, QString *errorText) const
{
    // A fresh file: nothing of an older template or another section stays.
    if (QFileInfo::exists(templateFile) && !QFile::remove(templateFile)) {
        // The file exists but cannot be removed: nothing is written.
        if (errorText)
            *errorText = QStringLiteral("Unable to write to %1").arg(templateFile);
        return false;
    }
    IniFile ini(templateFile);
    return save(ini, Source::Template, errorText);
}
