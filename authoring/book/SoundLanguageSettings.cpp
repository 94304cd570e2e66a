#include "book/SoundLanguageSettings.h"

#include "book/BookSettings.h"
#include "book/BookSettingsKeys.h"
#include "book/XmlDocumentFile.h"
#include "common/CopyFileOver.h"
#include "common/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <tinyxml2.h>

namespace {

bool fail(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
    return false;
}

QString folderOf(const QString &projectFolder)
{
    return projectFolder.endsWith('/') ? projectFolder : projectFolder + '/';
}

// A file name as it may stand in a URL attribute: characters that XML 1.0
// cannot carry, and line breaks and tabs that a reader would turn into
// blanks, are written as %XX escapes, so the document stays well-formed and
// the name reads back as it was written.
QString UrlSafeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == QChar(0x7F) || c == QChar(0xFFFE) || c == QChar(0xFFFF))
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        else
            out += c;
    }
    return out;
}

// The background music: copied into content/audios/ and named by its URL.
// A missing or unnamed file gives an empty URL; a failed copy leaves the URL.
void setBackgroundMusic(tinyxml2::XMLElement *sound, const QString &book, const QString &music)
{
    if (music.isEmpty() || !QFileInfo(music).isFile()) {
        SetXmlAttribute(sound, "url", QString());
        return;
    }
    const QString audios = book + "content/audios/";
    const QString name = QFileInfo(music).fileName();
    QString ignored;
    if (QDir().mkpath(audios) && CopyFileOver(music, audios + name, &ignored))
        SetXmlAttribute(sound, "url", "content/audios/" + UrlSafeFileName(name));
}

// Loads fileName and returns its root when it is named rootName; nullptr
// with the reason otherwise.
tinyxml2::XMLElement *loadRoot(tinyxml2::XMLDocument &doc, const QString &fileName, const char *rootName,
                               QString *errorText)
{
    if (!LoadXmlDocument(doc, fileName, errorText))
        return nullptr;
    tinyxml2::XMLElement *root = doc.RootElement();
    if (!root || qstrcmp(root->Name(), rootName) != 0) {
        fail(errorText, QStringLiteral("%1: the root element is not \"%2\"").arg(fileName, rootName));
        return nullptr;
    }
    return root;
}

const char *trueFalse(bool value) { return value ? "true" : "false"; }

struct LanguageRow
{
    const char *name;  // lower case
    const char *code;
};

const LanguageRow kLanguageCodes[] = {
    {"simplified chinese", "chs"}, {"english", "eng"},   {"french", "fra"},  {"portuguese", "ptg"},
    {"traditional chinese", "cht"}, {"german", "deu"},   {"japanese", "jpn"}, {"spanish", "esn"},
    {"dutch", "nld"},              {"russian", "rus"},   {"arabic", "arb"},  {"korean", "kor"},
    {"italian", "ita"},            {"norwegian", "nor"}, {"hebrew", "heb"},  {"swedish", "sve"},
    {"danish", "den"},             {"hungarian", "hun"}, {"turkish", "tur"}, {"greek", "gre"},
};

} // namespace

QString PlayerLanguageCode(const QString &language)
{
    const QString lower = language.toLower();
    for (const LanguageRow &row : kLanguageCodes)
        if (lower == QLatin1String(row.name))
            return QLatin1String(row.code);
    return QString();
}

bool WriteSoundSettings(const QString &projectFolder, const QString &settingsFile, const QString &bookInfoFile,
                        QString *errorText)
{
    if (errorText)
        errorText->clear();
    const QString book = folderOf(projectFolder);
    const QString fileName = book + "data/sounds.xml";
    if (!QFileInfo::exists(bookInfoFile) || !QFileInfo::exists(fileName))
        return true;

    BookSettings settings;
    settings.Load(IniFile(settingsFile));

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement *root = loadRoot(doc, fileName, "sounds", errorText);
    if (!root)
        return false;
    tinyxml2::XMLElement *background = root->FirstChildElement("background");
    tinyxml2::XMLElement *flipping = root->FirstChildElement("flipping");
    if (!background || !flipping)
        return fail(errorText, fileName + ": \"background\" or \"flipping\" is missing");

    background->SetAttribute("enable", trueFalse(settings.Bool("EnableAudio")));
    tinyxml2::XMLElement *sound = background->FirstChildElement("sound");
    if (settings.Bool("EnableBackgroundMusic")) {
        if (!sound)
            sound = background->InsertNewChildElement("sound");
        setBackgroundMusic(sound, book, settings.Text("BackgroundMusic"));
    } else if (sound) {
        background->DeleteChild(sound);
    }
    flipping->SetAttribute("enable", trueFalse(settings.Bool("EnableFlippingSound")));

    // Named only when the book holds it: the player would fetch a missing file.
    tinyxml2::XMLElement *click = root->FirstChildElement("click");
    if (!click)
        click = root->InsertNewChildElement("click");
    const bool clickThere = QFileInfo(book + kClickSoundFile).isFile();
    click->SetAttribute("enable", trueFalse(clickThere));
    if (clickThere)
        click->SetAttribute("url", kClickSoundFile);
    else
        click->DeleteAttribute("url");

    return SaveXmlDocument(doc, fileName, errorText);
}

bool WriteLanguageDefault(const QString &projectFolder, const QString &settingsFile, const QString &bookInfoFile,
                          QString *errorText)
{
    if (errorText)
        errorText->clear();
    const QString fileName = folderOf(projectFolder) + "data/languages/languages.xml";
    if (!QFileInfo::exists(bookInfoFile) || !QFileInfo::exists(fileName))
        return true;

    // Read as stored, not through the settings model: that one turns a name
    // it does not list, or one in other letter case, into its first language,
    // while the player's table matches any case and leaves unknown names alone.
    const SettingKey *key = FindSettingKey(QStringLiteral("Language"));
    const QString language =
        IniFile(settingsFile).ReadString(QStringLiteral("Settings"), key->Name, key->TextDefault);
    const QString code = PlayerLanguageCode(language);

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement *root = loadRoot(doc, fileName, "languages", errorText);
    if (!root)
        return false;

    if (!code.isEmpty()) {
        for (tinyxml2::XMLElement *child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
            bool present = false;
            if (XmlAttribute(child, "content", &present) == code && present)
                child->SetAttribute("default", "yes");
            else
                child->DeleteAttribute("default");
        }
    }
    return SaveXmlDocument(doc, fileName, errorText);
}
