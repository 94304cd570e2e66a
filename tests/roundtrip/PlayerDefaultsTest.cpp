// The defaults of the book configuration in one place: every bookinfo.xml
// attribute written from one Settings key names a key of the settings table
// with a kind that fits, and the player gives the attribute, when absent, the
// value the program writes for a settings file without the key.
#include "book/BookInfoAttributes.h"
#include "book/BookSettingsKeys.h"
#include "common/ConvertPublic.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace {

// The player's reading of a document without attributes (player_defaults.js).
QJsonObject PlayerDefaults()
{
    QProcess node;
    node.start(QStringLiteral(NODE_EXECUTABLE), {QStringLiteral(PLAYER_DEFAULTS_SCRIPT)});
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        ADD_FAILURE() << "node failed: " << node.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
}

// The player's value for an attribute: "leftmenu/toc" is leftmenu.buttons.toc.
QJsonValue PlayerValue(const QJsonObject &info, const BookInfoAttribute &row)
{
    QJsonObject object = info;
    const QStringList path = QString::fromLatin1(row.Element).split('/', Qt::SkipEmptyParts);
    for (int i = 0; i < path.size(); ++i) {
        object = object.value(path[i]).toObject();
        if (i == 0 && path.size() > 1)
            object = object.value("buttons").toObject();
    }
    return object.value(QString::fromLatin1(row.Name));
}

bool FormFitsKind(AttributeForm form, SettingKind kind)
{
    switch (form) {
    case AttributeForm::Flag:
    case AttributeForm::NotFlag: return kind == SettingKind::Bool;
    case AttributeForm::Number: return kind == SettingKind::Int;
    case AttributeForm::Colour: return kind == SettingKind::Colour;
    case AttributeForm::Text: return kind == SettingKind::Text;
    }
    return false;
}

// What the writer puts in the attribute for a settings file without the key.
QJsonValue WrittenForMissingKey(const BookInfoAttribute &row, const SettingKey &key)
{
    switch (row.Form) {
    case AttributeForm::Flag: return key.UnsavedDefault != 0;
    case AttributeForm::NotFlag: return key.UnsavedDefault == 0;
    case AttributeForm::Number: return key.UnsavedDefault;
    case AttributeForm::Colour: return ColorToHtml(static_cast<TColor>(key.UnsavedDefault)).trimmed();
    case AttributeForm::Text: return QString();
    }
    return {};
}

// "[80]", "[true]": a value as a failure shows it.
std::string JsonText(const QJsonValue &value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

TEST(PlayerDefaultsTest, EachAttributeHasOneDefaultThatThePlayerShares)
{
    const QJsonObject player = PlayerDefaults();
    ASSERT_FALSE(player.isEmpty());
    for (const BookInfoAttribute &row : BookInfoAttributes()) {
        SCOPED_TRACE(std::string(row.Element) + "/" + row.Name + " <- " + row.Key);
        const SettingKey *key = FindSettingKey(QString::fromLatin1(row.Key));
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(FormFitsKind(row.Form, key->Kind));
        const QJsonValue value = PlayerValue(player, row);
        EXPECT_FALSE(value.isUndefined()) << "the player does not read it";
        EXPECT_EQ(JsonText(value), JsonText(WrittenForMissingKey(row, *key)));
    }
}
